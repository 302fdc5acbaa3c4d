/*
 * Moves and scales rectangles in whole pixels.
 */
#include "platform/vcl/Geometry.h"

#include <algorithm>
#include <cmath>

namespace vcl {

TRect FitInside(TRect outer, const TRect& available) {
    // The left edge is applied last, so it wins when the width does not fit: in an area from 0 to
    // 800, a width of 1000 gives at most -200, then 0.
    outer.left = std::max(std::min(outer.left, available.left + available.width - outer.width),
                          available.left);
    outer.top = std::max(std::min(outer.top, available.top + available.height - outer.height),
                         available.top);
    return outer;
}

int Scaled(int length, double scale) {
    // Halves round away from zero: 5 at 1.5 gives 8.
    return static_cast<int>(std::lround(length * scale));
}

TRect Scaled(const TRect& designed, double scale) {
    return {Scaled(designed.left, scale), Scaled(designed.top, scale),
            Scaled(designed.width, scale), Scaled(designed.height, scale)};
}

}  // namespace vcl
