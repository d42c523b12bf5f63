/*
 * Pairs each project file name with its ProjectFiles member, the accessor of its table (none for
 * ParGen.xml) and the function that checks it; the sibling models' entries carry a trailing true.
 * The checkers all share one signature, which lets a caller walk Project_Files and check every
 * file the same way. ParGen.xml has a checker of its own, and each table file goes through
 * Check_Table with its table's accessor.
 */
#include "app/project_files.h"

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

// The decimal separator and fault mode are not used here; they are in the signature only so that
// this function fits the same slot as Check_Table.
File_Check Check_ParGen(const std::string& path, const TextTable& texts, char, Fault_Mode) {
    File_Check c;
    // A missing file is still passed to Load_ParGen, whose error then becomes the damage text.
    c.missing = !Is_File(path);
    const ParGenLoad r = Load_ParGen(path);
    c.damage = r.error;
    // The settings' contents are checked only when the file loaded without damage.
    if (c.damage.empty()) {
        const int text = Controllo_Dati(r.settings);
        // Any code other than ParGen_Valid is used as an index into the text table, and the fault
        // is recorded at position 0, 0, 0.
        if (text != ParGen_Valid) c.faults.push_back({0, 0, 0, texts[text]});
    }
    return c;
}

// Taking the accessor as a template argument gives one capture-free function per table, whose
// address fits the plain function pointer in the list.
template <const Table_Access& (*table)()>
File_Check Check_Table(const std::string& path, const TextTable& texts, char decimal_separator, Fault_Mode mode) {
    return table().Check_File(path, texts, decimal_separator, mode);
}

const Table_Access& S7() { return S7_Protocol_Table(); }
const Table_Access& KNX() { return KNX_SetAccess_Table(); }
const Table_Access& IEC61850() { return IEC61850_Variables_Table_Access(); }
const Table_Access& TLS() { return TLS_Known_Cert_Table_Access(); }
const Table_Access& CAN_Rec() { return CAN_Rec_Frames_Table_Access(); }
const Table_Access& CAN_Send() { return CAN_Send_Frames_Table_Access(); }
const Table_Access& SDO_Server() { return SDO_Server_CANopen_Table_Access(); }
const Table_Access& SDO_Client() { return SDO_Client_CANopen_Table_Access(); }
const Table_Access& PDO() { return PDO_CANopen_Table_Access(); }
const Table_Access& OPC_UA() { return OPC_UA_Server_Table_Access(); }
const Table_Access& SNMP() { return SNMP_Trap_Table_Access(); }
const Table_Access& MQTT() { return MQTT_Set_Topic_Table_Access(); }
const Table_Access& BACnet() { return BACnet_Slave_Table_Access(); }

}  // namespace

const std::vector<Project_File>& Project_Files() {
    using F = ProjectFiles;
    // Built on the first call only; C++ makes that first initialisation of a function-local static
    // safe across threads.
    static const std::vector<Project_File> files = {
        {"ParGen.xml", &F::File_ParGen, nullptr, &Check_ParGen},
        {"S7_Protocol.xml", &F::File_S7_Protocol, &S7, &Check_Table<S7>},
        {"KNX_SetAccess.xml", &F::File_KNX_SetAccess, &KNX, &Check_Table<KNX>},
        // The sibling models' files: checked only when the project holds them.
        {"IEC61850_Variables.xml", &F::File_IEC61850_Variables, &IEC61850, &Check_Table<IEC61850>, true},
        {"TLS_Known_Cert.xml", &F::File_TLS_Known_Cert, &TLS, &Check_Table<TLS>, true},
        {"CAN_Rec_Frames.xml", &F::File_CAN_Rec_Frames, &CAN_Rec, &Check_Table<CAN_Rec>, true},
        {"CAN_Send_Frames.xml", &F::File_CAN_Send_Frames, &CAN_Send, &Check_Table<CAN_Send>, true},
        {"SDO_Server_CANopen.xml", &F::File_SDO_Server_CANopen, &SDO_Server, &Check_Table<SDO_Server>, true},
        {"SDO_Client_CANopen.xml", &F::File_SDO_Client_CANopen, &SDO_Client, &Check_Table<SDO_Client>, true},
        {"PDO_CANopen.xml", &F::File_PDO_CANopen, &PDO, &Check_Table<PDO>, true},
        {"SNMP_Trap.xml", &F::File_SNMP_Trap, &SNMP, &Check_Table<SNMP>, true},
        {"MQTT_Set_Topic.xml", &F::File_MQTT_Set_Topic, &MQTT, &Check_Table<MQTT>, true},
        {"BACnet_Slave.xml", &F::File_BACnet_Slave, &BACnet, &Check_Table<BACnet>, true},
        {"OPC_UA_Server.xml", &F::File_OPC_UA_Server, &OPC_UA, &Check_Table<OPC_UA>, true},
    };
    return files;
}

} // namespace ks
