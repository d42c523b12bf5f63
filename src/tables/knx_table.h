#pragma once
// The KNX access table (KNX_SetAccess.xml): the list of KNX rules, its file,
// its validation and its grid.
//
// The table is a declaration (KNX_SetAccess_File) that the generic reader,
// writer, validator and editor serve; the functions below are its names.
#include <string>
#include <string_view>
#include <vector>

#include "session/project_file_id.h"
#include "tables/table_access.h"

namespace ks {

// One rule. Every field holds the text exactly as typed or chosen.
struct KNX_Access_Row {
    std::string Enable = "Y";
    std::string Source_Address;
    std::string Destination_Address;
    std::string APCI;
    std::string Priority;
    std::string Format;
    std::string MultiplicationFactor;
    std::string Extended;
    std::string ReTest;
    std::string On_Command;
    std::string On_Change;
    std::string On_Timer;
    std::string Poll_Time;
    std::string Position;
    std::string Bit_Mode;
    std::string Length;
    std::string TimeOut;
    std::string Mnemonic;
    // Keystrel's own: the datapoint type, as ETS writes it ("9.001"); kept
    // beside the device's file (KNX_Types_File_Name), never in it.
    std::string DPT;

    bool operator==(const KNX_Access_Row&) const = default;
};

inline constexpr int KNX_Rows = 1024;      // capacity of the list
inline constexpr int Max_Num_Byte = 1500;  // internal data array for KNX

// The list always holds exactly KNX_Rows rows; a fresh table is reset (every
// row enabled, everything else empty).
struct KNX_Access_Table {
    KNX_Access_Table();
    std::vector<KNX_Access_Row> KNX_in_Write;
    bool operator==(const KNX_Access_Table&) const = default;
};

// A row whose Source_Address is empty after trimming ends the list.
bool KNX_Ends_List(const KNX_Access_Row& row);

// The file KNX_SetAccess.xml: root BACnet_to_KNX, the list KNX_in_Write of
// 18 columns in the file, and the DPT column after Length, which the file
// never holds: it is kept in KNX_Types_File_Name, an entry per row naming
// its Destination_Address. Grid column k (k >= 1) shows column k-1; the
// file's attributes come in that order, DPT left out. The position column's items are "0" to
// "1499". A Priority other than "System", "Urgent", "Normal" or "Low" (case
// counts) reads as "Normal".
using KNX_SetAccess_Decl = Table_File<KNX_Access_Table, KNX_Access_Row>;
inline constexpr const char* KNX_SetAccess_File_Name = Project_File_Name(Project_File_Id::KNX_SetAccess);
const KNX_SetAccess_Decl& KNX_SetAccess_File();
const Declared_Table<KNX_Access_Table, KNX_Access_Row>& KNX_SetAccess_Table();

// A cell's datapoint type as the column keeps it: the text up to the first
// blank (what the list shows after it, name and unit, is dropped) as ETS
// writes it ("9.001"); other text unchanged.
std::string Knx_Dpt_Cell(std::string_view text);

using KNX_Load_Result = Table_Load<KNX_Access_Table>;
// The file is read and written by the declaration (Load_Table, Save_Table):
// the rows up to the first one without a source address.

}  // namespace ks
