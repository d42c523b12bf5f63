#pragma once
// Start-up without windows: folders, Keystrel.xml, texts, the open project.
#include <string>
#include <vector>

#include "core/problem.h"
#include "session/app_state.h"

namespace ks {

// Sets the four program folders from `program_dir` (no trailing separator)
// and creates MASTER, PROJECTS and LANGUAGE when missing (failures ignored).
void Init_Folders(App_State& st, const std::string& program_dir);

// Reads Keystrel.xml from Program_Dir into the persisted values; a missing or
// unparsable file gives all defaults, a missing value its own fallback.
void Read_Settings(App_State& st);

// Writes Keystrel.xml from the current state (atomically). None, or why
// not.
std::vector<Problem> Save_Setting(const App_State& st);

// The whole window-free start-up: Init_Folders, Read_Settings, Load_Texts,
// the decision on the remembered project.
void Startup(App_State& st, const std::string& program_dir);

}  // namespace ks
