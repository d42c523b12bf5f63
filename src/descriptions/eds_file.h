#pragma once
// The CANopen EDS file of the S7 / CANopen converter (GD82407): fixed
// objects, the project's PDOs and the objects its SDO server offers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/clock.h"
#include "descriptions/descriptions.h"

namespace ks {

// One PDO of a list: the integer values of its COB-ID (0 when not a number)
// and Dimension (8 when not a number).
struct EDS_PDO {
    int32_t cob_id = 0;
    int32_t dimension = 8;
};

struct EDS_PDO_Lists {
    std::vector<EDS_PDO> receive, transmit;
    std::vector<Problem> problems;
};

struct SDO_Sub_Type {
    uint8_t Sub = 0;
    uint8_t Quantity = 0;  // bytes: 1, 2, anything else counts as 4
    bool Readonly = false;
    std::string Mnemonic;
};

struct SDO_Index {
    uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs;
};

// Position of the first object with that index, or -1.
int Find_SDO_Index(const std::vector<SDO_Index>& objects, uint16_t index);
// Adds a sub-entry to its object, appending the object at its first use.
void Add_SDO_Entry(std::vector<SDO_Index>& objects, uint16_t index, uint8_t sub, uint8_t quantity,
                   bool readonly);
// Orders each object's sub-entries by sub-index, equal ones keeping their
// order; the objects keep theirs.
void Sort_EDS_Sub_Indexes(std::vector<SDO_Index>& objects);

struct EDS_Input {
    std::vector<EDS_PDO> receive, transmit;
    std::vector<SDO_Index> objects;
    Local_Time time;
};

// The time and date texts: "hh:mmAM" on a 12-hour clock and "mm-dd-yyyy".
std::string EDS_Time_Text(const Local_Time& t);
std::string EDS_Date_Text(const Local_Time& t);

std::vector<std::string> EDS_File_Lines(const EDS_Input& in);

// The PDO lists of PDO_CANopen.xml (at most 30 PDOs each, as the editor
// keeps; a file with more is refused); none when the file is missing.
EDS_PDO_Lists Read_EDS_PDO_Lists(const std::string& path);
// The objects of SDO_Server_CANopen.xml (read list, then write list); none
// when the file is missing. An index and sub-index given twice is one
// object: read only when every row that gives it is a read row, else read
// and written; two rows of one object with different sizes are refused, as
// is an index outside the manufacturer range the server dialog allows.
// None, or why the file cannot be described.
std::vector<Problem> Read_EDS_SDO_Objects(const std::string& path, std::vector<SDO_Index>& objects);

Description_Lines Write_EDS_File(const Description_Source& src);

}  // namespace ks
