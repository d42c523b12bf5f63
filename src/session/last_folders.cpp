/*
 * Remembers the last folder for each Folder_Kind, and the last KNX interface, in a four-slot array
 * that is written to a text file of the program's own. From_Text and To_Text convert between the
 * array and lines of the form "<kind> <text>" under kFirstLine. Load fills the array from a file,
 * Start reads a folder back, and Note and Note_Knx_Interface pass through Keep, which stores the
 * entry and rewrites the whole file atomically.
 */
#include "session/last_folders.h"

#include <optional>

#include "core/own_file.h"
#include "core/text_util.h"
#include "platform/safe_save.h"

namespace ks {

namespace {

constexpr std::string_view kFirstLine = "Keystrel last folders 1";
// The slot names in file order; slot 3 is Last_Folders::Interface, after the three Folder_Kind
// values.
constexpr std::array<std::string_view, 4> kNames = {"export", "import", "report", "knx-interface"};

// Relies on Export, Import and Report being 0, 1 and 2, the first three slots of kNames.
size_t Index(Folder_Kind kind) { return static_cast<size_t>(kind); }

}  // namespace

void Last_Folders::From_Text(std::string_view text) {
    // Cleared first, so any early return leaves nothing remembered.
    kept_ = {};
    const std::optional<std::vector<std::string_view>> lines = Own_File_Lines(text, kFirstLine);
    if (!lines) return;
    std::array<std::string, 4> read;
    for (const std::string_view line : *lines) {
        // "<kind> <folder>": the folder is the rest of the line, blanks and all.
        const size_t gap = line.find(' ');
        size_t k = 0;
        while (k < kNames.size() && line.substr(0, gap) != kNames[k]) ++k;
        // One line with no blank, an unknown kind or nothing after the blank discards the whole
        // file, because kept_ is assigned only after the loop. For example, "export C:\Out dir"
        // gives slot 0 the text "C:\Out dir". A kind that appears twice keeps its later line.
        if (gap == std::string_view::npos || k == kNames.size() || gap + 1 == line.size()) return;
        read[k] = std::string(line.substr(gap + 1));
    }
    kept_ = std::move(read);
}

std::string Last_Folders::To_Text() const {
    std::string text = std::string(kFirstLine) + "\n";
    for (size_t k = 0; k < kNames.size(); ++k)
        if (!kept_[k].empty()) text += std::string(kNames[k]) + " " + kept_[k] + "\n";
    return text;
}

void Last_Folders::Load(const std::string& path) {
    const std::optional<std::string> text = Read_File(path);
    if (text)
        From_Text(*text);
    else
        kept_ = {};
}

std::string Last_Folders::Start(Folder_Kind kind, const std::string& fallback) const {
    const std::string& last = kept_[Index(kind)];
    // Whether the folder exists is checked on each call, so a folder deleted since it was noted
    // falls back to `fallback`.
    return !last.empty() && Is_Directory(last) ? last : fallback;
}

std::vector<Problem> Last_Folders::Note(Folder_Kind kind, const std::string& folder,
                                        const std::string& path) {
    return Keep(Index(kind), folder, path);
}

std::vector<Problem> Last_Folders::Note_Knx_Interface(const std::string& text, const std::string& path) {
    // Text that has not changed is not written again.
    if (text == kept_[Interface]) return {};
    return Keep(Interface, text, path);
}

std::vector<Problem> Last_Folders::Keep(size_t what, const std::string& text, const std::string& path) {
    // A line end would split the entry; such a text is not kept.
    if (text.empty() || text.find_first_of("\r\n") != std::string::npos) return {};
    kept_[what] = text;
    // With no path, the entry is kept in memory for this run only.
    if (path.empty()) return {};
    return Message_Problems(Write_File_Atomic(path, To_Text()));
}

}  // namespace ks
