/*
 * Helpers around pugixml that the program's XML readers and writers share: serialising, escaping
 * an attribute value as the writer does, finding the root, the common parse options, and a scan of
 * raw text for characters XML 1.0 forbids. Utf16_To_Utf8_In_Place turns a UTF-16 text into UTF-8,
 * so that Find_Xml_Forbidden counts characters and not byte halves.
 */
#include "formats/xml_util.h"

#include <algorithm>
#include <sstream>

#include "core/text_util.h"
#include "formats/text_decode.h"

namespace ks {

std::string Xml_To_String(const pugi::xml_document& doc) {
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out.str();
}

void Append_Attribute_Value(std::string& out, const char* value) {
    // run marks the first byte not yet copied; the bytes from there are appended in one piece when
    // a byte that needs an escape, or the terminating NUL, is reached.
    const char* run = value;
    for (const char* p = value;; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c != 0 && c >= 32 && c != '&' && c != '<' && c != '"') continue;
        out.append(run, static_cast<size_t>(p - run));
        if (c == 0) return;
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            // Two decimal digits cover every byte below 32: a tab (9) becomes &#09; and byte 31
            // becomes &#31;.
            const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10),
                                ';'};
            out.append(ref, sizeof ref);
        }
        run = p + 1;
    }
}

pugi::xml_node First_Node(const pugi::xml_document& doc) {
    // A declaration, comments, processing instructions or a doctype may stand
    // before the root; a well-formed document has exactly one element here.
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

unsigned int Parse_Options() {
    return pugi::parse_default | pugi::parse_comments | pugi::parse_pi | pugi::parse_declaration |
           pugi::parse_doctype;
}

bool Xml_Char(unsigned long c) {
    // Surrogates D800–DFFF and FFFE and FFFF are left out, and so is 0x110000, the value at which
    // the reference scan below stops counting.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

Xml_Forbidden Find_Xml_Forbidden(std::string_view text) {
    size_t line = 1, line_start = 0;
    const auto found = [&](size_t at, unsigned long code, std::string_view reference) {
        Xml_Forbidden f;
        f.line = line;
        f.column = 1;
        // Characters, not bytes: a continuation byte of UTF-8 adds none.
        for (size_t k = line_start; k < at; ++k)
            if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) ++f.column;
        f.code = code;
        f.reference = reference;
        return f;
    };
    // Inside a comment, CDATA section or processing instruction: its end.
    std::string_view until;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Control characters are tested before the skip over comments, CDATA and instructions, so
        // a raw one is reported inside those too, and their newlines still count.
        if (c < 0x20) {
            if (c == '\n') {
                ++line;
                line_start = i + 1;
            } else if (c != '\t' && c != '\r') {
                return found(i, c, {});
            }
            continue;
        }
        if (!until.empty()) {
            if (text.compare(i, until.size(), until) == 0) {
                i += until.size() - 1;
                until = {};
            }
            continue;
        }
        if (c == '<') {
            if (text.compare(i, 4, "<!--") == 0) {
                until = "-->";
                // i stops on the opener's last byte, so the terminator can only match after the
                // whole opener: in <!----> the scan finds --> at the fifth byte.
                i += 3;
            } else if (text.compare(i, 9, "<![CDATA[") == 0) {
                until = "]]>";
                i += 8;
            } else if (text.compare(i, 2, "<?") == 0) {
                until = "?>";
                i += 1;
            }
            continue;
        }
        if (c != '&' || i + 2 >= text.size() || text[i + 1] != '#') continue;
        // A reference the parser takes; one it refuses is its to name.
        const bool hex = text[i + 2] == 'x';
        size_t k = i + (hex ? 3 : 2);
        unsigned long v = 0;
        bool digits = false;
        for (; k < text.size(); ++k) {
            const auto d = static_cast<unsigned char>(text[k]);
            unsigned long n = 0;
            if (d >= '0' && d <= '9')
                n = d - '0';
            else if (hex && (d | 0x20) >= 'a' && (d | 0x20) <= 'f')
                n = (d | 0x20) - 'a' + 10;
            else
                break;
            digits = true;
            // Held at the first code beyond Unicode, however many digits follow.
            v = std::min(v * (hex ? 16 : 10) + n, 0x110000UL);
        }
        // Without a digit or a closing semicolon, the ampersand is passed over and the scan goes
        // on at the next byte.
        if (!digits || k >= text.size() || text[k] != ';') continue;
        if (!Xml_Char(v)) return found(i, v, text.substr(i, k + 1 - i));
        i = k;
    }
    return {};
}

void Utf16_To_Utf8_In_Place(std::string& text) {
    // Past the end b gives 0x100, which equals no byte, so a text too short for a mark or pattern
    // is left alone. A text with the mark FF FE or FE FF goes to Bytes_To_Utf8 as it is. An
    // unmarked '<' followed by a zero byte is taken as little-endian, and a zero followed by '<'
    // as big-endian; in both cases the mark for that byte order is put in front first. The
    // non-zero third byte keeps '<' 00 00 00 of UTF-32 out.
    const auto b = [&text](size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0x100U;
    };
    // FF FE 00 00 is the mark of UTF-32, which the check then refuses for
    // its zero bytes.
    if ((b(0) == 0xFF && b(1) == 0xFE && !(b(2) == 0 && b(3) == 0)) || (b(0) == 0xFE && b(1) == 0xFF))
        text = Bytes_To_Utf8(text, Unmarked::Utf8_Else_Windows_1252);
    else if (b(0) == '<' && b(1) == 0 && b(2) != 0 && b(2) != 0x100U)
        text = Bytes_To_Utf8("\xFF\xFE" + text, Unmarked::Utf8_Else_Windows_1252);
    else if (b(0) == 0 && b(1) == '<')
        text = Bytes_To_Utf8("\xFE\xFF" + text, Unmarked::Utf8_Else_Windows_1252);
}

}  // namespace ks
