/*
 * Keeps a copy of what was sent to the device as a timestamped snapshot folder under the project's
 * bin/sent, and finds those snapshots again. Read_Sent_Files captures the project's files and both
 * banks in memory before the update tool runs. Keep_Sent later writes that capture into a
 * ".partial-" staging folder, syncs it, renames it to its dated name and drops the oldest
 * snapshots. Sent_Snapshots, Last_Sent and Sent_Time only list and parse folder names; a name
 * counts as a snapshot only when Time_Of_Name accepts it.
 */
#include "image/sent_snapshots.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "core/text_util.h"
#include "image/config_image.h"
#include "platform/file_lock.h"
#include "platform/file_sync.h"
#include "platform/safe_save.h"
#include "project/project_files.h"
#include "session/project_file_id.h"

namespace ks {

namespace fs = std::filesystem;

namespace {

// Marks staging folders inside the sent root; Remove_Stale_Partials deletes only entries whose
// names begin with it.
constexpr std::string_view Partial_Prefix = ".partial-";

// project/bin/sent holds every snapshot and every staging folder.
std::string Sent_Root(const std::string& project_path) {
    return Join_Path(Join_Path(project_path, "bin"), "sent");
}

// "YYYY-MM-DD HH-MM-SS": the date and time as a name every system takes,
// in an order that sorts as time goes.
std::string Folder_Name(const Local_Time& t) {
    std::string s = Date_Time_Text(t, true);
    // Starting at index 11 leaves the date part untouched; only the time's colons become dashes.
    std::replace(s.begin() + 11, s.end(), ':', '-');
    return s;
}

// Snapshot folders are named by Folder_Name, with " (2)" ... after it when
// two updates fell in one second.
std::optional<Local_Time> Time_Of_Name(const std::string& name) {
    // 19 is the length of the stamp Folder_Name writes, so shorter names cannot be snapshots.
    if (name.size() < 19) return std::nullopt;
    std::string stamp = name.substr(0, 19);
    const std::string rest = name.substr(19);
    // The suffix must be empty or at least four characters, opening with " (" and closing with
    // ')', as " (2)" is; the characters inside the parentheses are not checked.
    if (!rest.empty() && (rest.size() < 4 || rest.substr(0, 2) != " (" || rest.back() != ')'))
        return std::nullopt;
    // Indexes 13 and 16 hold the dashes between hours, minutes and seconds; they are turned back
    // into the colons that Folder_Name replaced, so Parse_Date_Time reads the stamp.
    if (stamp[13] != '-' || stamp[16] != '-') return std::nullopt;
    stamp[13] = stamp[16] = ':';
    return Parse_Date_Time(stamp);
}

// Staging folders that a kill left behind, once no save could still be
// filling them.
void Remove_Stale_Partials(const fs::path& root) {
    std::error_code ec;
    // Entries written within the last Stale_Temp_Seconds may belong to a save that is still
    // running, in this process or another, so they are left alone.
    const auto old_enough = fs::file_time_type::clock::now() - std::chrono::seconds(Stale_Temp_Seconds);
    // Any error ends the scan quietly: this cleanup never makes Keep_Sent fail.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = From_Path(it->path().filename());
        std::error_code fec;
        // Skipped when the name lacks the prefix, when it was written after the cutoff, or when
        // its time cannot be read.
        if (name.rfind(Partial_Prefix, 0) != 0 || it->last_write_time(fec) > old_enough || fec) continue;
        fs::remove_all(it->path(), fec);
    }
}

}  // namespace

Sent_Files Read_Sent_Files(const std::string& project_path) {
    Sent_Files s;
    std::vector<std::string> names;
    for (const Project_File_Entry& e : Project_File_Registry()) names.emplace_back(e.File_Name());
    // What Keystrel keeps beside the device's files is compared too.
    for (const char* name : Beside_File_Names) names.emplace_back(name);
    for (const std::string& name : names) {
        const std::string path = Join_Path(project_path, name);
        // A project file that is absent is left out of the snapshot rather than treated as a
        // failure.
        if (!Is_File(path)) continue;
        const File_Bytes b = Read_File_Checked(path);
        if (!b.bytes) {
            // The first unreadable file ends the read; files already gathered stay in s, but
            // Keep_Sent refuses any Sent_Files that carries problems.
            s.problems = Message_Problems("Cannot read file " + path + ": " + b.error);
            return s;
        }
        s.files.emplace_back(name, *b.bytes);
    }
    // The banks skip the Is_File check, so whatever Read_File_Checked reports for a missing bank
    // becomes a problem.
    for (const std::string& bank : {Bank1_Path(project_path), Bank2_Path(project_path)}) {
        const File_Bytes b = Read_File_Checked(bank);
        if (!b.bytes) {
            s.problems = Message_Problems("Cannot read file " + bank + ": " + b.error);
            return s;
        }
        // Stored as bin/<bank file name>, so the snapshot mirrors the project's layout.
        s.files.emplace_back(Join_Path("bin", From_Path(To_Path(bank).filename())), *b.bytes);
    }
    return s;
}

Sent_Kept Keep_Sent(const std::string& project_path, const Sent_Files& files, const Local_Time& when) {
    Sent_Kept k;
    // Problems from the read pass straight through, and nothing is written.
    if (!files.problems.empty()) {
        k.problems = files.problems;
        return k;
    }
    const std::string root = Sent_Root(project_path);
    std::error_code ec;
    fs::create_directories(To_Path(root), ec);
    if (ec) {
        k.problems = Message_Problems("Cannot make folder " + root + ": " + ec.message());
        return k;
    }
    Remove_Stale_Partials(To_Path(root));
    // Filled beside its place and renamed into it: a snapshot is there whole
    // or not at all.
    const std::string staging =
        Join_Path(root, std::string(Partial_Prefix) + std::to_string(Process_Id()) + "-" + Folder_Name(when));
    // Removes the staging folder and clears folder, so an empty folder always comes with problems;
    // this also covers a failed rename after folder was set.
    const auto fail = [&](std::string error) {
        std::error_code rec;
        fs::remove_all(To_Path(staging), rec);
        k.problems = Message_Problems(std::move(error));
        k.folder.clear();
        return k;
    };
    // The staging name carries the process id and the time, so two processes saving at once never
    // share a staging folder.
    fs::create_directories(To_Path(Join_Path(staging, "bin")), ec);
    if (ec) return fail("Cannot make folder " + staging + ": " + ec.message());
    for (const auto& [name, bytes] : files.files) {
        const std::string to = Join_Path(staging, name);
        if (std::string err = Write_Synced(to, bytes, to); !err.empty()) return fail(err);
    }
    // The folders are synced after their files so the entries are on disk before the rename
    // publishes them.
    Sync_Folder(Join_Path(staging, "bin"));
    Sync_Folder(staging);
    std::string name = Folder_Name(when);
    // Takes the first free name: the bare stamp, then " (2)", " (3)" and so on; two updates in one
    // second give the stamp and the stamp with " (2)".
    for (int n = 2; fs::exists(To_Path(Join_Path(root, name)), ec); ++n)
        name = Folder_Name(when) + " (" + std::to_string(n) + ")";
    k.folder = Join_Path(root, name);
    if (std::string err = Rename_Over(staging, k.folder); !err.empty())
        return fail("Cannot write folder " + k.folder + ": " + err);
    // Syncing the root makes the rename itself durable.
    Sync_Folder(root);
    // The oldest go once the new one is in place.
    std::vector<std::string> all = Sent_Snapshots(project_path);
    // With 12 snapshots and 10 kept, i runs 0 and 1 and removes the two oldest; removal errors are
    // ignored and the new snapshot, being newest, stays.
    for (size_t i = 0; i + Sent_Snapshots_Kept < all.size(); ++i) fs::remove_all(To_Path(all[i]), ec);
    return k;
}

std::vector<std::string> Sent_Snapshots(const std::string& project_path) {
    std::vector<std::pair<std::string, std::string>> found;  // name, path
    std::error_code ec;
    for (fs::directory_iterator it(To_Path(Sent_Root(project_path)), ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code fec;
        // Only real directories count; symbolic links are skipped even when they point at folders.
        if (!it->is_directory(fec) || it->is_symlink(fec)) continue;
        const std::string name = From_Path(it->path().filename());
        // Staging folders and anything else whose name Time_Of_Name rejects are skipped.
        if (Time_Of_Name(name)) found.emplace_back(name, From_Path(it->path()));
    }
    // By time, then by the count after it ("(10)" after "(9)").
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        const std::string ta = a.first.substr(0, 19), tb = b.first.substr(0, 19);
        if (ta != tb) return ta < tb;
        // At equal times a shorter name comes first, so the bare stamp precedes " (2)", and " (9)"
        // precedes " (10)"; names of equal length compare as text.
        if (a.first.size() != b.first.size()) return a.first.size() < b.first.size();
        return a.first < b.first;
    });
    std::vector<std::string> paths;
    for (auto& f : found) paths.push_back(std::move(f.second));
    return paths;
}

// The list is oldest first, so the newest snapshot is its last entry.
std::optional<std::string> Last_Sent(const std::string& project_path) {
    std::vector<std::string> all = Sent_Snapshots(project_path);
    if (all.empty()) return std::nullopt;
    return all.back();
}

// Only the folder's final name is parsed; the rest of the path is ignored.
std::optional<Local_Time> Sent_Time(const std::string& snapshot_folder) {
    return Time_Of_Name(From_Path(To_Path(snapshot_folder).filename()));
}

}  // namespace ks
