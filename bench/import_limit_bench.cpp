// keystrel-cli import of files far larger than any table, as whole
// processes: a 200 MB file of valid rows and a 200 MB file of a header and
// commas are refused by their size before they are read; a file just under
// the limit (a header and 63 MB of line feeds) is read and refused as
// holding no rows. Side by side with a bare program that only looks at the
// file's size. Targets: the 200 MB refusals in under a second of processor
// time and under 100 MB of peak memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "full_project.h"
#include "run_process.h"

namespace {

struct Files : Bench_Folder {
    Files() : Bench_Folder("keystrel-import-limit-bench-") {
        ks::Write_Full_Project(dir.string());
        const std::string header =
            "Enable,Source_Address,Destination_Address,APCI,Priority,Format,MultiplicationFactor,Extended,"
            "ReTest,"
            "On_Command,On_Change,On_Timer,Poll_Time,Position,Bit_Mode,Length,TimeOut,Mnemonic\r\n";
        const std::string row = "Y,1.1.1,1/2/1,Write,Normal,None,,N,N,N,Y,N,,1,No,2,0,rule 1\r\n";
        Write("rows.csv", header, row, size_t{200} << 20);
        Write("commas.csv", header, std::string(4096, ','), size_t{200} << 20);
        Write("line_feeds.csv", header, std::string(4096, '\n'), size_t{63} << 20);
    }
    void Write(const char* name, const std::string& head, const std::string& unit, size_t bytes) const {
        std::ofstream out(File(name), std::ios::binary);
        out << head;
        for (size_t n = head.size(); n < bytes; n += unit.size()) out << unit;
    }
};

const Files& The_Files() {
    static const Files f;
    return f;
}

void BM_Refusals(benchmark::State& state) {
    const Files& f = The_Files();
    const std::string dir = f.dir.string();
    const std::vector<Named_Program> programs = {
        {"bare size, 200 MB", {BARE_SIZE, f.File("rows.csv")}},
        {"import 200 MB of rows", {KEYSTREL_CLI, "import", dir, "knx", f.File("rows.csv")}},
        {"import 200 MB of commas", {KEYSTREL_CLI, "import", dir, "knx", f.File("commas.csv")}},
        {"import 63 MB of line feeds", {KEYSTREL_CLI, "import", dir, "knx", f.File("line_feeds.csv")}},
    };
    Measure_Figures(state, programs);
}

BENCHMARK(BM_Refusals)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bool met = true;
    for (const auto& [name, fig] : All_Figures()) {
        const double cpu = Median(fig.cpu), rss = Median(fig.rss);
        std::printf("%-28s exit %d, median %.1f ms processor time, %.1f MB peak memory\n", name.c_str(),
                    fig.status, cpu, rss);
        if (name.find("200 MB") != std::string::npos && name.rfind("import", 0) == 0) {
            met = met && fig.status == 1 && cpu < 1000 && rss < 100;
        }
    }
    std::printf("200 MB refusals under 1 s and 100 MB: %s\n", met ? "met" : "NOT met");
    return met ? 0 : 1;
}
