/*
 * Turns a list's grid into CSV and reads delimited text back into rows that are placed into the
 * table's grids. On export, List_Cells gathers the rows in use, Cells_To_Csv prefixes formula-like
 * cells with an apostrophe and adds a UTF-8 mark, and Unguard_Formula undoes that prefix on
 * import. Csv_To_Rows decodes the bytes (size limit, encoding, delimiter guess), then
 * Header_To_Rows maps the header onto the list's columns and gathers the data rows with their
 * source numbers and faults. Import_Into_Grids takes those rows and checks each cell into a copy
 * of the list's grid. It swaps the copy in for validation and swaps the old grid back when any
 * fault remains.
 */
#include "tables/table_csv.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <utility>

#include "core/text_util.h"
#include "formats/text_decode.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// The UTF-8 byte order mark: written ahead of every export, and taken as a marked encoding on
// import and as removable padding in header keys.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The delimiter the first line holds most of, quoted cells aside.
char Guess_Delimiter(std::string_view text) {
    // Counting stops at the first line end outside quotes. Example: "a;b,c;d" gives one comma and
    // two semicolons, so ';'. Any tab wins outright; a tie, including no delimiter at all, gives
    // ','.
    std::array<int, 3> count{};  // tab, semicolon, comma
    bool quoted = false;
    for (const char c : text) {
        // The toggle runs before the line-end test, so a line break inside a quoted cell does not
        // end the scan. A doubled quote inside a cell toggles twice and leaves the state as it
        // was.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        if (c == '\t') ++count[0];
        if (c == ';') ++count[1];
        if (c == ',') ++count[2];
    }
    if (count[0] > 0) return '\t';
    return count[1] > count[2] ? ';' : ',';
}

std::string Join(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

using Arg = Problem_Arg;

// "CSV row 3, column Priority" or "Table row 7, column Priority" (an empty
// column: the row as a whole).
std::vector<Arg> Place(int label, int number, const std::string& column) {
    // The lead comes out as label and number, then the column word and its name. With an empty
    // column the lead names the whole row.
    std::vector<Arg> place{Arg::Text(label), std::to_string(number)};
    if (!column.empty()) {
        place.push_back(Arg::Text(added_text::Refused_Column));
        place.emplace_back(column);
    }
    return place;
}

// A fault of the import at a row of the source or the table.
Problem Import_Problem(std::vector<Arg> place, const std::string& column, int row, std::vector<Arg> why) {
    // The place carries only the row and column. The reasons become the arguments, and the given
    // place words become the lead.
    return {Problem_Kind::Error, Problem::No_Text, std::move(why), {"", "", row, column}, std::move(place)};
}

// The argument is the offending text, except for Too_Long, which gives the column's maximum
// length. Control_Character gives the code of the first such byte, or 0 when none is found. Any
// other fault gives no reason.
std::vector<Arg> Refusal_Reason(const Cell_Value& v, const Column_Spec& spec, const std::string& text) {
    switch (v.fault) {
        case Cell_Fault::Not_An_Item:
            return {Arg::Text(added_text::Not_A_List_Item), text};
        case Cell_Fault::Not_Yes_No:
            return {Arg::Text(added_text::Only_Yes_No), text};
        case Cell_Fault::Too_Long:
            return {Arg::Text(added_text::Too_Long_For_Column), std::to_string(spec.max_length)};
        case Cell_Fault::Control_Character: {
            const size_t at = First_Control_Character(text);
            const int code = at == std::string_view::npos ? 0 : static_cast<unsigned char>(text[at]);
            return {Arg::Text(added_text::Control_Character), std::to_string(code)};
        }
        default:
            return {};
    }
}

// Why a cell that fits its column can still stand in no row; none when it can.
std::vector<Arg> Impossible_Reason(const Column_Info& c, const std::string& text) {
    // The column's hook is asked only for filled text and only when the column has one. A result
    // of 0 means the text can stand.
    const int why = c.impossible && Filled(text) ? c.impossible(text) : 0;
    if (why == 0) return {};
    return {Arg::Text(why), text};
}

// Row 0 places the fault on the file as a whole, which Import_Into_Grids takes as refusing the
// entire file.
Problem File_Fault(int text, std::string arg = {}) { return Source_Problem(0, "", {{text, std::move(arg)}}); }

// A reader's fault as the import says it: a row's after its place, with a
// colon between unless the reason brings its own (": not a KNX group
// address: ").
Problem Said_At_Source(Problem p, int label) {
    // A fault on row 0 keeps its wording. A ": " is added after the place only when the first
    // argument is a literal (negative text) or a text whose default does not begin with a colon.
    if (p.place.row == 0) return p;
    p.lead = Place(label, p.place.row, p.place.column);
    if (p.args.empty()) return p;
    const int first = p.args.front().text;
    if (first < 0 || !std::string_view(Default_Text(first)).starts_with(":")) p.lead.emplace_back(": ");
    return p;
}

// Unmarked text whose every other byte is zero is UTF-16 (or, with three
// zeros in four, UTF-32): 0 not such text, 16 or 32 and the byte order.
struct Unmarked_Wide {
    int bits = 0;
    bool little_endian = false;
};
Unmarked_Wide Unmarked_Wide_Text(std::string_view bytes) {
    // At most 256 bytes are looked at, rounded down to whole groups of four; fewer than four bytes
    // are never judged wide. Example: "A\0B\0" has zeros at offsets 1 and 3, so odd is 2, even is
    // 0 and quads is 1, giving UTF-16 little-endian.
    const size_t n = std::min<size_t>(bytes.size(), 256) & ~size_t{3};
    if (n < 4) return {};
    std::array<size_t, 4> zeros{};
    for (size_t i = 0; i < n; ++i)
        if (bytes[i] == '\0') ++zeros[i % 4];
    const size_t quads = n / 4;
    // Text of Latin letters: the high bytes are all zero, the low ones not.
    if (zeros[1] == quads && zeros[2] == quads && zeros[3] == quads && zeros[0] == 0) return {32, true};
    if (zeros[0] == quads && zeros[1] == quads && zeros[2] == quads && zeros[3] == 0) return {32, false};
    const size_t even = zeros[0] + zeros[2], odd = zeros[1] + zeros[3];
    // The condition holds when at least half of the odd-offset bytes are zero and no even-offset
    // byte is. The UTF-32 patterns are tested first because they would also satisfy it.
    if (odd * 2 >= quads * 2 && even == 0) return {16, true};
    if (even * 2 >= quads * 2 && odd == 0) return {16, false};
    return {};
}

// A grid like `grid` (headers, capacity) with every data row reset.
Table_Model Reset_Copy(const List_Info& list, const Table_Model& grid) {
    // Row 0 holds the headers, so only that row is copied. Every data row keeps the fresh grid's
    // reset values.
    Table_Model t = Make_Grid(list, grid.Data_Rows());
    for (int c = 0; c < grid.Col_Count() && c < t.Col_Count(); ++c) t.Set_Cell(c, 0, grid.Cell(c, 0));
    return t;
}

}  // namespace

int Last_Row_In_Use(const Table_Model& grid) {
    // The scan runs from the bottom, so rows before the result may still be empty. A grid with no
    // row in use gives 0.
    for (int r = grid.Data_Rows(); r >= 1; --r)
        if (Grid_Row_In_Use(grid, r)) return r;
    return 0;
}

// Every row in use is counted wherever it stands, gaps included, so the count can be below
// Last_Row_In_Use.
int List_Length(const List_Info&, const Table_Model& grid) {
    int n = 0;
    for (int r = 1; r <= grid.Data_Rows(); ++r) n += Grid_Row_In_Use(grid, r) ? 1 : 0;
    return n;
}

// Cells starting with =, +, -, @, tab or CR need the guard unless they are plain numbers. "-12"
// and "+1,5" pass unguarded, while "=A1", "-" and "+.5" are guarded (an empty whole part is not a
// number).
bool Needs_Formula_Guard(std::string_view cell) {
    if (cell.empty()) return false;
    const char c = cell.front();
    // Because of this recursion, "'=x" is itself guarded to "''=x", so that stripping one
    // apostrophe on import gives back "'=x" exactly.
    if (c == '\'') return Needs_Formula_Guard(cell.substr(1));  // an apostrophe that import would take off
    if (c != '=' && c != '+' && c != '-' && c != '@' && c != '\t' && c != '\r') return false;
    // A plain number: sign, digits, one decimal mark between digits.
    std::string_view n = cell.substr(c == '+' || c == '-' ? 1 : 0);
    const size_t mark = n.find_first_of(".,");
    const std::string_view whole = n.substr(0, mark);
    // Without a decimal mark the fraction counts as "0", so plain integers pass. "1.2.3" fails
    // because its fraction "2.3" holds a mark.
    const std::string_view part = mark == std::string_view::npos ? std::string_view("0") : n.substr(mark + 1);
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return !(digits(whole) && digits(part));
}

std::string Guard_Formula(std::string cell) {
    if (Needs_Formula_Guard(cell)) cell.insert(cell.begin(), '\'');
    return cell;
}

// The apostrophe is stripped only when the rest would have needed the guard. A typed "'-5" or
// "'abc" therefore comes back unchanged, matching what Guard_Formula leaves alone.
std::string Unguard_Formula(std::string cell) {
    if (cell.size() > 1 && cell.front() == '\'' && Needs_Formula_Guard(std::string_view(cell).substr(1)))
        cell.erase(cell.begin());
    return cell;
}

// The first row holds the attribute names. Grid column k holds list column k-1, so data is read
// from grid columns 1 to ncols. Rows separated by empty rows come out adjacent.
Cell_Block List_Cells(const List_Info& list, const Table_Model& grid) {
    Cell_Block block;
    std::vector<std::string>& header = block.emplace_back();
    for (const Column_Info& c : list.columns) header.emplace_back(c.attribute);
    const int ncols = static_cast<int>(list.columns.size());
    // Every row holding data, wherever it stands: what the grid shows.
    for (int r = 1; r <= grid.Data_Rows(); ++r) {
        if (!Grid_Row_In_Use(grid, r)) continue;
        std::vector<std::string>& row = block.emplace_back();
        for (int k = 1; k <= ncols; ++k) row.push_back(grid.Shown_Cell(k, r));
    }
    return block;
}

std::string List_To_Csv(const List_Info& list, const Table_Model& grid) {
    return Cells_To_Csv(List_Cells(list, grid));
}

// Row 0 is the header, so it is left unguarded. Exports always use a comma, whatever the decimal
// separator is.
std::string Cells_To_Csv(Cell_Block block) {
    for (size_t r = 1; r < block.size(); ++r)
        for (std::string& cell : block[r]) cell = Guard_Formula(std::move(cell));
    return std::string(kUtf8Mark) + Format_Cell_Block(block, Csv_Format(','));
}

// Example: project "Plant", list cli_name "s7-read" and ".csv" give "Plant_s7-read.csv"; with no
// project it is "s7-read.csv".
std::string Export_File_Name(const std::string& project, const List_Info& list, std::string_view extension) {
    return (project.empty() ? std::string() : project + "_") + list.cli_name + std::string(extension);
}

// Only the part after the last slash or backslash is examined. "a.b" is kept, "out." becomes
// "out.csv", ".hidden" becomes ".hidden.csv", and a path ending in a separator is returned
// unchanged.
std::string Export_File_Path(const std::string& chosen, std::string_view extension) {
    const size_t slash = chosen.find_last_of("/\\");
    const std::string_view name =
        slash == std::string::npos ? std::string_view(chosen) : std::string_view(chosen).substr(slash + 1);
    // A leading dot names a hidden file, not an extension.
    const size_t dot = name.rfind('.');
    if (name.empty() || (dot != std::string_view::npos && dot > 0 && dot + 1 < name.size())) return chosen;
    return (name.ends_with('.') ? chosen.substr(0, chosen.size() - 1) : chosen) + std::string(extension);
}

Delimited_Text Decode_Delimited_Text(std::string_view bytes) {
    Delimited_Text d;
    // The size limit is checked before any decoding work.
    if (bytes.size() > Import_Byte_Limit) {
        d.fault.push_back(File_Fault(added_text::File_Too_Large, std::to_string(Import_Byte_Limit)));
        return d;
    }
    // The UTF-32 marks are tested before the UTF-16 ones, because the little-endian UTF-32 mark
    // begins with the UTF-16 little-endian mark.
    if (bytes.starts_with(std::string_view("\xFF\xFE\0\0", 4)) ||
        bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4))) {
        d.fault.push_back(File_Fault(added_text::Encoding_Refused, "UTF-32"));
        return d;
    }
    // Text carrying a mark is never sniffed for unmarked wide text.
    const bool marked =
        bytes.starts_with(kUtf8Mark) || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    const Unmarked_Wide wide = marked ? Unmarked_Wide{} : Unmarked_Wide_Text(bytes);
    if (wide.bits == 32) {
        d.fault.push_back(File_Fault(added_text::Encoding_Refused, "UTF-32"));
        return d;
    }
    if (wide.bits == 16) {
        // Read as if it carried its mark.
        const std::string marked_bytes =
            std::string(wide.little_endian ? "\xFF\xFE" : "\xFE\xFF") + std::string(bytes);
        d.text = Bytes_To_Utf8(marked_bytes, Unmarked::Utf8_Else_Windows_1252);
    } else {
        // The fallback for unmarked text is the one named by Unmarked::Utf8_Else_Windows_1252.
        d.text = Bytes_To_Utf8(bytes, Unmarked::Utf8_Else_Windows_1252);
    }
    // The delimiter is guessed on the decoded text, so wide input is judged by its characters
    // rather than its bytes.
    d.delimiter = Guess_Delimiter(d.text);
    return d;
}

// Decoding faults are not passed on from here; the result is only the parsed cells.
Cell_Block Read_Delimited_Text(std::string_view bytes) {
    const Delimited_Text d = Decode_Delimited_Text(bytes);
    return Parse_Cell_Block(d.text, d.delimiter);
}

// A row with no cells also counts as blank.
bool Blank_Row(const std::vector<std::string>& row) {
    return std::none_of(row.begin(), row.end(), [](const std::string& c) { return Filled(c); });
}

// Passes repeat until nothing changes, because trimming can expose a no-break space or mark and
// removing those can expose more whitespace. Upper-casing makes header matching ignore ASCII case.
std::string Header_Key(std::string_view cell) {
    static constexpr std::string_view kNbsp = "\xC2\xA0";
    for (bool trimmed = true; trimmed;) {
        const size_t before = cell.size();
        cell = Trim_View(cell);
        for (const std::string_view mark : {kNbsp, kUtf8Mark}) {
            while (cell.starts_with(mark)) cell.remove_prefix(mark.size());
            while (cell.ends_with(mark)) cell.remove_suffix(mark.size());
        }
        trimmed = cell.size() != before;
    }
    return Upper_Ascii(cell);
}

// Returns the first header cell with the same key, or -1 when none matches.
int Header_Column(const std::vector<std::string>& header, std::string_view name) {
    const std::string key = Header_Key(name);
    for (size_t i = 0; i < header.size(); ++i)
        if (Header_Key(header[i]) == key) return static_cast<int>(i);
    return -1;
}

// The result is a grid column (list column + 1), or 0 for a blank or unknown header. Attributes
// are upper-cased but not trimmed before comparison.
int List_Column(const List_Info& list, std::string_view header_cell) {
    const std::string key = Header_Key(header_cell);
    if (key.empty()) return 0;
    for (size_t k = 0; k < list.columns.size(); ++k)
        if (Upper_Ascii(list.columns[k].attribute) == key) return static_cast<int>(k) + 1;
    return 0;
}

// When max_rows is 0 or less, the list's capacity is used. A repeated column keeps its first
// occurrence and is faulted. Unknown headers are faulted, but only after at least one header is
// known.
Csv_Rows Header_To_Rows(const List_Info& list, const std::vector<std::string>& header, const Next_Row& next,
                        int max_rows) {
    Csv_Rows r;
    if (max_rows <= 0) max_rows = list.capacity;
    // source[k]: the file's column of list column k, or -1.
    std::vector<int> source(list.columns.size(), -1);
    std::vector<std::string> unknown;
    bool any_known = false;
    for (size_t i = 0; i < header.size(); ++i) {
        if (Header_Key(header[i]).empty())
            continue;  // a blank header cell (a trailing delimiter) names nothing
        const int col = List_Column(list, header[i]);
        if (col == 0) {
            unknown.push_back(Trim(header[i]));
        } else if (const size_t k = static_cast<size_t>(col - 1); source[k] >= 0) {
            r.rows.faults.push_back(File_Fault(added_text::Column_Twice, list.columns[k].attribute));
        } else {
            source[k] = static_cast<int>(i);
            any_known = true;
        }
    }
    // With no known column at all, the single fault lists every unknown name and no further checks
    // run.
    if (!any_known) {
        r.rows.faults.push_back(File_Fault(added_text::No_Known_Column, Join(unknown)));
        return r;
    }
    for (const std::string& name : unknown)
        r.rows.faults.push_back(File_Fault(added_text::Not_A_Column, name));
    for (size_t k = 0; k < source.size(); ++k) {
        if (source[k] >= 0) continue;
        const Column_Info& c = list.columns[k];
        const int col = static_cast<int>(k) + 1;
        // Filling these would end the list, turn rules on, or invent what
        // the file format insists on.
        if (col == list.key_col || col == list.enable_col || !c.fallback)
            r.rows.faults.push_back(File_Fault(added_text::Column_Required, c.attribute));
        else
            r.missing_columns.emplace_back(c.attribute);
    }
    // Any header fault ends the work before a single data row is read, so the result carries no
    // rows.
    if (!r.rows.faults.empty()) return r;

    // A file with exactly the list's columns in order (an export) keeps its rows.
    bool same_order = header.size() == source.size();
    for (size_t k = 0; k < source.size(); ++k) same_order = same_order && source[k] == static_cast<int>(k);
    std::vector<std::string> line;
    int number = 0;
    while (next(line, number, r.rows.faults)) {
        if (Blank_Row(line)) continue;
        // The limit is hit only when a further non-blank row arrives, so exactly max_rows rows are
        // accepted. Going over discards every row gathered, so the import takes all rows or none.
        if (static_cast<int>(r.rows.cells.size()) == max_rows) {
            r.rows.faults.push_back(Source_Problem(
                0, "",
                {{added_text::More_Rows_Than_Table, std::to_string(max_rows)}, {added_text::Rows_Word, {}}}));
            r.rows.cells.clear();
            r.rows.numbers.clear();
            return r;
        }
        if (same_order && line.size() == source.size()) {
            r.rows.cells.push_back(std::move(line));
            line = {};
        } else {
            std::vector<std::string>& cells = r.rows.cells.emplace_back();
            cells.reserve(source.size());
            for (size_t k = 0; k < source.size(); ++k) {
                const int at = source[k];
                // Columns absent from the file take the list's reset value. A short line gives an
                // empty cell for a column the file does have.
                if (at < 0) cells.push_back(list.reset_row[k]);
                // Each file column feeds one list column at most: its cell can move.
                else
                    cells.push_back(static_cast<size_t>(at) < line.size()
                                        ? std::move(line[static_cast<size_t>(at)])
                                        : std::string());
            }
        }
        // The numbers stay parallel to the cells, one source record number per kept row, with
        // blank rows skipped.
        r.rows.numbers.push_back(number);
    }
    return r;
}

// Decoding faults come back alone with the CSV label. An empty input, or a blank first row, sets
// no_header and returns no faults.
Csv_Rows Csv_To_Rows(const List_Info& list, std::string_view bytes, int max_rows) {
    Delimited_Text d = Decode_Delimited_Text(bytes);
    if (!d.fault.empty()) {
        Csv_Rows r;
        r.rows.label = added_text::Csv_Row;
        r.rows.faults = std::move(d.fault);
        return r;
    }
    Row_Reader reader(d.text, d.delimiter);
    std::vector<std::string> header;
    if (!reader.Next(header) || Blank_Row(header)) {
        Csv_Rows r;
        r.rows.label = added_text::Csv_Row;
        r.no_header = true;
        return r;
    }
    // The header is record 1, so the first data record is 2. Records are counted by the reader,
    // not by physical lines.
    int number = 1;
    const auto next = [&](std::vector<std::string>& line, int& at, std::vector<Problem>& faults) {
        // Lines are cut to the header's width. Filled cells dropped past it are faulted as column
        // "#n+1", where n is the header width; with three headers that is "#4".
        if (!reader.Next(line, header.size())) return false;
        at = ++number;
        if (reader.Dropped_Filled()) {
            std::string column = "#";
            column += std::to_string(header.size() + 1);
            faults.push_back(Source_Problem(at, "", {{added_text::Not_A_Column, column}}));
        }
        // This reverses the apostrophe guard that Cells_To_Csv adds on export.
        for (std::string& cell : line) cell = Unguard_Formula(std::move(cell));
        return true;
    };
    Csv_Rows r = Header_To_Rows(list, header, next, max_rows);
    r.rows.label = added_text::Csv_Row;
    return r;
}

std::vector<std::string> Column_Notes(const Csv_Rows& csv, const Text_List& texts) {
    std::vector<std::string> notes;
    // Which sheet of a workbook was taken, so a reviewer can tell.
    if (!csv.sheet.empty()) notes.push_back(texts[added_text::Xlsx_Sheet_Read] + csv.sheet);
    if (!csv.missing_columns.empty())
        notes.push_back(texts[added_text::Missing_Columns] + Join(csv.missing_columns));
    return notes;
}

// Each pair becomes a text argument followed by its literal argument. A row of 0 places the
// problem on the file as a whole.
Problem Source_Problem(int row, std::string column, const std::vector<std::pair<int, std::string>>& parts) {
    std::vector<Arg> args;
    for (const auto& [text, arg] : parts) {
        args.push_back(Arg::Text(text));
        args.emplace_back(arg);
    }
    return {Problem_Kind::Error, Problem::No_Text, std::move(args), {"", "", row, std::move(column)}};
}

// The grid's rows up to the last one in use, empty ones in the gaps included, form the set of
// present rows. Incoming rows with a reader fault, or a cell the column checker refuses, are never
// counted as equal.
std::vector<size_t> Rows_Already_In(const List_Info& info, const Table_Model& grid,
                                    const Incoming_Rows& rows) {
    // Column 0 of the grid is the row number, so at most Col_Count() - 1 columns can be compared.
    const int ncols = std::min(static_cast<int>(info.columns.size()), grid.Col_Count() - 1);
    std::set<std::vector<std::string>> present;
    for (int r = 1; r <= Last_Row_In_Use(grid); ++r) {
        std::vector<std::string> row;
        for (int k = 1; k <= ncols; ++k) row.push_back(grid.Shown_Cell(k, r));
        present.insert(std::move(row));
    }
    std::set<int> faulty;
    for (const Problem& f : rows.faults) faulty.insert(f.place.row);
    std::vector<Column_Checker> check;
    for (int k = 1; k <= ncols; ++k) check.emplace_back(grid.Column(k));
    std::vector<size_t> equal;
    for (size_t i = 0; i < rows.cells.size(); ++i) {
        if (faulty.count(rows.numbers[i])) continue;
        const std::vector<std::string>& cells = rows.cells[i];
        std::vector<std::string> row;
        bool refused = false;
        for (int k = 1; k <= ncols && !refused; ++k) {
            const auto c = static_cast<size_t>(k - 1);
            // A cell missing from a short row is compared as the list's reset value.
            Cell_Value v = check[c](c < cells.size() ? std::string_view(cells[c]) : info.reset_row[c]);
            refused = v.fault != Cell_Fault::None;
            // A box by its state, as the grid's rows are compared.
            if (grid.Kind(k) == Editor_Kind::Check) v.text = v.text == "Y" ? "Y" : "N";
            row.push_back(std::move(v.text));
        }
        // Accepted rows join the set as they are checked, so the second of two identical incoming
        // rows is also counted as already in.
        if (!refused && !present.insert(std::move(row)).second) equal.push_back(i);
    }
    return equal;
}

Import_Result Import_Into_Grids(const Table_Access& table, std::vector<Table_Model>& grids, int list,
                                Incoming_Rows rows, const Import_Options& options, char decimal_separator) {
    Import_Result r;
    const List_Info& info = table.List(list);
    // Any row-0 fault refuses the whole file. Its faults are still collapsed and returned, but
    // nothing is placed.
    const bool whole_file_refused = std::any_of(rows.faults.begin(), rows.faults.end(),
                                                [](const Problem& f) { return f.place.row == 0; });
    // A fault repeated down a column (every cell of an extra column, every
    // date of one) is shown a few times, then counted: one line per cell of
    // a large sheet would bury the rest.
    constexpr int kShownPerKind = 10;
    struct Kind_Seen {
        int count = 0;
        size_t after = 0;  // where the count goes: after the last one shown
    };
    std::map<std::pair<int, std::string>, Kind_Seen> seen;  // by (text, column)
    for (const Problem& f : rows.faults) {
        // Faults are grouped by their first text and column. Example: 25 faults of one text in one
        // column show the first 10, followed by one Faults_More line counting the other 15.
        Kind_Seen& k = seen[{f.args.empty() ? 0 : f.args.front().text, f.place.column}];
        if (++k.count > kShownPerKind) continue;
        r.faults.push_back(Said_At_Source(f, rows.label));
        k.after = r.faults.size();
    }
    std::vector<std::pair<size_t, int>> counts;  // position, faults not shown
    for (const auto& [key, k] : seen)
        if (k.count > kShownPerKind) counts.emplace_back(k.after, k.count - kShownPerKind);
    // The counts are inserted from the largest position down, so earlier insertions do not shift
    // the places of later ones.
    std::sort(counts.rbegin(), counts.rend());
    for (const auto& [at, more] : counts)
        r.faults.insert(r.faults.begin() + static_cast<std::ptrdiff_t>(at),
                        Problem(Problem_Kind::Error, added_text::Faults_More, {std::to_string(more)}));
    if (whole_file_refused) return r;

    const Table_Model& grid = grids[static_cast<size_t>(list)];
    // Equal rows are skipped only when appending. A replace clears the list, so nothing is already
    // in it.
    if (options.skip_equal && options.mode == Import_Mode::Append) {
        const std::vector<size_t> equal = Rows_Already_In(info, grid, rows);
        // From the back, so that the positions still to erase stay valid.
        for (size_t k = equal.size(); k-- > 0;) {
            const auto at = static_cast<std::ptrdiff_t>(equal[k]);
            rows.cells.erase(rows.cells.begin() + at);
            rows.numbers.erase(rows.numbers.begin() + at);
        }
        r.skipped_equal = static_cast<int>(equal.size());
        // Everything is in the table already: nothing to add, nothing wrong.
        if (rows.cells.empty() && r.skipped_equal > 0) return r;
    }
    const int n = static_cast<int>(rows.cells.size());
    const int capacity = grid.Data_Rows();
    const bool replace = options.mode == Import_Mode::Replace;
    // An empty import is refused unless it replaces with allow_empty, which leaves the list reset.
    // The fault adds the count of skipped ETS rows when there were any.
    if (n == 0 && !(replace && options.allow_empty)) {
        Problem p(Problem_Kind::Error, Problem::No_Text, {Arg::Text(added_text::No_Data_Rows)});
        if (rows.skipped > 0)
            p.args.insert(p.args.end(),
                          {Arg::Text(added_text::Ets_Rows_Skipped), std::to_string(rows.skipped)});
        r.faults.push_back(std::move(p));
        return r;
    }
    // Example: capacity 512 with the last row in use at 500 gives start 501; 20 rows then overflow
    // by 500 + 20 - 512 = 8.
    const int start = replace ? 1 : Last_Row_In_Use(grid) + 1;
    if (start - 1 + n > capacity) {
        r.faults.push_back({Problem_Kind::Error,
                            Problem::No_Text,
                            {Arg::Text(added_text::Rows_Do_Not_Fit), std::to_string(start - 1 + n - capacity),
                             Arg::Text(added_text::Table_Holds), std::to_string(capacity),
                             Arg::Text(added_text::Rows_Word)}});
        return r;
    }
    // Rows placed after a row with an empty key would be reported as
    // imported, yet the next save writes the list only up to that row.
    // The list as a save writes it: up to the first row with an empty key.
    int length = 0;
    while (length < capacity && Filled(grid.Cell(info.key_col, length + 1))) ++length;
    // Example: key cells filled in rows 1 to 3, row 4 empty and row 5 in use give length 3 and
    // start 6. Every incoming row is then faulted, and nothing is placed.
    if (!replace && length < start - 1) {
        for (int i = 0; i < n; ++i) {
            const int number = rows.numbers[static_cast<size_t>(i)];
            r.faults.push_back(
                Import_Problem(Place(rows.label, number, ""), "", number,
                               {Arg::Text(added_text::After_List_End), std::to_string(length)}));
        }
        return r;
    }

    // The rows are placed into a copy, so the live grid is unchanged until validation has passed.
    Table_Model placed = replace ? Reset_Copy(info, grid) : grid;
    const int ncols = std::min(static_cast<int>(info.columns.size()), placed.Col_Count() - 1);
    std::vector<Column_Checker> check;
    for (int k = 1; k <= ncols; ++k) check.emplace_back(placed.Column(k));
    // Cells already refused: the validation's word on them adds nothing.
    std::vector<std::pair<int, int>> refused;
    // Cells the reader already faulted are noted as grid column and grid row pairs. Validation
    // faults on those cells are dropped later, so the same cell is not reported twice.
    for (const Problem& f : rows.faults) {
        const auto at = std::find(rows.numbers.begin(), rows.numbers.end(), f.place.row);
        if (at != rows.numbers.end())
            refused.emplace_back(info.Column_Of(f.place.column),
                                 start + static_cast<int>(at - rows.numbers.begin()));
    }
    for (int i = 0; i < n; ++i) {
        std::vector<std::string>& cells = rows.cells[static_cast<size_t>(i)];
        const int number = rows.numbers[static_cast<size_t>(i)];
        for (int k = 1; k <= ncols; ++k) {
            const std::string column = info.columns[static_cast<size_t>(k - 1)].attribute;
            // Both a temporary, so the file's cell is moved, not copied.
            std::string text = static_cast<size_t>(k) <= cells.size()
                                   ? std::move(cells[static_cast<size_t>(k - 1)])
                                   : std::string(info.reset_row[static_cast<size_t>(k - 1)]);
            // Left as it was when refused, for the message.
            Cell_Value v = check[static_cast<size_t>(k - 1)].Take(text);
            std::vector<Arg> reason;
            if (v.fault != Cell_Fault::None)
                reason = Refusal_Reason(v, placed.Column(k), text);
            else if (options.validate)
                reason = Impossible_Reason(info.columns[static_cast<size_t>(k - 1)], v.text);
            if (v.fault != Cell_Fault::None || !reason.empty()) {
                r.faults.push_back(
                    Import_Problem(Place(rows.label, number, column), column, number, std::move(reason)));
                refused.emplace_back(k, start + i);
                // The rest of the table is still validated with the reset value here.
                placed.Set_Cell(k, start + i, info.reset_row[static_cast<size_t>(k - 1)]);
                continue;
            }
            // An empty key is faulted but still placed, so the later validation sees the row as it
            // came in.
            if (k == info.key_col && options.key_required && !Filled(v.text))
                r.faults.push_back(Import_Problem(Place(rows.label, number, column), column, number,
                                                  {Arg::Text(added_text::Key_Empty)}));
            placed.Set_Cell(k, start + i, std::move(v.text));
        }
    }
    // This covers the reader's faults as well as refused cells, so any earlier fault restores the
    // grid even when validation finds nothing.
    const bool cells_refused = !r.faults.empty();

    // The placed grid stands in the table while it is validated, and goes
    // back out when the table fails.
    std::swap(grids[static_cast<size_t>(list)], placed);
    if (options.validate) {
        for (const Problem& p : table.Validate_Grids(grids, decimal_separator, Fault_Mode::All)) {
            const Grid_Spot f = Grid_Spot_Of(table, p.place);
            // Faults inside the placed rows are reported by their source record number. Faults
            // elsewhere, including other lists, which are validated too, are reported by table
            // row.
            const bool incoming = f.list == list && f.row >= start && f.row < start + n;
            if (incoming && std::any_of(refused.begin(), refused.end(), [&f](const std::pair<int, int>& c) {
                    return c.second == f.row && c.first == f.col;
                }))
                continue;
            Problem said = p;
            said.lead =
                incoming ? Place(rows.label, rows.numbers[static_cast<size_t>(f.row - start)], p.place.column)
                         : Place(added_text::Table_Row, f.row, p.place.column);
            said.lead.emplace_back(": ");
            r.faults.push_back(std::move(said));
        }
    }
    // Swapping again restores the old grid. Any fault, whatever its list, therefore leaves every
    // grid as it was before the import.
    if (cells_refused || !r.faults.empty()) {
        std::swap(grids[static_cast<size_t>(list)], placed);
        return r;
    }
    // Only a clean import reports where the rows landed and how many there were.
    r.first_row = start;
    r.count = n;
    return r;
}

}  // namespace ks
