#include "family/ui/canopen_dialogs.h"

namespace ks {

TFSet_PDO_Access::TFSet_PDO_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, PDO_CANopen_Table_Access(), Project_File_Id::PDO_CANopen,
                   {"FSet_PDO_Access", 1900, 1901, 1902, 798, 337}, parent) {}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, SDO_Client_CANopen_Table_Access(), Project_File_Id::SDO_Client_CANopen,
                   {"FSet_SDO_Client_Access", 2000, 2001, 2002, 798, 337}, parent) {}

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, SDO_Server_CANopen_Table_Access(), Project_File_Id::SDO_Server_CANopen,
                   {"FSet_SDO_Server_Access", 2100, 2101, 2102, 749, 337}, parent) {}

}  // namespace ks
