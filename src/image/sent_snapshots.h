#pragma once
// The configuration last sent to the device: after the update tool ended
// with success, the project's files and the two banks it loaded are kept in
// the project as a snapshot, bin/sent/<date time>/, laid out as a project
// folder (its files, and bin/bank1.bin, bin/bank2.bin), so that every
// command that reads a project reads it. The last ten are kept.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/problem.h"

namespace ks {

inline constexpr int Sent_Snapshots_Kept = 10;

// The project's files and banks as they are now, read before the update
// tool starts: what the tool sends is what was there when it started.
struct Sent_Files {
    std::vector<std::pair<std::string, std::string>> files;  // path inside the snapshot, bytes
    std::vector<Problem> problems;                           // a file that could not be read
};
Sent_Files Read_Sent_Files(const std::string& project_path);

// Writes the files as the snapshot of `when` (every file synced, the folder
// appearing whole by one rename), then removes the oldest snapshots beyond
// Sent_Snapshots_Kept. The snapshot's folder, or empty and why not.
struct Sent_Kept {
    std::string folder;
    std::vector<Problem> problems;
};
Sent_Kept Keep_Sent(const std::string& project_path, const Sent_Files& files, const Local_Time& when);

// The snapshots' folders, oldest first.
std::vector<std::string> Sent_Snapshots(const std::string& project_path);
// The newest one, if any.
std::optional<std::string> Last_Sent(const std::string& project_path);
// When a snapshot was taken, read from its folder's name.
std::optional<Local_Time> Sent_Time(const std::string& snapshot_folder);

}  // namespace ks
