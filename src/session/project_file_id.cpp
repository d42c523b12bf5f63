/*
 * Builds a project file's path from its Project_File_Id, and the paths of the two bank files under
 * the project's "bin" folder.
 */
#include "session/project_file_id.h"

#include "core/text_util.h"

namespace ks {

std::string Project_File_Path(const std::string& project_folder, Project_File_Id id) {
    // An empty folder gives an empty path rather than a bare file name, which would be relative to
    // the working folder.
    if (project_folder.empty()) return {};
    return Join_Path(project_folder, Project_File_Name(id));
}

std::string Bank1_Path(const std::string& project_path) {
    return Join_Path(Join_Path(project_path, "bin"), "bank1.bin");
}
std::string Bank2_Path(const std::string& project_path) {
    return Join_Path(Join_Path(project_path, "bin"), "bank2.bin");
}

}  // namespace ks
