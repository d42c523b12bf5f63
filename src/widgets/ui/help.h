#pragma once
// F1 in every window: the user manual in the browser, at the window's
// section, in the language of the program where the manual has it.
#include <QWidget>
#include <functional>
#include <string>
#include <string_view>

namespace ks {

struct App_State;
struct Help_Place;
class Messages;

// Opens a page address (file URL with its section); false when no browser
// could be started. The main window sets the system's default browser
// (Open_Page_Url); tests record the addresses instead.
using Page_Open_Function = std::function<bool(const std::string& url)>;
Page_Open_Function& Manual_Opener();

// Opens the manual at `place`, or at the section of `column` (a table
// column's file attribute) when the place lists its columns; nullptr: at the
// manual's first page. A missing manual or browser is reported.
void Show_Help(const App_State& st, Messages& msg, const Help_Place* place, std::string_view column = {});
// The same at the place of the window named `window` (its object name), a
// window that is not a table editor.
void Show_Help(const App_State& st, Messages& msg, std::string_view window);

// F1 anywhere in `window` calls `help`.
void Add_Help_Key(QWidget* window, std::function<void()> help);

}  // namespace ks
