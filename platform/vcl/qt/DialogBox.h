#pragma once

#include <QMessageBox>
#include <string>

class QLabel;
class QPushButton;

namespace vcl::qt {

// The message dialog and the error box: Qt's own message box with one "OK" button, the
// default for Enter and the one Esc presses, and the error icon for the error box. Its
// text is the message as it is where the box shows it whole, wrapped by the box at no
// more than half the screen's width; else laid out in lines that fit the screen's
// available area, with its middle left out.
class DialogBox : public QMessageBox {
public:
    enum class Kind { Message, Error };

    DialogBox(const std::string& title, const std::string& text, Kind kind);

    // Shows the box, modal to the whole program, OK focused, until it is closed.
    void Run();
    // Puts the frame, title bar included, in the middle of the screen when it is shown.
    void CentreOnScreen() { centred_ = true; }

    QPushButton* Ok() const { return ok_; }
    // The screen's area that the box stays in.
    QRect ScreenArea() const;
    // Qt's own label of the text, found by the name Qt gives it; null where a version of
    // Qt names it otherwise, and the text then goes in as it is, wrapped by Qt alone.
    QLabel* TextLabel() const;

protected:
    bool event(QEvent* event) override;

private:
    QMargins guessedFrame() const;
    void centreFrame(QMargins frame);

    QPushButton* ok_ = nullptr;
    // Centred on the screen, with a guess at the frame until the box's own is known.
    bool centred_ = false;
    // Shown active once, and the frame it was last centred with.
    bool active_ = false;
    QMargins placedWith_;
};

}  // namespace vcl::qt
