#pragma once
// A telegram of the group monitor in the project's terms: its addresses,
// service and data as texts, and the value read by the project's rule for
// its destination with that rule's row and mnemonic. The window's rows,
// the exported list and knx-monitor's lines are all made from it.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "knxnet/bus_rules.h"
#include "knxnet/knx_client.h"

namespace ks {
class Text_List;
}

namespace ks::knxnet {

struct Monitor_Entry {
    std::chrono::system_clock::time_point time;
    std::string source;       // "1.1.5"
    std::string destination;  // "1/2/3", or "1.1.9" for an individual one
    bool group = true;
    Group_Service service = Group_Service::Other;
    std::string data;  // "0C 1A"
    std::optional<Rule_Value> value;
    std::optional<Typed_Value> typed;  // by the rule's DPT
    int row = 0;                       // the rule's row, 0 when no rule names the destination
    std::string mnemonic;
    bool own = false;  // this client's own telegram (a read it sent)
    // A confirmation (own): whether the bus took the telegram; none for
    // what other devices sent.
    std::optional<bool> confirmed;
};

// Local time of a telegram: "2026-12-13T19:02:36.123" (Iso) or
// "19:02:36.123". Call from one thread only (the system's local-time
// buffer is shared).
std::string Telegram_Time(std::chrono::system_clock::time_point t, bool iso);

Monitor_Entry Describe(const Bus_Telegram& b, const Rule_Index& rules);

// One JSON object (no line end): time, source, destination, service
// ("write", "read", "response" or "other"), data (hex, no blanks), value
// (a number, a text, or null), dpt, unit and decoded (Typed_Json) and row
// (or null); a confirmation adds
// "confirmed" (false when the bus did not take the telegram).
std::string Monitor_Json(const Monitor_Entry& e);
// One line for people: time, source, destination, service, data, and
// "= value (row N: mnemonic)" when a rule names the destination, the value
// by the rule's DPT with its unit where it has one (Shown_Value); a
// telegram the bus did not take says so last, in `texts`.
std::string Monitor_Line(const Monitor_Entry& e, const Text_List& texts);

// The telegrams kept for showing: the newest `capacity`, the oldest
// dropped first, counted by a running number so a view knows how many left.
class Monitor_Log {
public:
    explicit Monitor_Log(size_t capacity) : capacity_(capacity) {}
    // Adds entries; the number of old ones dropped to make room.
    size_t Add(std::vector<Monitor_Entry> entries);
    void Clear();
    size_t Size() const { return entries_.size(); }
    const Monitor_Entry& At(size_t i) const { return entries_[(first_ + i) % entries_.size()]; }
    size_t Capacity() const { return capacity_; }

private:
    size_t capacity_;
    std::vector<Monitor_Entry> entries_;  // a ring once full
    size_t first_ = 0;
};

inline constexpr size_t Monitor_Kept = 10000;

}  // namespace ks::knxnet
