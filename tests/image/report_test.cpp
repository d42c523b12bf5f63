#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/sha256.h"
#include "core/text_util.h"
#include "image/config_image.h"
#include "image/report.h"
#include "settings/par_gen.h"
#include "support/cli_run.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

S7_Access_Row S7(const char* ip, const char* pos) {
    S7_Access_Row r;
    r.PLC_Address = ip;
    r.PLC_Port = "102";
    r.Data_Type = "Word";
    r.Position = pos;
    r.Bit = "0";
    r.Mnemonic = "a < b & \"c\"";
    return r;
}

void Save_Project(const test::TempDir& dir) {
    ParGenSettings p;
    p.KNX_ID_DEV = "1.1.77";
    ASSERT_EQ(Save_ParGen(dir / "ParGen.xml", p), "");
    S7_Access_Table s7;
    s7.S7_Protocol_Read[0] = S7("10.0.0.1", "0");
    s7.S7_Protocol_Read[1] = S7("10.0.0.2", "1");  // overlaps row 1
    s7.S7_Protocol_Read[2] = S7("10.0.0.3", "40");
    s7.S7_Protocol_Read[2].Enable = "N";
    ASSERT_EQ(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7), "");
    KNX_Access_Table knx;
    knx.KNX_in_Write[0] = test::Valid_Knx_Rule(1);
    knx.KNX_in_Write[0].Position = "0";
    ASSERT_EQ(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx), "");
}

// Every text of the node and its descendants.
std::string All_Text(pugi::xml_node n) {
    std::string s;
    for (pugi::xml_node c : n.children()) s += c.type() == pugi::node_pcdata ? c.value() : All_Text(c);
    return s;
}

TEST(Report, WellFormedPageWithSettingsEnabledRowsMapAndBankDigests) {
    test::TempDir dir;
    Save_Project(dir);
    TextTable texts;
    texts.Load_Default_Texts();
    const Report_Result r = Commissioning_Report(dir.Path(), "2026-12-13 09:00", texts, '.');
    ASSERT_EQ(r.error, "");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(r.html.c_str());
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    const pugi::xml_node body = doc.child("html").child("body");
    ASSERT_TRUE(body);
    EXPECT_EQ(std::string(body.child("h1").text().get()), "Commissioning report");
    const std::string text = All_Text(body);
    EXPECT_NE(text.find("2026-12-13 09:00"), std::string::npos);
    EXPECT_NE(text.find("KNX_ID_DEV1.1.77"), std::string::npos);  // a settings row: element, value

    // The read list's table: the two enabled rows, the disabled one left out.
    std::vector<std::string> read_rows;
    for (pugi::xml_node h2 : body.children("h2"))
        if (std::string(h2.text().get()) == "S7comm Read")
            for (pugi::xml_node tr : h2.next_sibling("table").children("tr"))
                if (tr.child("td")) read_rows.push_back(tr.child("td").text().get());
    EXPECT_EQ(read_rows, (std::vector<std::string>{"1", "2"}));
    EXPECT_NE(text.find("a < b & \"c\""), std::string::npos);  // escaped in the page, read back whole

    EXPECT_TRUE(body.child("svg")) << "the data map picture";
    EXPECT_NE(text.find("S7_Protocol_Read: Warning row 2!! [S7comm Read] PLC 10.0.0.2"), std::string::npos);

    const CompileResult c = Compile_Bin(Image_Sources_Of(dir.Path()), '.');
    ASSERT_TRUE(c.Ok());
    const auto hex = [](const std::vector<uint8_t>& b) {
        return Sha256_Hex(std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    };
    EXPECT_NE(text.find("bank1.bin2048" + hex(c.Image.Bank1_Image)), std::string::npos) << text;
    EXPECT_NE(text.find("bank2.bin53248" + hex(c.Image.Bank2_Image)), std::string::npos);
    EXPECT_FALSE(Is_Directory(dir / "bin")) << "the report writes no bank file";
}

TEST(Report, AProjectThatDoesNotCompileGivesNoPage) {
    test::TempDir dir;
    dir.Write("KNX_SetAccess.xml", "<BACnet_to_KNX/>");
    TextTable texts;
    texts.Load_Default_Texts();
    const Report_Result r = Commissioning_Report(dir.Path(), "x", texts, '.');
    EXPECT_EQ(r.html, "");
    EXPECT_NE(r.error.find("KNX_in_Write"), std::string::npos) << r.error;
    EXPECT_NE(Save_Commissioning_Report(dir.Path(), dir / "r.html", "x", texts, '.'), "");
    EXPECT_FALSE(Is_File(dir / "r.html"));
}

TEST(CliReport, WritesTheFileAndRefusesWhatItCannot) {
#ifdef _WIN32
    GTEST_SKIP() << "the report output path is not yet opened as a wide path on Windows";
#endif
    test::TempDir dir;
    Save_Project(dir);
    auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "report");
        return test::Run_Program(KEYSTREL_CLI_PATH, args, dir);
    };
    test::CliResult r = run({dir.Path(), dir / "report.html"});
    EXPECT_EQ(r.code, 0) << r.err;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file((dir / "report.html").c_str()));
    EXPECT_EQ(run({dir.Path(), dir / "report.pdf"}).code, 2);
    EXPECT_EQ(run({dir.Path()}).code, 2);
    EXPECT_EQ(run({dir / "none", dir / "r.html"}).code, 1);
    EXPECT_EQ(run({dir.Path(), dir / "no/r.html"}).code, 1);
}

}  // namespace
}  // namespace ks
