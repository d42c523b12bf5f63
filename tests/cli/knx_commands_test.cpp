// knx-monitor and check-knx against knxd on the loopback: the fields and
// statuses scripts rely on, and the exit codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "support/knxd_server.h"
#include "tables/knx_table.h"

namespace ks {
namespace {

// Runs keystrel-cli from KEYSTREL_CLI_PATH with args and hands dir to the runner. The result
// carries the exit code and the out and err text.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
}

// Rule 1: 1/2/3 written by the converter, one bit; rule 2: 1/2/4 read by
// it, a KNX float, a temperature (DPT 9.001); rule 3: 1/2/5 read by it.
std::string Save_Project(const test::TempDir& dir) {
    KNX_Access_Table knx;
    knx.KNX_in_Write[0] = test::Valid_Knx_Rule(3);
    knx.KNX_in_Write[0].Bit_Mode = "0";
    knx.KNX_in_Write[0].Length = "1";
    knx.KNX_in_Write[1] = test::Valid_Knx_Rule(4);
    knx.KNX_in_Write[1].APCI = "Read";
    knx.KNX_in_Write[1].Format = "Float16 to Float32";
    knx.KNX_in_Write[1].DPT = "9.001";
    knx.KNX_in_Write[2] = test::Valid_Knx_Rule(5);
    knx.KNX_in_Write[2].APCI = "Read";
    // The project sits in a subfolder of dir. Its path is returned for --project and check-knx.
    const std::string project = dir / "project";
    std::filesystem::create_directories(project);
    // EXPECT, not ASSERT: gtest's fatal assertions need a void function, and this one returns the
    // path.
    EXPECT_TRUE(Save_Table(KNX_SetAccess_File(), project + "/KNX_SetAccess.xml", knx).empty());
    return project;
}

// Each test gets its own knxd and folder. Both members are built before SetUp runs, so SetUp can
// only check whether the server came up.
class KnxCommands : public ::testing::Test {
protected:
    void SetUp() override {
#ifdef _WIN32
        GTEST_SKIP() << "knxd does not run on Windows";
#endif
        // Stops the test with knxd's own reason when the server failed, instead of letting later
        // CLI errors hide it.
        ASSERT_TRUE(server.Failure().empty()) << server.Failure();
    }
    test::Knxd_Server server;
    test::TempDir dir;
};

TEST_F(KnxCommands, MonitorPrintsOneJsonObjectPerTelegram) {
    const std::string project = Save_Project(dir);
    // The sender waits 600 ms so the monitor can connect before the first telegram. All three
    // telegrams go out within the monitor's 2 s window.
    std::thread sender([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        server.Knxtool("groupswrite", {"1/2/3", "1"});
        // 1/2/9 has no rule, so its line below has a null value and row.
        server.Knxtool("groupwrite", {"1/2/9", "0c", "1a"});
        server.Knxtool("groupwrite", {"1/2/4", "0c", "33"});
    });
    const test::CliResult r = Cli(dir, {"knx-monitor", "--interface", server.Interface_Text(), "--project",
                                        project, "--seconds", "2", "--json"});
    // Joined before the checks, so the thread never outlives what the lambda captures by
    // reference.
    sender.join();
    EXPECT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> lines = test::Output_Lines(r.out);
    // One line per telegram: three telegrams, three lines.
    ASSERT_EQ(lines.size(), 3u) << r.out;
    // The time varies: everything after it is fixed. knxd gives the
    // monitor's tunnel 0.0.2 and each knxtool connection the next address.
    const auto tail = [](const std::string& l) { return l.substr(l.find(",\"source\"")); };
    EXPECT_TRUE(lines[0].starts_with("{\"time\":\"")) << lines[0];
    // The one-bit write shows as data 01 and value 1. Rule 1 has no DPT, so dpt, unit and decoded
    // stay null.
    EXPECT_EQ(tail(lines[0]),
              ",\"source\":\"0.0.3\",\"destination\":\"1/2/3\",\"service\":\"write\",\"data\":\"01\","
              "\"value\":1,\"dpt\":null,\"unit\":null,\"decoded\":null,\"row\":1}");
    EXPECT_EQ(tail(lines[1]),
              ",\"source\":\"0.0.4\",\"destination\":\"1/2/9\",\"service\":\"write\",\"data\":\"0C1A\","
              "\"value\":null,\"dpt\":null,\"unit\":null,\"decoded\":null,\"row\":null}");
    // The rule's datapoint type reads the value as a device does.
    EXPECT_EQ(tail(lines[2]),
              ",\"source\":\"0.0.5\",\"destination\":\"1/2/4\",\"service\":\"write\",\"data\":\"0C33\","
              "\"value\":21.5,\"dpt\":\"9.001\",\"unit\":\"°C\",\"decoded\":21.5,\"row\":2}");
}

TEST_F(KnxCommands, CheckPrintsOneObjectPerRuleAndFailsOnAConflict) {
    const std::string project = Save_Project(dir);
    // A device (knxd's first tunnel, 0.0.2) answers 1/2/3 (the converter's
    // own: a conflict) and 1/2/4.
    test::Knx_Responder device(server.Endpoint(), {{0x0A03, {{0x01}, true}}, {0x0A04, {{0x0C, 0x1A}}}});
    ASSERT_NE(device.Wait_Connected(), 0);
    const test::CliResult r = Cli(
        dir, {"check-knx", project, "--interface", server.Interface_Text(), "--timeout", "300", "--json"});
    // Exit 1 because one rule is a conflict; the other rules are still listed.
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_EQ(
        r.out,
        "[\n"
        " {\"row\":1,\"destination\":\"1/2/"
        "3\",\"status\":\"conflict\",\"value\":1,\"dpt\":null,\"unit\":null,\"decoded\":null,\"confirmed\":"
        "true,\"message\":\"0.0.2 "
        "answers "
        "reads of this address, which the converter will answer itself: fix this before commissioning\"},\n"
        " {\"row\":2,\"destination\":\"1/2/"
        "4\",\"status\":\"answered\",\"value\":21,\"dpt\":\"9.001\",\"unit\":\"°C\",\"decoded\":21,"
        "\"confirmed\":true,\"message\":\"answered "
        "by "
        "0.0.2\"},\n"
        " {\"row\":3,\"destination\":\"1/2/"
        "5\",\"status\":\"no_answer\",\"value\":null,\"dpt\":null,\"unit\":null,\"decoded\":null,"
        "\"confirmed\":true,\"message\":\"no "
        "device "
        "answers; the converter reads this address, so a device must answer it\"}\n"
        "]\n");
}

// knxd ends when the read of 1/2/4 reaches the bus: 1/2/3 was judged
// before, 1/2/4 and 1/2/5 are not checked and say why, in both forms.
TEST_F(KnxCommands, CheckNamesTheRulesALostConnectionLeftUnread) {
    const std::string project = Save_Project(dir);
    // Two runs, each with its own knxd, since each run kills its server.
    for (const bool json : {true, false}) {
        SCOPED_TRACE(json ? "json" : "text");
        test::Knxd_Server knxd;
        ASSERT_TRUE(knxd.Failure().empty()) << knxd.Failure();
        // The callback sees the destination of each read. On 0x0A04, which is 1/2/4, it kills
        // knxd, so the check loses its connection during rule 2.
        test::Knx_Responder device(knxd.Endpoint(), {}, [&](uint16_t destination) {
            if (destination == 0x0A04) knxd.Kill();
        });
        ASSERT_NE(device.Wait_Connected(), 0);
        std::vector<std::string> args = {"check-knx",           project,     "--interface",
                                         knxd.Interface_Text(), "--timeout", "300"};
        if (json) args.push_back("--json");
        const test::CliResult r = Cli(dir, args);
        EXPECT_EQ(r.code, 1) << r.err;
        const std::string why = "The connection to the KNXnet/IP interface " + knxd.Interface_Text() +
                                " was lost: a telegram was not acknowledged.";
        // Rule 1 is written by the converter, so getting no answer there is the expected outcome,
        // unlike rule 3 in the test above.
        const std::string own = "no other device answers; the converter will answer this address";
        if (json)
            EXPECT_EQ(
                r.out,
                "[\n"
                " {\"row\":1,\"destination\":\"1/2/3\",\"status\":\"no_answer\",\"value\":null,"
                "\"dpt\":null,\"unit\":null,\"decoded\":null,\"confirmed\":true,\"message\":\"" +
                    own +
                    "\"},\n"
                    " {\"row\":2,\"destination\":\"1/2/4\",\"status\":\"not_checked\",\"value\":null,"
                    "\"dpt\":\"9.001\",\"unit\":\"°C\",\"decoded\":null,\"confirmed\":null,\"message\":\"" +
                    why +
                    "\"},\n"
                    " {\"row\":3,\"destination\":\"1/2/5\",\"status\":\"not_checked\",\"value\":null,"
                    "\"dpt\":null,\"unit\":null,\"decoded\":null,\"confirmed\":null,\"message\":\"" +
                    why +
                    "\"}\n"
                    "]\n");
        else
            EXPECT_EQ(r.out, "row 1 1/2/3: no_answer: " + own + "\nrow 2 1/2/4: not_checked: " + why +
                                 "\nrow 3 1/2/5: not_checked: " + why + "\n");
        // The lost connection is reported on err as well as in the per-rule output.
        EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
    }
}

TEST_F(KnxCommands, UsageAndUnreachableInterface) {
    const std::string project = Save_Project(dir);
    // 300 is not an IPv4 octet, so the address is refused as a usage error with exit 2.
    test::CliResult r = Cli(dir, {"check-knx", project, "--interface", "10.0.0.300"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Not an interface address: \"10.0.0.300\""), std::string::npos) << r.err;
    // check-knx without --interface is also a usage error.
    r = Cli(dir, {"check-knx", project});
    EXPECT_EQ(r.code, 2);
    // A monitor time of zero is refused the same way.
    r = Cli(dir, {"knx-monitor", "--interface", server.Interface_Text(), "--seconds", "0"});
    EXPECT_EQ(r.code, 2);
    // Nothing answers at a port without a server: 10 s of waiting is the
    // standard's, so only the command's own time limit is tried here.
    server.Kill();
    r = Cli(dir, {"knx-monitor", "--interface", server.Interface_Text(), "--seconds", "1"});
    EXPECT_EQ(r.code, 0) << "closing before the interface answered is no failure: " << r.err;
}

}  // namespace
}  // namespace ks
