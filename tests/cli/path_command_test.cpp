// keystrel-cli path, and the pairing check as validate --warnings and
// map --json name it, over one project: a REAL converted into DPT 9.001
// (right), a REAL sent raw into DPT 9.001 (wrong), and a rule that receives
// into an INT in tenths.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {
namespace {

// Runs the built keystrel-cli as its own process inside the temporary project folder, so exit
// code, standard output and standard error are each checked as a user would see them.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
}

using Lines = std::vector<std::string>;

// All rows share one PLC address, port, rack, slot and data block. Only the data type, the
// converter array position and PLC_Add differ, so the pairing check sees rows that differ only
// where the cases need them.
S7_Access_Row S7_Row(const char* type, const char* position, const char* plc_add) {
    S7_Access_Row r;
    r.PLC_Address = "192.168.1.10";
    r.PLC_Port = "102";
    r.PLC_Type = "S7300";
    r.Rack = "0";
    r.Slot = "2";
    r.Data_Type = type;
    r.Data_Identifier = "DB";
    r.DB_Number = "1";
    r.PLC_Area = "Inputs (I)";
    r.PLC_Add = plc_add;
    r.PLC_Bit = "0";
    r.PollTime = "100";
    r.Position = position;
    r.Bit = "0";
    return r;
}

// Each rule moves two bytes (Length 2) with Bit_Mode off. The cases vary the destination, the
// array position, the conversion in Format and the DPT; an empty dpt gives rule 4 its missing
// type.
KNX_Access_Row Rule(const char* destination, const char* position, const char* format, const char* dpt) {
    KNX_Access_Row r;
    r.Source_Address = "1.1.1";
    r.Destination_Address = destination;
    r.APCI = "Write";
    r.Priority = "Normal";
    r.Format = format;
    r.Position = position;
    r.Bit_Mode = "No";
    r.Length = "2";
    r.TimeOut = "0";
    r.DPT = dpt;
    return r;
}

// Read row 1: a REAL at 0, rule 1 converts it into DPT 9.001. Read row 2: a
// REAL at 10, rule 2 sends its first two bytes as DPT 9.001. Write row 1:
// an INT at 20, rule 3 writes a DPT 9.001 value into it in tenths. Rule 4
// has no type.
void Save_Project(const test::TempDir& dir) {
    // The S7 rows take bytes 0 to 3, 10 to 13 and 20 to 21 of the converter's array, so no two of
    // them share a byte.
    S7_Access_Table s7;
    s7.S7_Protocol_Read[0] = S7_Row("Real", "0", "0");
    s7.S7_Protocol_Read[1] = S7_Row("Real", "10", "4");
    s7.S7_Protocol_Write[0] = S7_Row("Int", "20", "8");
    KNX_Access_Table knx;
    knx.KNX_in_Write[0] = Rule("1/1/1", "0", "Float16 to Float32", "9.001");
    knx.KNX_in_Write[1] = Rule("1/1/2", "10", "None", "9.001");
    knx.KNX_in_Write[2] = Rule("1/1/3", "20", "Float16 to Int * 10", "9.001");
    knx.KNX_in_Write[3] = Rule("1/1/4", "0", "Float16 to Float32", "");
    // Each save returns its problems, and an empty result means the file was written; the three
    // files make the project that every test here loads.
    ASSERT_TRUE(Save_ParGen(dir / "ParGen.xml", ParGenSettings{}).empty());
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
}

// Unit text printed after DPT 9.001 values. The literal is split so the hex escape ends before C,
// which would otherwise be read as one more hex digit.
const std::string Degrees =
    "\xC2\xB0"
    "C";
// The same sentence is expected from path, validate --warnings and map --json, so one string
// checks that all three share the wording.
const std::string Size_Message =
    "KNX rule 2 (1/1/2, DPT 9.001) and S7comm Read row 2 (Real) differ in size: bytes are cut off or taken "
    "from their neighbours";

// DPT 9.001 carries 0.01·M·2^E. 21.5 is M 1075 with E 1, bytes 0C 33, exact. At 41.5, E is 2 and
// steps are 0.04, so M 1038 gives 41.52 and M 1037 gives 41.48. Rule 2's raw bytes 41 AC read as E
// 8, M 428, which is 1095.68, or 1074.18 off. Rule 3 stores 21.5 in tenths as 215, bytes 00 D7.
TEST(CliPath, TheValuesWayFromThePlcToTheBusAndBack) {
    test::TempDir dir;
    Save_Project(dir);
    struct Case {
        std::vector<std::string> args;
        Lines lines;
    } cases[] = {
        // Without --value, an example value of the PLC's type.
        {{"1"},
         {"The value's way through KNX rule 1 (1/1/1), DPT 9.001 temperature (" + Degrees + ")",
          "In the PLC (S7comm Read row 1, Real): 21.5, bytes 41 AC 00 00",
          "In the converter's array from position 0: 41 AC 00 00", "On the bus: 0C 33",
          "A device reads: 21.5 " + Degrees, "Lost to the type's resolution: 0 " + Degrees,
          "21.5 " + Degrees + " is sent as 0C 33 and read as 21.5 " + Degrees}},
        {{"1", "--value", "41.5"},
         {"The value's way through KNX rule 1 (1/1/1), DPT 9.001 temperature (" + Degrees + ")",
          "In the PLC (S7comm Read row 1, Real): 41.5, bytes 42 26 00 00",
          "In the converter's array from position 0: 42 26 00 00", "On the bus: 14 0E",
          "A device reads: 41.52 " + Degrees, "Lost to the type's resolution: 0.02 " + Degrees,
          "41.5 " + Degrees + " cannot be sent exactly: it arrives as 41.48 " + Degrees + " or 41.52 " +
              Degrees}},
        // A REAL's first two bytes as a KNX float: the way shows it, the
        // pairing check names it.
        {{"--value", "21.5", "2"},
         {"The value's way through KNX rule 2 (1/1/2), DPT 9.001 temperature (" + Degrees + ")",
          "In the PLC (S7comm Read row 2, Real): 21.5, bytes 41 AC 00 00",
          "In the converter's array from position 10: 41 AC", "On the bus: 41 AC",
          "A device reads: 1095.68 " + Degrees, "Lost to the type's resolution: 1074.18 " + Degrees,
          "21.5 " + Degrees + " is sent as 41 AC and read as 1095.68 " + Degrees,
          "warning: " + Size_Message}},
        // Received: from the device over the bus to the PLC's INT in tenths.
        {{"3", "--value", "21.5"},
         {"The value's way through KNX rule 3 (1/1/3), DPT 9.001 temperature (" + Degrees + ")",
          "A device sends: 21.5 " + Degrees, "On the bus: 0C 33",
          "In the converter's array from position 20: 00 D7",
          "In the PLC (S7comm Write row 1, Int): 215, bytes 00 D7", "Lost to the type's resolution: 0",
          "21.5 " + Degrees + " is sent as 0C 33 and read as 215"}},
    };
    // Each run starts with path and the project folder, and the case's arguments follow, so the
    // third case also shows that --value may come before the row number.
    for (Case& c : cases) {
        std::vector<std::string> args{"path", dir.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::CliResult r = Cli(dir, args);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(test::Output_Lines(r.out), c.lines) << c.args[0];
    }

    // The --json form of rule 2's way is one object on one line. Bytes are spaced hex text and
    // lost is a bare number. The warnings array holds both the misread sentence and the size
    // message, which the text form prints as separate lines.
    const test::CliResult r = Cli(dir, {"path", "--json", dir.Path(), "2", "--value", "21.5"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"row\": 2, \"dpt\": \"9.001\", \"unit\": \"" + Degrees +
                  "\", \"plc\": {\"value\": \"21.5\", \"bytes\": \"41 AC 00 00\"}, \"array\": {\"bytes\": "
                  "\"41 AC\"}, \"bus\": {\"bytes\": \"41 AC\"}, \"device\": {\"value\": \"1095.68\"}, "
                  "\"lost\": 1074.18, \"warnings\": [\"21.5 " +
                  Degrees + " is sent as 41 AC and read as 1095.68 " + Degrees + "\", \"" + Size_Message +
                  "\"]}\n");
}

TEST(CliPath, ClearErrorsAndWrongArguments) {
    test::TempDir dir;
    Save_Project(dir);
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;  // the end of standard error's message; empty: not checked
    } cases[] = {
        {{"9"}, 1, "Row 9 of the KNX table holds no enabled rule"},
        {{"1025"}, 1, "Row 1025 of the KNX table holds no enabled rule"},
        {{"4"}, 1, "KNX rule 4 (1/1/4) has no DPT: set its datapoint type in the DPT column"},
        {{"1", "--value", "warm"}, 1, "\"warm\" is no value of the data type Real of S7comm Read row 1"},
        {{"3", "--value", "warm"},
         1,
         "\"warm\" is no value of DPT 9.001: write a number such as 21.5, with . as the decimal point"},
        {{"0"}, 2, ""},
        {{"first"}, 2, ""},
        {{}, 2, ""},
        {{"1", "2"}, 2, ""},
        {{"1", "--value"}, 2, ""},
        {{"1", "--xml"}, 2, ""},
    };
    // Rows 9 and 1025 fail alike as holding no enabled rule. A --value is checked against the
    // PLC's Real for read rule 1 but against the DPT for write rule 3, because that is where each
    // way begins.
    for (const Case& c : cases) {
        std::vector<std::string> args{"path", dir.Path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::CliResult r = Cli(dir, args);
        const std::string what = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.code, c.code) << what << ": " << r.err;
        EXPECT_EQ(r.out, "") << what;
        if (!c.err.empty()) {
            EXPECT_EQ(r.err, "keystrel-cli path: " + c.err + "\n") << what;
        }
    }
    // A project folder that does not exist fails the run with 1, not as a usage error.
    EXPECT_EQ(Cli(dir, {"path", dir / "none", "1"}).code, 1);
    // An unclosed root element makes the KNX file unreadable, and the error must call it a damaged
    // file.
    dir.Write("KNX_SetAccess.xml", "<KNX_SetAccess>");
    const test::CliResult damaged = Cli(dir, {"path", dir.Path(), "1"});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_NE(damaged.err.find("damaged file"), std::string::npos) << damaged.err;
    // rfind from position 0 matches only at the start, so the usage text must open standard
    // output.
    EXPECT_EQ(Cli(dir, {"path", "--help"}).out.rfind("Usage: keystrel-cli path", 0), 0u);
}

// The type a row kept is set aside when another tool moved the rows: the
// rule then has none, and the warning says why.
TEST(CliPath, ATypeSetAsideIsNamed) {
    test::TempDir dir;
    Save_Project(dir);
    // The side file keeps a DPT for row 1 under destination 7/7/7, while rule 1's destination is
    // 1/1/1. The test expects this mismatch to leave rule 1 with no type: one warning naming
    // 7/7/7, then the no-DPT error.
    dir.Write("Keystrel_KNX_Types.xml",
              "<Keystrel_KNX_Types><KNX_in_Write><row Row=\"1\" Destination_Address=\"7/7/7\" "
              "DPT=\"9.001\"/></KNX_in_Write></Keystrel_KNX_Types>");
    const test::CliResult r = Cli(dir, {"path", dir.Path(), "1"});
    EXPECT_EQ(r.code, 1);
    const Lines err = test::Output_Lines(r.err);
    ASSERT_EQ(err.size(), 2u) << r.err;
    EXPECT_NE(err[0].find("warning: "), std::string::npos) << err[0];
    EXPECT_NE(err[0].find("7/7/7"), std::string::npos) << err[0];
    EXPECT_EQ(err[1],
              "keystrel-cli path: KNX rule 1 (1/1/1) has no DPT: set its datapoint type in the DPT column");
}

// Only rule 2 may be named. Rule 1 converts the REAL, rule 3 converts into the INT, and rule 4 has
// no DPT.
TEST(CliPairing, ValidateWarningsAndMapJsonNameTheWrongPairingOnly) {
    test::TempDir dir;
    Save_Project(dir);
    test::CliResult r = Cli(dir, {"validate", "--warnings", dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "ParGen.xml: OK\nS7_Protocol.xml: OK\nKNX_SetAccess.xml: OK\n"
              "KNX_SetAccess.xml: warning: KNX_in_Write row 2 column Position: " +
                  Size_Message + "\n");

    r = Cli(dir, {"map", "--json", dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    // The finding names both sides: the KNX list, row, column and byte 10 where the rule reads,
    // and the S7 list and row whose Real sits there, with reason size.
    const std::string finding =
        "{\"kind\": \"type_mismatch\", \"file\": \"KNX_SetAccess.xml\", \"list\": \"KNX_in_Write\", \"row\": "
        "2, "
        "\"column\": \"Position\", \"byte\": 10, \"dpt\": \"9.001\", \"s7_list\": \"S7_Protocol_Read\", "
        "\"s7_row\": 2, \"data_type\": \"Real\", \"reason\": \"size\", \"message\": \"" +
        Size_Message + "\"}";
    // The findings array is matched with its indentation and with this one finding as its only
    // entry.
    EXPECT_NE(r.out.find("\"findings\": [\n    " + finding + "\n  ]"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ks
