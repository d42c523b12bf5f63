// The table editor's window beyond its grids: its place and size, kept
// across runs and fitted to the screen, and the find bar.
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>
#include <optional>

#include "core/text_util.h"
#include "session/window_places.h"
#include "tables/ui/table_editor.h"
#include "texts/added_texts.h"
#include "widgets/ui/window_place.h"

namespace ks {

// Each grid's width is its row header, both frame edges, 20 for the scroll bar and every visible
// column from 1 on. The widest grid sets the width, and the tallest grid's rows set the height.
// With tabs, the tab bar's height plus 4 is added.
QSize Table_Editor::Default_Size() const {
    // Wide enough for every column where the screen has room, tall enough
    // for Default_Rows rows.
    int width = 0, rows_height = 0;
    for (const Grid_View* g : views_) {
        int w = g->verticalHeader()->width() + g->frameWidth() * 2 + 20;  // 20: the scroll bar
        // Column 0 is skipped here, as in Columns_Name, Apply_Columns and Remember_Columns. So all
        // four walk the same columns 1 to Col_Count-1, in the same order.
        for (int c = 1; c < g->Table().Col_Count(); ++c)
            if (!g->isColumnHidden(c)) w += g->columnWidth(c);
        width = std::max(width, w);
        rows_height =
            std::max(rows_height, g->horizontalHeader()->minimumHeight() + g->frameWidth() * 2 + 20 +
                                      Default_Rows * g->verticalHeader()->defaultSectionSize());
    }
    const int bands =
        Header()->minimumHeight() + Bottom()->minimumHeight();  // title and button bands (fixed)
    const int tabs = tabs_ ? tabs_->tabBar()->sizeHint().height() + 4 : 0;
    // Room for a line under the grid (the data map's count of warnings with
    // its button), so that showing it leaves the rows in sight.
    const int under_grid = QPushButton().sizeHint().height() + 4;
    // look_ sets a floor for each side. For example, a computed 500×300 against a look_ of 640×480
    // gives 640×480.
    return {std::max(width, look_.width), std::max(bands + tabs + rows_height + under_grid, look_.height)};
}

// With no kept place, the window is wanted at the default size at 0,0. Put_Window is told whether
// the place was kept, and it is given the available area.
void Table_Editor::Place_Window() {
    const std::optional<Window_Place> kept = st_.Windows.Find(objectName().toStdString());
    // This must run before Default_Size, which sums the grids' current column widths. Otherwise
    // the default size would follow the widths the grids had before.
    Apply_Columns();
    Area wanted;
    if (kept) {
        wanted = {kept->x, kept->y, kept->width, kept->height};
    } else {
        const QSize s = Default_Size();
        wanted = {0, 0, s.width(), s.height()};
    }
    Put_Window(*this, wanted, kept.has_value(), Available_Area());
}

// The key for the kept widths is made from the object name and the row-0 caption of every column
// from 1 on, list after list. That is the order in which Remember_Columns writes the widths and
// Apply_Columns reads them.
std::string Table_Editor::Columns_Name() const {
    std::vector<std::string> captions;
    for (const Grid_View* g : views_)
        for (int c = 1; c < g->Table().Col_Count(); ++c) captions.push_back(g->Table().Cell(c, 0));
    return Columns_Entry(objectName().toStdString(), captions);
}

void Table_Editor::Apply_Columns() {
    // The widths last chosen for the captions shown, list after list, when
    // they match the grids; else the declared ones, widened to their captions.
    const std::optional<Window_Place> kept = st_.Windows.Find(Columns_Name());
    size_t n = 0;
    for (const Grid_View* g : views_) n += static_cast<size_t>(g->Table().Col_Count() - 1);
    // Kept widths are used only when their count equals the grids' total. For example, two grids
    // with Col_Count 6 and 4 need exactly 8 widths. A kept 0 (a column that was hidden) or a
    // now-hidden column keeps its current width.
    if (kept && kept->columns.size() == n) {
        size_t k = 0;
        for (Grid_View* g : views_)
            for (int c = 1; c < g->Table().Col_Count(); ++c, ++k)
                if (!g->isColumnHidden(c) && kept->columns[k] > 0) g->setColumnWidth(c, kept->columns[k]);
        return;
    }
    for (size_t i = 0; i < views_.size(); ++i) Default_Columns(static_cast<int>(i));
}

// list indexes both views_ and table_.List, so the two must be in the same order. Entry k of the
// list's columns is grid column k+1.
void Table_Editor::Default_Columns(int list) {
    Grid_View* g = views_[static_cast<size_t>(list)];
    const List_Info& info = table_.List(list);
    const QFontMetrics fm(g->horizontalHeader()->font());
    for (size_t k = 0; k < info.columns.size(); ++k) {
        const int col = static_cast<int>(k) + 1;
        if (info.columns[k].hidden) continue;
        // Captions are never cut at the default widths.
        const int caption = fm.horizontalAdvance(QString::fromStdString(g->Table().Cell(col, 0))) + 16;
        g->setColumnWidth(col, std::max(info.columns[k].look.width, caption));
    }
}

// Starts from the window's kept place and appends one width per column, with 0 for hidden ones.
// The result is stored under Columns_Name, apart from the window's own entry.
void Table_Editor::Remember_Columns() {
    Window_Place p = Kept_Place(*this);
    for (const Grid_View* v : views_)
        for (int c = 1; c < v->Table().Col_Count(); ++c)
            p.columns.push_back(v->isColumnHidden(c) ? 0 : v->columnWidth(c));
    st_.Windows.Set(Columns_Name(), p);
}

void Table_Editor::Remember_Place() {
    // Before the window is built there are no grids to measure, so nothing is kept.
    if (!Built()) return;
    st_.Windows.Set(objectName().toStdString(), Kept_Place(*this));
    Remember_Columns();
    // A convenience: a place that cannot be written is given up silently.
    if (!st_.Program_Dir.empty())
        (void)st_.Windows.Save(Join_Path(st_.Program_Dir, Window_Places::File_Name));
}

bool Table_Editor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && find_edit_ && watched == find_edit_) {
        auto* ke = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that only Shift decides the direction below.
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        // Returning true consumes the key, so it goes no further than this filter.
        if (ke->key() == Qt::Key_Escape) {
            find_bar_->hide();
            Shown_Grid()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (ke->key() == Qt::Key_F3 || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // F3, Return and Enter search forward, and with Shift backward.
            Find_Next(!(mods & Qt::ShiftModifier));
            return true;
        }
    }
    return Ks_Dialog::eventFilter(watched, event);
}

// The bar is built once, on the first Open_Find. Its widgets are parented to find_bar_, and the
// bar is added at the end of Body's layout.
void Table_Editor::Build_Find_Bar() {
    find_bar_ = new QWidget(Body());
    find_bar_->setObjectName(QStringLiteral("Find_Bar"));
    auto* row = new QHBoxLayout(find_bar_);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(Tx(st_, added_text::Find_Label), find_bar_);
    find_edit_ = new QLineEdit(find_bar_);
    find_edit_->setObjectName(QStringLiteral("Find_Edit"));
    // Installing the filter lets eventFilter take Escape, F3, Return and Enter from the edit.
    find_edit_->installEventFilter(this);
    label->setBuddy(find_edit_);
    auto* next = new QPushButton(Tx(st_, added_text::Find_Next), find_bar_);
    next->setObjectName(QStringLiteral("Btn_Find_Next"));
    auto* prev = new QPushButton(Tx(st_, added_text::Find_Previous), find_bar_);
    prev->setObjectName(QStringLiteral("Btn_Find_Previous"));
    for (QPushButton* b : {next, prev}) {
        // The buttons cannot take focus by click and are never the dialog's default. So a click
        // leaves focus in the edit, and Return there is left to eventFilter.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoDefault(false);
    }
    find_note_ = new QLabel(find_bar_);
    find_note_->setObjectName(QStringLiteral("Find_Note"));
    row->addWidget(label);
    row->addWidget(find_edit_, 1);
    row->addWidget(next);
    row->addWidget(prev);
    row->addWidget(find_note_, 1);
    connect(next, &QPushButton::clicked, this, [this] { Find_Next(true); });
    connect(prev, &QPushButton::clicked, this, [this] { Find_Next(false); });
    // Only edits by the user clear the note, not text set by code.
    connect(find_edit_, &QLineEdit::textEdited, this, [this] { find_note_->clear(); });
    Body()->layout()->addWidget(find_bar_);
}

void Table_Editor::Open_Find() {
    if (!Built()) return;
    if (!find_bar_) Build_Find_Bar();
    find_bar_->show();
    find_edit_->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old text lets a new search replace it by typing.
    find_edit_->selectAll();
}

bool Table_Editor::Find_Next(bool forward) {
    // Without a built bar, or when pending edits cannot be committed, nothing is searched. The
    // search covers the shown grid's shown columns, starting from its current cell.
    if (!find_edit_ || !Commit_Edits()) return false;
    Grid_View* g = Shown_Grid();
    const std::optional<Cell_Pos> at =
        Find_Cell(g->Table(), g->Shown_Cols(), find_edit_->text().toStdString(), g->Current_Col(),
                  g->Current_Row(), forward);
    // On a miss the current cell stays where it was, and the note tells the user.
    if (!at) {
        find_note_->setText(Tx(st_, added_text::Find_Not_Found));
        return false;
    }
    find_note_->clear();
    g->Set_Current(at->col, at->row);
    return true;
}

}  // namespace ks
