#include "tables/table_csv.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text_decode.h"
#include "core/text_util.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The delimiter the first line holds most of, quoted cells aside.
char Guess_Delimiter(std::string_view text) {
    std::array<int, 3> count{};  // tab, semicolon, comma
    bool quoted = false;
    for (const char c : text) {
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

// "CSV row 3, column Priority" or "Table row 7, column Priority".
std::string Place(const TextTable& texts, int label, int number, const List_Info& list, int col) {
    std::string s = texts[label] + std::to_string(number);
    if (col > 0) s += texts[added_text::Refused_Column] + list.columns[static_cast<size_t>(col - 1)].attribute;
    return s;
}

std::string Refusal_Reason(const Cell_Value& v, const ColumnSpec& spec, const std::string& text,
                           const TextTable& texts) {
    switch (v.fault) {
        case Cell_Fault::Not_An_Item:
            return texts[added_text::Not_A_List_Item] + text;
        case Cell_Fault::Not_Yes_No:
            return texts[added_text::Only_Yes_No] + text;
        case Cell_Fault::Too_Long:
            return texts[added_text::Too_Long_For_Column] + std::to_string(spec.max_length);
        default:
            return {};
    }
}

int Last_Row_In_Use(const TableModel& grid) {
    for (int r = grid.Data_Rows(); r >= 1; --r)
        if (Grid_Row_In_Use(grid, r)) return r;
    return 0;
}

// A grid like `grid` (headers, capacity) with every data row reset.
TableModel Reset_Copy(const List_Info& list, const TableModel& grid) {
    TableModel t = Make_Grid(list, grid.Data_Rows());
    for (int c = 0; c < grid.Col_Count() && c < t.Col_Count(); ++c) t.Set_Cell(c, 0, grid.Cell(c, 0));
    return t;
}

} // namespace

int List_Length(const List_Info&, const TableModel& grid) {
    int n = 0;
    for (int r = 1; r <= grid.Data_Rows(); ++r) n += Grid_Row_In_Use(grid, r) ? 1 : 0;
    return n;
}

std::string List_To_Csv(const List_Info& list, const TableModel& grid) {
    Cell_Block block;
    std::vector<std::string>& header = block.emplace_back();
    for (const Column_Info& c : list.columns) header.emplace_back(c.attribute);
    const int ncols = static_cast<int>(list.columns.size());
    // Every row holding data, wherever it stands: what the grid shows.
    for (int r = 1; r <= grid.Data_Rows(); ++r) {
        if (!Grid_Row_In_Use(grid, r)) continue;
        std::vector<std::string>& row = block.emplace_back();
        for (int k = 1; k <= ncols; ++k) row.push_back(grid.Cell(k, r));
    }
    return std::string(kUtf8Mark) + Format_Cell_Block(block, Csv_Format(','));
}

std::string Csv_File_Name(const std::string& project, const List_Info& list) {
    return (project.empty() ? std::string() : project + "_") + list.cli_name + ".csv";
}

std::string Csv_File_Path(const std::string& chosen) {
    const size_t slash = chosen.find_last_of("/\\");
    const std::string_view name =
        slash == std::string::npos ? std::string_view(chosen) : std::string_view(chosen).substr(slash + 1);
    // A leading dot names a hidden file, not an extension.
    const size_t dot = name.rfind('.');
    if (name.empty() || (dot != std::string_view::npos && dot > 0 && dot + 1 < name.size())) return chosen;
    return (name.ends_with('.') ? chosen.substr(0, chosen.size() - 1) : chosen) + ".csv";
}

Cell_Block Read_Delimited_Text(std::string_view bytes) {
    const std::string text = Bytes_To_Utf8(bytes, Unmarked::Utf8_Else_Windows_1252);
    return Parse_Cell_Block(text, Guess_Delimiter(text));
}

bool Blank_Row(const std::vector<std::string>& row) {
    return std::none_of(row.begin(), row.end(), [](const std::string& c) { return Filled(c); });
}

int Header_Column(const std::vector<std::string>& header, std::string_view name) {
    const std::string key = Upper_Ascii(Trim(name));
    for (size_t i = 0; i < header.size(); ++i)
        if (Upper_Ascii(Trim(header[i])) == key) return static_cast<int>(i);
    return -1;
}

Csv_Rows Csv_To_Rows(const List_Info& list, std::string_view bytes) {
    Csv_Rows r;
    r.rows.label = added_text::Csv_Row;
    Cell_Block block = Read_Delimited_Text(bytes);
    if (block.empty() || Blank_Row(block.front())) {
        r.no_header = true;
        return r;
    }
    const std::vector<std::string>& header = block.front();
    // source[k]: the file's column of list column k, or -1.
    std::vector<int> source;
    std::vector<bool> used(header.size(), false);
    for (const Column_Info& c : list.columns) {
        const int at = Header_Column(header, c.attribute);
        source.push_back(at);
        if (at >= 0) used[static_cast<size_t>(at)] = true;
        else r.missing_columns.emplace_back(c.attribute);
    }
    for (size_t i = 0; i < header.size(); ++i)
        if (!used[i]) r.unknown_columns.push_back(Trim(header[i]));
    r.rows.cells.reserve(block.size() - 1);
    r.rows.numbers.reserve(block.size() - 1);
    // A file with exactly the list's columns in order (an export) keeps its rows.
    bool same_order = header.size() == source.size();
    for (size_t k = 0; k < source.size(); ++k) same_order = same_order && source[k] == static_cast<int>(k);
    for (size_t i = 1; i < block.size(); ++i) {
        std::vector<std::string>& line = block[i];
        if (Blank_Row(line)) continue;
        if (same_order && line.size() == source.size()) {
            r.rows.cells.push_back(std::move(line));
        } else {
            std::vector<std::string>& cells = r.rows.cells.emplace_back();
            cells.reserve(source.size());
            for (size_t k = 0; k < source.size(); ++k) {
                const int at = source[k];
                if (at < 0) cells.push_back(list.reset_row[k]);
                // Each file column feeds one list column at most: its cell can move.
                else cells.push_back(static_cast<size_t>(at) < line.size() ? std::move(line[static_cast<size_t>(at)])
                                                                          : std::string());
            }
        }
        r.rows.numbers.push_back(static_cast<int>(i) + 1);
    }
    return r;
}

std::vector<std::string> Column_Notes(const Csv_Rows& csv, const TextTable& texts) {
    std::vector<std::string> notes;
    if (!csv.unknown_columns.empty()) notes.push_back(texts[added_text::Unknown_Columns] + Join(csv.unknown_columns));
    if (!csv.missing_columns.empty()) notes.push_back(texts[added_text::Missing_Columns] + Join(csv.missing_columns));
    return notes;
}

Import_Result Import_Into_Grids(const Table_Access& table, std::vector<TableModel>& grids, int list,
                                Incoming_Rows rows, const Import_Options& options, const TextTable& texts,
                                char decimal_separator) {
    Import_Result r;
    const List_Info& info = table.List(list);
    const TableModel& grid = grids[static_cast<size_t>(list)];
    const int n = static_cast<int>(rows.cells.size());
    const int capacity = grid.Data_Rows();
    const int start = options.mode == Import_Mode::Replace ? 1 : Last_Row_In_Use(grid) + 1;
    if (start - 1 + n > capacity) {
        r.faults.push_back(texts[added_text::Rows_Do_Not_Fit] + std::to_string(start - 1 + n - capacity) +
                           texts[added_text::Table_Holds] + std::to_string(capacity) + texts[added_text::Rows_Word]);
        return r;
    }

    TableModel placed = options.mode == Import_Mode::Replace ? Reset_Copy(info, grid) : grid;
    const int ncols = std::min(static_cast<int>(info.columns.size()), placed.Col_Count() - 1);
    std::vector<Column_Checker> check;
    for (int k = 1; k <= ncols; ++k) check.emplace_back(placed.Column(k));
    for (int i = 0; i < n; ++i) {
        std::vector<std::string>& cells = rows.cells[static_cast<size_t>(i)];
        const int number = rows.numbers[static_cast<size_t>(i)];
        for (int k = 1; k <= ncols; ++k) {
            std::string text = static_cast<size_t>(k) <= cells.size() ? std::move(cells[static_cast<size_t>(k - 1)])
                                                                      : info.reset_row[static_cast<size_t>(k - 1)];
            // Left as it was when refused, for the message.
            Cell_Value v = check[static_cast<size_t>(k - 1)](std::move(text));
            if (v.fault != Cell_Fault::None) {
                r.faults.push_back(Place(texts, rows.label, number, info, k) +
                                   Refusal_Reason(v, placed.Column(k), text, texts));
                continue;
            }
            if (k == info.key_col && options.key_required && !Filled(v.text))
                r.faults.push_back(Place(texts, rows.label, number, info, k) + texts[added_text::Key_Empty]);
            placed.Set_Cell(k, start + i, std::move(v.text));
        }
    }
    if (!r.faults.empty()) return r;

    // The placed grid stands in the table while it is validated, and goes
    // back out when the table fails.
    std::swap(grids[static_cast<size_t>(list)], placed);
    if (options.validate) {
        for (const Table_Fault& f : table.Validate_Grids(grids, texts, decimal_separator, Fault_Mode::All)) {
            const bool incoming = f.list == list && f.row >= start && f.row < start + n;
            const std::string where =
                incoming ? Place(texts, rows.label, rows.numbers[static_cast<size_t>(f.row - start)], info, f.col)
                         : Place(texts, added_text::Table_Row, f.row, table.List(f.list), f.col);
            r.faults.push_back(where + ": " + f.message);
        }
        if (!r.faults.empty()) {
            std::swap(grids[static_cast<size_t>(list)], placed);
            return r;
        }
    }
    r.first_row = start;
    r.count = n;
    return r;
}

} // namespace ks
