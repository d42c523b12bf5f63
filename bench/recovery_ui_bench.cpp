// Recovery files of the full KNX table (1024 rules) while the user types.
// Targets: handing the state over to the writer thread takes the
// user-interface thread at most 2 ms (the copy of the cells; the rest runs
// on the writer thread), and a keystroke in the grid (a letter opening the
// cell's editor, then Enter) is handled as fast while the file is written as
// without it: median processor time of the user-interface thread within
// 10 %. The baseline is the same keystroke with no write under way, measured
// in alternate rounds of the same run. For scale, the whole write on one
// thread (serialising and the safe save) is measured too.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "full_project.h"
#include "session/app_state.h"
#include "session/recovery.h"
#include "tables/recovery_grid.h"
#include "tables/ui/knx_access_dialog.h"
#include "ui_bench_support.h"
#include "widgets/ui/recovery_keeper.h"

using namespace ks;

namespace {

QApplication& App() { return bench::App("recovery_ui_bench"); }

// Processor time of the calling thread, in milliseconds.
double Thread_Ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

std::map<std::string, double>& Figures() {
    static std::map<std::string, double> figures;
    return figures;
}

struct Fixture {
    std::filesystem::path path;
    App_State st;
    bench::Silent msg;
    std::unique_ptr<TFKNXAccess> d;
    Fixture() {
        App();
        path = std::filesystem::temp_directory_path() /
               ("keystrel-recovery-bench-" + std::to_string(std::clock()) + "-" +
                std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(path);
        st.Text_Table.Load_Default_Texts();
        st.Project_Path = From_Path(path);
        Write_Full_Project(st.Project_Path);
        // The timer never writes on its own here: each measure hands over.
        Recovery_Keeper::Set_Delays(3600000, 3600000);
        d = std::make_unique<TFKNXAccess>(st, msg);
        d->show();
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    ~Fixture() {
        d.reset();
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    Grid_View* Grid() { return d->Grid(0); }
};

void Key(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// One typed entry: a letter opens the cell's editor, Enter stores it.
void Keystroke(Grid_View* g, int row, char letter) {
    g->Set_Current(18, row);
    Key(g, Qt::Key_A + (letter - 'a'), QString(QChar(letter)));
    QWidget* editor = QApplication::focusWidget();
    Key(editor ? editor : g, Qt::Key_Return);
    QApplication::processEvents();
}

void BM_Hand_Over_KNX_1024(benchmark::State& state) {
    Fixture f;
    Keystroke(f.Grid(), 1, 'x');  // unsaved edits: the keeper keeps
    std::vector<double> ui;
    for (auto _ : state) {
        const double t0 = Thread_Ms();
        f.d->Recovery().Hand_Over();
        ui.push_back(Thread_Ms() - t0);
        state.PauseTiming();
        f.d->Recovery().Writer().Wait_Idle();
        Keystroke(f.Grid(), 2 + static_cast<int>(ui.size() % 100), 'y');
        state.ResumeTiming();
    }
    if (!f.d->Recovery().Writer().Last_Problems().empty()) state.SkipWithError("not written");
    state.counters["ui_thread_ms"] = Figures()["hand_over"] = Median(ui);
    state.counters["ui_thread_max_ms"] = *std::max_element(ui.begin(), ui.end());
}
BENCHMARK(BM_Hand_Over_KNX_1024)->Iterations(200)->Unit(benchmark::kMillisecond);

// The whole write on one thread, for scale: what the writer thread spares
// the user-interface thread.
void BM_Whole_Write_KNX_1024(benchmark::State& state) {
    Fixture f;
    Recovery_State s;
    s.grids.push_back(Grid_State(f.Grid()->Table()));
    const std::string path = Recovery_Path(f.st.Project_Path, "KNX_SetAccess.xml");
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = Thread_Ms();
        if (!Write_Recovery(path, s).empty()) state.SkipWithError("not written");
        ms.push_back(Thread_Ms() - t0);
    }
    state.counters["thread_ms"] = Figures()["whole_write"] = Median(ms);
}
BENCHMARK(BM_Whole_Write_KNX_1024)->Iterations(100)->Unit(benchmark::kMillisecond);

// Keystrokes with and without a write under way, in alternate rounds.
void BM_Keystroke_While_Written(benchmark::State& state) {
    Fixture f;
    Keystroke(f.Grid(), 1, 'x');
    std::vector<double> quiet, writing;
    int row = 2;
    for (auto _ : state) {
        for (const bool with_write : {false, true}) {
            f.d->Recovery().Writer().Wait_Idle();
            if (with_write) f.d->Recovery().Hand_Over();  // the writer thread is at work
            const double t0 = Thread_Ms();
            Keystroke(f.Grid(), row, with_write ? 'w' : 'q');
            (with_write ? writing : quiet).push_back(Thread_Ms() - t0);
            row = row % 1000 + 1;
        }
    }
    const double q = Median(quiet), w = Median(writing);
    state.counters["quiet_ms"] = q;
    state.counters["writing_ms"] = w;
    state.counters["ratio"] = Figures()["keystroke_ratio"] = q > 0 ? w / q : 0;
    Figures()["keystroke_quiet"] = q;
    Figures()["keystroke_writing"] = w;
}
BENCHMARK(BM_Keystroke_While_Written)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    auto& f = Figures();
    if (f.count("hand_over"))
        std::printf(
            "recovery state of 1024 rules handed over: %.3f ms of the interface thread (target at most 2 "
            "ms): %s\n",
            f["hand_over"], f["hand_over"] <= 2 ? "met" : "MISSED");
    if (f.count("whole_write"))
        std::printf("the whole write on one thread, for scale: %.3f ms\n", f["whole_write"]);
    if (f.count("keystroke_ratio"))
        std::printf(
            "keystroke while written %.3f ms against %.3f ms without: ratio %.3f (target at most 1.10): %s\n",
            f["keystroke_writing"], f["keystroke_quiet"], f["keystroke_ratio"],
            f["keystroke_ratio"] <= 1.10 ? "met" : "MISSED");
    return 0;
}
