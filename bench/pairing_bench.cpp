// The pairing check of a full project (1024 KNX rules, each with a datapoint
// type, 512 + 512 S7 requests) next to validate of the same project, each
// as a whole process, side by side (medians of processor time): keystrel-cli
// map, which reads both tables, builds the data map and checks every rule's
// S7 rows against its type, at most 1.3 times validate. validate --warnings
// (validate, then the map's findings) is measured beside them.
// In the process, without starting a program or printing: the pairing
// check with the reading of the two tables and the map it needs
// (Load_Data_Map) against validate's checks of the same files, at most 1.3
// times; and the pairing check alone, against the map it is part of.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <string>

#include "full_project.h"
#include "project/project_files.h"
#include "run_process.h"
#include "tables/data_map.h"
#include "tables/value_path.h"

namespace {

struct Project : Bench_Folder {
    Project() : Bench_Folder("keystrel-pairing-bench-") { ks::Write_Full_Project(dir.string(), true); }
};

const Project& Full() {
    static const Project p;
    return p;
}

void BM_Side_By_Side(benchmark::State& state) {
    const std::string dir = Full().dir.string();
    Measure_Side_By_Side(state, {{"validate", {KEYSTREL_CLI, "validate", dir}},
                                 {"pairing", {KEYSTREL_CLI, "map", dir}},
                                 {"warnings", {KEYSTREL_CLI, "validate", "--warnings", dir}}});
}
// Processor time, not wall time: the machine may be busy with other work.
BENCHMARK(BM_Side_By_Side)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

struct Tables {
    ks::S7_Access_Table s7;
    ks::KNX_Access_Table knx;
    ks::Data_Map map;
    Tables() {
        s7 = ks::Load_Table(ks::S7_Protocol_File(), Full().File("S7_Protocol.xml")).table;
        knx = ks::Load_Table(ks::KNX_SetAccess_File(), Full().File("KNX_SetAccess.xml")).table;
        map = ks::Build_Data_Map(s7, knx);
    }
};

const Tables& Loaded() {
    static const Tables t;
    return t;
}

void BM_Pairing_Findings(benchmark::State& state) {
    const Tables& t = Loaded();
    size_t found = 0;
    for (auto _ : state) {
        found = ks::Pairing_Findings(t.map, t.s7, t.knx).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["findings"] = static_cast<double>(found);
}
BENCHMARK(BM_Pairing_Findings)->Unit(benchmark::kMicrosecond);

// Each in-process measure's mean processor milliseconds per run.
std::map<std::string, double>& In_Process_Ms() {
    static std::map<std::string, double> m;
    return m;
}

void Note_Mean(benchmark::State& state, const char* name, double cpu_seconds) {
    if (state.iterations() > 0)
        In_Process_Ms()[name] = cpu_seconds * 1000 / static_cast<double>(state.iterations());
}

double Cpu_Seconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

void BM_Validate_In_Process(benchmark::State& state) {
    const std::string dir = Full().dir.string();
    const double start = Cpu_Seconds();
    for (auto _ : state)
        for (const ks::Project_File_Entry& f : ks::Project_File_Registry()) {
            const std::string path = ks::Project_File_Path(dir, f.id);
            if (!f.only_when_present || ks::Is_File(path))
                benchmark::DoNotOptimize(f.Check(path, '.', ks::Fault_Mode::First));
        }
    Note_Mean(state, "validate", Cpu_Seconds() - start);
}
BENCHMARK(BM_Validate_In_Process)->Unit(benchmark::kMillisecond);

void BM_Pairing_In_Process(benchmark::State& state) {
    const std::string s7 = Full().File("S7_Protocol.xml"), knx = Full().File("KNX_SetAccess.xml");
    const double start = Cpu_Seconds();
    for (auto _ : state) benchmark::DoNotOptimize(ks::Load_Data_Map(s7, knx));
    Note_Mean(state, "pairing", Cpu_Seconds() - start);
}
BENCHMARK(BM_Pairing_In_Process)->Unit(benchmark::kMillisecond);

void BM_Build_Data_Map(benchmark::State& state) {
    const Tables& t = Loaded();
    for (auto _ : state) benchmark::DoNotOptimize(ks::Build_Data_Map(t.s7, t.knx));
}
BENCHMARK(BM_Build_Data_Map)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const auto& m = Median_Cpu_Ms();
    if (m.count("validate") && m.at("validate") > 0) {
        for (const char* k : {"pairing", "warnings"})
            if (m.count(k)) std::printf("%s: %.2f x validate\n", k, m.at(k) / m.at("validate"));
        std::printf("target: pairing at most 1.3 x validate\n");
    }
    const auto& in = In_Process_Ms();
    if (in.count("validate") && in.count("pairing") && in.at("validate") > 0)
        std::printf(
            "in the process: pairing (reading, map, check) %.2f ms, validate %.2f ms: %.2f x validate "
            "(target 1.3)\n",
            in.at("pairing"), in.at("validate"), in.at("pairing") / in.at("validate"));
    return 0;
}
