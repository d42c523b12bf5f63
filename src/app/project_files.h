#pragma once
// The registry of a project's files: each file once, with its path in the
// application state and, where this build has its dialog, the check its
// dialog runs on OK. Set_Files, the command line and the window tests iterate
// it, so a new project file is one row here.
#include <string>
#include <vector>

#include "core/app_state.h"
#include "tables/table_access.h"

namespace ks {

struct Project_File {
    const char* file_name;
    std::string ProjectFiles::*path;
    // The declared table behind the file, made on first use (the start-up's
    // Set_Files needs only the names); nullptr for the settings file and for
    // files whose table this build does not declare.
    const Table_Access& (*declared)();
    // Loads and validates the file as its dialog does on OK, reading numbers
    // with the given decimal separator; nullptr when no dialog of this build
    // edits it.
    File_Check (*check)(const std::string& path, const TextTable& texts, char decimal_separator, Fault_Mode mode);
    // A file of a sibling model: checked only when the project holds it.
    bool only_when_present = false;

    const Table_Access* table() const { return declared ? &declared() : nullptr; }
};

// Every project file, in the order the dialogs come.
const std::vector<Project_File>& Project_Files();

} // namespace ks
