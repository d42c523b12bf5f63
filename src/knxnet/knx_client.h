#pragma once
// A KNXnet/IP tunnelling client running in a thread of its own: it opens
// the tunnel, keeps it alive, acknowledges and hands on every telegram, and
// sends the group reads asked of it. Nothing else is ever sent to the bus.
// The window and the command line use it alike; what it reports arrives on
// its thread, so a window hands it to its own thread.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/problem.h"
#include "knxnet/knxnet_frame.h"
#include "knxnet/tunnel.h"

namespace ks::knxnet {

// A telegram as the monitor shows it: when it arrived, and whether it is
// this client's own (an L_Data.con of a read it sent).
struct Bus_Telegram {
    std::chrono::system_clock::time_point time;
    Telegram telegram;
};

enum class Link_Status { Connecting, Connected, Closed };

// What the client reports, on its own thread. `closed` comes once, last,
// with the problem that ended the connection (none when it was asked to).
struct Client_Events {
    std::function<void(uint16_t tunnel_address)> connected;
    std::function<void(const Bus_Telegram&)> telegram;
    std::function<void(const std::optional<Problem>&)> closed;
};

class Knx_Client {
public:
    Knx_Client(Endpoint server, Client_Events events, Tunnel_Timing timing = {});
    // Disconnects and waits for the thread (at most about a second).
    ~Knx_Client();
    Knx_Client(const Knx_Client&) = delete;
    Knx_Client& operator=(const Knx_Client&) = delete;

    // One GroupValueRead of the group address; queued until the tunnel is open.
    void Group_Read(uint16_t destination);
    // Asks the server whether the connection still stands (a
    // CONNECTIONSTATE_REQUEST, nothing on the bus); each answer counts in
    // Link_Confirmations(), a server gone ends the connection.
    void Confirm_Link();
    uint64_t Link_Confirmations() const { return confirmations_; }
    // Ends the connection (DISCONNECT) without waiting; `closed` follows.
    void Stop();
    // Stop and wait for the thread.
    void Join();
    Link_Status Status() const { return status_; }
    // Why the connection ended, set before Status() turns Closed (none when
    // it was asked to).
    std::optional<Problem> Ending() const;
    const Endpoint& Server() const { return server_; }
    // Telegrams queued and not yet acknowledged by the server.
    size_t Unsent() const { return unsent_; }

protected:
    // Queues a telegram to send once the tunnel is open. Only the reads
    // above use it here; a stand-in device of the tests answers with it.
    void Queue(const Telegram& t);

private:
    void Run();
    // Sets a flag the thread acts on, and wakes the thread.
    void Ask(bool& flag);

    Endpoint server_;
    Client_Events events_;
    Tunnel_Timing timing_;
    std::atomic<Link_Status> status_{Link_Status::Connecting};
    std::atomic<size_t> unsent_{0};
    std::atomic<uint64_t> confirmations_{0};
    mutable std::mutex mutex_;
    std::deque<Telegram> outgoing_;
    bool stop_ = false;
    bool confirm_ = false;
    std::optional<Problem> ending_;
    std::function<void()> wake_;  // set while the socket is open
    std::thread thread_;
};

// The problem a tunnel's Closed event means, at `server`, whose connection
// had `channel`; none when the client asked for the end.
std::optional<Problem> Closing_Problem(const Tunnel_Event& closed, const Endpoint& server, uint8_t channel);

// A queue of telegrams filled on the client's thread and emptied by whoever
// shows them, all at once, so a burst costs one lock per batch.
class Telegram_Inbox {
public:
    void Put(const Bus_Telegram& t);
    std::vector<Bus_Telegram> Take_All();
    // Waits until a telegram is there or `until` passes; false on time-out.
    bool Wait_Until(std::chrono::steady_clock::time_point until);
    void Wake();

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    std::vector<Bus_Telegram> items_;
    bool woken_ = false;
};

// Every interface that answers a search on the local networks (and at the
// typed address, when given) within `wait`.
struct Found_Interface {
    Endpoint control;
    std::string name;
    uint16_t address = 0;
    bool operator==(const Found_Interface&) const = default;
};
std::vector<Found_Interface> Search_Interfaces(std::chrono::milliseconds wait,
                                               const std::optional<Endpoint>& also = std::nullopt,
                                               uint16_t port = Default_Port);

}  // namespace ks::knxnet
