#pragma once
// Runs a program to its end and measures it as a whole process: the processor
// time it used (steadier than wall time on a busy machine), its wall time and
// what it printed.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

struct Process_Run {
    bool ok = false;        // started and ended with status 0
    int status = -1;        // its exit status; -1 when it did not exit
    double max_rss_mb = 0;  // its peak resident memory
    double cpu_ms = 0;
    double wall_ms = 0;
    std::string out;
};

Process_Run Run_Process(const std::vector<std::string>& argv);

// A folder of its own under the temporary folder, removed afterwards.
struct Bench_Folder {
    std::filesystem::path dir;
    explicit Bench_Folder(const std::string& prefix);
    ~Bench_Folder();
    std::string File(const char* name) const { return (dir / name).string(); }
};

// Runs the program once per iteration and takes its processor time as the
// iteration's time, or with `own_time` the milliseconds it prints. The mean
// processor time per run lands in Mean_Cpu_Ms()[name].
void Measure_Process(benchmark::State& state, const std::string& name, const std::vector<std::string>& argv,
                     bool own_time = false);
std::map<std::string, double>& Mean_Cpu_Ms();

// Programs measured side by side: every iteration is one round that runs
// each of them once, in turn, so a change in the machine's load meets them
// all alike. Per program the median processor time of a run lands in
// Median_Cpu_Ms()[name] and in a counter of that name; the iteration's time
// is the round's.
// Rounds of any measurement: every iteration runs `measure(i)` for each of
// `names` in turn; it gives the processor milliseconds of that run, or a
// negative number when the run failed.
void Measure_Rounds(benchmark::State& state, const std::vector<std::string>& names,
                    const std::function<double(size_t)>& measure);
struct Named_Program {
    std::string name;
    std::vector<std::string> argv;
};
void Measure_Side_By_Side(benchmark::State& state, const std::vector<Named_Program>& programs);
std::map<std::string, double>& Median_Cpu_Ms();
// Every run's processor time and peak memory, and the last exit status, of
// programs measured in rounds (Measure_Figures), by name.
struct Process_Figures {
    std::vector<double> cpu, rss;
    int status = -2;
};
std::map<std::string, Process_Figures>& All_Figures();
// Rounds of whole runs that keep each run's figures, whatever its exit
// status (a refusal is what some benchmarks measure); the iteration's time
// is the round's processor time.
void Measure_Figures(benchmark::State& state, const std::vector<Named_Program>& programs);
// The median of `v`; 0 when it is empty.
double Median(std::vector<double> v);

// The median wall time of a run side by side: what a user waits for, where
// the run waits on a peer more than it computes.
std::map<std::string, double>& Median_Wall_Ms();
