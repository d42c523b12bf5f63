/*
 * Keeps window places in a map keyed by name and reads and writes them as lines of text under the
 * first line `kFirstLine`. `From_Text` takes the whole text or nothing, and `To_Text` writes lines
 * that `Read_Line` accepts back. `Load` and `Save` wrap file reading and atomic writing. Free
 * helpers do the geometry: `Fit_Window` fits a place into a screen area with the frame counted,
 * `Clear_Of` moves a window off an area by the shortest move, and `Columns_Entry` keys column
 * widths by a hash of their captions.
 */
#include "session/window_places.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "core/own_file.h"
#include "core/text_util.h"
#include "platform/safe_save.h"

namespace ks {

namespace {

constexpr std::string_view kFirstLine = "Keystrel window places 1";
// Far beyond any screen: a number outside is no place of ours.
constexpr int kLimit = 100000;

bool Read_Int(std::string_view s, int& out) {
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole field must be a number strictly between -100000 and 100000: "12x", "" and "100000"
    // all fail.
    return ec == std::errc() && end == s.data() + s.size() && out > -kLimit && out < kLimit;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t i = 0;
    while (true) {
        const size_t j = s.find(sep, i);
        // Adjacent separators give an empty part, so a doubled blank yields an empty field, which
        // `Read_Int` then rejects.
        parts.push_back(s.substr(i, j == std::string_view::npos ? std::string_view::npos : j - i));
        if (j == std::string_view::npos) return parts;
        i = j + 1;
    }
}

// "name x y width height c1,c2,..." (the widths may be missing).
bool Read_Line(std::string_view line, std::string& name, Window_Place& p) {
    const std::vector<std::string_view> f = Split(line, ' ');
    // `To_Text` always writes a blank after the height, so a place without widths has an empty
    // sixth field; that is why an empty `f[5]` is accepted.
    if (f.size() < 5 || f.size() > 6 || f[0].empty()) return false;
    if (!Read_Int(f[1], p.x) || !Read_Int(f[2], p.y) || !Read_Int(f[3], p.width) || !Read_Int(f[4], p.height))
        return false;
    if (p.width <= 0 || p.height <= 0) return false;
    if (f.size() == 6 && !f[5].empty())
        for (std::string_view c : Split(f[5], ',')) {
            int w = 0;
            if (!Read_Int(c, w) || w < 0) return false;
            p.columns.push_back(w);
        }
    name = std::string(f[0]);
    return true;
}

}  // namespace

std::string Columns_Entry(const std::string& window, const std::vector<std::string>& captions) {
    // FNV-1a over the captions, each ended by a byte no caption holds: short,
    // free of blanks (the file's separator) and the same on every run.
    std::uint32_t h = 2166136261u;
    auto add = [&h](unsigned char c) { h = (h ^ c) * 16777619u; };
    for (const std::string& c : captions) {
        for (char ch : c) add(static_cast<unsigned char>(ch));
        add(0x1f);
    }
    char hex[9];
    // The key is the window name, '@' and eight lower-case hex digits.
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(h));
    return window + "@" + hex;
}

Area Fit_Window(const Area& wanted, bool placed, const Frame_Margins& frame, const Area& avail) {
    const int fw = frame.left + frame.right, fh = frame.top + frame.bottom;
    Area a = wanted;
    // The width is capped at the available width less the frame, and is at least 1. For example,
    // wanted 1200 in an area 1024 wide with 8+8 frame gives 1008.
    a.width = std::max(1, std::min(wanted.width, avail.width - fw));
    a.height = std::max(1, std::min(wanted.height, avail.height - fh));
    if (!placed) {
        // Centred with the frame counted: area x 0 and width 1024, client 800 and frame 16 give x
        // = (1024 - 816) / 2 = 104.
        a.x = avail.x + (avail.width - (a.width + fw)) / 2;
        a.y = avail.y + (avail.height - (a.height + fh)) / 2;
    }
    // The whole frame inside the area: right and bottom edges first, so the
    // top-left corner (title bar, close box) wins when both cannot hold.
    a.x = std::max(std::min(a.x, avail.x + avail.width - a.width - fw), avail.x);
    // Example: area y 0 and height 768, client 700, frame 30, wanted y 100 give min(100, 38) = 38.
    a.y = std::max(std::min(a.y, avail.y + avail.height - a.height - fh), avail.y);
    return a;
}

Window_Place Place_Of(const Area& frame, const Area& client) {
    // Columns are left empty; the caller adds the widths.
    return {frame.x, frame.y, client.width, client.height, {}};
}

namespace {
bool Overlap(const Area& a, const Area& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Area& a, const Area& in) {
    return a.x >= in.x && a.y >= in.y && a.x + a.width <= in.x + in.width &&
           a.y + a.height <= in.y + in.height;
}
}  // namespace

Area Clear_Of(const Area& window, const Area& keep, const Area& avail) {
    if (!Overlap(window, keep)) return window;
    Area best = window;
    long long best_move = -1;
    const Area sides[] = {
        {window.x, keep.y + keep.height, window.width, window.height},    // below
        {window.x, keep.y - window.height, window.width, window.height},  // above
        {keep.x + keep.width, window.y, window.width, window.height},     // right
        {keep.x - window.width, window.y, window.width, window.height},   // left
    };
    for (Area a : sides) {
        // Slid along the side into the area where it sticks out there.
        if (a.y == window.y)
            a.y = std::clamp(a.y, avail.y, std::max(avail.y, avail.y + avail.height - a.height));
        // Only the axis the side left unchanged is slid. The inner max pins a window larger than
        // the area to the area's start.
        if (a.x == window.x)
            a.x = std::clamp(a.x, avail.x, std::max(avail.x, avail.x + avail.width - a.width));
        if (!Inside(a, avail) || Overlap(a, keep)) continue;
        const long long dx = a.x - window.x, dy = a.y - window.y, move = dx * dx + dy * dy;
        // Strict less-than keeps the earlier side on a tie, in the order below, above, right,
        // left; squares are in long long so they cannot overflow int.
        if (best_move < 0 || move < best_move) best = a, best_move = move;
    }
    return best;
}

void Window_Places::From_Text(std::string_view text) {
    places_.clear();
    // Lines go into a local map and replace `places_` only once every line has been read; a
    // repeated name keeps its last line.
    std::map<std::string, Window_Place> read;
    const std::optional<std::vector<std::string_view>> lines = Own_File_Lines(text, kFirstLine);
    if (!lines) return;
    for (const std::string_view line : *lines) {
        std::string name;
        Window_Place p;
        if (!Read_Line(line, name, p)) return;  // damaged: none at all
        read[name] = std::move(p);
    }
    places_ = std::move(read);
}

std::string Window_Places::To_Text() const {
    std::ostringstream out;
    out << kFirstLine << '\n';
    for (const auto& [name, p] : places_) {
        out << name << ' ' << p.x << ' ' << p.y << ' ' << p.width << ' ' << p.height << ' ';
        // Widths are joined by commas with no blanks, because a blank separates the fields.
        for (size_t k = 0; k < p.columns.size(); ++k) out << (k ? "," : "") << p.columns[k];
        out << '\n';
    }
    return out.str();
}

void Window_Places::Load(const std::string& path) {
    const std::optional<std::string> text = Read_File(path);
    if (text)
        From_Text(*text);
    else
        places_.clear();
}

std::vector<Problem> Window_Places::Save(const std::string& path) const {
    return Message_Problems(Write_File_Atomic(path, To_Text()));
}

std::optional<Window_Place> Window_Places::Find(const std::string& name) const {
    const auto it = places_.find(name);
    if (it == places_.end()) return std::nullopt;
    return it->second;
}

}  // namespace ks
