#pragma once
// The commands of keystrel-cli. Each command lives in its own file
// <name>_command.cpp, defines one Command object declared here, and is listed
// once in the command table in main.cpp.
#include <string>
#include <string_view>
#include <vector>

namespace ks::cli {

// Exit codes shared by every command.
constexpr int Exit_Ok = 0;
constexpr int Exit_Failure = 1;  // the command ran but could not do its job
constexpr int Exit_Usage = 2;    // wrong arguments

struct Command {
    std::string_view name;
    std::string_view summary;  // one line for the overall usage
    std::string_view help;     // full text for "keystrel-cli NAME --help"
    // Arguments after the command name; "--help" never reaches it.
    int (*run)(const std::vector<std::string>& args);
};

extern const Command Texts_Command;
extern const Command Validate_Command;
extern const Command Compile_Command;
extern const Command Dump_Command;
extern const Command Lists_Command;
extern const Command Export_Command;
extern const Command Import_Command;
extern const Command Import_Ets_Command;
extern const Command Describe_Command;
extern const Command Map_Command;
extern const Command Diff_Command;
extern const Command Report_Command;
extern const Command Knx_Monitor_Command;
extern const Command Check_Knx_Command;
extern const Command Check_Plc_Command;
extern const Command Dpt_Command;
extern const Command Path_Command;

// Helpers for the commands.
// A message's text on one line: CR, LF and TAB written as \r, \n, \t and
// any other control byte as \xNN. A backslash stays as it is, so a Windows
// path reads as the user typed it.
std::string Escape_Line(std::string_view text);
// The same for data that is read back (keystrel-cli texts): a backslash is
// written as \\, so every escape reads back unambiguously.
std::string Escape_Data_Line(std::string_view text);
// Escape_Line between double quotes, as messages name a path or a value.
std::string Quoted_Line(std::string_view text);
// Prints "keystrel-cli NAME: message" on stderr.
void Print_Error(std::string_view command, std::string_view message);
// Prints that `path`, given as a project folder, is none.
void Print_Not_A_Folder(std::string_view command, std::string_view path);

}  // namespace ks::cli
