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
// acknowledged again without being delivered twice, any other ignored.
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
    By_Client,          // Close() was called
    Refused,            // the server refused the connection (status)
    No_Connect_Answer,  // nothing answered the CONNECT_REQUEST
    No_Ack,             // a TUNNELLING_REQUEST was not acknowledged twice
    Heartbeat_Lost,     // three CONNECTIONSTATE_REQUESTs went unanswered
    Heartbeat_Refused,  // the server no longer knows the connection
    By_Server,          // the server sent a DISCONNECT_REQUEST
};

struct Tunnel_Event {
    enum class Kind {
        Send,       // `bytes` to the server's control endpoint (`to_data`: its data endpoint)
        Connected,  // the tunnel is open; `telegram.source` is the tunnel's own address
        Received,   // `telegram`, an L_Data.ind or L_Data.con
        Sent,       // the telegram queued with `tag` was acknowledged by the server
        Closed,     // `reason`, and `status` when the server said one
        Alive,      // the server answered a CONNECTIONSTATE_REQUEST: the connection stands
    };
    Kind kind{};
    Bytes bytes;
    bool to_data = false;
    Telegram telegram;
    uint64_t tag = 0;
    Close_Reason reason = Close_Reason::None;
    uint8_t status = 0;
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
    void On_Frame(const Frame& f, Millis now, std::vector<Tunnel_Event>& out);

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
};

}  // namespace ks::knxnet
