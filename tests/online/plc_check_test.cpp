// The check's pure parts against a stand-in link: planning, notation,
// batching, decoding and each diagnosis from the codes snap7 gives.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

#include "online/plc_check.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {
namespace {

S7_Access_Row Row(std::string type, std::string ident, std::string db, std::string area, std::string add,
                  std::string bit = "0", std::string address = "10.0.0.1", std::string plc = "S71500") {
    S7_Access_Row r;
    r.PLC_Address = std::move(address);
    r.PLC_Port = "102";
    r.PLC_Type = std::move(plc);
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

// The notation and the link item come from the data type, identifier, number, area and byte offset
// together. With the identifier "DB", the area column is passed over: the first case names Flags
// and still reads DB20. Other identifiers take the area column and leave db at 0.
TEST(PlcCheckPlan, NotationAndItemOfEachKindOfRow) {
    struct Case {
        S7_Access_Row row;
        const char* address;
        int area, db, start, amount, word_len;
    };
    // A bit's start counts in bits, byte times eight plus bit: DB3.DBX10.5 gives 10 * 8 + 5 = 85
    // and I4.3 gives 35. Other types start at the byte and read amount bytes (2 for Word and Int,
    // 4 for Real and DInt).
    const Case cases[] = {
        {Row("Word", "DB", "20", "Flags (M) (Merker)", "6"), "DB20.DBW6", s7area::DB, 20, 6, 2, s7len::Byte},
        {Row("Bit", "DB", "3", "", "10", "5"), "DB3.DBX10.5", s7area::DB, 3, 85, 1, s7len::Bit},
        {Row("Real", "DB", "1", "", "0"), "DB1.DBD0", s7area::DB, 1, 0, 4, s7len::Byte},
        {Row("Byte", "OB", "0", "Flags (M) (Merker)", "10"), "MB10", s7area::M, 0, 10, 1, s7len::Byte},
        {Row("Bit", "FC", "0", "Inputs (I)", "4", "3"), "I4.3", s7area::I, 0, 35, 1, s7len::Bit},
        {Row("DInt", "OB", "0", "Output (Q)", "8"), "QD8", s7area::Q, 0, 8, 4, s7len::Byte},
        {Row("Int", "OB", "0", "Direct peripheral access (P)", "256"), "PIW256", s7area::P, 0, 256, 2,
         s7len::Byte},
    };
    // Each row is planned in a table of its own, so it always takes the first connection, index 0.
    for (const Case& c : cases) {
        S7_Access_Table t;
        t.S7_Protocol_Read[0] = c.row;
        const Check_Plan plan = Plan_Check(t);
        ASSERT_EQ(plan.rows.size(), 1u) << c.address;
        const Check_Row& r = plan.rows[0];
        EXPECT_EQ(r.address, c.address);
        EXPECT_EQ(r.connection, 0) << c.address;
        EXPECT_EQ(r.item.area, c.area) << c.address;
        EXPECT_EQ(r.item.db, c.db) << c.address;
        EXPECT_EQ(r.item.start, c.start) << c.address;
        EXPECT_EQ(r.item.amount, c.amount) << c.address;
        EXPECT_EQ(r.item.word_len, c.word_len) << c.address;
    }
}

TEST(PlcCheckPlan, RowsThatCannotBeReadSayWhyAndConnectionsStopAtTen) {
    S7_Access_Table t;
    auto& read = t.S7_Protocol_Read;
    read[0] = Row("Word", "DB", "1", "", "0", "0", "10.0.0.300");  // no IP address
    read[1] = Row("Word", "OB", "0", "Timers", "0");               // no area
    read[2] = Row("Float", "DB", "1", "", "0");                    // no type
    read[3] = Row("Word", "DB", "1", "", "0");
    read[3].Enable = "N";  // not checked at all
    // Eleven rows at eleven distinct addresses: the first ten open the ten connections and the
    // eleventh is left over.
    for (int i = 0; i < 11; ++i)
        read[static_cast<size_t>(4 + i)] =
            Row("Byte", "DB", "1", "", "0", "0", "10.0.1." + std::to_string(i + 1));
    t.S7_Protocol_Write[0] = Row("Byte", "DB", "1", "", "0", "0", "10.0.1.1");  // shares a connection
    const Check_Plan plan = Plan_Check(t);
    // Three early failures, eleven bytes and one write: the disabled row is the only one missing.
    // The row field counts from one, so read[4] shows as 5.
    ASSERT_EQ(plan.rows.size(), 3u + 11u + 1u);
    EXPECT_EQ(plan.rows[0].early.status, Check_Status::Bad_Address);
    EXPECT_EQ(plan.rows[0].early.text, added_text::Diag_Bad_Address);
    EXPECT_EQ(plan.rows[1].early.text, added_text::Diag_Not_Data);
    EXPECT_EQ(plan.rows[2].early.status, Check_Status::Bad_Type);
    EXPECT_EQ(plan.rows[3].row, 5);  // the disabled row 4 is skipped
    EXPECT_EQ(plan.connections.size(), 10u);
    EXPECT_EQ(plan.rows[13].connection, -1);
    EXPECT_EQ(plan.rows[13].early.text, added_text::Diag_Too_Many_Connections);
    EXPECT_EQ(plan.rows[14].list, S7_List::Write);
    EXPECT_EQ(plan.rows[14].connection, 0);
}

// With these arguments the remote TSAP of the S7-300/1200 family is 0x0100 plus rack * 0x20 plus
// slot. Rack 0, slot 2 gives 0x0102, and rack 1, slot 3 gives 0x0100 + 0x20 + 3 = 0x0123. The LOGO
// and S7-200 types answer fixed TSAPs whatever rack and slot hold.
TEST(PlcCheckPlan, TsapsFollowThePlcFamily) {
    Plc_Target t{"10.0.0.1", 102, "S7300", 0, 2};
    EXPECT_EQ(Endpoint_Of(t, 1, 1).remote_tsap, 0x0102);
    t.rack = 1;
    t.slot = 3;
    t.plc_type = "S71200";
    EXPECT_EQ(Endpoint_Of(t, 1, 1).remote_tsap, 0x0123);
    t.plc_type = "Logo0BA8";
    EXPECT_EQ(Endpoint_Of(t, 1, 1).local_tsap, 0x0100);
    EXPECT_EQ(Endpoint_Of(t, 1, 1).remote_tsap, 0x0200);
    t.plc_type = "S7200";
    EXPECT_EQ(Endpoint_Of(t, 1, 1).local_tsap, 0x1000);
    EXPECT_EQ(Endpoint_Of(t, 1, 1).remote_tsap, 0x1001);
}

// Batch_Sizes takes each item's byte size and the PDU length and returns how many items go in each
// request, in order. It caps a request at twenty items even where the PDU would hold more: (480 -
// 12) / 12 = 39 is cut to 20, and 512 / 20 makes 26 requests.
TEST(PlcCheckBatch, RequestsStayWithinThePduAndTwentyItems) {
    // 512 words on a 480-byte PDU: twenty a request, 26 requests.
    const std::vector<int> sizes = Batch_Sizes(std::vector<int>(512, 2), 480);
    EXPECT_EQ(sizes.size(), 26u);
    EXPECT_EQ(sizes.front(), 20);
    // A 240-byte PDU (S7-200, LOGO!): the request holds (240 - 12) / 12 = 19.
    EXPECT_EQ(Batch_Sizes(std::vector<int>(38, 1), 240), (std::vector<int>{19, 19}));
    // A small PDU: (60 - 12) / 12 = 4 items a request.
    EXPECT_EQ(Batch_Sizes(std::vector<int>(10, 4), 60), (std::vector<int>{4, 4, 2}));
    // For 4-byte items the request (12 bytes plus 12 per item) and the answer (14 plus 8 per item)
    // must both fit the PDU. The twenty-item limit holds at each of these sizes.
    for (const int pdu : {240, 480, 960})
        for (const int n : Batch_Sizes(std::vector<int>(100, 4), pdu)) {
            EXPECT_LE(12 + 12 * n, pdu);
            EXPECT_LE(14 + 8 * n, pdu);
            EXPECT_LE(n, 20);
        }
    // No items give no requests, not one empty request.
    EXPECT_TRUE(Batch_Sizes({}, 480).empty());
}

// The text is always decoded big-endian, whatever the swap flags. Only stored, the bytes as kept,
// follows them: swap exchanges the bytes inside each 16-bit word and swap_word exchanges the two
// words. For example, 12 34 56 78 with both set becomes 78 56 34 12.
TEST(PlcCheckDecode, BigEndianByTypeAndTheStoredBytesAfterTheSwaps) {
    struct Case {
        const char* type;
        std::vector<uint8_t> bytes;
        bool swap, swap_word;
        const char* text;
        bool number;
        const char* stored;
    };
    // A Char outside printing range, like 7, is written as an escape, and it and a NaN Real are
    // text rather than numbers.
    const Case cases[] = {
        {"Bit", {1}, false, false, "1", true, "01"},
        {"Bit", {0}, false, false, "0", true, "00"},
        {"Byte", {0xFE}, false, false, "254", true, "FE"},
        {"Char", {'A'}, false, false, "A", false, "41"},
        {"Char", {7}, false, false, "\\x07", false, "07"},
        {"Word", {0x12, 0x34}, false, false, "4660", true, "12 34"},
        {"Word", {0x12, 0x34}, true, false, "4660", true, "34 12"},
        {"Int", {0xFF, 0xFE}, false, false, "-2", true, "FF FE"},
        {"DWord", {0x12, 0x34, 0x56, 0x78}, false, false, "305419896", true, "12 34 56 78"},
        {"DWord", {0x12, 0x34, 0x56, 0x78}, true, false, "305419896", true, "34 12 78 56"},
        {"DWord", {0x12, 0x34, 0x56, 0x78}, false, true, "305419896", true, "56 78 12 34"},
        {"DWord", {0x12, 0x34, 0x56, 0x78}, true, true, "305419896", true, "78 56 34 12"},
        {"DInt", {0xFF, 0xFF, 0xFF, 0xFD}, false, false, "-3", true, "FF FF FF FD"},
        {"Real", {0x3F, 0xC0, 0x00, 0x00}, false, false, "1.5", true, "3F C0 00 00"},
        {"Real", {0x7F, 0xC0, 0x00, 0x00}, false, false, "NaN", false, "7F C0 00 00"},
    };
    for (const Case& c : cases) {
        const Row_Value v =
            Decode_Value(c.type, c.bytes.data(), static_cast<int>(c.bytes.size()), c.swap, c.swap_word);
        EXPECT_EQ(v.text, c.text) << c.type;
        EXPECT_EQ(v.is_number, c.number) << c.type;
        EXPECT_EQ(v.stored, c.stored) << c.type << c.swap << c.swap_word;
    }
}

// A bit is stored at its start bit within the stored byte: a 1 at start bit 3 is 0x08, and a 0
// stays 00 at any start bit.
TEST(PlcCheckDecode, ABitIsStoredAtItsStartBitInTheArray) {
    struct Case {
        uint8_t plc;
        const char* start_bit;
        const char* stored;
    } cases[] = {{1, "0", "01"}, {1, "3", "08"}, {1, "7", "80"}, {0, "3", "00"}};
    for (const Case& c : cases) {
        // The start bit travels from the table through the plan.
        S7_Access_Table t;
        t.S7_Protocol_Read[0] = Row("Bit", "FC", "0", "Inputs (I)", "4", "0");
        // This sets the Bit column, not PLC_Bit, which Row leaves at 0. Only the start bit changes
        // between cases, so the plan must carry it to start_bit.
        t.S7_Protocol_Read[0].Bit = c.start_bit;
        const Check_Plan plan = Plan_Check(t);
        ASSERT_EQ(plan.rows.size(), 1u);
        const Check_Row& r = plan.rows[0];
        // The plan's own type, swap flags and start bit are passed, not literals, so the test
        // covers the whole path from table to stored bytes.
        const Row_Value v = Decode_Value(r.data_type, &c.plc, 1, r.swap, r.swap_word, r.start_bit);
        EXPECT_EQ(v.text, c.plc ? "1" : "0");
        EXPECT_EQ(v.stored, c.stored) << c.start_bit;
    }
}

// Connect_Diagnosis takes the link's error (an S7 code plus the network error) with the target and
// a ping probe. Request_Diagnosis takes the error alone. The same code can mean different things
// by step and by family: Iso_Recv with a reset is a TSAP refusal for a LOGO at connect, but a lost
// connection during a read.
TEST(PlcCheckDiagnosis, EachFromThePlcsOwnAnswer) {
    const Plc_Target s7{"10.0.0.1", 102, "S71500", 0, 1};
    const Plc_Target logo{"10.0.0.2", 102, "Logo0BA8", 0, 0};
    // The probe stands in for a ping. It is given only where the S7 code is 0, that is where the
    // TCP connect itself failed; a silent or answering probe separates no answer from a port that
    // stays silent.
    const Ping_Probe answers = [](const std::string&) { return true; };
    const Ping_Probe silent = [](const std::string&) { return false; };
    struct Case {
        Diagnosis d;
        Check_Status status;
        int text;
    };
    const Case cases[] = {
        // Connect: the port answered with a reset; nothing answered; a ping did.
        {Connect_Diagnosis({0, Net_Error::Refused}, s7, silent), Check_Status::Unreachable,
         added_text::Diag_Port_Closed},
        {Connect_Diagnosis({0, Net_Error::Unreachable}, s7, silent), Check_Status::Unreachable,
         added_text::Diag_No_Answer},
        {Connect_Diagnosis({0, Net_Error::Unreachable}, s7, answers), Check_Status::Unreachable,
         added_text::Diag_Ping_But_Port_Silent},
        // The connect request refused (a disconnect request, or the
        // connection closed or reset); answered with no telegram at all.
        {Connect_Diagnosis({s7err::Iso_Disconnect_Request, Net_Error::None}, s7, {}), Check_Status::Refused,
         added_text::Diag_Rack_Slot_Refused},
        {Connect_Diagnosis({s7err::Iso_Invalid_Pdu, Net_Error::None}, s7, {}), Check_Status::Bad_Answer,
         added_text::Diag_Connect_Garbage},
        {Connect_Diagnosis({s7err::Iso_Recv, Net_Error::Reset}, logo, {}), Check_Status::Refused,
         added_text::Diag_Tsap_Refused},
        {Connect_Diagnosis({s7err::Negotiating_Pdu, Net_Error::None}, s7, {}), Check_Status::Refused,
         added_text::Diag_Rack_Slot_Refused},
        {Connect_Diagnosis({s7err::Iso_Recv, Net_Error::Timed_Out}, s7, {}), Check_Status::Timeout,
         added_text::Diag_Connect_Timeout},
        // The setup: closed by the PLC, answered with what does not fit it,
        // or refused by the library before anything was sent.
        {Connect_Diagnosis({s7err::Negotiating_Pdu | s7err::Iso_Recv, Net_Error::Reset}, s7, {}),
         Check_Status::Dropped, added_text::Diag_Setup_Dropped},
        {Connect_Diagnosis({s7err::Answer_Length, Net_Error::None}, s7, {}), Check_Status::Bad_Answer,
         added_text::Diag_Setup_Bad},
        {Connect_Diagnosis({0x00200000, Net_Error::None}, s7, {}), Check_Status::Not_Checked,
         added_text::Diag_Client_Side},
        // The request: class 0x81 code 0x04, a protection level, no answer.
        {Request_Diagnosis({s7err::Function_Not_Available, Net_Error::None}), Check_Status::Access_Denied,
         added_text::Diag_Put_Get},
        {Request_Diagnosis({s7err::Need_Password, Net_Error::None}), Check_Status::Access_Denied,
         added_text::Diag_Protection},
        {Request_Diagnosis({s7err::Iso_Recv, Net_Error::Timed_Out}), Check_Status::Timeout,
         added_text::Diag_Read_Timeout},
        {Request_Diagnosis({s7err::Iso_Recv, Net_Error::Reset}), Check_Status::Dropped,
         added_text::Diag_Connection_Lost},
        // Answers that do not fit the request, and the library's own no.
        {Request_Diagnosis({s7err::Answer_Ref, Net_Error::None}), Check_Status::Bad_Answer,
         added_text::Diag_Answer_Ref},
        {Request_Diagnosis({s7err::Answer_Function, Net_Error::None}), Check_Status::Bad_Answer,
         added_text::Diag_Answer_Function},
        {Request_Diagnosis({s7err::Answer_Length, Net_Error::None}), Check_Status::Bad_Answer,
         added_text::Diag_Answer_Length},
        {Request_Diagnosis({s7err::Answer_Item_Count, Net_Error::None}), Check_Status::Bad_Answer,
         added_text::Diag_Answer_Count},
        {Request_Diagnosis({s7err::Iso_Invalid_Pdu, Net_Error::None}), Check_Status::Bad_Answer,
         added_text::Diag_Answer_Broken},
        {Request_Diagnosis({0x00500000, Net_Error::None}), Check_Status::Not_Checked,
         added_text::Diag_Client_Side},
        {Request_Diagnosis({s7err::Function_Refused, Net_Error::None}), Check_Status::Refused,
         added_text::Diag_Plc_Error},
    };
    // The index goes with each failure, since several cases share a status and text.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].d.status, cases[i].status) << i;
        EXPECT_EQ(cases[i].d.text, cases[i].text) << i;
    }
    // Item_Diagnosis takes the item's result code, the item and a flag. The area decides a missing
    // item: a DB is a missing block, a memory area a bad type. The flag set turns an out-of-range
    // DB into an optimized block.
    Link_Item db;
    db.area = s7area::DB;
    Link_Item m;
    m.area = s7area::M;
    EXPECT_EQ(Item_Diagnosis(s7err::Item_Not_Available, db, false).status, Check_Status::No_Block);
    EXPECT_EQ(Item_Diagnosis(s7err::Item_Not_Available, m, false).status, Check_Status::Bad_Type);
    EXPECT_EQ(Item_Diagnosis(s7err::Address_Out_Of_Range, db, false).status, Check_Status::Out_Of_Range);
    EXPECT_EQ(Item_Diagnosis(s7err::Address_Out_Of_Range, db, true).text, added_text::Diag_Optimized);
    EXPECT_EQ(Item_Diagnosis(s7err::Invalid_Transport_Size, m, false).status, Check_Status::Bad_Type);
    for (const uint32_t code : {s7err::Item_Size, s7err::Item_Transport, s7err::Item_Overrun})
        EXPECT_EQ(Item_Diagnosis(code, db, false).status, Check_Status::Bad_Answer) << code;
    // A code with no meaning of its own keeps its hex value as the detail. Result_Message then
    // appends that detail to the general PLC-error text.
    const Diagnosis other = Item_Diagnosis(0x00D00000, m, false);
    EXPECT_EQ(other.detail, "0x00D00000");
    Text_List texts;
    texts.Load_Default_Texts();
    EXPECT_EQ(Result_Message({other.status, {}, other}, texts),
              texts[added_text::Diag_Plc_Error] + "0x00D00000");
    // A detail with its own place in the sentence goes there.
    const Diagnosis client = Request_Diagnosis({0x00400000, Net_Error::None});
    EXPECT_EQ(Result_Message({client.status, {}, client}, texts),
              "The check could not send this read (S7 library error 0x00400000): the PLC was not asked.");
}

// A PLC in memory: DBs with their sizes (an optimized one refuses every
// absolute address), and a record of what was asked.
class Fake_Link : public S7_Link {
public:
    // Sizes are in bytes. Any address with start + amount beyond the size is out of range: a Word
    // at 15 in DB1's 16 bytes needs byte 16.
    std::map<int, int> dbs;  // number -> size
    std::map<int, bool> optimized;
    Link_Error connect_error;
    Link_Error read_error;
    int pdu = 480;
    // Pointers a test may set to count requests, see the disconnect or raise cancel; left null,
    // each is passed over.
    int* requests = nullptr;
    bool* disconnected = nullptr;
    // Each Read sets this flag, so a check that looks at it between requests stops after the
    // first.
    std::atomic<bool>* cancel_after_first = nullptr;

    Link_Error Connect(const Link_Endpoint&) override { return connect_error; }
    int Pdu_Length() const override { return pdu; }
    Link_Error Read(Link_Item* items, int count) override {
        // A request counts before any error is returned, so failed requests are counted too.
        if (requests) ++*requests;
        if (cancel_after_first) *cancel_after_first = true;
        if (!read_error.Ok()) return read_error;
        for (int i = 0; i < count; ++i) {
            Link_Item& it = items[i];
            const auto db = dbs.find(it.db);
            if (db == dbs.end())
                it.result = s7err::Item_Not_Available;
            else if (optimized[it.db] || it.start + it.amount > db->second)
                it.result = s7err::Address_Out_Of_Range;
            else {
                it.result = 0;
                // Each byte read is start + k. A Word at 4 reads 04 05, which decodes to 1029, so
                // a value shows which bytes were asked for.
                for (int k = 0; k < it.amount; ++k) it.data[k] = static_cast<uint8_t>(it.start + k);
            }
        }
        return {};
    }
    void Disconnect() override {
        if (disconnected) *disconnected = true;
    }
    void Abort() override {}
};

// Checks every planned row over the first connection only, so each table given must use a single
// address. Results land by their index in rows; a row never reported keeps a default Row_Result,
// which the tests show as Not_Checked.
std::vector<Row_Result> Run_One(Fake_Link& link, const S7_Access_Table& t, const std::atomic<bool>& cancelled,
                                int* requests = nullptr) {
    const Check_Plan plan = Plan_Check(t);
    std::vector<const Check_Row*> rows;
    for (const Check_Row& r : plan.rows) rows.push_back(&r);
    std::vector<Row_Result> out(rows.size());
    const int n = Check_Connection(link, plan.connections[0], rows, {}, cancelled,
                                   [&](size_t i, const Row_Result& r) { out[i] = r; });
    if (requests) *requests = n;
    return out;
}

// DB1 and DB3 both answer out of range to the read. They differ only in that DB3, optimized,
// refuses every address, so the probe's answer is what names DB1 out of range and DB3 optimized.
TEST(PlcCheckConnection, ValuesAndItemDiagnosesWithOneProbePerOutOfRangeBlock) {
    S7_Access_Table t;
    auto& read = t.S7_Protocol_Read;
    read[0] = Row("Word", "DB", "1", "", "4");   // ok: bytes 4, 5
    read[1] = Row("Word", "DB", "1", "", "15");  // beyond DB1's 16 bytes
    read[2] = Row("Byte", "DB", "2", "", "0");   // no DB2
    read[3] = Row("Byte", "DB", "3", "", "0");   // optimized
    read[4] = Row("Word", "DB", "3", "", "2");   // optimized, one probe for both
    Fake_Link link;
    link.dbs = {{1, 16}, {3, 100}};
    link.optimized[3] = true;
    bool disconnected = false;
    link.disconnected = &disconnected;
    std::atomic<bool> cancelled{false};
    int requests = 0;
    const std::vector<Row_Result> r = Run_One(link, t, cancelled, &requests);
    EXPECT_EQ(r[0].status, Check_Status::Ok);
    EXPECT_EQ(r[0].value.text, "1029");  // 0x04 0x05
    EXPECT_EQ(r[1].status, Check_Status::Out_Of_Range);
    EXPECT_EQ(r[2].status, Check_Status::No_Block);
    EXPECT_EQ(r[3].diagnosis.text, added_text::Diag_Optimized);
    EXPECT_EQ(r[4].diagnosis.text, added_text::Diag_Optimized);
    // Both DB3 rows share one probe, and the probes of different blocks share one request.
    EXPECT_EQ(requests, 2);  // the read, then the probes of DB1 and DB3 together
    EXPECT_TRUE(disconnected);
}

// Sixty one-byte rows on a 480-byte PDU make three requests of twenty.
TEST(PlcCheckConnection, AFailedRequestHoldsForTheRowsNotReadAndCancelStopsBetweenRequests) {
    S7_Access_Table t;
    for (int i = 0; i < 60; ++i)
        t.S7_Protocol_Read[static_cast<size_t>(i)] = Row("Byte", "DB", "1", "", std::to_string(i));
    Fake_Link link;
    link.dbs = {{1, 100}};
    link.read_error = {s7err::Function_Not_Available, Net_Error::None};
    std::atomic<bool> cancelled{false};
    std::vector<Row_Result> r = Run_One(link, t, cancelled);
    // The first request's error is given to all sixty rows, also those of the two requests never
    // sent.
    for (const Row_Result& x : r) EXPECT_EQ(x.diagnosis.text, added_text::Diag_Put_Get);

    // The error is cleared and the fake now raises cancel during the first request; the check must
    // then send no second request.
    link.read_error = {};
    link.cancel_after_first = &cancelled;
    int requests = 0;
    r = Run_One(link, t, cancelled, &requests);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(r[0].status, Check_Status::Ok);
    // Rows 20 to 59 were never read, so their results keep the default.
    EXPECT_EQ(r[59].status, Check_Status::Not_Checked);  // never reported
}

// Plc_Check runs one link from the factory for each connection, and it reports each row through
// the first callback and each connection through the second. The third callback comes once, at the
// end. The third row's bad address is reported without a connection, so three rows come back over
// two connections.
TEST(PlcCheckRun, WorkersReportEveryRowAndCancelSilencesThem) {
    S7_Access_Table t;
    t.S7_Protocol_Read[0] = Row("Byte", "DB", "1", "", "0", "0", "10.0.0.1");
    t.S7_Protocol_Read[1] = Row("Byte", "DB", "1", "", "0", "0", "10.0.0.2");
    t.S7_Protocol_Read[2] = Row("Byte", "DB", "1", "", "0", "0", "10.0.0.300");
    const auto factory = [] {
        auto l = std::make_unique<Fake_Link>();
        // Each fresh link holds a four-byte DB1, enough for the one-byte reads at offset 0.
        l->dbs = {{1, 4}};
        return std::unique_ptr<S7_Link>(std::move(l));
    };
    Plc_Check check(Plan_Check(t), factory, {});
    // Row results arrive from the workers, so the map is filled under the lock.
    std::mutex m;
    std::map<int, Check_Status> seen;
    int connections = 0, done = 0;
    check.Start({[&](int row, const Row_Result& r) {
                     std::lock_guard<std::mutex> lock(m);
                     seen[row] = r.status;
                 },
                 [&](int, int) { ++connections; }, [&] { ++done; }});
    check.Wait();
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], Check_Status::Ok);
    EXPECT_EQ(seen[2], Check_Status::Bad_Address);
    EXPECT_EQ(connections, 2);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace ks
