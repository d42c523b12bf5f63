/*
 * Picks a BACnet engineering unit by type and unit name, or takes a typed unit number. The widgets
 * are created only on first use, so Set_Lang does nothing until then. Callers call Set_Selected,
 * which forces the build, then exec, then read Selected. Picking a type refills the unit combo.
 * The button turns the two combo indexes into a number through Eng_Unit_Number and shows it with
 * its description from Desc_Unit.
 */
#include "family/ui/bacnet_unit_dialog.h"

#include <QShowEvent>

#include "core/text_util.h"
#include "family/bacnet_units.h"
#include "session/app_state.h"

namespace ks {

TFBACnet_Eng_Unit::TFBACnet_Eng_Unit(App_State& st, Messages& msg, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use) {
    setObjectName(QStringLiteral("FBACnet_Eng_Unit"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

void TFBACnet_Eng_Unit::Build_Contents() {
    // The size is fixed because every child below is placed at absolute body coordinates.
    setFixedSize(548, 306);
    // Labels get only a position here; their text and size come from Set_Lang.
    auto label = [this](const char* name, int left, int top) {
        auto* l = new QLabel(Body());
        l->setObjectName(QString::fromLatin1(name));
        l->move(left, top);
        return l;
    };
    // Body coordinates: the body starts under the 69-pixel header.
    Label1 = label("Label1", 16, 8);
    E_Selected_EU = new QLineEdit(Body());
    E_Selected_EU->setObjectName(QStringLiteral("E_Selected_EU"));
    E_Selected_EU->setGeometry(16, 28, 120, 22);
    Label5 = label("Label5", 148, 31);
    Label2 = label("Label2", 16, 68);
    Set_Bold(Label2);
    Label3 = label("Label3", 16, 92);
    CB_Select_Type = new QComboBox(Body());
    CB_Select_Type->setObjectName(QStringLiteral("CB_Select_Type"));
    CB_Select_Type->setGeometry(16, 110, 200, 22);
    // The combo keeps the order of BACnet_Unit_Types, so a combo index is an index into that list.
    for (const BACnet_Unit_Type& t : BACnet_Unit_Types())
        CB_Select_Type->addItem(QString::fromLatin1(t.name));
    Label4 = label("Label4", 232, 92);
    CB_Select_Unit = new QComboBox(Body());
    CB_Select_Unit->setObjectName(QStringLiteral("CB_Select_Unit"));
    CB_Select_Unit->setGeometry(232, 110, 300, 22);
    CB_Select_Unit->setMaxVisibleItems(20);
    Btn_Select_Eng_Unit = new QPushButton(Body());
    Btn_Select_Eng_Unit->setObjectName(QStringLiteral("Btn_Select_Eng_Unit"));
    Btn_Select_Eng_Unit->setGeometry(16, 148, 200, 28);
    // Keeps this button from becoming the button that Enter presses while it has focus.
    Btn_Select_Eng_Unit->setAutoDefault(false);
    // activated fires only on a user's choice, not when the index is set in code.
    connect(CB_Select_Type, &QComboBox::activated, this, &TFBACnet_Eng_Unit::CB_Select_TypeSelect);
    connect(Btn_Select_Eng_Unit, &QPushButton::clicked, this, &TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the unit list for the first type, index 0 after the items were added.
    CB_Select_TypeSelect();
}

void TFBACnet_Eng_Unit::Set_Lang() {
    if (!Built()) return;  // applied when built
    setWindowTitle(Tx(st_, 2600));
    L_SW_Desc->setText(Tx(st_, 2601));
    Btn_OK->setText(Tx(st_, 2602));
    Btn_Cancel->setText(Tx(st_, 2603));
    // Each label is resized to its new text, since it was placed without a width.
    const std::pair<QLabel*, int> labels[] = {{Label1, 2604}, {Label2, 2605}, {Label3, 2606}, {Label4, 2607}};
    for (const auto& [l, text] : labels) {
        l->setText(Tx(st_, text));
        l->adjustSize();
    }
    Btn_Select_Eng_Unit->setText(Tx(st_, 2608));
}

void TFBACnet_Eng_Unit::CB_Select_TypeSelect() {
    CB_Select_Unit->clear();
    // The index is -1 when the combo is empty, and the range check then leaves the unit list
    // empty.
    const int type = CB_Select_Type->currentIndex();
    const auto& types = BACnet_Unit_Types();
    if (type >= 0 && type < static_cast<int>(types.size()))
        for (const BACnet_Unit& u : types[static_cast<size_t>(type)].units)
            CB_Select_Unit->addItem(QString::fromLatin1(u.name));
    CB_Select_Unit->setCurrentIndex(-1);
}

void TFBACnet_Eng_Unit::Btn_Select_Eng_UnitClick() {
    Show_Unit(
        std::to_string(Eng_Unit_Number(CB_Select_Type->currentIndex(), CB_Select_Unit->currentIndex())));
}

void TFBACnet_Eng_Unit::Show_Unit(const std::string& text) {
    E_Selected_EU->setText(QString::fromStdString(text));
    // Text that is not a number reaches Desc_Unit as -1.
    Label5->setText(QStringLiteral("-> ") + QString::fromStdString(Desc_Unit(Int_Value(text, -1))));
    Label5->adjustSize();
}

void TFBACnet_Eng_Unit::Set_Selected(const std::string& text) {
    // Building first ensures E_Selected_EU and Label5 exist even before the first showing.
    Ensure_Built();
    Show_Unit(text);
}

std::string TFBACnet_Eng_Unit::Selected() const {
    // Before the build, the result is the empty string.
    return E_Selected_EU ? E_Selected_EU->text().toStdString() : std::string();
}

void TFBACnet_Eng_Unit::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    // Show events from the window system skip the rest, so only shows started by the program
    // recentre the dialog and refill the list.
    if (e->spontaneous()) return;
    Centre_On_Screen(this);
    // The type chosen last time stays; its units are listed afresh.
    CB_Select_TypeSelect();
    // Focus goes to the number field, so a unit number can be typed at once.
    E_Selected_EU->setFocus();
}

}  // namespace ks
