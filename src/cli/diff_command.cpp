// keystrel-cli diff: what differs between two versions of a project.
#include <iostream>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "core/text_util.h"
#include "image/project_diff.h"
#include "image/sent_snapshots.h"
#include "texts/load_problems.h"

namespace ks::cli {

namespace {

constexpr std::string_view kName = "diff";
// This has the same value as Exit_Usage, so wrong arguments and unreadable inputs share 2, while
// Exit_Failure (1) here means the projects differ.
constexpr int Exit_Trouble = 2;  // as diff(1): neither same nor different could be told

int Run(const std::vector<std::string>& args) {
    const std::optional<Arguments> parsed = Parse_Arguments(kName, args, {{"--json"}, {"--sent"}});
    if (!parsed) return Exit_Usage;
    std::vector<std::string> dirs = parsed->positional;
    const bool json = parsed->Has("--json");
    const bool sent = parsed->Has("--sent");
    // With --sent exactly one folder is needed, otherwise two. For example, "diff a b --sent" has
    // two positionals and ends with Exit_Usage.
    if (sent ? dirs.size() != 1 : dirs.size() != 2) {
        Print_Error(kName, sent ? "--sent takes exactly one project folder (see keystrel-cli diff --help)"
                                : "exactly two project folders must be given (see keystrel-cli diff --help)");
        return Exit_Usage;
    }
    if (sent) {
        // The project folder is checked before snapshots are looked for, so a wrong path is
        // reported as not a folder rather than as nothing sent.
        if (!Is_Directory(dirs[0])) {
            Print_Not_A_Folder(kName, dirs[0]);
            return Exit_Trouble;
        }
        // The configuration last sent to the device is the old version.
        const std::optional<std::string> last = Last_Sent(dirs[0]);
        if (!last) {
            Print_Error(kName, "no configuration has been sent to the device from \"" + Escape_Line(dirs[0]) +
                                   "\" yet (bin/sent holds no snapshot)");
            return Exit_Trouble;
        }
        // The snapshot goes in front, so dirs becomes {snapshot, project}: old first and new
        // second, the order Diff_Projects takes.
        dirs.insert(dirs.begin(), *last);
    }
    // Every folder is checked here. With --sent this covers the snapshot folder, and the project
    // folder is tested a second time.
    for (const std::string& d : dirs)
        if (!Is_Directory(d)) {
            Print_Not_A_Folder(kName, d);
            return Exit_Trouble;
        }
    const Project_Diff d = Diff_Projects(dirs[0], dirs[1]);
    // Damage on either side stops the run with 2 before any difference is printed, so a partial
    // result never reads as "same" or "different".
    if (!d.damage.empty()) {
        Print_Error(kName, "damaged file: " + Escape_Line(English_Damage_Text(d.damage)));
        return Exit_Trouble;
    }
    // JSON output comes from Diff_Json as a whole; otherwise each entry prints as one line in the
    // order of d.entries.
    if (json) {
        std::cout << Diff_Json(d);
    } else {
        // The values are escaped in the line already; names hold no control.
        for (const Diff_Entry& e : d.entries) std::cout << Diff_Line(e) << "\n";
    }
    std::cout << std::flush;
    // The exit code follows d.Same(): 0 when nothing differs, 1 otherwise.
    return d.Same() ? Exit_Ok : Exit_Failure;
}

}  // namespace

const Command Diff_Command = {
    kName,
    "list what differs between two versions of a project",
    "Usage: keystrel-cli diff [--json] PROJECT_A PROJECT_B\n"
    "       keystrel-cli diff [--json] PROJECT_DIR --sent\n"
    "\n"
    "Compares the files the configuration image is compiled from, PROJECT_A\n"
    "as the old version and PROJECT_B as the new: the communication settings\n"
    "of ParGen.xml element by element (each one \"ParGen.xml: NAME \\\"old\\\" ->\n"
    "\\\"new\\\"\"), and each list of S7_Protocol.xml and KNX_SetAccess.xml row by\n"
    "row up to the list's end: a row changed in place with its number and the\n"
    "cells that differ (\"S7_Protocol.xml: S7_Protocol_Read row 3 changed:\n"
    "PLC_Port \\\"102\\\" -> \\\"103\\\"\"), rows added or removed at the end with\n"
    "their filled cells. A file that only one project holds is named, and the\n"
    "other side is compared as the program reads a missing file (the\n"
    "defaults, an empty table).\n"
    "\n"
    "With --sent, PROJECT_A is the configuration last sent to the device from\n"
    "PROJECT_DIR: the program keeps the project's files and the two banks in\n"
    "PROJECT_DIR/bin/sent/<date time>/ each time the update tool ends with\n"
    "success after a configuration update (the last ten).\n"
    "\n"
    "With --json: {\"same\": true or false, \"differences\": [{\"kind\" (setting,\n"
    "changed, added, removed, missing_in_a, missing_in_b), \"file\", \"list\",\n"
    "\"row\", \"cells\": [{\"column\", \"old\", \"new\"}]}]}.\n"
    "\n"
    "Exit status: 0 the projects are the same; 1 they differ; 2 wrong\n"
    "arguments, a folder that does not exist, a file that cannot be read\n"
    "whole, or (with --sent) no configuration sent yet.\n",
    &Run,
};

}  // namespace ks::cli
