// Start-up as a newcomer meets it, on the X server (Qt's xcb platform; the
// offscreen platform skips most of what a real window costs): the processor
// time of all the program's threads from its exec until its first top-level
// window is mapped and viewable, Keystrel started from a copy of itself in
// an empty folder (a first start: no settings, no language files), round by
// round with the smallest Qt program showing a window with one label, copied
// alike (medians; target: at most 1.3 times it). Also the first opening of
// the KNX dialog on a full project in a fresh program, until it is painted.
//
// Needs an X server in DISPLAY (scripts/bench starts Xvfb and a window
// manager when there is none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "first_window.h"
#include "full_project.h"
#include "run_process.h"

namespace {

namespace fs = std::filesystem;

First_Window_Watch& Watch() {
    static First_Window_Watch w;
    return w;
}

// Runs a copy of `program` from a folder of its own, empty but for it. The
// copy is a second name of the same file where the file system allows
// (what the program loads is the same; copying the program with its
// debugging sections every round would only load the machine).
double First_Start_Ms(const char* program) {
    const Bench_Folder folder("keystrel-first-start-");
    const fs::path copy = folder.dir / fs::path(program).filename();
    std::error_code ec;
    fs::create_hard_link(program, copy, ec);
    if (ec) fs::copy_file(program, copy, ec);
    if (ec) return -1;
    const First_Window_Run r = Watch().Run({copy.string()}, folder.dir.string());
    if (!r.ok) std::fprintf(stderr, "%s: %s\n", program, r.error.c_str());
    return r.ok ? r.cpu_ms : -1;
}

void BM_Startup_Side_By_Side(benchmark::State& state) {
    if (!Watch().Ready()) {
        state.SkipWithError("no X server: set DISPLAY (scripts/bench starts Xvfb)");
        return;
    }
    const char* programs[] = {BARE_QT_LABEL, KEYSTREL};
    Measure_Rounds(state, {"bare", "keystrel"},
                   [&programs](size_t i) { return First_Start_Ms(programs[i]); });
}

// A program folder with a full project under PROJECTS.
struct Program_Folder : Bench_Folder {
    Program_Folder() : Bench_Folder("keystrel-startup-bench-") {
        fs::create_directories(dir / "PROJECTS" / "full" / "bin");
        ks::Write_Full_Project((dir / "PROJECTS" / "full").string());
    }
};

// Time from showing the KNX dialog until it is painted, measured inside the
// fresh program; the process time includes its whole start-up.
void BM_First_KNX_Open(benchmark::State& state) {
    static const Program_Folder folder;
    Measure_Process(state, "knx", {KEYSTREL_PROBE, folder.dir.string(), "--open-knx", "full"}, true);
}

// Processor time of each whole process, except for the first opening.
BENCHMARK(BM_Startup_Side_By_Side)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_First_KNX_Open)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Median_Cpu_Ms();
    if (m.count("bare") && m.count("keystrel") && m.at("bare") > 0)
        std::printf(
            "start-up on X until the first window is viewable: %.1f ms against %.1f ms, %.2f x the bare Qt "
            "program with one label (target 1.3)\n",
            m.at("keystrel"), m.at("bare"), m.at("keystrel") / m.at("bare"));
    return 0;
}
