/*
 * A table editor over the IEC 61850 variables access and its file id.
 */
#include "family/ui/iec61850_dialog.h"

namespace ks {

TFIEC61850_Variables::TFIEC61850_Variables(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, IEC61850_Variables_Table_Access(), Project_File_Id::IEC61850_Variables, parent) {}

}  // namespace ks
