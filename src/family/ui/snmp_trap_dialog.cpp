/*
 * A table editor over the SNMP trap access and its file id.
 */
#include "family/ui/snmp_trap_dialog.h"

namespace ks {

TFSNMP_Trap_Access::TFSNMP_Trap_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, SNMP_Trap_Table_Access(), Project_File_Id::SNMP_Trap, parent) {}

}  // namespace ks
