/*
 * These tests cover the KNX access table through its XML file, its grid and its row validation.
 * Loading always fills all KNX_Rows rows: rows the file lacks keep their defaults, and a damaged
 * file keeps the rows read before the fault. Saving writes rules in attribute order up to the
 * first row without a source, and loading stops at the same place. The grid puts row numbers in
 * column 0 ahead of the attributes. The validation gives one composed message for the first
 * failing check of the first failing row.
 */
#include "tables/knx_table.h"

#include <filesystem>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/text_util.h"
#include "support/english_texts.h"
#include "support/first_fault.h"
#include "support/test_support.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks {

const Table_List<KNX_Access_Table, KNX_Access_Row>& KNX_List_Decl() { return KNX_SetAccess_File().lists[0]; }

// Googletest prints a failing row with this function, as attribute='value' pairs. It pairs
// `members[k]` with `columns[k]` by index.
void PrintTo(const KNX_Access_Row& r, std::ostream* os) {
    const auto& l = KNX_List_Decl();
    for (size_t k = 0; k < l.members.size(); ++k)
        *os << l.info.columns[k].attribute << "='" << r.*l.members[k] << "' ";
}

namespace {

using R = KNX_Access_Row;

// Every check passes for this row. Position 0 with Length 2 bytes ends well inside the 1500-byte
// array.
R Good_Row(const std::string& source = "1.1.20") {
    R r;
    r.Enable = "Y";
    r.Source_Address = source;
    r.Destination_Address = "1/2/3";
    r.APCI = "Write";
    r.Priority = "Normal";
    r.Format = "None";
    r.MultiplicationFactor = "";
    r.Extended = "N";
    r.ReTest = "N";
    r.On_Command = "N";
    r.On_Change = "Y";
    r.On_Timer = "N";
    r.Poll_Time = "";
    r.Position = "0";
    r.Bit_Mode = "No";
    r.Length = "2";
    r.TimeOut = "0";
    r.Mnemonic = "lamp";
    return r;
}

const Text_List& English() { return test::English_Texts(); }

// Every attribute here differs from the defaults. Source_Address "1.1.1" is what the damaged-file
// test uses to count the rows that were loaded.
const std::string kRowAttrs =
    "Enable=\"Y\" Source_Address=\"1.1.1\" Destination_Address=\"2/3/4\" APCI=\"Read\" Priority=\"Low\" "
    "Format=\"Swap16\" MultiplicationFactor=\"0,5\" Extended=\"N\" ReTest=\"Y\" On_Command=\"Y\" "
    "On_Change=\"N\" "
    "On_Timer=\"Y\" Poll_Time=\"1000\" Position=\"7\" Bit_Mode=\"3\" Length=\"5\" TimeOut=\"100\" "
    "Mnemonic=\"m\"";

// ---- file ----

TEST(KNXFile, MissingFileGivesTheResetListAndCreatesNothing) {
    test::TempDir dir;
    const KNX_Load_Result r = Load_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml");
    EXPECT_EQ(English_Damage_Text(r.problems), "");
    ASSERT_EQ(r.table.KNX_in_Write.size(), static_cast<size_t>(KNX_Rows));
    // Every row equals a default row, and the default Enable is "Y".
    for (const R& row : r.table.KNX_in_Write) ASSERT_EQ(row, R{});
    EXPECT_EQ(R{}.Enable, "Y");
    EXPECT_FALSE(std::filesystem::exists(To_Path(dir / "KNX_SetAccess.xml")));
}

TEST(KNXFile, WritesAttributesInOrderAndStopsAtTheFirstRowWithoutSource) {
    KNX_Access_Table t;
    t.KNX_in_Write[0] = Good_Row();
    t.KNX_in_Write[0].Enable = "N";              // disabled rows are saved too
    t.KNX_in_Write[0].Source_Address = "99.99";  // invalid rows as typed
    // A source of blanks only counts as empty. The save stops at row 2, so the good row 3 is not
    // written.
    t.KNX_in_Write[1].Source_Address = "  ";
    t.KNX_in_Write[2] = Good_Row();
    EXPECT_EQ(Table_To_Xml(KNX_SetAccess_File(), t),
              "<BACnet_to_KNX><KNX_in_Write>"
              "<row Enable=\"N\" Source_Address=\"99.99\" Destination_Address=\"1/2/3\" APCI=\"Write\" "
              "Priority=\"Normal\" Format=\"None\" MultiplicationFactor=\"\" Extended=\"N\" ReTest=\"N\" "
              "On_Command=\"N\" On_Change=\"Y\" On_Timer=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" "
              "Length=\"2\" TimeOut=\"0\" Mnemonic=\"lamp\"/>"
              "</KNX_in_Write></BACnet_to_KNX><!--SW_VERSION = 1.001-->");
    // An empty table still writes the list element and the same trailing comment.
    EXPECT_EQ(Table_To_Xml(KNX_SetAccess_File(), KNX_Access_Table{}),
              "<BACnet_to_KNX><KNX_in_Write/></BACnet_to_KNX><!--SW_VERSION = 1.001-->");
}

TEST(KNXFile, SaveThenLoadGivesTheRowsUpToTheFirstEmptySource) {
    test::TempDir dir;
    const std::string path = dir / "KNX_SetAccess.xml";
    KNX_Access_Table t;
    // i % 256 keeps the last part of each address between 0 and 255.
    for (int i = 0; i < KNX_Rows; ++i) t.KNX_in_Write[i] = Good_Row("1.1." + std::to_string(i % 256));
    // A 100000-character text with quotes, markup characters and a UTF-8 character must come back
    // byte for byte.
    t.KNX_in_Write[3].Mnemonic = std::string(100000, 'k') + "  \"<&>'\xE2\x82\xAC";
    // Numbers that the validation would refuse are still saved and loaded as typed.
    t.KNX_in_Write[4].Position = "-12";
    t.KNX_in_Write[4].Length = "0x7FFFFFFF";
    t.KNX_in_Write[4].TimeOut = "99999999999999";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, t).empty());
    KNX_Load_Result r = Load_Table(KNX_SetAccess_File(), path);
    EXPECT_EQ(English_Damage_Text(r.problems), "");
    for (int i = 0; i < KNX_Rows; ++i)
        ASSERT_EQ(r.table.KNX_in_Write[i], t.KNX_in_Write[i]) << "row " << i + 1;

    // Row 501's empty source ends the list. Row 500 comes back, and rows 501 onward load as
    // default rows.
    t.KNX_in_Write[500].Source_Address = "";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, t).empty());
    r = Load_Table(KNX_SetAccess_File(), path);
    EXPECT_EQ(r.table.KNX_in_Write[499], t.KNX_in_Write[499]);
    for (int i = 500; i < KNX_Rows; ++i) ASSERT_EQ(r.table.KNX_in_Write[i], R{}) << "row " << i + 1;
}

TEST(KNXFile, FallbacksForOlderFilesAndUnknownPriorities) {
    struct Case {
        const char* attrs;
        std::string R::*field;
        const char* expected;
    };
    // Every case carries these attributes, so only the attribute under test is missing or odd.
    const std::string required =
        "Source_Address=\"1.1.1\" Destination_Address=\"1/1/1\" APCI=\"Read\" Extended=\"N\" ReTest=\"N\" "
        "On_Change=\"N\" Poll_Time=\"\" Position=\"0\" Bit_Mode=\"No\" Length=\"1\" Mnemonic=\"\"";
    const Case cases[] = {
        {"", &R::Enable, "Y"},
        {"", &R::Priority, "Normal"},
        {"", &R::Format, "None"},
        {"", &R::MultiplicationFactor, ""},
        {"", &R::On_Command, "N"},
        {"", &R::On_Timer, "N"},
        {"", &R::TimeOut, "0"},
        {"Enable=\"\"", &R::Enable, ""},
        {"Priority=\"URGENT\"", &R::Priority, "Normal"},
        {"Priority=\" Low\"", &R::Priority, "Normal"},
        {"Priority=\"System\"", &R::Priority, "System"},
        {"Priority=\"Urgent\"", &R::Priority, "Urgent"},
        {"Format=\"bogus\"", &R::Format, "bogus"},
        {"TimeOut=\"-3\"", &R::TimeOut, "-3"},
    };
    for (const Case& c : cases) {
        const KNX_Load_Result r =
            Load_Table_From_String(KNX_SetAccess_File(), "<X><KNX_in_Write><anything " + required + " " +
                                                             c.attrs + "/></KNX_in_Write></X>");
        EXPECT_EQ(English_Damage_Text(r.problems), "") << c.attrs;
        EXPECT_EQ(r.table.KNX_in_Write[0].*c.field, c.expected) << c.attrs;
    }
}

TEST(KNXFile, DamagedFilesGiveTheRowsReadSoFarAndAnError) {
    const std::string row = "<row " + kRowAttrs + "/>";
    struct Case {
        const char* what;
        std::string xml;
        const char* error_part;
        int rows;  // rows loaded
    };
    // A truncated document loads no rows, even though two complete rows come before the cut. A row
    // without Destination_Address stops loading with the two rows before it kept.
    const Case cases[] = {
        {"not XML", "KNX_in_Write", "not a valid XML document", 0},
        {"truncated", "<BACnet_to_KNX><KNX_in_Write>" + row + row, "not a valid XML document", 0},
        {"no list", "<BACnet_to_KNX><KNX_in_Read>" + row + "</KNX_in_Read></BACnet_to_KNX>",
         "no element KNX_in_Write", 0},
        {"declaration first, no list", "<?xml version=\"1.0\"?><BACnet_to_KNX/>", "no element KNX_in_Write",
         0},
        {"row 3 with only a source address",
         "<BACnet_to_KNX><KNX_in_Write>" + row + row + "<row Source_Address=\"1.1.1\"/>" + row +
             "</KNX_in_Write></BACnet_to_KNX>",
         "row 3 of KNX_in_Write has no attribute Destination_Address", 2},
    };
    for (const Case& c : cases) {
        const KNX_Load_Result r = Load_Table_From_String(KNX_SetAccess_File(), c.xml);
        EXPECT_NE(English_Damage_Text(r.problems).find(c.error_part), std::string::npos)
            << c.what << ": " << English_Damage_Text(r.problems);
        ASSERT_EQ(r.table.KNX_in_Write.size(), static_cast<size_t>(KNX_Rows));
        for (int i = 0; i < KNX_Rows; ++i)
            ASSERT_EQ(r.table.KNX_in_Write[i].Source_Address, i < c.rows ? "1.1.1" : "")
                << c.what << " " << i;
    }
}

TEST(KNXFile, MoreRowsThanTheCapacityKeepsTheFirst1024AndSaysSo) {
    std::string many;
    // 2000 rows are far over the capacity. Only the first KNX_Rows are kept, and the problem names
    // the limit.
    for (int i = 1; i <= 2000; ++i) many += "<row " + kRowAttrs + "/>";
    const KNX_Load_Result r = Load_Table_From_String(
        KNX_SetAccess_File(), "<BACnet_to_KNX><KNX_in_Write>" + many + "</KNX_in_Write></BACnet_to_KNX>");
    EXPECT_NE(English_Damage_Text(r.problems).find("KNX_in_Write holds more than 1024 rows"),
              std::string::npos)
        << English_Damage_Text(r.problems);
    ASSERT_EQ(r.table.KNX_in_Write.size(), static_cast<size_t>(KNX_Rows));
    EXPECT_EQ(r.table.KNX_in_Write[KNX_Rows - 1].Source_Address, "1.1.1");
    // The rows that were kept save and reload without any problem.
    EXPECT_EQ(
        Load_Table_From_String(KNX_SetAccess_File(), Table_To_Xml(KNX_SetAccess_File(), r.table)).problems,
        std::vector<Problem>{});
}

TEST(KNXFile, ErrorsNameTheFileAndFailedSavesAreReported) {
    test::TempDir dir;
    const std::string path = dir.Write("KNX_SetAccess.xml", "<BACnet_to_KNX>");
    EXPECT_NE(English_Damage_Text(Load_Table(KNX_SetAccess_File(), path).problems).find(path),
              std::string::npos);
    // A directory where the file should be fails both to load and to save. Saving into a folder
    // that does not exist also fails.
    std::filesystem::create_directory(To_Path(dir / "folder.xml"));
    EXPECT_NE(English_Damage_Text(Load_Table(KNX_SetAccess_File(), dir / "folder.xml").problems), "");
    EXPECT_FALSE(Save_Table(KNX_SetAccess_File(), dir / "folder.xml", KNX_Access_Table{}).empty());
    EXPECT_FALSE(
        Save_Table(KNX_SetAccess_File(), Join_Path(dir / "gone", "KNX_SetAccess.xml"), KNX_Access_Table{})
            .empty());
}

// ---- grid ----

TEST(KNXGrid, ColumnsFollowTheFileAndRowsSurviveTheGrid) {
    // KNX_Rows + 1 grid rows put rule k on grid row k, so rule 1024 is on row 1024. The 20 columns
    // are the row number, 18 file attributes and DPT.
    Table_Model g = Make_Grid(KNX_List_Decl().info, KNX_Rows);
    EXPECT_EQ(g.Row_Count(), 1025);
    EXPECT_EQ(g.Col_Count(), 20);
    EXPECT_EQ(g.Cell(0, 1024), "1024");
    EXPECT_EQ(g.Cell(1, 1024), "Y");
    EXPECT_EQ(g.Kind(4), Editor_Kind::ListFree);
    EXPECT_EQ(g.Kind(5), Editor_Kind::List);
    // Column 6 is Format. Column 14, Position, offers 0 to 1499, which is 1500 choices. Column 15,
    // Bit_Mode, offers "No" and bits 0 to 7, which is 9 choices.
    EXPECT_EQ(g.Column(6).choices.size(), 10u);
    EXPECT_EQ(g.Column(6).choices.back(), "Float16 to Int * 100");
    EXPECT_EQ(g.Column(14).choices.size(), 1500u);
    ASSERT_EQ(g.Column(15).choices.size(), 9u);
    EXPECT_EQ(g.Column(15).choices[0], "No");
    // The check columns are Enable, Extended, ReTest, On_Command, On_Change and On_Timer.
    for (int c : {1, 8, 9, 10, 11, 12}) EXPECT_EQ(g.Kind(c), Editor_Kind::Check) << c;
    EXPECT_EQ(KNX_List_Decl().info.columns[6].look.hint, 1463);
    EXPECT_EQ(KNX_List_Decl().info.columns[17].look.hint, 1464);
    EXPECT_EQ(KNX_List_Decl().info.columns[18].look.header, 1430);

    KNX_Access_Table t;
    t.KNX_in_Write[0] = Good_Row();
    t.KNX_in_Write[1023] = Good_Row("2.2.2");
    // Rule 1024, at index 1023, lands on grid row 1024. Reading the grid back must give every row
    // exactly, the default rows included.
    Rows_To_Grid(KNX_List_Decl(), t.KNX_in_Write, g);
    EXPECT_EQ(g.Cell(2, 1024), "2.2.2");
    // Column 16 is Length, and row 1 holds Good_Row's "2".
    EXPECT_EQ(g.Cell(16, 1), "2");
    EXPECT_EQ(Rows_From_Grid(KNX_List_Decl(), g), t.KNX_in_Write);
}

// ---- Controllo_dati ----

struct CheckCase {
    const char* what;
    void (*change)(R&);
    const char* message;  // empty: passes
};

// Each change is applied to row 4 of four good rows. An empty message means the row passes. The
// example in the destination message follows the form of the refused text: group or plain forms
// give 230.240, and dotted forms give 1.1.20.
const CheckCase kChecks[] = {
    {"good row", [](R&) {}, ""},
    {"source 0.0.0", [](R& r) { r.Source_Address = "0.0.0"; }, ""},
    {"source blanks around", [](R& r) { r.Source_Address = " 1.1.20 "; }, ""},
    {"source plain number", [](R& r) { r.Source_Address = "4660"; }, ""},
    {"source area 16", [](R& r) { r.Source_Address = "16.1.1"; },
     "Error row 4!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"},
    {"source group form", [](R& r) { r.Source_Address = "1/2/3"; },
     "Error row 4!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)"},
    {"destination 0/0/0", [](R& r) { r.Destination_Address = "0/0/0"; },
     "Error row 4!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)"},
    {"destination 0", [](R& r) { r.Destination_Address = "0"; },
     "Error row 4!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)"},
    {"destination empty", [](R& r) { r.Destination_Address = " "; },
     "Error row 4!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 230.240)"},
    {"destination individual", [](R& r) { r.Destination_Address = "1.1.20"; }, ""},
    {"destination 4660", [](R& r) { r.Destination_Address = "4660"; }, ""},
    {"destination 31/2047", [](R& r) { r.Destination_Address = "31/2047"; }, ""},
    {"destination 0.0.0", [](R& r) { r.Destination_Address = "0.0.0"; }, ""},
    {"destination 1.1.256", [](R& r) { r.Destination_Address = "1.1.256"; },
     "Error row 4!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 1.1.20)"},
    {"destination 1.1/2", [](R& r) { r.Destination_Address = "1.1/2"; },
     "Error row 4!! [KNX in Write] Destination Address must be a valid KNX Address (Ex. 1.1.20)"},
    {"APCI write", [](R& r) { r.APCI = "write"; }, ""},
    {"APCI READ", [](R& r) { r.APCI = "READ"; }, ""},
    {"APCI 1023", [](R& r) { r.APCI = "1023"; }, ""},
    {"APCI $3FF", [](R& r) { r.APCI = "$3FF"; }, ""},
    {"APCI 1024", [](R& r) { r.APCI = "1024"; },
     "Error row 4!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
    {"APCI empty", [](R& r) { r.APCI = ""; },
     "Error row 4!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
    {"APCI blank before Read", [](R& r) { r.APCI = " Read"; },
     "Error row 4!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
    {"APCI negative", [](R& r) { r.APCI = "-1"; },
     "Error row 4!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
    {"priority NORMAL", [](R& r) { r.Priority = "NORMAL"; },
     "Error row 4!! [KNX in Write] Priority must be System or Urgent or Normal or Low"},
    {"priority empty", [](R& r) { r.Priority = ""; },
     "Error row 4!! [KNX in Write] Priority must be System or Urgent or Normal or Low"},
    {"priority Low", [](R& r) { r.Priority = "Low"; }, ""},
    {"format blank", [](R& r) { r.Format = " \t"; }, "Error row 4!! [KNX in Write] Format is not correct"},
    {"format unknown name", [](R& r) { r.Format = "Swap 16"; }, ""},
    {"factor blank", [](R& r) { r.MultiplicationFactor = "   "; }, ""},
    {"factor comma", [](R& r) { r.MultiplicationFactor = "0,5"; }, ""},
    {"factor point", [](R& r) { r.MultiplicationFactor = "0.5"; }, ""},
    {"factor thousands", [](R& r) { r.MultiplicationFactor = "1.000,5"; },
     "Error row 4!! [KNX in Write] Mul. Factor must be a valid Float"},
    {"factor letters", [](R& r) { r.MultiplicationFactor = "abc"; },
     "Error row 4!! [KNX in Write] Mul. Factor must be a valid Float"},
    {"timer off, empty poll time", [](R& r) { r.Poll_Time = ""; }, ""},
    {"timer on, poll time 0",
     [](R& r) {
         r.On_Timer = "Y";
         r.Poll_Time = "0";
     },
     "Error row 4!! [KNX in Write] Poll Time must be between 1 and 100000000"},
    {"timer y, poll time 0",
     [](R& r) {
         // A lower-case "y" also turns the timer on, so Poll_Time is checked and 0 is refused.
         r.On_Timer = "y";
         r.Poll_Time = "0";
     },
     "Error row 4!! [KNX in Write] Poll Time must be between 1 and 100000000"},
    {"timer ' Y' is not on",
     [](R& r) {
         // With a blank in front, the timer is not on, so a Poll_Time of 0 passes unchecked.
         r.On_Timer = " Y";
         r.Poll_Time = "0";
     },
     ""},
    {"timer on, poll time max",
     [](R& r) {
         r.On_Timer = "Y";
         r.Poll_Time = "100000000";
     },
     ""},
    {"timer on, poll time over",
     [](R& r) {
         r.On_Timer = "Y";
         r.Poll_Time = "100000001";
     },
     "Error row 4!! [KNX in Write] Poll Time must be between 1 and 100000000"},
    {"position 1500", [](R& r) { r.Position = "1500"; },
     "Error row 4!! [KNX in Write] Position must be between 0 and 1499"},
    {"position -1", [](R& r) { r.Position = "-1"; },
     "Error row 4!! [KNX in Write] Position must be between 0 and 1499"},
    {"bit mode no", [](R& r) { r.Bit_Mode = "no"; }, ""},
    {"bit mode 8", [](R& r) { r.Bit_Mode = "8"; },
     "Error row 4!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
    {"bit mode 'No '", [](R& r) { r.Bit_Mode = "No "; },
     "Error row 4!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
    {"bytes standard 14", [](R& r) { r.Length = "14"; }, ""},
    {"bytes standard 15", [](R& r) { r.Length = "15"; },
     "Error row 4!! [KNX in Write] Length must be between 1 and 14"},
    {"length 0", [](R& r) { r.Length = "0"; },
     "Error row 4!! [KNX in Write] Length must be between 1 and 14"},
    {"bytes extended 255",
     [](R& r) {
         // An Extended rule allows up to 255 bytes, while a standard rule allows 14.
         r.Extended = "y";
         r.Length = "255";
     },
     ""},
    {"bytes extended 256",
     [](R& r) {
         r.Extended = "Y";
         r.Length = "256";
     },
     "Error row 4!! [KNX in Write] Length must be between 1 and 255"},
    {"bits standard 112",
     [](R& r) {
         // With a start bit, Length counts bits, so a standard rule allows 14 × 8 = 112 bits.
         r.Bit_Mode = "0";
         r.Length = "112";
     },
     ""},
    {"bits standard 113",
     [](R& r) {
         r.Bit_Mode = "0";
         r.Length = "113";
     },
     "Error row 4!! [KNX in Write] Length must be between 1 and 112"},
    {"bits extended 2040",
     [](R& r) {
         // An extended rule in bits allows 255 × 8 = 2040.
         r.Bit_Mode = "0";
         r.Extended = "Y";
         r.Length = "2040";
     },
     ""},
    {"bits extended 2041",
     [](R& r) {
         r.Bit_Mode = "7";
         r.Extended = "Y";
         r.Length = "2041";
     },
     "Error row 4!! [KNX in Write] Length must be between 1 and 2040"},
    {"bits reach past the array",
     [](R& r) {
         // Bits 7 to 118 span 15 bytes. 1486 + 15 is 1501, which is past 1500, while 1485 + 15 is
         // exactly 1500 and passes.
         r.Bit_Mode = "7";
         r.Length = "112";
         r.Position = "1486";
     },
     "Error row 4!! [KNX in Write] Position plus Length must be minor or equal to 1500"},
    {"bits end at the array",
     [](R& r) {
         r.Bit_Mode = "7";
         r.Length = "112";
         r.Position = "1485";
     },
     ""},
    {"bytes reach past the array", [](R& r) { r.Position = "1499"; },
     "Error row 4!! [KNX in Write] Position plus Length must be minor or equal to 1500"},
    {"bytes end at the array", [](R& r) { r.Position = "1498"; }, ""},
    {"timeout max", [](R& r) { r.TimeOut = "100000000"; }, ""},
    {"timeout over", [](R& r) { r.TimeOut = "100000001"; },
     "Error row 4!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds"},
    {"timeout empty", [](R& r) { r.TimeOut = ""; },
     "Error row 4!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds"},
    {"unchecked fields", [](R& r) { r.ReTest = r.On_Command = r.On_Change = r.Mnemonic = "??"; }, ""},
    {"disabled bad row",
     [](R& r) {
         // A disabled row is not checked at all, so its bad APCI passes.
         r.Enable = "N";
         r.APCI = "bad";
     },
     ""},
    {"enabled with blanks",
     [](R& r) {
         // Blanks around "Y" still count as enabled, unlike On_Timer's " Y". The row is therefore
         // checked, and its APCI is refused.
         r.Enable = " Y ";
         r.APCI = "bad";
     },
     "Error row 4!! [KNX in Write] APCI must be between 0 and 1023 or use the value Read or Write"},
    {"first failing check wins",
     [](R& r) {
         // Priority is checked before TimeOut, so only the Priority message comes out.
         r.Priority = "x";
         r.TimeOut = "x";
     },
     "Error row 4!! [KNX in Write] Priority must be System or Urgent or Normal or Low"},
};

TEST(KNXCheck, EachRuleGivesItsComposedMessage) {
    // Every expectation holds with either separator. For example, "0,5" and "0.5" both pass as
    // factors.
    for (char sep : {'.', ','}) {
        for (const CheckCase& c : kChecks) {
            KNX_Access_Table t;
            for (int i = 0; i < 4; ++i) t.KNX_in_Write[i] = Good_Row();
            c.change(t.KNX_in_Write[3]);
            EXPECT_EQ(test::First_Fault(KNX_SetAccess_File(), t, English(), sep), c.message)
                << c.what << " (separator " << sep << ")";
        }
    }
}

TEST(KNXCheck, StopsAtTheFirstRowWithoutSource) {
    KNX_Access_Table t;
    // With row 1 empty, the list ends before the 1023 bad sources, so nothing is checked.
    for (int i = 1; i < KNX_Rows; ++i) t.KNX_in_Write[i] = Good_Row("bad");
    EXPECT_EQ(test::First_Fault(KNX_SetAccess_File(), t, English(), '.'), "");
    t.KNX_in_Write[0] = Good_Row();
    // Once row 1 is filled, row 2's "bad" source becomes the first fault.
    EXPECT_EQ(test::First_Fault(KNX_SetAccess_File(), t, English(), '.'),
              "Error row 2!! [KNX in Write] Source Address must be a valid KNX Address (Ex. 1.1.20)");
    for (int i = 0; i < KNX_Rows; ++i) t.KNX_in_Write[i] = Good_Row();
    // With all 1024 rows filled, the last row is checked too. A Length of 99 in bytes is past 14.
    t.KNX_in_Write[1023].Length = "99";
    EXPECT_EQ(test::First_Fault(KNX_SetAccess_File(), t, English()),
              "Error row 1024!! [KNX in Write] Length must be between 1 and 14");
}

}  // namespace
}  // namespace ks
