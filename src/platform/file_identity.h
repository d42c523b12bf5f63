#pragma once
// Which file a path names, whatever its spelling: "sub/../a.xml", a link or a
// second hard link all lead to the same identity.
#include <cstdint>
#include <optional>
#include <string>

namespace ks {

// The device (POSIX) or volume serial number (Windows) and the file's number
// on it (inode or file index).
struct File_Identity {
    uint64_t device = 0;
    uint64_t index = 0;
    bool operator==(const File_Identity&) const = default;
};

// The identity of what `path` names, following links; nullopt when nothing
// (or nothing that can be looked at) is there.
std::optional<File_Identity> Identity_Of(const std::string& path);

}  // namespace ks
