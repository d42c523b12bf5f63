#pragma once
// The SNMP trap access dialog of the family's sibling models: the read and
// write lists of SNMP_Trap.xml, 256 rows each; column 0 numbers the enabled
// rows.
#include "family/snmp_trap_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFSNMP_Trap_Access : public Table_Editor {
    Q_OBJECT
public:
    TFSNMP_Trap_Access(App_State& st, Messages& msg, QWidget* parent = nullptr);
};

}  // namespace ks
