#pragma once
// What knx-monitor and check-knx share: the --interface option, the
// project's rules, and the state of the tunnel as the client reports it.
#include <atomic>
#include <mutex>
#include <optional>
#include <string_view>

#include "cli/arguments.h"
#include "knxnet/bus_rules.h"
#include "knxnet/knx_client.h"

namespace ks::cli {

// The endpoint of --interface IP[:PORT]; nothing (reported) when missing or
// not such an address.
std::optional<knxnet::Endpoint> Interface_Option(std::string_view command, const Arguments& args);
// The enabled group rules of the project folder's KNX_SetAccess.xml;
// nothing (reported) when the folder or the file cannot be read.
std::optional<knxnet::Rule_Index> Project_Rules(std::string_view command, const std::string& dir);

// The client's reports, kept for the command's thread.
struct Link_Watch {
    knxnet::Telegram_Inbox inbox;
    std::mutex mutex;
    bool closed = false;
    std::optional<Problem> problem;

    knxnet::Client_Events Events();
    bool Closed();
    std::optional<Problem> Last_Problem();
    // Prints the problem that ended the connection, if any; false then.
    bool Report(std::string_view command);
};

// Ctrl+C ends the monitor or the check as its own end would, with the
// tunnel closed properly; the flag says it was pressed.
class Interrupt_Watch {
public:
    Interrupt_Watch();
    ~Interrupt_Watch();
    Interrupt_Watch(const Interrupt_Watch&) = delete;
    Interrupt_Watch& operator=(const Interrupt_Watch&) = delete;
    static const std::atomic<bool>& Pressed();

private:
    void (*previous_)(int);
};

}  // namespace ks::cli
