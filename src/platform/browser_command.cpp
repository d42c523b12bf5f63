/*
 * Builds a browser start command with the address placed among its arguments.
 * Command_From_Template splits a command line into words and puts the address where the line marks
 * it. Find_Browser_Command gets that line on Windows from the open command registered for "http",
 * and elsewhere uses xdg-open with the address.
 */
#include "platform/browser_command.h"

#include <filesystem>
#include <iterator>

#include "core/text_util.h"

#ifdef _WIN32
#include <shlwapi.h>
#include <windows.h>
#endif

namespace ks {

Browser_Command Command_From_Template(const std::string& command_line, const std::string& url) {
    // Words split at blanks, double quotes grouping (the form Windows
    // registers its commands in).
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, in_word = false;
    // A quote toggles grouping and itself counts as word content, so `""` yields an empty word.
    // For example, `"C:\b\b.exe" -url "%1"` splits into C:\b\b.exe, -url and %1.
    for (const char c : command_line) {
        if (c == '"') {
            quoted = !quoted;
            in_word = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += c;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    Browser_Command cmd;
    if (words.empty()) return cmd;
    cmd.program = words.front();
    bool placed = false;
    for (size_t i = 1; i < words.size(); ++i) {
        std::string w = words[i];
        // Only the first mark found in a word is replaced, two characters wide. Every word that
        // has a mark gets the address.
        for (const char* mark : {"%1", "%L", "%l"}) {
            const size_t at = w.find(mark);
            if (at != std::string::npos) {
                w.replace(at, 2, url);
                placed = true;
                break;
            }
        }
        cmd.arguments.push_back(w);
    }
    // With no mark anywhere, the address goes last: `b.exe -new` with `u` gives arguments -new and
    // u.
    if (!placed) cmd.arguments.push_back(url);
    return cmd;
}

#ifdef _WIN32

Browser_Command Find_Browser_Command(const std::string& url) {
    wchar_t buf[2048];
    DWORD size = static_cast<DWORD>(std::size(buf));
    // ASSOCF_NOTRUNCATE makes a command longer than the buffer fail instead of being cut short,
    // and failure gives the empty command.
    if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_COMMAND, L"http", L"open", buf, &size) != S_OK)
        return {};
    return Command_From_Template(From_Path(std::filesystem::path(std::wstring(buf))), url);
}

#else

Browser_Command Find_Browser_Command(const std::string& url) { return {"xdg-open", {url}}; }

#endif

}  // namespace ks
