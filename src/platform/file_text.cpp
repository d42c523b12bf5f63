#include "platform/file_text.h"

#include <filesystem>
#include <map>

#include "core/text_util.h"
#include "platform/folders.h"

namespace ks {

namespace {

// The texts read within the thread's Read_Once_Scope, by path as given.
struct Read_Once_Cache {
    bool active = false;
    std::map<std::string, Project_File_Text> texts;
};

Read_Once_Cache& Cache() {
    thread_local Read_Once_Cache cache;
    return cache;
}

Project_File_Text Read_From_Disk(const std::string& path);

}  // namespace

Read_Once_Scope::Read_Once_Scope() : outermost_(!Cache().active) { Cache().active = true; }

Read_Once_Scope::~Read_Once_Scope() {
    if (!outermost_) return;
    Cache().active = false;
    Cache().texts.clear();
}

Project_File_Text Read_Project_File(const std::string& path) {
    Read_Once_Cache& cache = Cache();
    if (!cache.active) return Read_From_Disk(path);
    const auto found = cache.texts.find(path);
    if (found != cache.texts.end()) return found->second;
    return cache.texts.emplace(path, Read_From_Disk(path)).first->second;
}

namespace {

Project_File_Text Read_From_Disk(const std::string& path) {
    Project_File_Text r;
    std::error_code ec;
    const auto st = std::filesystem::status(To_Path(path), ec);
    if (!std::filesystem::exists(st)) {
        r.missing = true;
        return r;
    }
    // A project file that links elsewhere would be read here and its target
    // rewritten on the next save: refused, saying why.
    if (Is_Link(path)) {
        r.fault = Project_File_Text::Fault::Link;
        return r;
    }
    File_Bytes data = Read_File_Checked(path);
    if (!data.bytes) {
        r.fault = Project_File_Text::Fault::Unreadable;
        r.reason = std::move(data.error);
        return r;
    }
    r.text = std::move(*data.bytes);
    return r;
}

}  // namespace

}  // namespace ks
