// F1 as a person uses it: in every window of the program it opens the manual
// at that window's section, in the table dialogs at the column of the
// current cell, in the language of the program where the manual has it; the
// information box has a Help button; a missing manual is reported.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <set>
#include <string>

#include "app/ui/about.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project.h"
#include "app/ui/open_conf.h"
#include "app/ui/soft_options.h"
#include "core/text_util.h"
#include "project/project_files.h"
#include "session/app_state.h"
#include "support/program_window.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"
#include "tables/ui/table_editor.h"
#include "texts/manual.h"
#include "widgets/ui/help.h"
#include "widgets/ui/ks_dialog.h"

using namespace ks;
namespace fs = std::filesystem;

namespace {

// A program folder with an open project and a manual whose pages exist (the
// sections themselves are checked against the built manual by the core
// tests); German holds a translated page of the S7 chapter only.
void Prepare(const test::TempDir& d, const char* language = "English") {
    fs::create_directories(To_Path(d / "PROJECTS/Plant"));
    d.Write("Keystrel.xml", std::string("<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj>"
                                        "<lastlang><language>") +
                                language + "</language></lastlang></Conf_Settings>");
    fs::create_directories(To_Path(d / "manual/German"));
    fs::create_directories(To_Path(d / "LANGUAGE"));
    fs::copy_file(To_Path(Join_Path(KEYSTREL_LANGUAGE_DIR, "German.lng")), To_Path(d / "LANGUAGE/German.lng"),
                  fs::copy_options::overwrite_existing);
    for (const Help_Topic& t : Every_Help_Topic())
        d.Write(std::string("manual/") + t.place.page + ".html", "<html/>");
    d.Write("manual/index.html", "<html/>");
    d.Write("manual/German/s7-table.html", "<html/>");
}

// Records the pages F1 opens instead of starting a browser.
struct Opened {
    Opened() {
        saved = Manual_Opener();
        Manual_Opener() = [this](const std::string& url) {
            urls.push_back(url);
            return true;
        };
    }
    ~Opened() { Manual_Opener() = saved; }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;
    // The last address, from "manual/" on, with the separators turned.
    std::string Last() const {
        if (urls.empty()) return {};
        const std::string& u = urls.back();
        const size_t at = u.find("manual/");
        return at == std::string::npos ? u : u.substr(at);
    }
    Page_Open_Function saved;
    std::vector<std::string> urls;
};

// Shows the window, makes it active and presses F1 in it.
void Press_F1(QWidget* w) {
    w->show();
    w->raise();
    // As a click on the window would: it becomes the active one.
    QApplication::setActiveWindow(w);
    QVERIFY(QTest::qWaitForWindowActive(w));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == w ? focus : w, Qt::Key_F1);
}

// The place of any window, a table editor's too.
const Help_Place* Place_Of(const std::string& window) {
    static const std::vector<Help_Topic> all = Every_Help_Topic();
    for (const Help_Topic& t : all)
        if (window == t.window) return &t.place;
    return nullptr;
}

QString Section_Of(const char* window) {
    const Help_Place* p = Place_Of(window);
    return p ? QString::fromLatin1("manual/%1.html#%2").arg(QLatin1String(p->page), QLatin1String(p->section))
             : QString();
}

}  // namespace

class HelpTest : public QObject {
    Q_OBJECT
private slots:
    // Every window the program makes has its place in the manual, and
    // two windows never share an object name (the row is found by it).
    void everyWindowHasItsSection() {
        test::Program p([](const test::TempDir& d) { Prepare(d); });
        std::set<std::string> names{p.win->objectName().toStdString()};
        QVERIFY(Place_Of(p.win->objectName().toStdString()));
        for (QWidget* w : p.win->Dialogs()) {
            const std::string name = w->objectName().toStdString();
            QVERIFY2(Place_Of(name), name.c_str());
            QVERIFY2(names.insert(name).second, name.c_str());
        }
        // The data map, which a table dialog makes when asked.
        QVERIFY(Place_Of("FData_Map"));
    }

    // F1 in each window of the five steps, the options and the update
    // dialog opens its own section.
    void f1OpensTheWindowsSection() {
        test::Program p([](const test::TempDir& d) { Prepare(d); });
        Opened opened;
        auto& w = *p.win;
        Press_F1(&w);
        QCOMPARE(QString::fromStdString(opened.Last()), Section_Of("FKeystrelFirmWare"));
        const std::pair<QWidget*, const char*> windows[] = {
            {w.FNew_Project, "FNew_Project"},
            {w.FOpenConf, "FOpenConf"},
            {w.FSoftOptions, "FSoftOptions"},
            {w.Dialog(Project_File_Id::ParGen), "FParGen"},
            {w.FBoot, "FBoot"},
        };
        for (const auto& [window, name] : windows) {
            Press_F1(window);
            QCOMPARE(QString::fromStdString(opened.Last()), Section_Of(name));
            window->hide();
        }
        QVERIFY(p.msg.errors.empty());
        // A file URL the browser reads: absolute, no blank or backslash.
        for (const std::string& u : opened.urls) {
            QVERIFY(u.rfind("file:///", 0) == 0);
            QVERIFY(u.find(' ') == std::string::npos && u.find('\\') == std::string::npos);
        }
    }

    // In the table dialogs F1 opens the section of the current cell's
    // column, on either page of the S7 dialog; the data map they open has
    // its own section.
    void f1InATableOpensTheColumn() {
        test::Program p([](const test::TempDir& d) { Prepare(d); });
        Opened opened;
        struct Case {
            Project_File_Id file;
            int list;
            const char* attribute;
            const char* page;
        };
        const Case cases[] = {
            {Project_File_Id::S7_Protocol, 0, "PLC_Port", "s7-table"},
            {Project_File_Id::S7_Protocol, 1, "OnCMD", "s7-table"},
            {Project_File_Id::KNX_SetAccess, 0, "Destination_Address", "knx-table"},
            {Project_File_Id::KNX_SetAccess, 0, "Bit_Mode", "knx-table"},
        };
        for (const Case& c : cases) {
            auto* editor = qobject_cast<Table_Editor*>(p.win->Dialog(c.file));
            QVERIFY(editor);
            editor->show();
            const int col = editor->Table().List(c.list).Column_Of(c.attribute);
            QVERIFY(col > 0);
            editor->Show_Cell(c.list, col, 3);
            Press_F1(editor);
            QCOMPARE(opened.Last(), std::string("manual/") + c.page + ".html#column-" + c.attribute);

            QMenu* menu = editor->Menu().Build(c.list);
            QAction* map = menu->findChild<QAction*>(QStringLiteral("Act_Data_Map"));
            QVERIFY(map);
            map->trigger();
            auto* window = editor->findChild<QDialog*>(QStringLiteral("FData_Map"));
            QVERIFY(window);
            Press_F1(window);
            QCOMPARE(QString::fromStdString(opened.Last()), Section_Of("FData_Map"));
            delete window;
            delete menu;
            editor->hide();
        }
        QVERIFY(p.msg.errors.empty());
    }

    // Every other table's editor, a new one too, opens the sibling models'
    // shared section whatever its current cell.
    void f1InASiblingTableOpensTheSharedSection() {
        test::Program p([](const test::TempDir& d) { Prepare(d); });
        Opened opened;
        for (const Project_File_Entry& e : Project_File_Registry()) {
            if (!e.table() || e.id == Project_File_Id::S7_Protocol || e.id == Project_File_Id::KNX_SetAccess)
                continue;
            auto* editor = qobject_cast<Table_Editor*>(p.win->Dialog(e.id));
            QVERIFY2(editor, e.file_name);
            editor->show();
            editor->Show_Cell(0, 1, 3);
            opened.urls.clear();
            Press_F1(editor);
            QCOMPARE(opened.Last(), std::string("manual/files.html#other-models"));
            editor->hide();
        }
        QVERIFY(p.msg.errors.empty());
    }

    // The online windows that the table dialogs' buttons open: the S7
    // check, the KNX group monitor and the KNX rule check, each at its own
    // section (the project has no rows, so nothing goes on the network).
    void f1InTheOnlineWindows() {
        test::Program p([](const test::TempDir& d) { Prepare(d); });
        Opened opened;
        struct Case {
            Project_File_Id step;
            const char* button;
            const char* window;
        };
        const Case cases[] = {
            {Project_File_Id::S7_Protocol, "Btn_Check_Online", "FCheck_Online"},
            {Project_File_Id::KNX_SetAccess, "Btn_Monitor_Bus", "FKNX_Monitor"},
            {Project_File_Id::KNX_SetAccess, "Btn_Check_Online", "FKNX_Rule_Check"},
        };
        for (const Case& c : cases) {
            auto* editor = qobject_cast<Table_Editor*>(p.win->Dialog(c.step));
            QVERIFY(editor);
            editor->show();
            QPushButton* button = editor->Command_Button(c.button);
            QVERIFY2(button, c.button);
            QTest::mouseClick(button, Qt::LeftButton);
            auto* window = editor->findChild<QDialog*>(QString::fromLatin1(c.window));
            QVERIFY2(window, c.window);
            QVERIFY(!Section_Of(c.window).isEmpty());
            Press_F1(window);
            QCOMPARE(QString::fromStdString(opened.Last()), Section_Of(c.window));
            delete window;
            editor->hide();
        }
        QVERIFY(p.msg.errors.empty());
    }

    // The information box: its Help button and F1 open its section.
    void informationBoxHasHelp() {
        test::Program p([](const test::TempDir& d) { Prepare(d); });
        Opened opened;
        TFAbout& about = *p.win->FAbout;
        Press_F1(&about);
        QCOMPARE(QString::fromStdString(opened.Last()), Section_Of("FAbout"));
        opened.urls.clear();
        QVERIFY(about.Btn_Help && about.Btn_Help->isVisible());
        QCOMPARE(about.Btn_Help->text(), QStringLiteral("Help"));
        QTest::mouseClick(about.Btn_Help, Qt::LeftButton);
        QCOMPARE(opened.urls.size(), size_t{1});
        QCOMPARE(QString::fromStdString(opened.Last()), Section_Of("FAbout"));
        about.hide();
    }

    // The program's language picks the translated page where the manual
    // has one, English elsewhere.
    void languageWithEnglishFallback() {
        test::Program p([](const test::TempDir& d) { Prepare(d, "German"); });
        Opened opened;
        QCOMPARE(p.st.Language_Name, std::string("German"));
        auto* s7 = p.win->Dialog(Project_File_Id::S7_Protocol);
        s7->show();
        Press_F1(s7);
        QVERIFY2(opened.Last().rfind("manual/German/s7-table.html#", 0) == 0, opened.Last().c_str());
        s7->hide();
        Press_F1(p.win->Dialog(Project_File_Id::ParGen));
        QCOMPARE(QString::fromStdString(opened.Last()), Section_Of("FParGen"));
    }

    // Without the manual F1 says where it belongs and opens nothing; a
    // browser that cannot start is reported with the address.
    void missingManualOrBrowserIsReported() {
        test::Program p([](const test::TempDir& d) { Prepare(d); });
        Opened opened;
        fs::remove_all(To_Path(p.dir / "manual"));
        Press_F1(p.win.get());
        QVERIFY(opened.urls.empty());
        QCOMPARE(p.msg.errors.size(), size_t{1});
        QVERIFY(p.msg.errors[0].rfind(p.st.Text(957), 0) == 0);
        QVERIFY(p.msg.errors[0].find("getting-started.html") != std::string::npos);

        Prepare(p.dir);
        Manual_Opener() = [](const std::string&) { return false; };
        Press_F1(p.win.get());
        QCOMPARE(p.msg.errors.size(), size_t{2});
        QVERIFY(p.msg.errors[1].rfind(p.st.Text(958) + "file:///", 0) == 0);
    }
};

QTEST_MAIN(HelpTest)
#include "help_test.moc"
