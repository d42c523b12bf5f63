/*
 * Measures how long a freshly started program takes to show its first top-level window on an X
 * server. The constructor opens one xcb connection, asks to be told of windows made under the root
 * and looks up the _NET_WM_PID atom. Run uses that connection and atom: it forks and execs the
 * program, collects the windows created under the root and, after each create, map or reparent
 * event, stops the child with SIGSTOP and asks the server whether a collected window is viewable
 * and carries the child's pid. The child's processor clock is read while it is still stopped, and
 * then the child is killed.
 */
#include "first_window.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <set>

namespace {

// Frees an xcb reply when it leaves scope; a null reply is fine, since freeing null does nothing.
template <class T>
struct Freed {
    T* p;
    ~Freed() { std::free(p); }
};

}  // namespace

First_Window_Watch::First_Window_Watch() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // A failed xcb_connect still yields an object that must be disconnected; conn_ stays null, so
    // Ready() is false and Run reports that there is no X server.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    conn_ = c;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Told of every window made or mapped directly under the root: the
    // programs' own top-level windows, or the frames a window manager puts
    // them in.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root_, XCB_CW_EVENT_MASK, &mask);
    Freed<xcb_intern_atom_reply_t> atom{
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, 11, "_NET_WM_PID"), nullptr)};
    // Without the atom, the property query in Run matches no window, so Run can only end on its
    // timeout or on the program's exit.
    pid_atom_ = atom.p ? atom.p->atom : 0;
    // Sends the event-mask change now, so that windows made by the first Run are already reported.
    xcb_flush(c);
}

First_Window_Watch::~First_Window_Watch() {
    if (conn_) xcb_disconnect(conn_);
}

First_Window_Run First_Window_Watch::Run(const std::vector<std::string>& argv, const std::string& dir,
                                         double timeout_s) {
    First_Window_Run r;
    if (!conn_) {
        r.error = "no X server";
        return r;
    }
    while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) std::free(e);  // what earlier runs left

    std::vector<char*> args;
    // execv needs a null-terminated array of char*; the pointers borrow from argv, which outlives
    // the exec.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Taken before the fork, so the wall time includes the fork and the exec.
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // Exit codes 126 and 127 mean the child never ran the program; the loop sees them as an
        // early end.
        if (chdir(dir.c_str()) != 0) _exit(126);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        execv(args[0], args.data());
        _exit(127);
    }
    if (pid < 0) {
        r.error = "fork failed";
        return r;
    }
    // Counts the processor time of all the child's threads; it is read later, while the child is
    // stopped.
    clockid_t clock;
    if (clock_getcpuclockid(pid, &clock) != 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        r.error = "no processor clock for the program";
        return r;
    }

    // A window is the program's when it carries the program's process id.
    const auto ours = [this, pid](xcb_window_t w) {
        Freed<xcb_get_property_reply_t> p{xcb_get_property_reply(
            conn_, xcb_get_property(conn_, 0, w, pid_atom_, XCB_ATOM_CARDINAL, 0, 1), nullptr)};
        return p.p && xcb_get_property_value_length(p.p) == 4 &&
               *static_cast<const uint32_t*>(xcb_get_property_value(p.p)) == static_cast<uint32_t>(pid);
    };
    const auto viewable = [this](xcb_window_t w) {
        Freed<xcb_get_window_attributes_reply_t> a{
            xcb_get_window_attributes_reply(conn_, xcb_get_window_attributes(conn_, w), nullptr)};
        return a.p && a.p->map_state == XCB_MAP_STATE_VIEWABLE;
    };
    std::set<xcb_window_t> windows;  // made under the root since the start
    const auto any_shown = [&] {
        for (xcb_window_t w : windows)
            if (viewable(w) && ours(w)) return true;
        return false;
    };

    bool shown = false;
    const int fd = xcb_get_file_descriptor(conn_);
    while (!shown) {
        const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (waited > timeout_s) {
            r.error = "no window within the time allowed";
            break;
        }
        int status = 0;
        // WNOHANG reaps an ended child without blocking, so nothing is left to kill here.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            r.error = "the program ended before showing a window";
            return r;
        }
        pollfd p{fd, POLLIN, 0};
        // Waits at most 50 ms, so the timeout and the exit check still run when no events come.
        poll(&p, 1, 50);
        bool check = false;
        while (xcb_generic_event_t* e = xcb_poll_for_event(conn_)) {
            // Masking with 0x7f drops the bit set on events sent with SendEvent.
            switch (e->response_type & 0x7f) {
                case XCB_CREATE_NOTIFY: {
                    const auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
                    // Override-redirect windows, such as menus and tooltips, are never framed by a
                    // window manager and are not counted.
                    if (c->parent == root_ && !c->override_redirect) {
                        windows.insert(c->window);
                        // Its own mapping too, for when a window manager has
                        // already framed it (the frame is then shown first).
                        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
                        xcb_change_window_attributes(conn_, c->window, XCB_CW_EVENT_MASK, &mask);
                        check = true;
                    }
                    break;
                }
                case XCB_MAP_NOTIFY:
                case XCB_REPARENT_NOTIFY:
                    // A map or reparent of any window means all collected windows are checked
                    // again.
                    check = true;
                    break;
                default:
                    break;
            }
            std::free(e);
        }
        if (xcb_connection_has_error(conn_)) {
            r.error = "the X connection broke";
            break;
        }
        if (!check) continue;
        // Held still while the X server is asked: what the program does
        // after its window is up is not part of its start.
        kill(pid, SIGSTOP);
        // Asks the server about each collected window in turn, with two round trips per window.
        shown = any_shown();
        // If a window is shown, the child stays stopped, so the processor time read below stops at
        // the first window.
        if (!shown) kill(pid, SIGCONT);
    }
    timespec cpu{};
    // The clock is read only when a window was shown.
    const bool timed = shown && clock_gettime(clock, &cpu) == 0;
    r.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    if (!timed) {
        if (r.error.empty()) r.error = "the program's processor time could not be read";
        return r;
    }
    // For example, 1 s and 250000000 ns give 1250 ms.
    r.cpu_ms = static_cast<double>(cpu.tv_sec) * 1e3 + static_cast<double>(cpu.tv_nsec) / 1e6;
    r.ok = true;
    return r;
}
