#pragma once
// The CANopen process data objects of a converter of the family
// (PDO_CANopen.xml): the receive PDOs whose bytes go into the input array
// and the transmit PDOs built from the output array.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// The largest COB-ID a PDO rule takes (11-bit identifiers).
inline constexpr int32_t PDO_Max_COB_ID = 0x7FF;

// One PDO of either list; TimeOut belongs to receive PDOs, Send_Time and
// On_Change to transmit PDOs. Every field holds the text as typed.
struct PDO_Row {
    std::string COB_ID;  // attribute "COB-ID"
    std::string Dimension;
    std::string Address_B1, Address_B2, Address_B3, Address_B4, Address_B5, Address_B6, Address_B7,
        Address_B8;
    std::string TimeOut;
    std::string Send_Time;
    std::string On_Change;
    std::string Mnemonic;

    bool operator==(const PDO_Row&) const = default;
};

inline constexpr int PDO_Rows = 30;
// The input and output arrays the addresses point into.
inline constexpr int PROFINET_NByte_IN = 1500;
inline constexpr int PROFINET_NByte_OUT = 1500;

struct PDO_Table {
    PDO_Table();
    std::vector<PDO_Row> Receive_PDO;
    std::vector<PDO_Row> Transmit_PDO;
    bool operator==(const PDO_Table&) const = default;
};

// The file: root PDO_CANopen holding Receive_PDO and Transmit_PDO, each with
// its rows. Every attribute and both lists are required: a missing one stops
// the loading with an error (the rows read before stay). An empty COB-ID
// ends a list.
using PDO_CANopen_Decl = Table_File<PDO_Table, PDO_Row>;
inline constexpr const char* PDO_CANopen_File_Name = Project_File_Name(Project_File_Id::PDO_CANopen);
const PDO_CANopen_Decl& PDO_CANopen_File();
const Declared_Table<PDO_Table, PDO_Row>& PDO_CANopen_Table_Access();

}  // namespace ks
