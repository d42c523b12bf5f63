/*
 * Runs a fake KNXnet/IP tunnelling server on a loopback UDP socket served by one background
 * thread. Run decodes each datagram and dispatches it. A connect request records the client's
 * address and calls On_Connect, tunnelling requests go to On_Request, and acknowledgements are
 * stored for Acks. Peer_Mode decides at each step whether to answer, spoil the answer or add
 * telegrams. State holds everything the thread and the public methods share.
 */
#include "support/knx_peer.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "platform/udp_socket.h"

namespace ks::test {

using knxnet::Bytes;
using knxnet::Service;

// The thread appends to acks while the owner reads it through Acks, so both sides take mutex for
// it.
struct Knx_Peer::State {
    Peer_Mode mode;
    std::unique_ptr<Udp_Socket> socket;
    std::string failure;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    std::vector<uint8_t> acks;
    std::thread thread;
    uint8_t sequence = 0;  // of the next request it sends
    // Set from the sender of the latest connect request; every Send goes to this address.
    Udp_Address client;

    void Send(const Bytes& b) { socket->Send_To(client, b.data(), b.size()); }

    // A telegram from the bus to the client, numbered as it comes (or as given).
    void Indicate(const knxnet::Telegram& t, int number = -1) {
        // Without an explicit number, the counter advances and wraps as a uint8_t, going from 255
        // to 0. An explicit number leaves the counter alone, which lets Sequence_Gap and
        // Repeated_Sequence pick their own numbers.
        const auto n = number < 0 ? sequence++ : static_cast<uint8_t>(number);
        Send(knxnet::Encode_Tunnelling_Request(Channel, n, knxnet::Encode_Cemi(t)));
    }

    // A group write indication with one data byte, as if sent from source; used for the
    // unsolicited telegrams after a connect.
    static knxnet::Telegram Write_From(uint16_t source) {
        knxnet::Telegram t = knxnet::Group_Telegram(knxnet::Group_Service::Write, 0x0A03, {0x01}, true);
        t.code = knxnet::L_Data_Ind;
        t.source = source;
        return t;
    }

    void On_Connect() {
        switch (mode) {
            // The first five modes never grant the tunnel: each returns before the connect
            // response.
            case Peer_Mode::Silent:
                return;
            case Peer_Mode::Garbage_Connect: {
                const std::string http = "HTTP/1.1 400 Bad Request\r\n\r\n";
                Send(Bytes(http.begin(), http.end()));
                return;
            }
            case Peer_Mode::Short_Connect:
                Send({0x06, 0x10, 0x02, 0x06});
                return;
            case Peer_Mode::Cut_Connect_Response:
                // The length field agrees with the bytes sent, but a granted
                // tunnel needs its endpoint and connection data after the status.
                Send({0x06, 0x10, 0x02, 0x06, 0x00, 0x08, Channel, knxnet::E_No_Error});
                return;
            case Peer_Mode::Wrong_Service:
                Send(knxnet::Encode_Connectionstate_Response(Channel, knxnet::E_No_Error));
                return;
            default:
                break;
        }
        // The response names the socket's own local address as the data endpoint, and Address as
        // the individual address given to the client.
        const Udp_Address self = socket->Local();
        Send(knxnet::Encode_Connect_Response(Channel, knxnet::E_No_Error, {self.ip, self.port}, Address));
        switch (mode) {
            case Peer_Mode::Wrong_Channel:
                // Sent on channel 8, not the channel the connect response just granted.
                Send(knxnet::Encode_Tunnelling_Request(Channel + 1, sequence++,
                                                       knxnet::Encode_Cemi(Write_From(Device))));
                break;
            case Peer_Mode::Sequence_Gap:
                // Numbers 0 and 2, with nothing numbered 1 between them.
                Indicate(Write_From(Device), 0);
                Indicate(Write_From(Device), 2);
                break;
            case Peer_Mode::Repeated_Sequence:
                // Number 0 twice with the same content, then number 1 from a different source, so
                // the telegram numbered 1 differs from the repeated one.
                Indicate(Write_From(Device), 0);
                Indicate(Write_From(Device), 0);
                Indicate(Write_From(Device + 1), 1);
                break;
            case Peer_Mode::Disconnects:
                Send(knxnet::Encode_Disconnect_Request(Channel, {self.ip, self.port}));
                break;
            default:
                break;
        }
    }

    // A telegram the client sent through the tunnel (its group reads).
    void On_Request(const knxnet::Frame& f) {
        // In Falls_Silent mode nothing the client tunnels gets an acknowledgement, a confirmation
        // or an answer.
        if (mode == Peer_Mode::Falls_Silent) return;
        // The acknowledgement echoes the request's sequence number. In Wrong_Channel mode it
        // carries channel 8 and nothing else follows.
        const uint8_t channel = mode == Peer_Mode::Wrong_Channel ? Channel + 1 : Channel;
        Send(knxnet::Encode_Tunnelling_Ack(channel, f.sequence, knxnet::E_No_Error));
        if (mode == Peer_Mode::Wrong_Channel) return;
        std::optional<knxnet::Telegram> t = knxnet::Decode_Cemi(f.cemi);
        if (!t) return;
        // Every request whose cEMI decodes is echoed back as an L_Data_Con from Address, writes as
        // well as reads. The confirmation flags an error only in Negative_Confirmation mode.
        knxnet::Telegram con = *t;
        con.code = knxnet::L_Data_Con;
        con.source = Address;
        con.confirm_error = mode == Peer_Mode::Negative_Confirmation;
        Indicate(con);
        // Only Well_Behaved adds a group response from Device to the request's destination,
        // carrying 0C 1A, whatever service the request had.
        if (mode == Peer_Mode::Well_Behaved) {
            knxnet::Telegram answer =
                knxnet::Group_Telegram(knxnet::Group_Service::Response, t->destination, {0x0C, 0x1A});
            answer.code = knxnet::L_Data_Ind;
            answer.source = Device;
            Indicate(answer);
        }
    }

    void Run() {
        std::vector<uint8_t> buffer;
        std::string error;
        // The 50 ms receive timeout makes the loop check stop at least that often when nothing
        // arrives. Timeouts, errors, empty datagrams and frames that fail to decode are all
        // skipped.
        while (!stop) {
            Udp_Address from;
            if (socket->Receive(buffer, from, std::chrono::milliseconds(50), error) != Udp_Wait::Datagram ||
                buffer.empty())
                continue;
            const knxnet::Decoded d = knxnet::Decode_Frame(buffer);
            if (d.fault != knxnet::Decode_Fault::None) continue;
            const knxnet::Frame& f = d.frame;
            switch (f.service) {
                case Service::Connect_Request:
                    client = {from.ip, from.port};
                    On_Connect();
                    break;
                // Acknowledgements from the client are recorded by sequence number for Acks and
                // never answered.
                case Service::Tunnelling_Ack: {
                    std::lock_guard<std::mutex> lock(mutex);
                    acks.push_back(f.sequence);
                    break;
                }
                case Service::Tunnelling_Request:
                    On_Request(f);
                    break;
                case Service::Connectionstate_Request:
                    // Connection state requests are answered on channel 8 in Wrong_Channel mode,
                    // on channel 7 otherwise, and not at all when Falls_Silent.
                    if (mode == Peer_Mode::Wrong_Channel)
                        Send(knxnet::Encode_Connectionstate_Response(Channel + 1, knxnet::E_No_Error));
                    else if (mode != Peer_Mode::Falls_Silent)
                        Send(knxnet::Encode_Connectionstate_Response(Channel, knxnet::E_No_Error));
                    break;
                // Disconnect requests get a response on channel 7 in every mode except
                // Falls_Silent.
                case Service::Disconnect_Request:
                    if (mode != Peer_Mode::Falls_Silent)
                        Send(knxnet::Encode_Disconnect_Response(Channel, knxnet::E_No_Error));
                    break;
                default:
                    break;
            }
        }
    }
};

Knx_Peer::Knx_Peer(Peer_Mode mode) : state_(std::make_unique<State>()) {
    state_->mode = mode;
    // Port 0 lets the system choose the port. If opening fails, the reason goes into failure, no
    // thread starts, and Endpoint reports port 0.
    state_->socket = Udp_Socket::Open(0x7F000001, 0, state_->failure);
    // The thread keeps a raw pointer to State; the destructor joins it before state_ is freed.
    if (state_->socket) state_->thread = std::thread([s = state_.get()] { s->Run(); });
}

Knx_Peer::~Knx_Peer() {
    state_->stop = true;
    // A joinable thread implies the socket opened, so socket is not null here. stop is set first
    // so the loop ends at its next check.
    if (state_->thread.joinable()) {
        state_->socket->Wake();
        state_->thread.join();
    }
}

const std::string& Knx_Peer::Failure() const { return state_->failure; }

knxnet::Endpoint Knx_Peer::Endpoint() const {
    return {0x7F000001, state_->socket ? state_->socket->Local().port : uint16_t{0}};
}

std::string Knx_Peer::Interface_Text() const { return knxnet::Endpoint_Text(Endpoint()); }

// Returns a copy taken under the lock, so the caller can read it while the thread keeps appending.
std::vector<uint8_t> Knx_Peer::Acks() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->acks;
}

}  // namespace ks::test
