/*
 * Three table editors, one each for PDOs, SDO client requests and SDO server objects. Each passes
 * the shared Table_Editor only its table access and project file id.
 */
#include "family/ui/canopen_dialogs.h"

namespace ks {

TFSet_PDO_Access::TFSet_PDO_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, PDO_CANopen_Table_Access(), Project_File_Id::PDO_CANopen, parent) {}

TFSet_SDO_Client_Access::TFSet_SDO_Client_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, SDO_Client_CANopen_Table_Access(), Project_File_Id::SDO_Client_CANopen, parent) {}

TFSet_SDO_Server_Access::TFSet_SDO_Server_Access(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, SDO_Server_CANopen_Table_Access(), Project_File_Id::SDO_Server_CANopen, parent) {}

}  // namespace ks
