#include "widgets/ui/save_guard.h"

#include "core/messages.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "texts/added_texts.h"

namespace ks {

void Save_Guard::Loaded(const std::string& path) {
    path_ = path;
    loaded_ = Stamp_Of_File(path);
}

bool Save_Guard::Refuse_Read_Only(const App_State& st, Messages& msg) {
    if (!st.Project_Read_Only) return false;
    msg.Error(st.Text(added_text::Read_Only_Refused));
    return true;
}

bool Save_Guard::May_Overwrite(const App_State& st, Messages& msg,
                               const std::function<void()>& reload) const {
    // Compared by content: a copy saving the same bytes, or a touch, changes
    // nothing that this dialog would overwrite; nor does a file gone since
    // (the save then says why it cannot write there, or writes it anew).
    if (path_.empty()) return true;
    const File_Stamp now = Stamp_Of_File(path_);
    if (!now.exists || now == loaded_) return true;
    switch (msg.Choose(
        Fill_Percent_D(st.Text(added_text::File_Changed_On_Disk), {From_Path(To_Path(path_).filename())}),
        st.Text(added_text::Overwrite_File), st.Text(added_text::Reload_File))) {
        case 0:
            return true;
        case 1:
            reload();
            return false;
        default:
            return false;
    }
}

}  // namespace ks
