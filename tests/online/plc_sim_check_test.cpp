// The check against real peers on the loopback: snap7's server as the PLC
// (keystrel-plcsim's simulator), and the simulator's protected, dropping
// and mute PLCs. Each test starts its own on a free port.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/plc_check.h"
#include "online/plc_sim.h"
#include "online/snap7_link.h"
#include "platform/tcp_server.h"
#include "tables/knx_table.h"
#include "tables/value_path.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {
namespace {

const char* const Loopback = "127.0.0.1";

// Builds a read row for an S71200 at rack 0, slot 1 on the loopback; only the data type, the DB
// and area cells, the address and the bit vary, and the bit defaults to "0" for rows that are not
// Bit rows.
S7_Access_Row Row(int port, std::string type, std::string ident, std::string db, std::string area,
                  std::string add, std::string bit = "0") {
    S7_Access_Row r;
    r.PLC_Address = Loopback;
    r.PLC_Port = std::to_string(port);
    r.PLC_Type = "S71200";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Type = std::move(type);
    r.Data_Identifier = std::move(ident);
    r.DB_Number = std::move(db);
    r.PLC_Area = std::move(area);
    r.PLC_Add = std::move(add);
    r.PLC_Bit = std::move(bit);
    return r;
}

// Collects what one check reported: each row's result keyed by its index in the plan, where write
// rows follow the read rows, and the request count keyed by connection.
struct Outcome {
    std::map<int, Row_Result> rows;
    std::map<int, int> requests;  // per connection
};

// Runs one whole check and returns only after Wait(), so the Outcome is complete; one timeout is
// used both for connecting and for reading.
Outcome Check(const S7_Access_Table& t, int timeout_ms = 2000) {
    Check_Options o;
    o.connect_timeout_ms = timeout_ms;
    o.read_timeout_ms = timeout_ms;
    // The check gets the plan built from the table and Make_Snap7_Link, so every row goes over a
    // real snap7 client to the simulated PLC.
    Plc_Check check(Plan_Check(t), Make_Snap7_Link, o);
    Outcome out;
    std::mutex m;
    check.Start({[&](int row, const Row_Result& r) {
                     // The row callback takes the mutex before it writes into the shared map.
                     std::lock_guard<std::mutex> lock(m);
                     out.rows[row] = r;
                 },
                 [&](int c, int n) { out.requests[c] = n; },
                 {}});
    // Wait() blocks until the check ends, so the callbacks that capture out and m by reference
    // never outlive this frame.
    check.Wait();
    return out;
}

// Starts a simulated PLC from a layout text; the layout must parse without faults, and port 0 lets
// the simulator take a free port, which Port() then reports.
struct Sim {
    Plc_Sim sim;
    explicit Sim(const char* layout, Sim_Mode mode = Sim_Mode::Serve) {
        std::string error;
        const Sim_Layout l = Read_Sim_Layout(layout);
        EXPECT_TRUE(l.faults.empty());
        EXPECT_TRUE(sim.Start(l, Loopback, 0, mode, error)) << error;
    }
    int Port() const { return sim.Port(); }
};

constexpr const char* Layout =
    "DB 20 20 12 34 FF FE 12 34 56 78 3F C0 00 00 41 00 FF FF FF FD\n"
    "M 0 32 00 2A\n"
    "I 0 8 00 00 00 00 08\n"
    "Q 0 8\n";

// Reads every data type from one PLC; all the rows share one connection, and the test expects them
// to go out as a single request.
TEST(PlcSimCheck, ValuesOfEveryTypeWithTheSwapsInOneRequest) {
    Sim plc(Layout);
    const int p = plc.Port();
    S7_Access_Table t;
    auto& r = t.S7_Protocol_Read;
    // DB20 bytes 0-1 are 12 34, so the Word reads 0x1234 = 4660; at byte 2, FF FE as an Int is -2.
    r[0] = Row(p, "Word", "DB", "20", "", "0");
    r[1] = Row(p, "Int", "DB", "20", "", "2");
    r[2] = Row(p, "DWord", "DB", "20", "", "4");
    // With Swap and SwapWord both set, the stored bytes come out fully reversed as "78 56 34 12",
    // while the value text stays 305419896, that is 0x12345678.
    r[2].Swap = "Y";
    r[2].SwapWord = "Y";
    r[3] = Row(p, "Real", "DB", "20", "", "8");
    r[4] = Row(p, "Char", "DB", "20", "", "12");
    r[5] = Row(p, "DInt", "DB", "20", "", "14");
    r[6] = Row(p, "Byte", "OB", "0", "Flags (M) (Merker)", "1");
    // Input byte 4 is 08, so bit 3 is set ("1") and bit 2 is clear ("0").
    r[7] = Row(p, "Bit", "OB", "0", "Inputs (I)", "4", "3");
    r[8] = Row(p, "Bit", "OB", "0", "Inputs (I)", "4", "2");
    r[9] = Row(p, "Word", "DB", "20", "", "0");
    r[9].Swap = "Y";
    // A write row is checked by reading the same place.
    t.S7_Protocol_Write[0] = Row(p, "Byte", "OB", "0", "Output (Q)", "0");
    const Outcome o = Check(t);
    // Eleven values: the ten read rows, then the write row at index 10, which reads the empty Q
    // byte as "0".
    const char* values[] = {"4660", "-2", "305419896", "1.5", "A", "-3", "42", "1", "0", "4660", "0"};
    ASSERT_EQ(o.rows.size(), std::size(values));
    for (size_t i = 0; i < std::size(values); ++i) {
        const Row_Result& x = o.rows.at(static_cast<int>(i));
        EXPECT_EQ(x.status, Check_Status::Ok) << i << " " << x.diagnosis.text;
        EXPECT_EQ(x.value.text, values[i]) << i;
    }
    EXPECT_EQ(o.rows.at(2).value.stored, "78 56 34 12");
    EXPECT_EQ(o.rows.at(9).value.stored, "34 12");
    EXPECT_EQ(o.requests.at(0), 1);
}

// What the bus will carry of each read row, from the bytes the PLC gave:
// through the array and the KNX rule with a type that sends them.
TEST(PlcSimCheck, TheValueTheBusCarriesOfEachReadRow) {
    Sim plc(Layout);
    const int p = plc.Port();
    S7_Access_Table t;
    auto& r = t.S7_Protocol_Read;
    r[0] = Row(p, "Real", "DB", "20", "", "8");  // 1.5
    // Position is the cell a KNX rule below matches on; each read row is paired with the rule of
    // the same Position.
    r[0].Position = '0';                         // one-letter cells as characters: GCC 12's bug 105329
    r[1] = Row(p, "Int", "DB", "20", "", "2");   // -2, tenths
    r[1].Position = '4';
    r[2] = Row(p, "Bit", "OB", "0", "Inputs (I)", "4", "3");  // set
    r[2].Position = "10";
    r[2].Bit = '3';
    r[3] = Row(p, "Word", "DB", "20", "", "0");  // 4660, swapped by the row
    r[3].Position = "12";
    r[3].Swap = 'Y';
    r[4] = Row(p, "Word", "DB", "20", "", "0");  // no rule sends it
    r[4].Position = "20";
    // The write row shares Position 12 with r[3]; its result carries no bus value, as the last
    // nullptr in want shows.
    t.S7_Protocol_Write[0] = Row(p, "Word", "DB", "20", "", "0");  // its value comes from the bus
    t.S7_Protocol_Write[0].Position = "12";
    KNX_Access_Table knx;
    const auto rule = [&](size_t i, const char* position, const char* format, const char* bit_mode,
                          const char* length, const char* dpt) {
        KNX_Access_Row& k = knx.KNX_in_Write[i];
        k.Source_Address = "1.1.1";
        k.Destination_Address = "1/1/" + std::to_string(i + 1);
        k.APCI = "Write";
        k.Position = position;
        k.Format = format;
        k.Bit_Mode = bit_mode;
        k.Length = length;
        k.DPT = dpt;
    };
    // The Float16 rule turns the Real 1.5 into "1.5 °C"; the "Int * 10" rule turns the Int -2 into
    // "-0.2 °C".
    rule(0, "0", "Float16 to Float32", "No", "2", "9.001");
    rule(1, "4", "Float16 to Int * 10", "No", "2", "9.001");
    rule(2, "10", "None", "3", "1", "1.001");
    // Format "None" leaves the row's own swap in place, so r[3]'s bytes reach the bus as 34 12 =
    // 13330.
    rule(3, "12", "None", "No", "2", "7.001");
    // The rule with an empty DPT sends nothing, so r[4] gets no bus value.
    rule(4, "20", "None", "No", "2", "");
    const Outcome o = Check(t);
    const Check_Plan plan = Plan_Check(t);
    const Bus_Senders senders(t, knx);
    Text_List texts;
    texts.Load_Default_Texts();
    // One entry per plan row: five read rows, then the write row; nullptr means no bus value is
    // expected.
    const char* want[] = {"1.5 °C", "-0.2 °C", "1", "13330 pulses", nullptr, nullptr};
    ASSERT_EQ(plan.rows.size(), std::size(want));
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        const Row_Result& x = o.rows.at(static_cast<int>(i));
        ASSERT_EQ(x.status, Check_Status::Ok) << i;
        // The value is computed from the raw PLC bytes in the result together with the plan row's
        // list and row number.
        const std::optional<Bus_Value> v = senders.Value(plan.rows[i].list, plan.rows[i].row, x.value.plc);
        ASSERT_EQ(v.has_value(), want[i] != nullptr) << i;
        if (v) {
            EXPECT_EQ(Bus_Value_Text(*v, texts), want[i]) << i;
        }
    }
}

TEST(PlcSimCheck, A512RowTableTakesTheFewestRequestsThePduAllows) {
    // 1024 bytes hold exactly 512 Words at addresses 0, 2, …, 1022.
    Sim plc("DB 1 1024\n");
    S7_Access_Table t;
    for (int i = 0; i < S7_Rows; ++i)
        t.S7_Protocol_Read[static_cast<size_t>(i)] =
            Row(plc.Port(), "Word", "DB", "1", "", std::to_string(2 * i));
    const Outcome o = Check(t);
    ASSERT_EQ(o.rows.size(), 512u);
    for (const auto& [row, x] : o.rows) ASSERT_EQ(x.status, Check_Status::Ok) << row;
    // snap7 agrees to 480 bytes: 20 items a request, 512 / 20 rounded up.
    EXPECT_EQ(o.requests.at(0), 26);
}

TEST(PlcSimCheck, DiagnosesFromTheSimulatedPlcsAnswers) {
    Sim plc(Layout);
    Sim locked("", Sim_Mode::Protected);
    Sim dropping("", Sim_Mode::Drop);
    // The port is free only when it is chosen, so a connect to it finds no listener.
    const int closed = Free_Tcp_Port(Loopback);  // nothing listens there
    S7_Access_Table t;
    auto& r = t.S7_Protocol_Read;
    r[0] = Row(plc.Port(), "Word", "DB", "21", "", "0");                             // no such DB
    // A DWord at byte 18 needs bytes 18-21, but DB20 ends at byte 19.
    r[1] = Row(plc.Port(), "DWord", "DB", "20", "", "18");                           // past DB20's end
    r[2] = Row(plc.Port(), "Word", "OB", "0", "Direct peripheral access (P)", "0");  // no P area here
    r[3] = Row(locked.Port(), "Word", "DB", "20", "", "0");
    r[4] = Row(dropping.Port(), "Word", "DB", "20", "", "0");
    r[5] = Row(closed, "Word", "DB", "20", "", "0");
    r[6] = Row(dropping.Port(), "Word", "DB", "20", "", "0");
    // The same dropping PLC, asked for as a LOGO type, is diagnosed as refused by TSAP instead of
    // by rack and slot.
    r[6].PLC_Type = "Logo0BA8";
    const Outcome o = Check(t);
    // Each row pairs a status with the text id of its diagnosis, in row order.
    const std::pair<Check_Status, int> expected[] = {
        {Check_Status::No_Block, added_text::Diag_No_Block},
        {Check_Status::Out_Of_Range, added_text::Diag_Out_Of_Range},
        {Check_Status::Bad_Type, added_text::Diag_Bad_Type},
        {Check_Status::Access_Denied, added_text::Diag_Put_Get},
        {Check_Status::Refused, added_text::Diag_Rack_Slot_Refused},
        {Check_Status::Unreachable, added_text::Diag_Port_Closed},
        {Check_Status::Refused, added_text::Diag_Tsap_Refused},
    };
    ASSERT_EQ(o.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(o.rows.at(static_cast<int>(i)).status, expected[i].first) << i;
        EXPECT_EQ(o.rows.at(static_cast<int>(i)).diagnosis.text, expected[i].second) << i;
    }
}

TEST(PlcSimCheck, APlcThatNeverAnswersEndsInItsTimeout) {
    Sim mute("", Sim_Mode::Mute);
    S7_Access_Table t;
    t.S7_Protocol_Read[0] = Row(mute.Port(), "Word", "DB", "1", "", "0");
    const auto start = std::chrono::steady_clock::now();
    // A 300 ms timeout against a PLC that accepts but never answers; the check ends in Timeout,
    // with the connect-timeout diagnosis.
    const Outcome o = Check(t, 300);
    // Bounded, not measured: the check ends instead of waiting for ever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(o.rows.at(0).status, Check_Status::Timeout);
    EXPECT_EQ(o.rows.at(0).diagnosis.text, added_text::Diag_Connect_Timeout);
}

TEST(PlcSimCheck, TwoPlcsAtOnceEachWithItsOwnConnection) {
    Sim a("DB 1 4 00 07\n");
    Sim b("DB 1 4 00 09\n");
    S7_Access_Table t;
    // Even rows go to PLC a, whose Word is 7, and odd rows go to PLC b, whose Word is 9.
    for (int i = 0; i < 30; ++i)
        t.S7_Protocol_Read[static_cast<size_t>(i)] =
            Row(i % 2 ? b.Port() : a.Port(), "Word", "DB", "1", "", "0");
    const Outcome o = Check(t);
    ASSERT_EQ(o.rows.size(), 30u);
    for (const auto& [row, x] : o.rows) EXPECT_EQ(x.value.text, row % 2 ? "9" : "7") << row;
    // Two request counts, one per connection, show that the PLCs got separate connections.
    EXPECT_EQ(o.requests.size(), 2u);
}

TEST(PlcSimCheck, CancelDuringACheckEndsItAndReportsNothingMore) {
    Sim mute("", Sim_Mode::Mute);
    S7_Access_Table t;
    t.S7_Protocol_Read[0] = Row(mute.Port(), "Word", "DB", "1", "", "0");
    Check_Options o;
    o.connect_timeout_ms = 500;
    o.read_timeout_ms = 500;
    Plc_Check check(Plan_Check(t), Make_Snap7_Link, o);
    std::atomic<int> reported{0};
    // Counts row reports only; the request callback and the third callback are left empty.
    check.Start({[&](int, const Row_Result&) { ++reported; }, {}, {}});
    // 100 ms is well inside the 500 ms timeouts, so the cancel lands while the mute PLC still
    // holds the connect or the read.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    check.Cancel();
    check.Wait();
    // After Cancel and Wait, the pending row is never reported.
    EXPECT_EQ(reported, 0);
}

TEST(PlcSimLayout, FileLinesAndTheirFaults) {
    const Sim_Layout l = Read_Sim_Layout(
        "# a demo PLC\n"
        "DB 20 4 12 34   # two bytes given\n"
        "\n"
        "e 0 2 ff\n"
        "T 0 2\n"
        "DB 20 4\n"
        "M 0 0\n"
        "Q 0 1 01 02\n"
        "M 0 1 zz\n");
    ASSERT_EQ(l.areas.size(), 2u);
    EXPECT_EQ(l.areas[0].area, s7area::DB);
    EXPECT_EQ(l.areas[0].number, 20);
    // Only two of the four bytes are given, so the rest are filled with zeros.
    EXPECT_EQ(l.areas[0].bytes, (std::vector<uint8_t>{0x12, 0x34, 0, 0}));
    // The lower-case "e" line is read into s7area::I.
    EXPECT_EQ(l.areas[1].area, s7area::I);
    ASSERT_EQ(l.faults.size(), 5u);
    // rfind at position 0 checks that each fault text starts with its line number.
    EXPECT_EQ(l.faults[0].rfind("line 5:", 0), 0u);
    EXPECT_EQ(l.faults[1].rfind("line 6:", 0), 0u);
}

TEST(PlcSimLayout, TheProtectedAnswers) {
    // A connect request gets its confirm; a setup job the PDU; a read job
    // error class 0x81 code 0x04.
    const std::vector<uint8_t> cr = {3,    0, 0,  22,   17, 0xE0, 0, 0,    0, 1, 0,
                                     0xC0, 1, 10, 0xC1, 2,  1,    0, 0xC2, 2, 1, 2};
    const std::vector<uint8_t> cc = Protected_Answer(cr);
    ASSERT_EQ(cc.size(), cr.size());
    EXPECT_EQ(cc[5], 0xD0);
    const std::vector<uint8_t> setup = {3, 0, 0, 25, 2,    0xF0, 0x80, 0x32, 1, 0, 0,    0,   7,
                                        0, 8, 0, 0,  0xF0, 0,    0,    1,    0, 1, 0x03, 0xC0};
    const std::vector<uint8_t> a = Protected_Answer(setup);
    ASSERT_EQ(a.size(), 27u);
    EXPECT_EQ(a[8], 3);
    EXPECT_EQ(a[12], 7);                   // the job's reference
    EXPECT_EQ((a[25] << 8) | a[26], 480);  // 960 asked, 480 agreed
    std::vector<uint8_t> read = setup;
    // Changing byte 17 of the setup job makes it the read job that the protected PLC refuses.
    read[17] = 0x04;
    const std::vector<uint8_t> no = Protected_Answer(read);
    ASSERT_EQ(no.size(), 21u);
    EXPECT_EQ(no[17], 0x81);
    EXPECT_EQ(no[18], 0x04);
    // Input too short to be any known request gets no answer at all.
    EXPECT_TRUE(Protected_Answer({1, 2, 3}).empty());
}

}  // namespace
}  // namespace ks
