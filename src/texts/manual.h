#pragma once
// The user manual that ships beside the program (manual/, HTML built from
// docs/manual/): where each window's section lies, which picture shows it,
// and the page to open in the language of the program.
#include <span>
#include <string>
#include <string_view>

namespace ks {

// A window's place in the manual. F1 in the window opens `page`.html at
// `section`; a table editor whose `columns` is set opens at the section of
// the current cell's column instead (Column_Section). `picture` is the file
// in manual/pictures/ that shows the window; nullptr for a window the manual
// shows no picture of.
struct Help_Place {
    const char* page;     // chapter file, without ".html"
    const char* section;  // the id of the window's section on that page
    const char* picture;  // "pictures/NAME.png" of the page, or nullptr
    bool columns = false;
};

// The section the sibling models' windows share: this model never shows
// them, so the manual only says what they are.
inline constexpr Help_Place Sibling_Model_Help{"files", "other-models", nullptr};

// One window of the program (its object name) and its place.
struct Help_Topic {
    const char* window;
    Help_Place place;
};

// Every window that is not a table editor, one row each: a table editor's
// place is part of its declaration (Editor_Look), and the registry joins
// both into the list of every window (Every_Help_Topic).
std::span<const Help_Topic> Non_Table_Help_Topics();
// The place of a window that is not a table editor, or nullptr.
const Help_Place* Find_Help_Place(std::string_view window);

// The section of a table column in its table's chapter: "column-" followed
// by the column's file attribute (which is also its stable name in exports).
std::string Column_Section(std::string_view attribute);

// The folder of the manual beside the program.
inline constexpr const char* Manual_Folder = "manual";
// The English manual is the folder itself; a language whose chapters are
// translated has its own sub-folder named like its language file
// (manual/German/). Returns the page of `language` when that folder holds
// it, else the English page. The path is returned even when no page exists
// (the caller reports it).
std::string Manual_Page_Path(const std::string& program_dir, const std::string& language,
                             std::string_view page);

// A file URL for a local path and a fragment: "file:///C:/x%20y/p.html#s"
// on Windows (drive letter, backslashes turned), "file:///x%20y/p.html#s"
// elsewhere. Bytes outside the unreserved ASCII set are percent-encoded
// (UTF-8).
std::string File_Url(std::string_view path, std::string_view fragment);

}  // namespace ks
