// The main window driven as a user would: first start, the steps, step 1's
// two dialogs, the options with a language switch, closing.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "app/ui/about.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project.h"
#include "app/ui/open_conf.h"
#include "app/ui/soft_options.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "support/program_window.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"
#include "tables/ui/table_editor.h"
#include "widgets/ui/click_label.h"

using namespace ks;
namespace fs = std::filesystem;

namespace {

// One program folder with the main window and all its dialogs.
using test::Program;

// UTF-8 with its byte-order mark (without one the file counts as 8-bit text).
const std::string Deutsch =
    "\xEF\xBB\xBF"
    "STR9 = ¶Keine Konfiguration ¶\n"
    "STR10 = Mit Schritt 1 eine Konfiguration öffnen\n"
    "STR15 = Neue Konfiguration\n"
    "STR100 = Neue Konfiguration anlegen\n"
    "STR200 = Konfiguration öffnen\n"
    "STR300 = Software-Optionen\n"
    "STR302 = Sprache\n";

}  // namespace

// Each private slot is one test that QTEST_MAIN runs in turn, and each test shown builds its own
// Program, so no window or setting carries over from one test to the next. A slot ending in _data
// fills the rows of the slot of the same name without it, and QtTest runs that test once per row.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartInAnEmptyProgramFolder();
    void stepsWithoutAProjectReportText18_data();
    void stepsWithoutAProjectReportText18();
    void rememberedProjectWhoseFolderIsGone();
    void familyEditorsExistHiddenAndChangeLanguage();
    void newConfigurationThroughStep1();
    void newConfigurationRefusesBadNames_data();
    void newConfigurationRefusesBadNames();
    void openDialogPreselection();
    void recentProjectsLeadTheOpenList();
    void openWithEmptyProjectsLeavesNoProject();
    void cancelKeepsTheOpenProject();
    void languageSwitchWhileWindowsAreOpen();
    void optionsOkSavesAtOnceAndSwitchesTheTimer();
    void timerTicksOnlyWhileBothOptionsAreOn();
    void closeButtonSavesTheSettings();
    void webAddressLabelsOpenTheHomePage();
    void updateDeviceWritesBothBanks();
    void updateDeviceReportsFailuresAndStops_data();
    void updateDeviceReportsFailuresAndStops();
};

// A start with no setup function: only start-up itself can have made the folders, the English
// defaults and the settings checked here.
void MainWindowTest::firstStartInAnEmptyProgramFolder() {
    Program p;
    // The setup function is empty here, so these three folders must come from start-up.
    for (const char* d : {"MASTER", "PROJECTS", "LANGUAGE"}) QVERIFY2(Is_Directory(p.dir / d), d);
    auto& w = *p.win;
    QCOMPARE(w.windowTitle(), QStringLiteral("Morvane - Configurator CS82411 - S7comm / KNX "));
    QCOMPARE(w.size(), QSize(694, 440));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QCOMPARE(w.L_SW_Code->text(), QStringLiteral("CS82411"));
    QCOMPARE(w.L_SW_Desc->text(), QStringLiteral("S7comm / KNX - Converter"));
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    QCOMPARE(w.L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
    QCOMPARE(p.st.Language_Name, std::string("English"));
    QVERIFY(!p.st.Enable_Internet && !p.st.Enable_Update && !p.st.Enable_Jump_Field_Tables &&
            !p.st.Enable_Double_Click_Auto_Size);
    // With both the internet and the update option off, the update timer stays stopped and the
    // update link stays hidden.
    QVERIFY(!w.Timer_Update.isActive());
    QVERIFY(!w.LL_Update->isVisible());

    // Layout of this model: the five steps 44 pixels apart, labels 16 below.
    QCOMPARE(w.Btn_New->geometry(), QRect(80, 112, 170, 36));
    // The second column of the same row: x = 80 + 178 * 1 = 258, at step 1's y of 112.
    QCOMPARE(w.Btn_Open->geometry(), QRect(258, 112, 170, 36));
    // Step 5 sits four rows below step 1: y = 112 + 44 * 4 = 288. Its label, L_Step_5 at y 304, is
    // the 16 below, 288 + 16.
    QCOMPARE(w.Btn_CreateBin->geometry(), QRect(80, 288, 170, 36));
    QCOMPARE(w.L_Step_5->pos(), QPoint(16, 304));
    QCOMPARE(w.L_Morvane->pos(), QPoint(565, 304));
    QCOMPARE(w.Shape1->geometry(), QRect(10, 339, 674, 1));
    QCOMPARE(w.Btn_Close->geometry(), QRect(632, 8, 50, 50));
    // Step 6 and the GSD description button exist but stay hidden in this model.
    QVERIFY(!w.L_Step_6->isVisible() && !w.Description_Button("gsd")->isVisible());
    QCOMPARE(w.Description_Button("gsd")->text(),
             QStringLiteral("PROFIBUS GSD"));  // texts applied while hidden
    QCOMPARE(w.Btn_CreateBin->toolTip(),
             QStringLiteral("Update the actual Firmware and/or Configuration in the device"));

    // The other windows exist from start-up on, the software code in their headers.
    QVERIFY(w.Dialogs().size() >= 7);
    // The three dialogs that steps 2 to 4 open are among those made at start-up.
    QVERIFY(w.Dialog(Project_File_Id::ParGen) && w.Dialog(Project_File_Id::S7_Protocol) &&
            w.Dialog(Project_File_Id::KNX_SetAccess));
    // Their contents come when first shown or used, the software code in their headers.
    QVERIFY(!w.Dialog(Project_File_Id::ParGen)->Built() && !w.FNew_Project->Built());
    // Ensure_Built creates a dialog's contents on demand; only after it does L_SW_Code exist to be
    // read.
    w.Dialog(Project_File_Id::ParGen)->Ensure_Built();
    w.FNew_Project->Ensure_Built();
    QCOMPARE(w.Dialog(Project_File_Id::ParGen)->L_SW_Code->text(), QStringLiteral("CS82411"));
    QCOMPARE(w.FNew_Project->L_SW_Code->text(), QStringLiteral("CS82411"));

    // Start-up writes nothing; the settings file appears only when the window closes.
    QVERIFY(p.Settings().empty());
    w.close();
    const std::string xml = p.Settings();
    // rfind with position 0 only looks at the start, so this checks that the text begins with the
    // root element.
    QVERIFY(xml.rfind("<Conf_Settings>", 0) == 0);
    QVERIFY(xml.find("<lastproj><projectname") != std::string::npos);
    // An empty project name may be written in any of these three element spellings; each one
    // passes.
    QVERIFY(xml.find("<projectname></projectname>") != std::string::npos ||
            xml.find("<projectname />") != std::string::npos ||
            xml.find("<projectname/>") != std::string::npos);
    // The default device address is saved even though the test never set it.
    QVERIFY(xml.find("<ipaddress>192.168.2.205</ipaddress>") != std::string::npos);
    QVERIFY(xml.find("<language>English</language>") != std::string::npos);
}

// One row for each step button that needs a project before it may act.
void MainWindowTest::stepsWithoutAProjectReportText18_data() {
    QTest::addColumn<QString>("button");
    for (const char* b :
         {"Btn_Prm_Gen", "Btn_S7_Protocol_Access", "Btn_KNX_Access", "Btn_Monitor_Bus", "Btn_CreateBin"})
        QTest::newRow(b) << QString::fromLatin1(b);
}

// Without a project, each of these buttons reports exactly one error and opens no window.
void MainWindowTest::stepsWithoutAProjectReportText18() {
    QFETCH(QString, button);
    Program p;
    auto* b = p.win->findChild<QPushButton*>(button);
    QVERIFY(b);
    // Armed before the click, so a dialog that did open would be seen and rejected instead of
    // holding the test in its modal loop.
    test::RejectNextModal opened;
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(p.msg.errors, std::vector<std::string>{"Error! Project not Valid"});
    // The short wait lets queued events run, so a window opened late would still be noticed.
    QTest::qWait(20);
    QVERIFY2(!opened.Seen(), "no window may open without a project");
}

// The settings name a project whose folder was never made, together with the German language file.
void MainWindowTest::rememberedProjectWhoseFolderIsGone() {
    Program p([](const test::TempDir& d) {
        d.Write("Keystrel.xml",
                "<Conf_Settings><lastproj><projectname>Gone</projectname></lastproj>"
                "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>");
        // The file starts with the UTF-8 byte-order mark, so its umlauts are read as UTF-8.
        d.Write("LANGUAGE/Deutsch.lng", Deutsch);
    });
    auto& w = *p.win;
    // The remembered name does not open a project whose folder is gone.
    QVERIFY(!p.st.Project_Open());
    // STR9's ¶ markers are dropped; the space just inside the closing one stays, hence the
    // trailing blank.
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("Keine Konfiguration "));
    QCOMPARE(w.L_Name_Conf_L2->text(), QString::fromUtf8("Mit Schritt 1 eine Konfiguration öffnen"));
    QCOMPARE(w.Btn_New->text(), QStringLiteral("Neue Konfiguration"));

    // Back to the built-in English: the labels still say "no project".
    p.st.Text_Table.Load_Default_Texts();
    // Change_Language applies the reloaded English texts again, and the labels keep their
    // no-project state.
    w.Change_Language();
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));

    // The KNX step still refuses with a single error, because no project is open.
    QTest::mouseClick(w.Button(Project_File_Id::KNX_SetAccess), Qt::LeftButton);
    QCOMPARE(p.msg.errors.size(), size_t(1));
    w.close();
    // Closing saves the remembered name unchanged, even though its folder is missing.
    QVERIFY(p.Settings().find("<projectname>Gone</projectname>") != std::string::npos);
}

// Every window after the main one exists from start-up, in the program's
// order; the sibling models' editors are never reachable (their buttons
// hidden), yet kept in the current language.
void MainWindowTest::familyEditorsExistHiddenAndChangeLanguage() {
    // Builds the window with no setup and checks the order of the dialogs, the hidden sibling
    // buttons, and how language changes reach dialogs built late or early.
    Program p;
    auto& w = *p.win;
    const char* order[] = {"FAbout",
                           "FNew_Project",
                           "FOpenConf",
                           "FSoftOptions",
                           "FParGen",
                           "FBoot",
                           "FS7_Protocol_Set_Access",
                           "FKNXAccess",
                           "FIEC61850_Variables",
                           "FTLS_Server_Known_Cert",
                           "FReceiveCAN",
                           "FTransmitCAN",
                           "FSet_PDO_Access",
                           "FSet_SDO_Client_Access",
                           "FSet_SDO_Server_Access",
                           "FSNMP_Trap_Access",
                           "FMQTT_Set_Topic",
                           "FTopicTemplate",
                           "FBACnet_Eng_Unit",
                           "FBACnetSlaveSetAccess",
                           "FOPC_UA_Server_Access"};
    // These come in this order; a dialog added since may stand among them.
    QStringList created;
    // Object names in the order Dialogs() returns them.
    for (QWidget* d : w.Dialogs()) created << d->objectName();
    qsizetype at = 0;
    for (const char* name : order) {
        // Each name is searched from just past the previous match, so extra dialogs between them
        // pass but a swapped pair fails. Example: with "FAbout X FNew_Project", FAbout is found at
        // 0 and the search from 1 finds FNew_Project at 2.
        const qsizetype found = created.indexOf(QLatin1String(name), at);
        QVERIFY2(found >= 0, qPrintable(QStringLiteral("%1 missing or out of order in %2")
                                            .arg(QLatin1String(name), created.join(QLatin1Char(' ')))));
        at = found + 1;
    }
    // removeDuplicates returns how many it removed; 0 means each name occurs once.
    QCOMPARE(created.removeDuplicates(), 0);

    // These sibling-model buttons are made but never shown.
    for (const char* b :
         {"Btn_IEC61850_Access", "Btn_TLS_List_Certificates", "Btn_SNMP_Trap", "Btn_MQTT_Set_Topic",
          "Btn_BACnet_SetAccess", "Btn_OPC_UA_Server_Access", "Btn_CAN_Rec_Frame", "Btn_CAN_Send_Frame",
          "Btn_PDO_CANopen", "Btn_SDO_Client_CANopen", "Btn_SDO_Server_CANopen"}) {
        auto* button = w.findChild<QPushButton*>(QString::fromLatin1(b));
        QVERIFY2(button && !button->isVisible(), b);
    }
    // Never opened, they cost start-up nothing: their contents come on first use.
    for (Ks_Dialog* d : std::initializer_list<Ks_Dialog*>{
             w.Dialog(Project_File_Id::TLS_Known_Cert), w.Dialog(Project_File_Id::CAN_Rec_Frames),
             w.Dialog(Project_File_Id::CAN_Send_Frames), w.Dialog(Project_File_Id::PDO_CANopen),
             w.Dialog(Project_File_Id::SDO_Client_CANopen), w.Dialog(Project_File_Id::SDO_Server_CANopen),
             w.Dialog(Project_File_Id::SNMP_Trap), w.Dialog(Project_File_Id::MQTT_Set_Topic),
             w.FTopicTemplate, w.FBACnet_Eng_Unit, w.Dialog(Project_File_Id::BACnet_Slave),
             w.Dialog(Project_File_Id::OPC_UA_Server)})
        QVERIFY2(!d->Built(), qPrintable(d->objectName()));

    // A language change before the first use reaches them when they are built.
    p.st.Text_Table.Set(1500, "IEC 61850 Variablen");
    // The table changes before the dialogs are built; only the later Ensure_Built calls read it.
    p.st.Text_Table.Set(2200, "SNMP Traps");
    w.Change_Language();
    // Built after Change_Language, yet the titles show the texts set before it.
    w.Dialog(Project_File_Id::IEC61850_Variables)->Ensure_Built();
    w.Dialog(Project_File_Id::TLS_Known_Cert)->Ensure_Built();
    w.Dialog(Project_File_Id::SNMP_Trap)->Ensure_Built();
    QCOMPARE(w.Dialog(Project_File_Id::IEC61850_Variables)->windowTitle(),
             QStringLiteral("IEC 61850 Variablen"));
    QCOMPARE(w.Dialog(Project_File_Id::SNMP_Trap)->windowTitle(), QStringLiteral("SNMP Traps"));
    // Neither of the numbers set above is this title's, so it keeps its English text.
    QCOMPARE(w.Dialog(Project_File_Id::TLS_Known_Cert)->windowTitle(),
             QStringLiteral("Definition the list of Known Certificates"));
    QCOMPARE(w.Dialog(Project_File_Id::TLS_Known_Cert)->L_SW_Code->text(), QStringLiteral("CS82411"));

    // One after they are built reaches them at once.
    struct Change {
        // The dialog whose text is changed.
        Ks_Dialog* dialog;
        // The text number set in the table.
        int text;
        const char* child;  // nullptr: the window title
    };
    // Each of these dialogs is built first, so Change_Language must update contents that already
    // exist.
    const Change changes[] = {
        {w.Dialog(Project_File_Id::TLS_Known_Cert), 1601, "L_SW_Desc"},
        {w.Dialog(Project_File_Id::OPC_UA_Server), 2707, "Btn_PasteRow"},
        {w.Dialog(Project_File_Id::SNMP_Trap), 2209, nullptr},
        {w.Dialog(Project_File_Id::MQTT_Set_Topic), 2307, "Btn_PasteRow"},
        {w.FTopicTemplate, 2404, "L_List_Keywords"},
        {w.FBACnet_Eng_Unit, 2608, "Btn_Select_Eng_Unit"},
        {w.Dialog(Project_File_Id::BACnet_Slave), 2501, "L_SW_Desc"},
        {w.Dialog(Project_File_Id::SDO_Server_CANopen), 2115, nullptr},
    };
    for (const Change& c : changes) c.dialog->Ensure_Built();
    // Example: number 1601 gets the text "neu 1601", which the check below expects.
    for (const Change& c : changes) p.st.Text_Table.Set(c.text, "neu " + std::to_string(c.text));
    w.Change_Language();
    for (const Change& c : changes) {
        const QString want = QStringLiteral("neu %1").arg(c.text);
        // Only the two entries with no child are checked through Table_Editor's tabs; the
        // static_cast relies on those two dialogs being table editors.
        if (!c.child) {
            // The second page's caption.
            QCOMPARE(static_cast<Table_Editor*>(c.dialog)->Tabs()->tabText(1), want);
            continue;
        }
        // Found by object name anywhere below the dialog, not only among its direct children.
        QObject* child = c.dialog->findChild<QObject*>(QString::fromLatin1(c.child));
        QVERIFY2(child, c.child);
        // The "text" property serves labels and buttons alike, so one check covers both kinds of
        // child.
        QCOMPARE(child->property("text").toString(), want);
    }
}

// Step 1's new-project dialog is expected to clear a leftover name, take the focus, and on Enter
// create the folder and open it as the project.
void MainWindowTest::newConfigurationThroughStep1() {
    Program p;
    auto& w = *p.win;
    bool focused = false, cleared = false;
    // Built and filled as if it had been shown before, so the test can see showing it clear the
    // field.
    p.win->FNew_Project->Ensure_Built();  // as an earlier showing did
    p.win->FNew_Project->E_New_Proj->setText(QStringLiteral("left over"));
    // The callback runs while the dialog is modal; it records the state before typing changes it.
    test::ModalWatch seen([&](QWidget* m) {
        auto* d = qobject_cast<TFNew_Project*>(m);
        QVERIFY(d);
        cleared = d->E_New_Proj->text().isEmpty();
        focused = d->focusWidget() == d->E_New_Proj;
        QTest::keyClicks(d->E_New_Proj, QStringLiteral("Plant A"));
        QTest::keyClick(d->E_New_Proj, Qt::Key_Return);  // Enter acts as OK
    });
    QTest::mouseClick(w.Btn_New, Qt::LeftButton);
    QVERIFY(seen.Seen());
    QVERIFY(cleared);
    QVERIFY(focused);
    QVERIFY(p.msg.errors.empty());
    // The path is built with the program's separator, so it matches Project_Path as the code
    // stores it.
    const std::string folder = p.dir / "PROJECTS" + Path_Sep() + "Plant A";
    QVERIFY(Is_Directory(folder));
    QVERIFY(Is_Directory(Join_Path(folder, "bin")));
    // Exactly one entry: creating a project makes only bin, and no ParGen.xml yet, although the
    // ParGen path already points into the folder.
    QCOMPARE(std::distance(fs::directory_iterator(To_Path(folder)), fs::directory_iterator()),
             1L);  // only bin
    QCOMPARE(p.st.Project_Path, folder);
    QCOMPARE(p.st.Path(Project_File_Id::ParGen), Join_Path(folder, "ParGen.xml"));
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("Opened Configuration of the Converter : "));
    QCOMPARE(w.L_Name_Conf_L2->text(), QStringLiteral("Plant A"));

    // With a project open, step 2 opens its dialog instead of complaining.
    test::RejectNextModal opened;
    // The same step that reports an error without a project opens its dialog here.
    QTest::mouseClick(w.Button(Project_File_Id::ParGen), Qt::LeftButton);
    QVERIFY(opened.Seen());
    QVERIFY(p.msg.errors.empty());
}

// Each row pairs a refused name with the one error it must give; the empty name's message has a
// capital P, unlike the others.
void MainWindowTest::newConfigurationRefusesBadNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QStringLiteral("Error! Name Project is not valid");
    QTest::newRow("exists") << QStringLiteral("Old")
                            << QStringLiteral(
                                   "Error! Name project is not valid because directory already exists");
    // A name holding a path separator, and below it "..", would leave the PROJECTS folder, so both
    // are refused.
    QTest::newRow("separator") << QStringLiteral("a/b") << QStringLiteral("Error! Name project is not valid");
    QTest::newRow("parent") << QStringLiteral("..") << QStringLiteral("Error! Name project is not valid");
}

void MainWindowTest::newConfigurationRefusesBadNames() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    // The folder Old exists beforehand, so the "exists" row collides with it.
    Program p([](const test::TempDir& d) { fs::create_directories(To_Path(d / "PROJECTS" + "/Old")); });
    auto* d = p.win->FNew_Project;
    // Shown non-modally, so the OK click runs directly instead of inside a modal loop.
    d->show();
    d->E_New_Proj->setText(name);
    QTest::mouseClick(d->Btn_OK, Qt::LeftButton);
    QCOMPARE(p.msg.errors, std::vector<std::string>{message.toStdString()});
    // The dialog stays open with the typed name, nothing opened.
    QVERIFY(d->isVisible());
    QCOMPARE(d->E_New_Proj->text(), name);
    QVERIFY(!p.st.Project_Open());
    QCOMPARE(p.win->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    // Closes the dialog that stayed open, so it is not left showing.
    d->reject();
}

// Checks which row the open dialog selects first, how key selection changes Name_Conf, and that OK
// through step 1 opens the chosen folder.
void MainWindowTest::openDialogPreselection() {
    Program p([](const test::TempDir& d) {
        for (const char* n : {"Alpha", "beta", "Gamma"})
            fs::create_directories(To_Path(d / "PROJECTS" + "/" + n));
        // A plain file in PROJECTS is not listed, which leaves exactly the three folders.
        d.Write("PROJECTS/file.xml", "<x/>");  // a plain file is no project
    });
    auto* d = p.win->FOpenConf;
    // No project open: the first listed folder.
    d->show();
    QCOMPARE(d->ListBox1->count(), 3);
    // With no project open the first row is preselected, and Name_Conf follows it.
    QCOMPARE(d->ListBox1->currentRow(), 0);
    QCOMPARE(d->Name_Conf, d->SL[0]);
    d->hide();

    // The open project is found even when its path spells it with other capitals.
    p.st.Project_Path = Join_Path(p.st.Projects_Dir, "BETA");
    d->show();
    const int row = d->Search_Open_Conf("beta");
    QVERIFY(row >= 0);
    QCOMPARE(d->ListBox1->currentRow(), row);
    QCOMPARE(d->Name_Conf, std::string("beta"));

    // A selection by keys changes what OK opens; double-click only selects.
    const int other = (row + 1) % 3;
    d->ListBox1->setFocus();
    QTest::keyClick(d->ListBox1, other > row ? Qt::Key_Down : Qt::Key_Home);
    QCOMPARE(d->Name_Conf, d->SL[static_cast<size_t>(other)]);
    d->hide();

    // Through the main window: OK opens the selection.
    p.st.Project_Path.clear();
    test::ModalWatch watch1([](QWidget* m) {
        auto* o = qobject_cast<TFOpenConf*>(m);
        QVERIFY(o);
        // Row 2 is selected before OK, so the assertions below expect SL[2].
        o->ListBox1->setCurrentRow(2);
        QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(p.win->Btn_Open, Qt::LeftButton);
    QCOMPARE(p.st.Project_Name, d->SL[2]);
    QCOMPARE(p.st.Project_Path, Join_Path(p.st.Projects_Dir, d->SL[2]));
    QCOMPARE(p.win->L_Name_Conf_L2->text(), QString::fromStdString(d->SL[2]));
}

// The projects opened last lead the list, newest first and in bold, also in
// a later run; a recent project whose folder is gone is not listed.
void MainWindowTest::recentProjectsLeadTheOpenList() {
    // Opens the named project through step 1, selecting its row by Search_Open_Conf and pressing
    // OK.
    auto open = [](Program& p, const char* name) {
        test::ModalWatch watch([name](QWidget* m) {
            auto* o = qobject_cast<TFOpenConf*>(m);
            QVERIFY(o);
            o->ListBox1->setCurrentRow(o->Search_Open_Conf(name));
            QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(p.win->Btn_Open, Qt::LeftButton);
        QVERIFY(watch.Seen());
        QCOMPARE(p.st.Project_Name, std::string(name));
    };
    // Lists the rows as shown, with a "*" after each bold name.
    auto listed = [](TFOpenConf* o) {
        o->show();
        QStringList names;
        for (int i = 0; i < o->ListBox1->count(); ++i)
            names << o->ListBox1->item(i)->text() + (o->ListBox1->item(i)->font().bold() ? "*" : "");
        o->hide();
        return names;
    };
    Program p([](const test::TempDir& d) {
        for (const char* n : {"Alpha", "Beta", "Gamma", "Delta"})
            fs::create_directories(To_Path(d / "PROJECTS" + "/" + n));
    });
    // Before anything is opened the list is alphabetical.
    QCOMPARE(listed(p.win->FOpenConf), (QStringList{"Alpha", "Beta", "Delta", "Gamma"}));
    open(p, "Gamma");
    open(p, "Beta");
    // Gamma was opened first and Beta after it, so Beta leads; both are bold, and the rest keep
    // their alphabetical order.
    QCOMPARE(listed(p.win->FOpenConf), (QStringList{"Beta*", "Gamma*", "Alpha", "Delta"}));
    // Gamma's folder is deleted, so it drops out of the list although it stays among the recent
    // projects.
    fs::remove_all(To_Path(p.st.Projects_Dir + "/Gamma"));
    QCOMPARE(listed(p.win->FOpenConf), (QStringList{"Beta*", "Alpha", "Delta"}));
}

// A leftover project name with nothing to open is expected to be cleared by OK on an empty list,
// leaving the no-project texts.
void MainWindowTest::openWithEmptyProjectsLeavesNoProject() {
    Program p;
    // A name with no path behind it, which OK on an empty list must clear.
    p.st.Project_Name = "Stale";
    test::ModalWatch seen([](QWidget* m) {
        auto* o = qobject_cast<TFOpenConf*>(m);
        QVERIFY(o);
        QCOMPARE(o->ListBox1->count(), 0);
        QVERIFY(o->Name_Conf.empty());
        QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(p.win->Btn_Open, Qt::LeftButton);
    QVERIFY(seen.Seen());
    QVERIFY(!p.st.Project_Open());
    QVERIFY(p.st.Project_Name.empty());
    QCOMPARE(p.win->L_Name_Conf->text(), QStringLiteral("None Configuration Opened "));
    QCOMPARE(p.win->L_Name_Conf_L2->text(), QStringLiteral("Use Step1 to open or create new configuration"));
}

// Cancel in the open dialog and in the new-project dialog must both leave the open project and its
// label as they were.
void MainWindowTest::cancelKeepsTheOpenProject() {
    Program p([](const test::TempDir& d) {
        fs::create_directories(To_Path(d / "PROJECTS" + "/Kept"));
        fs::create_directories(To_Path(d / "PROJECTS" + "/Other"));
        d.Write("Keystrel.xml",
                "<Conf_Settings><lastproj><projectname>Kept</projectname></lastproj></Conf_Settings>");
    });
    QVERIFY(p.st.Project_Open());
    QCOMPARE(p.win->L_Name_Conf_L2->text(), QStringLiteral("Kept"));
    test::ModalWatch watch2([](QWidget* m) {
        auto* o = qobject_cast<TFOpenConf*>(m);
        // A different project is selected before Cancel, so a change made by selection alone would
        // show.
        o->ListBox1->setCurrentRow(o->Search_Open_Conf("Other"));
        QTest::mouseClick(o->Btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(p.win->Btn_Open, Qt::LeftButton);
    test::ModalWatch watch3([](QWidget* m) {
        auto* n = qobject_cast<TFNew_Project*>(m);
        QTest::keyClicks(n->E_New_Proj, QStringLiteral("Never"));
        QTest::mouseClick(n->Btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(p.win->Btn_New, Qt::LeftButton);
    QCOMPARE(p.st.Project_Name, std::string("Kept"));
    QCOMPARE(p.win->L_Name_Conf_L2->text(), QStringLiteral("Kept"));
    // Cancel created no folder for the typed name.
    QVERIFY(!Is_Directory(p.dir / "PROJECTS" + "/Never"));
}

// A language switch in the options dialog is expected to re-text every open window except the
// information box, though Cancel then keeps English as the committed language.
void MainWindowTest::languageSwitchWhileWindowsAreOpen() {
    Program p([](const test::TempDir& d) { d.Write("LANGUAGE/Deutsch.lng", Deutsch); });
    auto& w = *p.win;
    w.FNew_Project->show();
    w.FOpenConf->show();
    w.FAbout->show();
    // Answers yes to the one confirmation question the switch asks.
    p.msg.answers = {true};
    QString options_title, tab_caption;
    test::ModalWatch watch4([&](QWidget* m) {
        auto* o = qobject_cast<TFSoftOptions*>(m);
        QVERIFY(o);
        QCOMPARE(o->L_L[0]->text(), QStringLiteral("Deutsch"));
        QTest::mouseClick(o->L_L[0], Qt::LeftButton);
        // Read while the dialog is still up, after the switch and before Cancel.
        options_title = o->windowTitle();
        tab_caption = o->PC_Options->tabText(0);
        QTest::mouseClick(o->Btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_Opz, Qt::LeftButton);
    QCOMPARE(p.msg.questions,
             std::vector<std::string>{"Do you want to change the Language from English to Deutsch?"});
    // Every window shows the new texts at once.
    QCOMPARE(options_title, QStringLiteral("Software-Optionen"));
    QCOMPARE(tab_caption, QStringLiteral("Sprache"));
    QCOMPARE(w.Btn_New->text(), QStringLiteral("Neue Konfiguration"));
    QCOMPARE(w.L_Name_Conf->text(), QStringLiteral("Keine Konfiguration "));
    QCOMPARE(w.FNew_Project->windowTitle(), QStringLiteral("Neue Konfiguration anlegen"));
    QCOMPARE(w.FOpenConf->windowTitle(), QString::fromUtf8("Konfiguration öffnen"));
    // Texts the file leaves out stay English.
    QCOMPARE(w.Btn_Open->text(), QStringLiteral("Open Configuration"));
    // The information box keeps its English texts.
    QCOMPARE(w.FAbout->windowTitle(), QStringLiteral("About..."));
    QCOMPARE(w.FAbout->Label6->text(), QStringLiteral("Software Code : "));
    // Cancel: the committed language stays, nothing was saved.
    QCOMPARE(p.st.Language_Name, std::string("English"));
    // Cancel wrote no settings file.
    QVERIFY(p.Settings().empty());
}

// OK in the options must save the settings at once and start or stop the update timer to match the
// boxes.
void MainWindowTest::optionsOkSavesAtOnceAndSwitchesTheTimer() {
    Program p;
    auto& w = *p.win;
    test::ModalWatch watch5([](QWidget* m) {
        auto* o = qobject_cast<TFSoftOptions*>(m);
        o->CB_En_Con->setChecked(true);
        o->CB_Update->setChecked(true);
        o->CB_Soft_Set_Jump_Table->setChecked(true);
        QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_Opz, Qt::LeftButton);
    const std::string xml = p.Settings();
    // Double_Click_Auto_Size stays 0 because its box was never checked.
    QVERIFY2(xml.find("<enable_internet>1</enable_internet><enable_update>1</enable_update>"
                      "<enable_jump_field_tables>1</enable_jump_field_tables>"
                      "<Double_Click_Auto_Size>0</Double_Click_Auto_Size>") != std::string::npos,
             xml.c_str());
    QVERIFY(w.Timer_Update.isActive());
    // 60000 ms is the one-minute delay before the first check.
    QCOMPARE(w.Timer_Update.interval(), 60000);

    // Switching the internet connection off stops the timer (and is saved).
    test::ModalWatch watch6([](QWidget* m) {
        auto* o = qobject_cast<TFSoftOptions*>(m);
        // The update box is usable only while the internet box is checked.
        QVERIFY(o->CB_En_Con->isChecked() && o->CB_Update->isEnabled());
        o->CB_En_Con->setChecked(false);
        QVERIFY(!o->CB_Update->isEnabled());
        QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
    });
    QTest::mouseClick(w.Btn_Opz, Qt::LeftButton);
    QVERIFY(!w.Timer_Update.isActive());
    // The update choice is still saved as 1 even though its box was disabled.
    QVERIFY(p.Settings().find("<enable_internet>0</enable_internet><enable_update>1</enable_update>") !=
            std::string::npos);
}

// The update timer is expected to run only while both options are on, and a check tick sets its
// next interval.
void MainWindowTest::timerTicksOnlyWhileBothOptionsAreOn() {
    Program p([](const test::TempDir& d) {
        d.Write("Keystrel.xml",
                "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
                "<enable_update>1</enable_update></lastinternet></Conf_Settings>");
    });
    auto& w = *p.win;
    QVERIFY(w.Timer_Update.isActive());
    QCOMPARE(w.Timer_Update.interval(), 60000);  // the first check after one minute
    // More than 50 of the 60 seconds remain, so the timer was started just now.
    QVERIFY(w.Timer_Update.remainingTime() > 50000);
    QVERIFY(!w.LL_Update->isVisible());

    // One tick against a server that is not there: no link, next tick in two hours.
    w.Version_Check.Set_Server(QStringLiteral("127.0.0.1"), 1);
    w.Version_Check.Set_Timeout(2000);
    QSignalSpy answered(&w.Version_Check, &Version_Checker::finished);
    w.Timer_UpdateTimer();
    // Waits up to 20 s for finished, well above the 2 s timeout set on the line before.
    QVERIFY(answered.wait(20000));
    QVERIFY(!w.LL_Update->isVisible());
    QVERIFY(w.Timer_Update.isActive());
    // 7200000 ms is two hours.
    QCOMPARE(w.Timer_Update.interval(), 7200000);

    // Switched off in the options meanwhile: a tick does not start it again.
    p.st.Enable_Update = false;
    // Apply_Timer_Rule compares the options with the timer's state and stops it here.
    w.Apply_Timer_Rule();
    QVERIFY(!w.Timer_Update.isActive());
    // A tick that comes in while the update option is off leaves the timer stopped.
    w.Timer_UpdateTimer();
    QVERIFY(!w.Timer_Update.isActive());

    // Switched on again: the stopped timer restarts with its current interval;
    // a running timer is not restarted.
    p.st.Enable_Update = true;
    w.Apply_Timer_Rule();
    QVERIFY(w.Timer_Update.isActive());
    // The restart keeps the two-hour interval rather than going back to one minute.
    QCOMPARE(w.Timer_Update.interval(), 7200000);
}

// The close button is expected to hide the window and save a changed device address.
void MainWindowTest::closeButtonSavesTheSettings() {
    Program p;
    p.st.Last_IP_Address = "10.1.2.3";
    QSignalSpy spy(p.win.get(), &QObject::destroyed);
    QTest::mouseClick(p.win->Btn_Close, Qt::LeftButton);
    // After the click the window is hidden, and the changed address is saved.
    QVERIFY(!p.win->isVisible());
    QVERIFY(p.Settings().find("<ipaddress>10.1.2.3</ipaddress>") != std::string::npos);
}

// Each web-address label is expected to open the same home page, and the icon button to open the
// information box with its fixed texts.
void MainWindowTest::webAddressLabelsOpenTheHomePage() {
    Program p;
    // Each of the three clicks adds the home page to p.opened, hence three equal entries.
    QTest::mouseClick(p.win->L_Morvane, Qt::LeftButton);
    p.win->FAbout->show();
    QTest::mouseClick(p.win->FAbout->Label4, Qt::LeftButton);
    QTest::mouseClick(p.win->FAbout->Image2, Qt::LeftButton);
    const std::string home = "http://www.morvane.com/HOME/default.asp?frompg=CS82411";
    QCOMPARE(p.opened, (std::vector<std::string>{home, home, home}));
    // The information box from the icon button, with its fixed texts.
    test::ModalWatch seen([](QWidget* m) {
        auto* a = qobject_cast<TFAbout*>(m);
        QVERIFY(a);
        // The information box has a fixed size.
        QCOMPARE(a->size(), QSize(425, 148));
        QCOMPARE(a->Label2->text(), QStringLiteral("S7comm / KNX - Converter"));
        QCOMPARE(a->Label9->text(), QStringLiteral("CS82411"));
        QCOMPARE(a->Label10->text(), QStringLiteral("1.001"));
        QCOMPARE(a->Label12->text(), QStringLiteral("UM82411"));
        // This button closes the box, ending the modal loop.
        QTest::mouseClick(a->LbButton1, Qt::LeftButton);
    });
    // Hidden first, as the clicks above left it shown.
    p.win->FAbout->hide();
    QTest::mouseClick(p.win->Btn_Info, Qt::LeftButton);
    QVERIFY(seen.Seen());
}

// Writing the banks for the device is expected to replace or create both bank files with fixed
// sizes, with no ParGen.xml present.
void MainWindowTest::updateDeviceWritesBothBanks() {
    Program p([](const test::TempDir& d) {
        fs::create_directories(To_Path(d / "PROJECTS/Plant/bin"));
        // An old 3-byte bank that must be replaced.
        d.Write("PROJECTS/Plant/bin/bank1.bin", "old");
        d.Write("Keystrel.xml",
                "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
    });
    // Whatever the update dialog then does (here: cancelled), the banks are new.
    test::RejectNextModal cancel_update;
    QTest::mouseClick(p.win->Btn_CreateBin, Qt::LeftButton);
    QVERIFY2(p.msg.errors.empty(), p.msg.errors.empty() ? "" : p.msg.errors[0].c_str());
    // bank1 becomes 2048 bytes (2 × 1024), and bank2 53248 (52 × 1024).
    QCOMPARE(fs::file_size(To_Path(p.dir / "PROJECTS/Plant/bin/bank1.bin")), uintmax_t(2048));
    QCOMPARE(fs::file_size(To_Path(p.dir / "PROJECTS/Plant/bin/bank2.bin")), uintmax_t(53248));
}

// Each row sets up one project whose banks cannot be written.
void MainWindowTest::updateDeviceReportsFailuresAndStops_data() {
    QTest::addColumn<bool>("bin_folder");
    QTest::addColumn<QString>("pargen");
    // The settings file has an unclosed element and cannot be read.
    QTest::newRow("unreadable ParGen.xml") << true << "<ParGen><unclosed>";
    // A missing bin folder is made (a version-control copy loses it); a file
    // in its place cannot be.
    QTest::newRow("a file where the bin folder belongs") << false << QString();
}

// Each failure is expected to give exactly one error, open no update dialog and leave neither bank
// file.
void MainWindowTest::updateDeviceReportsFailuresAndStops() {
    QFETCH(bool, bin_folder);
    QFETCH(QString, pargen);
    Program p([&](const test::TempDir& d) {
        // Without bin_folder only the project folder is made, and a file takes bin's name.
        fs::create_directories(To_Path(d / (bin_folder ? "PROJECTS/Plant/bin" : "PROJECTS/Plant")));
        if (!bin_folder) d.Write("PROJECTS/Plant/bin", "not a folder");
        if (!pargen.isEmpty()) d.Write("PROJECTS/Plant/ParGen.xml", pargen.toStdString());
        d.Write("Keystrel.xml",
                "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
    });
    test::RejectNextModal opened;
    QTest::mouseClick(p.win->Btn_CreateBin, Qt::LeftButton);
    // Exactly one error, and it has text.
    QCOMPARE(p.msg.errors.size(), size_t(1));
    QVERIFY(!p.msg.errors[0].empty());
    QTest::qWait(20);
    QVERIFY2(!opened.Seen(), "the update dialog must not open");
    // Neither bank is written once the step has failed.
    QVERIFY(!Is_File(p.dir / "PROJECTS/Plant/bin/bank1.bin"));
    QVERIFY(!Is_File(p.dir / "PROJECTS/Plant/bin/bank2.bin"));
}

// Creates the application object and runs every test slot in order.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
