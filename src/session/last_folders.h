#pragma once
// The folder each kind of file dialog was last answered in, kept across
// runs in a small file of the program's own beside Keystrel.xml (whose
// contents stay as they are): the next dialog of the kind opens there. A
// missing, damaged or foreign file remembers nothing.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem.h"

namespace ks {

enum class Folder_Kind { Export, Import, Report };

class Last_Folders {
public:
    static constexpr const char* File_Name = "Keystrel_Folders.txt";

    // The folders from the file's text; anything not written by To_Text
    // (damaged, foreign, another version) gives none.
    void From_Text(std::string_view text);
    std::string To_Text() const;

    // Reads the file; one that cannot be read gives no folders.
    void Load(const std::string& path);

    // Where the next dialog of `kind` opens: the folder last chosen in one
    // while it still exists, else `fallback` (the project's folder).
    std::string Start(Folder_Kind kind, const std::string& fallback) const;
    // Notes the folder of a file chosen in a dialog of `kind` and, when
    // `path` is not empty, writes the file there (atomically): what stopped
    // it, else nothing.
    std::vector<Problem> Note(Folder_Kind kind, const std::string& folder, const std::string& path);

private:
    std::array<std::string, 3> folders_;
};

}  // namespace ks
