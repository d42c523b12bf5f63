// Opening the access dialogs on full tables until the grid is painted, and
// OK (validate and save) on the same tables. Targets: open < 150 ms,
// OK < 50 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>
#include <chrono>
#include <filesystem>
#include <memory>

#include "core/messages.h"
#include "core/text_util.h"
#include "full_project.h"
#include "project/projects.h"
#include "session/app_state.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"
#include "ui_bench_support.h"

using namespace ks;

namespace {

using Clock = std::chrono::steady_clock;

QApplication& App() { return bench::App("dialogs_ui_bench"); }
using bench::Silent;

// A project folder of its own, removed afterwards.
struct TempProject {
    std::filesystem::path path;
    TempProject()
        : path(std::filesystem::temp_directory_path() /
               ("keystrel-bench-" + std::to_string(Clock::now().time_since_epoch().count()))) {
        std::filesystem::create_directories(path);
    }
    ~TempProject() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

struct Fixture {
    TempProject dir;
    App_State st;
    Silent msg;
    Fixture() {
        App();
        st.Text_Table.Load_Default_Texts();
        st.Project_Path = From_Path(dir.path);
        Write_Full_Project(st.Project_Path);
    }
};

// Shows the dialog and returns the time until its grid has been painted. The
// grid is asked for after the showing: the dialog builds it on first showing.
template <class Dialog>
double Open_Seconds(Dialog& d) {
    const auto t0 = Clock::now();
    d.show();
    QApplication::processEvents();
    d.Grid(0)->viewport()->repaint();
    const auto t1 = Clock::now();
    return std::chrono::duration<double>(t1 - t0).count();
}

void BM_Open_KNX_1024(benchmark::State& state) {
    Fixture f;
    TFKNXAccess d(f.st, f.msg);  // created once at program start, not part of opening
    for (auto _ : state) {
        state.SetIterationTime(Open_Seconds(d));
        d.hide();
        QApplication::processEvents();
    }
    if (d.Grid(0)->Table().Cell(18, 1024) != "Heating valve 1024") state.SkipWithError("not loaded");
}
BENCHMARK(BM_Open_KNX_1024)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Open_S7_2x512(benchmark::State& state) {
    Fixture f;
    TFS7_Protocol_Set_Access d(f.st, f.msg);
    for (auto _ : state) {
        state.SetIterationTime(Open_Seconds(d));
        d.hide();
        QApplication::processEvents();
    }
    if (d.Grid(1)->Table().Cell(20, 512) != "Line 512") state.SkipWithError("not loaded");
}
BENCHMARK(BM_Open_S7_2x512)->UseManualTime()->Unit(benchmark::kMillisecond);

// One page of the full KNX grid scrolled and painted: smooth scrolling needs
// this well under a frame (16 ms).
void BM_Scroll_KNX_Page(benchmark::State& state) {
    Fixture f;
    TFKNXAccess d(f.st, f.msg);
    d.show();
    QApplication::processEvents();
    QScrollBar* bar = d.Grid(0)->verticalScrollBar();
    for (auto _ : state) {
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        d.Grid(0)->viewport()->repaint();
    }
}
BENCHMARK(BM_Scroll_KNX_Page)->Unit(benchmark::kMillisecond);

template <class Dialog>
void Ok_Loop(benchmark::State& state, Dialog& d, Silent& msg) {
    for (auto _ : state) {
        d.show();
        QApplication::processEvents();
        const auto t0 = Clock::now();
        d.Btn_OKClick();
        const auto t1 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (d.isVisible() || msg.errors) {
            state.SkipWithError("OK did not validate and close");
            break;
        }
    }
}

void BM_OK_KNX_1024(benchmark::State& state) {
    Fixture f;
    TFKNXAccess d(f.st, f.msg);
    Ok_Loop(state, d, f.msg);
}
BENCHMARK(BM_OK_KNX_1024)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OK_S7_2x512(benchmark::State& state) {
    Fixture f;
    TFS7_Protocol_Set_Access d(f.st, f.msg);
    Ok_Loop(state, d, f.msg);
}
BENCHMARK(BM_OK_S7_2x512)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
