/*
 * Tests the clipboard layer of the grids: turning tab-separated spreadsheet text into a Cell_Block
 * and back, checking one raw entry against a column's kind, copying and pasting blocks between a
 * Table_Model and such blocks, clearing cells, wording refusals and tiling a block over a
 * selection. Parsing and formatting are checked against each other, so a formatted block must
 * parse back unchanged. Paste is all or nothing: a refused block leaves every cell as it was and
 * returns a Cell_Refusal naming the first faulty cell in table coordinates. Table() builds the
 * shared grid that the copy, paste, clear and refusal tests start from.
 */
#include "tables/grid_clipboard.h"

#include <gtest/gtest.h>

#include "texts/text_table.h"

namespace ks {
namespace {

using Block = Cell_Block;

// name is streamed with every failed expectation so the failing case can be told apart.
struct Parse_Case {
    const char* name;
    std::string text;
    Block block;
};

// The cases fix the rules: a tab splits cells, LF, CRLF or a lone CR ends a row, and only one
// trailing line end is dropped. A cell that opens with a quote which later closes may hold tabs
// and line ends, with a doubled quote for one quote. A quote elsewhere in a cell, or one that
// never closes, stays plain text.
TEST(GridClipboard, ParsesSpreadsheetText) {
    const std::vector<Parse_Case> cases = {
        {"empty", "", {}},
        {"one cell", "a", {{"a"}}},
        {"LF rows, trailing LF dropped", "a\tb\nc\td\n", {{"a", "b"}, {"c", "d"}}},
        {"CRLF rows", "a\tb\r\nc\td\r\n", {{"a", "b"}, {"c", "d"}}},
        {"no line end at the end", "a\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"lone CR", "a\rb", {{"a"}, {"b"}}},
        {"only a line end is one empty cell", "\n", {{""}}},
        {"only one trailing line end dropped", "a\n\n", {{"a"}, {""}}},
        {"empty cells kept", "a\t\tb\t", {{"a", "", "b", ""}}},
        {"blanks kept", " a \t b", {{" a ", " b"}}},
        {"quoted tab", "\"x\ty\"\tz", {{"x\ty", "z"}}},
        {"quoted line ends", "\"l1\nl2\"\tb\r\n\"c\r\nd\"\te\r\n", {{"l1\nl2", "b"}, {"c\r\nd", "e"}}},
        {"doubled quote", "\"say \"\"hi\"\"\"\t1", {{"say \"hi\"", "1"}}},
        {"quote inside a cell is plain", "5\" pipe\tx", {{"5\" pipe", "x"}}},
        {"text after a closing quote", "\"ab\"cd\te", {{"abcd", "e"}}},
        {"unclosed quote is plain", "\"abc\tdef\nx", {{"\"abc", "def"}, {"x"}}},
        {"ragged rows", "a\tb\tc\nd\n", {{"a", "b", "c"}, {"d"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse_Cell_Block(c.text), c.block) << c.name;
}

// Each case is checked twice: the exact formatted text, then a round trip through
// Parse_Cell_Block. Every row of a block of more than one cell ends with LF, while a single cell
// stays bare. A cell holding a tab or line end, or opening with a quote, is quoted with its quotes
// doubled, but a quote inside a cell is left alone.
TEST(GridClipboard, FormatsBlocksThatParseBackTheSame) {
    const std::vector<std::pair<Block, std::string>> cases = {
        {{{"a", "b"}, {"c", "d"}}, "a\tb\nc\td\n"},
        {{{"Beta"}}, "Beta"},  // one cell: bare, for a text field
        {{{"x\ty"}}, "\"x\ty\""},
        {{{"\"q", "r\"s"}}, "\"\"\"q\"\tr\"s\n"},
        {{{"l1\nl2", ""}, {"", ""}}, "\"l1\nl2\"\t\n\t\n"},
        {{{"a"}, {""}}, "a\n\n"},
        {{{""}, {"b"}}, "\nb\n"},
    };
    for (const auto& [block, text] : cases) {
        EXPECT_EQ(Format_Cell_Block(block), text);
        // For {{"a"}, {""}} the text "a\n\n" ends in two LFs, and the parser drops only one, which
        // gives back the empty last row.
        EXPECT_EQ(Parse_Cell_Block(Format_Cell_Block(block)), block) << text;
    }
}

// A max_length of 0 sets no limit: the 300-character entry in the text case passes.
Column_Spec Spec(Editor_Kind kind, int max_length = 0, std::vector<std::string> items = {}) {
    return Column_Spec{kind, max_length, std::move(items)};
}

// A list entry is trimmed, matched without regard to case and stored in the list's spelling, and a
// blank entry becomes empty without a fault. A check entry takes Y or N in either case and is
// stored upper case. Text is kept untrimmed, and its length is counted in characters, not bytes. A
// ListFree column takes free text but still applies its maximum, so "Write" is refused at 4. A
// control character is refused in every kind, even a trailing CR or LF that trimming would
// otherwise remove.
TEST(GridClipboard, ColumnRules) {
    const Column_Spec list = Spec(Editor_Kind::List, 0, {"No", "0", "1", "12", "123", "Swap All"});
    const Column_Spec check = Spec(Editor_Kind::Check);
    const Column_Spec text5 = Spec(Editor_Kind::Text, 5);
    const Column_Spec free4 = Spec(Editor_Kind::ListFree, 4, {"Read", "Write"});
    const Column_Spec text = Spec(Editor_Kind::Text);
    struct Case {
        const Column_Spec* spec;
        std::string in;
        Cell_Fault fault;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {&list, "123", Cell_Fault::None, "123"},
        {&list, " 12 ", Cell_Fault::None, "12"},
        {&list, "swap all", Cell_Fault::None, "Swap All"},
        {&list, "no", Cell_Fault::None, "No"},
        {&list, "3", Cell_Fault::Not_An_Item, ""},
        {&list, "1234", Cell_Fault::Not_An_Item, ""},
        {&list, "Swap", Cell_Fault::Not_An_Item, ""},
        {&list, "", Cell_Fault::None, ""},
        {&list, "  ", Cell_Fault::None, ""},
        {&check, "Y", Cell_Fault::None, "Y"},
        {&check, " n", Cell_Fault::None, "N"},
        {&check, "y", Cell_Fault::None, "Y"},
        {&check, "", Cell_Fault::None, ""},
        {&check, "1", Cell_Fault::Not_Yes_No, ""},
        {&check, "Yes", Cell_Fault::Not_Yes_No, ""},
        {&text5, "abcde", Cell_Fault::None, "abcde"},
        {&text5, "abcdef", Cell_Fault::Too_Long, ""},
        {&text5, "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC", Cell_Fault::None,
         "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F\xE2\x82\xAC"},  // five characters, eleven bytes
        {&text5, " ab ", Cell_Fault::None, " ab "},
        {&free4, "Wr5", Cell_Fault::None, "Wr5"},
        {&free4, "Write", Cell_Fault::Too_Long, ""},
        {&text, std::string(300, 'x'), Cell_Fault::None, std::string(300, 'x')},
        {&text, std::string("a\0b", 3), Cell_Fault::Control_Character, ""},
        {&text5, "a\x1b[2J", Cell_Fault::Control_Character, ""},
        {&check, "Y\r", Cell_Fault::Control_Character, ""},
        {&list, "12\n", Cell_Fault::Control_Character, ""},
    };
    for (const auto& c : cases) {
        const Cell_Value v = Column_Value(*c.spec, c.in);
        EXPECT_EQ(v.fault, c.fault) << c.in;
        // The stored text is compared only when there is no fault, because these cases state no
        // text for a refused value.
        if (c.fault == Cell_Fault::None) {
            EXPECT_EQ(v.text, c.stored) << c.in;
        }
    }
}

// Columns: 1 yes/no, 2 text of at most 5, 3 fixed list, 4 list with free
// text, 5 plain text; four data rows, row r holding "Y","t<r>","Alpha","Read","p<r>".
Table_Model Table() {
    // Column 0 has a spec too, for the Nr column, so the six specs cover the row numbers and the
    // five data columns.
    std::vector<Column_Spec> cols = {Spec(Editor_Kind::Text),
                                     Spec(Editor_Kind::Check),
                                     Spec(Editor_Kind::Text, 5),
                                     Spec(Editor_Kind::List, 0, {"Alpha", "Beta", "Gamma"}),
                                     Spec(Editor_Kind::ListFree, 0, {"Read", "Write"}),
                                     Spec(Editor_Kind::Text)};
    // The row count includes header row 0, so 5 gives data rows 1 to 4.
    Table_Model t(5, std::move(cols));
    const char* headers[] = {"Nr", "Enable", "Name", "Greek", "Mode", "Note"};
    for (int c = 0; c < 6; ++c) t.Set_Cell(c, 0, headers[c]);
    for (int r = 1; r <= 4; ++r) {
        const std::string n = std::to_string(r);
        t.Set_Cell(1, r, "Y");
        t.Set_Cell(2, r, "t" + n);
        t.Set_Cell(3, r, "Alpha");
        t.Set_Cell(4, r, "Read");
        t.Set_Cell(5, r, "p" + n);
    }
    return t;
}

// Takes all six columns from row 0 to the last row, so a test can compare a table before and after
// a paste that should change nothing.
Block All_Cells(const Table_Model& t) { return Copy_Cells(t, {0, 1, 2, 3, 4, 5}, 0, t.Row_Count() - 1); }

TEST(GridClipboard, CopiesTheGivenColumnsAndRows) {
    const Table_Model t = Table();
    // Both row bounds are inclusive: rows 2 to 3 give two rows.
    EXPECT_EQ(Copy_Cells(t, {2, 3}, 2, 3), (Block{{"t2", "Alpha"}, {"t3", "Alpha"}}));
    // Columns in the given order, header row and row numbers never.
    EXPECT_EQ(Copy_Cells(t, {5, 0, 1}, 0, 1), (Block{{"p1", "Y"}}));
    // A one-row block of several cells still ends with LF when formatted.
    EXPECT_EQ(Format_Cell_Block(Copy_Cells(t, {1, 2, 3, 4, 5}, 4, 4)), "Y\tt4\tAlpha\tRead\tp4\n");
}

TEST(GridClipboard, PastesAWholeBlockWithStoredSpellings) {
    Table_Model t = Table();
    // Two rows pasted at row 2 land in rows 2 and 3. "n", "beta" and "GAMMA" are stored as "N",
    // "Beta" and "Gamma", "free" is taken as it is in the ListFree column, the empty cell empties
    // the Name of row 3, and the quoted "q;r" loses its quotes.
    const Block block = Parse_Cell_Block("n\tab\tbeta\tWrite\tx y\r\nY\t\tGAMMA\tfree\t\"q;r\"\r\n");
    // A paste that succeeds returns a Cell_Refusal that tests as false.
    EXPECT_FALSE(Paste_Cells(t, {1, 2, 3, 4, 5}, 2, block));
    EXPECT_EQ(Copy_Cells(t, {1, 2, 3, 4, 5}, 1, 4), (Block{{"Y", "t1", "Alpha", "Read", "p1"},
                                                           {"N", "ab", "Beta", "Write", "x y"},
                                                           {"Y", "", "Gamma", "free", "q;r"},
                                                           {"Y", "t4", "Alpha", "Read", "p4"}}));
}

// Block columns map in order onto the given column list, so hidden column 3 is skipped. The
// one-cell second row writes only column 2, and columns 4 and 5 of row 4 keep their values.
TEST(GridClipboard, PasteSkipsColumnsNotGivenAndKeepsCellsPastAShortRow) {
    Table_Model t = Table();
    // Column 3 hidden: block columns go to 2 and 4.
    EXPECT_FALSE(Paste_Cells(t, {2, 4, 5}, 3, Parse_Cell_Block("a\tb\tc\nd\n")));
    EXPECT_EQ(Copy_Cells(t, {2, 3, 4, 5}, 3, 4),
              (Block{{"a", "Alpha", "b", "c"}, {"d", "Alpha", "Read", "p4"}}));
}

// Faults of cell content report the first faulty cell in row order, as "Delta" in row 2 wins over
// "Epsilon" in row 3. A block that runs past the last row or column is reported at the cell the
// paste starts from, with empty text.
TEST(GridClipboard, RefusedBlockChangesNothingAndNamesTheFirstCell) {
    struct Case {
        const char* name;
        std::vector<int> cols;
        int row;
        std::string text;
        Cell_Refusal expected;
    };
    const std::vector<Case> cases = {
        {"list item", {2, 3}, 1, "a\tBeta\nb\tDelta\nc\tEpsilon\n", {Cell_Fault::Not_An_Item, 3, 2, "Delta"}},
        {"yes/no", {1, 2}, 3, "Y\tok\n1\tok\n", {Cell_Fault::Not_Yes_No, 1, 4, "1"}},
        {"length", {2}, 1, "abc\nabcdef\n", {Cell_Fault::Too_Long, 2, 2, "abcdef"}},
        {"past the last row", {5}, 3, "a\nb\nc\n", {Cell_Fault::Outside_Table, 5, 3, ""}},
        {"past the last column", {4, 5}, 1, "Read\tx\ty\n", {Cell_Fault::Outside_Table, 4, 1, ""}},
        {"ragged row past the last column", {4, 5}, 1, "a\nb\tc\td\n", {Cell_Fault::Outside_Table, 4, 1, ""}},
        {"control character",
         {2, 5},
         2,
         "ab\tx\nc\x1b"
         "d\ty\n",
         {Cell_Fault::Control_Character, 2, 3,
          "c\x1b"
          "d"}},
        {"NUL",
         {5},
         1,
         std::string("x\ny\0z\n", 6),
         {Cell_Fault::Control_Character, 5, 2, std::string("y\0z", 3)}},
    };
    // Each case builds a fresh table, so a wrongly written cell of one case cannot hide behind
    // another.
    for (const auto& c : cases) {
        Table_Model t = Table();
        const Block before = All_Cells(t);
        const Cell_Refusal r = Paste_Cells(t, c.cols, c.row, Parse_Cell_Block(c.text));
        EXPECT_EQ(r.fault, c.expected.fault) << c.name;
        EXPECT_EQ(r.col, c.expected.col) << c.name;
        EXPECT_EQ(r.row, c.expected.row) << c.name;
        EXPECT_EQ(r.text, c.expected.text) << c.name;
        EXPECT_EQ(All_Cells(t), before) << c.name;
    }
}

// Clear_Cells takes (column, row) pairs. Row numbers (0, 3) and the header (2, 0) stay as they
// are, while a check or list cell becomes empty even though "" is no list item.
TEST(GridClipboard, ClearMakesEveryKindEmpty) {
    Table_Model t = Table();
    Clear_Cells(t, {{1, 2}, {3, 2}, {0, 3}, {2, 0}, {5, 4}});
    EXPECT_EQ(Copy_Cells(t, {1, 2, 3, 4, 5}, 2, 2), (Block{{"", "t2", "", "Read", "p2"}}));
    EXPECT_FALSE(t.Is_Yes(1, 2));
    EXPECT_EQ(t.Cell(0, 3), "3");
    EXPECT_EQ(t.Cell(2, 0), "Name");
    EXPECT_EQ(t.Cell(5, 4), "");
}

// The number passed chooses the opening sentence, as 1108 and 1114 show. Each message then gives
// the row, the column's header from row 0, the reason and a detail: the refused text, the column's
// maximum for Too_Long, nothing for Outside_Table, or the character's code for a control
// character.
TEST(GridClipboard, RefusalTextNamesRowColumnAndWhy) {
    Text_List texts;
    texts.Load_Default_Texts();
    const Table_Model t = Table();
    EXPECT_EQ(Refusal_Text(t, {Cell_Fault::Not_An_Item, 3, 2, "Delta"}, 1108, texts),
              "Nothing was pasted. Row 2, column Greek: not an item of the list: Delta");
    EXPECT_EQ(Refusal_Text(t, {Cell_Fault::Too_Long, 2, 4, "abcdef"}, 1108, texts),
              "Nothing was pasted. Row 4, column Name: longer than the column's maximum length: 5");
    EXPECT_EQ(Refusal_Text(t, {Cell_Fault::Not_Yes_No, 1, 1, "1"}, 1108, texts),
              "Nothing was pasted. Row 1, column Enable: only Y or N fits this column: 1");
    EXPECT_EQ(Refusal_Text(t, {Cell_Fault::Outside_Table, 4, 3, ""}, 1108, texts),
              "Nothing was pasted. Row 3, column Mode: the copied block does not fit into the table from "
              "this cell");
    EXPECT_EQ(Refusal_Text(t, {Cell_Fault::Control_Character, 5, 2, std::string("a\0b", 3)}, 1108, texts),
              "Nothing was pasted. Row 2, column Note: a control character, which the table's file cannot "
              "hold, code 0");
    EXPECT_EQ(Refusal_Text(t, {Cell_Fault::Not_An_Item, 3, 1, "Delt"}, 1114, texts),
              "Typed entry not taken, the cell keeps its value. Row 1, column Greek: not an item of the "
              "list: Delt");
}

// Fill_Selection(block, rows, cols) tiles the block only when its row count and column count each
// divide the selection's: a 1 by 2 block fills 2 by 4 as two copies across each of two rows.
TEST(GridClipboard, ABlockThatDividesTheSelectionFillsIt) {
    const Cell_Block one = {{"v"}};
    const Cell_Block pair = {{"a", "b"}};
    EXPECT_EQ(Fill_Selection(one, 2, 3), (Cell_Block{{"v", "v", "v"}, {"v", "v", "v"}}));
    EXPECT_EQ(Fill_Selection(pair, 2, 4), (Cell_Block{{"a", "b", "a", "b"}, {"a", "b", "a", "b"}}));
    // Not a divisor, a ragged block, a one-cell selection: pasted as it is.
    EXPECT_EQ(Fill_Selection(pair, 2, 3), pair);
    EXPECT_EQ(Fill_Selection(Cell_Block{{"a", "b"}, {"c"}}, 4, 2), (Cell_Block{{"a", "b"}, {"c"}}));
    EXPECT_EQ(Fill_Selection(pair, 1, 1), pair);
}

}  // namespace
}  // namespace ks
