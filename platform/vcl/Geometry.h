#pragma once

namespace vcl {

// A rectangle in pixels: its top-left corner and its size.
struct TRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const TRect&) const = default;
};

// `outer` moved just enough to lie inside `available`. What is larger than the area
// keeps its top-left corner inside it, so the title bar can always be reached.
TRect FitInside(TRect outer, const TRect& available);

// A designed length at `scale`, to the nearest pixel.
int Scaled(int length, double scale);
TRect Scaled(const TRect& designed, double scale);

}  // namespace vcl
