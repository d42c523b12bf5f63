// Start-up of the program against a bare Qt program, each a fresh process of
// its own, run side by side (medians of processor time): Keystrel until its
// main window is painted with every dialog created, against the smallest Qt
// program painting a window with one line of text (target: at most 1.3
// times it). Also the first opening of the KNX dialog on a full project in a
// fresh program, until the dialog is painted.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "full_project.h"
#include "run_process.h"

namespace {

// A program folder with a full project under PROJECTS.
struct Program_Folder : Bench_Folder {
    Program_Folder() : Bench_Folder("keystrel-startup-bench-") {
        std::filesystem::create_directories(dir / "PROJECTS" / "full" / "bin");
        ks::Write_Full_Project((dir / "PROJECTS" / "full").string());
    }
};

const Program_Folder& Folder() {
    static const Program_Folder f;
    return f;
}

// One round: the bare program, then Keystrel.
void BM_Startup_Side_By_Side(benchmark::State& state) {
    Measure_Side_By_Side(state, {{"bare", {BARE_QT_LABEL}}, {"keystrel", {KEYSTREL_PROBE, Folder().dir.string()}}});
}
// Time from showing the KNX dialog until it is painted, measured inside the
// fresh program; the process time includes its whole start-up.
void BM_First_KNX_Open(benchmark::State& state) {
    Measure_Process(state, "knx", {KEYSTREL_PROBE, Folder().dir.string(), "--open-knx", "full"}, true);
}

// Processor time of each whole process, except for the first opening.
BENCHMARK(BM_Startup_Side_By_Side)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_First_KNX_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Median_Cpu_Ms();
    if (m.count("bare") && m.count("keystrel") && m.at("bare") > 0)
        std::printf("start-up: %.2f x the bare Qt program with one label (target 1.3)\n",
                    m.at("keystrel") / m.at("bare"));
    return 0;
}
