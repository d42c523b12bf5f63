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
inline constexpr uint32_t Iso_Invalid_Pdu = 0x00030000;         // an answer that is no ISO telegram
inline constexpr uint32_t Iso_Disconnect_Request = 0x000C0000;  // the connect request answered with a no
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
// Answers that do not fit their request, never taken as data.
inline constexpr uint32_t Answer_Ref = 0x02700000;         // the answer to another request
inline constexpr uint32_t Answer_Function = 0x02800000;    // another PDU type or function than asked
inline constexpr uint32_t Answer_Length = 0x02900000;      // lengths that do not fit the frame
inline constexpr uint32_t Answer_Item_Count = 0x02A00000;  // another number of items than asked
inline constexpr uint32_t Item_Size = 0x02B00000;          // an item with more or fewer bytes than asked
inline constexpr uint32_t Item_Transport = 0x02C00000;     // a transport size that does not fit the item
inline constexpr uint32_t Item_Overrun = 0x02D00000;       // an item that runs past the answer's end
// The client's own refusals, before anything is sent: no word of the PLC.
bool Is_Client_Side(uint32_t client_code);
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
    // The TCP connect, then each step after it (the connect confirm, the
    // setup, each read) has this long from its start, however the PLC
    // drips its answer.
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
    // Ends the step under way and every later one at once; called from
    // another thread than the one in Connect or Read (Cancel, a closed
    // window), which then fails and disconnects as after any failure.
    virtual void Abort() = 0;
};

using Link_Factory = std::function<std::unique_ptr<S7_Link>()>;

// Whether a PLC answers a ping at `address` (tells an absent PLC from a
// closed port); unset: not asked.
using Ping_Probe = std::function<bool(const std::string& address)>;

}  // namespace ks
