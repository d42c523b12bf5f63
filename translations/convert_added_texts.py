#!/usr/bin/env python3
"""Moves added texts named the old way into the one list of added texts.

The old way named an added text three times: a constant in
src/texts/added_texts.h ("inline constexpr int NAME = INDEX;  // comment"),
the same name again in that header's list of them all, and its English at
INDEX in src/texts/default_texts.cpp. This tool turns every such constant
still found in added_texts.h into one line at the end of
src/texts/added_text_list.h,
    KS_ADDED_TEXT(NAME, INDEX, "English")  // comment
taking along the comment lines just above it, drops the name from the old
list, and leaves INDEX blank in default_texts.cpp. Run it after merging work
that added texts the old way (where added_texts.h conflicts, take this form
and keep their "inline constexpr int" lines); it changes nothing when there
are none. Then run scripts/format.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
HEADER = ROOT / "src" / "texts" / "added_texts.h"
LIST = ROOT / "src" / "texts" / "added_text_list.h"
DEFAULTS = ROOT / "src" / "texts" / "default_texts.cpp"

CONSTANT = re.compile(r"^\s*inline constexpr int (\w+) = (\d+);\s*(//.*)?$")
ENTRY = re.compile(r'(/\*\s*(\d+)\s*\*/\s*)((?:"(?:[^"\\]|\\.)*"\s*)+),')
LITERAL = re.compile(r'"(?:[^"\\]|\\.)*"')


def main():
    header = HEADER.read_text(encoding="utf-8").split("\n")
    defaults = DEFAULTS.read_text(encoding="ascii")
    english = {int(m.group(2)): m.group(3) for m in ENTRY.finditer(defaults)}

    kept, moved, comments = [], [], []
    names, indices = [], set()
    after_constant = False
    for line in header:
        m = CONSTANT.match(line)
        if m:
            name, index, comment = m.group(1), int(m.group(2)), m.group(3)
            if index not in english:
                sys.exit(f"{name}: default_texts.cpp has no entry {index}")
            literals = " ".join(LITERAL.findall(english[index]))
            if literals == '" "':
                sys.exit(f"{name}: entry {index} of default_texts.cpp is blank")
            moved.extend(comments)
            comments = []
            moved.append(f"KS_ADDED_TEXT({name}, {index}, {literals})" + (f"  {comment}" if comment else ""))
            names.append(name)
            indices.add(index)
            after_constant = True
        elif line.strip().startswith("//"):
            comments.append(line.strip())
        else:
            kept.extend(comments)
            comments = []
            if line.strip() == "" and after_constant:
                moved.append("")
            else:
                kept.append(line)
            after_constant = False
    kept.extend(comments)
    if not names:
        print("No added texts named the old way.")
        return

    text = "\n".join(kept)
    for name in names:  # out of the old list of them all
        text = re.sub(r"[ \t]*\b" + name + r"\b,?[ \t]*\n?", "", text)
    HEADER.write_text(text, encoding="utf-8")

    DEFAULTS.write_text(
        ENTRY.sub(lambda m: m.group(1) + '" ",' if int(m.group(2)) in indices else m.group(0), defaults),
        encoding="ascii")

    while moved and moved[-1] == "":
        moved.pop()
    listed = LIST.read_text(encoding="utf-8").rstrip("\n").split("\n")
    LIST.write_text("\n".join(listed + [""] + moved) + "\n", encoding="utf-8")
    print(f"Moved {len(names)} text(s) into src/texts/added_text_list.h: {', '.join(names)}")


if __name__ == "__main__":
    main()
