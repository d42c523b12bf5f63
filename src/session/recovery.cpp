/*
 * Writes and reads the recovery file for one table document: a magic line, then "key value" lines,
 * a grid header followed by its tab-separated rows, and a closing sha256 line over everything
 * before it. Recovery_Text produces that text; Read_Recovery_Text checks the magic, format and
 * digest before it parses a field, and refuses the whole file on the first fault. Find_Recovery
 * reads a file within Recovery_Size_Limit and checks that it belongs to this table and fits it. It
 * then compares the stored base stamp with the table file as it is now, to decide between offering
 * the recovery and calling it outdated.
 */
#include "session/recovery.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <system_error>

#include "core/sha256.h"
#include "core/text_util.h"
#include "platform/safe_save.h"
#include "session/vendor.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

constexpr std::string_view Magic = "Keystrel recovery file";
constexpr int Format = 1;
// Escapes are written as "\x" followed by two upper-case hex digits, which is the only form Hex
// accepts on reading.
constexpr Escape_Form Form{"\\x", "0123456789ABCDEF", false};

void Put(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    out += ' ';
    out += value;
    out += '\n';
}

int Hex(char c) {
    // Upper case only, matching the digits of Form; a lower-case hex digit makes the escape
    // invalid.
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Escape_Controls undone; false for an escape it never writes.
bool Unescape(std::string_view in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out += in[i];
            continue;
        }
        // A trailing lone backslash is invalid.
        if (++i >= in.size()) return false;
        switch (in[i]) {
            case '\\':
                out += '\\';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'x': {
                // Both hex digits must be present: for "\x4", the 'x' is at index 1 and 1 + 2 >=
                // 3, so the escape is refused.
                if (i + 2 >= in.size()) return false;
                const int hi = Hex(in[i + 1]), lo = Hex(in[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// Reads the text line by line; every line ends with a line feed.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        // A last piece with no line feed after it is never returned, so text that was cut off
        // mid-line reads as fewer lines.
        if (at_ >= text_.size()) return false;
        const size_t end = text_.find('\n', at_);
        if (end == std::string_view::npos) return false;
        line = text_.substr(at_, end - at_);
        at_ = end + 1;
        return true;
    }
    // The value of the next line, which must start with `key` and a blank.
    bool Value(std::string_view key, std::string_view& value) {
        std::string_view line;
        // The key must match in full and be followed by a blank; for key "grid", the line "grids
        // 2" fails because its fifth byte is 's'.
        if (!Next(line) || line.size() < key.size() + 1 || line.substr(0, key.size()) != key ||
            line[key.size()] != ' ')
            return false;
        value = line.substr(key.size() + 1);
        return true;
    }
    // The bytes after the line read last.
    size_t Left() const { return text_.size() - at_; }

private:
    std::string_view text_;
    size_t at_ = 0;
};

bool Number(std::string_view s, int& v) { return Plain_Decimal(s, v); }

// Where a text holds a character neither a cell nor a name may hold (a NUL
// would end it early in every later reader); `allow_blanks` lets tab and the
// line ends stand, as in an XML text. npos when it holds none.
size_t First_Refused(std::string_view text, bool allow_blanks) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes from 0x20 up, including DEL and any UTF-8 bytes, are allowed; only the C0 controls
        // are refused.
        if (c < 0x20 && !(allow_blanks && (c == '\t' || c == '\n' || c == '\r'))) return i;
    }
    return std::string_view::npos;
}

// Splits "a b c d" into its numbers.
bool Numbers(std::string_view s, std::vector<int>& out, size_t count) {
    out.clear();
    // For example, "3 2 1 1" gives {3, 2, 1, 1}; any part that Number refuses, or a count other
    // than `count`, fails.
    while (!s.empty()) {
        const size_t sp = s.find(' ');
        int v = 0;
        if (!Number(s.substr(0, sp), v)) return false;
        out.push_back(v);
        if (sp == std::string_view::npos) break;
        s.remove_prefix(sp + 1);
    }
    return out.size() == count;
}

}  // namespace

// Stamps hold the SHA-256 of the bytes, so a file counts as unchanged only if its content is
// identical.
File_Stamp Stamp_Of_Bytes(std::string_view bytes) { return {true, Sha256_Hex(bytes)}; }

File_Stamp Stamp_Of_File(const std::string& path) {
    const std::optional<std::string> bytes = Read_File(path);
    // An unreadable or missing file gives the default File_Stamp, the same stamp a "base none"
    // line reads back as.
    return bytes ? Stamp_Of_Bytes(*bytes) : File_Stamp{};
}

std::string Recovery_Text(const Recovery_State& s) {
    std::string out;
    size_t cells = 0;
    for (const Recovery_Grid& g : s.grids) cells += g.cells.size();
    // Only a size hint: 8 bytes per cell plus the document and a fixed 256.
    out.reserve(256 + s.document.size() + cells * 8);
    out += Magic;
    out += '\n';
    Put(out, "format", std::to_string(Format));
    Put(out, "program", Escape_Controls(Program_Version, Form));
    Put(out, "file", Escape_Controls(s.file_name, Form));
    Put(out, "written", Date_Time_Text(s.written, true));
    // A base that never existed is written as "none", and reading leaves such a base at its
    // default.
    Put(out, "base", s.base.exists ? s.base.sha256 : "none");
    Put(out, "page", std::to_string(s.page));
    Put(out, "focus", Escape_Controls(s.focus, Form));
    Put(out, "document", Escape_Controls(s.document, Form));
    Put(out, "grids", std::to_string(s.grids.size()));
    for (const Recovery_Grid& g : s.grids) {
        Put(out, "grid",
            std::to_string(g.rows) + " " + std::to_string(g.cols) + " " + std::to_string(g.col) + " " +
                std::to_string(g.row));
        // Cell is addressed 1-based, column first; the rows are written top to bottom, each on one
        // line with tabs between its cells.
        for (int r = 1; r <= g.rows; ++r) {
            for (int c = 1; c <= g.cols; ++c) {
                if (c > 1) out += '\t';
                const std::string& cell = g.Cell(c, r);
                // Most cells need no escape: appended as they are.
                if (First_Control_Character(cell) == std::string_view::npos &&
                    cell.find('\\') == std::string::npos && cell.find('\x7F') == std::string::npos)
                    out += cell;
                else
                    out += Escape_Controls(cell, Form);
            }
            out += '\n';
        }
    }
    // A digest of everything before it: a file cut short or changed by hand
    // is refused whole, never applied in part.
    Put(out, "sha256", Sha256_Hex(out));
    return out;
}

Recovery_Read Read_Recovery_Text(std::string_view text) {
    Recovery_Read r;
    const auto fail = [&r](int why, std::vector<Problem_Arg> args = {}) {
        r.problems = {Problem{Problem_Kind::Damage, why, std::move(args)}};
        r.state.reset();
        return r;
    };
    // Both the magic bytes and a line feed right after them are required; the size check keeps the
    // index inside the text.
    if (text.substr(0, Magic.size()) != Magic || text.size() <= Magic.size() || text[Magic.size()] != '\n')
        return fail(added_text::Recovery_Not_Recovery);
    // The digest line closes the file.
    const size_t last = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string_view::npos;
    if (text.back() != '\n' || last == std::string_view::npos) return fail(added_text::Recovery_Incomplete);
    const std::string_view body = text.substr(0, last + 1);
    const std::string_view digest_line = text.substr(last + 1, text.size() - last - 2);
    Lines lines(body.substr(Magic.size() + 1));
    std::string_view v;
    int format = 0;
    // The format is read before the digest is checked, so a file from another format is named as
    // such rather than as damaged.
    if (!lines.Value("format", v) || !Number(v, format)) return fail(added_text::Recovery_Damaged);
    if (format != Format) return fail(added_text::Recovery_Format, {std::string(v)});
    // Every later read relies on this: a body that matches its digest was written whole by
    // Recovery_Text.
    if (digest_line != "sha256 " + Sha256_Hex(body)) return fail(added_text::Recovery_Damaged_Or_Incomplete);

    Recovery_State s;
    std::string text_value;
    // A line's text, unescaped and free of control characters.
    const auto text_line = [&](const char* key, std::string& out, bool allow_blanks) {
        if (!lines.Value(key, v) || !Unescape(v, out)) {
            fail(added_text::Recovery_Damaged);
            return false;
        }
        if (const size_t at = First_Refused(out, allow_blanks); at != std::string::npos) {
            fail(added_text::Recovery_Line_Control,
                 {key, std::to_string(static_cast<unsigned char>(out[at]))});
            return false;
        }
        return true;
    };
    // Names may not hold tabs or line ends; only the document, as an XML text, may.
    if (!text_line("program", s.program_version, false) || !text_line("file", s.file_name, false)) return r;
    if (!lines.Value("written", v)) return fail(added_text::Recovery_Damaged);
    const std::optional<Local_Time> when = Parse_Date_Time(v);
    if (!when) return fail(added_text::Recovery_Damaged);
    s.written = *when;
    if (!lines.Value("base", v)) return fail(added_text::Recovery_Damaged);
    if (v != "none") s.base = {true, std::string(v)};
    if (!lines.Value("page", v) || !Number(v, s.page)) return fail(added_text::Recovery_Damaged);
    if (!text_line("focus", s.focus, false) || !text_line("document", s.document, true)) return r;
    int grids = 0;
    if (!lines.Value("grids", v) || !Number(v, grids)) return fail(added_text::Recovery_Damaged);
    std::vector<int> dims;
    for (int k = 0; k < grids; ++k) {
        if (!lines.Value("grid", v) || !Numbers(v, dims, 4)) return fail(added_text::Recovery_Damaged);
        Recovery_Grid g;
        g.rows = dims[0];
        g.cols = dims[1];
        g.col = dims[2];
        g.row = dims[3];
        // With no column, a row line could hold no cells, and the tab checks below would read
        // nothing.
        if (g.cols < 1) return fail(added_text::Recovery_Damaged);
        // Every cell takes at least a byte (its tab or line end): a size
        // the rest of the file cannot hold is refused before any room is
        // taken for it.
        const uint64_t cells = static_cast<uint64_t>(g.rows) * static_cast<uint64_t>(g.cols);
        // The product is taken in 64 bits so that large row and column counts cannot wrap before
        // the comparison.
        if (cells > lines.Left())
            return fail(added_text::Recovery_Grid_Too_Large,
                        {std::to_string(k + 1), std::to_string(g.rows), std::to_string(g.cols)});
        g.cells.reserve(static_cast<size_t>(cells));
        for (int row = 0; row < g.rows; ++row) {
            std::string_view line;
            if (!lines.Next(line)) return fail(added_text::Recovery_Damaged);
            size_t from = 0;
            for (int c = 0; c < g.cols; ++c) {
                const size_t tab = line.find('\t', from);
                // Every column but the last must be followed by a tab, and the last must not be.
                // For example, with three columns, "a\tb" fails at the third cell, and
                // "a\tb\tc\td" fails at the third cell too.
                if ((c + 1 < g.cols) == (tab == std::string_view::npos))
                    return fail(added_text::Recovery_Damaged);
                const std::string_view cell =
                    line.substr(from, tab == std::string_view::npos ? line.npos : tab - from);
                // Cells without a backslash need no unescaping and are copied directly.
                if (cell.find('\\') == std::string_view::npos) {
                    g.cells.emplace_back(cell);
                } else if (!Unescape(cell, text_value)) {
                    return fail(added_text::Recovery_Damaged);
                } else {
                    g.cells.push_back(text_value);
                }
                // No cell of a table holds one: the dialog refuses it as typed.
                if (const size_t at = First_Refused(g.cells.back(), false); at != std::string::npos)
                    return fail(added_text::Recovery_Cell_Control,
                                {std::to_string(k + 1), std::to_string(row + 1), std::to_string(c + 1),
                                 std::to_string(static_cast<unsigned char>(g.cells.back()[at]))});
                // After the last column, tab is npos and `from` is not used again.
                from = tab + 1;
            }
        }
        s.grids.push_back(std::move(g));
    }
    std::string_view rest;
    // Anything between the last grid and the digest line means the counts did not describe the
    // file.
    if (lines.Next(rest)) return fail(added_text::Recovery_Damaged);
    r.state = std::move(s);
    return r;
}

std::string Recovery_Path(const std::string& project_path, const std::string& file_name) {
    // Without a project there is no recovery path, and Find_Recovery and Remove_Recovery treat an
    // empty path as nothing to do.
    if (project_path.empty()) return {};
    return Join_Path(Join_Path(project_path, Recovery_Folder_Name), file_name + ".recovery");
}

std::vector<Problem> Write_Recovery(const std::string& path, const Recovery_State& s) {
    std::error_code ec;
    // The recovery folder is created on demand before each write.
    std::filesystem::create_directories(To_Path(Folder_Of(path)), ec);
    if (ec) return Message_Problems("Cannot make folder " + Folder_Of(path) + ": " + ec.message());
    return Message_Problems(Write_File_Atomic(path, Recovery_Text(s)));
}

void Remove_Recovery(const std::string& path) {
    if (path.empty()) return;
    std::error_code ec;
    // Errors are ignored: a recovery file that is already gone is the intended state.
    std::filesystem::remove(To_Path(path), ec);
}

Recovery_Found Find_Recovery(const std::string& recovery_path, const std::string& project_file,
                             const std::function<bool(const Recovery_State&)>& fits) {
    Recovery_Found f;
    // An empty path or a missing file returns the default Recovery_Found, with no problems.
    if (recovery_path.empty()) return f;
    std::error_code ec;
    if (!std::filesystem::exists(To_Path(recovery_path), ec)) return f;
    const auto unreadable = [&f](int text, std::vector<Problem_Arg> args) {
        f.verdict = Recovery_Verdict::Unreadable;
        f.state.reset();
        f.problems = {Problem{Problem_Kind::Damage, text, std::move(args)}};
        return f;
    };
    try {
        // Its size is looked at before a byte is read.
        const File_Bytes bytes = Read_File_Checked(recovery_path, Recovery_Size_Limit);
        if (bytes.too_large)
            return unreadable(added_text::Recovery_Too_Large, {std::to_string(Recovery_Size_Limit)});
        if (!bytes.bytes) return unreadable(added_text::Recovery_Read_Fault, {bytes.error});
        Recovery_Read r = Read_Recovery_Text(*bytes.bytes);
        // The problems from parsing are passed on as they are.
        if (!r.state) {
            f.verdict = Recovery_Verdict::Unreadable;
            f.problems = std::move(r.problems);
            return f;
        }
        f.state = std::move(r.state);
    } catch (const std::exception& e) {
        // Whatever the file holds, the dialog opens and goes on keeping.
        return unreadable(added_text::Recovery_Read_Fault, {e.what()});
    }
    // Edits of another table are never applied to this one.
    const std::string own = From_Path(To_Path(project_file).filename());
    if (f.state->file_name != own)
        return unreadable(added_text::Recovery_Other_File, {f.state->file_name, own});
    // `fits` is the caller's check, for example that the grids match the table's shape; a state
    // that fails it is dropped.
    if (!fits(*f.state)) {
        f.verdict = Recovery_Verdict::Unreadable;
        f.state.reset();
        f.problems = {Problem{Problem_Kind::Damage, added_text::Recovery_Does_Not_Fit, {}}};
        return f;
    }
    // Offered only when the table file still has the bytes the edits were based on; any change
    // since then makes the recovery Outdated.
    f.verdict =
        f.state->base == Stamp_Of_File(project_file) ? Recovery_Verdict::Offer : Recovery_Verdict::Outdated;
    return f;
}

std::string Set_Aside_Recovery(const std::string& path, const Local_Time& now) {
    std::string stamp = Date_Time_Text(now, true);
    // The colons of the time are replaced so the stamp can be part of a file name.
    for (char& c : stamp)
        if (c == ':') c = '-';  // a name every system takes
    const std::string base = path + " set aside " + stamp;
    // Tries the base name, then " (2)" up to " (99)", skipping names that exist. The first free
    // name is the only one a rename is tried on: its path is returned on success, and empty is
    // returned if the rename fails or all 99 names are taken.
    for (int n = 1; n < 100; ++n) {
        std::string to = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        std::error_code ec;
        if (std::filesystem::exists(To_Path(to), ec)) continue;
        if (Rename_Over(path, to).empty()) return to;
        return {};
    }
    return {};
}

}  // namespace ks
