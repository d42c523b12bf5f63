/*
 * Drives the client side of a tunnelling connection through its states. Start sends the connect
 * request, On_Datagram decodes each datagram and On_Frame acts on it by state and service, and
 * On_Time fires the connect, ACK, heartbeat and disconnect deadlines. Each entry point appends
 * Tunnel_Events to a vector that the caller carries out in order. Outgoing telegrams wait in
 * queue_ with only its head in flight, tracked by awaiting_ack_, send_sequence_ and send_tries_.
 * The last unusable datagram is kept in unusable_, and Finish reports it when the tunnel closes,
 * doing so at most once.
 */
#include "knxnet/tunnel.h"

#include <algorithm>

namespace ks::knxnet {

// The frame is decoded a second time only to classify it; a frame that decodes gives an empty
// answer, with size 0 rather than `size`.
Unusable_Answer Describe_Unusable(const uint8_t* data, size_t size) {
    Unusable_Answer a;
    a.size = size;
    const Decoded d = Decode_Frame(data, size);
    switch (d.fault) {
        case Decode_Fault::None:
            return {};
        case Decode_Fault::Too_Short:
        case Decode_Fault::Bad_Header: {
            // Enough of it to recognise what answered.
            constexpr size_t shown = 16;
            // Only a header-level fault keeps raw bytes, at most 16; no service is read, since the
            // header cannot be trusted.
            a.kind = Unusable_Answer::Kind::Not_Knxnet;
            a.head.assign(data, data + std::min(size, shown));
            return a;
        }
        case Decode_Fault::Unknown_Service:
            a.kind = Unusable_Answer::Kind::Wrong_Service;
            break;
        case Decode_Fault::Bad_Length:
        case Decode_Fault::Bad_Body:
            a.kind = Unusable_Answer::Kind::Damaged;
            break;
    }
    // The service is read from bytes 2 and 3, high byte first: bytes 0x12 0x34 give 0x1234.
    a.service = static_cast<uint16_t>(data[2] << 8 | data[3]);
    return a;
}

void Tunnel::Emit_Send(std::vector<Tunnel_Event>& out, Bytes b, bool to_data) {
    Tunnel_Event e;
    e.kind = Tunnel_Event::Kind::Send;
    e.bytes = std::move(b);
    e.to_data = to_data;
    out.push_back(std::move(e));
}

// Returns at once when already Closed, so a late datagram or deadline cannot emit a second Closed
// event; queued telegrams are dropped without Sent events, so Pending() reads 0 afterwards.
void Tunnel::Finish(std::vector<Tunnel_Event>& out, Close_Reason why, uint8_t status) {
    if (state_ == Tunnel_State::Closed) return;
    state_ = Tunnel_State::Closed;
    queue_.clear();
    awaiting_ack_ = false;
    Tunnel_Event e;
    e.kind = Tunnel_Event::Kind::Closed;
    e.reason = why;
    e.status = status;
    e.answer = unusable_;
    if (why == Close_Reason::Sequence_Gap) {
        e.sequence = gap_sequence_;
        e.expected = receive_sequence_;
    }
    out.push_back(std::move(e));
}

// unusable_ is overwritten only when the channel differs; a frame on this channel leaves the kept
// answer as it was.
bool Tunnel::Other_Channel(const Frame& f, size_t size) {
    if (f.channel == channel_) return false;
    unusable_ = {};
    unusable_.kind = Unusable_Answer::Kind::Wrong_Channel;
    unusable_.size = size;
    unusable_.service = static_cast<uint16_t>(f.service);
    unusable_.channel = f.channel;
    return true;
}

void Tunnel::Keep_Wrong_Service(const Frame& f, size_t size) {
    unusable_ = {};
    unusable_.kind = Unusable_Answer::Kind::Wrong_Service;
    unusable_.size = size;
    unusable_.service = static_cast<uint16_t>(f.service);
}

// The queue and both waits are dropped, so On_Time now watches only disconnect_deadline_; the
// request goes to the control endpoint, not the data endpoint.
void Tunnel::Begin_Disconnect(Millis now, std::vector<Tunnel_Event>& out, Close_Reason why) {
    closing_reason_ = why;
    state_ = Tunnel_State::Disconnecting;
    queue_.clear();
    awaiting_ack_ = false;
    awaiting_heartbeat_ = false;
    disconnect_deadline_ = now + timing_.disconnect;
    Emit_Send(out, Encode_Disconnect_Request(channel_, local_), false);
}

// Only an Idle tunnel starts; a second call returns no events. The connect request names `local_`
// as both control and data endpoint.
std::vector<Tunnel_Event> Tunnel::Start(Millis now) {
    std::vector<Tunnel_Event> out;
    if (state_ != Tunnel_State::Idle) return out;
    state_ = Tunnel_State::Connecting;
    connect_deadline_ = now + timing_.connect;
    Emit_Send(out, Encode_Connect_Request(local_, local_), false);
    return out;
}

// Keeps one request in flight; send_tries_ starts at 1, so On_Time repeats it once before giving
// up.
void Tunnel::Send_Head(Millis now, std::vector<Tunnel_Event>& out) {
    if (awaiting_ack_ || queue_.empty() || state_ != Tunnel_State::Connected) return;
    awaiting_ack_ = true;
    send_tries_ = 1;
    ack_deadline_ = now + timing_.ack;
    Emit_Send(out, Encode_Tunnelling_Request(channel_, send_sequence_, queue_.front().cemi));
}

// Returns tag 0 when closing or closed; tags start at 1, so 0 never names a queued telegram. A
// telegram queued while Idle or Connecting goes out once the connect response arrives.
uint64_t Tunnel::Send(const Telegram& t, Millis now, std::vector<Tunnel_Event>& out) {
    if (state_ == Tunnel_State::Disconnecting || state_ == Tunnel_State::Closed) return 0;
    const uint64_t tag = next_tag_++;
    queue_.push_back({Encode_Cemi(t), tag});
    Send_Head(now, out);
    return tag;
}

std::vector<Tunnel_Event> Tunnel::Close(Millis now) {
    std::vector<Tunnel_Event> out;
    switch (state_) {
        case Tunnel_State::Idle:
        case Tunnel_State::Connecting:
            // No channel yet to disconnect.
            Finish(out, Close_Reason::By_Client);
            break;
        case Tunnel_State::Connected:
            Begin_Disconnect(now, out, Close_Reason::By_Client);
            break;
        case Tunnel_State::Disconnecting:
        case Tunnel_State::Closed:
            break;
    }
    return out;
}

// Setting next_heartbeat_ to now makes the On_Time call below send the request at once; that call
// also fires any ACK deadline that is due.
void Tunnel::Check_Link(Millis now, std::vector<Tunnel_Event>& out) {
    if (state_ != Tunnel_State::Connected || awaiting_heartbeat_) return;
    next_heartbeat_ = now;
    std::vector<Tunnel_Event> timed = On_Time(now);
    out.insert(out.end(), std::make_move_iterator(timed.begin()), std::make_move_iterator(timed.end()));
}

std::vector<Tunnel_Event> Tunnel::On_Datagram(const uint8_t* data, size_t size, Millis now) {
    std::vector<Tunnel_Event> out;
    if (state_ == Tunnel_State::Idle || state_ == Tunnel_State::Closed) return out;
    const Decoded d = Decode_Frame(data, size);
    if (d.fault == Decode_Fault::None) {
        On_Frame(d.frame, size, now, out);
        return out;
    }
    // While Connected or Disconnecting, an undecodable datagram is only kept for the Closed event
    // and changes nothing else.
    unusable_ = Describe_Unusable(data, size);
    // The only datagram expected now is the answer: waiting on would end in
    // "nobody answers", which blames the wrong side.
    if (state_ == Tunnel_State::Connecting) Finish(out, Close_Reason::Bad_Connect_Answer);
    return out;
}

void Tunnel::On_Frame(const Frame& f, size_t size, Millis now, std::vector<Tunnel_Event>& out) {
    // During Connecting, any frame other than the connect response ends the attempt, even one that
    // would otherwise be ignored.
    if (state_ == Tunnel_State::Connecting && f.service != Service::Connect_Response) {
        Keep_Wrong_Service(f, size);
        Finish(out, Close_Reason::Bad_Connect_Answer);
        return;
    }
    switch (f.service) {
        case Service::Connect_Response: {
            if (state_ != Tunnel_State::Connecting) {
                Keep_Wrong_Service(f, size);
                return;
            }
            if (f.status != E_No_Error) {
                Finish(out, Close_Reason::Refused, f.status);
                return;
            }
            // Both sequence counters restart at 0 for the new channel.
            channel_ = f.channel;
            address_ = f.tunnel_address;
            // A server answering from behind address translation names 0.0.0.0.
            data_endpoint_ = f.data;
            state_ = Tunnel_State::Connected;
            send_sequence_ = 0;
            receive_sequence_ = 0;
            received_any_ = false;
            // The first heartbeat falls one interval after connecting.
            next_heartbeat_ = now + timing_.heartbeat_interval;
            Tunnel_Event e;
            e.kind = Tunnel_Event::Kind::Connected;
            e.telegram.source = address_;
            out.push_back(std::move(e));
            // Sends the head of any telegrams queued while Connecting.
            Send_Head(now, out);
            return;
        }
        case Service::Connectionstate_Response:
            // An answer that nobody is waiting for, or one for another channel, is ignored.
            if (state_ != Tunnel_State::Connected || Other_Channel(f, size) || !awaiting_heartbeat_) return;
            awaiting_heartbeat_ = false;
            if (f.status != E_No_Error) {
                Finish(out, Close_Reason::Heartbeat_Refused, f.status);
                return;
            }
            // The tries reset only on a good answer, so three losses in a row close the
            // connection.
            heartbeat_tries_ = 0;
            next_heartbeat_ = now + timing_.heartbeat_interval;
            {
                Tunnel_Event e;
                e.kind = Tunnel_Event::Kind::Alive;
                out.push_back(std::move(e));
            }
            return;
        case Service::Disconnect_Request:
            if (Other_Channel(f, size) ||
                (state_ != Tunnel_State::Connected && state_ != Tunnel_State::Disconnecting))
                return;
            // The server's request is answered on the control endpoint even while our own
            // disconnect is pending; in that case our own reason stands.
            Emit_Send(out, Encode_Disconnect_Response(channel_, E_No_Error), false);
            Finish(out, state_ == Tunnel_State::Disconnecting ? closing_reason_ : Close_Reason::By_Server);
            return;
        case Service::Disconnect_Response:
            if (state_ != Tunnel_State::Disconnecting || Other_Channel(f, size)) return;
            Finish(out, closing_reason_);
            return;
        case Service::Tunnelling_Ack:
            // An ACK for another channel is kept as the unusable answer.
            if (state_ != Tunnel_State::Connected || Other_Channel(f, size) || !awaiting_ack_) return;
            // An ACK naming another request, or an error, counts as none: the
            // time-out repeats the request.
            if (f.sequence != send_sequence_ || f.status != E_No_Error) return;
            {
                Tunnel_Event e;
                e.kind = Tunnel_Event::Kind::Sent;
                e.tag = queue_.front().tag;
                out.push_back(std::move(e));
            }
            queue_.pop_front();
            awaiting_ack_ = false;
            // uint8_t wraps, so after 255 the next request is numbered 0.
            ++send_sequence_;
            Send_Head(now, out);
            return;
        case Service::Tunnelling_Request: {
            if (state_ != Tunnel_State::Connected || Other_Channel(f, size)) return;
            // With 5 due, a request numbered 4 is acknowledged again. With 0 due after a wrap, 255
            // is the repeat. received_any_ keeps a 255 from being treated as a repeat before
            // anything has arrived.
            if (received_any_ && f.sequence == static_cast<uint8_t>(receive_sequence_ - 1)) {
                // Our ACK was lost: acknowledge again, deliver once.
                Emit_Send(out, Encode_Tunnelling_Ack(channel_, f.sequence, E_No_Error));
                return;
            }
            // Example: with 5 due and 7 arriving, the Closed event later carries sequence 7 and
            // expected 5.
            if (f.sequence != receive_sequence_) {
                // Not acknowledged, as a request out of sequence must not be.
                // The server has moved past requests we never had, so each
                // later one would be out of step as well.
                gap_sequence_ = f.sequence;
                Begin_Disconnect(now, out, Close_Reason::Sequence_Gap);
                return;
            }
            Emit_Send(out, Encode_Tunnelling_Ack(channel_, f.sequence, E_No_Error));
            ++receive_sequence_;
            received_any_ = true;
            // A cEMI that does not decode is still acknowledged and counted, but no Received event
            // is raised for it.
            if (std::optional<Telegram> t = Decode_Cemi(f.cemi)) {
                Tunnel_Event e;
                e.kind = Tunnel_Event::Kind::Received;
                e.telegram = std::move(*t);
                out.push_back(std::move(e));
            }
            return;
        }
        // These are services a tunnelling client never receives from its server.
        case Service::Search_Request:
        case Service::Search_Response:
        case Service::Connect_Request:
        case Service::Connectionstate_Request:
            Keep_Wrong_Service(f, size);
            return;
    }
}

// Only a state with deadlines does anything; several timers can fire in one call.
std::vector<Tunnel_Event> Tunnel::On_Time(Millis now) {
    std::vector<Tunnel_Event> out;
    switch (state_) {
        case Tunnel_State::Connecting:
            if (now >= connect_deadline_) Finish(out, Close_Reason::No_Connect_Answer);
            break;
        case Tunnel_State::Disconnecting:
            if (now >= disconnect_deadline_) Finish(out, closing_reason_);
            break;
        case Tunnel_State::Connected:
            // With an ACK timeout of 1 s: sent at 0, repeated at 1000, and disconnected at 2000
            // when no ACK has arrived.
            if (awaiting_ack_ && now >= ack_deadline_) {
                if (send_tries_ >= 2) {
                    Begin_Disconnect(now, out, Close_Reason::No_Ack);
                    return out;
                }
                ++send_tries_;
                ack_deadline_ = now + timing_.ack;
                Emit_Send(out, Encode_Tunnelling_Request(channel_, send_sequence_, queue_.front().cemi));
            }
            // With an interval of 60 s and a timeout of 10 s: requests go out at 60, 70 and 80 s,
            // and the connection is disconnected at 90 s when none is answered.
            if (awaiting_heartbeat_ && now >= heartbeat_deadline_) {
                awaiting_heartbeat_ = false;
                if (heartbeat_tries_ >= Heartbeat_Tries) {
                    Begin_Disconnect(now, out, Close_Reason::Heartbeat_Lost);
                    return out;
                }
                next_heartbeat_ = now;  // try again at once
            }
            if (!awaiting_heartbeat_ && now >= next_heartbeat_) {
                awaiting_heartbeat_ = true;
                ++heartbeat_tries_;
                heartbeat_deadline_ = now + timing_.heartbeat_timeout;
                Emit_Send(out, Encode_Connectionstate_Request(channel_, local_), false);
            }
            break;
        case Tunnel_State::Idle:
        case Tunnel_State::Closed:
            break;
    }
    return out;
}

// Connected returns the earlier of the heartbeat's deadline (its answer, or its next send) and a
// pending ACK's deadline; Idle also returns none.
std::optional<Millis> Tunnel::Next_Deadline() const {
    switch (state_) {
        case Tunnel_State::Connecting:
            return connect_deadline_;
        case Tunnel_State::Disconnecting:
            return disconnect_deadline_;
        case Tunnel_State::Connected: {
            Millis next = awaiting_heartbeat_ ? heartbeat_deadline_ : next_heartbeat_;
            if (awaiting_ack_) next = std::min(next, ack_deadline_);
            return next;
        }
        case Tunnel_State::Idle:
        case Tunnel_State::Closed:
            break;
    }
    return std::nullopt;
}

}  // namespace ks::knxnet
