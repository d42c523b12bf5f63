#pragma once
// A PLC on the loopback that misbehaves in one way: it answers the
// connection request and the setup as a PLC does, and reads of one word
// with 12 34, each unless its fault says otherwise. For the tests of the
// S7 check against answers that do not fit, drip or break off.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/tcp_server.h"

namespace ks::test {

enum class Fault {
    None,
    Fragments,           // the answer in four ISO fragments at once
    Short_Item,          // one byte where a word was asked
    Long_Item,           // four bytes where a word was asked
    Item_Overrun,        // the item's length runs past the answer
    Header_Overrun,      // the header's data length runs past the frame
    Write_Ack,           // a Write Var acknowledgement
    Other_Reference,     // the answer to another request
    Count_Lies,          // two items announced, one asked and sent
    Bit_Transport,       // a bit's transport size for a word
    Drip_Fragments,      // fragments each 600 ms apart
    Mute_Read,           // the read never answered
    Close_At_Connect,    // the connection request met by a close
    Reset_At_Connect,    // ... by a reset
    Refuse_At_Connect,   // ... by a disconnect request
    Garbage_At_Connect,  // ... by something that is no ISO telegram
    Close_At_Setup,      // the setup met by a close
    Long_Setup,          // the setup answered with two bytes too many
    Close_Mid_Read,      // half the answer, then a close
    Reset_Mid_Read,      // half the answer, then a reset
};

class Bad_Plc {
public:
    explicit Bad_Plc(Fault f);
    ~Bad_Plc();
    Bad_Plc(const Bad_Plc&) = delete;
    Bad_Plc& operator=(const Bad_Plc&) = delete;
    // 0 when it could not listen.
    int Port() const;

    // Whether a read request came in within `limit`.
    bool Read_Seen(std::chrono::milliseconds limit);
    // Whether, within `limit`, a read request came in and then the client
    // closed the connection.
    bool Read_Then_Closed(std::chrono::milliseconds limit);

private:
    std::vector<uint8_t> Packet(Tcp_Connection& c);
    void Session(Tcp_Connection& c);
    void Note(bool& flag);

    Fault fault_;
    std::unique_ptr<Tcp_Listener> listener_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex m_;
    std::condition_variable changed_;
    bool read_seen_ = false;
    bool client_closed_ = false;
};

}  // namespace ks::test
