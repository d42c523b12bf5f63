#pragma once
// The names by which the program asks for a project file, and each file's
// name in the project folder. The names alone live here, below every window
// and table, so that a path needs no table: the declarations take their file
// names from this list, and the registry (project/project_files.h) adds
// what each file holds.
#include <cstddef>
#include <iterator>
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

struct Project_File_Name_Row {
    Project_File_Id id;
    const char* name;
};

// Each file's name in the project folder, in the order of Project_File_Id.
inline constexpr Project_File_Name_Row Project_File_Names[] = {
    {Project_File_Id::ParGen, "ParGen.xml"},
    {Project_File_Id::S7_Protocol, "S7_Protocol.xml"},
    {Project_File_Id::KNX_SetAccess, "KNX_SetAccess.xml"},
    {Project_File_Id::IEC61850_Variables, "IEC61850_Variables.xml"},
    {Project_File_Id::TLS_Known_Cert, "TLS_Known_Cert.xml"},
    {Project_File_Id::CAN_Rec_Frames, "CAN_Rec_Frames.xml"},
    {Project_File_Id::CAN_Send_Frames, "CAN_Send_Frames.xml"},
    {Project_File_Id::SDO_Server_CANopen, "SDO_Server_CANopen.xml"},
    {Project_File_Id::SDO_Client_CANopen, "SDO_Client_CANopen.xml"},
    {Project_File_Id::PDO_CANopen, "PDO_CANopen.xml"},
    {Project_File_Id::SNMP_Trap, "SNMP_Trap.xml"},
    {Project_File_Id::MQTT_Set_Topic, "MQTT_Set_Topic.xml"},
    {Project_File_Id::BACnet_Slave, "BACnet_Slave.xml"},
    {Project_File_Id::OPC_UA_Server, "OPC_UA_Server.xml"},
};

// A row out of place would give a file another file's name.
consteval bool Project_File_Names_In_Order() {
    for (size_t i = 0; i < std::size(Project_File_Names); ++i)
        if (static_cast<size_t>(Project_File_Names[i].id) != i) return false;
    return true;
}
static_assert(Project_File_Names_In_Order(), "Project_File_Names must follow Project_File_Id");

constexpr const char* Project_File_Name(Project_File_Id id) {
    return Project_File_Names[static_cast<size_t>(id)].name;
}

// Files of Keystrel's own beside the device's files: what a table keeps
// that the device never reads (the KNX rules' datapoint types).
inline constexpr const char* KNX_Types_File_Name = "Keystrel_KNX_Types.xml";
inline constexpr const char* Beside_File_Names[] = {KNX_Types_File_Name};

// The file's path in `project_folder`. Without a project (an empty folder)
// the path stays empty rather than pointing at the root or working folder.
std::string Project_File_Path(const std::string& project_folder, Project_File_Id id);

// Paths of the two bank files the compiler writes into a project's bin folder.
std::string Bank1_Path(const std::string& project_path);
std::string Bank2_Path(const std::string& project_path);

}  // namespace ks
