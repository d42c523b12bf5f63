// Feeds arbitrary datagrams to the KNXnet/IP decoder and to a connected
// tunnel, as anyone on the network may send them to the client's port. A
// frame the decoder accepts encodes back to the same bytes where the client
// writes that service; a cEMI telegram it accepts survives a round trip; the
// tunnel never acknowledges a sequence number out of turn.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "knxnet/knxnet_frame.h"
#include "knxnet/tunnel.h"

using namespace ks::knxnet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Decoded d = Decode_Frame(data, size);
    if (d.fault == Decode_Fault::None) {
        const Frame& f = d.frame;
        // What the client writes of a frame reads back the same.
        if (f.service == Service::Tunnelling_Ack || f.service == Service::Tunnelling_Request) {
            const Bytes again = f.service == Service::Tunnelling_Ack
                                    ? Encode_Tunnelling_Ack(f.channel, f.sequence, f.status)
                                    : Encode_Tunnelling_Request(f.channel, f.sequence, f.cemi);
            const Decoded back = Decode_Frame(again);
            if (back.fault != Decode_Fault::None || back.frame.channel != f.channel ||
                back.frame.sequence != f.sequence || back.frame.status != f.status ||
                back.frame.cemi != f.cemi)
                std::abort();
        }
        if (f.service == Service::Tunnelling_Request) {
            if (const std::optional<Telegram> t = Decode_Cemi(f.cemi)) {
                const std::optional<Telegram> again = Decode_Cemi(Encode_Cemi(*t));
                if (!again || again->destination != t->destination || again->source != t->source ||
                    again->data != t->data || again->Service() != t->Service())
                    std::abort();
            }
        }
    }
    Decode_Cemi(data, size);

    // A tunnel on channel 0 (what a zero byte names) takes the datagram.
    Tunnel tunnel({0x7F000001, 40000});
    tunnel.Start(Millis(0));
    const Bytes accept = Encode_Connect_Response(0, E_No_Error, {0x7F000001, 3671}, 0x1101);
    tunnel.On_Datagram(accept.data(), accept.size(), Millis(1));
    int acks = 0;
    for (const Tunnel_Event& e : tunnel.On_Datagram(data, size, Millis(2))) {
        if (e.kind != Tunnel_Event::Kind::Send) continue;
        const Decoded sent = Decode_Frame(e.bytes);
        if (sent.fault != Decode_Fault::None) std::abort();
        if (sent.frame.service == Service::Tunnelling_Ack) {
            // Only the first request of the channel (sequence 0) is due, or
            // the one before it (255) again.
            if (sent.frame.sequence != 0 && sent.frame.sequence != 255) std::abort();
            ++acks;
        }
    }
    if (acks > 1) std::abort();
    return 0;
}
