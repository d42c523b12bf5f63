// The edit session of a table's editor, without a window: every user action
// is one undo step that undoes exactly, the changed state follows the undo
// stack, refused pastes and imports change nothing, the questions before
// the row commands and the save say what they guard, and a snapshot comes
// back as unsaved edits over the file.
#include <gtest/gtest.h>

#include <QUndoStack>

#include "family/opc_ua_table.h"
#include "family/snmp_trap_table.h"
#include "support/english_texts.h"
#include "support/knx_rules.h"
#include "support/test_support.h"
#include "tables/edit/edit_session.h"
#include "tables/knx_table.h"
#include "tables/recovery_grid.h"
#include "tables/s7_table.h"
#include "texts/added_texts.h"

using namespace ks;

namespace {

// KNX grid columns.
constexpr int Enable = 1, Source = 2, Dest = 3, Priority = 5, Dpt = 17, Mnemonic = 19;

// Skips row 0 (the headers) and column 0 (row numbering), so comparisons cover only the data
// cells. Cell takes the column first, then the row.
std::vector<std::string> Data(const Table_Model& t) {
    std::vector<std::string> cells;
    for (int r = 1; r < t.Row_Count(); ++r)
        for (int c = 1; c < t.Col_Count(); ++c) cells.push_back(t.Cell(c, r));
    return cells;
}

class KnxSession : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir / "KNX_SetAccess.xml";
    // The session edits one list, the KNX_in_Write grid, which is list 0 throughout. Its files
    // live in the temp dir.
    Edit_Session s{KNX_SetAccess_Table(), test::English_Texts(), dir.Path()};

    // Writes `rules` valid rules to the file, then loads them, so every test starts with a clean
    // session and no undo steps.
    void Load_Rules(int rules) {
        KNX_Access_Table t;
        for (int i = 0; i < rules; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
        ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, t).empty());
        ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    }
    Table_Model& Grid() { return s.Grid(0); }
    QUndoStack& Stack() { return *s.Undo_Stack(); }
};

TEST_F(KnxSession, EveryActionIsOneNamedStepThatUndoesExactly) {
    Load_Rules(3);
    const std::vector<std::string> loaded = Data(Grid());
    EXPECT_FALSE(s.Has_Changes());
    struct Case {
        const char* name;
        std::function<bool()> act;
        std::string step;
    };
    // A typed or toggled step is named after the header text in row 0 of its column.
    const auto edit = [&](int row, int col) {
        return "Edit of row " + std::to_string(row) + ", column " + Grid().Cell(col, 0);
    };
    const std::vector<Case> cases = {
        {"typed", [&] { return s.Edits(0).Set_Cell(Mnemonic, 2, "pump"); }, edit(2, Mnemonic)},
        {"toggled", [&] { return s.Edits(0).Toggle_Check(Enable, 1); }, edit(1, Enable)},
        {"pasted",
         [&] {
             // Paste_Block returns a refusal that tests false when the paste was accepted, so the
             // result is negated into "changed".
             return !s.Edits(0).Paste_Block({Source, Dest}, 2, {{"1.1.9", "1/2/9"}, {"1.1.8", "1/2/8"}});
         },
         "Paste of 2 x 2 cells"},
        {"cleared",
         [&] {
             return s.Edits(0).Clear_Cells({{Mnemonic, 1}, {Mnemonic, 3}, {Source, 3}});
         },
         "Delete of 3 cells"},
        {"one cleared",
         [&] {
             return s.Edits(0).Clear_Cells({{Mnemonic, 2}});
         },
         "Delete of 1 cell"},
        {"one pasted", [&] { return !s.Edits(0).Paste_Block({Source}, 1, {{"1.1.7"}}); },
         "Paste of 1 x 1 cell"},
        {"rows deleted",
         [&] {
             s.Delete_Rows(0, {1, 3}, "Delete Row");
             return true;
         },
         "Delete Row"},
        {"rows inserted",
         [&] {
             s.Insert_Rows(0, 2, 2, "Insert Row");
             return true;
         },
         "Insert Row"},
    };
    // Each case starts from the loaded grid. It must be a single undo step, and undoing it must
    // restore every data cell and clear Has_Changes. Redo must give back the same cells.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.act());
        const std::vector<std::string> after = Data(Grid());
        ASSERT_NE(after, loaded);
        ASSERT_EQ(Stack().count(), 1);
        EXPECT_EQ(Stack().undoText().toStdString(), c.step);
        EXPECT_TRUE(s.Has_Changes());
        Stack().undo();
        EXPECT_EQ(Data(Grid()), loaded);
        EXPECT_FALSE(s.Has_Changes());
        Stack().redo();
        EXPECT_EQ(Data(Grid()), after);
        // The undo followed by clear returns the grid to its loaded state, so the next case again
        // starts with a stack count of 0.
        Stack().undo();
        Stack().clear();
    }
    // Setting a cell to what it holds is no step.
    EXPECT_FALSE(s.Edits(0).Set_Cell(Mnemonic, 1, Grid().Cell(Mnemonic, 1)));
    EXPECT_EQ(Stack().count(), 0);
}

TEST_F(KnxSession, ARefusedPasteOrImportChangesNothing) {
    Load_Rules(2);
    const std::vector<std::string> loaded = Data(Grid());
    // The block's last cell is no priority: nothing of it lands.
    const Cell_Refusal r = s.Edits(0).Paste_Block({Source, Priority}, 1, {{"1.1.7", "Urgent!"}});
    EXPECT_EQ(r.fault, Cell_Fault::Not_An_Item);
    EXPECT_EQ(r.col, Priority);
    EXPECT_EQ(Data(Grid()), loaded);
    EXPECT_EQ(Stack().count(), 0);

    Incoming_Rows bad;
    bad.cells = {std::vector<std::string>(static_cast<size_t>(Grid().Col_Count() - 1), "?")};
    bad.numbers = {1};
    const Import_Result refused = s.Import_Rows(0, bad, {}, "Import");
    EXPECT_FALSE(refused.faults.empty());
    EXPECT_EQ(Data(Grid()), loaded);
    EXPECT_EQ(Stack().count(), 0);
    EXPECT_FALSE(s.Has_Changes());

    // Good rows land as one step, which undoes to the file's rows.
    Incoming_Rows good;
    const std::vector<Table_Model> rules = test::Valid_Knx_Grids(5);
    for (int r = 3; r <= 5; ++r) {
        std::vector<std::string> cells;
        for (int c = 1; c < rules[0].Col_Count(); ++c) cells.push_back(rules[0].Cell(c, r));
        good.cells.push_back(cells);
        good.numbers.push_back(r - 2);
    }
    Import_Options append;
    append.mode = Import_Mode::Append;
    const Import_Result landed = s.Import_Rows(0, good, append, "Import");
    ASSERT_TRUE(landed.faults.empty());
    EXPECT_EQ(landed.first_row, 3);
    EXPECT_EQ(Grid().Cell(Mnemonic, 5), "rule 5");
    EXPECT_EQ(Stack().count(), 1);
    Stack().undo();
    EXPECT_EQ(Data(Grid()), loaded);
}

TEST_F(KnxSession, TheRowQuestionsNameWhatTheyGuard) {
    Load_Rules(3);
    // The exact wording of the delete question for two selected rows is pinned here.
    EXPECT_EQ(s.Delete_Question(0, {4, 6}), "Are you sure to delete the selected rows? Rows: 2");
    EXPECT_NE(s.Delete_Question(0, {2}).find('2'), std::string::npos);
    // Inserting drops the last rows: asked only when one of them is in use.
    EXPECT_EQ(s.Insert_Question(0, 2), "");
    const int last = Grid().Data_Rows();
    ASSERT_TRUE(s.Edits(0).Set_Cell(Mnemonic, last - 1, "kept"));
    const std::string q = s.Insert_Question(0, 2);
    EXPECT_EQ(q.rfind("Row " + std::to_string(last - 1), 0), 0u) << q;
    EXPECT_EQ(s.Insert_Question(0, 1), "");
}

TEST_F(KnxSession, PasteRowsNeedsARowCopiedInThisShowing) {
    Load_Rules(2);
    std::vector<std::string> row;
    std::vector<std::vector<std::string>> more;
    std::vector<bool> flags;
    // The verdict takes the list, the target row and the copied row counts. Before any copy, the
    // answer is Nothing_Copied.
    EXPECT_EQ(s.Paste_Rows_Verdict(0, 5, 0, 0), Paste_Verdict::Nothing_Copied);
    s.Copy_Rows(0, {1, 2}, row, more, flags);
    EXPECT_TRUE(s.Copied_Flag(0));
    // Only rows 1 and 2 hold rules, so pasting two rows at 5 writes over nothing, while pasting at
    // 2 would overwrite rule 2.
    EXPECT_EQ(s.Paste_Rows_Verdict(0, 5, row.size(), more.size()), Paste_Verdict::Free);
    EXPECT_EQ(s.Paste_Rows_Verdict(0, 2, row.size(), more.size()), Paste_Verdict::Overwrites);
    s.Paste_Rows(0, 5, row, more, flags, "Paste Row");
    EXPECT_EQ(Grid().Cell(Mnemonic, 5), "rule 1");
    EXPECT_EQ(Grid().Cell(Mnemonic, 6), "rule 2");
    EXPECT_EQ(Stack().count(), 1);
    // A new load forgets the copy: a row of another showing is not pasted
    // without a word.
    ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    EXPECT_FALSE(s.Copied_Flag(0));
    EXPECT_EQ(Stack().count(), 0);
}

// The datapoint type is Keystrel's own, kept beside the device's file: it
// moves with its row through every grid action, the save and a recovery.
TEST_F(KnxSession, TheTypeMovesWithItsRowThroughEveryActionSaveAndRecovery) {
    KNX_Access_Table t;
    for (int i = 0; i < 3; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
    t.KNX_in_Write[0].DPT = "9.001";
    t.KNX_in_Write[2].DPT = "1.001";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, t).empty());
    ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    ASSERT_EQ(Grid().Cell(Dpt, 0), "DPT");
    const std::vector<std::string> loaded = Data(Grid());
    const auto types = [&](std::initializer_list<int> rows) {
        std::vector<std::string> v;
        for (int r : rows) v.push_back(Grid().Cell(Dpt, r));
        return v;
    };
    std::vector<std::string> copied;
    std::vector<std::vector<std::string>> more;
    std::vector<bool> flags;
    struct Case {
        const char* name;
        std::function<void()> act;
        std::vector<std::string> rows_1_to_6;
    };
    // Each case starts from the loaded types 9.001, empty and 1.001 on rows 1 to 3. It is undone
    // and the stack is cleared before the next case. A pasted "DPST-14-68" is stored as "14.068".
    // Inserting at row 1 shifts every type down one row. Deleting row 1 brings rule 3's 1.001 up
    // to row 2.
    const std::vector<Case> cases = {
        // Chosen from the list: the label's type is kept, as ETS writes it.
        {"chosen",
         [&] { s.Edits(0).Set_Cell(Dpt, 2, "5.001 percentage (0..100%)"); },
         {"9.001", "5.001", "1.001", "", "", ""}},
        {"pasted as ETS writes it",
         [&] { s.Edits(0).Paste_Block({Dpt}, 2, {{"DPST-14-68"}}); },
         {"9.001", "14.068", "1.001", "", "", ""}},
        {"row inserted", [&] { s.Insert_Rows(0, 1, 1, "Insert Row"); }, {"", "9.001", "", "1.001", "", ""}},
        {"row deleted", [&] { s.Delete_Rows(0, {1}, "Delete Row"); }, {"", "1.001", "", "", "", ""}},
        {"rows copied and pasted",
         [&] {
             s.Copy_Rows(0, {1, 2}, copied, more, flags);
             s.Paste_Rows(0, 4, copied, more, flags, "Paste Row");
         },
         {"9.001", "", "1.001", "9.001", "", ""}},
        {"cleared",
         [&] {
             s.Edits(0).Clear_Cells({{Dpt, 1}});
         },
         {"", "", "1.001", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(types({1, 2, 3, 4, 5, 6}), c.rows_1_to_6);
        const std::vector<std::string> after = Data(Grid());
        Stack().undo();
        EXPECT_EQ(Data(Grid()), loaded);
        Stack().redo();
        EXPECT_EQ(Data(Grid()), after);
        Stack().undo();
        Stack().clear();
    }

    // Saved and shown anew; then a recovery file of unsaved edits, read
    // back as after a kill, puts them back over the file.
    ASSERT_TRUE(s.Edits(0).Set_Cell(Dpt, 2, "7.001"));
    ASSERT_TRUE(s.Save(path).empty());
    ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    EXPECT_EQ(types({1, 2, 3}), (std::vector<std::string>{"9.001", "7.001", "1.001"}));
    ASSERT_TRUE(s.Edits(0).Set_Cell(Dpt, 3, "9.004"));
    Recovery_State state;
    state.file_name = "KNX_SetAccess.xml";
    state.base = Stamp_Of_File(path);
    state.written = Local_Now();
    Put_Snapshot(s.Snapshot(), state);
    const Recovery_Read read = Read_Recovery_Text(Recovery_Text(state));
    ASSERT_TRUE(read.state) << test::English(read.problems);
    // Reloading drops the unsaved type, and restoring the parsed snapshot brings 9.004 back over
    // the file.
    ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    EXPECT_EQ(Grid().Cell(Dpt, 3), "1.001");
    ASSERT_TRUE(Recovery_Fits(*read.state, s.Grids()));
    ASSERT_TRUE(s.Restore(Snapshot_Of(*read.state), "Recovered"));
    EXPECT_EQ(types({1, 2, 3}), (std::vector<std::string>{"9.001", "7.001", "9.004"}));
}

// Another tool moved the rows: the types are set aside, said as a warning,
// and the file is not damaged (the save asks no question about it).
TEST_F(KnxSession, TypesOfMovedRowsAreSetAsideWithoutDamagingTheTable) {
    KNX_Access_Table t;
    for (int i = 0; i < 2; ++i) t.KNX_in_Write[static_cast<size_t>(i)] = test::Valid_Knx_Rule(i + 1);
    t.KNX_in_Write[0].DPT = "9.001";
    ASSERT_TRUE(Save_Table(KNX_SetAccess_File(), path, t).empty());
    // The file now holds rule 2 first and rule 1 second with no type, while the side record still
    // gives row 1 the type 9.001. The load sets that type aside with one warning instead of
    // attaching it to the wrong rule.
    std::swap(t.KNX_in_Write[0], t.KNX_in_Write[1]);
    t.KNX_in_Write[1].DPT.clear();
    ASSERT_TRUE(Write_File_Atomic(path, Table_To_Xml(KNX_SetAccess_File(), t)).empty());
    const std::vector<Problem> said = s.Load(path, dir.Path());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].kind, Problem_Kind::Warning);
    EXPECT_FALSE(s.Damaged());
    EXPECT_EQ(Grid().Cell(Dpt, 1), "");
    EXPECT_EQ(Grid().Cell(Dpt, 2), "");
}

TEST_F(KnxSession, TheSaveChecksAndTheSave) {
    Load_Rules(3);
    EXPECT_FALSE(s.First_Fault());
    EXPECT_TRUE(s.Save_Questions().empty());
    // Row 2 loses its key: rows 2 and 3 would be dropped.
    ASSERT_TRUE(s.Edits(0).Set_Cell(Source, 2, ""));
    const std::vector<Edit_Session::Question> asks = s.Save_Questions();
    ASSERT_EQ(asks.size(), 1u);
    EXPECT_EQ(asks[0].list, 0);
    EXPECT_EQ(asks[0].col, Source);
    EXPECT_EQ(asks[0].row, 2);
    EXPECT_EQ(asks[0].text.rfind("Row 2", 0), 0u) << asks[0].text;
    Stack().undo();
    s.Edits(0).Set_Cell(Enable, 3, "Y");
    // The lowercase "urgent" is accepted into the cell, but First_Fault reports it. Spot_Of maps
    // that fault back to list 0, row 3.
    ASSERT_TRUE(s.Edits(0).Set_Cell(Priority, 3, "urgent"));  // the rules want it spelt as the list does
    const std::optional<Problem> f = s.First_Fault();
    ASSERT_TRUE(f);
    EXPECT_EQ(s.Spot_Of(*f).list, 0);
    EXPECT_EQ(s.Spot_Of(*f).row, 3);
    ASSERT_TRUE(s.Edits(0).Set_Cell(Priority, 3, "Urgent"));
    EXPECT_FALSE(s.First_Fault());

    // A save that fails keeps the changes; one that succeeds is the new
    // clean state.
    ASSERT_TRUE(s.Has_Changes());
    // Saving into a missing folder fails, and the session keeps its changes.
    EXPECT_FALSE(s.Save(dir / "missing/KNX_SetAccess.xml").empty());
    EXPECT_TRUE(s.Has_Changes());
    EXPECT_EQ(test::English(s.Save(path)), "");
    EXPECT_FALSE(s.Has_Changes());
    // A fresh session reading the saved file must see the same data cells.
    Edit_Session again(KNX_SetAccess_Table(), test::English_Texts(), dir.Path());
    ASSERT_TRUE(again.Load(path, dir.Path()).empty());
    EXPECT_EQ(Data(again.Grid(0)), Data(Grid()));
}

TEST_F(KnxSession, ADamagedFileIsNeverReplacedWithoutAQuestion) {
    // The file's tags are never closed, so loading it reports problems and marks the session
    // damaged.
    const std::string damaged = dir.Write("KNX_SetAccess.xml", "<KNX_SetAccess><KNX_in_Write>");
    EXPECT_FALSE(s.Load(damaged, dir.Path()).empty());
    EXPECT_TRUE(s.Damaged());
    const std::vector<Edit_Session::Question> asks = s.Save_Questions();
    ASSERT_EQ(asks.size(), 1u);
    // A list of -1 ties the question to the whole file, not to a grid.
    EXPECT_EQ(asks[0].list, -1);
    EXPECT_EQ(asks[0].text, test::English_Texts()[added_text::Replace_Damaged_File]);
    EXPECT_EQ(test::English(s.Save(damaged)), "");
    EXPECT_FALSE(s.Damaged());
    EXPECT_TRUE(s.Save_Questions().empty());
}

TEST(EditSession, AStepChangingARowsRulesUndoesTheRuleToo) {
    test::TempDir dir;
    Edit_Session s(OPC_UA_Server_Table_Access(), test::English_Texts(), dir.Path());
    // Loading a file that does not exist returns no problems and leaves the reset grid.
    ASSERT_TRUE(s.Load(dir / "none.xml", dir.Path()).empty());
    Table_Model& g = s.Grid(0);
    const std::vector<std::string> reset = Data(g);
    // Choosing a type sets the length, which a fixed type locks.
    ASSERT_TRUE(s.Edits(0).Set_Cell(OPC_UA_Col_Type, 1, "Int32"));
    EXPECT_EQ(g.Cell(OPC_UA_Col_Length, 1), "4");
    EXPECT_TRUE(s.Edits(0).Locked(OPC_UA_Col_Length, 1));
    // A paste over the locked length keeps it; the free name is pasted.
    EXPECT_FALSE(s.Edits(0).Paste_Block({OPC_UA_Col_Length, 5}, 1, {{"9", "level"}}));
    EXPECT_EQ(g.Cell(OPC_UA_Col_Length, 1), "4");
    EXPECT_EQ(g.Cell(5, 1), "level");
    s.Undo_Stack()->undo();
    s.Undo_Stack()->undo();
    EXPECT_EQ(Data(g), reset);

    // What runs after a pasted row belongs to the paste's step.
    int seen = 0;
    // The hook runs once per pasted row. Its change to column 7 joins the paste's step and is
    // undone with it.
    s.After_Paste_Row = [&](int, Table_Model& t, int row) {
        ++seen;
        t.Set_Cell(7, row, "after");
    };
    std::vector<std::string> copied;
    std::vector<std::vector<std::string>> more;
    std::vector<bool> flags;
    ASSERT_TRUE(s.Edits(0).Set_Cell(5, 2, "copied"));
    s.Copy_Rows(0, {2}, copied, more, flags);
    const std::vector<std::string> before = Data(g);
    s.Paste_Rows(0, 3, copied, more, flags, "Paste Row");
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(g.Cell(5, 3), "copied");
    EXPECT_EQ(g.Cell(7, 3), "after");
    s.Undo_Stack()->undo();
    EXPECT_EQ(Data(g), before);
}

TEST(EditSession, EnabledRowsAreNumberedAfterEveryChange) {
    test::TempDir dir;
    Edit_Session s(SNMP_Trap_Table_Access(), test::English_Texts(), dir.Path());
    ASSERT_TRUE(s.Load(dir / "none.xml", dir.Path()).empty());
    int list = -1;
    for (int i = 0; i < s.List_Count(); ++i)
        if (s.Table().List(i).number_enabled_rows) list = i;
    ASSERT_GE(list, 0);
    const int enable = s.Table().List(list).enable_col;
    Table_Model& g = s.Grid(list);
    // These calls are not asserted because a row may already hold "N", and Set_Cell returns false
    // for an unchanged value.
    for (int r = 1; r <= 3; ++r) s.Edits(list).Set_Cell(enable, r, "N");
    ASSERT_TRUE(s.Edits(list).Set_Cell(enable, 3, "Y"));
    // Column 0 numbers only the enabled rows, in grid order. Enabling row 1 renumbers row 3 from 1
    // to 2, and undo restores the old numbering.
    EXPECT_EQ(g.Cell(0, 3), "1");
    EXPECT_EQ(g.Cell(0, 1), "");
    ASSERT_TRUE(s.Edits(list).Set_Cell(enable, 1, "Y"));
    EXPECT_EQ(g.Cell(0, 1), "1");
    EXPECT_EQ(g.Cell(0, 3), "2");
    s.Undo_Stack()->undo();
    EXPECT_EQ(g.Cell(0, 3), "1");
}

class S7Session : public ::testing::Test {
protected:
    test::TempDir dir;
    std::string path = dir / "S7_Protocol.xml";
    // Grid 0 is the read list and grid 1 the write list. The test never writes the file, so
    // loading it gives empty grids.
    Edit_Session s{S7_Protocol_Table(), test::English_Texts(), dir.Path()};
};

TEST_F(S7Session, ASnapshotComesBackAsUnsavedEditsOverTheFile) {
    ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    const std::vector<std::string> read0 = Data(s.Grid(0)), write0 = Data(s.Grid(1));
    ASSERT_TRUE(s.Edits(0).Set_Cell(1, 1, "DB1.DBW0"));
    ASSERT_TRUE(s.Edits(1).Set_Cell(1, 4, "DB2.DBW8"));
    s.Set_Current_List(1);
    s.Grid(0).Col = 2;
    s.Grid(0).Row = 7;
    s.Grid(1).Col = 1;
    s.Grid(1).Row = 4;
    // The snapshot records the current list as its page and keeps each list's cursor along with
    // its cells.
    const Grid_Snapshot snap = s.Snapshot();
    EXPECT_EQ(snap.page, 1);
    EXPECT_EQ(snap.lists[1].row, 4);

    // A new showing of the saved file, then the edits put back.
    ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    EXPECT_FALSE(s.Has_Changes());
    std::vector<std::vector<int>> places;
    QObject::connect(&s, &Edit_Session::Place_Changed, [&](int list, int col, int row) {
        places.push_back({list, col, row});
    });
    // Restoring emits Place_Changed once per list, with the page shown last. It pushes one undo
    // step under the given name, and that step undoes back to the file.
    ASSERT_TRUE(s.Restore(snap, "Recovered"));
    EXPECT_EQ(s.Snapshot(), snap);
    EXPECT_TRUE(s.Has_Changes());
    // Every list's cell, the page shown last.
    EXPECT_EQ(places, (std::vector<std::vector<int>>{{0, 2, 7}, {1, 1, 4}}));
    // One step back is the file again.
    EXPECT_EQ(s.Undo_Stack()->count(), 1);
    EXPECT_EQ(s.Undo_Stack()->undoText(), QString("Recovered"));
    s.Undo_Stack()->undo();
    EXPECT_EQ(Data(s.Grid(0)), read0);
    EXPECT_EQ(Data(s.Grid(1)), write0);
    EXPECT_FALSE(s.Has_Changes());
    s.Undo_Stack()->redo();
    EXPECT_EQ(s.Grid(0).Cell(1, 1), "DB1.DBW0");
    EXPECT_EQ(s.Grid(1).Cell(1, 4), "DB2.DBW8");
}

TEST_F(S7Session, ASnapshotThatDoesNotFitChangesNothing) {
    ASSERT_TRUE(s.Load(path, dir.Path()).empty());
    const Grid_Snapshot fits = s.Snapshot();
    // Three snapshots that do not fit: one is missing a list, one has a row beyond the grid's
    // capacity, and one has a row that is one cell short. Each must be refused with no step and no
    // change.
    Grid_Snapshot one_list = fits;
    one_list.lists.pop_back();
    Grid_Snapshot past_capacity = fits;
    past_capacity.lists[0].rows.push_back(past_capacity.lists[0].rows.back());
    past_capacity.lists[0].rows.back()[0] = "DB9.DBW0";
    Grid_Snapshot narrow = fits;
    narrow.lists[1].rows[0].pop_back();
    for (const Grid_Snapshot* bad : {&one_list, &past_capacity, &narrow}) {
        EXPECT_FALSE(s.Restore(*bad, "Recovered"));
        EXPECT_EQ(s.Undo_Stack()->count(), 0);
        EXPECT_EQ(s.Snapshot(), fits);
    }
    // The same state again is no edit at all.
    EXPECT_TRUE(s.Restore(fits, "Recovered"));
    EXPECT_FALSE(s.Has_Changes());
}

}  // namespace
