// The edit field with a text too long for Qt's own painting: it must look, scroll, map the
// mouse and select as Qt's own field does, from what it lays out of the text itself.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/LineEdit.h"

void PrintTo(const QString& text, std::ostream* out) {
    *out << text.size() << " characters \"" << text.left(24).toStdString() << "\"…";
}

namespace {

// A field of the layer's and one of Qt's own, alike in all but their class, in one window.
class LongField : public testing::Test {
protected:
    void SetUp() override {
        // The cursor is drawn on every paint: pictures do not depend on the blink.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
        window.resize(240, 80);
        own = new vcl::LineEdit(&window);
        qt = new QLineEdit(&window);
        own->setGeometry(10, 10, 200, 24);
        qt->setGeometry(10, 44, 200, 24);
        for (QLineEdit* field : {static_cast<QLineEdit*>(own), qt}) {
            field->setMaxLength(INT_MAX);
        }
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override { QGuiApplication::styleHints()->setCursorFlashTime(1000); }

    // Both fields with `text`, the cursor at its start, neither focused: Qt then shows the
    // text from its start too.
    void setText(const QString& text) {
        ASSERT_GE(text.size(), vcl::LineEdit::kLongText);
        setAnyText(text);
    }
    void setAnyText(const QString& text) {
        own->setText(text);
        qt->setText(text);
        for (QLineEdit* field : {static_cast<QLineEdit*>(own), qt}) {
            field->clearFocus();
            field->setCursorPosition(0);
            field->repaint();
        }
    }

public:
    // The text, the cursor and the selection, as each field tells them: the layer's own
    // through its class, as it holds a long text itself once edited.
    struct Line {
        QString text;
        int cursor = 0;
        int start = 0;
        int length = 0;
        bool operator==(const Line&) const = default;
    };
    Line line(QLineEdit* field) const {
        if (field == own) {
            return {own->text(), own->cursorPosition(), own->selectionStart(),
                    own->selectionLength()};
        }
        return {field->text(), field->cursorPosition(), field->selectionStart(),
                field->selectionLength()};
    }

protected:
    static QImage picture(QWidget* field) { return field->grab().toImage(); }
    QPoint at(int x) const { return {x, own->height() / 2}; }

    QWidget window;
    vcl::LineEdit* own = nullptr;
    QLineEdit* qt = nullptr;
};

const QString kWords = QString("12.5 -0,75 word ").repeated(1500);
const QString kLetters(25000, 'a');
// Qt lays it out from the right edge.
const QString kRightToLeft = u"\u05E9\u05DC\u05D5\u05DD "_qs + QString(25000, '1');
// Qt shows the object replacement character as a blank.
const QString kObjectReplacement = u"12\uFFFC5 "_qs + kWords;
// Many characters to one that is seen: each letter carries forty accents, and a run of
// zero-width spaces shows nothing at all.
const QString kAccented =
    (u"e"_qs + u"\u0301\u0300\u0302\u0303\u0308"_qs.repeated(8) + u" "_qs).repeated(500);
const QString kZeroWidth = u"12.5"_qs + QString(3000, QChar(0x200B)) + kWords;
// Begins left to right; the Hebrew run after it is laid out as one, from its far end.
const QString kLongRunRightToLeft =
    u"ab "_qs + u"\u05D0\u05D1\u05D2\u05D3\u05D4\u05D5\u05D6 "_qs.repeated(3000);

TEST_F(LongField, LooksAsQtsOwnField) {
    const struct {
        const char* what;
        QString text;
    } texts[] = {{"words", kWords},
                 {"one long word", kLetters},
                 {"accented letters", kAccented},
                 {"zero-width spaces", kZeroWidth},
                 {"right to left", kRightToLeft},
                 {"a long right-to-left run", kLongRunRightToLeft},
                 {"an object replacement character", kObjectReplacement}};
    for (const auto& [what, text] : texts) {
        SCOPED_TRACE(what);
        setText(text);
        EXPECT_EQ(picture(own), picture(qt)) << "unfocused";
        // Focus leaves a field with its selection gone, so each is pictured while it has it.
        QImage focused[2];
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            field->setFocus();
            field->setSelection(2, 9);
            field->repaint();
            focused[i] = picture(field);
        }
        EXPECT_EQ(focused[0], focused[1]) << "focused, with a selection";
    }
}

TEST_F(LongField, LooksAsQtsOwnFieldTooNarrowForAnyText) {
    setText(kWords);
    QImage narrow[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = i == 0 ? own : qt;
        field->resize(3, field->height());
        field->setFocus();
        field->end(false);
        field->repaint();
        narrow[i] = picture(field);
    }
    EXPECT_EQ(narrow[0], narrow[1]);
}

// Where a character goes depends on the whole line: a tab reaches the next tab stop from
// the line's start, and a right-to-left run is laid out from its far end. Such texts look
// as Qt's own field shows them wherever the view has scrolled to.
TEST_F(LongField, LooksAsQtsOwnFieldScrolledWhereTheWholeLineCounts) {
    const QString tabs = QString("12.5\t-0,75 word ").repeated(1500);
    for (const QString& text : {tabs, kRightToLeft, kLongRunRightToLeft}) {
        setText(text);
        QImage scrolled[2];
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            field->setFocus();
            field->setCursorPosition(static_cast<int>(text.size()) / 2 + 7);
            field->repaint();
            scrolled[i] = picture(field);
        }
        EXPECT_EQ(scrolled[0], scrolled[1]) << text.left(12).toStdString();
    }
}

// Whether each pixel of either picture is near in shade to one of the other's in the same
// place or one to either side: laid out from a part of the text, the field cannot know
// where within a pixel that part starts in Qt's layout of the whole line, and the letters'
// edges are shaded by it, by up to about half the range; a letter missing or a pixel
// further off is black against white.
bool alikeWithinAPixel(const QImage& a, const QImage& b) {
    const auto within = [](const QImage& from, const QImage& in) {
        for (int y = 0; y < from.height(); ++y) {
            for (int x = 0; x < from.width(); ++x) {
                const int shade = qGray(from.pixel(x, y));
                bool found = false;
                for (int near = std::max(0, x - 1); near <= std::min(in.width() - 1, x + 1);
                     ++near) {
                    found = found || std::abs(qGray(in.pixel(near, y)) - shade) < 160;
                }
                if (!found) {
                    return false;
                }
            }
        }
        return true;
    };
    return a.size() == b.size() && within(a, b) && within(b, a);
}

int darkestIn(const QImage& picture, int column) {
    int darkest = 255;
    for (int y = 0; y < picture.height(); ++y) {
        darkest = std::min(darkest, qGray(picture.pixel(column, y)));
    }
    return darkest;
}

// Qt scrolls by pixels: with the cursor at the end, the end stands on the right edge and
// the character at the left edge is shown cut; scrolled back, the cursor stands on the
// first pixel. A click then lands where it would in Qt's.
TEST_F(LongField, ScrolledLooksAndMapsTheMouseAsQtsOwnField) {
    const QString mixed = u"word \u0441\u043B\u043E\u0432\u043E test "_qs.repeated(2000);
    // End, then `key` pressed `times` times.
    const auto endThen = [](Qt::Key key, int times) {
        return [key, times](QLineEdit* f) {
            QTest::keyClick(f, Qt::Key_End);
            f->repaint();
            for (int i = 0; i < times; ++i)
                QTest::keyClick(f, key);
        };
    };
    const auto end = endThen(Qt::Key_End, 0);
    const struct {
        const char* what;
        QString text;
        std::function<void(QLineEdit*)> gesture;
    } cases[] = {
        {"End in words", kWords, end},
        // Its end falls at another fraction of a pixel.
        {"End in words one shorter", kWords.left(kWords.size() - 1), end},
        {"End in one long word", kLetters, end},
        {"End in Latin and Cyrillic words", mixed, end},
        {"End, then Left", mixed, endThen(Qt::Key_Left, 5)},
        {"Ctrl+A", mixed, [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier); }},
        // The cursor on the first pixel: the letter before it shows cut in the margin.
        {"End, then Left back past the view", mixed, endThen(Qt::Key_Left, 40)},
        {"End, then Backspace", mixed, endThen(Qt::Key_Backspace, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setText(c.text);
        QImage scrolled[2];
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            field->setFocus();
            c.gesture(field);
            field->repaint();
            scrolled[i] = picture(field);
        }
        EXPECT_TRUE(alikeWithinAPixel(scrolled[0], scrolled[1]));
        // The first column inside the frame, in the margin before the text's line: a letter
        // cut there shows, shaded by where within its pixel it falls.
        EXPECT_NEAR(darkestIn(scrolled[0], 1), darkestIn(scrolled[1], 1), 128);
        const int cursor = own->cursorPosition();
        for (int x = 1; x < own->width() - 1; x += 3) {
            QTest::mouseClick(own, Qt::LeftButton, {}, at(x));
            EXPECT_GE(own->cursorPosition(), qt->cursorPositionAt(at(x - 1))) << x;
            EXPECT_LE(own->cursorPosition(), qt->cursorPositionAt(at(x + 1))) << x;
            // Where the view stands does not change while the cursor stays within it.
            own->setCursorPosition(cursor);
            own->repaint();
        }
    }
}

TEST_F(LongField, MapsTheMouseAsQtsOwnField) {
    setText(kWords);
    for (int x = 0; x < own->width(); x += 3) {
        QTest::mouseClick(own, Qt::LeftButton, {}, at(x));
        EXPECT_EQ(own->cursorPosition(), qt->cursorPositionAt(at(x))) << x;
        own->setCursorPosition(0);
    }
}

// Each gesture is made on both fields; Qt's own field gives the selection to expect.
TEST_F(LongField, SelectsAsQtsOwnField) {
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> gesture;
    } cases[] = {
        {"Shift+Right three times",
         [](QLineEdit* f) {
             f->setCursorPosition(5);
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier);
         }},
        {"Shift+Right, then Shift+Left beyond the anchor",
         [](QLineEdit* f) {
             f->setCursorPosition(5);
             QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier);
             for (int i = 0; i < 3; ++i)
                 QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
         }},
        {"Ctrl+Shift+Right twice",
         [](QLineEdit* f) {
             f->setCursorPosition(1);
             QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
             QTest::keyClick(f, Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
         }},
        {"Ctrl+Shift+Left",
         [](QLineEdit* f) {
             f->setCursorPosition(12);
             QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
         }},
        {"Shift+End", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_End, Qt::ShiftModifier); }},
        {"Shift+Home from the middle",
         [](QLineEdit* f) {
             f->setCursorPosition(9);
             QTest::keyClick(f, Qt::Key_Home, Qt::ShiftModifier);
         }},
        {"Ctrl+A", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier); }},
        {"a click, then Shift+click",
         [this](QLineEdit* f) {
             QTest::mouseClick(f, Qt::LeftButton, {}, at(120));
             QTest::mouseClick(f, Qt::LeftButton, Qt::ShiftModifier, at(40));
         }},
        {"a drag",
         [this](QLineEdit* f) {
             QTest::mousePress(f, Qt::LeftButton, {}, at(30));
             QTest::mouseMove(f, at(90));
             QTest::mouseMove(f, at(150));
             QTest::mouseRelease(f, Qt::LeftButton, {}, at(150));
         }},
        {"a double click on a word",
         [this](QLineEdit* f) { QTest::mouseDClick(f, Qt::LeftButton, {}, at(100)); }},
        {"a double click on a blank",
         [this](QLineEdit* f) {
             // The first blank after "12.5", found as Qt's field would.
             QTest::mouseDClick(f, Qt::LeftButton, {},
                                at(4 + own->fontMetrics().horizontalAdvance("12.5")));
         }},
        {"a triple click",
         [this](QLineEdit* f) {
             QTest::mouseDClick(f, Qt::LeftButton, {}, at(60));
             QTest::mouseClick(f, Qt::LeftButton, {}, at(60));
         }},
    };
    for (const auto& c : cases) {
        setText(kWords);
        // The focus moving to the other field takes the selection, so each is read at once.
        int selection[2][3];
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            field->setFocus();
            c.gesture(field);
            selection[i][0] = field->selectionStart();
            selection[i][1] = field->selectionLength();
            selection[i][2] = field->cursorPosition();
        }
        EXPECT_GT(selection[1][1], 0) << c.what;
        EXPECT_EQ(selection[0][0], selection[1][0]) << c.what << ": start";
        EXPECT_EQ(selection[0][1], selection[1][1]) << c.what << ": length";
        EXPECT_EQ(selection[0][2], selection[1][2]) << c.what << ": cursor";
    }
}

TEST_F(LongField, SelectsTheWholeTextWhenEnteredByKeyboardOrFromItsMenu) {
    setText(kWords);
    own->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(own->selectionLength(), kWords.size()) << "Tab";

    own->setCursorPosition(3);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at(50), own->mapToGlobal(at(50)));
    QApplication::sendEvent(own, &menuEvent);
    QMenu* menu = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<QMenu*>(widget); popup && popup->isVisible()) {
            menu = popup;
        }
    }
    ASSERT_NE(menu, nullptr);
    QAction* selectAll = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text().split('\t').front() == QLineEdit::tr("Select All")) {
            selectAll = action;
        }
    }
    ASSERT_NE(selectAll, nullptr);
    selectAll->trigger();
    menu->close();
    EXPECT_EQ(own->selectionLength(), kWords.size()) << "the menu's Select All";
}

// Wherever the cursor goes, the field scrolls to show it, and the mouse maps from the view
// it shows: a click at the cursor leaves it where it is.
TEST_F(LongField, ScrollsToShowTheCursor) {
    setText(kWords);
    own->setFocus();
    const QRect contents = own->contentsRect();
    for (int key : {Qt::Key_End, Qt::Key_Left, Qt::Key_Home, Qt::Key_End}) {
        QTest::keyClick(own, static_cast<Qt::Key>(key));
        own->repaint();
        const int cursor = own->cursorPosition();
        const QRect shown = own->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        EXPECT_TRUE(contents.contains(shown.center())) << key << " at " << cursor;
        QTest::mouseClick(own, Qt::LeftButton, {}, at(shown.center().x()));
        EXPECT_EQ(own->cursorPosition(), cursor) << key;
    }
    // At the end, the last characters stand at the right edge, as in Qt's field.
    EXPECT_EQ(own->cursorPosition(), kWords.size());
    QTest::mouseClick(own, Qt::LeftButton, {}, at(contents.right() - 3));
    EXPECT_GE(own->cursorPosition(), kWords.size() - 1);
    // Dragged past the left edge, the selection goes on into the text before the view.
    QTest::keyClick(own, Qt::Key_End);
    own->repaint();
    QTest::mousePress(own, Qt::LeftButton, {}, at(contents.left() + 10));
    const int pressed = own->cursorPosition();
    QTest::mouseMove(own, at(contents.left() - 20));
    EXPECT_LT(own->cursorPosition(), pressed);
    EXPECT_GT(own->cursorPosition(), pressed - 20);
    QTest::mouseRelease(own, Qt::LeftButton, {}, at(contents.left() - 20));
}

TEST_F(LongField, DropsWhereTheMouseIs) {
    setText(kWords);
    QMimeData data;
    data.setText("XY\nZ");
    const QPoint point = at(77);
    const int expected = qt->cursorPositionAt(point);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(own, &enter);
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(own, &move);
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(own, &drop);
    EXPECT_EQ(own->text(), QString(kWords).insert(expected, "XY"));
}

// A drop leaves the focus where it was, as on Qt's field: with the other field.
TEST_F(LongField, DropLeavesTheFocusWhereItWas) {
    setText(kWords);
    QMimeData data;
    data.setText("XY");
    const QPoint point = at(77);
    bool focused[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* target = i == 0 ? own : qt;
        QLineEdit* other = i == 0 ? qt : own;
        other->setFocus();
        QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        focused[i] = target->hasFocus();
    }
    EXPECT_EQ(own->text(), qt->text());
    EXPECT_EQ(focused[0], focused[1]);
}

// When an edit leaves fewer characters than the field paints itself, Qt's painting goes on
// from the same view: the cursor stays where it was.
TEST_F(LongField, KeepsTheViewWhenTheTextBecomesShort) {
    const auto press = [](QLineEdit* field, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(field, key, modifiers);
        field->repaint();
    };
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> edit;
    } cases[] = {
        {"Backspace", [&](QLineEdit* f) { press(f, Qt::Key_Backspace); }},
        {"Delete of a selection",
         [&](QLineEdit* f) {
             for (int i = 0; i < 8; ++i)
                 press(f, Qt::Key_Left, Qt::ShiftModifier);
             press(f, Qt::Key_Delete);
         }},
    };
    for (const auto& c : cases) {
        setText(kWords.left(vcl::LineEdit::kLongText));
        int x[2];
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            field->setFocus();
            press(field, Qt::Key_End);
            for (int k = 0; k < 10; ++k)
                press(field, Qt::Key_Left);
            c.edit(field);
            EXPECT_LT(field->text().size(), vcl::LineEdit::kLongText) << c.what;
            x[i] = field->inputMethodQuery(Qt::ImCursorRectangle).toRect().x();
        }
        // Laid out from a part of the text, the field may stand a pixel off.
        EXPECT_NEAR(x[0], x[1], 1) << c.what;
    }
}

// What an input method is composing shows at the cursor, as in Qt's field, and the input
// method is told where its own cursor within it stands.
TEST_F(LongField, ShowsWhatAnInputMethodComposes) {
    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    const struct {
        const char* what;
        QList<QInputMethodEvent::Attribute> attributes;
    } cases[] = {
        {"plain", {}},
        {"underlined, its cursor within it",
         {{QInputMethodEvent::TextFormat, 0, 3, underlined}, {QInputMethodEvent::Cursor, 1, 1}}},
    };
    for (const auto& c : cases) {
        setText(kWords);
        QImage pictures[2];
        QRect cursors[2];
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            field->setFocus();
            field->setCursorPosition(3);
            QInputMethodEvent composing("xyz", c.attributes);
            QApplication::sendEvent(field, &composing);
            field->repaint();
            pictures[i] = picture(field);
            cursors[i] = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        }
        EXPECT_EQ(pictures[0], pictures[1]) << c.what;
        EXPECT_EQ(cursors[0], cursors[1]) << c.what;
    }
}

void PrintTo(const LongField::Line& line, std::ostream* out) {
    PrintTo(line.text, out);
    *out << ", cursor " << line.cursor << ", selection " << line.start << "+" << line.length;
}

void press(QLineEdit* field, QKeySequence::StandardKey key) {
    QTest::keySequence(field, QKeySequence(key));
}

// Every edit of a long text is the layer's own, and must leave what Qt's field leaves; a
// short text is Qt's field's to edit, with the history the layer's.
TEST_F(LongField, EditsAsQtsOwnField) {
    // The cursor is placed through Qt's field before the gesture's first edit, while the
    // layer's field does not hold the text yet.
    const auto from = [](int at, std::function<void(QLineEdit*)> gesture) {
        return [at, gesture](QLineEdit* f) {
            f->setCursorPosition(at);
            gesture(f);
        };
    };
    const auto keys = [](std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> all(list);
        return [all](QLineEdit* f) {
            for (const auto& [key, modifiers] : all)
                QTest::keyClick(f, key, modifiers);
        };
    };
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers control = Qt::ControlModifier;
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> gesture;
    } cases[] = {
        {"typing in the middle", from(7, [](QLineEdit* f) { QTest::keyClicks(f, "abc"); })},
        {"typing over a selection",
         from(5,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_X, none}})(f);
              })},
        {"Backspace thrice", from(9, keys({{Qt::Key_Backspace, none},
                                           {Qt::Key_Backspace, none},
                                           {Qt::Key_Backspace, none}}))},
        {"Delete thrice",
         from(9, keys({{Qt::Key_Delete, none}, {Qt::Key_Delete, none}, {Qt::Key_Delete, none}}))},
        {"Ctrl+Backspace within a word", from(7, keys({{Qt::Key_Backspace, control}}))},
        {"Ctrl+Backspace at the start and Ctrl+Delete at the end, then typing",
         [&](QLineEdit* f) {
             keys({{Qt::Key_Home, none},
                   {Qt::Key_Backspace, control},
                   {Qt::Key_Q, none},
                   {Qt::Key_End, none},
                   {Qt::Key_Delete, control},
                   {Qt::Key_Z, none}})(f);
         }},
        // Qt's field moves over any space as a blank, and shows the object replacement
        // character as one.
        {"Ctrl+Left and Ctrl+Right over spaces of other widths",
         from(7,
              [&](QLineEdit* f) {
                  QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, u"x\u2003y\u3000z"_qs, {});
                  keys({{Qt::Key_Left, control}, {Qt::Key_Left, control | shift}})(f);
                  keys({{Qt::Key_Right, control}})(f);
              })},
        {"Ctrl+Left over an object replacement character",
         from(7,
              [&](QLineEdit* f) {
                  QTest::sendKeyEvent(QTest::Click, f, Qt::Key_unknown, u"x\uFFFCy"_qs, {});
                  keys({{Qt::Key_Left, control}})(f);
              })},
        {"Ctrl+Delete before punctuation", from(5, keys({{Qt::Key_Delete, control}}))},
        {"Ctrl+Backspace with a selection",
         from(12, keys({{Qt::Key_Right, control | shift}, {Qt::Key_Backspace, control}}))},
        {"Ctrl+Delete with a selection",
         from(14, keys({{Qt::Key_Left, shift}, {Qt::Key_Left, shift}, {Qt::Key_Delete, control}}))},
        {"a cut, then a paste at the end",
         from(0,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}})(f);
                  press(f, QKeySequence::Cut);
                  keys({{Qt::Key_End, none}})(f);
                  press(f, QKeySequence::Paste);
              })},
        {"a copy pasted over a selection",
         from(1,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Right, control | shift}})(f);
                  press(f, QKeySequence::Copy);
                  keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}})(f);
                  press(f, QKeySequence::Paste);
              })},
        {"Right after a selection, then typing", from(3, keys({{Qt::Key_Right, shift},
                                                               {Qt::Key_Right, shift},
                                                               {Qt::Key_Right, none},
                                                               {Qt::Key_Y, none}}))},
        {"typing at either end",
         keys({{Qt::Key_End, none}, {Qt::Key_Z, none}, {Qt::Key_Home, none}, {Qt::Key_Q, none}})},
        {"undo of typing", from(7,
                                [](QLineEdit* f) {
                                    QTest::keyClicks(f, "abc");
                                    press(f, QKeySequence::Undo);
                                })},
        {"undo of typing and backspaces, one group at a time",
         from(7,
              [&](QLineEdit* f) {
                  QTest::keyClicks(f, "ab");
                  keys({{Qt::Key_Backspace, none}, {Qt::Key_Backspace, none}})(f);
                  QTest::keyClicks(f, "c");
                  press(f, QKeySequence::Undo);
                  press(f, QKeySequence::Undo);
              })},
        {"undo of a selection typed over",
         from(4,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}})(f);
                  QTest::keyClicks(f, "xy");
                  press(f, QKeySequence::Undo);
              })},
        // The change is found by comparing the texts: the character typed is the one the
        // selection ended with.
        {"undo of typing over a selection that ended with the character typed",
         from(5,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}})(f);
                  QTest::keyClicks(f, "0x");
                  press(f, QKeySequence::Undo);
              })},
        {"undo of typing where a selection was deleted, at once",
         from(4,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Right, shift},
                        {Qt::Key_Right, shift},
                        {Qt::Key_Right, shift},
                        {Qt::Key_Delete, none}})(f);
                  QTest::keyClicks(f, "xy");
                  press(f, QKeySequence::Undo);
              })},
        {"undo of a backspace after a cut, at once",
         from(6,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Left, shift}, {Qt::Key_Left, shift}})(f);
                  press(f, QKeySequence::Cut);
                  keys({{Qt::Key_Backspace, none}})(f);
                  press(f, QKeySequence::Undo);
              })},
        {"undo of typing after Ctrl+Backspace, at once",
         from(8,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Backspace, control}})(f);
                  QTest::keyClicks(f, "7");
                  press(f, QKeySequence::Undo);
              })},
        {"undo of a selection pasted over itself",
         from(2,
              [&](QLineEdit* f) {
                  keys({{Qt::Key_Right, shift}, {Qt::Key_Right, shift}})(f);
                  press(f, QKeySequence::Copy);
                  press(f, QKeySequence::Paste);
                  press(f, QKeySequence::Undo);
              })},
        {"undo of Ctrl+Backspace", from(8,
                                        [&](QLineEdit* f) {
                                            keys({{Qt::Key_Backspace, control}})(f);
                                            press(f, QKeySequence::Undo);
                                        })},
        {"undo and redo of a paste that doubles the text",
         [&](QLineEdit* f) {
             press(f, QKeySequence::SelectAll);
             press(f, QKeySequence::Copy);
             keys({{Qt::Key_End, none}})(f);
             press(f, QKeySequence::Paste);
             press(f, QKeySequence::Undo);
             press(f, QKeySequence::Redo);
         }},
        {"typing past the longest text",
         [](QLineEdit* f) {
             f->setMaxLength(static_cast<int>(f->text().size()) + 2);
             QTest::keyClicks(f, "abcd");
         }},
        {"undo of everything deleted",
         [&](QLineEdit* f) {
             press(f, QKeySequence::SelectAll);
             keys({{Qt::Key_Delete, none}, {Qt::Key_A, none}})(f);
             press(f, QKeySequence::Undo);
             press(f, QKeySequence::Undo);
         }},
    };
    for (const QString& text : {kWords, QString("12.5 -0,75 word 1e3")}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(text.size());
            for (QLineEdit* field : {static_cast<QLineEdit*>(own), qt}) {
                field->setMaxLength(INT_MAX);
            }
            setAnyText(text);
            Line after[2];
            for (int i = 0; i < 2; ++i) {
                QLineEdit* field = i == 0 ? own : qt;
                field->setFocus();
                c.gesture(field);
                after[i] = line(field);
            }
            EXPECT_NE(after[1], (Line{text, 0, -1, 0})) << "the gesture does something";
            EXPECT_EQ(after[0], after[1]);
        }
    }
}

// The field edits a long text without handing it to Qt's field, which would lay it all out
// again; a text that fits again is Qt's once more, and the history goes on across both.
TEST_F(LongField, HoldsALongTextItEditsAndHandsBackOneThatFits) {
    setText(kWords);
    QLineEdit* underneath = own;
    own->setFocus();
    own->setCursorPosition(4);
    QTest::keyClick(own, Qt::Key_X);
    EXPECT_EQ(own->text(), QString(kWords).insert(4, "x"));
    EXPECT_EQ(underneath->text(), "") << "Qt's field keeps nothing under the text";

    press(own, QKeySequence::SelectAll);
    QTest::keyClicks(own, "0.5");
    EXPECT_EQ(underneath->text(), "0.5");
    EXPECT_EQ(underneath->cursorPosition(), 3);
    press(own, QKeySequence::Undo);
    EXPECT_EQ(own->text(), QString(kWords).insert(4, "x"));
    EXPECT_EQ(own->selectionLength(), own->text().size()) << "the selection typed over";
    press(own, QKeySequence::Undo);
    EXPECT_EQ(own->text(), kWords);
    EXPECT_EQ(own->cursorPosition(), 4);
    EXPECT_FALSE(own->isUndoAvailable());

    // A text set by the program has no history.
    QTest::keyClick(own, Qt::Key_Y);
    own->setText("1");
    EXPECT_FALSE(own->isUndoAvailable());
    EXPECT_EQ(underneath->text(), "1");
}

// A text held while it does not fit goes back to Qt's field once the field is wide enough
// for it: Qt's field then shows it and takes the keys.
TEST_F(LongField, HandsBackAHeldTextThatFitsOnceTheFieldIsWider) {
    setText(kWords);
    Line after[2];
    QImage pictures[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = i == 0 ? own : qt;
        field->setFocus();
        // An edit first, so that the layer's field holds the text; what is left does not fit.
        field->setCursorPosition(60);
        QTest::keyClick(field, Qt::Key_X);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        field->repaint();
        field->resize(600, field->height());
        field->repaint();
        QTest::keyClick(field, Qt::Key_Z);
        field->repaint();
        after[i] = line(field);
        pictures[i] = picture(field);
    }
    EXPECT_EQ(after[1].text, kWords.left(60) + "z");
    EXPECT_EQ(after[0], after[1]);
    QLineEdit* underneath = own;
    EXPECT_EQ(underneath->text(), own->text());
    EXPECT_EQ(pictures[0], pictures[1]);
}

// The program may set a text with tabs where the field held one without; whether the text
// has tabs is then its own, not the held text's.
TEST_F(LongField, LooksAsQtsOwnFieldSetToTheTextItHadBeforeAnEdit) {
    const QString tabs = QString("12.5\t-0,75 word ").repeated(1500);
    setText(tabs);
    QGuiApplication::clipboard()->setText(kWords);
    own->setFocus();
    press(own, QKeySequence::SelectAll);
    press(own, QKeySequence::Paste);
    ASSERT_EQ(own->text(), kWords);
    setText(tabs);
    QImage scrolled[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = i == 0 ? own : qt;
        field->setFocus();
        field->setCursorPosition(static_cast<int>(tabs.size()) / 2 + 7);
        field->repaint();
        scrolled[i] = picture(field);
    }
    EXPECT_EQ(scrolled[0], scrolled[1]);
}

// A longest text set anew cuts the text as if it were set again, with no history to undo,
// as in Qt's field; the text the field holds is cut, not the one Qt's field keeps under it.
TEST_F(LongField, CutsAHeldTextToANewLongestText) {
    setText(kWords);
    Line after[2];
    bool undoable[2];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = i == 0 ? own : qt;
        field->setFocus();
        field->setCursorPosition(4);
        // An edit first, so that the layer's field holds the text.
        QTest::keyClick(field, Qt::Key_X);
        if (i == 0) {
            own->setMaxLength(10);
        } else {
            qt->setMaxLength(10);
        }
        after[i] = line(field);
        undoable[i] = i == 0 ? own->isUndoAvailable() : qt->isUndoAvailable();
    }
    EXPECT_EQ(after[1].text, QString(kWords).insert(4, "x").left(10));
    EXPECT_EQ(after[0], after[1]);
    EXPECT_EQ(undoable[0], undoable[1]);
}

// Qt's field, given a word deletion backwards that no standard key names, selects back to
// the word's start and deletes forwards all the same: at the start of the text it takes the
// character after the cursor. The field takes nothing there.
TEST_F(LongField, DeletesNothingBackwardsAtTheStart) {
    setText(kWords);
    own->setFocus();
    QTest::keyClick(own, Qt::Key_X);
    QTest::keyClick(own, Qt::Key_Home);
    QTest::keyClick(own, Qt::Key_Backspace, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(own->text(), u"x"_qs + kWords);
    EXPECT_EQ(own->cursorPosition(), 0);
}

// Short texts are Qt's field's to edit, and become long by a paste; the history is one.
TEST_F(LongField, UndoesAsQtsOwnFieldAcrossShortAndLongTexts) {
    QGuiApplication::clipboard()->setText(kWords);
    Line steps[2][4];
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = i == 0 ? own : qt;
        if (i == 0) {
            own->setText({});
        } else {
            qt->setText({});
        }
        field->setFocus();
        QTest::keyClicks(field, "0.5");
        press(field, QKeySequence::Paste);
        steps[i][0] = line(field);
        QTest::keyClicks(field, "7");
        press(field, QKeySequence::Undo);
        steps[i][1] = line(field);
        press(field, QKeySequence::Undo);
        steps[i][2] = line(field);
        press(field, QKeySequence::Undo);
        steps[i][3] = line(field);
    }
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(steps[0][step], steps[1][step]) << "step " << step;
    }
    EXPECT_EQ(steps[1][3].text, "");
}

// Qt's menu, in the user's language, with what its items do on the text the field holds.
TEST_F(LongField, ItsMenuEditsALongText) {
    setText(kWords);
    own->setFocus();
    own->setCursorPosition(2);
    QTest::keyClick(own, Qt::Key_Delete);
    const QString edited = QString(kWords).remove(2, 1);
    // Each item is known by its text, in the language Qt's field is shown in.
    const auto trigger = [this](const char* name) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at(50), own->mapToGlobal(at(50)));
        QApplication::sendEvent(own, &event);
        QMenu* menu = own->findChild<QMenu*>("qt_edit_menu");
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto found = std::find_if(actions.cbegin(), actions.cend(), [name](QAction* a) {
            return a->text().split('\t').front() == QLineEdit::tr(name);
        });
        ASSERT_NE(found, actions.cend()) << name;
        ASSERT_TRUE((*found)->isEnabled()) << name;
        (*found)->trigger();
        menu->close();
        delete menu;
    };
    trigger("&Undo");
    EXPECT_EQ(own->text(), kWords);
    trigger("&Redo");
    EXPECT_EQ(own->text(), edited);
    own->setSelection(0, 4);
    trigger("Cu&t");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), edited.left(4));
    EXPECT_EQ(own->text(), edited.mid(4));
    trigger("&Paste");
    EXPECT_EQ(own->text(), edited);
    own->setSelection(4, 2);
    trigger("&Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), edited.mid(4, 2));
    trigger("Delete");
    EXPECT_EQ(own->text(), QString(edited).remove(4, 2));
    trigger("Select All");
    EXPECT_EQ(own->selectionLength(), own->text().size());
}

// Qt's field reports the editing finished as the focus leaves it after its text has changed;
// the changes of a text the layer's field holds count as Qt's do.
TEST_F(LongField, ReportsTheEditingFinishedAsQtsOwnField) {
    const struct {
        const char* what;
        QString text;
        std::function<void(QLineEdit*)> gesture;
    } cases[] = {
        {"no edit", kWords, [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Right); }},
        {"typing in a long text", kWords, [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_X); }},
        {"a paste into a short text", "0.5", [](QLineEdit* f) { press(f, QKeySequence::Paste); }},
        {"an undo in a short text", "0.5",
         [](QLineEdit* f) {
             QTest::keyClick(f, Qt::Key_X);
             QTest::keyClick(f, Qt::Key_Tab, Qt::ShiftModifier);
             f->setFocus();
             press(f, QKeySequence::Undo);
         }},
    };
    QGuiApplication::clipboard()->setText("7");
    for (const auto& c : cases) {
        setAnyText(c.text);
        int reported[2] = {};
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            QLineEdit* other = i == 0 ? qt : own;
            // The text set is an edit to Qt's field too: its report goes first.
            field->setFocus();
            other->setFocus();
            field->setFocus();
            const QMetaObject::Connection connection = QObject::connect(
                field, &QLineEdit::editingFinished, [&reported, i] { ++reported[i]; });
            c.gesture(field);
            reported[i] = 0;
            other->setFocus();
            QObject::disconnect(connection);
        }
        EXPECT_EQ(reported[0], reported[1]) << c.what;
    }
}

// An input method places its window by the cursor: it is told as the cursor moves and as
// the text changes, as by Qt's field.
TEST_F(LongField, TellsTheInputMethodWhereTheCursorGoes) {
    const struct {
        const char* what;
        std::function<void(QLineEdit*)> gesture;
    } cases[] = {
        {"Right", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_Right); }},
        {"typing", [](QLineEdit* f) { QTest::keyClick(f, Qt::Key_X); }},
    };
    for (const auto& c : cases) {
        setText(kWords);
        int told[2] = {};
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            field->setFocus();
            field->setCursorPosition(3);
            // An edit first, so that the layer's field holds the text.
            QTest::keyClick(field, Qt::Key_A);
            const QMetaObject::Connection connection =
                QObject::connect(QGuiApplication::inputMethod(),
                                 &QInputMethod::cursorRectangleChanged, [&told, i] { ++told[i]; });
            c.gesture(field);
            QObject::disconnect(connection);
        }
        EXPECT_GT(told[1], 0) << c.what << ": Qt's field";
        EXPECT_GT(told[0], 0) << c.what;
    }
}

// An input method's text goes in as on Qt's field, in place of what the event replaces.
TEST_F(LongField, TakesWhatAnInputMethodCommitsAsQtsOwnField) {
    const struct {
        const char* what;
        QString commit;
        int replacementStart;
        int replacementLength;
        // How many characters the field's longest text leaves room for after the edit.
        int room;
    } cases[] = {
        {"at the cursor", "xyz", 0, 0, INT_MAX},
        {"in place of the character before", "\u00E9", -1, 1, INT_MAX},
        {"past the longest text", "xyz", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (QLineEdit* field : {static_cast<QLineEdit*>(own), qt}) {
            field->setMaxLength(INT_MAX);
        }
        setText(kWords);
        Line after[2];
        for (int i = 0; i < 2; ++i) {
            QLineEdit* field = i == 0 ? own : qt;
            if (c.room != INT_MAX) {
                field->setMaxLength(static_cast<int>(kWords.size()) + 1 + c.room);
            }
            field->setFocus();
            field->setCursorPosition(3);
            // An edit first, so that the layer's field holds the text.
            QTest::keyClick(field, Qt::Key_A);
            QInputMethodEvent event;
            event.setCommitString(c.commit, c.replacementStart, c.replacementLength);
            QApplication::sendEvent(field, &event);
            after[i] = line(field);
        }
        EXPECT_EQ(after[0], after[1]);
    }
}

// A screen reader sets texts with no event to the field: once one is active, a field keeps
// the first line of what it sets, whether it was made before or after.
TEST(FirstLineFilter, HoldsForTextsAnAssistiveTechnologySets) {
    QWidget window;
    vcl::LineEdit before(&window);
    QAccessible::setActive(true);
    vcl::LineEdit after(&window);
    for (vcl::LineEdit* field : {&before, &after}) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
        ASSERT_NE(accessible, nullptr);
        ASSERT_NE(accessible->editableTextInterface(), nullptr);
        accessible->editableTextInterface()->insertText(0, "7\n8");
        EXPECT_EQ(field->text(), "7") << (field == &before ? "made before" : "made after");
    }
    QAccessible::setActive(false);
}

}  // namespace
