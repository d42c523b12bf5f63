#pragma once
// The small dialog that picks a BACnet engineering unit by type and name,
// or takes a typed unit number. It keeps its last type between uses.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "widgets/ui/ks_dialog.h"

namespace ks {

class TFBACnet_Eng_Unit : public Ks_Dialog {
    Q_OBJECT
public:
    TFBACnet_Eng_Unit(App_State& st, Messages& msg, QWidget* parent = nullptr);

    void Set_Lang() override;
    // Refills the unit list for the selected type, no unit selected.
    void CB_Select_TypeSelect();
    // The selected type and unit as a unit number (0 without a unit) in
    // E_Selected_EU, its description in Label5.
    void Btn_Select_Eng_UnitClick();

    // The unit shown when the dialog opens: the number text and "-> " with
    // its description.
    void Set_Selected(const std::string& text);
    std::string Selected() const;

    QLabel* Label1 = nullptr;
    QLineEdit* E_Selected_EU = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QComboBox* CB_Select_Type = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* CB_Select_Unit = nullptr;
    QPushButton* Btn_Select_Eng_Unit = nullptr;

protected:
    void Build_Contents() override;
    void showEvent(QShowEvent* e) override;

private:
    void Show_Unit(const std::string& text);
};

}  // namespace ks
