#pragma once
// The Qt model of one grid: model columns are the table's columns (column 0,
// the row numbers, is hidden by the view and shown as its vertical header);
// model row i is table row i+1, the table's row 0 supplies the header texts.
// A value set through the model is a typed edit of the grid's Grid_Edits.
#include <QAbstractTableModel>
#include <QColor>
#include <string>
#include <vector>

#include "tables/edit/grid_edits.h"

namespace ks {

class Grid_Item_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    Grid_Item_Model(Grid_Edits& edits, QObject* parent = nullptr);

    Grid_Edits& Edits() { return edits_; }
    Table_Model& Table() { return edits_.Table(); }
    const Table_Model& Table() const { return edits_.Table(); }
    QUndoStack* Undo_Stack() const { return edits_.Undo_Stack(); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Cell background of a column; an invalid colour leaves the view's own.
    void Set_Column_Colour(int col, const QColor& colour);
    // The header hint of data column k is entry k-1; the list belongs to the
    // caller, which refills it on a change of language.
    void Set_Hints(const std::vector<std::string>* hints) { hints_ = hints; }

    // Tells the view that table rows first..last changed behind its back.
    void Rows_Changed(int first, int last);
    // Tells the view that the header texts (table row 0) changed.
    void Headers_Changed();
    // Tells the view that the whole table was refilled.
    void Reload();

    // Flips a yes/no cell between "Y" and "N"; an empty cell becomes "Y".
    void Toggle_Check(const QModelIndex& index);

signals:
    // An undo or redo changed cells: the first of them, to be shown.
    void Cells_Restored(int col, int row);
    // The user set a cell's text (typed or chosen) and it changed.
    void Cell_Entered(int col, int row);

private:
    Grid_Edits& edits_;
    std::vector<QColor> colours_;
    const std::vector<std::string>* hints_ = nullptr;
};

}  // namespace ks
