#include "session/window_places.h"

#include <gtest/gtest.h>

#include "core/text_util.h"
#include "support/english_texts.h"
#include "support/test_support.h"

namespace ks {
namespace {

TEST(WindowPlaces, RoundTripThroughTheFile) {
    test::TempDir dir;
    const std::string path = dir / Window_Places::File_Name;
    Window_Places w;
    w.Set("FKNXAccess", {10, 20, 1200, 700, {60, 90, 0, 120}});
    w.Set("FParGen", {-5, 0, 460, 700, {}});
    ASSERT_EQ(test::English(w.Save(path)), "");
    Window_Places back;
    back.Load(path);
    EXPECT_EQ(back.Find("FKNXAccess"), (Window_Place{10, 20, 1200, 700, {60, 90, 0, 120}}));
    EXPECT_EQ(back.Find("FParGen"), (Window_Place{-5, 0, 460, 700, {}}));
    EXPECT_FALSE(back.Find("FOther"));
}

TEST(WindowPlaces, ColumnWidthsAreKeptPerSetOfCaptions) {
    const std::vector<std::string> english{"Data Identifier", "Source Address"},
        german{"Datenkennung", "Quelladresse"};
    const std::string en = Columns_Entry("FKNXAccess", english), de = Columns_Entry("FKNXAccess", german);
    EXPECT_NE(en, de);
    EXPECT_EQ(en, Columns_Entry("FKNXAccess", english));  // the same on every run
    EXPECT_NE(en, Columns_Entry("FS7Access", english));
    // Captions that only split differently are another set.
    EXPECT_NE(Columns_Entry("W", {"ab", "c"}), Columns_Entry("W", {"a", "bc"}));
    // Captions with blanks and any letters still give a name the file keeps.
    Window_Places w;
    w.Set(de, {1, 2, 300, 200, {150, 80}});
    w.Set(Columns_Entry("W", {"Ziel \xc3\xa4 1", ""}), {1, 2, 3, 4, {5}});
    Window_Places back;
    back.From_Text(w.To_Text());
    EXPECT_EQ(back.Find(de), (Window_Place{1, 2, 300, 200, {150, 80}}));
    EXPECT_EQ(back.Find(Columns_Entry("W", {"Ziel \xc3\xa4 1", ""})), (Window_Place{1, 2, 3, 4, {5}}));
}

TEST(WindowPlaces, ClearOfMovesTheWindowOffTheRowByTheShortestWay) {
    const Area screen{0, 0, 1920, 1040};
    const struct {
        const char* name;
        Area window, keep, want;
    } cases[] = {
        {"already clear", {1000, 100, 400, 300}, {100, 500, 800, 20}, {1000, 100, 400, 300}},
        {"row near its top: below", {100, 100, 400, 300}, {50, 120, 800, 20}, {100, 140, 400, 300}},
        {"row near its bottom: above", {100, 100, 400, 300}, {50, 380, 800, 20}, {100, 80, 400, 300}},
        {"no room below: above", {100, 600, 400, 400}, {50, 640, 800, 20}, {100, 240, 400, 400}},
        {"a screen-high window: beside", {100, 0, 400, 1040}, {50, 500, 600, 20}, {650, 0, 400, 1040}},
        {"no room anywhere: stays", {0, 0, 1920, 1040}, {0, 500, 1920, 20}, {0, 0, 1920, 1040}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Area a = Clear_Of(c.window, c.keep, screen);
        EXPECT_EQ((std::vector<int>{a.x, a.y, a.width, a.height}),
                  (std::vector<int>{c.want.x, c.want.y, c.want.width, c.want.height}));
    }
}

TEST(WindowPlaces, MissingDamagedOrForeignFilesGiveNoPlaces) {
    test::TempDir dir;
    Window_Places w;
    w.Load(dir / "missing.txt");
    EXPECT_TRUE(w.Empty());
    const char* const texts[] = {
        "",
        "<Keystrel/>",                                              // someone else's file
        "Keystrel window places 2\nFKNXAccess 1 2 3 4\n",           // a later version
        "Keystrel window places 1\nFKNXAccess 1 2 3\n",             // a field missing
        "Keystrel window places 1\nFKNXAccess 1 2 0 4\n",           // no size
        "Keystrel window places 1\nFKNXAccess 1 2 3 4 5,x\n",       // a width not a number
        "Keystrel window places 1\nA 1 2 3 4\nB 1 2 99999999 4\n",  // one bad line spoils all
    };
    for (const char* t : texts) {
        w.From_Text(t);
        EXPECT_TRUE(w.Empty()) << t;
    }
    w.From_Text("Keystrel window places 1\r\nA 1 2 3 4\r\n");
    EXPECT_EQ(w.Find("A"), (Window_Place{1, 2, 3, 4, {}}));
}

TEST(WindowPlaces, FitKeepsTheFramedWindowInsideTheAvailableArea) {
    const Frame_Margins frame{1, 30, 1, 1};
    struct Case {
        Area wanted;
        bool placed;
        Area avail;
        Area want;  // frame corner, client size
    };
    const Case cases[] = {
        // Too wide and too tall for 1024x768 less a task bar: shrunk, centred.
        {{0, 0, 1350, 900}, false, {0, 0, 1024, 728}, {0, 0, 1022, 697}},
        {{0, 0, 1350, 900}, false, {0, 0, 1280, 760}, {0, 0, 1278, 729}},
        // Fits: centred.
        {{0, 0, 800, 600}, false, {0, 0, 1920, 1040}, {559, 204, 800, 600}},
        // Remembered off the right edge of a smaller screen: moved inside.
        {{1500, 300, 800, 600}, true, {0, 0, 1280, 800}, {478, 169, 800, 600}},
        // Remembered above the area: the title bar comes back into view.
        {{100, 0, 400, 300}, true, {0, 40, 1280, 760}, {100, 40, 400, 300}},
    };
    for (const Case& c : cases) {
        const Area a = Fit_Window(c.wanted, c.placed, frame, c.avail);
        EXPECT_EQ(a.x, c.want.x);
        EXPECT_EQ(a.y, c.want.y);
        EXPECT_EQ(a.width, c.want.width);
        EXPECT_EQ(a.height, c.want.height);
        EXPECT_GE(a.x, c.avail.x);
        EXPECT_LE(a.x + a.width + frame.left + frame.right, c.avail.x + c.avail.width);
        EXPECT_LE(a.y + a.height + frame.top + frame.bottom, c.avail.y + c.avail.height);
    }
}

// Closed, kept and put back again and again, anywhere on the screen (its
// edges too), a window with a thick frame stands where it stood: the window
// system moves it by its frame and sizes its client area, and the place kept
// is read back the same way.
TEST(WindowPlaces, APlaceKeptAndPutBackStaysWhereItWas) {
    const Frame_Margins frame{8, 31, 8, 8};
    const Area screen{0, 0, 1366, 728};
    // What the window system makes of a window moved to (x, y) and sized w x h.
    auto frame_of = [&](const Area& a) {
        return Area{a.x, a.y, a.width + frame.left + frame.right, a.height + frame.top + frame.bottom};
    };
    auto client_of = [&](const Area& a) {
        return Area{a.x + frame.left, a.y + frame.top, a.width, a.height};
    };
    const Area starts[] = {{200, 150, 800, 400}, {0, 0, 600, 300}, {1366 - 616, 728 - 339, 600, 300}};
    for (const Area& start : starts) {
        Area shown = start;
        for (int opening = 0; opening < 5; ++opening) {
            const Window_Place kept = Place_Of(frame_of(shown), client_of(shown));
            shown = Fit_Window({kept.x, kept.y, kept.width, kept.height}, true, frame, screen);
            EXPECT_EQ((std::vector<int>{shown.x, shown.y, shown.width, shown.height}),
                      (std::vector<int>{start.x, start.y, start.width, start.height}))
                << "opening " << opening << " from " << start.x << "," << start.y;
        }
    }
}

}  // namespace
}  // namespace ks
