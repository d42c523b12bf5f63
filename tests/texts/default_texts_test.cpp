/*
 * Checks the built-in English text table. Loading it gives 2800 entries that match Default_Text,
 * and indexes outside 0..2799 read as empty strings. Every index inside a dialog range or listed
 * in added_text::All must hold a non-blank text, while every other index holds exactly one space.
 * Spot checks then pin exact texts across the blocks. Used_Ranges and In_Used_Range only classify
 * an index for the blank-count test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {
namespace {

// Index ranges that hold a dialog's texts; everything else is a single blank.
const std::vector<std::pair<int, int>>& Used_Ranges() {
    // Bounds are inclusive, because In_Used_Range tests i >= a && i <= b, so {0, 60} covers 61
    // indexes. The function-local static is built on the first call and then returned by
    // reference.
    static const std::vector<std::pair<int, int>> r = {
        {0, 60},      {100, 110},   {200, 207},   {300, 321},   {400, 955},   {1000, 1037},
        {1100, 1105}, {1200, 1324}, {1400, 1466}, {1500, 1545}, {1600, 1621}, {1700, 1758},
        {1800, 1863}, {1900, 1991}, {2000, 2079}, {2100, 2165}, {2200, 2286}, {2300, 2398},
        {2400, 2474}, {2500, 2560}, {2600, 2608}, {2700, 2730}};
    return r;
}

// True when i is one of the added_text::All indexes or lies in any inclusive range. Added indexes
// are checked first, so one outside every range still counts as used.
bool In_Used_Range(int i) {
    for (int added : added_text::All)
        if (i == added) return true;
    for (const auto& [a, b] : Used_Ranges())
        if (i >= a && i <= b) return true;
    return false;
}

// Nothing set before Load_Default_Texts may survive: the loop below compares every index, 3
// included, with Default_Text.
TEST(DefaultTexts, LoadGivesTheFullTable) {
    Text_List t;
    t.Set(3, "before");  // no table yet: ignored
    t.Load_Default_Texts();
    // Size and Entries must agree, because the out-of-range reads below rely on 2800 being the
    // bound.
    ASSERT_EQ(t.Size(), 2800);
    ASSERT_EQ(t.Entries().size(), 2800u);
    EXPECT_EQ(t[0], "Begin");
    EXPECT_EQ(t[99], " ");
    EXPECT_EQ(t[2799], " ");
    // Reads outside the table return an empty string rather than the single space of the filler at
    // 99 and 2799, so the two cases can be told apart.
    EXPECT_EQ(t[-1], "");
    EXPECT_EQ(t[2800], "");
    // Streaming i makes a failure name the index that differs.
    for (int i = 0; i < 2800; ++i) EXPECT_EQ(t[i], Default_Text(i)) << i;
    // Default_Text uses the same bounds as operator[] and gives an empty C string for -1 and 2800.
    EXPECT_STREQ(Default_Text(-1), "");
    EXPECT_STREQ(Default_Text(2800), "");
}

// Walks every default index once. Used indexes must contain a non-space character, and every other
// index must be exactly one space and is counted.
TEST(DefaultTexts, BlanksExactlyOutsideTheDialogRanges) {
    int blanks = 0;
    for (int i = 0; i < Text_List::Default_Size; ++i) {
        const std::string text = Default_Text(i);
        if (In_Used_Range(i)) {
            // find_first_not_of(' ') returns npos for both an all-space text and an empty text, so
            // this check rejects both.
            EXPECT_FALSE(text.find_first_not_of(' ') == std::string::npos) << "index " << i << " is blank";
        } else {
            EXPECT_EQ(text, " ") << "index " << i;
            // Only the single-space entries are counted; the expected total subtracts one for each
            // added_text::All entry.
            ++blanks;
        }
    }
    // The original table leaves 1115 blanks; the program fills the listed ones.
    EXPECT_EQ(blanks, 1115 - static_cast<int>(added_text::All.size()));
}

// Texts must match byte for byte, typos, trailing blanks, multi-byte UTF-8 sequences and literal
// %d placeholders included, at the first and last index of several blocks.
TEST(DefaultTexts, SpotChecksAcrossBlocks) {
    const std::vector<std::pair<int, std::string>> cases = {
        {9, "None Configuration Opened "},
        {11, "Opened Configuration of the Converter : "},
        {23, "Open an exists configuration"},
        {106, "Error! Name project is not valid because directory already exists"},
        {202, "List of Avaliable Configurations"},
        {304, "Selected Language : "},
        {306, " / "},
        {317, " to "},
        {318, "?"},
        {400, "Set Communication"},
        {418, "Enable/disable the Default Gateway"},
        {451, "Error S7comm!! IP Address 1 must be between 0 and 255"},
        {632, "Error KNX!! ID Device must be a valid KNX Address (Ex. 1.1.20)"},
        {929, "Ethernet Connection"},
        {955, "Error Secondary DNS!! DNS 4 must be between 0 and 255"},
        {1000, "Update Device by Serial"},
        {1037, "Error!!! Check the Ip Address"},
        {1100, "Row Already used. Do you want to overwrite the values?"},
        {1105, "File already exists. Do you want to overwrite?"},
        {1264, "Enable or Disable the Possibility to Send the Write S7 Request when Arrive a Commnad"},
        {1270, "Error row "},
        {1324, "!! [S7comm Write] Slot must be between 0 and 31"},
        {1457, "!! [KNX in Write] Bit Mode must be \"No\" or between 0 and 7"},
        {1466, "!! [KNX in Write] TimeOut must be between 0 and 100000000 milliseconds"},
        {1524, "Select teh Type of IEC61850 Variable (Int or Float)"},
        {1750, " or None"},
        {1916, "N\xC2\xB0"},
        {2037, "Add Byte4"},
        {2132, "Add Byte4"},
        {2279,
         "!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" "
         "and \"0\"..\"9\"). First character must be a letter and must be lowercase"},
        {2356, "!! [MQTT Publish] Position must be beetween 0 and "},
        {2543, "!! [BACnet in Read] Length with variable \"Access Door\" must be equal to 1"},
        {2559, "Error!! Too many Requests. Max requests "},
        {2608, "Select Engineering Unit"},
        {2727, "Error row %d!! Position Must be Between 0 and %d"},
        {2730, "Select the Access of OPC UA Variable (Read Only or Read/Write)"},
    };
    // The index is streamed so that a mismatch names it.
    for (const auto& [i, text] : cases) EXPECT_EQ(Default_Text(i), text) << "index " << i;
}

}  // namespace
}  // namespace ks
