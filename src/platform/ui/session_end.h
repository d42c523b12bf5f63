#pragma once
// What the program must do before it is ended from outside: the session
// ends (log-off, shutdown, a restart for updates) or the system asks it to
// quit. Each system says so its own way; all of them end up in one call.
#include <functional>

class QApplication;

namespace ks {

// Runs `save` when the session ends or the program is asked to quit: the
// session manager's request to save (commitDataRequest, where Qt has one),
// Windows' WM_QUERYENDSESSION and WM_ENDSESSION, the POSIX signals SIGTERM
// and SIGHUP (then the program quits, as it would have been ended), and
// aboutToQuit. `save` may run more than once and must be quick.
void Save_At_Session_End(QApplication& app, const std::function<void()>& save);

}  // namespace ks
