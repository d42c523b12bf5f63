#pragma once
// The S7 access dialog: the read and write request lists of the open project
// on two tab pages, each a 512-row grid, over S7_Protocol.xml.
#include "tables/s7_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFS7_Protocol_Set_Access : public Table_Editor {
    Q_OBJECT
public:
    TFS7_Protocol_Set_Access(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // Both lists as the grids hold them.
    S7_Access_Table Table_From_Grids() const { return S7_Protocol_Table().From_Grids(Grids()); }

protected:
    // Requests that repeat another's PLC, area and position.
};

}  // namespace ks
