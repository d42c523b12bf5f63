/*
 * Runs keystrel-cli map on a small project and checks how it lays the S7 rows and the KNX rule
 * onto the 1500-byte data array. Save_Project writes both tables. The tests then read back the
 * plain listing with its warnings, the same data as JSON, an SVG with one cell per position plus a
 * legend, and the exit codes for bad arguments.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/text_util.h"
#include "support/cli_run.h"
#include "tables/knx_table.h"
#include "tables/s7_table.h"

namespace ks {
namespace {

// Puts "map" before args, so each test passes only the map command's own arguments.
test::CliResult Map(const test::TempDir& dir, const std::vector<std::string>& args) {
    std::vector<std::string> all{"map"};
    all.insert(all.end(), args.begin(), args.end());
    return test::Run_Program(KEYSTREL_CLI_PATH, all, dir);
}

// Read row 1: Word at 0; read row 2: Bit 1.3; write row 1: Byte at 1499;
// KNX rule 1: 2 bytes at 0, fed by the read row.
void Save_Project(const test::TempDir& dir) {
    S7_Access_Table s7;
    // Builds an S7 row with only these four fields set.
    auto row = [](const char* ip, const char* type, const char* pos, const char* bit) {
        S7_Access_Row r;
        r.PLC_Address = ip;
        r.Data_Type = type;
        r.Position = pos;
        r.Bit = bit;
        return r;
    };
    s7.S7_Protocol_Read[0] = row("10.0.0.1", "Word", "0", "0");
    s7.S7_Protocol_Read[1] = row("10.0.0.2", "Bit", "1", "3");
    // Byte 1499 is the array's last position. No KNX rule uses it, which yields the write_not_fed
    // finding.
    s7.S7_Protocol_Write[0] = row("10.0.0.3", "Byte", "1499", "0");
    KNX_Access_Table knx;
    knx.KNX_in_Write[0].Source_Address = "1.1.1";
    knx.KNX_in_Write[0].Destination_Address = "1/2/3";
    knx.KNX_in_Write[0].Position = "0";
    // Bit_Mode "No" with Length 2 covers bytes 0-1, the same bytes as the Word read at 0.
    knx.KNX_in_Write[0].Bit_Mode = "No";
    knx.KNX_in_Write[0].Length = "2";
    ASSERT_TRUE(Save_Table(S7_Protocol_File(), dir / "S7_Protocol.xml", s7).empty());
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), dir / "KNX_SetAccess.xml", knx).empty());
}

TEST(CliMap, ListsRangesAndFindingsAsTextAndJson) {
    test::TempDir dir;
    Save_Project(dir);
    test::CliResult r = Map(dir, {dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    // Row 2's bit 1.3 lies in byte 1, inside row 1's word at bytes 0-1. That gives the overlap
    // warning with byte 1 and other row 1.
    EXPECT_EQ(
        r.out,
        "S7_Protocol_Read row 1 (10.0.0.1): bytes 0-1\n"
        "S7_Protocol_Read row 2 (10.0.0.2): bits 1.3-1.3\n"
        "S7_Protocol_Write row 1 (10.0.0.3): byte 1499\n"
        "KNX_in_Write row 1 (1/2/3): bytes 0-1\n"
        "warning: S7_Protocol_Read row 2: Warning row 2!! [S7comm Read] PLC 10.0.0.2 fills the same bits of "
        "the data array as row 1 (PLC 10.0.0.1) from position 1: the later poll overwrites the earlier\n"
        "warning: S7_Protocol_Write row 1: Warning row 1!! [S7comm Write] PLC 10.0.0.3 sends position 1499 "
        "of the data array, which no KNX rule uses\n");

    r = Map(dir, {"--json", dir.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    // first_bit counts bits from the array's start: bit 1.3 is 1 × 8 + 3 = 11, and byte 1499 is
    // 1499 × 8 = 11992.
    EXPECT_EQ(
        r.out,
        "{\n"
        "  \"size\": 1500,\n"
        "  \"uses\": [\n"
        "    {\"list\": \"S7_Protocol_Read\", \"row\": 1, \"name\": \"10.0.0.1\", \"first_byte\": 0, "
        "\"last_byte\": 1, \"first_bit\": 0, \"bit_count\": 16},\n"
        "    {\"list\": \"S7_Protocol_Read\", \"row\": 2, \"name\": \"10.0.0.2\", \"first_byte\": 1, "
        "\"last_byte\": 1, \"first_bit\": 11, \"bit_count\": 1},\n"
        "    {\"list\": \"S7_Protocol_Write\", \"row\": 1, \"name\": \"10.0.0.3\", \"first_byte\": 1499, "
        "\"last_byte\": 1499, \"first_bit\": 11992, \"bit_count\": 8},\n"
        "    {\"list\": \"KNX_in_Write\", \"row\": 1, \"name\": \"1/2/3\", \"first_byte\": 0, "
        "\"last_byte\": 1, \"first_bit\": 0, \"bit_count\": 16}\n"
        "  ],\n"
        "  \"findings\": [\n"
        "    {\"kind\": \"read_overlap\", \"file\": \"S7_Protocol.xml\", \"list\": \"S7_Protocol_Read\", "
        "\"row\": 2, \"column\": \"Position\", \"byte\": 1, \"other_row\": 1, \"message\": \"Warning row 2!! "
        "[S7comm Read] PLC 10.0.0.2 fills the same bits of the data array as row 1 (PLC 10.0.0.1) from "
        "position 1: the later poll overwrites the earlier\"},\n"
        "    {\"kind\": \"write_not_fed\", \"file\": \"S7_Protocol.xml\", \"list\": \"S7_Protocol_Write\", "
        "\"row\": 1, \"column\": \"Position\", \"byte\": 1499, \"message\": \"Warning row 1!! [S7comm Write] "
        "PLC 10.0.0.3 sends position 1499 of the data array, which no KNX rule uses\"}\n"
        "  ]\n"
        "}\n");

    // An empty project: empty lists, still one object.
    test::TempDir empty;
    r = Map(empty, {"--json", empty.Path()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "{\n  \"size\": 1500,\n  \"uses\": [],\n  \"findings\": []\n}\n");
}

TEST(CliMap, SvgIsWellFormedWithACellPerPositionAndTheLegend) {
    test::TempDir dir;
    Save_Project(dir);
    const test::CliResult r = Map(dir, {"--svg", dir / "map.svg", dir.Path()});
    ASSERT_EQ(r.code, 0) << r.err;
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(To_Path(dir / "map.svg").c_str());
    ASSERT_TRUE(parsed) << parsed.description();
    const pugi::xml_node svg = doc.child("svg");
    ASSERT_TRUE(svg);
    std::vector<std::string> cells;  // fill of each position's cell
    std::vector<std::string> legend;
    // A rect with a title child is a position's cell. Any other rect is a legend swatch, labelled
    // by the text element that follows it.
    for (pugi::xml_node rect : svg.children("rect")) {
        if (rect.child("title"))
            cells.push_back(rect.attribute("fill").value());
        else
            legend.push_back(rect.next_sibling("text").text().get());
    }
    // One cell per position, 0 to 1499.
    ASSERT_EQ(cells.size(), 1500u);
    EXPECT_EQ(cells[0], "#8e6cc0");     // several: S7comm Read and KNX
    EXPECT_EQ(cells[1], "#d9534f");     // conflict: bit 1.3 over the word's
    EXPECT_EQ(cells[2], "#ececec");     // unused
    EXPECT_EQ(cells[1499], "#5cb85c");  // S7comm Write
    EXPECT_EQ(legend, (std::vector<std::string>{"unused", "S7comm Read", "S7comm Write", "KNX", "several",
                                                "conflict"}));
}

// Exit 2 for usage errors: no folder, --svg without its file, or an unknown option. Exit 1 when
// the folder is missing or a table file is damaged.
TEST(CliMap, Arguments) {
    test::TempDir dir;
    EXPECT_EQ(Map(dir, {}).code, 2);
    EXPECT_EQ(Map(dir, {"--svg"}).code, 2);
    EXPECT_EQ(Map(dir, {"--xml", dir.Path()}).code, 2);
    EXPECT_EQ(Map(dir, {dir / "none"}).code, 1);
    // "<S7_Protocol>" has no closing tag, so loading the table fails.
    dir.Write("S7_Protocol.xml", "<S7_Protocol>");
    const test::CliResult r = Map(dir, {dir.Path()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("damaged file"), std::string::npos) << r.err;
    // rfind from position 0 can only match at the start, so this checks that the help text begins
    // with the usage line.
    EXPECT_EQ(Map(dir, {"--help"}).out.rfind("Usage: keystrel-cli map", 0), 0u);
}

}  // namespace
}  // namespace ks
