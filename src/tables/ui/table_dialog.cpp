/*
 * Builds the frame shared by the table dialogs: the title and bottom panels, OK, Cancel and four
 * row buttons at fixed positions, their style, captions and tooltips, and helpers that send row
 * commands to a GridView. Each button click first runs Commit_Edits over every GridView child, so
 * what an open cell editor holds is stored before the command; if any grid refuses its entry, the
 * command does not run. The button stylesheet is set once, at the first Polish event.
 */
#include "tables/ui/table_dialog.h"

#include "app/ui/error_report.h"

#include <QEvent>
#include <QScreen>
#include <QStyle>

#include "app/ui/icons.h"
#include "core/messages.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// Flat buttons in the window's colour: yellow under the mouse, orange while
// pressed.
constexpr const char* Button_Style =
    "QPushButton { background: #F8F7ED; border: 1px solid #C8C6B8; border-radius: 2px; padding: 0 6px; }"
    "QPushButton:hover { background: #FFFF80; }"
    "QPushButton:pressed { background: #FF8000; }"
    "QPushButton:disabled { color: grey; }";

}  // namespace

void Centre_On_Screen(QWidget* w) {
    QScreen* scr = w->screen();
    // A widget not yet on any screen is left where it is.
    if (!scr) return;
    QRect g = w->frameGeometry();
    // The available geometry leaves out areas such as the taskbar.
    g.moveCenter(scr->availableGeometry().center());
    w->move(g.topLeft());
}

TableDialog::TableDialog(AppState& st, Messages& msg, QWidget* parent) : KsDialog(st, msg, parent) {
    // Only a title, a close button and a maximize button; no minimize or help button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    Header()->setObjectName(QStringLiteral("P_Title"));
    Bottom()->setObjectName(QStringLiteral("P_Button"));
    L_SW_Code->setText(QString::fromLatin1(AppState::SW_Code));
    L_SW_Code->adjustSize();
    QFont desc = L_SW_Desc->font();
    desc.setBold(true);
    L_SW_Desc->setFont(desc);
    L_SW_Desc->move(16, 42);

    Btn_OK->setIcon(Standard_Icon(QStyle::SP_DialogApplyButton));
    Btn_Cancel->setIcon(Standard_Icon(QStyle::SP_DialogCancelButton));
    Btn_DelRow = Make_Button("Btn_DelRow", QStyle::SP_TrashIcon);
    Btn_InsRow = Make_Button("Btn_InsRow", QStyle::SP_FileDialogNewFolder);
    Btn_CopyRow = Make_Button("Btn_CopyRow", QStyle::SP_FileLinkIcon);
    Btn_PasteRow = Make_Button("Btn_PasteRow", QStyle::SP_DialogSaveButton);
    // With OK not the default button, Enter is not taken as a click on OK.
    Btn_OK->setDefault(false);

    // Every button first stores what an open cell editor holds.
    auto guarded = [this](void (TableDialog::*fn)()) {
        // The command runs inside Run_Guarded, and only when every grid took its editor's entry.
        return [this, fn] {
            Run_Guarded([this, fn] {
                if (Commit_Edits()) (this->*fn)();
            });
        };
    };
    // Whatever was connected to Cancel's clicked signal is dropped, so Cancel rejects only through
    // the guard.
    disconnect(Btn_Cancel, &QPushButton::clicked, this, nullptr);
    connect(Btn_Cancel, &QPushButton::clicked, this, guarded(&TableDialog::reject));
    connect(Btn_OK, &QPushButton::clicked, this, guarded(&TableDialog::Btn_OKClick));
    connect(Btn_DelRow, &QPushButton::clicked, this, guarded(&TableDialog::Btn_DelRowClick));
    connect(Btn_InsRow, &QPushButton::clicked, this, guarded(&TableDialog::Btn_InsRowClick));
    connect(Btn_CopyRow, &QPushButton::clicked, this, guarded(&TableDialog::Btn_CopyRowClick));
    connect(Btn_PasteRow, &QPushButton::clicked, this, guarded(&TableDialog::Btn_PasteRowClick));
}

QPushButton* TableDialog::Make_Button(const char* name, QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(Bottom());
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(110, 28);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setIcon(Standard_Icon(icon));
    return b;
}

bool TableDialog::Commit_Edits() {
    bool all_taken = true;
    // No early exit: every grid's editor is committed, so each refusal is reported, even after an
    // earlier one.
    for (GridView* g : findChildren<GridView*>())
        if (!g->Commit_Editor()) all_taken = false;
    return all_taken;
}

bool TableDialog::event(QEvent* e) {
    // Polish can arrive more than once; the flag styles the buttons only the first time.
    if (e->type() == QEvent::Polish && !buttons_styled_) {
        buttons_styled_ = true;
        const QString sheet = QString::fromLatin1(Button_Style);
        for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) b->setStyleSheet(sheet);
    }
    return KsDialog::event(e);
}

void TableDialog::Layout_Buttons() {
    QPushButton* order[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    // The step of 118 is the 110-pixel width plus an 8-pixel gap: button 2 sits at x = 252. A null
    // button is skipped.
    for (int i = 0; i < 6; ++i)
        if (order[i]) order[i]->move(16 + 118 * i, 6);
}

void TableDialog::Apply_Button_Texts(int first) {
    QPushButton* order[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i) {
        // Captions take texts first..first+5 and tooltips first+6..first+11; with first = 100, OK
        // gets caption 100 and tooltip 106.
        order[i]->setText(Tx(st_, first + i));
        order[i]->setToolTip(Tx(st_, first + 6 + i));
    }
}

void TableDialog::Delete_Current_Row(GridView* g) {
    const int row = g->Current_Row();
    // The row number goes after the confirmation text; No leaves the row in place.
    if (!msg_.Confirm(st_.Text(1460) + std::to_string(row))) return;
    g->Delete_Row(row);
}

void TableDialog::Insert_Current_Row(GridView* g) { g->Insert_Row(g->Current_Row(), true); }

void TableDialog::Copy_Current_Row(GridView* g) { g->Copy_Row(g->Current_Row(), st_.Copied_Row); }

void TableDialog::Paste_Current_Row(GridView* g, bool copied_flag) {
    g->Paste_Row(g->Current_Row(), copied_flag, st_.Copied_Row, st_.Text_Table, msg_);
}

bool TableDialog::Confirm_Rows_After_Empty(GridView* g, int key_col) {
    const int row = First_Empty_Row_With_Data_After(g->Table(), key_col);
    // 0 means no row with data follows an empty key cell, so the save may go on.
    if (row == 0) return true;
    // The found row becomes current, so the user sees it while answering.
    g->Set_Current(key_col, row);
    return msg_.Confirm(st_.Text(added_text::Rows_After_Empty_Row) + std::to_string(row) +
                        st_.Text(added_text::Hold_Data_Not_Saved));
}

QColor TableDialog::Colour(uint32_t rgb) {
    // Window_Colour gives an invalid colour, which means the default look; any other value is
    // unpacked as 0xRRGGBB, for example 0x3366CC into 51, 102, 204.
    if (rgb == Window_Colour) return QColor();
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

} // namespace ks
