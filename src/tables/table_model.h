#pragma once
// A fixed rectangle of text cells: row 0 is the header, column 0 the row
// number; rows are never added or removed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

class Text_List;

enum class Editor_Kind { Text, List, ListFree, Check };

struct Column_Spec {
    Editor_Kind kind = Editor_Kind::Text;
    int max_length = 0;                // 0: no limit
    std::vector<std::string> choices;  // for List and ListFree
    // A Check cell reads as yes when, trimmed and upper-cased, it is "Y"
    // (else only a trimmed "Y" does), as the list's validation reads it.
    bool yes_any_case = false;
    // A Check column whose box a reset row has ticked (an Enable box): its
    // tick gives a row no content, as the other boxes' ticks do.
    bool ticked_when_reset = false;
    // What a Text or ListFree cell stores for a text typed, chosen, pasted
    // or imported (a list item that shows more than the value keeps the
    // value alone); nullptr: the text as given.
    std::string (*stored)(std::string_view text) = nullptr;
};

class Table_Model {
public:
    // `rows` counts the header row; `columns` counts column 0 (row numbers).
    Table_Model(int rows, std::vector<Column_Spec> columns);

    int Row_Count() const { return rows_; }
    int Col_Count() const { return static_cast<int>(columns_.size()); }
    int Data_Rows() const { return rows_ - 1; }

    const std::string& Cell(int col, int row) const;
    void Set_Cell(int col, int row, std::string text);
    const Column_Spec& Column(int col) const { return columns_[col]; }
    Column_Spec& Column(int col) { return columns_[col]; }
    Editor_Kind Kind(int col) const { return columns_[col].kind; }

    // Check-box cells: only the trimmed text "Y" counts as yes.
    bool Is_Yes(int col, int row) const;
    // The cell as the grid shows it and an export writes it: a check box
    // "Y" or "N" by its state, whatever text it holds (a reset row's
    // untouched box holds none); any other cell as it is.
    std::string Shown_Cell(int col, int row) const;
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
    std::vector<Column_Spec> columns_;
    std::vector<std::string> cells_;  // row-major
};

// Row commands; they never touch column 0. A row outside 1..Row_Count()-1
// changes nothing.
void Grid_Delete_Row(Table_Model& t, int row);
void Grid_Insert_Row(Table_Model& t, int row, bool enable);
void Grid_Copy_Row(const Table_Model& t, int row, std::vector<std::string>& copied_row);
// Writes the copied row over row `row`, as the verdict below allowed.
void Grid_Paste_Row(Table_Model& t, int row, const std::vector<std::string>& copied_row);
// The variants for grids whose check boxes are states of their own. Delete
// and insert leave the freed row with its check boxes unchecked, but column
// 1 checked when `enable` is true. Copy gives a check box's entry as "Y" or
// "N" and flags it in `copied_check_flags`; paste sets a flagged column's
// box (checked exactly for "Y"); its verdict counts a row in use for any
// text outside the check boxes, blanks included.
void Grid_Delete_Row_Check(Table_Model& t, int row, bool enable);
void Grid_Insert_Row_Check(Table_Model& t, int row, bool enable);
void Grid_Copy_Row_Check(const Table_Model& t, int row, std::vector<std::string>& copied_row,
                         std::vector<bool>& copied_check_flags);
void Grid_Paste_Row_Check(Table_Model& t, int row, const std::vector<std::string>& copied_row,
                          const std::vector<bool>& copied_check_flags);

// The variant the table's check boxes call for.
void Grid_Delete_Row_Any(Table_Model& t, int row, bool enable);
void Grid_Insert_Row_Any(Table_Model& t, int row, bool enable);
void Grid_Copy_Row_Any(const Table_Model& t, int row, std::vector<std::string>& copied_row,
                       std::vector<bool>& copied_check_flags);
void Grid_Paste_Row_Any(Table_Model& t, int row, const std::vector<std::string>& copied_row,
                        const std::vector<bool>& copied_check_flags);

// With the option on and key == 13: moves the current cell and sets key to 0.
// `last_visible_col` is the last column the grid shows.
void Grid_Enter_Jump(Table_Model& t, int& key, bool option_on, int last_visible_col);

// Column 0 numbers the rows whose Enable box (column `enable_col`) is
// checked, 1, 2, 3, ... from the top, and is blank in the other rows.
void Index_Row_Build(Table_Model& t, int enable_col);

// A row is in use (is not empty) when a data cell outside the check-box
// columns holds something besides blanks, or a check box is ticked that a
// reset row leaves unticked. Exports, appends, pastes and the save's
// warnings all go by this one rule.
bool Grid_Row_In_Use(const Table_Model& t, int row);
// Whether two tables hold the same data cells (headers and row numbers aside).
bool Same_Data(const Table_Model& a, const Table_Model& b);

// Several rows at once, as the row commands treat a selection of rows.
// Delete: the given rows go (from the bottom up, so every number means the
// row the user selected). Insert: `count` freed rows from `row` on; the last
// `count` rows drop out. With one row both are the single-row commands.
void Grid_Delete_Rows_Any(Table_Model& t, std::vector<int> rows, bool enable);
void Grid_Insert_Rows_Any(Table_Model& t, int row, int count, bool enable);
// Copies the rows in order: the first into `copied_row`, the others into
// `more_rows`.
void Grid_Copy_Rows_Any(const Table_Model& t, const std::vector<int>& rows,
                        std::vector<std::string>& copied_row,
                        std::vector<std::vector<std::string>>& more_rows,
                        std::vector<bool>& copied_check_flags);
// What a paste of the copied row (and `more_rows` after it) at `row` would
// do; the editor tells a refusal, or asks text 1100 before it overwrites.
enum class Paste_Verdict {
    Free,            // pasted at once
    Overwrites,      // a row it writes is in use: asked first
    Nothing_Copied,  // refused: text 1102
    Other_Columns,   // refused: text 1101, the copy has another width
    Does_Not_Fit,    // refused: the block runs past the last row
    No_Row,          // not a data row: nothing happens, nothing is said
};
Paste_Verdict Grid_Paste_Verdict(const Table_Model& t, int row, bool copied_flag, size_t copied_columns,
                                 size_t more_rows);
// A refusing verdict's message; empty for the others.
std::string Paste_Refusal_Text(Paste_Verdict v, int row, const Text_List& texts);
// Pastes the copied row and `more_rows` from `row` down, each row as the
// single paste writes it; a block past the last row writes nothing.
void Grid_Paste_Rows_Any(Table_Model& t, int row, const std::vector<std::string>& copied_row,
                         const std::vector<std::vector<std::string>>& more_rows,
                         const std::vector<bool>& copied_check_flags);
// Whether any of the last `count` rows is in use (an insert of `count` rows
// would drop it); its number, else 0.
int Last_Rows_In_Use(const Table_Model& t, int count);

// One cell's text before and after a change, so that the change can be
// undone and redone.
struct Cell_Change {
    int col = 0;
    int row = 0;
    std::string before;
    std::string after;
};

// Data rows first..last as they stand, to tell afterwards which cells a
// command changed.
class Rows_Snapshot {
public:
    Rows_Snapshot(const Table_Model& t, int first, int last);
    // The cells of the snapshot's rows whose text differs in `t` now.
    std::vector<Cell_Change> Changes(const Table_Model& t) const;

private:
    int first_;
    int last_;
    int cols_;
    std::vector<std::string> cells_;
};

// Writes each change's `after` text, or its `before` text when undoing.
void Apply_Changes(Table_Model& t, const std::vector<Cell_Change>& changes, bool undo);

// The next data cell, in reading order from (col, row) exclusive, among the
// columns `cols`, whose text holds `needle` (any case, a to z); wraps round
// the table. Empty when no cell does or the needle is empty.
struct Cell_Pos {
    int col = 0;
    int row = 0;
};
std::optional<Cell_Pos> Find_Cell(const Table_Model& t, const std::vector<int>& cols,
                                  const std::string& needle, int col, int row, bool forward);

// The first row whose key cell is empty while it, or a row after it, holds
// data (which a save would drop), and how many of the rows after it hold
// data. Row 0 when nothing would be dropped.
struct Dropped_Rows {
    int row = 0;
    int rows_after = 0;
};
Dropped_Rows Rows_Dropped_By_Save(const Table_Model& t, int key_col);

// Rows from the first empty key cell (column `key_col`, trimmed) on are
// neither validated nor saved. When any of them still holds data (is in use
// as Grid_Row_In_Use says; in the empty row itself any such cell but the
// key), returns that empty row's number so the
// dialog can warn; else 0.
int First_Empty_Row_With_Data_After(const Table_Model& t, int key_col);

}  // namespace ks
