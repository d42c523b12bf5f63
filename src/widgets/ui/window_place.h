#pragma once
// A window's place as Window_Places keeps it: read from the window, and
// put back (moved by its frame, sized by its client area) fitted to the
// screen. Every window that keeps its place goes through these two.
#include <QRect>

#include "session/window_places.h"

class QWidget;

namespace ks {

// The place to keep of a window on screen.
Window_Place Kept_Place(const QWidget& w);

// Puts `w` at `wanted` (a kept place; centred when `placed` is false),
// fitted into `avail` with its frame. Before the window system has framed
// the window its frame is not known, and a usual one is assumed.
void Put_Window(QWidget& w, const Area& wanted, bool placed, const QRect& avail);

}  // namespace ks
