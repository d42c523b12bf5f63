#pragma once
// The OPC UA server variables dialog of the family's sibling models: 250
// rows over OPC_UA_Server.xml. Choosing a type sets the row's length.
#include "family/opc_ua_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFOPC_UA_Server_Access : public Table_Editor {
    Q_OBJECT
public:
    TFOPC_UA_Server_Access(App_State& st, Messages& msg, QWidget* parent = nullptr);

protected:
    // A pasted row keeps its length; the type decides whether it is locked.
    void After_Paste_Row(int list, Table_Model& grid, int row) override;
};

}  // namespace ks
