// keystrel-cli validate and compile of a full project, each as a whole
// process, against a separate bare program that only parses the same three
// files with pugixml. Targets: each at most 1.5 times the bare parse.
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

void BM_Bare_Parse(benchmark::State& state) {
    Measure_Process(state, "parse",
            {BARE_PARSE, Full().File("ParGen.xml"), Full().File("KNX_SetAccess.xml"), Full().File("S7_Protocol.xml")});
}
void BM_Cli_Validate(benchmark::State& state) { Measure_Process(state, "validate", {KEYSTREL_CLI, "validate", Full().dir.string()}); }
void BM_Cli_Compile(benchmark::State& state) { Measure_Process(state, "compile", {KEYSTREL_CLI, "compile", Full().dir.string()}); }
void BM_Cli_Export_Knx(benchmark::State& state) {
    Measure_Process(state, "export", {KEYSTREL_CLI, "export", Full().dir.string(), "knx", Full().File("knx.csv")});
}
// Replaces the table with the rules it holds: every run reads, checks,
// validates and writes all 1024.
void BM_Cli_Import_Knx(benchmark::State& state) {
    if (!Run_Process({KEYSTREL_CLI, "export", Full().dir.string(), "knx", Full().File("knx.csv")}).ok) {
        state.SkipWithError("export failed");
        return;
    }
    Measure_Process(state, "import", {KEYSTREL_CLI, "import", Full().dir.string(), "knx", Full().File("knx.csv")});
}

// Processor time, not wall time: the machine may be busy with other work.
BENCHMARK(BM_Bare_Parse)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Cli_Validate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Cli_Compile)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Cli_Export_Knx)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Cli_Import_Knx)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Mean_Cpu_Ms();
    if (m.count("parse") && m.at("parse") > 0)
        for (const char* k : {"validate", "compile"})
            if (m.count(k)) std::printf("%s: %.2f x the bare parse (target 1.5)\n", k, m.at(k) / m.at("parse"));
    if (m.count("validate") && m.at("validate") > 0)
        for (const char* k : {"export", "import"})
            if (m.count(k)) std::printf("%s knx: %.2f x validate (target for import 2)\n", k, m.at(k) / m.at("validate"));
    return 0;
}
