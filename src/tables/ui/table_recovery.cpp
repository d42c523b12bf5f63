// The table editor's part in keeping unsaved edits: what its state is, and
// how a recovered state comes back as one undo step, so that undo returns to
// the file as it was loaded. The recovery file's grids and the edit
// session's snapshot meet in tables/recovery_grid.h.
#include "core/text_util.h"
#include "session/app_state.h"
#include "tables/recovery_grid.h"
#include "tables/ui/table_editor.h"
#include "texts/added_texts.h"

namespace ks {

Recovery_State Table_Editor::Recovery_Snapshot() const {
    Recovery_State s;
    if (session_) Put_Snapshot(session_->Snapshot(), s);
    return s;
}

bool Table_Editor::Recovery_Fits(const Recovery_State& s) const {
    return session_ && ks::Recovery_Fits(s, session_->Grids());
}

void Table_Editor::Restore_Recovered(const Recovery_State& s) {
    // One step for every list: undone at once, back to the loaded file. The
    // session makes every list's current cell and the page follow.
    if (!session_ || !session_->Restore(Snapshot_Of(s), Tx(st_, added_text::Recovery_Undo))) return;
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
