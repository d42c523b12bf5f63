// Windows as a person meets them: titles without the application's name
// appended, Enter on the dialogs with an OK, the first field focused and Tab
// walking the fields, sizes that keep every control usable, and a linked
// project refused with a message.
#include <QApplication>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/ui/app_names.h"
#include "app/ui/main_window.h"
#include "app/ui/new_project.h"
#include "app/ui/open_conf.h"
#include "app/ui/soft_options.h"
#include "core/text_util.h"
#include "image/ui/boot_dialog.h"
#include "session/app_state.h"
#include "settings/par_gen.h"
#include "settings/ui/par_gen_dialog.h"
#include "support/program_window.h"
#include "support/test_support.h"
#include "support/ui_test_support.h"
#include "tables/ui/knx_access_dialog.h"
#include "tables/ui/s7_access_dialog.h"
#include "widgets/ui/ks_dialog.h"

using namespace ks;
namespace fs = std::filesystem;

namespace {

using test::Program;

void Make_Project(const test::TempDir& d, const char* name) {
    fs::create_directories(To_Path(Join_Path(d / "PROJECTS", name)));
}

}  // namespace

class WindowsAndKeysTest : public QObject {
    Q_OBJECT
private slots:
    // The toolkit appends an application display name, once one is set, to
    // every window title; the program sets none, so the titles the system
    // shows are exactly the texts.
    void titlesAreExactlyTheTexts() {
        Set_Application_Names();
        QCOMPARE(QApplication::applicationName(), QStringLiteral("Keystrel"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Keystrel"));  // message box titles
        // Not pinned: it follows the application's name, so nothing was set.
        QApplication::setApplicationName(QStringLiteral("Renamed"));
        QCOMPARE(QApplication::applicationDisplayName(), QStringLiteral("Renamed"));
        Set_Application_Names();

        Program p;
        auto& w = *p.win;
        const std::pair<QWidget*, QString> titles[] = {
            {&w, QStringLiteral("Morvane - Configurator CS82411 - S7comm / KNX ")},
            {w.FNew_Project, QStringLiteral("Create New Configuration")},
            {w.FOpenConf, QStringLiteral("Open Configuration")},
            {w.FSoftOptions, QStringLiteral("Software Options")},
            {w.Dialog(Project_File_Id::ParGen), QString::fromStdString(p.st.Text(400))},
            {w.FBoot, QStringLiteral("Update Device by Ethernet (UDP)")},
        };
        for (const auto& [window, title] : titles) {
            if (auto* d = qobject_cast<Ks_Dialog*>(window)) d->Ensure_Built();  // as its first showing does
            QCOMPARE(window->windowTitle(), title);
            QVERIFY(!window->windowTitle().contains(QStringLiteral("Keystrel")));
        }
    }

    // Enter in Open Configuration opens the selected configuration.
    void enterConfirmsOpenConfiguration() {
        Program p([](const test::TempDir& d) {
            Make_Project(d, "Alpha");
            Make_Project(d, "Beta");
        });
        test::ModalWatch watch([](QWidget* m) {
            auto* o = qobject_cast<TFOpenConf*>(m);
            QVERIFY(o);
            QVERIFY(o->Btn_OK->isDefault());
            QVERIFY(o->ListBox1->hasFocus());
            QTest::keyClick(o->ListBox1, Qt::Key_Down);
            QTest::keyClick(o->ListBox1, Qt::Key_Return);
        });
        QTest::mouseClick(p.win->Btn_Open, Qt::LeftButton);
        QVERIFY(watch.Seen());
        QCOMPARE(p.st.Project_Name, std::string("Beta"));
    }

    // Set Communication opens with the focus in its first field, Tab walks
    // the fields panel after panel, and Enter in a field confirms.
    void setCommunicationFocusTabAndEnter() {
        Program p([](const test::TempDir& d) {
            Make_Project(d, "Plant");
            d.Write("Keystrel.xml",
                    "<Conf_Settings><lastproj><projectname>Plant</projectname></lastproj></Conf_Settings>");
        });
        QVERIFY(p.st.Project_Open());
        auto* d = qobject_cast<TFParGen*>(p.win->Dialog(Project_File_Id::ParGen));
        QVERIFY(d);
        std::vector<QWidget*> walked;
        bool accepted = false;
        test::ModalWatch watch([&](QWidget* m) {
            QCOMPARE(m, static_cast<QWidget*>(d));
            // The focus follows the window's activation, which a slower
            // platform (Wine) delivers a moment after the dialog turns modal.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->E_EthConn_Device_Name));
            for (int i = 0; i < 40; ++i) {
                walked.push_back(QApplication::focusWidget());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            }
            d->E_KNX_IDDevice->setFocus();
            QTest::keyClick(d->E_KNX_IDDevice, Qt::Key_Return);
            accepted = !d->isVisible() && d->result() == QDialog::Accepted;
        });
        QTest::mouseClick(p.win->Button(Project_File_Id::ParGen), Qt::LeftButton);
        QVERIFY(watch.Seen());
        QVERIFY(accepted);
        QVERIFY(Is_File(p.st.Path(Project_File_Id::ParGen)));

        std::vector<QWidget*> expected{d->E_EthConn_Device_Name, d->CB_EthConn_En_DHCP_Cable,
                                       d->CB_EthConn_Enable_DNS};
        for (auto* f : d->E_EthConn_Pri_DNS_IP) expected.push_back(f);
        for (auto* f : d->E_EthConn_Sec_DNS_IP) expected.push_back(f);
        for (auto* f : d->E_S7_Protocol_IP) expected.push_back(f);
        for (auto* f : d->E_S7_Protocol_SM) expected.push_back(f);
        expected.push_back(d->CB_S7_Protocol_En_GAT);
        for (auto* f : d->E_S7_Protocol_GAT) expected.push_back(f);
        expected.push_back(d->E_KNX_IDDevice);
        expected.push_back(d->Btn_OK);
        expected.push_back(d->Btn_Cancel);
        // Skips what is disabled (Wi-Fi DHCP, the KNX medium, the DNS bytes while DNS is off).
        std::vector<QWidget*> enabled;
        for (QWidget* w : expected)
            if (w->isEnabled()) enabled.push_back(w);
        QVERIFY(enabled.size() >= 5);
        for (size_t i = 0; i < walked.size(); ++i)
            QVERIFY2(walked[i] == enabled[i % enabled.size()],
                     qPrintable(QStringLiteral("Tab %1: %2 instead of %3")
                                    .arg(i)
                                    .arg(walked[i] ? walked[i]->objectName() : QStringLiteral("nothing"),
                                         enabled[i % enabled.size()]->objectName())));
    }

    // Open Configuration cannot be made so small that its list or buttons
    // are lost.
    void openConfigurationHasAMinimumSize() {
        Program p;
        TFOpenConf* d = p.win->FOpenConf;
        d->show();
        d->resize(20, 20);
        QTest::qWait(20);
        QVERIFY(d->width() >= 2 * 110 + 8 + 2 * 16);
        QVERIFY(d->ListBox1->height() >= 60);
        QVERIFY(d->Btn_OK->geometry().left() >= 0);
        QVERIFY(d->Btn_Cancel->geometry().right() < d->Bottom()->width());
    }

    // The main window and every box of a fixed size offer the close box
    // only: minimising or maximising a window that cannot change its size
    // (or the main window, which has one size) makes no sense. Resizable
    // windows keep their maximise button.
    void fixedSizeWindowsHaveTheCloseBoxOnly() {
        Program p;
        int fixed = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isWindow() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
            if (auto* d = qobject_cast<Ks_Dialog*>(w)) d->Ensure_Built();
            const bool fixed_size = w->minimumSize() == w->maximumSize();
            if (!fixed_size && w != p.win.get()) continue;
            ++fixed;
            const Qt::WindowFlags f = w->windowFlags();
            QVERIFY2(f.testFlag(Qt::WindowCloseButtonHint) && !f.testFlag(Qt::WindowMinimizeButtonHint) &&
                         !f.testFlag(Qt::WindowMaximizeButtonHint),
                     qPrintable(w->objectName()));
        }
        // The main window, Create New Configuration, Software Options, the
        // information box at least.
        QVERIFY2(fixed >= 4, qPrintable(QString::number(fixed)));
        QVERIFY(p.win->FNew_Project->minimumSize() == p.win->FNew_Project->maximumSize());
    }

    // A translated step caption too long for its button is cut at its end
    // with an ellipsis, not at both ends.
    void longStepCaptionIsElided() {
        Program p;
        const std::string longer = "Neue Konfiguration erstellen und sofort oeffnen";
        p.st.Text_Table.Set(15, longer);
        p.win->Change_Language();
        QPushButton* b = p.win->Btn_New;
        const QString shown = b->text();
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(shown.startsWith(QStringLiteral("Neue Konf")));
        QVERIFY(b->fontMetrics().horizontalAdvance(shown) < b->width());
        QCOMPARE(b->accessibleName(), QString::fromStdString(longer));
        // A caption that fits is shown whole.
        QCOMPARE(p.win->Btn_Open->text(), QStringLiteral("Open Configuration"));
    }

    // A project that is a link to another folder is refused with a message;
    // the open project stays.
    void linkedProjectIsRefused() {
        Program p([](const test::TempDir& d) {
            Make_Project(d, "Real");
            fs::create_directories(To_Path(d / "elsewhere"));
            std::error_code ec;
            fs::create_directory_symlink(To_Path(d / "elsewhere"),
                                         To_Path(Join_Path(d / "PROJECTS", "Linked")), ec);
        });
        if (!fs::is_symlink(To_Path(Join_Path(p.st.Projects_Dir, "Linked")))) QSKIP("no links here");
        test::ModalWatch watch([](QWidget* m) {
            auto* o = qobject_cast<TFOpenConf*>(m);
            o->ListBox1->setCurrentRow(o->Search_Open_Conf("Linked"));
            QTest::mouseClick(o->Btn_OK, Qt::LeftButton);
        });
        QTest::mouseClick(p.win->Btn_Open, Qt::LeftButton);
        QCOMPARE(p.msg.errors,
                 std::vector<std::string>{
                     "This configuration is a link to another folder and is not opened: Linked"});
        QVERIFY(!p.st.Project_Open());
    }
};

QTEST_MAIN(WindowsAndKeysTest)
#include "windows_and_keys_test.moc"
