/*
 * Converts between a widget's geometry and the kept Window_Place. Put_Window measures the frame
 * margins, lets Fit_Window fit the wanted area into the available rectangle, then sizes and moves
 * the widget.
 */
#include "widgets/ui/window_place.h"

#include <QWidget>

namespace ks {

Window_Place Kept_Place(const QWidget& w) {
    const QRect f = w.frameGeometry(), c = w.geometry();
    return Place_Of({f.x(), f.y(), f.width(), f.height()}, {c.x(), c.y(), c.width(), c.height()});
}

void Put_Window(QWidget& w, const Area& wanted, bool placed, const QRect& avail) {
    const QRect f = w.frameGeometry(), c = w.geometry();
    Frame_Margins m{c.left() - f.left(), c.top() - f.top(), f.right() - c.right(), f.bottom() - c.bottom()};
    // All-zero margins mean the window is not framed yet, so 4 pixels are assumed at the sides and
    // bottom and 30 above.
    if (m.left == 0 && m.top == 0 && m.right == 0 && m.bottom == 0) m = {4, 30, 4, 4};
    const Area a = Fit_Window(wanted, placed, m, {avail.x(), avail.y(), avail.width(), avail.height()});
    // A minimum larger than the screen would keep the frame off it.
    w.setMinimumSize(w.minimumSize().boundedTo(QSize(a.width, a.height)));
    w.resize(a.width, a.height);
    w.move(a.x, a.y);
}

}  // namespace ks
