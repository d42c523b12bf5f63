// keystrel-cli report: the commissioning report of a project as an HTML page
// or, through the program, as a PDF.
#include <filesystem>
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "image/report.h"
#include "platform/decimal_separator.h"
#include "platform/folders.h"
#include "platform/run_program.h"
#include "platform/safe_save.h"
#include "session/output_file.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "report";

// Case-insensitive, and at least one character must come before the extension: "a.Pdf" matches
// ".PDF", but ".pdf" alone does not.
bool Ends_With(const std::string& file, std::string_view upper_extension) {
    return file.size() > upper_extension.size() &&
           Upper_Ascii_Equals(std::string_view(file).substr(file.size() - upper_extension.size()),
                              upper_extension);
}

// The PDF comes from the program beside this tool, started without a window.
int Write_Pdf(const Report_Job& job) {
    // The program is looked for in the folder of this executable, under the name Program_File_Name
    // gives for "keystrel".
    const std::string program = Join_Path(Executable_Dir(), Program_File_Name("keystrel"));
    if (!Is_File(program)) {
        Print_Error(kName, "a PDF is written by the program \"" + Escape_Line(program) +
                               "\", which is not there (an HTML page needs no program)");
        return Exit_Failure;
    }
    // The program writes a part beside the file, which this command then
    // saves as the file: killed before, it leaves the file as it was, even
    // while the program it started goes on (the part is removed as a safe
    // save's leftover, by a later save into the folder).
    Report_Job to_part = job;
    // The job sent to the program names a temporary path beside FILE; the caller's job leaves this
    // field empty.
    to_part.part = Temp_Path_Beside(job.file, ".tmp");
    const Program_Run run = Run_And_Wait(program, Report_Pdf_Mode_Arguments(to_part));
    // The part is read only when the program exited with 0. It is removed in every case, and a
    // failure to remove it is ignored.
    const std::optional<std::string> bytes = run.status == 0 ? Read_File(to_part.part) : std::nullopt;
    std::error_code ec;
    std::filesystem::remove(To_Path(to_part.part), ec);
    // A failure to start is checked before the status, because then the status says nothing from
    // the program.
    if (!run.error.empty()) {
        Print_Error(kName, "could not start \"" + Escape_Line(program) + "\": " + Escape_Line(run.error));
        return Exit_Failure;
    }
    if (run.status != 0) return Exit_Failure;  // the program said why
    // When the part could not be read, that becomes the problem. Otherwise its bytes go through
    // Write_Output_File with the project folder, as map's --svg does, so the same refusals apply.
    const std::vector<Problem> failed = bytes ? Write_Output_File(job.project_path, job.file, *bytes)
                                              : Message_Problems("Cannot read file " + to_part.part);
    if (!failed.empty()) {
        Print_Error(kName, Escape_Line(Damage_Text(failed, English_Texts())) + " No report was written.");
        return Exit_Failure;
    }
    return Exit_Ok;
}

// Options are parsed and checked before the count of positional arguments. A PDF is handed to the
// program and an HTML page is written in this process, and both paths print "Wrote FILE" only on
// success.
int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args,
                                                            {{"--compare", true},
                                                             {"--customer", true},
                                                             {"--site", true},
                                                             {"--engineer", true},
                                                             {"--sections", true}});
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& positional = parsed->positional;
    Report_Options options;
    options.compare_with = parsed->Value("--compare");
    options.customer = parsed->Value("--customer");
    options.site = parsed->Value("--site");
    options.engineer = parsed->Value("--engineer");
    // The option was given but with an empty value.
    if (parsed->Has("--compare") && options.compare_with.empty()) {
        Print_Error(kName, "--compare needs an OTHER_DIR (see keystrel-cli report --help)");
        return Exit_Usage;
    }
    if (parsed->Has("--sections")) {
        // The names become a bit set; an unknown name gives nothing, and that is a usage error.
        const std::optional<unsigned> sections = Parse_Report_Sections(parsed->Value("--sections"));
        if (!sections) {
            Print_Error(kName,
                        "--sections takes names from settings,s7,knx,map,changes (see keystrel-cli "
                        "report --help)");
            return Exit_Usage;
        }
        // The changes section depends on --compare, which is already parsed at this point, so the
        // order of the options on the command line does not matter.
        if ((*sections & Section_Changes) && options.compare_with.empty()) {
            Print_Error(kName, "the section changes needs --compare OTHER_DIR");
            return Exit_Usage;
        }
        // Without --sections the default in Report_Options is kept.
        options.sections = *sections;
    }
    if (positional.size() != 2) {
        Print_Error(kName, "expected PROJECT_DIR and FILE (see keystrel-cli report --help)");
        return Exit_Usage;
    }
    const std::string& dir = positional[0];
    const std::string& file = positional[1];
    // The ending alone picks the format: .pdf for a PDF, .html for a page, and any other ending is
    // a usage error.
    const bool pdf = Ends_With(file, ".PDF");
    if (!pdf && !Ends_With(file, ".HTML")) {
        Print_Error(kName, "FILE must end in .html or .pdf (see keystrel-cli report --help)");
        return Exit_Usage;
    }
    // An empty compare_with means --compare was not given, and it is skipped.
    for (const std::string& d : {dir, options.compare_with}) {
        if (!d.empty() && !Is_Directory(d)) {
            Print_Not_A_Folder(kName, d);
            return Exit_Failure;
        }
    }
    // The date is taken once, so both the PDF and the HTML path use the same date.
    const std::string date = Report_Date(Local_Now());
    if (pdf) {
        // The part is left empty here and is filled in by Write_Pdf.
        const int status = Write_Pdf({dir, file, date, options, {}});
        if (status == Exit_Ok) std::cout << "Wrote " << Escape_Line(file) << "\n";
        return status;
    }
    const Text_List& texts = English_Texts();
    // The HTML page uses this process's decimal separator and the English texts.
    const std::vector<Problem> failed =
        Save_Commissioning_Report(dir, file, date, texts, Decimal_Separator(), options);
    if (!failed.empty()) {
        Print_Error(kName, Escape_Line(Damage_Text(failed, texts)) + " No report was written.");
        return Exit_Failure;
    }
    std::cout << "Wrote " << Escape_Line(file) << "\n";
    return Exit_Ok;
}

}  // namespace

const Command Report_Command = {
    kName,
    "write the commissioning report of a project as an HTML page or a PDF",
    "Usage: keystrel-cli report [--compare OTHER_DIR] [--customer TEXT] [--site TEXT]\n"
    "                           [--engineer TEXT] [--sections LIST]\n"
    "                           PROJECT_DIR FILE.html|FILE.pdf\n"
    "\n"
    "Compiles the project in memory, as the update step does (no bank file is\n"
    "written), and writes to FILE the report for the hand-over documents, as\n"
    "one self-contained XHTML page or as a PDF (landscape A4): a title block\n"
    "with the project's name, the customer, site and engineer given (blank\n"
    "to fill in by hand when not given), the date and the program's version;\n"
    "the communication settings of ParGen.xml under the captions of the\n"
    "settings dialog; the enabled rows of the S7comm Read, S7comm Write and\n"
    "KNX lists as the compiler takes them, under the captions of their grids;\n"
    "the data map (the picture of the data array, as keystrel-cli map --svg\n"
    "draws it) with its findings; the size and SHA-256 of each compiled bank,\n"
    "which match those of bin/bank1.bin and bin/bank2.bin after keystrel-cli\n"
    "compile or an update of the same project; and lines to sign on.\n"
    "\n"
    "With --compare OTHER_DIR, an earlier version of the project, the report\n"
    "ends with a \"Changes since\" section: the settings and rows that differ\n"
    "from OTHER_DIR, as keystrel-cli diff OTHER_DIR PROJECT_DIR lists them.\n"
    "\n"
    "--sections LIST keeps only the sections named, separated by commas:\n"
    "settings, s7 (both S7comm lists), knx, map (the data map and its\n"
    "findings) and changes (needs --compare). The title block, the banks and\n"
    "the signatures are always there. Without it: all of them.\n"
    "\n"
    "A PDF is written by the program itself (keystrel beside keystrel-cli),\n"
    "started without a window; it needs no display. The same report comes\n"
    "from the program's \"Save report...\" (in the update step).\n"
    "\n"
    "Exit status: 0 written; 1 PROJECT_DIR or OTHER_DIR is not a folder, the\n"
    "project does not compile, a file of OTHER_DIR is damaged, FILE cannot be\n"
    "written, or the program that writes a PDF is missing; 2 wrong arguments\n"
    "(FILE must end in .html or .pdf).\n",
    &Run,
};

}  // namespace ks::cli
