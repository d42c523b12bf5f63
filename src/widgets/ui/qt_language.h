#pragma once
// Qt's own texts (the standard buttons Yes, No, Cancel, the file dialogs) in
// the language the windows show.
#include <string>

namespace ks {

// Replaces Qt's catalogue with the one of `language` (qtbase_<code>.qm),
// looked for in the folder "translations" beside the program's executable,
// then where this Qt keeps its own. English, a language Qt has no catalogue for, or a
// catalogue not found leaves Qt's English. Widgets shown now follow at once.
// Returns whether a catalogue is in use.
bool Use_Qt_Language(const std::string& language);

}  // namespace ks
