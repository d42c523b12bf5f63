#include "session/last_folders.h"

#include <optional>

#include "core/text_util.h"
#include "platform/safe_save.h"

namespace ks {

namespace {

constexpr std::string_view kFirstLine = "Keystrel last folders 1";
constexpr std::array<std::string_view, 3> kNames = {"export", "import", "report"};

size_t Index(Folder_Kind kind) { return static_cast<size_t>(kind); }

}  // namespace

void Last_Folders::From_Text(std::string_view text) {
    folders_ = {};
    std::array<std::string, 3> read;
    bool first = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (first) {
            if (line != kFirstLine) return;
            first = false;
            continue;
        }
        if (line.empty()) continue;
        // "<kind> <folder>": the folder is the rest of the line, blanks and all.
        const size_t gap = line.find(' ');
        size_t k = 0;
        while (k < kNames.size() && line.substr(0, gap) != kNames[k]) ++k;
        if (gap == std::string_view::npos || k == kNames.size() || gap + 1 == line.size()) return;
        read[k] = std::string(line.substr(gap + 1));
    }
    if (!first) folders_ = std::move(read);
}

std::string Last_Folders::To_Text() const {
    std::string text = std::string(kFirstLine) + "\n";
    for (size_t k = 0; k < kNames.size(); ++k)
        if (!folders_[k].empty()) text += std::string(kNames[k]) + " " + folders_[k] + "\n";
    return text;
}

void Last_Folders::Load(const std::string& path) {
    const std::optional<std::string> text = Read_File(path);
    if (text)
        From_Text(*text);
    else
        folders_ = {};
}

std::string Last_Folders::Start(Folder_Kind kind, const std::string& fallback) const {
    const std::string& last = folders_[Index(kind)];
    return !last.empty() && Is_Directory(last) ? last : fallback;
}

std::vector<Problem> Last_Folders::Note(Folder_Kind kind, const std::string& folder,
                                        const std::string& path) {
    // A line end would split the entry; such a folder is not kept.
    if (folder.empty() || folder.find_first_of("\r\n") != std::string::npos) return {};
    folders_[Index(kind)] = folder;
    if (path.empty()) return {};
    return Message_Problems(Write_File_Atomic(path, To_Text()));
}

}  // namespace ks
