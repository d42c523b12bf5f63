#!/usr/bin/env python3
"""Adds a batch of translations to texts.tsv.

Each batch line is `INDEX|German|Italian`, or `INDEX|German|Italian|English`
naming the English text it was made for. The texts are taken without their
outer blanks and given those of the English text, which composed messages
rely on ("Error row " + number).

A line made for an English text that the program does not hold (yet) is left
out and named, so translations prepared for texts still on their way can wait
in a file and be merged again once the texts have landed."""
import sys

from texts_source import LANGUAGES, english_texts, read_table, write_table


def main():
    english = english_texts()
    rows = read_table()
    waiting = 0
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                fields = line.split("|")
                if len(fields) not in (1 + len(LANGUAGES), 2 + len(LANGUAGES)):
                    raise SystemExit(f"{path}:{n}: expected {1 + len(LANGUAGES)} or {2 + len(LANGUAGES)} fields")
                i = int(fields[0])
                en = english[i]
                made_for = fields[1 + len(LANGUAGES)] if len(fields) == 2 + len(LANGUAGES) else None
                if en == " " or (made_for is not None and made_for.strip() != en.strip()):
                    print(f"{path}:{n}: index {i} waits: the program's English is {en!r}", file=sys.stderr)
                    waiting += 1
                    continue
                lead = en[: len(en) - len(en.lstrip(" "))]
                trail = en[len(en.rstrip(" ")):] if en.strip() else ""
                row = {"English": en}
                for lang, text in zip(LANGUAGES, fields[1:1 + len(LANGUAGES)]):
                    row[lang] = lead + text.strip() + trail
                rows[i] = row
    write_table(rows)
    if waiting:
        print(f"{waiting} line(s) wait for their English text", file=sys.stderr)


if __name__ == "__main__":
    main()
