// Start-up of the program against a bare Qt program, each a fresh process of
// its own: Keystrel until its main window is painted with every dialog
// created, against the smallest Qt program painting a window with one line
// of text (target: at most 1.3 times it). Also the first opening of the KNX
// dialog on a full project in a fresh program, until the dialog is painted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "full_project.h"
#include "run_process.h"

namespace {

namespace fs = std::filesystem;

// A program folder with a full project under PROJECTS.
struct Program_Folder {
    fs::path dir;
    Program_Folder() {
        std::random_device rd;
        dir = fs::temp_directory_path() / ("keystrel-startup-bench-" + std::to_string(rd()));
        fs::create_directories(dir / "PROJECTS" / "full" / "bin");
        ks::Write_Full_Project((dir / "PROJECTS" / "full").string());
    }
    ~Program_Folder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

const Program_Folder& Folder() {
    static const Program_Folder f;
    return f;
}

std::map<std::string, double>& Cpu_Ms() {
    static std::map<std::string, double> m;
    return m;
}

void Measure(benchmark::State& state, const std::string& name, const std::vector<std::string>& argv,
             bool own_time = false) {
    double cpu = 0, own = 0;
    for (auto _ : state) {
        const Process_Run r = Run_Process(argv);
        if (!r.ok) {
            state.SkipWithError("the program failed");
            return;
        }
        cpu += r.cpu_ms;
        const double t = own_time ? std::atof(r.out.c_str()) : r.cpu_ms;
        own += t;
        state.SetIterationTime(t / 1e3);
    }
    const double n = static_cast<double>(state.iterations());
    Cpu_Ms()[name] = cpu / n;
    state.counters["process_cpu_ms"] = cpu / n;
    if (own_time) state.counters["open_ms"] = own / n;
}

void BM_Bare_Qt_Label(benchmark::State& state) { Measure(state, "bare", {BARE_QT_LABEL}); }
void BM_Keystrel_Startup(benchmark::State& state) { Measure(state, "keystrel", {KEYSTREL_PROBE, Folder().dir.string()}); }
// Time from showing the KNX dialog until it is painted, measured inside the
// fresh program; the process time includes its whole start-up.
void BM_First_KNX_Open(benchmark::State& state) {
    Measure(state, "knx", {KEYSTREL_PROBE, Folder().dir.string(), "--open-knx", "full"}, true);
}

// Processor time of each whole process, except for the first opening.
BENCHMARK(BM_Bare_Qt_Label)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Keystrel_Startup)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_First_KNX_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Cpu_Ms();
    if (m.count("bare") && m.count("keystrel") && m.at("bare") > 0)
        std::printf("start-up: %.2f x the bare Qt program with one label (target 1.3)\n",
                    m.at("keystrel") / m.at("bare"));
    return 0;
}
