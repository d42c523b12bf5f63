#pragma once
// A simulated S7 PLC for tests, training and demos (keystrel-plcsim): the
// areas and data blocks of a small file served by snap7's server, or a PLC
// that refuses every read as a protected S7-1200/1500 does, drops every
// connection, or never answers.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// One area: its S7 code (s7area), the block number for a DB, its bytes.
struct Sim_Area {
    int area = 0;
    int number = 0;
    std::vector<uint8_t> bytes;
};

// The file: one area a line, "AREA NUMBER SIZE [BYTE ...]": AREA is DB, I
// (or E), Q (or A) or M; NUMBER counts for DB only; SIZE 1 to 65536 bytes;
// then the first bytes in hexadecimal (the rest are 0). Blank lines and
// lines from # on are left out. Each line that cannot be read is a fault.
struct Sim_Layout {
    std::vector<Sim_Area> areas;
    std::vector<std::string> faults;
};
Sim_Layout Read_Sim_Layout(std::string_view text);

enum class Sim_Mode {
    Serve,      // answers reads from the areas
    Protected,  // refuses every read: error class 0x81, code 0x04 (no PUT/GET)
    Drop,       // answers the connect request with a disconnect and closes
    Mute,       // takes connections and never answers
};

// The protected PLC's answer to one whole TPKT packet: a connect confirm to
// a connect request, the PDU agreed to a setup job, "function not
// permitted" to every other job; empty to a packet that is none of these.
std::vector<uint8_t> Protected_Answer(const std::vector<uint8_t>& packet, uint16_t pdu_length = 480);

class Plc_Sim {
public:
    Plc_Sim();
    ~Plc_Sim();
    Plc_Sim(const Plc_Sim&) = delete;
    Plc_Sim& operator=(const Plc_Sim&) = delete;

    // Serves on `address` and `port` (0: a free port); false and `error`
    // when it cannot.
    bool Start(const Sim_Layout& layout, const std::string& address, uint16_t port, Sim_Mode mode,
               std::string& error);
    uint16_t Port() const;
    // Changes bytes of an area while it is served (tests, demos).
    bool Poke(int area, int number, int start, const std::vector<uint8_t>& bytes);
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ks
