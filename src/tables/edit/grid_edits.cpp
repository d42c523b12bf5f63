/*
 * Implements the grid's edit layer. Each user action builds a lambda that alters the table and
 * hands it to Change. Change snapshots the rows, runs the lambda and turns the differences into
 * Cell_Change records. It then signals the changed rectangle, renumbers column 0 when needed and
 * pushes the records as one Cells_Command. Undo and redo come back through Apply, which writes the
 * recorded cells and signals whole rows. When Row_Rules are set, they run inside the lambdas, so a
 * paste or a clear keeps the same row dependencies as typing.
 */
#include "tables/edit/grid_edits.h"

#include <QUndoStack>
#include <algorithm>
#include <optional>

#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

// One user action on one grid: the cells it changed, before and after.
class Cells_Command : public QUndoCommand {
public:
    Cells_Command(Grid_Edits* edits, const QString& name, std::vector<Cell_Change> changes)
        : QUndoCommand(name), edits_(edits), changes_(std::move(changes)) {}

    void undo() override { edits_->Apply(changes_, true); }
    // QUndoStack::push calls redo at once. std::exchange returns false that first time, so cells
    // that Change already altered are not written twice. Every later redo reapplies them.
    void redo() override {
        // The change was made before it was pushed.
        if (std::exchange(pushed_, true)) edits_->Apply(changes_, false);
    }

private:
    Grid_Edits* edits_;
    std::vector<Cell_Change> changes_;
    // Becomes true on the first redo, the one that push makes.
    bool pushed_ = false;
};

}  // namespace

// Works on rows first..last, clamped to the data rows, in three passes. A changed cell that is
// locked both in `before` and now gets its old text back, and each other changed cell is collected
// with its new text. rules.set then runs for each collected cell, as after typing. Last, each
// collected text is written again unless the rules now lock that cell, so a set rule that
// overwrote a pasted cell does not win over the paste.
void Apply_Row_Rules(const Row_Rules& rules, const Table_Model& before, Table_Model& t, int first, int last) {
    if (!rules) return;
    struct Changed {
        int col, row;
        std::string text;
    };
    std::vector<Changed> changed;
    for (int r = std::max(first, 1); r <= std::min(last, t.Data_Rows()); ++r)
        for (int c = 1; c < t.Col_Count(); ++c) {
            if (t.Cell(c, r) == before.Cell(c, r)) continue;
            // A cell counts as locked only if both states lock it, so a cell freed by the same
            // block keeps its new value.
            if (rules.locked && rules.locked(before, c, r) && rules.locked(t, c, r)) {
                t.Set_Cell(c, r, before.Cell(c, r));
                continue;
            }
            changed.push_back({c, r, t.Cell(c, r)});
        }
    if (rules.set)
        for (const Changed& x : changed) rules.set(t, x.col, x.row);
    for (const Changed& x : changed)
        if (!(rules.locked && rules.locked(t, x.col, x.row))) t.Set_Cell(x.col, x.row, x.text);
}

Grid_Edits::Grid_Edits(Table_Model& table, const Text_List& texts, QObject* parent)
    : QObject(parent), table_(table), texts_(texts) {}

bool Grid_Edits::Change(const QString& name, int first, int last,
                        const std::function<void(Table_Model&)>& change) {
    // Row 0 holds the headers and is never part of a step. An empty range (no data rows, or first
    // past last) returns before the lambda runs.
    first = std::max(first, 1);
    last = std::min(last, table_.Data_Rows());
    if (first > last) return false;
    const Rows_Snapshot before(table_, first, last);
    change(table_);
    std::vector<Cell_Change> changes = before.Changes(table_);
    // No records means the lambda changed nothing, so no signal and no undo step follow.
    if (changes.empty()) return false;
    // The row span runs from the first record to the last. One row reports only the columns
    // touched, while several rows report whole rows, columns 0..Col_Count()-1. Example: one edit
    // in column 4 gives c1 = c2 = 4, so with numbered_by_ 2 no renumbering follows.
    const int lo = changes.front().row, hi = changes.back().row;
    int c1 = changes.front().col, c2 = c1;
    for (const Cell_Change& c : changes) c1 = std::min(c1, c.col), c2 = std::max(c2, c.col);
    if (lo != hi) c1 = 0, c2 = table_.Col_Count() - 1;
    emit Cells_Changed(lo, hi, c1, c2);
    // A single row renumbers only when its Enable cell changed.
    if (lo != hi || (numbered_by_ >= c1 && numbered_by_ <= c2)) Renumber();
    // Pushed last, when the table and the models already show the change; see Cells_Command::redo.
    if (undo_) undo_->push(new Cells_Command(this, name, std::move(changes)));
    return true;
}

void Grid_Edits::Apply(const std::vector<Cell_Change>& changes, bool undo) {
    if (changes.empty()) return;
    Apply_Changes(table_, changes, undo);
    // An undone step may span any columns, so whole rows are signalled and column 0 is renumbered.
    // Cells_Restored then points the view at the first recorded cell.
    emit Cells_Changed(changes.front().row, changes.back().row, 0, table_.Col_Count() - 1);
    Renumber();
    emit Cells_Restored(changes.front().col, changes.front().row);
}

bool Grid_Edits::Set_Cell(int col, int row, std::string text) {
    // Column 0 (row numbers), row 0 (headers) and cells past the table are refused.
    if (col < 1 || col >= table_.Col_Count() || row < 1 || row > table_.Data_Rows()) return false;
    // A column may normalise its text on entry. The comparison below uses the stored form, so
    // typing a text that normalises to the current one makes no step.
    if (const auto stored = table_.Column(col).stored) text = stored(text);
    if (table_.Cell(col, row) == text) return false;
    // "Edit of row 3, column Port"
    const QString name = QString::fromStdString(texts_[added_text::Undo_Edit] + std::to_string(row) +
                                                texts_[added_text::Refused_Column] + table_.Cell(col, 0));
    // The set rule runs inside the step, so cells it alters in the same row are undone together
    // with the edit.
    return Change(name, row, row, [&](Table_Model& t) {
        t.Set_Cell(col, row, std::move(text));
        if (rules_.set) rules_.set(t, col, row);
    });
}

bool Grid_Edits::Toggle_Check(int col, int row) {
    if (col < 1 || col >= table_.Col_Count() || row < 1 || row > table_.Data_Rows()) return false;
    // Anything not counted as yes becomes "Y". The flip goes through Set_Cell, so it is an
    // ordinary named step.
    return Set_Cell(col, row, table_.Is_Yes(col, row) ? "N" : "Y");
}

const std::string& Grid_Edits::Cells_Word(size_t count) const {
    return texts_[count == 1 ? added_text::Undo_Cell : added_text::Undo_Cells];
}

Cell_Refusal Grid_Edits::Paste_Block(const std::vector<int>& cols, int row, const Cell_Block& block) {
    if (block.empty()) return {};
    size_t width = 0;
    // The widest row of a ragged block sets the width in the step's name, and the count given to
    // Cells_Word is rows times that width.
    for (const auto& cells : block) width = std::max(width, cells.size());
    const int last_row = row + static_cast<int>(block.size()) - 1;
    // "Paste of 3 x 2 cells"
    const QString name = QString::fromStdString(texts_[added_text::Undo_Paste] +
                                                std::to_string(block.size()) + texts_[added_text::Undo_By] +
                                                std::to_string(width) + Cells_Word(block.size() * width));
    Cell_Refusal refused;
    // The result here is the refusal, not whether a step was made.
    Change(name, row, last_row, [&](Table_Model& t) {
        // The whole table is copied as the rules' `before` only when rules exist, and the rules
        // run only after a paste that nothing refused.
        const std::optional<Table_Model> before = rules_ ? std::optional(t) : std::nullopt;
        refused = Paste_Cells(t, cols, row, block);
        if (!refused && before) Apply_Row_Rules(rules_, *before, t, row, last_row);
    });
    return refused;
}

bool Grid_Edits::Clear_Cells(const std::vector<std::pair<int, int>>& cells) {
    if (cells.empty()) return false;
    // The bounds start reversed, at Data_Rows() and 1, so the loop narrows them to the smallest
    // and largest row named.
    int first = table_.Data_Rows(), last = 1;
    for (const auto& [col, row] : cells) first = std::min(first, row), last = std::max(last, row);
    // "Clear of 4 cells"
    const QString name = QString::fromStdString(texts_[added_text::Undo_Clear] +
                                                std::to_string(cells.size()) + Cells_Word(cells.size()));
    return Change(name, first, last, [&](Table_Model& t) {
        const std::optional<Table_Model> before = rules_ ? std::optional(t) : std::nullopt;
        ks::Clear_Cells(t, cells);
        if (before) Apply_Row_Rules(rules_, *before, t, first, last);
    });
}

bool Grid_Edits::Delete_Rows(const std::vector<int>& rows, const QString& name) {
    if (rows.empty()) return false;
    // The step spans from the topmost deleted row to the last data row, because every row below it
    // moves up.
    return Change(name, *std::min_element(rows.begin(), rows.end()), table_.Data_Rows(),
                  [&](Table_Model& t) { Grid_Delete_Rows_Any(t, rows, true); });
}

bool Grid_Edits::Insert_Rows(int row, int count, bool enable, const QString& name) {
    // Rows from the insertion point down shift, and the last ones drop out, so the step spans down
    // to the last data row.
    return Change(name, row, table_.Data_Rows(),
                  [&](Table_Model& t) { Grid_Insert_Rows_Any(t, row, count, enable); });
}

void Grid_Edits::Renumber() {
    // Zero or less means no Enable column was given, so column 0 is left as it is.
    if (numbered_by_ <= 0) return;
    Index_Row_Build(table_, numbered_by_);
    emit Numbers_Changed();
}

}  // namespace ks
