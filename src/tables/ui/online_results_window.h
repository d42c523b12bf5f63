#pragma once
// The one window of every online check of a table's rows: what to check
// with (a bar the check fills), Check / Check again and Cancel, a progress
// bar, the results one line per row coloured by their verdict, a summary,
// Export (.xlsx or CSV through the tables' export) and Close. A double click
// on a result shows its row in the table editor the window was opened from.
// The check itself runs off the window's thread; it hands each result in
// with Add.
#include <QColor>
#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "tables/grid_clipboard.h"

class QAbstractTableModel;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;

namespace ks {

struct App_State;
class Messages;
class Table_Editor;

struct Online_Result_Line {
    int row = 0;                 // the table's row (1 on) a double click shows
    std::vector<QString> cells;  // one per column
    QColor colour;               // invalid: the window's own
};

// What differs between the checks.
struct Online_Results_Look {
    const char* object_name;                           // the window's object name (F...)
    int title;                                         // window title text
    std::vector<int> headers;                          // column header texts
    int run, run_again, cancel, export_button, close;  // button captions
    int list = 0;                                      // the editor's list the rows belong to
    int jump_column = 1;                               // the grid column a double click shows
    std::string export_name;                           // the suggested file name, without extension
};

// Writes `cells` (the first row the header) to a file the user chooses, as a
// workbook or, when the name says so, a CSV file. `choose` asks for the
// path (empty: cancelled); errors go to `msg`.
void Export_Online_Cells(const App_State& st, Messages& msg, const Cell_Block& cells,
                         const std::string& sheet,
                         const std::function<std::string(const QString& suggested)>& choose);

class Online_Results_Window : public QDialog {
    Q_OBJECT
public:
    Online_Results_Window(App_State& st, Messages& msg, Table_Editor& editor, Online_Results_Look look);

    // Where the check puts its own controls (interface, time-out...).
    QHBoxLayout* Bar() const { return bar_; }
    QTableView* View() const { return view_; }
    QProgressBar* Progress() const { return progress_; }
    QLabel* Summary() const { return summary_; }
    QPushButton* Btn_Run = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* Btn_Export = nullptr;
    QPushButton* Btn_Close = nullptr;

    // Starts a run of `total` rows: the old results go, Run and Export wait.
    void Begin(int total);
    void Add(Online_Result_Line line);
    // The run ended (done, cancelled or failed): `summary` says how.
    void End(const QString& summary);
    bool Running() const { return running_; }
    int Count() const;
    const Online_Result_Line& Line(int i) const;

    // Shows the row of result i in the editor.
    void Activate(int i);
    void Export();

    // What Check and Cancel do (the check sets them).
    std::function<void()> On_Run;
    std::function<void()> On_Cancel;
    // Asks for the export's path; a save dialog by default, tests answer.
    std::function<std::string(const QString& suggested)> Choose_File;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    App_State& st_;
    Messages& msg_;
    Table_Editor& editor_;
    Online_Results_Look look_;
    QHBoxLayout* bar_;
    QTableView* view_;
    QAbstractTableModel* model_;
    QProgressBar* progress_;
    QLabel* summary_;
    bool running_ = false;
};

}  // namespace ks
