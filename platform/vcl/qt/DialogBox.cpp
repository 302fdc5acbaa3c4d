#include "platform/vcl/qt/DialogBox.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/vcl/DialogText.h"
#include "platform/vcl/qt/Accessibility.h"
#include "platform/vcl/qt/QtText.h"
#include "platform/vcl/qt/QtTextLines.h"

namespace vcl::qt {

namespace {

// A place of a fixed size that the layout spaces as a widget: a plain spacer item counts as
// empty, and no spacing is put beside it.
class Place : public QSpacerItem {
public:
    explicit Place(QSize size)
        : QSpacerItem(size.width(), size.height(), QSizePolicy::Fixed, QSizePolicy::Fixed) {}
    bool isEmpty() const override { return false; }
};

}  // namespace

DialogBox::DialogBox(const std::string& title, const std::string& text, Icon icon)
    : QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::WindowTitleHint |
                                                Qt::WindowCloseButtonHint |
                                                Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(fromUtf8(title));
    // What a task bar or an icon shows: the title, where Qt would name the box with nothing.
    setWindowIconText(windowTitle());
    setFont(QApplication::font("QMessageBox"));
    setModal(true);
    if (icon == Icon::Error) {
        SetAccessibleRole(this, QAccessible::AlertMessage);
        const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon_ = style()
                    ->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this)
                    .pixmap(QSize(side, side), devicePixelRatio());
    }

    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setFocusPolicy(Qt::NoFocus);
    // The system's own word, the same in every language, as the messages are.
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setDefault(true);
    QObject::connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    if (!icon_.isNull()) {
        // As in QMessageBox: the icon, the layout's spacing, an indent of 7 pixels and the
        // spacing again before the text.
        iconPlace_ = new Place(icon_.deviceIndependentSize().toSize());
        row->addItem(iconPlace_);
        row->addItem(new Place(QSize(7, 1)));
    }
    row->addWidget(text_, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addLayout(buttons);

    // What the box needs besides the text's lines, the window frame included, leaves the
    // number of lines that fit the screen.
    const QRect area = ScreenArea();
    text_->setText(QStringLiteral(" "));
    const QMargins frame = guessedFrame();
    const int besidesText =
        sizeHint().height() - text_->sizeHint().height() + frame.top() + frame.bottom();
    const QFontMetrics metrics = text_->fontMetrics();
    const int lines =
        std::max(1, (area.height() - besidesText - metrics.height()) / metrics.lineSpacing() + 1);

    const DialogText shown = LayOutDialogText(fromUtf8(text).toStdU16String(),
                                              QtTextLines(text_->font(), area.width() / 2), lines);
    text_->setText(QString::fromStdU16String(shown.shown));
    text_->setAccessibleName(QString::fromStdU16String(shown.spoken));
    adjustSize();
}

void DialogBox::Run() {
    QPointer<QWidget> focus = QApplication::focusWidget();
    ok_->setFocus();
    exec();
    if (focus) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
}

void DialogBox::CentreOnScreen() {
    centred_ = true;
    centreFrame(guessedFrame());
}

// The box's frame, title bar included, stands in the middle of the screen's area.
void DialogBox::centreFrame(QMargins frame) {
    const QRect outer(QPoint(0, 0), size().grownBy(frame));
    move(ScreenArea().center() - outer.center());
}

bool DialogBox::event(QEvent* event) {
    const bool result = QDialog::event(event);
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
            // Once the window manager has told how wide the box's own frame is, the
            // guess is put right.
            if (centred_ && windowHandle() && !windowHandle()->frameMargins().isNull()) {
                centred_ = false;
                if (windowHandle()->frameMargins() != guessedFrame()) {
                    centreFrame(windowHandle()->frameMargins());
                }
            }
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

// The icon is drawn rather than shown in a label of its own: a picture without words
// stays out of what screen readers read, where the box is announced as an alert.
void DialogBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (iconPlace_) {
        QPainter(this).drawPixmap(iconPlace_->geometry().topLeft(), icon_);
    }
}

}  // namespace vcl::qt
