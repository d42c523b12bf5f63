#pragma once
// Qt's painting without a window: the arguments that start a
// QGuiApplication on a platform that needs no display.
#include <string>
#include <vector>

namespace ks {

// Added after the program's name: "-platform offscreen" where the windowing
// system needs a display (X11, Wayland); nothing on Windows, whose own
// platform paints without one.
std::vector<std::string> Headless_Gui_Arguments();

}  // namespace ks
