#pragma once
// The IEC 61850 variables dialog of the family's sibling models: 50 rows over
// IEC61850_Variables.xml.
#include "family/iec61850_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFIEC61850_Variables : public Table_Editor {
    Q_OBJECT
public:
    TFIEC61850_Variables(App_State& st, Messages& msg, QWidget* parent = nullptr);
};

}  // namespace ks
