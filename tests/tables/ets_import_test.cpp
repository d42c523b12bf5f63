/*
 * Tests for reading ETS group-address exports, CSV in several layouts or XML, into an Ets_Export,
 * and for turning that export into KNX access rules. Read_Ets_Export is the entry point. Its
 * groups, skipped count, faults and flags feed KNX_Rules_From_Ets, which makes one row of cells
 * per group and counts doubles against an optional table. They also feed Ets_Summary, which words
 * the outcome with a Text_List. Size_Of_Datapoint_Type is checked on its own, and
 * Import_Into_Grids shows that the rules still need cells filled in by hand before they pass
 * validation. Group numbers are the export's own line numbers, header line included.
 */
#include "tables/ets_import.h"

#include <gtest/gtest.h>

#include "support/english_texts.h"
#include "support/text_encodings.h"
#include "tables/knx_table.h"
#include "texts/added_texts.h"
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

// The older layout of four fields.
const std::string kFourFields =
    "\"Main\",\"Middle\",\"Sub\",\"Address\"\r\n"
    "\"Lighting\",\"\",\"\",\"1/-/-\"\r\n"
    "\"\",\"Ground floor\",\"\",\"1/1/-\"\r\n"
    "\"\",\"\",\"Küche, switch\",\"1/1/1\"\r\n"
    "\"\",\"\",\"Küche, dim value\",\"1/1/2\"\r\n"
    "\"\",\"\",\"unfinished\",\"1/1/\"\r\n"
    "\"\",\"\",\"Temperature\",\"1/1/3\"\r\n";

// The three-name-column layout with all the later fields. Here the unfinished row has an empty
// Address instead of 1/1/, so an empty address must be skipped just like an incomplete one, and
// the skipped count stays at three.
const std::string kThreeNameColumns =
    "\"Main\",\"Middle\",\"Sub\",\"Address\",\"Central\",\"Unfiltered\",\"Description\",\"DatapointType\","
    "\"Security\"\r\n"
    "\"Lighting\",\"\",\"\",\"1/-/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"\",\"Ground floor\",\"\",\"1/1/-\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"\",\"\",\"Küche, switch\",\"1/1/1\",\"\",\"\",\"\",\"DPST-1-1\",\"Auto\"\r\n"
    "\"\",\"\",\"Küche, dim value\",\"1/1/2\",\"\",\"\",\"\",\"DPT-5\",\"Auto\"\r\n"
    "\"\",\"\",\"unfinished\",\"\",\"\",\"\",\"\",\"\",\"Auto\"\r\n"
    "\"\",\"\",\"Temperature\",\"1/1/3\",\"\",\"\",\"\",\"DPST-9-1\",\"Auto\"\r\n";

// Each match of quote, comma, quote has its comma at p + 1 overwritten. The search resumes one
// past p, so every boundary in a line is found. Header and data rows are fully quoted, so all
// field boundaries change: "a","b" becomes "a";"b" for a semicolon.
std::string With_Separator(std::string text, char sep) {
    // Only the separators between quoted fields: the comma inside a name stays.
    for (size_t p = text.find("\",\""); p != std::string::npos; p = text.find("\",\"", p + 1))
        text[p + 1] = sep;
    // With sep ',' the text comes back unchanged, so the comma case also checks the constants as
    // written.
    return text;
}

// ETS exports with or without their header line.
std::string Without_Header(const std::string& text) { return text.substr(text.find('\n') + 1); }

// Three layouts, header or not, three separators and four encodings give 72 runs in all, and each
// must yield the same three groups with the same skips.
TEST(EtsImport, ReadsEveryLayoutWithAndWithoutHeaderInEverySeparatorAndEncoding) {
    struct Case {
        const char* layout;
        // Points at one of the layout constants above, so no copy is made per case.
        const std::string* text;
        // True only for layouts that have a DatapointType column.
        bool datapoint_types;
    };
    for (const Case& layout :
         {Case{"one name column", &kOneNameColumn, true}, Case{"three", &kThreeNameColumns, true},
          Case{"four fields", &kFourFields, false}}) {
        for (const bool header : {true, false}) {
            for (const char sep : {',', ';', '\t'}) {
                for (const Text_Encoding enc : {Text_Encoding::Utf8, Text_Encoding::Utf8_Mark,
                                                Text_Encoding::Utf16_Le, Text_Encoding::Windows_1252}) {
                    // Without_Header drops everything up to and including the first newline, which
                    // removes the header line.
                    const std::string text = header ? *layout.text : Without_Header(*layout.text);
                    // The separator is swapped before encoding, so each encoding sees the final
                    // bytes of that separator variant.
                    const Ets_Export e = Read_Ets_Export(Encode_Text(With_Separator(text, sep), enc));
                    // std::to_string(sep) prints the separator's numeric code, so a tab stays
                    // visible in a failure message.
                    const std::string where =
                        std::string(layout.layout) + (header ? " header" : " no header") + " sep " +
                        std::to_string(sep) + " enc " + std::to_string(static_cast<int>(enc));
                    ASSERT_FALSE(e.no_address_column) << where;
                    // Of the six data rows, Lighting and Ground floor are main and middle groups,
                    // and unfinished has no complete address. So three groups remain and three
                    // rows are skipped.
                    ASSERT_EQ(e.groups.size(), 3u) << where;
                    EXPECT_EQ(e.skipped, 3) << where;
                    EXPECT_EQ(e.groups[0].address, "1/1/1") << where;
                    // The comma inside the quoted name is kept in every separator variant, because
                    // With_Separator touches only quote-comma-quote.
                    EXPECT_EQ(e.groups[0].name, "Küche, switch") << where;
                    // The four-field layout has no DatapointType column, so its groups carry an
                    // empty type and has_datapoint_types stays false.
                    EXPECT_EQ(e.groups[0].datapoint_type, layout.datapoint_types ? "DPST-1-1" : "") << where;
                    EXPECT_EQ(e.has_datapoint_types, layout.datapoint_types) << where;
                    EXPECT_TRUE(e.has_names) << where;
                    // Rows are the file's lines: without the header they come one earlier.
                    EXPECT_EQ(e.groups[0].number, header ? 4 : 3) << where;
                    EXPECT_EQ(e.groups[2].address, "1/1/3") << where;
                    EXPECT_EQ(e.groups[2].number, header ? 7 : 6) << where;
                }
            }
        }
    }
}

// A file without a header is an export only where its fields are those of
// an ETS layout and the address field holds an address or a group.
TEST(EtsImport, FilesWithoutHeaderAreToldApartByFieldCountAndAddress) {
    struct Case {
        const char* text;
        const char* first_address;  // nullptr: not an export
    };
    // Seven-field cases follow the one-name-column layout, with the address in the second field.
    // Four-field cases follow the older layout, with the address in the fourth. One trailing
    // separator is tolerated. Six or nine fields, or an address field that holds neither an
    // address nor a group, mark the text as no export.
    const Case cases[] = {
        {"Lamp,1/2/3,,,,DPST-1-1,Auto\n", "1/2/3"},
        {"Lamp,4660,,,,DPT-1,Auto\n", "4660"},  // free level
        {"Lamp,1/2,,,,DPT-1,Auto\n", "1/2"},    // two levels
        {"Main,1/-/-,,,,,Auto\nLamp,1/0/7,,,,,Auto\n", "1/0/7"},
        {"a;b;c;1/2/3\n", "1/2/3"},
        {"a;b;c;1/2/3;\n", "1/2/3"},  // a separator after the last field
        {"Lamp;1/2/3;;;;DPT-1;Auto;\n", "1/2/3"},
        {"a;b;c;d;e;f;g;h;1/2/3\n", nullptr},  // 9 fields, the address in the wrong place
        {"Lamp,Kitchen,,,,DPST-1-1,Auto\n", nullptr},
        {"a,b,c,7/x\n", nullptr},
        {"a,b,c,-/1\n", nullptr},
        {"Lamp,1/2/3,,,,DPST-1-1\n", nullptr},  // 6 fields
        {"Name,Value\nx,1\n", nullptr},
    };
    for (const Case& c : cases) {
        const Ets_Export e = Read_Ets_Export(c.text);
        // no_address_column is how the reader reports that the text was not recognised as an
        // export.
        EXPECT_EQ(e.no_address_column, c.first_address == nullptr) << c.text;
        if (!c.first_address) continue;
        // In the two-line case the first row, 1/-/-, is a main group and is skipped, so the first
        // group is 1/0/7.
        ASSERT_FALSE(e.groups.empty()) << c.text;
        EXPECT_EQ(e.groups[0].address, c.first_address) << c.text;
    }
}

// Main, Middle and Sub as the address's numbers, with a name column or none.
TEST(EtsImport, SplitLayoutMakesTheAddressOfItsNumberColumns) {
    Ets_Export e = Read_Ets_Export(
        "Main;Middle;Sub;Name;DatapointType\n1;;;Lighting;\n1;1;;Ground floor;\n1;1;1;Switch;DPST-1-1\n"
        "1;1;2;Dim;DPT-5\n\n2;0;300;Too far;\n");
    ASSERT_EQ(e.groups.size(), 2u);
    EXPECT_EQ(e.groups[0].address, "1/1/1");
    EXPECT_EQ(e.groups[0].name, "Switch");
    EXPECT_EQ(e.groups[0].number, 4);
    EXPECT_EQ(e.groups[1].datapoint_type, "DPT-5");
    EXPECT_EQ(e.skipped, 2);
    ASSERT_EQ(e.faults.size(), 1u);  // 2/0/300: no KNX group
    EXPECT_EQ(e.faults[0].place.row, 7);

    // With only Main and Sub columns the address has two levels: 3 and 1025 give 3/1025. The row
    // "3," has no sub number and makes no group. The file has neither names nor types, so both
    // flags are false.
    e = Read_Ets_Export("Main,Sub\n3,1025\n3,\n");
    ASSERT_EQ(e.groups.size(), 1u);
    EXPECT_EQ(e.groups[0].address, "3/1025");
    EXPECT_FALSE(e.has_names);
    EXPECT_FALSE(e.has_datapoint_types);
}

// Without a name or a DatapointType column the summary says what it left empty.
TEST(EtsImport, SummarySaysWhatTheExportLacked) {
    Text_List texts;
    texts.Load_Default_Texts();
    // One group added, nothing skipped and nothing cut. Every case below starts from this base
    // sentence.
    const std::string base =
        "Rules added from group addresses: 1, rows skipped (main and middle groups, incomplete addresses): "
        "0, "
        "names cut to the column's length: 0";
    const std::string no_names = ", no name column, so the mnemonics are left empty";
    const std::string no_types = ", no DatapointType column, so Length and Bit_Mode are left empty";
    // Each case has one complete group, and only the name and DatapointType columns vary. Each
    // missing column appends its own clause, the name clause first when both are missing.
    const std::pair<const char*, std::string> cases[] = {
        {"Group name,Address,DatapointType\nLamp,1/2/3,DPT-1\n", base},
        {"Address,DatapointType\n1/2/3,DPT-1\n", base + no_names},
        {"Group name,Address\nLamp,1/2/3\n", base + no_types},
        {"Address,Central\n1/2/3,\n", base + no_names + no_types},
    };
    for (const auto& [text, summary] : cases) {
        const Ets_Export e = Read_Ets_Export(text);
        // The first argument, 1, is the number of rules added. The third, 0, is the number of
        // names cut. Both are given directly rather than taken from the export.
        EXPECT_EQ(Ets_Summary(1, e, 0, texts), summary) << text;
    }
}

// Several types in one field: the last, the address's own, counts.
TEST(EtsImport, SeveralDatapointTypesInOneFieldTakeTheLast) {
    // A quoted field can hold a comma list, while unquoted text uses a space between types. In the
    // third row, blanks and a trailing comma around the only type are dropped.
    const Ets_Export e = Read_Ets_Export(
        "Group name;Address;DatapointType\nA;1/1/1;\"DPST-5-1,DPST-1-1\"\nB;1/1/2;DPST-1-1 DPT-9\n"
        "C;1/1/3;\" DPT-7 , \"\n");
    ASSERT_EQ(e.groups.size(), 3u);
    EXPECT_EQ(e.groups[0].datapoint_type, "DPST-1-1");
    EXPECT_EQ(e.groups[1].datapoint_type, "DPT-9");
    EXPECT_EQ(e.groups[2].datapoint_type, "DPT-7");
}

TEST(EtsImport, TwoLevelAddressesAreTakenAsWritten) {
    // Quoted and unquoted fields mix in one file. 3/- is a main group in two-level form and is
    // skipped. The last line holds only a separator, so it counts as blank, not as skipped.
    const Ets_Export e = Read_Ets_Export("Group name;Address\n\"Blind\";\"3/1025\"\nMain;3/-\n;\n");
    ASSERT_EQ(e.groups.size(), 1u);
    EXPECT_EQ(e.groups[0].address, "3/1025");
    EXPECT_EQ(e.skipped, 1);  // "3/-"; the blank line is not counted
}

TEST(EtsImport, NotAnExportWithoutAddressColumn) {
    EXPECT_TRUE(Read_Ets_Export("Name,Value\nx,1\n").no_address_column);
    // An empty input is reported the same way as a file without an address column.
    EXPECT_TRUE(Read_Ets_Export("").no_address_column);
}

TEST(EtsImport, DatapointTypesGiveLengthAndBitModeOnlyWhereUnambiguous) {
    struct Case {
        const char* dpt;
        const char* bit_mode;  // nullptr: no size
        int length;
    };
    // The main number alone decides the size, so DPST-9-1 matches DPT-9. The one-bit and four-bit
    // types (1 and 3) give Bit_Mode "0" and a length of 1 or 4. The byte-sized types give "No"
    // with lengths such as 2 for DPT-9 and 14 for DPT-16. An unknown, missing or non-numeric main
    // number, or dotted notation, gives no size.
    const std::vector<Case> cases = {
        {"DPST-1-1", "0", 1},    {"DPT-1", "0", 1},         {"DPST-3-7", "0", 4},     {"DPT-5", "No", 1},
        {"DPST-5-1", "No", 1},   {"DPT-9", "No", 2},        {"DPST-9-1", "No", 2},    {"DPST-14-56", "No", 4},
        {"DPT-16", "No", 14},    {"DPST-232-600", "No", 3}, {"", nullptr, 0},         {"DPT-", nullptr, 0},
        {"DPT-999", nullptr, 0}, {"9.001", nullptr, 0},     {"DPST-x-1", nullptr, 0},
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
    // Column_Of gives a one-based column for a member pointer, so one is subtracted to index the
    // row's cells.
    const auto cell = [&](size_t row, std::string KNX_Access_Row::*m) {
        return rules.rows.cells[row][static_cast<size_t>(list.Column_Of(m) - 1)];
    };
    EXPECT_EQ(cell(0, &KNX_Access_Row::Enable), "N");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Source_Address), "1.1.9");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Destination_Address), "1/1/1");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Mnemonic), "Küche, switch");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Bit_Mode), "0");
    EXPECT_EQ(cell(0, &KNX_Access_Row::Length), "1");
    // Row 2 is Temperature with DPST-9-1, so Bit_Mode is No and Length is 2. Position is not
    // derived from any type and stays empty.
    EXPECT_EQ(cell(2, &KNX_Access_Row::Bit_Mode), "No");
    EXPECT_EQ(cell(2, &KNX_Access_Row::Length), "2");
    EXPECT_EQ(cell(2, &KNX_Access_Row::Position), "");
    // As the dialog shows a rule without a priority and the next save writes it.
    EXPECT_EQ(cell(2, &KNX_Access_Row::Priority), "Normal");
    // numbers keeps each rule's export line, so later faults can name the line a rule came from.
    EXPECT_EQ(rules.rows.numbers, (std::vector<int>{4, 5, 7}));

    Text_List texts;
    texts.Load_Default_Texts();
    // The rule count, 3, is passed in. The skipped count, 3, comes from the export itself.
    EXPECT_EQ(Ets_Summary(3, Read_Ets_Export(kOneNameColumn), 0, texts),
              "Rules added from group addresses: 3, rows skipped (main and middle groups, incomplete "
              "addresses): 3, "
              "names cut to the column's length: 0");
}

TEST(EtsImport, AddedRulesPassValidationOnceCompleted) {
    // What the engineer fills in afterwards is all validation asks for.
    const Ets_Rules rules = KNX_Rules_From_Ets(Read_Ets_Export(kOneNameColumn), "1.1.9", "Y");
    // Fresh grids with no rows, so the appended rules are checked only against themselves.
    std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), "");
    Import_Options o;
    o.mode = Import_Mode::Append;
    // Appended as they are, the rules are refused. The fault names ETS row 4, the line of the
    // first rule, and APCI is the first cell that validation rejects.
    const Import_Result refused = Import_Into_Grids(KNX_SetAccess_Table(), grids, 0, rules.rows, o, '.');
    ASSERT_FALSE(refused.faults.empty());
    EXPECT_EQ(
        test::English_Lines(refused.faults).front(),
        "ETS row 4, column APCI: Error row 1!! [KNX in Write] APCI must be between 0 and 1023 or use the "
        "value Read or Write");
    // The copy keeps the rows' line numbers and label. Only the five hand-filled columns change,
    // and they change for every rule.
    Incoming_Rows completed = rules.rows;
    const auto& list = KNX_SetAccess_File().lists.front();
    for (auto& cells : completed.cells) {
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::APCI) - 1)] = "Write";
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::Priority) - 1)] = "Low";
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::Format) - 1)] = "None";
        // One-letter cells as characters (GCC 12's bug 105329 at -O3).
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::Position) - 1)] = '7';
        cells[static_cast<size_t>(list.Column_Of(&KNX_Access_Row::TimeOut) - 1)] = '0';
    }
    const Import_Result taken = Import_Into_Grids(KNX_SetAccess_Table(), grids, 0, completed, o, '.');
    EXPECT_TRUE(taken.faults.empty()) << test::English(taken.faults);
    // Once completed, all three rules are appended without a fault.
    EXPECT_EQ(taken.count, 3);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

TEST(EtsImport, AddressesAlreadyInTheTableOrEarlierInTheExportMakeNoRule) {
    const Ets_Export ets = Read_Ets_Export(kOneNameColumn);
    std::vector<Table_Model> grids = Make_Grids(KNX_SetAccess_Table(), "");
    const auto& list = KNX_SetAccess_File().lists.front();
    const int dest = list.Column_Of(&KNX_Access_Row::Destination_Address);
    grids[0].Set_Cell(dest, 7, " 1/1/2 ");  // as typed, blanks round it
    // With the table passed, addresses already in its Destination_Address column count as doubles.
    // The later call without the table checks only within the export.
    Ets_Rules rules = KNX_Rules_From_Ets(ets, "", "Y", &grids[0]);
    ASSERT_EQ(rules.rows.cells.size(), 2u);
    EXPECT_EQ(rules.doubles, 1);
    EXPECT_EQ(rules.rows.numbers, (std::vector<int>{4, 7}));

    // The same export twice in one file: the second half adds nothing.
    Ets_Export twice = ets;
    // The second copy of each group repeats an earlier one, so three rules are made and three
    // doubles are counted.
    twice.groups.insert(twice.groups.end(), ets.groups.begin(), ets.groups.end());
    rules = KNX_Rules_From_Ets(twice, "", "Y");
    EXPECT_EQ(rules.rows.cells.size(), 3u);
    EXPECT_EQ(rules.doubles, 3);

    Text_List texts;
    texts.Load_Default_Texts();
    // The fifth argument, 3, adds the clause about addresses already in the table as destinations.
    EXPECT_EQ(
        Ets_Summary(0, ets, 0, texts, 3),
        "Rules added from group addresses: 0, rows skipped (main and middle groups, incomplete addresses): "
        "3, "
        "names cut to the column's length: 0, group addresses already in the table as destination addresses, "
        "skipped: 3");
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

using test::Encode_Text;
using test::Text_Encoding;

// Group-address exports in XML as the ETS generations write them: they
// differ in the namespace and in how they give the datapoint types.
std::string Xml_Export(const std::string& root_open, const std::string& root_close, const std::string& dpts_a,
                       const std::string& dpts_b, const std::string& prefix = "") {
    // Lines of the result are: declaration 1, root 2, Lighting range 3, Ground floor range 4, the
    // switch 5, Temperature 6, the address with an empty Address 7, then the empty range. A
    // three-level value is main times 2048 plus middle times 256 plus sub, so 2048 to 4095 spans
    // 1/0/0 to 1/7/255 and 2304 to 2559 spans 1/1/0 to 1/1/255. prefix is put on every element so
    // that a prefixed namespace is tested alongside a default one.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n" + root_open + "\r\n" + "  <" + prefix +
           "GroupRange Name=\"Lighting\" RangeStart=\"2048\" RangeEnd=\"4095\">\r\n" + "    <" + prefix +
           "GroupRange Name=\"Ground floor\" RangeStart=\"2304\" RangeEnd=\"2559\">\r\n" + "      <" +
           prefix + "GroupAddress Name=\"K&#252;che switch\" Address=\"1/1/1\"" + dpts_a + " />\r\n" +
           "      <" + prefix + "GroupAddress Name=\"Temperature\" Address=\"1/1/3\"" + dpts_b +
           " Description=\"x\" />\r\n" + "      <" + prefix +
           "GroupAddress Name=\"unfinished\" Address=\"\" />\r\n" + "    </" + prefix + "GroupRange>\r\n" +
           "    <" + prefix + "GroupRange Name=\"Empty\" RangeStart=\"2560\" RangeEnd=\"2815\" />\r\n" +
           "  </" + prefix + "GroupRange>\r\n" + root_close + "\r\n";
}

TEST(EtsImport, ReadsTheXmlExportOfEachEtsGeneration) {
    struct Case {
        const char* generation;
        std::string text;
        const char* first_type;
        const char* second_type;
    };
    // The cases differ only in the namespace, in whether a DPTs attribute exists, and in whether
    // it holds a comma list or a space list of types.
    const Case cases[] = {
        {"ETS 4 (no datapoint types)",
         Xml_Export("<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">",
                    "</GroupAddress-Export>", "", ""),
         "", ""},
        {"ETS 5",
         Xml_Export("<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/01\">",
                    "</GroupAddress-Export>", " DPTs=\"DPST-1-1\"", " DPTs=\"DPT-9\""),
         "DPST-1-1", "DPT-9"},
        {"ETS 6, several types",
         Xml_Export("<GroupAddress-Export xmlns=\"http://knx.org/xml/ga-export/02\">",
                    "</GroupAddress-Export>", " DPTs=\"DPST-5-1,DPST-1-1\"", " DPTs=\"DPST-1-1 DPST-9-1\""),
         "DPST-1-1", "DPST-9-1"},
        {"prefixed namespace",
         Xml_Export("<ga:GroupAddress-Export xmlns:ga=\"http://knx.org/xml/ga-export/01\">",
                    "</ga:GroupAddress-Export>", " DPTs=\"DPST-1-1\"", " DPTs=\"DPT-9\"", "ga:"),
         "DPST-1-1", "DPT-9"},
    };
    for (const Case& c : cases) {
        for (const Text_Encoding enc :
             {Text_Encoding::Utf8, Text_Encoding::Utf8_Mark, Text_Encoding::Utf16_Le}) {
            const std::string where =
                std::string(c.generation) + " enc " + std::to_string(static_cast<int>(enc));
            const Ets_Export e = Read_Ets_Export(Encode_Text(c.text, enc));
            EXPECT_TRUE(e.xml) << where;
            ASSERT_FALSE(e.no_address_column) << where;
            EXPECT_TRUE(e.faults.empty()) << where;
            ASSERT_EQ(e.groups.size(), 2u) << where;
            EXPECT_EQ(e.groups[0].address, "1/1/1") << where;
            // The character reference in the Name attribute comes back as the same text the CSV
            // layouts hold literally.
            EXPECT_EQ(e.groups[0].name, "Küche switch") << where;
            EXPECT_EQ(e.groups[0].datapoint_type, c.first_type) << where;
            EXPECT_EQ(e.groups[0].number, 5) << where;  // its line
            EXPECT_EQ(e.groups[1].datapoint_type, c.second_type) << where;
            EXPECT_EQ(e.groups[1].number, 6) << where;
            EXPECT_EQ(e.skipped, 4) << where;  // three ranges, one address without an address
            // The flag follows the presence of DPTs attributes, just as it follows the
            // DatapointType column in CSV.
            EXPECT_EQ(e.has_datapoint_types, *c.first_type != '\0') << where;
        }
    }
    // The rules and the summary, as for CSV.
    const Ets_Export e = Read_Ets_Export(cases[1].text);
    // XML groups become rules as CSV ones do. The Temperature rule, with DPT-9, gets Length 2 and
    // Priority Normal.
    const Ets_Rules rules = KNX_Rules_From_Ets(e, "1.1.9", "N");
    ASSERT_EQ(rules.rows.cells.size(), 2u);
    const auto& list = KNX_SetAccess_File().lists.front();
    const auto cell = [&](size_t row, std::string KNX_Access_Row::*m) {
        return rules.rows.cells[row][static_cast<size_t>(list.Column_Of(m) - 1)];
    };
    EXPECT_EQ(cell(1, &KNX_Access_Row::Length), "2");
    EXPECT_EQ(cell(1, &KNX_Access_Row::Priority), "Normal");
    // Rules made from an export carry added_text::Ets_Line as their label.
    EXPECT_EQ(rules.rows.label, added_text::Ets_Line);
    Text_List texts;
    texts.Load_Default_Texts();
    // For XML the skip clause speaks of group ranges instead of main and middle groups. The ETS 4
    // case has no DPTs, so it gets the missing-types clause. It gets no missing-names clause,
    // since every address has a Name.
    EXPECT_EQ(
        Ets_Summary(2, e, 0, texts),
        "Rules added from group addresses: 2, group ranges and incomplete addresses skipped: 4, names cut to "
        "the column's length: 0");
    EXPECT_EQ(
        Ets_Summary(2, Read_Ets_Export(cases[0].text), 0, texts),
        "Rules added from group addresses: 2, group ranges and incomplete addresses skipped: 4, names cut to "
        "the column's length: 0, no DatapointType column, so Length and Bit_Mode are left empty");
}

TEST(EtsImport, XmlThatIsNoExportOrDamagedIsRefused) {
    // Well-formed XML whose root is not a group-address export is still marked as XML, but it has
    // no address column.
    Ets_Export e = Read_Ets_Export("<KNX xmlns=\"http://knx.org/xml/project/20\"><Project/></KNX>");
    EXPECT_TRUE(e.xml);
    EXPECT_TRUE(e.no_address_column);

    // The elements are never closed, so the whole file is refused with one fault at row 0. Even
    // the complete GroupAddress inside makes no group.
    e = Read_Ets_Export(
        "\xEF\xBB\xBF  <GroupAddress-Export><GroupRange Name=\"a\"><GroupAddress Address=\"1/1/1\"/>");
    EXPECT_TRUE(e.groups.empty());
    ASSERT_EQ(e.faults.size(), 1u);
    EXPECT_EQ(e.faults[0].place.row, 0);
    EXPECT_EQ(e.faults[0].args[0].text, added_text::Ets_Xml_Not_Read);

    // An address no KNX group can have names its line.
    e = Read_Ets_Export(
        "<GroupAddress-Export>\n<GroupAddress Name=\"a\" Address=\"1/1/1\"/>\n\n"
        "<GroupAddress Name=\"b\" Address=\"32/8/256\"/>\n</GroupAddress-Export>");
    ASSERT_EQ(e.groups.size(), 1u);
    ASSERT_EQ(e.faults.size(), 1u);
    EXPECT_EQ(e.faults[0].place.row, 4);
    EXPECT_FALSE(e.has_datapoint_types);
    EXPECT_TRUE(e.has_names);
}

}  // namespace
}  // namespace ks
