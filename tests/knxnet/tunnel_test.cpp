// The tunnel's rules driven by a clock of the test's own: each case is a
// script of what arrives when, and what the client must send or report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/image_decode.h"
#include "knxnet/tunnel.h"

namespace ks::knxnet {
namespace {

const Endpoint kLocal{0x7F000001, 40000};
constexpr uint8_t kChannel = 5;

Bytes Accepted() { return Encode_Connect_Response(kChannel, E_No_Error, {0x7F000001, 3671}, 0x11FA); }

// Builds a tunnelling request from the server on kChannel, carrying a one-byte group write of 0x01
// to dest. The default 0x0A03 prints as "1/2/3": the top five bits give 1, the next three give 2,
// and the low byte gives 3.
Bytes Indication(uint8_t seq, uint16_t dest = 0x0A03) {
    Telegram t = Group_Telegram(Group_Service::Write, dest, {0x01}, true);
    // The code is switched to an indication and a source is set so the tunnel treats it as a
    // telegram that came from the bus.
    t.code = L_Data_Ind;
    t.source = 0x1105;
    return Encode_Tunnelling_Request(kChannel, seq, Encode_Cemi(t));
}

// One line of what the tunnel did: "send CONNECT", "send TUNNEL_REQ 0",
// "send ACK 3", "connected", "received 1/2/3", "sent 1", "closed no-ack".
std::string Line(const Tunnel_Event& e) {
    // Each event becomes one short string, so that a whole step can be compared as a vector of
    // strings and a failure shows readable text.
    switch (e.kind) {
        case Tunnel_Event::Kind::Send: {
            // Send events carry only raw bytes. They are decoded here to name the service and, for
            // requests and ACKs, the sequence number they carry.
            const Decoded d = Decode_Frame(e.bytes);
            switch (d.frame.service) {
                case Service::Connect_Request:
                    return "send CONNECT";
                case Service::Connectionstate_Request:
                    return "send STATE";
                case Service::Disconnect_Request:
                    return "send DISCONNECT";
                case Service::Disconnect_Response:
                    return "send DISCONNECT_RES";
                case Service::Tunnelling_Request:
                    return "send REQ " + std::to_string(d.frame.sequence);
                case Service::Tunnelling_Ack:
                    return "send ACK " + std::to_string(d.frame.sequence);
                default:
                    return "send ?";
            }
        }
        case Tunnel_Event::Kind::Connected:
            return "connected";
        case Tunnel_Event::Kind::Received:
            return "received " + Group_Address_Text(e.telegram.destination);
        case Tunnel_Event::Kind::Sent:
            return "sent " + std::to_string(e.tag);
        case Tunnel_Event::Kind::Closed:
            // The reason is printed as its integer value, so expected lines must be built with
            // kClosedBy to match.
            return "closed " + std::to_string(static_cast<int>(e.reason));
        case Tunnel_Event::Kind::Alive:
            return "alive";
    }
    // Reached only if kind holds a value outside the listed enumerators.
    return "?";
}

// One enumerator for each Tunnel entry point that Play can call.
enum class Do { Start, Datagram, Time, Send, Close, Check };
// at_ms is an absolute time on the test's clock, not a gap from the previous step.
struct Step {
    int at_ms;
    Do what;
    Bytes bytes;                    // Datagram
    std::vector<std::string> want;  // the lines, in order
};

// Runs one script against a fresh Tunnel. Each step calls exactly one entry point at its own time
// and compares every event it produced, in order, with want. Play never advances the clock itself,
// so timers fire only at the times the steps name. A mismatch reports the script's name, the step
// index and the time.
void Play(const char* name, const std::vector<Step>& steps) {
    Tunnel t(kLocal);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const Millis now{s.at_ms};
        std::vector<Tunnel_Event> out;
        switch (s.what) {
            case Do::Start:
                out = t.Start(now);
                break;
            case Do::Datagram:
                out = t.On_Datagram(s.bytes.data(), s.bytes.size(), now);
                break;
            case Do::Time:
                out = t.On_Time(now);
                break;
            case Do::Send:
                // Every Send in a script is a group read of 0x0A03. Send and Check_Link append to
                // out instead of returning a vector.
                t.Send(Group_Telegram(Group_Service::Read, 0x0A03), now, out);
                break;
            case Do::Close:
                out = t.Close(now);
                break;
            case Do::Check:
                t.Check_Link(now, out);
                break;
        }
        std::vector<std::string> got;
        for (const Tunnel_Event& e : out) got.push_back(Line(e));
        EXPECT_EQ(got, s.want) << name << ", step " << i << " at " << s.at_ms << " ms";
    }
}

// Produces the same text Line makes for a Closed event, so expected lines compare equal.
std::string kClosedBy(Close_Reason r) { return "closed " + std::to_string(static_cast<int>(r)); }

TEST(Tunnel, ConnectsOrSaysWhyNot) {
    // Three outcomes of a connect attempt: an accepted answer, a refusal answered with its own
    // reason, and silence.
    Play("accepted", {{0, Do::Start, {}, {"send CONNECT"}}, {5, Do::Datagram, Accepted(), {"connected"}}});
    Play("refused: no more connections", {{0, Do::Start, {}, {"send CONNECT"}},
                                          {5,
                                           Do::Datagram,
                                           Encode_Connect_Response(0, E_No_More_Connections, {}, 0),
                                           {kClosedBy(Close_Reason::Refused)}}});
    // The connect time-out fires at exactly 10000 ms after Start, not one millisecond later: 9999
    // still yields nothing.
    Play("no answer within 10 s", {{0, Do::Start, {}, {"send CONNECT"}},
                                   {9999, Do::Time, {}, {}},
                                   {10000, Do::Time, {}, {kClosedBy(Close_Reason::No_Connect_Answer)}}});
}

TEST(Tunnel, SendsInOrderRepeatsOnceThenCloses) {
    // Common prefix for each script below: the connection is accepted at 1 ms.
    const std::vector<Step> connected = {{0, Do::Start, {}, {"send CONNECT"}},
                                         {1, Do::Datagram, Accepted(), {"connected"}}};
    std::vector<Step> s = connected;
    // Only one request is in flight at a time. A Send at 11 is queued while REQ 0 waits. ACK 0 at
    // 20 reports tag 1 as sent and sends the queued REQ 1 in the same call. A duplicate ACK 0 and
    // an ACK 1 with status 0x29 change nothing. REQ 1 is repeated once at 1020, exactly 1000 ms
    // after it went out, and its ACK at 1500 reports tag 2.
    s.insert(s.end(), {
                          {10, Do::Send, {}, {"send REQ 0"}},
                          {11, Do::Send, {}, {}},  // waits for the first ACK
                          {20, Do::Datagram, Encode_Tunnelling_Ack(kChannel, 0, 0), {"sent 1", "send REQ 1"}},
                          // An ACK of another sequence or with an error is no ACK.
                          {30, Do::Datagram, Encode_Tunnelling_Ack(kChannel, 0, 0), {}},
                          {31, Do::Datagram, Encode_Tunnelling_Ack(kChannel, 1, 0x29), {}},
                          {1019, Do::Time, {}, {}},
                          {1020, Do::Time, {}, {"send REQ 1"}},  // the one repeat, after 1 s
                          {1500, Do::Datagram, Encode_Tunnelling_Ack(kChannel, 1, 0), {"sent 2"}},
                      });
    Play("acknowledged, second after a repeat", s);

    s = connected;
    // After one unacknowledged repeat, the tunnel sends DISCONNECT at 2010 and accepts no more
    // sends. The close with No_Ack is reported only when the disconnect response arrives.
    s.insert(
        s.end(),
        {
            {10, Do::Send, {}, {"send REQ 0"}},
            {1010, Do::Time, {}, {"send REQ 0"}},
            {2010, Do::Time, {}, {"send DISCONNECT"}},
            {2011, Do::Send, {}, {}},  // nothing more goes out
            {2500, Do::Datagram, Encode_Disconnect_Response(kChannel, 0), {kClosedBy(Close_Reason::No_Ack)}},
        });
    Play("never acknowledged", s);

    s = connected;
    // When no disconnect response comes either, the tunnel closes on its own at 3010, 1000 ms
    // after DISCONNECT, still naming No_Ack.
    s.insert(s.end(), {
                          {10, Do::Send, {}, {"send REQ 0"}},
                          {1010, Do::Time, {}, {"send REQ 0"}},
                          {2010, Do::Time, {}, {"send DISCONNECT"}},
                          {3010, Do::Time, {}, {kClosedBy(Close_Reason::No_Ack)}},
                      });
    Play("never acknowledged, server gone", s);
}

TEST(Tunnel, AcknowledgesAndDeliversEachRequestOnce) {
    // A request with the last sequence number is acknowledged again but not delivered twice. A
    // request for another channel gets neither an ACK nor an event. A cEMI starting 0xFC is not a
    // data link message: it is acknowledged and consumes sequence 2, so 3 is due next and is
    // delivered.
    Play("sequence", {{0, Do::Start, {}, {"send CONNECT"}},
                      {1, Do::Datagram, Accepted(), {"connected"}},
                      {2, Do::Datagram, Indication(0), {"send ACK 0", "received 1/2/3"}},
                      // The same again (our ACK was lost): acknowledged, not delivered.
                      {3, Do::Datagram, Indication(0), {"send ACK 0"}},
                      {5, Do::Datagram, Indication(1, 0x0A04), {"send ACK 1", "received 1/2/4"}},
                      // Another channel's request.
                      {6, Do::Datagram, Encode_Tunnelling_Request(kChannel + 1, 2, {0x29, 0}), {}},
                      // A cEMI that is no data link message is acknowledged, not shown.
                      {7, Do::Datagram, Encode_Tunnelling_Request(kChannel, 2, {0xFC, 0}), {"send ACK 2"}},
                      {8, Do::Datagram, Indication(3), {"send ACK 3", "received 1/2/3"}}});

    // The sequence counter wraps from 255 to 0.
    std::vector<Step> s = {{0, Do::Start, {}, {"send CONNECT"}},
                           {1, Do::Datagram, Accepted(), {"connected"}}};
    // 256 indications, numbered 0 to 255, all arrive at 2 ms. Each one is due in turn, so each is
    // acknowledged and delivered.
    for (int i = 0; i < 256; ++i)
        s.push_back({2,
                     Do::Datagram,
                     Indication(static_cast<uint8_t>(i)),
                     {"send ACK " + std::to_string(i), "received 1/2/3"}});
    // After 255 the number due is 0 again, so this 0 is a new telegram and is delivered, not taken
    // as a repeat of the first one.
    s.push_back({3, Do::Datagram, Indication(0), {"send ACK 0", "received 1/2/3"}});
    Play("wrap", s);
}

// A number neither due nor the last: the server counts past requests this
// client never had, and would be out of step from then on. The request is
// not acknowledged and the tunnel ends, saying which number came.
TEST(Tunnel, EndsOnAGapInTheServersNumbering) {
    // After 0, number 2 arrives while 1 is due and 0 was the last one. The tunnel sends no ACK,
    // only DISCONNECT, and ignores everything after that. The "first one missing" script has the
    // same shape: 255 arrives before any request, and with no disconnect response the close comes
    // by time-out.
    Play("skipped one", {{0, Do::Start, {}, {"send CONNECT"}},
                         {1, Do::Datagram, Accepted(), {"connected"}},
                         {2, Do::Datagram, Indication(0), {"send ACK 0", "received 1/2/3"}},
                         {3, Do::Datagram, Indication(2), {"send DISCONNECT"}},
                         {4, Do::Datagram, Indication(1), {}},  // nothing is taken any more
                         {5,
                          Do::Datagram,
                          Encode_Disconnect_Response(kChannel, 0),
                          {kClosedBy(Close_Reason::Sequence_Gap)}}});
    // Before any request came there is no last one to repeat.
    Play("first one missing", {{0, Do::Start, {}, {"send CONNECT"}},
                               {1, Do::Datagram, Accepted(), {"connected"}},
                               {2, Do::Datagram, Indication(255), {"send DISCONNECT"}},
                               {1002, Do::Time, {}, {kClosedBy(Close_Reason::Sequence_Gap)}}});

    // Drives a Tunnel by hand to read the fields of the Closed event. Numbers 0 and 1 are taken,
    // then 5 arrives while 2 is due.
    Tunnel t(kLocal);
    t.Start(Millis(0));
    for (const Bytes& b : {Accepted(), Indication(0), Indication(1), Indication(5)})
        t.On_Datagram(b.data(), b.size(), Millis(1));
    // The DISCONNECT sent at 1 ms goes unanswered, so by 2000 ms its wait is over. The only event
    // is Closed, carrying the number that came (5) and the one that was due (2).
    const std::vector<Tunnel_Event> out = t.On_Time(Millis(2000));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].reason, Close_Reason::Sequence_Gap);
    EXPECT_EQ(out[0].sequence, 5);
    EXPECT_EQ(out[0].expected, 2);
}

// What the server sends that cannot be used: in answer to the connect
// request it ends the attempt at once (no waiting for an answer that came);
// later it is kept and goes with the end a time-out brings.
TEST(Tunnel, NamesAnAnswerItCannotUse) {
    // One unusable answer to the connect request, with the kind and the service code the tunnel is
    // expected to record for it. The service is 0 where none could be read.
    struct Case {
        const char* name;
        Bytes answer;
        Unusable_Answer::Kind kind;
        uint16_t service;
    };
    // The cases range from too short to be KNXnet/IP at all, through a header that claims more
    // bytes than arrived and a service the decoder does not know, to a well-formed tunnelling ACK
    // that cannot answer a connect request.
    const Case cases[] = {
        {"less than a header", {0x06, 0x10, 0x02}, Unusable_Answer::Kind::Not_Knxnet, 0},
        {"another protocol", {'G', 'E', 'T', ' ', '/', ' ', 'H'}, Unusable_Answer::Kind::Not_Knxnet, 0},
        {"length beyond the bytes",
         {0x06, 0x10, 0x02, 0x06, 0x00, 0x20, 1, 0},
         Unusable_Answer::Kind::Damaged,
         0x0206},
        {"an unknown service",
         {0x06, 0x10, 0x05, 0x30, 0x00, 0x06},
         Unusable_Answer::Kind::Wrong_Service,
         0x0530},
        {"a service out of place", Encode_Tunnelling_Ack(kChannel, 0, 0),
         Unusable_Answer::Kind::Wrong_Service, 0x0421},
    };
    // Each case gets a fresh Tunnel and delivers its answer right after Start. Exactly one Closed
    // event must follow, naming the kind, the service and the datagram's full length. The state
    // must already be Closed, with no wait for the connect time-out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tunnel t(kLocal);
        t.Start(Millis(0));
        const std::vector<Tunnel_Event> out = t.On_Datagram(c.answer.data(), c.answer.size(), Millis(5));
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].reason, Close_Reason::Bad_Connect_Answer);
        EXPECT_EQ(out[0].answer.kind, c.kind);
        EXPECT_EQ(out[0].answer.service, c.service);
        EXPECT_EQ(out[0].answer.size, c.answer.size());
        EXPECT_EQ(t.State(), Tunnel_State::Closed);
    }

    // Connected, an acknowledgement for another channel counts as none; the
    // repeat's time-out ends the connection, naming it.
    Tunnel t(kLocal);
    // Once connected, a request goes out at 2 ms and an ACK for channel kChannel + 1 arrives at 3
    // ms. It produces no event, but it is kept.
    t.Start(Millis(0));
    const Bytes accepted = Accepted();
    t.On_Datagram(accepted.data(), accepted.size(), Millis(1));
    std::vector<Tunnel_Event> out;
    t.Send(Group_Telegram(Group_Service::Read, 0x0A03), Millis(2), out);
    const Bytes other = Encode_Tunnelling_Ack(kChannel + 1, 0, 0);
    EXPECT_TRUE(t.On_Datagram(other.data(), other.size(), Millis(3)).empty());
    // Results are not checked here: these calls are the repeat at 1002 and the DISCONNECT at 2002,
    // following the same timing as the "never acknowledged" script.
    t.On_Time(Millis(1002));
    t.On_Time(Millis(2002));
    // 1000 ms after DISCONNECT the tunnel closes with No_Ack, and the event carries the
    // wrong-channel answer that was kept at 3 ms.
    out = t.On_Time(Millis(3002));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].reason, Close_Reason::No_Ack);
    EXPECT_EQ(out[0].answer.kind, Unusable_Answer::Kind::Wrong_Channel);
    EXPECT_EQ(out[0].answer.channel, kChannel + 1);
    EXPECT_EQ(out[0].answer.service, 0x0421);
}

TEST(Tunnel, HeartbeatEverySixtySeconds) {
    const Bytes ok = Encode_Connectionstate_Response(kChannel, E_No_Error);
    // The first heartbeat goes out 60000 ms after connecting. The next one counts from the answer
    // at 60100, so it is due at 120100, not 120000.
    Play("answered", {{0, Do::Start, {}, {"send CONNECT"}},
                      {0, Do::Datagram, Accepted(), {"connected"}},
                      {59999, Do::Time, {}, {}},
                      {60000, Do::Time, {}, {"send STATE"}},
                      {60100, Do::Datagram, ok, {"alive"}},
                      {120099, Do::Time, {}, {}},
                      {120100, Do::Time, {}, {"send STATE"}}});
    // Unanswered tries follow each other every 10000 ms. After the third try goes unanswered,
    // DISCONNECT goes out at 90000 and the close comes 1000 ms later.
    Play("three tries unanswered", {{0, Do::Start, {}, {"send CONNECT"}},
                                    {0, Do::Datagram, Accepted(), {"connected"}},
                                    {60000, Do::Time, {}, {"send STATE"}},
                                    {70000, Do::Time, {}, {"send STATE"}},
                                    {80000, Do::Time, {}, {"send STATE"}},
                                    {90000, Do::Time, {}, {"send DISCONNECT"}},
                                    {91000, Do::Time, {}, {kClosedBy(Close_Reason::Heartbeat_Lost)}}});
    // An answer to the second try restarts the interval from the answer at 70001, so the next
    // heartbeat is at 130001.
    Play("second try answered", {{0, Do::Start, {}, {"send CONNECT"}},
                                 {0, Do::Datagram, Accepted(), {"connected"}},
                                 {60000, Do::Time, {}, {"send STATE"}},
                                 {70000, Do::Time, {}, {"send STATE"}},
                                 {70001, Do::Datagram, ok, {"alive"}},
                                 {130000, Do::Time, {}, {}},
                                 {130001, Do::Time, {}, {"send STATE"}}});
    // A connection-state answer with E_Connection_Id ends the tunnel in the same call, without
    // sending DISCONNECT.
    Play("server forgot the channel", {{0, Do::Start, {}, {"send CONNECT"}},
                                       {0, Do::Datagram, Accepted(), {"connected"}},
                                       {60000, Do::Time, {}, {"send STATE"}},
                                       {60001,
                                        Do::Datagram,
                                        Encode_Connectionstate_Response(kChannel, E_Connection_Id),
                                        {kClosedBy(Close_Reason::Heartbeat_Refused)}}});
}

TEST(Tunnel, ChecksTheLinkWhenAsked) {
    // Check_Link sends a state request at once. A second check while one is pending sends nothing.
    // The answer at 510 moves the next heartbeat to 60510. Left unanswered, the check follows the
    // heartbeat's schedule: tries at 10500 and 20500, DISCONNECT at 30500, and the close at 31500.
    const Bytes ok = Encode_Connectionstate_Response(kChannel, E_No_Error);
    // Asked at once; the next heartbeat counts from the answer.
    Play("answered", {{0, Do::Start, {}, {"send CONNECT"}},
                      {0, Do::Datagram, Accepted(), {"connected"}},
                      {500, Do::Check, {}, {"send STATE"}},
                      {501, Do::Check, {}, {}},  // the one asked already is waited for
                      {510, Do::Datagram, ok, {"alive"}},
                      {60509, Do::Time, {}, {}},
                      {60510, Do::Time, {}, {"send STATE"}}});
    // Unanswered, the heartbeat's tries and time-outs end the connection.
    Play("server gone", {{0, Do::Start, {}, {"send CONNECT"}},
                         {0, Do::Datagram, Accepted(), {"connected"}},
                         {500, Do::Check, {}, {"send STATE"}},
                         {10500, Do::Time, {}, {"send STATE"}},
                         {20500, Do::Time, {}, {"send STATE"}},
                         {30500, Do::Time, {}, {"send DISCONNECT"}},
                         {31500, Do::Time, {}, {kClosedBy(Close_Reason::Heartbeat_Lost)}}});
    // While only the connect request is out, a link check produces no event.
    Play("not connected yet", {{0, Do::Start, {}, {"send CONNECT"}}, {1, Do::Check, {}, {}}});
}

TEST(Tunnel, ClosesEitherWay) {
    // Close sends DISCONNECT and stops taking requests, so the indication at 3 ms gets no ACK. The
    // disconnect response reports By_Client, and a second Close emits nothing.
    Play("client closes",
         {{0, Do::Start, {}, {"send CONNECT"}},
          {1, Do::Datagram, Accepted(), {"connected"}},
          {2, Do::Close, {}, {"send DISCONNECT"}},
          {3, Do::Datagram, Indication(0), {}},  // nothing is taken any more
          {4, Do::Datagram, Encode_Disconnect_Response(kChannel, 0), {kClosedBy(Close_Reason::By_Client)}},
          {5, Do::Close, {}, {}}});
    // A disconnect request from the server is answered and reported as closed in the same call.
    Play("server closes", {{0, Do::Start, {}, {"send CONNECT"}},
                           {1, Do::Datagram, Accepted(), {"connected"}},
                           {2,
                            Do::Datagram,
                            Encode_Disconnect_Request(kChannel, {0x7F000001, 3671}),
                            {"send DISCONNECT_RES", kClosedBy(Close_Reason::By_Server)}}});
    // Closing before the connect answer arrives ends at once with By_Client; no DISCONNECT is
    // sent, since no channel exists yet.
    Play("closed before the server answered",
         {{0, Do::Start, {}, {"send CONNECT"}}, {1, Do::Close, {}, {kClosedBy(Close_Reason::By_Client)}}});
}

TEST(Tunnel, NextDeadlineIsTheEarliestTimer) {
    // Next_Deadline is empty before Start. It then equals Connect_Timeout, because Start was at 0.
    // After connecting at 100 it is the heartbeat at 100 + Heartbeat_Interval. After a send at 200
    // the ACK time-out at 200 + Ack_Timeout is expected, and Pending counts the one unacknowledged
    // telegram.
    Tunnel t(kLocal);
    EXPECT_FALSE(t.Next_Deadline());
    t.Start(Millis(0));
    EXPECT_EQ(t.Next_Deadline(), Connect_Timeout);
    const Bytes a = Accepted();
    t.On_Datagram(a.data(), a.size(), Millis(100));
    EXPECT_EQ(t.Next_Deadline(), Millis(100) + Heartbeat_Interval);
    std::vector<Tunnel_Event> out;
    t.Send(Group_Telegram(Group_Service::Read, 1), Millis(200), out);
    EXPECT_EQ(t.Next_Deadline(), Millis(200) + Ack_Timeout);
    EXPECT_EQ(t.Pending(), 1u);
}

}  // namespace
}  // namespace ks::knxnet
