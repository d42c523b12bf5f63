#include "platform/file_text.h"

#include <filesystem>

#include "core/text_util.h"
#include "platform/folders.h"

namespace ks {

Project_File_Text Read_Project_File(const std::string& path) {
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

}  // namespace ks
