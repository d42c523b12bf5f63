/*
 * Tests reading and saving the settings file Keystrel.xml, and the Startup that builds the program
 * folders and opens the remembered project. Read_From writes a text into a fresh temporary folder,
 * runs Read_Settings on a state seeded with stale values, and reduces the result to the Persisted
 * fields. The save tests check the exact bytes written, round trips, and that a failure comes back
 * as a non-empty text. The startup tests run Startup on empty folders, on missing project folders,
 * on names leading out of PROJECTS, and on files where folders belong.
 */
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/text_util.h"
#include "support/test_support.h"

namespace ks {
namespace {

// Every persisted value is set away from its default here. Cases slice it, prefix it, or insert
// into it at offset 15, the length of the opening root tag.
const char* const Full_Settings =
    "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
    "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd>"
    "<lastlang><language>Italiano</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>1</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables>"
    "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>";

// Gathers the values Read_Settings and Save_Setting carry, so one EXPECT_EQ compares them all and
// prints them through the operator<< below.
struct Persisted {
    std::string name, ip, lang;
    bool internet, update, jump, autosize;
    bool operator==(const Persisted&) const = default;
};

Persisted Of(const App_State& st) {
    return {st.Project_Name,
            st.Last_IP_Address,
            st.Language_Name,
            st.Enable_Internet,
            st.Enable_Update,
            st.Enable_Jump_Field_Tables,
            st.Enable_Double_Click_Auto_Size};
}

// What an unreadable or empty file must leave. A readable file that lacks some values gives these
// for just those values.
const Persisted Defaults{"", "192.168.2.205", "English", false, false, false, false};

std::ostream& operator<<(std::ostream& o, const Persisted& p) {
    return o << '[' << p.name << '|' << p.ip << '|' << p.lang << '|' << p.internet << p.update << p.jump
             << p.autosize << ']';
}

Persisted Read_From(const std::string& content) {
    test::TempDir dir;
    dir.Write("Keystrel.xml", content);
    App_State st;
    st.Program_Dir = dir.Path();
    // Values left from before must not leak into the result.
    st.Project_Name = "stale";
    // This stale true must be overwritten: the case with enable_update missing expects false.
    st.Enable_Update = true;
    Read_Settings(st);
    return Of(st);
}

TEST(ReadSettings, Files) {
    struct Case {
        const char* what;
        std::string content;
        Persisted want;
    };
    const std::string body(Full_Settings);
    // The second case cuts body from offset 15 and drops its last 16 characters, the lengths of
    // <Conf_Settings> and </Conf_Settings>. The same children then sit under a root named X.
    const Case cases[] = {
        {"complete", body, {"Plant A", "10.0.0.7", "Italiano", true, true, true, true}},
        {"root of another name",
         "<X>" + body.substr(15, body.size() - 15 - 16) + "</X>",
         {"Plant A", "10.0.0.7", "Italiano", true, true, true, true}},
        {"not XML", "this is not xml <<<", Defaults},
        {"empty file", "", Defaults},
        {"declaration first",
         "<?xml version=\"1.0\"?>" + body,
         {"Plant A", "10.0.0.7", "Italiano", true, true, true, true}},
        {"comment first",
         "<!-- saved -->" + body,
         {"Plant A", "10.0.0.7", "Italiano", true, true, true, true}},
        {"processing instruction first",
         "<?keep this?>" + body,
         {"Plant A", "10.0.0.7", "Italiano", true, true, true, true}},
        {"only a declaration", "<?xml version=\"1.0\"?>", Defaults},
        {"comment after the root",
         body + "<!-- SW_VERSION = 1.003 -->",
         {"Plant A", "10.0.0.7", "Italiano", true, true, true, true}},
        {"enable_update missing",
         "<Conf_Settings><lastinternet><enable_internet>1</enable_internet>"
         "<enable_jump_field_tables>1</enable_jump_field_tables>"
         "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>",
         {"", "192.168.2.205", "English", true, false, true, true}},
        {"lastinternet missing, others kept",
         "<Conf_Settings><lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
         {"", "192.168.2.205", "Deutsch", false, false, false, false}},
        {"flags other than exactly 1",
         "<Conf_Settings><lastinternet><enable_internet>true</enable_internet><enable_update>01</"
         "enable_update>"
         "<enable_jump_field_tables> 1</enable_jump_field_tables>"
         "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>",
         {"", "192.168.2.205", "English", false, false, false, true}},
        {"value in the wrong group",
         "<Conf_Settings><lastproj><ipaddress>1.2.3.4</ipaddress></lastproj></Conf_Settings>", Defaults},
        {"value holding an element",
         "<Conf_Settings><lastipadd><ipaddress><b>1.2.3.4</b></ipaddress></lastipadd>"
         "<lastlang><language>Deutsch</language></lastlang></Conf_Settings>",
         {"", "192.168.2.205", "Deutsch", false, false, false, false}},
        {"case of element names matters",
         "<Conf_Settings><lastlang><Language>Deutsch</Language></lastlang>"
         "<lastinternet><double_click_auto_size>1</double_click_auto_size></lastinternet></Conf_Settings>",
         Defaults},
        {"texts as they stand",
         "<Conf_Settings><lastproj><projectname>  x </projectname></lastproj>"
         "<lastipadd><ipaddress></ipaddress></lastipadd></Conf_Settings>",
         {"  x ", "", "English", false, false, false, false}},
    };
    // Each case names itself on failure. Flags count only when their text is exactly 1 (true, 01
    // and " 1" read as false), element names are case-sensitive, and values in the wrong group or
    // holding an element are ignored.
    for (const auto& c : cases) EXPECT_EQ(Read_From(c.content), c.want) << c.what;
}

// A missing file resets a language already set to Deutsch back to English, like every other
// persisted value.
TEST(ReadSettings, MissingFileGivesDefaults) {
    test::TempDir dir;
    App_State st;
    st.Program_Dir = dir.Path();
    st.Language_Name = "Deutsch";
    Read_Settings(st);
    EXPECT_EQ(Of(st), Defaults);
}

TEST(SaveSetting, ExactFormAndNothingOldSurvives) {
    test::TempDir dir;
    // A hand-made <mine> element goes right after the root's opening tag, at offset 15. The
    // expected text has no trace of it, so saving rebuilds the file from the state alone and adds
    // the used mark to lastipadd.
    dir.Write("Keystrel.xml", std::string(Full_Settings).insert(15, "<mine>hand made</mine>"));
    App_State st;
    st.Program_Dir = dir.Path();
    Read_Settings(st);
    st.Enable_Update = false;
    ASSERT_TRUE(Save_Setting(st).empty());
    const auto text = Read_File(dir / "Keystrel.xml");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text,
              "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
              "<lastipadd><ipaddress>10.0.0.7</ipaddress><used>1</used></lastipadd>"
              "<lastlang><language>Italiano</language></lastlang>"
              "<lastinternet><enable_internet>1</enable_internet><enable_update>0</enable_update>"
              "<enable_jump_field_tables>1</enable_jump_field_tables>"
              "<Double_Click_Auto_Size>1</Double_Click_Auto_Size></lastinternet></Conf_Settings>");
    // No temporary file is left beside it.
    int files = 0;
    // Exactly one entry must remain, Keystrel.xml itself.
    for (const auto& e : std::filesystem::directory_iterator(To_Path(dir.Path()))) (void)e, ++files;
    EXPECT_EQ(files, 1);
}

TEST(SaveSetting, RoundTripOfEveryPersistedValue) {
    // The third state holds XML-special characters, padding spaces and non-ASCII bytes in the
    // language name, and each must come back unchanged.
    const Persisted states[] = {
        {"Plant A", "10.0.0.7", "Italiano", true, false, true, false},
        {"", "", "English", false, true, false, true},
        {" a&b <c> \"d\" ", "192.168.2.205",
         "Fran\xc3\xa7"
         "ais",
         true, true, true, true},
    };
    for (const Persisted& p : states) {
        test::TempDir dir;
        App_State st;
        st.Program_Dir = dir.Path();
        st.Project_Name = p.name;
        st.Last_IP_Address = p.ip;
        st.Language_Name = p.lang;
        st.Enable_Internet = p.internet;
        st.Enable_Update = p.update;
        st.Enable_Jump_Field_Tables = p.jump;
        st.Enable_Double_Click_Auto_Size = p.autosize;
        ASSERT_TRUE(Save_Setting(st).empty());
        App_State back;
        back.Program_Dir = dir.Path();
        Read_Settings(back);
        EXPECT_EQ(Of(back), p);
    }
}

// Whether the last address was ever used: kept as a mark of its own; a file
// from before the mark counts any address but the factory one as used.
TEST(ReadSettings, TheLastAddressIsUsedOnlyOnceAnUpdateWentToIt) {
    const struct {
        const char* lastipadd;
        bool used;
    } cases[] = {
        {"<ipaddress>192.168.2.205</ipaddress>", false},
        {"<ipaddress>10.0.0.7</ipaddress>", true},
        {"<ipaddress>10.0.0.7</ipaddress><used>0</used>", false},
        {"<ipaddress>192.168.2.205</ipaddress><used>1</used>", true},
    };
    for (const auto& c : cases) {
        test::TempDir dir;
        dir.Write("Keystrel.xml",
                  std::string("<Conf_Settings><lastipadd>") + c.lastipadd + "</lastipadd></Conf_Settings>");
        App_State st;
        st.Program_Dir = dir.Path();
        st.Last_IP_Address_Used = !c.used;  // nothing left from before
        Read_Settings(st);
        EXPECT_EQ(st.Last_IP_Address_Used, c.used) << c.lastipadd;
        // And kept as read.
        ASSERT_TRUE(Save_Setting(st).empty());
        App_State back;
        back.Program_Dir = dir.Path();
        Read_Settings(back);
        EXPECT_EQ(back.Last_IP_Address_Used, c.used) << c.lastipadd;
    }
}

TEST(SaveSetting, FailureIsReportedNotThrown) {
    test::TempDir dir;
    App_State st;
    // A folder that does not exist makes the write fail, and the reason must come back as text.
    st.Program_Dir = dir / "no such folder";
    EXPECT_FALSE(Save_Setting(st).empty());
}

TEST(Startup, FirstRunInAnEmptyFolder) {
    test::TempDir dir;
    App_State st;
    // Startup creates the three folders, points the state at them, loads the defaults and the
    // default text table, and opens no project.
    Startup(st, dir.Path());
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE"}) EXPECT_TRUE(Is_Directory(dir / sub)) << sub;
    EXPECT_EQ(st.Program_Dir, dir.Path());
    EXPECT_EQ(st.Projects_Dir, dir / "PROJECTS");
    EXPECT_EQ(st.Master_Dir, dir / "MASTER");
    EXPECT_EQ(st.Language_Dir, dir / "LANGUAGE");
    EXPECT_EQ(Of(st), Defaults);
    EXPECT_FALSE(st.Project_Open());
    EXPECT_TRUE(st.Update_Read_Back);
    EXPECT_EQ(st.Text_Table.Size(), Text_List::Default_Size);
    EXPECT_TRUE(st.Path(Project_File_Id::ParGen).empty());

    // A first run's saved file reads back as the defaults.
    ASSERT_TRUE(Save_Setting(st).empty());
    App_State again;
    again.Program_Dir = dir.Path();
    Read_Settings(again);
    EXPECT_EQ(Of(again), Defaults);
}

TEST(Startup, RemembersProject) {
    test::TempDir dir;
    // Only the folder PROJECTS/Plant A has to exist for the project to open; its file paths are
    // then joined under that folder.
    std::filesystem::create_directories(To_Path(Join_Path(dir / "PROJECTS", "Plant A")));
    dir.Write("Keystrel.xml", Full_Settings);
    App_State st;
    Startup(st, dir.Path());
    EXPECT_EQ(st.Project_Path, Join_Path(dir / "PROJECTS", "Plant A"));
    EXPECT_EQ(st.Path(Project_File_Id::KNX_SetAccess), Join_Path(st.Project_Path, "KNX_SetAccess.xml"));
    // Italiano.lng is missing: English, and the name follows.
    EXPECT_EQ(st.Language_Name, "English");
}

TEST(Startup, RememberedProjectWhoseFolderIsGone) {
    test::TempDir dir;
    dir.Write("Keystrel.xml", Full_Settings);
    App_State st;
    Startup(st, dir.Path());
    // Without the folder nothing opens, yet the name stays and is saved again, so a later run
    // still remembers it.
    EXPECT_FALSE(st.Project_Open());
    EXPECT_EQ(st.Project_Name, "Plant A");
    ASSERT_TRUE(Save_Setting(st).empty());
    App_State back;
    back.Program_Dir = dir.Path();
    Read_Settings(back);
    EXPECT_EQ(back.Project_Name, "Plant A");
}

TEST(Startup, RememberedNameOutsideProjectsOpensNothing) {
    test::TempDir dir;
    std::filesystem::create_directories(To_Path(dir / "elsewhere"));
    // Each name resolves to PROJECTS itself or to somewhere outside it. None of them opens a
    // project, but the name is still kept as read.
    for (const char* name : {"../elsewhere", "..", ".", "PROJECTS/../../elsewhere"}) {
        dir.Write("Keystrel.xml", std::string("<Conf_Settings><lastproj><projectname>") + name +
                                      "</projectname></lastproj></Conf_Settings>");
        App_State st;
        Startup(st, dir.Path());
        EXPECT_FALSE(st.Project_Open()) << name;
        EXPECT_EQ(st.Project_Name, name);
    }
}

TEST(Startup, FileInPlaceOfAFolderIsNotFatal) {
    test::TempDir dir;
    // PROJECTS is a plain file here. Startup still creates MASTER, leaves the file in place, and
    // sets Projects_Dir to it.
    dir.Write("PROJECTS", "a file, not a folder");
    App_State st;
    Startup(st, dir.Path());
    EXPECT_TRUE(Is_Directory(dir / "MASTER"));
    EXPECT_TRUE(Is_File(dir / "PROJECTS"));
    EXPECT_EQ(st.Projects_Dir, dir / "PROJECTS");
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(Startup, SettingsFileThatIsAFolderGivesTheDefaults) {
    test::TempDir dir;
    // A folder where the settings file belongs cannot be read as settings, so the factory address,
    // English and no project must result.
    std::filesystem::create_directories(To_Path(dir / "Keystrel.xml"));
    App_State st;
    Startup(st, dir.Path());  // once ended in std::bad_alloc
    EXPECT_EQ(st.Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(st.Language_Name, "English");
    EXPECT_FALSE(st.Project_Open());
}

}  // namespace
}  // namespace ks
