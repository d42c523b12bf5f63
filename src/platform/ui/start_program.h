#pragma once
// Starting an external program and waiting for it without freezing the
// windows.
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

enum class Start_Outcome {
    Not_Started,    // the program could not be started (missing, not executable)
    Ended,          // it ended within the wait
    Still_Running,  // the wait ran out; the program was left running
};

// Starts `NomeSW` with the argument list `Parameter` (passed as separate
// arguments, never through a shell), hidden when `tipo` is true, in the
// folder `working_dir` (empty: the program's own folder). Waits for it to end
// for at most `max_wait_ms`, testing every 10 ms; meanwhile windows keep
// painting, and input given to them (clicks, keys, wheel) is dropped, never
// replayed after the wait. A program still running after the wait is left
// running (see Program_Still_Running). `pid`, when given, receives the
// process id; `exit_code`, when given, the program's exit code if it Ended.
Start_Outcome Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, bool tipo,
                            int max_wait_ms = 150000, int64_t* pid = nullptr, int* exit_code = nullptr,
                            const std::string& working_dir = {});

// Whether the program of `pid`, started by Start_Program and left running
// after its wait, still runs.
bool Program_Still_Running(int64_t pid);

}  // namespace ks
