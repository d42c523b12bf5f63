#include "tables/ui/knx_access_dialog.h"

#include <QInputDialog>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "core/messages.h"
#include "core/text_util.h"
#include "tables/ets_import.h"
#include "tables/s7_table.h"
#include "tables/table_csv.h"
#include "tables/ui/data_map_window.h"
#include "texts/added_texts.h"

namespace ks {

TFKNXAccess::TFKNXAccess(App_State& st, Messages& msg, QWidget* parent)
    : Table_Editor(st, msg, KNX_SetAccess_Table(), Project_File_Id::KNX_SetAccess, parent) {
    Menu().Add_Entry(added_text::Menu_Import_Ets, "Act_Import_Ets", [this](int list) { Import_Ets(list); });
    // The S7 dialog is closed while this one is open: its file is its table.
    Add_Data_Map_Entry(*this, st, {Map_List::KNX}, [this] {
        auto s7 = std::make_shared<const S7_Access_Table>(
            Load_Table(S7_Protocol_File(), st_.Path(Project_File_Id::S7_Protocol)).table);
        return [this, s7] { return Build_Data_Map(*s7, Table_From_Grid()); };
    });
}

std::optional<Group_Choice> TFKNXAccess::Choose_Group(const QString& caption, const std::string& question,
                                                      const Ets_Export& ets) {
    // The main groups and their middle groups the file holds, in order.
    std::set<std::pair<int, int>> groups;
    for (const Ets_Group& g : ets.groups) {
        groups.insert({g.value >> 11, -1});
        groups.insert({g.value >> 11, (g.value >> 8) & 7});
    }
    QStringList items;
    for (const auto& [main, middle] : groups)
        items << (middle < 0 ? QString::number(main) : QString::number(main) + '/' + QString::number(middle));
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(this, caption, QString::fromStdString(question), items, 0, false, &ok);
    if (!ok) return std::nullopt;
    return Parse_Group_Choice(chosen.toStdString());
}

void TFKNXAccess::Import_Ets(int list) {
    if (!Commit_Edits()) return;
    const QString caption = Tx(st_, added_text::Menu_Import_Ets).remove(QStringLiteral("..."));
    const std::string path = Menu().Choose_File(false, caption, Tx(st_, added_text::Ets_Files));
    if (path.empty()) return;
    const std::optional<std::string> bytes = Menu().Read_Chosen(path);
    if (!bytes) return;
    // Every group is read: a file larger than the table's free rows is
    // offered a part of it below.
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
    const int free_rows = grid.Data_Rows() - Last_Row_In_Use(grid);
    Ets_Rules rules = KNX_Rules_From_Ets(ets, "", "Y", &grid, free_rows + 1);
    if (rules.new_groups > free_rows) {
        // More than fit: one main or middle group of the file is taken.
        const std::optional<Group_Choice> choice =
            Choose_Group(caption,
                         Fill_Percent_D(st_.Text(added_text::Ets_Too_Many),
                                        {std::to_string(rules.new_groups), std::to_string(free_rows)}),
                         ets);
        if (!choice) return;
        Keep_Only(ets, {*choice});
        rules = KNX_Rules_From_Ets(ets, "", "Y", &grid);
    }
    // Every group address is already in the table: nothing to import.
    if (rules.rows.cells.empty() && rules.doubles > 0) {
        msg_.Info(Ets_Summary(0, ets, rules.cut, st_.Text_Table, rules.doubles));
        return;
    }
    Import_Options options;
    options.mode = Import_Mode::Append;
    options.key_required = false;
    options.validate = false;
    if (!Menu().Import_Rows(list, rules.rows, options, caption.trimmed())) return;
    msg_.Info(Ets_Summary(static_cast<int>(rules.rows.cells.size()), ets, rules.cut, st_.Text_Table,
                          rules.doubles) +
              "\n" + st_.Text(added_text::Ets_Complete));
}

std::string TFKNXAccess::Warnings_Question() const {
    // The other table plays no part in a repeated row.
    return Duplicates_Question(Build_Data_Map(S7_Access_Table(), Table_From_Grid()), {Map_List::KNX},
                               st_.Text_Table);
}

}  // namespace ks
