// The device update dialog driven through its controls, with a stand-in echo
// client and clock for the reachability check and a stand-in update tool (a
// program of this platform, see support/stand_in_tool.h) in the program folder.
#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <deque>
#include <fstream>
#include <functional>
#include <pugixml.hpp>
#include <regex>

#include "app/startup.h"
#include "app/ui/main_window.h"
#include "core/sha256.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "image/sent_snapshots.h"
#include "image/ui/boot_dialog.h"
#include "image/ui/report_dialog.h"
#include "image/update_job.h"
#include "platform/safe_save.h"
#include "platform/ui/start_program.h"
#include "platform/update_tool.h"
#include "project/projects.h"
#include "session/app_state.h"
#include "settings/par_gen.h"
#include "support/knx_rules.h"
#include "support/program_window.h"
#include "support/project_files.h"
#include "support/stand_in_tool.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/added_texts.h"
#include "widgets/ui/ks_dialog.h"

using namespace ks;

namespace {

struct FakeTime {
    int64_t now = 0;
    Ping_Clock Clock() {
        return Ping_Clock{[this] { return now; }, [this](int ms) { now += ms; }};
    }
};

// Answers every request with the same outcome; calls `inside` while the
// request is under way, as a window event would.
class StandInEcho : public Echo_Client {
public:
    StandInEcho(FakeTime& t, Echo_Outcome outcome, std::size_t bytes)
        : t_(t), outcome_(outcome), bytes_(bytes) {}
    Echo_Result Request(const std::string& address, const std::string&, std::chrono::milliseconds,
                        const std::function<void()>& waiting) override {
        addresses.push_back(address);
        if (inside) inside();
        if (waiting) waiting();
        t_.now += outcome_ == Echo_Outcome::NoReply ? 400 : 1;
        Echo_Result r{outcome_, bytes_, {}};
        if (outcome_ == Echo_Outcome::Error) r.error = error;
        return r;
    }
    std::vector<std::string> addresses;
    std::string error = "stand-in error";  // the reason an Error gives
    std::function<void()> inside;

private:
    FakeTime& t_;
    Echo_Outcome outcome_;
    std::size_t bytes_;
};

std::string Read(const std::string& path) { return Read_File(path).value_or(std::string()); }

// Clicks "Save report..." on `b` and answers its first step as a person
// would: `fill` types into the report dialog, then OK (Cancel when `ok` is
// false).
void Save_Report(TFBoot* b, const std::function<void(TFReport*)>& fill = {}, bool ok = true) {
    test::ModalWatch watch([&](QWidget* w) {
        auto* r = qobject_cast<TFReport*>(w);
        if (!r) return qobject_cast<QDialog*>(w)->reject();
        if (fill) fill(r);
        QTest::mouseClick(ok ? r->Btn_OK : r->Btn_Cancel, Qt::LeftButton);
    });
    QTest::mouseClick(b->Btn_Save_Report, Qt::LeftButton);
    QVERIFY(watch.Seen());
}

}  // namespace

class BootDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TempDir> dir_;
    std::unique_ptr<App_State> st_;
    test::ScriptedMessages msg_;
    std::unique_ptr<TFBoot> dlg_;
    FakeTime time_;

    // A stand-in update tool doing `steps` (see support/stand_in/stand_in_tool.cpp).
    void Place_Script(const std::string& steps) { test::Place_Stand_In_Tool(Tool_Path(), steps); }

    void Press_Update_After_A_Good_Check(StandInEcho& echo) {
        dlg_->Set_Echo_Client(&echo);
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
    }

    std::string Job_Path() const { return Join_Path(st_->Program_Dir, "Ethernet_Update.xml"); }
    std::string Tool_Path() const { return Join_Path(st_->Program_Dir, Update_Tool_Name); }

    // A stand-in update tool: notes each run and keeps the job file it found
    // in its own folder.
    void Place_Tool() { Place_Script("append tool_runs.txt ran\ncopy Ethernet_Update.xml job_seen.xml\n"); }

    // The two banks that step 5 writes before it opens the dialog: what an
    // update with the configuration sends, and keeps once it succeeded.
    void Place_Banks() {
        std::filesystem::create_directories(To_Path(Join_Path(st_->Project_Path, "bin")));
        QVERIFY(Write_File_Atomic(Bank1_Path(st_->Project_Path), std::string(2048, '\1')).empty());
        QVERIFY(Write_File_Atomic(Bank2_Path(st_->Project_Path), std::string(53248, '\2')).empty());
    }

    void Show() {
        dlg_->show();
        QApplication::setActiveWindow(dlg_.get());
        QVERIFY(QTest::qWaitForWindowActive(dlg_.get()));
    }

    void Type_Address(const QString& a, const QString& b, const QString& c, const QString& d) {
        dlg_->E_IP1->setText(a);
        dlg_->E_IP2->setText(b);
        dlg_->E_IP3->setText(c);
        dlg_->E_IP4->setText(d);
    }

    int Tool_Runs() const {
        const std::string s = Read(Join_Path(st_->Program_Dir, "tool_runs.txt"));
        return int(std::count(s.begin(), s.end(), '\n'));
    }

private slots:
    void init() {
        dir_ = std::make_unique<test::TempDir>();
        st_ = std::make_unique<App_State>();
        st_->Text_Table.Load_Default_Texts();
        st_->Program_Dir = *dir_ / "prog";
        st_->Master_Dir = Join_Path(st_->Program_Dir, "MASTER");
        // As installed: the firmware the default option sends.
        std::filesystem::create_directories(To_Path(st_->Master_Dir));
        QVERIFY(Write_File_Atomic(Firmware_Path(st_->Master_Dir), std::string(64, '\x5A')).empty());
        st_->Project_Path = Join_Path(Join_Path(st_->Program_Dir, "PROJECTS"), "Plant 1");
        std::filesystem::create_directories(To_Path(st_->Project_Path));
        msg_ = test::ScriptedMessages();
        time_ = FakeTime();
        dlg_ = std::make_unique<TFBoot>(*st_, msg_);
        dlg_->Set_Ping_Clock(time_.Clock());
    }

    void cleanup() {
        dlg_.reset();
        dir_.reset();
    }

    void ethernetLayoutAndTexts() {
        Show();
        // The panels, and the status line of its own above the buttons.
        QCOMPARE(dlg_->size(), QSize(449, 270));
        QCOMPARE(dlg_->windowTitle(), QString("Update Device by Ethernet (UDP)"));
        QCOMPARE(dlg_->L_SW_Desc->text(), QString("Update Device Using the Ethernet Port"));
        QCOMPARE(dlg_->L_SW_Code->text(), QString("CS82411"));
        QVERIFY(dlg_->P_IP_Address->isVisible());
        QVERIFY(dlg_->P_Options->isVisible());
        QVERIFY(!dlg_->P_Serial->isVisible());
        QVERIFY(!dlg_->P_Eth_Search->isVisible());
        QCOMPARE(dlg_->CB_Update_Options->count(), 3);
        QCOMPARE(dlg_->CB_Update_Options->itemText(0), QString("Firmware + Configuration"));
        QCOMPARE(dlg_->CB_Update_Options->itemText(2), QString("Configuration"));
        QCOMPARE(dlg_->Btn_Update->text(), QString("Execute Update Firmware"));
        QCOMPARE(dlg_->E_IP3->toolTip(), QString("Insert third byte of IP Address"));
        QCOMPARE(dlg_->P_IP_Address->mapTo(dlg_.get(), QPoint(0, 0)).y(), 69);
        QCOMPARE(dlg_->P_Options->mapTo(dlg_.get(), QPoint(0, 0)).y(), 69 + 49);
        QVERIFY(dlg_->E_IP1->hasFocus());
    }

    // "Save report..." asks for the title block and the sections (kept for
    // the project, offered again the next time), offers the project's name
    // and the date as the file's name, writes the commissioning report of
    // the project the update step just compiled where the engineer chose
    // (no bank file), and then offers to open it.
    void saveReportWritesTheCommissioningReport() {
        Write_File_Atomic(Join_Path(st_->Project_Path, "KNX_SetAccess.xml"),
                          "<BACnet_to_KNX><KNX_in_Write/></BACnet_to_KNX>");
        Show();
        QCOMPARE(dlg_->Btn_Save_Report->text(), QString("Save report..."));
        QVERIFY(dlg_->Btn_Save_Report->isVisible());
        QVERIFY(dlg_->Btn_Save_Report->geometry().right() < dlg_->Btn_Cancel->x());
        std::string suggested;
        dlg_->Choose_Report_File = [&](const std::string& s) {
            suggested = s;
            return *dir_ / "handover";  // the extension is added
        };
        std::vector<std::string> opened;
        dlg_->Open_Report = [&](const std::string& p) { opened.push_back(p); };
        msg_.answers = {true};  // open it
        Save_Report(dlg_.get(), [](TFReport* r) {
            QCOMPARE(r->windowTitle(), QString("Save report"));
            QCOMPARE(r->E_Customer->text(), QString());  // nothing kept yet: blank, every section
            for (QCheckBox* box : r->CB_Section) QVERIFY(box->isChecked());
            QCOMPARE(r->CB_Section[1]->text(), QString("S7comm"));
            QTest::keyClicks(r->E_Customer, "Stadtwerke Nord");
            QTest::keyClicks(r->E_Site, "Heizzentrale");
            QTest::keyClicks(r->E_Engineer, "Anna Roth");
            QTest::mouseClick(r->CB_Section[0], Qt::LeftButton, {}, QPoint(5, 10));  // no settings
            QTest::mouseClick(r->CB_Section[4], Qt::LeftButton, {}, QPoint(5, 10));  // no changes: not asked
        });
        const std::string folder = std::filesystem::path(To_Path(st_->Project_Path)).filename().string();
        const Local_Time now = Local_Now();
        QCOMPARE(QString::fromStdString(suggested),
                 QString::fromStdString(Join_Path(
                     st_->Project_Path, folder + "_report_" + Date_Time_Text(now).substr(0, 10) + ".pdf")));
        QVERIFY(msg_.errors.empty());
        QCOMPARE(msg_.questions.size(), size_t(1));
        QVERIFY2(msg_.questions[0].rfind("The report is saved as ", 0) == 0, msg_.questions[0].c_str());
        QCOMPARE(opened, std::vector<std::string>{*dir_ / "handover.html"});
        pugi::xml_document doc;
        QVERIFY(doc.load_file(To_Path(*dir_ / "handover.html").c_str()));
        const pugi::xml_node body = doc.child("html").child("body");
        QCOMPARE(QString(body.child("h1").text().get()), QString("Commissioning report"));
        const std::string page = Read(*dir_ / "handover.html");
        QVERIFY(page.find("<td>Stadtwerke Nord</td>") != std::string::npos);
        QVERIFY(page.find("<td>Anna Roth</td>") != std::string::npos);
        QVERIFY(page.find("Communication settings") == std::string::npos);
        QVERIFY(!Is_Directory(Join_Path(st_->Project_Path, "bin")));

        // The next report offers what was chosen; answered No, nothing opens.
        dlg_->Choose_Report_File = [&](const std::string&) { return *dir_ / "again.html"; };
        Save_Report(dlg_.get(), [](TFReport* r) {
            QCOMPARE(r->E_Customer->text(), QString("Stadtwerke Nord"));
            QCOMPARE(r->E_Site->text(), QString("Heizzentrale"));
            QCOMPARE(r->E_Engineer->text(), QString("Anna Roth"));
            QVERIFY(!r->CB_Section[0]->isChecked());
            QVERIFY(r->CB_Section[1]->isChecked());
            QVERIFY(!r->CB_Section[4]->isChecked());
        });
        QVERIFY(Is_File(*dir_ / "again.html"));
        QCOMPARE(opened.size(), size_t(1));

        // A project that no longer compiles: said, nothing written.
        Write_File_Atomic(Join_Path(st_->Project_Path, "KNX_SetAccess.xml"), "<BACnet_to_KNX/>");
        dlg_->Choose_Report_File = [&](const std::string&) { return *dir_ / "second.html"; };
        Save_Report(dlg_.get());
        QCOMPARE(msg_.errors.size(), size_t(1));
        QVERIFY(!Is_File(*dir_ / "second.html"));
        // Cancelled, in the report dialog or the file dialog: nothing happens.
        bool asked = false;
        dlg_->Choose_Report_File = [&](const std::string&) {
            asked = true;
            return std::string();
        };
        Save_Report(dlg_.get(), {}, false);
        QVERIFY(!asked);
        Save_Report(dlg_.get());
        QVERIFY(asked);
        QCOMPARE(msg_.errors.size(), size_t(1));
    }

    // The report's file dialog opens where the last report went, in this
    // run and the next; the other kinds of file dialog keep their own.
    void saveReportOpensInTheFolderOfTheLastReportAfterARestart() {
        Write_File_Atomic(Join_Path(st_->Project_Path, "KNX_SetAccess.xml"),
                          "<BACnet_to_KNX><KNX_in_Write/></BACnet_to_KNX>");
        const std::string reports = *dir_ / "hand overs";
        std::filesystem::create_directories(To_Path(reports));
        Show();
        std::string suggested;
        dlg_->Choose_Report_File = [&](const std::string& s) {
            suggested = s;
            return Join_Path(reports, "first.html");
        };
        msg_.answers = {false, false};  // no comparison, not opened
        Save_Report(dlg_.get());
        QCOMPARE(QString::fromStdString(Parent_Folder(suggested)), QString::fromStdString(st_->Project_Path));
        QVERIFY(Is_File(Join_Path(reports, "first.html")));
        dlg_.reset();

        // The next run, its state read from the program's folder.
        App_State again;
        again.Program_Dir = st_->Program_Dir;
        Read_Settings(again);
        again.Text_Table.Load_Default_Texts();
        again.Project_Path = st_->Project_Path;
        TFBoot next(again, msg_);
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next));
        next.Choose_Report_File = [&](const std::string& s) {
            suggested = s;
            return std::string();
        };
        Save_Report(&next);
        QCOMPARE(QString::fromStdString(Parent_Folder(suggested)), QString::fromStdString(reports));
        QCOMPARE(again.Start_Folder(Folder_Kind::Export), st_->Project_Path);
        QCOMPARE(again.Start_Folder(Folder_Kind::Import), st_->Project_Path);
        // A folder gone since: the project's again.
        std::filesystem::remove_all(To_Path(reports));
        Save_Report(&next);
        QCOMPARE(QString::fromStdString(Parent_Folder(suggested)), QString::fromStdString(st_->Project_Path));
    }

    // The report as a PDF, compared with an earlier version chosen after
    // the question: the same contents as the page (headings, rows, the map
    // with its legend, the banks' digests, the changes), on pages a reader
    // opens.
    void saveReportAsPdfWithTheChangesSinceAnEarlierVersion() {
        S7_Access_Table s7;
        s7.S7_Protocol_Read[0].PLC_Address = "10.0.0.1";
        s7.S7_Protocol_Read[0].PLC_Port = "102";
        s7.S7_Protocol_Read[0].Data_Type = "Word";
        s7.S7_Protocol_Read[0].Position = "0";
        s7.S7_Protocol_Read[0].Mnemonic = "boiler flow";
        KNX_Access_Table knx;
        knx.KNX_in_Write[0] = test::Valid_Knx_Rule(7);
        knx.KNX_in_Write[0].Position = "0";
        const std::string earlier = *dir_ / "Plant 0";
        std::filesystem::create_directories(To_Path(earlier));
        QVERIFY(Save_Table(S7_Protocol_File(), Join_Path(earlier, "S7_Protocol.xml"), s7).empty());
        s7.S7_Protocol_Read[0].PLC_Port = "1020";
        QVERIFY(Save_Table(S7_Protocol_File(), Join_Path(st_->Project_Path, "S7_Protocol.xml"), s7).empty());
        for (const std::string& d : {earlier, st_->Project_Path})
            QVERIFY(Save_Table(KNX_SetAccess_File(), Join_Path(d, "KNX_SetAccess.xml"), knx).empty());
        Show();

        // Agreed to compare, then the folder dialog cancelled: the report is
        // still written, without the comparison, and where it is is said.
        dlg_->Choose_Report_File = [&](const std::string&) { return *dir_ / "handover.pdf"; };
        dlg_->Choose_Compare_Folder = [] { return std::string(); };
        msg_.answers = {true};
        Save_Report(dlg_.get());
        QCOMPARE(msg_.questions, std::vector<std::string>({st_->Text(added_text::Report_Compare_Question),
                                                           "The report is saved as " +
                                                               *dir_ / "handover.pdf" + ". Open it now?"}));
        QVERIFY(Is_File(*dir_ / "handover.pdf"));
        std::filesystem::remove(To_Path(*dir_ / "handover.pdf"));

        dlg_->Choose_Compare_Folder = [&] { return earlier; };
        msg_.answers = {true};
        Save_Report(dlg_.get());
        QVERIFY2(msg_.errors.empty(), msg_.errors.empty() ? "" : msg_.errors[0].c_str());
        const std::string pdf = Read(*dir_ / "handover.pdf");
        QVERIFY(pdf.rfind("%PDF-", 0) == 0);
        QVERIFY(pdf.find("%%EOF") != std::string::npos);
        const std::regex page(R"(/Type\s*/Page[^s])");
        const auto pages =
            std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
        QVERIFY2(pages >= 1, std::to_string(pages).c_str());
        QVERIFY(!Is_Directory(Join_Path(st_->Project_Path, "bin")));

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed: the PDF's text is not checked");
        QProcess extract;
        // -layout: a table row stays one line, its cells in order.
        extract.start(pdftotext, {QStringLiteral("-layout"), QString::fromStdString(*dir_ / "handover.pdf"),
                                  QStringLiteral("-")});
        QVERIFY(extract.waitForFinished(30000));
        QCOMPARE(extract.exitCode(), 0);
        // Compatibility forms undone: the writer sets "fl" as one ligature.
        const QString text =
            QString::fromUtf8(extract.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        QString flat = text;
        flat.remove(QRegularExpression(QStringLiteral("\\s")));
        for (const int heading :
             {added_text::Report_Title, added_text::Report_Settings, added_text::Map_Title,
              added_text::Report_Findings, added_text::Report_Banks})
            QVERIFY2(text.contains(Tx(*st_, heading)), qPrintable(Tx(*st_, heading)));
        QVERIFY(text.contains(QStringLiteral("S7comm Read")));
        // The map: its lines' first positions and its legend.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\n *1450\\n"))));
        QVERIFY(text.contains(Tx(*st_, added_text::Map_Legend_Unused + 5)));
        QVERIFY(text.contains(QStringLiteral("boiler flow")));
        QVERIFY(text.contains(QStringLiteral("1/2/7")));
        QVERIFY(text.contains(QStringLiteral("Changes since Plant 0")));
        const Compile_Result compiled = Compile_Bin(Image_Sources_Of(st_->Project_Path), '.');
        QVERIFY(compiled.Ok());
        for (const auto* bank : {&compiled.Image.Bank1_Image, &compiled.Image.Bank2_Image}) {
            const std::string hex =
                Sha256_Hex(std::string_view(reinterpret_cast<const char*>(bank->data()), bank->size()));
            QVERIFY2(flat.contains(QString::fromStdString(std::to_string(bank->size()) + hex)), hex.c_str());
        }
        QVERIFY2(text.contains(QRegularExpression(
                     QStringLiteral("S7comm Read row 1 +changed +PLC Port +102 +1020\\n"))),
                 qPrintable(text));
    }

    // The remembered address fills the boxes only when it reads as four
    // parts of 0 to 255; otherwise the boxes keep what they had.
    void formShowRestoresRememberedValues() {
        st_->Last_IP_Address = " 192 . 168 .2. 205 ";
        st_->Update_Option_Index = 2;
        st_->Update_Read_Back = false;
        Show();
        QCOMPARE(QString::fromStdString(dlg_->Device_Address()), QString("192.168.2.205"));
        QCOMPARE(dlg_->CB_Update_Options->currentIndex(), 2);
        QVERIFY(!dlg_->CB_Update_Option_Read_Back->isChecked());
        dlg_->hide();

        for (const char* bad : {"10.0.0", "10.0.0.256", "a.b.c.d", ""}) {
            st_->Last_IP_Address = bad;
            Show();
            QCOMPARE(QString::fromStdString(dlg_->Device_Address()), QString("192.168.2.205"));
            dlg_->hide();
        }
    }

    void firstShowingWithoutValidAddressShowsZeros() {
        st_->Last_IP_Address = "10.0.0";
        Show();
        QCOMPARE(QString::fromStdString(dlg_->Device_Address()), QString("0.0.0.0"));
        QVERIFY(dlg_->CB_Update_Option_Read_Back->isChecked());
    }

    // "." moves on to the next box and is never typed; in the last box it
    // is just dropped.
    void dotMovesToTheNextBox() {
        Show();
        Type_Address("", "", "", "");
        dlg_->E_IP1->setFocus();
        for (char c : std::string("10.1.22.7")) QTest::keyClick(QApplication::focusWidget(), c);
        QCOMPARE(QString::fromStdString(dlg_->Device_Address()), QString("10.1.22.7"));
        QVERIFY(dlg_->E_IP4->hasFocus());
        QTest::keyClicks(dlg_->E_IP4, ".");
        QCOMPARE(dlg_->E_IP4->text(), QString("7"));
        QVERIFY(dlg_->E_IP4->hasFocus());
        // Other characters are not filtered.
        QTest::keyClicks(dlg_->E_IP4, "x ");
        QCOMPARE(dlg_->E_IP4->text(), QString("7x "));
    }

    // A failed check shows its message and changes nothing: no remembered
    // value, no job file, no tool run.
    void failedCheckChangesNothing_data() {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<QString>("text");
        QTest::newRow("no reply at all") << int(Echo_Outcome::NoReply) << 0 << true << "Device Not Found!";
        QTest::newRow("replies without data") << int(Echo_Outcome::Reply) << 0 << true << "Device Not Found!";
        QTest::newRow("echo client error")
            << int(Echo_Outcome::Error) << 0 << false << "Error!!! Check the Ip Address\nstand-in error";
    }
    void failedCheckChangesNothing() {
        QFETCH(int, outcome);
        QFETCH(int, bytes);
        QFETCH(bool, warning);
        QFETCH(QString, text);
        Place_Tool();
        StandInEcho echo(time_, Echo_Outcome(outcome), std::size_t(bytes));
        dlg_->Set_Echo_Client(&echo);
        Show();
        Type_Address("10", "1", "2", "3");
        dlg_->CB_Update_Options->setCurrentIndex(1);
        dlg_->CB_Update_Option_Read_Back->setChecked(false);
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);

        const auto& shown = warning ? msg_.warnings : msg_.errors;
        QCOMPARE(int(shown.size()), 1);
        QCOMPARE(QString::fromStdString(shown[0]), text);
        QCOMPARE(int(msg_.errors.size() + msg_.warnings.size()), 1);
        if (outcome != int(Echo_Outcome::Error)) {
            QVERIFY(time_.now > 5000 && time_.now < 5500);  // about 5 s of (stand-in) time
        } else {
            QCOMPARE(int(echo.addresses.size()), 1);
        }
        QCOMPARE(st_->Last_IP_Address, std::string("192.168.2.205"));
        QCOMPARE(st_->Update_Option_Index, 0);
        QCOMPARE(st_->Update_Read_Back, true);
        QVERIFY(!Is_File(Job_Path()));
        QCOMPARE(Tool_Runs(), 0);
        QVERIFY(dlg_->isVisible());
        QVERIFY(!dlg_->Busy());
        QVERIFY(dlg_->Btn_Update->isEnabled());
    }

    // Success: the values are remembered, the job file of the chosen option
    // is written beside the program, the tool runs once and finds it, and the
    // dialog stays open. A later failed check does not undo the choice.
    void successfulUpdateWritesJobAndRunsTool() {
        Place_Tool();
        Place_Banks();
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        dlg_->Set_Echo_Client(&echo);
        Show();
        Type_Address("10", "1", "2", "3 ");  // not trimmed on its way to the job file
        dlg_->CB_Update_Options->setCurrentIndex(2);
        dlg_->CB_Update_Option_Read_Back->setChecked(false);
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);

        QVERIFY2(msg_.errors.empty(), msg_.errors.empty() ? "" : msg_.errors[0].c_str());
        QCOMPARE(int(echo.addresses.size()), 2);
        QCOMPARE(echo.addresses[0], std::string("10.1.2.3 "));
        QCOMPARE(st_->Last_IP_Address, std::string("10.1.2.3 "));
        QCOMPARE(st_->Update_Option_Index, 2);
        QCOMPARE(st_->Update_Read_Back, false);
        QCOMPARE(Tool_Runs(), 1);
        QVERIFY(dlg_->isVisible());

        pugi::xml_document doc;
        QVERIFY(doc.load_string(Read(Join_Path(st_->Program_Dir, "job_seen.xml")).c_str()));
        const pugi::xml_node root = doc.first_child();
        QCOMPARE(QString(root.name()), QString("Ethernet_Update"));
        QCOMPARE(QString(root.child("IP_Address_Dev").text().get()), QString("10.1.2.3 "));
        std::vector<pugi::xml_node> ops;
        for (auto op : root.child("Operations").children("Operation")) ops.push_back(op);
        QCOMPARE(int(ops.size()), 2);
        QCOMPARE(QString(ops[0].child("Ope_FileName").text().get()),
                 QString::fromStdString(Join_Path(Join_Path(st_->Project_Path, "bin"), "bank1.bin")));
        QCOMPARE(QString(ops[1].child("Ope_Start_Address").text().get()), QString("0x80000"));
        QCOMPARE(QString(ops[0].child("Ope_Read_Back").text().get()), QString("0"));

        // Another choice, then a failed check: the last successful one stays.
        StandInEcho silent(time_, Echo_Outcome::NoReply, 0);
        dlg_->Set_Echo_Client(&silent);
        dlg_->CB_Update_Options->setCurrentIndex(1);
        dlg_->CB_Update_Option_Read_Back->setChecked(true);
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QCOMPARE(int(msg_.warnings.size()), 1);
        QCOMPARE(Tool_Runs(), 1);
        dlg_->hide();
        Show();
        QCOMPARE(dlg_->CB_Update_Options->currentIndex(), 2);
        QVERIFY(!dlg_->CB_Update_Option_Read_Back->isChecked());
        QCOMPARE(QString::fromStdString(dlg_->Device_Address()), QString("10.1.2.3"));
    }

    // While the check runs the dialog says so and takes no second click.
    void checkShowsThatItRuns() {
        Place_Tool();
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        bool seen = false;
        echo.inside = [&] {
            if (seen) return;
            seen = true;
            QVERIFY(dlg_->Busy());
            QVERIFY(QApplication::overrideCursor() != nullptr);
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QVERIFY(dlg_->L_Status->text().contains("10.1.2.3"));
            QVERIFY(!dlg_->Btn_Update->isEnabled());
            QVERIFY(!dlg_->Btn_Cancel->isEnabled());
            dlg_->Btn_UpdateClick();  // ignored while busy
            dlg_->reject();           // so is Escape
        };
        dlg_->Set_Echo_Client(&echo);
        Show();
        Type_Address("10", "1", "2", "3");
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QVERIFY(seen);
        QCOMPARE(int(echo.addresses.size()), 2);
        QCOMPARE(Tool_Runs(), 1);
        QVERIFY(dlg_->isVisible());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // What ran is no longer said; how it ended is.
        QVERIFY2(dlg_->L_Status->text().startsWith("The update tool ended without error at "),
                 qPrintable(dlg_->L_Status->text()));
    }

    // While the tool runs the dialog is painted but takes no input, and says
    // what runs.
    void toolRunShowsThatItRuns() {
        Place_Script("sleep 500\nappend tool_runs.txt ran\n");
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        dlg_->Set_Echo_Client(&echo);
        Show();
        bool checked = false;
        QTimer::singleShot(250, [&] {
            checked = true;
            QVERIFY(dlg_->Busy());
            QVERIFY(dlg_->L_Status->text().contains(QString::fromLatin1(Update_Tool_Name)));
            QVERIFY(!dlg_->Btn_Update->isEnabled());
            QVERIFY(!dlg_->E_IP1->isEnabled());
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            QVERIFY(!dlg_->close());  // the close box does nothing meanwhile
        });
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QVERIFY(checked);
        QCOMPARE(Tool_Runs(), 1);
        QVERIFY(!dlg_->Busy());
        QVERIFY(dlg_->Btn_Update->isEnabled());
        QVERIFY(dlg_->isVisible());
    }

    // The reason the echo client gives is shown after text 1037.
    void reasonOfAFailedCheckIsShown_data() {
        QTest::addColumn<QString>("reason");
        QTest::newRow("no right to send ICMP") << "cannot open an ICMP socket (raw: Permission denied)";
        QTest::newRow("no route") << "cannot send the echo request: Network is unreachable";
    }
    void reasonOfAFailedCheckIsShown() {
        QFETCH(QString, reason);
        StandInEcho echo(time_, Echo_Outcome::Error, 0);
        echo.error = reason.toStdString();
        dlg_->Set_Echo_Client(&echo);
        Show();
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QCOMPARE(int(msg_.errors.size()), 1);
        QCOMPARE(QString::fromStdString(msg_.errors[0]), "Error!!! Check the Ip Address\n" + reason);
    }

    // Without the firmware file the default option asks to send the
    // configuration only (No: nothing is asked of the device, no tool runs;
    // Yes: a job without firmware); the firmware alone is refused.
    void aMissingFirmwareFileIsSaidBeforeTheUpdate() {
        std::filesystem::remove(To_Path(Firmware_Path(st_->Master_Dir)));
        Place_Tool();
        Place_Banks();
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        Show();
        const std::string question =
            "The firmware file " + Firmware_Path(st_->Master_Dir) +
            " does not exist, so no firmware can be sent. Send the configuration only?";
        msg_.answers = {false};
        Press_Update_After_A_Good_Check(echo);
        QCOMPARE(msg_.questions, std::vector<std::string>{question});
        QVERIFY(echo.addresses.empty());
        QCOMPARE(Tool_Runs(), 0);
        QCOMPARE(dlg_->CB_Update_Options->currentIndex(), 0);

        msg_.answers = {true};
        Press_Update_After_A_Good_Check(echo);
        QCOMPARE(Tool_Runs(), 1);
        QCOMPARE(dlg_->CB_Update_Options->currentIndex(), 2);
        QCOMPARE(st_->Update_Option_Index, 2);
        const std::string job = Read(Join_Path(st_->Program_Dir, "job_seen.xml"));
        QVERIFY(job.find("Viv82411") == std::string::npos);
        QVERIFY(job.find("bank1.bin") != std::string::npos);

        dlg_->CB_Update_Options->setCurrentIndex(1);
        Press_Update_After_A_Good_Check(echo);
        QCOMPARE(msg_.errors, std::vector<std::string>{"The firmware file " + Firmware_Path(st_->Master_Dir) +
                                                       " does not exist, so no firmware can be sent."});
        QCOMPARE(Tool_Runs(), 1);
        QVERIFY(msg_.warnings.empty());
    }

    // A tool that ends well says so in the dialog's status line, whole in
    // every language: when, what, to which address.
    void aGoodEndIsSaidInTheDialog() {
        Place_Banks();
        Place_Script("exit 0\n");
        for (const char* language : {"", "German.lng", "Italian.lng"}) {
            st_->Text_Table.Load_Default_Texts();
            if (*language) st_->Text_Table.Load_Language_File(Join_Path(KEYSTREL_LANGUAGE_DIR, language));
            StandInEcho echo(time_, Echo_Outcome::Reply, 9);
            Show();
            Type_Address("192", "168", "100", "200");
            Press_Update_After_A_Good_Check(echo);
            const QLabel* l = dlg_->L_Status;
            const QString said = l->text();
            QVERIFY2(said.contains(dlg_->CB_Update_Options->currentText() + QStringLiteral(" ")) &&
                         said.contains(QStringLiteral("192.168.100.200")),
                     qPrintable(said));
            const QFontMetrics fm(l->font());
            const int tall =
                fm.boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, said).height();
            QVERIFY2(tall <= l->height(), qPrintable(said));
            QVERIFY(msg_.errors.empty() && msg_.warnings.empty() && msg_.infos.empty());
            if (!*language)
                QVERIFY2(said.startsWith("The update tool ended without error at "), qPrintable(said));
            dlg_->hide();
        }
    }

    // The factory address is not offered as "the last one" until an update
    // was sent to it; once one was, the last address is offered.
    void theLastAddressIsOfferedOnlyOnceUsed() {
        ParGenSettings settings = Default_ParGen();
        settings.S7_Protocol_IP1 = "10";
        settings.S7_Protocol_IP2 = "20";
        settings.S7_Protocol_IP3 = "30";
        settings.S7_Protocol_IP4 = "40";
        QVERIFY(Save_ParGen(st_->Path(Project_File_Id::ParGen), settings).empty());
        QCOMPARE(st_->Last_IP_Address, std::string(App_State::Default_IP_Address));
        QVERIFY(!st_->Last_IP_Address_Used);
        Show();
        QCOMPARE(QString::fromStdString(dlg_->Device_Address()), QString("10.20.30.40"));
        QVERIFY(!dlg_->Btn_Last_Address->isVisible());
        dlg_->hide();

        st_->Last_IP_Address_Used = true;
        dlg_ = std::make_unique<TFBoot>(*st_, msg_);
        Show();
        QVERIFY(dlg_->Btn_Last_Address->isVisible());
        QCOMPARE(dlg_->Btn_Last_Address->text(), QString("Use the last address 192.168.2.205"));
    }

    // A tool that ends with an error says its code.
    void toolEndingWithAnErrorSaysItsCode() {
        Place_Banks();
        Place_Script("append tool_runs.txt ran\nexit 3\n");
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        Show();
        Press_Update_After_A_Good_Check(echo);
        QCOMPARE(Tool_Runs(), 1);
        QCOMPARE(msg_.errors, std::vector<std::string>{"The update tool ended with code 3"});
        QVERIFY(msg_.warnings.empty());

        Place_Script("exit 0\n");
        Press_Update_After_A_Good_Check(echo);
        QCOMPARE(int(msg_.errors.size()), 1);
        QVERIFY(msg_.warnings.empty() && msg_.infos.empty());
    }

    // A tool still running after the wait is said to run; while it runs a
    // second update is refused, with a message, without a second tool.
    void toolStillRunningRefusesASecondStart() {
        Place_Script("append tool_runs.txt ran\npid tool.pid\nwait-for stop 30000\n");
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        dlg_->Set_Tool_Wait_Ms(3000);  // a program starts slowly under Wine
        Show();
        Press_Update_After_A_Good_Check(echo);
        QCOMPARE(Tool_Runs(), 1);
        QCOMPARE(int(msg_.warnings.size()), 1);
        QCOMPARE(QString::fromStdString(msg_.warnings[0]),
                 "The update tool has not ended within the wait and is still running: " +
                     QString::fromStdString(Tool_Path()));
        const int checks = int(echo.addresses.size());

        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QCOMPARE(Tool_Runs(), 1);
        QCOMPARE(int(echo.addresses.size()), checks);  // refused before the check
        QCOMPARE(msg_.errors,
                 std::vector<std::string>{"The update tool started before is still running. Wait "
                                          "until it ends, then start the update again."});

        // Once it has ended, the next update runs.
        const std::string pid = Read(Join_Path(st_->Program_Dir, "tool.pid"));
        QVERIFY(!pid.empty());
        dir_->Write("prog/stop", "");
        QTRY_VERIFY_WITH_TIMEOUT(!Program_Still_Running(std::stoll(pid)), 10000);
        Place_Script("append tool_runs.txt ran\n");
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QCOMPARE(Tool_Runs(), 2);
        QCOMPARE(int(msg_.errors.size()), 1);
    }

    // Clicks and keys given while the tool runs are dropped, never replayed
    // as a second update or a Cancel once it has ended.
    void inputDuringTheToolRunIsDropped() {
        Place_Script("append tool_runs.txt ran\nsleep 600\n");
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        Show();
        bool given = false;
        QTimer::singleShot(250, [&] {
            given = true;
            QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
            QTest::keyClick(dlg_.get(), Qt::Key_Escape);
            QTest::keyClick(dlg_->Btn_Update, Qt::Key_Space);
            QWindow* window = dlg_->windowHandle();
            const QPoint at = dlg_->Btn_Update->mapTo(dlg_.get(), dlg_->Btn_Update->rect().center());
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, at);
        });
        Press_Update_After_A_Good_Check(echo);
        QVERIFY(given);
        QTest::qWait(100);
        QCOMPARE(Tool_Runs(), 1);
        QCOMPARE(int(echo.addresses.size()), 2);  // one check only
        QVERIFY(dlg_->isVisible());
        QVERIFY(msg_.errors.empty());
    }

    // The tool starts in the program's folder, where its job file lies,
    // whatever folder the program was started from.
    void toolStartsInTheProgramFolder() {
        Place_Script("cwd cwd.txt\ncopy Ethernet_Update.xml job_by_plain_name.xml\n");
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        Show();
        Press_Update_After_A_Good_Check(echo);
        QVERIFY2(msg_.errors.empty(), msg_.errors.empty() ? "" : msg_.errors[0].c_str());
        const std::string cwd = Read(Join_Path(st_->Program_Dir, "cwd.txt"));
        QCOMPARE(QString::fromStdString(cwd).trimmed(),
                 QString::fromStdString(From_Path(std::filesystem::canonical(To_Path(st_->Program_Dir)))));
        QVERIFY(!Read(Join_Path(st_->Program_Dir, "job_by_plain_name.xml")).empty());
    }

    // The update step's messages and status texts come from the text table.
    void messagesAndStatusComeFromTheTextTable() {
        st_->Text_Table.Set(1038, "Werkzeug fehlt: ");
        st_->Text_Table.Set(1042, "Werkzeug endete mit ");
        st_->Text_Table.Set(1043, "Pruefe ");
        st_->Text_Table.Set(1044, "Starte ");
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        QString status;
        echo.inside = [&] { status = dlg_->L_Status->text(); };
        Show();
        Press_Update_After_A_Good_Check(echo);
        QCOMPARE(status, QString("Pruefe 192.168.2.205 ..."));
        QCOMPARE(QString::fromStdString(msg_.errors.at(0)),
                 "Werkzeug fehlt: " + QString::fromStdString(Tool_Path()));

        bool seen = false;
        echo.inside = {};
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            if (dlg_->Busy() && dlg_->L_Status->text().startsWith("Starte ")) seen = true;
        });
        timer.start(5);
        Place_Script("sleep 300\nexit 7\n");
        Press_Update_After_A_Good_Check(echo);
        timer.stop();
        QVERIFY(seen);
        QCOMPARE(QString::fromStdString(msg_.errors.at(1)), QString("Werkzeug endete mit 7"));
    }

    void missingToolIsReportedWithItsPath() {
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        dlg_->Set_Echo_Client(&echo);
        Show();
        Type_Address("10", "1", "2", "3");
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QCOMPARE(int(msg_.errors.size()), 1);
        QVERIFY(msg_.errors[0].find(Tool_Path()) != std::string::npos);
        QVERIFY(Is_File(Job_Path()));  // the job was written before the tool was looked for
    }

    void toolThatCannotStartIsReported() {
        dir_->Write(std::string("prog/") + Update_Tool_Name, "not a program");
        std::filesystem::permissions(To_Path(Tool_Path()), std::filesystem::perms::owner_read);
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        dlg_->Set_Echo_Client(&echo);
        Show();
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QCOMPARE(int(msg_.errors.size()), 1);
        QVERIFY(msg_.errors[0].find(Tool_Path()) != std::string::npos);
    }

    // The system echo client: the loopback address answers; texts that are
    // not numeric IPv4 addresses are refused before anything is sent.
    void realEchoOnLoopback_data() {
        QTest::addColumn<QStringList>("octets");
        QTest::addColumn<bool>("reachable");
        QTest::newRow("loopback") << QStringList{"127", "0", "0", "1"} << true;
        QTest::newRow("octet over 255") << QStringList{"300", "0", "0", "1"} << false;
        QTest::newRow("letter") << QStringList{"127", "0", "0", "x"} << false;
        QTest::newRow("blank after octet") << QStringList{"127", "0", "0", "1 "} << false;
        QTest::newRow("empty octet") << QStringList{"127", "0", "", "1"} << false;
    }
    void realEchoOnLoopback() {
        QFETCH(QStringList, octets);
        QFETCH(bool, reachable);
        Place_Tool();
        auto probe = Make_System_Echo_Client();
        const Echo_Result r = probe->Request("127.0.0.1", "x", std::chrono::milliseconds(400));
        if (r.outcome == Echo_Outcome::Error) QSKIP(("no ICMP socket on this machine: " + r.error).c_str());
        dlg_->Set_Ping_Clock(System_Ping_Clock());
        Show();
        Type_Address(octets[0], octets[1], octets[2], octets[3]);
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        if (reachable) {
            QVERIFY2(msg_.errors.empty(), msg_.errors.empty() ? "" : msg_.errors[0].c_str());
            QCOMPARE(Tool_Runs(), 1);
            QCOMPARE(st_->Last_IP_Address, std::string("127.0.0.1"));
        } else {
            QCOMPARE(int(msg_.errors.size()), 1);
            // The echo client's reason follows the text.
            QVERIFY2(msg_.errors[0].rfind("Error!!! Check the Ip Address\n", 0) == 0, msg_.errors[0].c_str());
            QVERIFY2(msg_.errors[0].find("is not an IPv4 address") != std::string::npos,
                     msg_.errors[0].c_str());
            QVERIFY(msg_.warnings.empty());
            QVERIFY(!Is_File(Job_Path()));
            QCOMPARE(Tool_Runs(), 0);
        }
    }

    void serialAndUsbLayouts() {
        Place_Tool();
        dlg_->Form_Type = TFBoot::Serial;
        Show();
        QCOMPARE(dlg_->windowTitle(), QString("Update Device by Serial"));
        QCOMPARE(dlg_->L_SW_Desc->text(), QString("Update Device Using the Serial Port"));
        QVERIFY(dlg_->P_Serial->isVisible());
        QVERIFY(!dlg_->P_IP_Address->isVisible());
        QVERIFY(dlg_->P_Serial->geometry().bottom() < dlg_->P_Options->geometry().top());
        // Update only keeps the choice: no job, no tool.
        dlg_->CB_Update_Options->setCurrentIndex(1);
        dlg_->CB_Update_Option_Read_Back->setChecked(false);
        QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
        QCOMPARE(st_->Update_Option_Index, 1);
        QCOMPARE(st_->Update_Read_Back, false);
        QVERIFY(!Is_File(Job_Path()));
        QCOMPARE(Tool_Runs(), 0);
        dlg_->hide();

        dlg_->Form_Type = TFBoot::Usb;
        Show();
        QCOMPARE(dlg_->windowTitle(), QString("Update Device by USB"));
        QCOMPARE(dlg_->L_SW_Desc->text(), QString("Update Device Using the USB Port"));
        QVERIFY(!dlg_->Btn_Update->isEnabled());
        dlg_->hide();

        dlg_->Form_Type = TFBoot::Ethernet;
        Show();
        QCOMPARE(dlg_->size(), QSize(449, 270));
        QVERIFY(dlg_->Btn_Update->isEnabled());
    }

    // Step 5 of the main window writes both banks, then opens this dialog
    // in its Ethernet layout; cancelling it leaves the banks written.
    void step5WritesBanksThenOpensTheDialog() {
        test::Program p;
        App_State& st = p.st;
        auto& msg = p.msg;
        auto& win = *p.win;
        QCOMPARE(Create_Project(st, "Plant"), Create_Result::Ok);
        const std::string bank1 = Join_Path(Join_Path(st.Project_Path, "bin"), "bank1.bin");
        const std::string bank2 = Join_Path(Join_Path(st.Project_Path, "bin"), "bank2.bin");
        QVERIFY(!Is_File(bank1));

        bool banks_before = false;
        int layout = -1;
        test::ModalWatch watch([&](QWidget* w) {
            banks_before = Is_File(bank1) && Is_File(bank2);
            if (auto* boot = qobject_cast<TFBoot*>(w)) {
                layout = boot->Form_Type;
                QTest::mouseClick(boot->Btn_Cancel, Qt::LeftButton);
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        });
        QTest::mouseClick(win.Btn_CreateBin, Qt::LeftButton);
        QVERIFY(watch.Seen());
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors[0].c_str());
        QVERIFY(banks_before);
        QCOMPARE(layout, int(TFBoot::Ethernet));
        QVERIFY(Is_File(bank1) && Is_File(bank2));
        QVERIFY(!win.FBoot->isVisible());
    }

    // Update Device with data map warnings asks first and can show them
    // instead of going on; the update dialog then proposes the project's
    // own converter address (the last one used as the second choice) and
    // shows what was compiled.
    void step5AsksAboutMapWarningsAndTheDialogShowsItsFacts() {
        test::Program p;
        App_State& st = p.st;
        auto& msg = p.msg;
        QCOMPARE(Create_Project(st, "Plant"), Create_Result::Ok);
        ParGenSettings settings = Default_ParGen();
        settings.S7_Protocol_IP1 = "10";
        settings.S7_Protocol_IP2 = "20";
        settings.S7_Protocol_IP3 = "30";
        settings.S7_Protocol_IP4 = "40";
        QVERIFY(Save_ParGen(st.Path(Project_File_Id::ParGen), settings).empty());
        // A rule whose bytes no S7 request fills: one warning.
        QVERIFY(
            Write_File_Atomic(st.Path(Project_File_Id::KNX_SetAccess), test::KNX_File({test::KNX_Rule_Row()}))
                .empty());
        st.Last_IP_Address = "192.168.2.205";
        st.Last_IP_Address_Used = true;  // an earlier update went to the factory address

        msg.choices = {0};  // show them
        {
            test::ModalWatch watch([](QWidget* w) {
                if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            });
            QTest::mouseClick(p.win->Btn_CreateBin, Qt::LeftButton);
            QVERIFY(!watch.Seen());
        }
        QCOMPARE(msg.questions.size(), size_t(1));
        QVERIFY2(msg.questions[0].rfind("The data map finds 1 warnings", 0) == 0, msg.questions[0].c_str());
        QCOMPARE(msg.warnings.size(), size_t(1));
        QVERIFY2(msg.warnings[0].rfind("Warnings of the data map:\nKNX: ", 0) == 0, msg.warnings[0].c_str());
        QVERIFY(!Is_File(Bank1_Path(st.Project_Path)));  // nothing compiled

        msg.choices = {1};  // go on
        QStringList seen;
        test::ModalWatch watch([&](QWidget* w) {
            auto* boot = qobject_cast<TFBoot*>(w);
            if (!boot) return qobject_cast<QDialog*>(w)->reject();
            seen << QString::fromStdString(boot->Device_Address()) << boot->L_Address_Note->text()
                 << boot->Btn_Last_Address->text();
            QTest::mouseClick(boot->Btn_Last_Address, Qt::LeftButton);
            seen << QString::fromStdString(boot->Device_Address()) << boot->Btn_Last_Address->text()
                 << QString::number(boot->L_Address_Note->text().isEmpty());
            QTest::mouseClick(boot->Btn_Last_Address, Qt::LeftButton);
            seen << QString::fromStdString(boot->Device_Address()) << boot->L_Compiled->text()
                 << boot->L_Compiled->toolTip();
            // Every line of the facts fits the dialog.
            const QFontMetrics fm(boot->L_Compiled->font());
            for (const QString& line : boot->L_Compiled->text().split('\n'))
                if (fm.horizontalAdvance(line) > boot->L_Compiled->width()) seen << "cut: " + line;
            if (boot->L_Compiled->heightForWidth(boot->L_Compiled->width()) > boot->L_Compiled->height())
                seen << "facts cut";
            QTest::mouseClick(boot->Btn_Cancel, Qt::LeftButton);
        });
        QTest::mouseClick(p.win->Btn_CreateBin, Qt::LeftButton);
        QVERIFY(watch.Seen());
        QCOMPARE(msg.questions.size(), size_t(2));
        const std::string bank1 = Read(Bank1_Path(st.Project_Path)),
                          bank2 = Read(Bank2_Path(st.Project_Path));
        const QString d1 = QString::fromStdString(Sha256_Hex(bank1)),
                      d2 = QString::fromStdString(Sha256_Hex(bank2));
        const QString facts = "Compiled: 0 S7 records, 1 KNX records, 1 data map warnings\nbank1.bin: " +
                              QString::number(bank1.size()) +
                              " bytes, SHA-256 %1\nbank2.bin: " + QString::number(bank2.size()) +
                              " bytes, SHA-256 %2";
        QCOMPARE(seen, QStringList({"10.20.30.40", "Proposed: the converter's address in Set Communication",
                                    "Use the last address 192.168.2.205",                           //
                                    "192.168.2.205", "Use the project's address 10.20.30.40", "1",  //
                                    "10.20.30.40", facts.arg(d1.left(24) + "...", d2.left(24) + "..."),
                                    facts.arg(d1, d2)}));
    }

    // The status line holds the whole address being checked, the second
    // choice its whole address, and the compile's facts show whole, in every
    // shipped language.
    void statusAndAddressChoiceFitInEveryLanguage() {
        ParGenSettings settings = Default_ParGen();
        settings.S7_Protocol_IP1 = "192";
        settings.S7_Protocol_IP2 = "168";
        settings.S7_Protocol_IP3 = "100";
        settings.S7_Protocol_IP4 = "200";
        QVERIFY(Save_ParGen(st_->Path(Project_File_Id::ParGen), settings).empty());
        st_->Last_IP_Address = "192.168.200.100";
        st_->Last_IP_Address_Used = true;
        for (const char* language : {"", "German.lng", "Italian.lng"}) {
            st_->Text_Table.Load_Default_Texts();
            if (*language) st_->Text_Table.Load_Language_File(Join_Path(KEYSTREL_LANGUAGE_DIR, language));
            StandInEcho echo(time_, Echo_Outcome::NoReply, 0);
            QString status;
            int needed = 0, room = 0;
            echo.inside = [&] {
                status = dlg_->L_Status->text();
                needed = QFontMetrics(dlg_->L_Status->font()).horizontalAdvance(status);
                room = dlg_->L_Status->width();
            };
            dlg_->Set_Echo_Client(&echo);
            Compile_Facts facts;
            facts.s7_records = 512;
            facts.knx_records = 1024;
            facts.map_warnings = 120;
            facts.bank_sizes = {2048, 53248};
            facts.digests = {std::string(64, 'a'), std::string(64, 'b')};
            dlg_->Set_Compiled(facts);
            Show();
            {
                // Whole: each line within the width or wrapped, and the lines within the height.
                const QLabel* l = dlg_->L_Compiled;
                const QFontMetrics fm(l->font());
                bool wide = false;
                for (const QString& line : l->text().split('\n'))
                    wide = wide || fm.horizontalAdvance(line) > l->width();
                const int tall =
                    fm.boundingRect(QRect(0, 0, l->width(), 100000), Qt::TextWordWrap, l->text()).height();
                QVERIFY2((!wide || l->wordWrap()) && tall <= l->height(), qPrintable(l->text()));
            }
            QVERIFY2(dlg_->Btn_Last_Address->isVisible(), language);
            QVERIFY2(dlg_->Btn_Last_Address->sizeHint().width() <= dlg_->Btn_Last_Address->width() &&
                         dlg_->Btn_Last_Address->geometry().right() < dlg_->P_IP_Address->width(),
                     qPrintable(dlg_->Btn_Last_Address->text()));
            const QFontMetrics fm(dlg_->L_Address_Note->font());
            QVERIFY2(fm.horizontalAdvance(dlg_->L_Address_Note->text()) <= dlg_->L_Address_Note->width(),
                     qPrintable(dlg_->L_Address_Note->text()));
            QTest::mouseClick(dlg_->Btn_Update, Qt::LeftButton);
            QVERIFY2(status.contains("192.168.100.200 ..."), qPrintable(status));
            QVERIFY2(needed <= room, qPrintable(status));
            dlg_->hide();
            msg_ = test::ScriptedMessages();
        }
    }

    // A project that lost its empty bin folder (copied by a version-control
    // or sync tool) is updated all the same: step 5 makes the folder. Rows
    // the dialogs would refuse are compiled with a warning naming them.
    void step5MakesTheBinFolderAndWarnsOfRefusedRows() {
        test::Program p;
        App_State& st = p.st;
        auto& msg = p.msg;
        QCOMPARE(Create_Project(st, "Plant"), Create_Result::Ok);
        std::filesystem::remove_all(To_Path(Join_Path(st.Project_Path, "bin")));
        const std::string s7 = test::S7_File({test::Without(test::S7_Read_Row(), "PLC_Port")}, {});
        QCOMPARE(Write_File_Atomic(st.Path(Project_File_Id::S7_Protocol), s7), std::string());

        bool opened = false;
        test::ModalWatch watch([&](QWidget* w) {
            if (auto* boot = qobject_cast<TFBoot*>(w)) {
                opened = true;
                QTest::mouseClick(boot->Btn_Cancel, Qt::LeftButton);
            } else if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
            }
        });
        QTest::mouseClick(p.win->Btn_CreateBin, Qt::LeftButton);
        QVERIFY2(msg.errors.empty(), msg.errors.empty() ? "" : msg.errors[0].c_str());
        QVERIFY(opened);
        QVERIFY(Is_File(Bank1_Path(st.Project_Path)) && Is_File(Bank2_Path(st.Project_Path)));
        QCOMPARE(int(msg.warnings.size()), 1);
        QVERIFY2(msg.warnings[0].find("S7_Protocol.xml") != std::string::npos &&
                     msg.warnings[0].find("rows 1 (PLC_Port)") != std::string::npos,
                 msg.warnings[0].c_str());
    }

    // What the tool sent is kept only when it ended with success after a
    // configuration update: the project's files and the two banks as they
    // were when the tool started, the last ten. The main window then says
    // when the device was last updated and whether the project changed
    // since; "Save report..." offers the comparison with it.
    void configurationSentIsKeptOnlyOnSuccess() {
        test::Program p;
        App_State& st = p.st;
        auto& msg = p.msg;
        auto& win = *p.win;
        QCOMPARE(Create_Project(st, "Plant"), Create_Result::Ok);
        QVERIFY(
            Write_File_Atomic(st.Path(Project_File_Id::KNX_SetAccess), test::KNX_File({test::KNX_Rule_Row()}))
                .empty());
        test::Place_Stand_In_Tool(Join_Path(st.Program_Dir, Update_Tool_Name), "exit 0\n");
        std::filesystem::create_directories(To_Path(st.Master_Dir));
        QVERIFY(Write_File_Atomic(Firmware_Path(st.Master_Dir), "firmware").empty());
        StandInEcho echo(time_, Echo_Outcome::Reply, 9);
        auto* boot = static_cast<TFBoot*>(win.FBoot);
        boot->Set_Echo_Client(&echo);
        boot->Set_Ping_Clock(time_.Clock());
        QVERIFY(!win.L_Last_Update->isVisible());

        // Step 5, then in the update dialog one update per entry of `updates`
        // (the option, the tool's script), then Cancel.
        struct Update {
            int option;
            const char* script;
        };
        const auto run = [&](std::vector<Update> updates) {
            test::ModalWatch watch([&](QWidget* w) {
                auto* b = qobject_cast<TFBoot*>(w);
                if (!b) return qobject_cast<QDialog*>(w)->reject();
                for (const Update& u : updates) {
                    test::Place_Stand_In_Tool(Join_Path(st.Program_Dir, Update_Tool_Name), u.script);
                    b->CB_Update_Options->setCurrentIndex(u.option);
                    QTest::mouseClick(b->Btn_Update, Qt::LeftButton);
                }
                QTest::mouseClick(b->Btn_Cancel, Qt::LeftButton);
            });
            msg.choices = {1};  // past the data map's warning (no S7 request feeds the rule)
            QTest::mouseClick(win.Btn_CreateBin, Qt::LeftButton);
            QVERIFY(watch.Seen());
        };
        // The firmware alone sends nothing of the project; a failed tool
        // loaded nothing.
        run({{Update_Firmware, "exit 0\n"},
             {Update_Configuration, "exit 3\n"},
             {Update_Firmware_And_Configuration, "exit 4\n"}});
        QCOMPARE(int(msg.errors.size()), 2);
        QVERIFY(Sent_Snapshots(st.Project_Path).empty());
        QVERIFY(!win.L_Last_Update->isVisible());

        run({{Update_Configuration, "exit 0\n"}});
        QCOMPARE(int(msg.errors.size()), 2);
        QVERIFY(msg.warnings.empty());
        const std::vector<std::string> kept = Sent_Snapshots(st.Project_Path);
        QCOMPARE(int(kept.size()), 1);
        for (const char* f : {"KNX_SetAccess.xml", "bin/bank1.bin", "bin/bank2.bin"})
            QCOMPARE(Read(Join_Path(kept[0], f)), Read(Join_Path(st.Project_Path, f)));
        const QString when = QString::fromStdString(Date_Time_Text(*Sent_Time(kept[0])));
        QVERIFY(win.L_Last_Update->isVisible());
        QCOMPARE(win.L_Last_Update->text(),
                 "Device last updated from this project: " + when + "\nunchanged since the last update");

        // A change of the project shows as soon as its dialog closes.
        QVERIFY(
            Write_File_Atomic(st.Path(Project_File_Id::KNX_SetAccess),
                              test::KNX_File({test::With(test::KNX_Rule_Row(), "Mnemonic", "Light hall")}))
                .empty());
        {
            test::RejectNextModal close_it;
            QTest::mouseClick(win.Button(Project_File_Id::KNX_SetAccess), Qt::LeftButton);
        }
        QCOMPARE(win.L_Last_Update->text(),
                 "Device last updated from this project: " + when + "\nchanged since the last update");

        // The report offers the comparison with what the device holds.
        bool compared = false;
        test::ModalWatch watch([&](QWidget* w) {
            auto* b = qobject_cast<TFBoot*>(w);
            if (!b) return qobject_cast<QDialog*>(w)->reject();
            b->Choose_Report_File = [&](const std::string&) {
                return Join_Path(st.Program_Dir, "handover.html");
            };
            msg.answers = {true};
            Save_Report(b);
            compared = true;
            QTest::mouseClick(b->Btn_Cancel, Qt::LeftButton);
        });
        msg.choices = {1};  // past the data map's warning
        QTest::mouseClick(win.Btn_CreateBin, Qt::LeftButton);
        QVERIFY(compared);
        const std::string asked_sent = "Compare with the configuration last sent to the device (" +
                                       when.toStdString() + ")? No: choose another version of the project.";
        const std::string asked_open =
            "The report is saved as " + Join_Path(st.Program_Dir, "handover.html") + ". Open it now?";
        QCOMPARE(msg.questions.back(), asked_open);  // answered No
        QCOMPARE(msg.questions.end()[-2], asked_sent);
        const std::string report = Read(Join_Path(st.Program_Dir, "handover.html"));
        QVERIFY(report.find("Light hall") != std::string::npos);
        QVERIFY2(report.find("Changes since") != std::string::npos, report.c_str());

        // No to the sent copy goes straight to the folder (one question,
        // not two); no folder chosen: the report is written without it.
        msg.questions.clear();
        bool chooser = false;
        test::ModalWatch again([&](QWidget* w) {
            auto* b = qobject_cast<TFBoot*>(w);
            if (!b) return qobject_cast<QDialog*>(w)->reject();
            b->Choose_Report_File = [&](const std::string&) {
                return Join_Path(st.Program_Dir, "handover.html");
            };
            b->Choose_Compare_Folder = [&] {
                chooser = true;
                return std::string();
            };
            msg.answers = {false};
            Save_Report(b);
            QTest::mouseClick(b->Btn_Cancel, Qt::LeftButton);
        });
        msg.choices = {1};
        QTest::mouseClick(win.Btn_CreateBin, Qt::LeftButton);
        QVERIFY(chooser);
        QCOMPARE(msg.questions.end()[-2], asked_sent);
        QCOMPARE(msg.questions.back(), asked_open);
        QVERIFY(Read(Join_Path(st.Program_Dir, "handover.html")).find("Changes since") == std::string::npos);

        // Eleven more updates: the last ten are kept.
        run(std::vector<Update>(11, {Update_Firmware_And_Configuration, "exit 0\n"}));
        const std::vector<std::string> now = Sent_Snapshots(st.Project_Path);
        QCOMPARE(int(now.size()), Sent_Snapshots_Kept);
        QVERIFY(!Is_Directory(kept[0]));
        QCOMPARE(Read(Join_Path(now.back(), "KNX_SetAccess.xml")),
                 Read(st.Path(Project_File_Id::KNX_SetAccess)));
        QVERIFY(win.L_Last_Update->text().endsWith("\nunchanged since the last update"));
        QCOMPARE(int(msg.errors.size()), 2);
        QVERIFY(msg.warnings.empty());
    }
};

QTEST_MAIN(BootDialogTest)
#include "boot_dialog_test.moc"
