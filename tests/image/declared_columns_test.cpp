#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "core/text_util.h"
#include "image/config_image.h"
#include "support/english_texts.h"
#include "support/project_files.h"
#include "support/test_support.h"

namespace ks {
namespace {

using test::Fields;
using test::With;

// Swaps two columns of a list of a copy of a declaration, as an editor of
// the declaration would by moving a line: the column, its field, its reset
// value, and the key and Enable columns that follow them.
template <class Table, class Row>
void Swap_Columns(Table_File<Table, Row>& f, const char* section, const char* a, const char* b) {
    for (auto& l : f.lists) {
        if (std::string_view(l.info.section) != section) continue;
        const int ga = l.info.Column_Of(a), gb = l.info.Column_Of(b);
        ASSERT_GT(ga, 0) << a;
        ASSERT_GT(gb, 0) << b;
        const auto ka = static_cast<size_t>(ga - 1), kb = static_cast<size_t>(gb - 1);
        std::swap(l.info.columns[ka], l.info.columns[kb]);
        std::swap(l.members[ka], l.members[kb]);
        std::swap(l.info.reset_row[ka], l.info.reset_row[kb]);
        for (int* c : {&l.info.key_col, &l.info.enable_col}) {
            if (*c == ga)
                *c = gb;
            else if (*c == gb)
                *c = ga;
        }
        ASSERT_EQ(l.info.Column_Of(a), gb);
        return;
    }
    FAIL() << "no list " << section;
}

// The compiler finds every attribute by its name in the declaration: moving
// columns of the KNX and S7 tables changes no byte of the banks.
TEST(CompilerReadsThroughDeclarations, SwappedColumnsLeaveTheBanksUnchanged) {
    test::TempDir dir;
    std::filesystem::create_directories(To_Path(dir / "bin"));
    const Fields knx = test::KNX_Rule_Row();
    dir.Write("KNX_SetAccess.xml",
              test::KNX_File(
                  {knx, With(With(With(knx, "Source_Address", "2.3.4"), "Extended", "Y"), "Bit_Mode", "5"),
                   With(With(knx, "On_Command", "Y"), "On_Change", "N")}));
    const Fields read = test::S7_Read_Row(), write = test::S7_Write_Row();
    dir.Write("S7_Protocol.xml", test::S7_File({read, With(With(read, "Rack", "2"), "PLC_Port", "4000")},
                                               {write, With(With(write, "OnChange", "N"), "OnCMD", "Y")}));

    const Image_Sources sources = Image_Sources_Of(dir.Path());
    const Compile_Result as_declared = Compile_Bin(sources, '.');
    ASSERT_TRUE(as_declared.Ok()) << as_declared.Error_Text(test::English_Texts());
    ASSERT_EQ(as_declared.KNX_Count, 3);
    ASSERT_EQ(as_declared.S7_Count, 4);

    KNX_SetAccess_Decl knx_decl = KNX_SetAccess_File();
    Swap_Columns(knx_decl, "KNX_in_Write", "Source_Address", "Destination_Address");
    Swap_Columns(knx_decl, "KNX_in_Write", "On_Command", "On_Change");
    S7_Protocol_Decl s7_decl = S7_Protocol_File();
    for (const char* list : {"S7_Protocol_Read", "S7_Protocol_Write"}) {
        Swap_Columns(s7_decl, list, "PLC_Port", "Rack");
        Swap_Columns(s7_decl, list, "Enable", "Mnemonic");
    }
    Swap_Columns(s7_decl, "S7_Protocol_Write", "OnChange", "OnCMD");

    const Compile_Result moved = Compile_Bin(sources, '.', knx_decl, s7_decl);
    ASSERT_TRUE(moved.Ok()) << moved.Error_Text(test::English_Texts());
    EXPECT_EQ(moved.Image.Bank1_Image, as_declared.Image.Bank1_Image);
    EXPECT_EQ(moved.Image.Bank2_Image, as_declared.Image.Bank2_Image);
}

}  // namespace
}  // namespace ks
