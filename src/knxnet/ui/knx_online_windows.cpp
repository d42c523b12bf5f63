/*
 * Provides the KNX bus windows of the KNX access dialog: a group monitor that lists telegrams
 * live, and an online check that reads each rule's group address through its own tunnel.
 * Interface_Bar supplies the interface endpoint to both. In the monitor, the client thread only
 * fills inbox_; a 100 ms timer then moves telegrams through held_ into Monitor_Model, described by
 * rules reread from the grid whenever an undo step marks them stale. Rule_Check_Job runs its check
 * on a worker thread and posts one result line per rule. It keeps the results under a mutex for
 * Summary.
 */
#include "knxnet/ui/knx_online_windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <functional>

#include "core/messages.h"
#include "image/image_decode.h"
#include "session/app_state.h"
#include "tables/ui/knx_access_dialog.h"
#include "texts/added_texts.h"
#include "texts/problem_text.h"
#include "widgets/ui/help.h"
#include "widgets/ui/ks_dialog.h"

namespace ks {

namespace {

using namespace knxnet;

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Wraps the text id and its arguments in a Problem so the shared problem text table formats it.
QString Say(const App_State& st, int text, std::vector<Problem_Arg> args) {
    Problem p;
    p.text = text;
    p.args = std::move(args);
    return Q(Problem_Text(p, st.Text_Table));
}

// Group_Service::Other and any value the switch does not name fall through to Service_Other.
int Service_Text(Group_Service s) {
    switch (s) {
        case Group_Service::Read:
            return added_text::Service_Read;
        case Group_Service::Response:
            return added_text::Service_Response;
        case Group_Service::Write:
            return added_text::Service_Write;
        case Group_Service::Other:
            break;
    }
    return added_text::Service_Other;
}

constexpr int Monitor_Headers[] = {
    added_text::Col_Time, added_text::Col_Source, added_text::Col_Destination, added_text::Col_Service,
    added_text::Col_Data, added_text::Col_Value,  added_text::Col_Row,         1430 /* Mnemonic */};
// Eight columns. The window sets widths for only the first seven; the last one stretches.
constexpr int Monitor_Columns = static_cast<int>(std::size(Monitor_Headers));

QPushButton* Button(QWidget* parent, const App_State& st, const char* name, int caption) {
    auto* b = new QPushButton(Tx(st, caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the address field (it connects), not to a button.
    b->setAutoDefault(false);
    return b;
}

// The rows of the table as the editor's grid holds them now.
Rule_Index Rules_Of(const TFKNXAccess& editor) { return Rule_Index(Bus_Rules(editor.Table_From_Grid())); }

}  // namespace

// --- Interface_Bar ---------------------------------------------------------

Interface_Bar::Interface_Bar(App_State& st, QWidget* parent) : QWidget(parent), st_(st) {
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(Tx(st, added_text::Interface_Label), this);
    edit_ = new QComboBox(this);
    edit_->setObjectName(QStringLiteral("Cb_Interface"));
    edit_->setEditable(true);
    edit_->setMinimumWidth(220);
    edit_->setInsertPolicy(QComboBox::NoInsert);
    edit_->lineEdit()->setPlaceholderText(QStringLiteral("192.168.1.10:3671"));
    connect(edit_->lineEdit(), &QLineEdit::returnPressed, this, &Interface_Bar::Entered);
    edit_->setEditText(QString::fromStdString(st.Folders.Knx_Interface()));
    label->setBuddy(edit_);
    search_ = Button(this, st, "Btn_Search", added_text::Btn_Search);
    l->addWidget(label);
    l->addWidget(edit_, 1);
    l->addWidget(search_);
    connect(search_, &QPushButton::clicked, this, &Interface_Bar::Search);
}

Interface_Bar::~Interface_Bar() {
    if (searching_.joinable()) searching_.join();
}

// Takes the part before the first space, so an entry "<address> <name> (<individual address>)"
// filled in by Search parses as its address alone. On failure the whole text is quoted in the
// error. On success the full text, name included, is noted as the interface to offer next time.
std::optional<Endpoint> Interface_Bar::Endpoint(Messages& msg) const {
    const QString text = edit_->currentText().trimmed();
    // An entry found by a search carries its name after the address.
    const QString address = text.section(QLatin1Char(' '), 0, 0);
    std::optional<knxnet::Endpoint> e = Parse_Endpoint(address.toStdString());
    if (!e) {
        msg.Error(Say(st_, added_text::Knx_Bad_Interface, {text.toStdString()}).toStdString());
        return std::nullopt;
    }
    st_.Note_Knx_Interface(text.toStdString());
    return e;
}

// A joinable thread means a search is still pending, so a second press does nothing. The thread
// stays joinable until the queued result below joins it.
void Interface_Bar::Search() {
    if (searching_.joinable()) return;
    search_->setEnabled(false);
    search_->setText(Tx(st_, added_text::Searching));
    const std::optional<knxnet::Endpoint> typed =
        Parse_Endpoint(edit_->currentText().trimmed().section(QLatin1Char(' '), 0, 0).toStdString());
    QPointer<Interface_Bar> self(this);
    // The search blocks for up to 2000 ms off the GUI thread. It is given the typed endpoint, if
    // one parses.
    searching_ = std::thread([this, typed] {
        const std::vector<Found_Interface> found = Search_Interfaces(std::chrono::milliseconds(2000), typed);
        // The result is queued onto the GUI thread, since only that thread may touch the widgets.
        // The thread has already finished its work by then, so the join returns at once.
        QMetaObject::invokeMethod(
            this,
            [this, found] {
                searching_.join();
                search_->setEnabled(true);
                search_->setText(Tx(st_, added_text::Btn_Search));
                const QString typed_text = edit_->currentText();
                edit_->clear();
                for (const Found_Interface& f : found)
                    edit_->addItem(Q(Endpoint_Text(f.control)) + QStringLiteral(" ") + Q(f.name) +
                                   QStringLiteral(" (") + Q(Individual_Address_Text(f.address)) +
                                   QStringLiteral(")"));
                // When nothing is found, the text the user had typed is put back. Otherwise the
                // first found interface is selected.
                edit_->setEditText(found.empty() ? typed_text : edit_->itemText(0));
                emit Search_Done(static_cast<int>(found.size()));
            },
            Qt::QueuedConnection);
    });
}

// --- Monitor_Model -----------------------------------------------------------

Monitor_Model::Monitor_Model(const App_State& st, QObject* parent) : QAbstractTableModel(parent), st_(st) {}

// A flat table: no index has children.
int Monitor_Model::rowCount(const QModelIndex& p) const {
    return p.isValid() ? 0 : static_cast<int>(shown_.size());
}
int Monitor_Model::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : Monitor_Columns; }

QVariant Monitor_Model::headerData(int section, Qt::Orientation o, int role) const {
    if (role == Qt::DisplayRole && o == Qt::Horizontal && section < Monitor_Columns)
        return Tx(st_, Monitor_Headers[section]);
    return QAbstractTableModel::headerData(section, o, role);
}

// The row must be valid, because shown_ is indexed without a bounds check.
QVariant Monitor_Model::data(const QModelIndex& i, int role) const {
    const Monitor_Entry& e = shown_[static_cast<size_t>(i.row())];
    // A telegram the bus did not take must not pass for one it carried.
    const bool lost = e.confirmed == false;
    if (role == Qt::ForegroundRole && lost) return QColor(Qt::darkRed);
    if (role == Qt::ForegroundRole && e.own) return QColor(Qt::darkGray);
    if (role == Qt::ToolTipRole && lost) return Tx(st_, added_text::Telegram_Not_Delivered);
    if (role != Qt::DisplayRole) return {};
    switch (i.column()) {
        case 0:
            return Q(Telegram_Time(e.time, false));
        case 1:
            return Q(e.source);
        case 2:
            return Q(e.destination);
        case 3:
            if (lost)
                return Say(st_, added_text::Service_Not_Delivered,
                           {Problem_Arg::Text(Service_Text(e.service))});
            return Tx(st_, Service_Text(e.service));
        case 4:
            return Q(e.data);
        case 5:
            return Q(Shown_Value(e.value, e.typed));
        case 6:
            // Row 0 means the address matched no rule, so the cell is left empty.
            return e.row ? QString::number(e.row) : QString();
        case 7:
            return Q(e.mnemonic);
        default:
            return {};
    }
}

// Every entry goes into log_, but only those passing the project filter (a nonzero row) become
// rows. This lets Set_Only_Project rebuild the view later without losing anything.
int Monitor_Model::Add(std::vector<Monitor_Entry> entries) {
    std::vector<Monitor_Entry> shown;
    for (const Monitor_Entry& e : entries)
        if (!only_project_ || e.row) shown.push_back(e);
    log_.Add(std::move(entries));
    if (shown.empty()) return 0;
    const int at = static_cast<int>(shown_.size());
    beginInsertRows({}, at, at + static_cast<int>(shown.size()) - 1);
    for (Monitor_Entry& e : shown) shown_.push_back(std::move(e));
    endInsertRows();
    // Trims from the top to Monitor_Kept rows. For example, with a limit of 1000, 998 rows plus 5
    // added gives over = 3, so rows 0–2 are removed and 3 is returned.
    const int over = static_cast<int>(shown_.size()) - static_cast<int>(Monitor_Kept);
    if (over <= 0) return 0;
    beginRemoveRows({}, 0, over - 1);
    shown_.erase(shown_.begin(), shown_.begin() + over);
    endRemoveRows();
    return over;
}

// Rebuilds shown_ from the whole log under a model reset, so turning the filter off brings back
// telegrams that were hidden.
void Monitor_Model::Set_Only_Project(bool only) {
    beginResetModel();
    only_project_ = only;
    shown_.clear();
    for (size_t i = 0; i < log_.Size(); ++i)
        if (!only || log_.At(i).row) shown_.push_back(log_.At(i));
    endResetModel();
}

void Monitor_Model::Clear() {
    beginResetModel();
    log_.Clear();
    shown_.clear();
    endResetModel();
}

// Uses the DisplayRole text, so the export matches the screen, including "not delivered" service
// texts and empty row cells.
Cell_Block Monitor_Model::Cells() const {
    Cell_Block cells;
    std::vector<std::string>& header = cells.emplace_back();
    for (const int h : Monitor_Headers) header.push_back(st_.Text(h));
    for (int r = 0; r < rowCount(); ++r) {
        std::vector<std::string>& row = cells.emplace_back();
        for (int c = 0; c < Monitor_Columns; ++c)
            row.push_back(data(index(r, c), Qt::DisplayRole).toString().toStdString());
    }
    return cells;
}

// --- Group_Monitor_Window ---------------------------------------------------

Group_Monitor_Window::Group_Monitor_Window(App_State& st, Messages& msg, TFKNXAccess& editor)
    : QDialog(&editor), st_(st), msg_(msg), editor_(editor) {
    // The object name is what Add_Knx_Online looks for to find an open monitor, and it also serves
    // as the help key.
    setObjectName(QStringLiteral("FKNX_Monitor"));
    setWindowTitle(Tx(st, added_text::Monitor_Title));
    // Deleted when closed, so a new window is built on the next open.
    setAttribute(Qt::WA_DeleteOnClose);
    Apply_Look(this);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    bar_ = new Interface_Bar(st, this);
    Btn_Connect = Button(this, st, "Btn_Connect", added_text::Btn_Connect);
    top->addWidget(bar_, 1);
    top->addWidget(Btn_Connect);
    layout->addLayout(top);
    auto* tools = new QHBoxLayout();
    Cb_Only_Project = new QCheckBox(Tx(st, added_text::Only_Project), this);
    Cb_Only_Project->setObjectName(QStringLiteral("Cb_Only_Project"));
    Btn_Pause = Button(this, st, "Btn_Pause", added_text::Btn_Pause);
    Btn_Pause->setCheckable(true);
    Btn_Clear = Button(this, st, "Btn_Clear", added_text::Btn_Clear);
    Btn_Export = Button(this, st, "Btn_Export", added_text::Btn_Export);
    tools->addWidget(Cb_Only_Project);
    tools->addStretch(1);
    tools->addWidget(Btn_Pause);
    tools->addWidget(Btn_Clear);
    tools->addWidget(Btn_Export);
    layout->addLayout(tools);
    model_ = new Monitor_Model(st, this);
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("Telegrams"));
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
    view_->horizontalHeader()->setStretchLastSection(true);
    // Widths for the first seven columns only. The eighth column stretches to fill the rest.
    const int widths[] = {95, 70, 80, 75, 110, 90, 45};
    for (int c = 0; c < static_cast<int>(std::size(widths)); ++c) view_->setColumnWidth(c, widths[c]);
    view_->setMinimumSize(760, 360);
    layout->addWidget(view_, 1);
    status_ = new QLabel(Tx(st, added_text::Status_Disconnected), this);
    status_->setObjectName(QStringLiteral("L_Status"));
    layout->addWidget(status_);

    // The timer only starts in Connect. Before a connection nothing arrives to drain.
    drain_ = new QTimer(this);
    drain_->setInterval(100);
    connect(drain_, &QTimer::timeout, this, &Group_Monitor_Window::Drain);
    // One button both connects and disconnects, depending on whether a client exists.
    connect(Btn_Connect, &QPushButton::clicked, this, [this] { Connected() ? Disconnect() : Connect(); });
    connect(bar_, &Interface_Bar::Entered, this, &Group_Monitor_Window::Connect);
    connect(Cb_Only_Project, &QCheckBox::toggled, this, [this](bool on) {
        model_->Set_Only_Project(on);
        view_->scrollToBottom();
    });
    // Any toggle drains at once. Releasing Pause shows the held telegrams immediately, and
    // pressing it only moves the inbox into held_.
    connect(Btn_Pause, &QPushButton::toggled, this, [this](bool) { Drain(); });
    // held_ is cleared too, or telegrams held while paused would reappear after Clear.
    connect(Btn_Clear, &QPushButton::clicked, this, [this] {
        held_.clear();
        model_->Clear();
    });
    connect(Btn_Export, &QPushButton::clicked, this, &Group_Monitor_Window::Export);
    // A public function member, so the file prompt can be replaced without a dialog.
    Choose_File = [this](const QString& suggested) {
        return Ask_Export_File(this, st_, Tx(st_, added_text::Btn_Export), suggested);
    };
    Add_Help_Key(this, [this] { Show_Help(st_, msg_, objectName().toStdString()); });
    // Every edit of the grid is an undo step (undo and redo too): the next
    // telegram is read by the rules as they are then, not as at Connect.
    if (QUndoStack* undo = editor_.Undo_Stack())
        connect(undo, &QUndoStack::indexChanged, this, [this] { rules_stale_ = true; });
}

// The client goes first, while the inbox and the window its callbacks reach are still alive.
Group_Monitor_Window::~Group_Monitor_Window() { client_.reset(); }

void Group_Monitor_Window::Show_Status(const QString& s) { status_->setText(s); }

// A second Connect while a client exists is ignored. A bad address has already been reported by
// Endpoint.
void Group_Monitor_Window::Connect() {
    if (client_) return;
    const std::optional<Endpoint> server = bar_->Endpoint(msg_);
    if (!server) return;
    rules_stale_ = true;
    Client_Events e;
    // Runs on the client's thread, so it only hands the telegram to the inbox. Describing and
    // showing it is left to Drain on the GUI thread.
    e.telegram = [this](const Bus_Telegram& t) { inbox_.Put(t); };
    e.connected = [this, where = Endpoint_Text(*server)](uint16_t address) {
        QMetaObject::invokeMethod(
            this,
            [this, where, address] {
                Show_Status(
                    Say(st_, added_text::Status_Connected, {where, Individual_Address_Text(address)}));
            },
            Qt::QueuedConnection);
    };
    // Also queued to the GUI thread. A final Drain takes telegrams that arrived before the close,
    // then the client is dropped so Connected() is false again.
    e.closed = [this](const std::optional<Problem>& p) {
        QMetaObject::invokeMethod(
            this,
            [this, p] {
                Drain();
                client_.reset();
                Btn_Connect->setText(Tx(st_, added_text::Btn_Connect));
                bar_->setEnabled(true);
                // A problem is both shown in the status line and raised as an error message. A
                // plain close only resets the status.
                if (p) {
                    const QString why = Q(Problem_Text(*p, st_.Text_Table));
                    Show_Status(why);
                    msg_.Error(why.toStdString());
                } else {
                    Show_Status(Tx(st_, added_text::Status_Disconnected));
                }
            },
            Qt::QueuedConnection);
    };
    Show_Status(Say(st_, added_text::Status_Connecting, {Endpoint_Text(*server)}));
    Btn_Connect->setText(Tx(st_, added_text::Btn_Disconnect));
    bar_->setEnabled(false);
    // The widgets switch to the connected state before the client exists, so a quick close event
    // finds them ready to reset.
    client_ = std::make_unique<Knx_Client>(*server, std::move(e));
    drain_->start();
}

// Only asks the client to stop. The closed event does the cleanup once the tunnel has ended.
void Group_Monitor_Window::Disconnect() {
    if (client_) client_->Stop();
}

// Takes everything the inbox holds. received_ counts all of it, even while paused.
void Group_Monitor_Window::Drain() {
    std::vector<Bus_Telegram> got = inbox_.Take_All();
    received_ += got.size();
    held_.insert(held_.end(), std::make_move_iterator(got.begin()), std::make_move_iterator(got.end()));
    if (Btn_Pause->isChecked() || held_.empty()) return;
    // The grid is read only when an undo step or a new connection marked the rules stale, not on
    // every tick.
    if (rules_stale_) {
        // The rules as the grid holds them now, saved or not.
        rules_ = Rules_Of(editor_);
        rules_stale_ = false;
    }
    std::vector<Monitor_Entry> entries;
    entries.reserve(held_.size());
    for (const Bus_Telegram& b : held_) entries.push_back(Describe(b, rules_));
    held_.clear();
    // The newest stay in sight unless the user has scrolled away from them;
    // then what he looks at stays where it is.
    QScrollBar* bar = view_->verticalScrollBar();
    // Checked before adding, because adding rows changes the maximum.
    const bool at_end = bar->value() >= bar->maximum();
    const int before = bar->value();
    const int dropped = model_->Add(std::move(entries));
    // At the end, the view follows the newest rows. Otherwise the scroll position moves up by the
    // height of the rows removed from the top. For example, with value 500, 3 dropped rows and a
    // row height of 20, it becomes 440 and the same rows stay in view.
    if (at_end)
        view_->scrollToBottom();
    else if (dropped > 0)
        bar->setValue(std::max(0, before - dropped * view_->verticalHeader()->defaultSectionSize()));
}

void Group_Monitor_Window::Export() {
    Write_Export(st_, msg_, model_->Cells(), "KNX_Telegrams",
                 Choose_File(QStringLiteral("KNX_Telegrams.xlsx")));
}

void Group_Monitor_Window::closeEvent(QCloseEvent* e) {
    // Stopped first so no Drain runs after the client is gone.
    drain_->stop();
    // Closing the window ends the tunnel (the thread says goodbye to the
    // interface and is waited for).
    client_.reset();
    QDialog::closeEvent(e);
}

// --- Rule_Check_Job ---------------------------------------------------------

Rule_Check_Job::Rule_Check_Job(const App_State& st, Endpoint server, std::vector<Bus_Rule> rules,
                               Check_Options options)
    : st_(st), server_(std::move(server)), rules_(std::move(rules)), options_(options) {}

// Cancelling wakes any wait in the worker, so the join does not hang on a silent bus.
Rule_Check_Job::~Rule_Check_Job() {
    Cancel();
    if (worker_.joinable()) worker_.join();
}

// A rule not yet checked: row, group address and mnemonic, with status, value and message left
// empty.
Result_Line Rule_Check_Job::Line(const Bus_Rule& rule) const {
    Result_Line l;
    l.cells << QString::number(rule.row) << Q(Group_Address_Text(rule.destination)) << Q(rule.mnemonic)
            << QString() << QString() << QString();
    l.row = rule.row;
    return l;
}

Result_Line Rule_Check_Job::Line(const Check_Result& r) const {
    Result_Line l;
    l.cells << QString::number(r.row) << Q(r.destination) << Q(r.mnemonic)
            << Tx(st_, Check_Status_Text(r.status)) << Q(Shown_Value(r.value, r.typed))
            << Q(Check_Message(r, st_.Text_Table));
    l.row = r.row;
    // The first matching case wins: conflict is a fault, not checked stays so, a result with a
    // fault is a warning, and any other result is Ok if answered, otherwise neutral.
    if (r.status == Check_Status::Conflict)
        l.tone = Result_Tone::Fault;
    else if (r.status == Check_Status::Not_Checked)
        l.tone = Result_Tone::Not_Checked;
    else if (r.fault)
        l.tone = Result_Tone::Warning;
    else
        l.tone = r.status == Check_Status::Answered ? Result_Tone::Ok : Result_Tone::Neutral;
    return l;
}

// One line per rule in rules_ order. line_of in Start relies on line i being rule i.
std::vector<Result_Line> Rule_Check_Job::Lines() {
    std::vector<Result_Line> lines;
    for (const Bus_Rule& r : rules_) lines.push_back(Line(r));
    return lines;
}

void Rule_Check_Job::Start(std::function<void(int, const Result_Line&)> post, std::function<void()> done) {
    worker_ = std::thread([this, post = std::move(post), done = std::move(done)] {
        // The results come per address, not in rule order: each finds its
        // line by its row.
        const auto line_of = [this](int row) {
            // A linear search by row. With duplicate rows the first match wins, and a row with no
            // rule gives -1.
            for (size_t i = 0; i < rules_.size(); ++i)
                if (rules_[i].row == row) return static_cast<int>(i);
            return -1;
        };
        Client_Events e;
        e.telegram = [this](const Bus_Telegram& t) { inbox_.Put(t); };
        // A closed connection wakes the inbox so the check stops waiting for answers that cannot
        // come.
        e.closed = [this](const std::optional<Problem>&) { inbox_.Wake(); };
        std::optional<Problem> ended;
        {
            // The client lives only in this block, so the tunnel is closed before done() is
            // called.
            Knx_Client client(server_, std::move(e));
            // A connection lost mid-check marks the rules it left unread.
            ended = Run_Rule_Check(client, inbox_, rules_, options_, cancel_, [&](const Check_Result& r) {
                const int line = line_of(r.row);
                if (line < 0) return;
                {
                    // results_ is read by Summary on the GUI thread, hence the lock. post itself
                    // is called on this worker thread.
                    std::lock_guard<std::mutex> lock(mutex_);
                    results_.push_back(r);
                }
                post(line, Line(r));
            });
        }
        // A cancelled run returns without calling done or recording why the connection ended.
        if (cancel_) return;
        if (ended) {
            std::lock_guard<std::mutex> lock(mutex_);
            ended_ = ended;
        }
        done();
    });
}

void Rule_Check_Job::Cancel() {
    cancel_ = true;
    inbox_.Wake();
}

// The rule's line, marked Not_Checked, with the cancel note in the message cell (cells[5]).
Result_Line Rule_Check_Job::Unchecked(int line) {
    Result_Line l = Line(rules_[static_cast<size_t>(line)]);
    l.cells[3] = Tx(st_, Check_Status_Text(Check_Status::Not_Checked));
    l.cells[5] = Tx(st_, added_text::Diag_Cancelled);
    l.tone = Result_Tone::Not_Checked;
    return l;
}

QString Rule_Check_Job::Summary(bool cancelled) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Check_Tally t = Tally(results_);
    QString summary =
        Say(st_, added_text::Check_Summary,
            {std::to_string(t.answered), std::to_string(t.no_answer), std::to_string(t.conflict)});
    if (t.not_checked > 0)
        summary += Say(st_, added_text::Check_Summary_Not_Checked, {std::to_string(t.not_checked)});
    if (cancelled) summary = Tx(st_, added_text::Knx_Check_Cancelled) + QStringLiteral(" ") + summary;
    // Added last, so a problem that ended the connection comes first, on its own line, before any
    // cancel note.
    if (ended_) summary = Q(Problem_Text(*ended_, st_.Text_Table)) + QStringLiteral("\n") + summary;
    return summary;
}

Results_Window* Open_Rule_Check(App_State& st, Messages& msg, TFKNXAccess& editor) {
    Results_Look look{"FKNX_Rule_Check",
                      added_text::Knx_Check_Title,
                      {added_text::Col_Row, added_text::Col_Destination, 1430 /* Mnemonic */,
                       added_text::Col_Status, added_text::Col_Value, added_text::Col_Message},
                      "KNX_Rule_Check",
                      false};
    // The bar's controls come after the window; the job of each run reads them then.
    struct Settings {
        Interface_Bar* bar = nullptr;
        QSpinBox* timeout = nullptr;
    };
    // Shared with make, which is built before the bar and spin box exist. Each run reads the
    // values they hold at that moment.
    auto settings = std::make_shared<Settings>();
    // Returning nullptr starts no run. A bad interface has already been reported, and an empty
    // rule list gets an info message instead.
    auto make = [settings, &st, &msg, &editor]() -> std::unique_ptr<Results_Job> {
        const std::optional<Endpoint> server = settings->bar->Endpoint(msg);
        if (!server) return nullptr;
        std::vector<Bus_Rule> rules = Bus_Rules(editor.Table_From_Grid());
        if (rules.empty()) {
            msg.Info(st.Text(added_text::Nothing_To_Check));
            return nullptr;
        }
        Check_Options options;
        options.timeout = std::chrono::milliseconds(settings->timeout->value());
        return std::make_unique<Rule_Check_Job>(st, *server, std::move(rules), options);
    };
    auto* w = new Results_Window(st, msg, &editor, std::move(look), make);
    settings->bar = new Interface_Bar(st, w);
    settings->timeout = new QSpinBox(w);
    settings->timeout->setObjectName(QStringLiteral("E_Timeout"));
    // Time-out in milliseconds: 100 to 60000 in steps of 100, starting at 1000.
    settings->timeout->setRange(100, 60000);
    settings->timeout->setSingleStep(100);
    settings->timeout->setValue(1000);
    auto* timeout_label = new QLabel(Tx(st, added_text::Timeout_Label), w);
    timeout_label->setBuddy(settings->timeout);
    w->Add_To_Bar(settings->bar, 1);
    w->Add_To_Bar(timeout_label);
    w->Add_To_Bar(settings->timeout);
    // Enter starts a check only when none is running.
    QObject::connect(settings->bar, &Interface_Bar::Entered, w, [w] {
        if (!w->Running()) w->Run();
    });
    w->Status()->setText(Tx(st, added_text::Check_Only_Reads));
    // Jumps to the rule's destination address cell in grid 0 and brings the editor forward.
    w->Activated = [w, &editor](int line) {
        const Result_Line& l = w->Model().Lines()[static_cast<size_t>(line)];
        editor.Show_Cell(0, editor.Table().List(0).Column_Of("Destination_Address"), l.row);
        editor.raise();
        editor.activateWindow();
    };
    return w;
}

// --- entry points -----------------------------------------------------------

void Add_Knx_Online(TFKNXAccess& editor, App_State& st, Messages& msg) {
    // One of each per dialog: a second press brings the open one forward
    // (a second monitor would want a second tunnel, which many interfaces
    // refuse, while the first kept its own).
    // A closed window lingers until its deletion: only a shown one counts.
    const auto bring = [&editor](const char* name, const std::function<QWidget*()>& open) {
        // Only direct children with this object name are searched. If more than one is visible,
        // the last one found is used.
        QWidget* w = nullptr;
        for (QDialog* d :
             editor.findChildren<QDialog*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            if (d->isVisible()) w = d;
        if (!w) w = open();
        w->show();
        w->raise();
        w->activateWindow();
    };
    const auto monitor = [&editor, &st, &msg, bring] {
        bring("FKNX_Monitor", [&] { return new Group_Monitor_Window(st, msg, editor); });
    };
    const auto check = [&editor, &st, &msg, bring] {
        bring("FKNX_Rule_Check", [&] { return Open_Rule_Check(st, msg, editor); });
    };
    // Beside the row commands and in the grid menu, retranslated with the dialog.
    editor.Add_Command(added_text::Monitor_Menu, added_text::Monitor_Menu, "Btn_Monitor_Bus",
                       "Act_Monitor_Bus", monitor);
    editor.Add_Command(added_text::Check_Menu, added_text::Check_Only_Reads, "Btn_Check_Online",
                       "Act_Check_Rules_Online", check);
}

// Creates the access dialog and adds both online commands to it.
Ks_Dialog* Make_Knx_Access(App_State& st, Messages& msg, QWidget* parent) {
    auto* d = new TFKNXAccess(st, msg, parent);
    Add_Knx_Online(*d, st, msg);
    return d;
}

}  // namespace ks
