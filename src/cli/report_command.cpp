// keystrel-cli report: the commissioning report of a project as an HTML page.
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "image/report.h"
#include "platform/decimal_separator.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "report";

int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args, {{"--compare", true}});
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& positional = parsed->positional;
    Report_Options options;
    options.compare_with = parsed->Value("--compare");
    if (parsed->Has("--compare") && options.compare_with.empty()) {
        Print_Error(kName, "--compare needs an OTHER_DIR (see keystrel-cli report --help)");
        return Exit_Usage;
    }
    if (positional.size() != 2) {
        Print_Error(kName, "expected PROJECT_DIR and FILE (see keystrel-cli report --help)");
        return Exit_Usage;
    }
    const std::string& dir = positional[0];
    const std::string& file = positional[1];
    if (file.size() < 5 || !Upper_Ascii_Equals(std::string_view(file).substr(file.size() - 5), ".HTML")) {
        Print_Error(kName,
                    "FILE must end in .html; the program itself writes PDF (see keystrel-cli report --help)");
        return Exit_Usage;
    }
    for (const std::string& d : {dir, options.compare_with}) {
        if (!d.empty() && !Is_Directory(d)) {
            Print_Not_A_Folder(kName, d);
            return Exit_Failure;
        }
    }
    Text_List texts;
    texts.Load_Default_Texts();
    const std::string err =
        Save_Commissioning_Report(dir, file, Report_Date(Local_Now()), texts, Decimal_Separator(), options);
    if (!err.empty()) {
        Print_Error(kName, Escape_Line(err) + " No report was written.");
        return Exit_Failure;
    }
    std::cout << "Wrote " << Escape_Line(file) << "\n";
    return Exit_Ok;
}

}  // namespace

const Command Report_Command = {
    kName,
    "write the commissioning report of a project as an HTML page",
    "Usage: keystrel-cli report [--compare OTHER_DIR] PROJECT_DIR FILE.html\n"
    "\n"
    "Compiles the project in memory, as the update step does (no bank file is\n"
    "written), and writes to FILE one self-contained XHTML page for the\n"
    "hand-over documents: the project's name, the date and the program's\n"
    "version; the communication settings of ParGen.xml; the enabled rows of\n"
    "the S7comm Read, S7comm Write and KNX lists as the compiler takes them;\n"
    "the data map (the picture of the data array, as keystrel-cli map --svg\n"
    "draws it) with its findings; and the size and SHA-256 of each compiled\n"
    "bank, which match those of bin/bank1.bin and bin/bank2.bin after\n"
    "keystrel-cli compile or an update of the same project.\n"
    "\n"
    "With --compare OTHER_DIR, an earlier version of the project, the report\n"
    "ends with a \"Changes since\" section: the settings and rows that differ\n"
    "from OTHER_DIR, as keystrel-cli diff OTHER_DIR PROJECT_DIR lists them.\n"
    "\n"
    "This tool writes HTML only; the program's \"Save report...\" (in the\n"
    "update step) writes the same report as HTML or as PDF.\n"
    "\n"
    "Exit status: 0 written; 1 PROJECT_DIR or OTHER_DIR is not a folder, the\n"
    "project does not compile, a file of OTHER_DIR is damaged, or FILE cannot\n"
    "be written; 2 wrong arguments (FILE must end in .html).\n",
    &Run,
};

}  // namespace ks::cli
