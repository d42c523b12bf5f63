#pragma once
// A fixed rectangle of text cells: row 0 is the header, column 0 the row
// number; rows are never added or removed.
#include <string>
#include <vector>

namespace ks {

class Messages;
class TextTable;

enum class EditorKind { Text, List, ListFree, Check };

struct ColumnSpec {
    EditorKind kind = EditorKind::Text;
    int max_length = 0;                // 0: no limit
    std::vector<std::string> choices;  // for List and ListFree
    // A Check cell reads as yes when, trimmed and upper-cased, it is "Y"
    // (else only a trimmed "Y" does), as the list's validation reads it.
    bool yes_any_case = false;
};

class TableModel {
public:
    // `rows` counts the header row; `columns` counts column 0 (row numbers).
    TableModel(int rows, std::vector<ColumnSpec> columns);

    int Row_Count() const { return rows_; }
    int Col_Count() const { return static_cast<int>(columns_.size()); }
    int Data_Rows() const { return rows_ - 1; }

    const std::string& Cell(int col, int row) const;
    void Set_Cell(int col, int row, std::string text);
    const ColumnSpec& Column(int col) const { return columns_[col]; }
    ColumnSpec& Column(int col) { return columns_[col]; }
    EditorKind Kind(int col) const { return columns_[col].kind; }

    // Check-box cells: only the trimmed text "Y" counts as yes.
    bool Is_Yes(int col, int row) const;
    // Clears every data cell of rows 1.. (headers and row numbers stay).
    void Clear_Data();

    // The current cell (column, row).
    int Col = 1;
    int Row = 1;
    // The check boxes are states apart from the cell text ("Y" checked,
    // anything else unchecked) and the row commands are the _Check variants.
    bool Separate_Checks = false;

private:
    int rows_;
    std::vector<ColumnSpec> columns_;
    std::vector<std::string> cells_;  // row-major
};

// Row commands; they never touch column 0. A row outside 1..Row_Count()-1
// changes nothing.
void Grid_Delete_Row(TableModel& t, int row);
void Grid_Insert_Row(TableModel& t, int row, bool enable);
void Grid_Copy_Row(const TableModel& t, int row, std::vector<std::string>& copied_row);
// May report text 1102 or 1101 and ask text 1100 through `msg`.
void Grid_Paste_Row(TableModel& t, int row, bool copied_flag, const std::vector<std::string>& copied_row,
                    const TextTable& texts, Messages& msg);
// The variants for grids whose check boxes are states of their own. Delete
// and insert leave the freed row with its check boxes unchecked, but column
// 1 checked when `enable` is true. Copy gives a check box's entry as "Y" or
// "N" and flags it in `copied_check_flags`; paste sets a flagged column's
// box (checked exactly for "Y") and counts a row in use for any text outside
// the check boxes, blanks included.
void Grid_Delete_Row_Check(TableModel& t, int row, bool enable);
void Grid_Insert_Row_Check(TableModel& t, int row, bool enable);
void Grid_Copy_Row_Check(const TableModel& t, int row, std::vector<std::string>& copied_row,
                         std::vector<bool>& copied_check_flags);
void Grid_Paste_Row_Check(TableModel& t, int row, bool copied_flag, const std::vector<std::string>& copied_row,
                          const std::vector<bool>& copied_check_flags, const TextTable& texts, Messages& msg);

// The variant the table's check boxes call for.
void Grid_Delete_Row_Any(TableModel& t, int row, bool enable);
void Grid_Insert_Row_Any(TableModel& t, int row, bool enable);
void Grid_Copy_Row_Any(const TableModel& t, int row, std::vector<std::string>& copied_row,
                       std::vector<bool>& copied_check_flags);
void Grid_Paste_Row_Any(TableModel& t, int row, bool copied_flag, const std::vector<std::string>& copied_row,
                        const std::vector<bool>& copied_check_flags, const TextTable& texts, Messages& msg);

// With the option on and key == 13: moves the current cell and sets key to 0.
// `last_visible_col` is the last column the grid shows.
void Grid_Enter_Jump(TableModel& t, int& key, bool option_on, int last_visible_col);

// Column 0 numbers the rows whose Enable box (column `enable_col`) is
// checked, 1, 2, 3, ... from the top, and is blank in the other rows.
void Index_Row_Build(TableModel& t, int enable_col);

// A row is in use when a data cell outside the check-box columns holds
// something besides blanks.
bool Grid_Row_In_Use(const TableModel& t, int row);
// Whether two tables hold the same data cells (headers and row numbers aside).
bool Same_Data(const TableModel& a, const TableModel& b);

// Rows from the first empty key cell (column `key_col`, trimmed) on are
// neither validated nor saved. When any of them still holds data (a data cell
// outside the check-box columns that is not blank; in the empty row itself
// every such cell but the key), returns that empty row's number so the
// dialog can warn; else 0.
int First_Empty_Row_With_Data_After(const TableModel& t, int key_col);

} // namespace ks
