/*
 * Tests that the recent-projects file holds each project once, newest first, and at most
 * Recent_Projects::Kept of them, and that a file of any other layout reads as no projects. It also
 * tests that Order puts the recent folders first, drops names no longer present and counts them in
 * lead.
 */
#include "project/recent_projects.h"

#include <gtest/gtest.h>

#include "core/text_util.h"
#include "platform/safe_save.h"
#include "support/english_texts.h"
#include "support/test_support.h"

namespace ks {
namespace {

using Names = std::vector<std::string>;

TEST(RecentProjects, NewestFirstOnceEachAndAtMostEight) {
    test::TempDir dir;
    const std::string path = dir / Recent_Projects::File_Name;
    EXPECT_TRUE(Recent_Projects::Read(path).empty());
    for (const char* name : {"Nord",
                             "Geb\xc3\xa4ude S\xc3\xbc"
                             "d 3",
                             "Nord"})
        ASSERT_EQ(test::English(Recent_Projects::Note(path, name)), "");
    // "Nord" noted a second time moves to the front instead of being listed twice.
    EXPECT_EQ(Recent_Projects::Read(path), (Names{"Nord",
                                                  "Geb\xc3\xa4ude S\xc3\xbc"
                                                  "d 3"}));
    for (int i = 0; i < 10; ++i) {
        std::string name = "P";  // appended: GCC 12's false -Wrestrict at -O3
        name += std::to_string(i);
        ASSERT_EQ(test::English(Recent_Projects::Note(path, name)), "");
    }
    const Names kept = Recent_Projects::Read(path);
    // The two earlier names and P0 and P1 fall off, leaving P9 down to P2, eight names.
    ASSERT_EQ(kept.size(), Recent_Projects::Kept);
    EXPECT_EQ(kept.front(), "P9");
    EXPECT_EQ(kept.back(), "P2");
    // Someone else's file, or a later version's, gives none.
    ASSERT_EQ(Write_File_Atomic(path, "Nord\nSued\n"), "");
    EXPECT_TRUE(Recent_Projects::Read(path).empty());
}

TEST(RecentProjects, OpenConfigurationListsTheRecentOnesFirst) {
    size_t lead = 99;
    // Gone folders are left out; the others keep their order after the recent.
    EXPECT_EQ(Recent_Projects::Order({"A", "B", "C", "D"}, {"C", "Gone", "A"}, lead),
              (Names{"C", "A", "B", "D"}));
    // Only C and A lead, since "Gone" is not among the folders.
    EXPECT_EQ(lead, 2u);
    EXPECT_EQ(Recent_Projects::Order({"A", "B"}, {}, lead), (Names{"A", "B"}));
    EXPECT_EQ(lead, 0u);
    // With no folders at all, a recent name leads nothing and lead is reset to 0.
    EXPECT_EQ(Recent_Projects::Order({}, {"A"}, lead), Names{});
    EXPECT_EQ(lead, 0u);
}

}  // namespace
}  // namespace ks
