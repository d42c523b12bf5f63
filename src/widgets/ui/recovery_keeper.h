#pragma once
// Keeps an editing dialog's unsaved edits in its recovery file while the
// dialog is open: written a few seconds after the last change and at most
// every few seconds while the user types, serialised and written on a thread
// of its own (the user-interface thread only takes a copy of the state).
// The file goes when the edits are saved, thrown away or undone. When the
// dialog opens, a recovery file left by an earlier run is offered once;
// one that cannot be applied is set aside with a note, never applied.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "session/recovery.h"
#include "session/recovery_writer.h"

namespace ks {

struct App_State;
class Messages;

class Recovery_Keeper : public QObject {
    Q_OBJECT
public:
    // `take` copies the dialog's state (cells, page, current cell); it runs
    // on the user-interface thread and should be cheap.
    using Take = std::function<Recovery_State()>;
    Recovery_Keeper(QObject* parent, const App_State& st, Messages& msg, Take take);
    ~Recovery_Keeper() override;

    // When the dialog has loaded its file at `project_file`: offers the
    // recovery file at `recovery_path` when its edits belong to the file as
    // it is (`restore` gets them on Yes), sets it aside with a note when
    // they cannot be applied, and starts keeping. `fits` tells whether a
    // state has the dialog's shape; `unsaved` whether the dialog holds
    // changes now. An empty `recovery_path` (no project) keeps nothing.
    void Open(const std::string& recovery_path, const std::string& project_file,
              const std::function<bool(const Recovery_State&)>& fits,
              const std::function<void(const Recovery_State&)>& restore,
              const std::function<bool()>& unsaved);
    // The dialog changed: `unsaved` is whether it now differs from its file;
    // when it does not (saved, or undone), the recovery file goes.
    void Changed(bool unsaved);
    // The edits were saved or thrown away: the recovery file goes and
    // nothing more is kept.
    void Discard();
    // The dialog closes some other way: the edits stay unsaved, so they are
    // written now when they are not yet.
    void Close();
    // Takes the state and hands it to the writer thread now, as the pause
    // after a change does.
    void Hand_Over();
    // Writes the state now, on this thread (the session ends).
    void Flush();
    // Every keeper's Flush.
    static void Flush_All();

    // The pause after the last change before a write, and the longest a
    // change waits while the user goes on typing. Tests shorten them.
    static void Set_Delays(int quiet_ms, int longest_ms);

    bool Active() const { return active_; }
    const std::string& Path() const { return path_; }
    Recovery_Writer& Writer() { return writer_; }

private:
    Recovery_State Take_State();

    const App_State& st_;
    Messages& msg_;
    Take take_;
    QTimer timer_;
    QElapsedTimer first_change_;
    Recovery_Writer writer_;
    std::string path_;
    std::string file_name_;
    File_Stamp base_;
    bool active_ = false;
    bool pending_ = false;  // a change not yet handed to the writer
    bool written_ = false;  // the file holds the current unsaved edits
};

}  // namespace ks
