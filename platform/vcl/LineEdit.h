#pragma once

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QTextLayout>

namespace vcl {

// The single-line field behind an edit control.
//
// It keeps only the first line of what is pasted, dropped or typed through an input method.
//
// A long text is painted and hit-tested by the field itself, from the part that can be seen:
// Qt lays out and walks the whole line on every paint and on every change of the selection,
// which takes a tenth of a second at a million characters. The field then keeps its own
// scroll position, a character and how far it is cut at the edge, and selects through
// setSelection, which lays out nothing.
// Editing the text itself is still Qt's.
class LineEdit : public QLineEdit {
public:
    // From this length on the field paints its text itself, unless it holds a tab or
    // anything that reads right to left; a text made shorter again goes on being painted so
    // until it fits.
    static constexpr int kLongText = 20000;

    explicit LineEdit(QWidget* parent);
    void keepFirstLineOnly();
    // Selects the whole text, as selectAll does, but without laying it out again.
    void selectWholeText();
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool paintsItself() const;
    // The rectangle the text line is drawn in, as Qt places it.
    QRect lineRect() const;
    // The field's contents less the text margins, where the text is clipped.
    QRect textContents() const;
    // The top of the text shown: the baseline stays where the font puts it, whatever the
    // characters.
    int textTop(const QRect& line, const QTextLayout& shown) const;
    // The first character shown at the left edge, scrolled so that the cursor can be seen.
    int firstShown(const QRect& line) const;
    // The first character seen, in the margin before the line too, when the text before
    // `end` ends on the last pixel of `width`; `shift` is how far it starts left of the line.
    int firstFitting(int end, int width, qreal& shift) const;
    // Lays out the text before `end`, as far back as can be seen in `width`; returns where
    // it starts.
    int layOutBefore(QTextLayout& layout, int end, int width) const;
    // Lays out the text from `from` on, as far as can be seen in `width`.
    void layOutShown(QTextLayout& layout, int from, int width) const;
    int positionAt(qreal x) const;
    int anchor() const;
    void selectTo(int position);
    void restartBlink();
    // Whether an input method is composing at the cursor.
    bool composes() const;
    // Where the cursor stands in the part of the text shown from `first` on, as laid out
    // with what is being composed.
    int cursorIn(const QTextLayout& shown, int first) const;

    // The field's own scroll position, once it paints the text itself.
    mutable int first_ = 0;
    // How far the character at `first_` starts left of the line: Qt scrolls by pixels, and
    // shows what the contents' edge cuts.
    mutable qreal shift_ = 0;
    mutable bool ownView_ = false;
    // Whether the text holds a tab or anything that reads right to left, once asked since
    // it last changed.
    mutable int placedByWholeLine_ = -1;
    QBasicTimer blink_;
    bool blinkOn_ = true;
    QElapsedTimer tripleClick_;
    QPoint tripleClickAt_;
    // What an input method is composing at the cursor: Qt keeps it to itself, and drops it
    // when the cursor or the selection changes.
    struct Composing {
        QString text;
        int at = -1;
        int cursor = 0;
        bool hidesCursor = false;
        QList<QTextLayout::FormatRange> formats;
    } composing_;
    bool inInputMethodEvent_ = false;
};

}  // namespace vcl
