// keystrel-plcsim: a simulated S7 PLC for tests, training and demos.
#include <atomic>
#include <chrono>
#include <csignal>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "core/text_util.h"
#include "online/plc_sim.h"
#include "platform/console.h"

namespace {

// Set by On_Signal or by the standard-input thread, and polled by main every 100 ms; it is atomic
// because it is written outside the main thread's flow.
std::atomic<bool> g_stop{false};

// Only stores the flag, so the handler does no input or output; main notices within 100 ms and
// stops the simulator.
extern "C" void On_Signal(int) { g_stop = true; }

// Printed to standard output for --help, and to standard error after an unexpected argument.
constexpr const char* Usage =
    "Usage: keystrel-plcsim [--address IP] [--port N] [--protected | --drop | --mute] [FILE]\n"
    "\n"
    "Serves the areas and data blocks of FILE over S7comm (snap7's server) until\n"
    "it is stopped (Ctrl+C, or end of standard input with --until-eof). FILE: one\n"
    "area a line, \"AREA NUMBER SIZE [BYTE ...]\": AREA is DB, I (or E), Q (or A)\n"
    "or M; NUMBER counts for DB only; SIZE in bytes; then the first bytes in\n"
    "hexadecimal, the rest 0. # starts a comment. Example:\n"
    "\n"
    "  DB 20 16 12 34   # DB20.DBW0 holds 4660\n"
    "  M 0 64\n"
    "\n"
    "--address IP   the address to serve on (default 127.0.0.1)\n"
    "--port N       the port (default 102; 0 takes a free one); the port used is\n"
    "               printed as \"listening on IP:PORT\"\n"
    "--protected    refuses every read with error class 0x81 code 0x04 (function\n"
    "               not permitted), as an S7-1200/1500 without PUT/GET permission\n"
    "--drop         answers every connect request with a disconnect, as a PLC\n"
    "               refusing the rack and slot or the TSAP\n"
    "--mute         takes connections and never answers\n"
    "--until-eof    ends when standard input ends\n";

}  // namespace

// Exits with 0 after --help or a normal stop, 2 for a bad argument or port, and 1 when the file
// cannot be read, holds faults, or the simulator cannot start.
int main(int argc, char** argv) {
    ks::Use_Plain_Standard_Streams();
    const std::vector<std::string> args = ks::Program_Arguments(argc, argv);
    std::string address = "127.0.0.1", file;
    int port = 102;
    bool until_eof = false;
    ks::Sim_Mode mode = ks::Sim_Mode::Serve;
    // Of --protected, --drop and --mute, the last one given wins.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << Usage;
            return 0;
        }
        // --address and --port count only with a value after them; as the last argument they fall
        // through to the unexpected-argument error.
        if ((a == "--address" || a == "--port") && i + 1 < args.size()) {
            if (a == "--address")
                address = args[++i];
            else
                port = ks::Int_Value(args[++i], -1);
        } else if (a == "--protected")
            mode = ks::Sim_Mode::Protected;
        else if (a == "--drop")
            mode = ks::Sim_Mode::Drop;
        else if (a == "--mute")
            mode = ks::Sim_Mode::Mute;
        else if (a == "--until-eof")
            until_eof = true;
        else if (!a.empty() && a[0] != '-' && file.empty())
            file = a;
        else {
            // Reached by unknown options, a second FILE, or an option given without its value.
            std::cerr << "keystrel-plcsim: unexpected argument \"" << a << "\"\n" << Usage;
            return 2;
        }
    }
    // Checked before the cast to uint16_t below, which would turn 70000 into 4464; a port of -1,
    // the fallback passed to Int_Value, fails here too.
    if (port < 0 || port > 65535) {
        std::cerr << "keystrel-plcsim: the port must be 0 to 65535\n";
        return 2;
    }
    // Without FILE, a default Sim_Layout is served.
    ks::Sim_Layout layout;
    if (!file.empty()) {
        const std::optional<std::string> text = ks::Read_File(file);
        if (!text) {
            std::cerr << "keystrel-plcsim: cannot read \"" << file << "\"\n";
            return 1;
        }
        layout = ks::Read_Sim_Layout(*text);
        // All faults are printed before exiting, each one named with the file.
        for (const std::string& f : layout.faults)
            std::cerr << "keystrel-plcsim: " << file << ", " << f << "\n";
        if (!layout.faults.empty()) return 1;
    }
    ks::Plc_Sim sim;
    std::string error;
    if (!sim.Start(layout, address, static_cast<uint16_t>(port), mode, error)) {
        std::cerr << "keystrel-plcsim: cannot serve on " << address << ":" << port << ": " << error << "\n";
        return 1;
    }
    // Prints sim.Port() rather than port, so with --port 0 the line shows the port the system
    // chose; endl flushes it for a reader on a pipe.
    std::cout << "listening on " << address << ":" << sim.Port() << std::endl;
    // The handlers are installed only once the server is up.
    std::signal(SIGINT, On_Signal);
    std::signal(SIGTERM, On_Signal);
    if (until_eof) {
        // Lines read are discarded, since only the end of input matters; the thread is detached
        // because getline may block until the program ends.
        std::thread([] {
            std::string line;
            while (std::getline(std::cin, line)) {
            }
            g_stop = true;
        }).detach();
    }
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sim.Stop();
    return 0;
}
