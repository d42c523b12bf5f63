// The KNX rules' datapoint types: a column of Keystrel's own, kept beside
// KNX_SetAccess.xml in a file of its own, never in the device's file.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/text_util.h"
#include "platform/file_text.h"
#include "platform/safe_save.h"
#include "project/project_files.h"
#include "session/project_file_id.h"
#include "support/english_texts.h"
#include "support/first_fault.h"
#include "support/test_support.h"
#include "tables/ets_import.h"
#include "tables/knx_table.h"
#include "tables/table_csv.h"
#include "tables/table_xlsx.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"

namespace ks {
namespace {

using R = KNX_Access_Row;

// Only the destination and the type vary from rule to rule. Enable keeps the row's default, and
// validation accepts three such rows together.
R Rule_Row(const std::string& destination, const std::string& dpt = "") {
    R r;
    r.Source_Address = "1.1.20";
    r.Destination_Address = destination;
    r.APCI = "Write";
    r.Priority = "Normal";
    r.Format = "None";
    r.Extended = "N";
    r.ReTest = "N";
    r.On_Command = "N";
    r.On_Change = "Y";
    r.On_Timer = "N";
    r.Position = "0";
    r.Bit_Mode = "No";
    r.Length = "2";
    r.TimeOut = "0";
    r.DPT = dpt;
    return r;
}

// Rows 1 and 3 get a type and row 2 does not. The types file must therefore name the row of each
// entry.
KNX_Access_Table Three_Rules(bool typed) {
    KNX_Access_Table t;
    t.KNX_in_Write[0] = Rule_Row("1/2/3", typed ? "9.001" : "");
    t.KNX_in_Write[1] = Rule_Row("1/2/4");
    t.KNX_in_Write[2] = Rule_Row("1/2/5", typed ? "1.001" : "");
    return t;
}

std::string English(const Problem& p) { return Problem_Text(p, test::English_Texts()); }

std::string Bytes_Of(const std::string& path) { return Read_Project_File(path).text; }

// The result is the grid column of DPT. Grid column 0 holds row numbers, so the CSV cell and the
// `info.columns` index are one less than this number.
int Dpt_Col() { return KNX_SetAccess_File().lists[0].Column_Of(&R::DPT); }

// A CSV export as an older Keystrel wrote it: the DPT column left out of
// every line (the cells here hold no ",").
std::string Without_Dpt(const std::string& csv) {
    std::string out;
    size_t start = 0;
    while (start < csv.size()) {
        const size_t end = csv.find('\n', start);
        std::string line = csv.substr(start, end - start + 1);
        size_t at = 0;
        // After Dpt_Col() - 1 commas, `at` points to the first character of the DPT cell, which is
        // CSV cell number Dpt_Col().
        for (int k = 0; k < Dpt_Col() - 1; ++k) at = line.find(',', at) + 1;
        // The erase starts at the comma before the cell and stops before the next comma. For
        // example, "a,b,9.001,c" with the cell at "9" becomes "a,b,c".
        line.erase(at - 1, line.find(',', at) - at + 1);
        out += line;
        start = end + 1;
    }
    return out;
}

// The DPT column has in_file false but is still Kept. Its editor offers described items, yet it
// also accepts free text.
TEST(KnxDptColumn, StandsAfterLengthAndIsNotInTheDeviceFile) {
    const auto& list = KNX_SetAccess_File().lists[0];
    EXPECT_EQ(Dpt_Col(), list.Column_Of(&R::Length) + 1);
    const Column_Info& c = list.info.columns[static_cast<size_t>(Dpt_Col() - 1)];
    EXPECT_STREQ(c.attribute, "DPT");
    EXPECT_FALSE(c.in_file);
    EXPECT_TRUE(c.Kept());
    EXPECT_EQ(c.spec.kind, Editor_Kind::ListFree);
    const std::vector<std::string> items = c.items();
    EXPECT_NE(std::find(items.begin(), items.end(), "9.001 temperature (°C)"), items.end());
}

TEST(KnxDptColumn, TypesSurviveSaveAndReopenAndLeaveTheDeviceFileAndImageAsTheyWere) {
    test::TempDir plain, typed;
    ASSERT_TRUE(
        Save_Table(KNX_SetAccess_File(), plain / KNX_SetAccess_File_Name, Three_Rules(false)).empty());
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), typed / KNX_SetAccess_File_Name, Three_Rules(true)).empty());

    // The device file is byte for byte the same whether the rules are typed or not, so DPT is
    // never written into it.
    EXPECT_EQ(Bytes_Of(plain / KNX_SetAccess_File_Name), Bytes_Of(typed / KNX_SetAccess_File_Name));
    // Without any type, no types file is written at all.
    EXPECT_FALSE(std::filesystem::exists(To_Path(plain / KNX_Types_File_Name)));
    // Each entry carries its row and the destination it was kept for, and the load checks it
    // against both. Untyped row 2 has no entry.
    EXPECT_EQ(Bytes_Of(typed / KNX_Types_File_Name),
              "<Keystrel_KNX_Types><KNX_in_Write>"
              "<row Row=\"1\" Destination_Address=\"1/2/3\" DPT=\"9.001\"/>"
              "<row Row=\"3\" Destination_Address=\"1/2/5\" DPT=\"1.001\"/>"
              "</KNX_in_Write></Keystrel_KNX_Types>");

    // Loading reads both the device file and the types file beside it, and merges the types into
    // the rows.
    const KNX_Load_Result r = Load_Table(KNX_SetAccess_File(), typed / KNX_SetAccess_File_Name);
    EXPECT_EQ(English_Damage_Text(r.problems), "");
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(r.table, Three_Rules(true));
}

TEST(KnxDptColumn, RemovingEveryTypeEmptiesTheFileSoNoneComesBack) {
    test::TempDir dir;
    const std::string path = dir / KNX_SetAccess_File_Name;
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, Three_Rules(true)).empty());
    // The second save has no types, and it must leave no entry that the next load could bring
    // back.
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, Three_Rules(false)).empty());
    EXPECT_EQ(Load_Table(KNX_SetAccess_File(), path).table, Three_Rules(false));
}

// Another tool reordered the device's rows: each type stays with the
// address it was kept for, or is set aside with a warning naming both.
TEST(KnxDptColumn, AReorderedDeviceFileSetsTheMovedTypesAsideWithAWarning) {
    test::TempDir dir;
    const std::string path = dir / KNX_SetAccess_File_Name;
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, Three_Rules(true)).empty());
    KNX_Access_Table moved = Three_Rules(false);
    std::swap(moved.KNX_in_Write[0], moved.KNX_in_Write[2]);
    // The device file is written directly with rows 1 and 3 swapped. The types file still says row
    // 1 is 1/2/3, while that row now holds 1/2/5.
    ASSERT_TRUE(Write_File_Atomic(path, Table_To_Xml(KNX_SetAccess_File(), moved)).empty());

    const KNX_Load_Result r = Load_Table(KNX_SetAccess_File(), path);
    EXPECT_FALSE(r.Damaged());
    // `moved` carries no types. Equality therefore shows that neither type was applied to the
    // wrong row.
    EXPECT_EQ(r.table, moved);  // no type lands on another address's rule
    ASSERT_EQ(r.warnings.size(), 2u);
    EXPECT_EQ(r.warnings[0].kind, Problem_Kind::Warning);
    EXPECT_EQ(English(r.warnings[0]),
              "Keystrel_KNX_Types.xml, row 1: DPT 9.001 was kept for \"1/2/3\", but the row now holds "
              "\"1/2/5\"; it is set aside, not applied");
    EXPECT_NE(English(r.warnings[1]).find("\"1/2/5\", but the row now holds \"1/2/3\""), std::string::npos);

    // The save keeps the set-aside types in a file of their own beside.
    const std::string kept = Bytes_Of(dir / KNX_Types_File_Name);
    KNX_Access_Table edited = r.table;
    edited.KNX_in_Write[1].DPT = "5.001";
    // The save writes row 2's type and moves the old file aside under a name starting
    // "Keystrel_KNX_Types.xml set aside ".
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, edited).empty());
    std::vector<std::string> aside;
    for (const auto& e : std::filesystem::directory_iterator(To_Path(dir.Path())))
        if (From_Path(e.path().filename()).starts_with("Keystrel_KNX_Types.xml set aside "))
            aside.push_back(From_Path(e.path()));
    // Exactly one copy is set aside, and it holds the old bytes unchanged.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes_Of(aside[0]), kept);
    // The new types file holds only row 2's entry, which fits, so the reload gives no warning.
    const KNX_Load_Result again = Load_Table(KNX_SetAccess_File(), path);
    EXPECT_TRUE(again.warnings.empty());
    EXPECT_EQ(again.table, edited);
    // Nothing more is set aside once the types fit their rows.
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, edited).empty());
    // The three entries are the device file, the types file and one set-aside copy. A second save
    // therefore adds no further copy.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(To_Path(dir.Path())), {}), 3);
}

struct Beside_Case {
    const char* what;
    const char* file;  // Keystrel_KNX_Types.xml
    const char* row1_dpt;
    size_t warnings;
};

TEST(KnxDptColumn, EntriesThatCannotStandAreSetAsideAndTheTableStaysWhole) {
    // Blanks around an address still fit. An entry that cannot be placed, or a types file that is
    // not XML, gives one warning but no damage. An entry with no type is skipped without a
    // warning.
    const Beside_Case cases[] = {
        {"fits",
         "<K><KNX_in_Write><row Row=\"1\" Destination_Address=\" 1/2/3\" DPT=\"9.001\"/></KNX_in_Write></K>",
         "9.001", 0},
        {"row beyond the rules",
         "<K><KNX_in_Write><row Row=\"4\" Destination_Address=\"1/2/3\" DPT=\"9\"/></KNX_in_Write></K>", "",
         1},
        {"no row number",
         "<K><KNX_in_Write><row Destination_Address=\"1/2/3\" DPT=\"9\"/></KNX_in_Write></K>", "", 1},
        {"unknown type",
         "<K><KNX_in_Write><row Row=\"1\" Destination_Address=\"1/2/3\" DPT=\"99.999\"/></KNX_in_Write></K>",
         "", 1},
        {"entry without a type",
         "<K><KNX_in_Write><row Row=\"1\" Destination_Address=\"1/2/3\"/></KNX_in_Write></K>", "", 0},
        {"not XML", "<K><KNX_in_Write><row", "", 1},
    };
    for (const Beside_Case& c : cases) {
        test::TempDir dir;
        const std::string path = dir / KNX_SetAccess_File_Name;
        // The rules are saved untyped first. Then the types file is written by hand, so only its
        // contents differ from case to case.
        ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, Three_Rules(false)).empty());
        dir.Write(KNX_Types_File_Name, c.file);
        const KNX_Load_Result r = Load_Table(KNX_SetAccess_File(), path);
        EXPECT_FALSE(r.Damaged()) << c.what;
        EXPECT_EQ(r.table.KNX_in_Write[0].DPT, c.row1_dpt) << c.what;
        EXPECT_EQ(r.warnings.size(), c.warnings) << c.what << ": " << test::English(r.warnings);
    }
}

// A description is cut, so "9.001 temperature (°C)" becomes "9.001". ETS forms become dotted form,
// for example DPST-9-1 becomes 9.001 and DPT-14 becomes 14. Blanks are trimmed. Unknown text such
// as "warm" is kept as typed.
TEST(KnxDptColumn, CellKeepsTheTypeAsEtsWritesIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"9.001 temperature (°C)", "9.001"},
        {"DPST-9-1", "9.001"},
        {" 5 ", "5"},
        {"DPT-14", "14"},
        {"14.068", "14.068"},
        {"warm", "warm"},
        {"", ""},
    };
    for (const auto& [typed, kept] : cases) EXPECT_EQ(Knx_Dpt_Cell(typed), kept) << typed;
}

TEST(KnxDptColumn, AnUnknownTypeIsRefusedByTheValidationAndByImports) {
    KNX_Access_Table t = Three_Rules(true);
    // With the valid types 9.001 and 1.001 the table passes validation. The one unknown type that
    // follows is then the only fault.
    EXPECT_TRUE(Validate_Table(KNX_SetAccess_File(), t, '.').empty());
    t.KNX_in_Write[1].DPT = "99.999";
    const std::vector<Problem> faults = Validate_Table(KNX_SetAccess_File(), t, '.');
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].place.row, 2);
    EXPECT_EQ(faults[0].place.column, "DPT");

    // This is the KNX table as the project registry lists it, used through the same Table_Access
    // interface that imports use.
    const Table_Access& knx = *Registry_Entry(Project_File_Id::KNX_SetAccess).table();
    std::vector<Table_Model> grids = Make_Grids(knx, "");
    KNX_SetAccess_Table().To_Grids(Three_Rules(true), grids);
    std::string csv = List_To_Csv(knx.List(0), grids[0]);
    // The first "9.001" in the export is row 1's type. "warm" is kept by the cell but refused by
    // the import.
    csv.replace(csv.find("9.001"), 5, "warm");
    const Import_Result r = Import_Into_Grids(knx, grids, 0, Csv_To_Rows(knx.List(0), csv).rows, {}, '.');
    ASSERT_FALSE(r.faults.empty());
    EXPECT_NE(English(r.faults.front()).find("not a KNX datapoint type Keystrel knows"), std::string::npos)
        << test::English(r.faults);
}

TEST(KnxDptColumn, CsvAndWorkbookRoundTripsKeepTheTypeAndFilesWithoutItImportAsBefore) {
    const Table_Access& knx = *Registry_Entry(Project_File_Id::KNX_SetAccess).table();
    std::vector<Table_Model> grids = Make_Grids(knx, "");
    KNX_SetAccess_Table().To_Grids(Three_Rules(true), grids);
    const std::string csv = List_To_Csv(knx.List(0), grids[0]);
    // In the CSV header, DPT stands between Length and TimeOut, in the same order as the grid.
    EXPECT_NE(csv.find(",Length,DPT,TimeOut,"), std::string::npos) << csv;

    // The CSV rows and the workbook rows are imported the same way, and both must rebuild the
    // typed table exactly.
    for (const Csv_Rows& rows :
         {Csv_To_Rows(knx.List(0), csv), Xlsx_To_Rows(knx.List(0), List_To_Xlsx(knx.List(0), grids[0]))}) {
        std::vector<Table_Model> back = Make_Grids(knx, "");
        const Import_Result r = Import_Into_Grids(knx, back, 0, rows.rows, {}, '.');
        ASSERT_TRUE(r.faults.empty()) << test::English(r.faults);
        EXPECT_EQ(KNX_SetAccess_Table().From_Grids(back), Three_Rules(true));
    }

    // An older export, without the column.
    const std::string old = Without_Dpt(List_To_Csv(knx.List(0), grids[0]));
    ASSERT_EQ(old.find("DPT"), std::string::npos);
    const Csv_Rows rows = Csv_To_Rows(knx.List(0), old);
    std::vector<Table_Model> back = Make_Grids(knx, "");
    const Import_Result r = Import_Into_Grids(knx, back, 0, rows.rows, {}, '.');
    ASSERT_TRUE(r.faults.empty()) << test::English(r.faults);
    // A missing column leaves every DPT cell empty, and the import adds no fault for it.
    EXPECT_EQ(back[0].Cell(Dpt_Col(), 1), "");
    EXPECT_EQ(KNX_SetAccess_Table().From_Grids(back), Three_Rules(false));
}

TEST(KnxDptColumn, TheEtsImportKeepsTheTypesItKnows) {
    Ets_Export ets;
    ets.groups = {{"1/2/3", "temperature", "DPST-9-1", 2, *Group_Address_Value("1/2/3")},
                  {"1/2/4", "switch", "DPT-1", 3, *Group_Address_Value("1/2/4")},
                  {"1/2/5", "odd", "DPST-251-600", 4, *Group_Address_Value("1/2/5")},
                  {"1/2/6", "none", "", 5, *Group_Address_Value("1/2/6")}};
    // The ETS types are reduced as Knx_Dpt_Cell reduces them: DPST-9-1 becomes 9.001 and DPT-1
    // becomes 1. A type the table does not know, DPST-251-600, leaves the cell empty rather than
    // keeping it.
    const Ets_Rules r = KNX_Rules_From_Ets(ets, "1.1.1", "Y", nullptr, -1);
    ASSERT_EQ(r.rows.cells.size(), 4u);
    // Row cells are indexed from 0 in CSV column order, so DPT sits at Dpt_Col() - 1.
    const size_t at = static_cast<size_t>(Dpt_Col() - 1);
    EXPECT_EQ(r.rows.cells[0][at], "9.001");
    EXPECT_EQ(r.rows.cells[1][at], "1");
    EXPECT_EQ(r.rows.cells[2][at], "");  // a type Keystrel does not know
    EXPECT_EQ(r.rows.cells[3][at], "");
}

// Choosing a type proposes what its size decides, as the ETS import
// derives it; a bit rule keeps its start bit.
TEST(KnxDptColumn, ATypeProposesTheCellsItsSizeDecides) {
    // Each proposal names a column, the value it holds and the value the type's size asks for. A
    // one-bit type such as 1.001 asks for Bit_Mode 0 and Length 1, but keeps a start bit that is
    // already set, such as 5. Unknown or empty types propose nothing.
    const auto& list = KNX_SetAccess_File().lists[0];
    const int bit = list.Column_Of(&R::Bit_Mode), length = list.Column_Of(&R::Length);
    struct Case {
        const char* dpt;
        const char* bit_mode;
        const char* length;
        std::vector<Cell_Proposal> proposed;
    };
    const Case cases[] = {
        {"9.001", "No", "2", {}},
        {"9.001", "No", "4", {{length, "4", "2"}}},
        {"14.068", "3", "1", {{bit, "3", "No"}, {length, "1", "4"}}},
        {"1.001", "No", "2", {{bit, "No", "0"}, {length, "2", "1"}}},
        {"1.001", "5", "1", {}},  // the rule's start bit stays
        {"5", "", "", {{bit, "", "No"}, {length, "", "1"}}},
        {"warm", "No", "9", {}},
        {"", "No", "9", {}},
    };
    for (const Case& c : cases) {
        // A four-row grid is enough, and every case works on row 2.
        Table_Model g = Make_Grid(list.info, 4);
        g.Set_Cell(Dpt_Col(), 2, c.dpt);
        g.Set_Cell(bit, 2, c.bit_mode);
        g.Set_Cell(length, 2, c.length);
        EXPECT_EQ(Dpt_Proposals(g, 2), c.proposed) << c.dpt << " " << c.bit_mode << " " << c.length;
    }
}

}  // namespace
}  // namespace ks
