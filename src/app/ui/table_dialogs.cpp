/*
 * Builds the dialog for a project file's registry row. A fixed table pairs file ids with factory
 * functions of one shared signature, so it can hold plain function pointers. Make_File_Dialog
 * looks there first, so a listed file gets its own class even when it also declares a table. Any
 * other file falls back to the generic Table_Editor over its declared table. The S7 factory also
 * adds the "Check online" command after it constructs the dialog.
 */
#include "app/ui/table_dialogs.h"

#include "family/ui/bacnet_dialog.h"
#include "family/ui/can_frames_dialogs.h"
#include "family/ui/canopen_dialogs.h"
#include "family/ui/iec61850_dialog.h"
#include "family/ui/mqtt_dialog.h"
#include "family/ui/opc_ua_dialog.h"
#include "family/ui/snmp_trap_dialog.h"
#include "family/ui/tls_cert_dialog.h"
#include "knxnet/ui/knx_online_windows.h"
#include "online/ui/s7_check_window.h"
#include "settings/ui/par_gen_dialog.h"
#include "tables/ui/s7_access_dialog.h"
#include "tables/ui/table_editor.h"

namespace ks {

namespace {

// One instantiation per dialog class whose constructor takes (App_State&, Messages&, QWidget*), so
// its address fits Own_Dialog::make.
template <class T>
Ks_Dialog* Make(App_State& st, Messages& msg, QWidget* parent) {
    return new T(st, msg, parent);
}

// The S7 dialog with its "Check online" command.
Ks_Dialog* Make_S7_Access(App_State& st, Messages& msg, QWidget* parent) {
    auto* d = new TFS7_Protocol_Set_Access(st, msg, parent);
    Add_Check_Online(*d, st, msg);
    return d;
}

// Links a file id to the factory that builds its dedicated dialog.
struct Own_Dialog {
    Project_File_Id file;
    Ks_Dialog* (*make)(App_State&, Messages&, QWidget*);
};

// The files whose dialog is a class of its own. A table missing here gets
// the plain editor of its declaration.
constexpr Own_Dialog Own_Dialogs[] = {
    {Project_File_Id::ParGen, &Make<TFParGen>},
    {Project_File_Id::S7_Protocol, &Make_S7_Access},
    {Project_File_Id::KNX_SetAccess, &Make_Knx_Access},
    {Project_File_Id::IEC61850_Variables, &Make<TFIEC61850_Variables>},
    {Project_File_Id::TLS_Known_Cert, &Make<TFTLS_Server_Known_Cert>},
    {Project_File_Id::CAN_Rec_Frames, &Make<TFReceiveCAN>},
    {Project_File_Id::CAN_Send_Frames, &Make<TFTransmitCAN>},
    {Project_File_Id::SDO_Server_CANopen, &Make<TFSet_SDO_Server_Access>},
    {Project_File_Id::SDO_Client_CANopen, &Make<TFSet_SDO_Client_Access>},
    {Project_File_Id::PDO_CANopen, &Make<TFSet_PDO_Access>},
    {Project_File_Id::SNMP_Trap, &Make<TFSNMP_Trap_Access>},
    {Project_File_Id::MQTT_Set_Topic, &Make<TFMQTT_Set_Topic>},
    {Project_File_Id::BACnet_Slave, &Make<TFBACnetSlaveSetAccess>},
    {Project_File_Id::OPC_UA_Server, &Make<TFOPC_UA_Server_Access>},
};

}  // namespace

Ks_Dialog* Make_File_Dialog(const Project_File_Entry& file, App_State& st, Messages& msg, QWidget* parent) {
    // Linear scan where the first match wins; no id appears twice in Own_Dialogs.
    for (const Own_Dialog& d : Own_Dialogs)
        if (d.file == file.id) return d.make(st, msg, parent);
    // A file neither listed above nor declaring a table (table() gives null) has no dialog, and
    // the caller gets nullptr.
    if (const Table_Access* table = file.table()) return new Table_Editor(st, msg, *table, file.id, parent);
    return nullptr;
}

}  // namespace ks
