// The table editor's heavy user actions on the full KNX table, in processor
// time: the first opening of the KNX dialog in a fresh program, a paste of
// 1024 x 18 cells and its undo, Ctrl+A then Delete. Targets: opening at most
// 50 ms, each of the others at most 100 ms; the run ends with each figure
// against its target. The baseline does the least the paste needs (parse
// the text, check and write the cells of a bare table, no view, no undo),
// side by side in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QUndoStack>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "core/messages.h"
#include "core/text_util.h"
#include "full_project.h"
#include "project/projects.h"
#include "session/app_state.h"
#include "tables/grid_clipboard.h"
#include "tables/ui/knx_access_dialog.h"
#include "ui_bench_support.h"

using namespace ks;

namespace {

QApplication& App() { return bench::App("table_editor_ui_bench"); }
using bench::Silent;

// Processor time of the whole process, in seconds.
double Cpu_Now() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Each measure's processor time per action in milliseconds, for the verdict
// at the end of the run.
std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

struct Fixture {
    std::filesystem::path path;
    App_State st;
    Silent msg;
    Fixture() {
        App();
        path =
            std::filesystem::temp_directory_path() / ("keystrel-bench-" + std::to_string(std::clock()) + "-" +
                                                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(path);
        st.Text_Table.Load_Default_Texts();
        st.Project_Path = From_Path(path);
        Write_Full_Project(st.Project_Path);
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// 1024 rows x 18 columns, every cell one its column takes.
QString Full_Block(const Table_Model& t) {
    Cell_Block block;
    for (int r = 1; r <= t.Data_Rows(); ++r) {
        std::vector<std::string>& row = block.emplace_back();
        for (int c = 1; c < t.Col_Count(); ++c) row.push_back(t.Cell(c, r == t.Data_Rows() ? 1 : r + 1));
    }
    return QString::fromStdString(Format_Cell_Block(block));
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
}

// Registered first: the first dialog this process opens.
void BM_First_Open_KNX_1024(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f;
        state.ResumeTiming();
        const double t0 = Cpu_Now();
        TFKNXAccess d(f.st, f.msg);
        d.show();
        QApplication::processEvents();
        d.Grid(0)->viewport()->repaint();
        state.SetIterationTime(Cpu_Now() - t0);
        Figures()["open"] = (Cpu_Now() - t0) * 1000;
        if (d.Grid(0)->Table().Cell(18, 1024) != "Heating valve 1024") state.SkipWithError("not loaded");
        state.PauseTiming();
        d.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_First_Open_KNX_1024)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Paste_KNX_1024x18_And_Undo(benchmark::State& state) {
    Fixture f;
    TFKNXAccess d(f.st, f.msg);
    d.show();
    QApplication::processEvents();
    Grid_View* g = d.Grid(0);
    QGuiApplication::clipboard()->setText(Full_Block(g->Table()));
    double paste = 0, undo = 0;
    for (auto _ : state) {
        g->Set_Current(1, 1);
        // Each with the repaint that follows it.
        double t0 = Cpu_Now();
        Key(g, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        g->viewport()->repaint();
        paste += Cpu_Now() - t0;
        if (d.Undo_Stack()->count() != 1 || f.msg.errors) state.SkipWithError("the paste was not one step");
        t0 = Cpu_Now();
        Key(g, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        g->viewport()->repaint();
        undo += Cpu_Now() - t0;
        d.Undo_Stack()->clear();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["paste_ms"] = Figures()["paste"] = paste * 1000 / n;
    state.counters["undo_ms"] = Figures()["undo"] = undo * 1000 / n;
}
BENCHMARK(BM_Paste_KNX_1024x18_And_Undo)->Iterations(10)->Unit(benchmark::kMillisecond);

// The least a paste needs: the text parsed, every cell checked and written.
void BM_Baseline_Paste_Cells(benchmark::State& state) {
    Fixture f;
    std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), f.st.Project_Path);
    (void)KNX_SetAccess_Table().Load_Grids(f.st.Path(Project_File_Id::KNX_SetAccess), grids);
    const std::string text = Full_Block(grids[0]).toStdString();
    std::vector<int> cols;
    for (int c = 1; c < grids[0].Col_Count(); ++c) cols.push_back(c);
    for (auto _ : state) {
        const Cell_Block block = Parse_Cell_Block(text);
        if (Paste_Cells(grids[0], cols, 1, block)) state.SkipWithError("refused");
    }
}
BENCHMARK(BM_Baseline_Paste_Cells)->Iterations(10)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_Select_All_Delete_KNX_1024(benchmark::State& state) {
    Fixture f;
    TFKNXAccess d(f.st, f.msg);
    d.show();
    QApplication::processEvents();
    Grid_View* g = d.Grid(0);
    double total = 0;
    for (auto _ : state) {
        const double t0 = Cpu_Now();
        Key(g, Qt::Key_A, Qt::ControlModifier);
        Key(g, Qt::Key_Delete);
        QApplication::processEvents();
        g->viewport()->repaint();
        total += Cpu_Now() - t0;
        state.PauseTiming();
        if (g->Table().Cell(18, 1024) != "") state.SkipWithError("not cleared");
        Key(g, Qt::Key_Z, Qt::ControlModifier);
        d.Undo_Stack()->clear();
        state.ResumeTiming();
    }
    state.counters["cpu_ms"] = Figures()["clear"] = total * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Select_All_Delete_KNX_1024)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    struct Target {
        const char* key;
        const char* what;
        double limit_ms;
    };
    const Target targets[] = {
        {"open", "first opening of the KNX dialog with 1024 rules", 50},
        {"paste", "paste of 1024 x 18 cells into the KNX grid", 100},
        {"undo", "undo of that paste", 100},
        {"clear", "Ctrl+A, Delete on 1024 rules", 100},
    };
    for (const Target& t : targets) {
        const auto f = Figures().find(t.key);
        if (f == Figures().end()) continue;  // not run (filtered out)
        std::printf("%s: %.1f ms of processor time (target at most %.0f ms): %s\n", t.what, f->second,
                    t.limit_ms, f->second <= t.limit_ms ? "met" : "MISSED");
    }
    return 0;
}
