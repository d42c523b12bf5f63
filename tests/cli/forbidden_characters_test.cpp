// A character XML 1.0 does not allow, in any project file, is damage named
// by its file, line and column, and validate, compile and report refuse the
// file alike: no value is cut at it or read past it.
#include <gtest/gtest.h>

#include <string>

#include "core/text_util.h"
#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/knx_table.h"

namespace ks {
namespace {

struct Project {
    test::TempDir dir;
    std::string knx, pargen;
};

// A project that validates and compiles: one KNX rule (its Source_Address
// 1.1.1 written as "SRC") and a settings file (its device name "NAME").
void Make_Project(Project& p) {
    KNX_Access_Table t;
    t.KNX_in_Write[0] = test::Valid_Knx_Rule(1);
    t.KNX_in_Write[0].Source_Address = "SRC";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), p.dir / "KNX_SetAccess.xml", t).empty());
    ParGenSettings s = Default_ParGen();
    s.Eth_Conn_Device_Name = "NAME";
    ASSERT_TRUE(Save_ParGen(p.dir / "ParGen.xml", s).empty());
    p.knx = Read_File(p.dir / "KNX_SetAccess.xml").value_or("");
    p.pargen = Read_File(p.dir / "ParGen.xml").value_or("");
}

std::string With(std::string text, const std::string& what, const std::string& by) {
    const size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), by);
    return text;
}

// The message after "Error in file PATH: " of a command's first line.
std::string Damage_Of(const std::string& err) {
    const size_t at = err.find("Error in file ");
    if (at == std::string::npos) return {};
    const size_t end = err.find('\n', at);
    return err.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST(ForbiddenCharacters, AreDamageNamedByPlaceAndRefusedByEveryCommand) {
    struct Case {
        const char* what;
        const char* file;     // "knx" or "pargen"
        std::string value;    // in place of SRC or NAME
        const char* message;  // after the file's name; empty: the file passes
    };
    const Case cases[] = {
        {"a NUL reference", "knx", "1.1.2&#0;junk", "line 1, column 67: &#0; stands for a character"},
        {"a reference to code 1", "knx", "1.1.2&#1;", "&#1; stands for a character that XML does not allow"},
        {"a hex reference", "knx", "1.1.2&#x1F;", "&#x1F; stands for"},
        {"a reference beyond Unicode", "knx", "&#x110000;", "&#x110000; stands for"},
        {"a reference to U+FFFE", "knx", "&#xFFFE;", "&#xFFFE; stands for"},
        {"a raw NUL", "knx", std::string("1.1.2\0junk", 10),
         "line 1, column 67: a control character that XML"},
        {"a raw escape", "knx", "1.1.2\x1B", "a control character that XML does not allow, code 27"},
        {"a NUL in the settings", "pargen", "dev&#0;ice", "&#0; stands for a character"},
        {"a raw control character in the settings", "pargen", "dev\x02ice", "code 2"},
        // Counted in characters after the last line end.
        {"on a later line", "pargen", "\xC3\xA4\xC3\xB6\n  x&#0;", "line 2, column 4: &#0; stands for"},
    };
    for (const Case& c : cases) {
        Project p;
        Make_Project(p);
        const bool knx = std::string(c.file) == "knx";
        const std::string name = knx ? "KNX_SetAccess.xml" : "ParGen.xml";
        // The KNX file's Source_Address value starts in column 62.
        p.dir.Write("KNX_SetAccess.xml", With(p.knx, "SRC", knx ? c.value : "1.1.1"));
        if (!knx) p.dir.Write(name, With(p.pargen, "NAME", c.value));

        const test::CliResult v = test::Run_Program(KEYSTREL_CLI_PATH, {"validate", p.dir.Path()}, p.dir);
        const test::CliResult k = test::Run_Program(KEYSTREL_CLI_PATH, {"compile", p.dir.Path()}, p.dir);
        const test::CliResult r =
            test::Run_Program(KEYSTREL_CLI_PATH, {"report", p.dir.Path(), p.dir / "report.html"}, p.dir);
        EXPECT_EQ(v.code, 1) << c.what << ": " << v.out;
        EXPECT_EQ(k.code, 1) << c.what << ": " << k.out;
        EXPECT_EQ(r.code, 1) << c.what << ": " << r.out;
        const std::string said = Damage_Of(v.err);
        EXPECT_NE(said.find(name + ": line "), std::string::npos) << c.what << ": " << v.err;
        EXPECT_NE(said.find(c.message), std::string::npos) << c.what << ": " << v.err;
        // Compiled and reported nothing, said alike.
        EXPECT_NE(k.err.find(said), std::string::npos) << c.what << ": " << k.err;
        EXPECT_NE(r.err.find(said), std::string::npos) << c.what << ": " << r.err;
        EXPECT_FALSE(Is_Directory(p.dir / "bin")) << c.what;
        EXPECT_FALSE(Is_File(p.dir / "report.html")) << c.what;
    }
}

// What XML allows stays allowed: a reference where it is none, the blanks.
TEST(ForbiddenCharacters, WhatXmlAllowsStillPasses) {
    Project p;
    Make_Project(p);
    p.dir.Write("KNX_SetAccess.xml",
                With(p.knx, "SRC", "1.1.1") + "<!-- &#0; is no reference here --><?pi &#1;?>\n\t\r\n");
    p.dir.Write("ParGen.xml", With(p.pargen, "NAME", "a<![CDATA[&#0;]]>&#9;b"));
    const test::CliResult v = test::Run_Program(KEYSTREL_CLI_PATH, {"validate", p.dir.Path()}, p.dir);
    EXPECT_EQ(v.code, 0) << v.err;
    const test::CliResult k = test::Run_Program(KEYSTREL_CLI_PATH, {"compile", p.dir.Path()}, p.dir);
    EXPECT_EQ(k.code, 0) << k.err;
}

}  // namespace
}  // namespace ks
