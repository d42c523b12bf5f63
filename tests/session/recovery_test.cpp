// Recovery files: exactly what was written comes back, anything else is
// refused whole; edits of another version of the project file are never
// offered; the writer thread leaves the newest state, or nothing once the
// edits are gone; a kill during a write leaves the earlier file whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/sha256.h"
#include "core/text_util.h"
#include "platform/safe_save.h"
#include "session/recovery.h"
#include "session/recovery_writer.h"
#include "session/vendor.h"
#include "support/english_texts.h"
#include "support/kill_at.h"
#include "support/test_support.h"
#include "tables/recovery_grid.h"

namespace ks {
namespace {

// Cell texts a grid can hold that a line-based file must not take apart
// (a control character no cell holds: the grid refuses it as typed).
const std::vector<std::string> Awkward_Cells = {
    "",
    " ",
    "  lead and trail  ",
    "back\\slash",
    "\\x41 is no escape",
    "\x7F",
    "Gr\xC3\xB6\xC3\x9F"
    "e \xCE\xA9",
    "\\",
    "ends with \\",
};

Recovery_State Sample_State() {
    Recovery_State s;
    s.file_name = "S7_Protocol.xml";
    s.base = Stamp_Of_Bytes("<S7_Protocol/>");
    s.written = {2026, 12, 13, 18, 40, 38};
    s.page = 1;
    s.focus = "E_KNX_IDDevice";
    s.document = "<Par_Gen>\n<A> x </A>\r\n</Par_Gen>";
    for (int k = 0; k < 2; ++k) {
        Recovery_Grid g;
        g.rows = 7;
        g.cols = 3;
        g.col = 2 + k;
        g.row = 5 - k;
        for (int i = 0; i < g.rows * g.cols; ++i)
            g.cells.push_back(Awkward_Cells[static_cast<size_t>(i + k) % Awkward_Cells.size()]);
        s.grids.push_back(g);
    }
    return s;
}

void Expect_Same(const Recovery_State& a, const Recovery_State& b) {
    EXPECT_EQ(a.file_name, b.file_name);
    EXPECT_EQ(a.base, b.base);
    EXPECT_EQ(Date_Time_Text(a.written, true), Date_Time_Text(b.written, true));
    EXPECT_EQ(a.page, b.page);
    EXPECT_EQ(a.focus, b.focus);
    EXPECT_EQ(a.document, b.document);
    ASSERT_EQ(a.grids.size(), b.grids.size());
    for (size_t i = 0; i < a.grids.size(); ++i) {
        EXPECT_EQ(a.grids[i].rows, b.grids[i].rows);
        EXPECT_EQ(a.grids[i].cols, b.grids[i].cols);
        EXPECT_EQ(a.grids[i].col, b.grids[i].col);
        EXPECT_EQ(a.grids[i].row, b.grids[i].row);
        EXPECT_EQ(a.grids[i].cells, b.grids[i].cells);
    }
}

TEST(RecoveryFile, ReadsBackExactlyWhatWasWritten) {
    const Recovery_State s = Sample_State();
    const std::string text = Recovery_Text(s);
    const Recovery_Read r = Read_Recovery_Text(text);
    ASSERT_TRUE(r.state) << test::English(r.problems);
    Expect_Same(*r.state, s);
    EXPECT_EQ(r.state->program_version, std::string(Program_Version));
    // A project file that did not exist is a base of its own.
    Recovery_State none = s;
    none.base = {};
    const Recovery_Read rn = Read_Recovery_Text(Recovery_Text(none));
    ASSERT_TRUE(rn.state) << test::English(rn.problems);
    EXPECT_FALSE(rn.state->base.exists);
}

TEST(RecoveryFile, AnythingButWhatWasWrittenIsRefusedWhole) {
    const std::string text = Recovery_Text(Sample_State());
    // Cut anywhere: never read in part.
    for (size_t n = 0; n < text.size(); n += 7)
        EXPECT_FALSE(Read_Recovery_Text(text.substr(0, n)).state) << "cut at " << n;
    // One cell changed by hand.
    std::string changed = text;
    changed[changed.find("back\\\\slash")] = 'B';
    EXPECT_NE(test::English(Read_Recovery_Text(changed).problems).find("damaged"), std::string::npos);
    // A later format is named as such.
    std::string later = text;
    later.replace(later.find("format 1"), 8, "format 2");
    const Recovery_Read rl = Read_Recovery_Text(later);
    EXPECT_FALSE(rl.state);
    EXPECT_NE(test::English(rl.problems).find("format 2"), std::string::npos) << test::English(rl.problems);
    EXPECT_FALSE(Read_Recovery_Text("<KNX_SetAccess/>").state);
    EXPECT_FALSE(Read_Recovery_Text(text + "more\n").state);
}

TEST(RecoveryFile, GridStateRestoresOnlyIntoItsShape) {
    Table_Model t(4, {{}, {}, {}});  // 3 data rows, 2 data columns
    t.Set_Cell(1, 1, "a");
    t.Set_Cell(2, 3, "z");
    t.Col = 2;
    t.Row = 3;
    const Recovery_Grid g = Grid_State(t);
    EXPECT_EQ(g.rows, 3);
    EXPECT_EQ(g.cols, 2);
    EXPECT_EQ(g.Cell(2, 3), "z");
    Table_Model back(4, {{}, {}, {}});
    ASSERT_TRUE(Same_Shape(g, back));
    Restore_Grid(g, back);
    EXPECT_TRUE(Same_Data(t, back));
    Table_Model other(5, {{}, {}, {}});
    EXPECT_FALSE(Same_Shape(g, other));
    Restore_Grid(g, other);
    EXPECT_EQ(other.Cell(1, 1), "");
}

// What a dialog finds when it opens, for each state of the two files.
TEST(RecoveryFile, OfferedOnlyForTheFileItsEditsWereMadeOn) {
    test::TempDir dir;
    const std::string project_file = dir / "S7_Protocol.xml";
    const std::string rec = Recovery_Path(dir.Path(), "S7_Protocol.xml");
    EXPECT_EQ(rec, Join_Path(Join_Path(dir.Path(), ".recovery"), "S7_Protocol.xml.recovery"));
    const auto fits = [](const Recovery_State& s) { return s.grids.size() == 2; };

    EXPECT_EQ(Find_Recovery(rec, project_file, fits).verdict, Recovery_Verdict::None);

    // Edits of a file that did not exist yet, and still does not.
    Recovery_State s = Sample_State();
    s.base = {};
    ASSERT_TRUE(Write_Recovery(rec, s).empty());
    EXPECT_EQ(Find_Recovery(rec, project_file, fits).verdict, Recovery_Verdict::Offer);
    // The file was saved meanwhile (another run, another program).
    dir.Write("S7_Protocol.xml", "<S7_Protocol/>");
    EXPECT_EQ(Find_Recovery(rec, project_file, fits).verdict, Recovery_Verdict::Outdated);

    s.base = Stamp_Of_File(project_file);
    ASSERT_TRUE(Write_Recovery(rec, s).empty());
    const Recovery_Found f = Find_Recovery(rec, project_file, fits);
    ASSERT_EQ(f.verdict, Recovery_Verdict::Offer);
    Expect_Same(*f.state, s);
    // The same bytes again (a touch, a copy) are the same file.
    dir.Write("S7_Protocol.xml", "<S7_Protocol/>");
    EXPECT_EQ(Find_Recovery(rec, project_file, fits).verdict, Recovery_Verdict::Offer);
    dir.Write("S7_Protocol.xml", "<S7_Protocol> </S7_Protocol>");
    EXPECT_EQ(Find_Recovery(rec, project_file, fits).verdict, Recovery_Verdict::Outdated);

    // Another dialog's shape, or a damaged file: never applied.
    EXPECT_EQ(Find_Recovery(rec, project_file, [](const Recovery_State&) { return false; }).verdict,
              Recovery_Verdict::Unreadable);
    dir.Write(".recovery/S7_Protocol.xml.recovery", "Keystrel recovery file\nformat 1\n");
    const Recovery_Found bad = Find_Recovery(rec, project_file, fits);
    EXPECT_EQ(bad.verdict, Recovery_Verdict::Unreadable);
    EXPECT_FALSE(bad.problems.empty());
}

// Hand-made recovery files that must never reach a table: each is
// Unreadable with its reason (nothing applied), moves aside whole, and the
// next edits are kept in a recovery file at the same place again.
TEST(RecoveryFile, HandMadeFilesAreSetAsideAndKeepingGoesOn) {
    // A table's state with one grid of 2 rows of 3 cells, no file yet.
    const auto good = [] {
        Recovery_State s;
        s.file_name = "KNX_SetAccess.xml";
        s.written = {2026, 12, 14, 9, 0, 0};
        Recovery_Grid g;
        g.rows = 2;
        g.cols = 3;
        g.cells = {"1.1.9", "1/1/1", "Write", "1.1.10", "1/1/2", "Read"};
        s.grids.push_back(g);
        return s;
    };
    const auto with = [&good](auto change) {
        Recovery_State s = good();
        change(s);
        return Recovery_Text(s);
    };
    // A text with a digest that matches: as a hand, or another tool, makes one.
    const auto sealed = [&good](const std::string& from, const std::string& to) {
        std::string body = Recovery_Text(good());
        body.erase(body.rfind("sha256 "));
        body.replace(body.find(from), from.size(), to);
        return body + "sha256 " + Sha256_Hex(body) + "\n";
    };
    struct Case {
        const char* what;
        std::string text;  // empty: a file larger than any recovery file
        const char* reason;
    };
    const Case cases[] = {
        {"a NUL in a cell",
         with([](Recovery_State& s) { s.grids[0].cells[0] = std::string("1.1.9\0junk", 10); }),
         "list 1, row 1, column 1: a control character, code 0"},
        {"a tab in a cell", with([](Recovery_State& s) { s.grids[0].cells[5] = "Re\tad"; }),
         "list 1, row 2, column 3: a control character, code 9"},
        {"a control character in a cell, written raw", sealed("1/1/2", "1/1\x01/2"),
         "list 1, row 2, column 2: a control character, code 1"},
        {"a NUL in the file's name",
         with([](Recovery_State& s) { s.file_name = std::string("KNX_SetAccess.xml\0x", 19); }),
         "the line file holds a control character, code 0"},
        {"a control character in the focus", with([](Recovery_State& s) { s.focus = "E\x1B"; }),
         "the line focus holds a control character, code 27"},
        {"a NUL in the document", with([](Recovery_State& s) { s.document = std::string("<a>\0</a>", 8); }),
         "the line document holds a control character, code 0"},
        {"a huge grid", sealed("grid 2 3 ", "grid 999999999 999999999 "),
         "list 1 claims 999999999 rows of 999999999 columns, more than the file holds"},
        {"more rows than lines", sealed("grid 2 3 ", "grid 900 1 "), "list 1 claims 900 rows of 1 columns"},
        {"another table's edits", with([](Recovery_State& s) { s.file_name = "S7_Protocol.xml"; }),
         "they are changes of S7_Protocol.xml, not of KNX_SetAccess.xml"},
        {"larger than any recovery file", "", "the file is larger than 67108864 bytes"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        const std::string project_file = dir / "KNX_SetAccess.xml";
        const std::string rec = Recovery_Path(dir.Path(), "KNX_SetAccess.xml");
        ASSERT_TRUE(Write_Recovery(rec, good()).empty());
        if (c.text.empty()) {
            // Never read whole: its size alone refuses it.
            std::filesystem::resize_file(To_Path(rec), Recovery_Size_Limit + 1);
        } else {
            dir.Write(".recovery/KNX_SetAccess.xml.recovery", c.text);
        }
        const std::string before = c.text.empty() ? std::string() : *Read_File(rec);
        bool fits_asked = false;
        const Recovery_Found f = Find_Recovery(rec, project_file, [&](const Recovery_State&) {
            fits_asked = true;
            return true;
        });
        EXPECT_EQ(f.verdict, Recovery_Verdict::Unreadable) << c.what;
        EXPECT_FALSE(f.state) << c.what;
        EXPECT_FALSE(fits_asked) << c.what;
        EXPECT_NE(test::English(f.problems).find(c.reason), std::string::npos)
            << c.what << ": " << test::English(f.problems);
        // Set aside whole, never offered again.
        const std::string aside = Set_Aside_Recovery(rec, Local_Now());
        ASSERT_FALSE(aside.empty()) << c.what;
        if (!c.text.empty()) {
            EXPECT_EQ(Read_File(aside), before) << c.what;
        }
        EXPECT_EQ(Find_Recovery(rec, project_file, [](const Recovery_State&) { return true; }).verdict,
                  Recovery_Verdict::None)
            << c.what;
        // The edits made next are kept, and offered after a kill.
        ASSERT_TRUE(Write_Recovery(rec, good()).empty()) << c.what;
        const Recovery_Found next =
            Find_Recovery(rec, project_file, [](const Recovery_State&) { return true; });
        EXPECT_EQ(next.verdict, Recovery_Verdict::Offer) << c.what << ": " << test::English(next.problems);
    }
}

TEST(RecoveryFile, SetAsideNeverReplacesAnEarlierOne) {
    test::TempDir dir;
    const std::string rec = Recovery_Path(dir.Path(), "KNX_SetAccess.xml");
    const Local_Time now{2026, 12, 13, 9, 5, 7};
    std::vector<std::string> aside;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Write_Recovery(rec, Sample_State()).empty());
        aside.push_back(Set_Aside_Recovery(rec, now));
        ASSERT_FALSE(aside.back().empty());
        EXPECT_FALSE(Is_File(rec));
        EXPECT_TRUE(Is_File(aside.back()));
    }
    EXPECT_EQ(aside[0], rec + " set aside 2026-12-13 09-05-07");
    EXPECT_EQ(aside[1], rec + " set aside 2026-12-13 09-05-07 (2)");
    EXPECT_NE(aside[2], aside[1]);
    // Nothing set aside is offered again.
    EXPECT_EQ(
        Find_Recovery(rec, dir / "KNX_SetAccess.xml", [](const Recovery_State&) { return true; }).verdict,
        Recovery_Verdict::None);
}

TEST(RecoveryWriter, LeavesTheNewestStateOrNothingOnceRemoved) {
    test::TempDir dir;
    const std::string rec = Recovery_Path(dir.Path(), "KNX_SetAccess.xml");
    Recovery_Writer w;
    Recovery_State s = Sample_State();
    for (int i = 0; i < 50; ++i) {
        s.page = i;
        w.Post(rec, std::make_shared<const Recovery_State>(s));
    }
    w.Wait_Idle();
    EXPECT_TRUE(w.Last_Problems().empty());
    EXPECT_GE(w.Writes(), 1);
    const std::optional<std::string> text = Read_File(rec);
    ASSERT_TRUE(text);
    ASSERT_TRUE(Read_Recovery_Text(*text).state);
    EXPECT_EQ(Read_Recovery_Text(*text).state->page, 49);

    // A removal is never followed by a write handed over before it.
    for (int i = 0; i < 20; ++i) {
        w.Post(rec, std::make_shared<const Recovery_State>(s));
        w.Remove(rec);
        EXPECT_FALSE(Is_File(rec)) << "round " << i;
    }
    w.Wait_Idle();
    EXPECT_FALSE(Is_File(rec));

    s.page = 3;
    EXPECT_TRUE(w.Write_Now(rec, s).empty());
    EXPECT_EQ(Read_Recovery_Text(*Read_File(rec)).state->page, 3);
}

TEST(RecoveryWriter, AFailedWriteIsKeptAsItsError) {
    test::TempDir dir;
    // The recovery folder's place is taken by a file.
    dir.Write(".recovery", "not a folder");
    Recovery_Writer w;
    w.Post(Recovery_Path(dir.Path(), "ParGen.xml"), std::make_shared<const Recovery_State>(Sample_State()));
    w.Wait_Idle();
    EXPECT_FALSE(w.Last_Problems().empty());
}

TEST(RecoveryFile, AKillDuringAWriteLeavesTheEarlierFileWhole) {
    test::TempDir dir;
    const std::string rec = Recovery_Path(dir.Path(), "KNX_SetAccess.xml");
    Recovery_State first = Sample_State();
    first.page = 1;
    ASSERT_TRUE(Write_Recovery(rec, first).empty());
    Recovery_State second = first;
    second.page = 2;
    for (int at = 0;; ++at) {
        bool done = false;
        {
            test::KillAt kill(at);
            done = test::Run_Until_Killed([&] { (void)Write_Recovery(rec, second); });
        }
        const Recovery_Read r = Read_Recovery_Text(Read_File(rec).value_or(""));
        // The earlier state, or (once renamed) the new one: whole either way.
        ASSERT_TRUE(r.state) << "killed before step " << at;
        EXPECT_TRUE(done ? r.state->page == 2 : r.state->page == 1 || r.state->page == 2) << "step " << at;
        if (done) break;
        ASSERT_TRUE(Write_Recovery(rec, first).empty());
    }
}

}  // namespace
}  // namespace ks
