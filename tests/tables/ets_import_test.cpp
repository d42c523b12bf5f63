#include "tables/ets_import.h"

#include <gtest/gtest.h>

#include "support/text_encodings.h"
#include "tables/knx_table.h"
#include "texts/text_table.h"

namespace ks {
namespace {

using test::Encode_Text;
using test::Text_Encoding;

// Small exports as ETS writes them: main and middle group rows, a group
// without a complete address, a name with the separator inside quotes.
const std::string kOneNameColumn =
    "\"Group name\",\"Address\",\"Central\",\"Unfiltered\",\"Description\",\"DatapointType\",\"Security\"\r\n"
    "\"Lighting\",\"1/-/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"Ground floor\",\"1/1/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"Küche, switch\",\"1/1/1\",\"\",\"\",\"\",\"DPST-1-1\",\"Auto\"\r\n"
    "\"Küche, dim value\",\"1/1/2\",\"\",\"\",\"\",\"DPT-5\",\"Auto\"\r\n"
    "\"unfinished\",\"1/1/\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"Temperature\",\"1/1/3\",\"\",\"\",\"\",\"DPST-9-1\",\"Auto\"\r\n";

const std::string kThreeNameColumns =
    "\"Main\",\"Middle\",\"Sub\",\"Address\",\"Central\",\"Unfiltered\",\"Description\",\"DatapointType\","
    "\"Security\"\r\n"
    "\"Lighting\",\"\",\"\",\"1/-/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"\",\"Ground floor\",\"\",\"1/1/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"\",\"\",\"Küche, switch\",\"1/1/1\",\"\",\"\",\"\",\"DPST-1-1\",\"Auto\"\r\n"
    "\"\",\"\",\"Küche, dim value\",\"1/1/2\",\"\",\"\",\"\",\"DPT-5\",\"Auto\"\r\n"
    "\"\",\"\",\"unfinished\",\"\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"\",\"\",\"Temperature\",\"1/1/3\",\"\",\"\",\"\",\"DPST-9-1\",\"Auto\"\r\n";

std::string With_Separator(std::string text, char sep) {
    // Only the separators between quoted fields: the comma inside a name stays.
    for (size_t p = text.find("\",\""); p != std::string::npos; p = text.find("\",\"", p + 1)) text[p + 1] = sep;
    return text;
}

TEST(EtsImport, ReadsBothLayoutsInEverySeparatorAndEncoding) {
    struct Case {
        const char* layout;
        const std::string* text;
    };
    for (const Case& layout : {Case{"one name column", &kOneNameColumn}, Case{"three", &kThreeNameColumns}}) {
        for (const char sep : {',', ';', '\t'}) {
            for (const Text_Encoding enc : {Text_Encoding::Utf8, Text_Encoding::Utf8_Mark, Text_Encoding::Utf16_Le,
                                            Text_Encoding::Windows_1252}) {
                const std::string bytes = Encode_Text(With_Separator(*layout.text, sep), enc);
                const Ets_Export e = Read_Ets_Export(bytes);
                const std::string where = std::string(layout.layout) + " sep " + std::to_string(sep) + " enc " +
                                          std::to_string(static_cast<int>(enc));
                ASSERT_FALSE(e.no_address_column) << where;
                ASSERT_EQ(e.groups.size(), 3u) << where;
                EXPECT_EQ(e.skipped, 3) << where;
                EXPECT_EQ(e.groups[0].address, "1/1/1") << where;
                EXPECT_EQ(e.groups[0].name, "Küche, switch") << where;
                EXPECT_EQ(e.groups[0].datapoint_type, "DPST-1-1") << where;
                EXPECT_EQ(e.groups[0].number, 4) << where;
                EXPECT_EQ(e.groups[2].address, "1/1/3") << where;
                EXPECT_EQ(e.groups[2].number, 7) << where;
            }
        }
    }
}

TEST(EtsImport, TwoLevelAddressesAreTakenAsWritten) {
    const Ets_Export e = Read_Ets_Export("Group name;Address\n\"Blind\";\"3/1025\"\nMain;3/-\n;\n");
    ASSERT_EQ(e.groups.size(), 1u);
    EXPECT_EQ(e.groups[0].address, "3/1025");
    EXPECT_EQ(e.skipped, 1);  // "3/-"; the blank line is not counted
}

TEST(EtsImport, NotAnExportWithoutAddressColumn) {
    EXPECT_TRUE(Read_Ets_Export("Name,Value\nx,1\n").no_address_column);
    EXPECT_TRUE(Read_Ets_Export("").no_address_column);
}

TEST(EtsImport, DatapointTypesGiveLengthAndBitModeOnlyWhereUnambiguous) {
    struct Case {
        const char* dpt;
        const char* bit_mode;  // nullptr: no size
        int length;
    };
    const std::vector<Case> cases = {
        {"DPST-1-1", "0", 1}, {"DPT-1", "0", 1},    {"DPST-3-7", "0", 4}, {"DPT-5", "No", 1},
        {"DPST-5-1", "No", 1}, {"DPT-9", "No", 2}, {"DPST-9-1", "No", 2}, {"DPST-14-56", "No", 4},
        {"DPT-16", "No", 14}, {"DPST-232-600", "No", 3}, {"", nullptr, 0}, {"DPT-", nullptr, 0},
        {"DPT-999", nullptr, 0}, {"9.001", nullptr, 0}, {"DPST-x-1", nullptr, 0},
    };
    for (const Case& c : cases) {
        const auto size = Size_Of_Datapoint_Type(c.dpt);
        ASSERT_EQ(size.has_value(), c.bit_mode != nullptr) << c.dpt;
        if (!size) continue;
        EXPECT_STREQ(size->bit_mode, c.bit_mode) << c.dpt;
        EXPECT_EQ(size->length, c.length) << c.dpt;
    }
}

TEST(EtsImport, RulesCarryAddressNameAndSizeTheRestIsReset) {
    const Ets_Rules rules = KNX_Rules_From_Ets(Read_Ets_Export(kOneNameColumn), "1.1.9", "N");
    ASSERT_EQ(rules.rows.cells.size(), 3u);
    EXPECT_EQ(rules.cut, 0);  // the mnemonic column has no length limit
    const auto& list = KNX_SetAccess_File().lists.front();
    const auto cell = [&](size_t row, std::string KNX_Access_Row::*m) {
        return rules.rows.cells[row][static_cast<size_t>(list.Column_Of(m) - 1)];
    };
    EXPECT_EQ(cell(0, &KNX_Access_Row::Enable), "N");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Source_Address), "1.1.9");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Destination_Address), "1/1/1");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Mnemonic), "Küche, switch");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Bit_Mode), "0");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Length), "1");
    EXPECT_EQ(cell(2, &KNX_Access_Row::Bit_Mode), "No");
    EXPECT_EQ(cell(2, &KNX_Access_Row::Length), "2");
    EXPECT_EQ(cell(2, &KNX_Access_Row::Position), "");
    EXPECT_EQ(cell(2, &KNX_Access_Row::Priority), "");
    EXPECT_EQ(rules.rows.numbers, (std::vector<int>{4, 5, 7}));

    TextTable texts;
    texts.Load_Default_Texts();
    EXPECT_EQ(Ets_Summary(3, Read_Ets_Export(kOneNameColumn), 0, texts),
              "Rules added from group addresses: 3, rows skipped (main and middle groups, incomplete addresses): 3, "
              "names cut to the column's length: 0");
}

TEST(EtsImport, AddedRulesPassValidationOnceCompleted) {
    // What the engineer fills in afterwards is all validation asks for.
    const Ets_Rules rules = KNX_Rules_From_Ets(Read_Ets_Export(kOneNameColumn), "1.1.9", "Y");
    std::vector<TableModel> grids = Make_Grids(KNX_SetAccess_Table(), "");
    TextTable texts;
    texts.Load_Default_Texts();
    Import_Options o;
    o.mode = Import_Mode::Append;
    const Import_Result refused = Import_Into_Grids(KNX_SetAccess_Table(), grids, 0, rules.rows, o, texts, '.');
    ASSERT_FALSE(refused.faults.empty());
    EXPECT_EQ(refused.faults.front(),
              "ETS row 4, column APCI: Error row 1!! [KNX in Write] APCI must be between 0 and 1023 or use the "
              "value Read or Write");
    Incoming_Rows completed = rules.rows;
    const auto& list = KNX_SetAccess_File().lists.front();
    for (auto& cells : completed.cells) {
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::APCI) - 1)] = "Write";
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::Priority) - 1)] = "Low";
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::Format) - 1)] = "None";
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::Position) - 1)] = "7";
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::TimeOut) - 1)] = "0";
    }
    const Import_Result taken = Import_Into_Grids(KNX_SetAccess_Table(), grids, 0, completed, o, texts, '.');
    EXPECT_TRUE(taken.faults.empty()) << taken.faults.front();
    EXPECT_EQ(taken.count, 3);
}

} // namespace
} // namespace ks

namespace ks {
namespace {

TEST(EtsImport, AddressesAlreadyInTheTableOrEarlierInTheExportMakeNoRule) {
    const Ets_Export ets = Read_Ets_Export(kOneNameColumn);
    std::vector<TableModel> grids = Make_Grids(KNX_SetAccess_Table(), "");
    const auto& list = KNX_SetAccess_File().lists.front();
    const int dest = list.Column_Of(&KNX_Access_Row::Destination_Address);
    grids[0].Set_Cell(dest, 7, " 1/1/2 ");  // as typed, blanks round it
    Ets_Rules rules = KNX_Rules_From_Ets(ets, "", "Y", &grids[0]);
    ASSERT_EQ(rules.rows.cells.size(), 2u);
    EXPECT_EQ(rules.doubles, 1);
    EXPECT_EQ(rules.rows.numbers, (std::vector<int>{4, 7}));

    // The same export twice in one file: the second half adds nothing.
    Ets_Export twice = ets;
    twice.groups.insert(twice.groups.end(), ets.groups.begin(), ets.groups.end());
    rules = KNX_Rules_From_Ets(twice, "", "Y");
    EXPECT_EQ(rules.rows.cells.size(), 3u);
    EXPECT_EQ(rules.doubles, 3);

    TextTable texts;
    texts.Load_Default_Texts();
    EXPECT_EQ(
        Ets_Summary(0, ets, 0, texts, 3),
        "Rules added from group addresses: 0, rows skipped (main and middle groups, incomplete addresses): "
        "3, "
        "names cut to the column's length: 0, group addresses already in the table as destination addresses, "
        "skipped: 3");
}

}  // namespace
}  // namespace ks
