/*
 * Builds the window that online row checks fill, and its read-only list model. The window owns an
 * Online_Results_Model holding each Online_Result_Line. A check drives one run by calling Begin,
 * then Add once per result, then End, and running_ decides whether Run, Cancel and closing act.
 * Run and Cancel only call the On_Run and On_Cancel hooks the check sets. Export turns the header
 * texts and stored lines into a Cell_Block for Export_Online_Cells, and activating a result jumps
 * the owning Table_Editor to that line's row.
 */
#include "tables/ui/online_results_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/messages.h"
#include "formats/xlsx_workbook.h"
#include "platform/safe_save.h"
#include "session/app_state.h"
#include "tables/table_csv.h"
#include "tables/table_xlsx.h"
#include "tables/ui/table_editor.h"
#include "texts/added_texts.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

namespace {

// A flat list model with no child rows: one row per result, and as many columns as header texts
// were given at construction.
class Online_Results_Model : public QAbstractTableModel {
public:
    Online_Results_Model(std::vector<QString> headers, QObject* parent)
        : QAbstractTableModel(parent), headers_(std::move(headers)) {}
    int rowCount(const QModelIndex& p = {}) const override {
        // A valid parent would ask for children of a row, and the list has none, so it answers 0.
        return p.isValid() ? 0 : static_cast<int>(lines_.size());
    }
    int columnCount(const QModelIndex& p = {}) const override {
        // Same rule as rowCount: only the top level has columns.
        return p.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    QVariant data(const QModelIndex& i, int role) const override {
        // A line with fewer cells than columns leaves the rest blank instead of reading past its
        // vector; for example, a 2-cell line in a 3-column view shows nothing in column 2.
        const Online_Result_Line& l = lines_[static_cast<size_t>(i.row())];
        if (role == Qt::DisplayRole && static_cast<size_t>(i.column()) < l.cells.size())
            return l.cells[static_cast<size_t>(i.column())];
        // An invalid colour returns no background, so the view's own colour shows.
        if (role == Qt::BackgroundRole && l.colour.isValid()) return l.colour;
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        // Only the horizontal display texts are this model's own; every other request goes to the
        // base class.
        if (role == Qt::DisplayRole && o == Qt::Horizontal) return headers_[static_cast<size_t>(section)];
        return QAbstractTableModel::headerData(section, o, role);
    }
    void Clear() {
        // A reset drops every line at once and makes the view forget all rows in one step.
        beginResetModel();
        lines_.clear();
        endResetModel();
    }
    void Add(Online_Result_Line l) {
        // The new line goes at index size(); with 4 lines it becomes row 4, and only that row is
        // announced to the view.
        const int at = static_cast<int>(lines_.size());
        beginInsertRows({}, at, at);
        lines_.push_back(std::move(l));
        endInsertRows();
    }
    // Public so the window reads the lines directly through a cast of model_.
    std::vector<Online_Result_Line> lines_;
    std::vector<QString> headers_;
};

}  // namespace

void Export_Online_Cells(const App_State& st, Messages& msg, const Cell_Block& cells,
                         const std::string& sheet,
                         const std::function<std::string(const QString& suggested)>& choose) {
    // The suggested name is the sheet name plus .xlsx; an empty answer means cancelled, and
    // nothing is written.
    const std::string chosen = choose(QString::fromStdString(sheet + ".xlsx"));
    if (chosen.empty()) return;
    const std::string path = Export_File_Path(chosen, ".xlsx");
    std::string bytes;
    // Export_File_Path settles the final name, and the name alone decides the format: a workbook,
    // or CSV otherwise.
    if (Is_Xlsx_Path(path)) {
        Xlsx_Sheet s;
        // Sheet names in a workbook take at most 31 characters, so a 40-character name keeps its
        // first 31.
        s.name = sheet.substr(0, 31);
        s.rows = cells;
        bytes = Write_Xlsx({s});
    } else {
        bytes = Cells_To_Csv(cells);
    }
    // An empty string from Write_File_Atomic means the write succeeded; any other text is shown as
    // the error.
    if (const std::string err = Write_File_Atomic(path, bytes); !err.empty()) msg.Error(err);
    (void)st;
}

Online_Results_Window::Online_Results_Window(App_State& st, Messages& msg, Table_Editor& editor,
                                             Online_Results_Look look)
    : QDialog(&editor), st_(st), msg_(msg), editor_(editor), look_(std::move(look)) {
    setObjectName(QString::fromLatin1(look_.object_name));
    setWindowTitle(Tx(st, look_.title));
    // The dialog deletes itself when closed, so no pointer to it may be used after Close.
    setAttribute(Qt::WA_DeleteOnClose);
    Apply_Look(this);
    auto* layout = new QVBoxLayout(this);
    bar_ = new QHBoxLayout();
    layout->addLayout(bar_);
    const auto button = [&](const char* name, int caption) {
        auto* b = new QPushButton(Tx(st, caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    Btn_Run = button("Btn_Run", look_.run);
    Btn_Cancel = button("Btn_Cancel", look_.cancel);
    // Only Begin enables Cancel; before the first run there is nothing to stop.
    Btn_Cancel->setEnabled(false);
    bar_->addStretch(1);
    bar_->addWidget(Btn_Run);
    bar_->addWidget(Btn_Cancel);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    // A range of 0..1 at 0 shows an empty bar; a 0..0 range would make Qt show a busy indicator.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    layout->addWidget(progress_);
    std::vector<QString> headers;
    for (const int h : look_.headers) headers.push_back(Tx(st, h));
    model_ = new Online_Results_Model(std::move(headers), this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Results"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setMinimumSize(760, 300);
    layout->addWidget(view_, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("L_Summary"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    auto* bottom = new QHBoxLayout();
    Btn_Export = button("Btn_Export", look_.export_button);
    Btn_Close = button("Btn_Close", look_.close);
    bottom->addWidget(Btn_Export);
    bottom->addStretch(1);
    bottom->addWidget(Btn_Close);
    layout->addLayout(bottom);

    // The default picker opens in the project folder with the suggested name and offers the
    // workbook filter first; a cancelled dialog gives an empty string, which the export treats as
    // cancelled.
    Choose_File = [this](const QString& suggested) {
        const QString dir = QString::fromStdString(st_.Project_Path);
        return QFileDialog::getSaveFileName(
                   this, Tx(st_, look_.export_button).remove(QStringLiteral("...")),
                   QDir(dir).filePath(suggested),
                   Tx(st_, added_text::Xlsx_Files) + QStringLiteral(";;") + Tx(st_, added_text::Csv_Files))
            .toStdString();
    };
    // A click during a run does not start a second one.
    connect(Btn_Run, &QPushButton::clicked, this, [this] {
        if (On_Run && !running_) On_Run();
    });
    connect(Btn_Cancel, &QPushButton::clicked, this, [this] {
        if (On_Cancel && running_) On_Cancel();
    });
    connect(Btn_Export, &QPushButton::clicked, this, &Online_Results_Window::Export);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::close);
    // activated comes from a double click or Enter, as the platform's style decides.
    connect(view_, &QTableView::activated, this, [this](const QModelIndex& i) { Activate(i.row()); });
}

void Online_Results_Window::Begin(int total) {
    running_ = true;
    static_cast<Online_Results_Model*>(model_)->Clear();
    // At least 1, so a run of 0 rows gets a 0..1 range rather than a busy indicator.
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(0);
    summary_->clear();
    Btn_Run->setEnabled(false);
    Btn_Export->setEnabled(false);
    Btn_Cancel->setEnabled(true);
}

void Online_Results_Window::Add(Online_Result_Line line) {
    static_cast<Online_Results_Model*>(model_)->Add(std::move(line));
    // Clamped to the maximum: with total 10, an 11th result keeps the bar at 10.
    progress_->setValue(std::min(progress_->maximum(), Count()));
}

void Online_Results_Window::End(const QString& summary) {
    running_ = false;
    summary_->setText(summary);
    // After the first run the caption switches to the run-again text.
    Btn_Run->setText(Tx(st_, look_.run_again));
    Btn_Run->setEnabled(true);
    Btn_Export->setEnabled(true);
    Btn_Cancel->setEnabled(false);
}

int Online_Results_Window::Count() const {
    return static_cast<int>(static_cast<Online_Results_Model*>(model_)->lines_.size());
}

const Online_Result_Line& Online_Results_Window::Line(int i) const {
    return static_cast<Online_Results_Model*>(model_)->lines_[static_cast<size_t>(i)];
}

void Online_Results_Window::Activate(int i) {
    // An index outside the stored lines does nothing.
    if (i < 0 || i >= Count()) return;
    editor_.Show_Cell(look_.list, look_.jump_column, Line(i).row);
    // The editor is raised and activated because this dialog would otherwise stay in front of it.
    editor_.raise();
    editor_.activateWindow();
}

void Online_Results_Window::Export() {
    Cell_Block cells;
    // The first row holds the header texts, so the file's columns match the view's.
    std::vector<std::string>& header = cells.emplace_back();
    for (const int h : look_.headers) header.push_back(st_.Text(h));
    for (int i = 0; i < Count(); ++i) {
        std::vector<std::string>& row = cells.emplace_back();
        // Each row has as many cells as its line; a short line gives a short row.
        for (const QString& c : Line(i).cells) row.push_back(c.toStdString());
    }
    Export_Online_Cells(st_, msg_, cells, look_.export_name, Choose_File);
}

void Online_Results_Window::closeEvent(QCloseEvent* e) {
    // Closing stops a run: nothing is left working for a window that is gone.
    if (running_ && On_Cancel) On_Cancel();
    QDialog::closeEvent(e);
}

}  // namespace ks
