/*
 * Provides a fake S7 PLC on a loopback port for client tests. The constructor starts a thread that
 * accepts one connection at a time and runs Session on it. Session answers the connect request and
 * the setup with Protected_Answer, then replies to each read request, with each step altered
 * according to the chosen Fault. Tests block in Read_Seen or Read_Then_Closed on the condition
 * variable that Note signals when it sets read_seen_ or client_closed_. The destructor sets stop_,
 * which ends the 50 ms polling reads and the accept loop, and then joins the thread.
 */
#include "support/bad_plc.h"

#include <algorithm>
#include <string>

#include "online/plc_sim.h"

namespace ks::test {

namespace {

const char* const Loopback = "127.0.0.1";

// One TPKT with a COTP data header around `s7` (the last fragment when
// `last`).
std::vector<uint8_t> Tpkt(const std::vector<uint8_t>& s7, bool last = true) {
    // Sized at once: GCC 12 sees a false overflow in an insert after a
    // short list (-Warray-bounds).
    std::vector<uint8_t> p(7 + s7.size());
    // Bytes 2 and 3 hold the whole packet length, header included, high byte first. For example,
    // an 18-byte S7 part gives 25, so p[2] is 0 and p[3] is 25. Byte 1 stays zero from the sized
    // constructor.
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
    // Request bytes 11 and 12 are echoed into the answer; Other_Reference adds one to the low byte
    // (255 wraps to 0), so the echo no longer matches.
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
    // Header_Overrun claims 40 more data bytes than actually follow.
    if (f == Fault::Header_Overrun) data_len += 40;
    std::vector<uint8_t> s7 = {0x32,   0x03, 0x00,     0x00, ref_hi,
                               ref_lo, 0x00, 0x02,     0x00, static_cast<uint8_t>(data_len),
                               0x00,   0x00, function, count};
    s7.insert(s7.end(), item.begin(), item.end());
    return s7;
}

bool Send(Tcp_Connection& c, const std::vector<uint8_t>& b) { return c.Write(b.data(), b.size()); }

void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace

Bad_Plc::Bad_Plc(Fault f) : fault_(f) {
    std::string error;
    // Port 0 takes any free port; Port() returns the port given, or 0 when listening failed.
    listener_ = Listen_Tcp(Loopback, 0, error);
    if (!listener_) return;
    thread_ = std::thread([this] {
        while (!stop_) {
            // Each Accept waits at most 50 ms, so the loop sees stop_ soon after the destructor
            // sets it.
            std::unique_ptr<Tcp_Connection> c = listener_->Accept(50);
            if (c) Session(*c);
        }
    });
}

Bad_Plc::~Bad_Plc() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
}

int Bad_Plc::Port() const { return listener_ ? listener_->Port() : 0; }

bool Bad_Plc::Read_Seen(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_);
    // The predicate is checked before waiting and after each wake, so a flag set earlier returns
    // true at once.
    return changed_.wait_for(lock, limit, [this] { return read_seen_; });
}

bool Bad_Plc::Read_Then_Closed(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(m_);
    return changed_.wait_for(lock, limit, [this] { return read_seen_ && client_closed_; });
}

void Bad_Plc::Note(bool& flag) {
    std::lock_guard<std::mutex> lock(m_);
    flag = true;
    changed_.notify_all();
}

// A whole TPKT packet, or empty when the client closed or Stop came.
std::vector<uint8_t> Bad_Plc::Packet(Tcp_Connection& c) {
    uint8_t head[4];
    Tcp_Read got = Tcp_Read::Timed_Out;
    // Polls in 50 ms slices so that stop_ can end a wait on a client that sends nothing.
    while (!stop_ && (got = c.Read(head, 4, 50)) == Tcp_Read::Timed_Out) {
    }
    if (got != Tcp_Read::Done) {
        if (got == Tcp_Read::Closed) Note(client_closed_);
        return {};
    }
    std::vector<uint8_t> p(head, head + 4);
    // The length in bytes 2 and 3 counts the 4 header bytes already read. Anything below the 7
    // bytes that Tpkt writes ends the session, and the remainder gets up to 2000 ms to arrive.
    p.resize(static_cast<size_t>((head[2] << 8) | head[3]));
    if (p.size() < 7 || c.Read(p.data() + 4, p.size() - 4, 2000) != Tcp_Read::Done) return {};
    return p;
}

void Bad_Plc::Session(Tcp_Connection& c) {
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
            // Refuses the connection with a short packet that echoes bytes 8 and 9 of the request.
            Send(c, {3, 0, 0, 11, 6, 0x80, cr[8], cr[9], 0, 1, 0x80});
            return;
        case Fault::Garbage_At_Connect: {
            const std::string no = "HTTP/1.1 400 Bad Request\r\n\r\n";
            Send(c, std::vector<uint8_t>(no.begin(), no.end()));
            Packet(c);  // until the client goes
            return;
        }
        default:
            // Every other fault accepts the connection.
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
        // Appends two zero bytes and updates the low length byte to match, so the packet stays
        // self-consistent but carries two extra bytes.
        agreed.insert(agreed.end(), {0, 0});
        agreed[3] = static_cast<uint8_t>(agreed.size());
    }
    Send(c, agreed);
    for (;;) {
        const std::vector<uint8_t> read = Packet(c);
        // Anything under 19 bytes, including the empty result on close, ends the session;
        // Read_Answer reads up to byte 12 of the request.
        if (read.size() < 19) return;
        Note(read_seen_);
        const std::vector<uint8_t> s7 = Read_Answer(read, fault_);
        switch (fault_) {
            // No answer is sent, and the loop waits for the next request.
            case Fault::Mute_Read:
                break;
            case Fault::Fragments:
            case Fault::Drip_Fragments:
                // Splits the S7 answer into 5-byte pieces, each in its own packet, with only the
                // last one flagged; for example, 20 bytes go out as four packets. Drip_Fragments
                // waits 600 ms before every piece after the first.
                for (size_t at = 0, n = 0; at < s7.size(); at += 5, ++n) {
                    if (fault_ == Fault::Drip_Fragments && n > 0) Pause(600);
                    const size_t end = std::min(s7.size(), at + 5);
                    Send(c, Tpkt({s7.begin() + static_cast<long>(at), s7.begin() + static_cast<long>(end)},
                                 end == s7.size()));
                }
                break;
            case Fault::Close_Mid_Read:
            case Fault::Reset_Mid_Read: {
                const std::vector<uint8_t> whole = Tpkt(s7);
                // Sends only the first 12 bytes of the packet and then returns, so the answer is
                // never completed; Reset_Mid_Read resets the connection first.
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

}  // namespace ks::test
