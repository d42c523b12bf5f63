// Files whose root element follows an XML declaration, comments, processing
// instructions or a doctype (as an editor or another tool may write them) are
// read from their root element by every reader: the settings file, the
// communication settings, both table files, the compiler and the CLI.
#include <gtest/gtest.h>

#include <string>

#include "app/startup.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "session/app_state.h"
#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "support/english_texts.h"
#include "support/project_files.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/load_problems.h"

namespace ks {
namespace {

using test::With;

// Each test prepends every head in turn: a declaration, a comment, a stylesheet instruction, and a
// multi-line mix of declaration, doctype, comment and instruction.
const char* const Heads[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<!-- saved by hand -->",
    "<?xml-stylesheet href=\"a.xsl\"?>",
    "<?xml version=\"1.0\"?>\n<!DOCTYPE Par_Gen>\n<!-- a -->\n<?b?>\n",
};

// Read_Settings looks for Keystrel.xml in Program_Dir. Both values must survive whatever precedes
// the root.
TEST(XmlRoot, SettingsFileKeepsItsValues) {
    for (const char* head : Heads) {
        test::TempDir dir;
        dir.Write("Keystrel.xml", std::string(head) +
                                      "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
                                      "<lastlang><language>Italiano</language></lastlang></Conf_Settings>");
        App_State st;
        st.Program_Dir = dir.Path();
        Read_Settings(st);
        EXPECT_EQ(st.Project_Name, "Plant A") << head;
        EXPECT_EQ(st.Language_Name, "Italiano") << head;
    }
}

TEST(XmlRoot, ProjectFilesAreReadByDialogsCompilerAndCli) {
    for (const char* head : Heads) {
        test::TempDir dir;
        // Each project file gets the same head, so loaders, compiler and CLI all see the prefixed
        // form.
        dir.Write("ParGen.xml",
                  head + test::ParGen_File(With(test::Default_ParGen(), "KNX_ID_DEV", "1.2.3")));
        dir.Write("S7_Protocol.xml", head + test::S7_File({test::S7_Read_Row()}, {}));
        dir.Write("KNX_SetAccess.xml", head + test::KNX_File({test::KNX_Rule_Row(), test::KNX_Rule_Row()}));

        // Each loader must report no damage and still yield the value written into it. An empty
        // damage text means no problems.
        const ParGen_Load pg = Load_ParGen(dir / "ParGen.xml");
        EXPECT_EQ(English_Damage_Text(pg.problems), "") << head;
        EXPECT_EQ(pg.settings.KNX_ID_DEV, "1.2.3") << head;
        const S7_Load_Result s7 = Load_Table(S7_Protocol_File(), dir / "S7_Protocol.xml");
        EXPECT_EQ(English_Damage_Text(s7.problems), "") << head;
        EXPECT_EQ(s7.table.S7_Protocol_Read[0].PLC_Address, "192.168.1.125") << head;
        const KNX_Load_Result knx = Load_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml");
        EXPECT_EQ(English_Damage_Text(knx.problems), "") << head;
        EXPECT_EQ(knx.table.KNX_in_Write[1].Source_Address, "1.1.20") << head;

        // The compiler reads the same directory and must count the two KNX rules and one S7 row
        // that were written.
        const Compile_Result img = Compile_Bin(Image_Sources_Of(dir.Path()), '.');
        ASSERT_TRUE(img.Ok()) << head << ": " << img.Error_Text(test::English_Texts());
        EXPECT_EQ(img.KNX_Count, 2) << head;
        EXPECT_EQ(img.S7_Count, 1) << head;

        // The CLI's validate command must exit with 0 for every head. Its stderr is shown on
        // failure.
        const test::CliResult v = test::Run_Program(KEYSTREL_CLI_PATH, {"validate", dir.Path()}, dir);
        EXPECT_EQ(v.code, 0) << head << ": " << v.err;
    }
}

TEST(XmlRoot, WrittenFilesStillBeginWithTheirRoot) {
    test::TempDir dir;
    ASSERT_TRUE(Save_ParGen(dir / "ParGen.xml", Default_ParGen()).empty());
    // rfind with position 0 tests for a prefix: the saved file must begin with <Par_Gen>, with
    // nothing before its root.
    EXPECT_EQ(Read_File(dir / "ParGen.xml")->rfind("<Par_Gen>", 0), 0u);
}

}  // namespace
}  // namespace ks
