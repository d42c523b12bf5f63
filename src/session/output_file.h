#pragma once
// The one rule for every file written for the user (an export, a
// description, the data map's picture, a report), from the command line and
// from the program's save dialogs alike: the target is a regular file or does
// not exist yet, it is none of the project's own files, and it is written
// through the safe save. A refused target is named with the reason and
// nothing is written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem.h"

namespace ks {

// The files of the project in `project_dir` that no output may replace:
// every file of the registry and the two bank files.
std::vector<std::string> Project_Own_Files(const std::string& project_dir);

// Why `path` may not take an output of the project in `project_dir` (an
// existing non-regular file, or one of its own files by identity, so any
// spelling or link of it is caught); nothing when it may. Without a project
// (`project_dir` empty) only the first holds.
std::optional<Problem> Output_Target_Refusal(const std::string& project_dir, const std::string& path);

// Writes `data` to `path` through the safe save when Output_Target_Refusal
// lets it; none on success, else what stopped it.
std::vector<Problem> Write_Output_File(const std::string& project_dir, const std::string& path,
                                       std::string_view data);

}  // namespace ks
