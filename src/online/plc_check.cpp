/*
 * Turns the enabled rows of the S7 access table into a check plan, reads each planned row once
 * from its PLC, and reports either a decoded value or a diagnosis. Plan_Check validates rows and
 * groups them by connection target. Plc_Check::Start then runs one detached worker per connection,
 * and each worker calls Check_Connection to connect, read in Batch_Sizes requests, probe blocks
 * that answered out of range, and disconnect. The workers share one State through a shared_ptr.
 * Its mutex serialises every sink callback with Cancel, so once Cancel has cleared the sink, no
 * result is delivered.
 */
#include "online/plc_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "core/text_util.h"
#include "dpt/dpt.h"
#include "platform/echo_client.h"
#include "tables/conversions.h"
#include "tables/s7_codes.h"
#include "tables/value_path.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// snap7 carries at most 20 items in one request.
constexpr int Max_Items = 20;
// Request: S7 header 10, function and count 2, then 12 per item. Answer:
// header 12, function and count 2, then per item 4 and its data, padded to
// an even length.
constexpr int Request_Head = 12, Request_Item = 12, Answer_Head = 14, Answer_Item = 4;

// Returns the byte count an item of this type reads; a Bit reads one byte. Any other type name
// gives 0, which Row_Item rejects as Bad_Type.
int Type_Bytes(std::string_view type) {
    if (type == "Bit" || type == "Byte" || type == "Char") return 1;
    if (type == "Word" || type == "Int") return 2;
    if (type == "DWord" || type == "DInt" || type == "Real") return 4;
    return 0;
}

// The letter of a byte-wise access in S7 notation: B, W, D.
char Size_Letter(int bytes) { return bytes == 1 ? 'B' : bytes == 2 ? 'W' : 'D'; }

// These two types get fixed TSAPs in Endpoint_Of, so a refusal is reported against the TSAPs
// rather than against rack and slot.
bool Is_Tsap_Family(std::string_view type) { return type == "S7200" || type == "Logo0BA8"; }

// The detail defaults to empty, and Result_Message then shows the text without filling it in.
Diagnosis Diag(Check_Status s, int text, std::string detail = {}) { return {s, text, std::move(detail)}; }

// Formats the full error code as eight hex digits, e.g. 0x00200000 gives "0x00200000". It becomes
// the diagnosis detail.
std::string Hex_Code(uint32_t code) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%08X", static_cast<unsigned>(code));
    return b;
}

}  // namespace

namespace s7err {
// These client errors arise from the request this program built, not from the PLC's answer. The
// diagnoses turn them into Not_Checked instead of blaming the PLC.
bool Is_Client_Side(uint32_t client_code) {
    switch (client_code) {
        case 0x00200000:  // invalid parameters
        case 0x00300000:  // a job pending
        case 0x00400000:  // more than 20 items
        case 0x00500000:  // invalid word length
        case 0x02200000:  // buffer too small
        case 0x02400000:  // destroying
        case 0x02500000:  // invalid parameter number
        case 0x02600000:  // parameter cannot change now
            return true;
        default:
            return false;
    }
}
}  // namespace s7err

// Indexed by the enum's value, so this array must keep the exact order and count of Check_Status.
const char* Status_Name(Check_Status s) {
    static constexpr const char* names[] = {"ok",          "unreachable",  "refused",  "access_denied",
                                            "no_block",    "out_of_range", "bad_type", "timeout",
                                            "not_checked", "bad_answer",   "dropped",  "bad_address"};
    return names[static_cast<int>(s)];
}

// Like the names above, it is indexed by enum value and must follow the order of Check_Status.
int Status_Text(Check_Status s) {
    static constexpr int texts[] = {added_text::Status_Ok,          added_text::Status_Unreachable,
                                    added_text::Status_Refused,     added_text::Status_Access_Denied,
                                    added_text::Status_No_Block,    added_text::Status_Out_Of_Range,
                                    added_text::Status_Bad_Type,    added_text::Status_Timeout,
                                    added_text::Status_Not_Checked, added_text::Status_Bad_Answer,
                                    added_text::Status_Dropped,     added_text::Status_Bad_Address};
    return texts[static_cast<int>(s)];
}

std::string Plc_Name(const Plc_Target& t) { return t.address + ":" + std::to_string(t.port); }

Link_Endpoint Endpoint_Of(const Plc_Target& t, int connect_timeout_ms, int read_timeout_ms) {
    Link_Endpoint e;
    e.address = t.address;
    e.port = t.port;
    e.connect_timeout_ms = connect_timeout_ms;
    e.read_timeout_ms = read_timeout_ms;
    if (t.plc_type == "Logo0BA8") {
        e.local_tsap = 0x0100;
        e.remote_tsap = 0x0200;
    } else if (t.plc_type == "S7200") {
        e.local_tsap = 0x1000;
        e.remote_tsap = 0x1001;
    } else {
        // A PG connection (type 1) to the CPU in this rack and slot.
        e.local_tsap = 0x0100;
        // Rack and slot sit in the low byte of the remote TSAP. For example, rack 0 slot 2 gives
        // 0x0102 and rack 1 slot 3 gives 0x0123. Plan_Check keeps rack within 0..3 and slot within
        // 0..31, so this sum stays within 0x0100..0x017F.
        e.remote_tsap = static_cast<uint16_t>(0x0100 + t.rack * 0x20 + t.slot);
    }
    return e;
}

// Checks the fields in a fixed order (type, address, bit, then area or DB). The first bad field
// sets `why` and stops, so a row reports only its first fault. On success, `item` and `address`
// are both filled.
bool Row_Item(const S7_Access_Row& r, Link_Item& item, std::string& address, Diagnosis& why) {
    const int bytes = Type_Bytes(r.Data_Type);
    if (bytes == 0) {
        why = Diag(Check_Status::Bad_Type, added_text::Diag_Bad_Field, "Data Type");
        return false;
    }
    // Int_Value falls back to -1 for text that is no number, so an empty or garbled PLC Add fails
    // the range test.
    const int32_t add = Int_Value(r.PLC_Add, -1);
    if (add < 0 || add > 65535) {
        why = Diag(Check_Status::Out_Of_Range, added_text::Diag_Bad_Field, "PLC Add");
        return false;
    }
    // Only a Bit row reads PLC Bit. For any other type, bit_no stays 0 and always passes the check
    // below.
    const bool bit = r.Data_Type == "Bit";
    const int32_t bit_no = bit ? Int_Value(r.PLC_Bit, -1) : 0;
    if (bit_no < 0 || bit_no > 7) {
        why = Diag(Check_Status::Bad_Type, added_text::Diag_Bad_Field, "PLC Bit");
        return false;
    }
    std::string prefix;
    if (r.Data_Identifier == "DB") {
        const int32_t db = Int_Value(r.DB_Number, -1);
        if (db < 0 || db > 65535) {
            why = Diag(Check_Status::No_Block, added_text::Diag_Bad_Field, "DB Number");
            return false;
        }
        item.area = s7area::DB;
        item.db = db;
        prefix = "DB" + std::to_string(db) + ".DB";
        address = prefix + (bit ? std::string("X") : std::string(1, Size_Letter(bytes)));
    } else {
        // An area unknown to S7_Areas maps to 0 and is rejected as not data.
        const uint8_t code = Code_Of(S7_Areas, r.PLC_Area, 0);
        if (code == 0) {
            why = Diag(Check_Status::Bad_Type, added_text::Diag_Not_Data);
            return false;
        }
        item.area = code;
        static constexpr char letters[] = {'P', 'I', 'Q', 'M'};
        const char a = letters[code - 0x80];
        // Peripheral bytes read whole: PIB, PIW, PID; the others IB, MW, QD.
        address = bit ? std::string(1, a) : std::string(1, a) + Size_Letter(bytes);
        // A peripheral byte access is read as an input (PIB, PIW, PID), while a peripheral bit
        // keeps the plain letter.
        if (a == 'P' && !bit) address = std::string("PI") + Size_Letter(bytes);
    }
    address += std::to_string(add);
    if (bit) {
        address += '.';
        address += std::to_string(bit_no);
    }
    // A bit is addressed in bits, so its start is byte times 8 plus bit. For example, M10.3 gives
    // start 83 with an amount of one bit. Byte-wise items start at the byte, so DB20.DBW6 gives
    // start 6 and amount 2.
    item.word_len = bit ? s7len::Bit : s7len::Byte;
    item.start = bit ? add * 8 + bit_no : add;
    item.amount = bytes;
    if (bit) item.amount = 1;
    return true;
}

// Rows are numbered from 1 within their own list, and their order in plan.rows is read list then
// write list. Each row that is not read has connection -1 and carries its reason in `early`.
// Checks run in order: address and port, rack and slot, the item, then the connection limit.
Check_Plan Plan_Check(const S7_Access_Table& table) {
    Check_Plan plan;
    for (const S7_List l : {S7_List::Read, S7_List::Write}) {
        const std::vector<S7_Access_Row>& rows = table.List(l);
        for (size_t i = 0; i < rows.size(); ++i) {
            const S7_Access_Row& r = rows[i];
            // The first row that ends the list stops the scan, so later rows are never planned
            // even if enabled.
            if (S7_Ends_List(r)) break;
            // Only an Enable of exactly "Y" after trimming counts; any other value skips the row
            // without a plan entry.
            if (Trim(r.Enable) != "Y") continue;
            Check_Row c;
            c.list = l;
            c.row = static_cast<int>(i) + 1;
            c.data_type = r.Data_Type;
            c.swap = r.Swap == "Y";
            c.swap_word = r.SwapWord == "Y";
            c.start_bit = Int_Value(r.Bit, 0);
            const Ip_Bytes ip = IP_Text_To_Bytes(r.PLC_Address);
            const int32_t port = Int_Value(r.PLC_Port, -1);
            const int32_t rack = Int_Value(r.Rack, -1), slot = Int_Value(r.Slot, -1);
            if (ip.error || port < 0 || port > 65535) {
                c.early = Diag(Check_Status::Bad_Address, added_text::Diag_Bad_Address,
                               Trim(r.PLC_Address) + ":" + Trim(r.PLC_Port));
            } else if (rack < 0 || rack > 3 || slot < 0 || slot > 31) {
                c.early = Diag(Check_Status::Refused, added_text::Diag_Bad_Field,
                               rack < 0 || rack > 3 ? "Rack" : "Slot");
            } else if (Row_Item(r, c.item, c.address, c.early)) {
                Plc_Target t;
                t.address = std::to_string(ip.bytes[0]) + "." + std::to_string(ip.bytes[1]) + "." +
                            std::to_string(ip.bytes[2]) + "." + std::to_string(ip.bytes[3]);
                t.port = static_cast<uint16_t>(port);
                t.plc_type = r.PLC_Type;
                t.rack = rack;
                t.slot = slot;
                // Targets are compared in full, so the same IP with another port, type, rack or
                // slot opens its own connection.
                auto at = std::find(plan.connections.begin(), plan.connections.end(), t);
                if (at != plan.connections.end()) {
                    c.connection = static_cast<int>(at - plan.connections.begin());
                } else if (static_cast<int>(plan.connections.size()) < Max_PLC_Connections) {
                    c.connection = static_cast<int>(plan.connections.size());
                    plan.connections.push_back(t);
                } else {
                    c.early = Diag(Check_Status::Refused, added_text::Diag_Too_Many_Connections);
                }
            }
            plan.rows.push_back(std::move(c));
        }
    }
    return plan;
}

// Packs items greedily in order. A new request starts when adding the next item would exceed 20
// items, push the request past the PDU, or push the answer past the PDU. For example, with a PDU
// of 240 and 25 four-byte items, each answer item costs 8, and the request limit binds first at 12
// + 20·12 = 252. The result is {19, 6}. An item too large on its own still gets a request of one.
std::vector<int> Batch_Sizes(const std::vector<int>& item_bytes, int pdu_length) {
    std::vector<int> sizes;
    int n = 0, answer = Answer_Head;
    for (const int b : item_bytes) {
        // Each answer item carries a 4-byte header, and an odd data length is padded by one byte.
        // A Byte item therefore costs 6.
        const int a = Answer_Item + b + (b % 2);
        if (n > 0 && (n == Max_Items || Request_Head + (n + 1) * Request_Item > pdu_length ||
                      answer + a > pdu_length)) {
            sizes.push_back(n);
            n = 0;
            answer = Answer_Head;
        }
        ++n;
        answer += a;
    }
    if (n > 0) sizes.push_back(n);
    return sizes;
}

// Reads the PLC bytes as big-endian by type. For example, FF FE as Int gives -2 and 12 34 as Word
// gives 4660. An unknown type leaves the text empty but still fills `plc` and `stored`.
Row_Value Decode_Value(const std::string& data_type, const uint8_t* bytes, int count, bool swap,
                       bool swap_word, int start_bit) {
    Row_Value v;
    // Uses at most `count` bytes, so a short answer decodes from the bytes present rather than
    // reading past them.
    const auto be = [&](int n) {
        uint32_t x = 0;
        for (int i = 0; i < n && i < count; ++i) x = (x << 8) | bytes[i];
        return x;
    };
    if (data_type == "Bit") {
        v.text = (count > 0 && bytes[0] != 0) ? '1' : '0';  // a char: see GCC bug 105329 at -O3
    } else if (data_type == "Byte") {
        v.text = std::to_string(be(1));
    } else if (data_type == "Char") {
        v.is_number = false;
        const unsigned char c = count > 0 ? bytes[0] : 0;
        v.text = std::string(1, static_cast<char>(c));
        // Control and non-ASCII bytes are shown as an escape such as \x0A, so the text stays
        // printable.
        if (c < 0x20 || c >= 0x7F) {
            char b[8];
            std::snprintf(b, sizeof b, "\\x%02X", c);
            v.text = b;
        }
    } else if (data_type == "Word") {
        v.text = std::to_string(be(2));
    } else if (data_type == "Int") {
        v.text = std::to_string(static_cast<int16_t>(be(2)));
    } else if (data_type == "DWord") {
        v.text = std::to_string(be(4));
    } else if (data_type == "DInt") {
        v.text = std::to_string(static_cast<int32_t>(be(4)));
    } else if (data_type == "Real") {
        // The four bytes are reinterpreted as an IEEE float bit for bit, not converted
        // numerically.
        const uint32_t x = be(4);
        float f = 0;
        std::memcpy(&f, &x, sizeof f);
        if (std::isfinite(f)) {
            char b[32];
            // to_chars gives the shortest text that reads back to the same float, e.g. 1.5.
            const auto r = std::to_chars(b, b + sizeof b, f);
            v.text.assign(b, r.ptr);
        } else {
            v.is_number = false;
            v.text = std::isnan(f) ? "NaN" : (f > 0 ? "Infinity" : "-Infinity");
        }
    }
    // A negative count is treated as no bytes, for both copies.
    v.plc.assign(bytes, bytes + std::max(count, 0));
    v.stored = dpt::Hex_Text(S7_Array_Bytes(
        data_type, std::span(bytes, static_cast<size_t>(std::max(count, 0))), swap, swap_word, start_bit));
    return v;
}

namespace {

// An answer that does not fit its request, by what did not fit; 0 for none.
int Answer_Fault_Text(uint32_t client) {
    switch (client) {
        case s7err::Answer_Ref:
            return added_text::Diag_Answer_Ref;
        case s7err::Answer_Function:
            return added_text::Diag_Answer_Function;
        case s7err::Answer_Length:
            return added_text::Diag_Answer_Length;
        case s7err::Answer_Item_Count:
            return added_text::Diag_Answer_Count;
        case s7err::Item_Size:
            return added_text::Diag_Item_Size;
        case s7err::Item_Transport:
            return added_text::Diag_Item_Transport;
        case s7err::Item_Overrun:
            return added_text::Diag_Item_Overrun;
        default:
            return 0;
    }
}

}  // namespace

// The order of the tests decides the status; the first match wins. If both the ISO and client
// parts of the code are zero, the TCP connect itself failed. The ping is asked only in that case,
// and only when the port did not actively refuse.
Diagnosis Connect_Diagnosis(const Link_Error& e, const Plc_Target& t, const Ping_Probe& ping) {
    const uint32_t iso = e.code & s7err::Iso_Mask, client = e.code & s7err::Client_Mask;
    if (iso == 0 && client == 0) {
        // The TCP connection itself failed.
        if (e.net == Net_Error::Refused) return Diag(Check_Status::Unreachable, added_text::Diag_Port_Closed);
        if (ping && ping(t.address))
            return Diag(Check_Status::Unreachable, added_text::Diag_Ping_But_Port_Silent);
        return Diag(Check_Status::Unreachable, added_text::Diag_No_Answer);
    }
    // A timeout counts only once the TCP connection exists; a TCP timeout before that falls into
    // the branch above.
    if (e.net == Net_Error::Timed_Out || client == s7err::Job_Timeout)
        return Diag(Check_Status::Timeout, added_text::Diag_Connect_Timeout);
    if (s7err::Is_Client_Side(client))
        return Diag(Check_Status::Not_Checked, added_text::Diag_Client_Side, Hex_Code(e.code));
    // Answer faults are tested before Negotiating_Pdu, so a misfitting setup answer reads as a bad
    // answer, not as a drop.
    if (Answer_Fault_Text(client) != 0) return Diag(Check_Status::Bad_Answer, added_text::Diag_Setup_Bad);
    if (client == s7err::Negotiating_Pdu && e.net != Net_Error::None)
        // The PLC took the connection, then closed it during the setup.
        return Diag(Check_Status::Dropped, added_text::Diag_Setup_Dropped);
    if (client == s7err::Negotiating_Pdu && iso != 0)
        return Diag(Check_Status::Bad_Answer, added_text::Diag_Setup_Bad);
    // An answer to the connection request that is no ISO telegram at all is
    // no refusal: the rack and slot are not to blame.
    if (client == 0 && iso == s7err::Iso_Invalid_Pdu && e.net == Net_Error::None)
        return Diag(Check_Status::Bad_Answer, added_text::Diag_Connect_Garbage);
    // A disconnect request, a close or a reset at the connection request, or
    // a no to the setup itself: the PLC takes no partner at this rack and
    // slot (these TSAPs).
    return Diag(Check_Status::Refused, Is_Tsap_Family(t.plc_type) ? added_text::Diag_Tsap_Refused
                                                                  : added_text::Diag_Rack_Slot_Refused);
}

// The PLC's own refusals (PUT/GET, protection) are tested first, then malformed answers, then
// timeouts and lost connections. Anything left that is neither an ISO fault nor a client-side
// error is passed on as a PLC error with its hex code.
Diagnosis Request_Diagnosis(const Link_Error& e) {
    const uint32_t client = e.code & s7err::Client_Mask;
    if (client == s7err::Function_Not_Available)
        return Diag(Check_Status::Access_Denied, added_text::Diag_Put_Get);
    if (client == s7err::Need_Password) return Diag(Check_Status::Access_Denied, added_text::Diag_Protection);
    if (const int text = Answer_Fault_Text(client)) return Diag(Check_Status::Bad_Answer, text);
    if (client == s7err::Job_Timeout || e.net == Net_Error::Timed_Out)
        return Diag(Check_Status::Timeout, added_text::Diag_Read_Timeout);
    if (e.net != Net_Error::None) return Diag(Check_Status::Dropped, added_text::Diag_Connection_Lost);
    if ((e.code & s7err::Iso_Mask) != 0)
        return Diag(Check_Status::Bad_Answer, added_text::Diag_Answer_Broken);
    if (s7err::Is_Client_Side(client))
        return Diag(Check_Status::Not_Checked, added_text::Diag_Client_Side, Hex_Code(e.code));
    return Diag(Check_Status::Refused, added_text::Diag_Plc_Error, Hex_Code(e.code));
}

// An item missing in a DB means the block is absent; missing anywhere else means the area or type
// is wrong. Out of range becomes Access_Denied only when the block's probe showed it to be
// optimized.
Diagnosis Item_Diagnosis(uint32_t result, const Link_Item& item, bool optimized) {
    if (const int text = Answer_Fault_Text(result & s7err::Client_Mask))
        return Diag(Check_Status::Bad_Answer, text);
    switch (result & s7err::Client_Mask) {
        case s7err::Item_Not_Available:
            if (item.area == s7area::DB) return Diag(Check_Status::No_Block, added_text::Diag_No_Block);
            return Diag(Check_Status::Bad_Type, added_text::Diag_Bad_Type);
        case s7err::Address_Out_Of_Range:
            if (optimized) return Diag(Check_Status::Access_Denied, added_text::Diag_Optimized);
            return Diag(Check_Status::Out_Of_Range, added_text::Diag_Out_Of_Range);
        case s7err::Invalid_Transport_Size:
            return Diag(Check_Status::Bad_Type, added_text::Diag_Bad_Type);
        case s7err::Function_Not_Available:
            return Diag(Check_Status::Access_Denied, added_text::Diag_Put_Get);
        case s7err::Need_Password:
            return Diag(Check_Status::Access_Denied, added_text::Diag_Protection);
        default:
            return Diag(Check_Status::Refused, added_text::Diag_Plc_Error, Hex_Code(result));
    }
}

// The detail is filled into the text's %d place, e.g. "PLC Add" for a bad field.
std::string Result_Message(const Row_Result& r, const Text_List& texts) {
    if (r.status == Check_Status::Ok) return {};
    if (r.diagnosis.detail.empty()) return texts[r.diagnosis.text];
    return Fill_Percent_D(texts[r.diagnosis.text], {r.diagnosis.detail});
}

// Returns the number of read requests sent, probes included, and 0 if the connect failed or
// cancellation came first. Results go to `on_row` by index into `rows`.
int Check_Connection(S7_Link& link, const Plc_Target& target, const std::vector<const Check_Row*>& rows,
                     const Check_Options& options, const std::atomic<bool>& cancelled,
                     const std::function<void(size_t, const Row_Result&)>& on_row) {
    // Gives every row of this connection the same diagnosis, with no value.
    const auto all = [&](const Diagnosis& d) {
        for (size_t i = 0; i < rows.size(); ++i) on_row(i, {d.status, {}, d});
    };
    if (cancelled) return 0;
    const Link_Error c =
        link.Connect(Endpoint_Of(target, options.connect_timeout_ms, options.read_timeout_ms));
    // The link is disconnected even after a failed connect, so it holds nothing open when the
    // worker ends.
    if (!c.Ok()) {
        link.Disconnect();
        // After Cancel nobody reads the diagnosis: no ping for it.
        if (!cancelled) all(Connect_Diagnosis(c, target, options.ping));
        return 0;
    }
    std::vector<int> bytes;
    for (const Check_Row* r : rows) bytes.push_back(r->item.amount);
    // Batches are sized from the PDU the connect negotiated, so this must follow a successful
    // Connect.
    const std::vector<int> batches = Batch_Sizes(bytes, link.Pdu_Length());
    std::vector<Link_Item> items;
    for (const Check_Row* r : rows) items.push_back(r->item);
    int requests = 0;
    size_t first = 0;
    for (const int n : batches) {
        if (cancelled) break;
        ++requests;
        // Reads `n` items in place; each item's result and data land in `items`. `first` then
        // marks how many have been read.
        const Link_Error e = link.Read(&items[first], n);
        if (!e.Ok()) {
            // The whole request failed: the PLC's answer holds for every
            // row of this connection not read yet.
            const Diagnosis d = Request_Diagnosis(e);
            for (size_t i = first; i < rows.size(); ++i) on_row(i, {d.status, {}, d});
            link.Disconnect();
            return requests;
        }
        // On Cancel the loop stops here, and only the items before `first` get results below.
        first += static_cast<size_t>(n);
    }
    // A block that refuses even its first byte while it exists answers as
    // optimized: its variables have no absolute address. One probe per
    // such block, all in as few requests as the others.
    std::map<int, bool> probed;  // DB -> answers as optimized
    if (!cancelled) {
        std::vector<Link_Item> probes;
        for (size_t i = 0; i < first; ++i)
            if (items[i].area == s7area::DB &&
                (items[i].result & s7err::Client_Mask) == s7err::Address_Out_Of_Range &&
                !probed.count(items[i].db)) {
                probed[items[i].db] = false;
                Link_Item p;
                p.area = s7area::DB;
                p.db = items[i].db;
                p.amount = 1;
                p.word_len = s7len::Byte;
                probes.push_back(p);
            }
        size_t at = 0;
        // Probes are one byte each and are batched like the rows. A probe request that fails stops
        // the probing, and blocks not yet answered stay marked as not optimized.
        for (const int n : Batch_Sizes(std::vector<int>(probes.size(), 1), link.Pdu_Length())) {
            ++requests;
            if (!link.Read(&probes[at], n).Ok()) break;
            for (size_t k = at; k < at + static_cast<size_t>(n); ++k)
                probed[probes[k].db] = (probes[k].result & s7err::Client_Mask) == s7err::Address_Out_Of_Range;
            at += static_cast<size_t>(n);
        }
    }
    // The connection closes before results are reported, so callbacks never keep the PLC link
    // open.
    link.Disconnect();
    for (size_t i = 0; i < first; ++i) {
        const Link_Item& it = items[i];
        Row_Result r;
        // A result of 0 means the PLC delivered the item; anything else goes through
        // Item_Diagnosis.
        if (it.result == 0) {
            r.status = Check_Status::Ok;
            r.value = Decode_Value(rows[i]->data_type, it.data, it.amount, rows[i]->swap, rows[i]->swap_word,
                                   rows[i]->start_bit);
        } else {
            const bool optimized = it.area == s7area::DB && probed.count(it.db) && probed[it.db];
            r.diagnosis = Item_Diagnosis(it.result, it, optimized);
            r.status = r.diagnosis.status;
        }
        on_row(i, r);
    }
    return requests;
}

// Shared by Plc_Check and its detached workers through shared_ptr, so it outlives the Plc_Check
// object while any worker still runs. The mutex guards sink, running and live.
struct Plc_Check::State {
    Check_Plan plan;
    Link_Factory factory;
    Check_Options options;
    // Set before the sink is cleared, so a worker sees the cancel on its next step.
    std::atomic<bool> cancelled{false};
    std::mutex m;
    std::condition_variable ended;
    Sink sink;  // emptied by Cancel
    // The number of workers still to finish; the last one calls on_done and wakes Wait.
    int running = 0;
    std::vector<S7_Link*> live;  // the workers' links, for Cancel to abort
};

Plc_Check::Plc_Check(Check_Plan plan, Link_Factory factory, Check_Options options)
    : state_(std::make_shared<State>()) {
    state_->plan = std::move(plan);
    state_->factory = std::move(factory);
    state_->options = std::move(options);
}

// Only cancels; detached workers finish on their own, holding their share of State.
Plc_Check::~Plc_Check() { Cancel(); }

const Check_Plan& Plc_Check::Plan() const { return state_->plan; }

// Call once. The sink is stored before any worker starts, and rows with early diagnoses are
// reported synchronously before any worker result. With no connections, on_done comes from this
// thread, and running is already 0, so Wait returns at once.
void Plc_Check::Start(Sink sink) {
    std::shared_ptr<State> s = state_;
    s->sink = std::move(sink);
    const Check_Plan& plan = s->plan;
    std::vector<std::vector<int>> per(plan.connections.size());
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        const Check_Row& r = plan.rows[i];
        if (r.connection >= 0)
            per[static_cast<size_t>(r.connection)].push_back(static_cast<int>(i));
        else if (s->sink.on_row)
            s->sink.on_row(static_cast<int>(i), {r.early.status, {}, r.early});
    }
    {
        std::lock_guard<std::mutex> lock(s->m);
        // Set before any thread starts, so no worker can bring it to zero early.
        s->running = static_cast<int>(per.size());
    }
    if (per.empty()) {
        if (s->sink.on_done) s->sink.on_done();
        return;
    }
    for (size_t c = 0; c < per.size(); ++c) {
        // Each worker takes its own copy of the plan indices and maps its local row index k back
        // to the plan row idx[k] when reporting.
        std::thread([s, c, idx = std::move(per[c])] {
            std::vector<const Check_Row*> rows;
            for (const int i : idx) rows.push_back(&s->plan.rows[static_cast<size_t>(i)]);
            int requests = 0;
            std::unique_ptr<S7_Link> link;
            try {
                // A throw from the factory or the check is caught below, so the worker still
                // unlists itself, reports its connection, and counts down.
                link = s->factory();
                {
                    std::lock_guard<std::mutex> lock(s->m);
                    s->live.push_back(link.get());
                    // Cancel may have come before the link was listed.
                    if (s->cancelled) link->Abort();
                }
                // Every row callback takes the shared mutex, so results from parallel workers
                // reach the sink one at a time, and never after Cancel cleared it.
                requests = Check_Connection(*link, s->plan.connections[c], rows, s->options, s->cancelled,
                                            [&](size_t k, const Row_Result& r) {
                                                std::lock_guard<std::mutex> lock(s->m);
                                                if (s->sink.on_row) s->sink.on_row(idx[k], r);
                                            });
            } catch (...) {
                // A worker never takes the program down; its rows stay unchecked.
            }
            {
                // Off the list before it goes, so Cancel never aborts a link
                // that is gone.
                std::lock_guard<std::mutex> lock(s->m);
                s->live.erase(std::remove(s->live.begin(), s->live.end(), link.get()), s->live.end());
            }
            // The link is destroyed outside the lock, after it has left the live list.
            link.reset();
            std::lock_guard<std::mutex> lock(s->m);
            if (s->sink.on_connection) s->sink.on_connection(static_cast<int>(c), requests);
            // on_connection and on_done run under the mutex, so they cannot overlap with Cancel or
            // with other workers' callbacks.
            if (--s->running == 0) {
                if (s->sink.on_done) s->sink.on_done();
                s->ended.notify_all();
            }
        }).detach();
    }
}

// After this returns, no sink callback runs. The live links are aborted, so a blocking connect or
// read returns early and each worker ends on its own.
void Plc_Check::Cancel() {
    state_->cancelled = true;
    std::lock_guard<std::mutex> lock(state_->m);
    state_->sink = {};
    for (S7_Link* link : state_->live) link->Abort();
}

// The predicate guards against spurious wakeups and returns at once if no worker is running.
void Plc_Check::Wait() {
    std::unique_lock<std::mutex> lock(state_->m);
    state_->ended.wait(lock, [this] { return state_->running == 0; });
}

}  // namespace ks

namespace ks {
// Builds a probe that creates a fresh echo client on each call, so workers can ping in parallel.
// It is true only for an actual reply within the timeout.
Ping_Probe System_Ping(int timeout_ms) {
    return [timeout_ms](const std::string& address) {
        const std::unique_ptr<Echo_Client> echo = Make_System_Echo_Client();
        return echo->Request(address, "keystrel", std::chrono::milliseconds(timeout_ms)).outcome ==
               Echo_Outcome::Reply;
    };
}
}  // namespace ks
