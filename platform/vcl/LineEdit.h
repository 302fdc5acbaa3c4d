#pragma once

#include <QBasicTimer>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPoint>
#include <QTextLayout>

#include "platform/vcl/LineHistory.h"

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
//
// Such a text it also edits itself. Qt's field lays the whole line out again on every change
// of its text, so the field then keeps the text, the cursor and the selection, and Qt's field
// underneath keeps none. The undo history is always the field's own, so that it goes on
// across texts of any length.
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

    // The field's text, cursor and selection. They hide QLineEdit's, which are empty while
    // the field edits a long text itself; the field's own code and its users call these.
    QString text() const;
    // Sets the text as the program's, with no history to undo, as Qt's field does.
    void setText(const QString& text);
    // As Qt's field: the text is set again, cut to the new length.
    void setMaxLength(int length);
    int cursorPosition() const;
    void setCursorPosition(int position);
    bool hasSelectedText() const;
    QString selectedText() const;
    int selectionStart() const;
    int selectionEnd() const;
    int selectionLength() const;
    void setSelection(int start, int length);
    // Puts the first line of `text` in place of the selection, as a paste does.
    void insert(const QString& text);
    void undo();
    void redo();
    bool isUndoAvailable() const;
    bool isRedoAvailable() const;
    // Lets an assistive technology, which reads Qt's field, read the text the field shows.
    void handTextToQt();

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    using Kind = LineHistory::Kind;

    bool paintsItself() const;
    LineState state() const;
    LineState qtState() const;
    // Makes a change of the user's: records it and shows it.
    void change(LineState after, Kind kind);
    // Shows `line`: held by the field itself if long, else handed to Qt's field.
    void takeLine(LineState line);
    // Undoes or redoes, by `step`, on the text the field shows.
    void takeFromHistory(bool (LineHistory::*step)(LineState&));
    void writeQt(const LineState& line);
    // Moves the cursor, and the selection's other end, without changing the text.
    void place(int anchor, int cursor);
    void moveTo(int position, bool mark);
    // What of `inserted` fits into the field's longest text beside `kept` characters.
    QString fitting(const QString& inserted, qsizetype kept) const;
    void replaceSelection(const QString& inserted, Kind kind);
    void removeRange(int from, int to, Kind kind);
    void deleteNext(Kind kind);
    void deletePrevious();
    void cutSelection();
    void copyTo(QClipboard::Mode mode) const;
    // Whether Right and Left with a selection go to its edge, as on X11, or move from the
    // cursor, as on Windows.
    static bool leavesSelectionAtItsEdge();
    void paste(QClipboard::Mode mode);
    // Handles a key as Qt's field does, on the field's own text.
    void editByKey(QKeyEvent* event);
    // Takes what an input method sends, as Qt's field does, on the field's own text.
    void composeOwn(const QInputMethodEvent* event);
    void keepComposing(const QInputMethodEvent* event);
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
    int qtAnchor() const;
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

    // Whether `line_` holds the text, Qt's field none.
    bool holdsText_ = false;
    LineState line_;
    LineHistory history_;
    // Qt's text, cursor and selection before its next change, to record what it changes.
    LineState qtBefore_;
    Kind qtKind_ = Kind::Other;
    bool qtEdited_ = false;
    // Set while the field itself changes Qt's field or reports a change of its own.
    bool changing_ = false;
    // Whether the field has edited the text itself since the editing was last reported
    // finished: Qt's field reports it as the focus leaves only after edits it made itself.
    bool editedUnreported_ = false;
};

}  // namespace vcl
