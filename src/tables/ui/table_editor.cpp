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

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/text_util.h"
#include "platform/decimal_separator.h"
#include "session/window_places.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "widgets/ui/error_report.h"
#include "widgets/ui/icons.h"
#include "widgets/ui/window_place.h"

namespace ks {

namespace {

// Flat buttons in the window's colour: yellow under the mouse, orange while
// pressed.
constexpr const char* Button_Style =
    "QPushButton { background: #F8F7ED; border: 1px solid #C8C6B8; border-radius: 2px; padding: 0 4px; }"
    "QPushButton:hover { background: #FFFF80; }"
    "QPushButton:pressed { background: #FF8000; }"
    "QPushButton:focus { border: 2px solid #2060C0; }"
    "QPushButton:disabled { color: grey; }";

QColor Colour(uint32_t rgb) {
    if (rgb == Window_Colour) return QColor();
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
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
                           QWidget* parent)
    : Ks_Dialog(st, msg, parent, Build::On_First_Use),
      table_(table),
      file_(file),
      look_(table.Look()),
      menu_(new Grid_Menu(this, st, msg, table)),
      recovery_(new Recovery_Keeper(this, st, msg, [this] { return Recovery_Snapshot(); })) {
    // Only what a dialog never opened needs: its name, frame kind and size.
    setObjectName(QString::fromLatin1(look_.object_name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(look_.width, look_.height);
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
    for (Command& c : commands_) Make_Command_Button(c);
    Build_Grids();
    Order_Tabs();
    // Every change goes through the undo stack: so does its recovery file.
    connect(session_->Undo_Stack(), &QUndoStack::indexChanged, this,
            [this] { recovery_->Changed(Has_Changes()); });
}

void Table_Editor::Add_Command(int caption, int hint, const char* button, const char* action,
                               std::function<void()> run) {
    commands_.push_back({caption, hint, button, std::move(run)});
    const std::function<void()> guarded = [this, run = commands_.back().run] {
        Run_Guarded([this, run] {
            if (Commit_Edits()) run();
        });
    };
    commands_.back().run = guarded;
    menu_->Add_Entry(caption, action, [guarded](int) { guarded(); });
    if (Built()) {
        Make_Command_Button(commands_.back());
        Layout_Buttons();
        Order_Tabs();
        Set_Lang();
    }
}

void Table_Editor::Order_Tabs() {
    // The grids first, then the buttons left to right, then the page tabs:
    // Tab runs along the bottom band once, never back up in between.
    std::vector<QWidget*> order;
    for (Grid_View* g : views_) order.push_back(g);
    for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow})
        order.push_back(b);
    for (const Command& c : commands_)
        if (c.button) order.push_back(c.button);
    if (tabs_) order.push_back(tabs_->tabBar());
    for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Table_Editor::Make_Command_Button(Command& c) {
    c.button = Make_Button(c.name, QStyle::SP_BrowserReload);
    c.button->setStyleSheet(QString::fromLatin1(Button_Style));
    c.button->installEventFilter(this);
    c.button->show();
    connect(c.button, &QPushButton::clicked, this, c.run);
}

QPushButton* Table_Editor::Command_Button(const char* button) const {
    for (const Command& c : commands_)
        if (std::string_view(c.name) == button) return c.button;
    return nullptr;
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
    // OK, Cancel, Delete, Insert, Copy, Paste, then the commands, from the
    // left, 8 apart: 110 wide, or wider where a caption needs it (a
    // language's longer words, a system's wider font).
    std::vector<QPushButton*> order = {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow};
    for (const Command& c : commands_) order.push_back(c.button);
    int x = 16;
    for (size_t i = 0; i < order.size(); ++i) {
        QPushButton* b = order[i];
        if (!b) continue;
        b->setFixedSize(std::max(110, b->sizeHint().width()), 28);
        b->move(x, 6);
        x += b->width() + 8;
        // However narrow the window is dragged, the six row buttons stay whole.
        if (i == 5) setMinimumWidth(x);
    }
}

void Table_Editor::Build_Grids() {
    const int n = table_.List_Count();
    // The models exist before any view refers to them and never move after.
    session_ = new Edit_Session(table_, st_.Text_Table, st_.Project_Path, this);
    session_->After_Paste_Row = [this](int list, Table_Model& grid, int row) {
        After_Paste_Row(list, grid, row);
    };
    menu_->Set_Session(session_);
    if (tabs_) connect(tabs_, &QTabWidget::currentChanged, session_, &Edit_Session::Set_Current_List);
    // A restored place is shown.
    connect(session_, &Edit_Session::Place_Changed, this, &Table_Editor::Show_Cell);
    for (int i = 0; i < n; ++i) {
        const List_Info& info = table_.List(i);
        QWidget* holder = tabs_ ? pages_[static_cast<size_t>(i)] : Body();
        auto* g = new Grid_View(session_->Edits(i), st_, msg_, holder);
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
        g->Set_Cell_Dialog([this, i](int col, int row) { return Open_Cell_Dialog(i, col, row); });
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
        g->Set_Hints(&session_->Hints(i));
        Default_Columns(i);
    }
}

void Table_Editor::Apply_Grid_Texts() {
    session_->Apply_Texts();
    for (int i = 0; i < static_cast<int>(views_.size()); ++i) {
        views_[static_cast<size_t>(i)]->Set_Hints(&session_->Hints(i));
        views_[static_cast<size_t>(i)]->Headers_Changed();
    }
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
    for (const Command& c : commands_)
        if (c.button) {
            c.button->setText(Tx(st_, c.caption));
            c.button->setToolTip(Tx(st_, c.hint));
        }
    if (tabs_)
        for (int i = 0; i < table_.List_Count(); ++i)
            tabs_->setTabText(i, Tx(st_, table_.List(i).look.tab_text));
    // An open dialog keeps its widths for the captions it leaves and takes
    // those of the new ones; a hidden one sets them as it opens.
    if (isVisible()) Remember_Columns();
    Apply_Grid_Texts();
    if (isVisible()) Apply_Columns();
    Layout_Buttons();
    emit Texts_Changed();
}

void Table_Editor::FormShow() {
    Ensure_Built();
    if (tabs_) tabs_->setCurrentIndex(0);
    std::vector<Problem> damage = session_->Load(st_.Path(file_), st_.Project_Path);
    guard_.Loaded(st_.Path(file_));
    // What a file of Keystrel's own set aside is said apart from damage.
    std::string set_aside;
    for (const Problem& p : damage)
        if (p.kind == Problem_Kind::Warning)
            set_aside += (set_aside.empty() ? "" : "\n") + Problem_Text(p, st_.Text_Table);
    std::erase_if(damage, [](const Problem& p) { return p.kind == Problem_Kind::Warning; });
    const std::string error = Damage_Text(damage, st_.Text_Table);
    if (!set_aside.empty()) QTimer::singleShot(0, this, [this, set_aside] { msg_.Warning(set_aside); });
    for (Grid_View* g : views_) g->Reload();
    if (find_bar_) find_bar_->hide();
    emit Loaded();
    if (!error.empty()) {
        // Reported once the dialog stands, so the box lies over the rows read.
        QTimer::singleShot(0, this, [this, error] { msg_.Error(error); });
    }
    // Unsaved edits of an earlier run are offered once the dialog stands.
    QTimer::singleShot(0, this, [this] {
        if (isVisible()) Open_Recovery();
    });
}

void Table_Editor::setVisible(bool visible) {
    // Its first showing places the window before it exists on screen: the
    // window system then puts its frame where it was kept, a frame it does
    // not know yet. Later showings place it as they open, their frame known.
    if (visible && !isVisible() && !testAttribute(Qt::WA_WState_Created)) {
        Ensure_Built();
        Place_Window();
        placed_before_showing_ = true;
    }
    Ks_Dialog::setVisible(visible);
}

void Table_Editor::showEvent(QShowEvent* e) {
    Ks_Dialog::showEvent(e);
    if (e->spontaneous()) return;
    FormShow();
    if (!std::exchange(placed_before_showing_, false)) Place_Window();
    // The first showing places the window before the window system has
    // drawn its frame; once it has, a frame larger than assumed is fitted.
    QTimer::singleShot(0, this, [this] {
        const QRect avail = Available_Area();
        if (!isVisible() || avail.contains(frameGeometry())) return;
        const Window_Place p = Kept_Place(*this);
        Put_Window(*this, {p.x, p.y, p.width, p.height}, true, avail);
    });
    // Typing at once goes into the first cell, never to a button.
    Grid_View* g = Shown_Grid();
    g->setFocus(Qt::OtherFocusReason);
    g->scrollTo(g->currentIndex());
}

void Table_Editor::hideEvent(QHideEvent* e) {
    Ks_Dialog::hideEvent(e);
    if (e->spontaneous()) return;
    // Before the steps are forgotten: edits neither saved nor thrown away
    // (the program is closing) stay in the recovery file.
    recovery_->Close();
    if (session_) session_->Forget_Steps();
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

QString Table_Editor::Button_Caption(int k) const { return Tx(st_, look_.buttons + k); }

bool Table_Editor::Commit_Edits() {
    bool all = true;
    for (Grid_View* g : views_) all = g->Commit_Editor() && all;
    return all;
}

std::string Table_Editor::Help_Column() const {
    if (!Built()) return {};
    const int list = Shown_List();
    const int col = views_[static_cast<size_t>(list)]->Current_Col();
    const List_Info& info = table_.List(list);
    if (col < 1 || col > static_cast<int>(info.columns.size())) return {};
    return info.columns[static_cast<size_t>(col - 1)].attribute;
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

const std::vector<Table_Model>& Table_Editor::Grids() const {
    static const std::vector<Table_Model> none;
    return session_ ? session_->Grids() : none;
}

void Table_Editor::Btn_OKClick() {
    Ensure_Built();
    if (Save_Guard::Refuse_Read_Only(st_, msg_)) return;
    if (const std::optional<Problem> f = session_->First_Fault()) {
        // A fault of the whole table names no cell.
        if (const Grid_Spot at = session_->Spot_Of(*f); at.row > 0) Show_Cell(at.list, at.col, at.row);
        msg_.Error(Problem_Text(*f, st_.Text_Table));
        return;
    }
    for (const Edit_Session::Question& q : session_->Save_Questions()) {
        if (q.list >= 0) Show_Cell(q.list, q.col, q.row);
        if (!msg_.Confirm(q.text)) return;
    }
    if (Before_Save && !Before_Save()) return;
    if (!guard_.May_Overwrite(st_, msg_, [this] {
            recovery_->Discard();
            FormShow();
        }))
        return;
    // A failed save leaves the earlier file as it was; the grids keep every
    // value.
    if (const std::vector<Problem> failed = session_->Save(st_.Path(file_)); !failed.empty()) {
        msg_.Error(Problem_Text(failed.front(), st_.Text_Table));
        return;
    }
    recovery_->Discard();
    accept();
}

void Table_Editor::Btn_DelRowClick() {
    const int list = Shown_List();
    const std::vector<int> rows = Shown_Grid()->Selected_Rows();
    if (!msg_.Confirm(session_->Delete_Question(list, rows))) return;
    session_->Delete_Rows(list, rows, Button_Caption(2));
}

void Table_Editor::Btn_InsRowClick() {
    const int list = Shown_List();
    const std::vector<int> rows = Shown_Grid()->Selected_Rows();
    const int count = static_cast<int>(rows.size());
    if (const std::string q = session_->Insert_Question(list, count); !q.empty() && !msg_.Confirm(q)) return;
    session_->Insert_Rows(list, rows.front(), count, Button_Caption(3));
}

void Table_Editor::Btn_CopyRowClick() {
    session_->Copy_Rows(Shown_List(), Shown_Grid()->Selected_Rows(), st_.Copied_Row, st_.Copied_Rows_After,
                        st_.Copied_Check_Flags);
}

void Table_Editor::Btn_PasteRowClick() {
    const int list = Shown_List();
    const int row = Shown_Grid()->Selected_Rows().front();
    const Paste_Verdict verdict =
        session_->Paste_Rows_Verdict(list, row, st_.Copied_Row.size(), st_.Copied_Rows_After.size());
    if (const std::string why = Paste_Refusal_Text(verdict, row, st_.Text_Table); !why.empty())
        return msg_.Error(why);
    if (verdict == Paste_Verdict::No_Row) return;
    if (verdict == Paste_Verdict::Overwrites && !msg_.Confirm(st_.Text(1100))) return;
    session_->Paste_Rows(list, row, st_.Copied_Row, st_.Copied_Rows_After, st_.Copied_Check_Flags,
                         Button_Caption(5));
}

void Table_Editor::After_Paste_Row(int, Table_Model&, int) {}

bool Table_Editor::Edit_Cell_In_Dialog(int, int, int, std::string&) { return false; }

bool Table_Editor::Open_Cell_Dialog(int list, int col, int row) {
    const std::vector<Column_Info>& cols = table_.List(list).columns;
    if (col < 1 || col > static_cast<int>(cols.size()) ||
        !cols[static_cast<size_t>(col - 1)].look.edited_in_dialog)
        return false;
    Grid_View* g = views_[static_cast<size_t>(list)];
    std::string text = g->Table().Cell(col, row);
    Run_Guarded([&] {
        // As typed, so that the row's rules and the view follow.
        if (Edit_Cell_In_Dialog(list, col, row, text))
            session_->Edits(list).Set_Cell(col, row, std::move(text));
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
