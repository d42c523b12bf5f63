#pragma once
// The edits of one grid, without a widget: every change the user makes to
// a list's table goes through Change, which records the cells it changed as
// one undo step and tells the models that show the table. The user's
// actions (a typed cell, a pasted or cleared block, the row commands, an
// import) are built on it here, so they can be driven and checked without a
// window.
#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tables/grid_clipboard.h"
#include "tables/table_model.h"

class QUndoStack;

namespace ks {

class Text_List;

// The rules of cells that depend on the rest of their row: `set` runs
// after the user set a cell (and may set others of the row), `locked`
// refuses editing.
struct Row_Rules {
    void (*set)(Table_Model&, int col, int row) = nullptr;
    bool (*locked)(const Table_Model&, int col, int row) = nullptr;
    explicit operator bool() const { return set || locked; }
};

// After a block of cells changed at once (a paste, Delete), rows
// first..last of `t` keep the rules that typing keeps: a cell locked before
// and after keeps its value, and each changed cell acts as if typed, but
// what was pasted into a free cell stays.
void Apply_Row_Rules(const Row_Rules& rules, const Table_Model& before, Table_Model& t, int first, int last);

class Grid_Edits : public QObject {
    Q_OBJECT
public:
    // The undo-step names come from `texts`, read at each step, so they
    // follow a change of language.
    Grid_Edits(Table_Model& table, const Text_List& texts, QObject* parent = nullptr);

    Table_Model& Table() { return table_; }
    const Table_Model& Table() const { return table_; }

    // Without a stack the changes are made and shown, but not undoable.
    void Set_Undo_Stack(QUndoStack* stack) { undo_ = stack; }
    QUndoStack* Undo_Stack() const { return undo_; }

    void Set_Row_Rules(Row_Rules rules) { rules_ = rules; }
    const Row_Rules& Rules() const { return rules_; }
    // Whether the rules refuse editing the cell.
    bool Locked(int col, int row) const { return rules_.locked && rules_.locked(table_, col, row); }
    // With an Enable column given, column 0 numbers the enabled rows only
    // (Index_Row_Build) and follows every change.
    void Set_Row_Numbering(int enable_col) { numbered_by_ = enable_col; }
    int Numbered_By() const { return numbered_by_; }

    // The one way a change is made: `change` may alter data rows
    // first..last; the cells it changed become one undo step named `name`
    // and the models follow. False when nothing changed (no step then).
    bool Change(const QString& name, int first, int last, const std::function<void(Table_Model&)>& change);
    // Writes a recorded step's cells back (undo) or again (redo).
    void Apply(const std::vector<Cell_Change>& changes, bool undo);

    // A typed (or chosen) text, as the cell's rules take it; one step named
    // after the cell. An unchanged text makes no step.
    bool Set_Cell(int col, int row, std::string text);
    // Flips a yes/no cell between "Y" and "N"; an empty cell becomes "Y".
    bool Toggle_Check(int col, int row);
    // A block pasted with its top-left cell at (cols[0], row), all of it or,
    // when a column refuses a cell, none of it: that first refusal.
    Cell_Refusal Paste_Block(const std::vector<int>& cols, int row, const Cell_Block& block);
    // The given (column, row) data cells become empty.
    bool Clear_Cells(const std::vector<std::pair<int, int>>& cells);
    // The row commands, one step each named `name`: `rows` go (the rows
    // below move up, freed rows at the bottom come enabled), or `count`
    // freed rows come in at `row` (enabled when `enable` says so) and the
    // last rows drop out.
    bool Delete_Rows(const std::vector<int>& rows, const QString& name);
    bool Insert_Rows(int row, int count, bool enable, const QString& name);

    // Column 0 numbered anew when it counts the enabled rows.
    void Renumber();

signals:
    // Cells of rows first..last, columns first_col..last_col changed.
    void Cells_Changed(int first_row, int last_row, int first_col, int last_col);
    // Column 0 was numbered anew.
    void Numbers_Changed();
    // An undo or redo changed cells: the first of them, to be shown.
    void Cells_Restored(int col, int row);

private:
    // " cell" or " cells" after a count, for the undo steps' names.
    const std::string& Cells_Word(size_t count) const;
    Table_Model& table_;
    const Text_List& texts_;
    QUndoStack* undo_ = nullptr;
    Row_Rules rules_;
    int numbered_by_ = 0;
};

}  // namespace ks
