// keystrel-cli check-plc against a simulated PLC on the loopback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "online/plc_sim.h"
#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/table_ops.h"

namespace ks {
namespace {

// Prepends the check-plc subcommand to the arguments and runs the built command-line program with
// them, inside dir.
test::CliResult Check_Plc(const test::TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all{"check-plc"};
    all.insert(all.end(), args.begin(), args.end());
    return test::Run_Program(KEYSTREL_CLI_PATH, all, dir);
}

// Builds one S7 row aimed at the simulator on the loopback, rack 0, slot 1, addressing a data
// block; only the data type, DB number and byte address vary between rows.
S7_Access_Row Row(int port, const char* type, const char* db, const char* add) {
    S7_Access_Row r;
    r.PLC_Address = "127.0.0.1";
    r.PLC_Port = std::to_string(port);
    r.PLC_Type = "S71200";
    r.Rack = '0';  // one-letter cells as characters: GCC 12's bug 105329 at -O3
    r.Slot = '1';
    r.Data_Type = type;
    r.Data_Identifier = "DB";
    r.DB_Number = db;
    r.PLC_Area = "Flags (M) (Merker)";
    r.PLC_Add = add;
    r.PLC_Bit = '0';
    return r;
}

// Starting with port 0 lets the system choose a free port, which the tests read back through
// Port() and build into the expected output. EXPECT_TRUE rather than ASSERT_TRUE is used because a
// constructor cannot return early from the test; a failed start still fails the test and prints
// the error.
struct Served {
    Plc_Sim sim;
    Served() {
        std::string error;
        EXPECT_TRUE(sim.Start(Read_Sim_Layout("DB 20 8 12 34 41\n"), "127.0.0.1", 0, Sim_Mode::Serve, error))
            << error;
    }
};

// Two read rows and one write row: the second read row names a block the simulator lacks, so the
// whole check exits with 1 while the other rows still report ok.
TEST(CheckPlcCommand, OneJsonObjectPerRowAndTheExitStatusSaysWhetherAllAreOk) {
    Served served;
    const int port = served.sim.Port();
    test::TempDir dir;
    S7_Access_Table t;
    // The word at DB20 offset 0 is expected as 4660, which is 0x1234, the stored bytes 12 34 read
    // high byte first.
    t.S7_Protocol_Read[0] = Row(port, "Word", "20", "0");
    t.S7_Protocol_Read[0].Position = '0';  // one-letter cells as characters: GCC 12's bug 105329 at -O3
    // The simulator holds no DB21, so this row reports no_block with a null value and the fixed
    // message.
    t.S7_Protocol_Read[1] = Row(port, "Word", "21", "0");
    // A write row is checked too; its Char at DB20 byte 2 is reported as the value "A".
    t.S7_Protocol_Write[0] = Row(port, "Char", "20", "2");
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), Join_Path(dir.Path(), S7_Protocol_File_Name), t).empty());
    // A KNX rule with a type sends the first read row's two bytes.
    KNX_Access_Table knx;
    // Only the first read row gets bus fields, worked out from this rule's DPT 7.001; every other
    // row carries the five bus fields as null.
    knx.KNX_in_Write[0] = test::Valid_Knx_Rule(0);
    knx.KNX_in_Write[0].DPT = "7.001";
    ASSERT_TRUE(
        Save_Table(KNX_SetAccess_File(), Join_Path(dir.Path(), KNX_SetAccess_File_Name), knx).empty());
    const test::CliResult json = Check_Plc(dir, {"--json", "--timeout", "1000", dir.Path()});
    EXPECT_EQ(json.code, 1) << json.err;
    // Built at run time because the port differs on every run.
    const std::string plc = "\"plc\": \"127.0.0.1:" + std::to_string(port) + "\"";
    const std::string No_Bus =
        "\"bus_row\": null, \"bus_dpt\": null, \"bus_unit\": null, \"bus_bytes\": null, \"bus_value\": null";
    EXPECT_EQ(json.out,
              "[\n"
              "  {\"list\": \"read\", \"row\": 1, " +
                  plc +
                  ", \"address\": \"DB20.DBW0\", \"status\": \"ok\", "
                  "\"value\": 4660, \"bus_row\": 1, \"bus_dpt\": \"7.001\", \"bus_unit\": \"pulses\", "
                  "\"bus_bytes\": \"12 34\", \"bus_value\": 4660, \"message\": \"\"},\n"
                  "  {\"list\": \"read\", \"row\": 2, " +
                  plc +
                  ", \"address\": \"DB21.DBW0\", \"status\": "
                  "\"no_block\", \"value\": null, " +
                  No_Bus +
                  ", \"message\": \"The data block does not exist in the PLC: check "
                  "DB Number or download the block.\"},\n"
                  "  {\"list\": \"write\", \"row\": 1, " +
                  plc +
                  ", \"address\": \"DB20.DBB2\", \"status\": \"ok\", "
                  "\"value\": \"A\", " +
                  No_Bus +
                  ", \"message\": \"\"}\n"
                  "]\n");
    // Without --json each row becomes one plain text line, so the three rows give exactly three
    // lines.
    const test::CliResult lines = Check_Plc(dir, {dir.Path()});
    EXPECT_EQ(lines.code, 1);
    const std::vector<std::string> out = test::Output_Lines(lines.out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0],
              "read row 1 127.0.0.1:" + std::to_string(port) +
                  " DB20.DBW0: ok 4660 (stored 12 34), on the bus 4660 pulses (KNX row 1, DPT 7.001)");

    // A damaged KNX file leaves the bus out, not the check, and says so.
    dir.Write(KNX_SetAccess_File_Name, "<BACnet_to_KNX>");
    const test::CliResult damaged = Check_Plc(dir, {dir.Path()});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_EQ(test::Output_Lines(damaged.out)[0],
              "read row 1 127.0.0.1:" + std::to_string(port) + " DB20.DBW0: ok 4660 (stored 12 34)");
    EXPECT_NE(damaged.err.find("the values on the bus are left out: damaged file"), std::string::npos)
        << damaged.err;

    // Copying the good row over the missing-block row leaves every row readable, so the exit
    // status turns to 0.
    t.S7_Protocol_Read[1] = t.S7_Protocol_Read[0];
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), Join_Path(dir.Path(), S7_Protocol_File_Name), t).empty());
    EXPECT_EQ(Check_Plc(dir, {dir.Path()}).code, 0);
}

// Exit status 2 for no project path, two paths, a zero timeout, a timeout that is not a number and
// an unknown option.
TEST(CheckPlcCommand, UsageErrors) {
    test::TempDir dir;
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {dir.Path(), dir.Path()},
                                                         {"--timeout", "0", dir.Path()},
                                                         {"--timeout", "x", dir.Path()},
                                                         {"--fast", dir.Path()}};
    for (const auto& args : cases) EXPECT_EQ(Check_Plc(dir, args).code, 2) << args.size();
    // An empty project: nothing to check, every row (none) OK.
    const test::CliResult empty = Check_Plc(dir, {"--json", dir.Path()});
    EXPECT_EQ(empty.code, 0);
    EXPECT_EQ(empty.out, "[]\n");
}

}  // namespace
}  // namespace ks
