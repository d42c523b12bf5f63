#pragma once
// The CAN frames a converter of the family receives (CAN_Rec_Frames.xml)
// and sends (CAN_Send_Frames.xml): for each frame its identifier, length
// and, byte by byte, the place in the internal data array.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One received frame. Every field holds the text exactly as typed or chosen.
struct CAN_Receive_Row {
    std::string Enable = "Y";
    std::string COBID;
    std::string CAN_Type;
    std::string Dim;
    std::string TimeOut;
    std::string Byte1, Byte2, Byte3, Byte4, Byte5, Byte6, Byte7, Byte8;
    std::string Mnemonic;

    bool operator==(const CAN_Receive_Row&) const = default;
};

// One sent frame.
struct CAN_Transmit_Row {
    std::string Enable = "Y";
    std::string COBID;
    std::string CAN_Type;
    std::string Dim;
    std::string OnChange;
    std::string OnCMD;
    std::string OnTimer;
    std::string Time;
    std::string Byte1, Byte2, Byte3, Byte4, Byte5, Byte6, Byte7, Byte8;
    std::string Mnemonic;

    bool operator==(const CAN_Transmit_Row&) const = default;
};

inline constexpr int CAN_Frame_Rows = 512;
// The internal data arrays the byte columns point into.
inline constexpr int CAN_Receive_MAX_Byte = 1500;
inline constexpr int CAN_Transmit_MAX_Byte = 1800;

// The identifier lengths; any other text counts as 29 bits.
inline constexpr const char* CAN_11_Bits = "2.0A (11 bits)";
inline constexpr const char* CAN_29_Bits = "2.0B (29 bits)";

struct CAN_Receive_Table {
    CAN_Receive_Table();
    std::vector<CAN_Receive_Row> Frames;
    bool operator==(const CAN_Receive_Table&) const = default;
};

struct CAN_Transmit_Table {
    CAN_Transmit_Table();
    std::vector<CAN_Transmit_Row> Frames;
    bool operator==(const CAN_Transmit_Table&) const = default;
};

// CAN_Rec_Frames.xml: root Receive_Frames, the rows directly under it. A
// missing Enable reads as "Y", a missing TimeOut as "0", any other as empty;
// an empty COBID ends the list.
using CAN_Rec_Frames_Decl = Table_File<CAN_Receive_Table, CAN_Receive_Row>;
inline constexpr const char* CAN_Rec_Frames_File_Name = Project_File_Name(Project_File_Id::CAN_Rec_Frames);
const CAN_Rec_Frames_Decl& CAN_Rec_Frames_File();
const Declared_Table<CAN_Receive_Table, CAN_Receive_Row>& CAN_Rec_Frames_Table_Access();

// CAN_Send_Frames.xml: root Transmit_Frames. A missing Enable or OnChange
// reads as "Y", CAN_Type as 11 bits, OnCMD and OnTimer as "N", Time as "0"
// when the row's OnTimer is "Y" (else empty), any other as empty.
using CAN_Send_Frames_Decl = Table_File<CAN_Transmit_Table, CAN_Transmit_Row>;
inline constexpr const char* CAN_Send_Frames_File_Name = Project_File_Name(Project_File_Id::CAN_Send_Frames);
const CAN_Send_Frames_Decl& CAN_Send_Frames_File();
const Declared_Table<CAN_Transmit_Table, CAN_Transmit_Row>& CAN_Send_Frames_Table_Access();

}  // namespace ks
