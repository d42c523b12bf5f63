#pragma once
// Configuration projects: folders under PROJECTS.
#include <string>
#include <vector>

#include "session/app_state.h"

namespace ks {

// Outcome of creating a project; the value is the text index of its message
// (0 on success).
enum class Create_Result { Ok = 0, Failed = 105, Exists = 106, Empty = 107 };

// True when `name` can only mean a folder directly inside Projects_Dir: not
// empty, not "." or "..", no "/" or "\" (on every system), no NUL, no drive
// or root.
bool Is_Plain_Project_Name(const std::string& name);

// Creates Projects_Dir/name and its bin folder and opens it. The name is taken
// as typed; one that is not plain is refused with Failed before anything is
// created.
Create_Result Create_Project(App_State& st, const std::string& name);

// The project folder names under `projects_dir` (plain files, ".", "..",
// hidden and system folders left out), sorted by their names upper-cased
// a-z only, then byte order, so the list does not depend on the file system.
std::vector<std::string> Load_Existing_Configuration(const std::string& projects_dir);

// Index of the first entry equal to `name` after upper-casing a-z, or -1.
int Search_Open_Conf(const std::vector<std::string>& sl, const std::string& name);

// The open project's folder name (the part of Project_Path after
// Projects_Dir and its separator), empty when none is open.
std::string Current_Project_Folder(const App_State& st);

// True when the project folder `name` under `projects_dir` is a link to
// another folder: its files would be read and rewritten there, so it is
// never opened.
bool Is_Linked_Project(const std::string& projects_dir, const std::string& name);

// The file whose lock (Hold_Lock) a copy of the program keeps while it has
// project `name` open: beside the project's folder in `projects_dir`, never
// in it, so that the folder can still be moved or deleted while open.
std::string Project_Lock_Path(const std::string& projects_dir, const std::string& name);

// Opens `name` (empty: no project). A name that is not plain
// opens nothing. A linked project (Is_Linked_Project) is refused: false, and
// the open project stays as it was.
bool Open_Project(App_State& st, const std::string& name);

}  // namespace ks
