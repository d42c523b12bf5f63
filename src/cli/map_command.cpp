// keystrel-cli map: which bytes of the converter's data array the enabled S7
// requests and KNX rules use, and what the two tables do to each other there.
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "image/data_map_out.h"
#include "session/output_file.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "map";

// The checks run in order (arguments, --svg value, one positional, folder, damage), and each stops
// with its own status before anything is written. The SVG comes before the listing, so a refused
// or failed write leaves standard output empty.
int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args, {{"--json"}, {"--svg", true}});
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& positional = parsed->positional;
    const bool json = parsed->Has("--json");
    const std::string svg = parsed->Value("--svg");
    // The option was given but with an empty value; it counts as a usage error rather than as no
    // picture.
    if (parsed->Has("--svg") && svg.empty()) {
        Print_Error(kName, "--svg needs a FILE (see keystrel-cli map --help)");
        return Exit_Usage;
    }
    if (positional.size() != 1) {
        Print_Error(kName, "exactly one PROJECT_DIR must be given (see keystrel-cli map --help)");
        return Exit_Usage;
    }
    const std::string& dir = positional[0];
    if (!Is_Directory(dir)) {
        Print_Not_A_Folder(kName, dir);
        return Exit_Failure;
    }
    // The two tables are found by their fixed file names in the folder.
    const Data_Map_Load r =
        Load_Data_Map(Join_Path(dir, "S7_Protocol.xml"), Join_Path(dir, "KNX_SetAccess.xml"));
    const Text_List& texts = English_Texts();
    // Damage in either file stops the command; Damage_Text turns all of it into one message.
    if (!r.damage.empty()) {
        Print_Error(kName, "damaged file: " + Escape_Line(Damage_Text(r.damage, texts)));
        return Exit_Failure;
    }
    // Write_Output_File is given the project folder as well as FILE, and an empty problem list
    // means the file was written.
    if (!svg.empty()) {
        if (const std::vector<Problem> failed = Write_Output_File(dir, svg, Data_Map_Svg(r.map));
            !failed.empty()) {
            Print_Error(kName, Escape_Line(Damage_Text(failed, texts)));
            return Exit_Failure;
        }
    }
    // The listing is printed with or without --svg; --json only picks the form.
    std::cout << (json ? Data_Map_Json(r.map, texts) : Data_Map_Text(r.map, texts)) << std::flush;
    return Exit_Ok;
}

}  // namespace

// Main prints this help text verbatim and lists the summary in its usage; Run receives the
// arguments after "map".
const Command Map_Command = {
    kName,
    "list the data array bytes each S7 request and KNX rule uses",
    "Usage: keystrel-cli map [--json] [--svg FILE] PROJECT_DIR\n"
    "\n"
    "Reads S7_Protocol.xml and KNX_SetAccess.xml of the project folder and\n"
    "lists, for each enabled row up to its list's end (as the image compiler\n"
    "takes them), the part of the converter's internal data array (positions\n"
    "0 to 1499) it uses: an S7 request from Position over the size of its\n"
    "Data_Type (one bit at Bit for \"Bit\"), a KNX rule from Position over\n"
    "Length bytes, or Length bits from the start bit in bit mode. One line per\n"
    "row, such as \"S7_Protocol_Read row 1 (192.168.1.10): bytes 0-1\" or\n"
    "\"bits 10.3-10.3\" (byte.bit) where a row does not use whole bytes; then\n"
    "one \"warning:\" line per finding, as validate --warnings lists them.\n"
    "\n"
    "With --json the same as one JSON object: \"size\" (1500), \"uses\" (list,\n"
    "row, name, first_byte, last_byte, first_bit, bit_count) and \"findings\"\n"
    "(kind read_overlap, knx_not_fed, write_not_fed, duplicate_row or\n"
    "type_mismatch; file, list, row, column, byte, other_row for an overlap or\n"
    "a repeated row; for a KNX rule whose datapoint type and an S7 request\n"
    "sharing its bytes cannot mean the same value: dpt, s7_list, s7_row,\n"
    "data_type and reason, one of size, float_to_int, signed_to_unsigned,\n"
    "range, scaling_5_001, string_header, byte_order, factor_swallowed or\n"
    "factor_ignored; message).\n"
    "\n"
    "With --svg FILE the picture of the array is written to FILE as well: 50\n"
    "positions a line, each coloured by what uses it (S7comm Read, S7comm\n"
    "Write, KNX, several, or a conflict of two read requests), with a legend.\n"
    "\n"
    "FILE may not be an existing non-regular file (a device, a pipe) nor one\n"
    "of the project's own files (its tables, ParGen.xml, bin/bank1.bin,\n"
    "bin/bank2.bin), by any path or link.\n"
    "\n"
    "Exit status: 0 listed; 1 PROJECT_DIR is not a folder, a file is damaged\n"
    "or FILE is refused or cannot be written; 2 wrong arguments.\n",
    &Run,
};

}  // namespace ks::cli
