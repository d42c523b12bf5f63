#include "tables/edit/edit_session.h"

#include <QSignalBlocker>
#include <QUndoStack>
#include <algorithm>

#include "core/text_util.h"
#include "platform/decimal_separator.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"

namespace ks {

namespace {

std::string Question_Text(const std::string& text, Question_Form form, int row) {
    return form == Question_Form::Percent_D ? Fill_Percent_D(text, {std::to_string(row)})
                                            : text + std::to_string(row);
}

}  // namespace

Edit_Session::Edit_Session(const Table_Access& table, const Text_List& texts, const std::string& project_path,
                           QObject* parent)
    : QObject(parent),
      table_(table),
      texts_(texts),
      grids_(Make_Grids(table, project_path)),
      hints_(grids_.size()),
      copied_(grids_.size(), false),
      undo_(new QUndoStack(this)) {
    for (int i = 0; i < List_Count(); ++i) {
        const List_Info& info = table_.List(i);
        auto& e = edits_.emplace_back(std::make_unique<Grid_Edits>(Grid(i), texts_));
        e->Set_Undo_Stack(undo_);
        e->Set_Row_Rules({info.cell_set, info.cell_locked});
        if (info.number_enabled_rows) e->Set_Row_Numbering(info.enable_col);
    }
    Apply_Texts();
}

Edit_Session::~Edit_Session() {
    // The steps refer to the edits: they go first. Silently: whoever
    // listens to the stack (the dialog's recovery file) may be gone already,
    // as the dialog deletes its children in their order.
    const QSignalBlocker quiet(undo_);
    undo_->clear();
}

void Edit_Session::Set_Current_List(int list) {
    if (list >= 0 && list < List_Count()) current_ = list;
}

void Edit_Session::Apply_Texts() {
    for (int i = 0; i < List_Count(); ++i) {
        const List_Info& info = table_.List(i);
        Table_Model& t = Grid(i);
        std::vector<std::string>& hints = hints_[static_cast<size_t>(i)];
        t.Set_Cell(0, 0, texts_[info.look.number_header]);
        hints.clear();
        for (size_t k = 0; k < info.columns.size(); ++k) {
            t.Set_Cell(static_cast<int>(k) + 1, 0, texts_[info.columns[k].look.header]);
            hints.push_back(info.columns[k].look.hint ? texts_[info.columns[k].look.hint] : std::string());
        }
    }
}

std::vector<Problem> Edit_Session::Load(const std::string& path, const std::string& project_path) {
    // A capacity that depends on the project is decided anew at each
    // load, and so are the items that follow a size.
    bool remade = false;
    for (int i = 0; i < List_Count(); ++i) {
        Table_Model& g = Grid(i);
        const int cap = table_.List(i).Capacity(project_path);
        if (g.Data_Rows() == cap) {
            Refresh_Items(table_.List(i), g);
            continue;
        }
        g = Make_Grid(table_.List(i), cap);
        remade = true;
    }
    if (remade) Apply_Texts();
    // Every row of every grid is rewritten: the rows read, the rest reset.
    std::vector<Problem> damage = table_.Load_Grids(path, grids_);
    copied_.assign(copied_.size(), false);
    undo_->clear();
    // What a file of Keystrel's own set aside leaves the table whole.
    damaged_ = std::any_of(damage.begin(), damage.end(),
                           [](const Problem& p) { return p.kind != Problem_Kind::Warning; });
    current_ = 0;
    return damage;
}

bool Edit_Session::Has_Changes() const { return !undo_->isClean(); }

void Edit_Session::Forget_Steps() { undo_->clear(); }

std::optional<Problem> Edit_Session::First_Fault() const {
    std::vector<Problem> faults = table_.Validate_Grids(grids_, Decimal_Separator(), Fault_Mode::First);
    if (faults.empty()) return std::nullopt;
    return std::move(faults.front());
}

std::vector<Edit_Session::Question> Edit_Session::Save_Questions() const {
    std::vector<Question> asks;
    for (int i = 0; i < List_Count(); ++i) {
        const List_Info& info = table_.List(i);
        const Table_Model& grid = grids_[static_cast<size_t>(i)];
        const Dropped_Rows d = Rows_Dropped_By_Save(grid, info.key_col);
        if (d.row == 0) continue;
        // "Row 3 has no PLC Address: it and the 2 rows after it that hold
        // data will not be saved."
        std::string q = texts_[added_text::Last_Row_Dropped_1] + std::to_string(d.row) +
                        texts_[added_text::Has_No] + grid.Cell(info.key_col, 0);
        if (d.rows_after == 0) {
            q += texts_[added_text::Dropped_It];
        } else {
            q += texts_[Grid_Row_In_Use(grid, d.row) ? added_text::Dropped_It_And : added_text::Dropped_The] +
                 std::to_string(d.rows_after) +
                 texts_[d.rows_after == 1 ? added_text::Row_After_Dropped : added_text::Rows_After_Dropped];
        }
        asks.push_back({i, info.key_col, d.row, std::move(q)});
    }
    // What a damaged file held beyond the rows read is not in the grids: it
    // is never replaced without a word.
    if (damaged_) asks.push_back({-1, 0, 0, texts_[added_text::Replace_Damaged_File]});
    return asks;
}

std::vector<Problem> Edit_Session::Save(const std::string& path) {
    std::vector<Problem> problems = table_.Save_Grids(path, grids_);
    if (!problems.empty()) return problems;
    damaged_ = false;
    undo_->setClean();
    return {};
}

std::string Edit_Session::Delete_Question(int list, const std::vector<int>& rows) const {
    const List_Info& info = table_.List(list);
    // One row: the list's own question; several: one question for all.
    if (rows.size() == 1)
        return Question_Text(texts_[info.delete_question], info.question_form, rows.front());
    return texts_[added_text::Delete_Rows_Question] + std::to_string(rows.size());
}

void Edit_Session::Delete_Rows(int list, const std::vector<int>& rows, const QString& name) {
    Edits(list).Delete_Rows(rows, name);
}

std::string Edit_Session::Insert_Question(int list, int count) const {
    // The last rows drop out of the table: never without a word when one
    // holds data.
    const int last = Last_Rows_In_Use(grids_[static_cast<size_t>(list)], count);
    if (last == 0) return {};
    return texts_[added_text::Last_Row_Dropped_1] + std::to_string(last) +
           texts_[added_text::Last_Row_Dropped_2];
}

void Edit_Session::Insert_Rows(int list, int row, int count, const QString& name) {
    Edits(list).Insert_Rows(row, count, table_.List(list).insert_sets_enable, name);
}

void Edit_Session::Copy_Rows(int list, const std::vector<int>& rows, std::vector<std::string>& copied_row,
                             std::vector<std::vector<std::string>>& more, std::vector<bool>& check_flags) {
    Grid_Copy_Rows_Any(Grid(list), rows, copied_row, more, check_flags);
    for (size_t i = 0; i < copied_.size(); ++i) copied_[i] = static_cast<int>(i) == list;
}

Paste_Verdict Edit_Session::Paste_Rows_Verdict(int list, int row, size_t copied_columns,
                                               size_t more_rows) const {
    return Grid_Paste_Verdict(grids_[static_cast<size_t>(list)], row, Copied_Flag(list), copied_columns,
                              more_rows);
}

void Edit_Session::Paste_Rows(int list, int row, const std::vector<std::string>& copied_row,
                              const std::vector<std::vector<std::string>>& more,
                              const std::vector<bool>& check_flags, const QString& name) {
    const int last = row + static_cast<int>(more.size());
    Edits(list).Change(name, row, last, [&](Table_Model& t) {
        Grid_Paste_Rows_Any(t, row, copied_row, more, check_flags);
        if (After_Paste_Row)
            for (int r = row; r <= std::min(last, t.Data_Rows()); ++r) After_Paste_Row(list, t, r);
    });
}

Import_Result Edit_Session::Import_Rows(int list, const Incoming_Rows& rows, const Import_Options& options,
                                        const QString& name) {
    std::vector<Table_Model> all = grids_;
    Import_Result r = Import_Into_Grids(table_, all, list, rows, options, Decimal_Separator());
    if (!r.faults.empty()) return r;
    Edits(list).Change(name, 1, Grid(list).Data_Rows(),
                       [&](Table_Model& t) { t = std::move(all[static_cast<size_t>(list)]); });
    return r;
}

Grid_Snapshot Edit_Session::Snapshot() const { return Snapshot_Of(grids_, current_); }

bool Edit_Session::Restore(const Grid_Snapshot& snapshot, const QString& name) {
    if (!Snapshot_Fits(snapshot, grids_)) return false;
    std::vector<int> differ;
    for (int i = 0; i < List_Count(); ++i) {
        Table_Model restored = Grid(i);
        Write_Snapshot_List(snapshot, i, restored);
        if (!Same_Data(restored, Grid(i))) differ.push_back(i);
    }
    // One step over every list that differs (none: no step, nothing to
    // save); its undo returns to the loaded file.
    if (!differ.empty()) {
        undo_->beginMacro(name);
        for (const int i : differ)
            Edits(i).Change(name, 1, Grid(i).Data_Rows(),
                            [&](Table_Model& t) { Write_Snapshot_List(snapshot, i, t); });
        undo_->endMacro();
    }
    // Every list's current cell, the page shown last.
    Set_Current_List(snapshot.page);
    for (int i = 0; i < List_Count(); ++i) {
        const int list = (current_ + 1 + i) % List_Count();
        Table_Model& t = Grid(list);
        const Grid_Snapshot::List& l = snapshot.lists[static_cast<size_t>(list)];
        t.Col = std::clamp(l.col, 1, std::max(t.Col_Count() - 1, 1));
        t.Row = std::clamp(l.row, 1, std::max(t.Data_Rows(), 1));
        emit Place_Changed(list, t.Col, t.Row);
    }
    return true;
}

}  // namespace ks
