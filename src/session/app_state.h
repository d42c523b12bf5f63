#pragma once
// The application-wide state: created once at start-up and passed to whoever
// needs it. Nothing here touches a window.
#include <string>
#include <vector>

#include "core/text_util.h"
#include "session/last_folders.h"
#include "session/project_file_id.h"
#include "session/window_places.h"
#include "texts/text_table.h"

namespace ks {

struct App_State {
    // Identity of this build.
    static constexpr const char* Main_Caption = "Morvane - Configurator CS82411 - S7comm / KNX ";
    static constexpr const char* SW_Code = "CS82411";
    static constexpr const char* SW_Desc = "S7comm / KNX - Converter";
    static constexpr const char* Default_IP_Address = "192.168.2.205";
    static constexpr const char* Default_Language = "English";

    Text_List Text_Table;

    std::string Program_Dir;
    std::string Master_Dir;
    std::string Projects_Dir;
    std::string Language_Dir;

    std::string Project_Name;
    std::string Project_Path;  // empty: no project is open
    // Another copy of the program has the project open: this one shows it
    // and saves nothing into it.
    bool Project_Read_Only = false;

    // Persisted in Keystrel.xml.
    std::string Last_IP_Address = Default_IP_Address;
    // Whether an update was ever sent to Last_IP_Address (otherwise it is
    // only the factory address, not one to offer as "the last").
    bool Last_IP_Address_Used = false;
    std::string Language_Name = Default_Language;
    bool Enable_Internet = false;
    bool Enable_Update = false;
    bool Enable_Jump_Field_Tables = false;
    bool Enable_Double_Click_Auto_Size = false;

    // Size, place and column widths of the dialogs, kept in a file of the
    // program's own beside Keystrel.xml (Window_Places::File_Name).
    Window_Places Windows;

    // The folders of the last export, import and report chosen in a file
    // dialog, where the next one of the same kind opens, kept across runs
    // in a file of the program's own beside Keystrel.xml
    // (Last_Folders::File_Name).
    Last_Folders Folders;

    // Remembered by the update dialog for the run only.
    int Update_Option_Index = 0;
    bool Update_Read_Back = true;

    // Row copy buffer shared by every table dialog.
    std::vector<std::string> Copied_Row;
    std::vector<bool> Copied_Check_Flags;
    // The rows copied with Copied_Row when several were selected, in order.
    std::vector<std::vector<std::string>> Copied_Rows_After;

    bool Project_Open() const { return !Project_Path.empty(); }
    // The open project's file; empty when no project is open.
    std::string Path(Project_File_Id id) const { return Project_File_Path(Project_Path, id); }
    const std::string& Text(int i) const { return Text_Table[i]; }
    // Where the next file dialog of `kind` opens.
    std::string Start_Folder(Folder_Kind kind) const { return Folders.Start(kind, Project_Path); }
    // Notes a file chosen in a dialog of `kind`; a convenience: a list that
    // cannot be written is given up silently.
    void Note_Folder(Folder_Kind kind, const std::string& folder) {
        (void)Folders.Note(kind, folder, Folders_File());
    }
    // Notes the KNX interface typed, for the next window and run; as
    // Note_Folder, a convenience.
    void Note_Knx_Interface(const std::string& text) {
        (void)Folders.Note_Knx_Interface(text, Folders_File());
    }
    std::string Folders_File() const {
        return Program_Dir.empty() ? std::string() : Join_Path(Program_Dir, Last_Folders::File_Name);
    }
};

}  // namespace ks
