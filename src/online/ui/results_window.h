#pragma once
// The one window of the online checks: a line per checked item, coloured by
// its result, filled in by a job that runs off the user-interface thread,
// with a progress bar, Cancel, "Check again", Copy and Export (.xlsx or
// CSV); a double click hands the line back to whoever opened the window.
// A check is a Results_Job; the S7 check is one (s7_check_window.h).
#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace ks {

struct App_State;
class Messages;

// How a line's result is coloured.
enum class Result_Tone { Pending, Ok, Fault, Not_Checked };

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
};

class Results_Window : public QDialog {
    Q_OBJECT
public:
    // `make_job` makes the job of each run: the first at once, the next at
    // "Check again" (so that it takes its items as they are then).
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
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Check_Again = nullptr;
    QPushButton* Btn_Copy = nullptr;
    QPushButton* Btn_Export = nullptr;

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

private:
    void Post(int line, const Result_Line& l);
    void Done();
    void Show_Progress();

    App_State& st_;
    Messages& msg_;
    Results_Look look_;
    std::function<std::unique_ptr<Results_Job>()> make_job_;
    std::unique_ptr<Results_Job> job_;
    Results_Model model_;
    QTableView* view_;
    QProgressBar* progress_;
    QLabel* status_;
    bool running_ = false;
    int run_ = 0;  // posts of an earlier run are dropped
};

}  // namespace ks
