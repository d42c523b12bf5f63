#pragma once
// Reading of the project's files, shared by the settings and table readers: a
// missing file is not an error, an unreadable one (or a link) is.
#include <string>

namespace ks {

struct Project_File_Text {
    enum class Fault { None, Link, Unreadable };
    bool missing = false;  // no file at the path: the caller uses its defaults
    std::string text;
    Fault fault = Fault::None;
    std::string reason;  // why an Unreadable file could not be read, as the system says it
};
Project_File_Text Read_Project_File(const std::string& path);

}  // namespace ks
