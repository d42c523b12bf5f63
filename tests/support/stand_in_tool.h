#pragma once
// Places the stand-in tool (support/stand_in/stand_in_tool.cpp, built for the
// platform under test) at `path`, with `steps` as its stand_in.txt beside it.
#include <filesystem>
#include <fstream>
#include <string>

#include "core/text_util.h"

namespace ks::test {

inline void Place_Stand_In_Tool(const std::string& path, const std::string& steps) {
    const std::filesystem::path to = To_Path(path);
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(To_Path(KEYSTREL_STAND_IN_TOOL), to,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::permissions(to, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::ofstream(to.parent_path() / "stand_in.txt", std::ios::binary) << steps;
}

}  // namespace ks::test
