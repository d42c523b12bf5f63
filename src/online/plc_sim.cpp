/*
 * Runs a simulated S7 PLC and reads the text layout it serves. Read_Sim_Layout turns the text into
 * areas and per-line faults. In Serve mode, Start hands copies of those areas to snap7's server,
 * which reads and writes their bytes in place, and Poke changes them under the server's area lock.
 * In the other modes, Start opens its own listener: an acceptor thread hands each connection to a
 * session thread, which answers whole TPKT packets through Protected_Answer, with a disconnect, or
 * not at all. Stop, which Start and the destructor also run, ends those threads before closing the
 * listener and the server.
 */
#include "online/plc_sim.h"

#include "online/snap7_api.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <list>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/text_util.h"
#include "online/s7_link.h"
#include "platform/tcp_server.h"

namespace ks {

namespace {

// snap7's server parameter and area numbers (s7_types.h, s7_server.h).
constexpr int Param_Local_Port = 1;
constexpr int Srv_Area_PE = 0, Srv_Area_PA = 1, Srv_Area_MK = 2, Srv_Area_DB = 5;

// Any code other than I, Q or M is registered as a data block, including s7area::P.
int Server_Area(int area) {
    switch (area) {
        case s7area::I:
            return Srv_Area_PE;
        case s7area::Q:
            return Srv_Area_PA;
        case s7area::M:
            return Srv_Area_MK;
        default:
            return Srv_Area_DB;
    }
}

// Takes one or two hexadecimal digits in either case: "1F" gives 1 shifted by 4, or'd with 15,
// which is 0x1F, and "7" gives 0x07. An empty word, three or more digits or any other character is
// refused, and `b` is then left as it was.
bool Hex_Byte(const std::string& s, uint8_t& b) {
    if (s.empty() || s.size() > 2) return false;
    unsigned v = 0;
    for (const char c : s) {
        v <<= 4;
        if (c >= '0' && c <= '9')
            v |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            v |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            v |= static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
    }
    b = static_cast<uint8_t>(v);
    return true;
}

}  // namespace

// Never stops on a bad line: each one adds one fault carrying its line number and is skipped, so
// the areas returned are the lines that read cleanly. For example, "DB 5 10 01 ff" gives DB 5 of
// 10 bytes starting 0x01 0xFF, with the other eight 0.
Sim_Layout Read_Sim_Layout(std::string_view text) {
    Sim_Layout out;
    std::istringstream in{std::string(text)};
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Everything from the first # on is dropped before splitting, so a line that is only a
        // comment ends up empty and is skipped.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string x; words >> x;) w.push_back(x);
        if (w.empty()) continue;
        const auto fault = [&](const std::string& why) {
            out.faults.push_back("line " + std::to_string(n) + ": " + why);
        };
        const std::string kind = Upper_Ascii(w[0]);
        Sim_Area a;
        if (kind == "DB")
            a.area = s7area::DB;
        else if (kind == "I" || kind == "E")
            a.area = s7area::I;
        else if (kind == "Q" || kind == "A")
            a.area = s7area::Q;
        else if (kind == "M")
            a.area = s7area::M;
        else {
            fault("the area must be DB, I, Q or M: " + w[0]);
            continue;
        }
        // A missing number or size counts as -1, which the range checks below reject.
        const int32_t number = w.size() > 1 ? Int_Value(w[1], -1) : -1;
        const int32_t size = w.size() > 2 ? Int_Value(w[2], -1) : -1;
        if (number < 0 || number > 65535) {
            fault("the number must be 0 to 65535");
            continue;
        }
        if (size < 1 || size > 65536) {
            fault("the size must be 1 to 65536 bytes");
            continue;
        }
        // Words after the third are the initial bytes. The size check above guarantees at least
        // three words, so the subtraction cannot wrap. "DB 1 2 00 00 00" gives three bytes for two
        // and is refused.
        if (w.size() - 3 > static_cast<size_t>(size)) {
            fault("more bytes than the size");
            continue;
        }
        // Only a DB keeps its number; I, Q and M are stored as 0, so "M 3 4" and "M 7 4" collide
        // in the duplicate check below.
        a.number = a.area == s7area::DB ? number : 0;
        a.bytes.assign(static_cast<size_t>(size), 0);
        bool ok = true;
        for (size_t i = 3; i < w.size() && ok; ++i)
            if (!Hex_Byte(w[i], a.bytes[i - 3])) {
                fault("not a byte in hexadecimal: " + w[i]);
                ok = false;
            }
        if (!ok) continue;
        const bool twice = std::any_of(out.areas.begin(), out.areas.end(), [&](const Sim_Area& b) {
            return b.area == a.area && b.number == a.number;
        });
        if (twice) {
            fault("the area is declared twice");
            continue;
        }
        out.areas.push_back(std::move(a));
    }
    return out;
}

// Byte 0 must be TPKT version 3 and byte 5 holds the COTP PDU type. A packet shorter than 7 bytes
// or of another version gets no answer.
std::vector<uint8_t> Protected_Answer(const std::vector<uint8_t>& p, uint16_t pdu_length) {
    if (p.size() < 7 || p[0] != 3) return {};
    if (p[5] == 0xE0) {
        // Connect confirm: the request's parameters, its reference returned.
        std::vector<uint8_t> a = p;
        // The destination reference takes the request's source reference from bytes 8 and 9, and
        // this end's own reference is fixed at 1.
        a[5] = 0xD0;
        if (a.size() >= 10) {
            a[6] = p[8];
            a[7] = p[9];
            a[8] = 0x00;
            a[9] = 0x01;
        }
        return a;
    }
    // Only data transfers (0xF0) carrying an S7 header (0x32 at byte 7) are answered. The function
    // code is byte 17, or 0 when the packet ends before it.
    if (p[5] != 0xF0 || p.size() < 17 || p[7] != 0x32) return {};
    const uint8_t function = p.size() > 17 ? p[17] : 0;
    // The request's PDU reference from bytes 11 and 12 is echoed so that the client can match the
    // answer to its request.
    std::vector<uint8_t> s7 = {0x32, 0x03, 0x00, 0x00, p[11], p[12]};
    // A job (byte 8 is 0x01) counts as a setup only if it has the 25 bytes that hold the asked PDU
    // length in bytes 23 and 24.
    if (p[8] == 0x01 && function == 0xF0 && p.size() >= 25) {
        // Setup communication: the PDU length agreed to.
        const uint16_t asked = static_cast<uint16_t>((p[23] << 8) | p[24]);
        // The smaller value wins: a client asking 960 against the default 480 is told 480, and one
        // asking 240 gets 240.
        const uint16_t agreed = std::min(asked, pdu_length);
        s7.insert(s7.end(), {0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x00, p[19], p[20], p[21], p[22],
                             static_cast<uint8_t>(agreed >> 8), static_cast<uint8_t>(agreed & 0xFF)});
    } else {
        // Every other job: error class 0x81 (application relationship),
        // code 0x04 (function not permitted in this state), as a CPU
        // without PUT/GET permission answers.
        s7.insert(s7.end(), {0x00, 0x02, 0x00, 0x00, 0x81, 0x04, function, 0x00});
    }
    // The TPKT and COTP headers go in front, and the total length is written big-endian into bytes
    // 2 and 3. The setup answer is 7 + 20 = 27 bytes; every refusal is 7 + 14 = 21.
    std::vector<uint8_t> a = {0x03, 0x00, 0x00, 0x00, 0x02, 0xF0, 0x80};
    a.insert(a.end(), s7.begin(), s7.end());
    a[2] = static_cast<uint8_t>(a.size() >> 8);
    a[3] = static_cast<uint8_t>(a.size() & 0xFF);
    return a;
}

// State shared with the acceptor and session threads. Each of those threads polls `stop`, and
// `sessions` is only touched with `m` held.
struct Plc_Sim::Impl {
    // In Serve mode the server holds pointers into these byte vectors, so they must keep their
    // size while it runs.
    std::vector<Sim_Area> areas;
    S7Object server = 0;
    std::unique_ptr<Tcp_Listener> listener;
    std::atomic<bool> stop{false};
    std::thread acceptor;
    std::mutex m;
    std::list<std::thread> sessions;
    uint16_t port = 0;

    void Session(std::unique_ptr<Tcp_Connection> c, Sim_Mode mode) {
        while (!stop) {
            uint8_t head[4];
            // Waits on the socket a slice at a time, to see Stop; a client
            // that went away ends the session (looping on its closed socket
            // would take a core).
            const Tcp_Read got = c->Read(head, 4, 100);
            if (got == Tcp_Read::Timed_Out) continue;
            if (got == Tcp_Read::Closed) return;
            // The TPKT length counts the whole packet, these four bytes included: 00 1A means 26
            // bytes, with 22 still to read.
            const size_t len = static_cast<size_t>((head[2] << 8) | head[3]);
            // A length below the shortest header or above 4096 ends the session, rather than
            // allocating that much or waiting for it.
            if (len < 7 || len > 4096) return;
            std::vector<uint8_t> packet(head, head + 4);
            packet.resize(len);
            if (c->Read(packet.data() + 4, len - 4, 2000) != Tcp_Read::Done) return;
            if (mode == Sim_Mode::Mute) continue;
            if (mode == Sim_Mode::Drop) {
                // A disconnect request in answer to the connect request,
                // then the connection closed: a CPU that takes no partner
                // at this rack and slot (TSAP).
                if (packet[5] == 0xE0 && packet.size() >= 10) {
                    // An 11-byte disconnect request whose destination reference is the request's
                    // source reference. A first packet that is not a connect request gets no reply
                    // before the close.
                    const std::vector<uint8_t> dr = {3, 0, 0, 11, 6, 0x80, packet[8], packet[9], 0, 1, 0x80};
                    c->Write(dr.data(), dr.size());
                }
                return;
            }
            const std::vector<uint8_t> a = Protected_Answer(packet);
            if (a.empty() || !c->Write(a.data(), a.size())) return;
        }
    }
};

Plc_Sim::Plc_Sim() : impl_(std::make_unique<Impl>()) {}

Plc_Sim::~Plc_Sim() { Stop(); }

bool Plc_Sim::Start(const Sim_Layout& layout, const std::string& address, uint16_t port, Sim_Mode mode,
                    std::string& error) {
    // Stopping first allows Start to be called again on a running simulator. The flag Stop leaves
    // set is then cleared so that the new threads run.
    Stop();
    impl_->stop = false;
    if (mode != Sim_Mode::Serve) {
        impl_->listener = Listen_Tcp(address, port, error);
        if (!impl_->listener) return false;
        impl_->port = impl_->listener->Port();
        // The acceptor polls every 100 ms so that it sees `stop`. Each connection gets its own
        // session thread, which stays in `sessions` until Stop joins it.
        impl_->acceptor = std::thread([this, mode] {
            while (!impl_->stop) {
                std::unique_ptr<Tcp_Connection> c = impl_->listener->Accept(100);
                if (!c) continue;
                std::lock_guard<std::mutex> lock(impl_->m);
                impl_->sessions.emplace_back(
                    [this, mode, conn = std::move(c)]() mutable { impl_->Session(std::move(conn), mode); });
            }
        });
        return true;
    }
    impl_->areas = layout.areas;
    // Port 0 is replaced by a free port found beforehand, and that number is what Port reports.
    if (port == 0) port = Free_Tcp_Port(address);
    impl_->port = port;
    impl_->server = Srv_Create();
    Srv_SetParam(impl_->server, Param_Local_Port, &port);
    // Each area's own buffer is registered, so client reads see Poke's changes directly.
    for (Sim_Area& a : impl_->areas)
        Srv_RegisterArea(impl_->server, Server_Area(a.area), static_cast<uint16_t>(a.number), a.bytes.data(),
                         static_cast<int>(a.bytes.size()));
    const int r = Srv_StartTo(impl_->server, address.c_str());
    // On failure the server is destroyed and reset to 0, so a later Stop or Poke leaves it alone.
    if (r != 0) {
        char text[256] = {};
        Srv_ErrorText(r, text, sizeof text);
        error = text;
        Srv_Destroy(impl_->server);
        impl_->server = 0;
        return false;
    }
    return true;
}

uint16_t Plc_Sim::Port() const { return impl_->port; }

// Returns false when no area matches or the bytes do not fit. On a 4-byte area, start 2 with 3
// bytes needs 5 and is refused, while start 1 with 3 bytes fits.
bool Plc_Sim::Poke(int area, int number, int start, const std::vector<uint8_t>& bytes) {
    for (Sim_Area& a : impl_->areas) {
        if (a.area != area || a.number != (area == s7area::DB ? number : 0)) continue;
        if (start < 0 || static_cast<size_t>(start) + bytes.size() > a.bytes.size()) return false;
        const int code = Server_Area(area);
        // The area is locked in the server during the copy so that a client read does not see half
        // the bytes. Without a running server the copy is made unlocked.
        if (impl_->server) Srv_LockArea(impl_->server, code, static_cast<uint16_t>(a.number));
        std::copy(bytes.begin(), bytes.end(), a.bytes.begin() + start);
        if (impl_->server) Srv_UnlockArea(impl_->server, code, static_cast<uint16_t>(a.number));
        return true;
    }
    return false;
}

void Plc_Sim::Stop() {
    impl_->stop = true;
    // The acceptor is joined first so that no session can be added while the list is being joined.
    // Each session then ends within its 100 ms read slice, or within the 2000 ms it allows for a
    // packet's body.
    if (impl_->acceptor.joinable()) impl_->acceptor.join();
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        for (std::thread& t : impl_->sessions) t.join();
        impl_->sessions.clear();
    }
    impl_->listener.reset();
    if (impl_->server) {
        Srv_Stop(impl_->server);
        Srv_Destroy(impl_->server);
        impl_->server = 0;
    }
}

}  // namespace ks
