#pragma once
// The S7 access table (S7_Protocol.xml): the read and write request lists,
// their file, their validation and their grids.
//
// The table is a declaration (S7_Protocol_File) that the generic reader,
// writer, validator and editor serve; the functions below are its names.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One request. Every field holds the text exactly as typed or chosen.
struct S7_Access_Row {
    std::string Enable = "Y";
    std::string PLC_Address;
    std::string PLC_Port;
    std::string PLC_Type;
    std::string Rack;
    std::string Slot;
    std::string Data_Type;
    std::string Data_Identifier;
    std::string DB_Number;
    std::string PLC_Area;
    std::string PLC_Add;
    std::string PLC_Bit;
    std::string PollTime;
    std::string OnChange;  // write list only
    std::string OnCMD;     // write list only
    std::string Position;
    std::string Bit;
    std::string Swap;
    std::string SwapWord;
    std::string Mnemonic;

    bool operator==(const S7_Access_Row&) const = default;
};

enum class S7_List { Read, Write };

inline constexpr int S7_Rows = 512;     // capacity of each list
inline constexpr int NByte_IN = 1500;   // internal data array for the read list
inline constexpr int NByte_OUT = 1500;  // internal data array for the write list

// Both lists always hold exactly S7_Rows rows; a fresh table is reset
// (every row enabled, everything else empty).
struct S7_Access_Table {
    S7_Access_Table();
    std::vector<S7_Access_Row> S7_Protocol_Read;
    std::vector<S7_Access_Row> S7_Protocol_Write;

    std::vector<S7_Access_Row>& List(S7_List l) {
        return l == S7_List::Read ? S7_Protocol_Read : S7_Protocol_Write;
    }
    const std::vector<S7_Access_Row>& List(S7_List l) const {
        return l == S7_List::Read ? S7_Protocol_Read : S7_Protocol_Write;
    }
    bool operator==(const S7_Access_Table&) const = default;
};

// A row whose PLC_Address is empty after trimming ends its list.
bool S7_Ends_List(const S7_Access_Row& row);

// The file S7_Protocol.xml: root S7_Protocol, the lists S7_Protocol_Read
// (18 columns) and S7_Protocol_Write (20 columns) in that order. Grid column
// k (k >= 1) of a list shows its column k-1, which is also the attribute
// order of the file. The position columns' items are "0" to "1499".
using S7_Protocol_Decl = Table_File<S7_Access_Table, S7_Access_Row>;
inline constexpr const char* S7_Protocol_File_Name = Project_File_Name(Project_File_Id::S7_Protocol);
const S7_Protocol_Decl& S7_Protocol_File();
const Declared_Table<S7_Access_Table, S7_Access_Row>& S7_Protocol_Table();
inline int List_Index(S7_List l) { return l == S7_List::Read ? 0 : 1; }

using S7_Load_Result = Table_Load<S7_Access_Table>;
// The file is read and written by the declaration (Load_Table, Save_Table):
// each list up to its first row without an address.

// One PLC connection (address and port); -1 everywhere when free.
struct TIPPort {
    int32_t IP1 = -1;
    int32_t IP2 = -1;
    int32_t IP3 = -1;
    int32_t IP4 = -1;
    int32_t Port = -1;
};
inline constexpr int Max_PLC_Connections = 10;
using IP_Port_Array = std::array<TIPPort, Max_PLC_Connections>;

// Index of the entry of this address and port in `array_ip_Port`, taking the
// first free entry for a new pair; -1 when the pair is new and all are taken.
int Check_IP_Port(IP_Port_Array& array_ip_Port, int32_t b1, int32_t b2, int32_t b3, int32_t b4, int32_t p);

}  // namespace ks
