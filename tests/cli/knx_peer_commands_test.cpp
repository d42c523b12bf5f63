// knx-monitor and check-knx against interfaces that misbehave on purpose
// (the tests' own, on the loopback): what scripts read of it, and the exit
// status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "support/cli_run.h"
#include "support/knx_peer.h"
#include "support/knx_rules.h"
#include "tables/knx_table.h"

namespace ks {
namespace {

// Same runner as the other CLI tests: keystrel-cli with args and dir, returning the exit code and
// the out and err text.
test::CliResult Cli(const test::TempDir& dir, const std::vector<std::string>& args) {
    return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
}

TEST(KnxPeerCommands, MonitorEndsOnAGapInTheNumberingAndSaysSo) {
    const test::TempDir dir;
    // This peer breaks the tunnelling sequence numbers after its first telegram.
    const test::Knx_Peer peer(test::Peer_Mode::Sequence_Gap);
    ASSERT_EQ(peer.Failure(), "");
    // --seconds only bounds a fault: the gap ends the monitor at once.
    const test::CliResult r =
        Cli(dir, {"knx-monitor", "--interface", peer.Interface_Text(), "--seconds", "20", "--json"});
    EXPECT_EQ(r.code, 1) << r.err;
    const std::vector<std::string> lines = test::Output_Lines(r.out);
    ASSERT_EQ(lines.size(), 1u) << "the telegram before the gap: " << r.out;
    EXPECT_NE(lines[0].find("\"source\":\"1.1.20\",\"destination\":\"1/2/3\",\"service\":\"write\""),
              std::string::npos)
        << lines[0];
    EXPECT_NE(r.err.find("The KNXnet/IP interface " + peer.Interface_Text() +
                         " sent tunnelling request number 2 where number 1 was due"),
              std::string::npos)
        << r.err;
}

TEST(KnxPeerCommands, CheckMarksAReadTheBusDidNotTake) {
    const test::TempDir dir;
    KNX_Access_Table knx;
    knx.KNX_in_Write[0] = test::Valid_Knx_Rule(3);
    // A Read rule, so check-knx sends a read of 1/2/3 and waits for an answer.
    knx.KNX_in_Write[0].APCI = "Read";
    const std::string project = dir / "project";
    // Through To_Path: the temporary folder's name may hold letters the
    // Windows code page cannot say.
    std::filesystem::create_directories(To_Path(project));
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), project + "/KNX_SetAccess.xml", knx).empty());
    struct Case {
        test::Peer_Mode mode;
        int code;
        std::string object;
    };
    // A negative confirmation gives not_checked, confirmed false and exit 1; a normal answer gives
    // exit 0. The rule has no DPT, so the answer stays raw: 3098 is 0x0C1A.
    const Case cases[] = {
        {test::Peer_Mode::Negative_Confirmation, 1,
         "{\"row\":1,\"destination\":\"1/2/"
         "3\",\"status\":\"not_checked\",\"value\":null,\"dpt\":null,\"unit\":null,\"decoded\":null,"
         "\"confirmed\":false,"
         "\"message\":\"the interface reports that the read did not reach the bus (negative confirmation): "
         "nothing is known of this address yet\"}"},
        {test::Peer_Mode::Well_Behaved, 0,
         "{\"row\":1,\"destination\":\"1/2/"
         "3\",\"status\":\"answered\",\"value\":3098,\"dpt\":null,\"unit\":null,\"decoded\":null,"
         "\"confirmed\":true,"
         "\"message\":\"answered by 1.1.20\"}"},
    };
    for (const Case& c : cases) {
        // A new peer per case, started in that case's mode; Failure() must be empty before the
        // check runs.
        const test::Knx_Peer peer(c.mode);
        ASSERT_EQ(peer.Failure(), "");
        const test::CliResult r = Cli(
            dir, {"check-knx", project, "--interface", peer.Interface_Text(), "--timeout", "300", "--json"});
        EXPECT_EQ(r.code, c.code) << r.err;
        // The JSON output is an array holding this one rule's object.
        EXPECT_EQ(r.out, "[\n " + c.object + "\n]\n");
    }
}

}  // namespace
}  // namespace ks
