/*
 * OPC UA server editor. After each pasted row, in whatever list, OPC_UA_After_Paste adjusts that
 * grid row.
 */
#include "family/ui/opc_ua_dialog.h"

namespace ks {

TFOPC_UA_Server_Access::TFOPC_UA_Server_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, OPC_UA_Server_Table_Access(), Project_File_Id::OPC_UA_Server, parent) {}

void TFOPC_UA_Server_Access::After_Paste_Row(int, Table_Model& grid, int row) {
    OPC_UA_After_Paste(grid, row);
}

}  // namespace ks
