/*
 * Turns the telegrams a Knx_Client reports into monitor entries and writes them out. Describe
 * fills an entry from a Bus_Telegram, adding the row, mnemonic and decoded values of the rule
 * found for a group destination. Monitor_Json and Monitor_Line then render one entry as a JSON
 * object or as a text line. Monitor_Log keeps at most its capacity of entries and overwrites the
 * oldest once full.
 */
#include "knxnet/monitor.h"

#include <cstdio>
#include <ctime>

#include "image/image_decode.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks::knxnet {

std::string Telegram_Time(std::chrono::system_clock::time_point t, bool iso) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    // Gives the milliseconds within the second, taken from the time since the epoch, while
    // to_time_t supplies the whole seconds.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
    const std::tm* tm = std::localtime(&seconds);
    // A time that localtime cannot convert yields an empty string.
    if (!tm) return {};
    char buf[96];
    // The ISO form with the date and a T is used for JSON; the short form runs from hours to
    // milliseconds.
    if (iso)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", tm->tm_year + 1900,
                      tm->tm_mon + 1, tm->tm_mday, tm->tm_hour, tm->tm_min, tm->tm_sec, static_cast<int>(ms));
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", tm->tm_hour, tm->tm_min, tm->tm_sec,
                      static_cast<int>(ms));
    return buf;
}

Monitor_Entry Describe(const Bus_Telegram& b, const Rule_Index& rules) {
    const Telegram& t = b.telegram;
    Monitor_Entry e;
    e.time = b.time;
    e.source = Individual_Address_Text(t.source);
    e.group = t.group;
    e.destination = t.group ? Group_Address_Text(t.destination) : Individual_Address_Text(t.destination);
    e.service = t.Service();
    // An L_Data.con is the echo of a telegram this client sent. Only those get a confirmed value,
    // which is true unless the bus reported an error.
    e.own = t.code == L_Data_Con;
    if (e.own) e.confirmed = !t.confirm_error;
    // A read's six zero bits are no data.
    if (e.service != Group_Service::Read) e.data = Hex_Text(t.data);
    // Rules are looked up only for group destinations.
    if (const Bus_Rule* r = t.group ? rules.Find(t.destination) : nullptr) {
        e.row = r->row;
        e.mnemonic = r->mnemonic;
        e.value = Decode_Rule_Value(*r, t);
        e.typed = Decode_Typed_Value(*r, t);
    }
    return e;
}

std::string Monitor_Json(const Monitor_Entry& e) {
    std::string data = e.data;
    // Spaces are dropped, so data "0C 1A" is written as "0C1A".
    std::erase(data, ' ');
    std::string s = "{\"time\":" + Json_String(Telegram_Time(e.time, true)) +
                    ",\"source\":" + Json_String(e.source) +
                    ",\"destination\":" + Json_String(e.destination) +
                    ",\"service\":" + Json_String(Group_Service_Name(e.service)) +
                    ",\"data\":" + Json_String(data) + ",\"value\":";
    // A missing value gives null; a numeric value's text goes in unquoted and any other as a JSON
    // string.
    s += !e.value ? "null" : e.value->number ? e.value->text : Json_String(e.value->text);
    s += "," + Typed_Json(e.typed);
    // A row of 0 means no rule matched and is written as null. The confirmed field appears only
    // for the client's own telegrams.
    s += ",\"row\":" + (e.row ? std::to_string(e.row) : std::string("null"));
    if (e.confirmed) s += std::string(",\"confirmed\":") + (*e.confirmed ? "true" : "false");
    return s + "}";
}

std::string Monitor_Line(const Monitor_Entry& e, const Text_List& texts) {
    std::string s = Telegram_Time(e.time, false) + "  " + e.source + " -> " + e.destination + "  " +
                    Group_Service_Name(e.service);
    if (!e.data.empty()) s += "  " + e.data;
    // Value and row are shown only when a rule matched, and an empty shown value is left out.
    if (e.row) {
        if (const std::string v = Shown_Value(e.value, e.typed); !v.empty()) s += "  = " + v;
        s += "  (row " + std::to_string(e.row) + (e.mnemonic.empty() ? "" : ": " + e.mnemonic) + ")";
    }
    // This is true only when confirmed holds false, so telegrams from others, which carry no
    // confirmation, get no note.
    if (e.confirmed == false) s += "  " + texts[added_text::Telegram_Not_Delivered];
    return s;
}

size_t Monitor_Log::Add(std::vector<Monitor_Entry> entries) {
    size_t dropped = 0;
    for (Monitor_Entry& e : entries) {
        // Entries are appended until the log is full. After that, each new entry replaces the
        // oldest one at first_ and first_ moves on, so first_ indexes the oldest entry. With
        // capacity 3, full and first_ 0, adding two fills slots 0 and 1, leaves first_ at 2 and
        // returns 2.
        if (entries_.size() < capacity_) {
            entries_.push_back(std::move(e));
        } else {
            entries_[first_] = std::move(e);
            first_ = (first_ + 1) % capacity_;
            ++dropped;
        }
    }
    return dropped;
}

void Monitor_Log::Clear() {
    entries_.clear();
    // first_ goes back to 0 along with the entries, so appending starts over at slot 0.
    first_ = 0;
}

}  // namespace ks::knxnet
