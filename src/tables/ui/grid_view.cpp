#include "tables/ui/grid_view.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <QUndoStack>

#include "core/messages.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool Is_Enter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const int k = static_cast<const QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// The length limit of a column for one edit. A longer text from a file is
// shown whole (a plain limit would cut it, and the cut text would be saved)
// and may only get shorter.
void Limit_Length(QLineEdit* edit, int max_length, const QString& text) {
    if (max_length > 0) edit->setMaxLength(std::max<int>(max_length, static_cast<int>(text.size())));
}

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
    Grid_Header(Qt::Orientation o, QWidget* parent) : QHeaderView(o, parent) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override {
        if (orientation() == Qt::Vertical) {
            if (minimumWidth() == maximumWidth()) return {minimumWidth(), length()};
        } else if (minimumHeight() == maximumHeight()) {
            return {length(), minimumHeight()};
        }
        return QHeaderView::sizeHint();
    }
};

// One user action on one grid: the cells it changed, before and after.
class Cells_Command : public QUndoCommand {
public:
    Cells_Command(Grid_Item_Model* model, const QString& name, std::vector<Cell_Change> changes)
        : QUndoCommand(name), model_(model), changes_(std::move(changes)) {}
    void undo() override { model_->Apply(changes_, true); }
    void redo() override {
        // The change was made before it was pushed.
        if (std::exchange(pushed_, true)) model_->Apply(changes_, false);
    }

private:
    Grid_Item_Model* model_;
    std::vector<Cell_Change> changes_;
    bool pushed_ = false;
};

}  // namespace

// ---------------------------------------------------------------- Grid_Item_Model

Grid_Item_Model::Grid_Item_Model(Table_Model& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), colours_(static_cast<size_t>(table.Col_Count())) {}

int Grid_Item_Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.Data_Rows();
}

int Grid_Item_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : table_.Col_Count();
}

QVariant Grid_Item_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int col = index.column();
    const int row = index.row() + 1;
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Q(table_.Cell(col, row));
        case Qt::BackgroundRole: {
            const QColor& c = colours_[static_cast<size_t>(col)];
            return c.isValid() ? QVariant(c) : QVariant();
        }
        case Qt::TextAlignmentRole:
            return table_.Kind(col) == Editor_Kind::Check ? int(Qt::AlignCenter)
                                                          : int(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

bool Grid_Item_Model::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
    std::string text = value.toString().toStdString();
    const int col = index.column(), row = index.row() + 1;
    if (table_.Cell(col, row) == text) return true;
    const QString name = edit_name_ ? edit_name_(col, row) : QString();
    Change(name, row, row, [&](Table_Model& t) {
        t.Set_Cell(col, row, std::move(text));
        if (cell_set_) cell_set_(t, col, row);
    });
    return true;
}

bool Grid_Item_Model::Change(const QString& name, int first, int last,
                             const std::function<void(Table_Model&)>& change) {
    first = std::max(first, 1);
    last = std::min(last, table_.Data_Rows());
    if (first > last) return false;
    const Rows_Snapshot before(table_, first, last);
    change(table_);
    std::vector<Cell_Change> changes = before.Changes(table_);
    if (changes.empty()) return false;
    int lo = changes.front().row, hi = changes.back().row;
    if (lo == hi) {
        // A single cell: the view repaints that cell alone.
        int c1 = changes.front().col, c2 = c1;
        for (const Cell_Change& c : changes) c1 = std::min(c1, c.col), c2 = std::max(c2, c.col);
        emit dataChanged(index(lo - 1, c1), index(lo - 1, c2), {Qt::DisplayRole, Qt::EditRole});
        if (numbered_by_ >= c1 && numbered_by_ <= c2) Renumber();
    } else {
        Rows_Changed(lo, hi);
    }
    if (undo_) undo_->push(new Cells_Command(this, name, std::move(changes)));
    return true;
}

void Grid_Item_Model::Apply(const std::vector<Cell_Change>& changes, bool undo) {
    if (changes.empty()) return;
    Apply_Changes(table_, changes, undo);
    Rows_Changed(changes.front().row, changes.back().row);
    emit Cells_Restored(changes.front().col, changes.front().row);
}

void Grid_Item_Model::Apply_Row_Rules(const Table_Model& before, int first, int last) {
    if (!Has_Row_Rules()) return;
    struct Changed {
        int col, row;
        std::string text;
    };
    std::vector<Changed> changed;
    for (int r = std::max(first, 1); r <= std::min(last, table_.Data_Rows()); ++r)
        for (int c = 1; c < table_.Col_Count(); ++c) {
            if (table_.Cell(c, r) == before.Cell(c, r)) continue;
            if (cell_locked_ && cell_locked_(before, c, r) && cell_locked_(table_, c, r)) {
                table_.Set_Cell(c, r, before.Cell(c, r));
                continue;
            }
            changed.push_back({c, r, table_.Cell(c, r)});
        }
    if (cell_set_)
        for (const Changed& x : changed) cell_set_(table_, x.col, x.row);
    for (const Changed& x : changed)
        if (!(cell_locked_ && cell_locked_(table_, x.col, x.row))) table_.Set_Cell(x.col, x.row, x.text);
}

Qt::ItemFlags Grid_Item_Model::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() > 0 && table_.Kind(index.column()) != Editor_Kind::Check &&
        !(cell_locked_ && cell_locked_(table_, index.column(), index.row() + 1)))
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant Grid_Item_Model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section >= 0 && section < table_.Data_Rows())
            return Q(table_.Cell(0, section + 1));
        return {};
    }
    if (section < 0 || section >= table_.Col_Count()) return {};
    if (role == Qt::DisplayRole) return Q(table_.Cell(section, 0));
    if (role == Qt::ToolTipRole && section > 0 && hints_ &&
        static_cast<size_t>(section - 1) < hints_->size()) {
        const std::string& h = (*hints_)[static_cast<size_t>(section - 1)];
        return h.empty() ? QVariant() : QVariant(Q(h));
    }
    return {};
}

void Grid_Item_Model::Set_Column_Colour(int col, const QColor& colour) {
    if (col < 0 || col >= table_.Col_Count()) return;
    colours_[static_cast<size_t>(col)] = colour;
    if (table_.Data_Rows() > 0)
        emit dataChanged(index(0, col), index(table_.Data_Rows() - 1, col), {Qt::BackgroundRole});
}

void Grid_Item_Model::Rows_Changed(int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, table_.Data_Rows());
    if (first > last) return;
    emit dataChanged(index(first - 1, 0), index(last - 1, table_.Col_Count() - 1),
                     {Qt::DisplayRole, Qt::EditRole});
    Renumber();
}

void Grid_Item_Model::Headers_Changed() { emit headerDataChanged(Qt::Horizontal, 0, table_.Col_Count() - 1); }

void Grid_Item_Model::Reload() {
    beginResetModel();
    if (numbered_by_ > 0) Index_Row_Build(table_, numbered_by_);
    endResetModel();
}

void Grid_Item_Model::Renumber() {
    if (numbered_by_ <= 0) return;
    Index_Row_Build(table_, numbered_by_);
    emit headerDataChanged(Qt::Vertical, 0, table_.Data_Rows() - 1);
}

void Grid_Item_Model::Toggle_Check(const QModelIndex& index) {
    if (!index.isValid()) return;
    setData(index,
            table_.Is_Yes(index.column(), index.row() + 1) ? QStringLiteral("N") : QStringLiteral("Y"));
}

// ------------------------------------------------------------- Grid_Delegate

Grid_Delegate::Grid_Delegate(Grid_View* view) : QStyledItemDelegate(view), view_(view) {}

QWidget* Grid_Delegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const Column_Spec& spec = view_->Table().Column(index.column());
    switch (spec.kind) {
        case Editor_Kind::Check:
            return nullptr;
        case Editor_Kind::List:
        case Editor_Kind::ListFree: {
            // Both are typed into: a list that searched by keys would restart
            // its search after a pause and pick another item (1, 2, 3 gave 3).
            auto* cb = new QComboBox(parent);
            cb->setEditable(true);
            cb->setInsertPolicy(QComboBox::NoInsert);
            cb->setMaxVisibleItems(16);
            QStringList items;
            items.reserve(static_cast<qsizetype>(spec.choices.size()));
            for (const auto& c : spec.choices) items << Q(c);
            cb->addItems(items);
            if (spec.kind == Editor_Kind::List) {
                // Completes from the items as typed; the commit takes an item
                // only (see setModelData).
                auto* completer = new QCompleter(cb->model(), cb);
                completer->setCaseSensitivity(Qt::CaseInsensitive);
                completer->setCompletionMode(QCompleter::InlineCompletion);
                cb->setCompleter(completer);
            } else {
                // A typed text must not be completed into a list item.
                cb->setCompleter(nullptr);
                Limit_Length(cb->lineEdit(), spec.max_length, index.data(Qt::EditRole).toString());
            }
            return cb;
        }
        case Editor_Kind::Text:
        default: {
            auto* w = QStyledItemDelegate::createEditor(parent, option, index);
            if (auto* le = qobject_cast<QLineEdit*>(w)) {
                Limit_Length(le, spec.max_length, index.data(Qt::EditRole).toString());
                le->setFrame(false);
            }
            return w;
        }
    }
}

void Grid_Delegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* cb = qobject_cast<QComboBox*>(editor)) {
        cb->setCurrentIndex(cb->findText(text, Qt::MatchExactly));
        cb->setEditText(text);
        // As in a text cell, a key that opens the editor replaces the text.
        cb->lineEdit()->selectAll();
        return;
    }
    if (auto* le = qobject_cast<QLineEdit*>(editor)) {
        // A key that opened the editor replaces the text afterwards; the
        // editor starts from the cell text in every case.
        le->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void Grid_Delegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* cb = qobject_cast<QComboBox*>(editor);
    const Column_Spec& spec = view_->Table().Column(index.column());
    if (auto* line = qobject_cast<QLineEdit*>(editor); line || (cb && spec.kind != Editor_Kind::List)) {
        // Text pasted into the editor may hold a control character, which
        // a saved file could not keep: the next load would refuse the file.
        const QString text = line ? line->text() : cb->currentText();
        if (First_Control_Character(text.toStdString()) != std::string::npos) {
            view_->Entry_Refused(index.column(), index.row() + 1, text.toStdString(),
                                 Cell_Fault::Control_Character);
            return;
        }
        if (line)
            QStyledItemDelegate::setModelData(editor, model, index);
        else
            model->setData(index, text);
        return;
    }
    if (cb) {
        const std::string typed = cb->currentText().toStdString();
        // A value from outside the list (a hand-edited file) stays as it is
        // until the user enters an item.
        if (typed == index.data(Qt::EditRole).toString().toStdString()) return;
        const Cell_Value v = Column_Value(spec, typed);
        if (v.fault != Cell_Fault::None) {
            view_->Entry_Refused(index.column(), index.row() + 1, typed);
            return;
        }
        model->setData(index, Q(v.text));
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

void Grid_Delegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
    if (view_->Table().Kind(index.column()) != Editor_Kind::Check) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text.clear();
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : nullptr;
    if (!style) return;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
    QStyleOptionButton box;
    box.rect = view_->Check_Box_Rect(opt.rect);
    box.state = QStyle::State_Enabled;
    box.state |=
        view_->Table().Is_Yes(index.column(), index.row() + 1) ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, w);
}

bool Grid_Delegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                const QModelIndex& index) {
    if (!index.isValid() || view_->Table().Kind(index.column()) != Editor_Kind::Check)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    auto* gm = static_cast<Grid_Item_Model*>(model);
    switch (event->type()) {
        case QEvent::MouseButtonRelease: {
            // Only a click on the box toggles it; elsewhere in the cell a
            // click selects, as in any other cell.
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || me->modifiers() != Qt::NoModifier ||
                !view_->Check_Box_Rect(option.rect).contains(me->position().toPoint()))
                return false;
            gm->Toggle_Check(index);
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // The two clicks of a double click toggle twice; the double click
            // itself opens nothing.
            return true;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(event)->key();
            if (k != Qt::Key_Space && k != Qt::Key_Select) return false;
            gm->Toggle_Check(index);
            return true;
        }
        default:
            return false;
    }
}

bool Grid_Delegate::eventFilter(QObject* editor, QEvent* event) {
    if (Is_Enter(event)) {
        auto* w = qobject_cast<QWidget*>(editor);
        auto* cb = qobject_cast<QComboBox*>(editor);
        const bool popup_open = cb && cb->view() && cb->view()->isVisible();
        if (w && !popup_open && view_->Enter_Jump_Enabled()) {
            // Keep what was typed, then move on as Enter does outside the editor.
            emit commitData(w);
            emit closeEditor(w, QAbstractItemDelegate::NoHint);
            view_->Enter_Jump();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

// ----------------------------------------------------------------- Grid_View

Grid_View::Grid_View(Table_Model& table, const App_State& st, Messages& msg, QWidget* parent)
    : QTableView(parent), model_(new Grid_Item_Model(table, this)), st_(st), msg_(msg) {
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
    connect(hh, &QHeaderView::sectionDoubleClicked, this, [this](int col) { Grid_Auto_Size_Column(0, col); });
    connect(hh, &QHeaderView::sectionHandleDoubleClicked, this,
            [this](int col) { Grid_Auto_Size_Column(0, col); });

    // The corner above the row numbers shows the header of column 0.
    corner_ = findChild<QAbstractButton*>();
    if (corner_) corner_->installEventFilter(this);

    model_->Set_Edit_Name([this](int col, int row) {
        return Q(st_.Text(added_text::Undo_Edit) + std::to_string(row) +
                 st_.Text(added_text::Refused_Column) + Table().Cell(col, 0));
    });
    // An undo or redo shows what it changed.
    connect(model_, &Grid_Item_Model::Cells_Restored, this, [this](int col, int row) {
        if (isColumnHidden(col)) col = Shown_Cols().empty() ? col : Shown_Cols().front();
        Set_Current(col, row);
    });

    Reload();
}

QRect Grid_View::Check_Box_Rect(const QRect& cell) const {
    const int iw = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
    const int ih = style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this);
    return QRect(cell.x() + (cell.width() - iw) / 2, cell.y() + (cell.height() - ih) / 2, iw, ih);
}

void Grid_View::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && cell_dialog_ && index.isValid() &&
        cell_dialog_(index.column(), index.row() + 1)) {
        event->accept();
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

void Grid_View::Set_Column_Look(int col, int width, const QColor& colour) {
    if (col < 0 || col >= Table().Col_Count()) return;
    if (col == 0) {
        verticalHeader()->setFixedWidth(width);
    } else {
        setColumnWidth(col, width);
    }
    model_->Set_Column_Colour(col, colour);
}

int Grid_View::Current_Row() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : Table().Row;
}

int Grid_View::Current_Col() const {
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : Table().Col;
}

void Grid_View::Set_Current(int col, int row) {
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

void Grid_View::Delete_Row(int row, const QString& name) { Delete_Rows({row}, name); }

void Grid_View::Delete_Rows(const std::vector<int>& rows, const QString& name) {
    if (rows.empty()) return;
    // Both callers of the check-box variant free the row enabled.
    model_->Change(name, *std::min_element(rows.begin(), rows.end()), Table().Data_Rows(),
                   [&](Table_Model& t) { Grid_Delete_Rows_Any(t, rows, true); });
}

void Grid_View::Insert_Row(int row, bool enable, const QString& name) { Insert_Rows(row, 1, enable, name); }

void Grid_View::Insert_Rows(int row, int count, bool enable, const QString& name) {
    model_->Change(name, row, Table().Data_Rows(),
                   [&](Table_Model& t) { Grid_Insert_Rows_Any(t, row, count, enable); });
}

void Grid_View::Copy_Row(int row, std::vector<std::string>& copied_row,
                         std::vector<bool>& copied_check_flags) const {
    Grid_Copy_Row_Any(Table(), row, copied_row, copied_check_flags);
}

void Grid_View::Paste_Row(int row, bool copied_flag, const std::vector<std::string>& copied_row,
                          const std::vector<bool>& copied_check_flags, const Text_List& texts, Messages& msg,
                          const QString& name) {
    Paste_Rows(row, copied_flag, copied_row, {}, copied_check_flags, texts, msg, name);
}

void Grid_View::Paste_Rows(int row, bool copied_flag, const std::vector<std::string>& copied_row,
                           const std::vector<std::vector<std::string>>& more_rows,
                           const std::vector<bool>& copied_check_flags, const Text_List& texts, Messages& msg,
                           const QString& name) {
    const Paste_Verdict verdict =
        Grid_Paste_Verdict(Table(), row, copied_flag, copied_row.size(), more_rows.size());
    if (const std::string why = Paste_Refusal_Text(verdict, row, texts); !why.empty()) return msg.Error(why);
    if (verdict == Paste_Verdict::No_Row) return;
    if (verdict == Paste_Verdict::Overwrites && !msg.Confirm(texts[1100])) return;
    model_->Change(name, row, row + static_cast<int>(more_rows.size()), [&](Table_Model& t) {
        Grid_Paste_Rows_Any(t, row, copied_row, more_rows, copied_check_flags);
    });
}

std::vector<int> Grid_View::Selected_Rows() const {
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
            commitData(ed);
            closeEditor(ed, QAbstractItemDelegate::NoHint);
        }
    }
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
    const Cell_Refusal r = std::exchange(refused_entry_, Cell_Refusal{});
    msg_.Error(Refusal_Text(Table(), r, added_text::Entry_Refused_Row, st_.Text_Table));
}

std::vector<int> Grid_View::Visible_Cols(int first, int last) const {
    std::vector<int> cols;
    for (int c = std::max(first, 1); c <= std::min(last, Table().Col_Count() - 1); ++c)
        if (!isColumnHidden(c)) cols.push_back(c);
    return cols;
}

void Grid_View::Selection_Bounds(int& c1, int& c2, int& r1, int& r2, bool* single) const {
    c1 = c2 = Current_Col();
    r1 = r2 = Current_Row();
    const QItemSelection sel = selectionModel()->selection();
    bool first = true;
    for (const QItemSelectionRange& r : sel) {
        const int left = std::max(r.left(), 1);
        if (left > r.right()) continue;  // the hidden row-number column alone
        if (first) {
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
    if (single) block = Fill_Selection(block, r2 - r1 + 1, static_cast<int>(Visible_Cols(c1, c2).size()));
    const int row = r1;
    const std::vector<int> cols = Visible_Cols(c1, Table().Col_Count() - 1);
    size_t width = 0;
    for (const auto& cells : block) width = std::max(width, cells.size());
    const int last_row = row + static_cast<int>(block.size()) - 1;
    const QString name =
        Q(st_.Text(added_text::Undo_Paste) + std::to_string(block.size()) + st_.Text(added_text::Undo_By) +
          std::to_string(width) + st_.Text(added_text::Undo_Cells));
    Cell_Refusal refused;
    model_->Change(name, row, last_row, [&](Table_Model& t) {
        const std::optional<Table_Model> before = model_->Has_Row_Rules() ? std::optional(t) : std::nullopt;
        refused = Paste_Cells(t, cols, row, block);
        if (!refused && before) model_->Apply_Row_Rules(*before, row, last_row);
    });
    if (refused) {
        msg_.Error(Refusal_Text(Table(), refused, added_text::Paste_Refused_Row, st_.Text_Table));
        return;
    }
    // The pasted cells stay selected, as in a spreadsheet, the current cell
    // at their top-left.
    if (width > 0 && !cols.empty()) {
        const QModelIndex top_left = model_->index(row - 1, cols.front());
        selectionModel()->setCurrentIndex(top_left, QItemSelectionModel::NoUpdate);
        const QItemSelection pasted(top_left,
                                    model_->index(last_row - 1, cols[std::min(width, cols.size()) - 1]));
        selectionModel()->select(pasted, QItemSelectionModel::ClearAndSelect);
    }
}

void Grid_View::Clear_Selection() {
    std::vector<std::pair<int, int>> cells;
    int first = Table().Data_Rows(), last = 1;
    for (const QItemSelectionRange& r : selectionModel()->selection()) {
        for (int row = r.top() + 1; row <= r.bottom() + 1; ++row)
            for (int c = std::max(r.left(), 1); c <= r.right(); ++c) cells.emplace_back(c, row);
        first = std::min(first, r.top() + 1);
        last = std::max(last, r.bottom() + 1);
    }
    if (cells.empty()) {
        cells.emplace_back(Current_Col(), Current_Row());
        first = last = Current_Row();
    }
    const QString name =
        Q(st_.Text(added_text::Undo_Clear) + std::to_string(cells.size()) + st_.Text(added_text::Undo_Cells));
    model_->Change(name, first, last, [&](Table_Model& t) {
        const std::optional<Table_Model> before = model_->Has_Row_Rules() ? std::optional(t) : std::nullopt;
        Clear_Cells(t, cells);
        if (before) model_->Apply_Row_Rules(*before, first, last);
    });
}

void Grid_View::Set_Conveniences(bool on) {
    conveniences_ = on;
    verticalHeader()->setSectionsClickable(on);
    if (!on) model_->Set_Hints(nullptr);
}

void Grid_View::Grid_Auto_Size_Column(int row, int col) {
    if (!conveniences_ || !st_.Enable_Double_Click_Auto_Size || row != 0) return;
    if (col < 1 || col >= Table().Col_Count()) return;
    resizeColumnToContents(col);
}

bool Grid_View::Enter_Jump_Enabled() const { return conveniences_ && st_.Enable_Jump_Field_Tables; }

bool Grid_View::Enter_Jump() {
    Table_Model& t = Table();
    t.Col = Current_Col();
    t.Row = Current_Row();
    int key = 13;
    Grid_Enter_Jump(t, key, Enter_Jump_Enabled(), Last_Visible_Col());
    if (key != 0) return false;
    Set_Current(t.Col, t.Row);
    return true;
}

void Grid_View::Reload() {
    model_->Reload();
    const std::vector<int> cols = Shown_Cols();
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
    if (corner_) corner_->update();
}

bool Grid_View::Undo_Redo(bool redo) {
    QUndoStack* stack = model_->Undo_Stack();
    if (!stack) return false;
    if (redo)
        stack->redo();
    else
        stack->undo();
    return true;
}

void Grid_View::keyPressEvent(QKeyEvent* event) {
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
        emit Find_Again(mods == Qt::NoModifier);
        event->accept();
        return;
    }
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
        if (command || (Is_Enter(event) && Enter_Jump())) {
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
            if (!text.isEmpty() && fontMetrics().horizontalAdvance(text) + 8 > rect.width()) {
                QToolTip::showText(he->globalPos(), text, viewport(), rect);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTableView::viewportEvent(event);
}

void Grid_View::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        Table().Col = current.column();
        Table().Row = current.row() + 1;
    }
}

bool Grid_View::eventFilter(QObject* watched, QEvent* event) {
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
