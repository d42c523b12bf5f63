#include "support/cli_run.h"

#include <cstdlib>
#include <sstream>

#include "core/text_util.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace ks::test {

namespace {

#ifdef _WIN32
std::string Quote(const std::string& s) { return "\"" + s + "\""; }
#endif

} // namespace

CliResult Run_Program(const std::string& program, const std::vector<std::string>& args, const TempDir& dir) {
    const std::string out_path = dir / ".cli-out.txt", err_path = dir / ".cli-err.txt";
    CliResult r;
#ifdef _WIN32
    std::string cmd = Quote(program);
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " >" + Quote(out_path) + " 2>" + Quote(err_path) + " <NUL";
    cmd = "\"" + cmd + "\"";  // cmd.exe strips one pair of outer quotes
    // The wide call: the narrow one reads the command in the ANSI code page,
    // which cannot hold every folder name.
    r.code = _wsystem(To_Path(cmd).c_str());
#else
    // posix_spawn rather than system(): a fork of a large test process (under
    // the address sanitizer, say) can fail for want of memory when the
    // machine is busy.
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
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

} // namespace ks::test
