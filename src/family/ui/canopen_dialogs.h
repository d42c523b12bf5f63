#pragma once
// The CANopen dialogs of the family's sibling models, each with two lists on
// two pages: PDOs (PDO_CANopen.xml, 30 + 30 rows), SDO client requests
// (SDO_Client_CANopen.xml, 256 + 256) and SDO server objects
// (SDO_Server_CANopen.xml, 500 + 500).
#include "family/canopen_pdo_table.h"
#include "family/canopen_sdo_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFSet_PDO_Access : public Table_Editor {
    Q_OBJECT
public:
    TFSet_PDO_Access(App_State& st, Messages& msg, QWidget* parent = nullptr);
};

class TFSet_SDO_Client_Access : public Table_Editor {
    Q_OBJECT
public:
    TFSet_SDO_Client_Access(App_State& st, Messages& msg, QWidget* parent = nullptr);
};

class TFSet_SDO_Server_Access : public Table_Editor {
    Q_OBJECT
public:
    TFSet_SDO_Server_Access(App_State& st, Messages& msg, QWidget* parent = nullptr);
};

}  // namespace ks
