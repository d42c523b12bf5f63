#include "tables/ui/knx_access_dialog.h"

#include "core/messages.h"
#include "tables/ets_import.h"
#include "texts/added_texts.h"

namespace ks {

TFKNXAccess::TFKNXAccess(AppState& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, KNX_SetAccess_Table(), Project_File_Id::KNX_SetAccess,
                   {"FKNXAccess", 1400, 1401, 1402, 1141, 337}, parent) {
    Menu().Add_Entry(added_text::Menu_Import_Ets, "Act_Import_Ets", [this](int list) { Import_Ets(list); });
}

void TFKNXAccess::Import_Ets(int list) {
    if (!Commit_Edits()) return;
    const QString caption = Tx(st_, added_text::Menu_Import_Ets).remove(QStringLiteral("..."));
    const std::string path = Menu().Choose_File(false, caption, Tx(st_, added_text::Csv_Files));
    if (path.empty()) return;
    const std::optional<std::string> bytes = Menu().Read_Chosen(path);
    if (!bytes) return;
    const Ets_Export ets = Read_Ets_Export(*bytes);
    if (ets.no_address_column) {
        msg_.Error(st_.Text(added_text::Ets_Not_An_Export));
        return;
    }
    // The rows land as they are: the engineer completes them in the grid,
    // and OK's validation and its question on rows after an empty source
    // address guard the save.
    const Ets_Rules rules = KNX_Rules_From_Ets(ets, "", "Y");
    Import_Options options;
    options.mode = Import_Mode::Append;
    options.key_required = false;
    options.validate = false;
    if (!Menu().Import_Rows(list, rules.rows, options)) return;
    msg_.Info(Ets_Summary(static_cast<int>(ets.groups.size()), ets, rules.cut, st_.Text_Table) + "\n" +
              st_.Text(added_text::Ets_Complete));
}

} // namespace ks
