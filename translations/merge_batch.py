#!/usr/bin/env python3
"""Adds a batch of translations to texts.tsv.

Each batch line is `INDEX|German|Italian`. The texts are taken without their
outer blanks and given those of the English text, which composed messages
rely on ("Error row " + number)."""
import sys

from texts_source import LANGUAGES, english_texts, read_table, write_table


def main():
    english = english_texts()
    rows = read_table()
    for path in sys.argv[1:]:
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line.strip() or line.startswith("#"):
                    continue
                fields = line.split("|")
                if len(fields) != 1 + len(LANGUAGES):
                    raise SystemExit(f"{path}:{n}: expected {1 + len(LANGUAGES)} fields")
                i = int(fields[0])
                en = english[i]
                if en == " ":
                    raise SystemExit(f"{path}:{n}: index {i} has no English text")
                lead = en[: len(en) - len(en.lstrip(" "))]
                trail = en[len(en.rstrip(" ")):] if en.strip() else ""
                row = {"English": en}
                for lang, text in zip(LANGUAGES, fields[1:]):
                    row[lang] = lead + text.strip() + trail
                rows[i] = row
    write_table(rows)


if __name__ == "__main__":
    main()
