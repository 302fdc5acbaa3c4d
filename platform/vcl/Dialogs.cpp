#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/vcl/QtText.h"

namespace vcl {

void TQtDialogs::ShowMessage(const std::string& title, const std::string& text) {
    QDialog dialog(QApplication::activeWindow(), Qt::Dialog | Qt::WindowTitleHint |
                                                     Qt::WindowCloseButtonHint |
                                                     Qt::MSWindowsFixedSizeDialogHint);
    dialog.setWindowTitle(fromUtf8(title));
    dialog.setFont(QApplication::font("QMessageBox"));

    const QRect screen =
        (dialog.screen() ? dialog.screen() : QApplication::primaryScreen())->availableGeometry();
    auto* label = new QLabel(fromUtf8(text), &dialog);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // One line where it fits in half the screen, wrapped at that width where it does not.
    const int lineWidth = label->fontMetrics().horizontalAdvance(label->text()) + 1;
    label->setMinimumWidth(std::min(lineWidth, screen.width() / 2));
    label->setMaximumWidth(screen.width() / 2);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus);

    // OK is the default button (Enter); Esc rejects the dialog, which closes it too.
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(label);
    layout->addLayout(buttons);

    dialog.setModal(true);
    dialog.adjustSize();
    dialog.move(screen.center() - dialog.rect().center());
    ok->setFocus();
    dialog.exec();
}

void TQtDialogs::ShowError(const std::string& title, const std::string& text) {
    QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(QMessageBox::Critical, fromUtf8(title), fromUtf8(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (focus) {
        focus->activateWindow();
        focus->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace vcl
