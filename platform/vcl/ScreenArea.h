#pragma once

#include <QRect>

namespace vcl {

// `outer` moved just enough to lie inside `available`. What is larger than the area
// keeps its top-left corner inside it, so the title bar can always be reached.
QRect FitInside(QRect outer, const QRect& available);

}  // namespace vcl
