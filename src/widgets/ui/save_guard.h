#pragma once
// What every editing dialog checks before OK writes its project file: that
// the project is not open read-only (another copy of the program has it),
// and that nobody changed the file on disk since the dialog loaded it.
#include <functional>
#include <string>

#include "session/recovery.h"

namespace ks {

struct App_State;
class Messages;

class Save_Guard {
public:
    // The dialog has just loaded `path`: its bytes now are the ones shown.
    void Loaded(const std::string& path);
    // First thing OK does: false, saying why, when the project is open
    // read-only.
    static bool Refuse_Read_Only(const App_State& st, Messages& msg);
    // Right before OK writes: true to go on. A file there and changed since
    // Loaded asks: overwrite (true), reload (`reload` runs; false) or cancel
    // (false).
    bool May_Overwrite(const App_State& st, Messages& msg, const std::function<void()>& reload) const;

private:
    std::string path_;
    File_Stamp loaded_;
};

}  // namespace ks
