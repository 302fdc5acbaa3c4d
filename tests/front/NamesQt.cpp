// A front file that names Qt: it must not compile.
#include <QWidget>
