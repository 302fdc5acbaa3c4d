// The Win32 back end's measures of a face, which the front's font rule decides by: in the
// test prefix, which holds Wine's own fonts, under the English locale.

#include <gtest/gtest.h>

#include "platform/vcl/win32/FormWindow.h"

namespace {

// Whether the face is drawn from bitmaps, and how many pixel columns a minus sign's ink
// covers, as the labels draw it: counted column by column, not as the glyph's box, so
// two minus signs a blank apart have twice the ink of one, and a blank none.
TEST(GdiFontMetrics, TellABitmapFaceAndTheInkOfAMinusSign) {
    const struct {
        const char* family;
        bool bitmap;
    } cases[] = {{"MS Sans Serif", true}, {"Tahoma", false}};
    for (const auto& c : cases) {
        const vcl::win32::GdiFontMetrics metrics(c.family, -11);
        EXPECT_EQ(metrics.Bitmap(), c.bitmap) << c.family;
        const int normal = metrics.NormalWidth();
        const int minus = metrics.InkWidth("-", normal);
        EXPECT_GE(minus, 2) << c.family;
        EXPECT_LE(minus, metrics.TextWidth("-", normal)) << c.family;
        EXPECT_EQ(metrics.InkWidth("- -", normal), 2 * minus) << c.family;
        EXPECT_EQ(metrics.InkWidth(" ", normal), 0) << c.family;
        EXPECT_GT(metrics.InkWidth("8", normal), minus) << c.family;
    }
}

}  // namespace
