// "path": the way a value takes through one KNX rule, from the PLC's typed
// value over the converter's array to the bytes on the bus and what a device
// decodes with the rule's datapoint type (or back, for a rule that receives).
#include <algorithm>
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "dpt/dpt.h"
#include "image/data_map_out.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/value_path.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "path";

// An empty unit leaves the text as it was, without a trailing space.
std::string With_Unit(std::string text, const std::string& unit) {
    if (!unit.empty()) text += " " + unit;
    return text;
}

// Builds the text form of a traced path: a heading, the four stages in the order the value
// travels, the loss line, then the warnings. A rule counts as receiving exactly when the paired S7
// request is on the S7comm Write list.
std::string Path_Text(const Value_Path& p, const KNX_Access_Row& rule, const S7_Access_Row& s7,
                      const dpt::Type& type, const Text_List& t) {
    namespace at = added_text;
    const bool receive = p.s7_list == Map_List::S7_Write;
    // Every line is escaped on its own and ends in a newline.
    const auto line = [](const std::string& text) { return Escape_Line(text) + "\n"; };
    const std::string plc =
        line(Fill_Percent_D(t[at::Cli_Path_Plc_Line],
                            {t[at::Map_Legend_Unused + 1 + static_cast<int>(p.s7_list)],
                             std::to_string(p.s7_row), s7.Data_Type, p.plc_value, dpt::Hex_Text(p.plc)}));
    const std::string array = line(
        Fill_Percent_D(t[at::Cli_Path_Array_Line], {std::to_string(p.array_first), dpt::Hex_Text(p.array)}));
    const std::string bus = line(Fill_Percent_D(t[at::Cli_Path_Bus_Line], {dpt::Hex_Text(p.bus)}));
    std::string device;
    // When no device decodes a value, a fixed line stands in for the device stage.
    if (!p.device_value)
        device = line(t[at::Path_Device_Reads_None]);
    else
        device = line(Fill_Percent_D(t[receive ? at::Path_Device_Sends : at::Path_Device_Reads],
                                     {With_Unit(*p.device_value, p.unit)}));

    std::string out =
        line(Fill_Percent_D(t[at::Cli_Path_Heading],
                            {std::to_string(p.row), Trim(rule.Destination_Address), dpt::Type_Label(type)}));
    // In the order the value travels.
    out += receive ? device + bus + array + plc : plc + array + bus + device;
    // Sent, the difference is the device's, in the type's unit; received, the
    // PLC's, in its own.
    out += line(
        Fill_Percent_D(t[at::Cli_Path_Lost_Line], {With_Unit(Lost_Text(p.lost), receive ? "" : p.unit)}));
    // The first entry, the one-sentence summary of the way, is printed plainly; each one after it
    // gets the "warning:" prefix.
    for (size_t i = 0; i < p.warnings.size(); ++i) out += (i == 0 ? "" : "warning: ") + line(p.warnings[i]);
    return out;
}

// The order of steps is: arguments, ROW, folder, loading both tables, stopping on damage, printing
// load warnings, tracing, then JSON or text.
int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args, {{"--json"}, {"--value", true}});
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& positional = parsed->positional;
    if (positional.size() != 2) {
        Print_Error(kName, "a PROJECT_DIR and a ROW must be given (see keystrel-cli path --help)");
        return Exit_Usage;
    }
    // Anything that is not an integer, and any value below 1, is a usage error; an upper bound is
    // not checked here.
    const std::optional<int32_t> row = Int_Value_Opt(positional[1]);
    if (!row || *row < 1) {
        Print_Error(kName, "ROW must be a KNX rule's row, 1 or more, not " + Quoted_Line(positional[1]) +
                               " (see keystrel-cli path --help)");
        return Exit_Usage;
    }
    const std::string& dir = positional[0];
    if (!Is_Directory(dir)) {
        Print_Not_A_Folder(kName, dir);
        return Exit_Failure;
    }
    const Text_List& texts = English_Texts();
    const S7_Load_Result s7 = Load_Table(S7_Protocol_File(), Join_Path(dir, S7_Protocol_File().file_name));
    const KNX_Load_Result knx =
        Load_Table(KNX_SetAccess_File(), Join_Path(dir, KNX_SetAccess_File().file_name));
    for (const std::vector<Problem>* damage : {&s7.problems, &knx.problems}) {
        if (!damage->empty()) {
            Print_Error(kName, "damaged file: " + Escape_Line(Damage_Text(*damage, texts)));
            return Exit_Failure;
        }
    }
    // A type set aside (its row now holds another address) explains a rule
    // without one.
    for (const Problem& w : knx.warnings)
        Print_Error(kName, "warning: " + Escape_Line(Problem_Text(w, texts)));

    std::optional<std::string> value;
    // Without --value nothing is passed, and Trace_Value picks the value.
    if (parsed->Has("--value")) value = parsed->Value("--value");
    // The row is clamped to KNX_Rows, so the index stays inside the list even for a ROW past its
    // end. Only the rule's DPT and, later, its address are taken from it, while Trace_Value gets
    // the unclamped ROW.
    const KNX_Access_Row& rule = knx.table.KNX_in_Write[static_cast<size_t>(std::min(*row, KNX_Rows)) - 1];
    Problem why;
    // On failure, why holds the problem that is printed below.
    const std::optional<Value_Path> p = Trace_Value(s7.table, knx.table, *row, rule.DPT, value, texts, &why);
    if (!p) {
        Print_Error(kName, Escape_Line(Problem_Text(why, texts)));
        return Exit_Failure;
    }
    // The JSON form needs neither the S7 row nor the parsed type.
    if (parsed->Has("--json")) {
        std::cout << Value_Path_Json(*p) << "\n" << std::flush;
        return Exit_Ok;
    }
    // s7_row counts from 1, and the list is the one the trace paired, either Read or Write.
    const S7_Access_Row& s7_row = s7.table.List(
        p->s7_list == Map_List::S7_Read ? S7_List::Read : S7_List::Write)[static_cast<size_t>(p->s7_row) - 1];
    // Reached only after Trace_Value succeeded for rule.DPT.
    std::cout << Path_Text(*p, rule, s7_row, *dpt::Parse_Type(rule.DPT), texts) << std::flush;
    return Exit_Ok;
}

}  // namespace

// The help text documents both directions and the JSON fields that Value_Path_Json writes.
const Command Path_Command = {
    kName,
    "show a value's way from the PLC through a KNX rule to the bus",
    "Usage: keystrel-cli path [--value V] [--json] PROJECT_DIR ROW\n"
    "\n"
    "Follows a value through row ROW (from 1) of the project's KNX table,\n"
    "read with the rule's own datapoint type (its DPT column), and the first\n"
    "enabled S7 request that shares its bytes in the converter's data array.\n"
    "\n"
    "For a rule that an S7comm Read request feeds, the value is the PLC's (V,\n"
    "written as the request's Data_Type holds it: 21.5 for a Real, -3 for an\n"
    "Int, A for a Char, 0 or 1 for a Bit; without --value an example value of\n"
    "the type), and the lines show, in that order: the PLC's value and its\n"
    "bytes, the rule's bytes in the converter's array after Swap and\n"
    "SwapWord, the bytes on the bus after the rule's Format and\n"
    "MultiplicationFactor, the value a KNX device decodes with its unit, the\n"
    "difference the type's resolution makes, and the way in one sentence\n"
    "(\"21.5 °C is sent as 0C 33 and read as 21.5 °C\", or \"41.5 cannot be\n"
    "sent exactly: it arrives as 41.48 or 41.52\"). A rule that only S7comm\n"
    "Write requests share receives: V is then a device's value of the DPT (as\n"
    "keystrel-cli dpt --encode takes it), and the lines run from the device\n"
    "over the bus and the array to the PLC. Each way the pairing check finds\n"
    "wrong follows as a \"warning:\" line, as validate --warnings names it.\n"
    "\n"
    "With --json the same as one JSON object: \"row\", \"dpt\", \"unit\", \"plc\"\n"
    "{\"value\", \"bytes\"}, \"array\" {\"bytes\"}, \"bus\" {\"bytes\"}, \"device\"\n"
    "{\"value\"} (null when a device decodes none), \"lost\" and \"warnings\" (the\n"
    "sentence first); bytes as upper-case hex pairs between blanks (\"0C 33\").\n"
    "\n"
    "Exit status: 0 shown; 1 PROJECT_DIR is not a folder, a file is damaged,\n"
    "ROW holds no enabled rule, the rule has no DPT or one Keystrel does not\n"
    "know, no S7 request shares its bytes, or V is no value of the type;\n"
    "2 wrong arguments.\n",
    &Run,
};

}  // namespace ks::cli
