#include "tables/ui/table_editor.h"

#include <QEvent>
#include <QHeaderView>
#include <QShowEvent>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "core/conversions.h"
#include "core/messages.h"
#include "core/ui/error_report.h"
#include "core/ui/icons.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// Flat buttons in the window's colour: yellow under the mouse, orange while
// pressed.
constexpr const char* Button_Style =
    "QPushButton { background: #F8F7ED; border: 1px solid #C8C6B8; border-radius: 2px; padding: 0 6px; }"
    "QPushButton:hover { background: #FFFF80; }"
    "QPushButton:pressed { background: #FF8000; }"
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

Table_Editor::Table_Editor(AppState& st, Messages& msg, const Table_Access& table, Project_File_Id file,
                           const Editor_Look& look, QWidget* parent)
    : KsDialog(st, msg, parent, Build::On_First_Use),
      table_(table),
      file_(file),
      look_(look),
      hints_(static_cast<size_t>(table.List_Count())),
      copied_(static_cast<size_t>(table.List_Count()), false),
      menu_(new Grid_Menu(this, st, msg, table, grids_)) {
    // Only what a dialog never opened needs: its name, frame kind and size.
    setObjectName(QString::fromLatin1(look.object_name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    resize(look.width, look.height);
}

void Table_Editor::Build_Contents() {
    Header()->setObjectName(QStringLiteral("P_Title"));
    Bottom()->setObjectName(QStringLiteral("P_Button"));
    L_SW_Code->setText(QString::fromLatin1(AppState::SW_Code));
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
            pages_.push_back(New_Page(table_.List(i).page_name));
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
    for (QPushButton* b : {Btn_OK, Btn_Cancel, Btn_DelRow, Btn_InsRow, Btn_CopyRow, Btn_PasteRow}) b->setStyleSheet(sheet);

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
        Commit_Edits();
        QDialog::reject();
    });
    Build_Grids();
}

Table_Editor::~Table_Editor() {
    for (GridView* g : views_) delete g;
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
        auto* g = new GridView(grids_[static_cast<size_t>(i)], st_, msg_, holder);
        g->setObjectName(QString::fromLatin1(info.grid_name));
        g->Set_Column_Look(0, 40, QColor());
        for (size_t k = 0; k < info.columns.size(); ++k) {
            const int col = static_cast<int>(k) + 1;
            g->Set_Column_Look(col, info.columns[k].width, Colour(info.columns[k].colour));
            if (info.columns[k].hidden) g->setColumnHidden(col, true);
        }
        if (info.row_height > 0) {
            // Tall rows hold long texts; the user may size them further.
            g->verticalHeader()->setDefaultSectionSize(info.row_height);
            g->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        }
        g->Set_Conveniences(info.conveniences);
        g->Grid_Model()->Set_Row_Rules(info.cell_set, info.cell_locked);
        if (info.number_enabled_rows) g->Grid_Model()->Set_Row_Numbering(info.enable_col);
        g->Set_Cell_Dialog([this, i](int col, int row) { return Open_Cell_Dialog(i, col, row); });
        holder->layout()->addWidget(g);
        views_.push_back(g);
        menu_->Attach(g, i);
        Apply_Grid_Texts(i);
    }
}

void Table_Editor::Apply_Grid_Texts(int list) {
    GridView* g = views_[static_cast<size_t>(list)];
    const List_Info& info = table_.List(list);
    TableModel& t = g->Table();
    std::vector<std::string>& hints = hints_[static_cast<size_t>(list)];
    t.Set_Cell(0, 0, st_.Text(info.number_header));
    hints.clear();
    for (size_t k = 0; k < info.columns.size(); ++k) {
        t.Set_Cell(static_cast<int>(k) + 1, 0, st_.Text(info.columns[k].header));
        hints.push_back(info.columns[k].hint ? st_.Text(info.columns[k].hint) : std::string());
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
        for (int i = 0; i < table_.List_Count(); ++i) tabs_->setTabText(i, Tx(st_, table_.List(i).tab_text));
    for (int i = 0; i < static_cast<int>(views_.size()); ++i) Apply_Grid_Texts(i);
}

void Table_Editor::FormShow() {
    Ensure_Built();
    if (tabs_) tabs_->setCurrentIndex(0);
    // A capacity that depends on the project is decided anew at each
    // showing, and so are the items that follow a size.
    for (int i = 0; i < table_.List_Count(); ++i) {
        TableModel& g = grids_[static_cast<size_t>(i)];
        const int cap = table_.List(i).Capacity(st_.Project_Path);
        if (g.Data_Rows() == cap) {
            Refresh_Items(table_.List(i), g);
            continue;
        }
        g = Make_Grid(table_.List(i), cap);
        Apply_Grid_Texts(i);
    }
    // Every row of every grid is rewritten: the rows read, the rest reset.
    const std::string error = table_.Load_Grids(st_.Path(file_), grids_);
    for (GridView* g : views_) g->Reload();
    copied_.assign(copied_.size(), false);
    loaded_ = grids_;
    damaged_ = !error.empty();
    if (!error.empty()) {
        // Reported once the dialog stands, so the box lies over the rows read.
        QTimer::singleShot(0, this, [this, error] { msg_.Error(error); });
    }
}

void Table_Editor::showEvent(QShowEvent* e) {
    KsDialog::showEvent(e);
    if (e->spontaneous()) return;
    Centre_On_Screen(this);
    FormShow();
}

bool Table_Editor::Commit_Edits() {
    bool all = true;
    for (GridView* g : views_) all = g->Commit_Editor() && all;
    return all;
}

int Table_Editor::Shown_List() const { return tabs_ ? tabs_->currentIndex() : 0; }

GridView* Table_Editor::Shown_Grid() {
    Ensure_Built();
    return views_[static_cast<size_t>(Shown_List())];
}

void Table_Editor::Show_Cell(int list, int col, int row) {
    Ensure_Built();
    if (tabs_) tabs_->setCurrentIndex(list);
    GridView* g = views_[static_cast<size_t>(list)];
    g->Set_Current(col > 0 ? col : 1, row);
    g->setFocus();
}

bool Table_Editor::Has_Changes() const {
    if (loaded_.size() != grids_.size()) return false;
    for (size_t i = 0; i < grids_.size(); ++i)
        if (!Same_Data(grids_[i], loaded_[i])) return true;
    return false;
}

bool Table_Editor::Confirm_Rows_After_Empty(int list) {
    const int key = table_.List(list).key_col;
    const int row = First_Empty_Row_With_Data_After(grids_[static_cast<size_t>(list)], key);
    if (row == 0) return true;
    Show_Cell(list, key, row);
    return msg_.Confirm(st_.Text(added_text::Rows_After_Empty_Row) + std::to_string(row) +
                        st_.Text(added_text::Hold_Data_Not_Saved));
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
    loaded_ = grids_;
    accept();
}

void Table_Editor::Btn_DelRowClick() {
    GridView* g = Shown_Grid();
    const List_Info& info = table_.List(Shown_List());
    const int row = g->Current_Row();
    if (!msg_.Confirm(Question(st_.Text(info.delete_question), info.question_form, row))) return;
    g->Delete_Row(row);
}

void Table_Editor::Btn_InsRowClick() {
    GridView* g = Shown_Grid();
    const TableModel& t = g->Table();
    // The last row drops out of the table: never without a word when it
    // holds data.
    if (Grid_Row_In_Use(t, t.Data_Rows()) &&
        !msg_.Confirm(st_.Text(added_text::Last_Row_Dropped_1) + std::to_string(t.Data_Rows()) +
                      st_.Text(added_text::Last_Row_Dropped_2)))
        return;
    g->Insert_Row(g->Current_Row(), table_.List(Shown_List()).insert_sets_enable);
}

void Table_Editor::Set_Copied(int list) {
    for (size_t i = 0; i < copied_.size(); ++i) copied_[i] = static_cast<int>(i) == list;
}

void Table_Editor::Btn_CopyRowClick() {
    GridView* g = Shown_Grid();
    g->Copy_Row(g->Current_Row(), st_.Copied_Row, st_.Copied_Check_Flags);
    Set_Copied(Shown_List());
}

void Table_Editor::Btn_PasteRowClick() {
    GridView* g = Shown_Grid();
    g->Paste_Row(g->Current_Row(), copied_[static_cast<size_t>(Shown_List())], st_.Copied_Row, st_.Copied_Check_Flags,
                 st_.Text_Table, msg_);
}

bool Table_Editor::Edit_Cell_In_Dialog(int, int, int, std::string&) { return false; }

bool Table_Editor::Open_Cell_Dialog(int list, int col, int row) {
    const std::vector<Column_Info>& cols = table_.List(list).columns;
    if (col < 1 || col > static_cast<int>(cols.size()) ||
        !cols[static_cast<size_t>(col - 1)].edited_in_dialog)
        return false;
    GridView* g = views_[static_cast<size_t>(list)];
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
    QDialog::reject();
}

} // namespace ks
