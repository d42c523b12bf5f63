// The Data map window following an edit of a full KNX table (1024 rules over
// 2 x 512 S7 requests): the map rebuilt from the grid and the picture
// repainted, against a bare widget painting the same 1500 cells. Target:
// under 20 ms per edit.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <chrono>
#include <filesystem>

#include "core/messages.h"
#include "core/text_util.h"
#include "full_project.h"
#include "session/app_state.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/knx_access_dialog.h"
#include "ui_bench_support.h"

using namespace ks;

namespace {

QApplication& App() { return bench::App("data_map_ui_bench"); }
using bench::Silent;

void BM_Map_Follows_An_Edit(benchmark::State& state) {
    App();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "keystrel-map-bench";
    std::filesystem::create_directories(dir);
    App_State st;
    st.Text_Table.Load_Default_Texts();
    st.Project_Path = From_Path(dir);
    Write_Full_Project(st.Project_Path);
    Silent msg;
    {
        TFKNXAccess dlg(st, msg);
        dlg.show();
        QApplication::processEvents();
        QMenu* menu = dlg.Menu().Build(0);
        menu->findChild<QAction*>(QStringLiteral("Act_Data_Map"))->trigger();
        delete menu;
        auto* w = dlg.findChild<Data_Map_Window*>();
        QApplication::processEvents();
        QAbstractItemModel* m = dlg.Grid(0)->model();
        const int position_col = Map_Position_Column(Map_List::KNX);
        int n = 0;
        for (auto _ : state) {
            m->setData(m->index(n % 1024, position_col), QString::number(n % 1400));
            ++n;
            w->Model().Rebuild();
            w->View()->repaint();
        }
        dlg.reject();
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Map_Follows_An_Edit)->Unit(benchmark::kMillisecond);

// Baseline: a bare widget painting 1500 cells of the same size.
class Cells : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (int b = 0; b < 1500; ++b)
            p.fillRect(40 + (b % 50) * 14, 4 + (b / 50) * 14, 12, 12, QColor(0x4A90D9));
    }
};

void BM_Baseline_Bare_Cells(benchmark::State& state) {
    App();
    Cells c;
    c.resize(750, 470);
    c.show();
    QApplication::processEvents();
    for (auto _ : state) c.repaint();
}
BENCHMARK(BM_Baseline_Bare_Cells)->Unit(benchmark::kMillisecond);

}  // namespace
