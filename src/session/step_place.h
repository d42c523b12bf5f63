#pragma once
// A step of the main window as a registry row gives it: the project files'
// rows and the device descriptions' rows each say where their button stands
// and what it says, so the window makes a new table's or description's step
// by walking the registries, without an edit of its own. Plain data, read by
// the main window only.
#include "texts/text_table.h"

namespace ks {

struct Step_Place {
    // Where the step comes among all the main window's steps, its own ones
    // (new, open, update) included: its button and its dialog are made in
    // this order. Steps of one order come in the order of their rows.
    int order = 0;
    // The button's object name; nullptr: no button (a dialog opened from
    // another dialog).
    const char* button = nullptr;
    int column = 0;  // 0 to 2 from the left
    int step = 0;    // 1 to 5, the row of the step's label
    // The sibling models' steps share the places but stay hidden.
    bool shown = false;
    // The button's caption and hint; a hidden step may leave them unset.
    int caption = Text_Not_Set;
    int hint = Text_Not_Set;
};

}  // namespace ks
