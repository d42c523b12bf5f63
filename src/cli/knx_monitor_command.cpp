// "knx-monitor": the group telegrams on the bus through a KNXnet/IP
// interface, one line each as they come, read by the project's rules.
#include <atomic>
#include <chrono>
#include <iostream>
#include <mutex>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/knx_online.h"
#include "core/text_util.h"
#include "knxnet/monitor.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "knx-monitor";

int Run(const std::vector<std::string>& args) {
    // --interface, --project and --seconds take a value (the true), while --json is a plain flag.
    const std::optional<Arguments> parsed = Parse_Arguments(
        kName, args, {{"--interface", true}, {"--project", true}, {"--seconds", true}, {"--json"}});
    if (!parsed) return Exit_Usage;
    // No positional is accepted; a bare folder gets the hint to use --project.
    if (!parsed->positional.empty()) {
        Print_Error(kName,
                    "no PROJECT_DIR here: name it with --project (see keystrel-cli knx-monitor --help)");
        return Exit_Usage;
    }
    // Interface_Option reports its own error, so a missing endpoint only needs to return 2 here.
    const std::optional<knxnet::Endpoint> server = Interface_Option(kName, *parsed);
    if (!server) return Exit_Usage;
    std::optional<int> seconds;
    if (parsed->Has("--seconds")) {
        const std::optional<int32_t> n = Int_Value_Opt(parsed->Value("--seconds"));
        // --seconds must parse as an int32 of at least 1, so "0", "-3" and "abc" are usage errors.
        if (!n || *n < 1) {
            Print_Error(kName, "--seconds needs a whole number of seconds from 1 on");
            return Exit_Usage;
        }
        seconds = *n;
    }
    // Without --project the index stays default-constructed, and Describe gets it as is.
    knxnet::Rule_Index rules;
    if (parsed->Has("--project")) {
        std::optional<knxnet::Rule_Index> r = Project_Rules(kName, parsed->Value("--project"));
        // Project_Rules prints its own reason; an unreadable project gives 1, not 2.
        if (!r) return Exit_Failure;
        rules = std::move(*r);
    }
    const bool json = parsed->Has("--json");

    // watch is declared before client, so client is destroyed first and never outlives the events
    // channel it was given.
    Link_Watch watch;
    knxnet::Knx_Client client(*server, watch.Events());
    // Kept alive across the loop and the Join; the loop polls Interrupt_Watch::Pressed().
    const Interrupt_Watch interrupt;
    // Without --seconds, until is just the current time and is never compared, because the loop
    // tests seconds first.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds.value_or(0));
    // The loop ends on Ctrl+C, on a closed link, or when the optional deadline passes.
    while (!Interrupt_Watch::Pressed() && !watch.Closed() &&
           (!seconds || std::chrono::steady_clock::now() < until)) {
        // Waits at most 100 ms, so Ctrl+C and the deadline are noticed within about a tenth of a
        // second even on a quiet bus.
        watch.inbox.Wait_Until(std::chrono::steady_clock::now() + std::chrono::milliseconds(100));
        // Take_All empties the inbox, and each telegram is described against the rules and printed
        // either as JSON or as an escaped line.
        for (const knxnet::Bus_Telegram& b : watch.inbox.Take_All()) {
            const knxnet::Monitor_Entry e = knxnet::Describe(b, rules);
            std::cout << (json ? knxnet::Monitor_Json(e)
                               : Escape_Line(knxnet::Monitor_Line(e, English_Texts())))
                      << "\n";
        }
        // Flushed every round so piped output shows telegrams as they arrive.
        std::cout.flush();
    }
    // Join comes before the last Take_All, so whatever the client delivered while ending is still
    // printed below.
    client.Join();
    // Telegrams that arrived while the tunnel closed.
    for (const knxnet::Bus_Telegram& b : watch.inbox.Take_All()) {
        const knxnet::Monitor_Entry e = knxnet::Describe(b, rules);
        std::cout << (json ? knxnet::Monitor_Json(e) : Escape_Line(knxnet::Monitor_Line(e, English_Texts())))
                  << "\n";
    }
    std::cout.flush();
    // Report, given the command name, decides the exit code: true gives 0 and false gives 1.
    return watch.Report(kName) ? Exit_Ok : Exit_Failure;
}

}  // namespace

// The help is a literal, so the string_view points at static storage.
const Command Knx_Monitor_Command = {
    kName,
    "print the group telegrams on the KNX bus through a KNXnet/IP interface",
    "Usage: keystrel-cli knx-monitor --interface IP[:PORT] [--project DIR]\n"
    "                                [--seconds N] [--json]\n"
    "\n"
    "Opens a KNXnet/IP tunnel to the interface at IP (port 3671 unless\n"
    "given) and prints every telegram the bus carries, one line each, as it\n"
    "arrives, until N seconds have passed (with --seconds) or until Ctrl+C.\n"
    "Only listens: nothing is sent to the bus.\n"
    "\n"
    "With --project, the destination of each telegram is looked up among the\n"
    "enabled rules of the project's KNX_SetAccess.xml; the first rule naming\n"
    "it reads the value as its Bit_Mode, Length and Format describe it, and\n"
    "its row and mnemonic are printed with it. A rule with a datapoint type\n"
    "(its DPT) shows the value as a device reads it, with the unit: \"21.5 °C\"\n"
    "(data the type does not decode: as the rule reads them).\n"
    "\n"
    "A line: time, source, destination, service, data bytes, and \"= VALUE\n"
    "(row N: MNEMONIC)\" for a project's address. With --json, one JSON object\n"
    "per line per telegram: \"time\" (local, ISO 8601 with milliseconds),\n"
    "\"source\" (\"1.1.5\"), \"destination\" (\"1/2/3\"), \"service\" (\"write\",\n"
    "\"read\", \"response\", or \"other\" for any other service), \"data\" (hex),\n"
    "\"value\" (decoded by the project's rule for that destination, else null),\n"
    "\"dpt\", \"unit\" and \"decoded\" (the rule's datapoint type, its unit and\n"
    "the value a device decodes with it: a number, or a string for times,\n"
    "dates, texts and several fields; each null where there is none) and\n"
    "\"row\" (that rule's row, else null). A confirmation from the\n"
    "interface of a telegram sent through this tunnel adds \"confirmed\": true\n"
    "when the bus took it, false when it did not (the line for people then\n"
    "ends in \"not delivered\").\n"
    "\n"
    "When the interface answers with something that is not KNXnet/IP, or\n"
    "numbers its telegrams with a gap (telegrams would be lost unseen), the\n"
    "tunnel is ended and the reason printed, as for a lost connection.\n"
    "\n"
    "Exit status: 0 the monitor ran and closed the tunnel; 1 the interface\n"
    "could not be reached or the connection was lost (the reason on\n"
    "standard error), or the project cannot be read; 2 wrong arguments.\n",
    &Run,
};

}  // namespace ks::cli
