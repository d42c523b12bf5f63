#pragma once
// The BACnet object dialog of the family's sibling models: the read and
// write lists of BACnet_Slave.xml, 2000 rows each (1000 when the project's
// settings limit the description length); a double click on a unit cell
// picks the unit in the unit dialog.
#include "family/bacnet_table.h"
#include "family/ui/bacnet_unit_dialog.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFBACnetSlaveSetAccess : public Table_Editor {
    Q_OBJECT
public:
    TFBACnetSlaveSetAccess(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // The program's one unit dialog; without it the dialog makes its own on
    // first use.
    void Set_Unit_Dialog(TFBACnet_Eng_Unit* d) { unit_ = d; }
    TFBACnet_Eng_Unit& Unit_Dialog();

protected:
    bool Edit_Cell_In_Dialog(int list, int col, int row, std::string& text) override;

private:
    TFBACnet_Eng_Unit* unit_ = nullptr;
};

}  // namespace ks
