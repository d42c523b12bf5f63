// keystrel_pictures: the pictures of the manual and the README, taken from
// the real windows of the program on an X display with a window manager
// (scripts/pictures starts both and prepares the program folder).
//
//   keystrel_pictures PROGRAM_DIR MANUAL_PICTURES_DIR README_PICTURES_DIR
//
// Each picture is one row of a table below: the file, and how a person
// brings the window up. A new window adds its row here and its row in the
// help topics (texts/manual.cpp), whose test wants the picture.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/about.h"
#include "app/ui/app_names.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project.h"
#include "app/ui/open_conf.h"
#include "app/ui/soft_options.h"
#include "session/app_state.h"
#include "tables/ui/table_editor.h"
#include "texts/text_table.h"
#include "widgets/ui/error_report.h"
#include "widgets/ui/ks_dialog.h"
#include "widgets/ui/qt_messages.h"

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

QWidget* Show(QWidget* w, QSize size = {}) {
    if (auto* d = qobject_cast<Ks_Dialog*>(w)) d->Ensure_Built();
    w->show();
    if (size.isValid()) w->resize(size);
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
    return editor->findChild<QDialog*>(QStringLiteral("FData_Map"));
}

// The message box that OK of the S7 dialog shows for the project's faulty
// row, taken while it is open.
bool Take_Error_Box(Ks_Dialog* s7, const QString& path) {
    Show_Table(s7, 0);
    bool taken = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll.stop();
        taken = Take(box, path);
        box->accept();
    });
    poll.start();
    s7->Btn_OK->click();
    return taken;
}

void Pick_Language(TFKeystrelFirmWare& w, App_State& st, const char* language) {
    st.Language_Name = language;
    Load_Texts(st.Text_Table, st.Language_Dir, st.Language_Name);
    w.Change_Language();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: keystrel_pictures PROGRAM_DIR MANUAL_PICTURES_DIR README_PICTURES_DIR\n");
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

    // The manual's pictures, in English: one row per window of its help topics.
    const std::vector<Picture> pictures = {
        {"main-window.png", [&]() -> QWidget* { return &w; }},
        {"new-configuration.png", [&] { return Show(w.FNew_Project); }},
        {"open-configuration.png", [&] { return Show(w.FOpenConf); }},
        {"communication.png", [&] { return Show(step(Project_File_Id::ParGen), QSize(460, 620)); }},
        {"s7-access.png", [&] { return Show_Table(step(Project_File_Id::S7_Protocol), 0); }},
        {"knx-access.png", [&] { return Show_Table(step(Project_File_Id::KNX_SetAccess), 0); }},
        {"data-map.png", [&] { return Data_Map_Of(step(Project_File_Id::KNX_SetAccess)); }},
        {"update.png", [&] { return Show(w.FBoot); }},
        {"options.png", [&] { return Show(w.FSoftOptions); }},
        {"information.png", [&] { return Show(w.FAbout); }},
    };
    int failed = 0;
    for (const Picture& p : pictures) {
        QWidget* window = p.open();
        if (!Take(window, manual + QLatin1Char('/') + QLatin1String(p.file))) ++failed;
        if (window && window != &w) window->close();
        for (QWidget* d : w.Dialogs()) d->hide();
    }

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
    return failed == 0 ? 0 : 1;
}
