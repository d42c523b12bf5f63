// keystrel-cli check-plc: every enabled S7 row read once from its PLC, with
// its value or what to change in the PLC project.
#include <iostream>
#include <mutex>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "image/image_decode.h"
#include "online/plc_check.h"
#include "online/snap7_link.h"
#include "tables/knx_table.h"
#include "tables/table_ops.h"
#include "tables/value_path.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "check-plc";

// What the bus carries of a row: "bus_row", "bus_dpt", "bus_unit",
// "bus_bytes" and "bus_value", null where there is none.
std::string Bus_Json(const std::optional<Bus_Value>& bus) {
    // An empty text counts as absent and becomes null.
    const auto text_or_null = [](const std::string& s) { return s.empty() ? "null" : Json_String(s); };
    std::string value = "null";
    // The bus value is null both without a bus match and when the match has no decoded value; a
    // number is written unquoted.
    if (bus && bus->value) value = bus->number ? *bus->value : Json_String(*bus->value);
    // With no bus match, all five fields are null.
    return "\"bus_row\": " + (bus ? std::to_string(bus->knx_row) : "null") +
           ", \"bus_dpt\": " + text_or_null(bus ? bus->dpt : "") +
           ", \"bus_unit\": " + text_or_null(bus ? bus->unit : "") +
           ", \"bus_bytes\": " + text_or_null(bus ? dpt::Hex_Text(bus->bus) : "") +
           ", \"bus_value\": " + value;
}

// Returns Exit_Usage for argument faults, and Exit_Failure for a missing folder, a damaged S7
// file, or any row that is not Ok.
int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args, {{"--json"}, {"--timeout", true}});
    if (!parsed) return Exit_Usage;
    if (parsed->positional.size() != 1) {
        Print_Error(kName, "exactly one PROJECT_DIR must be given (see keystrel-cli check-plc --help)");
        return Exit_Usage;
    }
    Check_Options options;
    if (parsed->Has("--timeout")) {
        const std::optional<int32_t> ms = Int_Value_Opt(parsed->Value("--timeout"));
        // One value sets both timeouts; "0", "600001" and non-numbers are rejected.
        if (!ms || *ms < 1 || *ms > 600000) {
            Print_Error(kName, "--timeout needs a number of milliseconds from 1 to 600000");
            return Exit_Usage;
        }
        options.connect_timeout_ms = options.read_timeout_ms = *ms;
    }
    // The ping wait is capped at 1000 ms: --timeout 300 gives 300, while --timeout 5000 gives
    // 1000.
    options.ping = System_Ping(std::min(options.connect_timeout_ms, 1000));
    const std::string& dir = parsed->positional[0];
    if (!Is_Directory(dir)) {
        Print_Not_A_Folder(kName, dir);
        return Exit_Failure;
    }
    const Text_List& texts = English_Texts();
    const S7_Load_Result load = Load_Table(S7_Protocol_File(), Join_Path(dir, S7_Protocol_File_Name));
    // A damaged S7 file stops the check, but a damaged KNX file below only drops the bus values
    // with a warning.
    if (load.Damaged()) {
        Print_Error(kName, "damaged file: " + Escape_Line(Damage_Text(load.problems, texts)));
        return Exit_Failure;
    }
    // The KNX rules say what the bus carries of each read row's value; a
    // damaged file leaves that out, not the check.
    const KNX_Load_Result knx = Load_Table(KNX_SetAccess_File(), Join_Path(dir, KNX_SetAccess_File_Name));
    if (knx.Damaged())
        Print_Error(kName, "the values on the bus are left out: damaged file: " +
                               Escape_Line(Damage_Text(knx.problems, texts)));
    // When the KNX file is damaged, a default-constructed Bus_Senders is used, so the bus columns
    // stay empty.
    const Bus_Senders senders = knx.Damaged() ? Bus_Senders() : Bus_Senders(load.table, knx.table);
    Plc_Check check(Plan_Check(load.table), Make_Snap7_Link, options);
    const Check_Plan& plan = check.Plan();
    // One slot per planned row, filled through the row index that the callback passes; the mutex
    // guards the writes made from the connection workers.
    std::vector<Row_Result> results(plan.rows.size());
    std::mutex m;
    check.Start({[&](int row, const Row_Result& r) {
                     std::lock_guard<std::mutex> lock(m);
                     results[static_cast<size_t>(row)] = r;
                 },
                 {},
                 {}});
    // Waits for every worker, so the results are read below without the lock.
    check.Wait();

    bool all_ok = true;
    std::string out = parsed->Has("--json") ? "[" : "";
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        const Check_Row& row = plan.rows[i];
        const Row_Result& r = results[i];
        // A single row that is not Ok makes the exit status 1.
        all_ok = all_ok && r.status == Check_Status::Ok;
        const std::string list = row.list == S7_List::Read ? "read" : "write";
        // A row without a connection (negative index) shows its PLC_Address from the table
        // instead; row.row counts from 1, hence the -1.
        const std::string plc =
            row.connection >= 0
                ? Plc_Name(plan.connections[static_cast<size_t>(row.connection)])
                : Trim(load.table.List(row.list)[static_cast<size_t>(row.row - 1)].PLC_Address);
        const std::string message = Result_Message(r, texts);
        const std::optional<Bus_Value> bus =
            r.status == Check_Status::Ok ? senders.Value(row.list, row.row, r.value.plc) : std::nullopt;
        if (parsed->Has("--json")) {
            std::string value = "null";
            // Value stays null unless the row is Ok.
            if (r.status == Check_Status::Ok)
                value = r.value.is_number ? r.value.text : Json_String(r.value.text);
            out += std::string(i ? "," : "") + "\n  {\"list\": \"" + list +
                   "\", \"row\": " + std::to_string(row.row) + ", \"plc\": " + Json_String(plc) +
                   ", \"address\": " + Json_String(row.address) + ", \"status\": \"" + Status_Name(r.status) +
                   "\", \"value\": " + value + ", " + Bus_Json(bus) +
                   ", \"message\": " + Json_String(message) + "}";
        } else {
            out += list + " row " + std::to_string(row.row) + " " + Escape_Line(plc) + " " +
                   (row.address.empty() ? "-" : row.address) + ": " + Status_Name(r.status);
            if (r.status == Check_Status::Ok) {
                // The read value is followed by the bytes the converter stores after swapping.
                out += ' ';
                out += Escape_Line(r.value.text);
                out += " (stored " + r.value.stored + ")";
                if (bus)
                    out += ", on the bus " + Escape_Line(Bus_Value_Text(*bus, texts)) + " (KNX row " +
                           std::to_string(bus->knx_row) + ", DPT " + bus->dpt + ")";
            } else {
                // A row that is not Ok shows its diagnosis in place of a value.
                out += ": ";
                out += Escape_Line(message);
            }
            out += "\n";
        }
    }
    // An empty JSON list prints "[]" on one line.
    if (parsed->Has("--json")) out += plan.rows.empty() ? "]\n" : "\n]\n";
    // In text mode an empty plan prints its note on standard error and leaves standard output
    // empty.
    if (plan.rows.empty() && !parsed->Has("--json")) std::cerr << texts[added_text::Check_Nothing] << "\n";
    // The whole output is built first and written in one go.
    std::cout << out << std::flush;
    return all_ok ? Exit_Ok : Exit_Failure;
}

}  // namespace

// Name, one-line summary, help text and runner of the command.
const Command Check_Plc_Command = {
    kName,
    "read every enabled S7 row once from its PLC (never writes) and diagnose",
    "Usage: keystrel-cli check-plc [--json] [--timeout MS] PROJECT_DIR\n"
    "\n"
    "Reads S7_Protocol.xml of the project folder and reads every enabled row\n"
    "of both lists (each up to its first row without an address) once from\n"
    "the PLC it names: the data block DB_Number when Data_Identifier is DB,\n"
    "otherwise the area PLC_Area, at PLC_Add (and PLC_Bit for Bit), as long\n"
    "as Data_Type. Write rows are checked by reading the same place: nothing\n"
    "is ever written to a PLC. Rows are grouped by connection (address, port,\n"
    "PLC type, rack, slot; at most 10, as the converter), each connection is\n"
    "read by its own worker with as few multi-item requests as the PDU the\n"
    "PLC agrees to allows.\n"
    "\n"
    "One line per row: list, row, PLC, the address in S7 notation (DB20.DBW6,\n"
    "MB10, I4.3), the status and then the value with the bytes the converter\n"
    "stores after Swap and SwapWord, or the diagnosis. A read row whose bytes\n"
    "an enabled KNX rule with a datapoint type (DPT) sends adds the value a\n"
    "device on the bus decodes: \", on the bus 21.5 °C (KNX row 3, DPT 9.001)\"\n"
    "(the PLC's bytes after Swap, SwapWord, the rule's Format and\n"
    "MultiplicationFactor; the first such rule in row order).\n"
    "\n"
    "With --json one array, one object per row: \"list\" (\"read\" or \"write\"),\n"
    "\"row\", \"plc\" (\"IP:port\"), \"address\", \"status\" (ok, unreachable,\n"
    "refused, access_denied, no_block, out_of_range, bad_type, timeout,\n"
    "dropped, bad_answer, bad_address, not_checked),\n"
    "\"value\" (a number, or a string for Char; null unless ok), \"bus_row\",\n"
    "\"bus_dpt\", \"bus_unit\", \"bus_bytes\" and \"bus_value\" (that KNX rule's\n"
    "row, type and unit, the telegram's bytes and the value a device decodes:\n"
    "a number, or a string for times, dates, texts and several fields; each\n"
    "null where there is none) and \"message\".\n"
    "\n"
    "--timeout MS sets the connect and the read timeout (default 2000): each\n"
    "step (connect, setup, each read) ends within it, however the PLC drips.\n"
    "\n"
    "Exit status: 0 every row is OK, 1 a row has a diagnosis (or the file is\n"
    "damaged), 2 wrong arguments.\n",
    Run,
};

}  // namespace ks::cli
