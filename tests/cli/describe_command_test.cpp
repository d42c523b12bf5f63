// keystrel-cli describe: the device description files of a project, written
// as the program's commands write them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "support/cli_run.h"
#include "support/english_texts.h"
#include "support/project_files.h"

namespace ks {
namespace {

// Each call runs the built keystrel-cli binary with the given arguments and the test's temporary
// folder.
test::CliResult Cli(const test::TempDir& tmp, const std::vector<std::string>& args) {
    return test::Run_Program(KEYSTREL_CLI_PATH, args, tmp);
}

// The file without the lines that carry the time of writing.
std::string Without_Time(const std::string& bytes) {
    std::string out;
    size_t from = 0;
    // Splits the text at each CRLF. A line that starts with one of the three words is dropped
    // together with its line end, and other lines are kept with theirs. Whatever follows the last
    // CRLF is appended unchanged. Example: "A\r\nCreation 1\r\nB" gives "A\r\nB".
    for (size_t at; (at = bytes.find("\r\n", from)) != std::string::npos; from = at + 2) {
        const std::string line = bytes.substr(from, at - from);
        if (line.starts_with("Creation") || line.starts_with("Modification") || line.starts_with("TIMESTAMP"))
            continue;
        out += line + "\r\n";
    }
    return out + bytes.substr(from);
}

class CliDescribe : public ::testing::Test {
protected:
    test::TempDir tmp;
    // The folder's name, blank included, is the project name that the .ede check below expects, so
    // renaming the folder changes that expectation.
    std::string project = tmp / "Plant 7";

    // Writes the five project files every kind reads from. The refusal test calls it again for
    // each case, which rewrites a file the previous case changed or removed.
    void SetUp() override {
        Write("ParGen.xml",
              test::ParGen_File(
                  {{"PROFINET_NB_OUT", "100"}, {"PROFINET_NB_IN", "10"}, {"BACnet_DEV_IDE", "1234"}}));
        Write("PDO_CANopen.xml",
              "<PDO_CANopen><Receive_PDO><row COB-ID=\"385\" "
              "Dimension=\"2\"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>");
        Write("SDO_Server_CANopen.xml",
              "<SDO_Server_CANopen><SDO_Read><row Index=\"8192\" SubIndex=\"1\" NByte=\"2\"/>"
              "</SDO_Read><SDO_Write/></SDO_Server_CANopen>");
        Write("SNMP_Trap.xml",
              "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Description=\"temp\" Type=\"Int\"/>"
              "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
        Write("BACnet_Slave.xml",
              "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" Eng_Unit=\"62\" "
              "Mnemonic=\"T1\"/></BACnet_in_Read><BACnet_in_Write/></BACnet_to_Modbus>");
    }
    // Names are relative to the temporary folder, so every file lands inside the project folder.
    void Write(const std::string& name, const std::string& text) const { tmp.Write("Plant 7/" + name, text); }
};

// Each kind writes what the window's command writes, over an existing file.
TEST_F(CliDescribe, EachKindWritesTheProgramsFile) {
    for (const Description_Generator& g : Description_Generators()) {
        // The target already holds "old", so each kind must replace an existing file rather than
        // only create a new one.
        const std::string out = tmp.Write(std::string("out.") + g.kind, "old");
        const test::CliResult r = Cli(tmp, {"describe", g.kind, project, out});
        ASSERT_EQ(r.code, 0) << g.kind << ": " << r.err;
        EXPECT_EQ(r.err, "");
        // Success prints one line that begins with Wrote and ends with the target's name.
        EXPECT_TRUE(r.out.starts_with("Wrote ") && r.out.ends_with("out." + std::string(g.kind) + "\n"))
            << r.out;
        const std::string direct = tmp / "direct";
        // Runs the same generator in-process on the same project. An empty result means it wrote
        // without problems.
        ASSERT_TRUE(Write_Description(g, Description_Source_Of(project), direct).empty()) << g.kind;
        const std::string written = Read_File(out).value_or("");
        // Only the time lines may differ between the two runs, so they are removed from both
        // before comparing.
        EXPECT_EQ(Without_Time(written), Without_Time(Read_File(direct).value_or(""))) << g.kind;
        EXPECT_TRUE(written.ends_with("\r\n")) << g.kind;
    }
    // The project's name from its folder.
    const std::string ede = Read_File(tmp / "out.ede").value_or("");
    EXPECT_TRUE(ede.starts_with("PROJECT_NAME; Morvane--Plant 7;;;;;;\r\n")) << ede;
    // The row is built from the BACnet_Slave row: the device identity 1234 from ParGen.xml, the
    // mnemonic T1 and the Eng_Unit 62.
    EXPECT_NE(ede.find("\r\n1234_T1_0;1234;T1;0;0;T1;62;\r\n"), std::string::npos) << ede;
}

// A refusal prints the reason, exits 1 and leaves the output as it was.
TEST_F(CliDescribe, RefusalLeavesTheOutputUntouched) {
    struct Case {
        const char* kind;
        const char* file;
        const char* content;  // nullptr: removed
        const char* message;
    };
    const Case cases[] = {
        {"gsd", "ParGen.xml", nullptr,
         "Error! Please set the Set Communication Parameter before to create the GSD file"},
        {"mib", "SNMP_Trap.xml",
         "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" "
         "Description=\"t\xE2\x82\xAC\xCE\xA9\"/></SNMP_Trap_Read>"
         "<SNMP_Trap_Write/></SNMP_Trap>",
         "has no character \"\xCE\xA9\" (U+03A9)"},
        {"ede", "BACnet_Slave.xml",
         "<BACnet_to_Modbus><BACnet_in_Read><row Data_Type=\"Analog Input\" "
         "Mnemonic=\"T1\"/></BACnet_in_Read>"
         "<BACnet_in_Write/></BACnet_to_Modbus>",
         "row 1 of BACnet_in_Read has no attribute Eng_Unit"},
        {"eds", "PDO_CANopen.xml", "<PDO_CANopen><Receive_PDO>", "not a valid XML document"},
    };
    for (const Case& c : cases) {
        // Restores every file, including the one the previous case changed or removed, so only
        // this case's damage is present.
        SetUp();
        if (c.content)
            Write(c.file, c.content);
        else
            std::filesystem::remove(To_Path(Join_Path(project, c.file)));
        // Rewritten each round, so a refusal that still wrote anything would show as content other
        // than "old".
        const std::string out = tmp.Write("kept.txt", "old");
        const test::CliResult r = Cli(tmp, {"describe", c.kind, project, out});
        EXPECT_EQ(r.code, 1) << c.kind;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(Read_File(out), "old") << c.kind;
    }
}

TEST_F(CliDescribe, UsageErrors) {
    const std::string out = tmp / "out";
    // Each of these is refused before any work: missing arguments, an unknown kind, an option the
    // command does not take, and one argument too many.
    const std::vector<std::vector<std::string>> usage = {
        {"describe"},
        {"describe", "gsd", project},
        {"describe", "gsdml", project, out},
        {"describe", "--force", "gsd", project, out},
        {"describe", "gsd", project, out, "extra"},
    };
    for (const auto& args : usage) {
        const test::CliResult r = Cli(tmp, args);
        EXPECT_EQ(r.code, 2) << args.size() << " " << r.err;
        EXPECT_NE(r.err.find("describe --help"), std::string::npos) << r.err;
    }
    // No usage error may create the target file.
    EXPECT_FALSE(Is_File(out));
    // A project folder that does not exist is a failed run, code 1, not a usage error, and it
    // still writes nothing.
    const test::CliResult missing = Cli(tmp, {"describe", "gsd", tmp / "No Project", out});
    EXPECT_EQ(missing.code, 1);
    EXPECT_FALSE(Is_File(out));

    const test::CliResult help = Cli(tmp, {"describe", "--help"});
    EXPECT_EQ(help.code, 0);
    // Each kind name must appear with two blanks on each side, as a column of the help text.
    for (const char* kind : {"  gsd  ", "  eds  ", "  mib  ", "  ede  "})
        EXPECT_NE(help.out.find(kind), std::string::npos) << kind << "\n" << help.out;
    const test::CliResult all = Cli(tmp, {"--help"});
    EXPECT_NE(all.out.find("describe"), std::string::npos);
}

}  // namespace
}  // namespace ks
