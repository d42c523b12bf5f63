#pragma once
// The KNX access dialog: the KNX rules of the open project in one 1024-row
// grid, over KNX_SetAccess.xml.
#include <optional>
#include <string>

#include "tables/ets_import.h"
#include "tables/knx_table.h"
#include "tables/ui/table_editor.h"

namespace ks {

class TFKNXAccess : public Table_Editor {
    Q_OBJECT
public:
    TFKNXAccess(App_State& st, Messages& msg, QWidget* parent = nullptr);

    // The list as the grid holds it.
    KNX_Access_Table Table_From_Grid() const { return KNX_SetAccess_Table().From_Grids(Grids()); }

    // The grid menu's "Import ETS group addresses...": one rule per group
    // address of a chosen ETS export, after the last filled row, source
    // address and position left for the engineer (OK's validation shows
    // them); a summary of what was added, skipped and cut.
    // An export with more new group addresses than the table's free rows
    // asks which one main or middle group to take (the file's groups offered
    // in a list); the rest is left out and counted in the summary.
    void Import_Ets(int list);

protected:
    // Rules that repeat another's destination and service.
    std::string Warnings_Question() const override;

private:
    std::optional<Group_Choice> Choose_Group(const QString& caption, const std::string& question,
                                             const Ets_Export& ets);
};

}  // namespace ks
