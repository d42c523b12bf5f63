// The reachability check driven by a stand-in echo client and clock, so the
// 5-second limit is covered without waiting for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "image/reachability.h"
#include "support/english_texts.h"
#include "texts/problem_text.h"

namespace ks {
namespace {

// A clock the test moves by hand. Clock() gives Send_Ping a reader that returns `now` and a
// sleeper that adds to `now`, so Send_Ping's own waits and the echo client's latency advance the
// same counter. The lambdas capture `this`, so the FakeTime must outlive the clock it returns.
struct FakeTime {
    int64_t now = 1000;  // any origin
    Ping_Clock Clock() {
        return Ping_Clock{[this] { return now; }, [this](int ms) { now += ms; }};
    }
};

// Answers from a script; the last step repeats once the script runs out.
struct Step {
    Echo_Outcome outcome;
    std::size_t bytes;
    int latency_ms;  // time the request takes
};

// Records each request's address, payload and timeout so the tests can check what Send_Ping sent.
// Each reply is the next step of the script.
class ScriptedEcho : public Echo_Client {
public:
    ScriptedEcho(FakeTime& t, std::vector<Step> script) : t_(t), script_(script.begin(), script.end()) {}
    Echo_Result Request(const std::string& address, const std::string& data,
                        std::chrono::milliseconds timeout, const std::function<void()>& waiting) override {
        addresses.push_back(address);
        datas.push_back(data);
        timeouts.push_back(int(timeout.count()));
        const Step s = script_.front();
        // Pops only while more than one step is left, so the last step answers every further
        // request.
        if (script_.size() > 1) script_.pop_front();
        // Like the system client: the window is served while it waits.
        for (int left = s.latency_ms; left > 0; left -= 10) {
            t_.now += std::min(left, 10);
            if (waiting) waiting();
        }
        Echo_Result r{s.outcome, s.bytes, {}};
        // Only Error outcomes carry a reason; the expected message for Ping_None ends with this
        // text.
        if (s.outcome == Echo_Outcome::Error) r.error = "no socket";
        return r;
    }
    std::vector<std::string> addresses, datas;
    std::vector<int> timeouts;

private:
    FakeTime& t_;
    std::deque<Step> script_;
};

// A 9-byte reply after 1 ms counts as data. Empty replies with no bytes, Silent times out after
// the full 400 ms, Silent_Fast times out with no delay, and Broken is a client error.
constexpr Step Data{Echo_Outcome::Reply, 9, 1};
constexpr Step Empty{Echo_Outcome::Reply, 0, 1};
constexpr Step Silent{Echo_Outcome::NoReply, 0, 400};
constexpr Step Silent_Fast{Echo_Outcome::NoReply, 0, 0};
constexpr Step Broken{Echo_Outcome::Error, 0, 0};

// Requests and elapsed time are checked against ranges, not exact values. A `message` of 0 means
// no problem is expected; any other value indexes the English texts.
struct Case {
    const char* name;
    std::vector<Step> script;
    bool reachable;
    int ping_res;
    int message;
    int min_requests, max_requests;
    int min_elapsed, max_elapsed;
};

// Worked numbers: {Silent} gives 13 requests of 400 ms, 5200 ms, inside 5001–5400. {Silent, Data,
// Silent, Data} takes 400+1+400+1 = 802 ms, inside 800–810.
TEST(SendPing, OutcomesOfScriptedReplies) {
    const Case cases[] = {
        {"answers at once: done after the second reply", {Data}, true, Ping_Data, 0, 2, 2, 0, 10},
        {"never answers: about 5 s, device not found",
         {Silent},
         false,
         Ping_No_Data,
         1036,
         13,
         13,
         5001,
         5400},
        {"time-outs reported at once are paced",
         {Silent_Fast},
         false,
         Ping_No_Data,
         1036,
         13,
         13,
         5001,
         5400},
        {"replies without data are paced too", {Empty}, false, Ping_No_Data, 1036, 13, 13, 5001, 5400},
        {"one answer then silence: not found", {Data, Silent}, false, Ping_No_Data, 1036, 13, 14, 5001, 5400},
        {"second success after a gap", {Silent, Data, Silent, Data}, true, Ping_Data, 0, 4, 4, 800, 810},
        {"client error ends at once", {Broken}, false, Ping_None, 1037, 1, 1, 0, 0},
        {"error after a time-out still says check the address",
         {Silent, Broken},
         false,
         Ping_None,
         1037,
         2,
         2,
         400,
         400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeTime t;
        ScriptedEcho echo(t, c.script);
        int events = 0;
        // The origin of FakeTime is arbitrary, so elapsed time is measured from here.
        const int64_t t0 = t.now;
        const Ping_Report rep = Send_Ping(
            echo, "192.168.2.205", [&] { ++events; }, t.Clock());
        EXPECT_EQ(rep.reachable, c.reachable);
        EXPECT_EQ(rep.ping_res, c.ping_res);
        EXPECT_EQ(Ping_Message_Index(rep), c.message);
        EXPECT_GE(rep.requests, c.min_requests);
        EXPECT_LE(rep.requests, c.max_requests);
        EXPECT_GE(t.now - t0, c.min_elapsed);
        EXPECT_LE(t.now - t0, c.max_elapsed);
        // Every request counted in the report must have reached the client.
        EXPECT_EQ(int(echo.addresses.size()), rep.requests);
        // The message says why, with the echo client's own reason when it failed.
        if (c.message == 0) {
            EXPECT_TRUE(rep.problems.empty());
        } else {
            ASSERT_EQ(rep.problems.size(), 1u);
            EXPECT_EQ(Problem_Text(rep.problems[0], test::English_Texts()),
                      test::English_Texts()[c.message] + (c.ping_res == Ping_None ? "\nno socket" : ""));
        }
        // The window is served about every 10 ms while the check waits.
        if (c.min_elapsed > 1000) {
            // Only long runs are checked. At least one window event per Ping_Event_Interval_Ms of
            // elapsed time.
            EXPECT_GE(events, c.min_elapsed / Ping_Event_Interval_Ms);
        }
    }
}

// The script Silent, Data, Data… gives one time-out and then two data replies, which end the check
// after three requests.
TEST(SendPing, EachRequestCarriesTheAddressTextAndA400msLimit) {
    FakeTime t;
    ScriptedEcho echo(t, {Silent, Data});
    const std::string address = "10.1.2.3";
    Send_Ping(echo, address, {}, t.Clock());
    ASSERT_EQ(echo.addresses.size(), 3u);
    for (std::size_t i = 0; i < echo.addresses.size(); ++i) {
        EXPECT_EQ(echo.addresses[i], address);
        EXPECT_EQ(echo.datas[i], address);
        EXPECT_EQ(echo.timeouts[i], 400);
    }
}

// The byte count alone sets the result, overwriting the earlier value: nonzero gives Ping_Data,
// zero gives Ping_No_Data.
TEST(PingReply, ByteCountDecides) {
    int res = Ping_None;
    PingReply(res, 13);
    EXPECT_EQ(res, Ping_Data);
    PingReply(res, 0);
    EXPECT_EQ(res, Ping_No_Data);
}

}  // namespace
}  // namespace ks
