// The client against KNXnet/IP interfaces that misbehave on purpose (the
// tests' own, on the loopback): each mode, what the user is told, the
// verdict of a rule check and what the monitor delivers.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "knxnet/knx_client.h"
#include "knxnet/monitor.h"
#include "knxnet/rule_check.h"
#include "support/knx_peer.h"
#include "support/knx_rules.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::knxnet {
namespace {

using namespace std::chrono_literals;
using test::Peer_Mode;
using Steady = std::chrono::steady_clock;

// Short enough for a test, and each step still bounded by one of them.
Tunnel_Timing Quick() {
    Tunnel_Timing t;
    t.connect = 500ms;
    t.ack = 200ms;
    t.heartbeat_interval = 300ms;
    t.heartbeat_timeout = 100ms;
    t.disconnect = 100ms;
    return t;
}

const Text_List& Texts() {
    static const Text_List texts = [] {
        Text_List t;
        t.Load_Default_Texts();
        return t;
    }();
    return texts;
}

std::string Text_Of(const std::optional<Problem>& p) { return p ? Problem_Text(*p, Texts()) : ""; }

// "@" stands for the interface's address.
std::string With_Address(std::string want, const std::string& address) {
    if (const size_t at = want.find('@'); at != std::string::npos) want.replace(at, 1, address);
    return want;
}

template <typename F>
bool Wait_For(F what, std::chrono::milliseconds bound) {
    const auto until = Steady::now() + bound;
    while (!what()) {
        if (Steady::now() > until) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// What a monitor sees of the interface until the connection ends (`ends`),
// or until the telegrams and acknowledgements expected have come and it is
// closed.
struct Watched {
    std::optional<Problem> problem;
    bool closed_by_itself = false;
    std::vector<Telegram> telegrams;
};
Watched Watch(const test::Knx_Peer& peer, bool ends, size_t telegrams, size_t acks) {
    Telegram_Inbox inbox;
    std::mutex mutex;
    bool closed = false;
    Client_Events e;
    e.telegram = [&](const Bus_Telegram& t) { inbox.Put(t); };
    e.closed = [&](const std::optional<Problem>&) {
        std::lock_guard<std::mutex> lock(mutex);
        closed = true;
    };
    const auto is_closed = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return closed;
    };
    Watched w;
    const auto take = [&] {
        for (Bus_Telegram& b : inbox.Take_All())
            if (b.telegram.code == L_Data_Ind) w.telegrams.push_back(b.telegram);
    };
    {
        Knx_Client client(peer.Endpoint(), std::move(e), Quick());
        // Every mode's end comes within its time-outs; the bound only keeps
        // a fault from hanging the test.
        Wait_For(
            [&] {
                take();
                if (ends || is_closed()) return is_closed();
                return w.telegrams.size() >= telegrams && peer.Acks().size() >= acks &&
                       client.Status() == Link_Status::Connected;
            },
            5s);
        w.closed_by_itself = is_closed();
        client.Join();
        w.problem = client.Ending();
    }
    take();
    return w;
}

// One rule, 1/2/3, read by the converter, checked through the interface.
struct Checked {
    std::optional<Problem> problem;
    std::vector<Check_Result> results;
};
Checked Check(const test::Knx_Peer& peer) {
    KNX_Access_Table t;
    t.KNX_in_Write[0] = test::Valid_Knx_Rule(3);
    t.KNX_in_Write[0].APCI = "Read";
    t.KNX_in_Write[0].Format = "Float16 to Float32";
    Telegram_Inbox inbox;
    Client_Events e;
    e.telegram = [&](const Bus_Telegram& b) { inbox.Put(b); };
    e.closed = [&](const std::optional<Problem>&) { inbox.Wake(); };
    // No heartbeat of its own during the check: the last unusable frame is
    // then the one the read met (the check asks for the link at its end).
    Tunnel_Timing timing = Quick();
    timing.heartbeat_interval = 60s;
    Knx_Client client(peer.Endpoint(), std::move(e), timing);
    Checked c;
    const std::atomic<bool> cancel{false};
    Check_Options options;
    options.timeout = 200ms;
    c.problem = Run_Rule_Check(client, inbox, Bus_Rules(t), options, cancel,
                               [&](const Check_Result& r) { c.results.push_back(r); });
    return c;
}

const std::string kLost = "The connection to the KNXnet/IP interface @ was lost: ";
const std::string kNotConnect =
    "The interface at @ answered with something that is not a KNXnet/IP connect response (";

// The interface's misdeed as the user reads it, and what it leaves of the
// monitor's telegrams (and of the acknowledgements the interface received).
TEST(MisbehavingInterface, TheMonitorSaysWhatHappened) {
    struct Case {
        const char* name;
        Peer_Mode mode;
        std::string want;  // the message; empty: the monitor ran until closed
        size_t telegrams;  // the indications delivered
        std::vector<uint8_t> acks;
    };
    const Case cases[] = {
        {"nothing answers", Peer_Mode::Silent, "No KNXnet/IP interface answers at @.", 0, {}},
        {"another protocol answers",
         Peer_Mode::Garbage_Connect,
         kNotConnect +
             "28 bytes that are not a KNXnet/IP frame: 48 54 54 50 2F 31 2E 31 20 34 30 30 20 42 61 64 "
             "...).",
         0,
         {}},
        {"less than a header",
         Peer_Mode::Short_Connect,
         kNotConnect + "4 bytes that are not a KNXnet/IP frame: 06 10 02 06).",
         0,
         {}},
        {"a connect response cut short",
         Peer_Mode::Cut_Connect_Response,
         kNotConnect + "a damaged KNXnet/IP frame of service 0x0206 CONNECT_RESPONSE, 8 bytes).",
         0,
         {}},
        {"another service",
         Peer_Mode::Wrong_Service,
         kNotConnect + "a KNXnet/IP frame of service 0x0208 CONNECTIONSTATE_RESPONSE).",
         0,
         {}},
        // Out of step, every later request would be dropped: the tunnel ends,
        // the request after the gap unacknowledged.
        {"a gap in the numbering",
         Peer_Mode::Sequence_Gap,
         "The KNXnet/IP interface @ sent tunnelling request number 2 where number 1 was due, so telegrams "
         "may "
         "have been lost: the connection was ended rather than go on without them. Connect again.",
         1,
         {0}},
        // Our acknowledgement was lost: acknowledged again, delivered once.
        {"a request repeated", Peer_Mode::Repeated_Sequence, "", 2, {0, 0, 1}},
        {"a request for another channel, then silence",
         Peer_Mode::Wrong_Channel,
         kLost + "the interface answered with something that cannot be used (0x0208 CONNECTIONSTATE_RESPONSE "
                 "for channel 8, where the connection has channel 7).",
         0,
         {}},
        {"falls silent after the connect",
         Peer_Mode::Falls_Silent,
         kLost + "the interface no longer answers.",
         0,
         {}},
        {"ends the connection",
         Peer_Mode::Disconnects,
         "The KNXnet/IP interface @ ended the connection.",
         0,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::Knx_Peer peer(c.mode);
        ASSERT_EQ(peer.Failure(), "");
        const Watched w = Watch(peer, !c.want.empty(), c.telegrams, c.acks.size());
        EXPECT_EQ(Text_Of(w.problem), With_Address(c.want, peer.Interface_Text()));
        EXPECT_EQ(w.closed_by_itself, !c.want.empty());
        EXPECT_EQ(w.telegrams.size(), c.telegrams);
        // The acknowledgements sent before the end have arrived by now, but
        // may still be on their way: wait for them, bounded.
        Wait_For([&] { return peer.Acks().size() >= c.acks.size(); }, 2s);
        EXPECT_EQ(peer.Acks(), c.acks);
    }
}

// A rule check through each kind of interface: the read's verdict, the
// confirmation it carries and what ended the connection.
TEST(MisbehavingInterface, TheRuleCheckNeverPassesOffWhatItDoesNotKnow) {
    struct Case {
        const char* name;
        Peer_Mode mode;
        Check_Status status;
        std::optional<bool> confirmed;
        std::string message;  // the rule's
        std::string ended;    // what ended the connection; empty: nothing did
    };
    const std::string not_acknowledged = kLost + "a telegram was not acknowledged.";
    const std::string other_channel =
        kLost +
        "the interface answered with something that cannot be used (0x0421 TUNNELLING_ACK for channel 8, "
        "where the connection has channel 7).";
    const Case cases[] = {
        {"well behaved", Peer_Mode::Well_Behaved, Check_Status::Answered, true, "answered by 1.1.20", ""},
        // The bus did not take the read, so no answer says nothing.
        {"read not taken by the bus", Peer_Mode::Negative_Confirmation, Check_Status::Not_Checked, false,
         "the interface reports that the read did not reach the bus (negative confirmation): nothing is "
         "known "
         "of this address yet",
         ""},
        {"acknowledges for another channel", Peer_Mode::Wrong_Channel, Check_Status::Not_Checked,
         std::nullopt, other_channel, other_channel},
        {"falls silent after the connect", Peer_Mode::Falls_Silent, Check_Status::Not_Checked, std::nullopt,
         not_acknowledged, not_acknowledged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::Knx_Peer peer(c.mode);
        ASSERT_EQ(peer.Failure(), "");
        const Checked got = Check(peer);
        const std::string address = peer.Interface_Text();
        EXPECT_EQ(Text_Of(got.problem), With_Address(c.ended, address));
        ASSERT_EQ(got.results.size(), 1u);
        const Check_Result& r = got.results[0];
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.confirmed, c.confirmed);
        EXPECT_EQ(Check_Message(r, Texts()), With_Address(c.message, address));
        // Only an answer from the bus gives a value, and only a known verdict passes.
        EXPECT_EQ(r.value.has_value(), c.status == Check_Status::Answered);
        EXPECT_EQ(r.fault, c.status != Check_Status::Answered);
    }
}

// What the monitor lists of the client's own telegrams: the bus's verdict.
TEST(MisbehavingInterface, TheMonitorMarksATelegramTheBusDidNotTake) {
    Telegram read = Group_Telegram(Group_Service::Read, 0x0A03);
    read.code = L_Data_Con;
    read.source = test::Knx_Peer::Address;
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "negative" : "positive");
        read.confirm_error = refused;
        const Monitor_Entry e = Describe({{}, read}, Rule_Index());
        EXPECT_EQ(e.confirmed, !refused);
        const std::string json = Monitor_Json(e);
        EXPECT_TRUE(json.ends_with(refused ? ",\"row\":null,\"confirmed\":false}"
                                           : ",\"row\":null,\"confirmed\":true}"))
            << json;
        const std::string line = Monitor_Line(e, Texts());
        EXPECT_EQ(
            line.ends_with("not delivered: the interface reports that the bus did not take this telegram"),
            refused)
            << line;
    }
    // Another device's telegram is no confirmation: its line and object stay as they were.
    read.code = L_Data_Ind;
    const Monitor_Entry other = Describe({{}, read}, Rule_Index());
    EXPECT_FALSE(other.confirmed);
    EXPECT_TRUE(Monitor_Json(other).ends_with(",\"row\":null}"));
}

}  // namespace
}  // namespace ks::knxnet
