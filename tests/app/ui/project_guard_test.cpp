// One copy of the program per project, and nothing saved over what it did
// not load: a second copy (a real process of its own, support/
// project_holder/) that has the project makes this one ask, and a project
// opened read-only refuses every save; a file changed on disk since its
// dialog loaded it is never overwritten without a word; a project folder
// deleted or moved while open closes the project, and no step opens the
// defaults in its place.
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/ui/main_window.h"
#include "app/ui/open_conf.h"
#include "core/text_util.h"
#include "platform/file_lock.h"
#include "project/projects.h"
#include "support/knx_rules.h"
#include "support/program_window.h"
#include "support/qt_test_support.h"
#include "support/ui_test_support.h"
#include "tables/knx_table.h"
#include "tables/ui/table_editor.h"

using namespace ks;
namespace fs = std::filesystem;

namespace {

constexpr int Mnemonic_Col = 19;
const char* const Project =
    "Geb\xC3\xA4ude S\xC3\xBC"
    "d 3";

std::string Project_Dir(const test::TempDir& d) { return d / "PROJECTS" + Path_Sep() + Project; }
std::string Knx_Path(const test::TempDir& d) { return Join_Path(Project_Dir(d), "KNX_SetAccess.xml"); }

void Save_Rules(const std::string& path, int first) {
    KNX_Access_Table t;
    for (int i = 0; i < 3; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(first + i);
    QVERIFY(Save_Table(KNX_SetAccess_File(), path, t).empty());
}

// A program folder remembering the project, which holds three KNX rules.
void Remembered_Project(const test::TempDir& d) {
    fs::create_directories(To_Path(Join_Path(Project_Dir(d), "bin")));
    d.Write("Keystrel.xml", std::string("<Conf_Settings><lastproj><projectname>") + Project +
                                "</projectname></lastproj></Conf_Settings>");
    Save_Rules(Knx_Path(d), 1);
}

// Clicks a step button; `act` gets the dialog it opens. False when none did.
bool Open_Step(QPushButton* step, const std::function<void(Ks_Dialog*)>& act) {
    test::ModalWatch watch([&](QWidget* w) {
        auto* d = qobject_cast<Ks_Dialog*>(w);
        if (d) act(d);
        if (auto* q = qobject_cast<QDialog*>(w); q && q->isVisible()) q->done(QDialog::Rejected);
    });
    QTest::mouseClick(step, Qt::LeftButton);
    return watch.Seen();
}

const std::string In_Use =
    std::string("The configuration ") + Project +
    " is open in another copy of the program. Open it read-only (nothing can be saved), "
    "or stay without a configuration?";
const std::string Refused =
    "Nothing was saved: the configuration is open read-only, because another copy of the program has it "
    "open.";

}  // namespace

class ProjectGuardTest : public QObject {
    Q_OBJECT
private slots:
    void secondCopyOpensReadOnlyOrNotAtAll();
    void fileChangedOnDiskAsksBeforeSaving_data();
    void fileChangedOnDiskAsksBeforeSaving();
    void vanishedFolderClosesTheProject();
};

void ProjectGuardTest::secondCopyOpensReadOnlyOrNotAtAll() {
    QProcess holder;
    test::Program p([&](const test::TempDir& d) {
        Remembered_Project(d);
        holder.start(QString::fromStdString(KEYSTREL_PROJECT_HOLDER), {QString::fromStdString(d.Path())});
        QVERIFY(holder.waitForStarted(30000));
        QCOMPARE(test::Output_Until(holder, "\n").trimmed(), QByteArray("held"));
    });
    auto& w = *p.win;
    const std::string knx_before = *Read_File(Knx_Path(p.dir));

    // Started with the project the other copy has: asked, and answered with
    // Cancel (stay without it).
    QCOMPARE(p.msg.questions, std::vector<std::string>{In_Use});
    QVERIFY(!p.st.Project_Open());
    QCOMPARE(w.L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));

    // Opened again from step 1, read-only this time.
    p.msg.choices = {0};
    test::ModalWatch choose([&](QWidget*) {
        w.FOpenConf->ListBox1->setCurrentRow(0);
        QTest::mouseClick(w.FOpenConf->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_Open, Qt::LeftButton);
    QVERIFY(choose.Seen());
    QCOMPARE(p.msg.questions.size(), size_t(2));
    QVERIFY(p.st.Project_Open() && p.st.Project_Read_Only);
    QCOMPARE(w.L_Name_Conf_L2->text(), QString::fromUtf8(Project) + QStringLiteral(" (read-only)"));

    // Shown, never saved: OK of a table, of the settings and the device's
    // image files all refuse, saying why.
    QVERIFY(Open_Step(w.Button(Project_File_Id::KNX_SetAccess), [&](Ks_Dialog* d) {
        auto* t = static_cast<Table_Editor*>(d);
        QCOMPARE(t->Grid(0)->Table().Cell(Mnemonic_Col, 1), test::Valid_Knx_Rule(1).Mnemonic);
        test::Type_Into_Cell(t->Grid(0), Mnemonic_Col, 1, QStringLiteral("mine"));
        QTest::mouseClick(t->Btn_OK, Qt::LeftButton);
        QVERIFY(t->isVisible());
    }));
    QVERIFY(Open_Step(w.Button(Project_File_Id::ParGen), [&](Ks_Dialog* d) {
        QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
        QVERIFY(d->isVisible());
    }));
    QTest::mouseClick(w.Btn_CreateBin, Qt::LeftButton);
    QCOMPARE(p.msg.errors, (std::vector<std::string>{Refused, Refused, Refused}));
    QCOMPARE(*Read_File(Knx_Path(p.dir)), knx_before);
    QVERIFY(!Is_File(Join_Path(Project_Dir(p.dir), "ParGen.xml")));
    QVERIFY(!Is_File(Bank1_Path(Project_Dir(p.dir))));

    // The other copy ends (killed: its lock goes with it). Opened again, the
    // project is this copy's without a question, and held against the next.
    holder.kill();
    QVERIFY(holder.waitForFinished(30000));
    w.Open_Project_Named(Project);
    QCOMPARE(p.msg.questions.size(), size_t(2));
    QVERIFY(p.st.Project_Open() && !p.st.Project_Read_Only);
    QCOMPARE(w.L_Name_Conf_L2->text(), QString::fromUtf8(Project));
    QVERIFY(Hold_Lock(Project_Lock_Path(p.st.Projects_Dir, Project)).Busy());
}

void ProjectGuardTest::fileChangedOnDiskAsksBeforeSaving_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("overwrite") << 0;
    QTest::newRow("reload") << 1;
    QTest::newRow("cancel") << 2;
}

// Another copy or tool saves the KNX table while the dialog has it open with
// an edit: OK asks, and does what was answered.
void ProjectGuardTest::fileChangedOnDiskAsksBeforeSaving() {
    QFETCH(int, answer);
    test::Program p(Remembered_Project);
    auto& w = *p.win;
    std::string theirs;
    QString shown_after;
    bool open_after = false;
    QVERIFY(Open_Step(w.Button(Project_File_Id::KNX_SetAccess), [&](Ks_Dialog* d) {
        auto* t = static_cast<Table_Editor*>(d);
        test::Type_Into_Cell(t->Grid(0), Mnemonic_Col, 1, QStringLiteral("mine"));
        Save_Rules(Knx_Path(p.dir), 500);
        theirs = *Read_File(Knx_Path(p.dir));
        // The data map's warnings were there as the dialog opened (the
        // rules' bytes are filled by no S7 request): the one question is
        // the one on the changed file.
        p.msg.choices = {answer};
        QTest::mouseClick(t->Btn_OK, Qt::LeftButton);
        open_after = t->isVisible();
        shown_after = QString::fromStdString(t->Grid(0)->Table().Cell(Mnemonic_Col, 1));
    }));
    QCOMPARE(p.msg.questions.size(), size_t(1));
    QCOMPARE(p.msg.questions.back(),
             std::string("KNX_SetAccess.xml was changed on disk since this window loaded it (by "
                         "another copy of the program or another tool). Overwrite it with what this "
                         "window shows, or reload it and lose the changes made here?"));
    const KNX_Access_Table on_disk = Load_Table(KNX_SetAccess_File(), Knx_Path(p.dir)).table;
    switch (answer) {
        case 0:  // the dialog's rows saved, the dialog closed
            QVERIFY(!open_after);
            QCOMPARE(on_disk.KNX_in_Write[0].Mnemonic, std::string("mine"));
            QCOMPARE(on_disk.KNX_in_Write[1], test::Valid_Knx_Rule(2));
            break;
        case 1:  // the other's rows shown, nothing saved
            QVERIFY(open_after);
            QCOMPARE(shown_after.toStdString(), test::Valid_Knx_Rule(500).Mnemonic);
            QCOMPARE(*Read_File(Knx_Path(p.dir)), theirs);
            break;
        default:  // the edit still shown, nothing saved
            QVERIFY(open_after);
            QCOMPARE(shown_after, QStringLiteral("mine"));
            QCOMPARE(*Read_File(Knx_Path(p.dir)), theirs);
    }
}

// Moved while open: the next step says so and opens nothing (no defaults in
// the project's place). Deleted while open: the window notices by itself.
void ProjectGuardTest::vanishedFolderClosesTheProject() {
    const std::string gone = std::string("The folder of the configuration ") + Project +
                             " was deleted or moved while it was open: no configuration is open now.";
    const QString label = QString::fromUtf8(Project) + QStringLiteral(": folder deleted or moved");
    {
        test::Program p(Remembered_Project);
        QVERIFY(p.st.Project_Open());
        fs::rename(To_Path(Project_Dir(p.dir)), To_Path(p.dir / "PROJECTS/elsewhere"));
        // Said by the click, or by the watch when it came first; once.
        QVERIFY(!Open_Step(p.win->Button(Project_File_Id::ParGen), [](Ks_Dialog*) {}));
        QVERIFY(!Open_Step(p.win->Button(Project_File_Id::KNX_SetAccess), [](Ks_Dialog*) {}));
        QVERIFY(!p.msg.errors.empty());
        QCOMPARE(p.msg.errors.front(), gone);
        QCOMPARE(std::count(p.msg.errors.begin(), p.msg.errors.end(), gone), 1);
        QVERIFY(!p.st.Project_Open());
        QCOMPARE(p.win->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
        QCOMPARE(p.win->L_Name_Conf_L2->text(), label);
    }
    {
        test::Program p(Remembered_Project);
        fs::remove_all(To_Path(Project_Dir(p.dir)));
        QTRY_VERIFY_WITH_TIMEOUT(!p.st.Project_Open(), 30000);
        QCOMPARE(p.msg.errors, std::vector<std::string>{gone});
        QCOMPARE(p.win->L_Name_Conf_L2->text(), label);
        // A new project named as the old opens as any other.
        fs::create_directories(To_Path(Project_Dir(p.dir)));
        p.win->Open_Project_Named(Project);
        QCOMPARE(p.win->L_Name_Conf_L2->text(), QString::fromUtf8(Project));
    }
}

QTEST_MAIN(ProjectGuardTest)
#include "project_guard_test.moc"
