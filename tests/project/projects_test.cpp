/*
 * Tests project management against a temporary program folder. The fixture points App_State at a
 * fresh folder holding an empty PROJECTS subfolder, and the tests drive Create_Project,
 * Open_Project, the listing and the name search. They check both the state's fields and the files
 * on disk, walking the tree to prove that refusals create nothing. They also check the project
 * file registry: one row per id in id order, unique names, and paths joined under the project
 * path.
 */
#include "project/projects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "core/text_util.h"
#include "project/project_files.h"
#include "support/test_support.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

struct ProjectsFixture : ::testing::Test {
    ProjectsFixture() {
        st.Program_Dir = dir.Path();
        st.Projects_Dir = dir / "PROJECTS";
        // dir is built before this body runs, since fields are initialised before a constructor's
        // body, so its path is ready here.
        fs::create_directories(To_Path(st.Projects_Dir));
    }
    // Every entry below the program folder, relative to it.
    std::vector<std::string> Tree() const {
        std::vector<std::string> r;
        const fs::path base = To_Path(dir.Path());
        for (const auto& e : fs::recursive_directory_iterator(base))
            r.push_back(From_Path(fs::relative(e.path(), base).generic_u8string()));
        std::sort(r.begin(), r.end());
        return r;
    }
    test::TempDir dir;
    App_State st;
};

TEST_F(ProjectsFixture, CreateOpensTheNewProject) {
    ASSERT_EQ(Create_Project(st, "Plant A"), Create_Result::Ok);
    // Creating a project makes its folder and an empty bin folder, nothing more.
    EXPECT_EQ(Tree(), (std::vector<std::string>{"PROJECTS", "PROJECTS/Plant A", "PROJECTS/Plant A/bin"}));
    EXPECT_EQ(st.Project_Name, "Plant A");
    EXPECT_EQ(st.Project_Path, Join_Path(st.Projects_Dir, "Plant A"));
    EXPECT_EQ(st.Path(Project_File_Id::ParGen), Join_Path(st.Project_Path, "ParGen.xml"));
    EXPECT_EQ(Current_Project_Folder(st), "Plant A");
}

TEST_F(ProjectsFixture, CreateRefusals) {
    fs::create_directories(To_Path(Join_Path(st.Projects_Dir, "Old")));
    st.Project_Name = "Old";
    st.Project_Path = Join_Path(st.Projects_Dir, "Old");
    struct Case {
        const char* name;
        Create_Result want;
    };
    // An empty name gives Empty and a taken folder gives Exists. Every name with a separator, a
    // dot segment or a root gives Failed, including "Old/bin" inside an existing project.
    const Case cases[] = {
        {"", Create_Result::Empty},       {"Old", Create_Result::Exists},  {".", Create_Result::Failed},
        {"..", Create_Result::Failed},    {"../x", Create_Result::Failed}, {"a/b", Create_Result::Failed},
        {"a\\b", Create_Result::Failed},  {"/abs", Create_Result::Failed}, {"Old/bin", Create_Result::Failed},
        {"..\\x", Create_Result::Failed}, {"x/..", Create_Result::Failed},
    };
    const auto before = Tree();
    for (const auto& c : cases) {
        EXPECT_EQ(Create_Project(st, c.name), c.want) << '"' << c.name << '"';
        EXPECT_EQ(st.Project_Name, "Old");  // the open project stays open
    }
    // The tree is unchanged, so no refused name created anything.
    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(Tree(), (std::vector<std::string>{"PROJECTS", "PROJECTS/Old"}));
}

TEST_F(ProjectsFixture, CreateWithoutProjectsFolderFails) {
    fs::remove(To_Path(st.Projects_Dir));
    EXPECT_EQ(Create_Project(st, "P"), Create_Result::Failed);
    EXPECT_FALSE(st.Project_Open());
    // A failed create does not make the PROJECTS folder itself.
    EXPECT_TRUE(Tree().empty());

    dir.Write("PROJECTS", "file");  // a file in the way
    EXPECT_EQ(Create_Project(st, "P"), Create_Result::Failed);
}

// A name taken by a plain file gives Failed, not Exists.
TEST_F(ProjectsFixture, NameOfAnExistingFileFails) {
    dir.Write("PROJECTS/notes", "x");
    EXPECT_EQ(Create_Project(st, "notes"), Create_Result::Failed);
}

TEST_F(ProjectsFixture, ListingSkipsFilesAndHiddenFoldersAndSorts) {
    for (const char* d : {"beta", "Alpha", "gamma", ".hidden", "alpha", "Zeta"})
        fs::create_directories(To_Path(Join_Path(st.Projects_Dir, d)));
    dir.Write("PROJECTS/file.xml", "<x/>");
    dir.Write("PROJECTS/.dotfile", "");
    // Where names are compared without case (Windows), "alpha" is "Alpha".
    std::vector<std::string> want{"Alpha", "alpha", "beta", "gamma", "Zeta"};
    // If "ZETA" finds the "Zeta" folder, the file system ignores case, so "alpha" and "Alpha" are
    // one folder and the second entry goes. The order ignores case, which is why Zeta comes last.
    if (Is_Directory(Join_Path(st.Projects_Dir, "ZETA"))) want.erase(want.begin() + 1);
    EXPECT_EQ(Load_Existing_Configuration(st.Projects_Dir), want);
    EXPECT_TRUE(Load_Existing_Configuration(dir / "missing").empty());
}

// Only A to Z are folded. The first match wins, index 0 and not the duplicate at 3. A prefix is no
// match, and an empty list gives -1.
TEST(SearchOpenConf, CapitalsAToZOnly) {
    const std::vector<std::string> sl{"Plant A", "plant b", "\xc3\xa4rger", "Plant A"};
    EXPECT_EQ(Search_Open_Conf(sl, "PLANT A"), 0);
    EXPECT_EQ(Search_Open_Conf(sl, "Plant B"), 1);
    EXPECT_EQ(Search_Open_Conf(sl, "\xc3\xa4rger"), 2);
    EXPECT_EQ(Search_Open_Conf(sl, "\xc3\x84rger"), -1);  // "Ä" is not folded to "ä"
    EXPECT_EQ(Search_Open_Conf(sl, "Plant"), -1);
    EXPECT_EQ(Search_Open_Conf({}, ""), -1);
}

TEST(CurrentProjectFolder, PartAfterProjectsDir) {
    App_State st;
    st.Projects_Dir = Join_Path("base", "PROJECTS");
    // With no project path, the folder part is empty.
    EXPECT_EQ(Current_Project_Folder(st), "");
    st.Project_Path = Join_Path(st.Projects_Dir, "pLANT a");
    EXPECT_EQ(Current_Project_Folder(st), "pLANT a");
    EXPECT_EQ(Search_Open_Conf({"Other", "Plant A"}, Current_Project_Folder(st)), 1);
}

TEST(OpenProject, SetsNameAndPaths) {
    App_State st;
    st.Projects_Dir = Join_Path("base", "PROJECTS");
    Open_Project(st, "Plant A");
    EXPECT_EQ(st.Project_Name, "Plant A");
    EXPECT_EQ(st.Project_Path, Join_Path(st.Projects_Dir, "Plant A"));
    EXPECT_EQ(st.Path(Project_File_Id::S7_Protocol), Join_Path(st.Project_Path, "S7_Protocol.xml"));

    Open_Project(st, "");
    EXPECT_EQ(st.Project_Name, "");
    EXPECT_FALSE(st.Project_Open());
    EXPECT_TRUE(st.Path(Project_File_Id::S7_Protocol).empty());

    // A name that climbs out of PROJECTS leaves no project open.
    Open_Project(st, "../etc");
    EXPECT_FALSE(st.Project_Open());
}

// Walks the registry itself, so a new file is checked without an edit here;
// the names the shipped files have always had are held as they are.
TEST(ProjectFileRegistry, EveryIdHasItsRowAndItsPath) {
    App_State st;
    st.Project_Path = Join_Path("P", "x");
    using Id = Project_File_Id;
    const std::pair<Id, const char*> shipped[] = {
        {Id::ParGen, "ParGen.xml"},
        {Id::S7_Protocol, "S7_Protocol.xml"},
        {Id::KNX_SetAccess, "KNX_SetAccess.xml"},
        {Id::IEC61850_Variables, "IEC61850_Variables.xml"},
        {Id::TLS_Known_Cert, "TLS_Known_Cert.xml"},
        {Id::CAN_Rec_Frames, "CAN_Rec_Frames.xml"},
        {Id::CAN_Send_Frames, "CAN_Send_Frames.xml"},
        {Id::SDO_Server_CANopen, "SDO_Server_CANopen.xml"},
        {Id::SDO_Client_CANopen, "SDO_Client_CANopen.xml"},
        {Id::PDO_CANopen, "PDO_CANopen.xml"},
        {Id::SNMP_Trap, "SNMP_Trap.xml"},
        {Id::MQTT_Set_Topic, "MQTT_Set_Topic.xml"},
        {Id::BACnet_Slave, "BACnet_Slave.xml"},
        {Id::OPC_UA_Server, "OPC_UA_Server.xml"},
    };
    for (const auto& [id, name] : shipped) EXPECT_STREQ(Project_File_Name(id), name);

    // One row per id, in the ids' order, each with a name of its own.
    ASSERT_EQ(Project_File_Registry().size(), std::size(Project_File_Names));
    std::set<std::string> names;
    for (size_t i = 0; i < Project_File_Registry().size(); ++i) {
        const Project_File_Entry& f = Project_File_Registry()[i];
        const std::string name = Project_File_Name(f.id);
        SCOPED_TRACE(name);
        // Row i holds id i, which is what lets Registry_Entry return the row for an id as the same
        // object.
        EXPECT_EQ(static_cast<size_t>(f.id), i);
        EXPECT_EQ(&Registry_Entry(f.id), &f);
        // insert reports false for a name already in the set, so a duplicate file name fails here.
        EXPECT_TRUE(names.insert(name).second) << "a file name twice";
        EXPECT_EQ(st.Path(f.id), Join_Path(st.Project_Path, name));
        EXPECT_STREQ(f.File_Name(), name.c_str());
        // Only the settings file has no table; every other takes its name
        // from its declaration, the one a path takes without it.
        EXPECT_EQ(f.table() == nullptr, f.id == Id::ParGen);
        if (const Table_Access* t = f.table()) {
            EXPECT_STREQ(t->File_Name(), name.c_str());
        }
    }
}

}  // namespace
}  // namespace ks
