/*
 * Checks, creates, lists, finds and opens configuration projects, each a folder directly inside
 * App_State::Projects_Dir. Is_Plain_Project_Name guards every step that turns a name into a path,
 * so Create_Project, Is_Linked_Project and Open_Project only ever join single folder names onto
 * Projects_Dir. Create_Project and Open_Project write Project_Name and Project_Path, and
 * Current_Project_Folder reads the folder name back out of Project_Path.
 * Load_Existing_Configuration gives the sorted list that Search_Open_Conf searches without regard
 * to a-z case.
 */
#include "project/projects.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "core/text_util.h"
#include "platform/folders.h"

namespace ks {

bool Is_Plain_Project_Name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos) return false;
    try {
        // A name with no separator can still hold a root or a drive on some systems, or split into
        // several elements; the path form catches what the character checks above cannot.
        const std::filesystem::path p = To_Path(name);
        if (p.has_root_name() || p.has_root_directory()) return false;
        // Exactly one element, so the name can only be a folder directly inside Projects_Dir.
        return std::distance(p.begin(), p.end()) == 1;
    } catch (const std::exception&) {
        return false;  // not convertible to a path on this system
    }
}

Create_Result Create_Project(App_State& st, const std::string& name) {
    if (name.empty()) return Create_Result::Empty;
    if (!Is_Plain_Project_Name(name)) return Create_Result::Failed;
    // Checked before creating so that an existing folder gives Exists; if the folder appears after
    // this check, create_directory returns false and the result is Failed.
    const std::string folder = Join_Path(st.Projects_Dir, name);
    if (Is_Directory(folder)) return Create_Result::Exists;
    std::error_code ec;
    // One level only: a missing PROJECTS folder is a failure, not created here.
    if (!std::filesystem::create_directory(To_Path(folder), ec) || ec) return Create_Result::Failed;
    std::filesystem::create_directories(To_Path(Join_Path(folder, "bin")), ec);
    // The project becomes the open one only after its folder was made; on every earlier return the
    // App_State is left as it was.
    st.Project_Name = name;
    st.Project_Path = folder;
    return Create_Result::Ok;
}

std::vector<std::string> Load_Existing_Configuration(const std::string& projects_dir) {
    std::vector<std::string> sl = Visible_Subfolders(projects_dir);
    // Orders by upper-cased name, then by bytes among names that differ only in case. For example,
    // "abc" and "ABC" are equal upper-cased, so byte order puts "ABC" first; stable_sort keeps any
    // exact duplicates in the order the folder listing gave them.
    std::stable_sort(sl.begin(), sl.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = Upper_Ascii(a), ub = Upper_Ascii(b);
        return ua != ub ? ua < ub : a < b;
    });
    return sl;
}

int Search_Open_Conf(const std::vector<std::string>& sl, const std::string& name) {
    const std::string u = Upper_Ascii(name);
    // Returns the first match, so for "proj" in {"Alpha", "PROJ", "Proj"} it gives 1.
    for (size_t i = 0; i < sl.size(); ++i)
        if (Upper_Ascii(sl[i]) == u) return static_cast<int>(i);
    return -1;
}

std::string Current_Project_Folder(const App_State& st) {
    if (st.Project_Path.empty()) return {};
    const std::string prefix = st.Projects_Dir + Path_Sep();
    // The rest must be non-empty, so a Project_Path equal to the prefix gives nothing. For
    // example, with Projects_Dir "/p" and separator "/", the path "/p/A" gives "A", and a path
    // outside "/p/" gives empty.
    if (st.Project_Path.size() > prefix.size() && st.Project_Path.compare(0, prefix.size(), prefix) == 0)
        return st.Project_Path.substr(prefix.size());
    return {};
}

bool Is_Linked_Project(const std::string& projects_dir, const std::string& name) {
    return Is_Plain_Project_Name(name) && Is_Link(Join_Path(projects_dir, name));
}

std::string Project_Lock_Path(const std::string& projects_dir, const std::string& name) {
    // Hidden, and no folder: the list of projects never shows it.
    return Join_Path(projects_dir, "." + name + ".open");
}

bool Open_Project(App_State& st, const std::string& name) {
    // Checked before any field is written, so a refusal leaves the open project as it was.
    if (Is_Linked_Project(st.Projects_Dir, name)) return false;
    st.Project_Name = name;
    // An empty or non-plain name leaves Project_Path empty, which means no project is open,
    // although Project_Name still takes the name.
    st.Project_Path = Is_Plain_Project_Name(name) ? Join_Path(st.Projects_Dir, name) : std::string();
    return true;
}

}  // namespace ks
