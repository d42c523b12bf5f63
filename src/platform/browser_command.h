#pragma once
// The command that opens an address in the system's default web browser.
// Opening a local page through its file type would lose the part after "#"
// (the section), so the browser itself is started with the whole address.
#include <string>
#include <vector>

namespace ks {

struct Browser_Command {
    // The browser and its arguments, the address among them. Empty when no
    // browser is registered: the caller hands the address to the system as
    // it is (a web address then still opens, a local page at its top).
    std::string program;
    std::vector<std::string> arguments;
};

// Windows: the open command registered for "http" addresses (the default
// browser), its "%1" replaced by `url` (appended when it has none).
// Elsewhere: "xdg-open" with `url`.
Browser_Command Find_Browser_Command(const std::string& url);

// Splits a registered command line ("\"C:\\b\\b.exe\" -osint -url \"%1\"")
// into program and arguments, putting `url` in place of "%1" (or "%L",
// appended when neither occurs).
Browser_Command Command_From_Template(const std::string& command_line, const std::string& url);

}  // namespace ks
