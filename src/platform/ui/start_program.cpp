#include "platform/ui/start_program.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <map>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ks {

namespace {

// Programs left running after their wait, by process id. Their QProcess
// objects are kept: destroying one would kill the program it started.
std::map<int64_t, QProcess*>& Left_Running() {
    static std::map<int64_t, QProcess*> programs;
    return programs;
}

// Swallows user input for the whole application while it exists. Input that
// Qt merely postponed would be replayed when the wait ends, and a click on
// "update" made meanwhile would start a second run.
class Input_Dropper : public QObject {
public:
    Input_Dropper() {
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }
    ~Input_Dropper() override {
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::ContextMenu:
                return true;
            default:
                return false;
        }
    }
};

void Pump_Events() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace

Start_Outcome Start_Program(const std::string& NomeSW, const std::vector<std::string>& Parameter, bool tipo,
                            int max_wait_ms, int64_t* pid, int* exit_code, const std::string& working_dir) {
    auto* proc = new QProcess();
    const QString program = QString::fromStdString(NomeSW);
    proc->setProgram(program);
    QStringList args;
    for (const auto& a : Parameter) args << QString::fromStdString(a);
    proc->setArguments(args);
    // A tool that opens its files by plain name finds those beside it.
    proc->setWorkingDirectory(working_dir.empty() ? QFileInfo(program).absolutePath()
                                                  : QString::fromStdString(working_dir));
    proc->setProcessChannelMode(QProcess::ForwardedChannels);
    proc->setInputChannelMode(QProcess::ForwardedInputChannel);
#ifdef Q_OS_WIN
    if (tipo) {
        proc->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* a) {
            a->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
            a->startupInfo->wShowWindow = SW_HIDE;
        });
    }
#else
    (void)tipo;  // a program started here has no window of ours to hide
#endif
    proc->start();
    if (!proc->waitForStarted(-1)) {
        delete proc;
        return Start_Outcome::Not_Started;
    }
    const int64_t id = proc->processId();
    if (pid) *pid = id;

    const Input_Dropper dropper;
    QDeadlineTimer deadline(max_wait_ms);
    while (proc->state() != QProcess::NotRunning) {
        if (deadline.hasExpired()) {
            Pump_Events();  // input that came meanwhile is dropped too
            Left_Running()[id] = proc;
            return Start_Outcome::Still_Running;
        }
        // Keep the windows painted; input is dropped by `dropper`.
        Pump_Events();
        proc->waitForFinished(10);
    }
    Pump_Events();
    if (exit_code) *exit_code = proc->exitStatus() == QProcess::NormalExit ? proc->exitCode() : -1;
    delete proc;
    return Start_Outcome::Ended;
}

bool Program_Still_Running(int64_t pid) {
    auto& programs = Left_Running();
    const auto it = programs.find(pid);
    if (it == programs.end()) return false;
    QProcess* proc = it->second;
    if (proc->state() != QProcess::NotRunning && !proc->waitForFinished(0)) return true;
    programs.erase(it);
    delete proc;
    return false;
}

}  // namespace ks
