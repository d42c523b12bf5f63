/*
 * Reads and writes blocks of cells as delimited text with CSV-style quoting, checks texts against
 * a column's spec, and copies, pastes, fills and clears cells of a Table_Model. Row_Reader splits
 * text row by row and Parse_Cell_Block collects its rows; Format_Cell_Block writes them back,
 * quoting only where Needs_Quotes asks. Paste_Cells checks every cell through Column_Value before
 * it writes any, so a refused block leaves the table as it was. Row 0 and column 0 are kept out of
 * copying, pasting and clearing, and Refusal_Text takes a column's title from row 0.
 */
#include "tables/grid_clipboard.h"

#include <algorithm>

#include "core/text_util.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

bool Is_Line_End(char c) { return c == '\n' || c == '\r'; }

// Characters, not bytes: UTF-8 continuation bytes do not count.
size_t Char_Count(std::string_view s) {
    // Counts every byte that is not of the form 10xxxxxx, so "é" (two bytes, C3 A9) counts as one.
    return static_cast<size_t>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A quoted cell starting at s[i] == '"': sets its text and the index after
// the closing quote; when the quote never closes, changes nothing.
void Read_Quoted(std::string_view s, size_t i, std::string& cell, size_t& after) {
    // A doubled quote inside stands for one, so the text "a""b" gives the cell a"b, and `after`
    // points just past the final quote.
    std::string text;
    for (size_t j = i + 1; j < s.size(); ++j) {
        if (s[j] != '"') {
            text += s[j];
        } else if (j + 1 < s.size() && s[j + 1] == '"') {
            text += '"';
            ++j;
        } else {
            cell = std::move(text);
            after = j + 1;
            return;
        }
    }
}

bool Needs_Quotes(const std::string& cell, const Block_Format& f) {
    // Without quote_any_quote, only a leading quote needs quoting, because the reader treats a
    // quote as opening only at a cell's start.
    if (f.quote_any_quote ? cell.find('"') != std::string::npos : (!cell.empty() && cell.front() == '"'))
        return true;
    return cell.find_first_of("\r\n") != std::string::npos || cell.find(f.delimiter) != std::string::npos;
}

size_t Block_Width(const Cell_Block& block) {
    size_t w = 0;
    for (const auto& row : block) w = std::max(w, row.size());
    return w;
}

}  // namespace

// Empty text sets done_ and so yields no rows, while "\n" alone yields one row of one empty cell.
Row_Reader::Row_Reader(std::string_view s, char delimiter) : delimiter_(delimiter), done_(s.empty()) {
    // One line end at the very end closes the last row; it opens none.
    if (s.ends_with("\r\n"))
        s.remove_suffix(2);
    else if (!s.empty() && Is_Line_End(s.back()))
        s.remove_suffix(1);
    s_ = s;
}

// Cells beyond `max_cells` are not stored; dropped_filled_ records whether any of them held
// non-blank text. Returns false only once the last row has been read.
bool Row_Reader::Next(std::vector<std::string>& row, size_t max_cells) {
    row.clear();
    dropped_filled_ = false;
    if (done_) return false;
    const std::string_view s = s_;
    size_t i = i_;
    for (;;) {
        std::string cell;
        // Text after a closing quote, up to the next separator, is kept as
        // it stands; an unclosed quote leaves `i` on the quote.
        if (i < s.size() && s[i] == '"') Read_Quoted(s, i, cell, i);
        const size_t from = i;
        while (i < s.size() && s[i] != delimiter_ && !Is_Line_End(s[i])) ++i;
        if (row.size() < max_cells) {
            cell.append(s.substr(from, i - from));
            row.push_back(std::move(cell));
        } else if (!Trim_View(cell).empty() || !Trim_View(s.substr(from, i - from)).empty()) {
            dropped_filled_ = true;
        }
        // The end of the text ends both this row and the reader.
        if (i >= s.size()) {
            done_ = true;
            break;
        }
        if (s[i] == delimiter_) {
            ++i;
            continue;
        }
        // "\r\n" is one line end, but "\r" and "\n" each count alone, so "a\r\rb" reads as three
        // rows with an empty one in the middle.
        i += (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
        break;
    }
    i_ = i;
    return true;
}

Cell_Block Parse_Cell_Block(std::string_view s, char delimiter) {
    Cell_Block block;
    if (s.empty()) return block;
    Row_Reader reader(s, delimiter);
    std::vector<std::string> row;
    while (reader.Next(row)) {
        const size_t width = row.size();
        block.push_back(std::move(row));
        row = {};
        row.reserve(width);  // rows are mostly as wide as the one before
    }
    return block;
}

// Every row ends with line_end, the last one included; inner quotes are doubled, so a"b is written
// as "a""b".
std::string Format_Cell_Block(const Cell_Block& block, const Block_Format& format) {
    std::string out;
    for (const auto& row : block) {
        for (size_t k = 0; k < row.size(); ++k) {
            if (k > 0) out += format.delimiter;
            const std::string& cell = row[k];
            if (!Needs_Quotes(cell, format)) {
                out += cell;
                continue;
            }
            out += '"';
            for (char c : cell) {
                if (c == '"') out += '"';
                out += c;
            }
            out += '"';
        }
        out += format.line_end;
    }
    // A lone cell loses its trailing line end, so pasting it elsewhere inserts no line break.
    if (format.bare_single_cell && block.size() == 1 && block.front().size() == 1 && !out.empty())
        out.resize(out.size() - std::string_view(format.line_end).size());
    return out;
}

namespace {

// The item of a fixed list that `upper` (trimmed, upper-cased) names; when
// `index` is given it is looked up there, else the items are scanned.
const std::string* List_Item(const Column_Spec& spec, const std::string& upper,
                             const std::unordered_map<std::string, size_t>* index) {
    if (index) {
        const auto it = index->find(upper);
        return it == index->end() ? nullptr : &spec.choices[it->second];
    }
    for (const std::string& item : spec.choices)
        if (Upper_Ascii_Equals(item, upper)) return &item;
    return nullptr;
}

// Control characters are looked for in the untrimmed text before anything else, and blank text is
// an empty value without a fault. A list item comes back in the list's own spelling, and a check
// value as upper-case Y or N. Free text is measured untrimmed and passed through spec.stored when
// there is one.
Cell_Value Value_Of(const Column_Spec& spec, std::string_view text,
                    const std::unordered_map<std::string, size_t>* index) {
    if (First_Control_Character(text) != std::string_view::npos)
        return {Cell_Fault::Control_Character, std::string()};
    const std::string_view trimmed = Trim_View(text);
    if (trimmed.empty()) return {Cell_Fault::None, std::string()};
    switch (spec.kind) {
        case Editor_Kind::List: {
            const std::string* item = List_Item(spec, Upper_Ascii(trimmed), index);
            if (item) return {Cell_Fault::None, *item};
            return {Cell_Fault::Not_An_Item, std::string()};
        }
        case Editor_Kind::Check: {
            const std::string yn = Upper_Ascii(trimmed);
            if (yn == "Y" || yn == "N") return {Cell_Fault::None, yn};
            return {Cell_Fault::Not_Yes_No, std::string()};
        }
        case Editor_Kind::Text:
        case Editor_Kind::ListFree:
        default:
            if (spec.max_length > 0 && Char_Count(text) > static_cast<size_t>(spec.max_length))
                return {Cell_Fault::Too_Long, std::string()};
            return {Cell_Fault::None, spec.stored ? spec.stored(text) : std::string(text)};
    }
}

}  // namespace

std::string Control_Character_Reason(std::string_view text, const Text_List& texts) {
    const size_t at = First_Control_Character(text);
    // Gives code 0 when the text holds no control character.
    const int code = at == std::string_view::npos ? 0 : static_cast<unsigned char>(text[at]);
    return texts[added_text::Control_Character] + std::to_string(code);
}

Cell_Value Column_Value(const Column_Spec& spec, std::string_view text) {
    return Value_Of(spec, text, nullptr);
}

Column_Checker::Column_Checker(const Column_Spec& spec) : spec_(&spec) {
    // Only list columns get an index; other kinds are checked without one.
    if (spec.kind != Editor_Kind::List) return;
    // The first of items equal but for case wins, as in the scan.
    for (size_t i = 0; i < spec.choices.size(); ++i) items_.emplace(Upper_Ascii(spec.choices[i]), i);
}

Cell_Value Column_Checker::operator()(std::string_view text) const {
    return Value_Of(*spec_, text, spec_->kind == Editor_Kind::List ? &items_ : nullptr);
}

// When the text would come out of Value_Of unchanged (free text, no stored conversion, non-blank,
// no control character, within the length limit), it is moved rather than copied; only then is
// `text` left moved-from.
Cell_Value Column_Checker::Take(std::string& text) const {
    const bool free_text = spec_->kind == Editor_Kind::Text || spec_->kind == Editor_Kind::ListFree;
    if (free_text && !spec_->stored && !Trim_View(text).empty() &&
        First_Control_Character(text) == std::string::npos &&
        (spec_->max_length <= 0 || Char_Count(text) <= static_cast<size_t>(spec_->max_length)))
        return {Cell_Fault::None, std::move(text)};
    return (*this)(std::string_view(text));
}

Cell_Block Copy_Cells(const Table_Model& t, const std::vector<int>& cols, int first_row, int last_row) {
    Cell_Block block;
    // Rows are clamped to 1 through Row_Count - 1, so a first_row of 0 starts at 1. Columns
    // outside 1 through Col_Count - 1 are skipped, so a row can have fewer cells than `cols`.
    first_row = std::max(first_row, 1);
    last_row = std::min(last_row, t.Row_Count() - 1);
    for (int r = first_row; r <= last_row; ++r) {
        std::vector<std::string>& row = block.emplace_back();
        for (int c : cols)
            if (c > 0 && c < t.Col_Count()) row.push_back(t.Cell(c, r));
    }
    return block;
}

Cell_Refusal Paste_Cells(Table_Model& t, const std::vector<int>& cols, int first_row,
                         const Cell_Block& block) {
    // The k-th cell of a row goes to column cols[k]; a row shorter than the block's width leaves
    // its remaining columns untouched.
    if (block.empty()) return {};
    const int height = static_cast<int>(block.size());
    const size_t width = Block_Width(block);
    const bool columns_ok =
        std::all_of(cols.begin(), cols.end(), [&](int c) { return c > 0 && c < t.Col_Count(); });
    // The block must fit below the header row: 3 rows pasted at row 8 of a table whose Row_Count
    // is 10 end at row 10, past the last row 9, and are refused.
    if (cols.empty() || !columns_ok || width > cols.size() || first_row < 1 ||
        first_row + height - 1 > t.Row_Count() - 1)
        return {Cell_Fault::Outside_Table, cols.empty() ? 0 : cols.front(), first_row, std::string()};

    // Every value is checked before the first one is written.
    Cell_Block values(block.size());
    for (int i = 0; i < height; ++i) {
        for (size_t k = 0; k < block[i].size(); ++k) {
            Cell_Value v = Column_Value(t.Column(cols[k]), block[i][k]);
            if (v.fault != Cell_Fault::None) return {v.fault, cols[k], first_row + i, block[i][k]};
            values[i].push_back(std::move(v.text));
        }
    }
    for (int i = 0; i < height; ++i)
        for (size_t k = 0; k < values[i].size(); ++k)
            t.Set_Cell(cols[k], first_row + i, std::move(values[i][k]));
    return {};
}

// Tiles a rectangular block over a selection that is a whole multiple of its size: a 1x2 block [a
// b] over 3 rows and 4 columns gives a b a b on each row.
Cell_Block Fill_Selection(const Cell_Block& block, int rows, int cols) {
    if (block.empty() || rows < 1 || cols < 1) return block;
    const int h = static_cast<int>(block.size());
    const int w = static_cast<int>(block.front().size());
    const bool rectangular = std::all_of(block.begin(), block.end(),
                                         [w](const auto& r) { return static_cast<int>(r.size()) == w; });
    // Any other shape, or a selection equal in size to the block, returns the block unchanged.
    if (!rectangular || w == 0 || rows % h != 0 || cols % w != 0 || (rows == h && cols == w)) return block;
    Cell_Block out(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        out[static_cast<size_t>(r)].reserve(static_cast<size_t>(cols));
        for (int c = 0; c < cols; ++c)
            out[static_cast<size_t>(r)].push_back(
                block[static_cast<size_t>(r % h)][static_cast<size_t>(c % w)]);
    }
    return out;
}

// Each pair is (column, row); pairs outside the data cells are skipped without a fault.
void Clear_Cells(Table_Model& t, const std::vector<std::pair<int, int>>& cells) {
    for (const auto& [c, r] : cells)
        if (c > 0 && c < t.Col_Count() && r > 0 && r < t.Row_Count()) t.Set_Cell(c, r, std::string());
}

std::string Refusal_Text(const Table_Model& t, const Cell_Refusal& r, int lead, const Text_List& texts) {
    // Built from the lead text, the row number and the column's title from row 0; a column outside
    // the table adds no title.
    std::string s = texts[lead] + std::to_string(r.row) + texts[added_text::Refused_Column];
    if (r.col >= 0 && r.col < t.Col_Count()) s += t.Cell(r.col, 0);
    switch (r.fault) {
        case Cell_Fault::Not_An_Item:
            return s + texts[added_text::Not_A_List_Item] + r.text;
        case Cell_Fault::Not_Yes_No:
            return s + texts[added_text::Only_Yes_No] + r.text;
        case Cell_Fault::Too_Long:
            // For a text too long, the column's length limit is shown, not the text that was
            // refused.
            return s + texts[added_text::Too_Long_For_Column] + std::to_string(t.Column(r.col).max_length);
        case Cell_Fault::Outside_Table:
            return s + texts[added_text::Block_Does_Not_Fit];
        case Cell_Fault::Control_Character:
            return s + Control_Character_Reason(r.text, texts);
        case Cell_Fault::None:
        default:
            return s;
    }
}

}  // namespace ks
