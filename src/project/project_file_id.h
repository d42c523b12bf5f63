#pragma once
// The names by which the program asks for a project file: the registry
// (project/project_files.h) gives each its file name, the open project its
// path.
#include <string>

namespace ks {

// In the order of the registry's rows (the order the dialogs come).
enum class Project_File_Id {
    ParGen,
    S7_Protocol,
    KNX_SetAccess,
    IEC61850_Variables,
    TLS_Known_Cert,
    CAN_Rec_Frames,
    CAN_Send_Frames,
    SDO_Server_CANopen,
    SDO_Client_CANopen,
    PDO_CANopen,
    SNMP_Trap,
    MQTT_Set_Topic,
    BACnet_Slave,
    OPC_UA_Server,
};

// The file's path in `project_folder`. Without a project (an empty folder)
// the path stays empty rather than pointing at the root or working folder.
std::string Project_File_Path(const std::string& project_folder, Project_File_Id id);

}  // namespace ks
