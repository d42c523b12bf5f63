/*
 * Adapts a Grid_Edits table to Qt's table model. Reads go straight to the table, and writes become
 * Set_Cell edits. The model turns Grid_Edits' signals into dataChanged and headerDataChanged, so
 * the view follows every change, undo and redo included. Rows_Changed, Headers_Changed and Reload
 * cover changes made to the table outside Grid_Edits.
 */
#include "tables/edit/grid_item_model.h"

#include <algorithm>

namespace ks {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Grid_Item_Model::Grid_Item_Model(Grid_Edits& edits, QObject* parent)
    : QAbstractTableModel(parent), edits_(edits), colours_(static_cast<size_t>(edits.Table().Col_Count())) {
    // Table rows become model rows one lower, and columns pass through unchanged.
    connect(&edits_, &Grid_Edits::Cells_Changed, this, [this](int r1, int r2, int c1, int c2) {
        emit dataChanged(index(r1 - 1, c1), index(r2 - 1, c2), {Qt::DisplayRole, Qt::EditRole});
    });
    connect(&edits_, &Grid_Edits::Numbers_Changed, this, [this] {
        // A table with no data rows has no vertical header sections to refresh.
        if (Table().Data_Rows() > 0) emit headerDataChanged(Qt::Vertical, 0, Table().Data_Rows() - 1);
    });
    connect(&edits_, &Grid_Edits::Cells_Restored, this, &Grid_Item_Model::Cells_Restored);
}

int Grid_Item_Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Table().Data_Rows();
}

int Grid_Item_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Table().Col_Count();
}

QVariant Grid_Item_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
            // A check box by its state: an untouched one and an "N" alike.
            return Q(Table().Shown_Cell(col, row));
        case Qt::EditRole:
            return Q(Table().Cell(col, row));
        // colours_ was sized from Col_Count when the model was built. An invalid colour returns no
        // value, so the view paints its own background.
        case Qt::BackgroundRole: {
            const QColor& c = colours_[static_cast<size_t>(col)];
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return Table().Kind(col) == Editor_Kind::Check ? int(Qt::AlignCenter)
                                                           : int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

bool Grid_Item_Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Column 0 holds the row numbers and is never written through the model.
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
    // Cell_Entered fires only when Set_Cell made a step. true is returned whether or not the text
    // changed.
    if (edits_.Set_Cell(index.column(), index.row() + 1, value.toString().toStdString()))
        emit Cell_Entered(index.column(), index.row() + 1);
    return true;
}

Qt::ItemFlags Grid_Item_Model::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Check columns are flipped through Toggle_Check, not an editor, and cells the row rules lock
    // stay read-only.
    if (index.column() > 0 && Table().Kind(index.column()) != Editor_Kind::Check &&
        !edits_.Locked(index.column(), index.row() + 1))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant Grid_Item_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    const Table_Model& t = Table();
    if (orientation == Qt::Vertical) {
        // The vertical header shows the row's column 0, the number Renumber writes.
        if (role == Qt::DisplayRole && section >= 0 && section < t.Data_Rows())
            return Q(t.Cell(0, section + 1));
        return {};
    }
    if (section < 0 || section >= t.Col_Count()) return {};
    if (role == Qt::DisplayRole) return Q(t.Cell(section, 0));
    // Hints are shifted by one because column 0 has none. A missing list, a list too short or an
    // empty entry gives no tooltip.
    if (role == Qt::ToolTipRole && section > 0 && hints_ &&
        static_cast<size_t>(section - 1) < hints_->size()) {
        const std::string& h = (*hints_)[static_cast<size_t>(section - 1)];
        return h.empty() ? QVariant() : QVariant(Q(h));
    }
    return {};
}

void Grid_Item_Model::Set_Column_Colour(int col, const QColor& colour) {
    if (col < 0 || col >= Table().Col_Count()) return;
    colours_[static_cast<size_t>(col)] = colour;
    // Only that column's backgrounds are signalled again, and nothing is signalled when there are
    // no rows.
    if (Table().Data_Rows() > 0)
        emit dataChanged(index(0, col), index(Table().Data_Rows() - 1, col), {Qt::BackgroundRole});
}

void Grid_Item_Model::Rows_Changed(int first, int last) {
    // Clamped to the data rows as in Grid_Edits::Change. The rows are renumbered afterwards, since
    // the changed rows may include the Enable column.
    first = std::max(first, 1);
    last = std::min(last, Table().Data_Rows());
    if (first > last) return;
    emit dataChanged(index(first - 1, 0), index(last - 1, Table().Col_Count() - 1),
                     {Qt::DisplayRole, Qt::EditRole});
    edits_.Renumber();
}

void Grid_Item_Model::Headers_Changed() {
    emit headerDataChanged(Qt::Horizontal, 0, Table().Col_Count() - 1);
}

void Grid_Item_Model::Reload() {
    beginResetModel();
    // Numbering inside the reset lets the reset view read the new numbers at once.
    if (edits_.Numbered_By() > 0) Index_Row_Build(Table(), edits_.Numbered_By());
    endResetModel();
}

void Grid_Item_Model::Toggle_Check(const QModelIndex& index) {
    if (index.isValid()) edits_.Toggle_Check(index.column(), index.row() + 1);
}

}  // namespace ks
