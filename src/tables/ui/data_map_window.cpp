#include "tables/ui/data_map_window.h"

#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "session/app_state.h"
#include "tables/ui/table_editor.h"
#include "texts/added_texts.h"
#include "texts/text_table.h"
#include "widgets/ui/help.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

namespace {

constexpr int kPerLine = 50;
constexpr int kLines = (Data_Map_Bytes + kPerLine - 1) / kPerLine;
constexpr int kCell = 14;  // a cell and its gap
constexpr int kLeft = 40;  // the line's first position
constexpr int kTop = 4;
constexpr int kLegendRows = 2;
constexpr int kLegendTop = kTop + kLines * kCell + 10;

int Legend_Text(Byte_Kind k) { return added_text::Map_Legend_Unused + static_cast<int>(k); }

QString List_Caption(const App_State& st, Map_List l) {
    static constexpr Byte_Kind kinds[] = {Byte_Kind::S7_Read, Byte_Kind::S7_Write, Byte_Kind::KNX};
    return Tx(st, Legend_Text(kinds[static_cast<size_t>(l)]));
}

}  // namespace

Data_Map_Model::Data_Map_Model(std::function<Data_Map()> build, QObject* parent)
    : QObject(parent), build_(std::move(build)) {
    map_ = build_();
}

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

QSize Data_Map_Picture_Size() { return {kLeft + kPerLine * kCell + 8, kLegendTop + kLegendRows * 18 + 4}; }

void Paint_Data_Map(QPainter& p, const Data_Map& m, const Text_List& texts, const QColor& text_colour) {
    QColor colours[Byte_Kind_Count];
    for (int k = 0; k < Byte_Kind_Count; ++k)
        colours[k] = QColor::fromRgb(Byte_Kind_Colour(static_cast<Byte_Kind>(k)));
    p.setPen(text_colour);
    for (int line = 0; line < kLines; ++line)
        p.drawText(QRect(0, kTop + line * kCell, kLeft - 4, kCell), Qt::AlignRight | Qt::AlignVCenter,
                   QString::number(line * kPerLine));
    for (int b = 0; b < Data_Map_Bytes; ++b)
        p.fillRect(kLeft + (b % kPerLine) * kCell, kTop + (b / kPerLine) * kCell, kCell - 2, kCell - 2,
                   colours[static_cast<int>(Kind_Of_Byte(m.bytes[static_cast<size_t>(b)]))]);
    for (int k = 0; k < Byte_Kind_Count; ++k) {
        const int x = kLeft + (k % 3) * 200, y = kLegendTop + (k / 3) * 18;
        p.fillRect(x, y + 2, kCell - 2, kCell - 2, colours[k]);
        p.drawText(QRect(x + kCell + 4, y, 180, kCell + 2), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(texts[Legend_Text(static_cast<Byte_Kind>(k))]));
    }
}

QSize Data_Map_View::sizeHint() const { return Data_Map_Picture_Size(); }

int Data_Map_View::Position_At(const QPoint& p) const {
    if (p.x() < kLeft || p.y() < kTop) return -1;
    const int col = (p.x() - kLeft) / kCell, line = (p.y() - kTop) / kCell;
    if (col >= kPerLine || line >= kLines) return -1;
    const int pos = line * kPerLine + col;
    return pos < Data_Map_Bytes ? pos : -1;
}

QPoint Data_Map_View::Cell_Centre(int position) const {
    return {kLeft + (position % kPerLine) * kCell + kCell / 2 - 1,
            kTop + (position / kPerLine) * kCell + kCell / 2 - 1};
}

QString Data_Map_View::Cell_Text(int position) const {
    const Data_Map& m = model_.Map();
    QString s = Tx(st_, added_text::Map_Position) + QString::number(position);
    for (const int i : m.Uses_At(position)) {
        const Map_Use& u = m.uses[static_cast<size_t>(i)];
        s += QStringLiteral("\n") + List_Caption(st_, u.list) + Tx(st_, added_text::Map_Row) +
             QString::number(u.row) + QStringLiteral(" (") + QString::fromStdString(u.name) +
             QStringLiteral(")");
    }
    return s;
}

void Data_Map_View::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint_Data_Map(p, model_.Map(), st_.Text_Table, palette().color(QPalette::WindowText));
}

bool Data_Map_View::event(QEvent* e) {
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

void Data_Map_View::mouseDoubleClickEvent(QMouseEvent* e) {
    const int pos = Position_At(e->position().toPoint());
    if (pos >= 0) emit Position_Activated(pos);
}

Data_Map_Window::Data_Map_Window(App_State& st, Table_Editor& editor, std::vector<Map_List> own,
                                 std::function<Data_Map()> build)
    : QDialog(&editor), st_(st), editor_(editor), model_(std::move(build), this), own_(std::move(own)) {
    setObjectName(QStringLiteral("FData_Map"));
    setWindowTitle(Tx(st, added_text::Map_Title));
    setAttribute(Qt::WA_DeleteOnClose);
    Apply_Look(this);
    Add_Help_Key(this, [this] { Show_Help(st_, editor_.Msg(), objectName().toStdString()); });
    auto* layout = new QVBoxLayout(this);
    view_ = new Data_Map_View(st, model_, this);
    view_->setFixedSize(view_->sizeHint());
    layout->addWidget(view_);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("L_Status"));
    layout->addWidget(status_);
    findings_ = new QListWidget(this);
    findings_->setObjectName(QStringLiteral("List_Findings"));
    findings_->setMinimumHeight(110);
    findings_->setWordWrap(true);  // a finding is a sentence: read whole, not scrolled
    findings_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(findings_);
    connect(view_, &Data_Map_View::Position_Activated, this, &Data_Map_Window::Activate_Position);
    connect(findings_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { Activate_Finding(findings_->row(item)); });
    // Edits come cell by cell (a paste in bursts): one rebuild after them.
    pending_ = new QTimer(this);
    pending_->setSingleShot(true);
    pending_->setInterval(0);
    connect(pending_, &QTimer::timeout, &model_, &Data_Map_Model::Rebuild);
    connect(&model_, &Data_Map_Model::Changed, this, &Data_Map_Window::Refresh);
    for (int list = 0; list < editor.Table().List_Count(); ++list) {
        Grid_View* grid = editor.Grid(list);
        if (!grid) continue;
        QAbstractItemModel* gm = grid->model();
        const auto later = [this] { pending_->start(); };
        connect(gm, &QAbstractItemModel::dataChanged, this, later);
        connect(gm, &QAbstractItemModel::modelReset, this, later);
        connect(gm, &QAbstractItemModel::layoutChanged, this, later);
        connect(gm, &QAbstractItemModel::rowsInserted, this, later);
        connect(gm, &QAbstractItemModel::rowsRemoved, this, later);
    }
    Refresh();
}

void Data_Map_Window::Refresh() {
    findings_->clear();
    for (const Map_Finding& f : model_.Map().findings)
        findings_->addItem(List_Caption(st_, f.list) + QStringLiteral(": ") +
                           QString::fromStdString(Finding_Text(f, st_.Text_Table)));
}

bool Data_Map_Window::Show_Row(Map_List l, int row) {
    for (size_t i = 0; i < own_.size(); ++i) {
        if (own_[i] != l) continue;
        status_->clear();
        editor_.Show_Cell(static_cast<int>(i), Map_Position_Column(l), row);
        return true;
    }
    return false;
}

void Data_Map_Window::Activate_Position(int position) {
    const Data_Map& m = model_.Map();
    for (const int i : m.Uses_At(position))
        if (Show_Row(m.uses[static_cast<size_t>(i)].list, m.uses[static_cast<size_t>(i)].row)) return;
    // Only the other table's rows, or none: named, not shown.
    status_->setText(view_->Cell_Text(position).replace(QLatin1Char('\n'), QStringLiteral("; ")));
}

void Data_Map_Window::Activate_Finding(int index) {
    const std::vector<Map_Finding>& f = model_.Map().findings;
    if (index < 0 || index >= static_cast<int>(f.size())) return;
    const Map_Finding& x = f[static_cast<size_t>(index)];
    if (!Show_Row(x.list, x.row))
        status_->setText(List_Caption(st_, x.list) + Tx(st_, added_text::Map_Row) + QString::number(x.row));
}

void Add_Data_Map_Entry(Table_Editor& editor, App_State& st, std::vector<Map_List> own,
                        std::function<std::function<Data_Map()>()> source) {
    const auto open = [&editor, &st, own, source] {
        auto* w = new Data_Map_Window(st, editor, own, source());
        w->show();
        w->raise();
        w->activateWindow();
    };
    editor.Menu().Add_Entry(added_text::Map_Menu, "Act_Data_Map", [open](int) { open(); });
    // OK goes past the map's warnings only when the engineer says so, with
    // their number in sight; "Show them" opens the map and saves nothing.
    editor.Before_Save = [&editor, &st, source, open] {
        switch (Ask_About_Map_Warnings(editor.Msg(), st.Text_Table, source()().findings.size())) {
            case Map_Warnings_Answer::Go_On:
                return true;
            case Map_Warnings_Answer::Show:
                open();
                return false;
            case Map_Warnings_Answer::Cancel:
                return false;
        }
        return false;
    };
}

}  // namespace ks
