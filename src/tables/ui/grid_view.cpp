/*
 * Shows a Table_Model as a spreadsheet-like grid, through Grid_Edits and Grid_Item_Model. Model
 * row r is table row r+1, since row 0 of the table holds the headers. Column 0 holds the row
 * numbers; it is hidden and shown through the vertical header, so public methods take 1-based rows
 * and columns from 1. currentChanged keeps Table().Col and Table().Row in step with the current
 * cell, and Current_Row and Current_Col fall back to them. Entry_Refused stores a refused entry,
 * which is reported once, by Commit_Editor or by a queued call, whichever comes first. Outside an
 * editor, key presses become copy, paste, clear, undo, redo, find and Enter-jump commands before
 * Qt handles them.
 */
#include "tables/ui/grid_view.h"

#include <algorithm>
#include <utility>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <QUndoStack>

#include "core/messages.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "tables/ui/grid_delegate.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The grid's font, Tahoma at 8 points; the column headers use it in bold.
QFont Grid_Font() {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(8);
    return f;
}

// A header whose thickness is fixed answers its size hint without measuring
// sections: the plain header measures up to 200 row numbers (or every column
// caption) each time the grid lays itself out, which made the table dialogs
// slow to create. The length is the sum of the sections, as before.
class Grid_Header : public QHeaderView {
public:
    // Clickable sections with highlighting; the constructor later turns highlighting off for the
    // column header.
    Grid_Header(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override {
        if (orientation() == Qt::Vertical) {
            // A fixed thickness is recognised by equal minimum and maximum, as setFixedWidth and
            // setFixedHeight leave them. Any other header measures as usual.
            if (minimumWidth() == maximumWidth()) return {minimumWidth(), length()};
        } else if (minimumHeight() == maximumHeight()) {
            return {length(), minimumHeight()};
        }
        return QHeaderView::sizeHint();
    }
};

}  // namespace

Grid_View::Grid_View(Table_Model& table, const App_State& st, Messages& msg, QWidget* parent)
    : Grid_View(*new Grid_Edits(table, st.Text_Table), st, msg, parent) {
    // Deleted after the model, which was made first: an editor open as the
    // view goes still commits into both.
    model_->Edits().setParent(this);
}

Grid_View::Grid_View(Grid_Edits& edits, const App_State& st, Messages& msg, QWidget* parent)
    : QTableView(parent), model_(new Grid_Item_Model(edits, this)), st_(st), msg_(msg) {
    setVerticalHeader(new Grid_Header(Qt::Vertical, this));
    setHorizontalHeader(new Grid_Header(Qt::Horizontal, this));
    // Thickness first, so no layout below ever measures the sections.
    verticalHeader()->setFixedWidth(40);
    horizontalHeader()->setFixedHeight(22);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);
    setModel(model_);
    setItemDelegate(new Grid_Delegate(this));
    setFont(Grid_Font());
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // An editor opens on a double click, the platform's edit key or any typed key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setShowGrid(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // Column 0 holds the row numbers; the vertical header shows them and
    // stays in place while the grid scrolls sideways.
    setColumnHidden(0, true);
    QHeaderView* vh = verticalHeader();
    vh->setDefaultAlignment(Qt::AlignCenter);
    vh->setFont(Grid_Font());

    QHeaderView* hh = horizontalHeader();
    QFont bold = Grid_Font();
    bold.setBold(true);
    hh->setFont(bold);
    hh->setSectionResizeMode(QHeaderView::Interactive);
    hh->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    hh->setHighlightSections(false);
    hh->setStretchLastSection(false);
    // Header double clicks, on a section or on its border, size the column
    // only when the option says so.
    disconnect(hh, SIGNAL(sectionHandleDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
    // Row 0 stands for the header in Grid_Auto_Size_Column, which refuses any other row.
    connect(hh, &QHeaderView::sectionDoubleClicked, this, [this](int col) { Grid_Auto_Size_Column(0, col); });
    connect(hh, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int col) { Grid_Auto_Size_Column(0, col); });

    // The corner above the row numbers shows the header of column 0.
    corner_ = findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    // An undo or redo shows what it changed.
    connect(model_, &Grid_Item_Model::Cells_Restored, this, [this](int col, int row) {
        // A restored cell in a hidden column, such as column 0, is shown in the first shown column
        // instead, because Set_Current refuses column 0.
        if (isColumnHidden(col)) col = Shown_Cols().empty() ? col : Shown_Cols().front();
        Set_Current(col, row);
    });

    // Fills the model and puts the current cell at the top left.
    Reload();
}

// Centres the style's check indicator in the cell. For example, a 100 x 20 cell at (10, 40) with a
// 16 x 16 indicator gives (52, 42, 16, 16).
QRect Grid_View::Check_Box_Rect(const QRect& cell) const {
    const int iw = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int ih = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return QRect(cell.x() + (cell.width() - iw) / 2, cell.y() + (cell.height() - ih) / 2, iw, ih);
}

void Grid_View::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // cell_dialog_ gets the column and the 1-based row. When it returns true the press is consumed
    // and Qt's editing double click never runs.
    if (event->button() == Qt::LeftButton && cell_dialog_ && index.isValid() &&
        cell_dialog_(index.column(), index.row() + 1)) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void Grid_View::Set_Column_Look(int col, int width, const QColor& colour) {
    if (col < 0 || col >= Table().Col_Count()) return;
    // Column 0 is hidden, so its width becomes the fixed width of the vertical header that shows
    // the row numbers. Its colour is still given to the model.
    if (col == 0) {
        verticalHeader()->setFixedWidth(width);
    } else {
        setColumnWidth(col, width);
    }
    model_->Set_Column_Colour(col, colour);
}

int Grid_View::Current_Row() const {
    const QModelIndex i = currentIndex();
    // The row is 1-based. With no current index, the row stored in the table is returned instead.
    return i.isValid() ? i.row() + 1 : Table().Row;
}

int Grid_View::Current_Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : Table().Col;
}

void Grid_View::Set_Current(int col, int row) {
    // Column 0 and rows outside 1..Data_Rows are ignored. ClearAndSelect leaves only the new cell
    // selected, which is then scrolled into view.
    if (row < 1 || row > Table().Data_Rows() || col < 1 || col >= Table().Col_Count()) return;
    const QModelIndex i = model_->index(row - 1, col);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
}

void Grid_View::Select_Row(int row) {
    if (row < 1 || row > Table().Data_Rows()) return;
    selectRow(row - 1);
}

int Grid_View::Last_Visible_Col() const {
    for (int c = Table().Col_Count() - 1; c > 0; --c)
        if (!isColumnHidden(c)) return c;
    return 0;
}

std::vector<int> Grid_View::Selected_Rows() const {
    // on is indexed by table row, with slot 0 unused, so rows covered by overlapping ranges count
    // once. For example, ranges over model rows 1–2 and 2–4 give {2, 3, 4, 5}; with no selection
    // the result is the current row alone.
    std::vector<bool> on(static_cast<size_t>(Table().Data_Rows()) + 1, false);
    bool any = false;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int i = r.top(); i <= r.bottom(); ++i) on[static_cast<size_t>(i) + 1] = any = true;
    if (!any) return {Current_Row()};
    std::vector<int> rows;
    for (int i = 1; i <= Table().Data_Rows(); ++i)
        if (on[static_cast<size_t>(i)]) rows.push_back(i);
    return rows;
}

bool Grid_View::Commit_Editor(bool report) {
    if (Is_Editing()) {
        if (QWidget* ed = indexWidget(currentIndex())) {
            // Committing passes the editor's text to the delegate's setModelData. A refusal raised
            // during it lands in refused_entry_ through Entry_Refused. NoHint keeps the current
            // cell where it is.
            commitData(ed);
            closeEditor(ed, QAbstractItemDelegate::NoHint);
        }
    }
    // Read before reporting, because reporting empties it.
    const bool refused = static_cast<bool>(refused_entry_);
    if (report)
        Report_Refused_Entry();
    else
        refused_entry_ = {};
    return !refused;
}

void Grid_View::Entry_Refused(int col, int row, const std::string& text, Cell_Fault fault) {
    refused_entry_ = {fault, col, row, text};
    // Not from inside the commit: a message box would take the focus from
    // the editor that is being committed.
    QMetaObject::invokeMethod(
        this, [this] { Report_Refused_Entry(); }, Qt::QueuedConnection);
}

void Grid_View::Report_Refused_Entry() {
    if (!refused_entry_) return;
    // Emptied before the message box opens, so the queued call and Commit_Editor together still
    // give one message.
    const Cell_Refusal r = std::exchange(refused_entry_, Cell_Refusal{});
    msg_.Error(Refusal_Text(Table(), r, added_text::Entry_Refused_Row, st_.Text_Table));
}

std::vector<int> Grid_View::Visible_Cols(int first, int last) const {
    std::vector<int> cols;
    // Clamped to 1..Col_Count-1 and skipping hidden columns; for example, first 0 and last 5 with
    // column 3 hidden give 1, 2, 4, 5.
    for (int c = std::max(first, 1); c <= std::min(last, Table().Col_Count() - 1); ++c)
        if (!isColumnHidden(c)) cols.push_back(c);
    return cols;
}

void Grid_View::Selection_Bounds(int& c1, int& c2, int& r1, int& r2, bool* single) const {
    // The bounds are in table terms, with columns from 1 and 1-based rows. With no usable range
    // they stay at the current cell.
    c1 = c2 = Current_Col();
    r1 = r2 = Current_Row();
    const QItemSelection sel = selectionModel()->selection();
    bool first = true;
    for (const QItemSelectionRange& r : sel) {
        const int left = std::max(r.left(), 1);
        if (left > r.right()) continue;  // the hidden row-number column alone
        if (first) {
            // The first range sets the box, and later ranges widen it.
            c1 = left, c2 = r.right(), r1 = r.top() + 1, r2 = r.bottom() + 1;
            first = false;
            continue;
        }
        c1 = std::min(c1, left), c2 = std::max(c2, r.right());
        r1 = std::min(r1, r.top() + 1), r2 = std::max(r2, r.bottom() + 1);
    }
    if (single) {
        // One rectangle: the selected cells fill their bounds.
        qsizetype cells = 0;
        for (const QItemSelectionRange& r : sel)
            cells += static_cast<qsizetype>(r.bottom() - r.top() + 1) *
                     static_cast<qsizetype>(Visible_Cols(r.left(), r.right()).size());
        *single = !first && cells == static_cast<qsizetype>(r2 - r1 + 1) *
                                         static_cast<qsizetype>(Visible_Cols(c1, c2).size());
    }
}

void Grid_View::Copy_Selection() {
    int c1, c2, r1, r2;
    Selection_Bounds(c1, c2, r1, r2);
    // Hidden columns inside the bounds are left out of the copy.
    const Cell_Block block = Copy_Cells(Table(), Visible_Cols(c1, c2), r1, r2);
    QGuiApplication::clipboard()->setText(Q(Format_Cell_Block(block)));
}

void Grid_View::Paste_Clipboard() {
    Cell_Block block = Parse_Cell_Block(QGuiApplication::clipboard()->text().toStdString());
    if (block.empty()) return;
    // From the selection's top-left cell; a block that divides a selected
    // rectangle fills it.
    int c1, c2, r1, r2;
    bool single = false;
    Selection_Bounds(c1, c2, r1, r2, &single);
    // Fill_Selection is sized to the selection's rows and its visible columns.
    if (single) block = Fill_Selection(block, r2 - r1 + 1, static_cast<int>(Visible_Cols(c1, c2).size()));
    const int row = r1;
    // The columns run from the selection's left edge to the last visible column, so a block wider
    // than the selection goes on to the right.
    const std::vector<int> cols = Visible_Cols(c1, Table().Col_Count() - 1);
    size_t width = 0;
    for (const auto& cells : block) width = std::max(width, cells.size());
    const int last_row = row + static_cast<int>(block.size()) - 1;
    // Paste_Block either applies the whole block or returns a refusal. On a refusal the message is
    // shown and the selection stays as it was.
    const Cell_Refusal refused = model_->Edits().Paste_Block(cols, row, block);
    if (refused) {
        msg_.Error(Refusal_Text(Table(), refused, added_text::Paste_Refused_Row, st_.Text_Table));
        return;
    }
    // The pasted cells stay selected, as in a spreadsheet, the current cell
    // at their top-left.
    if (width > 0 && !cols.empty()) {
        const QModelIndex top_left = model_->index(row - 1, cols.front());
        selectionModel()->setCurrentIndex(top_left, QItemSelectionModel::NoUpdate);
        // The right edge is clipped to the columns available; for example, a block 3 wide with
        // only 2 columns left selects those 2.
        const QItemSelection pasted(top_left,
                                    model_->index(last_row - 1, cols[std::min(width, cols.size()) - 1]));
        selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    }
}

void Grid_View::Clear_Selection() {
    // Pairs of (column, 1-based row), leaving out column 0. With no selection, the current cell
    // alone is cleared.
    std::vector<std::pair<int, int>> cells;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int row = r.top() + 1; row <= r.bottom() + 1; ++row)
            for (int c = std::max(r.left(), 1); c <= r.right(); ++c) cells.emplace_back(c, row);
    if (cells.empty()) cells.emplace_back(Current_Col(), Current_Row());
    model_->Edits().Clear_Cells(cells);
}

void Grid_View::Set_Conveniences(bool on) {
    // Turning this off disables clicks on the row numbers and drops the model's hints.
    // Grid_Auto_Size_Column and Enter_Jump_Enabled also check this flag.
    conveniences_ = on;
    verticalHeader()->setSectionsClickable(on);
    if (!on) model_->Set_Hints(nullptr);
}

void Grid_View::Grid_Auto_Size_Column(int row, int col) {
    // Needs the conveniences, the App_State option and row 0, the header. Column 0 and columns out
    // of range are refused.
    if (!conveniences_ || !st_.Enable_Double_Click_Auto_Size || row != 0) return;
    if (col < 1 || col >= Table().Col_Count()) return;
    resizeColumnToContents(col);
}

bool Grid_View::Enter_Jump_Enabled() const { return conveniences_ && st_.Enable_Jump_Field_Tables; }

bool Grid_View::Enter_Jump() {
    Table_Model& t = Table();
    // The current cell is written into the table so that Grid_Enter_Jump starts from it.
    t.Col = Current_Col();
    t.Row = Current_Row();
    int key = 13;
    Grid_Enter_Jump(t, key, Enter_Jump_Enabled(), Last_Visible_Col());
    // A key still nonzero after the call means the press was not taken: Enter_Jump returns false
    // and the press goes on to Qt.
    if (key != 0) return false;
    // Moves to the cell the jump left in the table, through Set_Current, which ignores a position
    // out of range.
    Set_Current(t.Col, t.Row);
    return true;
}

void Grid_View::Reload() {
    model_->Reload();
    const std::vector<int> cols = Shown_Cols();
    // The table's cell is reset before the selection is set; setCurrentIndex then writes the same
    // values again through currentChanged. With no rows or no shown column, nothing is selected or
    // scrolled.
    Table().Col = cols.empty() ? 1 : cols.front();
    Table().Row = 1;
    if (Table().Data_Rows() > 0 && !cols.empty()) {
        // The current cell is the selected one: what is highlighted is what
        // Ctrl+C copies and where Ctrl+V pastes.
        selectionModel()->setCurrentIndex(model_->index(0, cols.front()),
                                          QItemSelectionModel::ClearAndSelect);
        scrollToTop();
        horizontalScrollBar()->setValue(0);
    }
}

void Grid_View::Headers_Changed() {
    model_->Headers_Changed();
    // eventFilter paints the corner from Cell(0, 0), so the corner must repaint when the headers
    // change.
    if (corner_) corner_->update();
}

bool Grid_View::Undo_Redo(bool redo) {
    QUndoStack* stack = model_->Undo_Stack();
    // Without a stack this returns false, and the key goes on to Qt.
    if (!stack) return false;
    if (redo)
        stack->redo();
    else
        stack->undo();
    return true;
}

void Grid_View::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is removed, so keys typed on the keypad compare equal to those on the main
    // keyboard.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Qt's convention for item views: Ctrl+Tab leaves the grid, plain Tab
    // moves inside it.
    if (key == Qt::Key_Tab && mods == Qt::ControlModifier) {
        emit Leave_Grid();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Find)) {
        emit Find_Requested();
        event->accept();
        return;
    }
    if (key == Qt::Key_F3 && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        // Plain F3 emits true and Shift+F3 emits false.
        emit Find_Again(mods == Qt::NoModifier);
        event->accept();
        return;
    }
    // Only outside an editor: inside one, the editor keeps its own clipboard, undo and Enter
    // handling.
    if (state() != QAbstractItemView::EditingState) {
        const bool undo = event->matches(QKeySequence::Undo);
        const bool redo = event->matches(QKeySequence::Redo) ||
                          (key == Qt::Key_Y && mods == Qt::ControlModifier) ||
                          (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier));
        if ((undo || redo) && Undo_Redo(redo)) {
            event->accept();
            return;
        }
        void (Grid_View::*command)() = nullptr;
        if (event->matches(QKeySequence::Copy))
            command = &Grid_View::Copy_Selection;
        else if (event->matches(QKeySequence::Paste))
            command = &Grid_View::Paste_Clipboard;
        else if (event->matches(QKeySequence::Delete))
            command = &Grid_View::Clear_Selection;
        // Enter is accepted only when a jump was made; otherwise Qt's own Enter handling runs.
        if (command || (Is_Enter_Key(event) && Enter_Jump())) {
            if (command) (this->*command)();
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags Grid_View::selectionCommand(const QModelIndex& index,
                                                                const QEvent* event) const {
    // Ctrl with a move key (Ctrl+Home, Ctrl+End, Ctrl+arrows) would move the
    // current cell without the selection; here the selection follows, and
    // with Shift too it stretches from its anchor to the new cell, as Shift
    // alone does.
    if (event && event->type() == QEvent::KeyPress && selectionMode() == ExtendedSelection) {
        const auto* ke = static_cast<const QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        switch (ke->key()) {
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                if (mods == Qt::ControlModifier) return QItemSelectionModel::ClearAndSelect;
                if (mods == (Qt::ControlModifier | Qt::ShiftModifier))
                    return QItemSelectionModel::SelectCurrent;
                break;
            default:
                break;
        }
    }
    return QTableView::selectionCommand(index, event);
}

bool Grid_View::viewportEvent(QEvent* event) {
    // A cell whose text is cut shows it whole as a tooltip.
    if (event->type() == QEvent::ToolTip) {
        auto* he = static_cast<QHelpEvent*>(event);
        const QModelIndex i = indexAt(he->pos());
        if (i.isValid() && Table().Kind(i.column()) != Editor_Kind::Check) {
            const QString text = i.data().toString();
            const QRect rect = visualRect(i);
            // The text needs more than the cell's width less 8 pixels before a tooltip shows. The
            // tooltip is tied to the cell's rectangle. Check columns never show one.
            if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) + 8 > rect.width()) {
                QToolTip::showText(he->globalPos(), text, viewport(), rect);
                return true;
            }
        }
        // In every other case any tooltip is hidden and the event is consumed, so the view shows
        // no tooltip of its own.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void Grid_View::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        // Keeps the table's current cell in step with the view's current cell; Current_Row,
        // Current_Col and Enter_Jump rely on it.
        Table().Col = current.column();
        Table().Row = current.row() + 1;
    }
}

bool Grid_View::eventFilter(QObject* watched, QEvent* event) {
    // The corner is drawn as a single header section, with the text of Cell(0, 0) centred in the
    // bold header font. Returning true keeps the button from painting itself.
    if (watched == corner_ && event->type() == QEvent::Paint) {
        QPainter p(corner_);
        QStyleOptionHeader opt;
        opt.initFrom(corner_);
        opt.rect = corner_->rect();
        opt.position = QStyleOptionHeader::OnlyOneSection;
        opt.text = Q(Table().Cell(0, 0));
        opt.textAlignment = Qt::AlignCenter;
        p.setFont(horizontalHeader()->font());
        style()->drawControl(QStyle::CE_Header, &opt, &p, corner_);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace ks
