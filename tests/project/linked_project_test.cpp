// A project that is a link to another folder, or a project file that is a
// link, is refused: its files would be read and rewritten elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/startup.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "project/projects.h"
#include "settings/par_gen.h"
#include "support/english_texts.h"
#include "support/test_support.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// Makes `link` point at `target`; false when links cannot be made here.
bool Link(const std::string& target, const std::string& link, bool folder) {
    std::error_code ec;
    if (folder)
        fs::create_directory_symlink(To_Path(target), To_Path(link), ec);
    else
        fs::create_symlink(To_Path(target), To_Path(link), ec);
    return !ec;
}

TEST(LinkedProject, IsNeitherOpenedNorReopenedAtStart) {
    test::TempDir dir;
    fs::create_directories(To_Path(dir / "elsewhere"));
    fs::create_directories(To_Path(Join_Path(dir / "PROJECTS", "Real")));
    if (!Link(dir / "elsewhere", Join_Path(dir / "PROJECTS", "Linked"), true))
        GTEST_SKIP() << "no links here";

    App_State st;
    Startup(st, dir.Path());
    ASSERT_TRUE(Open_Project(st, "Real"));
    EXPECT_TRUE(Is_Linked_Project(st.Projects_Dir, "Linked"));
    EXPECT_FALSE(Is_Linked_Project(st.Projects_Dir, "Real"));
    EXPECT_FALSE(Open_Project(st, "Linked"));
    EXPECT_EQ(st.Project_Name, "Real");  // the open project stays
    EXPECT_EQ(st.Project_Path, Join_Path(st.Projects_Dir, "Real"));

    // Remembered from an earlier run: not opened at the next start.
    st.Project_Name = "Linked";
    ASSERT_TRUE(Save_Setting(st).empty());
    App_State next;
    Startup(next, dir.Path());
    EXPECT_FALSE(next.Project_Open());
}

TEST(LinkedProject, AProjectFileThatIsALinkIsNotRead) {
    test::TempDir dir;
    const std::string theirs = dir.Write("theirs.xml", "<Par_Gen><KNX_ID_DEV>9.9.9</KNX_ID_DEV></Par_Gen>");
    fs::create_directories(To_Path(dir / "P"));
    if (!Link(theirs, Join_Path(dir / "P", "ParGen.xml"), false)) GTEST_SKIP() << "no links here";
    const ParGen_Load r = Load_ParGen(Join_Path(dir / "P", "ParGen.xml"));
    EXPECT_NE(English_Damage_Text(r.problems).find("link"), std::string::npos)
        << English_Damage_Text(r.problems);
    const Compile_Result c = Compile_Bin(Image_Sources_Of(dir / "P"), '.');
    EXPECT_NE(c.Error_Text(test::English_Texts()).find("link"), std::string::npos)
        << c.Error_Text(test::English_Texts());
    EXPECT_FALSE(Save_ParGen(Join_Path(dir / "P", "ParGen.xml"), Default_ParGen()).empty());
    EXPECT_EQ(Read_File(theirs)->find("9.9.9") != std::string::npos, true);
}

}  // namespace
}  // namespace ks
