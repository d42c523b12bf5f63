#include "tables/ui/s7_access_dialog.h"

#include <memory>

#include "tables/knx_table.h"
#include "tables/ui/data_map_window.h"

namespace ks {

TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, S7_Protocol_Table(), Project_File_Id::S7_Protocol, parent) {
    // The KNX dialog is closed while this one is open: its file is its table.
    Add_Data_Map_Entry(*this, st, {Map_List::S7_Read, Map_List::S7_Write}, [this] {
        auto knx = std::make_shared<const KNX_Access_Table>(
            Load_Table(KNX_SetAccess_File(), st_.Path(Project_File_Id::KNX_SetAccess)).table);
        return [this, knx] { return Map_Tables{Table_From_Grids(), *knx}; };
    });
}

}  // namespace ks
