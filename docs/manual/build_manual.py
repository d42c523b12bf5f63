#!/usr/bin/env python3
"""Builds the user manual: docs/manual/*.md to HTML, one page per chapter,
an index with the table of contents, the pictures and a style sheet.

    build_manual.py --source docs/manual --output build/src/manual \
                    --cli build/src/keystrel-cli [--languages LANGUAGE]

The chapters, in order, are listed in chapters.txt. Besides Markdown (with
tables, fenced code and {#id} attributes) a chapter may hold:

    {{text N}}               the program's text N, as the windows show it
    {{msg N ...}}            messages N ...: each a paragraph with id msg-N
    {{row-msg L N[:X] ...}}  row messages: text L, a row number, text N, X
    {{phrase N x M ...}}     a composed message inline: texts N, M as they
                             are, x (not a number) in italics
    {{cli-help}}             keystrel-cli --help and every command's --help

so that names, messages and the command line never differ from the program.
A sub-folder named like a language file (German/, Italian/) may hold
translated chapters: the manual then gets that language's folder, with the
English chapter wherever no translation exists and the language's texts
(from LANGUAGE/<language>.lng) in the directives.
"""
import argparse
import html
import os
import re
import shutil
import subprocess
import sys

import markdown

DIRECTIVE = re.compile(r"\{\{([a-z-]+)((?: [^ }]+)*)\}\}")


def run(cli, *args):
    return subprocess.run([cli, *args], check=True, capture_output=True, text=True, encoding="utf-8").stdout


def texts_of(cli, language_file):
    args = ["texts"] + ([language_file] if language_file else [])
    table = {}
    for line in run(cli, *args).splitlines():
        index, _, text = line.partition("\t")
        if index.isdigit():
            # keystrel-cli escapes control characters; the texts have none.
            table[int(index)] = text
    return table


def cli_reference(cli):
    usage = run(cli, "--help")
    out = ["```text", usage.rstrip("\n"), "```", ""]
    commands = []
    in_list = False
    for line in usage.splitlines():
        if line.startswith("Commands:"):
            in_list = True
        elif in_list and line.startswith("  "):
            commands.append(line.split()[0])
        elif in_list and not line.strip():
            in_list = False
    for name in commands:
        out += [f"## {name} {{#cli-{name}}}", "", "```text", run(cli, name, "--help").rstrip("\n"), "```", ""]
    return "\n".join(out)


def expand(text, texts, cli, chapter):
    def message(index, body):
        body = body.replace("%d", "<i>…</i>")
        return f'<p class="msg" id="msg-{index}"><code>{body}</code></p>'

    def text_of(n):
        n = int(n)
        if n not in texts:
            sys.exit(f"{chapter}: no text {n} in the table")
        return html.escape(texts[n])

    def replace(m):
        name, args = m.group(1), m.group(2).split()
        if name == "text":
            return text_of(args[0]).strip()
        if name == "msg":
            return "\n".join(message(n, text_of(n)) for n in args) + "\n"
        if name == "row-msg":
            lead = text_of(args[0])
            lines = []
            for a in args[1:]:
                n, _, suffix = a.partition(":")
                lines.append(message(n, f"{lead}<i>N</i>{text_of(n)}{html.escape(suffix)}"))
            return "\n".join(lines) + "\n"
        if name == "phrase":
            # A composed message: texts as they are, blanks included, and
            # what the program fills in, in italics.
            parts = [text_of(a) if a.isdigit() else f"<i>{html.escape(a)}</i>" for a in args]
            return "<code>" + "".join(parts).replace("%d", "<i>…</i>") + "</code>"
        if name == "cli-help":
            return cli_reference(cli)
        sys.exit(f"{chapter}: unknown directive {{{{{name}}}}}")

    return DIRECTIVE.sub(replace, text)


PAGE = """<!DOCTYPE html>
<html lang="{lang}">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title} - Keystrel</title>
<link rel="stylesheet" href="{root}style.css">
</head>
<body>
<nav class="top">{nav}</nav>
<main>
{body}
</main>
<nav class="bottom">{nav}</nav>
</body>
</html>
"""


def nav_of(chapters, i):
    parts = ['<a href="index.html">Contents</a>']
    if i is not None and i > 0:
        parts.insert(0, f'<a href="{chapters[i - 1][0]}.html">&larr; {html.escape(chapters[i - 1][1])}</a>')
    if i is not None and i + 1 < len(chapters):
        parts.append(f'<a href="{chapters[i + 1][0]}.html">{html.escape(chapters[i + 1][1])} &rarr;</a>')
    return " | ".join(parts)


def build_language(source, folder, chapters, texts, cli, output, root, lang):
    """Writes the pages of one language into `output`; `folder` holds its
    translated chapters (None: English)."""
    os.makedirs(output, exist_ok=True)
    pages = []
    for slug in chapters:
        path = os.path.join(folder, slug + ".md") if folder else None
        if not path or not os.path.isfile(path):
            path = os.path.join(source, slug + ".md")
        with open(path, encoding="utf-8") as f:
            text = expand(f.read(), texts, cli, path)
        title = text.splitlines()[0].lstrip("# ").split(" {#")[0].strip()
        md = markdown.Markdown(extensions=["tables", "attr_list", "fenced_code", "toc"],
                               extension_configs={"toc": {"toc_depth": "2-3"}})
        body = md.convert(text)
        if root:
            body = body.replace('src="pictures/', f'src="{root}pictures/')
        pages.append((slug, title, body, md.toc_tokens))
    heads = [(slug, title) for slug, title, _, _ in pages]
    for i, (slug, title, body, _) in enumerate(pages):
        with open(os.path.join(output, slug + ".html"), "w", encoding="utf-8") as f:
            f.write(PAGE.format(lang=lang, title=html.escape(title), root=root, nav=nav_of(heads, i), body=body))
    # The index: every chapter with its sections.
    toc = ['<h1 id="contents">Keystrel user manual</h1>',
           "<p>S7comm / KNX - Converter (CS82411). Press F1 in any window of the program to open "
           "this manual at that window's section.</p>", '<ol class="toc">']
    for slug, title, _, tokens in pages:
        toc.append(f'<li><a href="{slug}.html">{html.escape(title)}</a>')
        sections = tokens  # the chapter's sections (its level-2 headings)
        if sections:
            toc.append("<ul>")
            for s in sections:
                toc.append(f'<li><a href="{slug}.html#{s["id"]}">{html.escape(html.unescape(s["name"]))}</a></li>')
            toc.append("</ul>")
        toc.append("</li>")
    toc.append("</ol>")
    with open(os.path.join(output, "index.html"), "w", encoding="utf-8") as f:
        f.write(PAGE.format(lang=lang, title="Contents", root=root, nav=nav_of(heads, None), body="\n".join(toc)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True)
    ap.add_argument("--output", required=True)
    ap.add_argument("--cli", required=True)
    ap.add_argument("--languages", default="")
    a = ap.parse_args()

    with open(os.path.join(a.source, "chapters.txt"), encoding="utf-8") as f:
        chapters = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    if os.path.isdir(a.output):
        shutil.rmtree(a.output)
    os.makedirs(a.output)
    shutil.copy(os.path.join(a.source, "style.css"), a.output)
    shutil.copytree(os.path.join(a.source, "pictures"), os.path.join(a.output, "pictures"),
                    ignore=shutil.ignore_patterns("*.md"))
    build_language(a.source, None, chapters, texts_of(a.cli, None), a.cli, a.output, "", "en")
    codes = {"German": "de", "Italian": "it"}
    for entry in sorted(os.listdir(a.source)):
        folder = os.path.join(a.source, entry)
        if not os.path.isdir(folder) or entry == "pictures":
            continue
        if not any(n.endswith(".md") for n in os.listdir(folder)):
            continue
        lng = os.path.join(a.languages, entry + ".lng")
        texts = texts_of(a.cli, lng if os.path.isfile(lng) else None)
        build_language(a.source, folder, chapters, texts, a.cli, os.path.join(a.output, entry), "../",
                       codes.get(entry, "en"))


if __name__ == "__main__":
    main()
