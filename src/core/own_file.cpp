/*
 * Splits one of the program's own small text files into its entry lines, but only after its
 * heading line matches the expected one.
 */
#include "core/own_file.h"

#include <algorithm>

#include "core/text_util.h"

namespace ks {

std::optional<std::vector<std::string_view>> Own_File_Lines(std::string_view text,
                                                            std::string_view first_line) {
    std::vector<std::string_view> lines;
    bool first = true;
    // Runs while at equals the size too, so a last line without a line feed is read. The views
    // point into `text`, which must outlive them. Example: "H\r\nA\n\nB" with "H" gives {"A",
    // "B"}.
    for (size_t at = 0; at <= text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (first) {
            if (Trim_View(line) != first_line) return std::nullopt;
            first = false;
        } else if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

}  // namespace ks
