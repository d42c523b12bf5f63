/*
 * Shows the line-by-line results of a background check in a dialog and lets them be copied or
 * exported. Results_Model keeps the headers and one Result_Line per row, colouring each row by its
 * tone. Each Run builds a fresh Results_Job and seeds the model with the job's lines. Worker
 * threads then deliver each finished line through a queued call tagged with a run number. Cancel,
 * closing and a new Run each cancel the job, and raising the run number drops whatever its workers
 * still post. Copy and Export both work from Cells, which is a header row followed by one row per
 * line.
 */
#include "online/ui/results_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

#include "core/messages.h"
#include "formats/xlsx_workbook.h"
#include "session/app_state.h"
#include "session/output_file.h"
#include "tables/grid_clipboard.h"
#include "tables/table_csv.h"
#include "tables/table_xlsx.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"
#include "widgets/ui/help.h"
#include "widgets/ui/ks_dialog.h"
#include "widgets/ui/window_place.h"

namespace ks {

namespace {

// Pending, like any tone not listed, shows on white, so rows still waiting stand apart from
// checked ones.
QColor Tone_Colour(Result_Tone t) {
    switch (t) {
        case Result_Tone::Ok:
            return QColor(0xC8, 0xF0, 0xC8);
        case Result_Tone::Warning:
            return QColor(0xFF, 0xE8, 0xA8);
        case Result_Tone::Fault:
            return QColor(0xF8, 0xC8, 0xC0);
        case Result_Tone::Not_Checked:
            return QColor(0xE0, 0xE0, 0xE0);
        default:
            return QColor(Qt::white);
    }
}

// Counts every line that is no longer Pending, whatever its outcome; this is the progress value.
int Checked_Lines(const Results_Model& m) {
    int n = 0;
    for (const Result_Line& l : m.Lines()) n += l.tone != Result_Tone::Pending;
    return n;
}

}  // namespace

// Suggests the file inside the project directory and offers xlsx before csv. A cancelled dialog
// gives an empty string, which Write_Export treats as nothing to do.
std::string Ask_Export_File(QWidget* parent, const App_State& st, const QString& caption,
                            const QString& suggested) {
    return QFileDialog::getSaveFileName(
               parent, QString(caption).remove(QStringLiteral("...")),
               QDir(QString::fromStdString(st.Project_Path)).filePath(suggested),
               Tx(st, added_text::Xlsx_Files) + QStringLiteral(";;") + Tx(st, added_text::Csv_Files))
        .toStdString();
}

void Write_Export(const App_State& st, Messages& msg, const Cell_Block& cells, const std::string& sheet,
                  const std::string& chosen) {
    if (chosen.empty()) return;
    const std::string path = Export_File_Path(chosen, ".xlsx");
    // A sheet's name has at most 31 characters.
    const std::string bytes =
        Is_Xlsx_Path(path) ? Write_Xlsx({{sheet.substr(0, 31), cells}}) : Cells_To_Csv(cells);
    // Any problem writing the file is reported as one error; a write that succeeds says nothing.
    if (const std::vector<Problem> failed = Write_Output_File(st.Project_Path, path, bytes); !failed.empty())
        msg.Error(Damage_Text(failed, st.Text_Table));
}

void Results_Model::Set_Headers(QStringList headers) {
    headers_ = std::move(headers);
    emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(headers_.size()) - 1);
}

// A full reset, since the number of rows can differ between runs.
void Results_Model::Set_Lines(std::vector<Result_Line> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

// An index outside the current lines is ignored, so a late post cannot write past the table. Only
// the changed row is repainted.
void Results_Model::Set_Line(int line, Result_Line l) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    lines_[static_cast<size_t>(line)] = std::move(l);
    emit dataChanged(index(line, 0), index(line, columnCount() - 1));
}

// Row 0 holds the headers and row i + 1 holds line i, which Copy relies on. Each line is cut or
// padded with empty strings to the header count, so every row has the same width.
std::vector<std::vector<std::string>> Results_Model::Cells() const {
    std::vector<std::vector<std::string>> out;
    std::vector<std::string> head;
    for (const QString& h : headers_) head.push_back(h.toStdString());
    out.push_back(std::move(head));
    for (const Result_Line& l : lines_) {
        std::vector<std::string> row;
        for (int c = 0; c < columnCount(); ++c)
            row.push_back(c < l.cells.size() ? l.cells[c].toStdString() : "");
        out.push_back(std::move(row));
    }
    return out;
}

// A flat table: only the root has rows or columns.
int Results_Model::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int Results_Model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant Results_Model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(lines_.size())) return {};
    const Result_Line& l = lines_[static_cast<size_t>(index.row())];
    // The tooltip repeats the cell text, because word wrap is off and long cells are cut short in
    // the grid.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return index.column() < l.cells.size() ? l.cells[index.column()] : QString();
    if (role == Qt::BackgroundRole) return Tone_Colour(l.tone);
    return {};
}

QVariant Results_Model::headerData(int section, Qt::Orientation o, int role) const {
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size()) return headers_[section];
    return QAbstractTableModel::headerData(section, o, role);
}

Results_Window::Results_Window(App_State& st, Messages& msg, QWidget* parent, Results_Look look,
                               std::function<std::unique_ptr<Results_Job>()> make_job)
    : QDialog(parent), st_(st), msg_(msg), look_(std::move(look)), make_job_(std::move(make_job)) {
    setObjectName(QString::fromLatin1(look_.object_name));
    setWindowTitle(Tx(st, look_.title));
    // The dialog deletes itself when closed, and its destructor then cancels any job still
    // running.
    setAttribute(Qt::WA_DeleteOnClose);
    Apply_Look(this);
    QStringList headers;
    for (const int h : look_.headers) headers << Tx(st, h);
    model_.Set_Headers(headers);

    auto* layout = new QVBoxLayout(this);
    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("Bar"));
    bar_layout_ = new QHBoxLayout(bar_);
    bar_layout_->setContentsMargins(0, 0, 0, 0);
    bar_->hide();  // until a check puts something there
    layout->addWidget(bar_);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Grid_Results"));
    view_->setModel(&model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->horizontalHeader()->setStretchLastSection(true);
    view_->setWordWrap(false);
    layout->addWidget(view_, 1);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("L_Status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    auto* band = new QHBoxLayout;
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    // The range stays 0 to 1 until Run sets the real line count.
    progress_->setRange(0, 1);
    progress_->setValue(0);
    band->addWidget(progress_, 1);
    const auto button = [&](const char* name, int text) {
        auto* b = new QPushButton(Tx(st, text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        band->addWidget(b);
        return b;
    };
    Btn_Cancel = button("Btn_Cancel", 1203);
    // Before the first run of a window that does not start at once, this button reads as a plain
    // check; Run switches it to Check again.
    Btn_Check_Again =
        button("Btn_Check_Again", look_.run_at_once ? added_text::Check_Again : added_text::Btn_Check);
    Btn_Copy = button("Btn_Copy", added_text::Check_Copy);
    Btn_Export = button("Btn_Export", added_text::Check_Export);
    Btn_Close = button("Btn_Close", added_text::Btn_Close);
    Btn_Cancel->setEnabled(false);
    layout->addLayout(band);
    connect(Btn_Cancel, &QPushButton::clicked, this, &Results_Window::Cancel);
    connect(Btn_Check_Again, &QPushButton::clicked, this, &Results_Window::Run);
    connect(Btn_Copy, &QPushButton::clicked, this, &Results_Window::Copy);
    connect(Btn_Export, &QPushButton::clicked, this, &Results_Window::Export);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::close);
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (i.isValid() && Activated) Activated(i.row());
    });
    // Export asks for the file through this replaceable function. The filter passed in is ignored,
    // and Ask_Export_File suggests the look's sheet name as an xlsx file.
    Choose_File = [this](const QString& caption, const QString&) {
        return Ask_Export_File(this, st_, caption, QString::fromStdString(look_.sheet_name) + ".xlsx");
    };
    Add_Help_Key(this, [this] { Show_Help(st_, msg_, objectName().toStdString()); });
    // Ctrl+C copies the selected lines whole, as the Copy button does, not
    // the one cell the view would.
    view_->installEventFilter(this);
    Place();
    if (look_.run_at_once) Run();
}

void Results_Window::Place() {
    // Falls back to a 1920 by 1040 area when the window has no screen yet.
    const QRect avail = screen() ? screen()->availableGeometry() : QRect(0, 0, 1920, 1040);
    // The size and place it had when it last closed, else most of the
    // screen, so that a diagnosis is read whole: fitted to the screen.
    if (const std::optional<Window_Place> kept = st_.Windows.Find(objectName().toStdString())) {
        Put_Window(*this, {kept->x, kept->y, kept->width, kept->height}, true, avail);
        return;
    }
    // Otherwise the window takes four fifths of the width and three quarters of the height: 1536
    // by 780 on a 1920 by 1040 screen.
    Put_Window(*this, {0, 0, avail.width() * 4 / 5, avail.height() * 3 / 4}, false, avail);
}

bool Results_Window::eventFilter(QObject* watched, QEvent* e) {
    if (watched == view_ && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) {
        Copy();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

void Results_Window::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    // Hides that come from the window system, such as minimising, are not recorded. A close or
    // hide() stores the window's place, and writes the file when the program directory is known.
    if (e->spontaneous()) return;
    st_.Windows.Set(objectName().toStdString(), Kept_Place(*this));
    // A convenience: a place that cannot be written is given up silently.
    if (!st_.Program_Dir.empty())
        (void)st_.Windows.Save(Join_Path(st_.Program_Dir, Window_Places::File_Name));
}

void Results_Window::Add_To_Bar(QWidget* w, int stretch) {
    // The widget moves into the bar, which appears with its first widget and is disabled while a
    // check runs.
    w->setParent(bar_);
    bar_layout_->addWidget(w, stretch);
    bar_->show();
}

Results_Window::~Results_Window() {
    if (job_) job_->Cancel();
}

void Results_Window::Run() {
    // A null job leaves everything as it was, including a check already running.
    std::unique_ptr<Results_Job> job = make_job_();
    if (!job) return;
    if (job_) job_->Cancel();
    job_ = std::move(job);
    // The new run number makes every post from the replaced job fail its run == run_ test.
    ++run_;
    running_ = true;
    bar_->setEnabled(false);
    Btn_Check_Again->setText(Tx(st_, added_text::Check_Again));
    model_.Set_Lines(job_->Lines());
    view_->resizeColumnsToContents();
    // At least 1, so an empty list still gives a determinate bar instead of Qt's busy indicator
    // for a 0 to 0 range.
    progress_->setRange(0, std::max(1, model_.rowCount()));
    Btn_Cancel->setEnabled(true);
    Btn_Check_Again->setEnabled(false);
    Show_Progress();
    // Results come from the workers' threads: each goes to this window's
    // thread and is dropped there when it belongs to an earlier run.
    const int run = run_;
    job_->Start(
        [this, run](int line, const Result_Line& l) {
            // The lambda captures the line by value, so the worker's Result_Line need not outlive
            // the queued call.
            QMetaObject::invokeMethod(
                this,
                [this, run, line, l] {
                    if (run == run_) Post(line, l);
                },
                Qt::QueuedConnection);
        },
        [this, run] {
            // Done only runs if no Cancel or new Run has moved run_ on since this run began.
            QMetaObject::invokeMethod(
                this,
                [this, run] {
                    if (run == run_) Done();
                },
                Qt::QueuedConnection);
        });
}

void Results_Window::Post(int line, const Result_Line& l) {
    model_.Set_Line(line, l);
    Show_Progress();
}

void Results_Window::Show_Progress() {
    // The value counts checked lines, not the latest line index, so lines may arrive in any order.
    const int done = Checked_Lines(model_);
    progress_->setValue(done);
    // The status changes only while running, so after Stopped it keeps showing the summary.
    if (running_)
        status_->setText(Tx(st_, added_text::Check_Progress) + QString::number(done) + QStringLiteral(" / ") +
                         QString::number(model_.rowCount()));
}

void Results_Window::Done() {
    // The job's own summary wins; the count below is only built when that summary is empty.
    QString summary = job_->Summary(false);
    if (summary.isEmpty()) {
        // Warning and Not_Checked lines fall in neither count: 10 lines with 7 Ok, 2 Warning and 1
        // Fault report 7 and 1.
        int ok = 0, faults = 0;
        for (const Result_Line& l : model_.Lines()) {
            ok += l.tone == Result_Tone::Ok;
            faults += l.tone == Result_Tone::Fault;
        }
        summary = model_.rowCount() == 0
                      ? Tx(st_, added_text::Check_Nothing)
                      : Tx(st_, added_text::Check_Done_Ok) + QString::number(ok) +
                            Tx(st_, added_text::Check_Done_Faults) + QString::number(faults);
    }
    Stopped(summary);
    view_->resizeColumnsToContents();
}

void Results_Window::Stopped(const QString& summary) {
    running_ = false;
    bar_->setEnabled(true);
    Btn_Cancel->setEnabled(false);
    Btn_Check_Again->setEnabled(true);
    // The bar is filled to the end whether the check finished or was cancelled.
    progress_->setValue(progress_->maximum());
    status_->setText(summary);
    emit Finished();
}

void Results_Window::Cancel() {
    // Does nothing once the check has stopped, so a late click cannot overwrite the summary.
    if (!running_ || !job_) return;
    job_->Cancel();
    ++run_;  // what the workers still post is dropped
    // Lines still Pending take the job's own unchecked result, so no row is left waiting after a
    // cancel.
    for (int i = 0; i < model_.rowCount(); ++i)
        if (model_.Lines()[static_cast<size_t>(i)].tone == Result_Tone::Pending)
            model_.Set_Line(i, job_->Unchecked(i));
    // Summary(true) asks for the cancelled form; if that is empty, the plain cancelled text is
    // used.
    const QString summary = job_->Summary(true);
    Stopped(summary.isEmpty() ? Tx(st_, added_text::Check_Cancelled) : summary);
}

void Results_Window::Copy() {
    std::vector<std::vector<std::string>> cells = model_.Cells();
    // With no selection, the whole table is copied.
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        std::vector<std::vector<std::string>> picked{cells[0]};
        // Rows are taken in table order, not in the order they were selected, and the header row
        // always comes first.
        for (int i = 0; i < model_.rowCount(); ++i)
            if (view_->selectionModel()->isRowSelected(i, {}))
                picked.push_back(cells[static_cast<size_t>(i) + 1]);
        cells = std::move(picked);
    }
    QApplication::clipboard()->setText(QString::fromStdString(Format_Cell_Block(cells)));
}

void Results_Window::Export() {
    const std::string chosen =
        Choose_File(Tx(st_, added_text::Check_Export).remove(QStringLiteral("...")),
                    Tx(st_, added_text::Xlsx_Files) + QStringLiteral(";;") + Tx(st_, added_text::Csv_Files));
    // An empty choice from a cancelled dialog writes nothing.
    Write_Export(st_, msg_, model_.Cells(), look_.sheet_name, chosen);
}

void Results_Window::closeEvent(QCloseEvent* e) {
    // Closing cancels the job, so no check goes on behind a closed window.
    if (job_) job_->Cancel();
    QDialog::closeEvent(e);
}

}  // namespace ks
