/*
 * Lists every project file once, with its name, the accessor of its declared table (none for the
 * settings file) and its main-window step, and checks those files. Check sends the settings file
 * to Check_ParGen and any other file to its table's own file check. Every_Help_Topic collects help
 * topics from the non-table windows and from each table.
 */
#include "project/project_files.h"

#include "core/text_util.h"
#include "family/bacnet_table.h"
#include "family/can_frames_table.h"
#include "family/canopen_pdo_table.h"
#include "family/canopen_sdo_table.h"
#include "family/iec61850_table.h"
#include "family/mqtt_table.h"
#include "family/opc_ua_table.h"
#include "family/snmp_trap_table.h"
#include "family/tls_cert_table.h"
#include "settings/par_gen.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {

namespace {

// The missing flag comes from Is_File, yet the file is still loaded. Controllo_Dati runs only when
// loading found no problems, and any result other than ParGen_Valid becomes one error carrying
// that text, placed in the settings file.
File_Check Check_ParGen(const std::string& path) {
    File_Check c;
    c.missing = !Is_File(path);
    const ParGen_Load r = Load_ParGen(path);
    c.problems = r.problems;
    if (c.problems.empty()) {
        const int text = Controllo_Dati(r.settings);
        if (text != ParGen_Valid)
            c.problems.push_back({Problem_Kind::Error,
                                  Problem::No_Text,
                                  {Problem_Arg::Text(text)},
                                  {ParGen_File_Name, "", 0, ""}});
    }
    return c;
}

// A declaration's accessor seen as its table.
template <auto declaration>
const Table_Access& Table() {
    // Each instantiation is a separate argument-free function returning a Table_Access reference,
    // so &Table<X> has the type of an entry's declared pointer whenever X's result binds to that
    // reference.
    return declaration();
}

}  // namespace

File_Check Project_File_Entry::Check(const std::string& path, char decimal_separator, Fault_Mode mode) const {
    // Only the settings row has no declared table, and its check ignores the decimal separator and
    // mode.
    if (!declared) return Check_ParGen(path);
    return declared().Check_File(path, decimal_separator, mode);
}

// Built once, on the first call. Rows follow Project_File_Id because Registry_Entry indexes by it.
// The step order numbers are separate, so SDO_Server_CANopen is step 14 although its row comes
// before SDO_Client_CANopen at 13. BACnet_Slave's step has Text_Not_Set for both texts.
const std::vector<Project_File_Entry>& Project_File_Registry() {
    using Id = Project_File_Id;
    // Each step: order among the main window's steps, button, column,
    // step, shown, caption and hint texts.
    static const std::vector<Project_File_Entry> files = {
        {Id::ParGen, ParGen_File_Name, nullptr, {2, "Btn_Prm_Gen", 0, 2, true, 20, 24}},
        {Id::S7_Protocol,
         S7_Protocol_File_Name,
         &Table<S7_Protocol_Table>,
         {4, "Btn_S7_Protocol_Access", 0, 3, true, 21, 25}},
        {Id::KNX_SetAccess,
         KNX_SetAccess_File_Name,
         &Table<KNX_SetAccess_Table>,
         {5, "Btn_KNX_Access", 0, 4, true, 29, 30}},
        // The sibling models' files: checked only when the project holds
        // them, their steps hidden.
        {Id::IEC61850_Variables,
         IEC61850_Variables_File_Name,
         &Table<IEC61850_Variables_Table_Access>,
         {8, "Btn_IEC61850_Access", 0, 3, false, 31, 32},
         true},
        {Id::TLS_Known_Cert,
         TLS_Known_Cert_File_Name,
         &Table<TLS_Known_Cert_Table_Access>,
         {9, "Btn_TLS_List_Certificates", 1, 3, false, 33, 34},
         true},
        {Id::CAN_Rec_Frames,
         CAN_Rec_Frames_File_Name,
         &Table<CAN_Rec_Frames_Table_Access>,
         {10, "Btn_CAN_Rec_Frame", 0, 3, false, 35, 37},
         true},
        {Id::CAN_Send_Frames,
         CAN_Send_Frames_File_Name,
         &Table<CAN_Send_Frames_Table_Access>,
         {11, "Btn_CAN_Send_Frame", 1, 3, false, 36, 38},
         true},
        {Id::SDO_Server_CANopen,
         SDO_Server_CANopen_File_Name,
         &Table<SDO_Server_CANopen_Table_Access>,
         {14, "Btn_SDO_Server_CANopen", 0, 4, false, 43, 44},
         true},
        {Id::SDO_Client_CANopen,
         SDO_Client_CANopen_File_Name,
         &Table<SDO_Client_CANopen_Table_Access>,
         {13, "Btn_SDO_Client_CANopen", 1, 4, false, 45, 46},
         true},
        {Id::PDO_CANopen,
         PDO_CANopen_File_Name,
         &Table<PDO_CANopen_Table_Access>,
         {12, "Btn_PDO_CANopen", 2, 4, false, 47, 48},
         true},
        {Id::SNMP_Trap,
         SNMP_Trap_File_Name,
         &Table<SNMP_Trap_Table_Access>,
         {16, "Btn_SNMP_Trap", 0, 3, false, 51, 52},
         true},
        {Id::MQTT_Set_Topic,
         MQTT_Set_Topic_File_Name,
         &Table<MQTT_Set_Topic_Table_Access>,
         {18, "Btn_MQTT_Set_Topic", 0, 3, false, 55, 56},
         true},
        {Id::BACnet_Slave,
         BACnet_Slave_File_Name,
         &Table<BACnet_Slave_Table_Access>,
         {21, "Btn_BACnet_SetAccess", 0, 3, false, Text_Not_Set, Text_Not_Set},
         true},
        {Id::OPC_UA_Server,
         OPC_UA_Server_File_Name,
         &Table<OPC_UA_Server_Table_Access>,
         {23, "Btn_OPC_UA_Server_Access", 1, 3, false, 57, 58},
         true},
    };
    return files;
}

const Project_File_Entry& Registry_Entry(Project_File_Id id) {
    // The enum value is the index: KNX_SetAccess is 2, the third row, and the 14 ids match the 14
    // rows.
    return Project_File_Registry()[static_cast<size_t>(id)];
}

std::vector<Help_Topic> Every_Help_Topic() {
    // Non-table windows come first in their own order, then the tables in registry order.
    const std::span<const Help_Topic> windows = Non_Table_Help_Topics();
    std::vector<Help_Topic> all(windows.begin(), windows.end());
    for (const Project_File_Entry& e : Project_File_Registry())
        if (const Table_Access* t = e.table()) all.push_back({t->Look().object_name, t->Look().help});
    return all;
}

}  // namespace ks
