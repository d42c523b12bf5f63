#pragma once
// Reading of the project's files, shared by the settings and table readers: a
// missing file is not an error, an unreadable one (or a link) is.
#include <string>

#include "core/xml_read.h"

namespace ks {

struct ProjectFileText {
    enum class Fault { None, Link, Unreadable };
    bool missing = false;  // no file at the path: the caller uses its defaults
    std::string text;
    Fault fault = Fault::None;
    std::string error;  // the file exists but cannot be read: the fault said in English
};
ProjectFileText Read_Project_File(const std::string& path);

// The path-based loader of every project file: a missing file gives the
// defaults of `Result` without an error, an unreadable one the defaults and
// the error, anything else what `parse` makes of the contents, its error
// naming the file.
template <class Result, class Parse>
Result Load_Project_File(const std::string& path, Parse parse) {
    ProjectFileText f = Read_Project_File(path);
    Result r{};
    if (f.missing) return r;
    if (!f.error.empty()) {
        r.error = std::move(f.error);
        return r;
    }
    r = parse(f.text);
    if (!r.error.empty()) r.error = File_Error(path, r.error);
    return r;
}

}  // namespace ks
