#include "platform/vcl/LineEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/vcl/LineBreak.h"
#include "platform/vcl/LineMoves.h"

namespace vcl {

namespace {

// Qt's margin between the field's contents and the start of its text.
constexpr int kHorizontalMargin = 2;
// How far past either edge a part of a long text is laid out, in pixels, so that a
// character cut there is drawn whole.
constexpr int kBeyondEdge = 64;
// The most characters laid out for a part: more zero-width ones in a row than that show
// as blank, rather than every paint laying out the whole text.
constexpr int kLongestPart = 4096;

// A single-line field keeps only the first line of what is pasted, dropped or typed
// through an input method, as native single-line fields do; a first line that is empty
// inserts nothing. The field never holds a line break, so any break comes from the
// insertion that has just ended at the cursor, and what lies from the break to the
// cursor goes.
class FirstLineOnly : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override {
        const auto found = std::find_if(text.cbegin(), text.cend(), IsLineBreak);
        if (found != text.cend()) {
            const int at = static_cast<int>(found - text.cbegin());
            const int end = std::max(at, cursor);
            text.remove(at, end - at);
            cursor = at;
            // A second break can only be left when the cursor stood before the first.
            text.erase(std::remove_if(text.begin(), text.end(), IsLineBreak), text.end());
        }
        return Acceptable;
    }
};

// An assistive technology sets texts without an event to the field, so every field makes
// its filter once one is active, and a field made while one is active at once; it also
// reads the text from Qt's field, so every field hands the text it holds to Qt's. It keeps
// the state itself: asking Qt would start the accessibility bridge, with its calls over
// the session bus, before the first window is shown.
class FilterWhileAccessible : public QAccessible::ActivationObserver {
public:
    bool active() const { return active_; }

private:
    void accessibilityActiveChanged(bool active) override {
        active_ = active;
        if (!active) {
            return;
        }
        for (QWidget* widget : QApplication::allWidgets()) {
            if (auto* edit = dynamic_cast<LineEdit*>(widget)) {
                edit->keepFirstLineOnly();
                edit->handTextToQt();
            }
        }
    }
    bool active_ = false;
};

FilterWhileAccessible& accessibility() {
    static FilterWhileAccessible observer;
    return observer;
}

// Whether Qt's field would insert what the key types.
bool typesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) {
        return false;
    }
    const QChar c = text.front();
    if (c.category() == QChar::Other_Format) {
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier ||
        modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) {
        return false;
    }
    return c.isPrint() || c.category() == QChar::Other_PrivateUse ||
           (c.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// Lays out `count` characters from `from` as one line, the way Qt's field shows its text:
// the control characters it has no glyphs for, and the object replacement character, become
// blanks. What an input method composes goes in at `composingAt`, formats counted from there.
void layOut(QTextLayout& layout, const QString& text, int from, int count, const QFont& font,
            Qt::LayoutDirection direction, int composingAt = -1, const QString& composing = {},
            QList<QTextLayout::FormatRange> formats = {}) {
    QString part = text.mid(from, count);
    for (QChar& c : part) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter) {
            c = u' ';
        }
    }
    layout.setText(part);
    if (composingAt >= 0) {
        layout.setPreeditArea(composingAt, composing);
        for (QTextLayout::FormatRange& format : formats) {
            format.start += composingAt;
        }
        layout.setFormats(formats);
    }
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// Whether where a character goes depends on the whole line, not on its neighbours alone:
// a tab reaches the next tab stop counted from the line's start, and a run written right
// to left is laid out from its far end, however long. Everything before the Hebrew block
// is written left to right.
bool placedByWholeLine(const QString& text) {
    const char16_t* units = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = units[i];
        if (unit < 0x0590) {
            if (unit == u'\t') {
                return true;
            }
            continue;
        }
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && QChar::isLowSurrogate(units[i + 1])) {
            c = QChar::surrogateToUcs4(unit, units[++i]);
        }
        switch (QChar::direction(c)) {
            case QChar::DirR:
            case QChar::DirAL:
            case QChar::DirAN:
            case QChar::DirRLE:
            case QChar::DirRLO:
            case QChar::DirRLI:
                return true;
            default:
                break;
        }
    }
    return false;
}

// Most characters are a few pixels wide, so a part of as many characters as the field is
// wide mostly reaches past the edge at once; accents and zero-width characters take none,
// and the part doubles, up to `most` characters, until it does.
template <typename LayOutCount>
void layOutPastEdge(const QTextLayout& layout, int most, int width, LayOutCount layOutCount) {
    for (int count = std::min(most, std::max(width, 16));; count = std::min(most, 2 * count)) {
        layOutCount(count);
        if (count == most || layout.lineAt(0).naturalTextWidth() > width + kBeyondEdge) {
            return;
        }
    }
}

}  // namespace

// A field makes its filter only when something may first put text into it: any input
// of the user's, a text with a line break set by the program, or an assistive technology.
// Until then the code of Qt's validators stays unpaged.
LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    static const bool installed = (QAccessible::installActivationObserver(&accessibility()), true);
    (void)installed;
    if (accessibility().active()) {
        keepFirstLineOnly();
    }
    const auto qtMoved = [this] {
        if (!inInputMethodEvent_) {
            composing_ = {};
        }
        if (!changing_ && !holdsText_) {
            qtBefore_ = qtState();
        }
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, qtMoved);
    connect(this, &QLineEdit::selectionChanged, this, qtMoved);
    connect(this, &QLineEdit::textEdited, this, [this] { qtEdited_ = !changing_; });
    connect(this, &QLineEdit::editingFinished, this, [this] { editedUnreported_ = false; });
    connect(this, &QLineEdit::textChanged, this, [this] {
        placedByWholeLine_ = -1;
        if (changing_) {
            return;
        }
        if (qtEdited_) {
            // An edit Qt's field made itself: typing, cutting, an input method's text.
            const int cursor = QLineEdit::cursorPosition();
            history_.record(qtBefore_, {QLineEdit::text(), cursor, cursor}, qtKind_);
        } else {
            // A text set by the program, through Qt's field or this one.
            history_.clear();
            holdsText_ = false;
        }
        qtEdited_ = false;
        qtBefore_ = qtState();
    });
}

void LineEdit::keepFirstLineOnly() {
    if (!validator()) {
        setValidator(new FirstLineOnly(this));
    }
}

void LineEdit::selectWholeText() {
    setSelection(0, static_cast<int>(text().size()));
}

QString LineEdit::text() const {
    return holdsText_ ? line_.text : QLineEdit::text();
}

// The handler of a changed text lets the history and a held text go too, but Qt's field
// reports no change when it is given the empty text it keeps under a held one.
void LineEdit::setText(const QString& text) {
    holdsText_ = false;
    line_ = {};
    placedByWholeLine_ = -1;
    history_.clear();
    QLineEdit::setText(text);
    qtBefore_ = qtState();
    update();
}

void LineEdit::setMaxLength(int length) {
    const QString kept = text();
    QLineEdit::setMaxLength(length);
    setText(kept);
}

int LineEdit::cursorPosition() const {
    return holdsText_ ? line_.cursor : QLineEdit::cursorPosition();
}

// As Qt's field: a position past the end is ignored.
void LineEdit::setCursorPosition(int position) {
    if (position <= text().size()) {
        position = std::max(0, position);
        place(position, position);
    }
}

bool LineEdit::hasSelectedText() const {
    return holdsText_ ? line_.cursor != line_.anchor : QLineEdit::hasSelectedText();
}

QString LineEdit::selectedText() const {
    return holdsText_ ? line_.text.mid(selectionStart(), selectionLength())
                      : QLineEdit::selectedText();
}

int LineEdit::selectionStart() const {
    if (!holdsText_) {
        return QLineEdit::selectionStart();
    }
    return hasSelectedText() ? std::min(line_.cursor, line_.anchor) : -1;
}

int LineEdit::selectionEnd() const {
    if (!holdsText_) {
        return QLineEdit::selectionEnd();
    }
    return hasSelectedText() ? std::max(line_.cursor, line_.anchor) : -1;
}

int LineEdit::selectionLength() const {
    return holdsText_ ? std::abs(line_.cursor - line_.anchor) : QLineEdit::selectionLength();
}

void LineEdit::setSelection(int start, int length) {
    const int size = static_cast<int>(text().size());
    if (start < 0 || start > size) {
        return;
    }
    place(start, std::clamp(start + length, 0, size));
}

void LineEdit::insert(const QString& text) {
    if (!text.isEmpty() || hasSelectedText()) {
        replaceSelection(FirstLine(text), Kind::Other);
    }
}

void LineEdit::undo() {
    takeFromHistory(&LineHistory::undo);
}

void LineEdit::redo() {
    takeFromHistory(&LineHistory::redo);
}

void LineEdit::takeFromHistory(bool (LineHistory::*step)(LineState&)) {
    LineState line = state();
    if (!isReadOnly() && (history_.*step)(line)) {
        composing_ = {};
        takeLine(std::move(line));
    }
}

bool LineEdit::isUndoAvailable() const {
    return !isReadOnly() && history_.canUndo();
}

bool LineEdit::isRedoAvailable() const {
    return !isReadOnly() && history_.canRedo();
}

void LineEdit::handTextToQt() {
    if (holdsText_) {
        holdsText_ = false;
        writeQt(std::exchange(line_, {}));
    }
}

int LineEdit::qtAnchor() const {
    if (!QLineEdit::hasSelectedText()) {
        return QLineEdit::cursorPosition();
    }
    const int start = QLineEdit::selectionStart();
    return QLineEdit::cursorPosition() == start ? QLineEdit::selectionEnd() : start;
}

LineState LineEdit::qtState() const {
    return {QLineEdit::text(), QLineEdit::cursorPosition(), qtAnchor()};
}

LineState LineEdit::state() const {
    return holdsText_ ? line_ : qtState();
}

void LineEdit::change(LineState after, Kind kind) {
    history_.record(state(), after, kind);
    if (!inInputMethodEvent_) {
        composing_ = {};
    }
    takeLine(std::move(after));
}

// A long text that the field paints itself it also holds itself, unless an assistive
// technology reads it from Qt's field. Once held, a text stays so while the field paints
// it, until it fits the field again.
void LineEdit::takeLine(LineState line) {
    editedUnreported_ = true;
    if (!accessibility().active() && (holdsText_ || line.text.size() >= kLongText)) {
        const bool held = std::exchange(holdsText_, true);
        line_ = std::move(line);
        placedByWholeLine_ = -1;
        if (paintsItself()) {
            changing_ = true;
            if (!held) {
                // Qt's field keeps nothing under the held text, so that what it still does
                // with its own, on every blink of its cursor and as the focus comes and goes,
                // takes no time.
                QLineEdit::setText(QString());
            }
            emit textEdited(line_.text);
            emit textChanged(line_.text);
            changing_ = false;
            update();
            // The input method places its window by the cursor, as Qt's field tells it.
            updateMicroFocus();
            return;
        }
        holdsText_ = false;
        line = std::exchange(line_, {});
    }
    writeQt(line);
    changing_ = true;
    emit textEdited(line.text);
    changing_ = false;
}

void LineEdit::writeQt(const LineState& line) {
    changing_ = true;
    if (QLineEdit::text() != line.text) {
        QLineEdit::setText(line.text);
    }
    QLineEdit::setSelection(line.anchor, line.cursor - line.anchor);
    changing_ = false;
    qtBefore_ = qtState();
}

// Qt's field repaints only where its own cursor stands, so the field repaints whole.
void LineEdit::place(int anchor, int cursor) {
    if (!holdsText_) {
        QLineEdit::setSelection(anchor, cursor - anchor);
    } else if (anchor != line_.anchor || cursor != line_.cursor) {
        line_.anchor = anchor;
        line_.cursor = cursor;
        if (!inInputMethodEvent_) {
            composing_ = {};
        }
        updateMicroFocus();
    }
    update();
}

void LineEdit::moveTo(int position, bool mark) {
    place(mark ? anchor() : position, position);
}

// As in Qt's field, what does not fit into the field's longest text is left out.
QString LineEdit::fitting(const QString& inserted, qsizetype kept) const {
    return inserted.left(std::max<qsizetype>(0, maxLength() - kept));
}

void LineEdit::replaceSelection(const QString& inserted, Kind kind) {
    LineState line = state();
    const int from = std::min(line.cursor, line.anchor);
    const int selected = std::abs(line.cursor - line.anchor);
    const QString kept = fitting(inserted, line.text.size() - selected);
    line.text.replace(from, selected, kept);
    line.cursor = line.anchor = from + static_cast<int>(kept.size());
    change(std::move(line), kind);
}

void LineEdit::removeRange(int from, int to, Kind kind) {
    LineState line = state();
    line.text.remove(from, to - from);
    line.cursor = line.anchor = from;
    change(std::move(line), kind);
}

// Deletes the selection, or else the character after the cursor, as the user sees one.
void LineEdit::deleteNext(Kind kind) {
    if (hasSelectedText()) {
        replaceSelection({}, kind);
        return;
    }
    const int at = cursorPosition();
    const int next = NextGrapheme(text(), at);
    if (next > at) {
        removeRange(at, next, kind);
    }
}

// Backspace takes the selection, or else one code point: an accent goes on its own.
void LineEdit::deletePrevious() {
    if (hasSelectedText()) {
        replaceSelection({}, Kind::Backspace);
        return;
    }
    const QString text = this->text();
    const int cursor = cursorPosition();
    int at = cursor - 1;
    if (at > 0 && text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) {
        --at;
    }
    if (at >= 0) {
        removeRange(at, cursor, Kind::Backspace);
    }
}

// As Qt's field cuts: a Delete right after it is undone along with it.
void LineEdit::cutSelection() {
    copyTo(QClipboard::Clipboard);
    deleteNext(Kind::Delete);
}

void LineEdit::copyTo(QClipboard::Mode mode) const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && (mode == QClipboard::Clipboard || clipboard->supportsSelection())) {
        clipboard->setText(selectedText(), mode);
    }
}

// Qt's field goes by its platform's key scheme, which it keeps to itself; of them, only the
// Windows scheme binds no key to deleting the rest of the line.
bool LineEdit::leavesSelectionAtItsEdge() {
    static const bool atEdge = !QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty();
    return atEdge;
}

void LineEdit::paste(QClipboard::Mode mode) {
    if (!isReadOnly()) {
        insert(QGuiApplication::clipboard()->text(mode));
    }
}

bool LineEdit::event(QEvent* event) {
    // A text held while it did not fit is Qt's again once it does, as when the field grows
    // wider: whatever the event, it then goes to Qt's field with the text.
    if (holdsText_ && !paintsItself()) {
        handTextToQt();
    }
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
            keepFirstLineOnly();
            break;
        default:
            break;
    }
    return QLineEdit::event(event);
}

// The part of a text the field lays out is placed only within itself, so a text with a
// tab or anything written right to left keeps Qt's own painting, slow as it is when long.
bool LineEdit::paintsItself() const {
    const QString text = this->text();
    if (text.size() < kLongText && !ownView_) {
        return false;
    }
    if (placedByWholeLine_ < 0) {
        placedByWholeLine_ = placedByWholeLine(text) ? 1 : 0;
    }
    if (placedByWholeLine_ == 1) {
        return false;
    }
    if (text.size() >= kLongText) {
        return true;
    }
    // Qt's painting goes on from its own scroll position, which the field has left where it
    // was when the text grew long; it takes over only where it scrolls nothing: once the whole
    // text fits.
    const int width = lineRect().width();
    QTextLayout start;
    layOutShown(start, 0, width);
    return start.text().size() < text.size() ||
           qRound(start.lineAt(0).naturalTextWidth()) + 1 > width;
}

QRect LineEdit::textContents() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
        .marginsRemoved(textMargins());
}

QRect LineEdit::lineRect() const {
    const QRect contents = textContents();
    const int height = fontMetrics().height();
    return {contents.x() + kHorizontalMargin, contents.y() + (contents.height() - height + 1) / 2,
            contents.width() - 2 * kHorizontalMargin, height};
}

void LineEdit::layOutShown(QTextLayout& layout, int from, int width) const {
    const QString text = this->text();
    const int rest = std::min(static_cast<int>(text.size()) - from, kLongestPart);
    layOutPastEdge(layout, rest, width, [&](int count) {
        const int at = composing_.at - from;
        if (composes() && at >= 0 && at <= count) {
            layOut(layout, text, from, count, font(), layoutDirection(), at, composing_.text,
                   composing_.formats);
        } else {
            layOut(layout, text, from, count, font(), layoutDirection());
        }
    });
}

bool LineEdit::composes() const {
    return !composing_.text.isEmpty() && composing_.at == cursorPosition() && !hasSelectedText();
}

int LineEdit::cursorIn(const QTextLayout& shown, int first) const {
    const int at = cursorPosition() - first;
    return shown.preeditAreaText().isEmpty() ? at : at + composing_.cursor;
}

int LineEdit::layOutBefore(QTextLayout& layout, int end, int width) const {
    const QString text = this->text();
    int from = end;
    layOutPastEdge(layout, std::min(end, kLongestPart), width, [&](int count) {
        from = GraphemeAround(text, end - count).first;
        layOut(layout, text, from, end - from, font(), layoutDirection());
    });
    return from;
}

int LineEdit::textTop(const QRect& line, const QTextLayout& shown) const {
    return line.y() - (qRound(shown.lineAt(0).ascent()) - fontMetrics().ascent());
}

int LineEdit::firstFitting(int end, int width, qreal& shift) const {
    QTextLayout before;
    const int from = layOutBefore(before, end, width);
    const QTextLine line = before.lineAt(0);
    // As Qt scrolls: the cursor after `end` stands on the last pixel.
    const int left = qRound(line.cursorToX(end - from)) - (width - 1);
    shift = 0;
    if (left <= 0) {
        return from;
    }
    // What lies in the margin before the line can be seen too, cut by the contents' edge.
    const int seen = std::max(0, left - kHorizontalMargin);
    int first = line.xToCursor(seen, QTextLine::CursorBetweenCharacters);
    if (line.cursorToX(first) > seen) {
        first = before.previousCursorPosition(first);
    }
    shift = left - line.cursorToX(first);
    return from + first;
}

int LineEdit::firstShown(const QRect& line) const {
    const QString text = this->text();
    const int size = static_cast<int>(text.size());
    if (!ownView_) {
        // Go on from where Qt's own painting left the text.
        const int shown =
            const_cast<LineEdit*>(this)->cursorPositionAt(QPoint(line.left(), line.center().y()));
        first_ = GraphemeAround(text, shown).first;
        shift_ = 0;
        ownView_ = true;
    }
    if (first_ > size) {
        first_ = size;
        shift_ = 0;
    }
    const int cursor = cursorPosition();
    QTextLayout shown;
    layOutShown(shown, first_, line.width());
    const int count = static_cast<int>(shown.text().size());
    const QTextLine shownLine = shown.lineAt(0);
    const bool shows = cursor >= first_ && cursor <= first_ + count;
    const qreal before = shows ? shownLine.cursorToX(cursor - first_) - shift_ : 0;
    // What is being composed takes room after the text before the cursor.
    const int composed =
        shows ? qCeil(shownLine.cursorToX(cursorIn(shown, first_)) - shift_ - before) : 0;
    if (cursor < first_ || before < 0) {
        // As Qt scrolls back: the cursor stands on the first pixel.
        first_ = firstFitting(cursor, 1, shift_);
    } else if (!shows || before + composed > line.width() - 1) {
        first_ = firstFitting(cursor, line.width() - composed, shift_);
    } else if (first_ > 0 && first_ + count == size &&
               qRound(shownLine.naturalTextWidth() - shift_) < line.width() - 1) {
        // The end of the text stays on the right edge, as in Qt's own painting, which
        // counts a whole pixel after the text there.
        const qreal after =
            shownLine.cursorToX(cursor - first_ + shown.preeditAreaText().size()) - shift_;
        first_ = firstFitting(size, line.width() - 1 - qCeil(after - before), shift_);
    }
    return first_;
}

int LineEdit::positionAt(qreal x) const {
    const QRect line = lineRect();
    const int first = firstShown(line);
    const qreal offset = x - line.x() + shift_;
    if (offset < 0 && first > 0) {
        // Left of the text shown, as when the mouse drags a selection past the edge.
        QTextLayout before;
        const int from = layOutBefore(before, first, line.width());
        const QTextLine beforeLine = before.lineAt(0);
        return from + beforeLine.xToCursor(beforeLine.cursorToX(first - from) + offset);
    }
    QTextLayout shown;
    layOutShown(shown, first, line.width());
    return first + shown.lineAt(0).xToCursor(offset);
}

int LineEdit::anchor() const {
    return holdsText_ ? line_.anchor : qtAnchor();
}

void LineEdit::restartBlink() {
    blinkOn_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2) {
        blink_.start(flashTime / 2, this);
    } else {
        blink_.stop();
    }
    update();
}

void LineEdit::paintEvent(QPaintEvent* event) {
    if (!paintsItself()) {
        ownView_ = false;
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QPalette palette = this->palette();
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = textContents();
    painter.setClipRect(contents);

    const QRect line = lineRect();
    const int first = firstShown(line);
    QTextLayout shown;
    layOutShown(shown, first, line.width());
    const int count = static_cast<int>(shown.text().size());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int from = std::clamp(selectionStart() - first, 0, count);
        const int to = std::clamp(selectionEnd() - first, 0, count);
        if (from < to) {
            QTextLayout::FormatRange selection;
            selection.start = from;
            selection.length = to - from;
            selection.format.setBackground(palette.brush(QPalette::Highlight));
            selection.format.setForeground(palette.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    const QPointF topLeft(line.x() - shift_, textTop(line, shown));
    painter.setPen(palette.text().color());
    shown.draw(&painter, topLeft, selections, contents);
    if (hasFocus() && blinkOn_ && !isReadOnly() && !(composes() && composing_.hidesCursor)) {
        shown.drawCursor(&painter, topLeft, cursorIn(shown, first),
                         style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
    }
}

void LineEdit::mousePressEvent(QMouseEvent* event) {
    if (!paintsItself() || event->button() == Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    if (tripleClick_.isValid() && !tripleClick_.hasExpired(QApplication::doubleClickInterval()) &&
        (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        tripleClick_.invalidate();
        selectWholeText();
        return;
    }
    const int position = positionAt(event->position().x());
    if (event->modifiers() & Qt::ShiftModifier) {
        moveTo(position, true);
    } else {
        setCursorPosition(position);
    }
    restartBlink();
}

void LineEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!paintsItself()) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    if (event->buttons() & Qt::LeftButton) {
        moveTo(positionAt(event->position().x()), true);
    }
}

// The word under the mouse, found as Qt finds it: from the start of the word that the next
// character belongs to, up to the next word's start less the blanks before it.
void LineEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!paintsItself() || event->button() != Qt::LeftButton) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    const QString text = this->text();
    const int position = positionAt(event->position().x());
    const int start = PreviousWord(text, std::min(position + 1, static_cast<int>(text.size())));
    int end = NextWord(text, start);
    while (end > position && text[end - 1].isSpace()) {
        --end;
    }
    setSelection(start, end - start);
    tripleClick_.start();
    tripleClickAt_ = event->position().toPoint();
}

void LineEdit::mouseReleaseEvent(QMouseEvent* event) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (event->button() == Qt::MiddleButton && clipboard->supportsSelection()) {
        if (!isReadOnly()) {
            setCursorPosition(cursorPosition());
            insert(clipboard->text(QClipboard::Selection));
        }
        return;
    }
    if (!paintsItself()) {
        QLineEdit::mouseReleaseEvent(event);
    } else if (event->button() == Qt::LeftButton) {
        copyTo(QClipboard::Selection);
    }
}

namespace {

// Ctrl+Shift+Insert pastes what is selected, as X11's own programs do.
QClipboard::Mode pasteMode(const QKeyEvent* event) {
    return event->key() == Qt::Key_Insert &&
                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                   QGuiApplication::clipboard()->supportsSelection()
               ? QClipboard::Selection
               : QClipboard::Clipboard;
}

// How an edit that Qt's field makes on a key is undone along with the ones before it.
LineHistory::Kind kindOf(const QKeyEvent* event) {
    using Kind = LineHistory::Kind;
    if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier)) {
        return Kind::Backspace;
    }
    static constexpr QKeySequence::StandardKey deletions[] = {
        QKeySequence::Delete,          QKeySequence::Cut,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
    };
    if (std::any_of(std::begin(deletions), std::end(deletions),
                    [event](QKeySequence::StandardKey key) { return event->matches(key); })) {
        return Kind::Delete;
    }
    return typesText(event) ? Kind::Typing : Kind::Other;
}

}  // namespace

void LineEdit::keyPressEvent(QKeyEvent* event) {
    if (paintsItself()) {
        editByKey(event);
    } else if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // The history is the field's own, whatever the text's length.
        event->matches(QKeySequence::Undo) ? undo() : redo();
        copyTo(QClipboard::Selection);
        event->accept();
    } else if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        // What is pasted may make the text long.
        paste(pasteMode(event));
        event->accept();
    } else {
        qtKind_ = kindOf(event);
        QLineEdit::keyPressEvent(event);
        qtKind_ = Kind::Other;
    }
    restartBlink();
}

// The keys as Qt's field takes them, the platform's own bindings included.
void LineEdit::editByKey(QKeyEvent* event) {
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        // Qt's field reports the line as entered and passes the key on.
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString text = this->text();
    const int size = static_cast<int>(text.size());
    const int cursor = cursorPosition();
    const bool writable = !isReadOnly();
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    // Where the keys go, found only when asked: a word may be a million characters long.
    const auto right = [&] {
        return leftToRight ? NextGrapheme(text, cursor) : PreviousGrapheme(text, cursor);
    };
    const auto left = [&] {
        return leftToRight ? PreviousGrapheme(text, cursor) : NextGrapheme(text, cursor);
    };
    const auto wordRight = [&] {
        return leftToRight ? NextWord(text, cursor) : PreviousWord(text, cursor);
    };
    const auto wordLeft = [&] {
        return leftToRight ? PreviousWord(text, cursor) : NextWord(text, cursor);
    };
    const auto is = [event](QKeySequence::StandardKey key) { return event->matches(key); };
    if (is(QKeySequence::Undo)) {
        undo();
    } else if (is(QKeySequence::Redo)) {
        redo();
    } else if (is(QKeySequence::SelectAll)) {
        selectWholeText();
    } else if (is(QKeySequence::Copy)) {
        copyTo(QClipboard::Clipboard);
    } else if (is(QKeySequence::Paste)) {
        paste(pasteMode(event));
    } else if (is(QKeySequence::Cut)) {
        if (writable && hasSelectedText()) {
            cutSelection();
        }
    } else if (is(QKeySequence::DeleteEndOfLine)) {
        if (writable) {
            setSelection(cursor, size - cursor);
            cutSelection();
        }
    } else if (is(QKeySequence::MoveToStartOfLine) || is(QKeySequence::MoveToStartOfBlock)) {
        moveTo(0, false);
    } else if (is(QKeySequence::MoveToEndOfLine) || is(QKeySequence::MoveToEndOfBlock)) {
        moveTo(size, false);
    } else if (is(QKeySequence::SelectStartOfLine) || is(QKeySequence::SelectStartOfBlock)) {
        moveTo(0, true);
    } else if (is(QKeySequence::SelectEndOfLine) || is(QKeySequence::SelectEndOfBlock)) {
        moveTo(size, true);
    } else if (is(QKeySequence::MoveToNextChar)) {
        moveTo(hasSelectedText() && leavesSelectionAtItsEdge() ? selectionEnd() : right(), false);
    } else if (is(QKeySequence::SelectNextChar)) {
        moveTo(right(), true);
    } else if (is(QKeySequence::MoveToPreviousChar)) {
        moveTo(hasSelectedText() && leavesSelectionAtItsEdge() ? selectionStart() : left(), false);
    } else if (is(QKeySequence::SelectPreviousChar)) {
        moveTo(left(), true);
    } else if (is(QKeySequence::MoveToNextWord)) {
        moveTo(wordRight(), false);
    } else if (is(QKeySequence::MoveToPreviousWord)) {
        moveTo(wordLeft(), false);
    } else if (is(QKeySequence::SelectNextWord)) {
        moveTo(wordRight(), true);
    } else if (is(QKeySequence::SelectPreviousWord)) {
        moveTo(wordLeft(), true);
    } else if (is(QKeySequence::Delete)) {
        if (writable) {
            deleteNext(Kind::Delete);
        }
    } else if (is(QKeySequence::DeleteEndOfWord) || is(QKeySequence::DeleteStartOfWord)) {
        // Qt's field takes the word from the cursor along with any selection, and nothing
        // at the end it would go past.
        if (writable) {
            moveTo(is(QKeySequence::DeleteEndOfWord) ? NextWord(text, cursor)
                                                     : PreviousWord(text, cursor),
                   true);
            if (hasSelectedText()) {
                deleteNext(Kind::Delete);
            }
        }
    } else if (is(QKeySequence::DeleteCompleteLine)) {
        if (writable) {
            setSelection(0, size);
            cutSelection();
        }
    } else if (event->key() == Qt::Key_Backspace) {
        if (writable) {
            if (event->modifiers() & Qt::ControlModifier) {
                moveTo(PreviousWord(text, cursor), true);
                if (hasSelectedText()) {
                    deleteNext(Kind::Delete);
                }
            } else {
                deletePrevious();
            }
        }
    } else {
        if (writable && typesText(event)) {
            replaceSelection(event->text(), Kind::Typing);
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    copyTo(QClipboard::Selection);
    event->accept();
}

// Qt's field restarts its cursor's blinking as a key is let go, which finds the cursor in
// the whole line laid out: ten milliseconds at a million characters. The field that paints
// itself blinks its own cursor.
void LineEdit::keyReleaseEvent(QKeyEvent* event) {
    if (paintsItself()) {
        QWidget::keyReleaseEvent(event);
    } else {
        QLineEdit::keyReleaseEvent(event);
    }
}

void LineEdit::focusInEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    const bool byKeyboard = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                            reason == Qt::ShortcutFocusReason;
    // Selected already, Qt's own selecting of the whole text is left out.
    if (byKeyboard && paintsItself() && !hasSelectedText()) {
        selectWholeText();
    }
    QLineEdit::focusInEvent(event);
    restartBlink();
}

void LineEdit::focusOutEvent(QFocusEvent* event) {
    const Qt::FocusReason reason = event->reason();
    // Qt's field lets the selection go as the focus leaves, but for a menu or another window.
    if (holdsText_ && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        setCursorPosition(cursorPosition());
    }
    QLineEdit::focusOutEvent(event);
    // Qt's field has reported it unless the text it keeps under a held one stayed the same;
    // it reports none as its own menu opens.
    const QWidget* popup = QApplication::activePopupWidget();
    if (editedUnreported_ &&
        (reason != Qt::PopupFocusReason || !popup || popup->parentWidget() != this)) {
        emit editingFinished();
    }
    blink_.stop();
}

// Qt's own menu, with its texts in the user's language, its icons and its shortcuts; what
// its items do is the field's own where the field holds the text, and always for the
// history and for pasting.
void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    const bool writable = !isReadOnly();
    const bool selects = hasSelectedText();
    // Each item is known by its text, in the user's language.
    const auto rewire = [menu, this](const char* text, bool enabled, auto slot) {
        for (QAction* action : menu->actions()) {
            if (action->text().split(u'\t').front() == QLineEdit::tr(text)) {
                QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
                connect(action, &QAction::triggered, this, slot);
                action->setEnabled(enabled);
            }
        }
    };
    rewire("&Undo", isUndoAvailable(), &LineEdit::undo);
    rewire("&Redo", isRedoAvailable(), &LineEdit::redo);
    rewire("&Paste", writable && !QGuiApplication::clipboard()->text().isEmpty(),
           [this] { paste(QClipboard::Clipboard); });
    if (paintsItself()) {
        rewire("Cu&t", writable && selects, &LineEdit::cutSelection);
        rewire("&Copy", selects, [this] { copyTo(QClipboard::Clipboard); });
        rewire("Delete", writable && selects, [this] { replaceSelection({}, Kind::Other); });
        rewire("Select All", selectionLength() < text().size(), &LineEdit::selectWholeText);
        // The menu of control characters inserts into Qt's field behind the field's back.
        for (QAction* action : menu->actions()) {
            if (action->menu()) {
                menu->removeAction(action);
            }
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void LineEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (!paintsItself()) {
        QLineEdit::dragMoveEvent(event);
        return;
    }
    if (!isReadOnly() && event->mimeData()->hasText()) {
        event->acceptProposedAction();
        setCursorPosition(positionAt(event->position().x()));
    }
}

// A drop that makes the text long is the field's own too, where Qt's dragging has put the
// cursor.
void LineEdit::dropEvent(QDropEvent* event) {
    const QString dropped = event->mimeData()->text();
    const bool own = paintsItself();
    if (!own && (dropped.isNull() || event->source() == this ||
                 text().size() + dropped.size() < kLongText)) {
        QLineEdit::dropEvent(event);
        return;
    }
    if (dropped.isNull() || isReadOnly()) {
        event->ignore();
        return;
    }
    if (own) {
        setCursorPosition(positionAt(event->position().x()));
    }
    event->acceptProposedAction();
    insert(dropped);
}

void LineEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    blinkOn_ = !blinkOn_;
    if (paintsItself()) {
        update();
    }
}

void LineEdit::inputMethodEvent(QInputMethodEvent* event) {
    inInputMethodEvent_ = true;
    if (paintsItself() && isReadOnly()) {
        event->ignore();
    } else if (paintsItself()) {
        composeOwn(event);
    } else {
        qtKind_ = Kind::Typing;
        QLineEdit::inputMethodEvent(event);
        qtKind_ = Kind::Other;
    }
    inInputMethodEvent_ = false;
    keepComposing(event);
}

// As Qt's field takes it: what is being input replaces the selection; the commit string
// replaces what the event says, around the cursor; a selection it gives is made.
void LineEdit::composeOwn(const QInputMethodEvent* event) {
    const QString commit = FirstLine(event->commitString());
    const int start = event->replacementStart();
    const int replaced = event->replacementLength();
    const bool input =
        !commit.isEmpty() || event->preeditString() != composing_.text || replaced > 0;
    LineState line = state();
    bool edits = false;
    if (input && line.cursor != line.anchor) {
        const int from = std::min(line.cursor, line.anchor);
        line.text.remove(from, std::abs(line.cursor - line.anchor));
        line.cursor = from;
        edits = true;
    }
    int cursor = line.cursor;
    if (start <= 0) {
        cursor += static_cast<int>(commit.size()) - std::min(-start, replaced);
    }
    line.cursor = std::max(0, line.cursor + start);
    if (replaced > 0) {
        line.text.remove(line.cursor, replaced);
        edits = true;
    }
    const Kind kind = edits ? Kind::Other : Kind::Typing;
    if (!commit.isEmpty()) {
        const QString kept = fitting(commit, line.text.size());
        line.text.insert(line.cursor, kept);
        line.cursor += static_cast<int>(kept.size());
        edits = true;
    } else {
        line.cursor = std::clamp(cursor, 0, static_cast<int>(line.text.size()));
    }
    line.anchor = line.cursor;
    const int size = static_cast<int>(line.text.size());
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Selection) {
            line.cursor = std::clamp(attribute.start + attribute.length, 0, size);
            line.anchor =
                attribute.length != 0 ? std::clamp(attribute.start, 0, size) : line.cursor;
        }
    }
    if (edits) {
        change(std::move(line), kind);
    } else {
        place(line.anchor, line.cursor);
    }
}

void LineEdit::keepComposing(const QInputMethodEvent* event) {
    if (!event->isAccepted()) {
        composing_ = {};
        return;
    }
    composing_ = {event->preeditString(),
                  cursorPosition(),
                  static_cast<int>(event->preeditString().size()),
                  false,
                  {}};
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            composing_.cursor = attribute.start;
            composing_.hidesCursor = attribute.length == 0;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) {
                composing_.formats.append({attribute.start, attribute.length, format});
            }
        }
    }
    update();
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (holdsText_) {
        switch (query) {
            case Qt::ImSurroundingText:
                return text();
            case Qt::ImCursorPosition:
                return cursorPosition();
            case Qt::ImAnchorPosition:
                return anchor();
            case Qt::ImCurrentSelection:
                return selectedText();
            case Qt::ImTextBeforeCursor:
                return text().left(cursorPosition());
            case Qt::ImTextAfterCursor:
                return text().mid(cursorPosition());
            default:
                break;
        }
    }
    if ((query != Qt::ImCursorRectangle && query != Qt::ImAnchorRectangle) || !paintsItself()) {
        return QLineEdit::inputMethodQuery(query);
    }
    const QRect line = lineRect();
    const int first = firstShown(line);
    QTextLayout shown;
    layOutShown(shown, first, line.width());
    const int at = query == Qt::ImCursorRectangle ? cursorPosition() : anchor();
    const QTextLine shownLine = shown.lineAt(0);
    // Qt counts the cursor of what is being composed into either rectangle.
    const int composed = cursorIn(shown, first) - (cursorPosition() - first);
    const int x =
        qRound(shownLine.cursorToX(
                   std::clamp(at - first, 0, static_cast<int>(shown.text().size())) + composed) -
               shift_);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel);
    // The rectangle Qt gives: the cursor with a few pixels either side.
    return QRect(line.x() + x - 5, textTop(line, shown), cursorWidth + 9,
                 qRound(shownLine.height()) + 1);
}

}  // namespace vcl
