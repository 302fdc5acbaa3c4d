#pragma once

#include <QDialog>
#include <QPixmap>
#include <string>

class QLabel;
class QPushButton;
class QSpacerItem;

namespace vcl::qt {

// The message dialog and the error box are one kind of box, so they look alike: an
// optional icon at the left, the text beside it, and under them one "OK" button in the
// middle, the default for Enter; Esc closes the box too. The text wraps at half the
// screen's width, and the box never grows beyond the screen's available area: what does
// not fit is left out of the text's middle.
class DialogBox : public QDialog {
public:
    enum class Icon { None, Error };

    DialogBox(const std::string& title, const std::string& text, Icon icon);

    // Shows the box, modal to the whole program, until it is closed; the focus then goes
    // back where it was.
    void Run();
    // Puts the frame, title bar included, in the middle of the screen.
    void CentreOnScreen();

    QLabel* Text() const { return text_; }
    QPushButton* Ok() const { return ok_; }
    // The screen's area that the box stays in.
    QRect ScreenArea() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QMargins guessedFrame() const;
    void centreFrame(QMargins frame);

    QPixmap icon_;
    QSpacerItem* iconPlace_ = nullptr;
    QLabel* text_ = nullptr;
    QPushButton* ok_ = nullptr;
    // Centred on the screen, with a guess at the frame until the box's own is known.
    bool centred_ = false;
};

}  // namespace vcl::qt
