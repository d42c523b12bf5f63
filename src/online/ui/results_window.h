#pragma once
// The one window of the online checks: a line per checked item, coloured by
// its result, filled in by a job that runs off the user-interface thread,
// with a bar for what the check needs (an interface, a time-out), a
// progress bar, Cancel, "Check again", Copy, Export (.xlsx or CSV) and
// Close, and a summary line; a double click hands the line back to whoever
// opened the window (who shows its row in the table). F1 opens the
// window's section of the manual. A check is a Results_Job: the S7 check
// (s7_check_window.h) and the KNX rule check (knxnet/ui) are.
#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tables/grid_clipboard.h"

class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace ks {

struct App_State;
class Messages;

// How a line's result is coloured. Neutral: checked, nothing to say
// either way; Warning: works, but wants a look before commissioning.
enum class Result_Tone { Pending, Ok, Neutral, Warning, Fault, Not_Checked };

struct Result_Line {
    QStringList cells;
    Result_Tone tone = Result_Tone::Pending;
    // What the line is about, for the opener's double click: a list and a row.
    int list = 0;
    int row = 0;
};

// A check the window runs. Its lines come first, all pending; Start posts
// each line's result and then the end, from any thread; after Cancel it
// posts nothing more.
class Results_Job {
public:
    virtual ~Results_Job() = default;
    virtual std::vector<Result_Line> Lines() = 0;
    virtual void Start(std::function<void(int line, const Result_Line&)> post,
                       std::function<void()> done) = 0;
    virtual void Cancel() = 0;
    // The line a job did not get to, after Cancel.
    virtual Result_Line Unchecked(int line) = 0;
    // The summary under the lines when the run ended or was cancelled;
    // empty: the window counts the lines OK and with a fault.
    virtual QString Summary(bool cancelled) {
        (void)cancelled;
        return {};
    }
};

class Results_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Results_Model(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
    void Set_Headers(QStringList headers);
    void Set_Lines(std::vector<Result_Line> lines);
    void Set_Line(int line, Result_Line l);
    const std::vector<Result_Line>& Lines() const { return lines_; }
    // The header and the lines as cells, for copy and export.
    std::vector<std::vector<std::string>> Cells() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

private:
    QStringList headers_;
    std::vector<Result_Line> lines_;
};

struct Results_Look {
    const char* object_name;
    int title;                 // window title text
    std::vector<int> headers;  // column header texts
    std::string sheet_name;    // export sheet and file name
    // Whether the first run starts as the window opens; else "Check" starts
    // it once the bar's settings are filled in.
    bool run_at_once = true;
};

// The save dialog of an export, in the project's folder, offering a
// workbook or CSV.
std::string Ask_Export_File(QWidget* parent, const App_State& st, const QString& caption,
                            const QString& suggested);
// Writes `cells` (the header first) to `chosen` (nothing when empty) as a
// workbook, or as CSV when the name says so, as every output file of the
// open project is written (none of its own files is replaced); what stops
// it goes to `msg`.
void Write_Export(const App_State& st, Messages& msg, const Cell_Block& cells, const std::string& sheet,
                  const std::string& chosen);

class Results_Window : public QDialog {
    Q_OBJECT
public:
    // `make_job` makes the job of each run: the first at once (or at
    // "Check"), the next at "Check again", so that it takes its items and
    // the bar's settings as they are then. A null job runs nothing (the
    // maker has said why).
    Results_Window(App_State& st, Messages& msg, QWidget* parent, Results_Look look,
                   std::function<std::unique_ptr<Results_Job>()> make_job);
    ~Results_Window() override;

    // A double click on a line (its index).
    std::function<void(int line)> Activated;
    // Asks for the export file, as the grid menus do; tests put their answer here.
    std::function<std::string(const QString& caption, const QString& filter)> Choose_File;

    Results_Model& Model() { return model_; }
    QTableView* View() const { return view_; }
    QProgressBar* Progress() const { return progress_; }
    QLabel* Status() const { return status_; }
    // Puts a control of the check above the lines; the bar waits while a
    // check runs.
    void Add_To_Bar(QWidget* w, int stretch = 0);
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Check_Again = nullptr;
    QPushButton* Btn_Copy = nullptr;
    QPushButton* Btn_Export = nullptr;
    QPushButton* Btn_Close = nullptr;

    bool Running() const { return running_; }
    void Run();
    void Cancel();
    // The selected lines (all when none is), as text for a spreadsheet.
    void Copy();
    void Export();

signals:
    void Finished();

protected:
    void closeEvent(QCloseEvent* e) override;
    // Keeps its size and place for the next opening (also in a later run).
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // At the kept size and place, else at a size from the screen's.
    void Place();
    void Post(int line, const Result_Line& l);
    void Done();
    void Stopped(const QString& summary);
    void Show_Progress();

    App_State& st_;
    Messages& msg_;
    Results_Look look_;
    std::function<std::unique_ptr<Results_Job>()> make_job_;
    std::unique_ptr<Results_Job> job_;
    Results_Model model_;
    QWidget* bar_;
    QHBoxLayout* bar_layout_;
    QTableView* view_;
    QProgressBar* progress_;
    QLabel* status_;
    bool running_ = false;
    int run_ = 0;  // posts of an earlier run are dropped
};

}  // namespace ks
