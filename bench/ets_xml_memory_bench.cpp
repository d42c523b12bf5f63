// keystrel-cli import-ets of an ETS XML export just under the 64 MiB input
// limit, as a whole process: the export is read as a stream of tags, never
// as a document tree. Side by side with a bare program that only reads the
// file into memory. Target: peak memory at most 4 times the file's size
// plus 20 MB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "full_project.h"
#include "run_process.h"

namespace {

constexpr size_t kFileBytes = (size_t{64} << 20) - 4096;

struct Files : Bench_Folder {
    Files() : Bench_Folder("keystrel-ets-xml-bench-") {
        ks::Write_Full_Project(dir.string());
        std::ofstream out(File("groups.xml"), std::ios::binary);
        std::string head =
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
            "<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">\r\n";
        out << head;
        size_t n = head.size();
        const std::string tail = "</GroupAddress-Export>\r\n";
        // Ranges of 256 addresses, every main and middle group over and over.
        for (int i = 0; n + 400 + tail.size() < kFileBytes; ++i) {
            const int main = (i / 2048) % 32, middle = (i / 256) % 8, sub = i % 256;
            std::string s;
            if (sub == 0)
                s += std::string(i == 0 ? "" : "    </GroupRange>\r\n") + "    <GroupRange Name=\"Floor " +
                     std::to_string(main) + "/" + std::to_string(middle) + "\" RangeStart=\"" +
                     std::to_string(main * 2048 + middle * 256) + "\">\r\n";
            s += "      <GroupAddress Name=\"Room " + std::to_string(i) + " light switch\" Address=\"" +
                 std::to_string(main) + "/" + std::to_string(middle) + "/" + std::to_string(sub) +
                 "\" DPTs=\"DPST-1-1\" Puid=\"" + std::to_string(100000 + i) + "\" />\r\n";
            out << s;
            n += s.size();
        }
        out << "    </GroupRange>\r\n" << tail;
    }
    double Megabytes() const {
        return static_cast<double>(std::filesystem::file_size(File("groups.xml"))) / 1e6;
    }
};

const Files& The_Files() {
    static const Files f;
    return f;
}

void BM_Ets_Xml(benchmark::State& state) {
    const Files& f = The_Files();
    const std::vector<Named_Program> programs = {
        {"bare read", {BARE_READ, f.File("groups.xml")}},
        {"import-ets",
         {KEYSTREL_CLI, "import-ets", f.dir.string(), f.File("groups.xml"), "--source", "1.1.1"}},
    };
    Measure_Figures(state, programs);
}

BENCHMARK(BM_Ets_Xml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double file_mb = The_Files().Megabytes(), limit = 4 * file_mb + 20;
    for (const auto& [name, fig] : All_Figures())
        std::printf("%-12s exit %d, median %.1f ms processor time, %.1f MB peak memory\n", name.c_str(),
                    fig.status, Median(fig.cpu), Median(fig.rss));
    // The export holds far more groups than the table: the import reads
    // them all and refuses the file, naming both numbers (exit 1).
    const Process_Figures& ets = All_Figures()["import-ets"];
    const bool met = ets.status == 1 && Median(ets.rss) <= limit;
    std::printf("%.1f MB export: peak memory at most %.1f MB (4 x file + 20 MB): %s\n", file_mb, limit,
                met ? "met" : "NOT met");
    return met ? 0 : 1;
}
