/*
 * Tests the S7 protocol table from end to end: its XML file with a read list and a write list of
 * S7_Rows rows each, the grids those lists are edited in, the Check_IP_Port connection pool, and
 * the row checks. Every test works through the one declaration S7_Protocol_File(), which drives
 * Load_Table, Save_Table and Table_To_Xml for the file, Make_Grid, Rows_To_Grid and Rows_From_Grid
 * for the grids, and Validate_Table or test::First_Fault for the checks. Good_Row gives a row that
 * passes every check, so each case can break exactly one field and read the message that field
 * alone produces.
 */
#include "tables/s7_table.h"

#include <any>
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

// Picks a list's declaration by List_Index, so a test gets the column info and member pointers of
// either list from the same file declaration the loader uses.
const Table_List<S7_Access_Table, S7_Access_Row>& S7_List_Decl(S7_List l) {
    return S7_Protocol_File().lists[static_cast<size_t>(List_Index(l))];
}

// Lets gtest print a failing row as attribute='value' pairs. It walks the write list because only
// that list declares OnChange and OnCMD, so no field of the row goes unprinted; info.columns[k]
// and members[k] pair up because the declaration's columns have no row-number column.
void PrintTo(const S7_Access_Row& r, std::ostream* os) {
    const auto& l = S7_List_Decl(S7_List::Write);
    for (size_t k = 0; k < l.members.size(); ++k)
        *os << l.info.columns[k].attribute << "='" << r.*l.members[k] << "' ";
}

namespace {

using R = S7_Access_Row;

// The Check tests show that a row built from these defaults passes every rule of both lists. The
// address and port are parameters so the connection tests can make pairs that are shared or
// distinct.
R Good_Row(const std::string& address = "192.168.1.10", const std::string& port = "102") {
    R r;
    r.Enable = "Y";
    r.PLC_Address = address;
    r.PLC_Port = port;
    r.PLC_Type = "S71200";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Type = "Byte";
    r.Data_Identifier = "DB";
    r.DB_Number = "1";
    r.PLC_Area = "Inputs (I)";
    r.PLC_Add = "0";
    r.PLC_Bit = "0";
    r.PollTime = "1000";
    r.OnChange = "N";
    r.OnCMD = "Y";
    r.Position = "0";
    r.Bit = "0";
    r.Swap = "N";
    r.SwapWord = "N";
    r.Mnemonic = "pump";
    return r;
}

// The text table the checks compose their messages from, so expected messages can be written out
// in full.
const Text_List& English() { return test::English_Texts(); }

// Parses XML text and expects no damage at all; the XML is streamed into the failure so the case
// that broke is visible.
S7_Access_Table Loaded(const std::string& xml) {
    const S7_Load_Result r = Load_Table_From_String(S7_Protocol_File(), xml);
    EXPECT_EQ(English_Damage_Text(r.problems), "") << xml;
    return r.table;
}

// Every attribute a read row needs and nothing more. Write rows append OnChange and OnCMD, and the
// damage tests count loaded rows by looking for this PLC_Address.
const std::string kReadAttrs =
    "Enable=\"Y\" PLC_Address=\"10.0.0.1\" PLC_Port=\"102\" PLC_Type=\"S7300\" Rack=\"0\" Slot=\"2\" "
    "Data_Type=\"Word\" Data_Identifier=\"DB\" DB_Number=\"5\" PLC_Area=\"Output (Q)\" PLC_Add=\"4\" "
    "PLC_Bit=\"0\" PollTime=\"500\" Position=\"10\" Bit=\"0\" Swap=\"N\" SwapWord=\"Y\" Mnemonic=\"m\"";

// ---- file ----

TEST(S7File, MissingFileGivesTwoResetListsAndCreatesNothing) {
    // A missing file is not damage: the problem list stays empty.
    test::TempDir dir;
    const S7_Load_Result r = Load_Table(S7_Protocol_File(), dir / "S7_Protocol.xml");
    EXPECT_EQ(English_Damage_Text(r.problems), "");
    // Both lists still come back at full size, each row equal to a default row.
    for (S7_List l : {S7_List::Read, S7_List::Write}) {
        ASSERT_EQ(r.table.List(l).size(), static_cast<size_t>(S7_Rows));
        for (const R& row : r.table.List(l)) ASSERT_EQ(row, R{});
    }
    // A default row is not all empty: Enable defaults to "Y" while the address stays empty.
    EXPECT_EQ(R{}.Enable, "Y");
    EXPECT_EQ(R{}.PLC_Address, "");
    // Loading only reads, so the missing file must still be missing afterwards.
    EXPECT_FALSE(std::filesystem::exists(To_Path(dir / "S7_Protocol.xml")));
}

// Saving writes each list only up to its first row whose address is empty or blank. A disabled row
// is still written.
TEST(S7File, WritesAttributesInOrderAndStopsAtTheFirstRowWithoutAddress) {
    S7_Access_Table t;
    t.S7_Protocol_Read[0] = Good_Row();
    t.S7_Protocol_Read[1] = Good_Row("10.0.0.2");
    t.S7_Protocol_Read[1].Enable = "N";  // disabled rows are saved too
    t.S7_Protocol_Read[1].Mnemonic = "a<b & \"c\"";
    t.S7_Protocol_Read[2].PLC_Address = " \t";  // ends the list
    t.S7_Protocol_Read[3] = Good_Row("10.0.0.4");
    t.S7_Protocol_Write[0] = Good_Row("10.0.0.9", "");
    // The expected text shows attributes in declaration order, read rows without OnChange and
    // OnCMD, an empty port written as an empty attribute, <, & and " escaped as entities, and a
    // trailing comment after the root.
    EXPECT_EQ(
        Table_To_Xml(S7_Protocol_File(), t),
        "<S7_Protocol><S7_Protocol_Read>"
        "<row Enable=\"Y\" PLC_Address=\"192.168.1.10\" PLC_Port=\"102\" PLC_Type=\"S71200\" Rack=\"0\" "
        "Slot=\"1\" Data_Type=\"Byte\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" "
        "PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"1000\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" "
        "Mnemonic=\"pump\"/>"
        "<row Enable=\"N\" PLC_Address=\"10.0.0.2\" PLC_Port=\"102\" PLC_Type=\"S71200\" Rack=\"0\" "
        "Slot=\"1\" Data_Type=\"Byte\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" "
        "PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"1000\" Position=\"0\" Bit=\"0\" Swap=\"N\" SwapWord=\"N\" "
        "Mnemonic=\"a&lt;b &amp; &quot;c&quot;\"/>"
        "</S7_Protocol_Read><S7_Protocol_Write>"
        "<row Enable=\"Y\" PLC_Address=\"10.0.0.9\" PLC_Port=\"\" PLC_Type=\"S71200\" Rack=\"0\" "
        "Slot=\"1\" Data_Type=\"Byte\" Data_Identifier=\"DB\" DB_Number=\"1\" PLC_Area=\"Inputs (I)\" "
        "PLC_Add=\"0\" PLC_Bit=\"0\" PollTime=\"1000\" OnChange=\"N\" OnCMD=\"Y\" Position=\"0\" Bit=\"0\" "
        "Swap=\"N\" SwapWord=\"N\" Mnemonic=\"pump\"/>"
        "</S7_Protocol_Write></S7_Protocol><!--SW_VERSION = 1.003-->");
    // An empty table still writes both list elements, as self-closing ones.
    EXPECT_EQ(Table_To_Xml(S7_Protocol_File(), S7_Access_Table{}),
              "<S7_Protocol><S7_Protocol_Read/><S7_Protocol_Write/></S7_Protocol><!--SW_VERSION = 1.003-->");
}

TEST(S7File, SaveThenLoadGivesTheRowsUpToTheFirstEmptyAddress) {
    test::TempDir dir;
    const std::string path = dir / "S7_Protocol.xml";
    S7_Access_Table t;
    // The write list is filled to capacity. Addresses are not checked on save, so any text would
    // do.
    for (int i = 0; i < S7_Rows; ++i) t.S7_Protocol_Write[i] = Good_Row("10.0.0." + std::to_string(i % 250));
    t.S7_Protocol_Read[0] = Good_Row(" 10.0.0.1 ");  // blanks kept as typed
    // A very long value with markup characters and non-ASCII bytes has to come back byte for byte.
    t.S7_Protocol_Read[0].Mnemonic = std::string(100000, 'x') + " <&> \xC3\xA9";
    t.S7_Protocol_Read[1] = Good_Row("1.1.1.1", "-7");  // out of range: kept as typed
    t.S7_Protocol_Read[1].Rack = "$FF";
    t.S7_Protocol_Read[1].Position = "99999999999";
    t.S7_Protocol_Read[3] = Good_Row("10.0.0.4");  // after the empty row 3: not saved
    // Save_Table returns the problems it met, so an empty result means the file was written.
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), path, t).empty());
    const S7_Load_Result r = Load_Table(S7_Protocol_File(), path);
    EXPECT_EQ(English_Damage_Text(r.problems), "");
    // Expected after reload: the row past the empty row 3 is gone, and read rows lose OnChange and
    // OnCMD because the read list never writes them; they come back empty, not with Good_Row's
    // values.
    S7_Access_Table expected = t;
    expected.S7_Protocol_Read[3] = R{};
    for (R& row : expected.S7_Protocol_Read) row.OnChange = row.OnCMD = "";  // not in the read list
    for (S7_List l : {S7_List::Read, S7_List::Write})
        for (int i = 0; i < S7_Rows; ++i)
            ASSERT_EQ(r.table.List(l)[i], expected.List(l)[i]) << "row " << i + 1;
}

// The loader does not check the root's name, the order of the two lists or the name of row
// elements. It skips comments and ignores unknown attributes such as Extra.
TEST(S7File, FallbacksAndValuesAsWritten) {
    const S7_Access_Table t = Loaded(
        "<Anything><S7_Protocol_Write/><S7_Protocol_Read><!--c-->"
        "<item PLC_Address=\"1.2.3.4\" PLC_Port=\"-1\" PLC_Type=\"\" Data_Type=\"x\" Data_Identifier=\"y\" "
        "DB_Number=\"0x10\" PLC_Area=\"z\" PLC_Add=\"1e3\" PLC_Bit=\"9\" PollTime=\" 5 \" Position=\"-0\" "
        "Bit=\"7\" "
        "Swap=\"\" SwapWord=\"?\" Mnemonic=\"\" Extra=\"1\" /></S7_Protocol_Read></Anything>");
    // Only the absent Enable, Rack and Slot get fallbacks ("Y", "0", "0"; note Slot falls back to
    // "0" while Good_Row uses "1"). Every value present is kept exactly as typed, so " 5 ", "1e3"
    // and "0x10" are not parsed or trimmed.
    R expected;
    expected.Enable = "Y";
    expected.PLC_Address = "1.2.3.4";
    expected.PLC_Port = "-1";
    expected.Rack = "0";
    expected.Slot = "0";
    expected.Data_Type = "x";
    expected.Data_Identifier = "y";
    expected.DB_Number = "0x10";
    expected.PLC_Area = "z";
    expected.PLC_Add = "1e3";
    expected.PLC_Bit = "9";
    expected.PollTime = " 5 ";
    expected.Position = "-0";
    expected.Bit = "7";
    expected.SwapWord = "?";
    EXPECT_EQ(t.S7_Protocol_Read[0], expected);
    // The file held one read row, so row 2 stays a default row.
    EXPECT_EQ(t.S7_Protocol_Read[1], R{});
}

TEST(S7File, DamagedFilesGiveTheRowsReadSoFarAndAnError) {
    const std::string row = "<row " + kReadAttrs + "/>";
    const std::string wrow = "<row " + kReadAttrs + " OnChange=\"N\" OnCMD=\"N\"/>";
    // One damaged input: the fragment its problem text must contain, and how many leading rows of
    // each list must still hold kReadAttrs' address.
    struct Case {
        const char* what;
        std::string xml;
        const char* error_part;
        int read_rows;   // rows loaded into the read list
        int write_rows;  // rows loaded into the write list
    };
    // When the document itself does not parse, no row is kept. A missing list keeps the rows read
    // before it. A row missing a required attribute stops loading there: rows before it stay, and
    // a list after it is not read at all, so the write list loads none in the PLC_Port case.
    const Case cases[] = {
        {"not XML", "this is not XML", "not a valid XML document", 0, 0},
        {"unclosed", "<S7_Protocol><S7_Protocol_Read>" + row, "not a valid XML document", 0, 0},
        {"empty file", "", "not a valid XML document", 0, 0},
        {"root without lists", "<S7_Protocol/>", "no element S7_Protocol_Read", 0, 0},
        {"comment first, no lists", "<!--x--><S7_Protocol/>", "no element S7_Protocol_Read", 0, 0},
        {"no write list", "<S7_Protocol><S7_Protocol_Read>" + row + row + "</S7_Protocol_Read></S7_Protocol>",
         "no element S7_Protocol_Write", 2, 0},
        {"read row 3 without PLC_Port",
         "<S7_Protocol><S7_Protocol_Read>" + row + row + "<row Enable=\"Y\" PLC_Address=\"1.1.1.1\"/>" + row +
             "</S7_Protocol_Read><S7_Protocol_Write>" + wrow + "</S7_Protocol_Write></S7_Protocol>",
         "row 3 of S7_Protocol_Read has no attribute PLC_Port", 2, 0},
        {"write row 2 without OnChange",
         "<S7_Protocol><S7_Protocol_Read>" + row + "</S7_Protocol_Read><S7_Protocol_Write>" + wrow + row +
             "</S7_Protocol_Write></S7_Protocol>",
         "row 2 of S7_Protocol_Write has no attribute OnChange", 1, 1},
    };
    // Each case checks that its fragment appears in the problems, that both lists still hold
    // S7_Rows rows, that exactly the first N rows carry the address and that the rest are empty.
    for (const Case& c : cases) {
        const S7_Load_Result r = Load_Table_From_String(S7_Protocol_File(), c.xml);
        EXPECT_NE(English_Damage_Text(r.problems).find(c.error_part), std::string::npos)
            << c.what << ": " << English_Damage_Text(r.problems);
        for (S7_List l : {S7_List::Read, S7_List::Write}) {
            const int loaded = l == S7_List::Read ? c.read_rows : c.write_rows;
            const auto& rows = r.table.List(l);
            ASSERT_EQ(rows.size(), static_cast<size_t>(S7_Rows)) << c.what;
            for (int i = 0; i < S7_Rows; ++i)
                ASSERT_EQ(rows[i].PLC_Address, i < loaded ? "10.0.0.1" : "") << c.what << " row " << i + 1;
        }
    }
}

TEST(S7File, ErrorsNameTheFileAndFailedSavesAreReported) {
    test::TempDir dir;
    // A truncated file: its problem text has to name the file's path.
    const std::string path = dir.Write("S7_Protocol.xml", "<S7_Protocol>");
    EXPECT_NE(English_Damage_Text(Load_Table(S7_Protocol_File(), path).problems).find(path),
              std::string::npos);
    // A folder named like the file cannot be loaded or saved over. Saving into a folder that does
    // not exist also fails, so Save_Table does not create missing folders.
    std::filesystem::create_directory(To_Path(dir / "folder.xml"));
    EXPECT_NE(English_Damage_Text(Load_Table(S7_Protocol_File(), dir / "folder.xml").problems), "");
    EXPECT_FALSE(Save_Table(S7_Protocol_File(), dir / "folder.xml", S7_Access_Table{}).empty());
    EXPECT_FALSE(Save_Table(S7_Protocol_File(), Join_Path(dir / "gone", "S7_Protocol.xml"), S7_Access_Table{})
                     .empty());
}

TEST(S7File, MoreRowsThanTheCapacityKeepsTheFirst512AndSaysSo) {
    std::string many;
    // 2000 rows, each with an unknown attribute Mnemonic2 that the loader ignores, against a
    // capacity of 512.
    for (int i = 1; i <= 2000; ++i)
        many += "<row " + kReadAttrs + " Mnemonic2=\"" + std::to_string(i) + "\"/>";
    const std::string wrow = "<row " + kReadAttrs + " OnChange=\"N\" OnCMD=\"N\"/>";
    const S7_Load_Result r =
        Load_Table_From_String(S7_Protocol_File(), "<S7_Protocol><S7_Protocol_Read>" + many +
                                                       "</S7_Protocol_Read><S7_Protocol_Write>" + wrow +
                                                       "</S7_Protocol_Write></S7_Protocol>");
    // Overflow is reported by name and the first 512 rows are kept, so the last slot holds a
    // loaded row.
    EXPECT_NE(English_Damage_Text(r.problems).find("S7_Protocol_Read holds more than 512 rows"),
              std::string::npos)
        << English_Damage_Text(r.problems);
    ASSERT_EQ(r.table.S7_Protocol_Read.size(), static_cast<size_t>(S7_Rows));
    EXPECT_EQ(r.table.S7_Protocol_Read[S7_Rows - 1].PLC_Address, "10.0.0.1");
    // Unlike a missing attribute, overflow does not stop loading: the write list after it is still
    // read.
    EXPECT_EQ(r.table.S7_Protocol_Write[0].PLC_Address, "10.0.0.1");  // the other list is still read
    // A full list is written whole and reads back without complaint.
    EXPECT_EQ(Load_Table_From_String(S7_Protocol_File(), Table_To_Xml(S7_Protocol_File(), r.table)).problems,
              std::vector<Problem>{});
}

// ---- grids ----

TEST(S7Grid, ColumnsFollowTheFileAndRowsSurviveTheGrid) {
    // Make_Grid adds a header row to the S7_Rows rows, giving 513. Grid column 0 holds the row
    // number, so grid column c shows declaration column c-1. That is why the read grid has 19
    // columns for 18 attributes and the write grid two more, for OnChange and OnCMD.
    const Table_Model read = Make_Grid(S7_List_Decl(S7_List::Read).info, S7_Rows);
    const Table_Model write = Make_Grid(S7_List_Decl(S7_List::Write).info, S7_Rows);
    EXPECT_EQ(read.Row_Count(), 513);
    EXPECT_EQ(read.Col_Count(), 19);
    EXPECT_EQ(write.Col_Count(), 21);
    EXPECT_EQ(read.Cell(0, 512), "512");
    // A fresh grid already shows each column's default, here Enable's "Y", while the address stays
    // empty.
    EXPECT_EQ(read.Cell(1, 512), "Y");
    EXPECT_EQ(read.Cell(2, 512), "");
    EXPECT_EQ(read.Kind(1), Editor_Kind::Check);
    EXPECT_EQ(read.Kind(4), Editor_Kind::List);
    EXPECT_EQ(read.Column(4).choices.back(), "S71500");
    // Read grid column 14 is Position, a list editor whose 1500 choices run from "0" to "1499",
    // matching the Position check's range. In the write grid OnChange and OnCMD push it to column
    // 16.
    EXPECT_EQ(read.Kind(14), Editor_Kind::List);
    ASSERT_EQ(read.Column(14).choices.size(), 1500u);
    EXPECT_EQ(read.Column(14).choices[1499], "1499");
    EXPECT_EQ(write.Kind(14), Editor_Kind::Check);  // OnChange
    EXPECT_EQ(write.Column(16).choices.size(), 1500u);
    // These are declaration columns, without the row-number column: write index 13 is OnChange, 19
    // Mnemonic and 8 DB_Number; read index 17 is Mnemonic.
    const auto& wc = S7_List_Decl(S7_List::Write).info.columns;
    EXPECT_EQ(wc[19].look.hint, 1269);
    EXPECT_EQ(wc[8].look.hint, 1301);
    EXPECT_STREQ(wc[13].attribute, "OnChange");
    EXPECT_EQ(S7_List_Decl(S7_List::Read).info.columns[17].look.header, 1228);

    S7_Access_Table t;
    t.S7_Protocol_Read[0] = Good_Row();
    t.S7_Protocol_Read[511] = Good_Row("9.9.9.9");
    t.S7_Protocol_Write[5] = Good_Row("8.8.8.8");
    // Each list goes into a grid and back. The read grid has no OnChange or OnCMD columns, so
    // those fields are cleared on both sides before comparing.
    for (S7_List l : {S7_List::Read, S7_List::Write}) {
        Table_Model g = Make_Grid(S7_List_Decl(l).info, S7_Rows);
        Rows_To_Grid(S7_List_Decl(l), t.List(l), g);
        std::vector<R> back = Rows_From_Grid(S7_List_Decl(l), g);
        if (l == S7_List::Read)  // the read grid has no OnChange/OnCMD columns
            for (R& r : back) r.OnChange = r.OnCMD = "";
        std::vector<R> want = t.List(l);
        if (l == S7_List::Read)
            for (R& r : want) r.OnChange = r.OnCMD = "";
        EXPECT_EQ(back, want);
    }
    Table_Model g = Make_Grid(S7_List_Decl(S7_List::Write).info, S7_Rows);
    Rows_To_Grid(S7_List_Decl(S7_List::Write), t.S7_Protocol_Write, g);
    // List row i lands in grid row i+1: write row index 5 is grid row 6, with the address in
    // column 2, OnCMD in 15 and Mnemonic in 20.
    EXPECT_EQ(g.Cell(2, 6), "8.8.8.8");
    EXPECT_EQ(g.Cell(15, 6), "Y");  // OnCMD
    EXPECT_EQ(g.Cell(20, 6), "pump");
}

// ---- Check_IP_Port ----

TEST(S7Connections, PairsFillFromTheFrontAndShareEntries) {
    IP_Port_Array a;
    EXPECT_EQ(Check_IP_Port(a, 10, 0, 0, 1, 102), 0);
    EXPECT_EQ(Check_IP_Port(a, 10, 0, 0, 1, 103), 1);
    EXPECT_EQ(Check_IP_Port(a, 10, 0, 0, 1, 102), 0);
    EXPECT_EQ(a[1].Port, 103);
    EXPECT_EQ(a[2].IP1, -1);
    // Ports 202 to 209 fill entries 2 to 9, so all ten are taken.
    for (int i = 2; i < 10; ++i) EXPECT_EQ(Check_IP_Port(a, 10, 0, 0, 1, 200 + i), i);
    // A new pair when all ten are taken gives -1.
    EXPECT_EQ(Check_IP_Port(a, 10, 0, 0, 2, 102), -1);
    EXPECT_EQ(Check_IP_Port(a, 10, 0, 0, 1, 205), 5);  // known pairs still found when full
}

// ---- Controllo_dati ----

struct RowCase {
    S7_List list;
    // A pointer to member, so one table can break any field of a row.
    std::string R::*field;
    const char* value;
    const char* message;  // empty: passes
};

const std::string kPortRead = "!! [S7comm Read] PLC Port must be between 0 and 65535";

// The cases show the rules. An address needs four dotted parts of at most 255 each; a trailing
// blank fails but a leading blank passes, and 0x and $ prefixes read as numbers. Ports run from 0
// to 65535 and a trailing blank adds its own remark. Blank-only text counts as empty. Read Poll
// Time starts at 1, write at 0. Swap, SwapWord, OnChange, OnCMD, Mnemonic and Enable values are
// never rejected.
const RowCase kRowCases[] = {
    // read list
    {S7_List::Read, &R::PLC_Address, "192.168.1.1 ",
     "Error row 3!! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {S7_List::Read, &R::PLC_Address, "192.168.1",
     "Error row 3!! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {S7_List::Read, &R::PLC_Address, "1.2.3.4.5",
     "Error row 3!! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {S7_List::Read, &R::PLC_Address, "192.168.1.256",
     "Error row 3!! [S7comm Read] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {S7_List::Read, &R::PLC_Address, " 10.0.0.1", ""},
    {S7_List::Read, &R::PLC_Address, "0x0A.0.0.$1", ""},
    {S7_List::Read, &R::PLC_Port, "65536",
     "Error row 3!! [S7comm Read] PLC Port must be between 0 and 65535"},
    {S7_List::Read, &R::PLC_Port, "-1", "Error row 3!! [S7comm Read] PLC Port must be between 0 and 65535"},
    {S7_List::Read, &R::PLC_Port, "", "Error row 3!! [S7comm Read] PLC Port must be between 0 and 65535"},
    {S7_List::Read, &R::PLC_Port, "102 ",
     "Error row 3!! [S7comm Read] PLC Port must be between 0 and 65535 (the text has a blank after the "
     "number)"},
    {S7_List::Read, &R::PLC_Port, "0x10000",
     "Error row 3!! [S7comm Read] PLC Port must be between 0 and 65535"},
    {S7_List::Read, &R::PLC_Port, "$FFFF", ""},
    {S7_List::Read, &R::PLC_Port, "0", ""},
    {S7_List::Read, &R::PLC_Type, " ", "Error row 3!! [S7comm Read] PLC Type cannot be empty"},
    {S7_List::Read, &R::PLC_Type, "S9999", ""},
    {S7_List::Read, &R::Rack, "4", "Error row 3!! [S7comm Read] Rack must be between 0 and 3"},
    {S7_List::Read, &R::Rack, "", "Error row 3!! [S7comm Read] Rack must be between 0 and 3"},
    {S7_List::Read, &R::Rack, " 3", ""},
    {S7_List::Read, &R::Slot, "32", "Error row 3!! [S7comm Read] Slot must be between 0 and 31"},
    {S7_List::Read, &R::Slot, "-0", ""},
    {S7_List::Read, &R::Data_Type, "", "Error row 3!! [S7comm Read] Data Type cannot be empty"},
    {S7_List::Read, &R::Data_Identifier, "\t", "Error row 3!! [S7comm Read] Data Identifier cannot be empty"},
    {S7_List::Read, &R::DB_Number, "65536",
     "Error row 3!! [S7comm Read] DB Number must be between 0 and 65535"},
    {S7_List::Read, &R::PLC_Area, "", "Error row 3!! [S7comm Read] PLC Area cannot be empty"},
    {S7_List::Read, &R::PLC_Add, "99999999999",
     "Error row 3!! [S7comm Read] PLC Address must be between 0 and 65535"},
    {S7_List::Read, &R::PLC_Bit, "", "Error row 3!! [S7comm Read] PLC Bit cannot be empty"},
    {S7_List::Read, &R::PollTime, "0",
     "Error row 3!! [S7comm Read] Poll Time must be between 1 and 100000000"},
    {S7_List::Read, &R::PollTime, "100000001",
     "Error row 3!! [S7comm Read] Poll Time must be between 1 and 100000000"},
    {S7_List::Read, &R::PollTime, "100000000", ""},
    {S7_List::Read, &R::Position, "1500", "Error row 3!! [S7comm Read] Position must be between 0 and 1499"},
    {S7_List::Read, &R::Position, "-1", "Error row 3!! [S7comm Read] Position must be between 0 and 1499"},
    {S7_List::Read, &R::Position, "1499", ""},
    {S7_List::Read, &R::Bit, " ", "Error row 3!! [S7comm Read] Start Bit cannot be empty"},
    {S7_List::Read, &R::Swap, "garbage", ""},
    {S7_List::Read, &R::Mnemonic, "!!! any text !!!", ""},
    {S7_List::Read, &R::Enable, "N", ""},
    // write list
    {S7_List::Write, &R::PLC_Address, "a.b.c.d",
     "Error row 3!! [S7comm Write] PLC Address must be a valid TCP IP Address (Ex. 192.168.1.125)"},
    {S7_List::Write, &R::PLC_Port, "70000",
     "Error row 3!! [S7comm Write] PLC Port must be between 0 and 65535"},
    {S7_List::Write, &R::PLC_Type, "", "Error row 3!! [S7comm Write] PLC Type cannot be empty"},
    {S7_List::Write, &R::Rack, "-1", "Error row 3!! [S7comm Write] Rack must be between 0 and 3"},
    {S7_List::Write, &R::Slot, "0x20", "Error row 3!! [S7comm Write] Slot must be between 0 and 31"},
    {S7_List::Write, &R::Data_Type, "", "Error row 3!! [S7comm Write] Data Type cannot be empty"},
    {S7_List::Write, &R::Data_Identifier, "", "Error row 3!! [S7comm Write] Data Identifier cannot be empty"},
    {S7_List::Write, &R::DB_Number, "x",
     "Error row 3!! [S7comm Write] DB Number must be between 0 and 65535"},
    {S7_List::Write, &R::PLC_Area, "", "Error row 3!! [S7comm Write] PLC Area cannot be empty"},
    {S7_List::Write, &R::PLC_Add, "-5",
     "Error row 3!! [S7comm Write] PLC Address must be between 0 and 65535"},
    {S7_List::Write, &R::PLC_Bit, "", "Error row 3!! [S7comm Write] PLC Bit cannot be empty"},
    {S7_List::Write, &R::PollTime, "0", ""},
    {S7_List::Write, &R::PollTime, "-1",
     "Error row 3!! [S7comm Write] Poll Time must be between 0 and 100000000"},
    {S7_List::Write, &R::PollTime, "100000001",
     "Error row 3!! [S7comm Write] Poll Time must be between 0 and 100000000"},
    {S7_List::Write, &R::Position, "1500",
     "Error row 3!! [S7comm Write] Position must be between 0 and 1499"},
    {S7_List::Write, &R::Bit, "", "Error row 3!! [S7comm Write] Start Bit cannot be empty"},
    {S7_List::Write, &R::OnChange, "?", ""},
    {S7_List::Write, &R::OnCMD, "", ""},
    {S7_List::Write, &R::SwapWord, "maybe", ""},
    {S7_List::Write, &R::Enable, " Y ", ""},
};

// Row 3 of the list under test carries the change; rows 1 and 2 and the
// other list are good.
S7_Access_Table Table_With(S7_List list, std::string R::*field, const std::string& value) {
    // Rows 1 to 3 of both lists are good, and row 4's empty address ends each list, so only row
    // 3's change can fail.
    S7_Access_Table t;
    for (int i = 0; i < 3; ++i) {
        t.S7_Protocol_Read[i] = Good_Row();
        t.S7_Protocol_Write[i] = Good_Row();
    }
    t.List(list)[2].*field = value;
    return t;
}

TEST(S7Check, EachRuleGivesItsComposedMessage) {
    for (const RowCase& c : kRowCases) {
        const S7_Access_Table t = Table_With(c.list, c.field, c.value);
        // The whole composed message must match, row prefix included.
        EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, English()), c.message)
            << (c.list == S7_List::Read ? "read " : "write ") << "value '" << c.value << "'";
    }
}

TEST(S7Check, FirstFailingCheckOfTheFirstBadRowWins) {
    // Read row 3 is bad twice, read row 2 once and write row 1 once. The message names read row 2,
    // so rows are checked in order and the read list entirely before the write list.
    S7_Access_Table t = Table_With(S7_List::Read, &R::PLC_Port, "x");
    t.S7_Protocol_Read[2].PLC_Type = "";
    t.S7_Protocol_Read[1].Position = "2000";
    t.S7_Protocol_Write[0].PLC_Port = "x";
    EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, English()),
              "Error row 2!! [S7comm Read] Position must be between 0 and 1499");
}

TEST(S7Check, OnlyEnabledRowsUpToTheFirstEmptyAddressAreChecked) {
    S7_Access_Table t;
    // Read row 1 keeps an empty address, so the read list ends at once and the bad rows after it
    // are never checked.
    for (int i = 1; i < S7_Rows; ++i) t.S7_Protocol_Read[i] = Good_Row("x", "x");
    t.S7_Protocol_Write[0] = Good_Row("1.1.1.1", "bad");
    t.S7_Protocol_Write[0].Enable = "y";  // only the trimmed "Y" enables
    t.S7_Protocol_Write[1] = Good_Row();
    // A blank address ends the write list, so the bad row 4 after it is not checked.
    t.S7_Protocol_Write[2].PLC_Address = "   ";
    t.S7_Protocol_Write[3] = Good_Row("bad");
    EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, English()), "");
    // Enabling row 2 with a leading blank is enough for its bad Rack to be reported.
    t.S7_Protocol_Write[1].Enable = " Y";
    t.S7_Protocol_Write[1].Rack = "9";
    EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, English()),
              "Error row 2!! [S7comm Write] Rack must be between 0 and 3");
}

TEST(S7Check, TheTwoListsShareTenConnections) {
    S7_Access_Table t;
    // Eleven rows, one address, two ports: two connections.
    for (int i = 0; i < 11; ++i) t.S7_Protocol_Read[i] = Good_Row("10.0.0.1", i % 2 ? "102" : "103");
    // The same pair in the write list adds nothing.
    t.S7_Protocol_Write[0] = Good_Row("10.0.0.1", "102");
    // The validation keeps the connections it counted in what its rules share.
    Check_Context ctx;
    // An empty result means every rule passed.
    EXPECT_TRUE(Validate_Table(S7_Protocol_File(), t, ',', Fault_Mode::First, &ctx).empty());
    // The context's state holds the IP_Port_Array the rules filled. std::any_cast throws if it
    // holds another type.
    const IP_Port_Array& conns = std::any_cast<const IP_Port_Array&>(ctx.state);
    EXPECT_EQ(conns[1].Port, 102);
    // Entry 2 is still free, so the shared pair in the write list took no entry.
    EXPECT_EQ(conns[2].IP1, -1);

    // Eleven distinct pairs in the read list fail on the eleventh row.
    for (int i = 0; i < 11; ++i) t.S7_Protocol_Read[i] = Good_Row("10.0.0." + std::to_string(i + 1));
    EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, English()),
              "Error row 11!! [S7comm Read] Device support 10 connection");
    // A disabled eleventh row takes none.
    t.S7_Protocol_Read[10].Enable = "N";
    EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, English()), "");
    // Ten in the read list and a new one in the write list: the write list fails.
    t.S7_Protocol_Write[1] = Good_Row("10.0.0.99");
    EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, English()),
              "Error row 2!! [S7comm Write] Device support 10 connection");
}

TEST(S7Check, FollowsTheTextTable) {
    // The message is built from texts in the table, not fixed strings: the two texts set here,
    // with the row number 3 and the bound 1499 between and after them, give the expected French
    // line.
    Text_List fr = English();
    fr.Set(1270, "Erreur ligne ");
    fr.Set(1277, " : position entre 0 et ");
    const S7_Access_Table t = Table_With(S7_List::Read, &R::Position, "1500");
    EXPECT_EQ(test::First_Fault(S7_Protocol_File(), t, fr), "Erreur ligne 3 : position entre 0 et 1499");
}

}  // namespace
}  // namespace ks
