/*
 * Runs a KNXnet/IP tunnel client on its own thread and searches the networks for interfaces. The
 * constructor starts Run, which opens a UDP socket and drives a Tunnel: it feeds the tunnel
 * received datagrams and the elapsed time, carries out the sends the tunnel asks for, and reports
 * connection, telegrams and closing through the Client_Events callbacks. Other threads queue
 * telegrams, ask for a link check or ask to stop through flags and a queue guarded by mutex_. They
 * wake the socket through wake_, so Run acts without waiting out its receive time-out.
 * Closing_Problem turns the tunnel's closing event into a message. Telegram_Inbox passes telegrams
 * to a waiting reader, and Search_Interfaces collects the search responses that arrive within a
 * given time.
 */
#include "knxnet/knx_client.h"

#include <algorithm>

#include "platform/udp_socket.h"
#include "texts/added_texts.h"

namespace ks::knxnet {

namespace {

using Steady = std::chrono::steady_clock;

// Builds a problem from a message id and its arguments.
Problem Link_Problem(int text, std::vector<Problem_Arg> args) {
    Problem p;
    p.text = text;
    p.args = std::move(args);
    return p;
}

// What the server sent that could not be used, as the messages say it
// (`channel`: the connection's).
Problem_Arg Answer_Arg(const Unusable_Answer& a, uint8_t channel) {
    const std::string size = std::to_string(a.size);
    switch (a.kind) {
        // None and Not_Knxnet fall through to the final return, so both are described by their
        // size and leading bytes.
        case Unusable_Answer::Kind::None:
        case Unusable_Answer::Kind::Not_Knxnet:
            break;
        case Unusable_Answer::Kind::Damaged:
            return Problem_Arg::Filled(added_text::Answer_Damaged, {Service_Code_Text(a.service), size});
        case Unusable_Answer::Kind::Wrong_Service:
            return Problem_Arg::Filled(added_text::Answer_Wrong_Service, {Service_Code_Text(a.service)});
        case Unusable_Answer::Kind::Wrong_Channel:
            return Problem_Arg::Filled(
                added_text::Answer_Wrong_Channel,
                {Service_Code_Text(a.service), std::to_string(a.channel), std::to_string(channel)});
    }
    // " ..." marks that the answer was longer than the bytes kept in head.
    return Problem_Arg::Filled(added_text::Answer_Not_Knxnet,
                               {size, Hex_Text(a.head) + (a.size > a.head.size() ? " ..." : "")});
}

}  // namespace

// Nothing for None and By_Client; every other reason yields one problem that names the server's
// endpoint.
std::optional<Problem> Closing_Problem(const Tunnel_Event& closed, const Endpoint& server, uint8_t channel) {
    const Close_Reason r = closed.reason;
    const uint8_t status = closed.status;
    const std::string where = Endpoint_Text(server);
    const bool unusable = closed.answer.kind != Unusable_Answer::Kind::None;
    // A time-out after something unusable came is that answer's doing.
    if (unusable && (r == Close_Reason::No_Ack || r == Close_Reason::Heartbeat_Lost))
        return Link_Problem(added_text::Knx_Bad_Answer, {where, Answer_Arg(closed.answer, channel)});
    switch (r) {
        case Close_Reason::None:
        case Close_Reason::By_Client:
            return std::nullopt;
        case Close_Reason::Refused: {
            // The status is shown as two hex digits: status 36 takes digits[2] and digits[4],
            // giving "0x24".
            static constexpr char digits[] = "0123456789ABCDEF";
            return Link_Problem(added_text::Knx_Refused,
                                {where, std::string("0x") + digits[status >> 4] + digits[status & 0x0F]});
        }
        case Close_Reason::No_Connect_Answer:
            return Link_Problem(added_text::Knx_No_Answer, {where});
        case Close_Reason::No_Ack:
            return Link_Problem(added_text::Knx_Lost_Ack, {where});
        case Close_Reason::Heartbeat_Lost:
            return Link_Problem(added_text::Knx_Lost_Heartbeat, {where});
        case Close_Reason::Heartbeat_Refused:
        case Close_Reason::By_Server:
            return Link_Problem(added_text::Knx_Closed_By_Server, {where});
        case Close_Reason::Bad_Connect_Answer:
            return Link_Problem(added_text::Knx_Bad_Connect_Answer,
                                {where, Answer_Arg(closed.answer, channel)});
        case Close_Reason::Sequence_Gap:
            return Link_Problem(added_text::Knx_Sequence_Gap,
                                {where, std::to_string(closed.sequence), std::to_string(closed.expected)});
    }
    // Reached only for a reason outside the listed enumerators.
    return std::nullopt;
}

namespace {

Udp_Address To_Udp(const Endpoint& e) { return {e.ip, e.port}; }

}  // namespace

// The thread starts in the body, so every member is already constructed when Run begins.
Knx_Client::Knx_Client(Endpoint server, Client_Events events, Tunnel_Timing timing)
    : server_(server), events_(std::move(events)), timing_(timing) {
    thread_ = std::thread([this] { Run(); });
}

// Joining here means no callback in events_ can run after the client is destroyed.
Knx_Client::~Knx_Client() { Join(); }

void Knx_Client::Group_Read(uint16_t destination) { Queue(Group_Telegram(Group_Service::Read, destination)); }

// unsent_ counts telegrams queued but not yet reported Sent by the tunnel. wake is copied under
// the lock and called outside it. While wake_ is empty the telegram simply waits in outgoing_ for
// the loop's next pass.
void Knx_Client::Queue(const Telegram& t) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        outgoing_.push_back(t);
        ++unsent_;
        wake = wake_;
    }
    if (wake) wake();
}

// Sets a flag that Run reads under mutex_, then wakes the socket the same way Queue does.
void Knx_Client::Ask(bool& flag) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        flag = true;
        wake = wake_;
    }
    if (wake) wake();
}

void Knx_Client::Confirm_Link() { Ask(confirm_); }

void Knx_Client::Stop() { Ask(stop_); }

// Set only by finish: empty while running and after a close the client asked for.
std::optional<Problem> Knx_Client::Ending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ending_;
}

// Stop must come first so the loop leaves. A second Join finds the thread no longer joinable and
// returns.
void Knx_Client::Join() {
    Stop();
    if (thread_.joinable()) thread_.join();
}

void Knx_Client::Run() {
    // Times handed to the tunnel are steady-clock milliseconds since Run began.
    const auto start = Steady::now();
    const auto now = [start] { return std::chrono::duration_cast<Millis>(Steady::now() - start); };
    // ending_ is stored before the closed callback runs, so a callback that calls Ending() already
    // sees the result.
    const auto finish = [this](const std::optional<Problem>& p) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ending_ = p;
        }
        status_ = Link_Status::Closed;
        if (events_.closed) events_.closed(p);
    };

    // The address the server reaches us at is the one our route to it
    // leaves from: the tunnel names it in every request.
    std::string error;
    const uint32_t local_ip = Source_Address_For(server_.ip);
    std::unique_ptr<Udp_Socket> socket = Udp_Socket::Open(local_ip, 0, error);
    if (!socket) {
        finish(Link_Problem(added_text::Knx_No_Socket, {error}));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Udp_Socket* s = socket.get();
        // Wake lets a blocked Receive return at once, instead of after up to the 1000 ms cap
        // below.
        wake_ = [s] { s->Wake(); };
    }
    const Udp_Address local = socket->Local();
    // The tunnel names the socket's own address and port in its requests.
    Tunnel tunnel({local.ip, local.port}, timing_);
    std::vector<Tunnel_Event> events = tunnel.Start(now());
    std::vector<uint8_t> buffer;
    std::optional<Problem> problem;
    bool done = false;
    bool stopping = false;

    while (!done) {
        // What the tunnel asked for, in order.
        for (Tunnel_Event& e : events) {
            switch (e.kind) {
                case Tunnel_Event::Kind::Send: {
                    Endpoint to = server_;
                    // Data requests go to the tunnel's data endpoint; a zero ip or port there
                    // falls back to server_.
                    if (e.to_data) {
                        const Endpoint& d = tunnel.Data_Endpoint();
                        if (d.ip != 0) to.ip = d.ip;
                        if (d.port != 0) to.port = d.port;
                    }
                    const std::string sent = socket->Send_To(To_Udp(to), e.bytes.data(), e.bytes.size());
                    // A send that fails is like a datagram lost: the tunnel's
                    // time-outs decide, but the reason is kept for the message.
                    if (!sent.empty() && !problem)
                        problem = Link_Problem(added_text::Knx_Send_Failed, {Endpoint_Text(to), sent});
                    break;
                }
                case Tunnel_Event::Kind::Connected:
                    status_ = Link_Status::Connected;
                    if (events_.connected) events_.connected(e.telegram.source);
                    break;
                case Tunnel_Event::Kind::Received:
                    if (events_.telegram)
                        events_.telegram({std::chrono::system_clock::now(), std::move(e.telegram)});
                    break;
                case Tunnel_Event::Kind::Sent:
                    // Pairs with the ++unsent_ in Queue.
                    --unsent_;
                    break;
                case Tunnel_Event::Kind::Alive:
                    ++confirmations_;
                    break;
                case Tunnel_Event::Kind::Closed: {
                    std::optional<Problem> why = Closing_Problem(e, server_, tunnel.Channel());
                    // A failed send explains a lost connection better than the time-out.
                    const bool timed_out = e.reason == Close_Reason::No_Connect_Answer ||
                                           e.reason == Close_Reason::No_Ack ||
                                           e.reason == Close_Reason::Heartbeat_Lost;
                    // For example, after a failed send the server stops acknowledging: No_Ack with
                    // no unusable answer reports the send failure rather than the lost
                    // acknowledgement.
                    if (why && problem && timed_out && e.answer.kind == Unusable_Answer::Kind::None)
                        why = problem;
                    // A close started by Stop reports no problem, even when a send failed earlier.
                    if (e.reason == Close_Reason::By_Client) why.reset();
                    problem = why;
                    done = true;
                    break;
                }
            }
        }
        events.clear();
        if (done) break;

        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The close is asked for once. Its events are handled on the next pass, and the loop
            // ends on the Closed event.
            if (stop_ && !stopping) {
                stopping = true;
                events = tunnel.Close(now());
            }
            // Telegrams and link checks queued before the tunnel connects stay pending until it
            // does; after stopping they are never sent.
            if (!stopping && tunnel.State() == Tunnel_State::Connected) {
                for (const Telegram& t : outgoing_) tunnel.Send(t, now(), events);
                outgoing_.clear();
                if (confirm_) tunnel.Check_Link(now(), events);
                confirm_ = false;
            }
        }
        // New events are handled before waiting again.
        if (!events.empty()) continue;

        const std::optional<Millis> deadline = tunnel.Next_Deadline();
        // Waits until the tunnel's next deadline, capped at 1 s: a deadline of 2500 ms at 1800 ms
        // gives 700; one at 5000 ms gives 1000.
        Millis wait = deadline ? std::max(Millis(0), *deadline - now()) : Millis(0);
        wait = std::min(wait, Millis(1000));
        Udp_Address from;
        const Udp_Wait w = socket->Receive(buffer, from, wait, error);
        // A receive error ends the loop without a Closed event, and finish reports the error.
        if (w == Udp_Wait::Error) {
            problem = Link_Problem(added_text::Knx_Send_Failed, {Endpoint_Text(server_), error});
            break;
        }
        // Datagrams from any other host are dropped; only the ip is compared, not the port.
        if (w == Udp_Wait::Datagram && !buffer.empty() && from.ip == server_.ip)
            events = tunnel.On_Datagram(buffer.data(), buffer.size(), now());
        // On_Time runs after every wait, with or without a datagram, so the tunnel's time-outs
        // fire. Its events follow the datagram's events.
        std::vector<Tunnel_Event> timed = tunnel.On_Time(now());
        events.insert(events.end(), std::make_move_iterator(timed.begin()),
                      std::make_move_iterator(timed.end()));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Cleared before finish, so later Queue, Ask or Stop calls find nothing to wake.
        wake_ = nullptr;
    }
    finish(problem);
}

// Waiters are notified after the lock is released.
void Telegram_Inbox::Put(const Bus_Telegram& t) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(t);
    }
    cv_.notify_all();
}

// Clearing woken_ here means a Wake before this call does not make the next Wait_Until return at
// once.
std::vector<Bus_Telegram> Telegram_Inbox::Take_All() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Bus_Telegram> out;
    out.swap(items_);
    woken_ = false;
    return out;
}

// True as soon as items wait or Wake was called since the last Take_All, possibly without waiting
// at all; false on time-out.
bool Telegram_Inbox::Wait_Until(std::chrono::steady_clock::time_point until) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_until(lock, until, [this] { return !items_.empty() || woken_; });
}

void Telegram_Inbox::Wake() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        woken_ = true;
    }
    cv_.notify_all();
}

// Sends a search request from each local address by multicast, plus one unicast to `also`. It then
// polls the sockets in turn until `wait` ends and returns each interface once, in the order first
// heard.
std::vector<Found_Interface> Search_Interfaces(std::chrono::milliseconds wait,
                                               const std::optional<Endpoint>& also, uint16_t port) {
    std::vector<Found_Interface> found;
    struct Asker {
        std::unique_ptr<Udp_Socket> socket;
    };
    std::vector<Asker> askers;
    std::string error;
    // One socket per interface, so that each search leaves by its own
    // network and names the address an answer can reach.
    for (const uint32_t ip : Local_IPv4_Addresses()) {
        std::unique_ptr<Udp_Socket> s = Udp_Socket::Open(ip, 0, error);
        // Addresses whose socket fails to open are skipped without a message.
        if (!s) continue;
        s->Set_Multicast_Interface(ip);
        const Bytes request = Encode_Search_Request({s->Local().ip, s->Local().port});
        // The send's result is not checked; the socket is polled all the same.
        s->Send_To({Discovery_Address, port}, request.data(), request.size());
        askers.push_back({std::move(s)});
    }
    if (also) {
        if (std::unique_ptr<Udp_Socket> s = Udp_Socket::Open(Source_Address_For(also->ip), 0, error)) {
            const Bytes request = Encode_Search_Request({s->Local().ip, s->Local().port});
            s->Send_To(To_Udp(*also), request.data(), request.size());
            askers.push_back({std::move(s)});
        }
    }
    const auto until = Steady::now() + wait;
    std::vector<uint8_t> buffer;
    // Ends early only when no socket opened at all.
    while (Steady::now() < until && !askers.empty()) {
        for (Asker& a : askers) {
            const auto left = std::chrono::duration_cast<Millis>(until - Steady::now());
            Udp_Address from;
            // Each socket waits at most 20 ms per round, so with three sockets a round can take 60
            // ms, and an answer waits until its socket's turn.
            if (a.socket->Receive(buffer, from, std::min(left, Millis(20)), error) != Udp_Wait::Datagram)
                continue;
            const Decoded d = Decode_Frame(buffer);
            // Damaged frames and frames of other services are dropped.
            if (d.fault != Decode_Fault::None || d.frame.service != Service::Search_Response) continue;
            Found_Interface f{d.frame.control, d.frame.name, d.frame.device_address};
            // A server behind address translation names 0.0.0.0: it is where it answered from.
            if (f.control.ip == 0) f.control = {from.ip, from.port};
            // Duplicates are removed by equality, for example the same interface answering both
            // the multicast and the request to `also`.
            if (std::find(found.begin(), found.end(), f) == found.end()) found.push_back(f);
        }
    }
    return found;
}

}  // namespace ks::knxnet
