#pragma once
// What differs between two versions of a project, in the files the image is
// compiled from: the communication settings element by element, the S7 and
// KNX tables list by list and row by row. What an engineer checks before
// loading a new version into a running converter.
#include <string>
#include <utility>
#include <vector>

#include "core/problem.h"

namespace ks {

struct ParGenSettings;

// The settings as their file holds them once read: element name and text in
// file order, defaults filled in.
std::vector<std::pair<std::string, std::string>> Settings_Elements(const ParGenSettings& s);

struct Cell_Difference {
    std::string column;  // attribute or settings element
    std::string old_text, new_text;
};

enum class Diff_Kind { Setting, Changed, Added, Removed, Missing_In_A, Missing_In_B };

struct Diff_Entry {
    Diff_Kind kind = Diff_Kind::Changed;
    std::string file;
    std::string list;  // empty for the settings and for a whole file
    int row = 0;       // from 1; 0 for the settings and for a whole file
    // Changed: the cells that differ; Added: the new row's filled cells;
    // Removed: the old row's filled cells; Setting: the one element.
    std::vector<Cell_Difference> cells;
};

struct Project_Diff {
    std::vector<Diff_Entry> entries;
    std::vector<Problem> damage;  // a file that could not be read whole; then entries are incomplete
    bool Same() const { return entries.empty(); }
};

// Compares the project folders `a` (old) and `b` (new). A missing file is
// read as the program reads it (the defaults, an empty table) and said once;
// rows are compared up to each list's end, as they are saved and compiled.
Project_Diff Diff_Projects(const std::string& a, const std::string& b);

// The entry as one line (without its line feed), such as "S7_Protocol.xml: S7_Protocol_Read row 3
// changed: PLC_Port \"102\" -> \"103\"".
std::string Diff_Line(const Diff_Entry& e);
// Every entry's line, each ended by a line feed.
std::string Diff_Text(const Project_Diff& d);
// {"same": bool, "differences": [{"kind", "file", "list", "row", "cells":
// [{"column", "old", "new"}]}]}.
std::string Diff_Json(const Project_Diff& d);

}  // namespace ks
