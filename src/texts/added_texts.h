#pragma once
// Every text this program adds to the table, at indices that the original
// table leaves blank in the block of the dialog that shows it. Listed here
// once, so a translator finds them all and the default-texts test knows which
// blanks are filled.
#include <array>

namespace ks::added_text {

// Shared table editors (block 1100, after the grid's own 1100 to 1105).
inline constexpr int Rows_After_Empty_Row = 1106;  // "Rows after row " + N
inline constexpr int Hold_Data_Not_Saved = 1107;   // "... Save anyway?"

// Open Configuration (block 200).
inline constexpr int Linked_Project = 208;  // "... is a link ...: " + name

// Device update (block 1000, after the dialog's own 1000 to 1037).
inline constexpr int Update_Tool_Not_Found = 1038;      // + path
inline constexpr int Update_Tool_Not_Started = 1039;    // + path
inline constexpr int Update_Tool_Still_Running = 1040;  // + path, after the wait ran out
inline constexpr int Update_Tool_Busy = 1041;           // a second start refused
inline constexpr int Update_Tool_Exit_Code = 1042;      // + code
inline constexpr int Status_Checking_Device = 1043;     // + address + " ..."
inline constexpr int Status_Running_Tool = 1044;        // + tool name + " ..."

// Every index above, for the test of the default texts.
inline constexpr std::array All = {Rows_After_Empty_Row,     Hold_Data_Not_Saved,     Linked_Project,
                                   Update_Tool_Not_Found,    Update_Tool_Not_Started, Update_Tool_Still_Running,
                                   Update_Tool_Busy,         Update_Tool_Exit_Code,   Status_Checking_Device,
                                   Status_Running_Tool};

}  // namespace ks::added_text
