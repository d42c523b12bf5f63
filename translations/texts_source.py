"""The English texts of the program and the translation table, read by the
language-file generator and by the merge helper."""
import ast
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
DEFAULTS = ROOT / "src" / "texts" / "default_texts.cpp"
ADDED = ROOT / "src" / "texts" / "added_text_list.h"
TABLE = ROOT / "translations" / "texts.tsv"
LANGUAGES = ("German", "Italian")
PILCROW = "\u00b6"


LITERALS = r'((?:"(?:[^"\\]|\\.)*"\s*)+)'


def joined(literals):
    parts = re.findall(r'"((?:[^"\\]|\\.)*)"', literals)
    return b"".join(ast.literal_eval('b"' + p + '"') for p in parts).decode("utf-8")


def english_texts():
    """Index -> English default, for all 2800 entries (blank ones hold " "):
    the original table with the program's added texts in its blanks."""
    src = DEFAULTS.read_text(encoding="ascii")
    texts = {}
    for index, literals in re.findall(r'/\*\s*(\d+)\s*\*/\s*' + LITERALS + ",", src):
        texts[int(index)] = joined(literals)
    if sorted(texts) != list(range(2800)):
        raise SystemExit("default_texts.cpp: expected the entries 0 to 2799")
    added = ADDED.read_text(encoding="ascii")
    for name, index, literals in re.findall(r"KS_ADDED_TEXT\(\s*(\w+),\s*(\d+),\s*" + LITERALS + r"\)", added):
        if texts.get(int(index)) != " ":
            raise SystemExit(f"added_text_list.h: {name} takes entry {index}, which is not blank")
        texts[int(index)] = joined(literals)
    return texts


def unquote(field):
    if len(field) < 2 or field[0] != PILCROW or field[-1] != PILCROW:
        raise ValueError("a text must stand between two pilcrows: " + field)
    return field[1:-1]


def read_table():
    """Index -> {"English": ..., "German": ..., "Italian": ...}.

    A row is keyed by the index where its English text first occurs; it
    serves every index with the same English text unless that index has a
    row of its own."""
    rows = {}
    if not TABLE.exists():
        return rows
    for n, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 2 + len(LANGUAGES):
            raise SystemExit(f"texts.tsv line {n}: expected {2 + len(LANGUAGES)} fields")
        try:
            row = {"English": unquote(fields[1])}
            for lang, f in zip(LANGUAGES, fields[2:]):
                row[lang] = unquote(f)
        except ValueError as e:
            raise SystemExit(f"texts.tsv line {n}: {e}")
        rows[int(fields[0])] = row
    return rows


def write_table(rows):
    out = ["# Translations of the text table. One row per English text, keyed by the",
           "# first index that holds it; a row at a later index overrides that index",
           "# alone. Fields: index, English, " + ", ".join(LANGUAGES) + "; each text",
           "# between pilcrows so leading and trailing blanks stay visible.",
           "# make_language_files.py turns this table into LANGUAGE/<Language>.lng."]
    for i in sorted(rows):
        r = rows[i]
        out.append("\t".join([str(i)] + [PILCROW + r[k] + PILCROW for k in ("English",) + LANGUAGES]))
    TABLE.write_text("\n".join(out) + "\n", encoding="utf-8")


def translation_of(index, lang, english, rows, first_index):
    """The translation that serves `index`, or None."""
    row = rows.get(index)
    if row is None:
        row = rows.get(first_index.get(english[index]))
    return None if row is None else row[lang]


def first_indices(english):
    first = {}
    for i in range(2800):
        first.setdefault(english[i], i)
    return first
