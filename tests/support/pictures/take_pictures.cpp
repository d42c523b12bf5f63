// keystrel_pictures: the pictures of the manual and the README, taken from
// the real windows of the program on an X display with a window manager
// (scripts/pictures starts both and prepares the program folder).
//
//   keystrel_pictures PROGRAM_DIR MANUAL_PICTURES_DIR README_PICTURES_DIR ETS_EXPORT
//   keystrel_pictures --tryout PROGRAM_DIR OUT_DIR ETS_EXPORT
//
// --tryout takes every window of the manual in every language, at the size
// the program gives it on this screen (not the manual's), as a person
// trying the program at one screen size would see them.
//
// Each picture is one row of a table below: the file, and how a person
// brings the window up. A new window adds its row here and its place in the
// manual (a row in texts/manual.cpp, or a table's look), whose test wants
// the picture.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/about.h"
#include "app/ui/app_names.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project.h"
#include "app/ui/open_conf.h"
#include "app/ui/soft_options.h"
#include "knxnet/ui/knx_online_windows.h"
#include "online/plc_sim.h"
#include "online/snap7_link.h"
#include "online/ui/s7_check_window.h"
#include "session/app_state.h"
#include "support/knxd_server.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/grid_menu.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"
#include "tables/ui/table_editor.h"
#include "texts/text_table.h"
#include "widgets/ui/error_report.h"
#include "widgets/ui/ks_dialog.h"
#include "widgets/ui/qt_messages.h"
#include "widgets/ui/recovery_keeper.h"

using namespace ks;

namespace {

struct Picture {
    const char* file;  // in the folder of its kind
    // Brings the window up and returns it; the taker hides it afterwards.
    std::function<QWidget*()> open;
};

// Waits until the window is on screen with its frame and painted, then
// saves what the screen shows of it, frame and title bar included.
bool Take(QWidget* w, const QString& path) {
    if (!w) return false;
    w->raise();
    w->activateWindow();
    if (!QTest::qWaitForWindowExposed(w, 5000)) return false;
    // The window manager frames a window a moment after it is mapped.
    for (int i = 0; i < 50 && w->frameGeometry() == w->geometry(); ++i) QTest::qWait(100);
    QTest::qWait(400);
    const QRect f = w->frameGeometry();
    const QPixmap shot = w->screen()->grabWindow(0, f.x(), f.y(), f.width(), f.height());
    const bool saved = shot.save(path, "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
    return saved;
}

// --tryout: every window at the size the program gives it.
bool own_sizes = false;

QWidget* Show(QWidget* w, QSize size = {}) {
    if (auto* d = qobject_cast<Ks_Dialog*>(w)) d->Ensure_Built();
    w->show();
    if (size.isValid() && !own_sizes) w->resize(size);
    return w;
}

// The table dialog at a readable size, its first rows in view.
QWidget* Show_Table(Ks_Dialog* d, int list) {
    auto* editor = qobject_cast<Table_Editor*>(d);
    Show(editor, QSize(1120, 400));
    editor->Show_Cell(list, 2, 1);
    return editor;
}

QWidget* Data_Map_Of(Ks_Dialog* d) {
    auto* editor = qobject_cast<Table_Editor*>(Show_Table(d, 0));
    QMenu* menu = editor->Menu().Build(0);
    if (QAction* a = menu->findChild<QAction*>(QStringLiteral("Act_Data_Map"))) a->trigger();
    delete menu;
    // The one just opened: an earlier one, closed, may wait for its deletion.
    for (QDialog* map : editor->findChildren<QDialog*>(QStringLiteral("FData_Map")))
        if (map->isVisible()) return map;
    return nullptr;
}

// The modal window (a message box, a dialog) that `action` brings up, taken
// while it is open and then answered with `answer` (accept or reject).
bool Take_Message_Box(const QString& path, const std::function<void()>& action, void (QDialog::*answer)()) {
    bool taken = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        taken = Take(box, path);
        (box->*answer)();
    });
    poll.start();
    action();
    // A box posted to the event loop shows after the action returns.
    for (int i = 0; i < 100 && poll.isActive(); ++i) QTest::qWait(50);
    return taken;
}

// The ETS import window of the KNX dialog for the export `ets_file`, taken
// while it is open and then cancelled: the example project stays as it was.
bool Take_Ets_Window(Ks_Dialog* knx, const std::string& ets_file, const QString& path) {
    auto* d = qobject_cast<TFKNXAccess*>(Show_Table(knx, 0));
    if (!d) return false;
    const auto chosen = d->Menu().Choose_File;
    d->Menu().Choose_File = [&](bool, const QString&, const QString&) { return ets_file; };
    const bool taken = Take_Message_Box(
        path, [d] { d->Import_Ets(0); }, &QDialog::reject);
    d->Menu().Choose_File = chosen;
    return taken;
}

// The message box that OK of the S7 dialog shows for the project's faulty
// row, taken while it is open.
bool Take_Error_Box(Ks_Dialog* s7, const QString& path) {
    Show_Table(s7, 0);
    return Take_Message_Box(
        path, [s7] { s7->Btn_OK->click(); }, &QDialog::accept);
}

// The question a table dialog asks when it finds edits that an earlier run
// left unsaved: a rule typed, the dialog left without saving (its edits go
// to the recovery file), the dialog opened again. Answered No, which
// throws the edits away, so the example project stays as it was.
bool Take_Recovery_Question(Ks_Dialog* knx, const QString& path) {
    auto* editor = qobject_cast<Table_Editor*>(Show_Table(knx, 0));
    // The dialog starts keeping its edits once it stands.
    QTest::qWait(200);
    QAbstractItemModel* m = editor->Grid(0)->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Mnemonic"))
            m->setData(m->index(3, c), QStringLiteral("Light hall"));
    Recovery_Keeper::Flush_All();
    editor->hide();
    const bool taken = Take_Message_Box(
        path, [knx] { Show_Table(knx, 0); }, &QDialog::reject);
    editor->hide();
    return taken;
}

// The S7 links of the online check's picture: the example's PLC addresses
// lead to simulated PLCs on the loopback, so the picture shows values and
// a diagnosis without a plant.
class Sim_Link : public S7_Link {
public:
    explicit Sim_Link(std::map<std::string, uint16_t> ports)
        : ports_(std::move(ports)), link_(Make_Snap7_Link()) {}
    Link_Error Connect(const Link_Endpoint& to) override {
        Link_Endpoint e = to;
        if (const auto p = ports_.find(to.address); p != ports_.end()) {
            e.address = "127.0.0.1";
            e.port = p->second;
        }
        return link_->Connect(e);
    }
    int Pdu_Length() const override { return link_->Pdu_Length(); }
    Link_Error Read(Link_Item* items, int count) override { return link_->Read(items, count); }
    void Disconnect() override { link_->Disconnect(); }
    void Abort() override { link_->Abort(); }

private:
    std::map<std::string, uint16_t> ports_;
    std::unique_ptr<S7_Link> link_;
};

// The example's first PLC (an S7-1500 holding DB10 and DB20) serves its
// values; the second (an S7-1200) is protected, as one without PUT/GET.
QWidget* S7_Check_Of(Ks_Dialog* d, App_State& st, Messages& msg,
                     std::vector<std::unique_ptr<Plc_Sim>>& plcs) {
    auto* s7 = qobject_cast<TFS7_Protocol_Set_Access*>(Show_Table(d, 0));
    std::map<std::string, uint16_t> ports;
    const std::pair<const char*, Sim_Mode> plants[] = {{"192.168.1.10", Sim_Mode::Serve},
                                                       {"192.168.1.11", Sim_Mode::Protected}};
    for (const auto& [address, mode] : plants) {
        auto plc = std::make_unique<Plc_Sim>();
        std::string error;
        if (!plc->Start(Read_Sim_Layout("DB 10 8 02 1C 00 00 40 20 00 00\nDB 20 2 08\n"), "127.0.0.1", 0,
                        mode, error)) {
            std::fprintf(stderr, "simulated PLC: %s\n", error.c_str());
            return nullptr;
        }
        ports[address] = plc->Port();
        plcs.push_back(std::move(plc));
    }
    Check_Options options;
    options.ping = [](const std::string&) { return false; };
    Results_Window* w = Open_S7_Check(
        *s7, st, msg, [ports] { return std::make_unique<Sim_Link>(ports); }, options);
    Show(w, QSize(1560, 240));
    for (int i = 0; i < 100 && w->Running(); ++i) QTest::qWait(100);
    w->View()->resizeColumnsToContents();
    return w;
}

// A window that a KNX dialog's button opens, with the example's
// interface typed in (no bus is needed to show it).
QWidget* Knx_Window_Of(Ks_Dialog* d, const char* button, const char* window, QSize size) {
    auto* knx = qobject_cast<Table_Editor*>(Show_Table(d, 0));
    if (QPushButton* b = knx->Command_Button(button)) b->click();
    auto* w = knx->findChild<QDialog*>(QString::fromLatin1(window));
    if (!w) return nullptr;
    if (auto* bar = w->findChild<Interface_Bar*>())
        bar->Edit()->setEditText(QStringLiteral("192.168.1.20:3671"));
    return Show(w, size);
}

// The README's pictures of the KNX bus, from a real one: knxd on the
// loopback with a dummy bus, as the tests start it. The monitor, filtered to
// the project's addresses, while knxtool sends writes to the example's
// rules and to two addresses of other devices; then the rule check, with a
// device answering 1/2/4, which the converter writes (a conflict). Without
// knxd the pictures stay as they are (said, and no failure).
int Take_Knx_Bus_Pictures(Ks_Dialog* d, const QString& readme) {
    test::Knxd_Server server;
    if (!server.Failure().empty()) {
        std::printf("the README's KNX pictures are not taken: %s\n", server.Failure().c_str());
        return 0;
    }
    const QString where = QString::fromStdString(server.Interface_Text());
    int failed = 0;

    auto* monitor =
        qobject_cast<Group_Monitor_Window*>(Knx_Window_Of(d, "Btn_Monitor_Bus", "FKNX_Monitor", {900, 420}));
    if (!monitor) return 1;
    monitor->Bar()->Edit()->setEditText(where);
    monitor->Cb_Only_Project->setChecked(true);
    monitor->Btn_Connect->click();
    for (int i = 0; i < 50 && !monitor->Status()->text().startsWith(QStringLiteral("Connected")); ++i)
        QTest::qWait(100);
    const std::vector<std::pair<const char*, std::vector<std::string>>> writes = {
        {"groupwrite", {"1/2/3", "01", "f4"}}, {"groupwrite", {"1/2/4", "00", "00", "30", "39"}},
        {"groupswrite", {"1/2/10", "1"}},      {"groupwrite", {"3/0/1", "0c", "1a"}},
        {"groupwrite", {"1/2/20", "2a"}},      {"groupwrite", {"1/2/3", "01", "f6"}},
        {"groupswrite", {"1/2/9", "0"}},       {"groupswrite", {"1/2/10", "0"}},
        {"groupwrite", {"1/2/3", "01", "f9"}}, {"groupwrite", {"1/2/4", "00", "00", "30", "3a"}},
    };
    for (const auto& [applet, args] : writes) {
        server.Knxtool(applet, args);
        QTest::qWait(150);
    }
    QTest::qWait(500);
    monitor->View()->resizeColumnsToContents();
    if (!Take(monitor, readme + QStringLiteral("/knx_monitor.png"))) ++failed;
    monitor->close();

    test::Knx_Responder device(server.Endpoint(), {{0x0A04, {{0x00, 0x00, 0x30, 0x39}}}});
    if (device.Wait_Connected() == 0) return failed + 1;
    auto* check =
        qobject_cast<Results_Window*>(Knx_Window_Of(d, "Btn_Check_Online", "FKNX_Rule_Check", {1000, 360}));
    if (!check) return failed + 1;
    check->findChild<Interface_Bar*>()->Edit()->setEditText(where);
    check->findChild<QSpinBox*>(QStringLiteral("E_Timeout"))->setValue(300);
    check->Btn_Check_Again->click();
    for (int i = 0; i < 100 && check->Running(); ++i) QTest::qWait(100);
    check->View()->resizeColumnsToContents();
    if (!Take(check, readme + QStringLiteral("/knx_rule_check.png"))) ++failed;
    check->close();
    return failed;
}

void Pick_Language(TFKeystrelFirmWare& w, App_State& st, const char* language) {
    st.Language_Name = language;
    Load_Texts(st.Text_Table, st.Language_Dir, st.Language_Name);
    w.Change_Language();
}

}  // namespace

int main(int argc, char** argv) {
    own_sizes = argc == 5 && std::string(argv[1]) == "--tryout";
    if (own_sizes) {
        // The same places as the manual's run, the README's folder unused.
        argv[1] = argv[2];
        argv[2] = argv[3];
    } else if (argc != 5) {
        std::fprintf(stderr,
                     "usage: keystrel_pictures PROGRAM_DIR MANUAL_PICTURES_DIR README_PICTURES_DIR "
                     "ETS_EXPORT\n       keystrel_pictures --tryout PROGRAM_DIR OUT_DIR ETS_EXPORT\n");
        return 2;
    }
    Ks_Application app(argc, argv);
    Set_Application_Names();
    App_State st;
    Qt_Messages msg;
    TFKeystrelFirmWare w(st, msg, argv[1]);
    msg.Set_Parent(&w);
    w.Create_Dialogs();
    w.show();
    const QString manual = QString::fromLocal8Bit(argv[2]), readme = QString::fromLocal8Bit(argv[3]);
    auto step = [&w](Project_File_Id f) { return w.Dialog(f); };
    std::vector<std::unique_ptr<Plc_Sim>> plcs;

    // The manual's pictures, in English: one row per window with a picture.
    const std::vector<Picture> pictures = {
        {"main-window.png", [&]() -> QWidget* { return &w; }},
        {"new-configuration.png", [&] { return Show(w.FNew_Project); }},
        {"open-configuration.png", [&] { return Show(w.FOpenConf); }},
        {"communication.png", [&] { return Show(step(Project_File_Id::ParGen), QSize(460, 620)); }},
        {"s7-access.png", [&] { return Show_Table(step(Project_File_Id::S7_Protocol), 0); }},
        {"knx-access.png", [&] { return Show_Table(step(Project_File_Id::KNX_SetAccess), 0); }},
        {"data-map.png", [&] { return Data_Map_Of(step(Project_File_Id::KNX_SetAccess)); }},
        {"value-path.png",
         [&]() -> QWidget* {
             // The boiler pressure's way: a REAL sent as KNX's 2-byte float.
             auto* map = qobject_cast<Data_Map_Window*>(Data_Map_Of(step(Project_File_Id::KNX_SetAccess)));
             if (map) map->Show_Path(2);
             return map;
         }},
        {"s7-online-check.png",
         [&] { return S7_Check_Of(step(Project_File_Id::S7_Protocol), st, msg, plcs); }},
        {"knx-monitor.png",
         [&] {
             return Knx_Window_Of(step(Project_File_Id::KNX_SetAccess), "Btn_Monitor_Bus", "FKNX_Monitor",
                                  {900, 420});
         }},
        {"knx-rule-check.png",
         [&] {
             return Knx_Window_Of(step(Project_File_Id::KNX_SetAccess), "Btn_Check_Online", "FKNX_Rule_Check",
                                  {1000, 360});
         }},
        {"update.png", [&] { return Show(w.FBoot); }},
        {"options.png", [&] { return Show(w.FSoftOptions); }},
        {"information.png", [&] { return Show(w.FAbout); }},
    };
    int failed = 0;
    const auto take_all = [&](const QString& prefix) {
        for (const Picture& p : pictures) {
            QWidget* window = p.open();
            if (!Take(window, manual + QLatin1Char('/') + prefix + QLatin1String(p.file))) ++failed;
            if (window && window != &w) window->close();
            for (QWidget* d : w.Dialogs()) d->hide();
        }
    };
    if (own_sizes) {
        for (const char* language : {"English", "German", "Italian"}) {
            Pick_Language(w, st, language);
            take_all(QLatin1String(language) + QLatin1Char('_'));
            if (!Take_Ets_Window(
                    step(Project_File_Id::KNX_SetAccess), argv[4],
                    manual + QLatin1Char('/') + QLatin1String(language) + QStringLiteral("_ets-import.png")))
                ++failed;
            for (QWidget* d : w.Dialogs()) d->hide();
            if (!Take_Error_Box(
                    step(Project_File_Id::S7_Protocol),
                    manual + QLatin1Char('/') + QLatin1String(language) + QStringLiteral("_error-box.png")))
                ++failed;
            for (QWidget* d : w.Dialogs()) d->hide();
        }
        return failed == 0 ? 0 : 1;
    }
    take_all({});

    // The README's: the main window, the language page, the S7 dialog and a
    // failed check, in German and Italian.
    for (const auto& [language, suffix] : {std::pair{"German", "de"}, std::pair{"Italian", "it"}}) {
        Pick_Language(w, st, language);
        const QString end = QLatin1Char('_') + QLatin1String(suffix) + QStringLiteral(".png");
        if (!Take(&w, readme + QStringLiteral("/main") + end)) ++failed;
        if (!Take(Show(w.FSoftOptions), readme + QStringLiteral("/options") + end)) ++failed;
        w.FSoftOptions->hide();
        auto* s7 = step(Project_File_Id::S7_Protocol);
        if (!Take(Show_Table(s7, 0), readme + QStringLiteral("/s7") + end)) ++failed;
        if (!Take_Error_Box(s7, readme + QStringLiteral("/error") + end)) ++failed;
        s7->hide();
    }
    Pick_Language(w, st, "English");
    failed += Take_Knx_Bus_Pictures(step(Project_File_Id::KNX_SetAccess), readme);
    for (QWidget* d : w.Dialogs()) d->hide();
    if (!Take_Recovery_Question(step(Project_File_Id::KNX_SetAccess),
                                readme + QStringLiteral("/recovery_question.png")))
        ++failed;
    for (QWidget* d : w.Dialogs()) d->hide();
    if (!Take_Ets_Window(step(Project_File_Id::KNX_SetAccess), argv[4],
                         readme + QStringLiteral("/ets_import.png")))
        ++failed;
    return failed == 0 ? 0 : 1;
}
