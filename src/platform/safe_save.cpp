#include "platform/safe_save.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

#include "core/text_util.h"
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
    // Unique within this run by the counter, between runs by the time.
    static std::atomic<unsigned> counter{0};
    const auto stamp =
        static_cast<unsigned long long>(fs::file_time_type::clock::now().time_since_epoch().count());
    const fs::path t = To_Path(target);
    const std::string name = "." + From_Path(t.filename()) + std::string(kind) +
                             std::to_string((stamp + counter++) % 1000000000ULL);
    return From_Path(t.parent_path() / To_Path(name));
}

void Remove_Stale_Temps(const std::string& target, std::string_view kind) {
    Remove_Stale_Temps({{target, kind}});
}

void Remove_Stale_Temps(const std::vector<Temp_Kind>& temps) {
    if (temps.empty()) return;
    std::vector<std::string> prefixes;
    for (const Temp_Kind& t : temps)
        prefixes.push_back("." + From_Path(To_Path(t.target).filename()) + std::string(t.kind));
    const fs::path parent = To_Path(temps.front().target).parent_path();
    const fs::path dir = parent.empty() ? fs::path(".") : parent;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = From_Path(it->path().filename());
        const bool stale = std::any_of(prefixes.begin(), prefixes.end(), [&name](const std::string& prefix) {
            return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                   All_Digits(std::string_view(name).substr(prefix.size()));
        });
        if (!stale) continue;
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        File_Step("remove stale " + name);
        fs::remove(it->path(), fec);
    }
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
    return ec ? ec.message() : std::string();
}

std::string Write_File_Atomic(const std::string& path, std::string_view data) {
    // Renaming over a link would replace the link, not what it points at;
    // neither is what the user asked for.
    if (Is_Link(path)) return "Cannot write file " + path + ": it is a link to another file";
    Remove_Stale_Temps(path, ".tmp");
    const std::string tmp = Temp_Path_Beside(path, ".tmp");
    if (std::string err = Write_Synced(tmp, data, path); !err.empty()) return err;
    if (std::string err = Rename_Over(tmp, path); !err.empty()) {
        std::error_code ec;
        fs::remove(To_Path(tmp), ec);
        return "Cannot write file " + path + ": " + err;
    }
    File_Step("sync folder");
    Sync_Folder(Folder_Of(path));
    return {};
}

}  // namespace ks
