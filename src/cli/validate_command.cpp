// "validate": runs the checks that the editing dialogs run on OK over a
// project's files, so a project can be checked without a window.
#include <iostream>
#include <string>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "platform/decimal_separator.h"
#include "project/project_files.h"
#include "tables/data_map.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"

namespace ks::cli {

namespace {

// One name for every message and for Validate_Command's name.
constexpr std::string_view kName = "validate";

// A damaged file gets one line and false, with no per-problem listing. Otherwise every problem
// goes to standard error, and "OK" is printed only when there were none. A missing file that
// passes adds "(no file: defaults)".
bool Report(const Project_File_Entry& f, const File_Check& c, Fault_Mode mode, const Text_List& texts) {
    std::cout.flush();  // keeps the lines in file order on a terminal
    const std::string file = f.File_Name();
    if (c.Damaged()) {
        Print_Error(kName, file + ": damaged file: " + Escape_Line(Damage_Text(c.problems, texts)));
        return false;
    }
    for (const Problem& p : c.problems) {
        // Only the listing of every fault says where each lies.
        const std::string place = mode == Fault_Mode::All ? Place_Text(p.place, texts) : std::string();
        Print_Error(kName, file + ": " + Escape_Line(place + Problem_Text(p, texts)));
    }
    if (!c.problems.empty()) return false;
    std::cout << file << ": OK" << (c.missing ? " (no file: defaults)" : "") << "\n";
    return true;
}

// The data map's findings, one line each on standard output: they never
// fail a project.
void Report_Warnings(const std::string& project, const Text_List& texts) {
    // Both the S7 and the KNX table files are loaded, because the findings compare them.
    const Data_Map_Load r = Load_Data_Map(Project_File_Path(project, Project_File_Id::S7_Protocol),
                                          Project_File_Path(project, Project_File_Id::KNX_SetAccess));
    // With either file damaged, nothing is printed here and nothing changes the result.
    if (!r.damage.empty()) return;  // reported above as a damaged file
    for (const Map_Finding& f : r.map.findings) {
        // Findings go to standard output only and never touch ok, so warnings leave the exit
        // status unchanged.
        std::cout << Map_List_File(f.list) << ": warning: " << Map_List_Name(f.list) << " row " << f.row
                  << " column " << Finding_Column(f) << ": " << Escape_Line(Finding_Text(f, texts)) << "\n";
    }
}

int Run_Validate(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args, {{"--all"}, {"--warnings"}});
    if (!parsed) return Exit_Usage;
    const std::vector<std::string>& dirs = parsed->positional;
    // The same mode is passed both to each file's Check and to Report.
    const Fault_Mode mode = parsed->Has("--all") ? Fault_Mode::All : Fault_Mode::First;
    if (dirs.size() != 1) {
        Print_Error(kName, "exactly one PROJECT_DIR must be given (see keystrel-cli validate --help)");
        return Exit_Usage;
    }
    // A path that is not a folder is a failure, exit 1, not a usage error.
    if (!Is_Directory(dirs[0])) {
        Print_Not_A_Folder(kName, dirs[0]);
        return Exit_Failure;
    }

    // The same file paths and texts the dialogs use.
    const Text_List& texts = English_Texts();

    // Asked once: reading the user's locale costs more than a check.
    const char decimal_separator = Decimal_Separator();
    // With &=, every file is still checked and reported after a failure: a failing first file and
    // a passing second one give both lines and exit 1.
    bool ok = true;
    for (const Project_File_Entry& f : Project_File_Registry()) {
        const std::string path = Project_File_Path(dirs[0], f.id);
        // Entries marked only_when_present are skipped when their file is absent. The others are
        // checked even when missing, and then pass as defaults.
        if (!f.only_when_present || Is_File(path))
            ok &= Report(f, f.Check(path, decimal_separator, mode), mode, texts);
    }
    // Warnings follow all the files whatever ok is, and only with --warnings.
    if (parsed->Has("--warnings")) Report_Warnings(dirs[0], texts);
    std::cout << std::flush;
    return ok ? Exit_Ok : Exit_Failure;
}

}  // namespace

const Command Validate_Command = {
    kName,
    "check a project's files as the editing dialogs check them on OK",
    "Usage: keystrel-cli validate [--all] [--warnings] PROJECT_DIR\n"
    "\n"
    "Reads the three files of the project folder PROJECT_DIR - ParGen.xml\n"
    "(communication settings), S7_Protocol.xml (S7 access table) and\n"
    "KNX_SetAccess.xml (KNX access table) - and runs on each the validation\n"
    "that its dialog runs on OK, with the English texts. The table files of\n"
    "the device family's sibling models (IEC61850_Variables.xml,\n"
    "CAN_Rec_Frames.xml, PDO_CANopen.xml and the others whose editors this\n"
    "build has) are checked the same way when the folder holds them.\n"
    "\n"
    "For a file that passes, \"FILE: OK\" is printed on standard output; a\n"
    "missing file counts as the dialog's defaults, which pass. For a file that\n"
    "fails, its first fault is printed on standard error exactly as the dialog\n"
    "shows it (for example \"S7_Protocol.xml: Error row 3!! [S7comm Read] PLC\n"
    "Port must be between 0 and 65535\"). A file that exists but cannot be read\n"
    "whole (not XML, a list or a required attribute missing, more rows than the\n"
    "table holds) is reported as a damaged file.\n"
    "\n"
    "With --all, every fault of every file is printed, one line each, with\n"
    "the list, row and column it concerns (for example \"S7_Protocol.xml:\n"
    "S7_Protocol_Read row 3 column PLC_Port: Error row 3!! [S7comm Read] PLC\n"
    "Port must be between 0 and 65535\").\n"
    "\n"
    "With --warnings, the checks across the S7 and KNX tables follow on\n"
    "standard output, one line each with its list, row and column: two\n"
    "enabled S7comm Read requests that fill the same bits of the data array,\n"
    "a KNX rule using bytes that no S7comm request reads or writes, and an\n"
    "S7comm Write request sending bytes that no KNX rule uses, an enabled\n"
    "S7comm request repeating an earlier one of its list (the same PLC\n"
    "address, port, rack, slot, area, DB and PLC position), and an enabled KNX\n"
    "rule repeating an earlier one's destination with the same service, and a\n"
    "KNX rule whose datapoint type (DPT column) and an S7comm request sharing\n"
    "its bytes cannot mean the same value (for example\n"
    "\"S7_Protocol.xml: warning: S7_Protocol_Read row 2 column Position:\n"
    "Warning row 2!! [S7comm Read] PLC 10.0.0.2 fills the same bits ...\").\n"
    "Warnings never change the exit status.\n"
    "\n"
    "Exit status: 0 all files pass; 1 a file fails, is damaged, or\n"
    "PROJECT_DIR is not a folder; 2 wrong arguments.\n",
    &Run_Validate,
};

}  // namespace ks::cli
