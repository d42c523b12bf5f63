/*
 * Builds the dialog that names and creates a new project. The constructor sets only the object
 * name and window flags; Build_Contents adds the label and the name field the first time the
 * dialog is used. Set_Lang does nothing until then. Each showing empties the field and focuses it.
 * Pressing Enter in the field or clicking OK both reach Btn_OKClick, which passes the name to
 * Create_Project and closes the dialog only when that succeeds.
 */
#include "app/ui/new_project.h"

#include "core/messages.h"
#include "project/projects.h"
#include "session/app_state.h"

namespace ks {

TFNew_Project::TFNew_Project(App_State& st, Messages& msg, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use) {
    // Only what a dialog never opened needs; the rest on first use.
    setObjectName(QStringLiteral("FNew_Project"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void TFNew_Project::Build_Contents() {
    setFixedSize(331, 162);

    // Body coordinates: the body starts under the 69-pixel header.
    Label1 = new QLabel(Body());
    Label1->setObjectName(QStringLiteral("Label1"));
    // The header is 69 pixels tall, so 70 - 69 puts the label 1 pixel into the body, and the field
    // below starts at 25.
    Label1->move(16, 70 - 69);
    E_New_Proj = new QLineEdit(Body());
    E_New_Proj->setObjectName(QStringLiteral("E_New_Proj"));
    E_New_Proj->setGeometry(16, 94 - 69, 297, 21);
    connect(E_New_Proj, &QLineEdit::returnPressed, this, &TFNew_Project::Btn_OKClick);
    connect(Btn_OK, &QPushButton::clicked, this, &TFNew_Project::Btn_OKClick);
}

void TFNew_Project::Set_Lang() {
    if (!Built()) return;  // applied when built
    setWindowTitle(Tx(st_, 100));
    L_SW_Desc->setText(Tx(st_, 101));
    Label1->setText(Tx(st_, 102));
    Label1->adjustSize();
    Btn_OK->setText(Tx(st_, 103));
    Btn_Cancel->setText(Tx(st_, 104));
    E_New_Proj->setToolTip(Tx(st_, 108));
    Btn_OK->setToolTip(Tx(st_, 109));
    Btn_Cancel->setToolTip(Tx(st_, 110));
}

void TFNew_Project::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    E_New_Proj->clear();
    E_New_Proj->setFocus();
}

void TFNew_Project::Layout_Buttons() {
    Btn_OK->move(85, 6);
    Btn_Cancel->move(203, 6);
}

void TFNew_Project::Btn_OKClick() {
    // The name is taken exactly as typed.
    const Create_Result r = Create_Project(st_, E_New_Proj->text().toStdString());
    // Any result other than Ok is used as a text-table number for the error message. The dialog
    // stays open with the field focused, so the user can correct the name and press Enter again.
    if (r != Create_Result::Ok) {
        msg_.Error(st_.Text(static_cast<int>(r)));
        E_New_Proj->setFocus();
        return;
    }
    accept();
}

}  // namespace ks
