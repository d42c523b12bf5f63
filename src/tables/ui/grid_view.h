#pragma once
// The editable grid shared by every table dialog: a table view over a
// Grid_Item_Model, with the Grid_Delegate's in-place editors, that turns
// the selection, the clipboard and the keys into the grid's edits and adds
// the Enter jump and the header auto-size. No widget is created per cell:
// the view paints the cells and creates one editor only while a cell is
// being edited.
#include <QColor>
#include <QTableView>
#include <functional>
#include <string>
#include <vector>

#include "tables/edit/grid_item_model.h"

namespace ks {

struct App_State;
class Messages;

class Grid_View : public QTableView {
    Q_OBJECT
public:
    // The options of `st` are read at each key press and double click, so a
    // change in the options dialog acts at once.
    // Refused pastes and typed entries are reported through `msg`. The
    // view edits through `edits` (an edit session's grid), or, given a table
    // alone, through edits of its own without undo.
    Grid_View(Grid_Edits& edits, const App_State& st, Messages& msg, QWidget* parent = nullptr);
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

    // One row deleted or inserted, one undo step named `name`.
    void Delete_Row(int row, const QString& name = {}) { model_->Edits().Delete_Rows({row}, name); }
    void Insert_Row(int row, bool enable, const QString& name = {}) {
        model_->Edits().Insert_Rows(row, 1, enable, name);
    }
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
