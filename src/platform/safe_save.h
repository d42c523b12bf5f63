#pragma once
// The steps of every safe save: a temporary file beside the target, written
// and synced to the disk, then renamed over the target. Temporary files that
// an earlier save left behind (a kill, a power cut) are removed by the next
// save of the same file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// Writes `data` to `path` through a temporary file in the same folder that is
// synced to the disk and then renamed over the target, so a failure, a kill or
// a power cut never leaves a half-written file; temporary files of an earlier
// interrupted save of the same file are removed first (see below).
// Returns an empty string on success, else a message naming the path.
std::string Write_File_Atomic(const std::string& path, std::string_view data);

// A temporary name beside `target`: "." + its file name + `kind` + a number,
// for example ".bank1.bin.tmp123".
std::string Temp_Path_Beside(const std::string& target, std::string_view kind);

// Removes the temporary files beside `target` of the given kind (any number
// after it), which only an interrupted save of the same file leaves.
void Remove_Stale_Temps(const std::string& target, std::string_view kind);
// The same for several targets of one folder, in one pass over it.
struct Temp_Kind {
    std::string target;
    std::string_view kind;
};
void Remove_Stale_Temps(const std::vector<Temp_Kind>& temps);

// Writes `data` to the new file `path` and syncs it; empty on success, else a
// message naming `shown` (the file the user knows).
std::string Write_Synced(const std::string& path, std::string_view data, const std::string& shown);

// Renames `from` over `to`; empty on success, else the system's reason.
std::string Rename_Over(const std::string& from, const std::string& to);

// The folder part of a path ("" for a bare name).
std::string Folder_Of(const std::string& path);

// Tests stand a kill between two file operations: every safe save calls
// File_Step before each of its operations, and a hook set here may throw to
// stop the save right there, with everything done so far left on the disk.
using File_Step_Hook = std::function<void(std::string_view step)>;
void Set_File_Step_Hook(File_Step_Hook hook);
void File_Step(std::string_view step);

}  // namespace ks
