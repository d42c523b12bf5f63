// The check against PLCs that misbehave, each in one way, on the loopback:
// answers that do not fit the request, answers dripped or cut off, and
// connections closed or reset at each step. No such answer may give a row
// a value, and each is named as what it is, within its step's time-out.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "online/plc_check.h"
#include "online/plc_sim.h"
#include "online/snap7_link.h"
#include "platform/tcp_server.h"
#include "texts/added_texts.h"

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace ks {
namespace {

const char* const Loopback = "127.0.0.1";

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
    Drip_Fragments,      // fragments each just inside the time-out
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

// One TPKT with a COTP data header around `s7` (the last fragment when
// `last`).
std::vector<uint8_t> Tpkt(const std::vector<uint8_t>& s7, bool last = true) {
    // Sized at once: GCC 12 sees a false overflow in an insert after a
    // short list (-Warray-bounds).
    std::vector<uint8_t> p(7 + s7.size());
    p[0] = 3;
    p[2] = static_cast<uint8_t>(p.size() >> 8);
    p[3] = static_cast<uint8_t>(p.size() & 0xFF);
    p[4] = 2;
    p[5] = 0xF0;
    p[6] = last ? 0x80 : 0x00;
    std::copy(s7.begin(), s7.end(), p.begin() + 7);
    return p;
}

// The S7 answer to a one-word Read Var request, bent by the fault.
std::vector<uint8_t> Read_Answer(const std::vector<uint8_t>& request, Fault f) {
    const uint8_t ref_hi = request[11],
                  ref_lo = static_cast<uint8_t>(request[12] + (f == Fault::Other_Reference));
    std::vector<uint8_t> item = {0xFF, 0x04, 0x00, 0x10, 0x12, 0x34};  // a word: 16 bits
    if (f == Fault::Short_Item) item = {0xFF, 0x04, 0x00, 0x08, 0x12};
    if (f == Fault::Long_Item) item = {0xFF, 0x04, 0x00, 0x20, 0x12, 0x34, 0x56, 0x78};
    if (f == Fault::Item_Overrun) item = {0xFF, 0x09, 0x00, 0xC8, 0x12, 0x34};  // 200 bytes said
    if (f == Fault::Bit_Transport) item = {0xFF, 0x03, 0x00, 0x02, 0x12, 0x34};
    const uint8_t function = f == Fault::Write_Ack ? 0x05 : 0x04;
    const uint8_t count = f == Fault::Count_Lies ? 2 : 1;
    size_t data_len = item.size();
    if (f == Fault::Header_Overrun) data_len += 40;
    std::vector<uint8_t> s7 = {0x32,   0x03, 0x00,     0x00, ref_hi,
                               ref_lo, 0x00, 0x02,     0x00, static_cast<uint8_t>(data_len),
                               0x00,   0x00, function, count};
    s7.insert(s7.end(), item.begin(), item.end());
    return s7;
}

// A PLC that answers the connection request and the setup as a PLC does,
// and reads of one word with 12 34, each unless its fault says otherwise.
class Bad_Plc {
public:
    explicit Bad_Plc(Fault f) : fault_(f) {
        std::string error;
        listener_ = Listen_Tcp(Loopback, 0, error);
        EXPECT_TRUE(listener_) << error;
        thread_ = std::thread([this] {
            while (!stop_) {
                std::unique_ptr<Tcp_Connection> c = listener_->Accept(50);
                if (c) Session(*c);
            }
        });
    }
    ~Bad_Plc() {
        stop_ = true;
        thread_.join();
    }
    Bad_Plc(const Bad_Plc&) = delete;
    Bad_Plc& operator=(const Bad_Plc&) = delete;
    int Port() const { return listener_->Port(); }

    // Waits until a read request has come in, then until the client closed
    // the connection; false when either did not happen within `limit`.
    bool Read_Then_Closed(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_);
        return changed_.wait_for(lock, limit, [this] { return read_seen_ && client_closed_; });
    }
    bool Read_Seen(std::chrono::milliseconds limit) {
        std::unique_lock<std::mutex> lock(m_);
        return changed_.wait_for(lock, limit, [this] { return read_seen_; });
    }

private:
    // A whole TPKT packet, or empty when the client closed or stop came.
    std::vector<uint8_t> Packet(Tcp_Connection& c) {
        uint8_t head[4];
        Tcp_Read got = Tcp_Read::Timed_Out;
        while (!stop_ && (got = c.Read(head, 4, 50)) == Tcp_Read::Timed_Out) {
        }
        if (got != Tcp_Read::Done) {
            if (got == Tcp_Read::Closed) Note([this] { client_closed_ = true; });
            return {};
        }
        std::vector<uint8_t> p(head, head + 4);
        p.resize(static_cast<size_t>((head[2] << 8) | head[3]));
        if (p.size() < 7 || c.Read(p.data() + 4, p.size() - 4, 2000) != Tcp_Read::Done) return {};
        return p;
    }
    template <class F>
    void Note(F f) {
        std::lock_guard<std::mutex> lock(m_);
        f();
        changed_.notify_all();
    }
    bool Send(Tcp_Connection& c, const std::vector<uint8_t>& b) { return c.Write(b.data(), b.size()); }
    static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

    void Session(Tcp_Connection& c) {
        const std::vector<uint8_t> cr = Packet(c);
        if (cr.empty()) return;
        switch (fault_) {
            case Fault::Close_At_Connect:
                Pause(100);
                return;
            case Fault::Reset_At_Connect:
                Pause(100);
                c.Reset();
                return;
            case Fault::Refuse_At_Connect:
                Send(c, {3, 0, 0, 11, 6, 0x80, cr[8], cr[9], 0, 1, 0x80});
                return;
            case Fault::Garbage_At_Connect: {
                const std::string no = "HTTP/1.1 400 Bad Request\r\n\r\n";
                Send(c, std::vector<uint8_t>(no.begin(), no.end()));
                Packet(c);  // until the client goes
                return;
            }
            default:
                Send(c, Protected_Answer(cr));
        }
        const std::vector<uint8_t> setup = Packet(c);
        if (setup.empty()) return;
        if (fault_ == Fault::Close_At_Setup) {
            Pause(100);
            return;
        }
        std::vector<uint8_t> agreed = Protected_Answer(setup);
        if (fault_ == Fault::Long_Setup) {
            agreed.insert(agreed.end(), {0, 0});
            agreed[3] = static_cast<uint8_t>(agreed.size());
        }
        Send(c, agreed);
        for (;;) {
            const std::vector<uint8_t> read = Packet(c);
            if (read.size() < 19) return;
            Note([this] { read_seen_ = true; });
            const std::vector<uint8_t> s7 = Read_Answer(read, fault_);
            switch (fault_) {
                case Fault::Mute_Read:
                    break;
                case Fault::Fragments:
                case Fault::Drip_Fragments:
                    for (size_t at = 0, n = 0; at < s7.size(); at += 5, ++n) {
                        if (fault_ == Fault::Drip_Fragments && n > 0) Pause(600);
                        const size_t end = std::min(s7.size(), at + 5);
                        Send(c,
                             Tpkt({s7.begin() + static_cast<long>(at), s7.begin() + static_cast<long>(end)},
                                  end == s7.size()));
                    }
                    break;
                case Fault::Close_Mid_Read:
                case Fault::Reset_Mid_Read: {
                    const std::vector<uint8_t> whole = Tpkt(s7);
                    Send(c, {whole.begin(), whole.begin() + 12});
                    Pause(100);
                    if (fault_ == Fault::Reset_Mid_Read) c.Reset();
                    return;
                }
                default:
                    Send(c, Tpkt(s7));
            }
        }
    }

    Fault fault_;
    std::unique_ptr<Tcp_Listener> listener_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex m_;
    std::condition_variable changed_;
    bool read_seen_ = false;
    bool client_closed_ = false;
};

S7_Access_Table One_Word(int port) {
    S7_Access_Table t;
    S7_Access_Row& r = t.S7_Protocol_Read[0];
    r.PLC_Address = Loopback;
    r.PLC_Port = std::to_string(port);
    r.PLC_Type = "S71200";
    r.Rack = "0";
    r.Slot = "1";
    r.Data_Type = "Word";
    r.Data_Identifier = "DB";
    r.DB_Number = "1";
    r.PLC_Add = "0";
    return t;
}

Row_Result Check_One(int port, int timeout_ms) {
    Check_Options o;
    o.connect_timeout_ms = o.read_timeout_ms = timeout_ms;
    Plc_Check check(Plan_Check(One_Word(port)), Make_Snap7_Link, o);
    Row_Result result;
    std::mutex m;
    check.Start({[&](int, const Row_Result& r) {
                     std::lock_guard<std::mutex> lock(m);
                     result = r;
                 },
                 {},
                 {}});
    check.Wait();
    return result;
}

TEST(BadPlc, EveryMisbehaviourIsNamedAndNeverGivesAValue) {
    struct Case {
        Fault fault;
        Check_Status status;
        int text;
    };
    const Case cases[] = {
        {Fault::None, Check_Status::Ok, 0},
        {Fault::Fragments, Check_Status::Ok, 0},
        {Fault::Short_Item, Check_Status::Bad_Answer, added_text::Diag_Item_Size},
        {Fault::Long_Item, Check_Status::Bad_Answer, added_text::Diag_Item_Size},
        {Fault::Item_Overrun, Check_Status::Bad_Answer, added_text::Diag_Item_Overrun},
        {Fault::Header_Overrun, Check_Status::Bad_Answer, added_text::Diag_Answer_Length},
        {Fault::Write_Ack, Check_Status::Bad_Answer, added_text::Diag_Answer_Function},
        {Fault::Other_Reference, Check_Status::Bad_Answer, added_text::Diag_Answer_Ref},
        {Fault::Count_Lies, Check_Status::Bad_Answer, added_text::Diag_Answer_Count},
        {Fault::Bit_Transport, Check_Status::Bad_Answer, added_text::Diag_Item_Transport},
        // Each fragment inside the time-out, the whole answer far beyond it.
        {Fault::Drip_Fragments, Check_Status::Timeout, added_text::Diag_Read_Timeout},
        {Fault::Mute_Read, Check_Status::Timeout, added_text::Diag_Read_Timeout},
        {Fault::Close_At_Connect, Check_Status::Refused, added_text::Diag_Rack_Slot_Refused},
        {Fault::Reset_At_Connect, Check_Status::Refused, added_text::Diag_Rack_Slot_Refused},
        {Fault::Refuse_At_Connect, Check_Status::Refused, added_text::Diag_Rack_Slot_Refused},
        {Fault::Garbage_At_Connect, Check_Status::Bad_Answer, added_text::Diag_Connect_Garbage},
        {Fault::Close_At_Setup, Check_Status::Dropped, added_text::Diag_Setup_Dropped},
        {Fault::Long_Setup, Check_Status::Bad_Answer, added_text::Diag_Setup_Bad},
        {Fault::Close_Mid_Read, Check_Status::Dropped, added_text::Diag_Connection_Lost},
        {Fault::Reset_Mid_Read, Check_Status::Dropped, added_text::Diag_Connection_Lost},
    };
    for (const Case& c : cases) {
        Bad_Plc plc(c.fault);
        // A close or reset is named, not waited out: with a long time-out a
        // wrong "timeout" would show as such.
        const bool closes = c.status == Check_Status::Refused || c.status == Check_Status::Dropped;
        const Row_Result r = Check_One(plc.Port(), closes ? 30000 : 1000);
        const int fault = static_cast<int>(c.fault);
        EXPECT_EQ(r.status, c.status) << "fault " << fault << " " << r.diagnosis.text << r.diagnosis.detail;
        EXPECT_EQ(r.diagnosis.text, c.text) << "fault " << fault;
        if (c.status == Check_Status::Ok) {
            EXPECT_EQ(r.value.text, "4660") << "fault " << fault;
        } else {
            EXPECT_TRUE(r.value.text.empty()) << "fault " << fault;
        }
    }
}

TEST(BadPlc, CancelDropsTheConnectionAtOnce) {
    Bad_Plc plc(Fault::Mute_Read);
    Check_Options o;
    o.connect_timeout_ms = o.read_timeout_ms = 60000;
    Plc_Check check(Plan_Check(One_Word(plc.Port())), Make_Snap7_Link, o);
    check.Start({});
    ASSERT_TRUE(plc.Read_Seen(std::chrono::seconds(10)));
    check.Cancel();
    // Long before the read's minute is over, the PLC sees the close.
    EXPECT_TRUE(plc.Read_Then_Closed(std::chrono::seconds(10)));
    check.Wait();
}

#ifndef _WIN32
double Process_Cpu_Seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}
#endif

TEST(PlcSimIdle, NoModeSpinsAfterAClientCameAndWent) {
#ifdef _WIN32
    GTEST_SKIP() << "the process's processor time is read through getrusage";
#else
    for (const Sim_Mode mode : {Sim_Mode::Serve, Sim_Mode::Protected, Sim_Mode::Mute, Sim_Mode::Drop}) {
        Plc_Sim sim;
        std::string error;
        ASSERT_TRUE(sim.Start(Read_Sim_Layout("DB 1 4\n"), Loopback, 0, mode, error)) << error;
        Check_One(sim.Port(), 300);
        const double before = Process_Cpu_Seconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        // A loop on the closed socket took most of a core; waiting costs
        // next to nothing.
        EXPECT_LT(Process_Cpu_Seconds() - before, 0.2) << "mode " << static_cast<int>(mode);
    }
#endif
}

}  // namespace
}  // namespace ks
