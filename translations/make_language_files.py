#!/usr/bin/env python3
"""Writes the language files German.lng, Italian.lng and English.lng into the
folder named by --out (the build runs it: LANGUAGE/ beside the programs).

One line per index that has an English text: STR<index> = ¶text¶, the English
after a comment mark for whoever edits the file by hand. The files are UTF-8
with a byte-order mark (the reader takes a file without one as Windows-1252)
and CR LF line ends. Stops without writing when a text is missing, when a row
no longer matches its English text, or when a text could not survive the
line format."""
import pathlib
import sys

from texts_source import LANGUAGES, PILCROW, english_texts, first_indices, read_table, translation_of

HEADER = {
    "German": "Deutsch - Sprachdatei des Keystrel-Konfigurators",
    "Italian": "Italiano - file di lingua del configuratore Keystrel",
}


def build(lang, english, rows, first):
    faults = []
    lines = [HEADER[lang], "Format: STR<Index> = " + PILCROW + "Text" + PILCROW + " /#/ English", ""]
    for i in range(2800):
        en = english[i]
        if en == " ":
            continue
        text = translation_of(i, lang, english, rows, first)
        if text is None or not text.strip():
            faults.append(f"{lang}: index {i} has no translation: {en!r}")
            continue
        if PILCROW in text or "/#/" in text or "\n" in text or "\r" in text:
            faults.append(f"{lang}: index {i}: the text cannot be written in a language file")
            continue
        note = en.replace(PILCROW, "").replace("\r", " ").replace("\n", " ")
        lines.append(f"STR{i} = {PILCROW}{text}{PILCROW} /#/ {note}")
    return lines, faults


def main():
    args = sys.argv[1:]
    if len(args) != 2 or args[0] != "--out":
        print("usage: make_language_files.py --out FOLDER", file=sys.stderr)
        return 2
    english = english_texts()
    rows = read_table()
    first = first_indices(english)
    faults = [f"texts.tsv: row {i} was made for {r['English']!r}, the English text is now {english[i]!r}"
              for i, r in rows.items() if english[i] != r["English"]]
    out = {}
    for lang in LANGUAGES:
        lines, f = build(lang, english, rows, first)
        faults += f
        out[lang] = lines
    if faults:
        print("\n".join(faults), file=sys.stderr)
        return 1
    # English is built in; its file names no text (so a change of an English
    # text is never hidden by an old copy) and exists so that English can be
    # picked again in the software options.
    out["English"] = ["English - language file of the Keystrel configurator",
                      "The English texts are built into the program; this file only lets",
                      "the software options offer English beside the other languages."]
    folder = pathlib.Path(args[1])
    folder.mkdir(parents=True, exist_ok=True)
    for lang, lines in out.items():
        data = ("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-8")
        (folder / f"{lang}.lng").write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
