// The table editor's part in keeping unsaved edits: what its state is, and
// how a recovered state comes back as one undo step, so that undo returns to
// the file as it was loaded.
#include "core/text_util.h"
#include "project/app_state.h"
#include "tables/ui/table_editor.h"
#include "texts/added_texts.h"

namespace ks {

Recovery_State Table_Editor::Recovery_Snapshot() const {
    Recovery_State s;
    s.page = Shown_List();
    s.grids.reserve(grids_.size());
    for (size_t i = 0; i < grids_.size(); ++i) {
        Recovery_Grid g = Grid_State(grids_[i]);
        g.col = views_[i]->Current_Col();
        g.row = views_[i]->Current_Row();
        s.grids.push_back(std::move(g));
    }
    return s;
}

bool Table_Editor::Recovery_Fits(const Recovery_State& s) const {
    if (s.grids.size() != grids_.size() || !s.document.empty()) return false;
    for (size_t i = 0; i < grids_.size(); ++i)
        if (!Same_Shape(s.grids[i], grids_[i])) return false;
    return true;
}

void Table_Editor::Restore_Recovered(const Recovery_State& s) {
    // One step for every list: undone at once, back to the loaded file.
    undo_->beginMacro(Tx(st_, added_text::Recovery_Undo));
    for (size_t i = 0; i < views_.size(); ++i) {
        const Recovery_Grid& g = s.grids[i];
        views_[i]->Grid_Model()->Change(Tx(st_, added_text::Recovery_Undo), 1, g.rows,
                                        [&g](Table_Model& t) { Restore_Grid(g, t); });
    }
    undo_->endMacro();
    for (size_t i = 0; i < views_.size(); ++i) {
        const Recovery_Grid& g = s.grids[i];
        if (g.row >= 1 && g.row <= g.rows && g.col >= 1 && g.col <= g.cols)
            views_[i]->Set_Current(g.col, g.row);
    }
    if (tabs_ && s.page >= 0 && s.page < table_.List_Count()) tabs_->setCurrentIndex(s.page);
    Shown_Grid()->setFocus(Qt::OtherFocusReason);
}

void Table_Editor::Open_Recovery() {
    const std::string file = st_.Path(file_);
    recovery_->Open(
        file.empty() ? std::string() : Recovery_Path(st_.Project_Path, table_.File_Name()), file,
        [this](const Recovery_State& s) { return Recovery_Fits(s); },
        [this](const Recovery_State& s) { Restore_Recovered(s); }, [this] { return Has_Changes(); });
}

}  // namespace ks
