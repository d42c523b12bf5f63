// The commissioning report of a full project (1024 KNX rules, 512 + 512 S7
// requests) as a PDF, as "Save report..." writes it, against the same report
// as the HTML page: what the paper adds. The window waits for it, so it
// should stay well under a second of processor time.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/text_util.h"
#include "full_project.h"
#include "image/report.h"
#include "image/ui/report_pdf.h"
#include "texts/load_problems.h"
#include "texts/text_table.h"
#include "ui_bench_support.h"

using namespace ks;

namespace {

struct Full_Project {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "keystrel-report-pdf-bench";
    Full_Project() {
        std::filesystem::create_directories(dir);
        Write_Full_Project(From_Path(dir));
    }
    ~Full_Project() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

const Full_Project& Full() {
    static const Full_Project p;
    return p;
}

void BM_Report_Pdf_Full_Project(benchmark::State& state) {
    bench::App("report_pdf_ui_bench");
    Text_List texts;
    texts.Load_Default_Texts();
    const std::string project = From_Path(Full().dir);
    const std::string out = From_Path(Full().dir / "report.pdf");
    for (auto _ : state) {
        const std::string err =
            Damage_Text(Save_Report_Pdf(project, out, "2026-12-13 09:00", texts, '.'), texts);
        if (!err.empty()) {
            state.SkipWithError(err.c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Full().dir / "report.pdf"));
}
BENCHMARK(BM_Report_Pdf_Full_Project)->Unit(benchmark::kMillisecond);

// Baseline: the same report as the HTML page, the contents without the
// paper.
void BM_Baseline_Html_Report(benchmark::State& state) {
    Text_List texts;
    texts.Load_Default_Texts();
    const std::string project = From_Path(Full().dir);
    const std::string out = From_Path(Full().dir / "report.html");
    for (auto _ : state) {
        const std::string err =
            Damage_Text(Save_Commissioning_Report(project, out, "2026-12-13 09:00", texts, '.'), texts);
        if (!err.empty()) {
            state.SkipWithError(err.c_str());
            break;
        }
    }
}
BENCHMARK(BM_Baseline_Html_Report)->Unit(benchmark::kMillisecond);

}  // namespace
