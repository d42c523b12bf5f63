// Hostile files for the CSV and ETS imports, one case a line: the file, what
// the import says (its first fault, or the rows it placed), and that a
// refused file leaves the table exactly as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/english_texts.h"
#include "support/knx_rules.h"
#include "support/text_encodings.h"
#include "tables/ets_import.h"
#include "tables/knx_table.h"
#include "tables/table_csv.h"
#include "texts/text_table.h"

namespace ks {
namespace {

// Every case reads the same KNX access table afresh through this accessor, and its List(0) is the
// list that the exports and imports below work on.
const Table_Access& Knx() { return KNX_SetAccess_Table(); }

// Grid 0 of the result holds `rules` rules that are valid and numbered from 1. Every case in this
// file imports into that grid.
std::vector<Table_Model> Knx_Grids(int rules) { return test::Valid_Knx_Grids(rules); }

// An export of `rules` valid rules without its mark, with `edit` applied to
// the text: "from" replaced by "to" (the first time).
std::string Rules_Csv(int rules, const std::string& from = {}, const std::string& to = {}) {
    // The export begins with a three-byte UTF-8 mark. Cutting it lets a case put its own mark in
    // front or encode the text anew.
    std::string csv = List_To_Csv(Knx().List(0), Knx_Grids(rules)[0]).substr(3);
    // Only the first occurrence is edited, so `from` must occur in the export. The cases pick
    // their texts with that in mind, for example "rule 1" in the first rule's Mnemonic.
    if (!from.empty()) csv.replace(csv.find(from), from.size(), to);
    return csv;
}
// An export of zero rules is the header line alone. Any `Rules_Csv(n)` therefore starts with these
// bytes, and the rest of it is the n rule lines.
const std::string kHeader = Rules_Csv(0);

std::string Utf16_Le_Without_Mark(const std::string& utf8) {
    // Little-endian UTF-16 starts with a two-byte mark, and it is cut here. The import must then
    // recognise the encoding from the text alone; the "UTF-16 without mark" case expects two rows
    // placed.
    return test::Encode_Text(utf8, test::Text_Encoding::Utf16_Le).substr(2);
}

std::string Utf32_Le_With_Mark(const std::string& ascii) {
    // FF FE 00 00 is the little-endian UTF-32 byte order mark. Each ASCII character then takes
    // four bytes, low byte first, so "A" becomes 'A',0,0,0.
    std::string out("\xFF\xFE\0\0", 4);
    for (const char c : ascii) out += std::string(1, c) + std::string(3, '\0');
    return out;
}

// The result is the header followed by KNX_Rows + 1 copies of one rule line, which is one row more
// than the table can hold.
std::string Rows_Over_Capacity() {
    std::string csv = kHeader;
    // Both exports share the same header, so the bytes after it are exactly the one rule line.
    const std::string row = Rules_Csv(1).substr(kHeader.size());
    for (int i = 0; i <= KNX_Rows; ++i) csv += row;
    return csv;
}

// Each value of this struct describes one hostile file. When a field is left out, the case runs in
// Replace mode and an empty result is not allowed.
struct Csv_Case {
    const char* name;
    std::string bytes;
    // The first fault, or "" when the import goes through.
    std::string refusal;
    // This count is compared against both the import's count and the list length afterwards.
    int placed = 0;  // rows placed when it goes through
    // In Replace mode the placed rows take the place of the two starting rules.
    Import_Mode mode = Import_Mode::Replace;
    // When this is true, a file with no rows may empty the table. Without it, such a file is
    // refused.
    bool allow_empty = false;
};

TEST(ImportRefusals, HostileCsvFilesAreRefusedAndChangeNothing) {
    // The cases fall into groups. Some header changes are accepted: a doubled mark, a trailing
    // no-break space, lower case. Misspelt, duplicated or missing columns are refused. Control
    // characters are refused with their code, and a blank after a number is refused. Foreign
    // encodings and oversize files are refused. Addresses are parsed even on disabled rules. The
    // import also takes off the formula guard.
    const std::vector<Csv_Case> cases = {
        {"no known column", "hello world\r\n",
         "No column of the file is a column of this list; the header row holds: hello world"},
        {"header only", kHeader, "The file holds no rows to import"},
        {"header and blank lines", kHeader + "\r\n  \r\n,,,,\r\n \t,\r\n",
         "The file holds no rows to import"},
        {"header only, appended", kHeader, "The file holds no rows to import", 0, Import_Mode::Append},
        {"header only, emptying allowed", kHeader, "", 0, Import_Mode::Replace, true},
        {"Enable with a doubled mark", "\xEF\xBB\xBF\xEF\xBB\xBF" + Rules_Csv(1), "", 1},
        {"Enable with a trailing no-break space", Rules_Csv(1, "Enable", "Enable\xC2\xA0"), "", 1},
        {"header in lower case", Rules_Csv(1, "Source_Address", "source_address"), "", 1},
        {"Enable misspelt", Rules_Csv(1, "Enable", "Enabel"), "Not a column of this list: Enabel"},
        {"Enable missing", Rules_Csv(1, "Enable,", "Comment,"), "Not a column of this list: Comment"},
        {"only the key column missing", Rules_Csv(1, "Source_Address,", ""),
         "A column that has no value to fill in is missing from the file: Source_Address"},
        {"a column named twice", Rules_Csv(1, "Mnemonic", "Source_Address"),
         "A column named twice in the header row: Source_Address"},
        {"key column missing", "Mnemonic,Destination_Address\r\nx,1/2/3\r\n",
         "A column that has no value to fill in is missing from the file: Enable"},
        {"a NUL inside a cell", Rules_Csv(1, "rule 1", std::string("a\0b", 3)),
         "CSV row 2, column Mnemonic: a control character, which the table's file cannot hold, code 0"},
        {"a NUL after an address", Rules_Csv(1, "1.1.1,", std::string("1.1.20\0,", 8)),
         "CSV row 2, column Source_Address: a control character, which the table's file cannot hold, code 0"},
        {"an escape", Rules_Csv(1, "rule 1", "a\x1b[2J"),
         "CSV row 2, column Mnemonic: a control character, which the table's file cannot hold, code 27"},
        {"a line break inside quotes", Rules_Csv(1, "rule 1", "\"a\r\nb\""),
         "CSV row 2, column Mnemonic: a control character, which the table's file cannot hold, code 13"},
        {"a cell past the header", Rules_Csv(1, "rule 1", "rule 1,extra"),
         "CSV row 2: Not a column of this list: #20"},
        {"a blank after a number", Rules_Csv(1, "No,2,", "No,2 ,"),
         "CSV row 2, column Length: Error row 1!! [KNX in Write] Length must be between 1 and 14 (the text "
         "has a "
         "blank after the number)"},
        {"a blank before a number", Rules_Csv(1, "No,2,", "No, 2,"), "", 1},
        {"hexadecimal and sign", Rules_Csv(1, "No,2,", "No,+x2,"), "", 1},
        {"UTF-16 without mark", Utf16_Le_Without_Mark(Rules_Csv(2)), "", 2},
        {"UTF-32", Utf32_Le_With_Mark(Rules_Csv(1)), "The file's text encoding cannot be read: UTF-32"},
        {"more rows than the table", Rows_Over_Capacity(),
         "The file holds more rows than the table: it holds 1024 rows"},
        {"larger than the limit", kHeader + std::string(Import_Byte_Limit, ','),
         "The file is larger than any table's rows can be, more bytes than 67108864"},
        // Rule 1 disabled: the validation does not look at it, the import does.
        {"impossible group address, rule disabled",
         Rules_Csv(1, "Y,1.1.1,1/2/1,", "N,1.1.1,99999/99999/99999,"),
         "CSV row 2, column Destination_Address: not a KNX group address: 99999/99999/99999"},
        {"group address parts out of range, rule disabled",
         Rules_Csv(1, "Y,1.1.1,1/2/1,", "N,1.1.1,32/8/256,"),
         "CSV row 2, column Destination_Address: not a KNX group address: 32/8/256"},
        {"impossible individual address, rule disabled", Rules_Csv(1, "Y,1.1.1,", "N,1.16.1,"),
         "CSV row 2, column Source_Address: not a KNX individual address: 1.16.1"},
        {"impossible individual destination, rule disabled",
         Rules_Csv(1, "Y,1.1.1,1/2/1,", "N,1.1.1,1.1.256,"),
         "CSV row 2, column Destination_Address: not a KNX individual address: 1.1.256"},
        {"a note for an address, rule disabled", Rules_Csv(1, "Y,1.1.1,1/2/1,", "N,1.1.1,later,"), "", 1},
        {"formula guard taken off", Rules_Csv(1, "rule 1", "'=HYPERLINK(\"\"x\"\")"), "", 1},
    };
    // Every case starts from the same two valid rules, so a refusal can be checked against an
    // exact copy.
    for (const Csv_Case& c : cases) {
        std::vector<Table_Model> grids = Knx_Grids(2);
        const std::vector<Table_Model> before = grids;
        Import_Options o;
        o.mode = c.mode;
        o.allow_empty = c.allow_empty;
        // The CSV is first split into rows for List(0). Those rows are then imported into grid 0,
        // with '.' as the separator argument.
        const Import_Result r =
            Import_Into_Grids(Knx(), grids, 0, Csv_To_Rows(Knx().List(0), c.bytes).rows, o, '.');
        // When a file goes through in Replace mode, the list length must equal the placed count.
        // For example, "header only, emptying allowed" leaves a list of 0 rows, not the 2 it
        // started with.
        if (c.refusal.empty()) {
            EXPECT_TRUE(r.faults.empty()) << c.name << ": " << test::English(r.faults);
            EXPECT_EQ(r.count, c.placed) << c.name;
            EXPECT_EQ(List_Length(Knx().List(0), grids[0]), c.placed) << c.name;
        } else {
            // A fatal assertion here ends the whole test at the first case that is wrongly
            // accepted.
            ASSERT_FALSE(r.faults.empty()) << c.name;
            // Only the first fault is compared. Any faults after it are not checked here.
            EXPECT_EQ(test::English_Lines(r.faults).front(), c.refusal) << c.name;
            // A refused file must leave grid 0 exactly as it was before the import.
            EXPECT_TRUE(Same_Data(grids[0], before[0])) << c.name << ": the table changed";
        }
    }
}

// If the garbled name were not matched to Enable, the rule's "N" would not reach the grid. A
// KNX_Access_Row's Enable defaults to "Y".
TEST(ImportRefusals, GarbledHeadersNeverTurnRulesOn) {
    // Rules written disabled stay disabled, whatever blanks the header carries.
    const std::string csv = Rules_Csv(1, "Enable",
                                      "\xC2\xA0"
                                      "enable\xEF\xBB\xBF ");
    std::string disabled = csv;
    // The first "\r\nY," is the start of the first rule line. Adding 2 skips the line break, so
    // that rule's Enable changes from Y to N.
    disabled.replace(disabled.find("\r\nY,") + 2, 1, "N");
    std::vector<Table_Model> grids = Make_Grids(Knx(), "");
    Import_Options o;
    const Import_Result r =
        Import_Into_Grids(Knx(), grids, 0, Csv_To_Rows(Knx().List(0), disabled).rows, o, '.');
    ASSERT_TRUE(r.faults.empty()) << test::English(r.faults);
    // Grid row 1 holds the first rule, because row 0 of a grid sits above the rules.
    EXPECT_EQ(grids[0].Cell(Knx().List(0).enable_col, 1), "N");
}

// A save writes rules only up to the first empty key. Rows appended after the rule in row 3 would
// therefore be lost on the next save. Each incoming row is refused with its own fault, and the
// table stays as it was.
TEST(ImportRefusals, RowsAfterAnEmptyKeyAreRefusedByRow) {
    // Row 2 has an empty key, row 3 holds data: the list ends at row 1.
    std::vector<Table_Model> grids = Knx_Grids(3);
    // Emptying the key of grid row 2 leaves row 1 as the last rule that a save keeps. Row 3 still
    // holds data after the gap.
    grids[0].Set_Cell(Knx().List(0).key_col, 2, "");
    const std::vector<Table_Model> before = grids;
    Import_Options o;
    o.mode = Import_Mode::Append;
    const Import_Result r =
        Import_Into_Grids(Knx(), grids, 0, Csv_To_Rows(Knx().List(0), Rules_Csv(2)).rows, o, '.');
    EXPECT_EQ(
        test::English_Lines(r.faults),
        (std::vector<std::string>{
            "CSV row 2: the next save would drop this row: an empty key ends the list after table row 1",
            "CSV row 3: the next save would drop this row: an empty key ends the list after table row 1"}));
    // Because every row was refused, the grid with its gap is unchanged.
    EXPECT_TRUE(Same_Data(grids[0], before[0]));

    // ETS rules are appended the same way.
    const Ets_Rules rules =
        KNX_Rules_From_Ets(Read_Ets_Export("Group name,Address\r\nLamp,1/2/3\r\n"), "1.1.9", "N");
    // The grid is unchanged after the refused CSV import, and `o` still selects Append mode.
    const Import_Result e = Import_Into_Grids(Knx(), grids, 0, rules.rows, o, '.');
    EXPECT_EQ(
        test::English_Lines(e.faults),
        std::vector<std::string>{
            "ETS row 2: the next save would drop this row: an empty key ends the list after table row 1"});
}

// A cell that cannot be read, such as a Priority outside the list, is reported in the same list as
// a validation fault. The faults come in row order.
TEST(ImportRefusals, CellFaultsAndValidationFaultsAreListedTogether) {
    // Row 2: not a priority; row 3: a length the validation refuses.
    std::string csv = Rules_Csv(2, "Normal", "Urgently");
    // The text replaced is the 14 characters of "No,2,,0,rule 2". It sets the second rule's Length
    // to 20, which is past 14. The validation counts table rows, so it says "row 2" while the CSV
    // row is 3.
    csv.replace(csv.find("No,2,,0,rule 2"), 14, "No,20,,0,rule 2");
    std::vector<Table_Model> grids = Make_Grids(Knx(), "");
    // With `{}` the options are the defaults, so the mode is Replace.
    const Import_Result r = Import_Into_Grids(Knx(), grids, 0, Csv_To_Rows(Knx().List(0), csv).rows, {}, '.');
    EXPECT_EQ(test::English_Lines(r.faults),
              (std::vector<std::string>{
                  "CSV row 2, column Priority: not an item of the list: Urgently",
                  "CSV row 3, column Length: Error row 2!! [KNX in Write] Length must be between 1 and 14"}));
}

// Each value of this struct is one ETS export. It is turned into rules, and those rules are
// appended to two existing rules.
struct Ets_Case {
    const char* name;
    std::string bytes;
    std::string refusal;  // the first fault, or "" when the rules are placed
    int placed = 0;
};

// The highest parts that are accepted are 31/7/255 and 0/2047. 1/2048 is refused. Main and middle
// group rows such as 1/-/- are counted as skipped rather than imported.
TEST(ImportRefusals, HostileEtsExportsAreRefusedAndChangeNothing) {
    const std::vector<Ets_Case> cases = {
        {"header only", "Group name,Address,DatapointType\r\n", "The file holds no rows to import"},
        {"main and middle groups only", "Group name;Address\r\nMain;1/-/-\r\nMiddle;1/2/-\r\n",
         "The file holds no rows to import; rows skipped: 2"},
        {"impossible three-level address", "Group name,Address\r\nA,99999/99999/99999\r\nB,1/2/3\r\n",
         "ETS row 2, column Destination_Address: not a KNX group address: 99999/99999/99999"},
        {"out of range parts", "Group name,Address\r\nA,32/8/256\r\n",
         "ETS row 2, column Destination_Address: not a KNX group address: 32/8/256"},
        {"two-level address out of range", "Group name,Address\r\nA,1/2048\r\n",
         "ETS row 2, column Destination_Address: not a KNX group address: 1/2048"},
        {"a control character in a name",
         "Group name,Address\r\n\"A\x01"
         "B\",1/2/3\r\n",
         "ETS row 2, column Mnemonic: a control character, which the table's file cannot hold, code 1"},
        {"UTF-32", Utf32_Le_With_Mark("Group name,Address\r\nA,1/2/3\r\n"),
         "The file's text encoding cannot be read: UTF-32"},
        {"good rules", "Group name,Address\r\nA,1/2/3\r\nB,31/7/255\r\nC,0/2047\r\n", "", 3},
    };
    for (const Ets_Case& c : cases) {
        // As in the CSV test, a refused case compares grid 0 with this copy. This test checks only
        // the count, not the list length.
        std::vector<Table_Model> grids = Knx_Grids(2);
        const std::vector<Table_Model> before = grids;
        // Read_Ets_Export parses the bytes first. KNX_Rules_From_Ets then builds rows in the same
        // shape as the CSV rows.
        const Ets_Rules rules = KNX_Rules_From_Ets(Read_Ets_Export(c.bytes), "1.1.9", "N");
        Import_Options o;
        o.mode = Import_Mode::Append;
        const Import_Result r = Import_Into_Grids(Knx(), grids, 0, rules.rows, o, '.');
        if (c.refusal.empty()) {
            EXPECT_TRUE(r.faults.empty()) << c.name << ": " << test::English(r.faults);
            EXPECT_EQ(r.count, c.placed) << c.name;
        } else {
            ASSERT_FALSE(r.faults.empty()) << c.name;
            EXPECT_EQ(test::English_Lines(r.faults).front(), c.refusal) << c.name;
            EXPECT_TRUE(Same_Data(grids[0], before[0])) << c.name << ": the table changed";
        }
    }
}

TEST(ImportRefusals, TheFormulaGuardIsExactlyUndone) {
    struct Case {
        const char* cell;
        const char* written;
    };
    const Case cases[] = {
        {"=1+1", "'=1+1"},    {"+x", "'+x"},   {"-x", "'-x"},        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tx", "'\tx"},      {"'=x", "''=x"}, {"''-y", "'''-y"},    {"-12", "-12"},
        {"+3,5", "+3,5"},     {"-", "'-"},     {"'plain", "'plain"}, {"", ""},
        {"1.1.20", "1.1.20"}, {"-1.", "'-1."},
    };
    // Each pair is checked in both directions. So unguarding a guarded text gives it back exactly,
    // for example "''=x" back to "'=x".
    for (const Case& c : cases) {
        EXPECT_EQ(Guard_Formula(c.cell), c.written) << c.cell;
        EXPECT_EQ(Unguard_Formula(c.written), c.cell) << c.cell;
    }
}

}  // namespace
}  // namespace ks
