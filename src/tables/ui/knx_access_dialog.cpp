#include "tables/ui/knx_access_dialog.h"

namespace ks {

TFKNXAccess::TFKNXAccess(AppState& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, KNX_SetAccess_Table(), &ProjectFiles::File_KNX_SetAccess,
                   {"FKNXAccess", 1400, 1401, 1402, 1141, 337}, parent) {}

} // namespace ks
