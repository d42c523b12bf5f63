#pragma once
// The client side of a KNXnet/IP tunnelling connection as pure logic: it is
// given the time and what arrives, and says what to send and what happened.
// The I/O loop (knx_client.h) owns the socket and the clock; tests drive the
// logic with a clock of their own.
//
// The rules it keeps: a CONNECT_REQUEST is answered within 10 s; every
// TUNNELLING_REQUEST sent waits 1 s for its ACK, is repeated once, and when
// the repeat is not acknowledged either the connection is closed (a
// DISCONNECT_REQUEST is sent); a CONNECTIONSTATE_REQUEST goes out every
// 60 s and waits 10 s for its answer, three tries in all (asked for at
// once, it tells whether the connection still stands); a request
// received in sequence is acknowledged and delivered, the one before it
// acknowledged again without being delivered twice. Any other number means
// the server counts past requests this client never had: it is not
// acknowledged, and the tunnel is ended, since every later request would
// be out of step too and the bus would only seem quiet.
//
// What the server sends that cannot be used (no KNXnet/IP frame, a damaged
// one, a service out of place, another channel's) is kept: an answer to the
// CONNECT_REQUEST of that kind ends the attempt at once, and later the
// last one kept names the cause when a time-out ends the connection.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "knxnet/knxnet_frame.h"

namespace ks::knxnet {

using Millis = std::chrono::milliseconds;

inline constexpr Millis Connect_Timeout{10000};
inline constexpr Millis Ack_Timeout{1000};
inline constexpr Millis Heartbeat_Interval{60000};
inline constexpr Millis Heartbeat_Timeout{10000};
inline constexpr int Heartbeat_Tries = 3;
inline constexpr Millis Disconnect_Timeout{1000};

// The times above; tests against a real server shorten them.
struct Tunnel_Timing {
    Millis connect = Connect_Timeout;
    Millis ack = Ack_Timeout;
    Millis heartbeat_interval = Heartbeat_Interval;
    Millis heartbeat_timeout = Heartbeat_Timeout;
    Millis disconnect = Disconnect_Timeout;
};

enum class Tunnel_State { Idle, Connecting, Connected, Disconnecting, Closed };

// Why a tunnel closed.
enum class Close_Reason {
    None,
    By_Client,           // Close() was called
    Refused,             // the server refused the connection (status)
    No_Connect_Answer,   // nothing answered the CONNECT_REQUEST
    No_Ack,              // a TUNNELLING_REQUEST was not acknowledged twice
    Heartbeat_Lost,      // three CONNECTIONSTATE_REQUESTs went unanswered
    Heartbeat_Refused,   // the server no longer knows the connection
    By_Server,           // the server sent a DISCONNECT_REQUEST
    Bad_Connect_Answer,  // the server answered the CONNECT_REQUEST with something unusable
    Sequence_Gap,        // a TUNNELLING_REQUEST came with a number neither due nor the last
};

// A datagram from the server that the tunnel could not use, as a message
// describes it.
struct Unusable_Answer {
    enum class Kind {
        None,
        Not_Knxnet,     // too short for a header, or a header of another protocol
        Damaged,        // a KNXnet/IP header whose body does not add up
        Wrong_Service,  // a frame of a service not expected here
        Wrong_Channel,  // a frame for a channel other than this connection's
    };
    Kind kind = Kind::None;
    size_t size = 0;       // the datagram's length
    Bytes head;            // Not_Knxnet: its first bytes as they came
    uint16_t service = 0;  // Damaged, Wrong_Service: the service its header names
    uint8_t channel = 0;   // Wrong_Channel: the channel it named
    bool operator==(const Unusable_Answer&) const = default;
};
// What a datagram is when the tunnel cannot use it; Kind::None when it is
// a frame that decodes (its service and channel are judged by the tunnel).
Unusable_Answer Describe_Unusable(const uint8_t* data, size_t size);

struct Tunnel_Event {
    enum class Kind {
        Send,       // `bytes` to the server's control endpoint (`to_data`: its data endpoint)
        Connected,  // the tunnel is open; `telegram.source` is the tunnel's own address
        Received,   // `telegram`, an L_Data.ind or L_Data.con
        Sent,       // the telegram queued with `tag` was acknowledged by the server
        Closed,     // `reason`, `status` when the server said one, `answer` and the sequence numbers
        Alive,      // the server answered a CONNECTIONSTATE_REQUEST: the connection stands
    };
    Kind kind{};
    Bytes bytes;
    bool to_data = false;
    Telegram telegram;
    uint64_t tag = 0;
    Close_Reason reason = Close_Reason::None;
    uint8_t status = 0;
    // Closed: the last unusable datagram from the server, if any.
    Unusable_Answer answer;
    // Closed by Sequence_Gap: the number that came and the one that was due.
    uint8_t sequence = 0;
    uint8_t expected = 0;
};

class Tunnel {
public:
    // `local` is where this client receives (its control and data endpoint).
    explicit Tunnel(Endpoint local, Tunnel_Timing timing = {}) : local_(local), timing_(timing) {}

    Tunnel_State State() const { return state_; }
    uint8_t Channel() const { return channel_; }
    uint16_t Address() const { return address_; }
    // Where the server takes tunnelling requests (0.0.0.0: where it answers from).
    const Endpoint& Data_Endpoint() const { return data_endpoint_; }

    // Each call returns what to do and what happened, in order.
    std::vector<Tunnel_Event> Start(Millis now);
    std::vector<Tunnel_Event> On_Datagram(const uint8_t* data, size_t size, Millis now);
    std::vector<Tunnel_Event> On_Time(Millis now);
    // Queues a telegram (cEMI L_Data.req); it goes out once the requests
    // before it are acknowledged. Returns its tag for the Sent event.
    uint64_t Send(const Telegram& t, Millis now, std::vector<Tunnel_Event>& out);
    std::vector<Tunnel_Event> Close(Millis now);
    // Sends the next CONNECTIONSTATE_REQUEST now (unless one is waiting for
    // its answer already): Alive follows when the connection stands, the
    // heartbeat's own time-outs close it when not.
    void Check_Link(Millis now, std::vector<Tunnel_Event>& out);

    // When On_Time must be called next at the latest; none when closed.
    std::optional<Millis> Next_Deadline() const;
    // Telegrams queued or waiting for their ACK.
    size_t Pending() const { return queue_.size(); }

private:
    struct Outgoing {
        Bytes cemi;
        uint64_t tag;
    };
    void Emit_Send(std::vector<Tunnel_Event>& out, Bytes b, bool to_data = true);
    void Send_Head(Millis now, std::vector<Tunnel_Event>& out);
    void Finish(std::vector<Tunnel_Event>& out, Close_Reason why, uint8_t status = 0);
    void Begin_Disconnect(Millis now, std::vector<Tunnel_Event>& out, Close_Reason why);
    void On_Frame(const Frame& f, size_t size, Millis now, std::vector<Tunnel_Event>& out);
    // Whether `f` is for another channel than this connection's; such a
    // frame is kept as the last unusable answer.
    bool Other_Channel(const Frame& f, size_t size);
    void Keep_Wrong_Service(const Frame& f, size_t size);

    Endpoint local_;
    Tunnel_Timing timing_;
    Endpoint data_endpoint_;
    Tunnel_State state_ = Tunnel_State::Idle;
    uint8_t channel_ = 0;
    uint16_t address_ = 0;
    uint8_t send_sequence_ = 0;
    uint8_t receive_sequence_ = 0;
    std::deque<Outgoing> queue_;
    uint64_t next_tag_ = 1;
    bool awaiting_ack_ = false;
    int send_tries_ = 0;
    Millis ack_deadline_{};
    Millis connect_deadline_{};
    Millis next_heartbeat_{};
    bool awaiting_heartbeat_ = false;
    int heartbeat_tries_ = 0;
    Millis heartbeat_deadline_{};
    Millis disconnect_deadline_{};
    Close_Reason closing_reason_ = Close_Reason::None;
    Unusable_Answer unusable_;
    bool received_any_ = false;  // a request was delivered: the one before the due one is a repeat
    uint8_t gap_sequence_ = 0;
};

}  // namespace ks::knxnet
