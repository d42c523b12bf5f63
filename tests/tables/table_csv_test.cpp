#include "tables/table_csv.h"

#include <gtest/gtest.h>

#include "project/project_files.h"
#include "support/english_texts.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "support/text_encodings.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using test::Encode_Text;
using test::Text_Encoding;

const Table_Access& Knx() { return KNX_SetAccess_Table(); }

std::vector<Table_Model> Knx_Grids(int rules) { return test::Valid_Knx_Grids(rules); }

// A cell value each column takes as it stands, with the characters a CSV
// file must quote in the text columns.
std::string Sample_Cell(const Column_Spec& spec, int row, int col) {
    switch (spec.kind) {
        case Editor_Kind::List:
            if (spec.choices.empty()) return {};
            return spec.choices[static_cast<size_t>(row + col) % spec.choices.size()];
        case Editor_Kind::Check:
            return (row + col) % 2 ? "Y" : "N";
        default: {
            const std::string text = "r" + std::to_string(row) + ", \"c\";" + std::to_string(col) +
                                     " K\xC3\xBC"
                                     "che";
            return spec.max_length > 0 ? text.substr(0, static_cast<size_t>(spec.max_length)) : text;
        }
    }
}

Import_Result Import_Csv(const Table_Access& t, std::vector<Table_Model>& grids, int list,
                         const std::string& bytes, Import_Mode mode = Import_Mode::Replace,
                         bool validate = true, bool key_required = true) {
    Import_Options o;
    o.mode = mode;
    o.validate = validate;
    o.key_required = key_required;
    return Import_Into_Grids(t, grids, list, Csv_To_Rows(t.List(list), bytes).rows, o, '.');
}

TEST(TableCsv, EveryDeclaredListRoundTripsThroughItsCsv) {
    test::TempDir dir;
    int lists = 0;
    for (const Project_File_Entry& f : Project_File_Registry()) {
        if (!f.table()) continue;
        std::vector<Table_Model> grids = Make_Grids(*f.table(), dir.Path());
        for (int li = 0; li < f.table()->List_Count(); ++li) {
            ++lists;
            const List_Info& list = f.table()->List(li);
            Table_Model& g = grids[static_cast<size_t>(li)];
            for (int r = 1; r <= 5; ++r)
                for (int c = 1; c < g.Col_Count(); ++c) g.Set_Cell(c, r, Sample_Cell(g.Column(c), r, c));
            // A row after the key that ends the list is exported too (the
            // grid is what the user sees); the save drops it either way.
            g.Set_Cell(list.key_col, 6, "");
            int other = 1;
            while (other == list.key_col || g.Kind(other) == Editor_Kind::Check) ++other;
            g.Set_Cell(other, 7, Sample_Cell(g.Column(other), 7, other));
            EXPECT_EQ(List_Length(list, g), 6) << list.cli_name;
        }
        const std::string before = dir / "before.xml", after = dir / "after.xml";
        ASSERT_EQ(test::English(f.table()->Save_Grids(before, grids)), "");
        std::vector<Table_Model> back = Make_Grids(*f.table(), dir.Path());
        for (int li = 0; li < f.table()->List_Count(); ++li) {
            const List_Info& list = f.table()->List(li);
            const std::string csv = List_To_Csv(list, grids[static_cast<size_t>(li)]);
            EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF" + std::string(list.columns.front().attribute) + ","));
            // As the dialog imports: rows after an empty key land too.
            const Import_Result r = Import_Csv(*f.table(), back, li, csv, Import_Mode::Replace, false, false);
            ASSERT_TRUE(r.faults.empty()) << list.cli_name << ": " << test::English(r.faults);
            EXPECT_EQ(r.count, 6);
            EXPECT_EQ(List_To_Csv(list, back[static_cast<size_t>(li)]), csv) << list.cli_name;
        }
        ASSERT_EQ(test::English(f.table()->Save_Grids(after, back)), "");
        EXPECT_EQ(Read_File(after), Read_File(before)) << f.File_Name();
    }
    EXPECT_GE(lists, 3);  // s7-read, s7-write, knx at least
}

// The same KNX rows written in every way a spreadsheet or an old program may.
TEST(TableCsv, ReadsEachDelimiterAndEncoding) {
    const std::vector<Table_Model> source = Knx_Grids(3);
    std::string csv = List_To_Csv(Knx().List(0), source[0]).substr(3);  // without mark
    // An accent, to tell the encodings apart.
    const std::string accent = "Küche";
    const size_t at = csv.find("rule 2");
    csv.replace(at, 6, accent);
    struct Case {
        const char* name;
        char delimiter;
        Text_Encoding encoding;
    };
    const std::vector<Case> cases = {
        {"comma, UTF-8 with mark", ',', Text_Encoding::Utf8_Mark},
        {"semicolon, UTF-8 without mark", ';', Text_Encoding::Utf8},
        {"tab, UTF-16 LE with mark", '\t', Text_Encoding::Utf16_Le},
        {"semicolon, UTF-16 BE with mark", ';', Text_Encoding::Utf16_Be},
        {"semicolon, Windows-1252", ';', Text_Encoding::Windows_1252},
    };
    for (const Case& c : cases) {
        std::string text = csv;
        for (char& ch : text)
            if (ch == ',') ch = c.delimiter;
        std::vector<Table_Model> grids = Make_Grids(Knx(), "");
        const Import_Result r = Import_Csv(Knx(), grids, 0, Encode_Text(text, c.encoding));
        ASSERT_TRUE(r.faults.empty()) << c.name << ": " << test::English(r.faults);
        EXPECT_EQ(r.count, 3) << c.name;
        const KNX_Access_Table t = KNX_SetAccess_Table().From_Grids(grids);
        EXPECT_EQ(t.KNX_in_Write[1].Mnemonic, accent) << c.name;
        EXPECT_EQ(t.KNX_in_Write[2], test::Valid_Knx_Rule(3)) << c.name;
    }
}

TEST(TableCsv, QuotedAndFormulaLikeCellsComeBackAsTheyWere) {
    const std::vector<std::string> mnemonics = {"a,b",  "say \"hi\"", "semi;colon", "\"lead",
                                                "=1+1", "'-x",        "-12.5"};
    std::vector<Table_Model> grids = Knx_Grids(static_cast<int>(mnemonics.size()));
    const int mnemonic = Knx().List(0).Column_Of("Mnemonic");
    for (size_t i = 0; i < mnemonics.size(); ++i)
        grids[0].Set_Cell(mnemonic, static_cast<int>(i) + 1, mnemonics[i]);
    const std::string csv = List_To_Csv(Knx().List(0), grids[0]);
    EXPECT_NE(csv.find("\"say \"\"hi\"\"\""), std::string::npos);
    // A spreadsheet reads these as text, not as formulas; a plain number stays.
    EXPECT_NE(csv.find(",'=1+1\r\n"), std::string::npos);
    EXPECT_NE(csv.find(",''-x\r\n"), std::string::npos);
    EXPECT_NE(csv.find(",-12.5\r\n"), std::string::npos);
    std::vector<Table_Model> back = Make_Grids(Knx(), "");
    ASSERT_TRUE(Import_Csv(Knx(), back, 0, csv).faults.empty());
    for (size_t i = 0; i < mnemonics.size(); ++i)
        EXPECT_EQ(back[0].Cell(mnemonic, static_cast<int>(i) + 1), mnemonics[i]);
}

TEST(TableCsv, ColumnsMatchByTrimmedHeaderInAnyOrderAndCaseMissingOnesReset) {
    const std::string csv =
        "Mnemonic;destination_address;Source_Address\xC2\xA0;\xEF\xBB\xBF "
        "Enable;APCI;Priority;Format;Position;Bit_Mode;"
        "Length;TimeOut;Extended;ReTest;On_Change;Poll_Time\r\n"
        "kitchen;1/2/3;1.1.7;y;write;normal;None;10;no;2;0;;N;Y;\r\n"
        "\r\n"
        "hall;1/2/4;1.1.8;Y;Read;Low;None;12;No;2;0;;N;Y;\r\n";
    const Csv_Rows rows = Csv_To_Rows(Knx().List(0), csv);
    EXPECT_EQ(rows.missing_columns,
              (std::vector<std::string>{"MultiplicationFactor", "On_Command", "On_Timer", "DPT"}));
    EXPECT_EQ(rows.rows.numbers, (std::vector<int>{2, 4}));  // the blank line is left out, not renumbered
    std::vector<Table_Model> grids = Make_Grids(Knx(), "");
    const Import_Result r = Import_Csv(Knx(), grids, 0, csv);
    ASSERT_TRUE(r.faults.empty()) << test::English(r.faults);
    const KNX_Access_Row row = KNX_SetAccess_Table().From_Grids(grids).KNX_in_Write[0];
    EXPECT_EQ(row.Source_Address, "1.1.7");
    EXPECT_EQ(row.Destination_Address, "1/2/3");
    EXPECT_EQ(row.Enable, "Y");         // stored as the column spells it
    EXPECT_EQ(row.Priority, "Normal");  // likewise
    EXPECT_EQ(row.APCI, "write");       // a free list keeps the text
    EXPECT_EQ(row.Extended, "");        // missing: the reset value
    EXPECT_EQ(row.Mnemonic, "kitchen");
}

// An untouched box (a typed row keeps the reset row's empty text) and an
// "N" are one state: exported alike, compared alike. A row whose only
// content is a ticked box is a row in use: exported, and back on import.
TEST(TableCsv, BoxesGoByTheirStateAndARowOfTicksAloneIsExported) {
    std::vector<Table_Model> grids = Knx_Grids(2);
    Table_Model& g = grids[0];
    const List_Info& list = Knx().List(0);
    const int extended = list.Column_Of("Extended"), retest = list.Column_Of("ReTest");
    for (const char* box : {"Extended", "ReTest", "On_Command", "On_Change", "On_Timer"})
        g.Set_Cell(list.Column_Of(box), 1, "");  // rule 1 as typed: boxes untouched
    g.Set_Cell(retest, 4, "Y");                  // row 4: a ticked box and nothing else
    EXPECT_TRUE(Grid_Row_In_Use(g, 4));
    EXPECT_FALSE(Grid_Row_In_Use(g, 3));  // a reset row, Enable ticked
    EXPECT_EQ(Last_Row_In_Use(g), 4);
    EXPECT_EQ(g.Cell(extended, 1), "");  // the grid keeps what the file holds
    EXPECT_EQ(g.Shown_Cell(extended, 1), g.Shown_Cell(extended, 2));

    const Cell_Block cells = List_Cells(list, g);
    ASSERT_EQ(cells.size(), size_t(4));  // header, rules 1 and 2, row 4
    EXPECT_EQ(cells[1][static_cast<size_t>(extended - 1)], "N");
    EXPECT_EQ(cells[1][static_cast<size_t>(retest - 1)], "N");
    EXPECT_EQ(cells[3][static_cast<size_t>(retest - 1)], "Y");

    // Back in: the row of ticks comes back (its key empty, so unvalidated).
    std::vector<Table_Model> back = Make_Grids(Knx(), "");
    const Import_Result r =
        Import_Csv(Knx(), back, 0, List_To_Csv(list, g), Import_Mode::Replace, false, false);
    ASSERT_TRUE(r.faults.empty()) << test::English(r.faults);
    EXPECT_TRUE(back[0].Is_Yes(retest, 3));
    EXPECT_EQ(back[0].Cell(list.Column_Of("Source_Address"), 3), "");
    EXPECT_EQ(List_Cells(list, back[0]), cells);

    // An appended import of the export finds every row already there.
    EXPECT_EQ(Rows_Already_In(list, g, Csv_To_Rows(list, List_To_Csv(list, g)).rows),
              (std::vector<size_t>{0, 1, 2}));
}

TEST(TableCsv, RefusedRowsChangeNothingAndEveryFaultIsListed) {
    std::vector<Table_Model> grids = Knx_Grids(2);
    const std::vector<Table_Model> before = grids;
    std::string csv = List_To_Csv(Knx().List(0), Knx_Grids(4)[0]);
    // Row 2 of the file (rule 1): a port-like length; row 4 (rule 3): not a
    // priority and a bad source; row 5 (rule 4): no key.
    csv.replace(csv.find("No,2,,0,rule 1\r\n"), 16, "No,20,,0,rule 1\r\n");
    csv.replace(csv.find("1.1.3,1/2/3,Write,Normal"), 24, "1.1.x,1/2/3,Write,Urgently");
    csv.replace(csv.find("1.1.4,"), 6, ",");
    // The cells' faults and the validation's come together.
    for (const Import_Mode mode : {Import_Mode::Replace, Import_Mode::Append}) {
        const Import_Result r = Import_Csv(Knx(), grids, 0, csv, mode);
        const std::string first = mode == Import_Mode::Replace ? "1" : "3";
        const std::string third = mode == Import_Mode::Replace ? "3" : "5";
        EXPECT_EQ(r.count, 0);
        EXPECT_EQ(test::English_Lines(r.faults),
                  (std::vector<std::string>{
                      "CSV row 4, column Priority: not an item of the list: Urgently",
                      "CSV row 5, column Source_Address: empty, but an empty value here ends the list",
                      "CSV row 2, column Length: Error row " + first +
                          "!! [KNX in Write] Length must be between 1 and 14",
                      "CSV row 4, column Source_Address: Error row " + third +
                          "!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"}));
        EXPECT_TRUE(Same_Data(grids[0], before[0]));
    }
    // With the cells fitting, the dialog's validation speaks, for every row.
    csv.replace(csv.find("Urgently"), 8, "Urgent");
    csv.replace(csv.find("Y,,1/2/4"), 8, "Y,1.1.4,1/2/4");
    const Import_Result r = Import_Csv(Knx(), grids, 0, csv, Import_Mode::Append);
    EXPECT_EQ(test::English_Lines(r.faults),
              (std::vector<std::string>{
                  "CSV row 2, column Length: Error row 3!! [KNX in Write] Length must be between 1 and 14",
                  "CSV row 4, column Source_Address: Error row 5!! [KNX in Write] Source Address must be a "
                  "valid KNX "
                  "Address (Ex. 1.1.20)"}));
    EXPECT_TRUE(Same_Data(grids[0], before[0]));
}

TEST(TableCsv, RowsBeyondTheCapacityAreRefusedWithTheirCount) {
    std::vector<Table_Model> grids = Knx_Grids(KNX_Rows - 2);
    const std::string csv = List_To_Csv(Knx().List(0), Knx_Grids(5)[0]);
    const Import_Result r = Import_Csv(Knx(), grids, 0, csv, Import_Mode::Append);
    EXPECT_EQ(test::English_Lines(r.faults),
              std::vector<std::string>{"Rows that do not fit in the table: 3, the table holds 1024 rows"});
    EXPECT_EQ(grids[0].Cell(2, KNX_Rows - 1), "");
    // Replacing, the same rows fit; appending two fills the table exactly.
    EXPECT_TRUE(Import_Csv(Knx(), grids, 0, List_To_Csv(Knx().List(0), Knx_Grids(2)[0]), Import_Mode::Append)
                    .faults.empty());
    EXPECT_EQ(grids[0].Cell(2, KNX_Rows), "1.1.2");
    EXPECT_TRUE(Import_Csv(Knx(), grids, 0, csv).faults.empty());
    EXPECT_EQ(List_Length(Knx().List(0), grids[0]), 5);
}

TEST(TableCsv, FaultsOfTheOtherListOfTheFileBlockTheImport) {
    const Table_Access& s7 = S7_Protocol_Table();
    std::vector<Table_Model> grids = Make_Grids(s7, "");
    // A write request with a bad port already in the table.
    grids[1].Set_Cell(2, 1, "192.168.0.1");
    grids[1].Set_Cell(3, 1, "70000");
    Import_Options o;
    o.allow_empty = true;
    const Import_Result r = Import_Into_Grids(
        s7, grids, 0, Csv_To_Rows(s7.List(0), List_To_Csv(s7.List(0), grids[0])).rows, o, '.');
    ASSERT_FALSE(r.faults.empty());
    EXPECT_TRUE(test::English_Lines(r.faults).front().starts_with(
        "Table row 1, column PLC_Port: Error row 1!! [S7comm Write]"))
        << test::English(r.faults);
}

TEST(TableCsv, EmptyFileHasNoHeader) {
    EXPECT_TRUE(Csv_To_Rows(Knx().List(0), "").no_header);
    EXPECT_TRUE(Csv_To_Rows(Knx().List(0), "\xEF\xBB\xBF\r\n").no_header);
}

}  // namespace
}  // namespace ks
