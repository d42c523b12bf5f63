/*
 * Holds a grid of text cells and the row commands the table editors run on it. Row 0 is the header
 * and column 0 holds row numbers, so the data rows run from 1 to Row_Count()-1 and the data
 * columns from 1. Each row command comes in a plain form and a check-state form, and the *_Any
 * functions pick one by Separate_Checks. Rows_Snapshot and Apply_Changes turn an edit into cell
 * changes that can be undone and redone. Find_Cell searches the grid, and the paste verdict and
 * dropped-row functions tell the dialogs what a paste or a save would do.
 */
#include "tables/table_model.h"

#include <algorithm>
#include <stdexcept>

#include "core/text_util.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

// `rows` counts the header row too, and the constructor throws when either size is zero or less.
// Cells are stored row by row, and column 0 is numbered: rows = 4 gives "1", "2" and "3" in rows 1
// to 3.
Table_Model::Table_Model(int rows, std::vector<Column_Spec> columns)
    : rows_(rows), columns_(std::move(columns)) {
    if (rows_ < 1 || columns_.empty()) throw std::invalid_argument("table needs a header row and a column");
    cells_.resize(static_cast<size_t>(rows_) * columns_.size());
    for (int r = 1; r < rows_; ++r) Set_Cell(0, r, std::to_string(r));
}

// Uses the same row-major index as Set_Cell. With 3 columns, cell (2, 1) sits at 1*3+2 = 5. A
// position outside the grid throws out_of_range.
const std::string& Table_Model::Cell(int col, int row) const {
    if (col < 0 || col >= Col_Count() || row < 0 || row >= rows_)
        throw std::out_of_range("cell outside the table");
    return cells_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(col)];
}

void Table_Model::Set_Cell(int col, int row, std::string text) {
    if (col < 0 || col >= Col_Count() || row < 0 || row >= rows_)
        throw std::out_of_range("cell outside the table");
    cells_[static_cast<size_t>(row) * columns_.size() + static_cast<size_t>(col)] = std::move(text);
}

// The cell is trimmed first, so " Y " is yes. A "y" is yes only in a column with yes_any_case.
bool Table_Model::Is_Yes(int col, int row) const {
    const std::string_view cell = Trim_View(Cell(col, row));
    return columns_[static_cast<size_t>(col)].yes_any_case ? Upper_Ascii_Equals(cell, "Y") : cell == "Y";
}

// A check-box cell always shows as "Y" or "N", whatever text it holds.
std::string Table_Model::Shown_Cell(int col, int row) const {
    if (Kind(col) != Editor_Kind::Check) return Cell(col, row);
    return Is_Yes(col, row) ? "Y" : "N";
}

// Leaves the header row and the row numbers in column 0 as they are.
void Table_Model::Clear_Data() {
    for (int r = 1; r < rows_; ++r)
        for (int c = 1; c < Col_Count(); ++c) Set_Cell(c, r, std::string());
}

namespace {

// Row 0 is the header, so it is never a data row.
bool Valid_Data_Row(const Table_Model& t, int row) { return row >= 1 && row < t.Row_Count(); }

// Copies columns 1 and up only, so each row keeps its own number in column 0.
void Move_Row(Table_Model& t, int from, int to) {
    for (int c = 1; c < t.Col_Count(); ++c) t.Set_Cell(c, to, t.Cell(c, from));
}

void Clear_Row(Table_Model& t, int row) {
    for (int c = 1; c < t.Col_Count(); ++c) t.Set_Cell(c, row, std::string());
}

// A row is in use when a data cell other than a check box holds something
// besides blanks, or a box is ticked that a reset row leaves unticked.
bool Row_Has_Data(const Table_Model& t, int row, int skip_col = -1) {
    for (int c = 1; c < t.Col_Count(); ++c) {
        // Lets First_Empty_Row_With_Data_After skip the key cell it has already found empty.
        if (c == skip_col) continue;
        if (t.Kind(c) == Editor_Kind::Check) {
            if (!t.Column(c).ticked_when_reset && t.Is_Yes(c, row)) return true;
        } else if (!Trim_View(t.Cell(c, row)).empty()) {
            return true;
        }
    }
    return false;
}

// A freed row of a grid with check states: boxes unchecked, column 1
// checked when `enable`, texts empty.
void Reset_Check_Row(Table_Model& t, int row, bool enable) {
    for (int c = 1; c < t.Col_Count(); ++c)
        t.Set_Cell(c, row, t.Kind(c) != Editor_Kind::Check ? "" : (c == 1 && enable) ? "Y" : "N");
}

// Rows below `row` move up one; the last row keeps its cells.
void Shift_Up(Table_Model& t, int row) {
    // With Row_Count 5 and row 2, row 3 moves to 2 and row 4 to 3. Row 4 still holds its old
    // cells, so the callers reset it.
    for (int i = row; i < t.Row_Count() - 1; ++i) Move_Row(t, i + 1, i);
}

// Rows from `row` move down one; the last row's cells are lost.
void Shift_Down(Table_Model& t, int row) {
    // Runs from the bottom so that each row is copied before it is overwritten. With Row_Count 5
    // and row 2, row 3 moves to 4 and row 2 to 3.
    for (int i = t.Row_Count() - 2; i >= row; --i) Move_Row(t, i, i + 1);
}

// Whether a single paste would overwrite the row: a grid with separate
// check states counts any text outside the boxes, blanks included.
bool Row_In_Use_For_Paste(const Table_Model& t, int row) {
    if (Row_Has_Data(t, row)) return true;
    // In a grid without separate checks, a cell that holds only blanks does not make the row in
    // use.
    if (!t.Separate_Checks) return false;
    for (int c = 1; c < t.Col_Count(); ++c)
        if (t.Kind(c) != Editor_Kind::Check && !t.Cell(c, row).empty()) return true;
    return false;
}

}  // namespace

// Clears the last row because Shift_Up leaves it as a copy of the row above it.
void Grid_Delete_Row(Table_Model& t, int row) {
    if (!Valid_Data_Row(t, row)) return;
    Shift_Up(t, row);
    Clear_Row(t, t.Row_Count() - 1);
}

// With rows 1 and 3 enabled, column 0 reads "1", "", "2". Nothing changes when enable_col is not a
// data column.
void Index_Row_Build(Table_Model& t, int enable_col) {
    if (enable_col < 1 || enable_col >= t.Col_Count()) return;
    int n = 0;
    for (int r = 1; r <= t.Data_Rows(); ++r)
        t.Set_Cell(0, r, t.Is_Yes(enable_col, r) ? std::to_string(++n) : "");
}

// The last data row is pushed off the bottom and lost. With `enable`, column 1 gets "Y" whatever
// kind it is.
void Grid_Insert_Row(Table_Model& t, int row, bool enable) {
    if (!Valid_Data_Row(t, row)) return;
    Shift_Down(t, row);
    Clear_Row(t, row);
    if (enable && t.Col_Count() > 1) t.Set_Cell(1, row, "Y");
}

// Clears the copy first, so a row that is not a data row leaves an empty copy.
void Grid_Copy_Row(const Table_Model& t, int row, std::vector<std::string>& copied_row) {
    copied_row.clear();
    if (!Valid_Data_Row(t, row)) return;
    for (int c = 1; c < t.Col_Count(); ++c) copied_row.push_back(t.Cell(c, row));
}

// Writes as many columns as were copied, from column 1. A copy wider than the grid makes Set_Cell
// throw, so Grid_Paste_Verdict compares the widths first.
void Grid_Paste_Row(Table_Model& t, int row, const std::vector<std::string>& copied_row) {
    if (!Valid_Data_Row(t, row)) return;
    for (size_t k = 0; k < copied_row.size(); ++k) t.Set_Cell(static_cast<int>(k) + 1, row, copied_row[k]);
}

void Grid_Delete_Row_Check(Table_Model& t, int row, bool enable) {
    if (!Valid_Data_Row(t, row)) return;
    Shift_Up(t, row);
    Reset_Check_Row(t, t.Row_Count() - 1, enable);
}

void Grid_Insert_Row_Check(Table_Model& t, int row, bool enable) {
    if (!Valid_Data_Row(t, row)) return;
    Shift_Down(t, row);
    Reset_Check_Row(t, row, enable);
}

// Box cells are copied as "Y" or "N" by Is_Yes. The flags record which copied columns are boxes.
void Grid_Copy_Row_Check(const Table_Model& t, int row, std::vector<std::string>& copied_row,
                         std::vector<bool>& copied_check_flags) {
    copied_row.clear();
    copied_check_flags.clear();
    if (!Valid_Data_Row(t, row)) return;
    for (int c = 1; c < t.Col_Count(); ++c) {
        const bool box = t.Kind(c) == Editor_Kind::Check;
        copied_check_flags.push_back(box);
        copied_row.push_back(!box ? t.Cell(c, row) : t.Is_Yes(c, row) ? "Y" : "N");
    }
}

// A box column gets "Y" only for an exact "Y". Columns beyond the flags are pasted as text.
void Grid_Paste_Row_Check(Table_Model& t, int row, const std::vector<std::string>& copied_row,
                          const std::vector<bool>& copied_check_flags) {
    if (!Valid_Data_Row(t, row)) return;
    for (size_t k = 0; k < copied_row.size(); ++k) {
        const bool box = k < copied_check_flags.size() && copied_check_flags[k];
        t.Set_Cell(static_cast<int>(k) + 1, row, !box ? copied_row[k] : copied_row[k] == "Y" ? "Y" : "N");
    }
}

void Grid_Delete_Row_Any(Table_Model& t, int row, bool enable) {
    if (t.Separate_Checks)
        Grid_Delete_Row_Check(t, row, enable);
    else
        Grid_Delete_Row(t, row);
}

void Grid_Insert_Row_Any(Table_Model& t, int row, bool enable) {
    if (t.Separate_Checks)
        Grid_Insert_Row_Check(t, row, enable);
    else
        Grid_Insert_Row(t, row, enable);
}

void Grid_Copy_Row_Any(const Table_Model& t, int row, std::vector<std::string>& copied_row,
                       std::vector<bool>& copied_check_flags) {
    if (t.Separate_Checks)
        Grid_Copy_Row_Check(t, row, copied_row, copied_check_flags);
    else
        Grid_Copy_Row(t, row, copied_row);
}

void Grid_Paste_Row_Any(Table_Model& t, int row, const std::vector<std::string>& copied_row,
                        const std::vector<bool>& copied_check_flags) {
    if (t.Separate_Checks)
        Grid_Paste_Row_Check(t, row, copied_row, copied_check_flags);
    else
        Grid_Paste_Row(t, row, copied_row);
}

// Enter (key 13) moves to the next column. From last_visible_col it moves to column 1 of the next
// row, and from the last row back to row 1. The key is set to 0 even when the cursor is on the
// header or the number column and does not move.
void Grid_Enter_Jump(Table_Model& t, int& key, bool option_on, int last_visible_col) {
    if (!option_on || key != 13) return;
    if (t.Col > 0 && t.Row > 0) {
        if (t.Col < last_visible_col) {
            ++t.Col;
        } else {
            t.Col = 1;
            t.Row = t.Row < t.Row_Count() - 1 ? t.Row + 1 : 1;
        }
    }
    key = 0;
}

// Duplicates are removed because deleting one row number twice would also delete the row that
// moved up into its place.
void Grid_Delete_Rows_Any(Table_Model& t, std::vector<int> rows, bool enable) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // From the bottom, so the rows still to delete keep their numbers.
    std::for_each(rows.rbegin(), rows.rend(), [&](int row) { Grid_Delete_Row_Any(t, row, enable); });
}

// Each insertion at `row` pushes the one before it down, so `count` rows are lost off the bottom.
void Grid_Insert_Rows_Any(Table_Model& t, int row, int count, bool enable) {
    for (int k = 0; k < count; ++k) Grid_Insert_Row_Any(t, row, enable);
}

// The first row fills copied_row and the flags. The other rows have the same columns, so their
// flags are thrown away.
void Grid_Copy_Rows_Any(const Table_Model& t, const std::vector<int>& rows,
                        std::vector<std::string>& copied_row,
                        std::vector<std::vector<std::string>>& more_rows,
                        std::vector<bool>& copied_check_flags) {
    more_rows.clear();
    if (rows.empty()) return;
    Grid_Copy_Row_Any(t, rows.front(), copied_row, copied_check_flags);
    std::vector<bool> flags;
    for (size_t k = 1; k < rows.size(); ++k) Grid_Copy_Row_Any(t, rows[k], more_rows.emplace_back(), flags);
}

// The checks run in order: nothing copied, a width other than Col_Count()-1, a bad row, then a
// single row against the stricter paste test. For a block, row 8 with 3 more rows ends at 11,
// which Does_Not_Fit 10 data rows.
Paste_Verdict Grid_Paste_Verdict(const Table_Model& t, int row, bool copied_flag, size_t copied_columns,
                                 size_t more_rows) {
    if (!copied_flag) return Paste_Verdict::Nothing_Copied;
    if (static_cast<size_t>(t.Col_Count() - 1) != copied_columns) return Paste_Verdict::Other_Columns;
    if (!Valid_Data_Row(t, row)) return Paste_Verdict::No_Row;
    if (more_rows == 0) return Row_In_Use_For_Paste(t, row) ? Paste_Verdict::Overwrites : Paste_Verdict::Free;
    const int last = row + static_cast<int>(more_rows);
    if (last > t.Data_Rows()) return Paste_Verdict::Does_Not_Fit;
    for (int r = row; r <= last; ++r)
        if (Row_Has_Data(t, r)) return Paste_Verdict::Overwrites;
    return Paste_Verdict::Free;
}

// Free, Overwrites and No_Row get an empty text here.
std::string Paste_Refusal_Text(Paste_Verdict v, int row, const Text_List& texts) {
    switch (v) {
        case Paste_Verdict::Nothing_Copied:
            return texts[1102];
        case Paste_Verdict::Other_Columns:
            return texts[1101];
        case Paste_Verdict::Does_Not_Fit:
            return texts[added_text::Paste_Refused_Row] + std::to_string(row) +
                   texts[added_text::Block_Does_Not_Fit];
        case Paste_Verdict::Free:
        case Paste_Verdict::Overwrites:
        case Paste_Verdict::No_Row:
            break;
    }
    return {};
}

// Does nothing when the block would run past the last data row. Every row of the block is pasted
// with the first row's flags.
void Grid_Paste_Rows_Any(Table_Model& t, int row, const std::vector<std::string>& copied_row,
                         const std::vector<std::vector<std::string>>& more_rows,
                         const std::vector<bool>& copied_check_flags) {
    if (!Valid_Data_Row(t, row) || row + static_cast<int>(more_rows.size()) > t.Data_Rows()) return;
    Grid_Paste_Row_Any(t, row, copied_row, copied_check_flags);
    for (size_t k = 0; k < more_rows.size(); ++k)
        Grid_Paste_Row_Any(t, row + 1 + static_cast<int>(k), more_rows[k], copied_check_flags);
}

// Searches the last `count` data rows, which are the rows that inserting `count` rows pushes off
// the bottom, and returns the topmost one in use. With 10 data rows and count 2 it tests rows 9
// and 10, and returns 0 when neither is in use.
int Last_Rows_In_Use(const Table_Model& t, int count) {
    for (int r = std::max(1, t.Data_Rows() - count + 1); r <= t.Data_Rows(); ++r)
        if (Row_Has_Data(t, r)) return r;
    return 0;
}

// The range is clamped to the data rows, and first > last gives an empty snapshot. Every column is
// kept, column 0 included.
Rows_Snapshot::Rows_Snapshot(const Table_Model& t, int first, int last)
    : first_(std::max(first, 1)), last_(std::min(last, t.Data_Rows())), cols_(t.Col_Count()) {
    if (first_ > last_) return;
    cells_.reserve(static_cast<size_t>(last_ - first_ + 1) * static_cast<size_t>(cols_));
    for (int r = first_; r <= last_; ++r)
        for (int c = 0; c < cols_; ++c) cells_.push_back(t.Cell(c, r));
}

// `i` walks the stored cells in the same row-major order and also steps over column 0, so it stays
// in line with (c, r).
std::vector<Cell_Change> Rows_Snapshot::Changes(const Table_Model& t) const {
    std::vector<Cell_Change> out;
    size_t i = 0;
    for (int r = first_; r <= last_; ++r)
        for (int c = 0; c < cols_; ++c, ++i) {
            // Column 0 (the row numbers) follows the rows; it is no edit.
            if (c == 0 || t.Cell(c, r) == cells_[i]) continue;
            out.push_back({c, r, cells_[i], t.Cell(c, r)});
        }
    return out;
}

// Each change names one cell, so the order in which they are applied does not matter.
void Apply_Changes(Table_Model& t, const std::vector<Cell_Change>& changes, bool undo) {
    for (const Cell_Change& c : changes) t.Set_Cell(c.col, c.row, undo ? c.before : c.after);
}

// Searches for the needle as a substring, ignoring ASCII case, in reading order over `cols`, which
// lower_bound needs sorted. The search wraps around and tests the start cell last.
std::optional<Cell_Pos> Find_Cell(const Table_Model& t, const std::vector<int>& cols,
                                  const std::string& needle, int col, int row, bool forward) {
    if (needle.empty() || cols.empty() || t.Data_Rows() < 1) return std::nullopt;
    const std::string want = Upper_Ascii(needle);
    const int width = static_cast<int>(cols.size());
    const int total = width * t.Data_Rows();
    // The start's place in reading order; a column not searched counts as
    // the place just before the next searched one.
    const int at_col = static_cast<int>(std::lower_bound(cols.begin(), cols.end(), col) - cols.begin());
    const bool on_col = at_col < width && cols[static_cast<size_t>(at_col)] == col;
    // With cols {1, 3}, col 2 and row 1, at_col is 1 and start is 0. Forward, the first cell
    // tested is (3, 1); backward, start becomes 1 and the first cell tested is (1, 1).
    int start = (std::clamp(row, 1, t.Data_Rows()) - 1) * width + at_col - (on_col ? 0 : 1);
    if (!forward && !on_col) ++start;
    for (int step = 1; step <= total; ++step) {
        const int i = ((start + (forward ? step : -step)) % total + total) % total;
        const int c = cols[static_cast<size_t>(i % width)];
        const int r = i / width + 1;
        if (Upper_Ascii(t.Cell(c, r)).find(want) != std::string::npos) return Cell_Pos{c, r};
    }
    return std::nullopt;
}

// Gives the row where a save stops and how many rows in use lie below it. Row 0 means nothing is
// dropped.
Dropped_Rows Rows_Dropped_By_Save(const Table_Model& t, int key_col) {
    Dropped_Rows d;
    d.row = First_Empty_Row_With_Data_After(t, key_col);
    if (d.row == 0) return d;
    for (int r = d.row + 1; r < t.Row_Count(); ++r) d.rows_after += Row_Has_Data(t, r) ? 1 : 0;
    return d;
}

// Looks only at the first row whose trimmed key is empty. It returns that row when its other cells
// or any later row hold data; for example, an empty key in row 4 with data in row 6 gives 4.
int First_Empty_Row_With_Data_After(const Table_Model& t, int key_col) {
    for (int r = 1; r < t.Row_Count(); ++r) {
        if (!Trim(t.Cell(key_col, r)).empty()) continue;
        // The rest of the empty row counts too: it is dropped just the same.
        if (Row_Has_Data(t, r, key_col)) return r;
        for (int i = r + 1; i < t.Row_Count(); ++i)
            if (Row_Has_Data(t, i)) return r;
        return 0;
    }
    return 0;
}

bool Grid_Row_In_Use(const Table_Model& t, int row) { return Valid_Data_Row(t, row) && Row_Has_Data(t, row); }

// Compares the data cells only. Grids of different sizes always differ.
bool Same_Data(const Table_Model& a, const Table_Model& b) {
    if (a.Row_Count() != b.Row_Count() || a.Col_Count() != b.Col_Count()) return false;
    for (int r = 1; r < a.Row_Count(); ++r)
        for (int c = 1; c < a.Col_Count(); ++c)
            if (a.Cell(c, r) != b.Cell(c, r)) return false;
    return true;
}

}  // namespace ks
