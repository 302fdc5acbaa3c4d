#pragma once

#include <QByteArray>
#include <QImage>

namespace vcl {

// The image of an XPM file held in memory, or a null image where it is none. Its strings
// go to QImage as the array they stand for in C: a format to find out would load every
// image plugin, a file name given to QIcon the MIME database, and Qt's reader on a
// device pages in a read buffer.
QImage XpmImage(const QByteArray& file);

}  // namespace vcl
