/*
 * Turns lines of UTF-8 text into Windows-1252 bytes, each line ended by CR LF, and saves them with
 * an atomic write. Encoding checks the lines in order and stops at the first refused one, so a
 * result with a problem carries no bytes. Write_Text_Lines writes only when encoding gave no
 * problem.
 */
#include "descriptions/text_file.h"

#include <cstdio>

#include "core/text_util.h"
#include "formats/text_decode.h"
#include "platform/safe_save.h"
#include "texts/added_texts.h"

namespace ks {

std::string Hex_Upper(uint32_t v, int digits) {
    char buf[16];
    // "%0*lX" pads with zeros up to `digits` and never cuts a longer value: Hex_Upper(0x1F, 4)
    // gives "001F" and Hex_Upper(0x1234, 2) gives "1234".
    std::snprintf(buf, sizeof buf, "%0*lX", digits, static_cast<unsigned long>(v));
    return buf;
}

namespace {

// The line as the message quotes it: cut at a line break.
// The message: what is refused, then where.
Text_Bytes Refused(std::vector<Problem_Arg> what, size_t line, const std::string& text) {
    // `line` counts from 0 and the message counts from 1, so the first line is shown as 1.
    what.insert(what.end(), {Problem_Arg::Text(added_text::Text_File_In_Line), std::to_string(line + 1), ": ",
                             text.substr(0, text.find_first_of("\r\n"))});
    return {{}, {Parts_Problem(std::move(what))}};
}

}  // namespace

Text_Bytes Encode_Text_Lines(const std::vector<std::string>& lines) {
    Text_Bytes r;
    size_t total = 0;
    // Each line adds two bytes for its CR LF.
    for (const std::string& l : lines) total += l.size() + 2;
    r.bytes.reserve(total);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.find_first_of("\r\n") != std::string::npos) {
            return Refused({Problem_Arg::Text(added_text::Text_File_Line_Break)}, i, line);
        }
        const Cp1252_Text enc = Utf8_To_Cp1252(line);
        if (!enc.ok) {
            // A negative code point marks a byte that is no character at all; the message shows
            // that byte as two hex digits.
            if (enc.code_point < 0)
                return Refused({Problem_Arg::Text(added_text::Text_File_Not_Text), Hex_Upper(enc.byte, 2)}, i,
                               line);
            // Appended piece by piece: "\"" + a temporary trips GCC 12's false
            // -Wrestrict at -O3.
            std::string shown = "\"";
            // The refused character is quoted with its own UTF-8 bytes from the line, then its
            // code point: a character at U+2192 shows as its glyph in quotes followed by (U+2192).
            shown.append(line, enc.offset, enc.length);
            shown += "\" (U+";
            shown += Hex_Upper(static_cast<uint32_t>(enc.code_point), 4);
            shown += ')';
            return Refused({Problem_Arg::Text(added_text::Text_File_No_Character), shown}, i, line);
        }
        r.bytes += enc.bytes;
        r.bytes += "\r\n";
    }
    return r;
}

std::vector<Problem> Write_Text_Lines(const std::string& path, const std::vector<std::string>& lines) {
    Text_Bytes t = Encode_Text_Lines(lines);
    // Problems go back without touching the file.
    if (!t.problems.empty()) return std::move(t.problems);
    return Message_Problems(Write_File_Atomic(path, t.bytes));
}

}  // namespace ks
