// keystrel-cli check-plc of 512 read rows on one simulated PLC against a
// bare program that reads the same 512 words with snap7's multi-item reads
// over one connection (probes/bare_multi_read.cpp), round by round; and
// the number of requests the check takes against the floor.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "online/plc_check.h"
#include "online/plc_sim.h"
#include "online/snap7_link.h"
#include "run_process.h"
#include "tables/s7_table.h"
#include "tables/table_ops.h"

namespace {

struct Setup : Bench_Folder {
    ks::Plc_Sim sim;
    ks::S7_Access_Table table;
    Setup() : Bench_Folder("keystrel-check-bench-") {
        std::string error;
        if (!sim.Start(ks::Read_Sim_Layout("DB 1 1024 12 34\n"), "127.0.0.1", 0, ks::Sim_Mode::Serve, error))
            std::fprintf(stderr, "simulator: %s\n", error.c_str());
        // One-letter cells are set as characters: GCC 12 at -O3 takes a
        // one-letter string literal for an overlapping copy (its bug 105329).
        for (int i = 0; i < ks::S7_Rows; ++i) {
            ks::S7_Access_Row& r = table.S7_Protocol_Read[static_cast<size_t>(i)];
            r.PLC_Address = "127.0.0.1";
            r.PLC_Port = std::to_string(sim.Port());
            r.PLC_Type = "S71500";
            r.Rack = '0';
            r.Slot = '1';
            r.Data_Type = "Word";
            r.Data_Identifier = "DB";
            r.DB_Number = '1';
            r.PLC_Area = "Flags (M) (Merker)";
            r.PLC_Add = std::to_string(2 * i);
            r.PLC_Bit = '0';
            r.PollTime = "100";
            r.Position = std::to_string(i % 1500);
            r.Bit = '0';
        }
        ks::Save_Table(ks::S7_Protocol_File(), File(ks::S7_Protocol_File_Name), table);
    }
};

Setup& The_Setup() {
    static Setup s;
    return s;
}

void BM_Check_Plc_Side_By_Side(benchmark::State& state) {
    Setup& s = The_Setup();
    const std::string port = std::to_string(s.sim.Port());
    Measure_Side_By_Side(state, {{"bare", {BARE_MULTI_READ, "127.0.0.1", port, "1", "512"}},
                                 {"check-plc", {KEYSTREL_CLI, "check-plc", s.dir.string()}}});
}

BENCHMARK(BM_Check_Plc_Side_By_Side)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The requests, counted by the check itself.
    Setup& s = The_Setup();
    ks::Plc_Check check(ks::Plan_Check(s.table), ks::Make_Snap7_Link, {});
    int requests = 0;
    check.Start({{}, [&](int, int n) { requests = n; }, {}});
    check.Wait();
    const int floor = (ks::S7_Rows + 19) / 20;
    const auto ratio = [](const std::map<std::string, double>& m) {
        return m.count("bare") && m.at("bare") > 0 ? m.at("check-plc") / m.at("bare") : 0.0;
    };
    // The engineer waits for the elapsed time; the processor time shows what
    // reading and checking the project costs beside the bare reads.
    std::printf(
        "check-plc: %.2f x the bare multi-item reader's elapsed time (target 1.3), %.2f x its processor "
        "time\n",
        ratio(Median_Wall_Ms()), ratio(Median_Cpu_Ms()));
    std::printf("requests: %d for 512 rows, the floor is %d (512 / 20 items a 480-byte PDU carries)\n",
                requests, floor);
    return 0;
}
