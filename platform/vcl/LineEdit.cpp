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
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QValidator>
#include <algorithm>
#include <iterator>

#include "platform/vcl/LineBreak.h"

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
// its filter once one is active, and a field made while one is active at once. It keeps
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
            }
        }
    }
    bool active_ = false;
};

// The start of the character, as the user sees one, that `at` falls into.
int graphemeStart(const QString& text, int at) {
    const int from = std::max(0, at - 32);
    const int to = std::min(static_cast<int>(text.size()), at + 32);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.constData() + from, to - from);
    finder.setPosition(at - from);
    if (!finder.isAtBoundary()) {
        finder.toPreviousBoundary();
    }
    return from + static_cast<int>(std::max<qsizetype>(0, finder.position()));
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
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t unit = text[i].unicode();
        if (unit < 0x0590) {
            if (unit == u'\t') {
                return true;
            }
            continue;
        }
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(unit, text[++i].unicode());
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

bool selectsByShift(const QKeyEvent* event) {
    static constexpr QKeySequence::StandardKey selections[] = {
        QKeySequence::SelectNextChar,     QKeySequence::SelectPreviousChar,
        QKeySequence::SelectNextWord,     QKeySequence::SelectPreviousWord,
        QKeySequence::SelectStartOfLine,  QKeySequence::SelectEndOfLine,
        QKeySequence::SelectStartOfBlock, QKeySequence::SelectEndOfBlock,
    };
    return (event->modifiers() & Qt::ShiftModifier) &&
           std::any_of(std::begin(selections), std::end(selections),
                       [event](QKeySequence::StandardKey key) { return event->matches(key); });
}

void copyToSelectionClipboard(const QLineEdit& edit) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && edit.hasSelectedText()) {
        clipboard->setText(edit.selectedText(), QClipboard::Selection);
    }
}

}  // namespace

// A field makes its filter only when something may first put text into it: any input
// of the user's, a text with a line break set by the program, or an assistive technology.
// Until then the code of Qt's validators stays unpaged.
LineEdit::LineEdit(QWidget* parent) : QLineEdit(parent) {
    static FilterWhileAccessible observer;
    static const bool installed = (QAccessible::installActivationObserver(&observer), true);
    (void)installed;
    if (observer.active()) {
        keepFirstLineOnly();
    }
    const auto dropComposing = [this] {
        if (!inInputMethodEvent_) {
            composing_ = {};
        }
    };
    connect(this, &QLineEdit::cursorPositionChanged, this, dropComposing);
    connect(this, &QLineEdit::selectionChanged, this, dropComposing);
    connect(this, &QLineEdit::textChanged, this, [this] { placedByWholeLine_ = -1; });
}

void LineEdit::keepFirstLineOnly() {
    if (!validator()) {
        setValidator(new FirstLineOnly(this));
    }
}

void LineEdit::selectWholeText() {
    setSelection(0, static_cast<int>(text().size()));
    update();
}

bool LineEdit::event(QEvent* event) {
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
        from = graphemeStart(text, end - count);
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
        first_ = graphemeStart(text, shown);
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
    if (!hasSelectedText()) {
        return cursorPosition();
    }
    return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
}

void LineEdit::selectTo(int position) {
    const int from = anchor();
    setSelection(from, position - from);
    update();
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
        selectTo(position);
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
        selectTo(positionAt(event->position().x()));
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
    setCursorPosition(std::min(position + 1, static_cast<int>(text.size())));
    cursorWordBackward(false);
    const int start = cursorPosition();
    cursorWordForward(false);
    int end = cursorPosition();
    while (end > position && text[end - 1].isSpace()) {
        --end;
    }
    setSelection(start, end - start);
    update();
    tripleClick_.start();
    tripleClickAt_ = event->position().toPoint();
}

void LineEdit::keyPressEvent(QKeyEvent* event) {
    const bool own = paintsItself();
    if (own && event->matches(QKeySequence::SelectAll)) {
        selectWholeText();
        copyToSelectionClipboard(*this);
        event->accept();
    } else if (own && selectsByShift(event)) {
        // Qt moves the cursor as the same key without Shift would, and the field selects.
        const int from = anchor();
        setCursorPosition(cursorPosition());
        QKeyEvent move(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                       event->text(), event->isAutoRepeat(), event->count());
        QLineEdit::keyPressEvent(&move);
        setSelection(from, cursorPosition() - from);
        update();
        copyToSelectionClipboard(*this);
        event->accept();
    } else {
        QLineEdit::keyPressEvent(event);
    }
    restartBlink();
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
    QLineEdit::focusOutEvent(event);
    blink_.stop();
}

void LineEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (!paintsItself()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createStandardContextMenu();
    // Select All is the action that Qt connects to selectAll.
    for (QAction* action : menu->actions()) {
        if (QObject::disconnect(action, &QAction::triggered, this, &QLineEdit::selectAll)) {
            connect(action, &QAction::triggered, this, &LineEdit::selectWholeText);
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
        update();
    }
}

void LineEdit::dropEvent(QDropEvent* event) {
    if (!paintsItself()) {
        QLineEdit::dropEvent(event);
        return;
    }
    const QString dropped = event->mimeData()->text();
    if (dropped.isNull() || isReadOnly()) {
        event->ignore();
        return;
    }
    setCursorPosition(positionAt(event->position().x()));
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
    QLineEdit::inputMethodEvent(event);
    inInputMethodEvent_ = false;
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
}

QVariant LineEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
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
