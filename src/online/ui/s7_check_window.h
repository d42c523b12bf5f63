#pragma once
// "Check online" in the S7 access dialog: the rows as the grids hold them
// (saved or not) read once from their PLCs, in a results window; a double
// click shows the row in the dialog.
#include <functional>
#include <memory>

#include "online/plc_check.h"
#include "online/ui/results_window.h"
#include "tables/value_path.h"

namespace ks {

struct App_State;
class Messages;
class TFS7_Protocol_Set_Access;

// The S7 check as a results window's job. `factory` makes the links
// (snap7's by default; tests may give others). The KNX rules of `knx` say
// what the bus carries of each read row's value.
class S7_Check_Job : public Results_Job {
public:
    S7_Check_Job(const App_State& st, const S7_Access_Table& table, const KNX_Access_Table& knx,
                 Link_Factory factory, Check_Options options);
    std::vector<Result_Line> Lines() override;
    void Start(std::function<void(int, const Result_Line&)> post, std::function<void()> done) override;
    void Cancel() override;
    Result_Line Unchecked(int line) override;
    const Check_Plan& Plan() const { return check_.Plan(); }

private:
    Result_Line Line(int line, const Row_Result& r) const;
    const App_State& st_;
    Bus_Senders senders_;
    Plc_Check check_;
};

// Opens the results window of a check of the dialog's rows (the one open
// before closes). The options' ping is used as given.
Results_Window* Open_S7_Check(TFS7_Protocol_Set_Access& dialog, App_State& st, Messages& msg,
                              Link_Factory factory, Check_Options options);

// Adds the button and the grid menu entry to the dialog. `options` are the
// check's (timeouts; the ping is the system's unless given).
void Add_Check_Online(TFS7_Protocol_Set_Access& dialog, App_State& st, Messages& msg,
                      Link_Factory factory = {}, Check_Options options = {});

// The results window the command opened last (null when closed): for tests.
Results_Window* Last_Check_Window();

}  // namespace ks
