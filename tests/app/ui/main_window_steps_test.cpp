// The main window's steps as the registries give them, driven as a user
// would: a button for each project file's and description's row that names
// one, at the row's place with its texts, and nothing else beside the
// window's own; a click with a project open opens the row's dialog (the
// file's editor, or the description's save dialog).
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "project/project_files.h"
#include "support/program_window.h"
#include "support/ui_test_support.h"
#include "tables/ui/table_editor.h"
#include "widgets/ui/ks_dialog.h"

using namespace ks;
namespace fs = std::filesystem;

namespace {

// A registry row with a step button.
struct Row_Step {
    Step_Place place;
    const Project_File_Entry* file = nullptr;
    const Description_Generator* description = nullptr;
};

std::vector<Row_Step> Registry_Steps() {
    std::vector<Row_Step> steps;
    for (const Project_File_Entry& f : Project_File_Registry())
        if (f.step.button) steps.push_back({f.step, &f, nullptr});
    for (const Description_Generator& g : Description_Generators())
        if (g.step.button) steps.push_back({g.step, nullptr, &g});
    return steps;
}

QString Name(const Row_Step& s) { return QString::fromLatin1(s.place.button); }

// The button's place in the window from the row's column and step.
QRect Place(const Step_Place& p) { return {80 + 178 * p.column, 112 + 44 * (p.step - 1), 170, 36}; }

// A remembered project "Plant" with the settings file, which the GSD step
// needs before it asks for a file name.
void Plant(const test::TempDir& d) {
    fs::create_directories(To_Path(d / "PROJECTS/Plant/bin"));
    d.Write("PROJECTS/Plant/ParGen.xml", "<Par_Gen><PROFINET_NB_OUT>70</PROFINET_NB_OUT></Par_Gen>");
    d.Write("Keystrel.xml",
            "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
}

}  // namespace

class MainWindowStepsTest : public QObject {
    Q_OBJECT
private slots:
    void oneButtonPerRegistryStep();
    void eachStepOpensItsRowsDialog();
    void monitorBusBesideTheKnxStep();
};

void MainWindowStepsTest::oneButtonPerRegistryStep() {
    test::Program p;
    auto& w = *p.win;
    QStringList expected = {"Btn_New", "Btn_Open", "Btn_CreateBin", "Btn_Monitor_Bus", "Btn_PROFINET_XML"};
    std::vector<QRect> shown_places;
    for (const Row_Step& s : Registry_Steps()) {
        const QString name = Name(s);
        const QList<QPushButton*> found = w.findChildren<QPushButton*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY2(found.size() == 1, qPrintable(name));
        QPushButton* b = found.front();
        QCOMPARE(b, s.file ? w.Button(s.file->id) : w.Description_Button(s.description->kind));
        QCOMPARE(b->geometry(), Place(s.place));
        QVERIFY2(b->isVisible() == s.place.shown, qPrintable(name));
        // The caption whole for screen readers, on the button unless cut to fit.
        const QString caption = s.place.caption == Text_Not_Set ? QString() : Tx(p.st, s.place.caption);
        QCOMPARE(b->accessibleName(), caption);
        if (!s.place.shown) QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), s.place.hint == Text_Not_Set ? QString() : Tx(p.st, s.place.hint));
        if (s.place.shown) {
            QVERIFY2(!caption.isEmpty(), qPrintable(name));
            shown_places.push_back(b->geometry());
        }
        expected << name;
    }
    // No step button beyond the registries' and the window's own.
    QStringList made;
    for (const QPushButton* b : w.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        made << b->objectName();
    made.sort();
    expected.sort();
    QCOMPARE(made, expected);
    // The steps shown never cover each other, or the window's own.
    for (QPushButton* own : {w.Btn_New, w.Btn_Open, w.Btn_CreateBin, w.Btn_Monitor_Bus})
        shown_places.push_back(own->geometry());
    for (size_t i = 0; i < shown_places.size(); ++i)
        for (size_t j = i + 1; j < shown_places.size(); ++j)
            QVERIFY(!shown_places[i].intersects(shown_places[j]));
}

void MainWindowStepsTest::eachStepOpensItsRowsDialog() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    test::Program p(Plant);
    auto& w = *p.win;
    QVERIFY(p.st.Project_Open());
    for (const Row_Step& s : Registry_Steps()) {
#ifdef _WIN32
        // A description step opens Qt's own save dialog, which lists the
        // drives: under Wine that ends the test program. Linux checks them.
        if (s.description) continue;
#endif
        const QString name = Name(s);
        QWidget* opened = nullptr;
        test::ModalWatch watch([&opened](QWidget* m) {
            opened = m;
            if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
        });
        QPushButton* b = w.findChild<QPushButton*>(name);
        QVERIFY2(b, qPrintable(name));
        // A person clicks the steps shown; the hidden ones only a sibling
        // model shows.
        if (b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
        else
            b->click();
        QVERIFY2(watch.Seen(), qPrintable(name));
        if (s.description) {
            QCOMPARE(opened->objectName(), QString::fromLatin1(s.description->save_dialog));
            continue;
        }
        QCOMPARE(opened, static_cast<QWidget*>(w.Dialog(s.file->id)));
        if (const Table_Access* t = s.file->table()) {
            auto* editor = qobject_cast<Table_Editor*>(opened);
            QVERIFY2(editor, qPrintable(name));
            QCOMPARE(&editor->Table(), t);
            QCOMPARE(editor->objectName(), QString::fromLatin1(t->Look().object_name));
            QCOMPARE(editor->windowTitle(), Tx(p.st, t->Look().title));
        }
    }
    QCOMPARE(p.msg.errors, std::vector<std::string>{});
}

// Step 4's second button opens the KNX access table with the group monitor
// over it, whose rules are that table's.
void MainWindowStepsTest::monitorBusBesideTheKnxStep() {
    test::Program p(Plant);
    auto& w = *p.win;
    QCOMPARE(w.Btn_Monitor_Bus->geometry(), Place({0, nullptr, 1, 4}));
    QVERIFY(w.Btn_Monitor_Bus->isVisible());
    QCOMPARE(w.Btn_Monitor_Bus->text(), QStringLiteral("Monitor bus"));
    QWidget* opened = nullptr;
    QDialog* monitor = nullptr;
    test::ModalWatch watch([&](QWidget* m) {
        opened = m;
        monitor = m->findChild<QDialog*>(QStringLiteral("FKNX_Monitor"));
        if (monitor) QTRY_VERIFY(monitor->isVisible());
        if (monitor) monitor->close();
        if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    });
    QTest::mouseClick(w.Btn_Monitor_Bus, Qt::LeftButton);
    QVERIFY(watch.Seen());
    QCOMPARE(opened, static_cast<QWidget*>(w.Dialog(Project_File_Id::KNX_SetAccess)));
    QVERIFY(monitor);
    QCOMPARE(p.msg.errors, std::vector<std::string>{});
}

QTEST_MAIN(MainWindowStepsTest)
#include "main_window_steps_test.moc"
