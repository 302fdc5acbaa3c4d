/*
 * Finds the side of the square from the byte count alone.
 */
#include "platform/vcl/qt/IconImage.h"

namespace vcl::qt {

QImage SquareRgbaImage(const QByteArray& pixels) {
    qsizetype side = 0;
    while (4 * (side + 1) * (side + 1) <= pixels.size()) {
        ++side;
    }
    // 1024 bytes give a side of 16, as 4 * 16 * 16 = 1024; 1030 also stop at 16 and are refused.
    if (side == 0 || 4 * side * side != pixels.size()) {
        return {};
    }
    const int width = static_cast<int>(side);
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, width, 4 * width,
                  QImage::Format_RGBA8888)
        .copy();
}

}  // namespace vcl::qt
