#pragma once
// The KNX access dialog: the KNX rules of the open project in one 1024-row
// grid, over KNX_SetAccess.xml.
#include "tables/knx_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFKNXAccess : public Table_Editor {
    Q_OBJECT
public:
    TFKNXAccess(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // The list as the grid holds it.
    KNX_Access_Table Table_From_Grid() const { return KNX_SetAccess_Table().From_Grids(Grids()); }

    // The grid menu's "Import ETS group addresses...": the ETS import
    // window offers the group addresses of a chosen ETS export, and the
    // checked ones become rules after the last filled row, source address
    // and position left for the engineer (OK's validation shows them); a
    // summary of what was added, skipped and cut.
    void Import_Ets(int list);

    // After a datapoint type is typed or chosen in row `row`: the cells its
    // size decides (Dpt_Proposals), offered in one question; Yes sets them
    // as one undo step, No leaves the rule as it is.
    void Offer_Dpt_Proposals(int row);

    void setVisible(bool visible) override;

protected:
    // Rules that repeat another's destination and service.

private:
    bool dpt_connected_ = false;
};

}  // namespace ks
