// Every text this program adds to the table, each once and whole: its name,
// its index (one that the original table leaves blank, in the block of the
// dialog that shows it), its English default and its German and Italian
// translations. added_texts.h makes the names of it, default_texts.cpp the
// defaults; the build writes the language files from it and from
// translations/texts.tsv (the original table's translations). A text left
// untranslated does not build. Included with
// KS_ADDED_TEXT(name, index, english, german, italian) defined, so it has no
// include guard.
#ifndef KS_ADDED_TEXT
#error "define KS_ADDED_TEXT(name, index, english, german, italian) before including texts/added_text_list.h"
#endif

// Shared table editors (block 1100, after the grid's own 1100 to 1105).
// + N
KS_ADDED_TEXT(Rows_After_Empty_Row, 1106, "Rows after row ", "Zeilen nach Zeile ", "Le righe dopo la riga ")
KS_ADDED_TEXT(
    Hold_Data_Not_Saved, 1107, " hold data but will not be saved, because that row is empty. Save anyway?",
    " enthalten Daten, werden aber nicht gespeichert, weil diese Zeile leer ist. Trotzdem speichern?",
    " contengono dati ma non saranno salvate, perché quella riga è vuota. Salvare comunque?")
// A pasted block or a typed list entry that a column refuses: lead + row +
// Refused_Column + header + reason (+ the refused text or the length limit).
KS_ADDED_TEXT(Paste_Refused_Row, 1108, "Nothing was pasted. Row ", "Nichts eingefügt. Zeile ",
              "Nulla è stato incollato. Riga ")
KS_ADDED_TEXT(Refused_Column, 1109, ", column ", ", Spalte ", ", colonna ")
// + text
KS_ADDED_TEXT(Not_A_List_Item, 1110,
              ": not an item of the list: ", ": kein Eintrag der Liste: ", ": non è una voce della lista: ")
// + text
KS_ADDED_TEXT(Only_Yes_No, 1111, ": only Y or N fits this column: ",
              ": in dieser Spalte passt nur Y oder N: ", ": in questa colonna vale solo Y o N: ")
// + N
KS_ADDED_TEXT(Too_Long_For_Column, 1112,
              ": longer than the column's maximum length: ", ": länger als die maximale Länge der Spalte: ",
              ": più lungo della lunghezza massima della colonna: ")
KS_ADDED_TEXT(Block_Does_Not_Fit, 1113, ": the copied block does not fit into the table from this cell",
              ": der kopierte Block passt ab dieser Zelle nicht in die Tabelle",
              ": il blocco copiato non entra nella tabella a partire da questa cella")
KS_ADDED_TEXT(Entry_Refused_Row, 1114, "Typed entry not taken, the cell keeps its value. Row ",
              "Eingabe nicht übernommen, die Zelle behält ihren Wert. Zeile ",
              "Valore digitato non accettato, la cella mantiene il suo valore. Riga ")

// Esc or close with changes
KS_ADDED_TEXT(Discard_Changes, 1115, "The table has changes that were not saved. Close and discard them?",
              "Die Tabelle hat ungespeicherte Änderungen. Schließen und verwerfen?",
              "La tabella ha modifiche non salvate. Chiudere e scartarle?")
// Insert Row on a full table: "Row " + N
KS_ADDED_TEXT(Last_Row_Dropped_1, 1116, "Row ", "Zeile ", "La riga ")
KS_ADDED_TEXT(Last_Row_Dropped_2, 1117,
              " holds data and will drop out of the table if a row is inserted. Insert anyway?",
              " enthält Daten und fällt aus der Tabelle, wenn eine Zeile eingefügt wird. Trotzdem einfügen?",
              " contiene dati e uscirà dalla tabella se si inserisce una riga. Inserire comunque?")

// Grid menu, CSV files and ETS exports (block 1100, 1130 on).
KS_ADDED_TEXT(Menu_Copy, 1130, "Copy", "Zellen kopieren", "Copia")                             // grid menu
KS_ADDED_TEXT(Menu_Paste, 1131, "Paste", "Zellen einfügen", "Incolla")                         // grid menu
KS_ADDED_TEXT(Menu_Export_Csv, 1132, "Export CSV...", "CSV exportieren...", "Esporta CSV...")  // grid menu
KS_ADDED_TEXT(Menu_Import_Csv, 1133, "Import CSV...", "CSV importieren...", "Importa CSV...")  // grid menu
// grid menu of the KNX dialog
KS_ADDED_TEXT(Menu_Import_Ets, 1134, "Import ETS group addresses...", "ETS-Gruppenadressen importieren...",
              "Importa indirizzi di gruppo ETS...")
// file dialog filter
KS_ADDED_TEXT(Csv_Files, 1135, "CSV files (*.csv *.txt)", "CSV-Dateien (*.csv *.txt)",
              "File CSV (*.csv *.txt)")
// Replace, Append or Cancel
KS_ADDED_TEXT(Import_Replace_Question, 1136,
              "Replace the rows of the list with the imported rows, or append them after the last filled "
              "row?",
              "Die Zeilen der Liste durch die importierten Zeilen ersetzen oder nach der letzten gefüllten "
              "Zeile anhängen?",
              "Sostituire le righe dell'elenco con le righe importate o aggiungerle dopo l'ultima riga "
              "compilata?")
// then one fault a line
KS_ADDED_TEXT(Nothing_Imported, 1137,
              "Nothing was imported:", "Nichts importiert:", "Nulla è stato importato:")
KS_ADDED_TEXT(Csv_Row, 1138, "CSV row ", "CSV-Zeile ", "Riga CSV ")  // + N, the file's row (header = 1)
// + N, a row already in the table
KS_ADDED_TEXT(Table_Row, 1139, "Table row ", "Tabellenzeile ", "Riga della tabella ")
// + names
KS_ADDED_TEXT(Unknown_Columns, 1140, "Columns this table does not know, ignored: ",
              "Spalten, die diese Tabelle nicht kennt, ignoriert: ",
              "Colonne sconosciute a questa tabella, ignorate: ")
// + names
KS_ADDED_TEXT(Missing_Columns, 1141, "Columns missing from the file, given the table's reset value: ",
              "In der Datei fehlende Spalten, mit dem Grundwert der Tabelle belegt: ",
              "Colonne mancanti nel file, impostate al valore di reset della tabella: ")
// + N
KS_ADDED_TEXT(Rows_Do_Not_Fit, 1142, "Rows that do not fit in the table: ",
              "Zeilen, die nicht in die Tabelle passen: ", "Righe che non entrano nella tabella: ")
// + N + Rows_Word
KS_ADDED_TEXT(Table_Holds, 1143, ", the table holds ", ", die Tabelle fasst ", ", la tabella contiene ")
KS_ADDED_TEXT(Rows_Word, 1144, " rows", " Zeilen", " righe")
KS_ADDED_TEXT(No_Header_Row, 1145, "The file has no header row of column names",
              "Die Datei hat keine Kopfzeile mit Spaltennamen",
              "Il file non ha una riga di intestazione con i nomi delle colonne")
KS_ADDED_TEXT(Key_Empty, 1146, ": empty, but an empty value here ends the list",
              ": leer, aber ein leerer Wert beendet hier die Liste",
              ": vuoto, ma un valore vuoto qui termina la lista")
KS_ADDED_TEXT(Rows_Imported, 1147, "Rows imported: ", "Importierte Zeilen: ", "Righe importate: ")  // + N
// An appended import of rows the list holds already: the offer to leave
// them out, and the summary's count of those left out.
KS_ADDED_TEXT(
    Skip_Equal_Rows, 225,
    "%d of the rows to import are already in the table, equal in every cell. Leave them out?",
    "%d der zu importierenden Zeilen stehen bereits in der Tabelle, in jeder Zelle gleich. Diese weglassen?",
    "%d delle righe da importare sono già nella tabella, uguali in ogni cella. Tralasciarle?")
KS_ADDED_TEXT(Equal_Rows_Skipped, 226, "Rows left out as already in the table: %d",
              "Weggelassene Zeilen, da bereits in der Tabelle: %d",
              "Righe tralasciate perché già nella tabella: %d")
// + N
KS_ADDED_TEXT(Ets_Added, 1148, "Rules added from group addresses: ",
              "Aus Gruppenadressen hinzugefügte Regeln: ", "Regole aggiunte dagli indirizzi di gruppo: ")
// + N
KS_ADDED_TEXT(Ets_Skipped, 1149, ", rows skipped (main and middle groups, incomplete addresses): ",
              ", übersprungene Zeilen (Haupt- und Mittelgruppen, unvollständige Adressen): ",
              ", righe saltate (gruppi principali e intermedi, indirizzi incompleti): ")
// + N
KS_ADDED_TEXT(Ets_Cut, 1150, ", names cut to the column's length: ",
              ", auf die Spaltenlänge gekürzte Namen: ", ", nomi troncati alla lunghezza della colonna: ")
KS_ADDED_TEXT(
    Ets_Complete, 1151,
    "Complete the source address, the position and the other empty fields of the new rules before OK.",
    "Vor OK die Quelladresse, die Position und die übrigen leeren Felder der neuen Regeln ausfüllen.",
    "Completare l'indirizzo sorgente, la posizione e gli altri campi vuoti delle nuove regole prima di OK.")
KS_ADDED_TEXT(Ets_Not_An_Export, 1152, "Not an ETS group-address export: no Address column",
              "Kein ETS-Gruppenadressen-Export: keine Spalte Address",
              "Non è un'esportazione di indirizzi di gruppo ETS: manca la colonna Address")
// + path
KS_ADDED_TEXT(File_Not_Read, 1153, "The file cannot be read: ", "Die Datei kann nicht gelesen werden: ",
              "Il file non può essere letto: ")
KS_ADDED_TEXT(Ets_Row, 1154, "ETS row ", "ETS-Zeile ", "Riga ETS ")  // + N, the export's row (header = 1)
// + N
KS_ADDED_TEXT(More_Faults, 1155, "Faults not shown: ", "Nicht angezeigte Fehler: ", "Errori non mostrati: ")

// Table editors II (block 1100): undo and redo, the import question, the
// rows a save would drop, ETS doubles and the find bar.
KS_ADDED_TEXT(Menu_Undo, 1119, "Undo", "Rückgängig", "Annulla")  // + the action's name
KS_ADDED_TEXT(Menu_Redo, 1120, "Redo", "Wiederholen", "Ripeti")  // + the action's name
// + row + Refused_Column + header
KS_ADDED_TEXT(Undo_Edit, 1121, "Edit of row ", "Eingabe in Zeile ", "Modifica della riga ")
// + rows + Undo_By + columns + Undo_Cells
KS_ADDED_TEXT(Undo_Paste, 1122, "Paste of ", "Einfügen von ", "Incolla di ")
KS_ADDED_TEXT(Undo_By, 1123, " x ", " x ", " x ")
KS_ADDED_TEXT(Undo_Cells, 1124, " cells", " Zellen", " celle")
KS_ADDED_TEXT(Undo_Clear, 1125, "Delete of ", "Löschen von ", "Cancellazione di ")  // + N + Undo_Cells
KS_ADDED_TEXT(Import_Replace, 1127, "Replace", "Ersetzen", "Sostituisci")
KS_ADDED_TEXT(Import_Append, 1128, "Append", "Anhängen", "Aggiungi")
// + N
KS_ADDED_TEXT(Delete_Rows_Question, 1129, "Are you sure to delete the selected rows? Rows: ",
              "Die ausgewählten Zeilen wirklich löschen? Zeilen: ",
              "Eliminare davvero le righe selezionate? Righe: ")
// "Row " (1116) + N + Has_No + header, then Dropped_It_And + M +
// Rows_After_Dropped (or Row_After_Dropped for one), Dropped_The + M + ...
// when the empty row holds nothing else, or Dropped_It when no row after
// it holds data.
KS_ADDED_TEXT(Has_No, 1156, " has no ", " hat kein Feld ", " non ha il campo ")
KS_ADDED_TEXT(Dropped_It_And, 1157, ": it and the ", ": sie und die ", ": essa e le ")
KS_ADDED_TEXT(Rows_After_Dropped, 1158, " rows after it that hold data will not be saved. Save anyway?",
              " folgenden Zeilen mit Daten werden nicht gespeichert. Trotzdem speichern?",
              " righe successive con dati non verranno salvate. Salvare comunque?")
KS_ADDED_TEXT(Dropped_It, 1159, ": it will not be saved. Save anyway?",
              ": sie wird nicht gespeichert. Trotzdem speichern?", ": non verrà salvata. Salvare comunque?")
KS_ADDED_TEXT(Dropped_The, 1160, ": the ", ": die ", ": le ")
KS_ADDED_TEXT(Row_After_Dropped, 1161, " row after it that holds data will not be saved. Save anyway?",
              " folgende Zeile mit Daten wird nicht gespeichert. Trotzdem speichern?",
              " riga successiva con dati non verrà salvata. Salvare comunque?")
// + N
KS_ADDED_TEXT(Ets_Doubles_Skipped, 1162,
              ", group addresses already in the table as destination addresses, skipped: ",
              ", bereits als Zieladresse in der Tabelle vorhandene Gruppenadressen, übersprungen: ",
              ", indirizzi di gruppo già presenti nella tabella come destinazione, saltati: ")
KS_ADDED_TEXT(Find_Label, 1163, "Find:", "Suchen:", "Trova:")
KS_ADDED_TEXT(Find_Next, 1164, "Next", "Weiter", "Successiva")
KS_ADDED_TEXT(Find_Previous, 1165, "Previous", "Zurück", "Precedente")
KS_ADDED_TEXT(Find_Not_Found, 1166, "Not found", "Nicht gefunden", "Non trovato")
KS_ADDED_TEXT(Menu_Find, 1167, "Find...", "Suchen...", "Trova...")

// Set Communication (block 400 to 999): Esc or close with changes.
KS_ADDED_TEXT(Discard_Settings, 956, "The settings have changes that were not saved. Close and discard them?",
              "Die Einstellungen haben ungespeicherte Änderungen. Schließen und verwerfen?",
              "Le impostazioni hanno modifiche non salvate. Chiudere e scartarle?")
// Imports refused as a whole or by cell (block 1100, 1176 on).
// + the header cell
KS_ADDED_TEXT(Not_A_Column, 1176, "Not a column of this list: ", "Keine Spalte dieser Liste: ",
              "Non è una colonna di questo elenco: ")
// + the header cell
KS_ADDED_TEXT(Column_Twice, 1177,
              "A column named twice in the header row: ", "Eine Spalte steht zweimal in der Kopfzeile: ",
              "Una colonna compare due volte nella riga di intestazione: ")
// + the list's column name
KS_ADDED_TEXT(Column_Required, 1178, "A column that has no value to fill in is missing from the file: ",
              "Eine Spalte ohne Wert zum Einsetzen fehlt in der Datei: ",
              "Manca nel file una colonna che non ha un valore da inserire: ")
// + the header cells
KS_ADDED_TEXT(No_Known_Column, 1179, "No column of the file is a column of this list; the header row holds: ",
              "Keine Spalte der Datei ist eine Spalte dieser Liste; die Kopfzeile enthält: ",
              "Nessuna colonna del file è una colonna di questo elenco; la riga di intestazione contiene: ")
KS_ADDED_TEXT(No_Data_Rows, 1180, "The file holds no rows to import",
              "Die Datei enthält keine Zeilen zum Importieren", "Il file non contiene righe da importare")
// + its code
KS_ADDED_TEXT(Control_Character, 1181, ": a control character, which the table's file cannot hold, code ",
              ": ein Steuerzeichen, das die Datei der Tabelle nicht aufnehmen kann, Code ",
              ": un carattere di controllo, che il file della tabella non può contenere, codice ")
// + capacity + Rows_Word
KS_ADDED_TEXT(More_Rows_Than_Table, 1182, "The file holds more rows than the table: it holds ",
              "Die Datei enthält mehr Zeilen als die Tabelle: diese fasst ",
              "Il file contiene più righe della tabella: questa ne contiene ")
// + limit in bytes
KS_ADDED_TEXT(File_Too_Large, 1183, "The file is larger than any table's rows can be, more bytes than ",
              "Die Datei ist größer, als die Zeilen irgendeiner Tabelle sein können, mehr Bytes als ",
              "Il file è più grande di quanto possano essere le righe di qualsiasi tabella, più byte di ")
// + the encoding's name
KS_ADDED_TEXT(Encoding_Refused, 1184, "The file's text encoding cannot be read: ",
              "Die Textkodierung der Datei kann nicht gelesen werden: ",
              "La codifica del testo del file non può essere letta: ")
// + the row whose empty key ends the list
KS_ADDED_TEXT(After_List_End, 1185,
              ": the next save would drop this row: an empty key ends the list after table row ",
              ": das nächste Speichern würde diese Zeile verwerfen: ein leerer Schlüssel beendet die Liste "
              "nach Tabellenzeile ",
              ": il prossimo salvataggio scarterebbe questa riga: una chiave vuota termina l'elenco dopo la "
              "riga della tabella ")
// + the address
KS_ADDED_TEXT(Not_Group_Address, 1186, ": not a KNX group address: ", ": keine KNX-Gruppenadresse: ",
              ": non è un indirizzo di gruppo KNX: ")
KS_ADDED_TEXT(Blank_After_Number, 1187, " (the text has a blank after the number)",
              " (der Text hat ein Leerzeichen nach der Zahl)", " (il testo ha uno spazio dopo il numero)")
// + N, after No_Data_Rows
KS_ADDED_TEXT(Ets_Rows_Skipped, 1188, "; rows skipped: ", "; übersprungene Zeilen: ", "; righe saltate: ")

// .xlsx workbooks in the grid menu and their imports (block 1100). A cell's
// fault: the row's place, the fault, Xlsx_In_Cell + "C7".
// file dialog filter
KS_ADDED_TEXT(Xlsx_Files, 1168, "Excel workbooks (*.xlsx)", "Excel-Arbeitsmappen (*.xlsx)",
              "Cartelle di lavoro Excel (*.xlsx)")
// + N, the sheet's row
KS_ADDED_TEXT(Xlsx_Row, 1169, "Worksheet row ", "Tabellenblatt-Zeile ", "Riga del foglio ")
KS_ADDED_TEXT(Xlsx_Date_Cell, 1170,
              "a date where a text belongs (format the cells as text and enter them again)",
              "ein Datum, wo ein Text hingehört (die Zellen als Text formatieren und neu eingeben)",
              "una data dove va un testo (formattare le celle come testo e reinserirle)")
// + the error value
KS_ADDED_TEXT(Xlsx_Error_Cell, 1171, "an error value instead of a text: ",
              "ein Fehlerwert statt eines Textes: ", "un valore di errore invece di un testo: ")
KS_ADDED_TEXT(Xlsx_In_Cell, 1172, ", cell ", ", Zelle ", ", cella ")  // + the cell's name
KS_ADDED_TEXT(
    Xlsx_No_Result, 1173,
    "a formula whose result the file does not hold (open and save the workbook in the spreadsheet program)",
    "eine Formel, deren Ergebnis die Datei nicht enthält (die Arbeitsmappe im Tabellenkalkulationsprogramm "
    "öffnen und speichern)",
    "una formula il cui risultato non è contenuto nel file (aprire e salvare la cartella di lavoro nel "
    "foglio di calcolo)")
KS_ADDED_TEXT(Xlsx_Not_A_Workbook, 1174, "The file is not an .xlsx workbook",
              "Die Datei ist keine .xlsx-Arbeitsmappe", "Il file non è una cartella di lavoro .xlsx")
// + the part's name
KS_ADDED_TEXT(Xlsx_Damaged, 1175, "The workbook is damaged or of a kind that cannot be read, in its part ",
              "Die Arbeitsmappe ist beschädigt oder von einer Art, die nicht gelesen werden kann, im Teil ",
              "La cartella di lavoro è danneggiata o di un tipo che non si può leggere, nella parte ")
// file dialog filter of the import
KS_ADDED_TEXT(Table_Files, 1189, "Tables (*.xlsx *.csv *.txt)", "Tabellen (*.xlsx *.csv *.txt)",
              "Tabelle (*.xlsx *.csv *.txt)")
// + limit + Xlsx_In_Part
KS_ADDED_TEXT(Xlsx_Part_Too_Large, 1192, "A part of the workbook unpacks to more bytes than ",
              "Ein Teil der Arbeitsmappe entpackt sich zu mehr Bytes als ",
              "Una parte della cartella di lavoro si decomprime in più byte di ")
KS_ADDED_TEXT(Xlsx_In_Part, 1193, ", part ", ", Teil ", ", parte ")  // + the part's name
// grid menu
KS_ADDED_TEXT(Menu_Export_Table, 1194, "Export (.xlsx, CSV)...", "Exportieren (.xlsx, CSV)...",
              "Esporta (.xlsx, CSV)...")
// grid menu
KS_ADDED_TEXT(Menu_Import_Table, 1195, "Import (.xlsx, CSV)...", "Importieren (.xlsx, CSV)...",
              "Importa (.xlsx, CSV)...")

// Table editors, a file that could not be read whole when the dialog was
// shown (block 1100): OK asks before replacing it.
KS_ADDED_TEXT(
    Replace_Damaged_File, 1118,
    "The file could not be read whole when this window opened. Saving replaces it, and what was not read is "
    "lost. Save anyway?",
    "Die Datei konnte beim Öffnen dieses Fensters nicht vollständig gelesen werden. Speichern ersetzt sie, "
    "und was nicht gelesen wurde, geht verloren. Trotzdem speichern?",
    "Il file non è stato letto per intero all'apertura di questa finestra. Il salvataggio lo sostituisce e "
    "ciò che non è stato letto va perso. Salvare comunque?")

// The compiler (block 1000, compile and update). Each names the file first.
// path, parser's reason, line, column
KS_ADDED_TEXT(Compile_Not_Xml, 1060, "Error in file %d: not a valid XML document (%d, line %d, column %d)",
              "Fehler in Datei %d: kein gültiges XML-Dokument (%d, Zeile %d, Spalte %d)",
              "Errore nel file %d: non è un documento XML valido (%d, riga %d, colonna %d)")
// path
KS_ADDED_TEXT(Compile_No_Root, 1061, "Error in file %d: the document has no root element",
              "Fehler in Datei %d: das Dokument hat kein Wurzelelement",
              "Errore nel file %d: il documento non ha un elemento radice")
// path
KS_ADDED_TEXT(Compile_Empty_Document, 1062, "Error in file %d: the document is empty",
              "Fehler in Datei %d: das Dokument ist leer", "Errore nel file %d: il documento è vuoto")
// path, list
KS_ADDED_TEXT(Compile_List_Missing, 1063, "Error in file %d: the list %d is missing",
              "Fehler in Datei %d: die Liste %d fehlt", "Errore nel file %d: manca la lista %d")
// path, row, attribute
KS_ADDED_TEXT(Compile_Row_Lacks, 1064, "Error in file %d: row %d has no attribute %d",
              "Fehler in Datei %d: Zeile %d hat kein Attribut %d",
              "Errore nel file %d: la riga %d non ha l'attributo %d")
// path, enabled, capacity, over
KS_ADDED_TEXT(
    Compile_Too_Many_KNX, 1065,
    "Error in file %d: %d KNX rules are enabled, but the converter holds at most %d. Disable or remove %d of "
    "them and update again.",
    "Fehler in Datei %d: %d KNX-Regeln sind aktiviert, der Konverter fasst aber höchstens %d. %d davon "
    "deaktivieren oder entfernen und erneut aktualisieren.",
    "Errore nel file %d: %d regole KNX sono abilitate, ma il convertitore ne contiene al massimo %d. "
    "Disabilitarne o rimuoverne %d e ripetere l'aggiornamento.")
// path, enabled, capacity, over
KS_ADDED_TEXT(
    Compile_Too_Many_S7, 1066,
    "Error in file %d: %d S7comm requests are enabled, but the converter holds at most %d. Disable or remove "
    "%d of them and update again.",
    "Fehler in Datei %d: %d S7comm-Anforderungen sind aktiviert, der Konverter fasst aber höchstens %d. %d "
    "davon deaktivieren oder entfernen und erneut aktualisieren.",
    "Errore nel file %d: %d richieste S7comm sono abilitate, ma il convertitore ne contiene al massimo %d. "
    "Disabilitarne o rimuoverne %d e ripetere l'aggiornamento.")
// path, list, rows, capacity, first, last
KS_ADDED_TEXT(
    Compile_Rows_Beyond, 1067,
    "Error in file %d: %d holds %d rows but its dialog loads only %d; the enabled ones of rows %d to %d were "
    "compiled anyway",
    "Fehler in Datei %d: %d enthält %d Zeilen, sein Dialog lädt aber nur %d; die aktivierten der Zeilen %d "
    "bis %d wurden trotzdem kompiliert",
    "Errore nel file %d: %d contiene %d righe ma la sua finestra ne carica solo %d; quelle abilitate delle "
    "righe da %d a %d sono state compilate comunque")
// path, list, rows
KS_ADDED_TEXT(
    Compile_Rows_Lacking, 1068,
    "Error in file %d: rows of %d that its dialog refuses to load for a missing attribute were compiled with "
    "the compiler's fallbacks: rows %d",
    "Fehler in Datei %d: Zeilen von %d, die sein Dialog wegen eines fehlenden Attributs nicht lädt, wurden "
    "mit den Ersatzwerten des Compilers kompiliert: Zeilen %d",
    "Errore nel file %d: le righe di %d che la sua finestra rifiuta di caricare per un attributo mancante "
    "sono state compilate con i valori di ripiego del compilatore: righe %d")
// path, list, ten rows, how many more
KS_ADDED_TEXT(
    Compile_Rows_Lacking_More, 1069,
    "Error in file %d: rows of %d that its dialog refuses to load for a missing attribute were compiled with "
    "the compiler's fallbacks: rows %d and %d more",
    "Fehler in Datei %d: Zeilen von %d, die sein Dialog wegen eines fehlenden Attributs nicht lädt, wurden "
    "mit den Ersatzwerten des Compilers kompiliert: Zeilen %d und %d weitere",
    "Errore nel file %d: le righe di %d che la sua finestra rifiuta di caricare per un attributo mancante "
    "sono state compilate con i valori di ripiego del compilatore: righe %d e altre %d")

// Reading a project file (block 1100, table load and damage).
// path
KS_ADDED_TEXT(File_Is_Link, 1190, "The file %d is a link to another file; it is not read",
              "Die Datei %d ist ein Verweis auf eine andere Datei; sie wird nicht gelesen",
              "Il file %d è un collegamento a un altro file; non viene letto")
// path
KS_ADDED_TEXT(File_Unreadable, 1191, "Cannot read file %d", "Datei %d kann nicht gelesen werden",
              "Impossibile leggere il file %d")
// What makes a project file damaged when it is loaded (block 1000, beside
// the compiler's own, which reads the same files). Those within the file's
// contents follow Load_Error_In_File's "Error in file PATH: ", joined by "; ".
// path, the faults
KS_ADDED_TEXT(Load_Error_In_File, 1045, "Error in file %d: %d", "Fehler in Datei %d: %d",
              "Errore nel file %d: %d")
// parser's reason, offset
KS_ADDED_TEXT(Load_Not_Xml, 1046, "not a valid XML document (%d at offset %d)",
              "kein gültiges XML-Dokument (%d bei Offset %d)",
              "non è un documento XML valido (%d all'offset %d)")
// the list's element
KS_ADDED_TEXT(Load_No_List, 1047, "the first node of the document has no element %d",
              "der erste Knoten des Dokuments hat kein Element %d",
              "il primo nodo del documento non ha l'elemento %d")
// list, capacity, capacity
KS_ADDED_TEXT(Load_Over_Capacity, 1048, "%d holds more than %d rows; the rows after row %d were not loaded",
              "%d enthält mehr als %d Zeilen; die Zeilen nach Zeile %d wurden nicht geladen",
              "%d contiene più di %d righe; le righe dopo la riga %d non sono state caricate")
// row, list, attribute
KS_ADDED_TEXT(Load_Row_Lacks, 1049, "row %d of %d has no attribute %d",
              "Zeile %d von %d hat kein Attribut %d", "la riga %d di %d non ha l'attributo %d")
// row, list, attribute, code
KS_ADDED_TEXT(Load_Control_Character, 1050, "row %d of %d, attribute %d: a control character, code %d",
              "Zeile %d von %d, Attribut %d: ein Steuerzeichen, Code %d",
              "riga %d di %d, attributo %d: un carattere di controllo, codice %d")
KS_ADDED_TEXT(Load_No_Root, 1051, "the document has no root element", "das Dokument hat kein Wurzelelement",
              "il documento non ha un elemento radice")
KS_ADDED_TEXT(Load_Empty_Document, 1052, "the document is empty", "das Dokument ist leer",
              "il documento è vuoto")
// path, the system's reason
KS_ADDED_TEXT(Load_Cannot_Read, 1053, "Cannot read file %d: %d", "Datei %d kann nicht gelesen werden: %d",
              "Impossibile leggere il file %d: %d")
// A character XML 1.0 does not allow, which a parser would cut a value at
// or read otherwise than another program: line, column, then the code, or
// the reference as written ("&#0;").
KS_ADDED_TEXT(Xml_Forbidden_Character, 2080,
              "line %d, column %d: a control character that XML does not allow, code %d",
              "Zeile %d, Spalte %d: ein Steuerzeichen, das XML nicht erlaubt, Code %d",
              "riga %d, colonna %d: un carattere di controllo non ammesso da XML, codice %d")
KS_ADDED_TEXT(Xml_Forbidden_Reference, 2081,
              "line %d, column %d: %d stands for a character that XML does not allow",
              "Zeile %d, Spalte %d: %d steht für ein Zeichen, das XML nicht erlaubt",
              "riga %d, colonna %d: %d indica un carattere non ammesso da XML")

// Where a problem lies, as the command line's validate --all names it
// (block 0): LIST + Place_Row + N + Place_Column + COLUMN.
KS_ADDED_TEXT(Place_Row, 80, " row ", " Zeile ", " riga ")
KS_ADDED_TEXT(Place_Column, 81, " column ", " Spalte ", " colonna ")

// Open Configuration (block 200).
// "... is a link ...: " + name
KS_ADDED_TEXT(Linked_Project, 208, "This configuration is a link to another folder and is not opened: ",
              "Diese Konfiguration ist ein Verweis auf einen anderen Ordner und wird nicht geöffnet: ",
              "Questa configurazione è un collegamento a un'altra cartella e non viene aperta: ")
// One copy of the program per configuration: another copy's configuration
// opened read-only or not at all, and what every save then says.
KS_ADDED_TEXT(
    Project_In_Use, 215,
    "The configuration %d is open in another copy of the program. Open it read-only (nothing can be "
    "saved), or stay without a configuration?",
    "Die Konfiguration %d ist in einer anderen Instanz des Programms geöffnet. Schreibgeschützt öffnen "
    "(nichts kann gespeichert werden) oder ohne Konfiguration bleiben?",
    "La configurazione %d è aperta in un'altra copia del programma. Aprirla in sola lettura (non si può "
    "salvare nulla) o restare senza configurazione?")
KS_ADDED_TEXT(Open_Read_Only, 216, "Open read-only", "Schreibgeschützt öffnen", "Apri in sola lettura")
KS_ADDED_TEXT(Stay_Without, 217, "Stay without it", "Ohne sie bleiben", "Resta senza")
KS_ADDED_TEXT(Read_Only_Label, 218, "%d (read-only)", "%d (schreibgeschützt)", "%d (sola lettura)")
KS_ADDED_TEXT(
    Read_Only_Refused, 219,
    "Nothing was saved: the configuration is open read-only, because another copy of the program has "
    "it open.",
    "Nichts wurde gespeichert: Die Konfiguration ist schreibgeschützt geöffnet, weil eine andere Instanz des "
    "Programms sie geöffnet hat.",
    "Non è stato salvato nulla: la configurazione è aperta in sola lettura, perché un'altra copia del "
    "programma la tiene aperta.")
// A file changed on disk since the dialog loaded it, asked before OK saves.
KS_ADDED_TEXT(File_Changed_On_Disk, 220,
              "%d was changed on disk since this window loaded it (by another copy of the program or another "
              "tool). Overwrite it with what this window shows, or reload it and lose the changes made here?",
              "%d wurde auf dem Datenträger geändert, seit dieses Fenster die Datei geladen hat (von einer "
              "anderen Instanz des Programms oder einem anderen Werkzeug). Mit dem Inhalt dieses Fensters "
              "überschreiben, oder neu laden und die Änderungen hier verwerfen?",
              "%d è stato modificato sul disco da quando questa finestra lo ha caricato (da un'altra copia "
              "del programma o da un altro strumento). Sovrascriverlo con quanto mostra questa finestra, o "
              "ricaricarlo perdendo le modifiche fatte qui?")
KS_ADDED_TEXT(Overwrite_File, 221, "Overwrite", "Überschreiben", "Sovrascrivi")
KS_ADDED_TEXT(Reload_File, 222, "Reload", "Neu laden", "Ricarica")
// The open configuration's folder deleted or moved.
KS_ADDED_TEXT(
    Project_Vanished, 223,
    "The folder of the configuration %d was deleted or moved while it was open: no configuration is "
    "open now.",
    "Der Ordner der Konfiguration %d wurde gelöscht oder verschoben, während sie geöffnet war: Jetzt ist "
    "keine Konfiguration geöffnet.",
    "La cartella della configurazione %d è stata eliminata o spostata mentre era aperta: ora nessuna "
    "configurazione è aperta.")
KS_ADDED_TEXT(Project_Vanished_Label, 224, "%d: folder deleted or moved",
              "%d: Ordner gelöscht oder verschoben", "%d: cartella eliminata o spostata")

// Device update (block 1000, after the dialog's own 1000 to 1037).
// + path
KS_ADDED_TEXT(Update_Tool_Not_Found, 1038,
              "The update tool was not found: ", "Das Update-Programm wurde nicht gefunden: ",
              "Il programma di aggiornamento non è stato trovato: ")
// + path
KS_ADDED_TEXT(Update_Tool_Not_Started, 1039,
              "The update tool could not be started: ", "Das Update-Programm konnte nicht gestartet werden: ",
              "Il programma di aggiornamento non può essere avviato: ")
// + path, after the wait ran out
KS_ADDED_TEXT(Update_Tool_Still_Running, 1040,
              "The update tool has not ended within the wait and is still running: ",
              "Das Update-Programm hat sich in der Wartezeit nicht beendet und läuft noch: ",
              "Il programma di aggiornamento non è terminato entro l'attesa ed è ancora in esecuzione: ")
// a second start refused
KS_ADDED_TEXT(
    Update_Tool_Busy, 1041,
    "The update tool started before is still running. Wait until it ends, then start the update "
    "again.",
    "Das zuvor gestartete Update-Programm läuft noch. Warten, bis es endet, dann das Update erneut starten.",
    "Il programma di aggiornamento avviato prima è ancora in esecuzione. Attendere che termini, poi "
    "riavviare l'aggiornamento.")
// + code
KS_ADDED_TEXT(Update_Tool_Exit_Code, 1042, "The update tool ended with code ",
              "Das Update-Programm endete mit Code ", "Il programma di aggiornamento è terminato con codice ")
// + address + " ..."
KS_ADDED_TEXT(Status_Checking_Device, 1043, "Checking the device at ", "Prüfe das Gerät unter ",
              "Verifica del dispositivo all'indirizzo ")
// + tool name + " ..."
KS_ADDED_TEXT(Status_Running_Tool, 1044, "Running the update tool ", "Starte das Update-Programm ",
              "Esecuzione del programma di aggiornamento ")
// OK of a table dialog and Update Device: the data map's warnings before
// going on (Show, Go on or Cancel; block 1300).
// the count
KS_ADDED_TEXT(Map_Warnings_Question, 1340,
              "The data map finds %d warnings: bytes filled by two requests, or rules and requests whose "
              "data nothing provides. Show them before going on?",
              "Die Datenkarte findet %d Warnungen: Bytes, die zwei Anfragen füllen, oder Regeln und "
              "Anfragen, deren Daten nichts liefert. Vor dem Fortfahren anzeigen?",
              "La mappa dati trova %d avvisi: byte riempiti da due richieste, oppure regole e richieste i "
              "cui dati nessuno fornisce. Mostrarli prima di proseguire?")
KS_ADDED_TEXT(Map_Warnings_Show, 1341, "Show them", "Anzeigen", "Mostra")
KS_ADDED_TEXT(Map_Warnings_Go_On, 1342, "Go on", "Fortfahren", "Prosegui")
// then one line each
KS_ADDED_TEXT(Map_Warnings_Heading, 1343,
              "Warnings of the data map:", "Warnungen der Datenkarte:", "Avvisi della mappa dati:")
// the count, after the lines
KS_ADDED_TEXT(Map_Warnings_More, 1344, "... and %d more", "... und %d weitere", "... e altri %d")
// The update dialog: the address proposed and what was compiled.
KS_ADDED_TEXT(Boot_Project_Address, 1345, "Proposed: the converter's address in Set Communication",
              "Vorschlag: die Konverteradresse aus „Kommunikation“",
              "Proposto: l'indirizzo del convertitore in Imposta comunicazione")
// + address
KS_ADDED_TEXT(Boot_Last_Address, 1346, "Use the last address ",
              "Letzte Adresse verwenden: ", "Usa l'ultimo indirizzo: ")
// + address
KS_ADDED_TEXT(Boot_Project_Address_Use, 1349, "Use the project's address ",
              "Adresse des Projekts verwenden: ", "Usa l'indirizzo del progetto: ")
// the three counts
KS_ADDED_TEXT(Boot_Compiled, 1347, "Compiled: %d S7 records, %d KNX records, %d data map warnings",
              "Kompiliert: %d S7-Datensätze, %d KNX-Datensätze, %d Warnungen der Datenkarte",
              "Compilati: %d record S7, %d record KNX, %d avvisi della mappa dati")
// + digest, after "bankN.bin: "
KS_ADDED_TEXT(Boot_Bank, 1348, "%d bytes, SHA-256 ", "%d Bytes, SHA-256 ", "%d byte, SHA-256 ")

// Device description files written by the main window's commands (block 0,
// after the window's own 0 to 60). A refused text file: lead + the
// character or byte + Text_File_In_Line + N + ": " + the line.
// + "\"c\" (U+XXXX)"
KS_ADDED_TEXT(Text_File_No_Character, 61,
              "Nothing was written: the Windows-1252 code page of the file has no character ",
              "Nichts geschrieben: Die Codepage Windows-1252 der Datei enthält kein Zeichen ",
              "Nulla è stato scritto: la code page Windows-1252 del file non contiene il carattere ")
KS_ADDED_TEXT(Text_File_In_Line, 62, ", in line ", ", in Zeile ", ", nella riga ")
KS_ADDED_TEXT(Text_File_Line_Break, 63, "Nothing was written: a value holds a line break",
              "Nichts geschrieben: Ein Wert enthält einen Zeilenumbruch",
              "Nulla è stato scritto: un valore contiene un ritorno a capo")
// + two hexadecimal digits
KS_ADDED_TEXT(Text_File_Not_Text, 64, "Nothing was written: a name holds a byte that is not a character: 0x",
              "Nichts geschrieben: Ein Name enthält ein Byte, das kein Zeichen ist: 0x",
              "Nulla è stato scritto: un nome contiene un byte che non è un carattere: 0x")

// The data map of the S7 and KNX tables (block 1400, the KNX dialog's, after
// its own texts to 1466). A finding: Map_Warning_Row + N + one of the three
// forms below.
KS_ADDED_TEXT(Map_Warning_Row, 1467, "Warning row ", "Warnung Zeile ", "Avviso riga ")  // + N
// + PLC address
KS_ADDED_TEXT(Map_Read_Plc, 1468, "!! [S7comm Read] PLC ", "!! [S7comm Lesen] SPS ",
              "!! [Lettura S7comm] PLC ")
// + N
KS_ADDED_TEXT(Map_Same_Bits_As_Row, 1469, " fills the same bits of the data array as row ",
              " belegt dieselben Bits des Datenfelds wie Zeile ",
              " scrive gli stessi bit dell'array dati della riga ")
KS_ADDED_TEXT(Map_Open_Plc, 1470, " (PLC ", " (SPS ", " (PLC ")  // + PLC address
// + position
KS_ADDED_TEXT(Map_From_Position, 1471, ") from position ", ") ab Position ", ") dalla posizione ")
KS_ADDED_TEXT(Map_Later_Overwrites, 1472, ": the later poll overwrites the earlier",
              ": die spätere Abfrage überschreibt die frühere",
              ": la lettura successiva sovrascrive la precedente")
// + destination address
KS_ADDED_TEXT(Map_Knx_Destination, 1473, "!! [KNX in Write] Destination ", "!! [KNX Schreiben] Ziel ",
              "!! [KNX in scrittura] Destinazione ")
// + position
KS_ADDED_TEXT(Map_Uses_Position, 1474, " uses position ", " nutzt Position ", " usa la posizione ")
KS_ADDED_TEXT(Map_No_S7_Request, 1475, " of the data array, which no S7comm request reads or writes",
              " des Datenfelds, die keine S7comm-Anfrage liest oder schreibt",
              " dell'array dati, che nessuna richiesta S7comm legge o scrive")
// + PLC address
KS_ADDED_TEXT(Map_Write_Plc, 1476, "!! [S7comm Write] PLC ", "!! [S7comm Schreiben] SPS ",
              "!! [Scrittura S7comm] PLC ")
// + position
KS_ADDED_TEXT(Map_Sends_Position, 1477, " sends position ", " sendet Position ", " invia la posizione ")
KS_ADDED_TEXT(Map_No_Knx_Rule, 1478, " of the data array, which no KNX rule uses",
              " des Datenfelds, die keine KNX-Regel nutzt", " dell'array dati, che nessuna regola KNX usa")
// The "Data map" window, opened from the grid menu of the S7 and KNX dialogs.
KS_ADDED_TEXT(Map_Menu, 1479, "Data map...", "Datenkarte...", "Mappa dati...")
KS_ADDED_TEXT(Map_Title, 1480, "Data map", "Datenkarte", "Mappa dati")
// The legend, in the order of Byte_Kind (Map_Legend_Unused + the kind).
KS_ADDED_TEXT(Map_Legend_Unused, 1481, "Unused", "Unbenutzt", "Non usato")
KS_ADDED_TEXT(Map_Legend_S7_Read, 1482, "S7comm Read", "S7comm Lesen", "Lettura S7comm")
KS_ADDED_TEXT(Map_Legend_S7_Write, 1483, "S7comm Write", "S7comm Schreiben", "Scrittura S7comm")
KS_ADDED_TEXT(Map_Legend_KNX, 1484, "KNX", "KNX", "KNX")
KS_ADDED_TEXT(Map_Legend_Several, 1485, "Several", "Mehrere", "Più d'uno")
KS_ADDED_TEXT(Map_Legend_Conflict, 1486, "Conflict", "Konflikt", "Conflitto")
KS_ADDED_TEXT(Map_Position, 1487, "Position ", "Position ", "Posizione ")  // + N
KS_ADDED_TEXT(Map_Row, 1488, " row ", " Zeile ", " riga ")                 // list caption + " row " + N
// A row that repeats an earlier one (Map_Warning_Row + N + the list's
// prefix + the PLC address or destination + Map_Repeats_Row + N + one of
// the two endings), and OK's question about such rows.
KS_ADDED_TEXT(Map_Repeats_Row, 209, " repeats row ", " wiederholt Zeile ", " ripete la riga ")  // + N
KS_ADDED_TEXT(Map_Same_Service, 210, " with the same service", " mit demselben Dienst",
              " con lo stesso servizio")
KS_ADDED_TEXT(Map_Same_Place, 211, ": the same PLC, area and position",
              ": dieselbe SPS, derselbe Bereich und dieselbe Position",
              ": stesso PLC, stessa area e stessa posizione")
KS_ADDED_TEXT(Duplicates_Found, 212, "Rows that repeat another row:",
              "Zeilen, die eine andere Zeile wiederholen:", "Righe che ripetono un'altra riga:")
KS_ADDED_TEXT(Duplicates_More, 213, "... and %d more", "... und %d weitere", "... e altre %d")
// The data map window's filter, hover and picture files (block 322).
KS_ADDED_TEXT(Map_Show, 322, "Show:", "Anzeigen:", "Mostra:")  // before the lists' check boxes
KS_ADDED_TEXT(Map_Save_Picture, 323, "Save picture...", "Bild speichern...", "Salva immagine...")
KS_ADDED_TEXT(Map_Bit, 324, ", bit ", ", Bit ", ", bit ")  // a use's row + ", bit " + N (of the byte hovered)
KS_ADDED_TEXT(Map_Bits, 325, ", bits ", ", Bits ", ", bit ")  // + first-last
KS_ADDED_TEXT(Map_Png_Filter, 326, "PNG picture (*.png)", "PNG-Bild (*.png)", "Immagine PNG (*.png)")
KS_ADDED_TEXT(Map_Svg_Filter, 327, "SVG picture (*.svg)", "SVG-Bild (*.svg)", "Immagine SVG (*.svg)")
// + why
KS_ADDED_TEXT(Map_Not_Saved, 328, "The picture could not be saved: ",
              "Das Bild konnte nicht gespeichert werden: ", "Impossibile salvare l'immagine: ")
KS_ADDED_TEXT(Map_Png_Not_Made, 330, "the picture could not be encoded as PNG",
              "das Bild konnte nicht als PNG kodiert werden",
              "l'immagine non ha potuto essere codificata in PNG")
KS_ADDED_TEXT(Undo_Cell, 329, " cell", " Zelle", " cella")  // Delete of 1 + " cell"
// ETS group-address exports: what the summary adds when a column is missing,
// the file dialog's filter, and the XML form's refusals and row label.
KS_ADDED_TEXT(Ets_No_Name_Column, 1489, ", no name column, so the mnemonics are left empty",
              ", keine Namensspalte, daher bleiben die Mnemonics leer",
              ", nessuna colonna dei nomi, quindi i mnemonici restano vuoti")
KS_ADDED_TEXT(Ets_No_Dpt_Column, 1490, ", no DatapointType column, so Length and Bit_Mode are left empty",
              ", keine Spalte DatapointType, daher bleiben Length und Bit_Mode leer",
              ", nessuna colonna DatapointType, quindi Length e Bit_Mode restano vuoti")
// file dialog filter
KS_ADDED_TEXT(Ets_Files, 1491, "ETS group-address exports (*.csv *.xml *.txt)",
              "ETS-Gruppenadressen-Exporte (*.csv *.xml *.txt)",
              "Esportazioni di indirizzi di gruppo ETS (*.csv *.xml *.txt)")
KS_ADDED_TEXT(Ets_Not_An_Xml_Export, 1492, "Not an ETS group-address export: no GroupAddress-Export element",
              "Kein ETS-Gruppenadressen-Export: kein Element GroupAddress-Export",
              "Non è un'esportazione di indirizzi di gruppo ETS: manca l'elemento GroupAddress-Export")
// + the parser's message
KS_ADDED_TEXT(Ets_Xml_Not_Read, 1493, "The ETS group-address export is not well-formed XML: ",
              "Der ETS-Gruppenadressen-Export ist kein wohlgeformtes XML: ",
              "L'esportazione di indirizzi di gruppo ETS non è XML ben formato: ")
// + N, in place of Ets_Skipped for XML
KS_ADDED_TEXT(Ets_Ranges_Skipped, 1494, ", group ranges and incomplete addresses skipped: ",
              ", übersprungene Gruppenbereiche und unvollständige Adressen: ",
              ", intervalli di gruppi e indirizzi incompleti saltati: ")
KS_ADDED_TEXT(Ets_Line, 1495, "ETS line ", "ETS-Zeile ", "Riga ETS ")  // + N, the line of an XML export

// The SNMP editor (block 2200, after its own texts to 2286): a description
// that is the name of a node of the MIB files.
// + the description
KS_ADDED_TEXT(Snmp_Read_Mib_Node, 2287,
              "!! [SNMP Read] Description must not be the name of a node of the MIB file: ",
              "!! [SNMP Lesen] Die Beschreibung darf nicht der Name eines Knotens der MIB-Datei sein: ",
              "!! [SNMP lettura] La descrizione non può essere il nome di un nodo del file MIB: ")
// + the description
KS_ADDED_TEXT(Snmp_Write_Mib_Node, 2288,
              "!! [SNMP Write] Description must not be the name of a node of the MIB file: ",
              "!! [SNMP Schreiben] Die Beschreibung darf nicht der Name eines Knotens der MIB-Datei sein: ",
              "!! [SNMP scrittura] La descrizione non può essere il nome di un nodo del file MIB: ")

// Refusals of the device description files (block 2700, after the OPC UA
// editor's texts to 2730). A place: Desc_Row + N + Desc_Of + list +
// Desc_Column + attribute.
KS_ADDED_TEXT(Desc_Row, 2731, "Row ", "Zeile ", "La riga ")
KS_ADDED_TEXT(Desc_Of, 2732, " of ", " von ", " di ")
KS_ADDED_TEXT(Desc_Column, 2733, ", column ", ", Spalte ", ", colonna ")
KS_ADDED_TEXT(Desc_Element, 2734, "Element ", "Element ", "Elemento ")  // + element name
// + the name
KS_ADDED_TEXT(Desc_Project_Name, 2735, "The project\'s name ", "Der Name des Projekts ",
              "Il nome del progetto ")
KS_ADDED_TEXT(Ede_Separator_In_Text, 2736,
              ": the character \";\" separates the fields of the EDE table and cannot stand in a text",
              ": das Zeichen \";\" trennt die Felder der EDE-Tabelle und darf in keinem Text stehen",
              ": il carattere \";\" separa i campi della tabella EDE e non può comparire in un testo")
// + the description
KS_ADDED_TEXT(Mib_Not_A_Name, 2737,
              ": not a name a MIB object can have (a lower-case letter, then letters and digits): ",
              ": kein gültiger Name für ein MIB-Objekt (ein Kleinbuchstabe, dann Buchstaben und Ziffern): ",
              ": non è un nome valido per un oggetto MIB (una lettera minuscola, poi lettere e cifre): ")
// + the description
KS_ADDED_TEXT(Mib_Node_Name, 2738, ": the name of a node of the MIB file: ",
              ": der Name eines Knotens der MIB-Datei: ", ": il nome di un nodo del file MIB: ")
// + the name + Mib_As_In + the other place
KS_ADDED_TEXT(Mib_Name_Twice, 2739, ": a MIB object name given twice (letter case ignored): ",
              ": ein MIB-Objektname, der zweimal vorkommt (Groß- und Kleinschreibung nicht unterschieden): ",
              ": un nome di oggetto MIB usato due volte (maiuscole e minuscole non distinte): ")
KS_ADDED_TEXT(Mib_As_In, 2740, ", as in ", ", wie in ", ", come in ")
// + the other place
KS_ADDED_TEXT(Eds_Same_Object, 2741, ": the same object (Index and SubIndex) with another NByte than ",
              ": dasselbe Objekt (Index und SubIndex) mit anderem NByte als ",
              ": lo stesso oggetto (Index e SubIndex) con un NByte diverso da ")
// Whole refusals, filled at their %d in order.
// row, list, column, the cell
KS_ADDED_TEXT(
    Ede_Formula_Cell, 2761,
    "row %d of %d, column %d: \"%d\" begins as a spreadsheet formula does (= + - @), which the EDE table "
    "cannot hold",
    "Zeile %d von %d, Spalte %d: \"%d\" beginnt wie eine Tabellenkalkulationsformel (= + - @), die die "
    "EDE-Tabelle nicht aufnehmen kann",
    "riga %d di %d, colonna %d: \"%d\" inizia come una formula di foglio di calcolo (= + - @), che la "
    "tabella EDE non può contenere")
// row, list, attribute, the text, lowest, highest
KS_ADDED_TEXT(Eds_Not_In_Range, 2762, "row %d of %d: %d \"%d\" is not a number from %d to %d",
              "Zeile %d von %d: %d \"%d\" ist keine Zahl von %d bis %d",
              "riga %d di %d: %d \"%d\" non è un numero da %d a %d")
// element, its text, the largest size
KS_ADDED_TEXT(Gsd_Size_Refused, 2763, "%d holds \"%d\": the number of bytes must be a number from 0 to %d",
              "%d enthält \"%d\": die Anzahl der Bytes muss eine Zahl von 0 bis %d sein",
              "%d contiene \"%d\": il numero di byte deve essere un numero da 0 a %d")
// row, list
KS_ADDED_TEXT(Mib_Quote_Refused, 2764,
              "row %d of %d, column Description: a quote (\") cannot stand in a MIB description",
              "Zeile %d von %d, Spalte Description: ein Anführungszeichen (\") darf in keiner "
              "MIB-Beschreibung stehen",
              "riga %d di %d, colonna Description: le virgolette (\") non possono comparire in una "
              "descrizione MIB")

// Imports (block 2700, after the description refusals): a KNX address that
// no device can have, in a rule enabled or not.
// + the address
KS_ADDED_TEXT(Not_Individual_Address, 2742, ": not a KNX individual address: ",
              ": keine physikalische KNX-Adresse: ", ": non è un indirizzo fisico KNX: ")

// The commissioning report (block 1000, the update dialog's, after its own
// texts to 1089): its button and headings.
KS_ADDED_TEXT(Report_Save, 1090, "Save report...", "Bericht speichern...", "Salva rapporto...")
KS_ADDED_TEXT(Report_Title, 1091, "Commissioning report", "Inbetriebnahmebericht",
              "Rapporto di messa in servizio")
KS_ADDED_TEXT(Report_Project, 1092, "Project", "Projekt", "Progetto")
KS_ADDED_TEXT(Report_Date, 1093, "Date", "Datum", "Data")
KS_ADDED_TEXT(Report_Version, 1094, "Program version", "Programmversion", "Versione del programma")
KS_ADDED_TEXT(Report_Settings, 1095, "Communication settings", "Kommunikationseinstellungen",
              "Impostazioni di comunicazione")
KS_ADDED_TEXT(Report_Banks, 1096, "Compiled banks", "Kompilierte Bänke", "Banchi compilati")
KS_ADDED_TEXT(Report_Size, 1097, "Size (bytes)", "Größe (Bytes)", "Dimensione (byte)")
KS_ADDED_TEXT(Report_Findings, 1098, "Findings", "Befunde", "Segnalazioni")
// file dialog filter
KS_ADDED_TEXT(Report_Files, 1099, "HTML files (*.html)", "HTML-Dateien (*.html)", "File HTML (*.html)")
// file dialog filter
KS_ADDED_TEXT(Report_Pdf_Files, 1070, "PDF files (*.pdf)", "PDF-Dateien (*.pdf)", "File PDF (*.pdf)")
// What changed since an earlier version of the project, named in the report
// (block 1000, 1070 on, and block 1100, 1196 on).
// + the earlier folder's name
KS_ADDED_TEXT(Report_Changes_Since, 1071, "Changes since", "Änderungen seit", "Modifiche da")
KS_ADDED_TEXT(Report_No_Changes, 1072, "No changes: both versions hold the same settings and rows.",
              "Keine Änderungen: beide Versionen enthalten dieselben Einstellungen und Zeilen.",
              "Nessuna modifica: entrambe le versioni contengono le stesse impostazioni e righe.")
KS_ADDED_TEXT(Report_Changed, 1073, "changed", "geändert", "modificato")
KS_ADDED_TEXT(Report_Added, 1074, "added", "hinzugefügt", "aggiunto")
KS_ADDED_TEXT(Report_Removed, 1075, "removed", "entfernt", "rimosso")
// a file only this version has
KS_ADDED_TEXT(Report_Only_Here, 1076, "only in this version (the earlier one reads the defaults)",
              "nur in dieser Version (die frühere liest die Voreinstellungen)",
              "solo in questa versione (quella precedente legge i valori predefiniti)")
// a file only the earlier version has
KS_ADDED_TEXT(Report_Only_Earlier, 1077, "only in the earlier version (this one reads the defaults)",
              "nur in der früheren Version (diese liest die Voreinstellungen)",
              "solo nella versione precedente (questa legge i valori predefiniti)")
KS_ADDED_TEXT(Report_Before, 1078, "Before", "Vorher", "Prima")
KS_ADDED_TEXT(Report_Now, 1079, "Now", "Jetzt", "Ora")
// the count, U+FFFD, the places
KS_ADDED_TEXT(
    Report_Not_Utf8, 1561,
    "%d texts in the project's files hold bytes that are not UTF-8 (a file saved in another "
    "encoding?); this report shows those bytes as %d: %d",
    "%d Texte in den Dateien des Projekts enthalten Bytes, die kein UTF-8 sind (eine Datei in einer anderen "
    "Codierung gespeichert?); dieser Bericht zeigt diese Bytes als %d: %d",
    "%d testi nei file del progetto contengono byte che non sono UTF-8 (un file salvato con un'altra "
    "codifica?); questo rapporto mostra quei byte come %d: %d")
KS_ADDED_TEXT(Report_Compare_Question, 1196,
              "List in the report what changed since an earlier version of the project?",
              "Im Bericht auflisten, was sich seit einer früheren Version des Projekts geändert hat?",
              "Elencare nel rapporto cosa è cambiato rispetto a una versione precedente del progetto?")
// folder dialog caption
KS_ADDED_TEXT(Report_Compare_Folder, 1197, "Earlier version of the project", "Frühere Version des Projekts",
              "Versione precedente del progetto")
KS_ADDED_TEXT(Report_Change, 1198, "Change", "Änderung", "Modifica")
KS_ADDED_TEXT(Report_Column, 1199, "Column", "Spalte", "Colonna")
// The report's title block, signatures and the choice of its sections (in
// the blanks of block 100).
KS_ADDED_TEXT(Report_Customer, 111, "Customer", "Kunde", "Cliente")
KS_ADDED_TEXT(Report_Site, 112, "Site", "Standort", "Sito")
KS_ADDED_TEXT(Report_Engineer, 113, "Engineer", "Techniker", "Tecnico")
KS_ADDED_TEXT(Report_Signatures, 114, "Signatures", "Unterschriften", "Firme")
// + a line to sign on
KS_ADDED_TEXT(Report_Date_Signature, 115, "Date and signature:", "Datum und Unterschrift:", "Data e firma:")
KS_ADDED_TEXT(Report_Yes, 116, "Yes", "Ja", "Sì")  // a ticked setting
KS_ADDED_TEXT(Report_No, 117, "No", "Nein", "No")  // a setting not ticked
KS_ADDED_TEXT(Report_Sections, 118, "Sections", "Abschnitte", "Sezioni")
KS_ADDED_TEXT(Report_Section_Changes, 119, "Changes since an earlier version",
              "Änderungen seit einer früheren Version", "Modifiche rispetto a una versione precedente")
// the report's file
KS_ADDED_TEXT(Report_Open_Question, 120, "The report is saved as %d. Open it now?",
              "Der Bericht ist als %d gespeichert. Jetzt öffnen?",
              "Il rapporto è stato salvato come %d. Aprirlo ora?")
KS_ADDED_TEXT(Report_Title_Block, 121, "Title block", "Titelblock", "Intestazione")
// Why a report was not made (the earlier version named is no folder), and
// its page not turned into a PDF (never: the page is the program's own).
// the earlier version's path
KS_ADDED_TEXT(Report_Not_A_Folder, 140, "\"%d\" is not a folder", "\"%d\" ist kein Ordner",
              "\"%d\" non è una cartella")
KS_ADDED_TEXT(Report_Not_Read_Back, 141, "the report page could not be read back",
              "die Berichtsseite konnte nicht zurückgelesen werden",
              "non è stato possibile rileggere la pagina del rapporto")
// Why the compiled banks were not written, and what a failed write left of
// the pair (after the system's reason).
KS_ADDED_TEXT(Bin_Image_Incomplete, 142, "The configuration image is incomplete; no bank file was written",
              "Das Konfigurationsabbild ist unvollständig; keine Bank-Datei wurde geschrieben",
              "L'immagine della configurazione è incompleta; nessun file di banco è stato scritto")
KS_ADDED_TEXT(Bin_Folder_Missing, 143, "The folder %d does not exist; no bank file was written",
              "Der Ordner %d existiert nicht; keine Bank-Datei wurde geschrieben",
              "La cartella %d non esiste; nessun file di banco è stato scritto")
// + ": " and the system's reason
KS_ADDED_TEXT(Bin_Folder_Not_Made, 144, "Cannot create the folder %d",
              "Der Ordner %d kann nicht angelegt werden", "Impossibile creare la cartella %d")
// the bank, the system's reason
KS_ADDED_TEXT(Bank_Not_Replaced, 145, "Cannot replace file %d: %d",
              "Die Datei %d kann nicht ersetzt werden: %d", "Impossibile sostituire il file %d: %d")
KS_ADDED_TEXT(Bank_Pair_Unchanged, 146, "; no bank file was changed", "; keine Bank-Datei wurde geändert",
              "; nessun file di banco è stato modificato")
KS_ADDED_TEXT(
    Bank_Pair_Maybe_Mixed, 147,
    "; the bank files may not belong together (an earlier compile was interrupted)",
    "; die Bank-Dateien gehören vielleicht nicht zusammen (ein früheres Kompilieren wurde unterbrochen)",
    "; i file di banco potrebbero non appartenere alla stessa versione (una compilazione precedente è stata "
    "interrotta)")
KS_ADDED_TEXT(Bank_Pair_Mixed, 148, "; the bank files do not belong together: compile again",
              "; die Bank-Dateien gehören nicht zusammen: erneut kompilieren",
              "; i file di banco non appartengono alla stessa versione: compilare di nuovo")
// What a save interrupted between the two renames leaves, named before the
// banks are read.
KS_ADDED_TEXT(
    Bank_Pair_Interrupted, 149,
    "the bank files may not belong together: a compile was interrupted while it replaced them "
    "(compile again)",
    "die Bank-Dateien gehören vielleicht nicht zusammen: ein Kompilieren wurde unterbrochen, während "
    "es sie ersetzte (erneut kompilieren)",
    "i file di banco potrebbero non appartenere alla stessa versione: una compilazione è stata "
    "interrotta mentre li sostituiva (compilare di nuovo)")
// What a listing of the bank files finds: the file, its size, the size it
// must have; then faults of bank 1 and a bank 2 of another compile.
KS_ADDED_TEXT(Bank_Size_Wrong, 150, "%d holds %d bytes instead of %d", "%d enthält %d Bytes statt %d",
              "%d contiene %d byte invece di %d")
KS_ADDED_TEXT(Bank1_Checksum_Wrong, 151,
              "bank1.bin is damaged: its checksum is %d but its bytes add up to %d",
              "bank1.bin ist beschädigt: die Prüfsumme ist %d, aber die Bytes ergeben zusammen %d",
              "bank1.bin è danneggiato: la somma di controllo è %d ma i suoi byte sommano a %d")
KS_ADDED_TEXT(
    Bank1_Counts_Too_Large, 152,
    "bank1.bin is damaged: it counts %d KNX rules and %d S7comm requests, but a table holds at most %d",
    "bank1.bin ist beschädigt: es zählt %d KNX-Regeln und %d S7comm-Anfragen, aber eine Tabelle fasst "
    "höchstens %d",
    "bank1.bin è danneggiato: conta %d regole KNX e %d richieste S7comm, ma una tabella ne contiene al "
    "massimo %d")
KS_ADDED_TEXT(
    Bank_Pair_Knx_Record, 153,
    "bank1.bin and bank2.bin do not belong together: bank1.bin counts %d KNX rules, but bank2.bin holds "
    "one in record %d (compile again)",
    "bank1.bin und bank2.bin gehören nicht zusammen: bank1.bin zählt %d KNX-Regeln, aber bank2.bin "
    "enthält eine im Datensatz %d (erneut kompilieren)",
    "bank1.bin e bank2.bin non appartengono alla stessa versione: bank1.bin conta %d regole KNX, ma "
    "bank2.bin ne contiene una nel record %d (compilare di nuovo)")
KS_ADDED_TEXT(
    Bank_Pair_S7_Record, 154,
    "bank1.bin and bank2.bin do not belong together: bank1.bin counts %d S7comm requests, but bank2.bin "
    "holds one in record %d (compile again)",
    "bank1.bin und bank2.bin gehören nicht zusammen: bank1.bin zählt %d S7comm-Anfragen, aber bank2.bin "
    "enthält eine im Datensatz %d (erneut kompilieren)",
    "bank1.bin e bank2.bin non appartengono alla stessa versione: bank1.bin conta %d richieste S7comm, "
    "ma bank2.bin ne contiene una nel record %d (compilare di nuovo)")

// The user manual, opened by F1 in every window (block 400 to 999, after
// Set Communication's own texts).
// + the page's path
KS_ADDED_TEXT(Manual_Missing, 957,
              "The user manual was not found. It belongs in the folder manual beside the program: ",
              "Das Benutzerhandbuch wurde nicht gefunden. Es gehört in den Ordner manual neben dem "
              "Programm: ",
              "Il manuale utente non è stato trovato. Deve trovarsi nella cartella manual accanto al "
              "programma: ")
// + the page's address
KS_ADDED_TEXT(Manual_No_Browser, 958, "The web browser could not be started to show the manual: ",
              "Der Webbrowser konnte nicht gestartet werden, um das Handbuch zu zeigen: ",
              "Non è stato possibile avviare il browser web per mostrare il manuale: ")

// Outputs, workbooks and ETS files (block 1546-1599).
// the length, the names with their rows
KS_ADDED_TEXT(
    Ede_Names_Clash, 1546,
    "BACnet wants each object name once in a device, but with names cut to %d characters %d. Turn on the "
    "long names (BACnet_Desc_Chars_Limit) or shorten the mnemonics; no EDE file was written",
    "BACnet verlangt jeden Objektnamen nur einmal in einem Gerät, aber mit auf %d Zeichen gekürzten Namen "
    "%d. Lange Namen einschalten (BACnet_Desc_Chars_Limit) oder die Mnemonics kürzen; es wurde keine "
    "EDE-Datei geschrieben",
    "BACnet vuole ogni nome di oggetto una sola volta in un dispositivo, ma con i nomi tagliati a %d "
    "caratteri %d. Attivare i nomi lunghi (BACnet_Desc_Chars_Limit) o accorciare i mnemonici; nessun file "
    "EDE è stato scritto")
// the name, its rows
KS_ADDED_TEXT(Ede_Name_Given_By, 1547, "\"%d\" is the name of %d", "\"%d\" ist der Name von %d",
              "\"%d\" è il nome di %d")
// the count
KS_ADDED_TEXT(Ede_Names_More, 1548, " (and %d more names given twice)",
              " (und %d weitere doppelt vergebene Namen)", " (e altri %d nomi dati due volte)")
// + the part
KS_ADDED_TEXT(
    Xlsx_Duplicate_Part, 1549,
    "The workbook holds two parts of one name, and programs differ in which of them they read; it is not "
    "read: part ",
    "Die Arbeitsmappe enthält zwei Teile gleichen Namens, und Programme lesen verschiedene davon; sie wird "
    "nicht gelesen: Teil ",
    "La cartella di lavoro contiene due parti con lo stesso nome e i programmi ne leggono parti diverse; non "
    "viene letta: parte ")
KS_ADDED_TEXT(Xlsx_No_Visible_Sheet, 1550, "The workbook has no visible sheet; hidden sheets are not read",
              "Die Arbeitsmappe hat kein sichtbares Blatt; ausgeblendete Blätter werden nicht gelesen",
              "La cartella di lavoro non ha fogli visibili; i fogli nascosti non vengono letti")
KS_ADDED_TEXT(
    Xlsx_Control_Cell, 1551,
    "a control character (or a reference to one, such as &#0;), which the table's file cannot hold",
    "ein Steuerzeichen (oder ein Verweis darauf wie &#0;), das die Datei der Tabelle nicht aufnehmen kann",
    "un carattere di controllo (o un riferimento a uno, come &#0;), che il file della tabella non può "
    "contenere")
KS_ADDED_TEXT(Xlsx_Not_Utf8_Cell, 1552, "bytes that are not UTF-8 text", "Bytes, die kein UTF-8-Text sind",
              "byte che non sono testo UTF-8")
// + the sheet name
KS_ADDED_TEXT(Xlsx_Sheet_Read, 1553, "sheet read: ", "gelesenes Blatt: ", "foglio letto: ")
// + N
KS_ADDED_TEXT(Ets_Malformed_Skipped, 1554, ", malformed addresses skipped (listed below): ",
              ", fehlerhafte Adressen übersprungen (unten aufgeführt): ",
              ", indirizzi non validi saltati (elencati sotto): ")
// after Ets_Row/Ets_Line + N; + the address
KS_ADDED_TEXT(
    Ets_Malformed, 1555,
    ": not a group address (main/middle/sub, main/sub or a number up to 65535), skipped: ",
    ": keine Gruppenadresse (Haupt/Mittel/Unter, Haupt/Unter oder eine Zahl bis 65535), übersprungen: ",
    ": non è un indirizzo di gruppo (principale/centrale/sotto, principale/sotto o un numero fino a 65535), "
    "saltato: ")
// the count
KS_ADDED_TEXT(Ets_Malformed_More, 1556, "... and %d more malformed addresses",
              "... und %d weitere fehlerhafte Adressen", "... e altri %d indirizzi non validi")
// + N
KS_ADDED_TEXT(Ets_Left_Out, 1557, ", group addresses outside the chosen groups: ",
              ", Gruppenadressen außerhalb der gewählten Gruppen: ",
              ", indirizzi di gruppo fuori dai gruppi scelti: ")
// new addresses, free rows
KS_ADDED_TEXT(
    Ets_Too_Many, 1558,
    "The file holds %d new group addresses, but the KNX table has only %d free rows; nothing was imported. "
    "Choose the main or middle groups to take",
    "Die Datei enthält %d neue Gruppenadressen, aber die KNX-Tabelle hat nur %d freie Zeilen; nichts wurde "
    "importiert. Die zu übernehmenden Haupt- oder Mittelgruppen wählen",
    "Il file contiene %d nuovi indirizzi di gruppo, ma la tabella KNX ha solo %d righe libere; non è stato "
    "importato nulla. Scegliere i gruppi principali o centrali da prendere")
// The ETS import window (block 1300, after the dialogs' own texts up to 1324).
KS_ADDED_TEXT(Ets_Window_Desc, 1325, "Check the group addresses to add as KNX rules",
              "Die Gruppenadressen ankreuzen, die als KNX-Regeln hinzukommen",
              "Selezionare gli indirizzi di gruppo da aggiungere come regole KNX")
// search field's placeholder
KS_ADDED_TEXT(Ets_Search, 1326, "Search addresses, names and datapoint types",
              "Adressen, Namen und Datenpunkttypen suchen", "Cerca indirizzi, nomi e tipi di datapoint")
KS_ADDED_TEXT(Ets_Col_Address, 1327, "Group address", "Gruppenadresse", "Indirizzo di gruppo")
KS_ADDED_TEXT(Ets_Col_Name, 1328, "Name", "Name", "Nome")
KS_ADDED_TEXT(Ets_Col_Dpt, 1329, "Datapoint type", "Datenpunkttyp", "Tipo di datapoint")
// a group's "checked / all"; an address's note
KS_ADDED_TEXT(Ets_Col_Selected, 1330, "Selected", "Ausgewählt", "Selezionati")
KS_ADDED_TEXT(Ets_In_Table, 1331, "already in the table", "bereits in der Tabelle", "già nella tabella")
KS_ADDED_TEXT(Ets_Repeated, 1332, "given earlier in the file", "weiter oben in der Datei schon vorhanden",
              "già presente prima nel file")
// checked new addresses, free rows
KS_ADDED_TEXT(Ets_Selected_Free, 1333, "%d selected, %d free rows", "%d ausgewählt, %d freie Zeilen",
              "%d selezionati, %d righe libere")
// checked new addresses, free rows
KS_ADDED_TEXT(Ets_Selected_Too_Many, 1334, "%d selected, but only %d free rows: uncheck some",
              "%d ausgewählt, aber nur %d freie Zeilen: einige abwählen",
              "%d selezionati, ma solo %d righe libere: deselezionarne alcuni")
KS_ADDED_TEXT(Ets_Import_Button, 1335, "Import", "Importieren", "Importa")
KS_ADDED_TEXT(Ets_Import_Hint, 1336, "Add the checked group addresses as KNX rules after the last filled row",
              "Die angekreuzten Gruppenadressen als KNX-Regeln nach der letzten gefüllten Zeile hinzufügen",
              "Aggiungere gli indirizzi di gruppo selezionati come regole KNX dopo l'ultima riga compilata")
KS_ADDED_TEXT(Ets_Cancel_Hint, 1337, "Close without importing anything",
              "Schließen, ohne etwas zu importieren", "Chiudere senza importare nulla")
// the count
KS_ADDED_TEXT(Faults_More, 1559, "... and %d more faults of this kind in this column",
              "... und %d weitere Fehler dieser Art in dieser Spalte",
              "... e altri %d errori di questo tipo in questa colonna")

// The KNX bus online: the tunnel's messages, the group monitor and the
// rule check (blocks 2500 and 2600, 2561 to 2599 and 2660 to 2699).
KS_ADDED_TEXT(Knx_No_Socket, 2660, "Cannot open a network socket for KNXnet/IP: ",
              "Kein Netzwerk-Socket für KNXnet/IP: ", "Impossibile aprire un socket di rete per KNXnet/IP: ")
KS_ADDED_TEXT(Knx_Refused, 2661, "The KNXnet/IP interface %d refused the tunnel connection (status %d).",
              "Die KNXnet/IP-Schnittstelle %d hat die Tunnelverbindung abgelehnt (Status %d).",
              "L'interfaccia KNXnet/IP %d ha rifiutato la connessione tunnel (stato %d).")
KS_ADDED_TEXT(Knx_No_Answer, 2662, "No KNXnet/IP interface answers at %d.",
              "Unter %d antwortet keine KNXnet/IP-Schnittstelle.",
              "Nessuna interfaccia KNXnet/IP risponde a %d.")
KS_ADDED_TEXT(
    Knx_Lost_Ack, 2663,
    "The connection to the KNXnet/IP interface %d was lost: a telegram was not acknowledged.",
    "Die Verbindung zur KNXnet/IP-Schnittstelle %d ist verloren: ein Telegramm wurde nicht bestätigt.",
    "La connessione all'interfaccia KNXnet/IP %d è persa: un telegramma non è stato confermato.")
KS_ADDED_TEXT(
    Knx_Lost_Heartbeat, 2664,
    "The connection to the KNXnet/IP interface %d was lost: the interface no longer answers.",
    "Die Verbindung zur KNXnet/IP-Schnittstelle %d ist verloren: die Schnittstelle antwortet nicht mehr.",
    "La connessione all'interfaccia KNXnet/IP %d è persa: l'interfaccia non risponde più.")
KS_ADDED_TEXT(Knx_Closed_By_Server, 2665, "The KNXnet/IP interface %d ended the connection.",
              "Die KNXnet/IP-Schnittstelle %d hat die Verbindung beendet.",
              "L'interfaccia KNXnet/IP %d ha chiuso la connessione.")
KS_ADDED_TEXT(
    Knx_Bad_Interface, 2666,
    "Not an interface address: \"%d\". Type IP or IP:PORT, for example 192.168.1.10:3671.",
    "Keine Schnittstellenadresse: \"%d\". Geben Sie IP oder IP:PORT ein, zum Beispiel 192.168.1.10:3671.",
    "Non è un indirizzo di interfaccia: \"%d\". Scrivere IP o IP:PORTA, per esempio 192.168.1.10:3671.")
KS_ADDED_TEXT(Knx_Send_Failed, 2667, "Cannot send to the KNXnet/IP interface %d: %d",
              "Senden an die KNXnet/IP-Schnittstelle %d nicht möglich: %d",
              "Impossibile inviare all'interfaccia KNXnet/IP %d: %d")
// What an interface answered that cannot be used, the tunnel that ended on
// a gap in the interface's numbering, and telegrams the bus did not take
// (block 1600, 1650 on).
KS_ADDED_TEXT(Knx_Bad_Connect_Answer, 1650,
              "The interface at %d answered with something that is not a KNXnet/IP connect response (%d).",
              "Die Schnittstelle unter %d hat mit etwas geantwortet, das keine KNXnet/IP-Verbindungsantwort "
              "ist (%d).",
              "L'interfaccia a %d ha risposto con qualcosa che non è una risposta di connessione KNXnet/IP "
              "(%d).")
KS_ADDED_TEXT(Knx_Bad_Answer, 1651,
              "The connection to the KNXnet/IP interface %d was lost: the interface answered with something "
              "that cannot be used (%d).",
              "Die Verbindung zur KNXnet/IP-Schnittstelle %d ist verloren: die Schnittstelle hat mit etwas "
              "geantwortet, das nicht verwendbar ist (%d).",
              "La connessione all'interfaccia KNXnet/IP %d è persa: l'interfaccia ha risposto con qualcosa "
              "di inutilizzabile (%d).")
KS_ADDED_TEXT(Knx_Sequence_Gap, 1652,
              "The KNXnet/IP interface %d sent tunnelling request number %d where number %d was due, so "
              "telegrams may have been lost: the connection was ended rather than go on without them. "
              "Connect again.",
              "Die KNXnet/IP-Schnittstelle %d hat die Tunnelling-Anfrage Nummer %d gesendet, wo Nummer %d "
              "fällig war; Telegramme können verloren sein: die Verbindung wurde beendet, statt ohne sie "
              "weiterzulaufen. Bitte erneut verbinden.",
              "L'interfaccia KNXnet/IP %d ha inviato la richiesta di tunnelling numero %d quando era attesa "
              "la numero %d, quindi alcuni telegrammi possono essere andati persi: la connessione è stata "
              "chiusa invece di proseguire senza di essi. Connettersi di nuovo.")
KS_ADDED_TEXT(Answer_Not_Knxnet, 1653, "%d bytes that are not a KNXnet/IP frame: %d",
              "%d Byte, die kein KNXnet/IP-Rahmen sind: %d", "%d byte che non sono un frame KNXnet/IP: %d")
KS_ADDED_TEXT(Answer_Damaged, 1654, "a damaged KNXnet/IP frame of service %d, %d bytes",
              "ein beschädigter KNXnet/IP-Rahmen des Dienstes %d, %d Byte",
              "un frame KNXnet/IP danneggiato del servizio %d, %d byte")
KS_ADDED_TEXT(Answer_Wrong_Service, 1655, "a KNXnet/IP frame of service %d",
              "ein KNXnet/IP-Rahmen des Dienstes %d", "un frame KNXnet/IP del servizio %d")
KS_ADDED_TEXT(Answer_Wrong_Channel, 1656, "%d for channel %d, where the connection has channel %d",
              "%d für Kanal %d, während die Verbindung Kanal %d hat",
              "%d per il canale %d, mentre la connessione ha il canale %d")
// the service (read, write, response, other)
KS_ADDED_TEXT(Service_Not_Delivered, 1657, "%d: not delivered", "%d: nicht zugestellt", "%d: non consegnato")
KS_ADDED_TEXT(Check_Not_Delivered, 1658,
              "the interface reports that the read did not reach the bus (negative confirmation): nothing is "
              "known of this address yet",
              "die Schnittstelle meldet, dass die Leseanfrage den Bus nicht erreicht hat (negative "
              "Bestätigung): über diese Adresse ist noch nichts bekannt",
              "l'interfaccia segnala che la lettura non ha raggiunto il bus (conferma negativa): di questo "
              "indirizzo non si sa ancora nulla")
KS_ADDED_TEXT(
    Telegram_Not_Delivered, 1659,
    "not delivered: the interface reports that the bus did not take this telegram",
    "nicht zugestellt: die Schnittstelle meldet, dass der Bus dieses Telegramm nicht angenommen hat",
    "non consegnato: l'interfaccia segnala che il bus non ha accettato questo telegramma")
// the S7 check's column: the value a KNX device decodes from the bytes the
// rule that sends the row puts on the bus
KS_ADDED_TEXT(Check_Col_Bus, 1660, "On the bus", "Auf dem Bus", "Sul bus")
// the bytes on the bus, the rule's datapoint type
KS_ADDED_TEXT(Bus_Not_Decoded, 1661, "%d, which DPT %d does not decode", "%d, was DPT %d nicht dekodiert",
              "%d, che il DPT %d non decodifica")
KS_ADDED_TEXT(Check_Answered, 2668, "answered", "beantwortet", "risposto")
KS_ADDED_TEXT(Check_No_Answer, 2669, "no answer", "keine Antwort", "nessuna risposta")
KS_ADDED_TEXT(Check_Conflict, 2670, "conflict", "Konflikt", "conflitto")
KS_ADDED_TEXT(Check_Answered_By, 2671, "answered by %d", "beantwortet von %d", "risposto da %d")
KS_ADDED_TEXT(Check_Answered_By_Converter, 2672, "answered by the converter itself (%d)",
              "vom Konverter selbst beantwortet (%d)", "risposto dal convertitore stesso (%d)")
KS_ADDED_TEXT(
    Check_Conflict_Note, 2673,
    "%d answers reads of this address, which the converter will answer itself: fix this before commissioning",
    "%d beantwortet Leseanfragen dieser Adresse, die der Konverter selbst beantworten wird: vor der "
    "Inbetriebnahme beheben",
    "%d risponde alle letture di questo indirizzo, a cui risponderà il convertitore stesso: correggere prima "
    "della messa in servizio")
KS_ADDED_TEXT(Check_None_Expected, 2674, "no other device answers; the converter will answer this address",
              "kein anderes Gerät antwortet; der Konverter wird diese Adresse beantworten",
              "nessun altro dispositivo risponde; il convertitore risponderà a questo indirizzo")
KS_ADDED_TEXT(Check_None_Missing, 2675,
              "no device answers; the converter reads this address, so a device must answer it",
              "kein Gerät antwortet; der Konverter liest diese Adresse, also muss ein Gerät sie beantworten",
              "nessun dispositivo risponde; il convertitore legge questo indirizzo, quindi un dispositivo "
              "deve rispondere")
KS_ADDED_TEXT(Check_Not_Decoded, 2676, "; the data do not fit the rule's length and format",
              "; die Daten passen nicht zu Länge und Format der Regel",
              "; i dati non corrispondono a lunghezza e formato della regola")
KS_ADDED_TEXT(Monitor_Title, 2677, "KNX group monitor", "KNX-Gruppenmonitor", "Monitor di gruppo KNX")
KS_ADDED_TEXT(Monitor_Menu, 2678, "Monitor bus", "Busmonitor", "Monitora bus")
KS_ADDED_TEXT(Monitor_Hint, 1562,
              "Watch the KNX bus: its telegrams read by the project's KNX rules (over the KNX access table)",
              "Den KNX-Bus beobachten: seine Telegramme, gelesen nach den KNX-Regeln des Projekts (über der "
              "KNX-Zugriffstabelle)",
              "Osservare il bus KNX: i suoi telegrammi letti secondo le regole KNX del progetto (sopra la "
              "tabella di accesso KNX)")
KS_ADDED_TEXT(Check_Menu, 2679, "Check rules online", "Regeln prüfen", "Verifica regole")
KS_ADDED_TEXT(Interface_Label, 2680,
              "KNXnet/IP interface:", "KNXnet/IP-Schnittstelle:", "Interfaccia KNXnet/IP:")
KS_ADDED_TEXT(Btn_Search, 2681, "Search", "Suchen", "Cerca")
KS_ADDED_TEXT(Btn_Connect, 2682, "Connect", "Verbinden", "Connetti")
KS_ADDED_TEXT(Btn_Disconnect, 2683, "Disconnect", "Trennen", "Disconnetti")
KS_ADDED_TEXT(Only_Project, 2684, "Only this project's addresses", "Nur Adressen dieses Projekts",
              "Solo gli indirizzi di questo progetto")
KS_ADDED_TEXT(Btn_Pause, 2685, "Pause", "Pause", "Pausa")
KS_ADDED_TEXT(Btn_Clear, 2686, "Clear", "Leeren", "Svuota")
KS_ADDED_TEXT(Btn_Export, 2687, "Export...", "Exportieren...", "Esporta...")
KS_ADDED_TEXT(Col_Time, 2688, "Time", "Zeit", "Ora")
KS_ADDED_TEXT(Col_Source, 2689, "Source", "Quelle", "Sorgente")
KS_ADDED_TEXT(Col_Destination, 2690, "Destination", "Ziel", "Destinazione")
KS_ADDED_TEXT(Col_Service, 2691, "Service", "Dienst", "Servizio")
KS_ADDED_TEXT(Col_Data, 2692, "Data", "Daten", "Dati")
KS_ADDED_TEXT(Col_Value, 2693, "Value", "Wert", "Valore")
KS_ADDED_TEXT(Col_Row, 2694, "Row", "Zeile", "Riga")
KS_ADDED_TEXT(Status_Connected, 2696, "Connected to %d as %d.", "Verbunden mit %d als %d.",
              "Connesso a %d come %d.")
KS_ADDED_TEXT(Status_Connecting, 2697, "Connecting to %d...", "Verbindung zu %d wird aufgebaut...",
              "Connessione a %d in corso...")
KS_ADDED_TEXT(Status_Disconnected, 2698, "Not connected.", "Nicht verbunden.", "Non connesso.")
KS_ADDED_TEXT(Search_None, 2699, "No KNXnet/IP interface answered the search.",
              "Keine KNXnet/IP-Schnittstelle hat auf die Suche geantwortet.",
              "Nessuna interfaccia KNXnet/IP ha risposto alla ricerca.")
KS_ADDED_TEXT(Knx_Check_Title, 2561, "KNX rules online", "KNX-Regeln online", "Regole KNX online")
KS_ADDED_TEXT(Btn_Check, 2562, "Check", "Prüfen", "Verifica")
KS_ADDED_TEXT(Btn_Check_Again, 2563, "Check again", "Erneut prüfen", "Verifica di nuovo")
KS_ADDED_TEXT(Btn_Cancel_Check, 2564, "Cancel", "Abbrechen", "Annulla")
KS_ADDED_TEXT(Timeout_Label, 2565,
              "Wait for answers (ms):", "Auf Antworten warten (ms):", "Attesa risposte (ms):")
KS_ADDED_TEXT(Col_Status, 2566, "Status", "Status", "Stato")
KS_ADDED_TEXT(Col_Message, 2567, "Message", "Meldung", "Messaggio")
KS_ADDED_TEXT(Knx_Check_Progress, 2568, "%d of %d rules checked", "%d von %d Regeln geprüft",
              "%d di %d regole verificate")
KS_ADDED_TEXT(Check_Summary, 2569, "Checked: %d answered, %d without answer, %d conflicts.",
              "Geprüft: %d beantwortet, %d ohne Antwort, %d Konflikte.",
              "Verificato: %d risposte, %d senza risposta, %d conflitti.")
KS_ADDED_TEXT(Check_Summary_Not_Checked, 1560, " Not checked: %d.", " Nicht geprüft: %d.",
              " Non verificati: %d.")
KS_ADDED_TEXT(Knx_Check_Cancelled, 2570, "Check cancelled.", "Prüfung abgebrochen.", "Verifica annullata.")
KS_ADDED_TEXT(Nothing_To_Check, 2571, "No enabled rule has a group address as destination.",
              "Keine aktive Regel hat eine Gruppenadresse als Ziel.",
              "Nessuna regola attiva ha un indirizzo di gruppo come destinazione.")
KS_ADDED_TEXT(Search_Found, 2572, "Interfaces found: %d", "Gefundene Schnittstellen: %d",
              "Interfacce trovate: %d")
KS_ADDED_TEXT(Monitor_Count, 2573, "Telegrams: %d shown, %d received (the newest %d are kept).",
              "Telegramme: %d angezeigt, %d empfangen (die neuesten %d bleiben).",
              "Telegrammi: %d mostrati, %d ricevuti (si tengono i %d più recenti).")
KS_ADDED_TEXT(Btn_Close, 2574, "Close", "Schließen", "Chiudi")
KS_ADDED_TEXT(Service_Read, 2575, "read", "Lesen", "lettura")
KS_ADDED_TEXT(Service_Response, 2576, "response", "Antwort", "risposta")
KS_ADDED_TEXT(Service_Write, 2577, "write", "Schreiben", "scrittura")
KS_ADDED_TEXT(Service_Other, 2578, "other", "andere", "altro")
KS_ADDED_TEXT(Searching, 2579, "Searching for KNXnet/IP interfaces...",
              "KNXnet/IP-Schnittstellen werden gesucht...", "Ricerca di interfacce KNXnet/IP in corso...")
KS_ADDED_TEXT(Check_Several, 2580, " (%d devices answered)", " (%d Geräte haben geantwortet)",
              " (%d dispositivi hanno risposto)")
KS_ADDED_TEXT(Monitor_Files, 2581, "Telegram lists (*.xlsx *.csv)", "Telegrammlisten (*.xlsx *.csv)",
              "Elenchi di telegrammi (*.xlsx *.csv)")
KS_ADDED_TEXT(Check_Only_Reads, 2583,
              "Sends one group read per destination address; nothing is written to the bus.",
              "Sendet eine Gruppen-Leseanfrage je Zieladresse; auf den Bus wird nichts geschrieben.",
              "Invia una lettura di gruppo per indirizzo di destinazione; sul bus non viene scritto nulla.")

// The online check of the S7 table (block 2600, 2609 on): the command, its
// results window, the result words and the diagnoses.
KS_ADDED_TEXT(Check_Online, 2609, "Check online", "SPS prüfen", "Verifica PLC")
KS_ADDED_TEXT(
    Check_Online_Hint, 2610,
    "Read every enabled row once from its PLC, as the grid holds it (nothing is written to the PLC)",
    "Jede aktive Zeile einmal aus ihrer SPS lesen, wie das Raster sie hält (in die SPS wird nichts "
    "geschrieben)",
    "Legge una volta ogni riga attiva dal suo PLC, come la tiene la griglia (nel PLC non si scrive nulla)")
KS_ADDED_TEXT(Check_Title, 2611, "Online check of the S7 table", "Online-Prüfung der S7-Tabelle",
              "Verifica online della tabella S7")
KS_ADDED_TEXT(Check_Col_List, 2612, "List", "Liste", "Lista")
KS_ADDED_TEXT(Check_Col_Row, 2613, "Row", "Zeile", "Riga")
KS_ADDED_TEXT(Check_Col_Plc, 2614, "PLC", "SPS", "PLC")
KS_ADDED_TEXT(Check_Col_Address, 2615, "Address", "Adresse", "Indirizzo")
KS_ADDED_TEXT(Check_Col_Result, 2616, "Result", "Ergebnis", "Risultato")
KS_ADDED_TEXT(Check_Col_Value, 2617, "Value", "Wert", "Valore")
KS_ADDED_TEXT(Check_Col_Stored, 2618, "Stored as", "Gespeichert als", "Memorizzato come")
KS_ADDED_TEXT(Check_Col_Message, 2619, "Diagnosis", "Diagnose", "Diagnosi")
KS_ADDED_TEXT(Check_Again, 2620, "Check again", "Erneut prüfen", "Verifica di nuovo")
KS_ADDED_TEXT(Check_Copy, 2621, "Copy", "Kopieren", "Copia")
KS_ADDED_TEXT(Check_Export, 2622, "Export...", "Exportieren...", "Esporta...")
KS_ADDED_TEXT(Check_Progress, 2623, "Rows checked: ", "Geprüfte Zeilen: ", "Righe verificate: ")
KS_ADDED_TEXT(Check_Cancelled, 2624, "Cancelled: the rows not read yet are marked so.",
              "Abgebrochen: die noch nicht gelesenen Zeilen sind so markiert.",
              "Annullato: le righe non ancora lette sono segnate così.")
KS_ADDED_TEXT(Status_Ok, 2625, "OK", "OK", "OK")
KS_ADDED_TEXT(Status_Unreachable, 2626, "Not reachable", "Nicht erreichbar", "Non raggiungibile")
// the S7 check's result of a row whose PLC Address or PLC Port is no address
KS_ADDED_TEXT(Status_Bad_Address, 1662, "Not an address", "Keine Adresse", "Non è un indirizzo")
KS_ADDED_TEXT(Status_Refused, 2627, "Refused", "Abgewiesen", "Rifiutato")
KS_ADDED_TEXT(Status_Access_Denied, 2628, "Access denied", "Zugriff verweigert", "Accesso negato")
KS_ADDED_TEXT(Status_No_Block, 2629, "No such block", "Baustein fehlt", "Blocco inesistente")
KS_ADDED_TEXT(Status_Out_Of_Range, 2630, "Out of range", "Außerhalb des Bereichs", "Fuori campo")
KS_ADDED_TEXT(Status_Bad_Type, 2631, "Bad type", "Falscher Typ", "Tipo errato")
KS_ADDED_TEXT(Status_Timeout, 2632, "Timeout", "Zeitüberschreitung", "Timeout")
KS_ADDED_TEXT(Status_Not_Checked, 2633, "Not checked", "Nicht geprüft", "Non verificato")
KS_ADDED_TEXT(
    Diag_No_Answer, 2634,
    "The PLC does not answer at this address: check PLC Address, the cable and that the PLC is on.",
    "Die SPS antwortet unter dieser Adresse nicht: PLC Address, Kabel und ob die SPS eingeschaltet ist "
    "prüfen.",
    "Il PLC non risponde a questo indirizzo: controllare PLC Address, il cavo e che il PLC sia acceso.")
KS_ADDED_TEXT(Diag_Port_Closed, 2635,
              "The PLC answers, but its port is closed: check PLC Port (S7comm uses 102).",
              "Die SPS antwortet, aber ihr Port ist geschlossen: PLC Port prüfen (S7comm nutzt 102).",
              "Il PLC risponde, ma la sua porta è chiusa: controllare PLC Port (S7comm usa la 102).")
KS_ADDED_TEXT(
    Diag_Ping_But_Port_Silent, 2636,
    "The PLC answers a ping, but not on its port: check PLC Port and any firewall between.",
    "Die SPS antwortet auf Ping, aber nicht auf ihrem Port: PLC Port und eine Firewall dazwischen prüfen.",
    "Il PLC risponde al ping, ma non sulla sua porta: controllare PLC Port e un eventuale firewall "
    "intermedio.")
KS_ADDED_TEXT(
    Diag_Rack_Slot_Refused, 2637,
    "The PLC refused the connection for this rack and slot: check Rack and Slot against the hardware "
    "configuration (S7-1200/1500: rack 0, slot 1 or 0; S7-300: slot 2).",
    "Die SPS hat die Verbindung für diesen Rack und Steckplatz abgewiesen: Rack und Slot mit der "
    "Hardwarekonfiguration vergleichen (S7-1200/1500: Rack 0, Slot 1 oder 0; S7-300: Slot 2).",
    "Il PLC ha rifiutato la connessione per questo rack e slot: confrontare Rack e Slot con la "
    "configurazione hardware (S7-1200/1500: rack 0, slot 1 o 0; S7-300: slot 2).")
KS_ADDED_TEXT(
    Diag_Tsap_Refused, 2638,
    "The PLC refused the connection for this TSAP: set up a server connection in the PLC with its TSAP 02.00 "
    "and the partner's 01.00 (LOGO!), or 10.01 and 10.00 (S7-200).",
    "Die SPS hat die Verbindung für diesen TSAP abgewiesen: in der SPS eine Serververbindung mit ihrem TSAP "
    "02.00 und dem des Partners 01.00 (LOGO!) bzw. 10.01 und 10.00 (S7-200) einrichten.",
    "Il PLC ha rifiutato la connessione per questo TSAP: configurare nel PLC una connessione server con il "
    "suo TSAP 02.00 e quello del partner 01.00 (LOGO!), oppure 10.01 e 10.00 (S7-200).")
KS_ADDED_TEXT(
    Diag_Put_Get, 2639,
    "The CPU refuses the read (function not permitted): tick \"Permit access with PUT/GET communication from "
    "remote partner\" in the CPU's Protection & Security settings and download the hardware configuration "
    "again.",
    "Die CPU verweigert das Lesen (Funktion nicht erlaubt): in den Einstellungen Schutz & Security der CPU "
    "\"Zugriff über PUT/GET-Kommunikation durch entfernten Partner zulassen\" ankreuzen und die "
    "Hardwarekonfiguration erneut laden.",
    "La CPU rifiuta la lettura (funzione non consentita): spuntare \"Consenti accesso tramite comunicazione "
    "PUT/GET dal partner remoto\" nelle impostazioni Protezione e sicurezza della CPU e caricare di nuovo la "
    "configurazione hardware.")
KS_ADDED_TEXT(
    Diag_Protection, 2640,
    "The CPU's protection level refuses the read: lower the protection level or give read access without "
    "password in the hardware configuration, then download it again.",
    "Die Schutzstufe der CPU verweigert das Lesen: Schutzstufe senken oder Lesezugriff ohne Passwort in der "
    "Hardwarekonfiguration geben, dann erneut laden.",
    "Il livello di protezione della CPU rifiuta la lettura: abbassare il livello di protezione o consentire "
    "la lettura senza password nella configurazione hardware, poi caricarla di nuovo.")
KS_ADDED_TEXT(Diag_No_Block, 2641,
              "The data block does not exist in the PLC: check DB Number or download the block.",
              "Der Datenbaustein existiert in der SPS nicht: DB Number prüfen oder den Baustein laden.",
              "Il blocco dati non esiste nel PLC: controllare DB Number o caricare il blocco.")
KS_ADDED_TEXT(
    Diag_Out_Of_Range, 2642,
    "The address lies beyond the end of the area or block: check PLC Add and Data Type against the block's "
    "length.",
    "Die Adresse liegt hinter dem Ende des Bereichs oder Bausteins: PLC Add und Data Type mit der Länge des "
    "Bausteins vergleichen.",
    "L'indirizzo è oltre la fine dell'area o del blocco: confrontare PLC Add e Data Type con la lunghezza "
    "del blocco.")
KS_ADDED_TEXT(
    Diag_Optimized, 2643,
    "The data block answers as optimized: switch off \"Optimized block access\" in its properties and "
    "download it again.",
    "Der Datenbaustein antwortet als optimiert: in seinen Eigenschaften \"Optimierter Bausteinzugriff\" "
    "ausschalten und erneut laden.",
    "Il blocco dati risponde come ottimizzato: disattivare \"Accesso ottimizzato al blocco\" nelle sue "
    "proprietà e caricarlo di nuovo.")
KS_ADDED_TEXT(
    Diag_Bad_Type, 2644,
    "The PLC cannot give this data type or bit from here: check Data Type, PLC Bit and PLC Area.",
    "Die SPS kann diesen Datentyp oder dieses Bit hier nicht liefern: Data Type, PLC Bit und PLC Area "
    "prüfen.",
    "Il PLC non può fornire qui questo tipo di dato o questo bit: controllare Data Type, PLC Bit e PLC Area.")
KS_ADDED_TEXT(Diag_Read_Timeout, 2645,
              "The PLC did not answer the read in time: check that the PLC is not overloaded or in STOP, "
              "and the network between; try again, or with fewer rows at once.",
              "Die SPS hat das Lesen nicht rechtzeitig beantwortet: prüfen, ob die SPS überlastet oder in "
              "STOP ist, und das Netz dazwischen; erneut versuchen oder mit weniger Zeilen auf einmal.",
              "Il PLC non ha risposto in tempo alla lettura: verificare che il PLC non sia sovraccarico o in "
              "STOP e la rete intermedia; riprovare, o con meno righe alla volta.")
KS_ADDED_TEXT(Diag_Connect_Timeout, 2646,
              "The PLC did not answer the connection request in time: check PLC Address, PLC Type, Rack "
              "and Slot, and that no other program holds all of the PLC's connections; then try again.",
              "Die SPS hat den Verbindungsaufbau nicht rechtzeitig beantwortet: PLC Address, PLC Type, Rack "
              "und Slot prüfen und ob ein anderes Programm alle Verbindungen der SPS belegt; dann erneut "
              "versuchen.",
              "Il PLC non ha risposto in tempo alla richiesta di connessione: controllare PLC Address, PLC "
              "Type, Rack e Slot, e che nessun altro programma occupi tutte le connessioni del PLC; poi "
              "riprovare.")
KS_ADDED_TEXT(Diag_Bad_Address, 2647, "PLC Address or PLC Port is not valid: ",
              "PLC Address oder PLC Port ist ungültig: ", "PLC Address o PLC Port non è valido: ")
KS_ADDED_TEXT(Diag_Too_Many_Connections, 2648,
              "The converter keeps at most 10 PLC connections: this row's PLC would be the 11th.",
              "Der Konverter hält höchstens 10 SPS-Verbindungen: die SPS dieser Zeile wäre die 11.",
              "Il convertitore gestisce al massimo 10 connessioni PLC: il PLC di questa riga sarebbe l'11°.")
KS_ADDED_TEXT(
    Diag_Not_Data, 2649,
    "This names no data the PLC can give: choose DB as Data Identifier, or one of the areas P, I, Q, M.",
    "Das bezeichnet keine Daten, die die SPS liefern kann: DB als Data Identifier wählen oder einen der "
    "Bereiche P, I, Q, M.",
    "Questo non indica dati che il PLC possa fornire: scegliere DB come Data Identifier, oppure una delle "
    "aree P, I, Q, M.")
KS_ADDED_TEXT(Diag_Plc_Error, 2650, "The PLC refused the read with an error the check does not know: ",
              "Die SPS hat das Lesen mit einem Fehler abgewiesen, den die Prüfung nicht kennt: ",
              "Il PLC ha rifiutato la lettura con un errore che la verifica non conosce: ")
KS_ADDED_TEXT(Diag_Connection_Lost, 2651, "The PLC closed the connection during the read.",
              "Die SPS hat die Verbindung während des Lesens geschlossen.",
              "Il PLC ha chiuso la connessione durante la lettura.")
KS_ADDED_TEXT(Diag_Cancelled, 2652, "The check was cancelled before this row was read.",
              "Die Prüfung wurde abgebrochen, bevor diese Zeile gelesen wurde.",
              "La verifica è stata annullata prima che questa riga fosse letta.")
KS_ADDED_TEXT(Diag_Bad_Field, 2653, "This column does not hold a value the PLC can take: ",
              "Diese Spalte enthält keinen Wert, den die SPS annehmen kann: ",
              "Questa colonna non contiene un valore che il PLC possa accettare: ")
KS_ADDED_TEXT(Check_Done_Ok, 2654, "Done. Rows OK: ", "Fertig. Zeilen OK: ", "Fatto. Righe OK: ")
KS_ADDED_TEXT(Check_Done_Faults, 2655,
              ", rows with a diagnosis: ", ", Zeilen mit Diagnose: ", ", righe con diagnosi: ")
KS_ADDED_TEXT(Check_Nothing, 2656, "No enabled row with a PLC address to check.",
              "Keine aktive Zeile mit SPS-Adresse zu prüfen.",
              "Nessuna riga attiva con indirizzo PLC da verificare.")
KS_ADDED_TEXT(Status_Bad_Answer, 2657, "Bad answer", "Fehlerhafte Antwort", "Risposta errata")
KS_ADDED_TEXT(Status_Dropped, 2658, "Dropped", "Verbindung getrennt", "Connessione chiusa")
KS_ADDED_TEXT(
    Diag_Connect_Garbage, 2659,
    "The PLC answered the connection request with something that is not an S7 connection confirm: check "
    "that PLC Address and PLC Port lead to an S7 PLC and not to another device.",
    "Die SPS hat den Verbindungsaufbau mit etwas beantwortet, das keine S7-Verbindungsbestätigung ist: "
    "prüfen, ob PLC Address und PLC Port zu einer S7-SPS führen und nicht zu einem anderen Gerät.",
    "Il PLC ha risposto alla richiesta di connessione con qualcosa che non è una conferma di connessione S7: "
    "controllare che PLC Address e PLC Port portino a un PLC S7 e non a un altro dispositivo.")
// The S7 check, continued (block 2700, after the imports' 2742): answers
// that do not fit their request, connections the PLC dropped, and what the
// check itself could not send.
KS_ADDED_TEXT(
    Diag_Setup_Bad, 2743,
    "The PLC answered the setup of communication with something that does not fit it: no value "
    "is shown.",
    "Die SPS hat den Kommunikationsaufbau mit etwas beantwortet, das nicht dazu passt: es wird kein "
    "Wert gezeigt.",
    "Il PLC ha risposto all'impostazione della comunicazione con qualcosa che non le corrisponde: "
    "nessun valore viene mostrato.")
KS_ADDED_TEXT(
    Diag_Setup_Dropped, 2744,
    "The PLC accepted the connection, then closed it during the setup of communication.",
    "Die SPS hat die Verbindung angenommen und sie dann während des Kommunikationsaufbaus "
    "geschlossen.",
    "Il PLC ha accettato la connessione, poi l'ha chiusa durante l'impostazione della comunicazione.")
KS_ADDED_TEXT(Diag_Answer_Ref, 2745,
              "The PLC's answer belongs to another request (its PDU reference is not the read's): no value "
              "is shown.",
              "Die Antwort der SPS gehört zu einer anderen Anfrage (ihre PDU-Referenz ist nicht die des "
              "Lesens): es wird kein Wert gezeigt.",
              "La risposta del PLC appartiene a un'altra richiesta (il suo riferimento PDU non è quello "
              "della lettura): nessun valore viene mostrato.")
KS_ADDED_TEXT(Diag_Answer_Function, 2746,
              "The PLC answered the read with another kind of answer (not a read's): no value is shown.",
              "Die SPS hat das Lesen mit einer anderen Art von Antwort beantwortet (keiner Leseantwort): es "
              "wird kein Wert gezeigt.",
              "Il PLC ha risposto alla lettura con un altro tipo di risposta (non di lettura): nessun valore "
              "viene mostrato.")
KS_ADDED_TEXT(Diag_Answer_Length, 2747,
              "The lengths in the PLC's answer do not fit the answer as it arrived: no value is shown.",
              "Die Längen in der Antwort der SPS passen nicht zur Antwort, wie sie ankam: es wird kein Wert "
              "gezeigt.",
              "Le lunghezze nella risposta del PLC non corrispondono alla risposta arrivata: nessun valore "
              "viene mostrato.")
KS_ADDED_TEXT(Diag_Answer_Count, 2748,
              "The PLC's answer carries another number of items than the read asked for: no value is shown.",
              "Die Antwort der SPS enthält eine andere Anzahl von Elementen, als das Lesen erfragt hat: es "
              "wird kein Wert gezeigt.",
              "La risposta del PLC contiene un numero di elementi diverso da quello richiesto dalla lettura: "
              "nessun valore viene mostrato.")
KS_ADDED_TEXT(
    Diag_Item_Size, 2749,
    "The PLC sent this row's value with more or fewer bytes than its Data Type has: no value is "
    "shown.",
    "Die SPS hat den Wert dieser Zeile mit mehr oder weniger Bytes gesendet, als ihr Data Type hat: "
    "es wird kein Wert gezeigt.",
    "Il PLC ha inviato il valore di questa riga con più o meno byte di quanti ne abbia il suo Data "
    "Type: nessun valore viene mostrato.")
KS_ADDED_TEXT(
    Diag_Item_Transport, 2750,
    "The PLC sent this row's value with a transport size that does not fit its Data Type: no value "
    "is shown.",
    "Die SPS hat den Wert dieser Zeile mit einer Transportgröße gesendet, die nicht zu ihrem Data "
    "Type passt: es wird kein Wert gezeigt.",
    "Il PLC ha inviato il valore di questa riga con una dimensione di trasporto che non corrisponde "
    "al suo Data Type: nessun valore viene mostrato.")
KS_ADDED_TEXT(Diag_Item_Overrun, 2751,
              "This row's value would run past the end of the PLC's answer: no value is shown.",
              "Der Wert dieser Zeile ginge über das Ende der Antwort der SPS hinaus: es wird kein Wert "
              "gezeigt.",
              "Il valore di questa riga andrebbe oltre la fine della risposta del PLC: nessun valore viene "
              "mostrato.")
KS_ADDED_TEXT(Diag_Answer_Broken, 2752,
              "The PLC's answer is not a well-formed ISO-on-TCP telegram: no value is shown.",
              "Die Antwort der SPS ist kein gültiges ISO-on-TCP-Telegramm: es wird kein Wert gezeigt.",
              "La risposta del PLC non è un telegramma ISO-on-TCP valido: nessun valore viene mostrato.")
KS_ADDED_TEXT(Diag_Client_Side, 2753,
              "The check could not send this read (S7 library error %d): the PLC was not asked.",
              "Die Prüfung konnte dieses Lesen nicht senden (Fehler der S7-Bibliothek %d): die SPS wurde "
              "nicht gefragt.",
              "La verifica non ha potuto inviare questa lettura (errore della libreria S7 %d): il PLC non è "
              "stato interrogato.")

// Unsaved edits kept in recovery files, and the configuration last sent to
// the device (block 1600, after the TLS editor's own texts to 1621).
// the date and time
KS_ADDED_TEXT(Recovery_Question, 1622,
              "Unsaved changes of %d were found: the program ended before they were saved. Restore them?",
              "Ungespeicherte Änderungen vom %d wurden gefunden: das Programm wurde beendet, bevor sie "
              "gespeichert wurden. Wiederherstellen?",
              "Sono state trovate modifiche non salvate del %d: il programma è terminato prima che fossero "
              "salvate. Ripristinarle?")
// the date and time, where the file was kept
KS_ADDED_TEXT(
    Recovery_Outdated, 1623,
    "Unsaved changes of %d were found, but the file was saved again after they were made. They were not "
    "applied; they were kept as %d",
    "Ungespeicherte Änderungen vom %d wurden gefunden, aber die Datei wurde danach erneut gespeichert. Sie "
    "wurden nicht übernommen; sie wurden aufbewahrt als %d",
    "Sono state trovate modifiche non salvate del %d, ma il file è stato salvato di nuovo dopo di esse. Non "
    "sono state applicate; sono state conservate come %d")
// why, where the file was kept
KS_ADDED_TEXT(
    Recovery_Unreadable, 1624,
    "Unsaved changes were found that this version of the program cannot read (%d). They were not applied; "
    "they were kept as %d",
    "Es wurden ungespeicherte Änderungen gefunden, die diese Programmversion nicht lesen kann (%d). Sie "
    "wurden nicht übernommen; sie wurden aufbewahrt als %d",
    "Sono state trovate modifiche non salvate che questa versione del programma non può leggere (%d). Non "
    "sono state applicate; sono state conservate come %d")
// the undo step of a restore
KS_ADDED_TEXT(Recovery_Undo, 1625, "Restore of unsaved changes",
              "Wiederherstellung ungespeicherter Änderungen", "Ripristino delle modifiche non salvate")
// the date and time
KS_ADDED_TEXT(Last_Update, 1626, "Device last updated from this project: %d",
              "Gerät zuletzt aus diesem Projekt aktualisiert: %d",
              "Dispositivo aggiornato l'ultima volta da questo progetto: %d")
KS_ADDED_TEXT(Changed_Since_Update, 1627, "changed since the last update",
              "seit der letzten Aktualisierung geändert", "modificato dall'ultimo aggiornamento")
KS_ADDED_TEXT(Unchanged_Since_Update, 1628, "unchanged since the last update",
              "seit der letzten Aktualisierung unverändert", "invariato dall'ultimo aggiornamento")
// the date and time
KS_ADDED_TEXT(Report_Compare_Sent, 1629,
              "Compare with the configuration last sent to the device (%d)? No: choose another version of "
              "the project.",
              "Mit der zuletzt an das Gerät gesendeten Konfiguration (%d) vergleichen? Nein: eine andere "
              "Version des Projekts wählen.",
              "Confrontare con la configurazione inviata per ultima al dispositivo (%d)? No: scegliere "
              "un'altra versione del progetto.")
// + the error
KS_ADDED_TEXT(Sent_Not_Kept, 1630,
              "The device was updated, but the copy of what was sent to it could not be kept: ",
              "Das Gerät wurde aktualisiert, aber die Kopie des Gesendeten konnte nicht aufbewahrt werden: ",
              "Il dispositivo è stato aggiornato, ma non è stato possibile conservare la copia di quanto "
              "inviato: ")
// Why a recovery file is set aside, said inside Recovery_Unreadable.
KS_ADDED_TEXT(Recovery_Not_Recovery, 1631, "not a recovery file", "keine Wiederherstellungsdatei",
              "non è un file di ripristino")
KS_ADDED_TEXT(Recovery_Incomplete, 1632, "the file is incomplete", "die Datei ist unvollständig",
              "il file è incompleto")
KS_ADDED_TEXT(Recovery_Damaged, 1633, "the file is damaged", "die Datei ist beschädigt",
              "il file è danneggiato")
// the number
KS_ADDED_TEXT(Recovery_Format, 1634, "written in format %d, which this version does not read",
              "im Format %d geschrieben, das diese Version nicht liest",
              "scritto nel formato %d, che questa versione non legge")
KS_ADDED_TEXT(Recovery_Damaged_Or_Incomplete, 1635, "the file is damaged or incomplete",
              "die Datei ist beschädigt oder unvollständig", "il file è danneggiato o incompleto")
KS_ADDED_TEXT(Recovery_Does_Not_Fit, 1636, "its lists do not fit this dialog",
              "ihre Listen passen nicht zu diesem Dialog",
              "i suoi elenchi non corrispondono a questa finestra")
// the file the changes were made to, the file of this dialog
KS_ADDED_TEXT(Recovery_Other_File, 2082, "they are changes of %d, not of %d",
              "es sind Änderungen an %d, nicht an %d", "sono modifiche di %d, non di %d")
// the most bytes a recovery file holds
KS_ADDED_TEXT(Recovery_Too_Large, 2083, "the file is larger than %d bytes, the most a recovery file may hold",
              "die Datei ist größer als %d Bytes, mehr als eine Wiederherstellungsdatei enthalten darf",
              "il file è più grande di %d byte, il massimo per un file di ripristino")
// the list (from 1), its rows, its columns
KS_ADDED_TEXT(Recovery_Grid_Too_Large, 2084, "list %d claims %d rows of %d columns, more than the file holds",
              "Liste %d gibt %d Zeilen zu %d Spalten an, mehr als die Datei enthält",
              "l'elenco %d dichiara %d righe di %d colonne, più di quante il file ne contenga")
// the list (from 1), row, column, code
KS_ADDED_TEXT(Recovery_Cell_Control, 2085, "list %d, row %d, column %d: a control character, code %d",
              "Liste %d, Zeile %d, Spalte %d: ein Steuerzeichen, Code %d",
              "elenco %d, riga %d, colonna %d: un carattere di controllo, codice %d")
// the line's name in the file ("file", "focus"), code
KS_ADDED_TEXT(Recovery_Line_Control, 2086, "the line %d holds a control character, code %d",
              "die Zeile %d enthält ein Steuerzeichen, Code %d",
              "la riga %d contiene un carattere di controllo, codice %d")
// the system's reason
KS_ADDED_TEXT(Recovery_Read_Fault, 2087, "reading it failed (%d)", "das Lesen schlug fehl (%d)",
              "la lettura non è riuscita (%d)")

// KNX datapoint types: why a value or bytes cannot be encoded or decoded
// (block 1350; keystrel-cli dpt, and later the KNX grid's type column).
// the text typed
KS_ADDED_TEXT(
    Dpt_Unknown_Type, 1350,
    "\"%d\" is no datapoint type Keystrel knows; write it as ETS does, such as 9.001, 9, DPST-9-1 or "
    "DPT-9",
    "\"%d\" ist kein Datenpunkttyp, den Keystrel kennt; schreiben Sie ihn wie ETS, etwa 9.001, 9, "
    "DPST-9-1 oder DPT-9",
    "\"%d\" non è un tipo di datapoint che Keystrel conosce; scriverlo come fa ETS, ad esempio 9.001, "
    "9, DPST-9-1 o DPT-9")
// the text typed, the type, how its values are written (one of Dpt_Form_*)
KS_ADDED_TEXT(Dpt_Not_A_Value, 1351, "\"%d\" is no value of DPT %d: write %d",
              "\"%d\" ist kein Wert des DPT %d: schreiben Sie %d",
              "\"%d\" non è un valore del DPT %d: scrivere %d")
KS_ADDED_TEXT(Dpt_Form_Number, 1352, "a number such as 21.5, with . as the decimal point",
              "eine Zahl wie 21.5, mit . als Dezimaltrennzeichen",
              "un numero come 21.5, con . come separatore decimale")
KS_ADDED_TEXT(Dpt_Form_Bit, 1373, "0 or 1", "0 oder 1", "0 o 1")
KS_ADDED_TEXT(Dpt_Form_Whole, 1353, "a whole number such as 5", "eine ganze Zahl wie 5",
              "un numero intero come 5")
KS_ADDED_TEXT(Dpt_Form_Control_Value, 1354, "control,value such as 1,0 (each 0 or 1)",
              "Steuerung,Wert wie 1,0 (jeweils 0 oder 1)", "controllo,valore come 1,0 (ciascuno 0 o 1)")
KS_ADDED_TEXT(Dpt_Form_Control_Step, 1355, "direction,step such as 1,3 (direction 0 or 1, step 0 to 7)",
              "Richtung,Schritt wie 1,3 (Richtung 0 oder 1, Schritt 0 bis 7)",
              "direzione,passo come 1,3 (direzione 0 o 1, passo da 0 a 7)")
KS_ADDED_TEXT(Dpt_Form_Time, 1356, "HH:MM:SS, or day,HH:MM:SS with the day 1 (Monday) to 7 (Sunday)",
              "HH:MM:SS oder Tag,HH:MM:SS mit dem Tag 1 (Montag) bis 7 (Sonntag)",
              "HH:MM:SS, oppure giorno,HH:MM:SS con il giorno da 1 (lunedì) a 7 (domenica)")
KS_ADDED_TEXT(Dpt_Form_Date, 1357, "YYYY-MM-DD with the year 1990 to 2089",
              "JJJJ-MM-TT mit dem Jahr 1990 bis 2089", "AAAA-MM-GG con l'anno da 1990 a 2089")
KS_ADDED_TEXT(Dpt_Form_Scene_Control, 1358, "learn,scene such as 0,5 (learn 0 or 1, scene 0 to 63)",
              "Lernen,Szene wie 0,5 (Lernen 0 oder 1, Szene 0 bis 63)",
              "memorizza,scena come 0,5 (memorizza 0 o 1, scena da 0 a 63)")
KS_ADDED_TEXT(Dpt_Form_Rgb, 1359, "red,green,blue such as 255,128,0 (each 0 to 255)",
              "Rot,Grün,Blau wie 255,128,0 (jeweils 0 bis 255)",
              "rosso,verde,blu come 255,128,0 (ciascuno da 0 a 255)")
// the text typed
KS_ADDED_TEXT(Dpt_Not_Finite, 1360, "\"%d\" is not a finite number", "\"%d\" ist keine endliche Zahl",
              "\"%d\" non è un numero finito")
// the text typed, the type, the lowest and the highest value
KS_ADDED_TEXT(Dpt_Out_Of_Range, 1361, "\"%d\" is outside the range of DPT %d, %d to %d",
              "\"%d\" liegt außerhalb des Bereichs von DPT %d, %d bis %d",
              "\"%d\" è fuori dall'intervallo del DPT %d, da %d a %d")
// a field's number, the text typed, the field's lowest and highest number
KS_ADDED_TEXT(Dpt_Field_Out_Of_Range, 1362, "%d in \"%d\" is outside its range, %d to %d",
              "%d in \"%d\" liegt außerhalb seines Bereichs, %d bis %d",
              "%d in \"%d\" è fuori dal suo intervallo, da %d a %d")
// the text typed
KS_ADDED_TEXT(
    Dpt_Float_Invalid_Code, 1363,
    "\"%d\" would be sent as 7F FF, which DPT 9 keeps for an invalid value; the largest value it "
    "sends is 670433.28",
    "\"%d\" würde als 7F FF gesendet, was DPT 9 für einen ungültigen Wert reserviert; der größte "
    "Wert, den er sendet, ist 670433.28",
    "\"%d\" verrebbe inviato come 7F FF, che il DPT 9 riserva a un valore non valido; il valore più "
    "grande che invia è 670433.28")
KS_ADDED_TEXT(Dpt_Float_Invalid, 1364, "7F FF is the invalid value of DPT 9: the sender has no valid value",
              "7F FF ist der ungültige Wert von DPT 9: der Sender hat keinen gültigen Wert",
              "7F FF è il valore non valido del DPT 9: il mittente non ha un valore valido")
// the text typed
KS_ADDED_TEXT(Dpt_Not_Hex, 1365, "\"%d\" is not bytes in hexadecimal, such as 0C 33",
              "\"%d\" sind keine Bytes in Hexadezimalschreibweise wie 0C 33",
              "\"%d\" non sono byte in esadecimale, come 0C 33")
// the bytes, the type, their number, the number the type needs
KS_ADDED_TEXT(Dpt_Wrong_Size, 1366, "%d has the wrong length for DPT %d (bytes: %d, needed: %d)",
              "%d hat die falsche Länge für DPT %d (Bytes: %d, nötig: %d)",
              "%d ha la lunghezza sbagliata per il DPT %d (byte: %d, necessari: %d)")
// the bytes, the type
KS_ADDED_TEXT(Dpt_Unused_Bits, 1367, "%d sets bits that DPT %d leaves unused",
              "%d setzt Bits, die DPT %d nicht verwendet", "%d imposta bit che il DPT %d non usa")
// the bytes, the number found, the type, the lowest and highest number allowed
KS_ADDED_TEXT(Dpt_Code_Out_Of_Range, 1368, "%d holds %d where DPT %d allows %d to %d",
              "%d enthält %d, wo DPT %d %d bis %d erlaubt",
              "%d contiene %d dove il DPT %d ammette da %d a %d")
// the bytes
KS_ADDED_TEXT(Dpt_Not_A_Float, 1369, "%d holds no finite number (NaN or infinity)",
              "%d enthält keine endliche Zahl (NaN oder unendlich)",
              "%d non contiene un numero finito (NaN o infinito)")
// the text typed, its number of characters
KS_ADDED_TEXT(Dpt_Text_Too_Long, 1370, "\"%d\" has %d characters; DPT 16 carries at most 14",
              "\"%d\" hat %d Zeichen; DPT 16 überträgt höchstens 14",
              "\"%d\" ha %d caratteri; il DPT 16 ne trasporta al massimo 14")
// the text typed, the character, the type
KS_ADDED_TEXT(Dpt_Character_Not_Carried, 1371, "\"%d\" holds the character %d, which DPT %d cannot carry",
              "\"%d\" enthält das Zeichen %d, das DPT %d nicht übertragen kann",
              "\"%d\" contiene il carattere %d, che il DPT %d non può trasportare")
// the text typed, shown with its bytes escaped
KS_ADDED_TEXT(Dpt_Not_Utf8, 1372, "\"%d\" is not valid UTF-8 text", "\"%d\" ist kein gültiger UTF-8-Text",
              "\"%d\" non è un testo UTF-8 valido")
// An S7 row and the KNX rule that carries its bytes cannot mean the same
// value. Each: the KNX rule's row, its destination, its DPT, the S7 list, the
// S7 row, the row's data type; then why.
KS_ADDED_TEXT(Pair_Size, 1864,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d) differ in size: bytes are cut off or taken from "
              "their neighbours",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d) sind verschieden groß: Bytes werden "
              "abgeschnitten oder von den Nachbarn genommen",
              "La regola KNX %d (%d, DPT %d) e %d riga %d (%d) hanno dimensioni diverse: i byte vengono "
              "tagliati o presi dai vicini")
KS_ADDED_TEXT(Pair_Float_To_Int, 1865,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d): a floating-point number and a whole number, "
              "without a Format that converts",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): eine Gleitkommazahl und eine ganze Zahl, ohne "
              "ein Format, das umwandelt",
              "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): un numero in virgola mobile e un numero intero, "
              "senza un Format che converta")
KS_ADDED_TEXT(Pair_Signed_To_Unsigned, 1866,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d): a signed value is read as unsigned, so negative "
              "values arrive as large ones",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): ein vorzeichenbehafteter Wert wird ohne "
              "Vorzeichen gelesen, negative Werte kommen als große an",
              "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): un valore con segno viene letto senza segno, i "
              "valori negativi arrivano come valori grandi")
KS_ADDED_TEXT(
    Pair_Range, 1867,
    "KNX rule %d (%d, DPT %d) and %d row %d (%d): the S7 type holds values the datapoint type cannot carry",
    "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): der S7-Typ enthält Werte, die der Datenpunkttyp nicht "
    "übertragen kann",
    "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): il tipo S7 contiene valori che il tipo di datapoint non "
    "può trasportare")
KS_ADDED_TEXT(Pair_Scaling_5_001, 1868,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d): DPT 5.001 carries 0 to 100 % as 0 to 255, and "
              "the value is sent unscaled (100 arrives as 39 %)",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): DPT 5.001 überträgt 0 bis 100 % als 0 bis "
              "255, und der Wert wird unskaliert gesendet (100 kommt als 39 % an)",
              "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): il DPT 5.001 trasporta da 0 a 100 % come da 0 a "
              "255, e il valore viene inviato senza scala (100 arriva come 39 %)")
KS_ADDED_TEXT(Pair_String_Header, 1869,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d): a STRING's two length bytes are sent as its "
              "first characters",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): die beiden Längenbytes eines STRING werden "
              "als seine ersten Zeichen gesendet",
              "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): i due byte di lunghezza di una STRING vengono "
              "inviati come i suoi primi caratteri")
KS_ADDED_TEXT(Pair_Byte_Order, 1870,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d): the bytes reach the bus in another order than "
              "KNX's, most significant first (see Swap, Swap Word and Format)",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): die Bytes erreichen den Bus in anderer "
              "Reihenfolge als der von KNX, höchstwertiges zuerst (siehe Swap, Swap Word und Format)",
              "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): i byte arrivano sul bus in un ordine diverso da "
              "quello KNX, il più significativo per primo (vedi Swap, Swap Word e Format)")
KS_ADDED_TEXT(Pair_Factor_Swallowed, 1871,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d): one step of the value times the Mul. Factor is "
              "finer than the datapoint type's resolution, so neighbouring values arrive alike",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): ein Schritt des Werts mal dem Mul. Factor ist "
              "feiner als die Auflösung des Datenpunkttyps, benachbarte Werte kommen gleich an",
              "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): un passo del valore per il Mul. Factor è più "
              "fine della risoluzione del tipo di datapoint, valori vicini arrivano uguali")
KS_ADDED_TEXT(Pair_Factor_Ignored, 1872,
              "KNX rule %d (%d, DPT %d) and %d row %d (%d): the Format passes the bytes as they are, so the "
              "Mul. Factor is not applied",
              "KNX-Regel %d (%d, DPT %d) und %d Zeile %d (%d): das Format gibt die Bytes unverändert weiter, "
              "der Mul. Factor wird also nicht angewandt",
              "Regola KNX %d (%d, DPT %d) e %d riga %d (%d): il Format passa i byte così come sono, quindi "
              "il Mul. Factor non viene applicato")
// A value's way to the bus: the value meant (with its unit), the bytes on
// the bus, the value a device reads (with its unit).
KS_ADDED_TEXT(Path_Sent_And_Read, 1873, "%d is sent as %d and read as %d",
              "%d wird als %d gesendet und als %d gelesen", "%d viene inviato come %d e letto come %d")
// the value meant, the two nearest values the type carries
KS_ADDED_TEXT(Path_Not_Exact, 1874, "%d cannot be sent exactly: it arrives as %d or %d",
              "%d kann nicht genau gesendet werden: es kommt als %d oder %d an",
              "%d non può essere inviato esattamente: arriva come %d o %d")
// the value meant, the bytes on the bus, the DPT
KS_ADDED_TEXT(Path_Not_Decoded, 1875, "%d is sent as %d, which DPT %d does not decode",
              "%d wird als %d gesendet, was DPT %d nicht dekodiert",
              "%d viene inviato come %d, che il DPT %d non decodifica")
// The lines of a value's way (keystrel-cli path, the data map window): the rule's row, its
// destination, its datapoint type with name and unit
KS_ADDED_TEXT(Path_Heading, 1374, "The value's way through KNX rule %d (%d), DPT %d",
              "Der Weg des Werts durch die KNX-Regel %d (%d), DPT %d",
              "Il percorso del valore attraverso la regola KNX %d (%d), DPT %d")
// the S7 list, the row, its data type, the PLC's value, its bytes
KS_ADDED_TEXT(Path_Plc_Line, 1375, "In the PLC (%d row %d, %d): %d, bytes %d",
              "In der SPS (%d Zeile %d, %d): %d, Bytes %d", "Nel PLC (%d riga %d, %d): %d, byte %d")
// the rule's first position, its bytes in the array
KS_ADDED_TEXT(Path_Array_Line, 1376, "In the converter's array from position %d: %d",
              "Im Array des Konverters ab Position %d: %d",
              "Nell'array del convertitore dalla posizione %d: %d")
// the telegram's bytes
KS_ADDED_TEXT(Path_Bus_Line, 1377, "On the bus: %d", "Auf dem Bus: %d", "Sul bus: %d")
// the value with its unit
KS_ADDED_TEXT(Path_Device_Reads, 1378, "A device reads: %d", "Ein Gerät liest: %d",
              "Un dispositivo legge: %d")
KS_ADDED_TEXT(Path_Device_Sends, 1379, "A device sends: %d", "Ein Gerät sendet: %d",
              "Un dispositivo invia: %d")
KS_ADDED_TEXT(Path_Device_Reads_None, 1380, "A device reads no value from these bytes",
              "Ein Gerät liest aus diesen Bytes keinen Wert",
              "Un dispositivo non legge alcun valore da questi byte")
// the difference between the value that arrives and the value meant
KS_ADDED_TEXT(Path_Lost_Line, 1381, "Lost to the type's resolution: %d",
              "Durch die Auflösung des Typs verloren: %d", "Perso per la risoluzione del tipo: %d")
// why a value's way cannot be shown: the row
KS_ADDED_TEXT(Path_No_Rule, 1382, "Row %d of the KNX table holds no enabled rule",
              "Zeile %d der KNX-Tabelle enthält keine aktivierte Regel",
              "La riga %d della tabella KNX non contiene alcuna regola abilitata")
// the row, its destination
KS_ADDED_TEXT(Path_No_Dpt, 1383, "KNX rule %d (%d) has no DPT: set its datapoint type in the DPT column",
              "KNX-Regel %d (%d) hat keinen DPT: setzen Sie ihren Datenpunkttyp in der Spalte DPT",
              "La regola KNX %d (%d) non ha un DPT: impostarne il tipo di datapoint nella colonna DPT")
// the row, its destination, the type as written
KS_ADDED_TEXT(Path_Unknown_Dpt, 1384, "KNX rule %d (%d) has the DPT \"%d\", which Keystrel does not know",
              "KNX-Regel %d (%d) hat den DPT \"%d\", den Keystrel nicht kennt",
              "La regola KNX %d (%d) ha il DPT \"%d\", che Keystrel non conosce")
// the row, its destination
KS_ADDED_TEXT(Path_No_S7_Row, 1385,
              "No enabled S7 request shares the bytes of KNX rule %d (%d): no value takes this way",
              "Keine aktivierte S7-Anfrage teilt die Bytes der KNX-Regel %d (%d): kein Wert nimmt diesen Weg",
              "Nessuna richiesta S7 abilitata condivide i byte della regola KNX %d (%d): nessun valore segue "
              "questo percorso")
// the value as typed, the S7 data type, the S7 list, the row
KS_ADDED_TEXT(Path_Not_S7_Value, 1386, "\"%d\" is no value of the data type %d of %d row %d",
              "\"%d\" ist kein Wert des Datentyps %d von %d Zeile %d",
              "\"%d\" non è un valore del tipo di dato %d di %d riga %d")
// The data map's findings as the hand-over report writes them, each one
// sentence: the list's caption, the row, then the finding's own values.
// the PLC address, the other row, its PLC address, the position
KS_ADDED_TEXT(
    Report_Read_Overlap, 1387,
    "%d row %d: PLC %d fills the same bits of the data array as row %d (PLC %d) from position %d; "
    "the later poll overwrites the earlier",
    "%d Zeile %d: SPS %d belegt dieselben Bits des Datenfelds wie Zeile %d (SPS %d) ab Position %d; "
    "die spätere Abfrage überschreibt die frühere",
    "%d riga %d: il PLC %d scrive gli stessi bit dell'array dati della riga %d (PLC %d) dalla "
    "posizione %d; la lettura successiva sovrascrive la precedente")
// the PLC address, the other row
KS_ADDED_TEXT(Report_Plc_Repeats, 1388,
              "%d row %d: PLC %d repeats row %d with the same PLC, area and position",
              "%d Zeile %d: SPS %d wiederholt Zeile %d mit derselben SPS, demselben Bereich und derselben "
              "Position",
              "%d riga %d: il PLC %d ripete la riga %d con stesso PLC, stessa area e stessa posizione")
// the destination, the other row
KS_ADDED_TEXT(Report_Knx_Repeats, 1389, "%d row %d: destination %d repeats row %d with the same service",
              "%d Zeile %d: Ziel %d wiederholt Zeile %d mit demselben Dienst",
              "%d riga %d: la destinazione %d ripete la riga %d con lo stesso servizio")
// the destination, the position
KS_ADDED_TEXT(Report_Knx_Not_Fed, 1390,
              "%d row %d: destination %d uses position %d of the data array, which no S7comm request reads "
              "or writes",
              "%d Zeile %d: Ziel %d nutzt Position %d des Datenfelds, die keine S7comm-Anfrage liest oder "
              "schreibt",
              "%d riga %d: la destinazione %d usa la posizione %d dell'array dati, che nessuna richiesta "
              "S7comm legge o scrive")
// the PLC address, the position
KS_ADDED_TEXT(Report_Write_Not_Fed, 1391,
              "%d row %d: PLC %d sends position %d of the data array, which no KNX rule uses",
              "%d Zeile %d: SPS %d sendet Position %d des Datenfelds, die keine KNX-Regel nutzt",
              "%d riga %d: il PLC %d invia la posizione %d dell'array dati, che nessuna regola KNX usa")
// The changes' heading when the earlier version is a configuration kept as
// sent: the date and time it was sent, as the title block writes dates.
KS_ADDED_TEXT(Report_Changes_Since_Sent, 1392, "Changes since the configuration sent on %d",
              "Änderungen seit der am %d gesendeten Konfiguration",
              "Modifiche dalla configurazione inviata il %d")
// a row's column of Keystrel's own kept beside the device's file, set aside
// because another tool moved the rows: the file of Keystrel's own, the row,
// the column and its value, the address it was kept for, the row's address now
KS_ADDED_TEXT(
    Beside_Set_Aside, 2780,
    "%d, row %d: %d was kept for \"%d\", but the row now holds \"%d\"; it is set aside, not applied",
    "%d, Zeile %d: %d gehörte zu \"%d\", die Zeile enthält jetzt aber \"%d\"; es wird beiseitegelegt, "
    "nicht übernommen",
    "%d, riga %d: %d apparteneva a \"%d\", ma ora la riga contiene \"%d\"; viene messo da parte, "
    "non applicato")
// the KNX grid's datapoint type column: header and hint
KS_ADDED_TEXT(Knx_Dpt_Header, 2781, "DPT", "DPT", "DPT")
KS_ADDED_TEXT(Knx_Dpt_Hint, 2782,
              "Insert the KNX datapoint type of the group address, as ETS writes it (9.001)",
              "KNX-Datenpunkttyp der Gruppenadresse eingeben, wie ETS ihn schreibt (9.001)",
              "Inserire il tipo di datapoint KNX dell'indirizzo di gruppo, come lo scrive ETS (9.001)")
// why a cell cannot hold a datapoint type (an import names the cell before it)
KS_ADDED_TEXT(Not_A_Dpt, 2783,
              ": not a KNX datapoint type Keystrel knows: ", ": kein KNX-Datenpunkttyp, den Keystrel kennt: ",
              ": non è un tipo di datapoint KNX noto a Keystrel: ")
// the KNX rule's fault, after "Error row " and the row
KS_ADDED_TEXT(Knx_Dpt_Unknown, 2784, "!! [KNX in Write] DPT is not a KNX datapoint type Keystrel knows",
              "!! [KNX in Write] DPT ist kein KNX-Datenpunkttyp, den Keystrel kennt",
              "!! [KNX in Write] DPT non è un tipo di datapoint KNX noto a Keystrel")
// the question after a datapoint type was typed or chosen: the type, the
// row, and the cells its size decides (each a Dpt_Proposal_Cell, joined)
KS_ADDED_TEXT(Dpt_Proposal_Question, 2785, "The datapoint type %d of row %d asks for: %d. Set these cells?",
              "Der Datenpunkttyp %d in Zeile %d verlangt: %d. Diese Zellen setzen?",
              "Il tipo di datapoint %d della riga %d richiede: %d. Impostare queste celle?")
// one cell of that question: the column's caption, the value proposed, the value now
KS_ADDED_TEXT(Dpt_Proposal_Cell, 2786, "%d %d (now \"%d\")", "%d %d (jetzt \"%d\")", "%d %d (ora \"%d\")")
// the undo step that sets them: the row
KS_ADDED_TEXT(Dpt_Proposal_Step, 2787, "Cells from the datapoint type of row %d",
              "Zellen aus dem Datenpunkttyp von Zeile %d", "Celle dal tipo di datapoint della riga %d")
// The S7 and KNX dialogs' line under the grid: the data map's warnings,
// those this edit added (since the dialog opened), and its button
KS_ADDED_TEXT(Map_Count_Line, 2788, "Data map: %d warnings, %d of them added by this edit.",
              "Datenkarte: %d Warnungen, davon %d durch diese Bearbeitung hinzugekommen.",
              "Mappa dati: %d avvisi, di cui %d aggiunti da questa modifica.")
KS_ADDED_TEXT(Map_Count_Show, 2789, "Show", "Anzeigen", "Mostra")
KS_ADDED_TEXT(Map_Count_Show_Hint, 2790, "Opens the data map with its warnings",
              "Öffnet die Datenkarte mit ihren Warnungen", "Apre la mappa dati con i suoi avvisi")
// The question on OK when the edit added warnings: those added, all of them
KS_ADDED_TEXT(Map_New_Warnings_Question, 2791,
              "This edit adds %d of the data map's %d warnings: bytes filled by two requests, or rules and "
              "requests whose data nothing provides. Show them before going on?",
              "Diese Bearbeitung fügt %d der %d Warnungen der Datenkarte hinzu: Bytes, die zwei Anfragen "
              "füllen, oder Regeln und Anfragen, deren Daten nichts liefert. Vor dem Fortfahren anzeigen?",
              "Questa modifica aggiunge %d dei %d avvisi della mappa dati: byte riempiti da due richieste, "
              "oppure regole e richieste i cui dati nessuno fornisce. Mostrarli prima di proseguire?")
// the data map window before a KNX rule is selected for its value's way
KS_ADDED_TEXT(Path_Pick, 2766,
              "Select a KNX rule in the grid, the map or the warnings to see its value's way from the PLC "
              "to the bus.",
              "Eine KNX-Regel in der Tabelle, der Karte oder den Warnungen auswählen, um den Weg ihres Werts "
              "von der SPS zum Bus zu sehen.",
              "Selezionare una regola KNX nella tabella, nella mappa o negli avvisi per vedere il percorso "
              "del suo valore dal PLC al bus.")
// the value typed
KS_ADDED_TEXT(Path_Value_Refused, 2768,
              "\"%d\" is not a value of the type: type another one, or leave the field empty for an example "
              "value.",
              "\"%d\" ist kein Wert des Typs: einen anderen eingeben oder das Feld für einen Beispielwert "
              "leer lassen.",
              "\"%d\" non è un valore del tipo: inserirne un altro, o lasciare il campo vuoto per un valore "
              "di esempio.")
// the value field's label: a rule that sends follows the PLC's value, one
// that receives the device's
KS_ADDED_TEXT(Path_Plc_Value_Label, 2769, "The PLC's value:", "Wert der SPS:", "Valore del PLC:")
KS_ADDED_TEXT(Path_Device_Value_Label, 2770,
              "The device's value:", "Wert des Geräts:", "Valore del dispositivo:")
// shown in the empty value field
KS_ADDED_TEXT(Path_Example_Hint, 2771, "empty: an example value of the type",
              "leer: ein Beispielwert des Typs", "vuoto: un valore di esempio del tipo")
// the question on OK names the pairing check's warnings under this line
KS_ADDED_TEXT(Map_Warnings_Mismatches, 2778, "KNX rules whose value does not mean the same on both sides:",
              "KNX-Regeln, deren Wert auf beiden Seiten nicht dasselbe bedeutet:",
              "Regole KNX il cui valore non ha lo stesso significato su entrambi i lati:")
// the question after a datapoint type was typed or chosen, when the S7 row
// feeding the rule asks for a Format too: the type, the row, the cells
// (each a Dpt_Proposal_Cell, joined), the S7 list, its row and data type
KS_ADDED_TEXT(Dpt_Proposal_Format_Question, 2779,
              "The datapoint type %d of row %d asks for: %d, so that the value of %d row %d (%d) arrives as "
              "the type expects. Set these cells?",
              "Der Datenpunkttyp %d in Zeile %d verlangt: %d, damit der Wert von %d Zeile %d (%d) so "
              "ankommt, wie der Typ ihn erwartet. Diese Zellen setzen?",
              "Il tipo di datapoint %d della riga %d richiede: %d, affinché il valore di %d riga %d (%d) "
              "arrivi come il tipo si aspetta. Impostare queste celle?")
// The update's firmware file is missing: the file. Asked when the
// configuration can still be sent alone; said when only firmware was chosen.
KS_ADDED_TEXT(Update_Configuration_Only, 1876,
              "The firmware file %d does not exist, so no firmware can be sent. Send the configuration only?",
              "Die Firmware-Datei %d existiert nicht, es kann also keine Firmware gesendet werden. Nur die "
              "Konfiguration senden?",
              "Il file del firmware %d non esiste, quindi non si può inviare alcun firmware. Inviare solo la "
              "configurazione?")
KS_ADDED_TEXT(Update_Firmware_Missing, 1877,
              "The firmware file %d does not exist, so no firmware can be sent.",
              "Die Firmware-Datei %d existiert nicht, es kann also keine Firmware gesendet werden.",
              "Il file del firmware %d non esiste, quindi non si può inviare alcun firmware.")
// the update tool ended without error: the time of day, what was sent (the option's
// name), to which address
KS_ADDED_TEXT(Update_Ended_Well, 1878, "The update tool ended without error at %d: %d sent to %d.",
              "Das Update-Programm endete ohne Fehler um %d: %d an %d gesendet.",
              "Il programma di aggiornamento è terminato senza errori alle %d: %d inviato a %d.")
