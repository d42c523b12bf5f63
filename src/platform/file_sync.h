#pragma once
// Putting a file's bytes on the disk before it is renamed into place, so that
// a power cut after the rename cannot leave an empty or partial file under
// the target's name.
#include <string>
#include <string_view>

namespace ks {

// Creates (or truncates) `path`, writes `data` and flushes it to the disk.
// Returns an empty string on success, else the system's reason.
std::string Write_Synced_File(const std::string& path, std::string_view data);

// Flushes a folder's entries (the renames made in it) to the disk. Systems
// that do not sync folders (Windows) need nothing here.
void Sync_Folder(const std::string& dir);

}  // namespace ks
