#pragma once
// Runs another program of this installation and waits for it: the command
// line's way to the work only the windowed program can do.
#include <string>
#include <vector>

namespace ks {

struct Program_Run {
    int status = -1;    // its exit status; -1 when it did not start or did not end by itself
    std::string error;  // why it did not start, else empty
};

// Starts `program` (a path) with `args`, its standard streams those of this
// process, and waits until it ends.
Program_Run Run_And_Wait(const std::string& program, const std::vector<std::string>& args);

#ifdef _WIN32
// One argument of a command line as the C runtime's parser reads it back:
// quoted, backslashes doubled only before a quote or the closing quote.
std::wstring Windows_Argument(const std::wstring& s);
#endif

// The file name of a program of this installation called `name`
// ("keystrel" is "keystrel.exe" on Windows).
std::string Program_File_Name(const std::string& name);

}  // namespace ks
