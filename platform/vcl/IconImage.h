#pragma once

#include <QByteArray>
#include <QImage>

namespace vcl {

// The square image whose pixels `pixels` holds as RGBA bytes, row after row, or a null
// image where their number makes no square. Nothing is decoded: an image format would
// page in its reader, and one to find out every image plugin. The image uses the bytes
// where they are, so they must outlive it, as a resource's do.
QImage SquareRgbaImage(const QByteArray& pixels);

}  // namespace vcl
