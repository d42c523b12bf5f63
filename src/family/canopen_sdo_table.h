#pragma once
// The CANopen service data objects of a converter of the family: as SDO
// client (SDO_Client_CANopen.xml) the objects it reads from and writes to
// other devices, as SDO server (SDO_Server_CANopen.xml) the objects of its
// own dictionary that other devices read and write.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One request of the client's read or write list; On_Change belongs to the
// write list. Every field holds the text as typed.
struct SDO_Client_Row {
    std::string Device_ID;
    std::string Index;
    std::string SubIndex;
    std::string NByte;
    std::string Poll_Time;
    std::string On_Change;
    std::string Address_B1, Address_B2, Address_B3, Address_B4;
    std::string Mnemonic;

    bool operator==(const SDO_Client_Row&) const = default;
};

// One object the server offers, in either list.
struct SDO_Server_Row {
    std::string Index;
    std::string SubIndex;
    std::string NByte;
    std::string Address_B1, Address_B2, Address_B3, Address_B4;
    std::string Mnemonic;

    bool operator==(const SDO_Server_Row&) const = default;
};

inline constexpr int SDO_Client_Rows = 256;
inline constexpr int SDO_Server_Rows = 500;
// The indices the server offers: the manufacturer range of the object
// dictionary.
inline constexpr int SDO_Min_Index = 0x2000;
inline constexpr int SDO_Max_Index = 0x5FFF;

struct SDO_Client_Table {
    SDO_Client_Table();
    std::vector<SDO_Client_Row> SDO_Read;
    std::vector<SDO_Client_Row> SDO_Write;
    bool operator==(const SDO_Client_Table&) const = default;
};

struct SDO_Server_Table {
    SDO_Server_Table();
    std::vector<SDO_Server_Row> SDO_Read;
    std::vector<SDO_Server_Row> SDO_Write;
    bool operator==(const SDO_Server_Table&) const = default;
};

// The files: root SDO_Client_CANopen or SDO_Server_CANopen holding SDO_Read
// and SDO_Write with their rows. Every attribute and both lists are
// required: a missing one stops the loading with an error (the rows read
// before stay). An empty Device_ID (client) or Index (server) ends a list.
using SDO_Client_CANopen_Decl = Table_File<SDO_Client_Table, SDO_Client_Row>;
inline constexpr const char* SDO_Client_CANopen_File_Name =
    Project_File_Name(Project_File_Id::SDO_Client_CANopen);
using SDO_Server_CANopen_Decl = Table_File<SDO_Server_Table, SDO_Server_Row>;
inline constexpr const char* SDO_Server_CANopen_File_Name =
    Project_File_Name(Project_File_Id::SDO_Server_CANopen);
const SDO_Client_CANopen_Decl& SDO_Client_CANopen_File();
const SDO_Server_CANopen_Decl& SDO_Server_CANopen_File();
const Declared_Table<SDO_Client_Table, SDO_Client_Row>& SDO_Client_CANopen_Table_Access();
const Declared_Table<SDO_Server_Table, SDO_Server_Row>& SDO_Server_CANopen_Table_Access();

}  // namespace ks
