#include "tables/ui/s7_access_dialog.h"

namespace ks {

TFS7_Protocol_Set_Access::TFS7_Protocol_Set_Access(AppState& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, S7_Protocol_Table(), Project_File_Id::S7_Protocol,
                   {"FS7_Protocol_Set_Access", 1200, 1201, 1202, 1350, 337}, parent) {}

} // namespace ks
