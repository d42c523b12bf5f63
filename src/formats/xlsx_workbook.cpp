/*
 * Writes a list of sheets as an .xlsx package and reads one sheet of a package back as rows of
 * text. Writing builds each XML part with pugixml; Sheet_Part fills the shared Shared_Strings
 * table as it lays out cells, so Write_Xlsx builds every sheet before the shared-strings part and
 * then zips all parts. Reading runs through Workbook_Reader: package relationships lead to the
 * workbook, its chosen sheet and its relationships, and strings and styles load before the sheet
 * because Read_Cell looks values up in both. Cells come back as the text a spreadsheet shows, with
 * a per-cell fault for what cannot be text. A structural problem ends the read with a fault and
 * the part at fault.
 */
#include "formats/xlsx_workbook.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <optional>
#include <unordered_map>

#include <pugixml.hpp>

#include "core/text_util.h"
#include "formats/text_decode.h"
#include "formats/xml_util.h"
#include "formats/zip_archive.h"

namespace ks {

namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
// The largest row number and column number the reader accepts in a row or cell reference.
constexpr int kMaxRow = 1048576;
constexpr int kMaxCol = 16384;

// ---- writing ---------------------------------------------------------------

struct String_Writer final : pugi::xml_writer {
    std::string out;
    // Collects pugixml output in memory so each part can be handed to the zip writer as one
    // string.
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string Xml_Bytes(const pugi::xml_document& doc) {
    String_Writer w;
    // format_raw adds no indentation or line breaks, so no whitespace appears between elements.
    doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(w.out);
}

// Adds the XML declaration and a root element whose default namespace is ns; callers add any
// further prefixes themselves.
pugi::xml_node Root(pugi::xml_document& doc, const char* name, const char* ns) {
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node root = doc.append_child(name);
    root.append_attribute("xmlns") = ns;
    return root;
}

bool Hex4(std::string_view s) {
    return s.size() >= 4 && std::all_of(s.begin(), s.begin() + 4, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

// Whether `text` at `i` holds "_xHHHH_", which readers turn into the
// character HHHH.
bool Escape_At(std::string_view text, size_t i) {
    // Each test runs only after the one before it has shown the text is long enough: "_x" needs
    // two characters and Hex4 four more, so the last substr starts at most at the end.
    return text.substr(i, 2) == "_x" && Hex4(text.substr(i + 2)) && text.substr(i + 6, 1) == "_";
}

// The format's own escape for what XML cannot carry (control characters,
// CR that parsers turn into LF) and for a literal "_xHHHH_".
std::string Escape_Text(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    // Example: "a\rb" becomes "a_x000D_b", and U+FFFE and U+FFFF, recognised by their UTF-8 bytes
    // EF BF BE and EF BF BF, become "_xFFFE_" and "_xFFFF_"; tab and LF pass through unchanged.
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const bool bad =
            (c < 0x20 && c != '\t' && c != '\n') ||
            (c == 0xEF && (text.substr(i, 3) == "\xEF\xBF\xBE" || text.substr(i, 3) == "\xEF\xBF\xBF"));
        if (bad) {
            const unsigned code = c == 0xEF ? (text[i + 2] == '\xBE' ? 0xFFFEu : 0xFFFFu) : c;
            char buf[8];
            std::snprintf(buf, sizeof buf, "_x%04X_", code);
            s += buf;
            // Moves i to the last byte of the 3-byte sequence; the loop's ++i then steps past it.
            if (c == 0xEF) i += 2;
        } else if (Escape_At(text, i)) {
            // Only the leading underscore is escaped: "_x0041_" becomes "_x005F_x0041_", the rest
            // being copied on later passes, and Unescape_Text turns it back into "_x0041_".
            s += "_x005F";
            s += '_';
        } else {
            s += static_cast<char>(c);
        }
    }
    return s;
}

// Bijective base 26 with 1-based col: 28 gives 27 % 26 = 1, so 'B', then col = 27 / 26 = 1 gives
// 'A', for "AB". A col of 0 or less gives an empty string.
std::string Column_Letters(int col) {
    std::string s;
    for (; col > 0; col = (col - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (col - 1) % 26));
    return s;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so "é" stored in two bytes
// counts as one.
size_t Characters(std::string_view s) {
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Styles: 0 the default, 1 text, 2 bold text (the header).
std::string Styles_Part() {
    pugi::xml_document doc;
    pugi::xml_node root = Root(doc, "styleSheet", kMain);
    pugi::xml_node fonts = root.append_child("fonts");
    fonts.append_attribute("count") = 2;
    for (const bool bold : {false, true}) {
        pugi::xml_node f = fonts.append_child("font");
        if (bold) f.append_child("b");
        f.append_child("sz").append_attribute("val") = 11;
        f.append_child("name").append_attribute("val") = "Calibri";
        f.append_child("family").append_attribute("val") = 2;
    }
    pugi::xml_node fills = root.append_child("fills");
    fills.append_attribute("count") = 2;
    for (const char* p : {"none", "gray125"})
        fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = p;
    pugi::xml_node borders = root.append_child("borders");
    borders.append_attribute("count") = 1;
    pugi::xml_node border = borders.append_child("border");
    for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) border.append_child(side);
    pugi::xml_node style_xfs = root.append_child("cellStyleXfs");
    style_xfs.append_attribute("count") = 1;
    pugi::xml_node base = style_xfs.append_child("xf");
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"}) base.append_attribute(a) = 0;
    pugi::xml_node xfs = root.append_child("cellXfs");
    // These three xf entries are the style indices Sheet_Part writes: 1 on every column and data
    // cell, 2 on the header cells; the count equals the number of xf elements added below.
    xfs.append_attribute("count") = 3;
    for (int i = 0; i < 3; ++i) {
        pugi::xml_node xf = xfs.append_child("xf");
        xf.append_attribute("numFmtId") = i == 0 ? 0 : 49;  // 49: "@", text
        xf.append_attribute("fontId") = i == 2 ? 1 : 0;
        xf.append_attribute("fillId") = 0;
        xf.append_attribute("borderId") = 0;
        xf.append_attribute("xfId") = 0;
        if (i > 0) xf.append_attribute("applyNumberFormat") = 1;
        if (i == 2) xf.append_attribute("applyFont") = 1;
    }
    pugi::xml_node styles = root.append_child("cellStyles");
    styles.append_attribute("count") = 1;
    pugi::xml_node normal = styles.append_child("cellStyle");
    normal.append_attribute("name") = "Normal";
    normal.append_attribute("xfId") = 0;
    normal.append_attribute("builtinId") = 0;
    return Xml_Bytes(doc);
}

// Gives each distinct text one index, in order of first use. texts holds views into the caller's
// strings, so the sheets given to Write_Xlsx must outlive the table. uses counts every lookup,
// repeats included, for the sst count attribute.
struct Shared_Strings {
    std::vector<std::string_view> texts;
    std::unordered_map<std::string_view, int> index;
    size_t uses = 0;

    int Of(std::string_view text) {
        ++uses;
        // try_emplace inserts only a new text; a repeat returns the index stored the first time,
        // so "a", "b", "a" yield 0, 1, 0 with uses at 3.
        const auto [at, added] = index.try_emplace(text, static_cast<int>(texts.size()));
        if (added) texts.push_back(text);
        return at->second;
    }
};

void Add_Text(pugi::xml_node parent, std::string_view text) {
    pugi::xml_node t = parent.append_child("t");
    const std::string escaped = Escape_Text(text);
    // Preserve is set when trimming would shorten the escaped text, so readers keep its leading or
    // trailing blanks.
    if (!escaped.empty() && (Trim_View(escaped).size() != escaped.size()))
        t.append_attribute("xml:space") = "preserve";
    t.text().set(escaped.c_str());
}

std::string Sheet_Part(const Xlsx_Sheet& sheet, Shared_Strings& strings) {
    pugi::xml_document doc;
    pugi::xml_node root = Root(doc, "worksheet", kMain);
    root.append_attribute("xmlns:r") = kRelations;
    // ncols is the length of the longest row, so every column gets a col entry even when most rows
    // are shorter.
    size_t ncols = 0;
    for (const auto& row : sheet.rows) ncols = std::max(ncols, row.size());

    pugi::xml_node view = root.append_child("sheetViews").append_child("sheetView");
    view.append_attribute("workbookViewId") = 0;
    if (!sheet.rows.empty()) {
        // The header stays in sight while the rows scroll.
        pugi::xml_node pane = view.append_child("pane");
        pane.append_attribute("ySplit") = 1;
        pane.append_attribute("topLeftCell") = "A2";
        pane.append_attribute("activePane") = "bottomLeft";
        pane.append_attribute("state") = "frozen";
        pugi::xml_node sel = view.append_child("selection");
        sel.append_attribute("pane") = "bottomLeft";
        sel.append_attribute("activeCell") = "A2";
        sel.append_attribute("sqref") = "A2";
    }
    root.append_child("sheetFormatPr").append_attribute("defaultRowHeight") = 15;
    if (ncols > 0) {
        // Columns as wide as their widest text, in characters; formatted as
        // text, so what is typed into them later stays text too.
        pugi::xml_node cols = root.append_child("cols");
        for (size_t c = 0; c < ncols; ++c) {
            double width = 0;
            for (size_t r = 0; r < sheet.rows.size(); ++r) {
                if (c >= sheet.rows[r].size()) continue;
                // Header text counts 15% wider for its bold font. Example: a header "Name" gives 4
                // × 1.15 = 4.6 and a longest value "abc" gives 3, so the width is ceil(4.6) + 2 =
                // 7, then kept between 6 and 80.
                const double n = static_cast<double>(Characters(sheet.rows[r][c])) * (r == 0 ? 1.15 : 1.0);
                width = std::max(width, n);
            }
            width = std::clamp(std::ceil(width) + 2.0, 6.0, 80.0);
            pugi::xml_node col = cols.append_child("col");
            // min and max name the same 1-based column, so each col element covers exactly one
            // column.
            col.append_attribute("min") = static_cast<unsigned>(c + 1);
            col.append_attribute("max") = static_cast<unsigned>(c + 1);
            col.append_attribute("width") = width;
            col.append_attribute("style") = 1;
            col.append_attribute("customWidth") = 1;
        }
    }
    pugi::xml_node data = root.append_child("sheetData");
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        pugi::xml_node row = data.append_child("row");
        const std::string number = std::to_string(r + 1);
        row.append_attribute("r") = number.c_str();
        for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
            const std::string& text = sheet.rows[r][c];
            // An empty string gets no cell element at all.
            if (text.empty()) continue;
            pugi::xml_node cell = row.append_child("c");
            cell.append_attribute("r") = (Column_Letters(static_cast<int>(c) + 1) + number).c_str();
            // Style 2 (bold text) in the first row, style 1 (text) elsewhere; every cell is a
            // shared string whose value is its index in strings.
            cell.append_attribute("s") = r == 0 ? 2 : 1;
            cell.append_attribute("t") = "s";
            cell.append_child("v").text().set(strings.Of(text));
        }
    }
    return Xml_Bytes(doc);
}

// Ids run rId1, rId2, and so on in the order given, so the caller's list order decides which id
// each target gets.
std::string Relationships(const std::vector<std::pair<std::string, std::string>>& type_target) {
    pugi::xml_document doc;
    pugi::xml_node root = Root(doc, "Relationships", kPackageRelations);
    for (size_t i = 0; i < type_target.size(); ++i) {
        pugi::xml_node rel = root.append_child("Relationship");
        rel.append_attribute("Id") = ("rId" + std::to_string(i + 1)).c_str();
        rel.append_attribute("Type") = (std::string(kRelations) + "/" + type_target[i].first).c_str();
        rel.append_attribute("Target") = type_target[i].second.c_str();
    }
    return Xml_Bytes(doc);
}

// ---- reading -----------------------------------------------------------------

std::string_view Local_Name(const char* name) {
    // Drops any prefix so lookups match whatever prefix a file binds; the namespace URI itself is
    // never checked.
    const std::string_view n(name);
    const size_t colon = n.find(':');
    return colon == std::string_view::npos ? n : n.substr(colon + 1);
}

// The first element child with that local name, else a null node, which pugixml answers with empty
// results in later calls.
pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && Local_Name(c.name()) == local) return c;
    return {};
}

template <class F>
void Each_Child(pugi::xml_node node, std::string_view local, F&& f) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && Local_Name(c.name()) == local) f(c);
}

// An attribute by its name without a namespace prefix ("r:id" is "id").
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute())
        if (Local_Name(a.name()) == local) return a;
    return {};
}

// Writes at most three bytes, enough for the four hex digits of an escape, whose largest value is
// U+FFFF.
void Append_Utf8(std::string& s, unsigned code) {
    if (code < 0x80) {
        s += static_cast<char>(code);
    } else if (code < 0x800) {
        s += static_cast<char>(0xC0 | (code >> 6));
        s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (code >> 12));
        s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Unescape_Text(std::string_view text) {
    // Text without "_x" cannot hold an escape and is returned without walking it.
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (Escape_At(text, i)) {
            unsigned code = 0;
            // The four characters are already known to be hex digits, so from_chars reads all of
            // them; "_x0041_" yields 0x41.
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            // Half of a surrogate pair is no character: kept as it stands.
            if (code < 0xD800 || code > 0xDFFF) {
                Append_Utf8(s, code);
                // Moves i to the closing underscore; the loop's ++i steps past it.
                i += 6;
                continue;
            }
        }
        s += text[i];
    }
    return s;
}

// The text of a shared or inline string: its own <t>, or its runs' (the
// phonetic guides aside).
std::string Rich_Text(pugi::xml_node si) {
    // Only direct <t> elements and the <t> of each <r> run are joined, so rPh and other children
    // are left out; unescaping runs once on the joined text.
    std::string s;
    for (pugi::xml_node c = si.first_child(); c; c = c.next_sibling()) {
        const std::string_view n = Local_Name(c.name());
        if (n == "t")
            s += c.text().get();
        else if (n == "r")
            s += Child(c, "t").text().get();
    }
    return Unescape_Text(s);
}

// Rejects empty text, trailing characters and values outside long long; surrounding blanks are
// trimmed first.
bool Parse_Int(std::string_view s, long long& v) {
    s = Trim_View(s);
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// "C7" into column 3 and row 7; false when it is no cell of a sheet.
bool Parse_Cell_Name(std::string_view name, int& col, int& row) {
    size_t i = 0;
    // At most three uppercase letters are read ("XFD" is column 16384); a fourth letter is left in
    // the row part, where Parse_Int fails.
    long long c = 0;
    while (i < name.size() && i < 3 && name[i] >= 'A' && name[i] <= 'Z') c = c * 26 + (name[i++] - 'A' + 1);
    long long r = 0;
    // Parse_Int is tested first, so front() never sees an empty remainder; a row part starting
    // with a sign is no cell name.
    if (i == 0 || !Parse_Int(name.substr(i), r) || name.substr(i).front() == '+' ||
        name.substr(i).front() == '-')
        return false;
    if (c > kMaxCol || r < 1 || r > kMaxRow) return false;
    col = static_cast<int>(c);
    row = static_cast<int>(r);
    return true;
}

// The built-in format ids that show dates or times; a custom numFmt with the same id overrides
// this list (see Styles::Is_Date).
bool Builtin_Date_Format(long long id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58) || (id >= 71 && id <= 81);
}

// Whether a number format shows a date or a time: d, m, y, h, s (or e, g,
// b of the era and Buddhist calendars) outside quoted text, escapes, fills,
// colour brackets and a scientific format's exponent (E+, E-), or an elapsed
// time such as [h].
bool Date_Format(std::string_view code) {
    for (size_t i = 0; i < code.size(); ++i) {
        // c is code[i] with the 0x20 bit set, which lowers ASCII letters; code[i] is used where
        // case or punctuation matters. Examples: "yyyy-mm-dd" returns true at y, "0.00E+00" skips
        // E and its sign and returns false, "[Red]0" skips the bracket and returns false.
        const char c = static_cast<char>(code[i] | 0x20);
        if (code[i] == '"') {
            const size_t end = code.find('"', i + 1);
            // An unclosed quote or bracket ends the scan as no date.
            if (end == std::string_view::npos) return false;
            i = end;
        } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*' ||
                   // the exponent of a scientific format (0.00E+00), no era
                   (c == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-'))) {
            ++i;
        } else if (code[i] == '[') {
            const size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos) return false;
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            // A bracket holding only h, m or s letters is an elapsed time such as [h] or [mm];
            // other brackets (colours, conditions, locale codes) are skipped whole.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) return true;
            i = end;
        } else if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's' || c == 'e' || c == 'g' ||
                   c == 'b') {
            // "General" holds e; it is no date.
            if (c == 'g' && Upper_Ascii_Equals(code.substr(i, 7), "GENERAL")) {
                // Moves i to the last letter of "General"; the loop's ++i steps past it.
                i += 6;
                continue;
            }
            return true;
        }
    }
    return false;
}

// Only text with a decimal point is trimmed: "1.500" gives "1.5", "2.000" gives "2", and "100"
// stays as it is.
std::string Trim_Zeros(std::string s) {
    if (s.find('.') == std::string::npos) return s;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// A number as the General format shows it: whole numbers without a decimal
// mark, others with up to 15 significant digits, very large or small ones
// as 1.5E+20.
std::string General_Number(double v) {
    // Whole numbers below 1e15 print as plain integers. Others print with 15 significant digits,
    // and an exponent form is rebuilt as spreadsheets show it: 1.5e20 comes from %.15g as
    // "1.5e+20" and returns "1.5E+20".
    if (v == 0) return "0";
    char buf[40];
    if (std::floor(v) == v && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    const size_t e = s.find('e');
    if (e == std::string::npos) return s;
    std::string mantissa = Trim_Zeros(s.substr(0, e));
    std::string exponent = s.substr(e + 1);
    const char sign = exponent.front();
    // Leading zeros go only while more than two digits remain, so "07" stays and "100" keeps all
    // three.
    exponent.erase(0, 1);
    while (exponent.size() > 2 && exponent.front() == '0') exponent.erase(0, 1);
    return mantissa + "E" + sign + exponent;
}

// Puts a comma before each group of three digits counted from the right: "1234567" gives
// "1,234,567". The input holds digits only, no sign.
std::string Group_Thousands(const std::string& digits) {
    std::string s;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
        s += digits[i];
    }
    return s;
}

// A number in a format of digit places only ("0", "0.00", "000", "#,##0",
// "0.0%"); nothing when the format holds more than that.
std::optional<std::string> Digits_Number(double v, std::string_view whole_code) {
    // The first section, without its colour or condition ([Red], [>=10]).
    std::string code;
    for (size_t i = 0; i < whole_code.size() && whole_code[i] != ';'; ++i) {
        if (whole_code[i] != '[') {
            code += whole_code[i];
            continue;
        }
        const size_t end = whole_code.find(']', i);
        if (end == std::string_view::npos) return std::nullopt;
        i = end;
    }
    // Any character besides 0 # , . % leaves the format to General_Number, which Styles::Show
    // falls back to.
    if (code.empty() || code.find_first_not_of("0#,.%") != std::string::npos) return std::nullopt;
    const size_t dot = code.find('.');
    const std::string_view whole = std::string_view(code).substr(0, dot);
    const std::string_view part =
        dot == std::string::npos ? std::string_view() : std::string_view(code).substr(dot + 1);
    // A comma ending the whole part or a dot or comma among the decimals also leaves the format to
    // General.
    if (whole.ends_with(',') || part.find_first_of(".,") != std::string_view::npos) return std::nullopt;
    const bool percent = code.find('%') != std::string::npos;
    const std::string_view places = part.substr(0, part.find('%'));
    // decimals is the most places the format shows; required is how many it always shows, counting
    // 0 but not #.
    const size_t decimals = places.size(),
                 required = static_cast<size_t>(std::count(places.begin(), places.end(), '0'));
    const size_t min_whole = static_cast<size_t>(std::count(whole.begin(), whole.end(), '0'));
    if (decimals > 15) return std::nullopt;
    // Example: 1234.5 with "#,##0.00" scales to 123450, splits into "1234" and "50", groups to
    // "1,234" and gives "1,234.50". With "#.##", 0.5 scales to 50, the whole "0" is dropped for
    // lack of a 0 before the dot, and the unrequired trailing zero goes, giving ".5".
    if (percent) v *= 100;
    // Halves round away from zero, as spreadsheets round what they show.
    const double scaled = std::round(std::fabs(v) * std::pow(10.0, static_cast<double>(decimals)));
    // Scaled values of 1e17 and above are left to General_Number.
    if (scaled >= 1e17) return std::nullopt;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.0f", scaled);
    std::string s = buf;
    // Pads so at least one digit stands before the decimals: 5 with two places becomes "005",
    // split into "0" and "05".
    if (s.size() <= decimals) s.insert(0, decimals + 1 - s.size(), '0');
    std::string int_digits = s.substr(0, s.size() - decimals);
    std::string frac = s.substr(s.size() - decimals);
    while (frac.size() > required && frac.back() == '0') frac.pop_back();
    if (int_digits == "0" && min_whole == 0) int_digits.clear();
    while (int_digits.size() < min_whole) int_digits.insert(int_digits.begin(), '0');
    if (whole.find(',') != std::string_view::npos) int_digits = Group_Thousands(int_digits);
    std::string out = int_digits;
    if (dot != std::string::npos && (!frac.empty() || places.empty())) out += "." + frac;
    if (out.empty() || out == ".") out = "0";
    // A value that shows as zero loses its minus sign: -0.004 with "0.00" gives "0.00", not
    // "-0.00".
    const bool zero = out.find_first_not_of("0.,") == std::string::npos;
    if (v < 0 && !zero) out.insert(out.begin(), '-');
    if (percent) out += '%';
    return out;
}

// The built-in number formats Digits_Number handles; every other id, dates included, is shown as
// General.
std::string Builtin_Format(long long id) {
    switch (id) {
        case 1:
            return "0";
        case 2:
            return "0.00";
        case 3:
            return "#,##0";
        case 4:
            return "#,##0.00";
        case 9:
            return "0%";
        case 10:
            return "0.00%";
        default:
            return "General";
    }
}

// What Read_Styles gathered: custom format codes by id, and each cell style's format id in cellXfs
// order, so a cell's s attribute indexes cell_formats.
struct Styles {
    std::unordered_map<long long, std::string> custom;  // numFmtId to format code
    std::vector<long long> cell_formats;                // numFmtId of each cell style

    std::string Code(long long id) const {
        const auto at = custom.find(id);
        return at != custom.end() ? at->second : Builtin_Format(id);
    }
    // A style past cellXfs is no date and shows as General; a custom code for an id takes the
    // place of that id's built-in meaning.
    bool Is_Date(size_t style) const {
        if (style >= cell_formats.size()) return false;
        const long long id = cell_formats[style];
        const auto at = custom.find(id);
        return at != custom.end() ? Date_Format(at->second) : Builtin_Date_Format(id);
    }
    std::string Show(double v, size_t style) const {
        const std::string code = style < cell_formats.size() ? Code(cell_formats[style]) : "General";
        if (const std::optional<std::string> s = Digits_Number(v, code)) return *s;
        return General_Number(v);
    }
};

// Resolves a relationship's target against the folder of the part that
// holds it: "worksheets/sheet1.xml" from "xl/workbook.xml" is
// "xl/worksheets/sheet1.xml"; a leading slash starts at the package's root.
std::string Resolve(std::string_view from_part, std::string_view target) {
    std::vector<std::string> parts;
    if (!target.starts_with('/')) {
        const size_t slash = from_part.rfind('/');
        if (slash != std::string_view::npos) {
            std::string_view dir = from_part.substr(0, slash);
            while (!dir.empty()) {
                const size_t s = dir.find('/');
                parts.emplace_back(dir.substr(0, s));
                dir = s == std::string_view::npos ? std::string_view() : dir.substr(s + 1);
            }
        }
    }
    while (!target.empty()) {
        const size_t s = target.find('/');
        const std::string_view seg = target.substr(0, s);
        if (seg == "..") {
            // ".." above the package root is ignored, so "../../a.xml" from "xl/workbook.xml"
            // gives "a.xml"; empty and "." segments are dropped.
            if (!parts.empty()) parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.emplace_back(seg);
        }
        target = s == std::string_view::npos ? std::string_view() : target.substr(s + 1);
    }
    std::string path;
    for (const std::string& p : parts) path += (path.empty() ? "" : "/") + p;
    return path;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and a part at the root gives "_rels/" plus
// its name plus ".rels".
std::string Rels_Of(std::string_view part) {
    const size_t slash = part.rfind('/');
    const std::string_view dir =
        slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
    const std::string_view name = slash == std::string_view::npos ? part : part.substr(slash + 1);
    return std::string(dir) + "_rels/" + std::string(name) + ".rels";
}

// Compares only the end of the Type URI, so any URI ending in "/" plus kind matches.
bool Type_Is(pugi::xml_node rel, std::string_view kind) {
    const std::string_view type = rel.attribute("Type").as_string();
    return type.ends_with("/" + std::string(kind));
}

// A character reference to what XML cannot hold (&#0;) would be decoded as
// the end of the text and cut the cell there: each is made a reference to
// U+0001, of the same length, which the cell's check then refuses by name.
void Mark_Bad_References(std::string& xml) {
    for (size_t at = xml.find("&#"); at != std::string::npos; at = xml.find("&#", at + 2)) {
        size_t i = at + 2;
        const bool hex = i < xml.size() && xml[i] == 'x';
        if (hex) ++i;
        const size_t first = i;
        unsigned long v = 0;
        bool over = false;
        for (; i < xml.size() && std::isxdigit(static_cast<unsigned char>(xml[i])) &&
               (hex || std::isdigit(static_cast<unsigned char>(xml[i])));
             ++i) {
            const unsigned long d = std::isdigit(static_cast<unsigned char>(xml[i]))
                                        ? static_cast<unsigned long>(xml[i] - '0')
                                        : static_cast<unsigned long>((xml[i] | 0x20) - 'a' + 10);
            // Past U+10FFFF the value stops growing and is only marked over, so a long run of
            // digits cannot overflow v.
            if (v > 0x10FFFF)
                over = true;
            else
                v = v * (hex ? 16 : 10) + d;
        }
        // A reference is rewritten only when it has digits, ends in ';' and Xml_Char refuses its
        // value or the value is over; every other "&#" is left to the parser.
        if (i == first || i >= xml.size() || xml[i] != ';' || (!over && Xml_Char(v))) continue;
        // Overwrites the digits in place with zeros and a final 1, keeping the length: "&#0;"
        // becomes "&#1;", "&#x000;" becomes "&#x001;".
        for (size_t k = first; k < i; ++k) xml[k] = k + 1 == i ? '1' : '0';
    }
}

// What a cell's text holds that no table may: a control character, or bytes
// that are not UTF-8 (written raw into a table file, XML tools refuse it).
Xlsx_Cell_Fault Text_Fault(std::string_view text) {
    // Tab, LF and CR are allowed; any other byte below 0x20 is a Control fault, found before the
    // UTF-8 test.
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return Xlsx_Cell_Fault::Control;
    }
    return Is_Valid_Utf8(text) ? Xlsx_Cell_Fault::None : Xlsx_Cell_Fault::Not_Utf8;
}

// Reads one workbook in one call: Read walks the package, and result_, budget_, strings_ and
// styles_ carry state between its steps, so each instance serves a single Read.
class Workbook_Reader {
public:
    explicit Workbook_Reader(std::string_view bytes) : zip_(bytes) {}

    // Each step loads what the next one needs or returns result_ with the fault that Fail or Load
    // set; Read_Sheet runs only after every earlier step succeeded.
    Xlsx_Read Read(std::string_view wanted) {
        if (!zip_.Open()) return Fail(Xlsx_Fault::Not_A_Workbook, {});
        // A name occurring twice in the archive is refused before any part is read.
        if (std::string twice = zip_.Duplicate_Name(); !twice.empty())
            return Fail(Xlsx_Fault::Duplicate_Part, std::move(twice));
        pugi::xml_document package_rels;
        if (!Load("_rels/.rels", package_rels, Xlsx_Fault::Not_A_Workbook)) return result_;
        std::string workbook_part;
        // The first officeDocument relationship wins; its target resolves from the package root.
        Each_Child(package_rels.document_element(), "Relationship", [&](pugi::xml_node rel) {
            if (workbook_part.empty() && Type_Is(rel, "officeDocument"))
                workbook_part = Resolve("", rel.attribute("Target").as_string());
        });
        if (workbook_part.empty()) return Fail(Xlsx_Fault::Not_A_Workbook, "_rels/.rels");
        pugi::xml_document workbook;
        if (!Load(workbook_part, workbook, Xlsx_Fault::Not_A_Workbook)) return result_;
        if (Local_Name(workbook.document_element().name()) != "workbook")
            return Fail(Xlsx_Fault::Not_A_Workbook, workbook_part);

        // The sheets in tab order: the visible one named, else the first
        // visible one. A hidden sheet is one nobody reviewed.
        std::string sheet_id;
        bool any_sheet = false;
        Each_Child(Child(workbook.document_element(), "sheets"), "sheet", [&](pugi::xml_node s) {
            any_sheet = true;
            const std::string_view state = s.attribute("state").as_string();
            if (state == "hidden" || state == "veryHidden") return;
            const std::string_view name = s.attribute("name").as_string();
            // Names match without regard to ASCII case; an empty wanted matches nothing, which
            // leaves the first visible sheet.
            const bool named = Same_Ignoring_Ascii_Case(name, wanted) && !wanted.empty();
            // The first visible sheet is taken; a later visible one replaces it only when it is
            // the first whose name matches wanted, after which found_named_ keeps it.
            if (sheet_id.empty() || (named && !found_named_)) {
                sheet_id = Attribute(s, "id").as_string();
                result_.sheet = std::string(name);
                found_named_ = named;
            }
        });
        // No sheet elements at all means a damaged workbook; sheets that are all hidden give
        // No_Visible_Sheet.
        if (sheet_id.empty())
            return Fail(any_sheet ? Xlsx_Fault::No_Visible_Sheet : Xlsx_Fault::Damaged, workbook_part);

        pugi::xml_document rels;
        const std::string rels_part = Rels_Of(workbook_part);
        if (!Load(rels_part, rels, Xlsx_Fault::Damaged)) return result_;
        std::string sheet_part, strings_part, styles_part;
        Each_Child(rels.document_element(), "Relationship", [&](pugi::xml_node rel) {
            const std::string target = Resolve(workbook_part, rel.attribute("Target").as_string());
            // The sheet's part is the relationship whose Id equals the sheet's r:id; for strings
            // and styles the last relationship of each type wins.
            if (sheet_id == rel.attribute("Id").as_string()) sheet_part = target;
            if (Type_Is(rel, "sharedStrings")) strings_part = target;
            if (Type_Is(rel, "styles")) styles_part = target;
        });
        if (sheet_part.empty()) return Fail(Xlsx_Fault::Damaged, rels_part);

        // Strings and styles load before the sheet because Read_Cell reads strings_ and styles_;
        // without those parts the table stays empty and numbers show as General.
        if (!strings_part.empty() && !Read_Strings(strings_part)) return result_;
        if (!styles_part.empty() && !Read_Styles(styles_part)) return result_;
        Read_Sheet(sheet_part);
        return result_;
    }

private:
    // Returns a copy of result_ so callers can return Fail(...) directly; clearing rows means a
    // failed read returns no rows gathered before the fault.
    Xlsx_Read Fail(Xlsx_Fault f, std::string part) {
        result_.fault = f;
        result_.part = std::move(part);
        result_.rows.clear();
        return result_;
    }

    // Unpacks and parses a part; false (and the fault set) when it cannot.
    bool Load(const std::string& part, pugi::xml_document& doc, Xlsx_Fault if_missing) {
        // A part may be at most Xlsx_Part_Limit and at most the budget left, so budget_ also caps
        // the total of every part read.
        Zip_Member m = zip_.Read(part, std::min(Xlsx_Part_Limit, budget_));
        if (m.fault == Zip_Fault::Too_Large) {
            Fail(Xlsx_Fault::Too_Large, part);
            return false;
        }
        if (m.fault != Zip_Fault::None) {
            Fail(m.fault == Zip_Fault::Missing ? if_missing : Xlsx_Fault::Damaged, part);
            return false;
        }
        budget_ -= m.data.size();
        Mark_Bad_References(m.data);
        // Blank-only text is a cell's value too.
        if (!doc.load_buffer(m.data.data(), m.data.size(), pugi::parse_default | pugi::parse_ws_pcdata) ||
            !doc.document_element()) {
            // Also reached when the text parses but has no root element.
            Fail(Xlsx_Fault::Damaged, part);
            return false;
        }
        return true;
    }

    bool Read_Strings(const std::string& part) {
        pugi::xml_document doc;
        if (!Load(part, doc, Xlsx_Fault::Damaged)) return false;
        strings_part_ = part;
        // Each si becomes one entry, so a cell value i indexes strings_ in document order.
        Each_Child(doc.document_element(), "si",
                   [&](pugi::xml_node si) { strings_.push_back(Rich_Text(si)); });
        return true;
    }

    bool Read_Styles(const std::string& part) {
        pugi::xml_document doc;
        if (!Load(part, doc, Xlsx_Fault::Damaged)) return false;
        const pugi::xml_node root = doc.document_element();
        Each_Child(Child(root, "numFmts"), "numFmt", [&](pugi::xml_node f) {
            // A numFmt without an id is filed under -1; a repeated id keeps the last code read.
            styles_.custom[f.attribute("numFmtId").as_llong(-1)] = f.attribute("formatCode").as_string();
        });
        Each_Child(Child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
            // An xf without numFmtId counts as format 0, which Builtin_Format shows as General.
            styles_.cell_formats.push_back(xf.attribute("numFmtId").as_llong(0));
        });
        return true;
    }

    void Read_Sheet(const std::string& part) {
        pugi::xml_document doc;
        if (!Load(part, doc, Xlsx_Fault::Damaged)) return;
        if (Local_Name(doc.document_element().name()) != "worksheet") {
            Fail(Xlsx_Fault::Damaged, part);
            return;
        }
        int row_number = 0;
        bool ok = true;
        std::string where;  // the row or cell at fault, for the message
        Each_Child(Child(doc.document_element(), "sheetData"), "row", [&](pugi::xml_node row) {
            // Once a fault is found, the remaining rows and cells are passed over, since
            // Each_Child walks every child.
            if (!ok) return;
            // A row without r takes the number after the previous one. With r it must parse,
            // exceed the previous number and stay within kMaxRow. Example: rows 1, 3, then one
            // without r, become 1, 3, 4; a row 2 after row 3 stops the read.
            long long r = row_number + 1;
            if (const pugi::xml_attribute a = row.attribute("r"); a && !Parse_Int(a.as_string(), r))
                ok = false;
            if (r <= row_number || r > kMaxRow) ok = false;  // rows stand in order
            if (!ok) {
                where = "the row after row " + std::to_string(row_number);
                return;
            }
            row_number = static_cast<int>(r);
            Xlsx_Row out;
            out.number = row_number;
            int col = 0;
            Each_Child(row, "c", [&](pugi::xml_node c) {
                if (!ok) return;
                // A cell without r sits in the next column of the current row; with r it must name
                // this row and a column right of the previous cell.
                int at_col = col + 1, at_row = row_number;
                if (const pugi::xml_attribute a = c.attribute("r");
                    a && (!Parse_Cell_Name(a.as_string(), at_col, at_row) || at_row != row_number))
                    ok = false;
                if (!ok || at_col <= col || at_col > kMaxCol) {
                    // where names the last good cell or the row itself, so the message points near
                    // the fault.
                    ok = false;
                    where = col > 0 ? "the cell after " + Xlsx_Cell_Name(col, row_number)
                                    : "row " + std::to_string(row_number);
                    return;
                }
                col = at_col;
                Xlsx_Cell cell;
                cell.col = col;
                // Read_Cell may already have set a fault naming the shared-strings part; the check
                // after the loop then leaves that fault as it is.
                if (!Read_Cell(c, cell)) {
                    ok = false;
                    where = "cell " + Xlsx_Cell_Name(col, row_number);
                    return;
                }
                // Text from Read_Cell is checked last, for control characters and bytes that are
                // not UTF-8.
                if (cell.fault == Xlsx_Cell_Fault::None) cell.fault = Text_Fault(cell.text);
                // A cell showing nothing and without a fault is left out, and a row whose cells
                // are all left out is not added.
                if (!cell.text.empty() || cell.fault != Xlsx_Cell_Fault::None)
                    out.cells.push_back(std::move(cell));
            });
            // Rows keep their sheet numbers, so gaps between them remain visible to the caller.
            if (ok && !out.cells.empty()) result_.rows.push_back(std::move(out));
        });
        // The part and the place in it, so the user can find it.
        if (!ok && result_.fault == Xlsx_Fault::None)
            Fail(Xlsx_Fault::Damaged, part + (where.empty() ? "" : ", " + where));
    }

    // The text a cell shows; false when the cell is not as the format has it.
    bool Read_Cell(pugi::xml_node c, Xlsx_Cell& cell) {
        // A cell without t is a number.
        const std::string_view type = c.attribute("t") ? c.attribute("t").as_string() : "n";
        const pugi::xml_node v = Child(c, "v");
        const bool formula = Child(c, "f");
        const std::string_view value = v.text().get();
        long long style = 0;
        // A negative or malformed s fails the cell; a style past cellXfs is accepted and shown as
        // General.
        if (const pugi::xml_attribute s = c.attribute("s");
            s && (!Parse_Int(s.as_string(), style) || style < 0))
            return false;
        if (type == "inlineStr") {
            const pugi::xml_node is = Child(c, "is");
            // The text normally lies in <is>; <v> is used when <is> is absent.
            cell.text = is ? Rich_Text(is) : Unescape_Text(value);
            return true;
        }
        if (!v && !formula) return true;  // an empty cell, styled only
        // A formula's stored result is taken only when there is one: a
        // program that never calculated it writes none, or an empty one.
        if (formula && (!v || (value.empty() && type != "str"))) {
            cell.fault = Xlsx_Cell_Fault::No_Value;
            return true;
        }
        if (type == "s") {
            long long i = 0;
            // An index outside the table names the strings part as damaged when there is one;
            // without one, the sheet's own message names the cell.
            if (!Parse_Int(value, i) || i < 0 || static_cast<size_t>(i) >= strings_.size()) {
                if (!strings_part_.empty()) Fail(Xlsx_Fault::Damaged, strings_part_);
                return false;
            }
            cell.text = strings_[static_cast<size_t>(i)];
        } else if (type == "str") {
            cell.text = Unescape_Text(value);
        } else if (type == "b") {
            // Only "0" and "1", blanks aside, are booleans, shown as FALSE and TRUE.
            if (Trim_View(value) != "0" && Trim_View(value) != "1") return false;
            cell.text = Trim_View(value) == "1" ? "TRUE" : "FALSE";
        } else if (type == "e") {
            cell.fault = Xlsx_Cell_Fault::Error;
            // The error text stored in the cell is kept with the Error fault.
            cell.text = value;
        } else if (type == "d") {
            // Date cells are not turned into text; the Date fault tells the caller, as it does for
            // numbers in a date style.
            cell.fault = Xlsx_Cell_Fault::Date;
        } else if (type == "n") {
            const std::string_view n = Trim_View(value);
            if (n.empty()) return true;
            double d = 0;
            const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), d);
            // Infinity, NaN and trailing characters make the cell malformed.
            if (ec != std::errc() || end != n.data() + n.size() || !std::isfinite(d)) return false;
            if (styles_.Is_Date(static_cast<size_t>(style)))
                cell.fault = Xlsx_Cell_Fault::Date;
            else
                cell.text = styles_.Show(d, static_cast<size_t>(style));
        } else {
            // Any other t is a type this reader does not know, and the cell fails.
            return false;
        }
        return true;
    }

    Zip_Reader zip_;
    // Load subtracts each part's size, so later parts get what earlier ones left.
    size_t budget_ = 4 * Xlsx_Part_Limit;  // all parts together
    Xlsx_Read result_;
    // Keeps the first visible sheet matching the wanted name from being replaced by a later match.
    bool found_named_ = false;
    // strings_ holds the shared strings already unescaped; strings_part_ names their part for
    // messages and stays empty when the workbook has none.
    std::vector<std::string> strings_;
    std::string strings_part_;
    Styles styles_;
};

}  // namespace

// Column letters then row number: 28, 5 gives "AB5".
std::string Xlsx_Cell_Name(int col, int row) { return Column_Letters(col) + std::to_string(row); }

std::string Write_Xlsx(const std::vector<Xlsx_Sheet>& sheets) {
    Shared_Strings strings;
    std::vector<std::string> sheet_parts;
    // Building the sheets fills strings, which the shared-strings part below must list, so the
    // sheets come first.
    for (const Xlsx_Sheet& s : sheets) sheet_parts.push_back(Sheet_Part(s, strings));

    pugi::xml_document types;
    pugi::xml_node root =
        Root(types, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
    const auto add_default = [&](const char* ext, const char* type) {
        pugi::xml_node d = root.append_child("Default");
        d.append_attribute("Extension") = ext;
        d.append_attribute("ContentType") = type;
    };
    const auto add_override = [&](const std::string& part, const char* type) {
        pugi::xml_node o = root.append_child("Override");
        o.append_attribute("PartName") = ("/" + part).c_str();
        o.append_attribute("ContentType") =
            (std::string("application/vnd.openxmlformats-officedocument.spreadsheetml.") + type + "+xml")
                .c_str();
    };
    add_default("rels", "application/vnd.openxmlformats-package.relationships+xml");
    add_default("xml", "application/xml");
    // Each XML part is named with an override; other .rels and .xml files fall back to the two
    // defaults.
    add_override("xl/workbook.xml", "sheet.main");
    for (size_t i = 0; i < sheets.size(); ++i)
        add_override("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", "worksheet");
    add_override("xl/styles.xml", "styles");
    add_override("xl/sharedStrings.xml", "sharedStrings");

    pugi::xml_document workbook;
    pugi::xml_node wb = Root(workbook, "workbook", kMain);
    wb.append_attribute("xmlns:r") = kRelations;
    wb.append_child("bookViews").append_child("workbookView");
    pugi::xml_node list = wb.append_child("sheets");
    std::vector<std::pair<std::string, std::string>> rels;
    // Sheet i gets r:id rId(i+1) and its relationship goes in at position i, which Relationships
    // numbers as rId(i+1), so the two agree; styles and shared strings follow the sheets.
    for (size_t i = 0; i < sheets.size(); ++i) {
        pugi::xml_node s = list.append_child("sheet");
        s.append_attribute("name") = sheets[i].name.c_str();
        s.append_attribute("sheetId") = static_cast<unsigned>(i + 1);
        s.append_attribute("r:id") = ("rId" + std::to_string(i + 1)).c_str();
        rels.emplace_back("worksheet", "worksheets/sheet" + std::to_string(i + 1) + ".xml");
    }
    rels.emplace_back("styles", "styles.xml");
    rels.emplace_back("sharedStrings", "sharedStrings.xml");

    pugi::xml_document sst;
    pugi::xml_node sst_root = Root(sst, "sst", kMain);
    // count is every use of a shared string; uniqueCount is the number of distinct texts.
    sst_root.append_attribute("count") = static_cast<unsigned long long>(strings.uses);
    sst_root.append_attribute("uniqueCount") = static_cast<unsigned long long>(strings.texts.size());
    for (const std::string_view t : strings.texts) Add_Text(sst_root.append_child("si"), t);

    Zip_Writer zip;
    // Adding stops at the first part the zip writer refuses, leaving ok false.
    bool ok = zip.Add("[Content_Types].xml", Xml_Bytes(types)) &&
              zip.Add("_rels/.rels", Relationships({{"officeDocument", "xl/workbook.xml"}})) &&
              zip.Add("xl/workbook.xml", Xml_Bytes(workbook)) &&
              zip.Add("xl/_rels/workbook.xml.rels", Relationships(rels)) &&
              zip.Add("xl/styles.xml", Styles_Part()) && zip.Add("xl/sharedStrings.xml", Xml_Bytes(sst));
    for (size_t i = 0; ok && i < sheet_parts.size(); ++i)
        ok = zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", sheet_parts[i]);
    std::string bytes = ok ? zip.Finish() : std::string();
    // A refused part or an empty archive is reported as std::bad_alloc.
    if (bytes.empty()) throw std::bad_alloc();
    return bytes;
}

// A new reader per call, so the budget, chosen sheet, strings and styles start fresh each time.
Xlsx_Read Read_Xlsx(std::string_view bytes, std::string_view sheet) {
    return Workbook_Reader(bytes).Read(sheet);
}

}  // namespace ks
