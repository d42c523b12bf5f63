#include "tables/ui/knx_access_dialog.h"

#include <QTimer>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/messages.h"
#include "core/text_util.h"
#include "tables/edit/edit_session.h"
#include "tables/edit/grid_item_model.h"
#include "tables/ets_import.h"
#include "tables/s7_table.h"
#include "tables/table_csv.h"
#include "tables/ui/data_map_window.h"
#include "tables/ui/ets_import_window.h"
#include "tables/ui/grid_view.h"
#include "tables/value_path.h"
#include "texts/added_texts.h"

namespace ks {

TFKNXAccess::TFKNXAccess(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, KNX_SetAccess_Table(), Project_File_Id::KNX_SetAccess, parent) {
    Menu().Add_Entry(added_text::Menu_Import_Ets, "Act_Import_Ets", [this](int list) { Import_Ets(list); });
    // The S7 dialog is closed while this one is open: its file is its table.
    Add_Data_Map_Entry(*this, st, {Map_List::KNX}, [this] {
        auto s7 = std::make_shared<const S7_Access_Table>(
            Load_Table(S7_Protocol_File(), st_.Path(Project_File_Id::S7_Protocol)).table);
        return [this, s7] { return Map_Tables{*s7, Table_From_Grid()}; };
    });
}

void TFKNXAccess::setVisible(bool visible) {
    Table_Editor::setVisible(visible);
    // The grid is made at the first showing.
    if (dpt_connected_ || !visible || !Grid(0)) return;
    dpt_connected_ = true;
    static const int dpt_col = KNX_SetAccess_File().lists.front().Column_Of(&KNX_Access_Row::DPT);
    // Asked once the editor has closed, not inside its commit.
    connect(Grid(0)->Grid_Model(), &Grid_Item_Model::Cell_Entered, this, [this](int col, int row) {
        if (col == dpt_col) QTimer::singleShot(0, this, [this, row] { Offer_Dpt_Proposals(row); });
    });
}

void TFKNXAccess::Offer_Dpt_Proposals(int row) {
    const Table_Model& grid = Grid(0)->Table();
    // The S7 dialog is closed while this one is open: its file is its table.
    const Type_Proposal proposal = Propose_From_Type(
        grid, row, Load_Table(S7_Protocol_File(), st_.Path(Project_File_Id::S7_Protocol)).table);
    const std::vector<Cell_Proposal>& proposals = proposal.cells;
    if (proposals.empty()) return;
    std::string cells;
    for (const Cell_Proposal& p : proposals)
        cells += (cells.empty() ? "" : "; ") + Fill_Percent_D(st_.Text(added_text::Dpt_Proposal_Cell),
                                                              {Trim(grid.Cell(p.col, 0)), p.proposed, p.now});
    const std::string type =
        grid.Cell(KNX_SetAccess_File().lists.front().Column_Of(&KNX_Access_Row::DPT), row);
    const std::string question =
        proposal.format
            ? Fill_Percent_D(
                  st_.Text(added_text::Dpt_Proposal_Format_Question),
                  {type, std::to_string(row), cells, st_.Text(Map_List_Caption(proposal.format->s7_list)),
                   std::to_string(proposal.format->s7_row), proposal.format->data_type})
            : Fill_Percent_D(st_.Text(added_text::Dpt_Proposal_Question), {type, std::to_string(row), cells});
    if (!msg_.Confirm(question)) return;
    const QString name = QString::fromStdString(
        Fill_Percent_D(st_.Text(added_text::Dpt_Proposal_Step), {std::to_string(row)}));
    Session()->Edits(0).Change(name, row, row, [&](Table_Model& t) {
        for (const Cell_Proposal& p : proposals) t.Set_Cell(p.col, row, p.proposed);
    });
}

void TFKNXAccess::Import_Ets(int list) {
    if (!Commit_Edits()) return;
    const QString caption = Tx(st_, added_text::Menu_Import_Ets).remove(QStringLiteral("..."));
    const std::string path = Menu().Choose_File(false, caption, Tx(st_, added_text::Ets_Files));
    if (path.empty()) return;
    const std::optional<std::string> bytes = Menu().Read_Chosen(path);
    if (!bytes) return;
    // Every group is read: the window offers the whole file, and a part of
    // it when it is larger than the table's free rows.
    Ets_Export ets = Read_Ets_Export(*bytes, std::numeric_limits<int>::max());
    if (ets.no_address_column) {
        msg_.Error(st_.Text(ets.xml ? added_text::Ets_Not_An_Xml_Export : added_text::Ets_Not_An_Export));
        return;
    }
    // The rows land as they are: the engineer completes them in the grid,
    // and OK's validation and its question on rows after an empty source
    // address guard the save.
    // Group addresses the table already holds as destinations are skipped:
    // the same export imported twice adds nothing the second time.
    const Table_Model& grid = Grid(list)->Table();
    const std::vector<Ets_Group_State> states = Ets_Group_States(ets, &grid);
    const bool fresh = std::find(states.begin(), states.end(), Ets_Group_State::New) != states.end();
    // A file the import refuses (an impossible address, no group at all)
    // is refused as a whole, without a choice.
    if (fresh && ets.faults.empty()) {
        Ets_Import_Window window(st_, msg_, ets, grid, grid.Data_Rows() - Last_Row_In_Use(grid), this);
        if (window.exec() != QDialog::Accepted) return;
        Keep_Only(ets, window.Choices());
    }
    const Ets_Rules rules = KNX_Rules_From_Ets(ets, "", "Y", &grid);
    std::string malformed;
    for (const std::string& line : Malformed_Lines(ets, st_.Text_Table)) malformed += "\n" + line;
    // Every group address is already in the table: nothing to import.
    if (rules.rows.cells.empty() && rules.doubles > 0) {
        msg_.Info(Ets_Summary(0, ets, rules.cut, st_.Text_Table, rules.doubles) + malformed);
        return;
    }
    Import_Options options;
    options.mode = Import_Mode::Append;
    options.key_required = false;
    options.validate = false;
    if (!Menu().Import_Rows(list, rules.rows, options, caption.trimmed())) return;
    msg_.Info(Ets_Summary(static_cast<int>(rules.rows.cells.size()), ets, rules.cut, st_.Text_Table,
                          rules.doubles) +
              malformed + "\n" + st_.Text(added_text::Ets_Complete));
}

}  // namespace ks
