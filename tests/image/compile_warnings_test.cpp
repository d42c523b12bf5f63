// What the compiler compiles although the table dialogs would refuse to load
// it (rows beyond a list's capacity, rows lacking an attribute that only the
// compiler has a fallback for) is compiled as before, with a warning naming
// the file and the rows, from the library and from keystrel-cli compile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"
#include "image/config_image.h"
#include "support/cli_run.h"
#include "support/english_texts.h"
#include "support/project_files.h"
#include "support/test_support.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {
namespace {

using test::Fields;
using test::Without;

struct WarnCase {
    const char* what;
    std::string s7;
    std::string knx;
    std::vector<std::string> mentions;  // in one warning, in this order
};

bool Mentions_In_Order(const std::string& text, const std::vector<std::string>& parts) {
    size_t at = 0;
    for (const auto& p : parts) {
        at = text.find(p, at);
        if (at == std::string::npos) return false;
        at += p.size();
    }
    return true;
}

TEST(CompileWarnings, NamesTheFileAndTheRowsTheDialogsRefuse) {
    const Fields read = test::S7_Read_Row();
    const std::string s7_rows_513 = test::S7_File(std::vector<Fields>(S7_Rows + 1, read), {});
    const WarnCase cases[] = {
        {"513 rows in the read list",
         s7_rows_513,
         "",
         {"S7_Protocol.xml", "S7_Protocol_Read", "513 rows", "512", "513 to 513"}},
        {"read row 2 without PLC_Port",
         test::S7_File({read, Without(read, "PLC_Port")}, {}),
         "",
         {"S7_Protocol.xml", "S7_Protocol_Read", "rows 2 (PLC_Port)"}},
        {"write row 1 without OnChange and Mnemonic",
         test::S7_File({}, {Without(Without(test::S7_Write_Row(), "OnChange"), "Mnemonic")}),
         "",
         {"S7_Protocol.xml", "S7_Protocol_Write", "rows 1 (OnChange, Mnemonic)"}},
        {"KNX row 3 without Poll_Time",
         "",
         test::KNX_File(
             {test::KNX_Rule_Row(), test::KNX_Rule_Row(), Without(test::KNX_Rule_Row(), "Poll_Time")}),
         {"KNX_SetAccess.xml", "KNX_in_Write", "rows 3 (Poll_Time)"}},
    };
    for (const WarnCase& c : cases) {
        test::TempDir d;
        if (!c.s7.empty()) d.Write("S7_Protocol.xml", c.s7);
        if (!c.knx.empty()) d.Write("KNX_SetAccess.xml", c.knx);
        const Compile_Result r = Compile_Bin(Image_Sources_Of(d.Path()), '.');
        ASSERT_TRUE(r.Ok()) << c.what << ": " << r.Error_Text(test::English_Texts());
        ASSERT_EQ(r.Warning_Texts(test::English_Texts()).size(), 1u) << c.what;
        EXPECT_TRUE(Mentions_In_Order(r.Warning_Texts(test::English_Texts())[0], c.mentions))
            << c.what << ": " << r.Warning_Texts(test::English_Texts())[0];
    }
}

TEST(CompileWarnings, WhatTheDialogsLoadCompilesSilently) {
    test::TempDir d;
    // Rack, Slot, Enable, Format, TimeOut... have fallbacks in the dialogs too.
    d.Write("S7_Protocol.xml",
            test::S7_File({Without(Without(test::S7_Read_Row(), "Rack"), "Enable")}, {test::S7_Write_Row()}));
    d.Write("KNX_SetAccess.xml",
            test::KNX_File({Without(Without(test::KNX_Rule_Row(), "Format"), "TimeOut")}));
    const Compile_Result r = Compile_Bin(Image_Sources_Of(d.Path()), '.');
    ASSERT_TRUE(r.Ok()) << r.Error_Text(test::English_Texts());
    EXPECT_TRUE(r.Warning_Texts(test::English_Texts()).empty()) << r.Warning_Texts(test::English_Texts())[0];
}

TEST(CompileWarnings, CliCompileWarnsAndWritesTheSameBanks) {
    test::TempDir d;
    const std::string project = d / "P";
    d.Write("P/S7_Protocol.xml", test::S7_File({Without(test::S7_Read_Row(), "PLC_Port")}, {}));
    const test::CliResult r = test::Run_Program(KEYSTREL_CLI_PATH, {"compile", project}, d);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("warning"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("PLC_Port"), std::string::npos) << r.err;
    const Compile_Result direct = Compile_Bin(Image_Sources_Of(project));
    const auto b2 = Read_File(Bank2_Path(project));
    ASSERT_TRUE(b2.has_value());
    EXPECT_EQ(std::vector<uint8_t>(b2->begin(), b2->end()), direct.Image.Bank2_Image);
    EXPECT_EQ(direct.S7_Count, 1);  // compiled with the compiler's port fallback, as before
}

}  // namespace
}  // namespace ks
