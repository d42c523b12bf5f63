#pragma once
// Drives one table editor as a person would: opens it, clicks cells and
// buttons; the dialog tests of the family share it.
#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QTest>
#include <memory>
#include <string>

#include "session/app_state.h"
#include "support/qt_test_support.h"
#include "support/test_support.h"
#include "tables/ui/table_editor.h"

namespace ks::test {

template <class Dialog>
struct Editor_Driver {
    std::unique_ptr<TempDir> dir;
    App_State st;
    ScriptedMessages msg;
    std::unique_ptr<Dialog> dlg;

    void Start() {
        dir = std::make_unique<TempDir>();
        Open_Test_Project(st, dir->Path());
        msg = ScriptedMessages();
        dlg = std::make_unique<Dialog>(st, msg);
        page = 0;
    }
    void Stop() {
        dlg.reset();
        dir.reset();
    }

    int page = 0;  // the list the helpers below act on

    Grid_View* Grid() { return dlg->Grid(page); }
    // Clicks the tab of a list's page, as a person switches lists.
    void Show_Page(int p) {
        QTabBar* bar = dlg->Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(p).center());
        QCOMPARE(dlg->Shown_List(), p);
        page = p;
    }
    std::string Cell(int col, int row) { return Grid()->Table().Cell(col, row); }

    QStringList Open() {
        const QStringList boxes = Answer_Message_Boxes([&] { dlg->show(); });
        if (!QTest::qWaitForWindowExposed(dlg.get())) qWarning("dialog not exposed");
        QApplication::setActiveWindow(dlg.get());
        return boxes;
    }
    QStringList Click(QPushButton* b) {
        return Answer_Message_Boxes([&] { QTest::mouseClick(b, Qt::LeftButton); });
    }
    void Click_Cell(int col, int row) {
        const QModelIndex i = Grid()->model()->index(row - 1, col);
        Grid()->scrollTo(i);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(i).center());
    }
    void Double_Click_Cell(int col, int row) {
        const QModelIndex i = Grid()->model()->index(row - 1, col);
        Grid()->scrollTo(i);
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, Grid()->visualRect(i).center());
        QCoreApplication::processEvents();
    }
    // The text of a row's number (column 0).
    QString Row_Number(int row) { return Grid()->model()->headerData(row - 1, Qt::Vertical).toString(); }
    // Types into a cell (the key that opens its editor included) and ends
    // with Enter.
    void Type_Into(int col, int row, const QString& text) {
        Click_Cell(col, row);
        QTest::keyClick(Grid(), text.at(0).toLatin1());
        if (text.size() > 1) QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Clicks a row's number in the vertical header.
    void Click_Row_Number(int row) {
        QHeaderView* h = Grid()->verticalHeader();
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2));
    }
    std::string File(Project_File_Id f) const { return *Read_File(st.Path(f)); }
};

}  // namespace ks::test
