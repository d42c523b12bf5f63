/*
 * Gives each test its own folder under the system's temporary folder, names paths inside it and
 * writes files there, and removes the folder with everything in it when the TempDir ends;
 * Open_Test_Project resets an App_State to a fresh state whose project is a given folder.
 */
#include "support/test_support.h"

#include <atomic>
#include <fstream>
#include <random>

#include "core/text_util.h"
#include "project/projects.h"
#include "session/app_state.h"

namespace ks::test {

TempDir::TempDir() {
    namespace fs = std::filesystem;
    // Shared by every TempDir in the run, so two folders made in one run differ even when the
    // random device repeats a number.
    static std::atomic<int> counter{0};
    std::random_device rd;
    const fs::path p = fs::temp_directory_path() /
                       ("keystrel-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    fs::create_directories(p);
    path_ = From_Path(p);
}

TempDir::~TempDir() {
    std::error_code ec;
    // Gives the owner full rights on the folder itself before removing it; errors are only
    // recorded, never thrown.
    std::filesystem::permissions(To_Path(path_), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(To_Path(path_), ec);
}

void Open_Test_Project(App_State& st, const std::string& dir) {
    st = App_State();
    st.Text_Table.Load_Default_Texts();
    st.Project_Path = dir;
}

std::string TempDir::operator/(const std::string& name) const {
    return From_Path(To_Path(path_) / To_Path(name));
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
    const std::string p = *this / name;
    std::filesystem::create_directories(To_Path(p).parent_path());
    std::ofstream(To_Path(p), std::ios::binary) << content;
    return p;
}

}  // namespace ks::test
