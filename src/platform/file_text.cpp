#include "platform/file_text.h"

#include <filesystem>
#include <map>
#include <memory>

#include "core/text_util.h"
#include "platform/folders.h"

namespace ks {

// The texts read within a thread's outermost Read_Once_Scope, by path as given.
struct Read_Once_Cache {
    std::map<std::string, Project_File_Text> texts;
};

namespace {

// The thread's cache while a scope lives, owned by the outermost scope. A
// plain pointer, not an object: MinGW's thread-local objects with a
// destructor crash the thread's exit.
thread_local Read_Once_Cache* tls_cache = nullptr;

Project_File_Text Read_From_Disk(const std::string& path);

}  // namespace

Read_Once_Scope::Read_Once_Scope() {
    if (tls_cache) return;
    cache_ = std::make_unique<Read_Once_Cache>();
    tls_cache = cache_.get();
}

Read_Once_Scope::~Read_Once_Scope() {
    if (cache_) tls_cache = nullptr;
}

Project_File_Text Read_Project_File(const std::string& path) {
    if (!tls_cache) return Read_From_Disk(path);
    const auto found = tls_cache->texts.find(path);
    if (found != tls_cache->texts.end()) return found->second;
    return tls_cache->texts.emplace(path, Read_From_Disk(path)).first->second;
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
