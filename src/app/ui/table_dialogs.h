#pragma once
// The dialog behind a project file's step in the main window.
#include <QWidget>

#include "project/project_files.h"
#include "session/app_state.h"

namespace ks {

class Ks_Dialog;
class Messages;

// The dialog of a registry row: the class of its own that a file's dialog
// may be (the settings, a table with behaviour beyond its declaration),
// else the plain editor of the row's declared table; nullptr for neither.
Ks_Dialog* Make_File_Dialog(const Project_File_Entry& file, App_State& st, Messages& msg, QWidget* parent);

}  // namespace ks
