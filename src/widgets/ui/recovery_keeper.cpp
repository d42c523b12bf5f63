#include "widgets/ui/recovery_keeper.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/messages.h"
#include "core/text_util.h"
#include "session/app_state.h"
#include "texts/added_texts.h"
#include "texts/load_problems.h"

namespace ks {

namespace {

int Quiet_Ms = 2000;    // a pause in typing this long writes the edits
int Longest_Ms = 5000;  // and while typing goes on, no change waits longer

std::vector<Recovery_Keeper*>& Keepers() {
    static std::vector<Recovery_Keeper*> keepers;
    return keepers;
}

std::string Leaf(const std::string& path) { return From_Path(To_Path(path).filename()); }

}  // namespace

void Recovery_Keeper::Set_Delays(int quiet_ms, int longest_ms) {
    Quiet_Ms = quiet_ms;
    Longest_Ms = std::max(longest_ms, quiet_ms);
}

Recovery_Keeper::Recovery_Keeper(QObject* parent, const App_State& st, Messages& msg, Take take)
    : QObject(parent), st_(st), msg_(msg), take_(std::move(take)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &Recovery_Keeper::Hand_Over);
    Keepers().push_back(this);
}

Recovery_Keeper::~Recovery_Keeper() {
    auto& k = Keepers();
    k.erase(std::remove(k.begin(), k.end(), this), k.end());
}

void Recovery_Keeper::Flush_All() {
    for (Recovery_Keeper* k : Keepers()) k->Flush();
}

void Recovery_Keeper::Open(const std::string& recovery_path, const std::string& project_file,
                           const std::function<bool(const Recovery_State&)>& fits,
                           const std::function<void(const Recovery_State&)>& restore,
                           const std::function<bool()>& unsaved) {
    Discard();
    // A read-only project is another copy's: its recovery files are that
    // copy's to offer and write.
    if (recovery_path.empty() || st_.Project_Read_Only) return;
    path_ = recovery_path;
    file_name_ = Leaf(project_file);
    base_ = Stamp_Of_File(project_file);
    const Recovery_Found found = Find_Recovery(recovery_path, project_file, fits);
    switch (found.verdict) {
        case Recovery_Verdict::None:
            break;
        case Recovery_Verdict::Offer:
            if (msg_.Confirm(Fill_Percent_D(st_.Text(added_text::Recovery_Question),
                                            {Date_Time_Text(found.state->written)}))) {
                restore(*found.state);
                // Kept until the edits are saved or thrown away: a second
                // kill before then loses nothing either.
                written_ = true;
            } else {
                Remove_Recovery(recovery_path);
            }
            break;
        case Recovery_Verdict::Outdated:
        case Recovery_Verdict::Unreadable: {
            // Never applied, never lost: moved aside, and the user told where.
            const std::string aside = Set_Aside_Recovery(recovery_path, Local_Now());
            const std::string kept = aside.empty() ? recovery_path : aside;
            if (found.verdict == Recovery_Verdict::Outdated)
                msg_.Warning(Fill_Percent_D(st_.Text(added_text::Recovery_Outdated),
                                            {Date_Time_Text(found.state->written), kept}));
            else
                msg_.Warning(Fill_Percent_D(st_.Text(added_text::Recovery_Unreadable),
                                            {Damage_Text(found.problems, st_.Text_Table), kept}));
            break;
        }
    }
    active_ = true;
    if (unsaved()) Changed(true);
}

void Recovery_Keeper::Changed(bool unsaved) {
    if (!active_) return;
    if (!unsaved) {
        // Back at what the file holds: nothing to recover.
        timer_.stop();
        pending_ = false;
        if (written_) writer_.Remove(path_);
        written_ = false;
        return;
    }
    if (!pending_) {
        pending_ = true;
        first_change_.start();
    }
    // A few seconds after the last change, but never later than the longest
    // wait after the first change not yet written.
    const qint64 left = Longest_Ms - first_change_.elapsed();
    timer_.start(static_cast<int>(std::clamp<qint64>(left, 0, Quiet_Ms)));
}

Recovery_State Recovery_Keeper::Take_State() {
    Recovery_State s = take_();
    s.file_name = file_name_;
    s.base = base_;
    s.written = Local_Now();
    return s;
}

void Recovery_Keeper::Hand_Over() {
    if (!active_ || !pending_) return;
    pending_ = false;
    writer_.Post(path_, std::make_shared<const Recovery_State>(Take_State()));
    written_ = true;
}

void Recovery_Keeper::Flush() {
    if (!active_) return;
    if (!pending_) {
        // What was handed over is on the disk before this returns.
        writer_.Wait_Idle();
        return;
    }
    timer_.stop();
    pending_ = false;
    (void)writer_.Write_Now(path_, Take_State());
    written_ = true;
}

void Recovery_Keeper::Discard() {
    timer_.stop();
    if (active_ && written_)
        writer_.Remove(path_);
    else
        writer_.Cancel();
    active_ = false;
    pending_ = false;
    written_ = false;
}

void Recovery_Keeper::Close() {
    Flush();
    timer_.stop();
    active_ = false;
    pending_ = false;
    written_ = false;
}

}  // namespace ks
