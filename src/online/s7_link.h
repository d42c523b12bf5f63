#pragma once
// The little the online check needs of an S7comm client: connect, read
// several items in one request, disconnect. The check is written against
// this, so its planning, batching, decoding and diagnosis are tested with a
// stand-in; snap7 serves it for real (snap7_link.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/socket_error.h"

namespace ks {

// A failed step: the library's own code (ISO and client parts, with the
// PLC's answer in it) and the socket's reason.
struct Link_Error {
    uint32_t code = 0;
    Net_Error net = Net_Error::None;
    bool Ok() const { return code == 0 && net == Net_Error::None; }
};

// snap7's error codes, the parts the diagnosis reads. The ISO part says
// which step of the connection failed, the client part what the PLC
// answered (it maps the PLC's error class and code, or an item's return
// code, onto these).
namespace s7err {
inline constexpr uint32_t Iso_Mask = 0x000F0000;
inline constexpr uint32_t Iso_Invalid_Pdu = 0x00030000;  // no connect confirm: the PLC said no
inline constexpr uint32_t Iso_Send = 0x00090000;
inline constexpr uint32_t Iso_Recv = 0x000A0000;
inline constexpr uint32_t Client_Mask = 0xFFF00000;
inline constexpr uint32_t Negotiating_Pdu = 0x00100000;
inline constexpr uint32_t Size_Over_Pdu = 0x00700000;
inline constexpr uint32_t Invalid_Plc_Answer = 0x00800000;
inline constexpr uint32_t Address_Out_Of_Range = 0x00900000;    // item code 0x05
inline constexpr uint32_t Invalid_Transport_Size = 0x00A00000;  // item code 0x06
inline constexpr uint32_t Item_Not_Available = 0x00C00000;      // item code 0x0A or 0xD209
inline constexpr uint32_t Function_Not_Available = 0x01400000;  // class 0x81 code 0x04
inline constexpr uint32_t Need_Password = 0x01D00000;           // class 0xD2 code 0x41
inline constexpr uint32_t Job_Timeout = 0x02000000;
inline constexpr uint32_t Function_Refused = 0x02300000;  // any other error class and code
}  // namespace s7err

// S7 area codes and transport sizes as the protocol numbers them.
namespace s7area {
inline constexpr int P = 0x80, I = 0x81, Q = 0x82, M = 0x83, DB = 0x84;
}
namespace s7len {
inline constexpr int Bit = 0x01, Byte = 0x02;
}

// One item of a read: what to read (a bit item's start counts bits, any
// other's bytes) and, after the read, the bytes or the item's own error.
struct Link_Item {
    int area = 0;
    int db = 0;
    int start = 0;
    int amount = 0;    // bytes, or 1 for a bit
    int word_len = 0;  // s7len
    uint8_t data[4] = {};
    uint32_t result = 0;  // 0 or the item's error code
};

struct Link_Endpoint {
    std::string address;  // dotted IPv4
    uint16_t port = 102;
    uint16_t local_tsap = 0x0100;
    uint16_t remote_tsap = 0x0102;
    int connect_timeout_ms = 2000;
    int read_timeout_ms = 2000;
};

class S7_Link {
public:
    virtual ~S7_Link() = default;
    virtual Link_Error Connect(const Link_Endpoint& to) = 0;
    // The PDU length the PLC agreed to; valid after Connect.
    virtual int Pdu_Length() const = 0;
    // One request carrying `count` items; the request's own failure, with
    // each item's result in the item.
    virtual Link_Error Read(Link_Item* items, int count) = 0;
    virtual void Disconnect() = 0;
};

using Link_Factory = std::function<std::unique_ptr<S7_Link>()>;

// Whether a PLC answers a ping at `address` (tells an absent PLC from a
// closed port); unset: not asked.
using Ping_Probe = std::function<bool(const std::string& address)>;

}  // namespace ks
