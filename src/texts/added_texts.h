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
inline constexpr int Paste_Refused_Row = 1108;    // "Nothing was pasted. Row "
inline constexpr int Refused_Column = 1109;       // ", column "
inline constexpr int Not_A_List_Item = 1110;      // ": not an item of the list: " + text
inline constexpr int Only_Yes_No = 1111;          // ": only Y or N fits this column: " + text
inline constexpr int Too_Long_For_Column = 1112;  // ": longer than the column's maximum length: " + N
inline constexpr int Block_Does_Not_Fit = 1113;   // ": the copied block does not fit ..."
inline constexpr int Entry_Refused_Row = 1114;    // "Typed entry not taken, ... Row "

inline constexpr int Discard_Changes = 1115;     // Esc or close with changes
inline constexpr int Last_Row_Dropped_1 = 1116;  // Insert Row on a full table: "Row " + N
inline constexpr int Last_Row_Dropped_2 = 1117;  // "... Insert anyway?"

// Grid menu, CSV files and ETS exports (block 1100, 1130 on).
inline constexpr int Menu_Copy = 1130;                // grid menu
inline constexpr int Menu_Paste = 1131;               // grid menu
inline constexpr int Menu_Export_Csv = 1132;          // grid menu
inline constexpr int Menu_Import_Csv = 1133;          // grid menu
inline constexpr int Menu_Import_Ets = 1134;          // grid menu of the KNX dialog
inline constexpr int Csv_Files = 1135;                // file dialog filter
inline constexpr int Import_Replace_Question = 1136;  // Replace, Append or Cancel
inline constexpr int Nothing_Imported = 1137;         // then one fault a line
inline constexpr int Csv_Row = 1138;                  // + N, the file's row (header = 1)
inline constexpr int Table_Row = 1139;                // + N, a row already in the table
inline constexpr int Unknown_Columns = 1140;          // + names
inline constexpr int Missing_Columns = 1141;          // + names
inline constexpr int Rows_Do_Not_Fit = 1142;          // + N
inline constexpr int Table_Holds = 1143;              // + N + Rows_Word
inline constexpr int Rows_Word = 1144;
inline constexpr int No_Header_Row = 1145;
inline constexpr int Key_Empty = 1146;
inline constexpr int Rows_Imported = 1147;  // + N
inline constexpr int Ets_Added = 1148;      // + N
inline constexpr int Ets_Skipped = 1149;    // + N
inline constexpr int Ets_Cut = 1150;        // + N
inline constexpr int Ets_Complete = 1151;
inline constexpr int Ets_Not_An_Export = 1152;
inline constexpr int File_Not_Read = 1153;  // + path
inline constexpr int Ets_Row = 1154;        // + N, the export's row (header = 1)
inline constexpr int More_Faults = 1155;    // + N

// Table editors II (block 1100): undo and redo, the import question, the
// rows a save would drop, ETS doubles and the find bar.
inline constexpr int Menu_Undo = 1119;   // + the action's name
inline constexpr int Menu_Redo = 1120;   // + the action's name
inline constexpr int Undo_Edit = 1121;   // + row + Refused_Column + header
inline constexpr int Undo_Paste = 1122;  // + rows + Undo_By + columns + Undo_Cells
inline constexpr int Undo_By = 1123;
inline constexpr int Undo_Cells = 1124;
inline constexpr int Undo_Clear = 1125;  // + N + Undo_Cells
inline constexpr int Import_Replace = 1127;
inline constexpr int Import_Append = 1128;
inline constexpr int Delete_Rows_Question = 1129;  // + N
// "Row " (1116) + N + Has_No + header, then Dropped_It_And + M +
// Rows_After_Dropped (or Row_After_Dropped for one), Dropped_The + M + ...
// when the empty row holds nothing else, or Dropped_It when no row after
// it holds data.
inline constexpr int Has_No = 1156;
inline constexpr int Dropped_It_And = 1157;
inline constexpr int Rows_After_Dropped = 1158;
inline constexpr int Dropped_It = 1159;
inline constexpr int Dropped_The = 1160;
inline constexpr int Row_After_Dropped = 1161;
inline constexpr int Ets_Doubles_Skipped = 1162;  // + N
inline constexpr int Find_Label = 1163;
inline constexpr int Find_Next = 1164;
inline constexpr int Find_Previous = 1165;
inline constexpr int Find_Not_Found = 1166;
inline constexpr int Menu_Find = 1167;

// Set Communication (block 400 to 999): Esc or close with changes.
inline constexpr int Discard_Settings = 956;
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

// .xlsx workbooks in the grid menu and their imports (block 1100). A cell's
// fault: the row's place, the fault, Xlsx_In_Cell + "C7".
inline constexpr int Xlsx_Files = 1168;  // file dialog filter
inline constexpr int Xlsx_Row = 1169;    // + N, the sheet's row
inline constexpr int Xlsx_Date_Cell = 1170;
inline constexpr int Xlsx_Error_Cell = 1171;  // + the error value
inline constexpr int Xlsx_In_Cell = 1172;     // + the cell's name
inline constexpr int Xlsx_No_Result = 1173;
inline constexpr int Xlsx_Not_A_Workbook = 1174;
inline constexpr int Xlsx_Damaged = 1175;         // + the part's name
inline constexpr int Table_Files = 1189;          // file dialog filter of the import
inline constexpr int Xlsx_Part_Too_Large = 1192;  // + limit + Xlsx_In_Part
inline constexpr int Xlsx_In_Part = 1193;         // + the part's name
inline constexpr int Menu_Export_Table = 1194;    // grid menu
inline constexpr int Menu_Import_Table = 1195;    // grid menu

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
// What makes a project file damaged when it is loaded (block 1000, beside
// the compiler's own, which reads the same files). Those within the file's
// contents follow Load_Error_In_File's "Error in file PATH: ", joined by "; ".
inline constexpr int Load_Error_In_File = 1045;      // path, the faults
inline constexpr int Load_Not_Xml = 1046;            // parser's reason, offset
inline constexpr int Load_No_List = 1047;            // the list's element
inline constexpr int Load_Over_Capacity = 1048;      // list, capacity, capacity
inline constexpr int Load_Row_Lacks = 1049;          // row, list, attribute
inline constexpr int Load_Control_Character = 1050;  // row, list, attribute, code
inline constexpr int Load_No_Root = 1051;
inline constexpr int Load_Empty_Document = 1052;
inline constexpr int Load_Cannot_Read = 1053;  // path, the system's reason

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
inline constexpr int Text_File_Not_Text = 64;  // + two hexadecimal digits

// The data map of the S7 and KNX tables (block 1400, the KNX dialog's, after
// its own texts to 1466). A finding: Map_Warning_Row + N + one of the three
// forms below.
inline constexpr int Map_Warning_Row = 1467;       // "Warning row " + N
inline constexpr int Map_Read_Plc = 1468;          // + PLC address
inline constexpr int Map_Same_Bits_As_Row = 1469;  // + N
inline constexpr int Map_Open_Plc = 1470;          // + PLC address
inline constexpr int Map_From_Position = 1471;     // + position
inline constexpr int Map_Later_Overwrites = 1472;
inline constexpr int Map_Knx_Destination = 1473;  // + destination address
inline constexpr int Map_Uses_Position = 1474;    // + position
inline constexpr int Map_No_S7_Request = 1475;
inline constexpr int Map_Write_Plc = 1476;       // + PLC address
inline constexpr int Map_Sends_Position = 1477;  // + position
inline constexpr int Map_No_Knx_Rule = 1478;
// The "Data map" window, opened from the grid menu of the S7 and KNX dialogs.
inline constexpr int Map_Menu = 1479;
inline constexpr int Map_Title = 1480;
// The legend, in the order of Byte_Kind: unused, S7comm Read, S7comm Write,
// KNX, several, conflict.
inline constexpr int Map_Legend_Unused = 1481;  // to 1486
inline constexpr int Map_Position = 1487;       // "Position " + N
inline constexpr int Map_Row = 1488;            // list caption + " row " + N
// ETS group-address exports: what the summary adds when a column is missing,
// the file dialog's filter, and the XML form's refusals and row label.
inline constexpr int Ets_No_Name_Column = 1489;
inline constexpr int Ets_No_Dpt_Column = 1490;
inline constexpr int Ets_Files = 1491;  // file dialog filter
inline constexpr int Ets_Not_An_Xml_Export = 1492;
inline constexpr int Ets_Xml_Not_Read = 1493;    // + the parser's message
inline constexpr int Ets_Ranges_Skipped = 1494;  // + N, in place of Ets_Skipped for XML
inline constexpr int Ets_Line = 1495;            // + N, the line of an XML export

// The SNMP editor (block 2200, after its own texts to 2286): a description
// that is the name of a node of the MIB files.
inline constexpr int Snmp_Read_Mib_Node = 2287;   // + the description
inline constexpr int Snmp_Write_Mib_Node = 2288;  // + the description

// Refusals of the device description files (block 2700, after the OPC UA
// editor's texts to 2730). A place: Desc_Row + N + Desc_Of + list +
// Desc_Column + attribute.
inline constexpr int Desc_Row = 2731;
inline constexpr int Desc_Of = 2732;
inline constexpr int Desc_Column = 2733;
inline constexpr int Desc_Element = 2734;       // + element name
inline constexpr int Desc_Project_Name = 2735;  // + the name
inline constexpr int Ede_Separator_In_Text = 2736;
inline constexpr int Mib_Not_A_Name = 2737;  // + the description
inline constexpr int Mib_Node_Name = 2738;   // + the description
inline constexpr int Mib_Name_Twice = 2739;  // + the name + Mib_As_In + the other place
inline constexpr int Mib_As_In = 2740;
inline constexpr int Eds_Same_Object = 2741;  // + the other place
// Whole refusals, filled at their %d in order.
inline constexpr int Ede_Formula_Cell = 2761;   // row, list, column, the cell
inline constexpr int Eds_Not_In_Range = 2762;   // row, list, attribute, the text, lowest, highest
inline constexpr int Gsd_Size_Refused = 2763;   // element, its text, the largest size
inline constexpr int Mib_Quote_Refused = 2764;  // row, list

// Imports (block 2700, after the description refusals): a KNX address that
// no device can have, in a rule enabled or not.
inline constexpr int Not_Individual_Address = 2742;  // + the address

// The commissioning report (block 1000, the update dialog's, after its own
// texts to 1089): its button and headings.
inline constexpr int Report_Save = 1090;  // "Save report..."
inline constexpr int Report_Title = 1091;
inline constexpr int Report_Project = 1092;
inline constexpr int Report_Date = 1093;
inline constexpr int Report_Version = 1094;
inline constexpr int Report_Settings = 1095;
inline constexpr int Report_Banks = 1096;
inline constexpr int Report_Size = 1097;
inline constexpr int Report_Findings = 1098;
inline constexpr int Report_Files = 1099;      // file dialog filter
inline constexpr int Report_Pdf_Files = 1070;  // file dialog filter
// What changed since an earlier version of the project, named in the report
// (block 1000, 1070 on, and block 1100, 1196 on).
inline constexpr int Report_Changes_Since = 1071;  // + the earlier folder's name
inline constexpr int Report_No_Changes = 1072;
inline constexpr int Report_Changed = 1073;
inline constexpr int Report_Added = 1074;
inline constexpr int Report_Removed = 1075;
inline constexpr int Report_Only_Here = 1076;     // a file only this version has
inline constexpr int Report_Only_Earlier = 1077;  // a file only the earlier version has
inline constexpr int Report_Before = 1078;
inline constexpr int Report_Now = 1079;
inline constexpr int Report_Compare_Question = 1196;
inline constexpr int Report_Compare_Folder = 1197;  // folder dialog caption
inline constexpr int Report_Change = 1198;
inline constexpr int Report_Column = 1199;

// Unsaved edits kept in recovery files, and the configuration last sent to
// the device (block 1600, after the TLS editor's own texts to 1621).
inline constexpr int Recovery_Question = 1622;    // the date and time
inline constexpr int Recovery_Outdated = 1623;    // the date and time, where the file was kept
inline constexpr int Recovery_Unreadable = 1624;  // why, where the file was kept
inline constexpr int Recovery_Undo = 1625;        // the undo step of a restore
inline constexpr int Last_Update = 1626;          // the date and time
inline constexpr int Changed_Since_Update = 1627;
inline constexpr int Unchanged_Since_Update = 1628;
inline constexpr int Report_Compare_Sent = 1629;  // the date and time
inline constexpr int Sent_Not_Kept = 1630;        // + the error

// Every index above, for the test of the default texts.
inline constexpr std::array All = {Recovery_Question,
                                   Recovery_Outdated,
                                   Recovery_Unreadable,
                                   Recovery_Undo,
                                   Last_Update,
                                   Changed_Since_Update,
                                   Unchanged_Since_Update,
                                   Report_Compare_Sent,
                                   Sent_Not_Kept,
                                   Rows_After_Empty_Row,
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
                                   Load_Error_In_File,
                                   Load_Not_Xml,
                                   Load_No_List,
                                   Load_Over_Capacity,
                                   Load_Row_Lacks,
                                   Load_Control_Character,
                                   Load_No_Root,
                                   Load_Empty_Document,
                                   Load_Cannot_Read,
                                   Map_Warning_Row,
                                   Map_Read_Plc,
                                   Map_Same_Bits_As_Row,
                                   Map_Open_Plc,
                                   Map_From_Position,
                                   Map_Later_Overwrites,
                                   Map_Knx_Destination,
                                   Map_Uses_Position,
                                   Map_No_S7_Request,
                                   Map_Write_Plc,
                                   Map_Sends_Position,
                                   Map_No_Knx_Rule,
                                   Map_Menu,
                                   Map_Title,
                                   Map_Legend_Unused,
                                   Map_Legend_Unused + 1,
                                   Map_Legend_Unused + 2,
                                   Map_Legend_Unused + 3,
                                   Map_Legend_Unused + 4,
                                   Map_Legend_Unused + 5,
                                   Map_Position,
                                   Map_Row,
                                   Report_Save,
                                   Report_Title,
                                   Report_Project,
                                   Report_Date,
                                   Report_Version,
                                   Report_Settings,
                                   Report_Banks,
                                   Report_Size,
                                   Report_Findings,
                                   Report_Files,
                                   Report_Pdf_Files,
                                   Report_Changes_Since,
                                   Report_No_Changes,
                                   Report_Changed,
                                   Report_Added,
                                   Report_Removed,
                                   Report_Only_Here,
                                   Report_Only_Earlier,
                                   Report_Before,
                                   Report_Now,
                                   Report_Compare_Question,
                                   Report_Compare_Folder,
                                   Report_Change,
                                   Report_Column,
                                   Menu_Undo,
                                   Menu_Redo,
                                   Undo_Edit,
                                   Undo_Paste,
                                   Undo_By,
                                   Undo_Cells,
                                   Undo_Clear,
                                   Import_Replace,
                                   Import_Append,
                                   Delete_Rows_Question,
                                   Has_No,
                                   Dropped_It_And,
                                   Rows_After_Dropped,
                                   Dropped_It,
                                   Dropped_The,
                                   Row_After_Dropped,
                                   Ets_Doubles_Skipped,
                                   Find_Label,
                                   Find_Next,
                                   Find_Previous,
                                   Find_Not_Found,
                                   Menu_Find,
                                   Discard_Settings,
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
                                   Ets_Rows_Skipped,
                                   Ets_No_Name_Column,
                                   Ets_No_Dpt_Column,
                                   Ets_Files,
                                   Ets_Not_An_Xml_Export,
                                   Ets_Xml_Not_Read,
                                   Ets_Ranges_Skipped,
                                   Ets_Line,
                                   Snmp_Read_Mib_Node,
                                   Snmp_Write_Mib_Node,
                                   Desc_Row,
                                   Desc_Of,
                                   Desc_Column,
                                   Desc_Element,
                                   Desc_Project_Name,
                                   Ede_Separator_In_Text,
                                   Mib_Not_A_Name,
                                   Mib_Node_Name,
                                   Mib_Name_Twice,
                                   Mib_As_In,
                                   Eds_Same_Object,
                                   Ede_Formula_Cell,
                                   Eds_Not_In_Range,
                                   Gsd_Size_Refused,
                                   Mib_Quote_Refused,
                                   Not_Individual_Address,
                                   Xlsx_Files,
                                   Xlsx_Row,
                                   Xlsx_Date_Cell,
                                   Xlsx_Error_Cell,
                                   Xlsx_In_Cell,
                                   Xlsx_No_Result,
                                   Xlsx_Not_A_Workbook,
                                   Xlsx_Damaged,
                                   Table_Files,
                                   Xlsx_Part_Too_Large,
                                   Xlsx_In_Part,
                                   Menu_Export_Table,
                                   Menu_Import_Table};

}  // namespace ks::added_text
