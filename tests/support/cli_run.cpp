#include "support/cli_run.h"

#include <cstdlib>
#include <sstream>

#include "core/text_util.h"
#include "platform/run_program.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace ks::test {

namespace {

#ifdef _WIN32
HANDLE Open_For_Child(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(To_Path(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
#endif

}  // namespace

CliResult Run_Program(const std::string& program, const std::vector<std::string>& args, const TempDir& dir,
                      const std::string& input) {
    const std::string out_path = dir / ".cli-out.txt", err_path = dir / ".cli-err.txt";
    const std::string in_path = input.empty() ? std::string() : dir.Write(".cli-in.txt", input);
    CliResult r;
#ifdef _WIN32
    // CreateProcessW rather than _wsystem(): the C runtime's system() is not
    // safe from two threads at once (one call returns -1 under Wine), and the
    // wide call keeps every folder name.
    std::wstring cmd = Windows_Argument(To_Path(program).wstring());
    for (const auto& a : args) cmd += L" " + Windows_Argument(To_Path(a).wstring());
    // A busy machine under Wine has refused a start now and then: a few
    // tries, and the reason kept where the test prints it.
    DWORD failure = 0;
    for (int attempt = 0; attempt < 5 && r.code == -1; ++attempt) {
        if (attempt > 0) Sleep(200);
        const HANDLE in = Open_For_Child(in_path.empty() ? "NUL" : in_path, false),
                     out = Open_For_Child(out_path, true), err = Open_For_Child(err_path, true);
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = in;
        si.hStdOutput = out;
        si.hStdError = err;
        PROCESS_INFORMATION pi{};
        const BOOL started =
            in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE &&
            CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
        if (!started) failure = GetLastError();
        for (const HANDLE h : {in, out, err})
            if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
        if (!started) continue;
        DWORD status = 0;
        WaitForSingleObject(pi.hProcess, INFINITE);
        if (GetExitCodeProcess(pi.hProcess, &status)) r.code = static_cast<int>(status);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
        if (r.code == -1) break;  // it ran: its status stands
    }
    if (r.code == -1 && failure != 0) {
        r.err = "could not start " + program + ": Windows error " + std::to_string(failure);
        return r;
    }
#else
    // posix_spawn rather than system(): a fork of a large test process (under
    // the address sanitizer, say) can fail for want of memory when the
    // machine is busy.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, in_path.empty() ? "/dev/null" : in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    const int rc = posix_spawn(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc == 0 && waitpid(pid, &status, 0) == pid)
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    else
        r.code = -1;
#endif
    r.out = Read_File(out_path).value_or("");
    r.err = Read_File(err_path).value_or("");
    return r;
}

std::vector<std::string> Output_Lines(const std::string& text) {
    std::vector<std::string> r;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) r.push_back(line);
    return r;
}

}  // namespace ks::test
