/*
 * Shows the data map as a grid of coloured byte cells, together with the map's findings and a KNX
 * rule's value path written out in sentences. Data_Map_Model holds a map built by a callback and
 * signals Changed after each Rebuild. Data_Map_View paints that map scaled to fit its size and
 * converts mouse points back into byte positions. Data_Map_Window ties both to a Table_Editor:
 * grid edits schedule a single rebuild, single clicks pick the KNX rule whose path is shown, and
 * double clicks or activated findings reveal the row in the grid and move the window off it.
 * Add_Data_Map_Entry adds the menu entry, a warning-count line under the grid, and a check before
 * saving.
 */
#include "tables/ui/data_map_window.h"

#include <QBuffer>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>

#include "core/messages.h"
#include "core/text_util.h"
#include "dpt/dpt.h"
#include "session/app_state.h"
#include "session/output_file.h"
#include "session/window_places.h"
#include "tables/data_map_svg.h"
#include "tables/ui/grid_view.h"
#include "tables/ui/table_editor.h"
#include "tables/value_path.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "texts/problem_text.h"
#include "texts/text_table.h"
#include "widgets/ui/help.h"
#include "widgets/ui/ks_dialog.h"
#include "widgets/ui/window_place.h"

namespace ks {

namespace {

constexpr int kPerLine = 50;
// Rounded up so that a partial last line still gets drawn: 120 bytes would give 3 lines, the last
// one holding 20 cells.
constexpr int kLines = (Data_Map_Bytes + kPerLine - 1) / kPerLine;
constexpr int kCell = 14;  // a cell and its gap
constexpr int kLeft = 40;  // the line's first position
constexpr int kTop = 4;
constexpr int kLegendRows = 2;
// The legend begins 10 units below the bottom of the last line of cells.
constexpr int kLegendTop = kTop + kLines * kCell + 10;

// Relies on the legend texts sitting at consecutive ids from Map_Legend_Unused, in Byte_Kind
// order.
int Legend_Text(Byte_Kind k) { return added_text::Map_Legend_Unused + static_cast<int>(k); }

QString List_Caption(const App_State& st, Map_List l) { return Tx(st, Map_List_Caption(l)); }

Data_Map Map_Of(const Map_Tables& t) { return Build_Data_Map(t.s7, t.knx); }

}  // namespace

Data_Map_Model::Data_Map_Model(std::function<Data_Map()> build, QObject* parent)
    : QObject(parent), build_(std::move(build)) {
    // Built once here so that Map() is valid before any Rebuild.
    map_ = build_();
}

// Runs the callback again, then Changed lets the view repaint and the window refresh its findings
// and path.
void Data_Map_Model::Rebuild() {
    map_ = build_();
    emit Changed();
}

Data_Map_View::Data_Map_View(const App_State& st, Data_Map_Model& model, QWidget* parent)
    : QWidget(parent), st_(st), model_(model) {
    setObjectName(QStringLiteral("Data_Map_View"));
    setMouseTracking(true);
    connect(&model_, &Data_Map_Model::Changed, this, qOverload<>(&QWidget::update));
}

// The size in unscaled units: 40 for the left margin, 50 cells of 14, plus 8; the height runs down
// to the legend and adds two legend rows of 18.
QSize Data_Map_Picture_Size() { return {kLeft + kPerLine * kCell + 8, kLegendTop + kLegendRows * 18 + 4}; }

// Shared by the view and the PNG export, and drawn in unscaled units, so the caller's scale sets
// the size. Line labels show the first position of each line (0, 50, 100, ...). Each byte is a
// 12-unit square with a 2-unit gap, coloured by the kind its uses give under the lists mask. The
// legend follows below.
void Paint_Data_Map(QPainter& p, const Data_Map& m, const Text_List& texts, const QColor& text_colour,
                    uint8_t lists) {
    QColor colours[Byte_Kind_Count];
    for (int k = 0; k < Byte_Kind_Count; ++k)
        colours[k] = QColor::fromRgb(Byte_Kind_Colour(static_cast<Byte_Kind>(k)));
    p.setPen(text_colour);
    for (int line = 0; line < kLines; ++line)
        p.drawText(QRect(0, kTop + line * kCell, kLeft - 4, kCell), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(line * kPerLine));
    // The kind comes only from uses in the ticked lists, so unticking a list recolours the bytes
    // it alone used.
    for (int b = 0; b < Data_Map_Bytes; ++b)
        p.fillRect(
            kLeft + (b % kPerLine) * kCell, kTop + (b / kPerLine) * kCell, kCell - 2, kCell - 2,
            colours[static_cast<int>(Kind_Of_Byte(byte_use::Shown(m.bytes[static_cast<size_t>(b)], lists)))]);
    for (int k = 0; k < Byte_Kind_Count; ++k) {
        // Three legend entries per row, 200 units apart: kind 4 lands in the second row, second
        // column.
        const int x = kLeft + (k % 3) * 200, y = kLegendTop + (k / 3) * 18;
        p.fillRect(x, y + 2, kCell - 2, kCell - 2, colours[k]);
        p.drawText(QRect(x + kCell + 4, y, 180, kCell + 2), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(texts[Legend_Text(static_cast<Byte_Kind>(k))]));
    }
}

QSize Data_Map_View::sizeHint() const { return Data_Map_Picture_Size(); }

QSize Data_Map_View::minimumSizeHint() const { return Data_Map_Picture_Size() * 0.6; }

// Takes the smaller of the width and height ratios so the whole picture fits, with a floor of 0.1.
// A widget twice as wide as the picture but just as tall gets 1.0.
double Data_Map_View::Zoom() const {
    const QSize pic = Data_Map_Picture_Size();
    return std::max(0.1, std::min(static_cast<double>(width()) / pic.width(),
                                  static_cast<double>(height()) / pic.height()));
}

void Data_Map_View::Set_Lists(uint8_t lists) {
    lists_ = lists;
    update();
}

// Reverses the painting: it undoes the zoom, subtracts the margins and divides by the cell pitch,
// so the 2-unit gap counts as part of its cell. It returns -1 in the margins, past 50 columns,
// below the last line, or beyond the last byte on a partial last line.
int Data_Map_View::Position_At(const QPoint& at) const {
    const double z = Zoom();
    const double x = at.x() / z, y = at.y() / z;
    if (x < kLeft || y < kTop) return -1;
    const int col = static_cast<int>((x - kLeft) / kCell), line = static_cast<int>((y - kTop) / kCell);
    if (col >= kPerLine || line >= kLines) return -1;
    const int pos = line * kPerLine + col;
    return pos < Data_Map_Bytes ? pos : -1;
}

// The centre of the cell's painted square, in widget pixels at the current zoom.
QPoint Data_Map_View::Cell_Centre(int position) const {
    const double z = Zoom();
    return QPointF((kLeft + (position % kPerLine) * kCell + (kCell - 2) / 2.0) * z,
                   (kTop + (position / kPerLine) * kCell + (kCell - 2) / 2.0) * z)
        .toPoint();
}

// The tooltip text: the position, then one line for each use in a ticked list giving the list,
// row, name, bit or bit range, and mnemonic when there is one.
QString Data_Map_View::Cell_Text(int position) const {
    const Data_Map& m = model_.Map();
    QString s = Tx(st_, added_text::Map_Position) + QString::number(position);
    for (const int i : m.Uses_At(position)) {
        const Map_Use& u = m.uses[static_cast<size_t>(i)];
        if (!(byte_use::Of_List(u.list) & lists_)) continue;
        s += QStringLiteral("\n") + List_Caption(st_, u.list) + Tx(st_, added_text::Map_Row) +
             QString::number(u.row) + QStringLiteral(" (") + QString::fromStdString(u.name) +
             QStringLiteral(")");
        // One bit when first equals last, otherwise the range "first-last".
        const auto [first, last] = u.Bits_In_Byte(position);
        if (first == last)
            s += Tx(st_, added_text::Map_Bit) + QString::number(first);
        else
            s += Tx(st_, added_text::Map_Bits) + QString::number(first) + QStringLiteral("-") +
                 QString::number(last);
        if (!u.mnemonic.empty()) s += QStringLiteral(": ") + QString::fromStdString(u.mnemonic);
    }
    return s;
}

void Data_Map_View::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Scaling the painter lets Paint_Data_Map keep working in unscaled units.
    p.scale(Zoom(), Zoom());
    Paint_Data_Map(p, model_.Map(), st_.Text_Table, palette().color(QPalette::WindowText), lists_);
}

bool Data_Map_View::event(QEvent* e) {
    // The event is always consumed: a point outside any cell hides the tooltip rather than passing
    // the event on.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int pos = Position_At(h->pos());
        if (pos < 0)
            QToolTip::hideText();
        else
            QToolTip::showText(h->globalPos(), Cell_Text(pos), this);
        return true;
    }
    return QWidget::event(e);
}

void Data_Map_View::mousePressEvent(QMouseEvent* e) {
    const int pos = Position_At(e->position().toPoint());
    // Only a left press on a cell emits a click; the press is still passed on to the base class.
    if (pos >= 0 && e->button() == Qt::LeftButton) emit Position_Clicked(pos);
    QWidget::mousePressEvent(e);
}

void Data_Map_View::mouseDoubleClickEvent(QMouseEvent* e) {
    const int pos = Position_At(e->position().toPoint());
    // A double click on a cell activates it whatever the button.
    if (pos >= 0) emit Position_Activated(pos);
}

Data_Map_Window::Data_Map_Window(App_State& st, Table_Editor& editor, std::vector<Map_List> own,
                                 std::function<Map_Tables()> tables)
    : QDialog(&editor),
      st_(st),
      editor_(editor),
      tables_(std::move(tables)),
      model_([this] { return Map_Of(tables_()); }, this),
      own_(std::move(own)) {
    setObjectName(QStringLiteral("FData_Map"));
    // A window owned by its editor: above it whatever is clicked there, and
    // the active window when clicked itself, so that its own keys (F1) work.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    Apply_Look(this);
    Add_Help_Key(this, [this] { Show_Help(st_, editor_.Msg(), objectName().toStdString()); });
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout();
    show_label_ = new QLabel(this);
    bar->addWidget(show_label_);
    // Indexed by the Map_List value, so each name must sit at the index of its enum value.
    static constexpr const char* box_names[] = {"CB_Show_S7_Read", "CB_Show_S7_Write", "CB_Show_KNX"};
    for (Map_List l : {Map_List::S7_Read, Map_List::S7_Write, Map_List::KNX}) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QString::fromLatin1(box_names[static_cast<size_t>(l)]));
        box->setChecked(true);
        // Every toggle rebuilds the mask from all three boxes rather than only the one toggled,
        // hands it to the view, and refilters the findings. show_ is complete before any toggle
        // can happen.
        connect(box, &QCheckBox::toggled, this, [this] {
            uint8_t lists = 0;
            for (Map_List x : {Map_List::S7_Read, Map_List::S7_Write, Map_List::KNX})
                if (show_[static_cast<size_t>(x)]->isChecked()) lists |= byte_use::Of_List(x);
            view_->Set_Lists(lists);
            Refresh();
        });
        show_[static_cast<size_t>(l)] = box;
        bar->addWidget(box);
    }
    bar->addStretch(1);
    save_ = new QPushButton(this);
    save_->setObjectName(QStringLiteral("Btn_Save_Picture"));
    save_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, &Data_Map_Window::Save_Picture_Asked);
    bar->addWidget(save_);
    layout->addLayout(bar);
    // The picture and the findings share the height as the reader drags.
    splitter_ = new QSplitter(Qt::Vertical, this);
    splitter_->setObjectName(QStringLiteral("Split_Map"));
    splitter_->setChildrenCollapsible(false);
    // The view shares this model and repaints itself on Changed.
    view_ = new Data_Map_View(st, model_, splitter_);
    view_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    splitter_->addWidget(view_);
    findings_ = new QListWidget(splitter_);
    findings_->setObjectName(QStringLiteral("List_Findings"));
    findings_->setMinimumHeight(60);
    findings_->setWordWrap(true);  // a finding is a sentence: read whole, not scrolled
    findings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    splitter_->addWidget(findings_);
    // The value's way through the rule selected, in sentences.
    auto* path_box = new QWidget(splitter_);
    auto* path_layout = new QVBoxLayout(path_box);
    path_layout->setContentsMargins(0, 0, 0, 0);
    path_heading_ = new QLabel(path_box);
    path_heading_->setObjectName(QStringLiteral("L_Path_Heading"));
    path_heading_->setWordWrap(true);
    path_layout->addWidget(path_heading_);
    auto* value_bar = new QHBoxLayout();
    path_value_label_ = new QLabel(path_box);
    path_value_label_->setObjectName(QStringLiteral("L_Path_Value"));
    value_bar->addWidget(path_value_label_);
    path_value_ = new QLineEdit(path_box);
    path_value_->setObjectName(QStringLiteral("Edit_Path_Value"));
    path_value_label_->setBuddy(path_value_);
    value_bar->addWidget(path_value_, 1);
    path_layout->addLayout(value_bar);
    path_ = new QLabel(path_box);
    path_->setObjectName(QStringLiteral("L_Path"));
    path_->setWordWrap(true);
    path_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    path_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    path_layout->addWidget(path_, 1);
    splitter_->addWidget(path_box);
    // The picture takes three shares of the height for each one given to the findings and the
    // path.
    splitter_->setStretchFactor(0, 3);
    splitter_->setStretchFactor(1, 1);
    splitter_->setStretchFactor(2, 1);
    layout->addWidget(splitter_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("L_Status"));
    layout->addWidget(status_);
    connect(view_, &Data_Map_View::Position_Activated, this, &Data_Map_Window::Activate_Position);
    connect(findings_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Activate_Finding(findings_->row(item)); });
    // A KNX rule selected anywhere is the one whose value's way is shown.
    connect(findings_, &QListWidget::currentRowChanged, this, [this](int index) {
        // The list row maps through shown_findings_ to the model's findings, because findings of
        // unticked lists are left out of the list.
        if (index < 0 || index >= static_cast<int>(shown_findings_.size())) return;
        const Map_Finding& f =
            model_.Map().findings[static_cast<size_t>(shown_findings_[static_cast<size_t>(index)])];
        if (f.list == Map_List::KNX) Show_Path(f.row);
    });
    connect(view_, &Data_Map_View::Position_Clicked, this, &Data_Map_Window::Select_Position);
    connect(path_value_, &QLineEdit::textEdited, this, &Data_Map_Window::Update_Path);
    // Edits come cell by cell (a paste in bursts): one rebuild after them.
    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    pending_->setInterval(0);
    connect(pending_, &QTimer::timeout, &model_, &Data_Map_Model::Rebuild);
    // Connected in this order, so Refresh runs before Update_Path on each change.
    connect(&model_, &Data_Map_Model::Changed, this, &Data_Map_Window::Refresh);
    connect(&model_, &Data_Map_Model::Changed, this, &Data_Map_Window::Update_Path);
    for (int list = 0; list < editor.Table().List_Count(); ++list) {
        Grid_View* grid = editor.Grid(list);
        if (!grid) continue;
        // Only grids whose own_ entry is KNX drive the path; grid row 0 is rule row 1.
        if (static_cast<size_t>(list) < own_.size() && own_[static_cast<size_t>(list)] == Map_List::KNX) {
            connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    [this](const QModelIndex& current) {
                        if (current.isValid()) Show_Path(current.row() + 1);
                    });
            // Seeds the shown rule from the current grid row before Set_Lang below first calls
            // Update_Path.
            if (grid->currentIndex().isValid()) path_row_ = grid->currentIndex().row() + 1;
        }
        QAbstractItemModel* gm = grid->model();
        // Any change to any grid's model restarts the shared timer.
        const auto later = [this] { pending_->start(); };
        connect(gm, &QAbstractItemModel::dataChanged, this, later);
        connect(gm, &QAbstractItemModel::modelReset, this, later);
        connect(gm, &QAbstractItemModel::layoutChanged, this, later);
        connect(gm, &QAbstractItemModel::rowsInserted, this, later);
        connect(gm, &QAbstractItemModel::rowsRemoved, this, later);
    }
    // It closes with its editor (OK, Cancel, the close box), and speaks its
    // language from the moment it switches.
    editor.installEventFilter(this);
    connect(&editor, &Table_Editor::Texts_Changed, this, &Data_Map_Window::Set_Lang);
    // Sets every text, then fills the findings and the path for the first time.
    Set_Lang();
    // The size and place it had when it last closed, fitted to the screen.
    if (const std::optional<Window_Place> kept = st_.Windows.Find(objectName().toStdString()))
        Put_Window(*this, {kept->x, kept->y, kept->width, kept->height}, true,
                   screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1040));
}

bool Data_Map_Window::eventFilter(QObject* watched, QEvent* e) {
    // Only a hide the program itself makes (OK, Cancel, the close box) closes the map; a
    // spontaneous hide from the window system leaves it open.
    if (watched == &editor_ && e->type() == QEvent::Hide && !static_cast<QHideEvent*>(e)->spontaneous())
        close();
    return QDialog::eventFilter(watched, e);
}

void Data_Map_Window::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    // Spontaneous hides, such as minimising, do not store the place; a hide made by the program
    // stores and saves it.
    if (e->spontaneous()) return;
    st_.Windows.Set(objectName().toStdString(), Kept_Place(*this));
    // A convenience: a place that cannot be written is given up silently.
    if (!st_.Program_Dir.empty())
        (void)st_.Windows.Save(Join_Path(st_.Program_Dir, Window_Places::File_Name));
}

std::vector<Problem> Data_Map_Window::Save_Picture(const std::string& path) const {
    // The extension is the last four characters, upper-cased, so ".svg" in any case writes SVG;
    // anything else, with or without ".png", is written as PNG.
    const std::string ext = Upper_Ascii(path.size() >= 4 ? path.substr(path.size() - 4) : std::string());
    if (ext == ".SVG")
        return Write_Output_File(st_.Project_Path, path,
                                 Data_Map_Svg(model_.Map(), &st_.Text_Table, view_->Lists()));
    // Twice the window's scale: sharp when printed or zoomed.
    QImage image(Data_Map_Picture_Size() * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(2, 2);
        Paint_Data_Map(p, model_.Map(), st_.Text_Table, Qt::black, view_->Lists());
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding returns a single Error problem and writes nothing.
    if (!image.save(&buffer, "PNG")) return {Problem{Problem_Kind::Error, added_text::Map_Png_Not_Made, {}}};
    return Write_Output_File(st_.Project_Path, path,
                             std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

void Data_Map_Window::Save_Picture_Asked() {
    Grid_Menu& menu = editor_.Menu();
    // The menu's suggested name is swapped in for this dialog only and restored afterwards, so the
    // menu's other uses keep their own.
    const QString before = menu.Suggested_Name;
    menu.Suggested_Name = QString::fromStdString(st_.Project_Name) + QStringLiteral("_data_map.png");
    const std::string path = menu.Choose_File(
        true, Tx(st_, added_text::Map_Save_Picture),
        Tx(st_, added_text::Map_Png_Filter) + QStringLiteral(";;") + Tx(st_, added_text::Map_Svg_Filter));
    menu.Suggested_Name = before;
    // An empty path means the file dialog was cancelled.
    if (path.empty()) return;
    if (const std::vector<Problem> failed = Save_Picture(path); !failed.empty())
        editor_.Msg().Error(st_.Text(added_text::Map_Not_Saved) + Damage_Text(failed, st_.Text_Table));
}

void Data_Map_Window::Set_Lang() {
    setWindowTitle(Tx(st_, added_text::Map_Title));
    show_label_->setText(Tx(st_, added_text::Map_Show));
    for (Map_List l : {Map_List::S7_Read, Map_List::S7_Write, Map_List::KNX})
        show_[static_cast<size_t>(l)]->setText(List_Caption(st_, l));
    save_->setText(Tx(st_, added_text::Map_Save_Picture));
    // What the status line said was in the language left.
    status_->clear();
    path_value_->setPlaceholderText(Tx(st_, added_text::Path_Example_Hint));
    Refresh();
    Update_Path();
    view_->update();  // the legend
}

// The list is refilled from scratch. shown_findings_[n] holds the model index of the n-th item,
// which keeps item rows and findings aligned for the two handlers that read it.
void Data_Map_Window::Refresh() {
    findings_->clear();
    shown_findings_.clear();
    const std::vector<Map_Finding>& all = model_.Map().findings;
    for (size_t i = 0; i < all.size(); ++i) {
        const Map_Finding& f = all[i];
        if (!(byte_use::Of_List(f.list) & view_->Lists())) continue;
        shown_findings_.push_back(static_cast<int>(i));
        findings_->addItem(List_Caption(st_, f.list) + QStringLiteral(": ") +
                           QString::fromStdString(Finding_Text(f, st_.Text_Table)));
    }
}

// The editor's list index is the position in own_; the first table of list l is shown at the map's
// position column. It returns false when this editor has no table of that list, so callers can
// fall back to text.
bool Data_Map_Window::Show_Row(Map_List l, int row) {
    for (size_t i = 0; i < own_.size(); ++i) {
        if (own_[i] != l) continue;
        status_->clear();
        editor_.Show_Cell(static_cast<int>(i), Map_Position_Column(l), row);
        Uncover(static_cast<int>(i), Map_Position_Column(l), row);
        return true;
    }
    return false;
}

// Moves the window so it stops covering the row just shown. The area to keep clear spans the grid
// viewport's width at the row's height, in screen pixels, and Clear_Of picks a place inside the
// available area. The window moves only if that place differs.
void Data_Map_Window::Uncover(int list, int col, int row) {
    Grid_View* g = editor_.Grid(list);
    if (!g || !isVisible()) return;
    // The row across the grid's width, in screen pixels.
    const QRect cell = g->visualRect(g->model()->index(row - 1, col));
    const QPoint left = g->viewport()->mapToGlobal(QPoint(0, cell.top()));
    const Area keep{left.x(), left.y(), g->viewport()->width(), cell.height()};
    const QRect f = frameGeometry();
    // Without a screen, the window's own frame serves as the available area.
    const QRect avail = screen() ? screen()->availableGeometry() : QRect(f.topLeft(), f.size());
    const Area a = Clear_Of({f.x(), f.y(), f.width(), f.height()}, keep,
                            {avail.x(), avail.y(), avail.width(), avail.height()});
    if (a.x != f.x() || a.y != f.y()) move(a.x, a.y);
}

// Shows the first use, in a ticked list, whose table this editor has. Otherwise the tooltip text
// goes on the status line, its lines joined by "; ".
void Data_Map_Window::Activate_Position(int position) {
    const Data_Map& m = model_.Map();
    for (const int i : m.Uses_At(position)) {
        const Map_Use& u = m.uses[static_cast<size_t>(i)];
        if ((byte_use::Of_List(u.list) & view_->Lists()) && Show_Row(u.list, u.row)) return;
    }
    // Only the other table's rows, or none: named, not shown.
    status_->setText(view_->Cell_Text(position).replace(QLatin1Char('\n'), QStringLiteral("; ")));
}

void Data_Map_Window::Select_Position(int position) {
    // Does nothing while KNX is unticked; otherwise the first KNX use at the position picks the
    // rule.
    if (!(view_->Lists() & byte_use::Of_List(Map_List::KNX))) return;
    const Data_Map& m = model_.Map();
    for (const int i : m.Uses_At(position))
        if (const Map_Use& u = m.uses[static_cast<size_t>(i)]; u.list == Map_List::KNX) {
            Show_Path(u.row);
            return;
        }
}

void Data_Map_Window::Show_Path(int row) {
    // Choosing the rule already shown keeps the typed value.
    if (row == path_row_) return;
    path_row_ = row;
    // A value typed for one rule's type means nothing to another's.
    path_value_->clear();
    Update_Path();
}

void Data_Map_Window::Update_Path() {
    namespace at = added_text;
    const auto text = [this](int t, std::vector<std::string> fill) {
        return QString::fromStdString(Fill_Percent_D(st_.Text(t), fill));
    };
    path_value_label_->setText(Tx(st_, at::Path_Plc_Value_Label));
    path_->clear();
    if (path_row_ < 1 || path_row_ > KNX_Rows) {
        path_heading_->setText(Tx(st_, at::Path_Pick));
        path_value_->setEnabled(false);
        return;
    }
    const Map_Tables t = tables_();
    const KNX_Access_Row& k = t.knx.KNX_in_Write[static_cast<size_t>(path_row_) - 1];
    const std::string typed = Trim(path_value_->text().toStdString());
    const std::optional<std::string> value = typed.empty() ? std::nullopt : std::optional(typed);
    Problem why;
    std::optional<Value_Path> p = Trace_Value(t.s7, t.knx, path_row_, k.DPT, value, st_.Text_Table, &why);
    // If the typed value is refused, a trace without it still supplies the heading, and the steps
    // are replaced by the refusal. If even that trace fails, the heading shows why and the field
    // is disabled.
    const bool refused = !p && value;
    if (refused) p = Trace_Value(t.s7, t.knx, path_row_, k.DPT, std::nullopt, st_.Text_Table, &why);
    path_value_->setEnabled(p.has_value());
    if (!p) {
        path_heading_->setText(QString::fromStdString(Problem_Text(why, st_.Text_Table)));
        return;
    }
    // A path through the S7 write list makes the value come from the device, which relabels the
    // field.
    const bool receive = p->s7_list == Map_List::S7_Write;
    const S7_Access_Row& r =
        t.s7.List(receive ? S7_List::Write : S7_List::Read)[static_cast<size_t>(p->s7_row) - 1];
    const Value_Path_Text lines = Path_Lines(*p, k, r, st_.Text_Table);
    path_heading_->setText(QString::fromStdString(lines.heading));
    if (refused) {
        path_->setText(text(at::Path_Value_Refused, {typed}));
        return;
    }
    path_value_label_->setText(Tx(st_, receive ? at::Path_Device_Value_Label : at::Path_Plc_Value_Label));
    QStringList steps;
    for (const std::string& step : lines.steps) steps << QString::fromStdString(step);
    // Warnings follow the steps, one per line.
    for (const std::string& w : p->warnings) steps << QString::fromStdString(w);
    path_->setText(steps.join(QLatin1Char('\n')));
}

void Data_Map_Window::Activate_Finding(int index) {
    const std::vector<Map_Finding>& f = model_.Map().findings;
    if (index < 0 || index >= static_cast<int>(shown_findings_.size())) return;
    const Map_Finding& x = f[static_cast<size_t>(shown_findings_[static_cast<size_t>(index)])];
    // A finding whose table this editor lacks is named on the status line instead.
    if (!Show_Row(x.list, x.row))
        status_->setText(List_Caption(st_, x.list) + Tx(st_, added_text::Map_Row) + QString::number(x.row));
}

void Add_Data_Map_Entry(Table_Editor& editor, App_State& st, std::vector<Map_List> own,
                        std::function<std::function<Map_Tables()>()> source) {
    // Captures the editor and state by reference, so both must outlive the menu entry; own and
    // source are copied. The last visible map among the editor's children is reused. A closed one
    // is deleted on close, so it is never found. source() runs only when a new window is made.
    const auto open = [&editor, &st, own, source] {
        // One map per editor: asked again, the open one comes to the front.
        Data_Map_Window* w = nullptr;
        for (auto* shown : editor.findChildren<Data_Map_Window*>())
            if (shown->isVisible()) w = shown;
        if (!w) w = new Data_Map_Window(st, editor, own, source());
        w->show();
        w->raise();
        w->activateWindow();
    };
    editor.Menu().Add_Entry(added_text::Map_Menu, "Act_Data_Map", [open](int) { open(); });
    // The line under the grid: the map's warnings counted as the grids
    // change, those this edit added among them, and "Show". The warnings
    // the files had as the dialog opened are the ones the edit found.
    struct Count_Line {
        std::function<Map_Tables()> tables;  // null until the dialog first shows
        Data_Map opened;
        QWidget* line = nullptr;
        QLabel* label = nullptr;
        QPushButton* show = nullptr;
        QTimer* pending = nullptr;
    };
    // Shared, so the update, the Loaded handler and Before_Save all see one state.
    auto count = std::make_shared<Count_Line>();
    // Does nothing before the first Loaded. Otherwise it rebuilds the map from both tables, hides
    // the line when there are no findings, and counts all findings and those added since the
    // baseline.
    const auto update = [&st, count] {
        if (!count->tables || !count->line) return;
        const Data_Map now = Map_Of(count->tables());
        count->line->setVisible(!now.findings.empty());
        count->label->setText(QString::fromStdString(
            Fill_Percent_D(st.Text_Table[added_text::Map_Count_Line],
                           {std::to_string(now.findings.size()),
                            std::to_string(Added_Findings(count->opened, now).size())})));
        count->show->setText(Tx(st, added_text::Map_Count_Show));
        count->show->setToolTip(Tx(st, added_text::Map_Count_Show_Hint));
    };
    QObject::connect(&editor, &Table_Editor::Loaded, &editor, [&editor, count, source, update, open] {
        // The widgets and connections are made only on the first Loaded; every Loaded then takes a
        // fresh table source and a new baseline.
        if (!count->line) {
            count->line = new QWidget(editor.Body());
            count->line->setObjectName(QStringLiteral("P_Map_Count"));
            auto* row = new QHBoxLayout(count->line);
            row->setContentsMargins(4, 2, 4, 2);
            count->label = new QLabel(count->line);
            count->label->setObjectName(QStringLiteral("L_Map_Count"));
            count->show = new QPushButton(count->line);
            count->show->setObjectName(QStringLiteral("Btn_Map_Show"));
            // A key typed after the click still belongs to the grid.
            count->show->setFocusPolicy(Qt::TabFocus);
            count->show->setAutoDefault(false);
            row->addWidget(count->label);
            row->addWidget(count->show);
            row->addStretch(1);
            editor.Body()->layout()->addWidget(count->line);
            QObject::connect(count->show, &QPushButton::clicked, &editor, open);
            // Counting waits for a pause in the typing: the map is built
            // from both whole tables.
            count->pending = new QTimer(count->line);
            count->pending->setSingleShot(true);
            // Every undo-stack step restarts the 150 ms timer, so the count runs once after a
            // pause in the edits.
            count->pending->setInterval(150);
            QObject::connect(count->pending, &QTimer::timeout, &editor, update);
            QObject::connect(editor.Undo_Stack(), &QUndoStack::indexChanged, count->pending,
                             qOverload<>(&QTimer::start));
            QObject::connect(&editor, &Table_Editor::Texts_Changed, &editor, update);
        }
        count->tables = source();
        // The baseline: the findings present when the tables loaded, against which later edits are
        // compared.
        count->opened = Map_Of(count->tables());
        update();
    });
    // OK goes past the warnings this edit added only when the engineer says
    // so, with their number in sight and the dialog's own repeated rows
    // named; "Show them" opens the map and saves nothing. Those the files
    // already had are counted on the line, not asked about again.
    editor.Before_Save = [&editor, &st, own, count, open] {
        // true lets the save go ahead. Before the first Loaded there is no baseline, so nothing is
        // asked. Show opens the map and stops the save.
        if (!count->tables) return true;
        switch (Ask_About_Added_Map_Warnings(editor.Msg(), st.Text_Table, count->opened,
                                             Map_Of(count->tables()), own)) {
            case Map_Warnings_Answer::Go_On:
                return true;
            case Map_Warnings_Answer::Show:
                open();
                return false;
            case Map_Warnings_Answer::Cancel:
                return false;
        }
        // Reached only by an answer not listed above, and that does not save.
        return false;
    };
}

}  // namespace ks
