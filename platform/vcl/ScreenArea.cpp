/*
 * Shifts a rectangle into an area, each axis on its own, without resizing it.
 */
#include "platform/vcl/ScreenArea.h"

#include <algorithm>

namespace vcl {

QRect FitInside(QRect outer, const QRect& available) {
    // QRect::right() is left + width - 1, hence the + 1: 300 wide at 1800 in 0..1919 goes to 1620.
    const int x =
        std::max(std::min(outer.left(), available.right() + 1 - outer.width()), available.left());
    const int y =
        std::max(std::min(outer.top(), available.bottom() + 1 - outer.height()), available.top());
    outer.moveTopLeft({x, y});
    return outer;
}

}  // namespace vcl
