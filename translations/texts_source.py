"""The texts of the program in every language, read by the language-file
generator: the original table's English (default_texts.cpp) and its
translations (texts.tsv), and the texts the program adds, each with its
translations on its one line (added_text_list.h)."""
import ast
import functools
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
    # Escapes stand for bytes; a letter outside ASCII stands as itself (UTF-8).
    def ascii_only(p):
        return "".join(c if ord(c) < 128 else "".join(f"\\x{b:02x}" for b in c.encode("utf-8")) for c in p)
    return b"".join(ast.literal_eval('b"' + ascii_only(p) + '"') for p in parts).decode("utf-8")


def english_texts():
    """Index -> English default, for all 2800 entries (blank ones hold " "):
    the original table with the program's added texts in its blanks."""
    src = DEFAULTS.read_text(encoding="ascii")
    texts = {}
    for index, literals in re.findall(r'/\*\s*(\d+)\s*\*/\s*' + LITERALS + ",", src):
        texts[int(index)] = joined(literals)
    if sorted(texts) != list(range(2800)):
        raise SystemExit("default_texts.cpp: expected the entries 0 to 2799")
    for index, row in added_texts().items():
        if texts.get(index) != " ":
            raise SystemExit(f"added_text_list.h: {row['name']} takes entry {index}, which is not blank")
        texts[index] = row["English"]
    return texts


ADDED_LINE = re.compile(r"KS_ADDED_TEXT\(\s*(\w+),\s*(\d+),\s*" + r",\s*".join([LITERALS] * (1 + len(LANGUAGES))) + r"\)")


@functools.cache  # the English and the translations both come from it
def added_texts():
    """Index -> {"name", "English", "German", "Italian"} of every added text."""
    source = ADDED.read_text(encoding="utf-8")
    rows = {}
    for m in ADDED_LINE.finditer(source):
        row = {"name": m.group(1), "English": joined(m.group(3))}
        for lang, literals in zip(LANGUAGES, m.groups()[3:]):
            row[lang] = joined(literals)
        rows[int(m.group(2))] = row
    # A line the pattern misses would leave its text out of the language files.
    if len(rows) != len(re.findall(r"^KS_ADDED_TEXT\(", source, re.MULTILINE)):
        raise SystemExit("added_text_list.h: a KS_ADDED_TEXT line lacks its index, English, German or Italian")
    return rows


def unquote(field):
    if len(field) < 2 or field[0] != PILCROW or field[-1] != PILCROW:
        raise ValueError("a text must stand between two pilcrows: " + field)
    return field[1:-1]


def read_table():
    """Index -> {"English": ..., "German": ..., "Italian": ...}.

    A row is keyed by the index where its English text first occurs; it
    serves every index with the same English text unless that index has a
    row of its own. The added texts' rows come from their own lines."""
    rows = {}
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
    for index, row in added_texts().items():
        if index in rows:
            raise SystemExit(f"texts.tsv: row {index} translates {row['name']}, whose translations "
                             "stand on its line in added_text_list.h")
        rows[index] = {k: v for k, v in row.items() if k != "name"}
    return rows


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
