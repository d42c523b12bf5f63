/*
 * Starts child programs, waits for them and records their processor time, wall time, peak memory
 * and output, then turns many such runs into Google Benchmark iteration times and per-name
 * figures. Run_Process is the single place a child is started; Measure_Process, Measure_Figures
 * and Measure_Rounds (directly or through Measure_Side_By_Side) call it once per run. Their
 * results go into function-local static maps keyed by program name, so they outlive each benchmark
 * and can be read from main after RunSpecifiedBenchmarks. A name that is measured again overwrites
 * its mean or median, and in All_Figures the new runs are appended to the earlier ones.
 */
#include "run_process.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>

// argv must not be empty: argv[0] is used as the program's path, and posix_spawn does not look it
// up in PATH.
Process_Run Run_Process(const std::vector<std::string>& argv) {
    Process_Run r;
    int out[2];
    // When the pipe cannot be made, the default result comes back with ok false and status -1.
    if (pipe(out) != 0) return r;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Spawned rather than forked: a forked child would be charged for
    // copying and then dropping this process's memory before its exec.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and both original ends are closed
    // in the child, so that only standard output holds the pipe.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = -1;
    // On failure pid stays -1; the output is still drained (the pipe is already at end of file)
    // and the run returns as not ok.
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its write end, or read would never see end of file.
    close(out[1]);
    char buf[4096];
    // All output is read before wait4, so a child that fills the pipe's buffer is not left blocked
    // while the parent waits for it.
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.out.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    rusage ru{};
    if (pid < 0 || wait4(pid, &status, 0, &ru) != pid) return r;
    r.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // User plus system time of this child alone, as wait4 reports it; for example 1 s 200000 µs of
    // user time and 0 s 50000 µs of system time gives 1250 ms.
    r.cpu_ms =
        (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A child ended by a signal gets status -1.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.max_rss_mb = static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
    return r;
}

// The random suffix keeps folders of concurrent runs with the same prefix apart.
Bench_Folder::Bench_Folder(const std::string& prefix) {
    std::random_device rd;
    dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()));
    std::filesystem::create_directories(dir);
}

// The error_code overload keeps remove_all from throwing inside the destructor.
Bench_Folder::~Bench_Folder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

std::map<std::string, double>& Mean_Cpu_Ms() {
    static std::map<std::string, double> m;
    return m;
}

void Measure_Process(benchmark::State& state, const std::string& name, const std::vector<std::string>& argv,
                     bool own_time) {
    double cpu = 0, own = 0;
    for (auto _ : state) {
        const Process_Run r = Run_Process(argv);
        if (!r.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        cpu += r.cpu_ms;
        // atof yields 0 when the output does not start with a number.
        const double t = own_time ? std::atof(r.out.c_str()) : r.cpu_ms;
        own += t;
        state.SetIterationTime(t / 1e3);
    }
    // If a run fails, the function returns before this point, and neither the mean nor the
    // counters are set.
    const double n = static_cast<double>(state.iterations());
    Mean_Cpu_Ms()[name] = cpu / n;
    state.counters["process_cpu_ms"] = cpu / n;
    if (own_time) state.counters["own_ms"] = own / n;
}

std::map<std::string, double>& Median_Cpu_Ms() {
    static std::map<std::string, double> m;
    return m;
}

std::map<std::string, double>& Median_Wall_Ms() {
    static std::map<std::string, double> m;
    return m;
}

double Median(std::vector<double> t) {
    if (t.empty()) return 0;
    // For an even count this picks the upper of the two middle values: {1, 2, 3, 4} gives 3.
    std::nth_element(t.begin(), t.begin() + static_cast<std::ptrdiff_t>(t.size() / 2), t.end());
    return t[t.size() / 2];
}

std::map<std::string, Process_Figures>& All_Figures() {
    static std::map<std::string, Process_Figures> m;
    return m;
}

// No run is rejected: a failing program's time and memory are recorded like any other.
void Measure_Figures(benchmark::State& state, const std::vector<Named_Program>& programs) {
    for (auto _ : state) {
        double round = 0;
        for (const Named_Program& p : programs) {
            const Process_Run r = Run_Process(p.argv);
            Process_Figures& fig = All_Figures()[p.name];
            fig.cpu.push_back(r.cpu_ms);
            fig.rss.push_back(r.max_rss_mb);
            // Only the last run's status is kept for each name.
            fig.status = r.status;
            round += r.cpu_ms;
        }
        state.SetIterationTime(round / 1e3);
    }
}

void Measure_Rounds(benchmark::State& state, const std::vector<std::string>& names,
                    const std::function<double(size_t)>& measure) {
    std::vector<std::vector<double>> cpu(names.size());
    for (auto _ : state) {
        double round = 0;
        for (size_t i = 0; i < names.size(); ++i) {
            const double ms = measure(i);
            // A failure ends the benchmark at once, and no median is stored for any name, not even
            // the ones that had runs.
            if (ms < 0) {
                state.SkipWithError((names[i] + " failed").c_str());
                return;
            }
            cpu[i].push_back(ms);
            round += ms;
        }
        state.SetIterationTime(round / 1e3);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        if (cpu[i].empty()) continue;
        const double median = Median(cpu[i]);
        Median_Cpu_Ms()[names[i]] = median;
        state.counters[names[i] + "_ms"] = median;
    }
}

// The lambda captures programs and wall by reference, which holds because Measure_Rounds calls it
// only before it returns.
void Measure_Side_By_Side(benchmark::State& state, const std::vector<Named_Program>& programs) {
    std::vector<std::string> names;
    for (const Named_Program& p : programs) names.push_back(p.name);
    std::vector<std::vector<double>> wall(programs.size());
    Measure_Rounds(state, names, [&programs, &wall](size_t i) {
        const Process_Run r = Run_Process(programs[i].argv);
        // The wall time is kept even for a failed run.
        wall[i].push_back(r.wall_ms);
        return r.ok ? r.cpu_ms : -1.0;
    });
    // This also runs after a skipped benchmark, so wall medians can exist for names that have no
    // processor median.
    for (size_t i = 0; i < names.size(); ++i) {
        if (wall[i].empty()) continue;
        const double median = Median(wall[i]);
        Median_Wall_Ms()[names[i]] = median;
        state.counters[names[i] + "_wall_ms"] = median;
    }
}
