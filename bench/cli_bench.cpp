// keystrel-cli validate and compile of a full project, each as a whole
// process, against a separate bare program that only parses the same three
// files with pugixml, run side by side. Targets: each at most 1.5 times the
// bare parse (medians of processor time).
// CSV export and import of the full KNX table (1024 rules) next to validate
// of the same project: import (read, check, validate, write) at most 2 times
// validate.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "full_project.h"
#include "run_process.h"

namespace {

// A full project written by the program's own save.
struct Project : Bench_Folder {
    Project() : Bench_Folder("keystrel-cli-bench-") {
        std::filesystem::create_directories(dir / "bin");
        ks::Write_Full_Project(dir.string());
    }
};

const Project& Full() {
    static const Project p;
    return p;
}

// One round: the bare parse, validate, compile, and the CSV export and
// import of the KNX table (import replaces the table with the 1024 rules it
// holds: every run reads, checks, validates and writes them all).
void BM_Side_By_Side(benchmark::State& state) {
    const std::string dir = Full().dir.string(), csv = Full().File("knx.csv");
    if (!Run_Process({KEYSTREL_CLI, "export", dir, "knx", csv}).ok) {
        state.SkipWithError("export failed");
        return;
    }
    Measure_Side_By_Side(state, {{"parse", {BARE_PARSE, Full().File("ParGen.xml"), Full().File("KNX_SetAccess.xml"),
                                            Full().File("S7_Protocol.xml")}},
                                 {"validate", {KEYSTREL_CLI, "validate", dir}},
                                 {"compile", {KEYSTREL_CLI, "compile", dir}},
                                 {"export", {KEYSTREL_CLI, "export", dir, "knx", csv}},
                                 {"import", {KEYSTREL_CLI, "import", dir, "knx", csv}}});
}

// Processor time, not wall time: the machine may be busy with other work.
BENCHMARK(BM_Side_By_Side)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Median_Cpu_Ms();
    if (m.count("parse") && m.at("parse") > 0)
        for (const char* k : {"validate", "compile"})
            if (m.count(k)) std::printf("%s: %.2f x the bare parse (target 1.5)\n", k, m.at(k) / m.at("parse"));
    if (m.count("validate") && m.at("validate") > 0)
        for (const char* k : {"export", "import"})
            if (m.count(k)) std::printf("%s knx: %.2f x validate (target for import 2)\n", k, m.at(k) / m.at("validate"));
    return 0;
}
