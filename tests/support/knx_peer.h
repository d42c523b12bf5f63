#pragma once
// A KNXnet/IP interface of the tests' own that misbehaves on purpose, one
// way per mode: UDP on the loopback at a port the system picks, served by a
// thread of its own. It takes a tunnel on channel 7 from 1.1.250 (unless
// the mode spoils the answer) and then does what the mode says.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "knxnet/knxnet_frame.h"

namespace ks::test {

enum class Peer_Mode {
    Well_Behaved,           // acknowledges a read, confirms it, a device (1.1.20) answers 0C 1A
    Silent,                 // never answers anything
    Garbage_Connect,        // answers the connect request with bytes of another protocol
    Short_Connect,          // answers it with four bytes, less than a header
    Cut_Connect_Response,   // a connect response that ends after its status
    Wrong_Service,          // answers it with a connection state response
    Wrong_Channel,          // after the connect, acknowledges and answers for channel 8
    Negative_Confirmation,  // acknowledges a read, then confirms it with the error flag
    Sequence_Gap,           // sends telegrams 0 and 2 (1/2/3), 1 never comes
    Repeated_Sequence,      // sends telegram 0 twice (as if the ACK was lost), then 1
    Falls_Silent,           // takes the tunnel, then answers nothing more
    Disconnects,            // takes the tunnel, then ends it with a disconnect request
};

class Knx_Peer {
public:
    explicit Knx_Peer(Peer_Mode mode);
    ~Knx_Peer();
    Knx_Peer(const Knx_Peer&) = delete;
    Knx_Peer& operator=(const Knx_Peer&) = delete;

    // Empty when it listens, else why not.
    const std::string& Failure() const;
    knxnet::Endpoint Endpoint() const;
    std::string Interface_Text() const;
    // The sequence numbers of the tunnelling acknowledgements it received, in order.
    std::vector<uint8_t> Acks() const;

    static constexpr uint8_t Channel = 7;
    static constexpr uint16_t Address = 0x11FA;  // 1.1.250
    static constexpr uint16_t Device = 0x1114;   // 1.1.20

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ks::test
