#pragma once
// The steps of every safe save: a temporary file beside the target, written
// and synced to the disk, then renamed over the target. Temporary files that
// an earlier save left behind (a kill, a power cut) are removed by a later
// save into the same folder, once they are old and no process writes them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// Writes `data` to `path` through a temporary file in the same folder that is
// synced to the disk and then renamed over the target, so a failure, a kill or
// a power cut never leaves a half-written file; temporary files of an earlier
// interrupted save are removed first, when old and unused (see below). A
// write-protected target, or one with other hard links, is refused; the
// replaced file's permissions (and owner, where allowed) stay.
// Returns an empty string on success, else a message naming the path.
std::string Write_File_Atomic(const std::string& path, std::string_view data);

// A temporary name beside `target` that no other save makes, by this
// process or another: ".ks" + the process number + "-" + a count of this
// process's saves (both hexadecimal) + `kind`, for example ".ks1f2a-3.tmp".
// It is short whatever the target's name, so every name the file system
// takes can be saved.
std::string Temp_Path_Beside(const std::string& target, std::string_view kind);

// How old a temporary file must be before a save takes it for one an
// interrupted save left: no save takes this long.
inline constexpr int Stale_Temp_Seconds = 60;

// Removes the temporary files beside `target` that interrupted saves left:
// those named as Temp_Path_Beside names them (of any target of the folder)
// or, as earlier versions named them, "." + the target's name + `kind` + a
// number; only when they are older than Stale_Temp_Seconds and no process
// writes them, so another process's save in flight keeps its file.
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

// Why `path` may not be replaced by an output file (export, description):
// it exists and is not a regular file (a device, a pipe, a folder), or it
// is one of `own_files` (the project's own files). Empty when it may.
std::string Output_Refusal(const std::string& path, const std::vector<std::string>& own_files);

// The folder part of a path ("" for a bare name).
std::string Folder_Of(const std::string& path);

// Tests stand a kill between two file operations: every safe save calls
// File_Step before each of its operations, and a hook set here may throw to
// stop the save right there, with everything done so far left on the disk.
using File_Step_Hook = std::function<void(std::string_view step)>;
void Set_File_Step_Hook(File_Step_Hook hook);
void File_Step(std::string_view step);

}  // namespace ks
