// "check-knx": every enabled KNX rule of a project checked on the bus
// through a KNXnet/IP interface, one group read per destination address.
#include <algorithm>
#include <atomic>
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/knx_online.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "image/image_decode.h"
#include "knxnet/rule_check.h"
#include "session/project_file_id.h"
#include "settings/par_gen.h"
#include "tables/conversions.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "check-knx";

// A numeric value goes out as its raw text, unquoted; any other value becomes a JSON string; a
// missing value gives null.
std::string Value_Json(const std::optional<knxnet::Rule_Value>& v) {
    if (!v) return "null";
    return v->number ? v->text : Json_String(v->text);
}

// The text form of the answer, built from both the raw value and its typed decoding.
std::string Shown_Value(const knxnet::Check_Result& r) { return knxnet::Shown_Value(r.value, r.typed); }

// Returns Exit_Usage for argument faults, and Exit_Failure when the project cannot be read, the
// connection ends, the user interrupts, or a result is a fault.
int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed =
        Parse_Arguments(kName, args, {{"--interface", true}, {"--timeout", true}, {"--json"}});
    if (!parsed) return Exit_Usage;
    if (parsed->positional.size() != 1) {
        Print_Error(kName, "exactly one PROJECT_DIR must be given (see keystrel-cli check-knx --help)");
        return Exit_Usage;
    }
    const std::optional<knxnet::Endpoint> server = Interface_Option(kName, *parsed);
    // Interface_Option reports its own error before returning nothing.
    if (!server) return Exit_Usage;
    knxnet::Check_Options options;
    if (parsed->Has("--timeout")) {
        const std::optional<int32_t> ms = Int_Value_Opt(parsed->Value("--timeout"));
        // A missing number, 0, or 60001 is rejected; without --timeout, options.timeout keeps its
        // default.
        if (!ms || *ms < 1 || *ms > 60000) {
            Print_Error(kName, "--timeout needs milliseconds from 1 to 60000");
            return Exit_Usage;
        }
        options.timeout = std::chrono::milliseconds(*ms);
    }
    const std::string& dir = parsed->positional[0];
    std::optional<knxnet::Rule_Index> rules = Project_Rules(kName, dir);
    // No rule index means the project could not be read, which exits with 1 rather than 2.
    if (!rules) return Exit_Failure;
    // The converter answers from its own address too (its settings).
    const ParGen_Load settings = Load_ParGen(Project_File_Path(dir, Project_File_Id::ParGen));
    // The converter's own address is set only when ParGen.xml loads without problems and
    // KNX_ID_DEV is a valid device address; otherwise options.converter keeps its default.
    if (settings.problems.empty() && Check_KNX_Address(Trim_View(settings.settings.KNX_ID_DEV), false, false))
        options.converter = KNX_Device_Address_To_Word(Trim_View(settings.settings.KNX_ID_DEV));
    const bool json = parsed->Has("--json");

    const Text_List& texts = English_Texts();
    std::vector<knxnet::Check_Result> results;
    std::optional<Problem> ended;
    // With no rules no client is created, so nothing is sent; the output is "[]" or the
    // Nothing_To_Check line.
    if (!rules->Empty()) {
        Link_Watch watch;
        knxnet::Knx_Client client(*server, watch.Events());
        const Interrupt_Watch interrupt;
        ended =
            knxnet::Run_Rule_Check(client, watch.inbox, rules->Rules(), options, Interrupt_Watch::Pressed(),
                                   [&](const knxnet::Check_Result& r) { results.push_back(r); });
        // After the client is joined, its own ending reason is used only when the check itself
        // reported none.
        client.Join();
        if (!ended) ended = client.Ending();
    }
    // Results need not arrive in row order; stable_sort keeps arrival order among results of the
    // same row.
    std::stable_sort(
        results.begin(), results.end(),
        [](const knxnet::Check_Result& a, const knxnet::Check_Result& b) { return a.row < b.row; });
    if (json) {
        std::cout << "[";
        for (size_t i = 0; i < results.size(); ++i) {
            const knxnet::Check_Result& r = results[i];
            // The first object is preceded by a newline alone, and later ones by a comma and
            // newline.
            std::cout << (i ? ",\n " : "\n ") << "{\"row\":" << r.row
                      << ",\"destination\":" << Json_String(r.destination)
                      << ",\"status\":" << Json_String(knxnet::Check_Status_Name(r.status))
                      << ",\"value\":" << Value_Json(r.value) << "," << knxnet::Typed_Json(r.typed)
                      << ",\"confirmed\":"
                      << (!r.confirmed   ? "null"
                          : *r.confirmed ? "true"
                                         : "false")
                      << ",\"message\":" << Json_String(knxnet::Check_Message(r, texts)) << "}";
        }
        // An empty result list prints "[]" on one line.
        std::cout << (results.empty() ? "]\n" : "\n]\n");
    } else {
        for (const knxnet::Check_Result& r : results)
            std::cout << "row " << r.row << " " << r.destination << ": "
                      << knxnet::Check_Status_Name(r.status)
                      << (Shown_Value(r).empty() ? std::string() : " = " + Escape_Line(Shown_Value(r)))
                      << ": " << Escape_Line(knxnet::Check_Message(r, texts)) << "\n";
        if (rules->Empty()) std::cout << texts[added_text::Nothing_To_Check] << "\n";
    }
    std::cout.flush();
    // A connection problem is reported after the results, and exits with 1 even when every printed
    // result is fine.
    if (ended) {
        Print_Error(kName, Escape_Line(Problem_Text(*ended, texts)));
        return Exit_Failure;
    }
    // An interrupt also fails the run, after whatever results were gathered.
    if (Interrupt_Watch::Pressed()) {
        Print_Error(kName, texts[added_text::Knx_Check_Cancelled]);
        return Exit_Failure;
    }
    // Only when the run ended normally does the tally of results decide the exit status.
    return knxnet::Tally(results).fault ? Exit_Failure : Exit_Ok;
}

}  // namespace

// Name, one-line summary, help text and runner of the command.
const Command Check_Knx_Command = {
    kName,
    "check each KNX rule of a project on the bus through a KNXnet/IP interface",
    "Usage: keystrel-cli check-knx PROJECT_DIR --interface IP[:PORT]\n"
    "                              [--timeout MS] [--json]\n"
    "\n"
    "For each enabled rule of the project's KNX_SetAccess.xml whose\n"
    "destination is a group address, sends one GroupValueRead of that address\n"
    "through a KNXnet/IP tunnel to the interface at IP (port 3671 unless\n"
    "given) and waits MS milliseconds (default 1000) for GroupValueResponse\n"
    "telegrams. Rules sharing an address share its read. Nothing but these\n"
    "reads is sent to the bus.\n"
    "\n"
    "One line per rule, in row order: \"row N ADDRESS: STATUS = VALUE:\n"
    "MESSAGE\", where STATUS is\n"
    "  answered   a device answered; VALUE is its data read as the rule's\n"
    "             Bit_Mode, Length and Format describe them;\n"
    "  no_answer  nothing answered within the wait;\n"
    "  conflict   another device answers an address that the converter will\n"
    "             answer itself: fix it before commissioning;\n"
    "  not_checked\n"
    "             the connection to the interface ended before the rule's\n"
    "             read was done (a read not acknowledged after its repeat, the\n"
    "             interface ending the connection, no longer answering, or\n"
    "             answering with something unusable): MESSAGE says which;\n"
    "             every later rule is not checked either. Or the interface\n"
    "             confirmed the read negatively (the bus did not take it) and\n"
    "             nothing answered: nothing is known of the address.\n"
    "The converter answers reads of the addresses its rules write: a rule\n"
    "whose APCI is \"Write\" (or a raw GroupValueWrite or GroupValueResponse\n"
    "code) sends the value from the converter's data array, so the converter\n"
    "owns it. A \"Read\" rule asks another device for it. An answer from the\n"
    "rule's Source_Address or from the converter's own KNX address\n"
    "(ParGen.xml) is the converter's own and no conflict.\n"
    "\n"
    "With --json, one array with one object per rule: \"row\", \"destination\"\n"
    "(\"1/2/3\"), \"status\" (answered, no_answer, conflict or not_checked),\n"
    "\"value\" (a number, a text, or null), \"dpt\", \"unit\" and \"decoded\" (the\n"
    "rule's datapoint type, its unit and the answer's value as a device\n"
    "decodes it with that type: a number, or a string for times, dates,\n"
    "texts and several fields; each null where there is none), \"confirmed\"\n"
    "(the interface's confirmation of the read: true when the bus took it,\n"
    "false when it did not, null when none came) and \"message\". A rule with\n"
    "a datapoint type shows its value with the unit in the lines for people\n"
    "too (\"= 21.5 °C\").\n"
    "\n"
    "Exit status: 0 every rule is as it should be; 1 a conflict, no answer\n"
    "where the converter reads the address, the interface unreachable or the\n"
    "connection lost (the reason on standard error), or the project cannot\n"
    "be read; 2 wrong arguments.\n",
    &Run,
};

}  // namespace ks::cli
