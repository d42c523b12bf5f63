#pragma once
// The online check of the S7 table: every enabled row read once from the
// PLC it names, never written. Rows are grouped by connection (at most the
// converter's 10), each connection is checked by its own worker with as few
// multi-item requests as its PDU allows, and each row ends with its value
// or a diagnosis taken from the PLC's own answer.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "online/s7_link.h"
#include "tables/s7_table.h"

namespace ks {

class Text_List;

enum class Check_Status {
    Ok,
    Unreachable,
    Refused,
    Access_Denied,
    No_Block,
    Out_Of_Range,
    Bad_Type,
    Timeout,
    Not_Checked,
    Bad_Answer,  // an answer that does not fit its request: never a value
    Dropped,     // the PLC closed or reset the connection after taking it
    Bad_Address  // PLC Address or PLC Port is no address: nothing was sent
};
// The name scripts read ("ok", "unreachable" ...; "not_checked").
const char* Status_Name(Check_Status s);
// The short word the results show, a text index.
int Status_Text(Check_Status s);

// One PLC connection as the converter opens it.
struct Plc_Target {
    std::string address;
    uint16_t port = 102;
    std::string plc_type;
    int rack = 0;
    int slot = 0;
    bool operator==(const Plc_Target&) const = default;
};
// "192.168.0.10:102".
std::string Plc_Name(const Plc_Target& t);
// The connection's TSAPs: the pair S7-200 and LOGO! 0BA8 expect, else the
// ones rack and slot make.
Link_Endpoint Endpoint_Of(const Plc_Target& t, int connect_timeout_ms, int read_timeout_ms);

// A diagnosis: its status, its sentence (a text index) and what follows it.
struct Diagnosis {
    Check_Status status = Check_Status::Ok;
    int text = 0;
    std::string detail;
};

// One row to check.
struct Check_Row {
    S7_List list = S7_List::Read;
    int row = 0;          // 1 to 512, as the grid numbers it
    int connection = -1;  // index into the plan's connections; -1: not read
    std::string address;  // S7 notation: DB20.DBW6, MB10, I4.3
    Link_Item item;
    std::string data_type;
    bool swap = false;
    bool swap_word = false;
    int start_bit = 0;  // where a Bit row's bit goes in the array
    Diagnosis early;    // a row that cannot be read at all says why here
};

struct Check_Plan {
    std::vector<Plc_Target> connections;
    std::vector<Check_Row> rows;
};
// The enabled rows of both lists (read list first), each list up to its
// first row without an address, grouped by connection.
Check_Plan Plan_Check(const S7_Access_Table& table);

// The item of a row and its S7 notation; false (with `why`) when the row
// names nothing the PLC can give as data.
bool Row_Item(const S7_Access_Row& r, Link_Item& item, std::string& address, Diagnosis& why);

// The items of one connection split into requests: each request no larger
// than the PDU both ways and within the library's 20 items. Gives the
// number of items of each request, in order.
std::vector<int> Batch_Sizes(const std::vector<int>& item_bytes, int pdu_length);

// A row's bytes as the PLC holds them (big-endian) decoded by its type.
struct Row_Value {
    std::string text;       // as shown: 4660, -2, 1.5, A
    bool is_number = true;  // else a text (Char, a Real that is no number)
    // The bytes the converter stores, after Swap and SwapWord: "34 12"; a
    // Bit row's byte with the bit at its start bit ("08" for bit 3).
    std::string stored;
    std::vector<uint8_t> plc;  // the bytes as the PLC holds them, for the value's way on to the bus
};
Row_Value Decode_Value(const std::string& data_type, const uint8_t* bytes, int count, bool swap,
                       bool swap_word, int start_bit = 0);

// The diagnosis of a failed connect, of a failed request, and of an item's
// own error. `ping` answers whether the PLC answers a ping (asked only for
// a connect that got no answer).
Diagnosis Connect_Diagnosis(const Link_Error& e, const Plc_Target& t, const Ping_Probe& ping);
Diagnosis Request_Diagnosis(const Link_Error& e);
Diagnosis Item_Diagnosis(uint32_t result, const Link_Item& item, bool optimized);

struct Row_Result {
    Check_Status status = Check_Status::Not_Checked;
    Row_Value value;  // for Ok
    Diagnosis diagnosis;
};
// The sentence of a result in the texts' language: the diagnosis with its
// detail in its place; empty for Ok.
std::string Result_Message(const Row_Result& r, const Text_List& texts);

struct Check_Options {
    int connect_timeout_ms = 2000;
    int read_timeout_ms = 2000;
    Ping_Probe ping;
};

// One check under way: a worker per connection. Results arrive through
// `on_row` (row index into the plan) and `on_connection` (its index and the
// number of read requests it took) from the workers' threads; `on_done`
// once, from the last worker. After Cancel nothing more arrives: it aborts
// the step under way, so the workers close their connections at once and
// end by themselves.
class Plc_Check {
public:
    struct Sink {
        std::function<void(int row, const Row_Result&)> on_row;
        std::function<void(int connection, int requests)> on_connection;
        std::function<void()> on_done;
    };
    Plc_Check(Check_Plan plan, Link_Factory factory, Check_Options options);
    // Cancels; does not wait for the workers.
    ~Plc_Check();
    Plc_Check(const Plc_Check&) = delete;
    Plc_Check& operator=(const Plc_Check&) = delete;

    const Check_Plan& Plan() const;
    // Rows that need no PLC (early diagnoses) are reported at once, from
    // the calling thread.
    void Start(Sink sink);
    void Cancel();
    // Waits until every worker has ended (after Cancel too).
    void Wait();

private:
    struct State;
    std::shared_ptr<State> state_;
};

// Checks one connection's rows in the calling thread: connect, read in
// batches, probe the blocks that answered out of range, disconnect. Used
// by the workers; `cancelled` is looked at between steps.
int Check_Connection(S7_Link& link, const Plc_Target& target, const std::vector<const Check_Row*>& rows,
                     const Check_Options& options, const std::atomic<bool>& cancelled,
                     const std::function<void(size_t, const Row_Result&)>& on_row);

}  // namespace ks

namespace ks {
// Asks the system's echo client whether an address answers a ping within
// `timeout_ms` (each call its own client: workers ask side by side).
Ping_Probe System_Ping(int timeout_ms);
}  // namespace ks
