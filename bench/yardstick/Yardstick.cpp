// The yardstick for start-up time and memory: a bare Qt Widgets program with the same
// window and the same eighteen controls as TetrolinA, read from the form's definition, and
// no window layer, no solver. What the user sees is the same: the window's frame placed by
// the back end's own top-level widget, the font found and narrowed by the program's rule
// (without QFont::insertSubstitutions, whose fontconfig fallbacks the program avoids as
// slow), the layout at the scale the font asks for, and the same window icon.

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResource>

#include "MainUnit/MainUnit.h"
#include "bench/yardstick/FontChoice.h"
#include "platform/vcl/Geometry.h"
#include "platform/vcl/qt/FormFont.h"
#include "platform/vcl/qt/FormWindow.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const vcl::FormDefinition form = Form1Definition(solvers::systemA());
    const vcl::ChosenFont chosen =
        yardstick::ProgramsFont<vcl::qt::HasFamily, vcl::qt::QtFontMetrics>(form);
    vcl::qt::FormWindow window(QRect(form.left, form.top, vcl::Scaled(form.width, chosen.scale),
                                     vcl::Scaled(form.height, chosen.scale)));
    window.setWindowTitle(QString::fromUtf8(form.caption));
    // The resource is part of the program: its bytes stay for as long as it runs.
    const QResource icon(":/MAINICON");
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(QImage(icon.data(), 32, 32, QImage::Format_RGBA8888))));
    window.setFont(vcl::qt::FontOf(chosen.font));

    for (const vcl::ControlDefinition& c : form.controls) {
        QWidget* w = nullptr;
        const QString text = QString::fromUtf8(c.text);
        if (c.type == vcl::ControlClass::Label) {
            w = new QLabel(text, &window);
        } else if (c.type == vcl::ControlClass::Button) {
            w = new QPushButton(text, &window);
        } else {
            w = new QLineEdit(text, &window);
        }
        const vcl::TRect r = vcl::Scaled({c.left, c.top, c.width, c.height}, chosen.scale);
        w->setGeometry(r.left, r.top, r.width, r.height);
    }
    window.show();
    return app.exec();
}
