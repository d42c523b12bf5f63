#include "tables/ui/table_editor.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

#include "core/conversions.h"
#include "core/messages.h"
#include "core/text_util.h"
#include "core/ui/error_report.h"
#include "core/ui/icons.h"
#include "project/window_places.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"

namespace ks {

namespace {

// Flat buttons in the window's colour: yellow under the mouse, orange while
// pressed.
constexpr const char* Button_Style =
    "QPushButton { background: #F8F7ED; border: 1px solid #C8C6B8; border-radius: 2px; padding: 0 6px; }"
    "QPushButton:hover { background: #FFFF80; }"
    "QPushButton:pressed { background: #FF8000; }"
    "QPushButton:focus { border: 2px solid #2060C0; }"
    "QPushButton:disabled { color: grey; }";

QColor Colour(uint32_t rgb) {
    if (rgb == Window_Colour) return QColor();
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

std::string Question(const std::string& text, Question_Form form, int row) {
    return form == Question_Form::Percent_D ? Fill_Percent_D(text, {std::to_string(row)})
                                            : text + std::to_string(row);
}

QWidget* New_Page(const char* name) {
    auto* p = new QWidget;
    p->setObjectName(QString::fromLatin1(name));
    auto* pl = new QVBoxLayout(p);
    pl->setContentsMargins(0, 0, 0, 0);
    return p;
}

}  // namespace

Table_Editor::Table_Editor(App_State& st, Messages& msg, const Table_Access& table, Project_File_Id file,
                           const Editor_Look& look, QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use),
      table_(table),
      file_(file),
      look_(look),
      hints_(static_cast<size_t>(table.List_Count())),
      copied_(static_cast<size_t>(table.List_Count()), false),
      menu_(new Grid_Menu(this, st, msg, table, grids_)),
      undo_(new QUndoStack(this)),
      recovery_(new Recovery_Keeper(this, st, msg, [this] { return Recovery_Snapshot(); })) {
    // Only what a dialog never opened needs: its name, frame kind and size.
    setObjectName(QString::fromLatin1(look.object_name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(look.width, look.height);
    Available_Area = [this] {
        const QScreen* scr = screen() ? screen() : QGuiApplication::primaryScreen();
        return scr ? scr->availableGeometry() : QRect(0, 0, 1024, 768);
    };
}

void Table_Editor::Build_Contents() {
    Header()->setObjectName(QStringLiteral("P_Title"));
    Bottom()->setObjectName(QStringLiteral("P_Button"));
    L_SW_Code->setText(QString::fromLatin1(App_State::SW_Code));
    L_SW_Code->adjustSize();
    QFont desc = L_SW_Desc->font();
    desc.setBold(true);
    L_SW_Desc->setFont(desc);
    L_SW_Desc->move(16, 42);

    auto* lay = new QVBoxLayout(Body());
    lay->setContentsMargins(0, 0, 0, 0);
    if (table_.List_Count() > 1) {
        tabs_ = new QTabWidget(Body());
        tabs_->setObjectName(QStringLiteral("PageControl1"));
        lay->addWidget(tabs_);
        for (int i = 0; i < table_.List_Count(); ++i) {
            pages_.push_back(New_Page(table_.List(i).look.page_name));
            tabs_->addTab(pages_.back(), QString());
        }
    }
    Btn_OK->setIcon(Standard_Icon(QStyle::SP_DialogApplyButton));
    Btn_Cancel->setIcon(Standard_Icon(QStyle::SP_DialogCancelButton));
    Btn_DelRow = Make_Button("Btn_DelRow", QStyle::SP_TrashIcon);
    Btn_InsRow = Make_Button("Btn_InsRow", QStyle::SP_FileDialogNewFolder);
    Btn_CopyRow = Make_Button("Btn_CopyRow", QStyle::SP_FileLinkIcon);
    Btn_PasteRow = Make_Button("Btn_PasteRow", QStyle::SP_DialogSaveButton);
    Btn_OK->setDefault(false);
    const QString sheet = QString::fromLatin1(Button_Style);
    // A click never leaves the focus on a button (a key typed next belongs
    // to the grid); Tab still reaches them and the focus shows.
    for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) {
        b->setStyleSheet(sheet);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        b->installEventFilter(this);
    }

    // Every button first takes what an open cell editor holds, then acts
    // under the general error report.
    auto guarded = [this](void (Table_Editor::*fn)()) {
        return [this, fn] {
            Run_Guarded([this, fn] {
                if (Commit_Edits()) (this->*fn)();
            });
        };
    };
    connect(Btn_OK, &QPushButton::clicked, this, guarded(&Table_Editor::Btn_OKClick));
    connect(Btn_DelRow, &QPushButton::clicked, this, guarded(&Table_Editor::Btn_DelRowClick));
    connect(Btn_InsRow, &QPushButton::clicked, this, guarded(&Table_Editor::Btn_InsRowClick));
    connect(Btn_CopyRow, &QPushButton::clicked, this, guarded(&Table_Editor::Btn_CopyRowClick));
    connect(Btn_PasteRow, &QPushButton::clicked, this, guarded(&Table_Editor::Btn_PasteRowClick));
    // Cancel is the explicit way to throw the edits away: no question.
    disconnect(Btn_Cancel, &QPushButton::clicked, this, nullptr);
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] {
        // What an open editor holds goes into the grid that is thrown away:
        // an entry the column refuses needs no message.
        for (Grid_View* g : views_) g->Commit_Editor(false);
        recovery_->Discard();
        QDialog::reject();
    });
    Build_Grids();
    // Every change goes through the undo stack: so does its recovery file.
    connect(undo_, &QUndoStack::indexChanged, this, [this] { recovery_->Changed(Has_Changes()); });
}

Table_Editor::~Table_Editor() {
    // The program ends with the dialog open: its edits stay in the recovery
    // file, whatever the undo stack says as it goes.
    recovery_->Close();
    for (Grid_View* g : views_) delete g;
}

QPushButton* Table_Editor::Make_Button(const char* name, QStyle::StandardPixmap icon) {
    auto* b = new QPushButton(Bottom());
    b->setObjectName(QString::fromLatin1(name));
    b->setFixedSize(110, 28);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setIcon(Standard_Icon(icon));
    return b;
}

void Table_Editor::Layout_Buttons() {
    // OK, Cancel, Delete, Insert, Copy, Paste from the left, 118 apart.
    QPushButton* order[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i)
        if (order[i]) order[i]->move(16 + 118 * i, 6);
}

void Table_Editor::Build_Grids() {
    const int n = table_.List_Count();
    // The models exist before any view refers to them and never move after.
    grids_ = Make_Grids(table_, st_.Project_Path);
    for (int i = 0; i < n; ++i) {
        const List_Info& info = table_.List(i);
        QWidget* holder = tabs_ ? pages_[static_cast<size_t>(i)] : Body();
        auto* g = new Grid_View(grids_[static_cast<size_t>(i)], st_, msg_, holder);
        g->setObjectName(QString::fromLatin1(info.look.grid_name));
        g->Set_Column_Look(0, 40, QColor());
        for (size_t k = 0; k < info.columns.size(); ++k) {
            const int col = static_cast<int>(k) + 1;
            g->Set_Column_Look(col, info.columns[k].look.width, Colour(info.columns[k].look.colour));
            if (info.columns[k].hidden) g->setColumnHidden(col, true);
        }
        if (info.look.row_height > 0) {
            // Tall rows hold long texts; the user may size them further.
            g->verticalHeader()->setDefaultSectionSize(info.look.row_height);
            g->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        }
        g->Set_Conveniences(info.look.conveniences);
        g->Grid_Model()->Set_Row_Rules(info.cell_set, info.cell_locked);
        if (info.number_enabled_rows) g->Grid_Model()->Set_Row_Numbering(info.enable_col);
        g->Set_Cell_Dialog([this, i](int col, int row) { return Open_Cell_Dialog(i, col, row); });
        g->Grid_Model()->Set_Undo_Stack(undo_);
        // An undo or redo shows the page it changed.
        connect(g->Grid_Model(), &Grid_Item_Model::Cells_Restored, this, [this, i] {
            if (tabs_) tabs_->setCurrentIndex(i);
        });
        connect(g, &Grid_View::Leave_Grid, this, [this] { Btn_OK->setFocus(Qt::TabFocusReason); });
        connect(g, &Grid_View::Find_Requested, this, &Table_Editor::Open_Find);
        connect(g, &Grid_View::Find_Again, this, [this](bool forward) {
            if (find_bar_ && find_bar_->isVisible())
                Find_Next(forward);
            else
                Open_Find();
        });
        holder->layout()->addWidget(g);
        views_.push_back(g);
        menu_->Attach(g, i);
        Apply_Grid_Texts(i);
        // Captions are never cut at the default widths.
        const QFontMetrics fm(g->horizontalHeader()->font());
        for (size_t k = 0; k < info.columns.size(); ++k) {
            const int col = static_cast<int>(k) + 1;
            const int caption = fm.horizontalAdvance(QString::fromStdString(g->Table().Cell(col, 0))) + 16;
            if (!info.columns[k].hidden && g->columnWidth(col) < caption) g->setColumnWidth(col, caption);
        }
    }
}

QSize Table_Editor::Default_Size() const {
    // Wide enough for every column where the screen has room, tall enough
    // for Default_Rows rows.
    int width = 0, rows_height = 0;
    for (const Grid_View* g : views_) {
        int w = g->verticalHeader()->width() + g->frameWidth() * 2 + 20;  // 20: the scroll bar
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
    return {std::max(width, look_.width), std::max(bands + tabs + rows_height, look_.height)};
}

void Table_Editor::Place_Window() {
    const std::optional<Window_Place> kept = st_.Windows.Find(objectName().toStdString());
    Area wanted;
    if (kept) {
        wanted = {kept->x, kept->y, kept->width, kept->height};
        // Column widths, list after list, when they match the grids.
        size_t n = 0;
        for (const Grid_View* g : views_) n += static_cast<size_t>(g->Table().Col_Count() - 1);
        if (kept->columns.size() == n) {
            size_t k = 0;
            for (Grid_View* g : views_)
                for (int c = 1; c < g->Table().Col_Count(); ++c, ++k)
                    if (!g->isColumnHidden(c) && kept->columns[k] > 0) g->setColumnWidth(c, kept->columns[k]);
        }
    } else {
        const QSize s = Default_Size();
        wanted = {0, 0, s.width(), s.height()};
    }
    // The frame as the window system draws it; before the first showing it
    // is not known yet, and a usual one is assumed.
    QMargins m(geometry().left() - frameGeometry().left(), geometry().top() - frameGeometry().top(),
               frameGeometry().right() - geometry().right(), frameGeometry().bottom() - geometry().bottom());
    if (m.isNull()) m = QMargins(4, 30, 4, 4);
    const QRect avail = Available_Area();
    const Area a = Fit_Window(wanted, kept.has_value(), {m.left(), m.top(), m.right(), m.bottom()},
                              {avail.x(), avail.y(), avail.width(), avail.height()});
    setMinimumSize(minimumSize().boundedTo(QSize(a.width, a.height)));
    setGeometry(a.x, a.y, a.width, a.height);
}

void Table_Editor::Remember_Place() {
    if (!Built()) return;
    Window_Place p;
    const QRect g = geometry();
    p = {g.x(), g.y(), g.width(), g.height(), {}};
    for (const Grid_View* v : views_)
        for (int c = 1; c < v->Table().Col_Count(); ++c)
            p.columns.push_back(v->isColumnHidden(c) ? 0 : v->columnWidth(c));
    st_.Windows.Set(objectName().toStdString(), p);
    // A convenience: a place that cannot be written is given up silently.
    if (!st_.Program_Dir.empty())
        (void)st_.Windows.Save(Join_Path(st_.Program_Dir, Window_Places::File_Name));
}

void Table_Editor::Apply_Grid_Texts(int list) {
    Grid_View* g = views_[static_cast<size_t>(list)];
    const List_Info& info = table_.List(list);
    Table_Model& t = g->Table();
    std::vector<std::string>& hints = hints_[static_cast<size_t>(list)];
    t.Set_Cell(0, 0, st_.Text(info.look.number_header));
    hints.clear();
    for (size_t k = 0; k < info.columns.size(); ++k) {
        t.Set_Cell(static_cast<int>(k) + 1, 0, st_.Text(info.columns[k].look.header));
        hints.push_back(info.columns[k].look.hint ? st_.Text(info.columns[k].look.hint) : std::string());
    }
    g->Set_Hints(&hints);
    g->Headers_Changed();
}

void Table_Editor::Set_Lang() {
    if (!Built()) return;  // applied when built
    setWindowTitle(Tx(st_, look_.title));
    L_SW_Desc->setText(Tx(st_, look_.desc));
    L_SW_Desc->adjustSize();
    QPushButton* order[] = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (int i = 0; i < 6; ++i) {
        order[i]->setText(Tx(st_, look_.buttons + i));
        order[i]->setToolTip(Tx(st_, (look_.button_hints ? look_.button_hints : look_.buttons + 6) + i));
    }
    if (tabs_)
        for (int i = 0; i < table_.List_Count(); ++i)
            tabs_->setTabText(i, Tx(st_, table_.List(i).look.tab_text));
    for (int i = 0; i < static_cast<int>(views_.size()); ++i) Apply_Grid_Texts(i);
}

void Table_Editor::FormShow() {
    Ensure_Built();
    if (tabs_) tabs_->setCurrentIndex(0);
    // A capacity that depends on the project is decided anew at each
    // showing, and so are the items that follow a size.
    for (int i = 0; i < table_.List_Count(); ++i) {
        Table_Model& g = grids_[static_cast<size_t>(i)];
        const int cap = table_.List(i).Capacity(st_.Project_Path);
        if (g.Data_Rows() == cap) {
            Refresh_Items(table_.List(i), g);
            continue;
        }
        g = Make_Grid(table_.List(i), cap);
        Apply_Grid_Texts(i);
    }
    // Every row of every grid is rewritten: the rows read, the rest reset.
    const std::vector<Problem> damage = table_.Load_Grids(st_.Path(file_), grids_);
    const std::string error = Damage_Text(damage, st_.Text_Table);
    for (Grid_View* g : views_) g->Reload();
    copied_.assign(copied_.size(), false);
    undo_->clear();
    damaged_ = !error.empty();
    if (find_bar_) find_bar_->hide();
    if (!error.empty()) {
        // Reported once the dialog stands, so the box lies over the rows read.
        QTimer::singleShot(0, this, [this, error] { msg_.Error(error); });
    }
    // Unsaved edits of an earlier run are offered once the dialog stands.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) Open_Recovery();
    });
}

void Table_Editor::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    if (e->spontaneous()) return;
    FormShow();
    Place_Window();
    // The first showing places the window before the window system has
    // drawn its frame; once it has, a frame larger than assumed is fitted.
    QTimer::singleShot(0, this, [this] {
        const QRect avail = Available_Area();
        if (!isVisible() || avail.contains(frameGeometry())) return;
        const QRect g = geometry(), f = frameGeometry();
        const Area a = Fit_Window(
            {g.x(), g.y(), g.width(), g.height()}, true,
            {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom()},
            {avail.x(), avail.y(), avail.width(), avail.height()});
        setGeometry(a.x, a.y, a.width, a.height);
    });
    // Typing at once goes into the first cell, never to a button.
    Grid_View* g = Shown_Grid();
    g->setFocus(Qt::OtherFocusReason);
    g->scrollTo(g->currentIndex());
}

void Table_Editor::hideEvent(QHideEvent* e) {
    Ks_Dialog::hideEvent(e);
    if (e->spontaneous()) return;
    // Before the undo stack is emptied: edits neither saved nor thrown away
    // (the program is closing) stay in the recovery file.
    recovery_->Close();
    undo_->clear();
    Remember_Place();
}

void Table_Editor::keyPressEvent(QKeyEvent* e) {
    // Shift+Ctrl+Tab from the buttons back to the grid.
    const Qt::KeyboardModifiers mods =
        e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    if ((e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Tab) &&
        mods == (Qt::ControlModifier | Qt::ShiftModifier) && Built()) {
        Shown_Grid()->setFocus(Qt::BacktabFocusReason);
        e->accept();
        return;
    }
    Ks_Dialog::keyPressEvent(e);
}

bool Table_Editor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && find_edit_ && watched == find_edit_) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::KeypadModifier;
        if (ke->key() == Qt::Key_Escape) {
            find_bar_->hide();
            Shown_Grid()->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (ke->key() == Qt::Key_F3 || ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            Find_Next(!(mods & Qt::ShiftModifier));
            return true;
        }
    }
    return Ks_Dialog::eventFilter(watched, event);
}

void Table_Editor::Build_Find_Bar() {
    find_bar_ = new QWidget(Body());
    find_bar_->setObjectName(QStringLiteral("Find_Bar"));
    auto* row = new QHBoxLayout(find_bar_);
    row->setContentsMargins(4, 2, 4, 2);
    auto* label = new QLabel(Tx(st_, added_text::Find_Label), find_bar_);
    find_edit_ = new QLineEdit(find_bar_);
    find_edit_->setObjectName(QStringLiteral("Find_Edit"));
    find_edit_->installEventFilter(this);
    label->setBuddy(find_edit_);
    auto* next = new QPushButton(Tx(st_, added_text::Find_Next), find_bar_);
    next->setObjectName(QStringLiteral("Btn_Find_Next"));
    auto* prev = new QPushButton(Tx(st_, added_text::Find_Previous), find_bar_);
    prev->setObjectName(QStringLiteral("Btn_Find_Previous"));
    for (QPushButton* b : {next, prev}) {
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
    connect(find_edit_, &QLineEdit::textEdited, this, [this] { find_note_->clear(); });
    Body()->layout()->addWidget(find_bar_);
}

void Table_Editor::Open_Find() {
    if (!Built()) return;
    if (!find_bar_) Build_Find_Bar();
    find_bar_->show();
    find_edit_->setFocus(Qt::ShortcutFocusReason);
    find_edit_->selectAll();
}

bool Table_Editor::Find_Next(bool forward) {
    if (!find_edit_ || !Commit_Edits()) return false;
    Grid_View* g = Shown_Grid();
    const std::optional<Cell_Pos> at =
        Find_Cell(g->Table(), g->Shown_Cols(), find_edit_->text().toStdString(), g->Current_Col(),
                  g->Current_Row(), forward);
    if (!at) {
        find_note_->setText(Tx(st_, added_text::Find_Not_Found));
        return false;
    }
    find_note_->clear();
    g->Set_Current(at->col, at->row);
    return true;
}

QString Table_Editor::Button_Caption(int k) const { return Tx(st_, look_.buttons + k); }

bool Table_Editor::Commit_Edits() {
    bool all = true;
    for (Grid_View* g : views_) all = g->Commit_Editor() && all;
    return all;
}

int Table_Editor::Shown_List() const { return tabs_ ? tabs_->currentIndex() : 0; }

Grid_View* Table_Editor::Shown_Grid() {
    Ensure_Built();
    return views_[static_cast<size_t>(Shown_List())];
}

void Table_Editor::Show_Cell(int list, int col, int row) {
    Ensure_Built();
    if (tabs_) tabs_->setCurrentIndex(list);
    Grid_View* g = views_[static_cast<size_t>(list)];
    g->Set_Current(col > 0 ? col : 1, row);
    g->setFocus();
}

bool Table_Editor::Has_Changes() const { return !undo_->isClean(); }

bool Table_Editor::Confirm_Rows_After_Empty(int list) {
    const List_Info& info = table_.List(list);
    const Table_Model& grid = grids_[static_cast<size_t>(list)];
    const Dropped_Rows d = Rows_Dropped_By_Save(grid, info.key_col);
    if (d.row == 0) return true;
    Show_Cell(list, info.key_col, d.row);
    // "Row 3 has no PLC Address: it and the 2 rows after it that hold data
    // will not be saved."
    std::string q = st_.Text(added_text::Last_Row_Dropped_1) + std::to_string(d.row) +
                    st_.Text(added_text::Has_No) + grid.Cell(info.key_col, 0);
    if (d.rows_after == 0) return msg_.Confirm(q + st_.Text(added_text::Dropped_It));
    q += st_.Text(Grid_Row_In_Use(grid, d.row) ? added_text::Dropped_It_And : added_text::Dropped_The) +
         std::to_string(d.rows_after) +
         st_.Text(d.rows_after == 1 ? added_text::Row_After_Dropped : added_text::Rows_After_Dropped);
    return msg_.Confirm(q);
}

void Table_Editor::Btn_OKClick() {
    Ensure_Built();
    const std::vector<Table_Fault> faults =
        table_.Validate_Grids(grids_, st_.Text_Table, Decimal_Separator(), Fault_Mode::First);
    if (!faults.empty()) {
        const Table_Fault& f = faults.front();
        // A fault of the whole table names no cell.
        if (f.row > 0) Show_Cell(f.list, f.col, f.row);
        msg_.Error(f.message);
        return;
    }
    for (int i = 0; i < table_.List_Count(); ++i)
        if (!Confirm_Rows_After_Empty(i)) return;
    // What a damaged file held beyond the rows read is not in the grids: it
    // is never replaced without a word.
    if (damaged_ && !msg_.Confirm(st_.Text(added_text::Replace_Damaged_File))) return;
    const std::string err = table_.Save_Grids(st_.Path(file_), grids_);
    if (!err.empty()) {
        // The earlier file stays as it was; the grids keep every value.
        msg_.Error(err);
        return;
    }
    damaged_ = false;
    undo_->setClean();
    recovery_->Discard();
    accept();
}

void Table_Editor::Btn_DelRowClick() {
    Grid_View* g = Shown_Grid();
    const List_Info& info = table_.List(Shown_List());
    const std::vector<int> rows = g->Selected_Rows();
    // One row: the dialog's own question; several: one question for all.
    const std::string q = rows.size() == 1
                              ? Question(st_.Text(info.delete_question), info.question_form, rows.front())
                              : st_.Text(added_text::Delete_Rows_Question) + std::to_string(rows.size());
    if (!msg_.Confirm(q)) return;
    g->Delete_Rows(rows, Button_Caption(2));
}

void Table_Editor::Btn_InsRowClick() {
    Grid_View* g = Shown_Grid();
    const Table_Model& t = g->Table();
    const std::vector<int> rows = g->Selected_Rows();
    const int count = static_cast<int>(rows.size());
    // The last rows drop out of the table: never without a word when one
    // holds data.
    if (const int last = Last_Rows_In_Use(t, count);
        last > 0 && !msg_.Confirm(st_.Text(added_text::Last_Row_Dropped_1) + std::to_string(last) +
                                  st_.Text(added_text::Last_Row_Dropped_2)))
        return;
    g->Insert_Rows(rows.front(), count, table_.List(Shown_List()).insert_sets_enable, Button_Caption(3));
}

void Table_Editor::Set_Copied(int list) {
    for (size_t i = 0; i < copied_.size(); ++i) copied_[i] = static_cast<int>(i) == list;
}

void Table_Editor::Btn_CopyRowClick() {
    Grid_View* g = Shown_Grid();
    Grid_Copy_Rows_Any(g->Table(), g->Selected_Rows(), st_.Copied_Row, st_.Copied_Rows_After,
                       st_.Copied_Check_Flags);
    Set_Copied(Shown_List());
}

void Table_Editor::Btn_PasteRowClick() {
    Grid_View* g = Shown_Grid();
    g->Paste_Rows(g->Selected_Rows().front(), copied_[static_cast<size_t>(Shown_List())], st_.Copied_Row,
                  st_.Copied_Rows_After, st_.Copied_Check_Flags, st_.Text_Table, msg_, Button_Caption(5));
}

bool Table_Editor::Edit_Cell_In_Dialog(int, int, int, std::string&) { return false; }

bool Table_Editor::Open_Cell_Dialog(int list, int col, int row) {
    const std::vector<Column_Info>& cols = table_.List(list).columns;
    if (col < 1 || col > static_cast<int>(cols.size()) ||
        !cols[static_cast<size_t>(col - 1)].look.edited_in_dialog)
        return false;
    Grid_View* g = views_[static_cast<size_t>(list)];
    std::string text = g->Table().Cell(col, row);
    Run_Guarded([&] {
        // Through the model, so that the row's rules and the view follow.
        if (Edit_Cell_In_Dialog(list, col, row, text))
            g->Grid_Model()->setData(g->Grid_Model()->index(row - 1, col), QString::fromStdString(text));
    });
    return true;
}

void Table_Editor::reject() {
    if (!Commit_Edits()) return;
    if (Has_Changes() && !msg_.Confirm(st_.Text(added_text::Discard_Changes))) return;
    recovery_->Discard();
    QDialog::reject();
}

}  // namespace ks
