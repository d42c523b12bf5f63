#include "platform/ui/session_end.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#endif

namespace ks {

namespace {

#ifdef Q_OS_WIN
// Windows asks every top-level window before the session ends and tells it
// when it does; the process may be ended right after either.
class End_Session_Filter : public QAbstractNativeEventFilter {
public:
    explicit End_Session_Filter(std::function<void()> save) : save_(std::move(save)) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG") return false;
        const MSG* m = static_cast<const MSG*>(message);
        if (m->message == WM_QUERYENDSESSION || (m->message == WM_ENDSESSION && m->wParam)) save_();
        return false;  // Qt goes on with the message as it would
    }

private:
    std::function<void()> save_;
};
#else
// A signal handler may only write to a descriptor; the event loop reads it.
int Signal_Pipe[2] = {-1, -1};

void On_Signal(int) {
    const char b = 1;
    const ssize_t n = ::write(Signal_Pipe[1], &b, 1);
    (void)n;
}
#endif

}  // namespace

void Save_At_Session_End(QApplication& app, const std::function<void()>& save) {
#if QT_CONFIG(sessionmanager)
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, [save](QSessionManager&) { save(); });
#endif
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [save] { save(); });
#ifdef Q_OS_WIN
    // Lives as long as the program.
    app.installNativeEventFilter(new End_Session_Filter(save));
#else
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, Signal_Pipe) != 0) return;
    auto* notifier = new QSocketNotifier(Signal_Pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [save] {
        char b = 0;
        const ssize_t n = ::read(Signal_Pipe[0], &b, 1);
        (void)n;
        save();
        // Ended from outside: the program ends, as it would have.
        QCoreApplication::exit(0);
    });
    struct sigaction sa {};
    sa.sa_handler = On_Signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGHUP, &sa, nullptr);
#endif
}

}  // namespace ks
