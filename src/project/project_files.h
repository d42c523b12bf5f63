#pragma once
// The registry of a project's files: each file once, keyed by its id, its
// name taken from its table's declaration (the settings file, the one file
// without a table, names its own), and its step in the main window. The open
// project's paths, the command line, the description generators, the main
// window and the window tests go through it, so a new project file is one
// id and one row here.
#include <string>
#include <vector>

#include "core/problem.h"
#include "session/project_file_id.h"
#include "session/step_place.h"
#include "tables/table_access.h"
#include "texts/manual.h"

namespace ks {

struct Project_File_Entry {
    Project_File_Id id;
    // The file's name in the project folder: the one its declaration is made
    // with, at hand without making the declaration (a path needs only this).
    const char* file_name;
    // The declared table behind the file, made on first use; nullptr for the
    // settings file.
    const Table_Access& (*declared)();
    // Its step in the main window: the button that opens the file's dialog.
    // Every row says it (a file without a button says `{}`).
    Step_Place step;
    // A file of a sibling model: checked only when the project holds it.
    bool only_when_present = false;

    const Table_Access* table() const { return declared ? &declared() : nullptr; }
    const char* File_Name() const { return file_name; }
    // Loads and validates the file as its dialog does on OK, reading numbers
    // with the given decimal separator.
    // Its problems lie in this file (list, row and column by their names).
    File_Check Check(const std::string& path, char decimal_separator, Fault_Mode mode) const;
};

// Every project file, in the order of Project_File_Id.
const std::vector<Project_File_Entry>& Project_File_Registry();
const Project_File_Entry& Registry_Entry(Project_File_Id id);

// Every window of the program and its place in the manual: the windows
// that are not table editors (texts/manual.cpp), then each table's editor
// with the place its declaration gives.
std::vector<Help_Topic> Every_Help_Topic();

}  // namespace ks
