#pragma once
// Every declared list as a CSV file for spreadsheets, and rows from outside
// (a CSV file, an ETS export) into a list's grid. Rows land only when every
// cell fits its column and the whole table then passes the dialog's
// validation, so an import never leaves a table its dialog would refuse.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tables/grid_clipboard.h"
#include "tables/table_access.h"

namespace ks {

class Text_List;

// The list's rows that hold data (outside the check boxes), in grid order,
// empty key or not, as a CSV file: UTF-8
// with a byte-order mark (spreadsheet programs then read accents right),
// comma-separated, CRLF line ends, a header row of the file's attribute
// names (every column, hidden ones too), cells as the grid holds them.
std::string List_To_Csv(const List_Info& list, const Table_Model& grid);
// Any block of cells (the first row its header) as such a file.
std::string Cells_To_Csv(Cell_Block block);
// The same rows as cells: the header row, then the grid's cells as they are.
Cell_Block List_Cells(const List_Info& list, const Table_Model& grid);
// The last row (from 1) that holds anything, 0 for an empty grid: an
// appended row comes after it.
int Last_Row_In_Use(const Table_Model& grid);
// The number of rows List_To_Csv writes.
int List_Length(const List_Info& list, const Table_Model& grid);

// The name an export suggests, "<project>_<list>" and `extension` (".csv",
// ".xlsx"), and the path a chosen name means: one without an extension gets
// `extension`.
std::string Export_File_Name(const std::string& project, const List_Info& list, std::string_view extension);
std::string Export_File_Path(const std::string& chosen, std::string_view extension);

// The largest file an import reads: far above the text of a full table of
// any list, so a larger one is refused before it is read, and the work of
// an import stays bounded by what a table can hold.
inline constexpr size_t Import_Byte_Limit = size_t{64} << 20;

// A fault of an incoming file: of the whole file (row 0), or of its row
// `row` (the header is 1) and the cell it holds for the list's column
// `column` (empty: the row as a whole); each part is a text entry and what
// follows it. An import says where it lies before the parts.
Problem Source_Problem(int row, std::string column, const std::vector<std::pair<int, std::string>>& parts);

// A text file from a spreadsheet or ETS as UTF-8 text and its delimiter:
// UTF-8 with or without mark, UTF-16 with mark or recognised by its zero
// bytes, else Windows-1252; comma, semicolon or tab, whichever the first
// line (outside quotes) holds most of (a tab wins). UTF-32 and a file over
// Import_Byte_Limit are refused (`fault`).
struct Delimited_Text {
    std::string text;
    char delimiter = ',';
    std::vector<Problem> fault;
};
Delimited_Text Decode_Delimited_Text(std::string_view bytes);
// The same, read whole into rows of cells.
Cell_Block Read_Delimited_Text(std::string_view bytes);
// Whether a row holds nothing but blanks (spreadsheets leave such lines).
bool Blank_Row(const std::vector<std::string>& row);
// A header cell as it is compared: blanks, non-breaking spaces and
// byte-order marks trimmed from both ends, a to z upper-cased.
std::string Header_Key(std::string_view cell);
// The column of `name` in a header row whose cells are compared as
// Header_Key makes them; -1 when there is none.
int Header_Column(const std::vector<std::string>& header, std::string_view name);

// A cell a spreadsheet would take for a formula (it begins with =, +, -, @,
// tab or CR and is not a plain number) is written with an apostrophe before
// it, as spreadsheets themselves mark text; an apostrophe before a text that
// would need one is taken off again on import, so a list survives export
// and import unchanged.
bool Needs_Formula_Guard(std::string_view cell);
std::string Guard_Formula(std::string cell);
std::string Unguard_Formula(std::string cell);

// Rows on their way into a list: one cell per list column, and the number
// each row has in its source, for messages (the source's row counting the
// header as 1).
struct Incoming_Rows {
    std::vector<std::vector<std::string>> cells;
    std::vector<int> numbers;
    int label = 0;  // text before a number: "CSV row ", "ETS row "
    // What the source's reader refused (see Source_Problem); a fault of the
    // whole file stops the import before any cell is looked at.
    std::vector<Problem> faults;
    int skipped = 0;  // source rows left out on purpose (ETS main groups)
};

// A CSV file matched to a list by its header: columns in any order, names
// compared as Header_Key makes them. Refused: a header cell that is no
// column of the list, a column named twice, a file without any column of
// the list, a missing column that has no value to fill in (the key, the
// Enable box, a column the file format requires); any other missing column
// gives every row its reset value and is named. Rows that hold nothing but
// blanks are left out; reading stops after `max_rows` + 1 rows (0: the
// list's capacity), which is enough to tell that they do not fit.
struct Csv_Rows {
    Incoming_Rows rows;
    std::vector<std::string> missing_columns;  // filled with their reset value
    bool no_header = false;                    // the file is empty
    std::string sheet;                         // a workbook's sheet that was read
};
Csv_Rows Csv_To_Rows(const List_Info& list, std::string_view bytes, int max_rows = 0);

// The same for any table from a file: `header` matched as above, then each
// row `next` gives (false when none is left) with its number in the source;
// `next` adds the faults of the source's own cells.
using Next_Row =
    std::function<bool(std::vector<std::string>& cells, int& number, std::vector<Problem>& faults)>;
Csv_Rows Header_To_Rows(const List_Info& list, const std::vector<std::string>& header, const Next_Row& next,
                        int max_rows = 0);
// The list column (1 on) a header cell names, compared as Header_Key makes
// it; 0 when it names none.
int List_Column(const List_Info& list, std::string_view header_cell);

enum class Import_Mode { Replace, Append };

struct Import_Options {
    Import_Mode mode = Import_Mode::Replace;
    // Refuse a row whose key is empty: it would end the list there and the
    // rows after it would be lost.
    bool key_required = true;
    // Validate the whole table before the rows land, and refuse cells no
    // row can hold, enabled or not (Column_Info::impossible).
    bool validate = true;
    // Replace the list by no rows at all when the source holds none; else
    // a source without rows is refused (a wrong file must not wipe a list).
    bool allow_empty = false;
    // Append: leave out the rows Rows_Already_In names, counted in
    // Import_Result::skipped_equal.
    bool skip_equal = false;
};

struct Import_Result {
    // Every fault, each said with where it lies (the source's row or the
    // table's row, and the column) and why; placed in the source's row where
    // it has one, else in the table. Empty when the rows landed.
    std::vector<Problem> faults;
    int first_row = 0;  // grid row of the first row placed
    int count = 0;
    int skipped_equal = 0;  // rows left out as already in the list (skip_equal)
};

// The incoming rows (indices into rows.cells, ascending) that equal cell for
// cell, as the grid would store them, a row in use of `grid` or an earlier
// incoming row: an appended import of a file already imported adds them
// twice. A row with a fault of the source's reader is never one of them.
std::vector<size_t> Rows_Already_In(const List_Info& info, const Table_Model& grid,
                                    const Incoming_Rows& rows);

// Places `rows` into grid `list` of `grids` (Replace: the list becomes these
// rows, the rest reset; Append: after the last row in use, which must be
// inside the list) when the source had no fault, they fit the capacity,
// every cell fits its column (texts are stored as a paste stores them) and,
// with `validate`, the whole table passes; otherwise changes
// nothing and lists every fault: the source's, the cells' and the
// validation's together.
// The rows are taken by value: their cells move into the grid.
Import_Result Import_Into_Grids(const Table_Access& table, std::vector<Table_Model>& grids, int list,
                                Incoming_Rows rows, const Import_Options& options, char decimal_separator);

// What an import summary adds: the sheet a workbook was read from, and the
// "Missing columns ..." line for an import that filled columns with their
// reset value.
std::vector<std::string> Column_Notes(const Csv_Rows& csv, const Text_List& texts);

}  // namespace ks
