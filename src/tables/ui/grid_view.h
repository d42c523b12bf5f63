#pragma once
// The editable grid shared by every table dialog: a Qt model over the core
// Table_Model, a delegate that edits each column with its own editor kind,
// and a table view that adds the row commands, the Enter jump and the header
// auto-size. No widget is created per cell: the view paints the cells and
// creates one editor only while a cell is being edited.
#include <QAbstractTableModel>
#include <QColor>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "tables/grid_clipboard.h"
#include "tables/table_model.h"

class QUndoStack;

namespace ks {

struct App_State;
class Messages;
class Text_List;

// Qt model over a Table_Model. Model columns are the table's columns (column 0,
// the row numbers, is hidden by the view and shown as its vertical header);
// model row i is table row i+1, the table's row 0 supplies the header texts.
class Grid_Item_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    Grid_Item_Model(Table_Model& table, QObject* parent = nullptr);

    Table_Model& Table() { return table_; }
    const Table_Model& Table() const { return table_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Cell background of a column; an invalid colour leaves the view's own.
    void Set_Column_Colour(int col, const QColor& colour);
    // The header hint of data column k is entry k-1; the list belongs to the
    // dialog, which refills it on a change of language.
    void Set_Hints(const std::vector<std::string>* hints) { hints_ = hints; }

    // Tells the view that table rows first..last changed behind its back.
    void Rows_Changed(int first, int last);
    // Tells the view that the header texts (table row 0) changed.
    void Headers_Changed();
    // Tells the view that the whole table was refilled.
    void Reload();

    // Flips a yes/no cell between "Y" and "N"; an empty cell becomes "Y".
    void Toggle_Check(const QModelIndex& index);

    // Every change the user makes goes through Change, as one step of the
    // undo stack (when one is set) named `name`: `change` may alter data
    // rows first..last of the table; the cells it changed are recorded and
    // the view follows. Returns whether anything changed.
    bool Change(const QString& name, int first, int last, const std::function<void(Table_Model&)>& change);
    void Set_Undo_Stack(QUndoStack* stack) { undo_ = stack; }
    QUndoStack* Undo_Stack() const { return undo_; }
    // Writes a recorded step's cells back (undo) or again (redo).
    void Apply(const std::vector<Cell_Change>& changes, bool undo);
    // Names a cell edit for the undo stack ("Edit of row 3, column Port").
    void Set_Edit_Name(std::function<QString(int col, int row)> name) { edit_name_ = std::move(name); }

signals:
    // An undo or redo changed cells: the first of them, to be shown.
    void Cells_Restored(int col, int row);

public:
    // Cells that depend on the rest of their row: `set` runs after the user
    // set a cell (and may set others of the row), `locked` refuses editing.
    void Set_Row_Rules(void (*set)(Table_Model&, int col, int row),
                       bool (*locked)(const Table_Model&, int col, int row)) {
        cell_set_ = set;
        cell_locked_ = locked;
    }
    bool Has_Row_Rules() const { return cell_set_ || cell_locked_; }
    // With an Enable column given, the row numbers count the enabled rows
    // only (Index_Row_Build) and follow every change.
    void Set_Row_Numbering(int enable_col) { numbered_by_ = enable_col; }
    // After a block of cells changed at once (a paste, Delete), rows
    // first..last of the table keep the rules that typing keeps: a cell
    // locked before and after keeps its value, and each changed cell acts
    // as if typed, but what was pasted into a free cell stays.
    void Apply_Row_Rules(const Table_Model& before, int first, int last);

private:
    // Renumbers the rows when they count the enabled ones.
    void Renumber();

    int numbered_by_ = 0;
    void (*cell_set_)(Table_Model&, int, int) = nullptr;
    bool (*cell_locked_)(const Table_Model&, int, int) = nullptr;
    Table_Model& table_;
    QUndoStack* undo_ = nullptr;
    std::function<QString(int, int)> edit_name_;
    std::vector<QColor> colours_;
    const std::vector<std::string>* hints_ = nullptr;
};

class Grid_View;

// Creates the in-place editor of a cell after its column's kind: a line edit
// (with the column's length limit), a fixed list, a list with free text; a
// yes/no column has no editor and toggles on a click or the space bar. A
// fixed list is typed into as a whole (completing from its items, any case):
// an entry that is not an item keeps the cell's value and is reported.
class Grid_Delegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit Grid_Delegate(Grid_View* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    Grid_View* view_;
};

class Grid_View : public QTableView {
    Q_OBJECT
public:
    // The options of `st` are read at each key press and double click, so a
    // change in the options dialog acts at once.
    // Refused pastes and typed entries are reported through `msg`.
    Grid_View(Table_Model& table, const App_State& st, Messages& msg, QWidget* parent = nullptr);

    Grid_Item_Model* Grid_Model() const { return model_; }
    Table_Model& Table() { return model_->Table(); }
    const Table_Model& Table() const { return model_->Table(); }

    // Width in pixels and cell colour of a column (0: the row-number column).
    void Set_Column_Look(int col, int width, const QColor& colour);
    void Set_Hints(const std::vector<std::string>* hints) {
        model_->Set_Hints(conveniences_ ? hints : nullptr);
    }

    // The current cell in table coordinates (row 1.. , column 1..).
    int Current_Row() const;
    int Current_Col() const;
    void Set_Current(int col, int row);
    // Selects the whole row, as a click on its row number does.
    void Select_Row(int row);
    int Last_Visible_Col() const;
    // True while an in-place editor is open.
    bool Is_Editing() const { return state() == QAbstractItemView::EditingState; }
    // Stores what the open in-place editor holds (if one is open) and closes
    // it, so a command that follows sees what is on screen. False when the
    // column refused the entry: the cell kept its value, the refusal has been
    // reported (unless `report` is false: Cancel throws it away anyway), and
    // the command should not go on.
    bool Commit_Editor(bool report = true);

    // Spreadsheet clipboard, also on Ctrl+C, Ctrl+V and Delete outside an
    // editor. Copy: the rectangle spanning the selected cells (or the current
    // cell) as tab-separated text. Paste: a tab-separated block from the
    // selection's top-left cell on (a block that divides a selected
    // rectangle fills it), all of it or, when a cell is refused (reported
    // once), none of it. Clear: the selected cells become empty. Each is one
    // undo step.
    void Copy_Selection();
    void Paste_Clipboard();
    void Clear_Selection();

    // Row commands on the table through the core helpers and the model, one
    // undo step each named `name`; the view follows.
    void Delete_Row(int row, const QString& name = {});
    void Delete_Rows(const std::vector<int>& rows, const QString& name = {});
    void Insert_Row(int row, bool enable, const QString& name = {});
    void Insert_Rows(int row, int count, bool enable, const QString& name = {});
    // A grid with separate check states uses the check-box variants, which
    // also fill and read `copied_check_flags`.
    void Copy_Row(int row, std::vector<std::string>& copied_row, std::vector<bool>& copied_check_flags) const;
    void Paste_Row(int row, bool copied_flag, const std::vector<std::string>& copied_row,
                   const std::vector<bool>& copied_check_flags, const Text_List& texts, Messages& msg,
                   const QString& name = {});
    void Paste_Rows(int row, bool copied_flag, const std::vector<std::string>& copied_row,
                    const std::vector<std::vector<std::string>>& more_rows,
                    const std::vector<bool>& copied_check_flags, const Text_List& texts, Messages& msg,
                    const QString& name = {});
    // The rows holding a selected cell, top to bottom; the current row when
    // nothing is selected.
    std::vector<int> Selected_Rows() const;

    // Cells edited in a dialog of their own: `open` gets a double click on a
    // data cell and returns whether its column opened such a dialog (the
    // in-place editor then stays closed; Enter or typing still opens it).
    void Set_Cell_Dialog(std::function<bool(int col, int row)> open) { cell_dialog_ = std::move(open); }

    // Without the conveniences (they are on by default) a click on a row
    // number selects nothing, header double clicks and Enter act as in a
    // plain grid and the header shows no hints.
    void Set_Conveniences(bool on);

    // With the auto-size option on, a double click on a header cell (row 0)
    // fits the column to its texts; other double clicks change nothing.
    void Grid_Auto_Size_Column(int row, int col);
    // Enter pressed in the grid or in its editor: with the jump option on,
    // moves the current cell and returns true (the key is used up).
    bool Enter_Jump();
    bool Enter_Jump_Enabled() const;

    // Call after the table was refilled: repaints and puts the current cell
    // on row 1, column 1.
    void Reload();
    void Headers_Changed();

    // Called by the delegate when a typed entry was refused; reported once,
    // right after the commit that refused it.
    void Entry_Refused(int col, int row, const std::string& text, Cell_Fault fault = Cell_Fault::Not_An_Item);

    // Where a check box is drawn in a cell's rectangle.
    QRect Check_Box_Rect(const QRect& cell) const;
    // The data columns the user sees, in order.
    std::vector<int> Shown_Cols() const { return Visible_Cols(1, Table().Col_Count() - 1); }

signals:
    // Ctrl+Tab: the focus leaves the grid for the dialog's buttons.
    void Leave_Grid();
    // Ctrl+F, F3 and Shift+F3.
    void Find_Requested();
    void Find_Again(bool forward);

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    bool viewportEvent(QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The visible data columns from `first` to `last`, in order.
    std::vector<int> Visible_Cols(int first, int last) const;
    void Report_Refused_Entry();
    // The selection's bounding rectangle (columns c1..c2, rows r1..r2), or
    // the current cell; `single` tells whether it is one plain rectangle.
    void Selection_Bounds(int& c1, int& c2, int& r1, int& r2, bool* single = nullptr) const;
    // Redo and undo on the keyboard; false when the stack cannot.
    bool Undo_Redo(bool redo);

    Grid_Item_Model* model_;
    const App_State& st_;
    Messages& msg_;
    QWidget* corner_ = nullptr;
    Cell_Refusal refused_entry_;
    std::function<bool(int, int)> cell_dialog_;
    bool conveniences_ = true;
};

}  // namespace ks
