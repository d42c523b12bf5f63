#include "family/ui/opc_ua_dialog.h"

namespace ks {

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, OPC_UA_Server_Table_Access(), Project_File_Id::OPC_UA_Server,
                   {"FOPC_UA_Server_Access", 2700, 2701, 2702, 1200, 337}, parent) {}

void TFOPC_UA_Server_Access::Btn_PasteRowClick() {
    Table_Editor::Btn_PasteRowClick();
    Grid_View* g = Shown_Grid();
    const int row = g->Current_Row();
    OPC_UA_After_Paste(g->Table(), row);
    g->Grid_Model()->Rows_Changed(row, row);
}

}  // namespace ks
