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
// A pasted block or a typed list entry that a column refuses: lead + row +
// Refused_Column + header + reason (+ the refused text or the length limit).
inline constexpr int Paste_Refused_Row = 1108;   // "Nothing was pasted. Row "
inline constexpr int Refused_Column = 1109;      // ", column "
inline constexpr int Not_A_List_Item = 1110;     // ": not an item of the list: " + text
inline constexpr int Only_Yes_No = 1111;         // ": only Y or N fits this column: " + text
inline constexpr int Too_Long_For_Column = 1112; // ": longer than the column's maximum length: " + N
inline constexpr int Block_Does_Not_Fit = 1113;  // ": the copied block does not fit ..."
inline constexpr int Entry_Refused_Row = 1114;   // "Typed entry not taken, ... Row "

inline constexpr int Discard_Changes = 1115;       // Esc or close with changes
inline constexpr int Last_Row_Dropped_1 = 1116;    // Insert Row on a full table: "Row " + N
inline constexpr int Last_Row_Dropped_2 = 1117;    // "... Insert anyway?"

// Grid menu, CSV files and ETS exports (block 1100, 1130 on).
inline constexpr int Menu_Copy               = 1130;  // grid menu
inline constexpr int Menu_Paste              = 1131;  // grid menu
inline constexpr int Menu_Export_Csv         = 1132;  // grid menu
inline constexpr int Menu_Import_Csv         = 1133;  // grid menu
inline constexpr int Menu_Import_Ets         = 1134;  // grid menu of the KNX dialog
inline constexpr int Csv_Files               = 1135;  // file dialog filter
inline constexpr int Import_Replace_Question = 1136;  // Yes/No
inline constexpr int Nothing_Imported        = 1137;  // then one fault a line
inline constexpr int Csv_Row                 = 1138;  // + N, the file's row (header = 1)
inline constexpr int Table_Row               = 1139;  // + N, a row already in the table
inline constexpr int Unknown_Columns         = 1140;  // + names
inline constexpr int Missing_Columns         = 1141;  // + names
inline constexpr int Rows_Do_Not_Fit         = 1142;  // + N
inline constexpr int Table_Holds             = 1143;  // + N + Rows_Word
inline constexpr int Rows_Word               = 1144;
inline constexpr int No_Header_Row           = 1145;
inline constexpr int Key_Empty               = 1146;
inline constexpr int Rows_Imported           = 1147;  // + N
inline constexpr int Ets_Added               = 1148;  // + N
inline constexpr int Ets_Skipped             = 1149;  // + N
inline constexpr int Ets_Cut                 = 1150;  // + N
inline constexpr int Ets_Complete            = 1151;
inline constexpr int Ets_Not_An_Export       = 1152;
inline constexpr int File_Not_Read           = 1153;  // + path
inline constexpr int Ets_Row                 = 1154;  // + N, the export's row (header = 1)
inline constexpr int More_Faults             = 1155;  // + N

// Imports refused as a whole or by cell (block 1100, 1176 on).
inline constexpr int Not_A_Column = 1176;     // + the header cell
inline constexpr int Column_Twice = 1177;     // + the header cell
inline constexpr int Column_Required = 1178;  // + the list's column name
inline constexpr int No_Known_Column = 1179;  // + the header cells
inline constexpr int No_Data_Rows = 1180;
inline constexpr int Control_Character = 1181;     // + its code
inline constexpr int More_Rows_Than_Table = 1182;  // + capacity + Rows_Word
inline constexpr int File_Too_Large = 1183;        // + limit in bytes
inline constexpr int Encoding_Refused = 1184;      // + the encoding's name
inline constexpr int After_List_End = 1185;        // + the row whose empty key ends the list
inline constexpr int Not_Group_Address = 1186;     // + the address
inline constexpr int Blank_After_Number = 1187;
inline constexpr int Ets_Rows_Skipped = 1188;  // + N, after No_Data_Rows

// Table editors, a file that could not be read whole when the dialog was
// shown (block 1100): OK asks before replacing it.
inline constexpr int Replace_Damaged_File = 1118;

// The compiler (block 1000, compile and update). Each names the file first.
inline constexpr int Compile_Not_Xml = 1060;            // path, parser's reason, line, column
inline constexpr int Compile_No_Root = 1061;            // path
inline constexpr int Compile_Empty_Document = 1062;     // path
inline constexpr int Compile_List_Missing = 1063;       // path, list
inline constexpr int Compile_Row_Lacks = 1064;          // path, row, attribute
inline constexpr int Compile_Too_Many_KNX = 1065;       // path, enabled, capacity, over
inline constexpr int Compile_Too_Many_S7 = 1066;        // path, enabled, capacity, over
inline constexpr int Compile_Rows_Beyond = 1067;        // path, list, rows, capacity, first, last
inline constexpr int Compile_Rows_Lacking = 1068;       // path, list, rows
inline constexpr int Compile_Rows_Lacking_More = 1069;  // path, list, ten rows, how many more

// Reading a project file (block 1100, table load and damage).
inline constexpr int File_Is_Link = 1190;     // path
inline constexpr int File_Unreadable = 1191;  // path

// Where a problem lies, as the command line's validate --all names it
// (block 0): LIST + Place_Row + N + Place_Column + COLUMN.
inline constexpr int Place_Row = 80;     // " row "
inline constexpr int Place_Column = 81;  // " column "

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

// Device description files written by the main window's commands (block 0,
// after the window's own 0 to 60). A refused text file: lead + the
// character or byte + Text_File_In_Line + N + ": " + the line.
inline constexpr int Text_File_No_Character = 61;  // + "\"c\" (U+XXXX)"
inline constexpr int Text_File_In_Line = 62;       // ", in line "
inline constexpr int Text_File_Line_Break = 63;
inline constexpr int Text_File_Not_Text = 64;      // + two hexadecimal digits

// Every index above, for the test of the default texts.
inline constexpr std::array All = {Rows_After_Empty_Row,
                                   Hold_Data_Not_Saved,
                                   Paste_Refused_Row,
                                   Refused_Column,
                                   Not_A_List_Item,
                                   Only_Yes_No,
                                   Too_Long_For_Column,
                                   Block_Does_Not_Fit,
                                   Entry_Refused_Row,
                                   Discard_Changes,
                                   Last_Row_Dropped_1,
                                   Last_Row_Dropped_2,
                                   Linked_Project,
                                   Update_Tool_Not_Found,
                                   Update_Tool_Not_Started,
                                   Update_Tool_Still_Running,
                                   Update_Tool_Busy,
                                   Update_Tool_Exit_Code,
                                   Status_Checking_Device,
                                   Status_Running_Tool,
                                   Menu_Copy,
                                   Menu_Paste,
                                   Menu_Export_Csv,
                                   Menu_Import_Csv,
                                   Menu_Import_Ets,
                                   Csv_Files,
                                   Import_Replace_Question,
                                   Nothing_Imported,
                                   Csv_Row,
                                   Table_Row,
                                   Unknown_Columns,
                                   Missing_Columns,
                                   Rows_Do_Not_Fit,
                                   Table_Holds,
                                   Rows_Word,
                                   No_Header_Row,
                                   Key_Empty,
                                   Rows_Imported,
                                   Ets_Added,
                                   Ets_Skipped,
                                   Ets_Cut,
                                   Ets_Complete,
                                   Ets_Not_An_Export,
                                   File_Not_Read,
                                   Ets_Row,
                                   More_Faults,
                                   Replace_Damaged_File,
                                   Text_File_No_Character,
                                   Text_File_In_Line,
                                   Text_File_Line_Break,
                                   Text_File_Not_Text,
                                   Place_Row,
                                   Place_Column,
                                   Compile_Not_Xml,
                                   Compile_No_Root,
                                   Compile_Empty_Document,
                                   Compile_List_Missing,
                                   Compile_Row_Lacks,
                                   Compile_Too_Many_KNX,
                                   Compile_Too_Many_S7,
                                   Compile_Rows_Beyond,
                                   Compile_Rows_Lacking,
                                   Compile_Rows_Lacking_More,
                                   File_Is_Link,
                                   File_Unreadable,
                                   Not_A_Column,
                                   Column_Twice,
                                   Column_Required,
                                   No_Known_Column,
                                   No_Data_Rows,
                                   Control_Character,
                                   More_Rows_Than_Table,
                                   File_Too_Large,
                                   Encoding_Refused,
                                   After_List_End,
                                   Not_Group_Address,
                                   Blank_After_Number,
                                   Ets_Rows_Skipped};

}  // namespace ks::added_text
