#pragma once
// The ETS import window: the group addresses of an export as a tree of main
// and middle groups with check boxes and counts, each address with its name
// and datapoint type, a search, and how many are checked against the KNX
// table's free rows. Import takes the checked addresses only; the choice is
// the one `import-ets --only` makes, and goes through the same selection.
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <vector>

#include "tables/ets_import.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

class Table_Model;

class Ets_Import_Window : public Ks_Dialog {
    Q_OBJECT
public:
    // `grid` is the KNX list's grid: its destination addresses are shown
    // but not offered again. `free_rows`: the rows after its last filled
    // one. Every new address starts checked when they all fit, none when
    // they do not.
    Ets_Import_Window(App_State& st, Messages& msg, const Ets_Export& ets, const Table_Model& grid,
                      int free_rows, QWidget* parent = nullptr);

    void Set_Lang() override;

    // The checked addresses as the choices Keep_Only takes (what the
    // table already holds rides along, to be counted as such).
    std::vector<Group_Choice> Choices() const;
    // Checked addresses (each a new rule).
    int Selected() const;

    QTreeWidget* Tree() const { return tree_; }
    QLineEdit* Search() const { return search_; }
    QLabel* Count() const { return count_; }
    // The item of a main group ("1"), middle group ("1/2") or address (as
    // the export writes it), or null.
    QTreeWidgetItem* Item(const QString& address) const;

private:
    void Fill();
    // A check box the user changed: a group passes its state to the shown
    // addresses below it; the groups above follow.
    void Item_Changed(QTreeWidgetItem* item, int column);
    void Update_Groups();
    void Filter(const QString& text);
    void Update_Count();
    static int Group_Of(const QTreeWidgetItem* item);

    const Ets_Export& ets_;
    std::vector<Ets_Main_Group> tree_groups_;
    std::vector<Ets_Group_State> states_;
    int free_rows_;
    QLineEdit* search_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* count_ = nullptr;
    bool updating_ = false;
};

}  // namespace ks
