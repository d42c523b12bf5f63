// keystrel-cli describe: writes a device description file of the family's
// sibling models from a project, exactly as the main window's command does.
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "describe";

// Builds the help text on first use and appends one line for each entry of Description_Generators:
// two blanks, its kind, two blanks, its summary.
const std::string& Help() {
    // A function-local static is initialized once and lives until the program ends, so the
    // string_view that Describe_Command keeps as its help stays valid.
    static const std::string help = [] {
        std::string h =
            "Usage: keystrel-cli describe KIND PROJECT_DIR OUTPUT_FILE\n"
            "\n"
            "Writes the device description file KIND of the project in PROJECT_DIR to\n"
            "OUTPUT_FILE (the name as given, replacing an existing file), byte for byte\n"
            "what the program's command writes: Windows-1252 text, CR LF after every\n"
            "line. KIND is one of:\n";
        for (const Description_Generator& g : Description_Generators())
            h += std::string("  ") + g.kind + "  " + g.summary + "\n";
        h += "\n"
             "Nothing is written, and an existing OUTPUT_FILE stays as it was, when a\n"
             "required file is missing, a project file is damaged or lacks what the\n"
             "file needs, or a text holds a character that Windows-1252 cannot hold\n"
             "or that would break the file (a quote in a MIB description, a COB-ID\n"
             "or size that is not a number in range, two SDO rows of one object with\n"
             "different sizes, an EDE cell a spreadsheet would take for a formula or\n"
             "a \";\" in an EDE text, for mib-strict a description that is no SMIv2\n"
             "name or names a node of the module or another entry), or OUTPUT_FILE\n"
             "exists and is not a regular file or is one of the project's own files;\n"
             "the reason is printed on stderr.\n"
             "\n"
             "Exit status: 0 written, 1 nothing written (message on stderr), 2 wrong\n"
             "arguments.\n";
        return h;
    }();
    return help;
}

// Three positionals in order: KIND, PROJECT_DIR, OUTPUT_FILE. An unknown KIND is a usage error (2)
// and is checked before the folder, so "describe foo nodir out" reports the KIND, not the folder.
int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args);
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& positional = parsed->positional;
    if (positional.size() != 3) {
        Print_Error(kName, "expected KIND PROJECT_DIR OUTPUT_FILE (see keystrel-cli describe --help)");
        return Exit_Usage;
    }
    const Description_Generator* g = Find_Description_Generator(positional[0]);
    if (!g) {
        Print_Error(kName,
                    "unknown KIND \"" + Escape_Line(positional[0]) + "\" (see keystrel-cli describe --help)");
        return Exit_Usage;
    }
    const std::string& dir = positional[1];
    const std::string& out = positional[2];
    if (!Is_Directory(dir)) {
        Print_Error(kName, "the project folder " + Escape_Line(dir) + " does not exist");
        return Exit_Failure;
    }
    const Text_List& texts = English_Texts();
    // Write_Description returns the problems that stopped it, and an empty list means the file was
    // written. The if-initializer keeps refused scoped to this check.
    if (const std::vector<Problem> refused = Write_Description(*g, Description_Source_Of(dir), out);
        !refused.empty()) {
        Print_Error(kName, Escape_Line(Damage_Text(refused, texts)));
        return Exit_Failure;
    }
    // Only the output name is echoed, escaped, as the user gave it.
    std::cout << "Wrote " << Escape_Line(out) << "\n";
    return Exit_Ok;
}

}  // namespace

// Help() runs while Describe_Command is initialized, and the help field views the static string it
// returns.
const Command Describe_Command = {
    kName,
    "write a device description file (gsd, eds, mib, mib-strict, ede) of a project",
    Help(),
    Run,
};

}  // namespace ks::cli
