#pragma once
// Every declared list as a CSV file for spreadsheets, and rows from outside
// (a CSV file, an ETS export) into a list's grid. Rows land only when every
// cell fits its column and the whole table then passes the dialog's
// validation, so an import never leaves a table its dialog would refuse.
#include <string>
#include <string_view>
#include <vector>

#include "tables/grid_clipboard.h"
#include "tables/table_access.h"

namespace ks {

class TextTable;

// The list's rows that hold data (outside the check boxes), in grid order,
// empty key or not, as a CSV file: UTF-8
// with a byte-order mark (spreadsheet programs then read accents right),
// comma-separated, CRLF line ends, a header row of the file's attribute
// names (every column, hidden ones too), cells as the grid holds them.
std::string List_To_Csv(const List_Info& list, const TableModel& grid);
// The number of rows List_To_Csv writes.
int List_Length(const List_Info& list, const TableModel& grid);

// The name an export suggests, "<project>_<list>.csv", and the path a
// chosen name means: one without an extension gets ".csv".
std::string Csv_File_Name(const std::string& project, const List_Info& list);
std::string Csv_File_Path(const std::string& chosen);

// A text file from a spreadsheet or ETS as rows of cells: UTF-8 with or
// without mark, UTF-16 with mark, else Windows-1252; comma, semicolon or tab,
// whichever the first line (outside quotes) holds most of (a tab wins).
Cell_Block Read_Delimited_Text(std::string_view bytes);
// Whether a row holds nothing but blanks (spreadsheets leave such lines).
bool Blank_Row(const std::vector<std::string>& row);
// The column of `header` in a header row whose names are compared trimmed
// and in any case (a to z); -1 when there is none.
int Header_Column(const std::vector<std::string>& header, std::string_view name);

// Rows on their way into a list: one cell per list column, and the number
// each row has in its source, for messages (the source's row counting the
// header as 1).
struct Incoming_Rows {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> numbers;
    int label = 0;  // text before a number: "CSV row ", "ETS row "
};

// A CSV file matched to a list by its header: columns in any order, names
// compared as Header_Column does; an unknown column is ignored and named, a
// missing one gives every row the column's reset value and is named. Rows
// that hold nothing but blanks are left out.
struct Csv_Rows {
    Incoming_Rows rows;
    std::vector<std::string> unknown_columns;
    std::vector<std::string> missing_columns;
    bool no_header = false;  // the file is empty
};
Csv_Rows Csv_To_Rows(const List_Info& list, std::string_view bytes);

enum class Import_Mode { Replace, Append };

struct Import_Options {
    Import_Mode mode = Import_Mode::Replace;
    // Refuse a row whose key is empty: it would end the list there and the
    // rows after it would be lost.
    bool key_required = true;
    // Validate the whole table before the rows land.
    bool validate = true;
};

struct Import_Result {
    // Every fault, one line each: where (the source's row or the table's
    // row, and the column) and why. Empty when the rows landed.
    std::vector<std::string> faults;
    int first_row = 0;  // grid row of the first row placed
    int count = 0;
};

// Places `rows` into grid `list` of `grids` (Replace: the list becomes these
// rows, the rest reset; Append: after the last row in use) when they fit the
// capacity, every cell fits its column (texts are stored as a paste stores
// them) and, with `validate`, the whole table passes; otherwise changes
// nothing and lists every fault.
// The rows are taken by value: their cells move into the grid.
Import_Result Import_Into_Grids(const Table_Access& table, std::vector<TableModel>& grids, int list,
                                Incoming_Rows rows, const Import_Options& options, const TextTable& texts,
                                char decimal_separator);

// "Unknown columns ...", "Missing columns ..." lines for a CSV import; none
// when the header matched the list exactly.
std::vector<std::string> Column_Notes(const Csv_Rows& csv, const TextTable& texts);

} // namespace ks
