/*
 * Connects the S7 access dialog to the shared results window. S7_Check_Job wraps a Plc_Check
 * planned from the dialog's table and turns each row result into a coloured Result_Line, with its
 * cells put through the application's texts and its bus value through the KNX rules. Open_S7_Check
 * builds the window with a job maker that, at each run, reloads the KNX table and takes the grids'
 * rows. It also sends double clicks back to the dialog. Add_Check_Online fills in the default link
 * factory and ping, and registers the command. A file-wide guarded pointer holds the last window,
 * so opening a new one closes the previous one and pressing the command again can bring the open
 * one forward.
 */
#include "online/ui/s7_check_window.h"

#include <QPointer>

#include "online/snap7_link.h"
#include "session/app_state.h"
#include "tables/knx_table.h"
#include "tables/table_ops.h"
#include "tables/ui/s7_access_dialog.h"
#include "texts/added_texts.h"

namespace ks {

namespace {

// Reads null once the window is destroyed. A window that is closed but not destroyed is still
// held, which is why the command also tests isVisible.
QPointer<Results_Window> g_last;

// Any status other than Ok and Not_Checked counts as a fault.
Result_Tone Tone_Of(Check_Status s) {
    if (s == Check_Status::Ok) return Result_Tone::Ok;
    if (s == Check_Status::Not_Checked) return Result_Tone::Not_Checked;
    return Result_Tone::Fault;
}

}  // namespace

S7_Check_Job::S7_Check_Job(const App_State& st, const S7_Access_Table& table, const KNX_Access_Table& knx,
                           Link_Factory factory, Check_Options options)
    : st_(st), senders_(table, knx), check_(Plan_Check(table), std::move(factory), std::move(options)) {}

// Cells follow the header order of Open_S7_Check: list, row, PLC, address, result, value, stored,
// bus and message. Value and stored cells are filled only for Ok results. A row without a
// connection (index below 0) gets an empty PLC cell.
Result_Line S7_Check_Job::Line(int line, const Row_Result& r) const {
    const Check_Plan& plan = check_.Plan();
    const Check_Row& row = plan.rows[static_cast<size_t>(line)];
    // The bus value is derived from the PLC's value only for Ok rows; nullopt leaves the bus cell
    // empty.
    const std::optional<Bus_Value> bus =
        r.status == Check_Status::Ok ? senders_.Value(row.list, row.row, r.value.plc) : std::nullopt;
    Result_Line l;
    l.cells << QString::fromStdString(st_.Text(row.list == S7_List::Read ? 1214 : 1215))
            << QString::number(row.row)
            << (row.connection >= 0
                    ? QString::fromStdString(Plc_Name(plan.connections[static_cast<size_t>(row.connection)]))
                    : QString())
            << QString::fromStdString(row.address) << QString::fromStdString(st_.Text(Status_Text(r.status)))
            << QString::fromStdString(r.status == Check_Status::Ok ? r.value.text : std::string())
            << QString::fromStdString(r.status == Check_Status::Ok ? r.value.stored : std::string())
            << QString::fromStdString(bus ? Bus_Value_Text(*bus, st_.Text_Table) : std::string())
            << QString::fromStdString(r.status == Check_Status::Not_Checked && r.diagnosis.text == 0
                                          ? std::string()
                                          : Result_Message(r, st_.Text_Table));
    // List and row are kept so that the opener's double click can find the row in the dialog.
    l.list = List_Index(row.list);
    l.row = row.row;
    // A Not_Checked result with no diagnosis text shows as pending with an empty message, rather
    // than as not checked.
    l.tone = r.status == Check_Status::Not_Checked && r.diagnosis.text == 0 ? Result_Tone::Pending
                                                                            : Tone_Of(r.status);
    return l;
}

std::vector<Result_Line> S7_Check_Job::Lines() {
    std::vector<Result_Line> lines;
    // One line per plan row, each from an empty result, so the line indices match the row indices
    // that Start posts.
    for (int i = 0; i < static_cast<int>(check_.Plan().rows.size()); ++i) lines.push_back(Line(i, {}));
    return lines;
}

void S7_Check_Job::Start(std::function<void(int, const Result_Line&)> post, std::function<void()> done) {
    // Each row result is formatted into a line before posting, and the middle slot is left empty.
    // The callback uses `this`, so the job must stay alive as long as the check can call back.
    check_.Start(
        {[this, post](int row, const Row_Result& r) { post(row, Line(row, r)); }, {}, [done] { done(); }});
}

void S7_Check_Job::Cancel() { check_.Cancel(); }

// The nonzero cancel text keeps the line from showing as pending and gives it a message.
Result_Line S7_Check_Job::Unchecked(int line) {
    Row_Result r;
    r.diagnosis.status = Check_Status::Not_Checked;
    r.diagnosis.text = added_text::Diag_Cancelled;
    return Line(line, r);
}

Results_Window* Open_S7_Check(TFS7_Protocol_Set_Access& dialog, App_State& st, Messages& msg,
                              Link_Factory factory, Check_Options options) {
    // Only one check window at a time: any earlier one is closed, whichever dialog owns it.
    if (g_last) g_last->close();
    Results_Look look{
        "FCheck_Online",
        added_text::Check_Title,
        {added_text::Check_Col_List, added_text::Check_Col_Row, added_text::Check_Col_Plc,
         added_text::Check_Col_Address, added_text::Check_Col_Result, added_text::Check_Col_Value,
         added_text::Check_Col_Stored, added_text::Check_Col_Bus, added_text::Check_Col_Message},
        "check-plc"};
    // The job of each run takes the rows as the grids hold them then.
    // The KNX dialog is closed while this one is open: its file is its
    // table (a damaged one says nothing of the bus).
    auto make = [&dialog, &st, factory = std::move(factory), options]() -> std::unique_ptr<Results_Job> {
        // The KNX table is read from its file at each run. A damaged file is replaced by an empty
        // table, so no row gets a bus value.
        KNX_Load_Result knx = Load_Table(KNX_SetAccess_File(), st.Path(Project_File_Id::KNX_SetAccess));
        if (knx.Damaged()) knx.table = {};
        // The grids' rows as they stand now, saved or not.
        return std::make_unique<S7_Check_Job>(st, dialog.Table_From_Grids(), knx.table, factory, options);
    };
    auto* w = new Results_Window(st, msg, &dialog, std::move(look), std::move(make));
    // The line index comes from the window's own model, which holds the list and row set in Line.
    w->Activated = [w, &dialog](int line) {
        const Result_Line& l = w->Model().Lines()[static_cast<size_t>(line)];
        dialog.Show_Cell(l.list, 2, l.row);
    };
    g_last = w;
    return w;
}

void Add_Check_Online(TFS7_Protocol_Set_Access& dialog, App_State& st, Messages& msg, Link_Factory factory,
                      Check_Options options) {
    if (!factory) factory = Make_Snap7_Link;
    // The ping's time-out is the connect time-out, capped at one second: 3000 ms gives 1000 ms,
    // and 400 ms stays 400 ms.
    if (!options.ping) options.ping = System_Ping(std::min(options.connect_timeout_ms, 1000));
    dialog.Add_Command(added_text::Check_Online, added_text::Check_Online_Hint, "Btn_Check_Online",
                       "Act_Check_Online", [&dialog, &st, &msg, factory, options] {
                           // One per dialog: pressed again, the open one comes forward
                           // ("Check again" there checks anew).
                           Results_Window* w = g_last;
                           // The held window is reused only when it is still shown and belongs to
                           // this dialog; otherwise a new one replaces it.
                           if (!w || !w->isVisible() || w->parentWidget() != &dialog)
                               w = Open_S7_Check(dialog, st, msg, factory, options);
                           w->show();
                           w->raise();
                           w->activateWindow();
                       });
}

// Null once the last window has been destroyed.
Results_Window* Last_Check_Window() { return g_last.data(); }

}  // namespace ks
