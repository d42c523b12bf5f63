/*
 * Runs the built keystrel-cli program's validate subcommand against temporary project folders and
 * compares its exit code, standard output and standard error word for word. Each test writes
 * project files, either through the library's own savers or as hand-written XML, then calls
 * Validate and reads the result. The tests cover the default pass for an empty folder, first-fault
 * reporting against --all, the --warnings cross-table findings, damaged files, family files that
 * are checked only once written, and argument handling. In the shown cases, exit 0 means every
 * file passed, 1 means a fault or an unusable folder, and 2 a usage error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {
namespace {

// Puts "validate" ahead of the caller's arguments, so each test passes only options and the
// project folder; dir is handed on to Run_Program with them.
test::CliResult Validate(const test::TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all{"validate"};
    all.insert(all.end(), args.begin(), args.end());
    return test::Run_Program(KEYSTREL_CLI_PATH, all, dir);
}

// A row the validator accepts: every field is in range, so a test can break one field and expect
// exactly one message. Its Word data type takes two bytes of the data array, so at position 0 it
// covers bytes 0 and 1.
S7_Access_Row S7_Row() {
    S7_Access_Row r;
    r.PLC_Address = "192.168.1.10";
    r.PLC_Port = "102";
    r.PLC_Type = "S7300";
    r.Rack = "0";
    r.Slot = "2";
    r.Data_Type = "Word";
    r.Data_Identifier = "DB";
    r.DB_Number = "1";
    r.PLC_Area = "Inputs (I)";
    r.PLC_Add = "0";
    r.PLC_Bit = "0";
    r.PollTime = "100";
    r.Position = "0";
    r.Bit = "0";
    return r;
}

// Also a valid row. Its Length of 2 at position 0 covers the same two bytes as S7_Row, so in the
// warnings tests the S7 reads feed it and it draws no "fed by nothing" warning.
KNX_Access_Row KNX_Row() {
    KNX_Access_Row r;
    r.Source_Address = "1.1.1";
    r.Destination_Address = "1/1/1";
    r.APCI = "Write";
    r.Priority = "Normal";
    r.Format = "None";
    r.Position = "0";
    r.Bit_Mode = "No";
    r.Length = "2";
    r.TimeOut = "0";
    return r;
}

// With no project files at all, the three core files still get one stdout line each, marked as
// defaults, in the fixed order ParGen, S7, KNX. Family files that are absent are not listed.
TEST(CliValidate, EmptyProjectPassesWithDefaults) {
    test::TempDir dir;
    const test::CliResult r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "ParGen.xml: OK (no file: defaults)\n"
              "S7_Protocol.xml: OK (no file: defaults)\n"
              "KNX_SetAccess.xml: OK (no file: defaults)\n");
}

TEST(CliValidate, ReportsEachFilesFirstFaultAsTheDialogShowsIt) {
    test::TempDir dir;
    S7_Access_Table s7;
    KNX_Access_Table knx;
    // Indexes 0 to 3 are filled; messages count rows from 1, so a later fault put at index 2 is
    // reported as row 3.
    for (int i = 0; i < 4; ++i) {
        s7.S7_Protocol_Read[i] = S7_Row();
        knx.KNX_in_Write[i] = KNX_Row();
    }
    // An empty result from a saver is taken as success; a non-empty one stops the test before the
    // CLI runs on a half-written project.
    ASSERT_TRUE(Save_ParGen(dir / "ParGen.xml", ParGenSettings{}).empty());
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    test::CliResult r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "ParGen.xml: OK\nS7_Protocol.xml: OK\nKNX_SetAccess.xml: OK\n");

    ParGenSettings bad;
    bad.S7_Protocol_IP1 = "abc";
    // This makes two faults in the Read list: port 70000 is above 65535 at index 2, and position
    // 1500 is above 1499 at index 3. Without --all only the first fault of each file is printed,
    // so the row 4 position fault does not appear below.
    s7.S7_Protocol_Read[2].PLC_Port = "70000";
    s7.S7_Protocol_Read[3].Position = "1500";
    knx.KNX_in_Write[3].Length = "20";
    ASSERT_TRUE(Save_ParGen(dir / "ParGen.xml", bad).empty());
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    r = Validate(dir, {dir.Path()});
    // Every file now has a fault, so stdout is empty. Each fault goes to stderr behind the
    // "keystrel-cli validate:" prefix and the file name.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(
        r.err,
        "keystrel-cli validate: ParGen.xml: Error S7comm!! IP Address 1 must be between 0 and 255\n"
        "keystrel-cli validate: S7_Protocol.xml: Error row 3!! [S7comm Read] PLC Port must be between 0 "
        "and 65535\n"
        "keystrel-cli validate: KNX_SetAccess.xml: Error row 4!! [KNX in Write] Length must be between 1 "
        "and 14\n");

    // --all: every fault, each with its list, row and column; a row with two
    // faults gives two lines.
    s7.S7_Protocol_Write[0] = S7_Row();
    // Two faults in one row: Rack 9 is above 3 and PollTime "x" is not a number. With --all each
    // gets its own line naming list, row and column. The ParGen line keeps its first-fault form
    // because it has no row or column.
    s7.S7_Protocol_Write[0].Rack = "9";
    s7.S7_Protocol_Write[0].PollTime = "x";
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    // The expected --all order is by file, then Read before Write, then ascending rows, and within
    // a row Rack before PollTime.
    r = Validate(dir, {"--all", dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "keystrel-cli validate: ParGen.xml: Error S7comm!! IP Address 1 must be between 0 and 255\n"
        "keystrel-cli validate: S7_Protocol.xml: S7_Protocol_Read row 3 column PLC_Port: Error row 3!! "
        "[S7comm Read] PLC Port must be between 0 and 65535\n"
        "keystrel-cli validate: S7_Protocol.xml: S7_Protocol_Read row 4 column Position: Error row 4!! "
        "[S7comm Read] Position must be between 0 and 1499\n"
        "keystrel-cli validate: S7_Protocol.xml: S7_Protocol_Write row 1 column Rack: Error row 1!! "
        "[S7comm Write] Rack must be between 0 and 3\n"
        "keystrel-cli validate: S7_Protocol.xml: S7_Protocol_Write row 1 column PollTime: Error row 1!! "
        "[S7comm Write] Poll Time must be between 0 and 100000000\n"
        "keystrel-cli validate: KNX_SetAccess.xml: KNX_in_Write row 4 column Length: Error row 4!! "
        "[KNX in Write] Length must be between 1 and 14\n");
}

// The cross-table findings are listed on request and never fail a project;
// a project with a fault still fails, whatever the warnings.
TEST(CliValidate, WarningsListTheDataMapsFindingsWithoutChangingTheStatus) {
    test::TempDir dir;
    S7_Access_Table s7;
    KNX_Access_Table knx;
    // Row 2 comes from another PLC and starts at position 1. A Word spans two bytes, so it shares
    // byte 1 with row 1's bytes 0..1 and draws an overlap warning at row 2 that names row 1.
    s7.S7_Protocol_Read[0] = S7_Row();  // Word at 0..1
    s7.S7_Protocol_Read[1] = S7_Row();
    s7.S7_Protocol_Read[1].PLC_Address = "10.0.0.2";
    s7.S7_Protocol_Read[1].Position = "1";  // overlaps row 1 at byte 1
    s7.S7_Protocol_Write[0] = S7_Row();
    // The write sends position 20, which no KNX rule covers. KNX row 2 at position 100 is covered
    // by no S7 read or write. Both become "unused" warnings; KNX row 1 at 0..1 is fed and gets
    // none.
    s7.S7_Protocol_Write[0].Position = "20";  // no KNX rule takes it
    knx.KNX_in_Write[0] = KNX_Row();          // 0..1: fed by the reads
    knx.KNX_in_Write[1] = KNX_Row();
    knx.KNX_in_Write[1].Destination_Address = "3/3/3";
    knx.KNX_in_Write[1].Position = "100";  // fed by nothing
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    const std::string warnings =
        "S7_Protocol.xml: warning: S7_Protocol_Read row 2 column Position: Warning row 2!! [S7comm Read] PLC "
        "10.0.0.2 fills the same bits of the data array as row 1 (PLC 192.168.1.10) from position 1: the "
        "later "
        "poll overwrites the earlier\n"
        "S7_Protocol.xml: warning: S7_Protocol_Write row 1 column Position: Warning row 1!! [S7comm Write] "
        "PLC "
        "192.168.1.10 sends position 20 of the data array, which no KNX rule uses\n"
        "KNX_SetAccess.xml: warning: KNX_in_Write row 2 column Position: Warning row 2!! [KNX in Write] "
        "Destination 3/3/3 uses position 100 of the data array, which no S7comm request reads or writes\n";

    // Without --warnings the findings are not printed at all, and the status stays 0.
    test::CliResult r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "ParGen.xml: OK (no file: defaults)\nS7_Protocol.xml: OK\nKNX_SetAccess.xml: OK\n");

    // Warnings go to stdout after the OK lines, prefixed by the file name and "warning:" rather
    // than the program prefix, and the exit code is unchanged.
    r = Validate(dir, {"--warnings", dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "ParGen.xml: OK (no file: defaults)\nS7_Protocol.xml: OK\nKNX_SetAccess.xml: OK\n" + warnings);

    // A Length of 20 is above the limit of 14, which turns KNX index 0 into a fault reported as
    // row 1. Exit becomes 1 while the warnings still reach stdout.
    knx.KNX_in_Write[0].Length = "20";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    r = Validate(dir, {"--all", "--warnings", dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("KNX_in_Write row 1 column Length"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("S7_Protocol_Read row 2 column Position"), std::string::npos) << r.out;
}

// A repeated request or rule is one warning line at its own row, naming
// the row it repeats, in the column that makes it a repeat.
TEST(CliValidate, WarningsNameRepeatedRequestsAndRules) {
    test::TempDir dir;
    S7_Access_Table s7;
    KNX_Access_Table knx;
    // Only Position differs, and the repeat check ignores it: the warning sits in the PLC_Address
    // column. A Word at 2..3 does not touch 0..1, so there is no overlap warning either.
    s7.S7_Protocol_Read[0] = S7_Row();
    s7.S7_Protocol_Read[1] = S7_Row();
    s7.S7_Protocol_Read[1].Position = "2";  // another place in the array: still the same request
    // Rows 2 and 3 both repeat row 1's destination and service; row 3's other position does not
    // stop that. Each repeat names row 1, not the nearest earlier repeat. Reads at 0 and 2 feed
    // both KNX positions, so no coverage warnings appear.
    knx.KNX_in_Write[0] = KNX_Row();
    knx.KNX_in_Write[1] = KNX_Row();
    knx.KNX_in_Write[2] = KNX_Row();
    knx.KNX_in_Write[2].Position = "2";
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
    const test::CliResult r = Validate(dir, {"--warnings", dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "ParGen.xml: OK (no file: defaults)\nS7_Protocol.xml: OK\nKNX_SetAccess.xml: OK\n"
        "S7_Protocol.xml: warning: S7_Protocol_Read row 2 column PLC_Address: Warning row 2!! [S7comm "
        "Read] PLC 192.168.1.10 repeats row 1: the same PLC, area and position\n"
        "KNX_SetAccess.xml: warning: KNX_in_Write row 2 column Destination_Address: Warning row 2!! [KNX "
        "in Write] Destination 1/1/1 repeats row 1 with the same service\n"
        "KNX_SetAccess.xml: warning: KNX_in_Write row 3 column Destination_Address: Warning row 3!! [KNX "
        "in Write] Destination 1/1/1 repeats row 1 with the same service\n");
}

// The S7 file is cut-off XML, while the KNX file is well-formed but its row lacks
// Destination_Address. Both count as damaged, get no OK line, and the test checks the message
// prefix and its key phrase.
TEST(CliValidate, DamagedFileIsReportedAsSuch) {
    test::TempDir dir;
    dir.Write("S7_Protocol.xml", "<S7_Protocol><S7_Protocol_Read>");
    dir.Write("KNX_SetAccess.xml",
              "<BACnet_to_KNX><KNX_in_Write><row Source_Address=\"1.1.1\"/></KNX_in_Write>"
              "</BACnet_to_KNX>");
    const test::CliResult r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "ParGen.xml: OK (no file: defaults)\n");
    const auto lines = test::Output_Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0].rfind("keystrel-cli validate: S7_Protocol.xml: damaged file: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("not a valid XML document"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("KNX_SetAccess.xml: damaged file: "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("row 1 of KNX_in_Write has no attribute Destination_Address"), std::string::npos);
}

// The sibling models' files are checked only where the project holds them,
// with the messages their dialogs show.
const char* kIEC =
    "<IEC61850_Variables>"
    "<row Name=\"a\" Type=\"Digital (Bit)\" Length=\"1\" Position=\"0\" StartBit=\"\" Conversion=\"None\" "
    "MultiplicationFactor=\"None\"/>"
    "<row Name=\"b\" Type=\"Int\" Length=\"5\" Position=\"1438\" Conversion=\"None\" "
    "MultiplicationFactor=\"x\"/>"
    "</IEC61850_Variables>";
// The empty middle row draws no message; only row 3's position 1500 is faulted.
const char* kOPC =
    "<OPC_UA_Server><OPC_UA_Server_Variables><row Type=\"Byte\" Position=\"0\"/><row/>"
    "<row Type=\"Byte\" Position=\"1500\"/></OPC_UA_Server_Variables></OPC_UA_Server>";

// A family file appears in the report only once written, listed after the three core files. A
// certificate of "?" passes.
TEST(CliValidate, FamilyFilesOnlyWhereTheProjectHoldsThem) {
    test::TempDir dir;
    dir.Write("TLS_Known_Cert.xml",
              "<TLS_Server_Known_Cert><row Certificate=\"?\"/></TLS_Server_Known_Cert>");
    test::CliResult r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "ParGen.xml: OK (no file: defaults)\n"
              "S7_Protocol.xml: OK (no file: defaults)\n"
              "KNX_SetAccess.xml: OK (no file: defaults)\n"
              "TLS_Known_Cert.xml: OK\n");

    dir.Write("IEC61850_Variables.xml", kIEC);
    dir.Write("OPC_UA_Server.xml", kOPC);
    // In first-fault mode there is one stderr line per faulty file. The IEC line comes from row
    // 1's empty StartBit on a bit-type variable.
    r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "keystrel-cli validate: IEC61850_Variables.xml: Error row 1!! Start Bit must be Selected \n"
        "keystrel-cli validate: OPC_UA_Server.xml: Error row 3!! Position Must be Between 0 and 1500\n");

    // With --all, row 2 of the IEC file yields three lines in column order Length, Position,
    // MultiplicationFactor: 5 is above 4, 1438 is above 1437, and "x" is not a float.
    r = Validate(dir, {"--all", dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 1 column StartBit: Error row "
        "1!! "
        "Start Bit must be Selected \n"
        "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 2 column Length: Error row "
        "2!! "
        "Length must be between 1 and 4\n"
        "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 2 column Position: Error row "
        "2!! Position must be between 0 and 1437\n"
        "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 2 column "
        "MultiplicationFactor: "
        "Error row 2!! Molt. Factor must be a valid Float\n"
        "keystrel-cli validate: OPC_UA_Server.xml: OPC_UA_Server_Variables row 3 column Position: Error row "
        "3!! Position Must be Between 0 and 1500\n");
}

// Faults of a whole table carry no row; BACnet's limit comes from the
// project's ParGen.xml; MQTT's hidden columns are not checked.
TEST(CliValidate, SNMPMQTTAndBACnetFiles) {
    test::TempDir dir;
    // The same Description in both SNMP lists gives one whole-table fault with no list, row or
    // column. MQTT's Port and IPAddress of "x" draw nothing, and only Template "$" is faulted.
    const std::string snmp_row =
        "<row Community_Name=\"Public\" Type=\"Int\" Position=\"0\" Bit=\"0\" NumBits=\"8\" "
        "Description=\"same\" IP_Address=\"10.0.0.1\"/>";
    dir.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + snmp_row +
                                   "</SNMP_Trap_Read><SNMP_Trap_Write>" + snmp_row +
                                   "</SNMP_Trap_Write></SNMP_Trap>");
    dir.Write("MQTT_Set_Topic.xml",
              "<MQTT_Set_Topic><MQTT_Publish/><MQTT_Subscribe><row Topic=\"t\" Retained=\"N\" QoS=\"0\" "
              "DataType=\"Int\" Dimension=\"4\" Position=\"0\" Port=\"x\" IPAddress=\"x\" Template=\"$\" "
              "Mnemonic=\"\"/></MQTT_Subscribe></MQTT_Set_Topic>");
    std::string objects;
    // There are 501 objects in each of the two BACnet lists, 1002 in all. These pass under default
    // settings.
    for (int i = 0; i < 501; ++i)
        objects +=
            "<row Data_Type=\"Analog Value\" Eng_Unit=\"0\" Position=\"0\" Bit=\"\" Length=\"4\" "
            "Mnemonic=\"\"/>";
    dir.Write("BACnet_Slave.xml", "<BACnet_to_Modbus><BACnet_in_Read>" + objects +
                                      "</BACnet_in_Read><BACnet_in_Write>" + objects +
                                      "</BACnet_in_Write></BACnet_to_Modbus>");
    test::CliResult r = Validate(dir, {"--all", dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "keystrel-cli validate: SNMP_Trap.xml: Error!! The Descriptions must be all differents\n"
        "keystrel-cli validate: MQTT_Set_Topic.xml: MQTT_Subscribe row 1 column Template: Error row 1!! "
        "[MQTT Subscribe] Template not Correct, Check the Keywords\n");
    EXPECT_NE(r.out.find("BACnet_Slave.xml: OK\n"), std::string::npos) << r.out;

    // Once ParGen.xml sets BACnet_Desc_Chars_Limit to 1, the same 1002 objects exceed the 1000
    // requests named in the message. find is used because other files may add lines.
    dir.Write("ParGen.xml", "<ParGen><BACnet_Desc_Chars_Limit>1</BACnet_Desc_Chars_Limit></ParGen>");
    r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(
        r.err.find("keystrel-cli validate: BACnet_Slave.xml: Error!! Too many Requests. Max requests 1000\n"),
        std::string::npos)
        << r.err;
}

// The CAN and CANopen files: each dialog's first fault, every fault with
// --all; a PDO file lacking a list is damaged.
TEST(CliValidate, CanAndCanopenFilesWithTheirDialogsMessages) {
    test::TempDir dir;
    // Row 1's COBID of 5000 is far above 2047, yet no line reports it, even with --all, because
    // the row has Enable "N". Row 2's 2048 is just above 2047. Its Byte1 of 1500 is faulted, while
    // Byte3 "x" produces no message.
    dir.Write("CAN_Rec_Frames.xml",
              "<Receive_Frames><row Enable=\"N\" COBID=\"5000\" CAN_Type=\"2.0A (11 bits)\"/>"
              "<row COBID=\"2048\" CAN_Type=\"2.0A (11 bits)\" Dim=\"2\" Byte1=\"1500\" Byte3=\"x\"/>"
              "</Receive_Frames>");
    dir.Write("CAN_Send_Frames.xml",
              "<Transmit_Frames><row COBID=\"1\" Dim=\"1\" OnTimer=\"Y\" Time=\"x\"/>"
              "</Transmit_Frames>");
    dir.Write("SDO_Server_CANopen.xml",
              "<SDO_Server_CANopen><SDO_Read/><SDO_Write><row Index=\"0x2000\" SubIndex=\"0\" NByte=\"3\" "
              "Address_B1=\"0\" Address_B2=\"\" Address_B3=\"\" Address_B4=\"\" Mnemonic=\"\"/></SDO_Write>"
              "</SDO_Server_CANopen>");
    // A PDO file that lacks the Transmit_PDO list is damaged. Adding an empty Transmit_PDO later
    // makes the file pass.
    dir.Write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/></PDO_CANopen>");
    test::CliResult r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 1);
    const auto lines = test::Output_Lines(r.err);
    // There is exactly one line per faulty file, in the order CAN receive, CAN send, SDO, PDO.
    ASSERT_EQ(lines.size(), 4u) << r.err;
    EXPECT_EQ(lines[0],
              "keystrel-cli validate: CAN_Rec_Frames.xml: Error row 2!! CobID must be between 0 and 2047");
    EXPECT_EQ(
        lines[1],
        "keystrel-cli validate: CAN_Send_Frames.xml: Error row 1!! Time must be between 0 and 100000000 "
        "milliseconds");
    EXPECT_EQ(lines[2],
              "keystrel-cli validate: SDO_Server_CANopen.xml: Error row 1!! [SDO in Write] N Byte must be 1 "
              "or 2 or 4");
    EXPECT_EQ(lines[3].rfind("keystrel-cli validate: PDO_CANopen.xml: damaged file: ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("no element Transmit_PDO"), std::string::npos) << lines[3];

    dir.Write("PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO/><Transmit_PDO/></PDO_CANopen>");
    r = Validate(dir, {"--all", dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.err,
        "keystrel-cli validate: CAN_Rec_Frames.xml: Receive_Frames row 2 column COBID: Error row 2!! CobID "
        "must "
        "be between 0 and 2047\n"
        "keystrel-cli validate: CAN_Rec_Frames.xml: Receive_Frames row 2 column Byte1: Error row 2!! Byte1 "
        "must "
        "be between 0 and 1499 or None\n"
        "keystrel-cli validate: CAN_Send_Frames.xml: Transmit_Frames row 1 column Time: Error row 1!! Time "
        "must "
        "be between 0 and 100000000 milliseconds\n"
        "keystrel-cli validate: SDO_Server_CANopen.xml: SDO_Write row 1 column NByte: Error row 1!! [SDO in "
        "Write] N Byte must be 1 or 2 or 4\n");
    EXPECT_NE(r.out.find("PDO_CANopen.xml: OK\n"), std::string::npos) << r.out;
}

// A missing argument, two folders or an unknown option gives usage code 2. A folder that does not
// exist or a plain file gives 1. Every such case keeps stdout empty and writes something to
// stderr.
TEST(CliValidate, ArgumentsAndHelp) {
    test::TempDir dir;
    struct Case {
        std::vector<std::string> args;
        int code;
    };
    const Case cases[] = {
        {{}, 2},
        {{dir.Path(), dir.Path()}, 2},
        {{"--verbose", dir.Path()}, 2},
        {{dir / "no such folder"}, 1},
        {{dir.Write("file.txt", "x")}, 1},
    };
    for (const Case& c : cases) {
        const test::CliResult r = Validate(dir, c.args);
        // The failure message names the first argument, or nothing for the empty case, so that a
        // failing case can be told apart.
        EXPECT_EQ(r.code, c.code) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err, "");
    }
    // --help is not an error: it exits 0 and prints the usage line first on stdout.
    const test::CliResult h = Validate(dir, {"--help"});
    EXPECT_EQ(h.code, 0);
    EXPECT_EQ(h.out.rfind("Usage: keystrel-cli validate [--all] [--warnings] PROJECT_DIR\n", 0), 0u);
}

}  // namespace
}  // namespace ks
