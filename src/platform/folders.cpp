/*
 * Lists the sub-folders a user would see and tells whether a path is a link, hiding the Windows
 * and POSIX differences behind one interface.
 */
#include "platform/folders.h"

#include <filesystem>

#include "core/text_util.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace ks {

namespace {

bool Is_Hidden(const std::filesystem::directory_entry& e, const std::string& name) {
#ifdef _WIN32
    (void)name;
    const DWORD attr = GetFileAttributesW(e.path().c_str());
    // Attributes that cannot be read count as hidden, so an entry that cannot be examined is left
    // out.
    return attr == INVALID_FILE_ATTRIBUTES || (attr & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
#else
    (void)e;
    return !name.empty() && name[0] == '.';
#endif
}

}  // namespace

std::vector<std::string> Visible_Subfolders(const std::string& dir) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(To_Path(dir), ec);
    if (ec) return names;
    // An error partway through ends the enumeration and returns the names gathered so far.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code ec2;
        // is_directory follows links, so a link to a folder is listed like a folder.
        if (!it->is_directory(ec2)) continue;
        const std::string name = From_Path(it->path().filename());
        if (name.empty() || name == "." || name == ".." || Is_Hidden(*it, name)) continue;
        names.push_back(name);
    }
    return names;
}

bool Is_Link(const std::string& path) {
#ifdef _WIN32
    const DWORD attr = GetFileAttributesW(To_Path(path).c_str());
    // Reparse points also cover junctions, so these count as links too.
    return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
#else
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(To_Path(path), ec));
#endif
}

}  // namespace ks
