#pragma once
// Start-up as the user waits for it on an X server: a program run as a
// fresh process, measured from its exec until its first top-level window is
// mapped and viewable (with a window manager: once its frame is shown too).
#include <string>
#include <vector>

struct xcb_connection_t;

struct First_Window_Run {
    bool ok = false;
    double cpu_ms = 0;  // processor time of all the program's threads until then
    double wall_ms = 0;
    std::string error;
};

class First_Window_Watch {
public:
    // Connects to the X server of DISPLAY; Ready() says whether it could.
    First_Window_Watch();
    ~First_Window_Watch();
    First_Window_Watch(const First_Window_Watch&) = delete;
    First_Window_Watch& operator=(const First_Window_Watch&) = delete;

    bool Ready() const { return conn_ != nullptr; }
    // Runs the program in `dir` as its working folder, on Qt's xcb platform,
    // and ends it once its first window is viewable (or after `timeout_s`).
    First_Window_Run Run(const std::vector<std::string>& argv, const std::string& dir, double timeout_s = 30);

private:
    xcb_connection_t* conn_ = nullptr;
    unsigned root_ = 0;
    unsigned pid_atom_ = 0;
};
