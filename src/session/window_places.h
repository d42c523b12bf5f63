#pragma once
// Where each dialog stood and how wide its columns were when it last
// closed, kept across runs in a small file of the program's own beside
// Keystrel.xml (whose contents stay as they are). A missing, damaged or
// foreign file gives no places: the dialogs then open at their defaults.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/problem.h"

namespace ks {

// Where a window stood: the top-left corner of its frame and the size of
// its client area, screen pixels. Both are what a window is put back with
// (moved by its frame, sized by its client area), so a place read back is
// the place restored, however large the frame; a client corner given back
// as a frame corner would move the window down by its title bar each time.
struct Window_Place {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<int> columns;  // column widths, in order
    bool operator==(const Window_Place&) const = default;
};

// A rectangle in screen pixels.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// The extra a window frame adds round the client area.
struct Frame_Margins {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The place (as Window_Place: frame corner, client size) a window wanted
// there gets on a screen whose available area is `avail`: never larger
// than the area with the frame counted, and moved inside it. Without a
// place (`placed` false) it is centred.
Area Fit_Window(const Area& wanted, bool placed, const Frame_Margins& frame, const Area& avail);

// The place to keep of a window whose frame and client area stand at
// `frame` and `client`.
Window_Place Place_Of(const Area& frame, const Area& client);

// The name under which window `window` keeps its column widths for the
// column captions `captions`: widths chosen for the captions of one language
// would cut those of another, so each set of captions has its own.
std::string Columns_Entry(const std::string& window, const std::vector<std::string>& captions);

// Where a window (its frame) moves so that it leaves `keep` free: straight
// below, above, right of or left of it, whichever lies inside `avail` with
// the shortest move; a window clear of `keep` stays. When no side has room,
// the window stays where it is.
Area Clear_Of(const Area& window, const Area& keep, const Area& avail);

class Window_Places {
public:
    static constexpr const char* File_Name = "Keystrel_Windows.txt";

    // The places from the file's text; anything not written by To_Text
    // (damaged, foreign, another version) gives none.
    void From_Text(std::string_view text);
    std::string To_Text() const;

    // Reads and writes the file (atomically). Load never fails: a file that
    // cannot be read gives no places. Save returns what stopped it, else
    // none.
    void Load(const std::string& path);
    std::vector<Problem> Save(const std::string& path) const;

    std::optional<Window_Place> Find(const std::string& name) const;
    void Set(const std::string& name, const Window_Place& place) { places_[name] = place; }
    bool Empty() const { return places_.empty(); }

private:
    std::map<std::string, Window_Place> places_;
};

}  // namespace ks
