// keystrel-cli compile: builds a project's configuration image the way the
// update step does and writes its two bank files.
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

// Used as the command's name in the table entry and as the prefix of every error line this command
// prints.
constexpr std::string_view kName = "compile";

// Checks the arguments, then compiles and saves in one call, then reports. Wrong arguments return
// Exit_Usage (2), and any later failure returns Exit_Failure (1).
int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args);
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& positional = parsed->positional;
    // Only one positional, the folder, is accepted: "compile" alone or "compile a b" ends here
    // with 2.
    if (positional.size() != 1) {
        Print_Error(kName, "expected one argument, the project folder (see keystrel-cli compile --help)");
        return Exit_Usage;
    }
    const std::string& dir = positional[0];
    // The argument count was right, so a missing folder is a failure (1), not a usage error.
    if (!Is_Directory(dir)) {
        Print_Error(kName, "the project folder " + Escape_Line(dir) + " does not exist");
        return Exit_Failure;
    }
    // One call both compiles and writes the banks; its result keeps the compile outcome apart from
    // the problems met while saving.
    const Compiled_Project compiled = Compile_And_Save(dir);
    const Compile_Result& res = compiled.result;
    const Text_List& texts = English_Texts();
    // A compile error is reported before any warning or save problem is looked at.
    if (!res.Ok()) {
        Print_Error(kName, Escape_Line(res.Error_Text(texts)) + "\nNo bank file was written.");
        return Exit_Failure;
    }
    // Compiled, but not what the table dialogs would load: said, not refused.
    for (const std::string& w : res.Warning_Texts(texts)) Print_Error(kName, "warning: " + Escape_Line(w));
    // Warnings are printed before save problems are checked, so a failed save still shows them,
    // yet the command then ends with 1 although the compile itself succeeded.
    if (!compiled.save_problems.empty()) {
        Print_Error(kName, Escape_Line(Damage_Text(compiled.save_problems, texts)));
        return Exit_Failure;
    }
    // The counts come from the compile result, and the two paths come from Bank1_Path and
    // Bank2_Path applied to the same folder.
    std::cout << "Compiled " << res.KNX_Count << " KNX rules and " << res.S7_Count << " S7comm requests into "
              << Escape_Line(Bank1_Path(dir)) << " and " << Escape_Line(Bank2_Path(dir)) << "\n";
    return Exit_Ok;
}

}  // namespace

// The help here is a string literal, so the string_view points at static storage.
const Command Compile_Command = {
    kName,
    "compile a project into bin/bank1.bin and bin/bank2.bin",
    "Usage: keystrel-cli compile PROJECT_DIR\n"
    "\n"
    "Compiles the project's ParGen.xml, KNX_SetAccess.xml and S7_Protocol.xml\n"
    "exactly as the update step does and writes the configuration image to\n"
    "PROJECT_DIR/bin/bank1.bin (2048 bytes) and PROJECT_DIR/bin/bank2.bin\n"
    "(53248 bytes), creating the bin folder when it is missing. A missing file\n"
    "counts as empty; a damaged one stops the compilation. Rows that the table\n"
    "dialogs would refuse to load (beyond a list's capacity, or lacking an\n"
    "attribute the compiler fills itself) are compiled with a warning on stderr.\n"
    "\n"
    "Both banks are written to temporary files first and then renamed over the\n"
    "old ones, so on any error the old bank files stay as they were. A second\n"
    "compile or an import of the same project waits until the first is done,\n"
    "so the two banks always come from one version of the files.\n"
    "\n"
    "Exit status: 0 written, 1 error (message on stderr, no bank file changed),\n"
    "2 wrong arguments.\n",
    Run,
};

}  // namespace ks::cli
