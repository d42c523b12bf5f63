/*
 * Builds the ETS import dialog: a tree of main groups, middle groups and addresses from the
 * export, where only addresses the table lacks (state New) get a check box. The constructor fills
 * the tree before it connects itemChanged, and Set_Lang then writes the texts and the count. A
 * click on a box goes to Item_Changed, which passes a group's state to the visible addresses below
 * it. Update_Groups then recomputes every group's box and "checked / total" text bottom up, and
 * Update_Count checks the total against the free rows. The `updating_` flag stops the check-state
 * changes these make from re-entering Item_Changed. Choices turns the leaves' states into one flag
 * per group of the export.
 */
#include "tables/ui/ets_import_window.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "core/text_util.h"
#include "session/app_state.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// Col_Address holds the check box and the Group_Role index as well as the address text.
constexpr int Col_Address = 0, Col_Name = 1, Col_Dpt = 2, Col_Selected = 3;
constexpr int Group_Role = Qt::UserRole;  // an address's index into the export's groups; -1 for a group

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The addresses below an item (the item itself when it is one).
template <class F>
void For_Addresses(QTreeWidgetItem* item, const F& f) {
    // Any item without children is passed to `f` as an address; the recursion visits them in tree
    // order.
    if (item->childCount() == 0) return f(item);
    for (int i = 0; i < item->childCount(); ++i) For_Addresses(item->child(i), f);
}

}  // namespace

Ets_Import_Window::Ets_Import_Window(App_State& st, Messages& msg, const Ets_Export& ets,
                                     const Table_Model& grid, int free_rows, QWidget* parent)
    : Ks_Dialog(st, msg, parent),
      ets_(ets),
      tree_groups_(Ets_Group_Tree(ets)),
      states_(Ets_Group_States(ets, &grid)),
      free_rows_(free_rows) {
    setObjectName(QStringLiteral("FEts_Import"));
    auto* body = new QVBoxLayout(Body());
    body->setContentsMargins(16, 8, 16, 4);
    search_ = new QLineEdit(Body());
    search_->setObjectName(QStringLiteral("E_Search"));
    search_->setClearButtonEnabled(true);
    body->addWidget(search_);
    tree_ = new QTreeWidget(Body());
    tree_->setObjectName(QStringLiteral("Tree_Groups"));
    tree_->setColumnCount(4);
    tree_->setUniformRowHeights(true);
    tree_->setAlternatingRowColors(true);
    body->addWidget(tree_, 1);
    count_ = new QLabel(Body());
    count_->setObjectName(QStringLiteral("L_Count"));
    body->addWidget(count_);
    connect(search_, &QLineEdit::textChanged, this, &Ets_Import_Window::Filter);
    connect(Btn_OK, &QPushButton::clicked, this, &QDialog::accept);
    // Filled before itemChanged is connected, so the check states set while filling call no
    // Item_Changed.
    Fill();
    connect(tree_, &QTreeWidget::itemChanged, this, &Ets_Import_Window::Item_Changed);
    // Must follow Fill: it writes the Selected column of the existing addresses and the count
    // label.
    Set_Lang();
    tree_->header()->setSectionResizeMode(Col_Name, QHeaderView::Stretch);
    for (const int c : {Col_Address, Col_Dpt, Col_Selected})
        tree_->header()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    tree_->header()->setStretchLastSection(false);
    resize(760, 560);
    Centre_On_Screen(this);
    search_->setFocus();
}

void Ets_Import_Window::Set_Lang() {
    const QString caption = Tx(st_, added_text::Menu_Import_Ets);
    // The menu caption loses its dots for the title, so "Import..." becomes "Import".
    setWindowTitle(QString(caption).remove(QStringLiteral("...")).trimmed());
    L_SW_Desc->setText(Tx(st_, added_text::Ets_Window_Desc));
    search_->setPlaceholderText(Tx(st_, added_text::Ets_Search));
    tree_->setHeaderLabels({Tx(st_, added_text::Ets_Col_Address), Tx(st_, added_text::Ets_Col_Name),
                            Tx(st_, added_text::Ets_Col_Dpt), Tx(st_, added_text::Ets_Col_Selected)});
    Btn_OK->setText(Tx(st_, added_text::Ets_Import_Button));
    Btn_OK->setToolTip(Tx(st_, added_text::Ets_Import_Hint));
    Btn_Cancel->setText(Tx(st_, added_text::Btn_Cancel_Check));
    Btn_Cancel->setToolTip(Tx(st_, added_text::Ets_Cancel_Hint));
    // Only addresses that are not New get a word here; new ones keep the column empty, and groups
    // get their counts from Update_Groups.
    For_Addresses(tree_->invisibleRootItem(), [&](QTreeWidgetItem* leaf) {
        const Ets_Group_State s = states_[static_cast<size_t>(Group_Of(leaf))];
        if (s != Ets_Group_State::New)
            leaf->setText(Col_Selected, Tx(st_, s == Ets_Group_State::In_Table ? added_text::Ets_In_Table
                                                                               : added_text::Ets_Repeated));
    });
    Update_Count();
}

int Ets_Import_Window::Group_Of(const QTreeWidgetItem* item) {
    return item->data(Col_Address, Group_Role).toInt();
}

void Ets_Import_Window::Fill() {
    int fresh = 0;
    // Each New address adds 1 through the bool.
    for (const Ets_Group_State s : states_) fresh += s == Ets_Group_State::New;
    // All or none: 12 new addresses with 12 free rows start checked; with 10 free rows none do.
    const bool all = fresh <= free_rows_;
    const auto group_item = [](QTreeWidgetItem* parent, const QString& address, const std::string& name) {
        auto* item = new QTreeWidgetItem(parent, {address, Q(name)});
        // -1 tells a group from an address, whose value is its index into the export's groups.
        item->setData(Col_Address, Group_Role, -1);
        // Every group starts checkable; Update_Groups removes the box from those without new
        // addresses below them.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        return item;
    };
    for (const Ets_Main_Group& m : tree_groups_) {
        QTreeWidgetItem* main = group_item(tree_->invisibleRootItem(), QString::number(m.main), m.name);
        for (const Ets_Middle_Group& g : m.middles) {
            QTreeWidgetItem* middle =
                group_item(main, QString::number(m.main) + '/' + QString::number(g.middle), g.name);
            for (const size_t i : g.groups) {
                const Ets_Group& a = ets_.groups[i];
                auto* leaf = new QTreeWidgetItem(middle, {Q(a.address), Q(a.name), Q(a.datapoint_type)});
                leaf->setData(Col_Address, Group_Role, static_cast<int>(i));
                if (states_[i] == Ets_Group_State::New) {
                    leaf->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                    leaf->setCheckState(Col_Address, all ? Qt::Checked : Qt::Unchecked);
                } else {
                    // Shown, so the engineer sees the file whole, but never a new rule.
                    leaf->setFlags(Qt::ItemIsSelectable);
                }
            }
        }
    }
    // Sets each group's box and count from the address states just set.
    Update_Groups();
    // Few main groups: open to their middle groups.
    if (tree_groups_.size() <= 8) tree_->expandToDepth(0);
}

void Ets_Import_Window::Update_Groups() {
    // The setCheckState and setText calls below emit itemChanged; while this flag is set,
    // Item_Changed returns at once.
    updating_ = true;
    // Bottom up: a group is checked when every new address below it is,
    // partly when some are; one without new addresses has no check box.
    std::function<std::pair<int, int>(QTreeWidgetItem*)> update = [&](QTreeWidgetItem* item) {
        if (item->childCount() == 0) {
            // An address already handled counts as neither checked nor part of the total.
            if (!(item->flags() & Qt::ItemIsUserCheckable)) return std::pair{0, 0};
            return std::pair{item->checkState(Col_Address) == Qt::Checked ? 1 : 0, 1};
        }
        int checked = 0, total = 0;
        for (int i = 0; i < item->childCount(); ++i) {
            const auto [c, t] = update(item->child(i));
            checked += c;
            total += t;
        }
        // The invisible root only sums its children; it gets no box and no text.
        if (item == tree_->invisibleRootItem()) return std::pair{checked, total};
        // A group whose addresses all exist loses its box; clearing the CheckStateRole data
        // removes the box drawn.
        if (total == 0) {
            item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
            item->setData(Col_Address, Qt::CheckStateRole, QVariant());
        } else {
            // For example, 3 of 5 new addresses checked gives PartiallyChecked and the text "3 /
            // 5".
            item->setCheckState(Col_Address, checked == 0       ? Qt::Unchecked
                                             : checked == total ? Qt::Checked
                                                                : Qt::PartiallyChecked);
        }
        item->setText(Col_Selected,
                      QString::number(checked) + QStringLiteral(" / ") + QString::number(total));
        return std::pair{checked, total};
    };
    update(tree_->invisibleRootItem());
    updating_ = false;
}

void Ets_Import_Window::Item_Changed(QTreeWidgetItem* item, int column) {
    // The text columns also emit itemChanged (Update_Groups writes Col_Selected), so only box
    // changes in the address column are handled.
    if (updating_ || column != Col_Address) return;
    if (item->childCount() > 0) {
        // A group's box: the addresses the search shows take its state.
        const Qt::CheckState state =
            item->checkState(Col_Address) == Qt::Unchecked ? Qt::Unchecked : Qt::Checked;
        updating_ = true;
        For_Addresses(item, [&](QTreeWidgetItem* leaf) {
            // Addresses the search hides, and those without a box, keep their state.
            if ((leaf->flags() & Qt::ItemIsUserCheckable) && !leaf->isHidden())
                leaf->setCheckState(Col_Address, state);
        });
        updating_ = false;
    }
    // Runs after a single address's box too, so the groups above and the count follow it.
    Update_Groups();
    Update_Count();
}

void Ets_Import_Window::Filter(const QString& text) {
    // An empty text shows every item again; the search ignores case and surrounding spaces.
    const QString t = text.trimmed();
    const auto matches = [&](const QTreeWidgetItem* item) {
        for (const int c : {Col_Address, Col_Name, Col_Dpt})
            if (item->text(c).contains(t, Qt::CaseInsensitive)) return true;
        return false;
    };
    for (int m = 0; m < tree_->topLevelItemCount(); ++m) {
        QTreeWidgetItem* main = tree_->topLevelItem(m);
        bool main_shown = false;
        for (int g = 0; g < main->childCount(); ++g) {
            QTreeWidgetItem* middle = main->child(g);
            // A group's own name shows all its addresses.
            const bool whole = t.isEmpty() || matches(main) || matches(middle);
            bool middle_shown = false;
            for (int a = 0; a < middle->childCount(); ++a) {
                QTreeWidgetItem* leaf = middle->child(a);
                // An address is shown when its group matched or when its own address, name or
                // datapoint type contains the text.
                const bool shown = whole || matches(leaf);
                leaf->setHidden(!shown);
                middle_shown = middle_shown || shown;
            }
            middle->setHidden(!middle_shown);
            // Expansion is only opened for a search, never closed, so clearing the search leaves
            // the tree as opened.
            if (!t.isEmpty() && middle_shown) middle->setExpanded(true);
            main_shown = main_shown || middle_shown;
        }
        main->setHidden(!main_shown);
        if (!t.isEmpty() && main_shown) main->setExpanded(true);
    }
}

int Ets_Import_Window::Selected() const {
    int n = 0;
    For_Addresses(tree_->invisibleRootItem(), [&](QTreeWidgetItem* leaf) {
        // The bool adds 1 for each address with a box that is checked; groups are not visited.
        n += (leaf->flags() & Qt::ItemIsUserCheckable) && leaf->checkState(Col_Address) == Qt::Checked;
    });
    return n;
}

void Ets_Import_Window::Update_Count() {
    const int n = Selected();
    // For example, 11 checked with 10 free rows turns the label red and disables Import.
    const bool too_many = n > free_rows_;
    count_->setText(Q(
        Fill_Percent_D(st_.Text(too_many ? added_text::Ets_Selected_Too_Many : added_text::Ets_Selected_Free),
                       {std::to_string(n), std::to_string(free_rows_)})));
    Set_Text_Colour(count_, too_many ? QColor(176, 0, 0) : Label_Grey());
    // Import needs at least one address and no more than the free rows.
    Btn_OK->setEnabled(n > 0 && !too_many);
}

std::vector<Group_Choice> Ets_Import_Window::Choices() const {
    // A repeated address goes with the first of its value; one the table
    // holds is taken along, to be counted as already there.
    std::map<uint16_t, bool> checked;
    For_Addresses(tree_->invisibleRootItem(), [&](QTreeWidgetItem* leaf) {
        const size_t i = static_cast<size_t>(Group_Of(leaf));
        if (states_[i] == Ets_Group_State::New)
            checked[ets_.groups[i].value] = leaf->checkState(Col_Address) == Qt::Checked;
    });
    // One flag per group of the export, in its order, as Choices_For takes them.
    std::vector<bool> chosen(ets_.groups.size());
    for (size_t i = 0; i < chosen.size(); ++i)
        chosen[i] = states_[i] == Ets_Group_State::In_Table || checked[ets_.groups[i].value];
    return Choices_For(ets_, tree_groups_, chosen);
}

QTreeWidgetItem* Ets_Import_Window::Item(const QString& address) const {
    const QList<QTreeWidgetItem*> found =
        tree_->findItems(address, Qt::MatchExactly | Qt::MatchRecursive, Col_Address);
    return found.isEmpty() ? nullptr : found.front();
}

}  // namespace ks
