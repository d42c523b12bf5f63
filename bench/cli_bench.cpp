// keystrel-cli validate and compile of a full project, each as a whole
// process, run side by side with programs of their own that do the least
// the same work needs (medians of processor time). Targets: validate at most
// 1.3 times the bare parse (pugixml parsing the same three files); compile
// at most 1.3 times the compile floor (the bare parse plus the least durable
// replacement of the two bank files).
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

// One round: the bare parse, validate, the compile floor, compile, and the
// CSV export and import of the KNX table (import replaces the table with the
// 1024 rules it holds: every run reads, checks, validates and writes them
// all).
void BM_Side_By_Side(benchmark::State& state) {
    const std::string dir = Full().dir.string(), csv = Full().File("knx.csv");
    if (!Run_Process({KEYSTREL_CLI, "export", dir, "knx", csv}).ok) {
        state.SkipWithError("export failed");
        return;
    }
    const std::vector<std::string> files = {Full().File("ParGen.xml"), Full().File("KNX_SetAccess.xml"),
                                            Full().File("S7_Protocol.xml")};
    std::vector<std::string> parse = {BARE_PARSE},
                             floor = {BARE_COMPILE_FLOOR, (Full().dir / "bin").string()};
    parse.insert(parse.end(), files.begin(), files.end());
    floor.insert(floor.end(), files.begin(), files.end());
    Measure_Side_By_Side(state, {{"parse", parse},
                                 {"validate", {KEYSTREL_CLI, "validate", dir}},
                                 {"floor", floor},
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
    const auto ratio = [&m](const char* a, const char* b) {
        return m.count(a) && m.count(b) && m.at(b) > 0 ? m.at(a) / m.at(b) : 0.0;
    };
    std::printf("validate: %.2f x the bare parse (target 1.3)\n", ratio("validate", "parse"));
    std::printf("compile: %.2f x the compile floor (target 1.3); %.2f x the bare parse\n",
                ratio("compile", "floor"), ratio("compile", "parse"));
    if (m.count("validate") && m.at("validate") > 0)
        for (const char* k : {"export", "import"})
            if (m.count(k))
                std::printf("%s knx: %.2f x validate (target for import 2)\n", k, m.at(k) / m.at("validate"));
    return 0;
}
