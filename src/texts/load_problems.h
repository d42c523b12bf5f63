#pragma once
// What goes wrong while a project file is read, as problems said by the
// text table: the file cannot be read at all, is no XML, or its contents do
// not fit the declaration. A problem within the file's contents has the file
// in its place; one about the file as a whole names it in its text.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/problem.h"
#include "platform/file_text.h"
#include "texts/text_table.h"

namespace ks {

// The file exists but cannot be read (a link, a read fault), or nothing.
std::optional<Problem> Read_Problem(const Project_File_Text& f, const std::string& path);
// The parser's reason the text is no XML document, or nothing.
std::optional<Problem> Parse_Problem(const pugi::xml_parse_result& r);
// A project file's text made ready for the parser, before any reader sees
// it: UTF-16 made UTF-8, then a character XML 1.0 forbids (a control
// character, or a reference such as &#0;, at which the parser would cut the
// value) is damage named by its line and column. Nothing, or that damage.
std::optional<Problem> Prepare_Project_Xml(std::string& text);
// Every reader of a project file parses through this: the text prepared,
// then parsed in place (the parser rewrites `text`). Nothing, or why the
// text is no document this program reads.
std::optional<Problem> Parse_Project_Xml(pugi::xml_document& doc, std::string& text, unsigned int options);
// A parsed document without a root element, or nothing.
std::optional<Problem> Root_Problem(const pugi::xml_document& doc);

// Puts each problem of a file's contents in `path`.
void Place_In_File(std::vector<Problem>& problems, const std::string& path);

// A damaged file's problems as one message: those of one file's contents
// after "Error in file PATH: ", joined by "; ".
std::string Damage_Text(const std::vector<Problem>& problems, const Text_List& texts);
// The same with the English defaults, for what is written in English by
// design (generated files and their messages).
std::string English_Damage_Text(const std::vector<Problem>& problems);

// The loader of a project file other than a table: a missing file gives the
// defaults of `Load` without a problem, an unreadable one the defaults and
// the problem, anything else what `parse` makes of the contents, its
// problems placed in the file. `Load` has a `problems` member.
template <class Load, class Parse>
Load Load_Project_File(const std::string& path, Parse parse) {
    Project_File_Text f = Read_Project_File(path);
    Load r{};
    if (f.missing) return r;
    if (std::optional<Problem> p = Read_Problem(f, path)) {
        r.problems.push_back(std::move(*p));
        return r;
    }
    r = parse(f.text);
    Place_In_File(r.problems, path);
    return r;
}

}  // namespace ks
