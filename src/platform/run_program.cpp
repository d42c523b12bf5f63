/*
 * Starts a program with this process's standard streams and blocks until it ends: CreateProcessW
 * on Windows, posix_spawn and waitpid elsewhere. Both fill a Program_Run whose status stays -1
 * unless an exit code is read. On Windows each argument is quoted so the child's runtime splits
 * the command line back into the same strings.
 */
#include "platform/run_program.h"

#include <cerrno>
#include <cstring>

#include "core/text_util.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace ks {

#ifdef _WIN32

std::wstring Windows_Argument(const std::wstring& s) {
    std::wstring r = L"\"";
    size_t slashes = 0;
    for (const wchar_t c : s) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        // Backslashes are held back until the next character shows what they precede. Before a
        // quote they are doubled and one more escapes the quote, so a\"b becomes a\\\"b. Before
        // anything else they are kept as they came.
        r.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        slashes = 0;
        r += c;
    }
    r.append(2 * slashes, L'\\');
    return r + L"\"";
}

Program_Run Run_And_Wait(const std::string& program, const std::vector<std::string>& args) {
    Program_Run r;
    std::wstring cmd = Windows_Argument(To_Path(program).wstring());
    for (const std::string& a : args) cmd += L" " + Windows_Argument(To_Path(a).wstring());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi{};
    // Inheriting handles (TRUE) lets the child use the standard handles placed in si. cmd is
    // passed as writable memory, as CreateProcessW requires of its command line.
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) {
        r.error = "Windows error " + std::to_string(GetLastError());
        return r;
    }
    WaitForSingleObject(pi.hProcess, INFINITE);
    DWORD status = 0;
    // The status remains -1 when the exit code cannot be read.
    if (GetExitCodeProcess(pi.hProcess, &status)) r.status = static_cast<int>(status);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

std::string Program_File_Name(const std::string& name) { return name + ".exe"; }

#else

Program_Run Run_And_Wait(const std::string& program, const std::vector<std::string>& args) {
    Program_Run r;
    // argv[0] is the program path itself, and the list ends with the null pointer posix_spawn
    // expects.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error number rather than setting errno, so rc itself goes to
    // strerror.
    const int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        r.error = std::strerror(rc);
        return r;
    }
    int status = 0;
    pid_t waited = 0;
    // The wait is repeated when a signal interrupts it.
    do waited = waitpid(pid, &status, 0);
    while (waited == -1 && errno == EINTR);
    // A child ended by a signal leaves the status at -1.
    if (waited == pid && WIFEXITED(status)) r.status = WEXITSTATUS(status);
    return r;
}

std::string Program_File_Name(const std::string& name) { return name; }

#endif

}  // namespace ks
