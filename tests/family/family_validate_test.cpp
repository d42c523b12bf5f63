// The command line checks the family's files only where a project holds
// them, with the messages their dialogs show.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_run.h"

namespace ks {
namespace {

// Prepends the validate subcommand to args and runs the CLI program in dir, returning its exit
// code and its captured stdout and stderr.
test::CliResult Validate(const test::TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all{"validate"};
    all.insert(all.end(), args.begin(), args.end());
    return test::Run_Program(KEYSTREL_CLI_PATH, all, dir);
}

// Both rows lack Enable, which loads as Y. Row 1 is Digital (Bit) with an empty StartBit. Row 2
// breaks three rules: Length 5 > 4, Position 1438 > 1437, and factor "x".
const char* kIEC =
    "<IEC61850_Variables>"
    "<row Name=\"a\" Type=\"Digital (Bit)\" Length=\"1\" Position=\"0\" StartBit=\"\" Conversion=\"None\" "
    "MultiplicationFactor=\"None\"/>"
    "<row Name=\"b\" Type=\"Int\" Length=\"5\" Position=\"1438\" Conversion=\"None\" MultiplicationFactor=\"x\"/>"
    "</IEC61850_Variables>";
// Only the third row's Position 1500 is reported. The empty row between does not end checking, and
// the row numbers count it.
const char* kOPC =
    "<OPC_UA_Server><OPC_UA_Server_Variables><row Type=\"Byte\" Position=\"0\"/><row/>"
    "<row Type=\"Byte\" Position=\"1500\"/></OPC_UA_Server_Variables></OPC_UA_Server>";

// With only TLS_Known_Cert.xml present, the other three listed files report "no file: defaults"
// and the run exits 0. After bad files are added, each file's first fault goes to stderr and the
// exit code is 1.
TEST(CliValidateFamily, ChecksOnlyTheFilesTheProjectHolds) {
    test::TempDir dir;
    dir.Write("TLS_Known_Cert.xml", "<TLS_Server_Known_Cert><row Certificate=\"?\"/></TLS_Server_Known_Cert>");
    test::CliResult r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "ParGen.xml: OK (no file: defaults)\n"
              "S7_Protocol.xml: OK (no file: defaults)\n"
              "KNX_SetAccess.xml: OK (no file: defaults)\n"
              "TLS_Known_Cert.xml: OK\n");

    dir.Write("IEC61850_Variables.xml", kIEC);
    dir.Write("OPC_UA_Server.xml", kOPC);
    r = Validate(dir, {dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "keystrel-cli validate: IEC61850_Variables.xml: Error row 1!! Start Bit must be Selected \n"
              "keystrel-cli validate: OPC_UA_Server.xml: Error row 3!! Position Must be Between 0 and 1500\n");

    // --all reports every faulty cell, prefixed with list, row and column. IEC row 2 then yields
    // three messages that the default run hid behind row 1's fault.
    r = Validate(dir, {"--all", dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err,
              "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 1 column StartBit: Error row 1!! "
              "Start Bit must be Selected \n"
              "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 2 column Length: Error row 2!! "
              "Length must be between 1 and 4\n"
              "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 2 column Position: Error row "
              "2!! Position must be between 0 and 1437\n"
              "keystrel-cli validate: IEC61850_Variables.xml: IEC61850_Variables row 2 column MultiplicationFactor: "
              "Error row 2!! Molt. Factor must be a valid Float\n"
              "keystrel-cli validate: OPC_UA_Server.xml: OPC_UA_Server_Variables row 3 column Position: Error row "
              "3!! Position Must be Between 0 and 1500\n");
}

}  // namespace
}  // namespace ks
