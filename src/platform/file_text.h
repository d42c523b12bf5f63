#pragma once
// Reading of the project's files, shared by the settings and table readers: a
// missing file is not an error, an unreadable one (or a link) is.
#include <memory>
#include <string>

namespace ks {

struct Read_Once_Cache;

struct Project_File_Text {
    enum class Fault { None, Link, Unreadable };
    bool missing = false;  // no file at the path: the caller uses its defaults
    std::string text;
    Fault fault = Fault::None;
    std::string reason;  // why an Unreadable file could not be read, as the system says it
};
Project_File_Text Read_Project_File(const std::string& path);

// While one lives, every project file this thread reads is read from the
// disk once: each later Read_Project_File of the same path gets the same
// text, so a result computed from several readings (a report: the rows, the
// data map and the compiled banks) comes from one version of each file,
// however the files change meanwhile. Scopes nest; the outermost one counts.
class Read_Once_Scope {
public:
    Read_Once_Scope();
    ~Read_Once_Scope();
    Read_Once_Scope(const Read_Once_Scope&) = delete;
    Read_Once_Scope& operator=(const Read_Once_Scope&) = delete;

private:
    std::unique_ptr<Read_Once_Cache> cache_;  // the outermost scope's only
};

}  // namespace ks
