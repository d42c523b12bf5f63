#include "family/ui/iec61850_dialog.h"

namespace ks {

TFIEC61850_Variables::TFIEC61850_Variables(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, IEC61850_Variables_Table_Access(), Project_File_Id::IEC61850_Variables,
                   {"FIEC61850_Variables", 1500, 1501, 1502, 1055, 337}, parent) {}

}  // namespace ks
