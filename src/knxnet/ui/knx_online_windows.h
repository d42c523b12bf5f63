#pragma once
// The KNX bus seen from the KNX access dialog: the group monitor ("Monitor
// bus") and the online check of the rules ("Check rules online", a job of
// the online checks' results window), both in the grid menu and as buttons
// beside the row commands. The tunnel runs in a thread of its own; closing
// a window disconnects it.
#include <QAbstractTableModel>
#include <QDialog>
#include <QWidget>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "knxnet/knx_client.h"
#include "knxnet/monitor.h"
#include "knxnet/rule_check.h"
#include "online/ui/results_window.h"
#include "tables/grid_clipboard.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;
class QTimer;

namespace ks {

struct App_State;
class Messages;
class Ks_Dialog;
class TFKNXAccess;

// The interface to use: typed as IP[:PORT] or picked from a search of the
// local networks. The last one typed is offered again in the next window,
// also in a later run;
// Enter in the field starts what the window does with it.
class Interface_Bar : public QWidget {
    Q_OBJECT
public:
    Interface_Bar(App_State& st, QWidget* parent);
    ~Interface_Bar() override;
    QComboBox* Edit() const { return edit_; }
    QPushButton* Btn_Search() const { return search_; }
    // The typed interface, or nothing (said in a message box).
    std::optional<knxnet::Endpoint> Endpoint(Messages& msg) const;
    void Search();

signals:
    void Search_Done(int found);
    // Enter in the address field: the window connects (or checks).
    void Entered();

private:
    App_State& st_;
    QComboBox* edit_;
    QPushButton* search_;
    std::thread searching_;
};

// The telegrams kept and shown, the newest last; a filter keeps only the
// project's addresses.
class Monitor_Model : public QAbstractTableModel {
    Q_OBJECT
public:
    Monitor_Model(const App_State& st, QObject* parent);
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    // Adds entries; returns how many rows left the top to keep the limit.
    int Add(std::vector<knxnet::Monitor_Entry> entries);
    void Set_Only_Project(bool only);
    void Clear();
    const knxnet::Monitor_Entry& Entry(int row) const { return shown_[static_cast<size_t>(row)]; }
    // The rows shown, as cells with the header first (for the export).
    Cell_Block Cells() const;

private:
    const App_State& st_;
    knxnet::Monitor_Log log_{knxnet::Monitor_Kept};
    std::deque<knxnet::Monitor_Entry> shown_;
    bool only_project_ = false;
};

class Group_Monitor_Window : public QDialog {
    Q_OBJECT
public:
    Group_Monitor_Window(App_State& st, Messages& msg, TFKNXAccess& editor);
    ~Group_Monitor_Window() override;

    Interface_Bar* Bar() const { return bar_; }
    QPushButton* Btn_Connect = nullptr;
    QCheckBox* Cb_Only_Project = nullptr;
    QPushButton* Btn_Pause = nullptr;
    QPushButton* Btn_Clear = nullptr;
    QPushButton* Btn_Export = nullptr;
    QTableView* View() const { return view_; }
    Monitor_Model* Model() const { return model_; }
    QLabel* Status() const { return status_; }
    bool Connected() const { return client_ != nullptr; }

    void Connect();
    void Disconnect();
    // Takes what arrived (a timer calls it; tests may too).
    void Drain();
    void Export();
    std::function<std::string(const QString& suggested)> Choose_File;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Show_Status(const QString& s);

    App_State& st_;
    Messages& msg_;
    TFKNXAccess& editor_;
    Interface_Bar* bar_;
    QTableView* view_;
    Monitor_Model* model_;
    QLabel* status_;
    QTimer* drain_;
    knxnet::Rule_Index rules_;
    // The grid changed since rules_ was read: read again before the next
    // telegram is described.
    bool rules_stale_ = true;
    knxnet::Telegram_Inbox inbox_;
    std::unique_ptr<knxnet::Knx_Client> client_;
    std::vector<knxnet::Bus_Telegram> held_;  // taken while paused
    size_t received_ = 0;
};

// The rule check as a results window's job: one line per rule, its group
// read through a tunnel of its own, in a thread of its own.
class Rule_Check_Job : public Results_Job {
public:
    Rule_Check_Job(const App_State& st, knxnet::Endpoint server, std::vector<knxnet::Bus_Rule> rules,
                   knxnet::Check_Options options);
    // Cancels and waits for the thread (which disconnects the tunnel).
    ~Rule_Check_Job() override;
    std::vector<Result_Line> Lines() override;
    void Start(std::function<void(int, const Result_Line&)> post, std::function<void()> done) override;
    void Cancel() override;
    Result_Line Unchecked(int line) override;
    QString Summary(bool cancelled) override;

private:
    Result_Line Line(const knxnet::Bus_Rule& rule) const;
    Result_Line Line(const knxnet::Check_Result& r) const;

    const App_State& st_;
    knxnet::Endpoint server_;
    std::vector<knxnet::Bus_Rule> rules_;
    knxnet::Check_Options options_;
    std::atomic<bool> cancel_{false};
    knxnet::Telegram_Inbox inbox_;
    std::mutex mutex_;  // guards what the thread hands over below
    std::vector<knxnet::Check_Result> results_;
    std::optional<Problem> ended_;  // what ended the connection early
    std::thread worker_;
};

// Opens the rule check of the dialog's rules as its grid holds them: the
// interface and the time-out in the bar, "Check" starts it.
Results_Window* Open_Rule_Check(App_State& st, Messages& msg, TFKNXAccess& editor);

// Adds "Monitor bus" and "Check rules online" to the dialog's grid menu and
// as buttons beside its row commands.
void Add_Knx_Online(TFKNXAccess& editor, App_State& st, Messages& msg);
// The KNX access dialog with them, for the main window's step.
Ks_Dialog* Make_Knx_Access(App_State& st, Messages& msg, QWidget* parent);

}  // namespace ks
