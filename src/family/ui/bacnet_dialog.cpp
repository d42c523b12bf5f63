/*
 * Opens the BACnet slave table in the shared editor and sends each dialog-edited cell to the unit
 * picker.
 */
#include "family/ui/bacnet_dialog.h"

namespace ks {

TFBACnetSlaveSetAccess::TFBACnetSlaveSetAccess(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, BACnet_Slave_Table_Access(), Project_File_Id::BACnet_Slave, parent) {}

TFBACnet_Eng_Unit& TFBACnetSlaveSetAccess::Unit_Dialog() {
    if (!unit_) unit_ = new TFBACnet_Eng_Unit(st_, msg_, this);
    return *unit_;
}

// List, column and row are ignored; a cancel leaves `text` unchanged and returns false.
bool TFBACnetSlaveSetAccess::Edit_Cell_In_Dialog(int, int, int, std::string& text) {
    TFBACnet_Eng_Unit& u = Unit_Dialog();
    u.Set_Selected(text);
    if (u.exec() != QDialog::Accepted) return false;
    text = u.Selected();
    return true;
}

}  // namespace ks
