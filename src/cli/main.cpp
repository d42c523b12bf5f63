// keystrel-cli: the configurator's window-free tasks from the command line.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "core/text_util.h"
#include "platform/console.h"
#include "platform/memory.h"

namespace ks::cli {

namespace {

// The command table: add one line per command, in the order --help lists them.
const Command* const kCommands[] = {
    &Texts_Command,  &Validate_Command, &Compile_Command,     &Dump_Command,      &Lists_Command,
    &Export_Command, &Import_Command,   &Import_Ets_Command,  &Describe_Command,  &Map_Command,
    &Diff_Command,   &Report_Command,   &Knx_Monitor_Command, &Check_Knx_Command, &Check_Plc_Command,
    &Dpt_Command,    &Path_Command,
};

// Names are padded to the longest name plus two spaces so that the summaries line up: with "map"
// and "report" the width is 6, and "map" gets 6 - 3 + 2 = 5 spaces.
void Print_Usage(std::ostream& os) {
    os << "Usage: keystrel-cli COMMAND [ARGUMENTS]\n"
          "       keystrel-cli COMMAND --help\n"
          "       keystrel-cli --help\n"
          "\n"
          "Commands:\n";
    size_t width = 0;
    for (const Command* c : kCommands) width = std::max(width, c->name.size());
    for (const Command* c : kCommands)
        os << "  " << c->name << std::string(width - c->name.size() + 2, ' ') << c->summary << "\n";
    os << "\n"
          "Exit status: 0 success, 1 the command failed, 2 wrong arguments.\n";
}

// Accepted both as the first argument and anywhere after a command name.
bool Is_Help(const std::string& a) { return a == "--help" || a == "-h"; }

}  // namespace

// Control characters become \x with two upper-case hex digits, but each backslash is copied
// unescaped: the text is cut at every backslash, each piece is escaped on its own, and the
// backslashes are put back between the pieces. "C:\a" gives the pieces "C:" and "a", joined again
// as "C:\a".
std::string Escape_Line(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Split at backslashes, which messages keep: paths show as they are.
    for (size_t at = 0;;) {
        const size_t slash = text.find('\\', at);
        out += Escape_Controls(text.substr(at, slash == std::string_view::npos ? slash : slash - at),
                               {"\\x", "0123456789ABCDEF", false});
        if (slash == std::string_view::npos) return out;
        out += '\\';
        at = slash + 1;
    }
}

// Unlike Escape_Line, the whole text, backslashes included, goes to Escape_Controls with the same
// settings.
std::string Escape_Data_Line(std::string_view text) {
    return Escape_Controls(text, {"\\x", "0123456789ABCDEF", false});
}

std::string Quoted_Line(std::string_view text) {
    std::string out = "\"";
    out += Escape_Line(text);
    out += '"';
    return out;
}

// Gives "keystrel-cli COMMAND: message", or "keystrel-cli: message" when the command is empty.
void Print_Error(std::string_view command, std::string_view message) {
    std::cerr << "keystrel-cli";
    if (!command.empty()) std::cerr << " " << command;
    std::cerr << ": " << message << "\n";
}

void Print_Not_A_Folder(std::string_view command, std::string_view path) {
    Print_Error(command, Quoted_Line(path) + " is not a folder");
}

int Main(int argc, char** argv) {
    std::vector<std::string> args = Program_Arguments(argc, argv);
    if (args.empty()) {
        Print_Usage(std::cerr);
        return Exit_Usage;
    }
    // "help X" is rewritten to "X --help" so that it reaches the command's own help below. "help"
    // alone, --help and -h print the usage to standard output with Exit_Ok, while no arguments at
    // all print it to standard error with Exit_Usage.
    if (Is_Help(args[0]) || args[0] == "help") {
        if (args[0] == "help" && args.size() > 1) {
            args[0] = args[1];
            args[1] = "--help";
        } else {
            Print_Usage(std::cout);
            return Exit_Ok;
        }
    }
    for (const Command* c : kCommands) {
        if (c->name != args[0]) continue;
        std::vector<std::string> rest(args.begin() + 1, args.end());
        // Help is looked for only before a "--", so a "--help" after it reaches the command as a
        // plain argument; before it, help wins over every other argument, valid or not.
        for (const auto& a : rest) {
            if (a == "--") break;
            if (Is_Help(a)) {
                std::cout << c->help;
                return Exit_Ok;
            }
        }
        // The command gets the arguments after its name; its result becomes the exit status.
        return c->run(rest);
    }
    // The unknown name is escaped because it comes straight from the command line.
    Print_Error("", "unknown command \"" + Escape_Line(args[0]) + "\"");
    Print_Usage(std::cerr);
    return Exit_Usage;
}

}  // namespace ks::cli

namespace {

// Whatever a command printed must have reached standard output: a full disk
// or a closed pipe turns success into failure, with a message.
int Checked_Exit(int code) {
    // The C++ stream is flushed first, then C's stdout, so that both buffers are written before
    // the error state of either is checked.
    std::cout.flush();
    const bool lost = !std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    if (!lost) return code;
    ks::cli::Print_Error("", "cannot write to standard output; the output is incomplete");
    // A failing code is kept as it is; only success becomes Exit_Failure.
    return code == ks::cli::Exit_Ok ? ks::cli::Exit_Failure : code;
}

}  // namespace

int main(int argc, char** argv) {
    ks::Use_Plain_Standard_Streams();
    ks::Keep_Freed_Memory();
    try {
        return Checked_Exit(ks::cli::Main(argc, argv));
    } catch (const std::exception& e) {
        ks::cli::Print_Error("", e.what());
        return Checked_Exit(ks::cli::Exit_Failure);
    }
}
