#pragma once

#include <QByteArray>
#include <QImage>

namespace vcl::qt {

// The square image whose pixels `pixels` holds as RGBA bytes, row after row, or a null
// image where their number makes no square. Nothing is decoded: an image format would
// page in its reader, and one to find out every image plugin. The image has its own copy
// of the pixels: the bytes may be a temporary's.
QImage SquareRgbaImage(const QByteArray& pixels);

}  // namespace vcl::qt
