// Every text this program adds to the table, each once: its name, its index
// (one that the original table leaves blank, in the block of the dialog that
// shows it) and its English default. added_texts.h makes the names of it,
// default_texts.cpp the defaults, translations/texts_source.py reads it for
// the language files. Included with KS_ADDED_TEXT(name, index, english)
// defined, so it has no include guard.
#ifndef KS_ADDED_TEXT
#error "define KS_ADDED_TEXT(name, index, english) before including texts/added_text_list.h"
#endif

// Shared table editors (block 1100, after the grid's own 1100 to 1105).
KS_ADDED_TEXT(Rows_After_Empty_Row, 1106, "Rows after row ")  // + N
KS_ADDED_TEXT(Hold_Data_Not_Saved, 1107,
              " hold data but will not be saved, because that row is empty. Save anyway?")
// A pasted block or a typed list entry that a column refuses: lead + row +
// Refused_Column + header + reason (+ the refused text or the length limit).
KS_ADDED_TEXT(Paste_Refused_Row, 1108, "Nothing was pasted. Row ")
KS_ADDED_TEXT(Refused_Column, 1109, ", column ")
KS_ADDED_TEXT(Not_A_List_Item, 1110, ": not an item of the list: ")                      // + text
KS_ADDED_TEXT(Only_Yes_No, 1111, ": only Y or N fits this column: ")                     // + text
KS_ADDED_TEXT(Too_Long_For_Column, 1112, ": longer than the column's maximum length: ")  // + N
KS_ADDED_TEXT(Block_Does_Not_Fit, 1113, ": the copied block does not fit into the table from this cell")
KS_ADDED_TEXT(Entry_Refused_Row, 1114, "Typed entry not taken, the cell keeps its value. Row ")

KS_ADDED_TEXT(
    Discard_Changes, 1115,
    "The table has changes that were not saved. Close and discard them?")  // Esc or close with changes
KS_ADDED_TEXT(Last_Row_Dropped_1, 1116, "Row ")  // Insert Row on a full table: "Row " + N
KS_ADDED_TEXT(Last_Row_Dropped_2, 1117,
              " holds data and will drop out of the table if a row is inserted. Insert anyway?")

// Grid menu, CSV files and ETS exports (block 1100, 1130 on).
KS_ADDED_TEXT(Menu_Copy, 1130, "Copy")                                 // grid menu
KS_ADDED_TEXT(Menu_Paste, 1131, "Paste")                               // grid menu
KS_ADDED_TEXT(Menu_Export_Csv, 1132, "Export CSV...")                  // grid menu
KS_ADDED_TEXT(Menu_Import_Csv, 1133, "Import CSV...")                  // grid menu
KS_ADDED_TEXT(Menu_Import_Ets, 1134, "Import ETS group addresses...")  // grid menu of the KNX dialog
KS_ADDED_TEXT(Csv_Files, 1135, "CSV files (*.csv *.txt)")              // file dialog filter
KS_ADDED_TEXT(Import_Replace_Question, 1136,
              "Replace the rows of the list with the imported rows, or append them after the last filled "
              "row?")                                           // Replace, Append or Cancel
KS_ADDED_TEXT(Nothing_Imported, 1137, "Nothing was imported:")  // then one fault a line
KS_ADDED_TEXT(Csv_Row, 1138, "CSV row ")                        // + N, the file's row (header = 1)
KS_ADDED_TEXT(Table_Row, 1139, "Table row ")                    // + N, a row already in the table
KS_ADDED_TEXT(Unknown_Columns, 1140, "Columns this table does not know, ignored: ")  // + names
KS_ADDED_TEXT(Missing_Columns, 1141,
              "Columns missing from the file, given the table's reset value: ")  // + names
KS_ADDED_TEXT(Rows_Do_Not_Fit, 1142, "Rows that do not fit in the table: ")      // + N
KS_ADDED_TEXT(Table_Holds, 1143, ", the table holds ")                           // + N + Rows_Word
KS_ADDED_TEXT(Rows_Word, 1144, " rows")
KS_ADDED_TEXT(No_Header_Row, 1145, "The file has no header row of column names")
KS_ADDED_TEXT(Key_Empty, 1146, ": empty, but an empty value here ends the list")
KS_ADDED_TEXT(Rows_Imported, 1147, "Rows imported: ")  // + N
// An appended import of rows the list holds already: the offer to leave
// them out, and the summary's count of those left out.
KS_ADDED_TEXT(Skip_Equal_Rows, 225,
              "%d of the rows to import are already in the table, equal in every cell. Leave them out?")
KS_ADDED_TEXT(Equal_Rows_Skipped, 226, "Rows left out as already in the table: %d")
KS_ADDED_TEXT(Ets_Added, 1148, "Rules added from group addresses: ")                                 // + N
KS_ADDED_TEXT(Ets_Skipped, 1149, ", rows skipped (main and middle groups, incomplete addresses): ")  // + N
KS_ADDED_TEXT(Ets_Cut, 1150, ", names cut to the column's length: ")                                 // + N
KS_ADDED_TEXT(
    Ets_Complete, 1151,
    "Complete the source address, the position and the other empty fields of the new rules before OK.")
KS_ADDED_TEXT(Ets_Not_An_Export, 1152, "Not an ETS group-address export: no Address column")
KS_ADDED_TEXT(File_Not_Read, 1153, "The file cannot be read: ")  // + path
KS_ADDED_TEXT(Ets_Row, 1154, "ETS row ")                         // + N, the export's row (header = 1)
KS_ADDED_TEXT(More_Faults, 1155, "Faults not shown: ")           // + N

// Table editors II (block 1100): undo and redo, the import question, the
// rows a save would drop, ETS doubles and the find bar.
KS_ADDED_TEXT(Menu_Undo, 1119, "Undo")          // + the action's name
KS_ADDED_TEXT(Menu_Redo, 1120, "Redo")          // + the action's name
KS_ADDED_TEXT(Undo_Edit, 1121, "Edit of row ")  // + row + Refused_Column + header
KS_ADDED_TEXT(Undo_Paste, 1122, "Paste of ")    // + rows + Undo_By + columns + Undo_Cells
KS_ADDED_TEXT(Undo_By, 1123, " x ")
KS_ADDED_TEXT(Undo_Cells, 1124, " cells")
KS_ADDED_TEXT(Undo_Clear, 1125, "Delete of ")  // + N + Undo_Cells
KS_ADDED_TEXT(Import_Replace, 1127, "Replace")
KS_ADDED_TEXT(Import_Append, 1128, "Append")
KS_ADDED_TEXT(Delete_Rows_Question, 1129, "Are you sure to delete the selected rows? Rows: ")  // + N
// "Row " (1116) + N + Has_No + header, then Dropped_It_And + M +
// Rows_After_Dropped (or Row_After_Dropped for one), Dropped_The + M + ...
// when the empty row holds nothing else, or Dropped_It when no row after
// it holds data.
KS_ADDED_TEXT(Has_No, 1156, " has no ")
KS_ADDED_TEXT(Dropped_It_And, 1157, ": it and the ")
KS_ADDED_TEXT(Rows_After_Dropped, 1158, " rows after it that hold data will not be saved. Save anyway?")
KS_ADDED_TEXT(Dropped_It, 1159, ": it will not be saved. Save anyway?")
KS_ADDED_TEXT(Dropped_The, 1160, ": the ")
KS_ADDED_TEXT(Row_After_Dropped, 1161, " row after it that holds data will not be saved. Save anyway?")
KS_ADDED_TEXT(Ets_Doubles_Skipped, 1162,
              ", group addresses already in the table as destination addresses, skipped: ")  // + N
KS_ADDED_TEXT(Find_Label, 1163, "Find:")
KS_ADDED_TEXT(Find_Next, 1164, "Next")
KS_ADDED_TEXT(Find_Previous, 1165, "Previous")
KS_ADDED_TEXT(Find_Not_Found, 1166, "Not found")
KS_ADDED_TEXT(Menu_Find, 1167, "Find...")

// Set Communication (block 400 to 999): Esc or close with changes.
KS_ADDED_TEXT(Discard_Settings, 956, "The settings have changes that were not saved. Close and discard them?")
// Imports refused as a whole or by cell (block 1100, 1176 on).
KS_ADDED_TEXT(Not_A_Column, 1176, "Not a column of this list: ")               // + the header cell
KS_ADDED_TEXT(Column_Twice, 1177, "A column named twice in the header row: ")  // + the header cell
KS_ADDED_TEXT(Column_Required, 1178,
              "A column that has no value to fill in is missing from the file: ")  // + the list's column name
KS_ADDED_TEXT(No_Known_Column, 1179,
              "No column of the file is a column of this list; the header row holds: ")  // + the header cells
KS_ADDED_TEXT(No_Data_Rows, 1180, "The file holds no rows to import")
KS_ADDED_TEXT(Control_Character, 1181,
              ": a control character, which the table's file cannot hold, code ")  // + its code
KS_ADDED_TEXT(More_Rows_Than_Table, 1182,
              "The file holds more rows than the table: it holds ")  // + capacity + Rows_Word
KS_ADDED_TEXT(File_Too_Large, 1183,
              "The file is larger than any table's rows can be, more bytes than ")  // + limit in bytes
KS_ADDED_TEXT(Encoding_Refused, 1184, "The file's text encoding cannot be read: ")  // + the encoding's name
KS_ADDED_TEXT(
    After_List_End, 1185,
    ": the next save would drop this row: an empty key ends the list after table row ")  // + the row whose
                                                                                         // empty key ends the
                                                                                         // list
KS_ADDED_TEXT(Not_Group_Address, 1186, ": not a KNX group address: ")                    // + the address
KS_ADDED_TEXT(Blank_After_Number, 1187, " (the text has a blank after the number)")
KS_ADDED_TEXT(Ets_Rows_Skipped, 1188, "; rows skipped: ")  // + N, after No_Data_Rows

// .xlsx workbooks in the grid menu and their imports (block 1100). A cell's
// fault: the row's place, the fault, Xlsx_In_Cell + "C7".
KS_ADDED_TEXT(Xlsx_Files, 1168, "Excel workbooks (*.xlsx)")  // file dialog filter
KS_ADDED_TEXT(Xlsx_Row, 1169, "Worksheet row ")              // + N, the sheet's row
KS_ADDED_TEXT(Xlsx_Date_Cell, 1170,
              "a date where a text belongs (format the cells as text and enter them again)")
KS_ADDED_TEXT(Xlsx_Error_Cell, 1171, "an error value instead of a text: ")  // + the error value
KS_ADDED_TEXT(Xlsx_In_Cell, 1172, ", cell ")                                // + the cell's name
KS_ADDED_TEXT(
    Xlsx_No_Result, 1173,
    "a formula whose result the file does not hold (open and save the workbook in the spreadsheet program)")
KS_ADDED_TEXT(Xlsx_Not_A_Workbook, 1174, "The file is not an .xlsx workbook")
KS_ADDED_TEXT(Xlsx_Damaged, 1175,
              "The workbook is damaged or of a kind that cannot be read, in its part ")  // + the part's name
KS_ADDED_TEXT(Table_Files, 1189, "Tables (*.xlsx *.csv *.txt)")  // file dialog filter of the import
KS_ADDED_TEXT(Xlsx_Part_Too_Large, 1192,
              "A part of the workbook unpacks to more bytes than ")  // + limit + Xlsx_In_Part
KS_ADDED_TEXT(Xlsx_In_Part, 1193, ", part ")                         // + the part's name
KS_ADDED_TEXT(Menu_Export_Table, 1194, "Export (.xlsx, CSV)...")     // grid menu
KS_ADDED_TEXT(Menu_Import_Table, 1195, "Import (.xlsx, CSV)...")     // grid menu

// Table editors, a file that could not be read whole when the dialog was
// shown (block 1100): OK asks before replacing it.
KS_ADDED_TEXT(
    Replace_Damaged_File, 1118,
    "The file could not be read whole when this window opened. Saving replaces it, and what was not read is "
    "lost. Save anyway?")

// The compiler (block 1000, compile and update). Each names the file first.
KS_ADDED_TEXT(Compile_Not_Xml, 1060,
              "Error in file %d: not a valid XML document (%d, line %d, column %d)")  // path, parser's
                                                                                      // reason, line, column
KS_ADDED_TEXT(Compile_No_Root, 1061, "Error in file %d: the document has no root element")  // path
KS_ADDED_TEXT(Compile_Empty_Document, 1062, "Error in file %d: the document is empty")      // path
KS_ADDED_TEXT(Compile_List_Missing, 1063, "Error in file %d: the list %d is missing")       // path, list
KS_ADDED_TEXT(Compile_Row_Lacks, 1064,
              "Error in file %d: row %d has no attribute %d")  // path, row, attribute
KS_ADDED_TEXT(
    Compile_Too_Many_KNX, 1065,
    "Error in file %d: %d KNX rules are enabled, but the converter holds at most %d. Disable or remove %d of "
    "them and update again.")  // path, enabled, capacity, over
KS_ADDED_TEXT(
    Compile_Too_Many_S7, 1066,
    "Error in file %d: %d S7comm requests are enabled, but the converter holds at most %d. Disable or remove "
    "%d of them and update again.")  // path, enabled, capacity, over
KS_ADDED_TEXT(
    Compile_Rows_Beyond, 1067,
    "Error in file %d: %d holds %d rows but its dialog loads only %d; the enabled ones of rows %d to %d were "
    "compiled anyway")  // path, list, rows, capacity, first, last
KS_ADDED_TEXT(
    Compile_Rows_Lacking, 1068,
    "Error in file %d: rows of %d that its dialog refuses to load for a missing attribute were compiled with "
    "the compiler's fallbacks: rows %d")  // path, list, rows
KS_ADDED_TEXT(
    Compile_Rows_Lacking_More, 1069,
    "Error in file %d: rows of %d that its dialog refuses to load for a missing attribute were compiled with "
    "the compiler's fallbacks: rows %d and %d more")  // path, list, ten rows, how many more

// Reading a project file (block 1100, table load and damage).
KS_ADDED_TEXT(File_Is_Link, 1190, "The file %d is a link to another file; it is not read")  // path
KS_ADDED_TEXT(File_Unreadable, 1191, "Cannot read file %d")                                 // path
// What makes a project file damaged when it is loaded (block 1000, beside
// the compiler's own, which reads the same files). Those within the file's
// contents follow Load_Error_In_File's "Error in file PATH: ", joined by "; ".
KS_ADDED_TEXT(Load_Error_In_File, 1045, "Error in file %d: %d")                  // path, the faults
KS_ADDED_TEXT(Load_Not_Xml, 1046, "not a valid XML document (%d at offset %d)")  // parser's reason, offset
KS_ADDED_TEXT(Load_No_List, 1047, "the first node of the document has no element %d")  // the list's element
KS_ADDED_TEXT(
    Load_Over_Capacity, 1048,
    "%d holds more than %d rows; the rows after row %d were not loaded")  // list, capacity, capacity
KS_ADDED_TEXT(Load_Row_Lacks, 1049, "row %d of %d has no attribute %d")   // row, list, attribute
KS_ADDED_TEXT(Load_Control_Character, 1050,
              "row %d of %d, attribute %d: a control character, code %d")  // row, list, attribute, code
KS_ADDED_TEXT(Load_No_Root, 1051, "the document has no root element")
KS_ADDED_TEXT(Load_Empty_Document, 1052, "the document is empty")
KS_ADDED_TEXT(Load_Cannot_Read, 1053, "Cannot read file %d: %d")  // path, the system's reason

// Where a problem lies, as the command line's validate --all names it
// (block 0): LIST + Place_Row + N + Place_Column + COLUMN.
KS_ADDED_TEXT(Place_Row, 80, " row ")
KS_ADDED_TEXT(Place_Column, 81, " column ")

// Open Configuration (block 200).
KS_ADDED_TEXT(
    Linked_Project, 208,
    "This configuration is a link to another folder and is not opened: ")  // "... is a link ...: " + name
// One copy of the program per configuration: another copy's configuration
// opened read-only or not at all, and what every save then says.
KS_ADDED_TEXT(
    Project_In_Use, 215,
    "The configuration %d is open in another copy of the program. Open it read-only (nothing can be "
    "saved), or stay without a configuration?")
KS_ADDED_TEXT(Open_Read_Only, 216, "Open read-only")
KS_ADDED_TEXT(Stay_Without, 217, "Stay without it")
KS_ADDED_TEXT(Read_Only_Label, 218, "%d (read-only)")
KS_ADDED_TEXT(
    Read_Only_Refused, 219,
    "Nothing was saved: the configuration is open read-only, because another copy of the program has "
    "it open.")
// A file changed on disk since the dialog loaded it, asked before OK saves.
KS_ADDED_TEXT(File_Changed_On_Disk, 220,
              "%d was changed on disk since this window loaded it (by another copy of the program or another "
              "tool). Overwrite it with what this window shows, or reload it and lose the changes made here?")
KS_ADDED_TEXT(Overwrite_File, 221, "Overwrite")
KS_ADDED_TEXT(Reload_File, 222, "Reload")
// The open configuration's folder deleted or moved.
KS_ADDED_TEXT(
    Project_Vanished, 223,
    "The folder of the configuration %d was deleted or moved while it was open: no configuration is "
    "open now.")
KS_ADDED_TEXT(Project_Vanished_Label, 224, "%d: folder deleted or moved")

// Device update (block 1000, after the dialog's own 1000 to 1037).
KS_ADDED_TEXT(Update_Tool_Not_Found, 1038, "The update tool was not found: ")           // + path
KS_ADDED_TEXT(Update_Tool_Not_Started, 1039, "The update tool could not be started: ")  // + path
KS_ADDED_TEXT(
    Update_Tool_Still_Running, 1040,
    "The update tool has not ended within the wait and is still running: ")  // + path, after the wait ran out
KS_ADDED_TEXT(Update_Tool_Busy, 1041,
              "The update tool started before is still running. Wait until it ends, then start the update "
              "again.")                                                         // a second start refused
KS_ADDED_TEXT(Update_Tool_Exit_Code, 1042, "The update tool ended with code ")  // + code
KS_ADDED_TEXT(Status_Checking_Device, 1043, "Checking the device at ")          // + address + " ..."
KS_ADDED_TEXT(Status_Running_Tool, 1044, "Running the update tool ")            // + tool name + " ..."
// OK of a table dialog and Update Device: the data map's warnings before
// going on (Show, Go on or Cancel; block 1300).
KS_ADDED_TEXT(Map_Warnings_Question, 1340,
              "The data map finds %d warnings: bytes filled by two requests, or rules and requests whose "
              "data nothing provides. Show them before going on?")  // the count
KS_ADDED_TEXT(Map_Warnings_Show, 1341, "Show them")
KS_ADDED_TEXT(Map_Warnings_Go_On, 1342, "Go on")
KS_ADDED_TEXT(Map_Warnings_Heading, 1343, "Warnings of the data map:")  // then one line each
KS_ADDED_TEXT(Map_Warnings_More, 1344, "... and %d more")               // the count, after the lines
// The update dialog: the address proposed and what was compiled.
KS_ADDED_TEXT(Boot_Project_Address, 1345, "Proposed: the converter's address in Set Communication")
KS_ADDED_TEXT(Boot_Last_Address, 1346, "Use the last address ")              // + address
KS_ADDED_TEXT(Boot_Project_Address_Use, 1349, "Use the project's address ")  // + address
KS_ADDED_TEXT(Boot_Compiled, 1347,
              "Compiled: %d S7 records, %d KNX records, %d data map warnings")  // the three counts
KS_ADDED_TEXT(Boot_Bank, 1348, "%d bytes, SHA-256 ")  // + digest, after "bankN.bin: "

// Device description files written by the main window's commands (block 0,
// after the window's own 0 to 60). A refused text file: lead + the
// character or byte + Text_File_In_Line + N + ": " + the line.
KS_ADDED_TEXT(
    Text_File_No_Character, 61,
    "Nothing was written: the Windows-1252 code page of the file has no character ")  // + "\"c\" (U+XXXX)"
KS_ADDED_TEXT(Text_File_In_Line, 62, ", in line ")
KS_ADDED_TEXT(Text_File_Line_Break, 63, "Nothing was written: a value holds a line break")
KS_ADDED_TEXT(
    Text_File_Not_Text, 64,
    "Nothing was written: a name holds a byte that is not a character: 0x")  // + two hexadecimal digits

// The data map of the S7 and KNX tables (block 1400, the KNX dialog's, after
// its own texts to 1466). A finding: Map_Warning_Row + N + one of the three
// forms below.
KS_ADDED_TEXT(Map_Warning_Row, 1467, "Warning row ")                                         // + N
KS_ADDED_TEXT(Map_Read_Plc, 1468, "!! [S7comm Read] PLC ")                                   // + PLC address
KS_ADDED_TEXT(Map_Same_Bits_As_Row, 1469, " fills the same bits of the data array as row ")  // + N
KS_ADDED_TEXT(Map_Open_Plc, 1470, " (PLC ")                                                  // + PLC address
KS_ADDED_TEXT(Map_From_Position, 1471, ") from position ")                                   // + position
KS_ADDED_TEXT(Map_Later_Overwrites, 1472, ": the later poll overwrites the earlier")
KS_ADDED_TEXT(Map_Knx_Destination, 1473, "!! [KNX in Write] Destination ")  // + destination address
KS_ADDED_TEXT(Map_Uses_Position, 1474, " uses position ")                   // + position
KS_ADDED_TEXT(Map_No_S7_Request, 1475, " of the data array, which no S7comm request reads or writes")
KS_ADDED_TEXT(Map_Write_Plc, 1476, "!! [S7comm Write] PLC ")  // + PLC address
KS_ADDED_TEXT(Map_Sends_Position, 1477, " sends position ")   // + position
KS_ADDED_TEXT(Map_No_Knx_Rule, 1478, " of the data array, which no KNX rule uses")
// The "Data map" window, opened from the grid menu of the S7 and KNX dialogs.
KS_ADDED_TEXT(Map_Menu, 1479, "Data map...")
KS_ADDED_TEXT(Map_Title, 1480, "Data map")
// The legend, in the order of Byte_Kind (Map_Legend_Unused + the kind).
KS_ADDED_TEXT(Map_Legend_Unused, 1481, "Unused")
KS_ADDED_TEXT(Map_Legend_S7_Read, 1482, "S7comm Read")
KS_ADDED_TEXT(Map_Legend_S7_Write, 1483, "S7comm Write")
KS_ADDED_TEXT(Map_Legend_KNX, 1484, "KNX")
KS_ADDED_TEXT(Map_Legend_Several, 1485, "Several")
KS_ADDED_TEXT(Map_Legend_Conflict, 1486, "Conflict")
KS_ADDED_TEXT(Map_Position, 1487, "Position ")  // + N
KS_ADDED_TEXT(Map_Row, 1488, " row ")           // list caption + " row " + N
// A row that repeats an earlier one (Map_Warning_Row + N + the list's
// prefix + the PLC address or destination + Map_Repeats_Row + N + one of
// the two endings), and OK's question about such rows.
KS_ADDED_TEXT(Map_Repeats_Row, 209, " repeats row ")  // + N
KS_ADDED_TEXT(Map_Same_Service, 210, " with the same service")
KS_ADDED_TEXT(Map_Same_Place, 211, ": the same PLC, area and position")
KS_ADDED_TEXT(Duplicates_Found, 212, "Rows that repeat another row:")
KS_ADDED_TEXT(Duplicates_More, 213, "... and %d more")
// The data map window's filter, hover and picture files (block 322).
KS_ADDED_TEXT(Map_Show, 322, "Show:")  // before the lists' check boxes
KS_ADDED_TEXT(Map_Save_Picture, 323, "Save picture...")
KS_ADDED_TEXT(Map_Bit, 324, ", bit ")    // a use's row + ", bit " + N (of the byte hovered)
KS_ADDED_TEXT(Map_Bits, 325, ", bits ")  // + first-last
KS_ADDED_TEXT(Map_Png_Filter, 326, "PNG picture (*.png)")
KS_ADDED_TEXT(Map_Svg_Filter, 327, "SVG picture (*.svg)")
KS_ADDED_TEXT(Map_Not_Saved, 328, "The picture could not be saved: ")  // + why
KS_ADDED_TEXT(Undo_Cell, 329, " cell")                                 // Delete of 1 + " cell"
// ETS group-address exports: what the summary adds when a column is missing,
// the file dialog's filter, and the XML form's refusals and row label.
KS_ADDED_TEXT(Ets_No_Name_Column, 1489, ", no name column, so the mnemonics are left empty")
KS_ADDED_TEXT(Ets_No_Dpt_Column, 1490, ", no DatapointType column, so Length and Bit_Mode are left empty")
KS_ADDED_TEXT(Ets_Files, 1491, "ETS group-address exports (*.csv *.xml *.txt)")  // file dialog filter
KS_ADDED_TEXT(Ets_Not_An_Xml_Export, 1492, "Not an ETS group-address export: no GroupAddress-Export element")
KS_ADDED_TEXT(Ets_Xml_Not_Read, 1493,
              "The ETS group-address export is not well-formed XML: ")  // + the parser's message
KS_ADDED_TEXT(Ets_Ranges_Skipped, 1494,
              ", group ranges and incomplete addresses skipped: ")  // + N, in place of Ets_Skipped for XML
KS_ADDED_TEXT(Ets_Line, 1495, "ETS line ")                          // + N, the line of an XML export

// The SNMP editor (block 2200, after its own texts to 2286): a description
// that is the name of a node of the MIB files.
KS_ADDED_TEXT(
    Snmp_Read_Mib_Node, 2287,
    "!! [SNMP Read] Description must not be the name of a node of the MIB file: ")  // + the description
KS_ADDED_TEXT(
    Snmp_Write_Mib_Node, 2288,
    "!! [SNMP Write] Description must not be the name of a node of the MIB file: ")  // + the description

// Refusals of the device description files (block 2700, after the OPC UA
// editor's texts to 2730). A place: Desc_Row + N + Desc_Of + list +
// Desc_Column + attribute.
KS_ADDED_TEXT(Desc_Row, 2731, "Row ")
KS_ADDED_TEXT(Desc_Of, 2732, " of ")
KS_ADDED_TEXT(Desc_Column, 2733, ", column ")
KS_ADDED_TEXT(Desc_Element, 2734, "Element ")                   // + element name
KS_ADDED_TEXT(Desc_Project_Name, 2735, "The project\'s name ")  // + the name
KS_ADDED_TEXT(Ede_Separator_In_Text, 2736,
              ": the character \";\" separates the fields of the EDE table and cannot stand in a text")
KS_ADDED_TEXT(
    Mib_Not_A_Name, 2737,
    ": not a name a MIB object can have (a lower-case letter, then letters and digits): ")  // + the
                                                                                            // description
KS_ADDED_TEXT(Mib_Node_Name, 2738, ": the name of a node of the MIB file: ")  // + the description
KS_ADDED_TEXT(
    Mib_Name_Twice, 2739,
    ": a MIB object name given twice (letter case ignored): ")  // + the name + Mib_As_In + the other place
KS_ADDED_TEXT(Mib_As_In, 2740, ", as in ")
KS_ADDED_TEXT(Eds_Same_Object, 2741,
              ": the same object (Index and SubIndex) with another NByte than ")  // + the other place
// Whole refusals, filled at their %d in order.
KS_ADDED_TEXT(
    Ede_Formula_Cell, 2761,
    "row %d of %d, column %d: \"%d\" begins as a spreadsheet formula does (= + - @), which the EDE table "
    "cannot hold")  // row, list, column, the cell
KS_ADDED_TEXT(Eds_Not_In_Range, 2762,
              "row %d of %d: %d \"%d\" is not a number from %d to %d")  // row, list, attribute, the text,
                                                                        // lowest, highest
KS_ADDED_TEXT(Gsd_Size_Refused, 2763,
              "%d holds \"%d\": the number of bytes must be a number from 0 to %d")  // element, its text, the
                                                                                     // largest size
KS_ADDED_TEXT(
    Mib_Quote_Refused, 2764,
    "row %d of %d, column Description: a quote (\") cannot stand in a MIB description")  // row, list

// Imports (block 2700, after the description refusals): a KNX address that
// no device can have, in a rule enabled or not.
KS_ADDED_TEXT(Not_Individual_Address, 2742, ": not a KNX individual address: ")  // + the address

// The commissioning report (block 1000, the update dialog's, after its own
// texts to 1089): its button and headings.
KS_ADDED_TEXT(Report_Save, 1090, "Save report...")
KS_ADDED_TEXT(Report_Title, 1091, "Commissioning report")
KS_ADDED_TEXT(Report_Project, 1092, "Project")
KS_ADDED_TEXT(Report_Date, 1093, "Date")
KS_ADDED_TEXT(Report_Version, 1094, "Program version")
KS_ADDED_TEXT(Report_Settings, 1095, "Communication settings")
KS_ADDED_TEXT(Report_Banks, 1096, "Compiled banks")
KS_ADDED_TEXT(Report_Size, 1097, "Size (bytes)")
KS_ADDED_TEXT(Report_Findings, 1098, "Findings")
KS_ADDED_TEXT(Report_Files, 1099, "HTML files (*.html)")    // file dialog filter
KS_ADDED_TEXT(Report_Pdf_Files, 1070, "PDF files (*.pdf)")  // file dialog filter
// What changed since an earlier version of the project, named in the report
// (block 1000, 1070 on, and block 1100, 1196 on).
KS_ADDED_TEXT(Report_Changes_Since, 1071, "Changes since")  // + the earlier folder's name
KS_ADDED_TEXT(Report_No_Changes, 1072, "No changes: both versions hold the same settings and rows.")
KS_ADDED_TEXT(Report_Changed, 1073, "changed")
KS_ADDED_TEXT(Report_Added, 1074, "added")
KS_ADDED_TEXT(Report_Removed, 1075, "removed")
KS_ADDED_TEXT(Report_Only_Here, 1076,
              "only in this version (the earlier one reads the defaults)")  // a file only this version has
KS_ADDED_TEXT(
    Report_Only_Earlier, 1077,
    "only in the earlier version (this one reads the defaults)")  // a file only the earlier version has
KS_ADDED_TEXT(Report_Before, 1078, "Before")
KS_ADDED_TEXT(Report_Now, 1079, "Now")
KS_ADDED_TEXT(Report_Not_Utf8, 1561,
              "%d texts in the project's files hold bytes that are not UTF-8 (a file saved in another "
              "encoding?); this report shows those bytes as %d: %d")  // the count, U+FFFD, the places
KS_ADDED_TEXT(Report_Compare_Question, 1196,
              "List in the report what changed since an earlier version of the project?")
KS_ADDED_TEXT(Report_Compare_Folder, 1197, "Earlier version of the project")  // folder dialog caption
KS_ADDED_TEXT(Report_Change, 1198, "Change")
KS_ADDED_TEXT(Report_Column, 1199, "Column")
// The report's title block, signatures and the choice of its sections (in
// the blanks of block 100).
KS_ADDED_TEXT(Report_Customer, 111, "Customer")
KS_ADDED_TEXT(Report_Site, 112, "Site")
KS_ADDED_TEXT(Report_Engineer, 113, "Engineer")
KS_ADDED_TEXT(Report_Signatures, 114, "Signatures")
KS_ADDED_TEXT(Report_Date_Signature, 115, "Date and signature:")  // + a line to sign on
KS_ADDED_TEXT(Report_Yes, 116, "Yes")                             // a ticked setting
KS_ADDED_TEXT(Report_No, 117, "No")                               // a setting not ticked
KS_ADDED_TEXT(Report_Sections, 118, "Sections")
KS_ADDED_TEXT(Report_Section_Changes, 119, "Changes since an earlier version")
KS_ADDED_TEXT(Report_Open_Question, 120, "The report is saved. Open it now?")
KS_ADDED_TEXT(Report_Title_Block, 121, "Title block")
// Why a report was not made (the earlier version named is no folder), and
// its page not turned into a PDF (never: the page is the program's own).
KS_ADDED_TEXT(Report_Not_A_Folder, 140, "\"%d\" is not a folder")  // the earlier version's path
KS_ADDED_TEXT(Report_Not_Read_Back, 141, "the report page could not be read back")
// Why the compiled banks were not written, and what a failed write left of
// the pair (after the system's reason).
KS_ADDED_TEXT(Bin_Image_Incomplete, 142, "The configuration image is incomplete; no bank file was written")
KS_ADDED_TEXT(Bin_Folder_Missing, 143, "The folder %d does not exist; no bank file was written")
KS_ADDED_TEXT(Bin_Folder_Not_Made, 144, "Cannot create the folder %d")  // + ": " and the system's reason
KS_ADDED_TEXT(Bank_Not_Replaced, 145, "Cannot replace file %d: %d")     // the bank, the system's reason
KS_ADDED_TEXT(Bank_Pair_Unchanged, 146, "; no bank file was changed")
KS_ADDED_TEXT(Bank_Pair_Maybe_Mixed, 147,
              "; the bank files may not belong together (an earlier compile was interrupted)")
KS_ADDED_TEXT(Bank_Pair_Mixed, 148, "; the bank files do not belong together: compile again")

// The user manual, opened by F1 in every window (block 400 to 999, after
// Set Communication's own texts).
KS_ADDED_TEXT(
    Manual_Missing, 957,
    "The user manual was not found. It belongs in the folder manual beside the program: ")  // + the page's
                                                                                            // path
KS_ADDED_TEXT(Manual_No_Browser, 958,
              "The web browser could not be started to show the manual: ")  // + the page's address

// Outputs, workbooks and ETS files (block 1546-1599).
KS_ADDED_TEXT(
    Ede_Names_Clash, 1546,
    "BACnet wants each object name once in a device, but with names cut to %d characters %d. Turn on the "
    "long names (BACnet_Desc_Chars_Limit) or shorten the mnemonics; no EDE file was written")  // the length,
                                                                                               // the names
                                                                                               // with their
                                                                                               // rows
KS_ADDED_TEXT(Ede_Name_Given_By, 1547, "\"%d\" is the name of %d")       // the name, its rows
KS_ADDED_TEXT(Ede_Names_More, 1548, " (and %d more names given twice)")  // the count
KS_ADDED_TEXT(
    Xlsx_Duplicate_Part, 1549,
    "The workbook holds two parts of one name, and programs differ in which of them they read; it is not "
    "read: part ")  // + the part
KS_ADDED_TEXT(Xlsx_No_Visible_Sheet, 1550, "The workbook has no visible sheet; hidden sheets are not read")
KS_ADDED_TEXT(Xlsx_Control_Cell, 1551,
              "a control character (or a reference to one, such as &#0;), which the table's file cannot hold")
KS_ADDED_TEXT(Xlsx_Not_Utf8_Cell, 1552, "bytes that are not UTF-8 text")
KS_ADDED_TEXT(Xlsx_Sheet_Read, 1553, "sheet read: ")  // + the sheet name
KS_ADDED_TEXT(Ets_Malformed_Skipped, 1554, ", malformed addresses skipped (listed below): ")  // + N
KS_ADDED_TEXT(
    Ets_Malformed, 1555,
    ": not a group address (main/middle/sub, main/sub or a number up to 65535), skipped: ")  // after
                                                                                             // Ets_Row/Ets_Line
                                                                                             // + N; + the
                                                                                             // address
KS_ADDED_TEXT(Ets_Malformed_More, 1556, "... and %d more malformed addresses")      // the count
KS_ADDED_TEXT(Ets_Left_Out, 1557, ", group addresses outside the chosen groups: ")  // + N
KS_ADDED_TEXT(
    Ets_Too_Many, 1558,
    "The file holds %d new group addresses, but the KNX table has only %d free rows; nothing was imported. "
    "Choose the main or middle groups to take")  // new addresses, free rows
// The ETS import window (block 1300, after the dialogs' own texts up to 1324).
KS_ADDED_TEXT(Ets_Window_Desc, 1325, "Check the group addresses to add as KNX rules")
KS_ADDED_TEXT(Ets_Search, 1326, "Search addresses, names and datapoint types")  // search field's placeholder
KS_ADDED_TEXT(Ets_Col_Address, 1327, "Group address")
KS_ADDED_TEXT(Ets_Col_Name, 1328, "Name")
KS_ADDED_TEXT(Ets_Col_Dpt, 1329, "Datapoint type")
KS_ADDED_TEXT(Ets_Col_Selected, 1330, "Selected")  // a group's "checked / all"; an address's note
KS_ADDED_TEXT(Ets_In_Table, 1331, "already in the table")
KS_ADDED_TEXT(Ets_Repeated, 1332, "given earlier in the file")
KS_ADDED_TEXT(Ets_Selected_Free, 1333, "%d selected, %d free rows")  // checked new addresses, free rows
KS_ADDED_TEXT(Ets_Selected_Too_Many, 1334,
              "%d selected, but only %d free rows: uncheck some")  // checked new addresses, free rows
KS_ADDED_TEXT(Ets_Import_Button, 1335, "Import")
KS_ADDED_TEXT(Ets_Import_Hint, 1336, "Add the checked group addresses as KNX rules after the last filled row")
KS_ADDED_TEXT(Ets_Cancel_Hint, 1337, "Close without importing anything")
KS_ADDED_TEXT(Faults_More, 1559, "... and %d more faults of this kind in this column")  // the count

// The KNX bus online: the tunnel's messages, the group monitor and the
// rule check (blocks 2500 and 2600, 2561 to 2599 and 2660 to 2699).
KS_ADDED_TEXT(Knx_No_Socket, 2660, "Cannot open a network socket for KNXnet/IP: ")
KS_ADDED_TEXT(Knx_Refused, 2661, "The KNXnet/IP interface %d refused the tunnel connection (status %d).")
KS_ADDED_TEXT(Knx_No_Answer, 2662, "No KNXnet/IP interface answers at %d.")
KS_ADDED_TEXT(Knx_Lost_Ack, 2663,
              "The connection to the KNXnet/IP interface %d was lost: a telegram was not acknowledged.")
KS_ADDED_TEXT(Knx_Lost_Heartbeat, 2664,
              "The connection to the KNXnet/IP interface %d was lost: the interface no longer answers.")
KS_ADDED_TEXT(Knx_Closed_By_Server, 2665, "The KNXnet/IP interface %d ended the connection.")
KS_ADDED_TEXT(Knx_Bad_Interface, 2666,
              "Not an interface address: \"%d\". Type IP or IP:PORT, for example 192.168.1.10:3671.")
KS_ADDED_TEXT(Knx_Send_Failed, 2667, "Cannot send to the KNXnet/IP interface %d: %d")
KS_ADDED_TEXT(Check_Answered, 2668, "answered")
KS_ADDED_TEXT(Check_No_Answer, 2669, "no answer")
KS_ADDED_TEXT(Check_Conflict, 2670, "conflict")
KS_ADDED_TEXT(Check_Answered_By, 2671, "answered by %d")
KS_ADDED_TEXT(Check_Answered_By_Converter, 2672, "answered by the converter itself (%d)")
KS_ADDED_TEXT(
    Check_Conflict_Note, 2673,
    "%d answers reads of this address, which the converter will answer itself: fix this before commissioning")
KS_ADDED_TEXT(Check_None_Expected, 2674, "no other device answers; the converter will answer this address")
KS_ADDED_TEXT(Check_None_Missing, 2675,
              "no device answers; the converter reads this address, so a device must answer it")
KS_ADDED_TEXT(Check_Not_Decoded, 2676, "; the data do not fit the rule's length and format")
KS_ADDED_TEXT(Monitor_Title, 2677, "KNX group monitor")
KS_ADDED_TEXT(Monitor_Menu, 2678, "Monitor bus")
KS_ADDED_TEXT(Monitor_Hint, 1562,
              "Watch the KNX bus: its telegrams read by the project's KNX rules (over the KNX access table)")
KS_ADDED_TEXT(Check_Menu, 2679, "Check rules online")
KS_ADDED_TEXT(Interface_Label, 2680, "KNXnet/IP interface:")
KS_ADDED_TEXT(Btn_Search, 2681, "Search")
KS_ADDED_TEXT(Btn_Connect, 2682, "Connect")
KS_ADDED_TEXT(Btn_Disconnect, 2683, "Disconnect")
KS_ADDED_TEXT(Only_Project, 2684, "Only this project's addresses")
KS_ADDED_TEXT(Btn_Pause, 2685, "Pause")
KS_ADDED_TEXT(Btn_Clear, 2686, "Clear")
KS_ADDED_TEXT(Btn_Export, 2687, "Export...")
KS_ADDED_TEXT(Col_Time, 2688, "Time")
KS_ADDED_TEXT(Col_Source, 2689, "Source")
KS_ADDED_TEXT(Col_Destination, 2690, "Destination")
KS_ADDED_TEXT(Col_Service, 2691, "Service")
KS_ADDED_TEXT(Col_Data, 2692, "Data")
KS_ADDED_TEXT(Col_Value, 2693, "Value")
KS_ADDED_TEXT(Col_Row, 2694, "Row")
KS_ADDED_TEXT(Status_Connected, 2696, "Connected to %d as %d.")
KS_ADDED_TEXT(Status_Connecting, 2697, "Connecting to %d...")
KS_ADDED_TEXT(Status_Disconnected, 2698, "Not connected.")
KS_ADDED_TEXT(Search_None, 2699, "No KNXnet/IP interface answered the search.")
KS_ADDED_TEXT(Knx_Check_Title, 2561, "KNX rules online")
KS_ADDED_TEXT(Btn_Check, 2562, "Check")
KS_ADDED_TEXT(Btn_Check_Again, 2563, "Check again")
KS_ADDED_TEXT(Btn_Cancel_Check, 2564, "Cancel")
KS_ADDED_TEXT(Timeout_Label, 2565, "Wait for answers (ms):")
KS_ADDED_TEXT(Col_Status, 2566, "Status")
KS_ADDED_TEXT(Col_Message, 2567, "Message")
KS_ADDED_TEXT(Knx_Check_Progress, 2568, "%d of %d rules checked")
KS_ADDED_TEXT(Check_Summary, 2569, "Checked: %d answered, %d without answer, %d conflicts.")
KS_ADDED_TEXT(Check_Summary_Not_Checked, 1560, " Not checked: %d.")
KS_ADDED_TEXT(Knx_Check_Cancelled, 2570, "Check cancelled.")
KS_ADDED_TEXT(Nothing_To_Check, 2571, "No enabled rule has a group address as destination.")
KS_ADDED_TEXT(Search_Found, 2572, "Interfaces found: %d")
KS_ADDED_TEXT(Monitor_Count, 2573, "Telegrams: %d shown, %d received (the newest %d are kept).")
KS_ADDED_TEXT(Btn_Close, 2574, "Close")
KS_ADDED_TEXT(Service_Read, 2575, "read")
KS_ADDED_TEXT(Service_Response, 2576, "response")
KS_ADDED_TEXT(Service_Write, 2577, "write")
KS_ADDED_TEXT(Service_Other, 2578, "other")
KS_ADDED_TEXT(Searching, 2579, "Searching for KNXnet/IP interfaces...")
KS_ADDED_TEXT(Check_Several, 2580, " (%d devices answered)")
KS_ADDED_TEXT(Monitor_Files, 2581, "Telegram lists (*.xlsx *.csv)")
KS_ADDED_TEXT(Check_Only_Reads, 2583,
              "Sends one group read per destination address; nothing is written to the bus.")

// The online check of the S7 table (block 2600, 2609 on): the command, its
// results window, the result words and the diagnoses.
KS_ADDED_TEXT(Check_Online, 2609, "Check online")
KS_ADDED_TEXT(
    Check_Online_Hint, 2610,
    "Read every enabled row once from its PLC, as the grid holds it (nothing is written to the PLC)")
KS_ADDED_TEXT(Check_Title, 2611, "Online check of the S7 table")
KS_ADDED_TEXT(Check_Col_List, 2612, "List")
KS_ADDED_TEXT(Check_Col_Row, 2613, "Row")
KS_ADDED_TEXT(Check_Col_Plc, 2614, "PLC")
KS_ADDED_TEXT(Check_Col_Address, 2615, "Address")
KS_ADDED_TEXT(Check_Col_Result, 2616, "Result")
KS_ADDED_TEXT(Check_Col_Value, 2617, "Value")
KS_ADDED_TEXT(Check_Col_Stored, 2618, "Stored as")
KS_ADDED_TEXT(Check_Col_Message, 2619, "Diagnosis")
KS_ADDED_TEXT(Check_Again, 2620, "Check again")
KS_ADDED_TEXT(Check_Copy, 2621, "Copy")
KS_ADDED_TEXT(Check_Export, 2622, "Export...")
KS_ADDED_TEXT(Check_Progress, 2623, "Rows checked: ")
KS_ADDED_TEXT(Check_Cancelled, 2624, "Cancelled: the rows not read yet are marked so.")
KS_ADDED_TEXT(Status_Ok, 2625, "OK")
KS_ADDED_TEXT(Status_Unreachable, 2626, "Not reachable")
KS_ADDED_TEXT(Status_Refused, 2627, "Refused")
KS_ADDED_TEXT(Status_Access_Denied, 2628, "Access denied")
KS_ADDED_TEXT(Status_No_Block, 2629, "No such block")
KS_ADDED_TEXT(Status_Out_Of_Range, 2630, "Out of range")
KS_ADDED_TEXT(Status_Bad_Type, 2631, "Bad type")
KS_ADDED_TEXT(Status_Timeout, 2632, "Timeout")
KS_ADDED_TEXT(Status_Not_Checked, 2633, "Not checked")
KS_ADDED_TEXT(Diag_No_Answer, 2634,
              "The PLC does not answer at this address: check PLC Address, the cable and that the PLC is on.")
KS_ADDED_TEXT(Diag_Port_Closed, 2635,
              "The PLC answers, but its port is closed: check PLC Port (S7comm uses 102).")
KS_ADDED_TEXT(Diag_Ping_But_Port_Silent, 2636,
              "The PLC answers a ping, but not on its port: check PLC Port and any firewall between.")
KS_ADDED_TEXT(
    Diag_Rack_Slot_Refused, 2637,
    "The PLC refused the connection for this rack and slot: check Rack and Slot against the hardware "
    "configuration (S7-1200/1500: rack 0, slot 1 or 0; S7-300: slot 2).")
KS_ADDED_TEXT(
    Diag_Tsap_Refused, 2638,
    "The PLC refused the connection for this TSAP: set up a server connection in the PLC with its TSAP 02.00 "
    "and the partner's 01.00 (LOGO!), or 10.01 and 10.00 (S7-200).")
KS_ADDED_TEXT(
    Diag_Put_Get, 2639,
    "The CPU refuses the read (function not permitted): tick \"Permit access with PUT/GET communication from "
    "remote partner\" in the CPU's Protection & Security settings and download the hardware configuration "
    "again.")
KS_ADDED_TEXT(
    Diag_Protection, 2640,
    "The CPU's protection level refuses the read: lower the protection level or give read access without "
    "password in the hardware configuration, then download it again.")
KS_ADDED_TEXT(Diag_No_Block, 2641,
              "The data block does not exist in the PLC: check DB Number or download the block.")
KS_ADDED_TEXT(
    Diag_Out_Of_Range, 2642,
    "The address lies beyond the end of the area or block: check PLC Add and Data Type against the block's "
    "length.")
KS_ADDED_TEXT(
    Diag_Optimized, 2643,
    "The data block answers as optimized: switch off \"Optimized block access\" in its properties and "
    "download it again.")
KS_ADDED_TEXT(Diag_Bad_Type, 2644,
              "The PLC cannot give this data type or bit from here: check Data Type, PLC Bit and PLC Area.")
KS_ADDED_TEXT(Diag_Read_Timeout, 2645, "The PLC did not answer the read in time.")
KS_ADDED_TEXT(Diag_Connect_Timeout, 2646, "The PLC did not answer the connection request in time.")
KS_ADDED_TEXT(Diag_Bad_Address, 2647, "PLC Address or PLC Port is not valid: ")
KS_ADDED_TEXT(Diag_Too_Many_Connections, 2648,
              "The converter keeps at most 10 PLC connections: this row's PLC would be the 11th.")
KS_ADDED_TEXT(
    Diag_Not_Data, 2649,
    "This names no data the PLC can give: choose DB as Data Identifier, or one of the areas P, I, Q, M.")
KS_ADDED_TEXT(Diag_Plc_Error, 2650, "The PLC refused the read with an error the check does not know: ")
KS_ADDED_TEXT(Diag_Connection_Lost, 2651, "The PLC closed the connection during the read.")
KS_ADDED_TEXT(Diag_Cancelled, 2652, "The check was cancelled before this row was read.")
KS_ADDED_TEXT(Diag_Bad_Field, 2653, "This column does not hold a value the PLC can take: ")
KS_ADDED_TEXT(Check_Done_Ok, 2654, "Done. Rows OK: ")
KS_ADDED_TEXT(Check_Done_Faults, 2655, ", rows with a diagnosis: ")
KS_ADDED_TEXT(Check_Nothing, 2656, "No enabled row with a PLC address to check.")

// Unsaved edits kept in recovery files, and the configuration last sent to
// the device (block 1600, after the TLS editor's own texts to 1621).
KS_ADDED_TEXT(
    Recovery_Question, 1622,
    "Unsaved changes of %d were found: the program ended before they were saved. Restore them?")  // the date
                                                                                                  // and time
KS_ADDED_TEXT(
    Recovery_Outdated, 1623,
    "Unsaved changes of %d were found, but the file was saved again after they were made. They were not "
    "applied; they were kept as %d")  // the date and time, where the file was kept
KS_ADDED_TEXT(
    Recovery_Unreadable, 1624,
    "Unsaved changes were found that this version of the program cannot read (%d). They were not applied; "
    "they were kept as %d")                                                    // why, where the file was kept
KS_ADDED_TEXT(Recovery_Undo, 1625, "Restore of unsaved changes")               // the undo step of a restore
KS_ADDED_TEXT(Last_Update, 1626, "Device last updated from this project: %d")  // the date and time
KS_ADDED_TEXT(Changed_Since_Update, 1627, "changed since the last update")
KS_ADDED_TEXT(Unchanged_Since_Update, 1628, "unchanged since the last update")
KS_ADDED_TEXT(Report_Compare_Sent, 1629,
              "Compare with the configuration last sent to the device (%d)? No: choose another version of "
              "the project.")  // the date and time
KS_ADDED_TEXT(
    Sent_Not_Kept, 1630,
    "The device was updated, but the copy of what was sent to it could not be kept: ")  // + the error
// Why a recovery file is set aside, said inside Recovery_Unreadable.
KS_ADDED_TEXT(Recovery_Not_Recovery, 1631, "not a recovery file")
KS_ADDED_TEXT(Recovery_Incomplete, 1632, "the file is incomplete")
KS_ADDED_TEXT(Recovery_Damaged, 1633, "the file is damaged")
KS_ADDED_TEXT(Recovery_Format, 1634, "written in format %d, which this version does not read")  // the number
KS_ADDED_TEXT(Recovery_Damaged_Or_Incomplete, 1635, "the file is damaged or incomplete")
KS_ADDED_TEXT(Recovery_Does_Not_Fit, 1636, "its lists do not fit this dialog")
