#pragma once
// The row commands of the dialogs with two lists on two pages, driven as a
// person would: each page has its own copied flag (a copy on one page clears
// the other's), a click on a row number selects that row of the grid shown,
// Insert Row leaves the new row empty, deleting the last row only clears it.
#include "family/ui/family_dialog_fixture.h"

namespace ks::test {

// Fills the first data cell of two rows on each page; `rows` is the lists'
// capacity. The dialog must be open on its first page.
template <class Dialog>
void Check_Two_Page_Row_Commands(Editor_Driver<Dialog>& d, int rows) {
    const int last = d.Grid()->Table().Col_Count() - 1;  // Mnemonic on every list
    d.Type_Into(1, 1, "1");
    d.Type_Into(last, 1, "first read");
    d.Click_Cell(1, 1);
    d.Click(d.dlg->Btn_CopyRow);
    QVERIFY(d.dlg->Copied_Flag(0) && !d.dlg->Copied_Flag(1));

    // The copy of the other page does not paste here.
    d.Show_Page(1);
    const int last_w = d.Grid()->Table().Col_Count() - 1;
    d.Click_Cell(1, 2);
    d.Click(d.dlg->Btn_PasteRow);
    QCOMPARE(d.msg.errors.back(), d.st.Text(1102));
    QCOMPARE(d.Cell(1, 2), std::string());
    d.Type_Into(1, 1, "2");
    d.Type_Into(last_w, 1, "first write");
    d.Click_Cell(1, 1);
    d.Click(d.dlg->Btn_CopyRow);
    QVERIFY(!d.dlg->Copied_Flag(0) && d.dlg->Copied_Flag(1));
    d.Click_Cell(1, 3);
    d.Click(d.dlg->Btn_PasteRow);
    QCOMPARE(d.Cell(last_w, 3), std::string("first write"));

    // Row selection by its number, on the grid shown.
    d.Click_Row_Number(5);
    QVERIFY(d.Grid()->selectionModel()->isSelected(d.Grid()->model()->index(4, last_w)));
    QVERIFY(!d.dlg->Grid(0)->selectionModel()->isSelected(d.dlg->Grid(0)->model()->index(4, last)));

    // Insert Row: the new row is empty; the rows below move down.
    d.Click_Cell(1, 1);
    d.Click(d.dlg->Btn_InsRow);
    for (int c = 1; c <= last_w; ++c) QCOMPARE(d.Cell(c, 1), std::string());
    QCOMPARE(d.Cell(last_w, 2), std::string("first write"));

    // Deleting the last row only clears it.
    d.Type_Into(1, rows, "9");
    d.Type_Into(1, rows - 1, "8");
    d.Click_Cell(1, rows);
    d.msg.answers = {true};
    d.Click(d.dlg->Btn_DelRow);
    QVERIFY(d.msg.questions.back().find(std::to_string(rows)) != std::string::npos);
    QCOMPARE(d.Cell(1, rows), std::string());
    QCOMPARE(d.Cell(1, rows - 1), std::string("8"));
    d.Click_Cell(1, rows - 1);
    d.msg.answers = {true};
    d.Click(d.dlg->Btn_DelRow);

    // Back on the first page its own copy pastes again only after a new copy.
    d.Show_Page(0);
    d.Click_Cell(1, 2);
    d.Click(d.dlg->Btn_PasteRow);
    QCOMPARE(d.Cell(1, 2), std::string());
    d.Click_Cell(1, 1);
    d.Click(d.dlg->Btn_CopyRow);
    d.Click_Cell(1, 2);
    d.Click(d.dlg->Btn_PasteRow);
    QCOMPARE(d.Cell(last, 2), std::string("first read"));
    d.msg.errors.clear();
}

}  // namespace ks::test
