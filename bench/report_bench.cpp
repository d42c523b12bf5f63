// The commissioning report of a full project (1024 KNX rules, 512 + 512 S7
// requests) against the least a report needs: compiling the project and
// taking the digests of its two banks. The report should stay under 200 ms
// of processor time (the benchmarks' CPU column); the data map alone, which
// the map window rebuilds after every edit, a small part of it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/sha256.h"
#include "full_project.h"
#include "image/config_image.h"
#include "image/report.h"
#include "tables/data_map.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"

namespace {

namespace fs = std::filesystem;

class Project {
public:
    Project() {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("keystrel-report-bench-" + std::to_string(rd()));
        fs::create_directories(dir_);
        ks::Write_Full_Project(dir_.string());
    }
    ~Project() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string Path() const { return dir_.string(); }

private:
    fs::path dir_;
};

const Project& Full() {
    static const Project p;
    return p;
}

std::string Hex(const std::vector<uint8_t>& b) {
    return ks::Sha256_Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

void BM_Report_Full_Project(benchmark::State& state) {
    ks::Text_List texts;
    texts.Load_Default_Texts();
    const std::string out = (fs::path(Full().Path()) / "report.html").string();
    for (auto _ : state) {
        const std::string err = ks::Damage_Text(
            ks::Save_Commissioning_Report(Full().Path(), out, "2026-12-13 09:00", texts, '.'), texts);
        if (!err.empty()) {
            state.SkipWithError(err.c_str());
            break;
        }
    }
}
BENCHMARK(BM_Report_Full_Project)->Unit(benchmark::kMillisecond);

// Baseline: the compile and the two digests, nothing written.
void BM_Baseline_Compile_And_Digests(benchmark::State& state) {
    const ks::Image_Sources src = ks::Image_Sources_Of(Full().Path());
    for (auto _ : state) {
        const ks::Compile_Result r = ks::Compile_Bin(src, '.');
        if (!r.Ok()) {
            state.SkipWithError("compilation failed");
            break;
        }
        benchmark::DoNotOptimize(Hex(r.Image.Bank1_Image) + Hex(r.Image.Bank2_Image));
    }
}
BENCHMARK(BM_Baseline_Compile_And_Digests)->Unit(benchmark::kMillisecond);

// What the map window does after an edit: the map of two full tables.
void BM_Data_Map_Full_Tables(benchmark::State& state) {
    const ks::S7_Load_Result s7 =
        ks::Load_Table(ks::S7_Protocol_File(), ks::Join_Path(Full().Path(), "S7_Protocol.xml"));
    const ks::KNX_Load_Result knx =
        ks::Load_Table(ks::KNX_SetAccess_File(), ks::Join_Path(Full().Path(), "KNX_SetAccess.xml"));
    for (auto _ : state) benchmark::DoNotOptimize(ks::Build_Data_Map(s7.table, knx.table).uses.data());
}
BENCHMARK(BM_Data_Map_Full_Tables)->Unit(benchmark::kMillisecond);

}  // namespace
