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
inline constexpr int Discard_Changes = 1115;       // Esc or close with changes
inline constexpr int Last_Row_Dropped_1 = 1116;    // Insert Row on a full table: "Row " + N
inline constexpr int Last_Row_Dropped_2 = 1117;    // "... Insert anyway?"

// Every index above, for the test of the default texts.
inline constexpr std::array All = {Rows_After_Empty_Row, Hold_Data_Not_Saved, Discard_Changes, Last_Row_Dropped_1,
                                   Last_Row_Dropped_2};

}  // namespace ks::added_text
