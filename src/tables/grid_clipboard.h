#pragma once
// Cell blocks exchanged with spreadsheets (tab-separated text, one row per
// line) and the rules a typed or pasted value must meet in its column. A
// paste is checked whole before any cell changes, so a refused cell leaves
// the table as it was.
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tables/table_model.h"

namespace ks {

class Text_List;

// Rows of cells, first row first; rows may differ in length.
using Cell_Block = std::vector<std::vector<std::string>>;

// How a block is written as text: the clipboard's tab-separated form, or a
// CSV file (RFC 4180: CRLF line ends, every cell holding a quote is quoted,
// even a single cell ends its line).
struct Block_Format {
    char delimiter = '\t';
    const char* line_end = "\n";
    bool quote_any_quote = false;
    bool bare_single_cell = true;
};
inline constexpr Block_Format Clipboard_Format{};
constexpr Block_Format Csv_Format(char delimiter) { return {delimiter, "\r\n", true, false}; }

// Reads clipboard text as spreadsheets write it: cells split at `delimiter`
// (tab on the clipboard), rows at CRLF, LF or CR; one line end at the very
// end is dropped; a cell that starts with a quote runs to its closing quote
// (a doubled quote inside stands for one, delimiters and line ends inside
// belong to the cell). A quote that never closes is an ordinary character.
// An empty text is no rows.
Cell_Block Parse_Cell_Block(std::string_view text, char delimiter = '\t');
// The same reading one row at a time, so a caller can stop early and keep
// only the cells it needs: a file's size then bounds the time, not memory.
class Row_Reader {
public:
    Row_Reader(std::string_view text, char delimiter);
    // The next row into `row` (emptied first); false when none is left.
    // Cells after the first `max_cells` are not kept; Dropped_Filled then
    // says whether one of them held more than blanks.
    bool Next(std::vector<std::string>& row, size_t max_cells = static_cast<size_t>(-1));
    bool Dropped_Filled() const { return dropped_filled_; }

private:
    std::string_view s_;
    char delimiter_;
    size_t i_ = 0;
    bool done_ = false;
    bool dropped_filled_ = false;
};
// The reverse: cells holding the delimiter or a line end, or starting with a
// quote (any quote, for CSV), are quoted; every row ends with the format's
// line end. On the clipboard a block of one cell is written bare, so it
// pastes into a text field as the cell's text alone.
std::string Format_Cell_Block(const Cell_Block& block, const Block_Format& format = Clipboard_Format);

enum class Cell_Fault { None, Not_An_Item, Not_Yes_No, Too_Long, Outside_Table, Control_Character };

// ": a control character ..." + its code, for a refused cell `text`.
std::string Control_Character_Reason(std::string_view text, const Text_List& texts);

struct Cell_Value {
    Cell_Fault fault = Cell_Fault::None;
    std::string text;  // what the cell stores when there is no fault
};

// What a column stores for `text`, or why it refuses it. An empty (or blank)
// text always fits: it is a cleared cell. A fixed list takes only its items,
// trimmed and in any case, stored as the list spells them; a yes/no column
// takes Y or N, trimmed and in any case, stored in capitals; a column with a
// length limit refuses a longer text (counted in characters); other texts
// are stored as given. A text holding a control character is refused in
// every column.
Cell_Value Column_Value(const Column_Spec& spec, std::string_view text);

// Column_Value for many texts of one column (an import): a fixed list's
// items are looked up instead of scanned. The Column_Spec must outlive it.
class Column_Checker {
public:
    explicit Column_Checker(const Column_Spec& spec);
    Cell_Value operator()(std::string_view text) const;
    // The same; a text a free-text column stores as given is moved out of
    // `text`, not copied. A refused text is left as it was.
    Cell_Value Take(std::string& text) const;

private:
    const Column_Spec* spec_;
    std::unordered_map<std::string, size_t> items_;  // upper-cased item, its index
};

// A value a column refused: where (table column and row) and what.
struct Cell_Refusal {
    Cell_Fault fault = Cell_Fault::None;
    int col = 0;
    int row = 0;
    std::string text;
    explicit operator bool() const { return fault != Cell_Fault::None; }
};

// The cells of rows first_row..last_row in the table columns `cols`, in
// that order (the caller leaves out the columns it does not show).
Cell_Block Copy_Cells(const Table_Model& t, const std::vector<int>& cols, int first_row, int last_row);

// Pastes `block` with its top-left cell at (cols[0], first_row); block
// column k goes to table column cols[k]. A block that runs past the last row
// or past the last of `cols` is refused at that top-left cell; otherwise the
// first refused cell in reading order is returned. Only when nothing is
// refused are the values written. A row shorter than the block leaves the
// cells beyond its end as they are.
Cell_Refusal Paste_Cells(Table_Model& t, const std::vector<int>& cols, int first_row,
                         const Cell_Block& block);

// The block a paste onto a selection of `rows` x `cols` cells writes: a
// rectangular block whose height and width divide the selection's is
// repeated to fill it (a single value fills every cell), as spreadsheets do;
// any other block is pasted as it is.
Cell_Block Fill_Selection(const Cell_Block& block, int rows, int cols);

// Clears the given (column, row) data cells to the empty text, as a deleted
// row leaves them: a yes/no cell becomes empty too, which every reader takes
// as no. Header row and row-number column are never touched.
void Clear_Cells(Table_Model& t, const std::vector<std::pair<int, int>>& cells);

// The message for a refusal: text `lead` (which ends with "Row "), the row,
// ", column " and the column's header, then why, with the refused text or
// the column's length limit.
std::string Refusal_Text(const Table_Model& t, const Cell_Refusal& r, int lead, const Text_List& texts);

}  // namespace ks
