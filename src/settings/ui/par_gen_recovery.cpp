// The settings dialog's part in keeping unsaved edits: its state is the
// settings file it would save, the field holding the focus and the place the
// panels are scrolled to.
#include <QScrollBar>

#include "core/text_util.h"
#include "session/app_state.h"
#include "settings/ui/par_gen_dialog.h"

namespace ks {

Recovery_State TFParGen::Recovery_Snapshot() const {
    Recovery_State s;
    s.document = ParGen_To_Xml(Settings_From_Controls());
    if (const QWidget* f = focusWidget()) s.focus = f->objectName().toStdString();
    s.page = CPG->verticalScrollBar()->value();
    return s;
}

void TFParGen::Restore_Recovered(const Recovery_State& s) {
    // The settings shown become unsaved edits: shown_ stays the file's, so
    // Cancel and Esc return to it.
    Settings_To_Controls(Load_ParGen_From_String(s.document).settings);
    Move_GroupBoxs();
    CPG->verticalScrollBar()->setValue(s.page);
    if (auto* f = findChild<QWidget*>(QString::fromStdString(s.focus)); f && f->isEnabled())
        f->setFocus(Qt::OtherFocusReason);
}

void TFParGen::Watch_Changes() {
    const auto changed = [this] { recovery_->Changed(Settings_From_Controls() != shown_); };
    for (QLineEdit* e : findChildren<QLineEdit*>()) connect(e, &QLineEdit::textChanged, this, changed);
    for (QCheckBox* c : findChildren<QCheckBox*>()) connect(c, &QCheckBox::toggled, this, changed);
    connect(CB_KNX_Type, &QComboBox::currentIndexChanged, this, changed);
}

void TFParGen::Open_Recovery() {
    const std::string file = st_.Path(Project_File_Id::ParGen);
    recovery_->Open(
        file.empty() ? std::string() : Recovery_Path(st_.Project_Path, ParGen_File_Name), file,
        [](const Recovery_State& s) {
            return s.grids.empty() && !s.document.empty() &&
                   Load_ParGen_From_String(s.document).problems.empty();
        },
        [this](const Recovery_State& s) { Restore_Recovered(s); },
        [this] { return Settings_From_Controls() != shown_; });
}

}  // namespace ks
