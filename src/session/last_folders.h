#pragma once
// The folder each kind of file dialog was last answered in, and the KNX
// interface last typed, kept across runs in a small file of the program's
// own beside Keystrel.xml (whose contents stay as they are): the next
// dialog of the kind opens there, the next KNX window offers the interface.
// A missing, damaged or foreign file remembers nothing.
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

    // The KNX interface as last typed (IP[:PORT]); empty when none was.
    const std::string& Knx_Interface() const { return kept_[Interface]; }
    // Notes it, and writes the file as Note does.
    std::vector<Problem> Note_Knx_Interface(const std::string& text, const std::string& path);

private:
    static constexpr size_t Interface = 3;  // after the folder kinds
    std::vector<Problem> Keep(size_t what, const std::string& text, const std::string& path);
    std::array<std::string, 4> kept_;
};

}  // namespace ks
