#pragma once
// One showing of a table's editor, without a window: the grids (one per
// list) and their edits, the undo stack, whether anything changed since the
// file was loaded or saved, and the verdicts the dialog turns into messages
// and questions (the row commands, a paste of rows, an import, the checks
// before a save). The dialog shows the grids and asks; every decision is
// here.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tables/edit/grid_edits.h"
#include "tables/grid_snapshot.h"
#include "tables/table_access.h"
#include "tables/table_csv.h"

class QUndoStack;

namespace ks {

class Edit_Session : public QObject {
    Q_OBJECT
public:
    // `texts` give the header texts, the questions and the undo-step names;
    // the grids get the capacities of the project at `project_path`.
    Edit_Session(const Table_Access& table, const Text_List& texts, const std::string& project_path,
                 QObject* parent = nullptr);
    ~Edit_Session() override;

    const Table_Access& Table() const { return table_; }
    int List_Count() const { return table_.List_Count(); }
    // The grids never move: views keep references to them.
    std::vector<Table_Model>& Grids() { return grids_; }
    const std::vector<Table_Model>& Grids() const { return grids_; }
    Table_Model& Grid(int list) { return grids_[static_cast<size_t>(list)]; }
    Grid_Edits& Edits(int list) { return *edits_[static_cast<size_t>(list)]; }
    QUndoStack* Undo_Stack() const { return undo_; }

    // The page shown; its grid's current cell is the grid's Col and Row.
    int Current_List() const { return current_; }
    void Set_Current_List(int list);

    // Headers (row 0 of each grid) and header hints in the texts' language.
    void Apply_Texts();
    const std::vector<std::string>& Hints(int list) const { return hints_[static_cast<size_t>(list)]; }

    // Fills the grids from the file for the project at `project_path`: each
    // grid gets its capacity anew (and the items that follow a size), every
    // row is rewritten, the undo stack and the copied rows are forgotten.
    // None, or why the file is damaged: the grids then hold the rows read.
    std::vector<Problem> Load(const std::string& path, const std::string& project_path);
    // The last load found the file damaged and no save has replaced it.
    bool Damaged() const { return damaged_; }
    // Whether the grids differ from what was loaded or last saved: the undo
    // stack is not at its clean state.
    bool Has_Changes() const;
    // Forgets every undo step (the grids stay as they are).
    void Forget_Steps();

    // Before a save: the first rule the grids break, if any.
    std::optional<Problem> First_Fault() const;
    // Where a problem of the table lies in the grids.
    Grid_Spot Spot_Of(const Problem& p) const { return Grid_Spot_Of(table_, p.place); }
    // Then what to ask, in order, each at its place (list -1: none): rows
    // after an empty key that a save would drop, a damaged file replaced.
    struct Question {
        int list = -1;
        int col = 0;
        int row = 0;
        std::string text;
    };
    std::vector<Question> Save_Questions() const;
    // Writes the grids to `path`, atomically. None (and no change left), or
    // why not: the file and the grids then stay as they were.
    std::vector<Problem> Save(const std::string& path);

    // The row commands on list `list`, one undo step each named `name`.
    // The question before deleting `rows`.
    std::string Delete_Question(int list, const std::vector<int>& rows) const;
    void Delete_Rows(int list, const std::vector<int>& rows, const QString& name);
    // The question before inserting `count` rows, when one of the last
    // rows, which drop out, is in use; else empty.
    std::string Insert_Question(int list, int count) const;
    void Insert_Rows(int list, int row, int count, const QString& name);
    // Copies `rows` into the copied row (the first), `more` (the others) and
    // the check flags; a paste into this list may then go ahead.
    void Copy_Rows(int list, const std::vector<int>& rows, std::vector<std::string>& copied_row,
                   std::vector<std::vector<std::string>>& more, std::vector<bool>& check_flags);
    // Whether the copied rows came from this list in this showing.
    bool Copied_Flag(int list) const { return copied_[static_cast<size_t>(list)]; }
    // What a paste of the copied rows at `row` would do; Paste_Refusal_Text
    // tells a refusal.
    Paste_Verdict Paste_Rows_Verdict(int list, int row, size_t copied_columns, size_t more_rows) const;
    // Pastes them (after the verdict allowed it); every pasted row then
    // passes After_Paste_Row, in the same undo step.
    void Paste_Rows(int list, int row, const std::vector<std::string>& copied_row,
                    const std::vector<std::vector<std::string>>& more, const std::vector<bool>& check_flags,
                    const QString& name);
    std::function<void(int list, Table_Model& grid, int row)> After_Paste_Row;

    // Puts imported rows into list `list` as one undo step, or changes
    // nothing and lists every fault.
    Import_Result Import_Rows(int list, const Incoming_Rows& rows, const Import_Options& options,
                              const QString& name);

    // The whole state: every list's cells and current cell, the page shown.
    Grid_Snapshot Snapshot() const;
    // Puts a snapshot back as unsaved edits over what is loaded: one undo
    // step named `name` (none when nothing differs), whose undo returns to
    // the loaded file; every list's current cell and the page shown follow
    // (Place_Changed, the page shown last). False (nothing changed) when it
    // does not fit these grids.
    bool Restore(const Grid_Snapshot& snapshot, const QString& name);

signals:
    // Make this cell of this list current (a restore's places).
    void Place_Changed(int list, int col, int row);

private:
    const Table_Access& table_;
    const Text_List& texts_;
    std::vector<Table_Model> grids_;
    std::vector<std::unique_ptr<Grid_Edits>> edits_;
    std::vector<std::vector<std::string>> hints_;
    std::vector<bool> copied_;
    QUndoStack* undo_;
    int current_ = 0;
    bool damaged_ = false;
};

}  // namespace ks
