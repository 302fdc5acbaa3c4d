#include "platform/vcl/qt/DialogBox.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/vcl/DialogText.h"
#include "platform/vcl/qt/Accessibility.h"
#include "platform/vcl/qt/QtText.h"
#include "platform/vcl/qt/QtTextLines.h"

namespace vcl::qt {

namespace {

// Qt's message box wraps its text at half the screen's width, and at no more than this.
constexpr int kWidestWrap = 500;

}  // namespace

DialogBox::DialogBox(const std::string& title, const std::string& text, Kind kind)
    : QMessageBox(kind == Kind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  fromUtf8(title), QStringLiteral(" "), QMessageBox::NoButton,
                  QApplication::activeWindow()) {
    // What a task bar or an icon shows: the title, where Qt would name the box with nothing.
    setWindowIconText(windowTitle());
    setTextFormat(Qt::PlainText);
    // The system's own word, the same in every language, as the messages are.
    ok_ = addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    setDefaultButton(ok_);
    setEscapeButton(ok_);
    if (kind == Kind::Error) {
        SetAccessibleRole(this, QAccessible::AlertMessage);
    }

    // What the box needs besides one line of text, the window frame included, leaves the
    // lines that fit the screen; what it needs beside the text, the width of its lines.
    QLabel* shownIn = TextLabel();
    if (!shownIn) {
        setText(fromUtf8(text));
        return;
    }
    const QRect area = ScreenArea();
    const QMargins frame = guessedFrame();
    const QSize box = sizeHint();
    const QSize line = shownIn->sizeHint();
    const QFontMetrics metrics = shownIn->fontMetrics();
    const int lines =
        LinesThatFit(area.height(), box.height() - line.height() + frame.top() + frame.bottom(),
                     metrics.height(), metrics.lineSpacing());
    const int besides = box.width() - line.width();
    const int wrap = std::min(area.width() / 2, kWidestWrap) - besides;
    const int width = DialogLineWidth(wrap, metrics.averageCharWidth(),
                                      area.width() - besides - frame.left() - frame.right());
    const DialogText shown = LayOutDialogText(fromUtf8(text).toStdU16String(),
                                              QtTextLines(shownIn->font(), width), lines);
    if (width > wrap) {
        // Qt would wrap the lines again, at its own narrower width.
        shownIn->setMinimumWidth(width);
    }
    setText(QString::fromStdU16String(shown.shown));
    shownIn->setAccessibleName(QString::fromStdU16String(shown.spoken));
}

QLabel* DialogBox::TextLabel() const {
    return findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
}

void DialogBox::Run() {
    ok_->setFocus();
    exec();
}

// The box's frame, title bar included, stands in the middle of the screen's area. The box
// is placed by its client area: Qt's move() of a window places its frame by the margins
// Qt last saw in a move or resize, older than FRAME when the window manager has just
// framed the box.
void DialogBox::centreFrame(QMargins frame) {
    const QRect outer(QPoint(0, 0), size().grownBy(frame));
    const QPoint client =
        ScreenArea().center() - outer.center() + QPoint(frame.left(), frame.top());
    if (geometry().topLeft() != client) {
        setGeometry(QRect(client, size()));
    }
}

bool DialogBox::event(QEvent* event) {
    const bool result = QMessageBox::event(event);
    if (!centred_) {
        return result;
    }
    switch (event->type()) {
        case QEvent::Show:
            // Qt's box takes its size as it is shown, before the window manager maps it.
            centreFrame(guessedFrame());
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // Until the box is first active the window manager is still framing it, and
            // the frame and size Qt reports can be passing ones (a frame measured before
            // the window manager has said how wide it is, the size the window was made
            // with): each is put right, the last when the box becomes active. After that
            // only a new size or frame moves it, not the user's dragging.
            if (windowHandle() && !windowHandle()->frameMargins().isNull()) {
                const QMargins frame = windowHandle()->frameMargins();
                if (!active_ || event->type() == QEvent::Resize || frame != placedWith_) {
                    placedWith_ = frame;
                    centreFrame(frame);
                }
            }
            active_ = active_ || event->type() == QEvent::WindowActivate;
            break;
        default:
            break;
    }
    return result;
}

QRect DialogBox::ScreenArea() const {
    const QScreen* at = parentWidget() ? parentWidget()->screen() : nullptr;
    at = at ? at : QApplication::primaryScreen();
    return at ? at->availableGeometry() : QRect(0, 0, 640, 480);
}

// The title bar and borders are the window manager's; those of the window the box
// belongs to are the best guess before the box is shown.
QMargins DialogBox::guessedFrame() const {
    const QWidget* owner = parentWidget();
    const QWindow* window = owner ? owner->windowHandle() : nullptr;
    return window ? window->frameMargins() : QMargins();
}

}  // namespace vcl::qt
