#include "platform/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <shellapi.h>  // after windows.h, which it needs

#include <cstdio>
#include <cstdlib>
#include <iostream>
#endif

namespace ks {

#ifdef _WIN32

namespace {

std::string Utf8(const wchar_t* w) {
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return {};
    std::string s(static_cast<size_t>(n - 1), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
    return s;
}

UINT Console_Code_Page_Before = 0;

// Runs before the streams' own last flush: flush first, so that all output
// is shown in UTF-8.
void Restore_Console_Code_Page() {
    std::cout.flush();
    std::cerr.flush();
    std::fflush(stdout);
    ::SetConsoleOutputCP(Console_Code_Page_Before);
}

}  // namespace

#endif

std::vector<std::string> Program_Arguments(int argc, char** argv) {
#ifdef _WIN32
    int n = 0;
    if (LPWSTR* w = ::CommandLineToArgvW(::GetCommandLineW(), &n)) {
        std::vector<std::string> args;
        for (int i = 1; i < n; ++i) args.push_back(Utf8(w[i]));
        ::LocalFree(w);
        return args;
    }
#endif
    return argc > 1 ? std::vector<std::string>(argv + 1, argv + argc) : std::vector<std::string>{};
}

#ifdef _WIN32

void Use_Plain_Standard_Streams() {
    std::fflush(stdout);
    std::fflush(stderr);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The console's code page outlives the program: put the user's back.
    Console_Code_Page_Before = ::GetConsoleOutputCP();
    if (Console_Code_Page_Before != 0 && Console_Code_Page_Before != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit(Restore_Console_Code_Page);
}

#else

void Use_Plain_Standard_Streams() {}

#endif

}  // namespace ks
