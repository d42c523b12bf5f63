/*
 * Builds the list of files a project owns and refuses any output aimed at one of them before
 * anything is written. Write_Output_File first asks Output_Target_Refusal, which passes the path
 * and the owned list to Output_Refusal, and only then writes through Write_File_Atomic.
 */
#include "session/output_file.h"

#include "core/text_util.h"
#include "platform/safe_save.h"
#include "session/project_file_id.h"

namespace ks {

std::vector<std::string> Project_Own_Files(const std::string& project_dir) {
    std::vector<std::string> own;
    // Without a project there is nothing to protect, and Output_Refusal gets an empty list.
    if (project_dir.empty()) return own;
    for (const Project_File_Name_Row& f : Project_File_Names)
        own.push_back(Project_File_Path(project_dir, f.id));
    for (const char* name : Beside_File_Names) own.push_back(Join_Path(project_dir, name));
    own.push_back(Bank1_Path(project_dir));
    own.push_back(Bank2_Path(project_dir));
    return own;
}

std::optional<Problem> Output_Target_Refusal(const std::string& project_dir, const std::string& path) {
    return Message_Problem(Output_Refusal(path, Project_Own_Files(project_dir)));
}

std::vector<Problem> Write_Output_File(const std::string& project_dir, const std::string& path,
                                       std::string_view data) {
    if (std::optional<Problem> refused = Output_Target_Refusal(project_dir, path))
        return {std::move(*refused)};
    return Message_Problems(Write_File_Atomic(path, data));
}

}  // namespace ks
