#include "platform/safe_save.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <thread>

#include "core/text_util.h"
#include "platform/file_identity.h"
#include "platform/file_lock.h"
#include "platform/file_sync.h"
#include "platform/folders.h"

namespace ks {

namespace fs = std::filesystem;

namespace {
File_Step_Hook& Hook() {
    static File_Step_Hook hook;
    return hook;
}

bool All_Digits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
}  // namespace

void Set_File_Step_Hook(File_Step_Hook hook) { Hook() = std::move(hook); }

void File_Step(std::string_view step) {
    if (Hook()) Hook()(step);
}

std::string Folder_Of(const std::string& path) { return From_Path(To_Path(path).parent_path()); }

std::string Temp_Path_Beside(const std::string& target, std::string_view kind) {
    static std::atomic<unsigned long> counter{0};
    const auto hex = [](unsigned long v) {
        static const char digits[] = "0123456789abcdef";
        std::string s;
        do {
            s.insert(s.begin(), digits[v & 15]);
            v >>= 4;
        } while (v != 0);
        return s;
    };
    const std::string name = ".ks" + hex(Process_Id()) + "-" + hex(counter++) + std::string(kind);
    return From_Path(To_Path(target).parent_path() / To_Path(name));
}

namespace {

bool Hex_Digits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// ".ks" + hex + "-" + hex + kind.
bool Our_Temp_Name(std::string_view name, std::string_view kind) {
    if (!name.starts_with(".ks") || !name.ends_with(kind) || name.size() <= 3 + kind.size()) return false;
    const std::string_view middle = name.substr(3, name.size() - 3 - kind.size());
    const size_t dash = middle.find('-');
    return dash != std::string_view::npos && Hex_Digits(middle.substr(0, dash)) &&
           Hex_Digits(middle.substr(dash + 1));
}

}  // namespace

void Remove_Stale_Temps(const std::string& target, std::string_view kind) {
    Remove_Stale_Temps({{target, kind}});
}

void Remove_Stale_Temps(const std::vector<Temp_Kind>& temps) {
    if (temps.empty()) return;
    std::vector<std::string> prefixes;
    for (const Temp_Kind& t : temps) {
        // Built by appending: "." + temporary trips GCC 12's false -Wrestrict.
        std::string prefix(1, '.');
        prefix += From_Path(To_Path(t.target).filename());
        prefix += t.kind;
        prefixes.push_back(std::move(prefix));
    }
    const fs::path parent = To_Path(temps.front().target).parent_path();
    const fs::path dir = parent.empty() ? fs::path(".") : parent;
    const auto old_enough = fs::file_time_type::clock::now() - std::chrono::seconds(Stale_Temp_Seconds);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = From_Path(it->path().filename());
        const bool earlier_form =
            std::any_of(prefixes.begin(), prefixes.end(), [&name](const std::string& prefix) {
                return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                       All_Digits(std::string_view(name).substr(prefix.size()));
            });
        const bool ours = std::any_of(temps.begin(), temps.end(),
                                      [&name](const Temp_Kind& t) { return Our_Temp_Name(name, t.kind); });
        if (!earlier_form && !ours) continue;
        std::error_code fec;
        if (!it->is_regular_file(fec) || it->is_symlink(fec)) continue;
        const auto written = it->last_write_time(fec);
        if (fec || written > old_enough) continue;
        const std::string path = From_Path(it->path());
        if (File_In_Use(path)) continue;
        File_Step("remove stale " + name);
        fs::remove(it->path(), fec);
    }
}

std::string Output_Refusal(const std::string& path, const std::vector<std::string>& own_files) {
    std::error_code ec;
    const fs::path p = To_Path(path);
    const fs::file_status st = fs::symlink_status(p, ec);
    if (ec || !fs::exists(st)) return {};
    if (!fs::is_regular_file(st) && !fs::is_symlink(st))
        return "Cannot write file " + path + ": it exists and is not a regular file; it is left as it is";
    // By identity, so "sub/../ParGen.xml", a link or a second hard link to
    // it is caught as well as its own spelling.
    const std::optional<File_Identity> target = Identity_Of(path);
    if (!target) return {};
    for (const std::string& own : own_files) {
        if (!own.empty() && Identity_Of(own) == target)
            return "Cannot write file " + path + ": it is the project's own file " +
                   From_Path(To_Path(own).filename()) + "; it is left as it is";
    }
    return {};
}

std::string Write_Synced(const std::string& path, std::string_view data, const std::string& shown) {
    File_Step("write " + path);
    const std::string err = Write_Synced_File(path, data);
    if (err.empty()) return {};
    std::error_code ec;
    fs::remove(To_Path(path), ec);
    return "Cannot write file " + shown + ": " + err;
}

std::string Rename_Over(const std::string& from, const std::string& to) {
    File_Step("rename " + from + " to " + to);
    std::error_code ec;
    fs::rename(To_Path(from), To_Path(to), ec);
#ifdef _WIN32
    // Windows refuses to replace a file while anyone has it open without
    // delete sharing: a compile or report reading it this instant, a virus
    // scanner, the indexer. Such opens are brief, so the save waits for them
    // (about two seconds at most) instead of failing.
    for (int tries = 0; ec == std::errc::permission_denied && tries < 40; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(tries < 10 ? 10 : 50));
        ec.clear();
        fs::rename(To_Path(from), To_Path(to), ec);
    }
#endif
    return ec ? ec.message() : std::string();
}

std::string Write_File_Atomic(const std::string& path, std::string_view data) {
    // Renaming over a link would replace the link, not what it points at;
    // neither is what the user asked for.
    if (Is_Link(path)) return "Cannot write file " + path + ": it is a link to another file";
    const fs::path target = To_Path(path);
    std::error_code ec;
    const fs::file_status old = fs::status(target, ec);
    const bool replacing = !ec && fs::is_regular_file(old);
    // A rename would put a plain file in the place of a device, a pipe or a
    // folder (as root even of /dev/null).
    if (!ec && fs::exists(old) && !replacing)
        return "Cannot write file " + path + ": it exists and is not a regular file; it is left as it is";
    if (replacing) {
        // Someone took the right to write away on purpose: the save does
        // not take it back by replacing the file.
        constexpr fs::perms kWrite =
            fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((old.permissions() & kWrite) == fs::perms::none)
            return "Cannot write file " + path + ": it is write-protected";
        // The new file would take the name alone; the other names would keep
        // the old contents without anyone noticing.
        const auto links = fs::hard_link_count(target, ec);
        if (!ec && links > 1)
            return "Cannot write file " + path + ": it has " + std::to_string(links - 1) +
                   " more name(s) (hard links) that a save would part from it; it is left as it is";
    }
    Remove_Stale_Temps(path, ".tmp");
    const std::string tmp = Temp_Path_Beside(path, ".tmp");
    if (std::string err = Write_Synced(tmp, data, path); !err.empty()) return err;
    if (replacing) {
        // The replaced file's permissions and, where allowed, its owner stay.
        std::error_code pec;
        fs::permissions(To_Path(tmp), old.permissions() & fs::perms::mask, pec);
        Copy_Owner(path, tmp);
    }
    if (std::string err = Rename_Over(tmp, path); !err.empty()) {
        std::error_code rec;
        fs::remove(To_Path(tmp), rec);
        return "Cannot write file " + path + ": " + err;
    }
    File_Step("sync folder");
    Sync_Folder(Folder_Of(path));
    return {};
}

}  // namespace ks
