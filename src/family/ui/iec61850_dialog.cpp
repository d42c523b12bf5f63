#include "family/ui/iec61850_dialog.h"

namespace ks {

TFIEC61850_Variables::TFIEC61850_Variables(AppState& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, IEC61850_Variables_Table_Access(), Project_File_Id::IEC61850_Variables,
                   {"FIEC61850_Variables", 1500, 1501, 1502, 1055, 337}, parent) {}

void TFIEC61850_Variables::showEvent(QShowEvent* e) {
    NByte_IN = IEC61850_NByte_IN;
    Table_Editor::showEvent(e);
}

} // namespace ks
