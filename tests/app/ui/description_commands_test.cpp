// The main window's device description commands, driven as a user would:
// the (hidden) step's command, the save dialog typed into, the overwrite
// question answered through the message interface.
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/ui/main_window.h"
#include "core/text_util.h"
#include "descriptions/descriptions.h"
#include "support/program_window.h"
#include "support/ui_test_support.h"

using namespace ks;
namespace fs = std::filesystem;

namespace {

// One fixed time serves both the window's clock and Expected, so any time written into a
// description matches byte for byte.
constexpr Local_Time kNow{2026, 3, 7, 13, 5, 4};

// The hidden step buttons that write the device descriptions, by the kind of
// file each writes.
struct Description_Button {
    const char* kind;
    const char* button;
};
constexpr Description_Button kButtons[] = {{"gsd", "Btn_PROFIBUS_GSD"},
                                           {"eds", "Btn_CANopen_EDS"},
                                           {"mib", "Btn_SNMP_MIB"},
                                           {"ede", "Btn_BACnet_EDE_File"}};

// Gives an empty name for a kind not listed in kButtons.
const char* Button_Name(std::string_view kind) {
    for (const Description_Button& b : kButtons)
        if (kind == b.kind) return b.button;
    return "";
}

// A program whose remembered project "Plant" holds the files every
// description reads.
struct Project_Program {
    // The temporary program folder is filled before the window starts. The four project files hold
    // what the descriptions read, and Keystrel.xml makes Plant the remembered project.
    test::Program p{[](const test::TempDir& d) {
        const std::string plant = "PROJECTS/Plant/";
        fs::create_directories(To_Path(d / "PROJECTS/Plant/bin"));
        d.Write(plant + "ParGen.xml",
                "<Par_Gen><PROFINET_NB_OUT>70</PROFINET_NB_OUT><BACnet_DEV_IDE>9</BACnet_DEV_IDE></Par_Gen>");
        d.Write(plant + "PDO_CANopen.xml",
                "<PDO_CANopen><Receive_PDO><row COB-ID=\"385\" "
                "Dimension=\"1\"/></Receive_PDO><Transmit_PDO/></PDO_CANopen>");
        d.Write(plant + "SNMP_Trap.xml",
                "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Description=\"temp\"/>"
                "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
        d.Write(plant + "BACnet_Slave.xml",
                "<BACnet_to_Modbus><BACnet_in_Read/><BACnet_in_Write><row Data_Type=\"Analog "
                "Out\" Eng_Unit=\"98\" Mnemonic=\"AO\"/></BACnet_in_Write></BACnet_to_Modbus>");
        d.Write("Keystrel.xml",
                "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
    }};
    Project_Program() {
        p.win->Set_Clock([] { return kNow; });
    }

    std::string Folder() const { return p.dir / "PROJECTS/Plant"; }
    QAbstractButton* Button(const char* kind) const {
        return p.win->findChild<QAbstractButton*>(QString::fromLatin1(Button_Name(kind)));
    }
    // What the command must write: the generator's file for this project.
    std::string Expected(const char* kind) const {
        // Runs the generator directly on the same folder and clock, writing to p.dir/expected. A
        // failure yields "?", so the comparison fails instead of dereferencing nothing.
        Description_Source src = Description_Source_Of(Folder());
        src.now = [] { return kNow; };
        const std::string path = p.dir / "expected";
        if (!Write_Description(*Find_Description_Generator(kind), src, path).empty()) return "?";
        return Read_File(path).value_or("?");
    }
};

// Types `name` into the next save dialog and presses Enter (an empty name:
// cancels it), noting what the dialog showed. The dialog is Qt's own, as
// where the system has none: a native one (Windows) has no widgets to type in.
struct Save_Dialog_Answer {
    QString shown_dir, shown_filter, object_name;
    test::ModalWatch watch;
    explicit Save_Dialog_Answer(const QString& name)
        : watch([this, name](QWidget* w) {
              auto* d = qobject_cast<QFileDialog*>(w);
              if (!d) return;
              shown_dir = d->directory().absolutePath();
              shown_filter = d->nameFilters().join(";");
              object_name = d->objectName();
              if (name.isEmpty()) return d->reject();
              auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
              if (!edit) return d->reject();
              edit->clear();
              QTest::keyClicks(edit, name);
              QTest::keyClick(edit, Qt::Key_Return);
          }) {
        // Set when the answer is made, before the click, so the dialog the command opens has
        // widgets to type into.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
};

// Sorted, so two listings of the same folder compare equal whatever order the directory yields.
std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(To_Path(folder)))
        names.push_back(From_Path(e.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

class DescriptionCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void buttonsStayHidden();
    void writesThroughTheSaveDialog_data();
    void writesThroughTheSaveDialog();
    void existingFile_data();
    void existingFile();
    void gsdWithoutSettingsStopsBeforeTheDialog();
    void refusalIsReportedAndWritesNothing();
    void noProjectReportsText18();
};

void DescriptionCommandsTest::buttonsStayHidden() {
    Project_Program pp;
    for (const Description_Button& d : kButtons) {
        QAbstractButton* b = pp.Button(d.kind);
        // The kind goes into each failure message to show which button is missing or visible.
        QVERIFY2(b, d.kind);
        QVERIFY2(!b->isVisible(), d.kind);
    }
    QCOMPARE(pp.Button("eds")->text(), QStringLiteral("EDS File"));
}

// The columns are: kind, text typed, file expected on disk, filter shown, dialog object name. The
// rows trace the extension rule: slave becomes slave.gsd, slave.GSD and data.Csv are kept, and
// data.txt becomes data.txt.csv.
void DescriptionCommandsTest::writesThroughTheSaveDialog_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("gsd") << "gsd"
                         << "slave"
                         << "slave.gsd"
                         << "Generic Station Description (*.gsd)"
                         << "SaveGSD";
    QTest::newRow("gsd upper case") << "gsd"
                                    << "slave.GSD"
                                    << "slave.GSD"
                                    << "Generic Station Description (*.gsd)"
                                    << "SaveGSD";
    QTest::newRow("eds") << "eds"
                         << "node"
                         << "node.eds"
                         << "Electronic Data Sheet (*.eds)"
                         << "SaveEDS";
    QTest::newRow("mib") << "mib"
                         << "agent"
                         << "agent.mib"
                         << "Management Information Base (*.mib)"
                         << "SaveMIB";
    QTest::newRow("ede") << "ede"
                         << "data.txt"
                         << "data.txt.csv"
                         << "CSV (MS-DOS) (*.csv)"
                         << "SD1";
    QTest::newRow("ede kept") << "ede"
                              << "data.Csv"
                              << "data.Csv"
                              << "CSV (MS-DOS) (*.csv)"
                              << "SD1";
}

void DescriptionCommandsTest::writesThroughTheSaveDialog() {
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, file);
    QFETCH(QString, filter);
    QFETCH(QString, dialog);
    Project_Program pp;
    Save_Dialog_Answer answer(typed);
    // The click runs the command while the watch answers the modal dialog; the file is read only
    // after the click returns.
    pp.Button(kind.toLatin1().constData())->click();
    QVERIFY(answer.watch.Seen());
    QCOMPARE(answer.object_name, dialog);
    QCOMPARE(answer.shown_filter, filter);
    QCOMPARE(fs::path(answer.shown_dir.toStdString()), fs::path(pp.Folder()));
    // No error may be reported and, for a new file, no overwrite question asked.
    QVERIFY2(pp.p.msg.errors.empty(), pp.p.msg.errors.empty() ? "" : pp.p.msg.errors[0].c_str());
    QVERIFY(pp.p.msg.questions.empty());
    const auto written = Read_File(Join_Path(pp.Folder(), file.toStdString()));
    QVERIFY2(written, qPrintable(file));
    QCOMPARE(*written, pp.Expected(kind.toLatin1().constData()));
    // The written description ends with a CRLF line ending.
    QVERIFY(written->ends_with("\r\n"));
}

void DescriptionCommandsTest::existingFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("question");  // empty: replaced without one
    QTest::newRow("gsd") << "gsd"
                         << "slave.gsd"
                         << "File already exists! Do you want to overwrite the file?";
    QTest::newRow("eds") << "eds"
                         << "node.eds"
                         << "";
    QTest::newRow("mib") << "mib"
                         << "agent.mib"
                         << "File already exists. Do you want to overwrite?";
    QTest::newRow("ede") << "ede"
                         << "data.csv"
                         << "File already exists. Do you want to overwrite?";
}

// No keeps the file; Yes (or no question at all) replaces it. The question
// names the file the rule makes of the typed name.
void DescriptionCommandsTest::existingFile() {
    QFETCH(QString, kind);
    QFETCH(QString, file);
    QFETCH(QString, question);
    const std::string kind_s = kind.toStdString();
    Project_Program pp;
    const std::string path = Join_Path(pp.Folder(), file.toStdString());
    // section('.', 0, 0) keeps the text before the first dot, so slave.gsd is typed as slave and
    // the command adds the extension back.
    const QString typed = file.section('.', 0, 0);
    // The first round answers No and must keep "old"; the second answers Yes. The file is reset to
    // "old" before each round, so each starts from an existing file.
    for (const bool yes : {false, true}) {
        pp.p.dir.Write("PROJECTS/Plant/" + file.toStdString(), "old");
        pp.p.msg.questions.clear();
        pp.p.msg.answers = {yes};
        Save_Dialog_Answer answer(typed);
        pp.Button(kind_s.c_str())->click();
        QVERIFY(answer.watch.Seen());
        // EDS replaces an existing file without asking, so the new description must already be
        // there.
        if (question.isEmpty()) {
            QVERIFY(pp.p.msg.questions.empty());
            QCOMPARE(*Read_File(path), pp.Expected(kind_s.c_str()));
            continue;
        }
        QCOMPARE(pp.p.msg.questions.size(), size_t(1));
        QCOMPARE(QString::fromStdString(pp.p.msg.questions[0]), question);
        QCOMPARE(*Read_File(path), yes ? pp.Expected(kind_s.c_str()) : std::string("old"));
    }
}

void DescriptionCommandsTest::gsdWithoutSettingsStopsBeforeTheDialog() {
    Project_Program pp;
    // Without ParGen.xml the GSD command reports an error before any dialog opens, so the watch
    // sees nothing and no slave.gsd appears.
    fs::remove(To_Path(Join_Path(pp.Folder(), "ParGen.xml")));
    {
        Save_Dialog_Answer answer(QStringLiteral("slave"));
        pp.p.win->Make_GSD_File();
        QVERIFY(!answer.watch.Seen());
    }
    QCOMPARE(pp.p.msg.errors.size(), size_t(1));
    QCOMPARE(
        QString::fromStdString(pp.p.msg.errors[0]),
        QStringLiteral("Error! Please set the Set Communication Parameter before to create the GSD file"));
    QVERIFY(!Is_File(Join_Path(pp.Folder(), "slave.gsd")));

    // Cancelling the dialog writes nothing either.
    const auto before = Listing(pp.Folder());
    // An empty name makes the watch reject the MIB dialog; the error count stays at 1 and the
    // folder lists as before.
    Save_Dialog_Answer cancel{QString()};
    pp.p.win->Make_MIB_File();
    QVERIFY(cancel.watch.Seen());
    QCOMPARE(pp.p.msg.errors.size(), size_t(1));
    QCOMPARE(Listing(pp.Folder()), before);
}

void DescriptionCommandsTest::refusalIsReportedAndWritesNothing() {
    Project_Program pp;
    // The trap description holds a character the MIB writer refuses. The command must report it
    // once, naming the character and its code point, and write no agent.mib.
    pp.p.dir.Write("PROJECTS/Plant/SNMP_Trap.xml",
                   "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Description=\"\xCE\xA9\"/></SNMP_Trap_Read>"
                   "<SNMP_Trap_Write/></SNMP_Trap>");
    Save_Dialog_Answer answer(QStringLiteral("agent"));
    pp.p.win->Make_MIB_File();
    QVERIFY(answer.watch.Seen());
    QCOMPARE(pp.p.msg.errors.size(), size_t(1));
    QVERIFY2(pp.p.msg.errors[0].find("has no character \"\xCE\xA9\" (U+03A9)") != std::string::npos,
             pp.p.msg.errors[0].c_str());
    QVERIFY(!Is_File(Join_Path(pp.Folder(), "agent.mib")));
}

void DescriptionCommandsTest::noProjectReportsText18() {
    // A program with no project. Each button must report the error without opening any dialog, and
    // the watch rejects any dialog that would appear so the run cannot block.
    test::Program p;
    for (const Description_Button& d : kButtons) {
        test::ModalWatch watch([](QWidget* w) {
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        });
        p.win->findChild<QAbstractButton*>(QString::fromLatin1(d.button))->click();
        QVERIFY2(!watch.Seen(), d.kind);
    }
    // Four identical errors, one per button in kButtons.
    QCOMPARE(p.msg.errors, std::vector<std::string>(4, "Error! Project not Valid"));
}

// QTEST_MAIN builds the application and runs each private slot. The .moc include is needed because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(DescriptionCommandsTest)
#include "description_commands_test.moc"
