// The client against a real KNXnet/IP server: knxd on the loopback with a
// dummy bus, telegrams sent by knxtool, a second tunnel standing in for the
// devices that answer reads, and a server that disappears.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "image/image_decode.h"
#include "knxnet/bus_rules.h"
#include "knxnet/knx_client.h"
#include "knxnet/rule_check.h"
#include "support/knx_rules.h"
#include "support/knxd_server.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::knxnet {
namespace {

using namespace std::chrono_literals;
using Steady = std::chrono::steady_clock;

// What a client reported, waited for with a time limit.
struct Recorder {
    Telegram_Inbox inbox;
    std::mutex mutex;
    std::optional<Problem> problem;
    bool closed = false;
    uint16_t address = 0;

    Client_Events Events() {
        Client_Events e;
        e.connected = [this](uint16_t a) {
            std::lock_guard<std::mutex> lock(mutex);
            address = a;
        };
        e.telegram = [this](const Bus_Telegram& t) { inbox.Put(t); };
        e.closed = [this](const std::optional<Problem>& p) {
            std::lock_guard<std::mutex> lock(mutex);
            problem = p;
            closed = true;
            inbox.Wake();
        };
        return e;
    }
    bool Closed() {
        std::lock_guard<std::mutex> lock(mutex);
        return closed;
    }
    // The indications that arrive within `wait` until `count` of them.
    std::vector<Telegram> Indications(size_t count, std::chrono::milliseconds wait) {
        std::vector<Telegram> got;
        const auto until = Steady::now() + wait;
        while (got.size() < count && Steady::now() < until) {
            inbox.Wait_Until(until);
            for (Bus_Telegram& b : inbox.Take_All())
                if (b.telegram.code == L_Data_Ind) got.push_back(b.telegram);
        }
        return got;
    }
};

bool Wait_For(const std::function<bool()>& what, std::chrono::milliseconds wait) {
    const auto until = Steady::now() + wait;
    while (!what()) {
        if (Steady::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

std::string Text_Of(const std::optional<Problem>& p) {
    if (!p) return "(none)";
    Text_List texts;
    texts.Load_Default_Texts();
    return Problem_Text(*p, texts);
}

#define REQUIRE_KNXD(server) \
    if (!(server).Failure().empty()) GTEST_SKIP() << (server).Failure()

class KnxdTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef _WIN32
        // On Linux knxd comes with scripts/deps.sh: a missing one is a fault.
        ASSERT_TRUE(server.Failure().empty()) << server.Failure();
#endif
        REQUIRE_KNXD(server);
    }
    test::Knxd_Server server;
};

TEST_F(KnxdTest, MonitorSeesKnxtoolTelegramsDecodedByTheRules) {
    Recorder rec;
    Knx_Client client(server.Endpoint(), rec.Events());
    ASSERT_TRUE(Wait_For([&] { return client.Status() == Link_Status::Connected; }, 3s));

    ASSERT_TRUE(server.Knxtool("groupswrite", {"1/2/3", "1"}));
    ASSERT_TRUE(server.Knxtool("groupwrite", {"1/2/4", "0c", "1a"}));
    ASSERT_TRUE(server.Knxtool("groupwrite", {"1/2/9", "ff"}));
    const std::vector<Telegram> got = rec.Indications(3, 3s);
    ASSERT_EQ(got.size(), 3u);

    KNX_Access_Table t;
    t.KNX_in_Write[0] = test::Valid_Knx_Rule(3);
    t.KNX_in_Write[0].Bit_Mode = "0";
    t.KNX_in_Write[0].Length = "1";
    t.KNX_in_Write[1] = test::Valid_Knx_Rule(4);
    t.KNX_in_Write[1].Format = "Float16 to Float32";
    t.KNX_in_Write[1].DPT = "9.001";
    const Rule_Index index(Bus_Rules(t));

    EXPECT_EQ(Group_Address_Text(got[0].destination), "1/2/3");
    EXPECT_EQ(got[0].Service(), Group_Service::Write);
    ASSERT_NE(index.Find(got[0].destination), nullptr);
    EXPECT_EQ(Decode_Rule_Value(*index.Find(got[0].destination), got[0])->text, "1");
    EXPECT_EQ(Group_Address_Text(got[1].destination), "1/2/4");
    EXPECT_EQ(Hex_Text(got[1].data), "0C 1A");
    EXPECT_EQ(Decode_Rule_Value(*index.Find(got[1].destination), got[1])->text, "21");
    // Its rule's datapoint type reads it as a device does, with the unit;
    // the rule without one reads as before.
    EXPECT_EQ(Shown_Value(Decode_Rule_Value(*index.Find(got[1].destination), got[1]),
                          Decode_Typed_Value(*index.Find(got[1].destination), got[1])),
              "21 °C");
    EXPECT_FALSE(Decode_Typed_Value(*index.Find(got[0].destination), got[0]));
    EXPECT_EQ(index.Find(got[2].destination), nullptr) << "no rule names 1/2/9";
    EXPECT_EQ(Hex_Text(got[2].data), "FF");

    client.Join();
    EXPECT_TRUE(rec.Closed());
    EXPECT_FALSE(rec.problem) << Text_Of(rec.problem);
}

TEST_F(KnxdTest, RuleCheckAnsweredNoAnswerAndConflict) {
    // A device answers 1/2/3 (read by the converter) and 1/2/6 (which the
    // converter will answer itself); nobody answers 1/2/5.
    test::Knx_Responder device(server.Endpoint(), {{0x0A03, {{0x0C, 0x1A}}}, {0x0A06, {{0x01}, true}}});
    const uint16_t device_address = device.Wait_Connected();
    ASSERT_NE(device_address, 0);

    KNX_Access_Table t;
    t.KNX_in_Write[0] = test::Valid_Knx_Rule(3);
    t.KNX_in_Write[0].APCI = "Read";
    t.KNX_in_Write[0].Format = "Float16 to Float32";
    t.KNX_in_Write[1] = test::Valid_Knx_Rule(5);
    t.KNX_in_Write[1].APCI = "Read";
    t.KNX_in_Write[2] = test::Valid_Knx_Rule(6);
    t.KNX_in_Write[2].Bit_Mode = "0";
    t.KNX_in_Write[2].Length = "1";

    Recorder rec;
    Knx_Client client(server.Endpoint(), rec.Events());
    std::vector<Check_Result> results;
    std::atomic<bool> cancel{false};
    Check_Options options;
    options.timeout = 300ms;
    const std::optional<Problem> p = Run_Rule_Check(client, rec.inbox, Bus_Rules(t), options, cancel,
                                                    [&](const Check_Result& r) { results.push_back(r); });
    EXPECT_FALSE(p) << Text_Of(p);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].status, Check_Status::Answered);
    EXPECT_EQ(results[0].value->text, "21");
    EXPECT_EQ(results[1].status, Check_Status::No_Answer);
    EXPECT_TRUE(results[1].fault);
    EXPECT_EQ(results[2].status, Check_Status::Conflict);
    EXPECT_EQ(results[2].value->text, "1");
    Text_List texts;
    texts.Load_Default_Texts();
    EXPECT_NE(Check_Message(results[2], texts).find(Individual_Address_Text(device_address)),
              std::string::npos)
        << Check_Message(results[2], texts);
}

// The server ends while the check runs, at a known point: when the read
// of one address reaches the bus. What was judged before stands; that
// address and every later one are not checked, with the connection's end as
// their message, whether the next read goes unacknowledged or (after the
// last read) the connection state request goes unanswered.
TEST_F(KnxdTest, RuleCheckMarksWhatALostConnectionLeftUnread) {
    struct Case {
        const char* name;
        uint16_t end_at;  // the read that ends the server
        std::vector<Check_Status> want;
        std::string why;  // after "The connection to the KNXnet/IP interface ADDRESS was lost: "
    };
    const std::string no_ack = "a telegram was not acknowledged.";
    const std::string silent = "the interface no longer answers.";
    const Case cases[] = {
        {"second of four",
         0x0A04,
         {Check_Status::Answered, Check_Status::Not_Checked, Check_Status::Not_Checked,
          Check_Status::Not_Checked},
         no_ack},
        {"third of four",
         0x0A05,
         {Check_Status::Answered, Check_Status::No_Answer, Check_Status::Not_Checked,
          Check_Status::Not_Checked},
         no_ack},
        {"the last",
         0x0A06,
         {Check_Status::Answered, Check_Status::No_Answer, Check_Status::No_Answer,
          Check_Status::Not_Checked},
         silent},
    };
    Text_List texts;
    texts.Load_Default_Texts();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Knxd_Server knxd;
        REQUIRE_KNXD(knxd);
        // 1/2/3 is answered; the reads of 1/2/4 to 1/2/6 are read by the
        // converter, so no answer is a fault of its own.
        test::Knx_Responder device(knxd.Endpoint(), {{0x0A03, {{0x01}, true}}}, [&](uint16_t destination) {
            if (destination == c.end_at) knxd.Kill();
        });
        ASSERT_NE(device.Wait_Connected(), 0);
        KNX_Access_Table t;
        for (int i = 0; i < 4; ++i) {
            t.KNX_in_Write[i] = test::Valid_Knx_Rule(3 + i);
            t.KNX_in_Write[i].APCI = "Read";
        }
        Recorder rec;
        Tunnel_Timing timing;
        timing.ack = 200ms;
        timing.heartbeat_timeout = 100ms;
        timing.disconnect = 100ms;
        Knx_Client client(knxd.Endpoint(), rec.Events(), timing);
        std::vector<Check_Result> results;
        std::atomic<bool> cancel{false};
        Check_Options options;
        options.timeout = 200ms;
        const std::optional<Problem> p = Run_Rule_Check(client, rec.inbox, Bus_Rules(t), options, cancel,
                                                        [&](const Check_Result& r) { results.push_back(r); });
        const std::string why =
            "The connection to the KNXnet/IP interface " + knxd.Interface_Text() + " was lost: " + c.why;
        EXPECT_EQ(Text_Of(p), why);
        ASSERT_EQ(results.size(), c.want.size());
        for (size_t i = 0; i < results.size(); ++i) {
            EXPECT_EQ(results[i].row, static_cast<int>(i) + 1);
            EXPECT_EQ(results[i].status, c.want[i]) << "row " << results[i].row;
            if (c.want[i] == Check_Status::Not_Checked) {
                EXPECT_EQ(Check_Message(results[i], texts), why);
                EXPECT_FALSE(results[i].value);
                EXPECT_TRUE(results[i].fault);
            }
        }
        EXPECT_EQ(Tally(results).not_checked,
                  std::count(c.want.begin(), c.want.end(), Check_Status::Not_Checked));
    }
}

TEST_F(KnxdTest, ServerThatDisappearsEndsInAClearMessage) {
    Text_List texts;
    texts.Load_Default_Texts();
    {
        // A read goes unacknowledged: one repeat after the time-out, then closed.
        Recorder rec;
        Tunnel_Timing timing;
        timing.ack = 200ms;
        timing.disconnect = 200ms;
        Knx_Client client(server.Endpoint(), rec.Events(), timing);
        ASSERT_TRUE(Wait_For([&] { return client.Status() == Link_Status::Connected; }, 3s));
        test::Knxd_Server other;  // stays up: the next case needs a server
        server.Kill();
        client.Group_Read(0x0A03);
        ASSERT_TRUE(Wait_For([&] { return rec.Closed(); }, 3s));
        EXPECT_EQ(Text_Of(rec.problem), "The connection to the KNXnet/IP interface " +
                                            server.Interface_Text() +
                                            " was lost: a telegram was not acknowledged.");
        // While only watching, the connection state request finds out.
        Recorder watch;
        Tunnel_Timing quick;
        quick.heartbeat_interval = 200ms;
        quick.heartbeat_timeout = 100ms;
        quick.disconnect = 100ms;
        Knx_Client watcher(other.Endpoint(), watch.Events(), quick);
        ASSERT_TRUE(Wait_For([&] { return watcher.Status() == Link_Status::Connected; }, 3s));
        other.Kill();
        ASSERT_TRUE(Wait_For([&] { return watch.Closed(); }, 3s));
        EXPECT_EQ(Text_Of(watch.problem), "The connection to the KNXnet/IP interface " +
                                              other.Interface_Text() +
                                              " was lost: the interface no longer answers.");
    }
    {
        // Nothing at the address at all.
        Recorder rec;
        Tunnel_Timing timing;
        timing.connect = 300ms;
        Knx_Client client(server.Endpoint(), rec.Events(), timing);
        ASSERT_TRUE(Wait_For([&] { return rec.Closed(); }, 3s));
        EXPECT_EQ(Text_Of(rec.problem), "No KNXnet/IP interface answers at " + server.Interface_Text() + ".");
    }
}

TEST_F(KnxdTest, SearchFindsTheServer) {
    const std::vector<Found_Interface> found = Search_Interfaces(500ms, server.Endpoint(), server.Port());
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().control.port, server.Port());
}

}  // namespace
}  // namespace ks::knxnet
