// The main window on Qt, headless: its widgets, focus, keys, screen readers, the boxes,
// fonts and the locale. What names no toolkit is tested in FrontTest.cpp.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "MainUnit/MainUnit.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Texts.h"
#include "platform/vcl/DialogText.h"
#include "platform/vcl/Geometry.h"
#include "platform/vcl/qt/DialogBox.h"
#include "platform/vcl/qt/FormFont.h"
#include "platform/vcl/qt/FormWindow.h"
#include "platform/vcl/qt/IconImage.h"
#include "platform/vcl/qt/QtControls.h"
#include "platform/vcl/qt/QtTextLines.h"
#include "platform/vcl/qt/QtTranslations.h"
#include "platform/vcl/qt/UserLocale.h"
#include "solvers/BuiltInSystems.h"
#include "solvers/Solvers.h"
#include "tests/Figures.h"
#include "tests/MainWindowTest.h"
#include "tests/fake/FakeToolkit.h"

namespace {

using tests::application;
using tests::MainWindow;
using tests::separator;

using fake::Shown;

// Environment variables set, or unset where the value is nullptr, for as long as this
// lives; what they were comes back however the test ends.
class ScopedVariables {
public:
    ScopedVariables(std::initializer_list<std::pair<const char*, const char*>> values) {
        for (const auto& [name, value] : values) {
            saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
            value ? qputenv(name, value) : qunsetenv(name);
        }
    }
    ~ScopedVariables() {
        for (const Saved& s : saved_) {
            s.set ? qputenv(s.name, s.value) : qunsetenv(s.name);
        }
    }
    ScopedVariables(const ScopedVariables&) = delete;
    ScopedVariables& operator=(const ScopedVariables&) = delete;

private:
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved_;
};

TEST_P(MainWindow, ControlsStandWhereDesigned) {
    const vcl::FormDefinition definition = Form1Definition(system());
    ASSERT_EQ(form->Scale(), 1.0) << "the font measures another text height";
    for (const vcl::ControlDefinition& c : definition.controls) {
        const QWidget* w = vcl::qt::QtWindow::Of(form->Window())
                               ->findChild<QWidget*>(QString::fromStdString(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->pos(), QPoint(c.left, c.top)) << c.name;
        if (c.type != vcl::ControlClass::Label) {
            EXPECT_EQ(w->size(), QSize(c.width, c.height)) << c.name;
        } else {
            // Whatever font stands in, a text fits the width it was designed with.
            EXPECT_LE(w->width(), c.width) << c.name;
        }
    }
    // Labels size themselves to their text: a result label widens when it is written.
    const int before = vcl::qt::WidgetOf(*form->lblX1)->width();
    form->Button1->Click();
    EXPECT_GT(vcl::qt::WidgetOf(*form->lblX1)->width(), before);
}

TEST_P(MainWindow, TabOrderStartsAtButton1) {
    form->Show();
    QApplication::setActiveWindow(vcl::qt::QtWindow::Of(form->Window()));
    ASSERT_TRUE(QTest::qWaitForWindowActive(vcl::qt::QtWindow::Of(form->Window())));
    const std::vector<vcl::TControl*> order{form->Button1, form->Button2, form->Edit1,
                                            form->Button3, form->Edit2,   form->Edit3,
                                            form->Button1};
    EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(*form->Button1));
    for (std::size_t i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), vcl::qt::WidgetOf(*order[i])) << order[i]->Name();
    }
    // Entered by keyboard, an edit field has its whole text selected.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto* edit1 = static_cast<QLineEdit*>(vcl::qt::WidgetOf(*form->Edit1));
    ASSERT_EQ(QApplication::focusWidget(), edit1);
    EXPECT_EQ(edit1->selectedText(), "0.5");
}

TEST_P(MainWindow, ScreenReadersNameEachFieldByItsPrompt) {
    const std::pair<vcl::TEdit*, vcl::TLabel*> prompts[] = {
        {form->Edit1, form->Label6}, {form->Edit2, form->Label7}, {form->Edit3, form->Label8}};
    for (const auto& [edit, label] : prompts) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(vcl::qt::WidgetOf(*edit));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name).toStdString(), label->Caption());
    }
    form->Button1->Click();
    QAccessibleInterface* result =
        QAccessible::queryAccessibleInterface(vcl::qt::WidgetOf(*form->lblX2));
    EXPECT_EQ(result->text(QAccessible::Name).toStdString(), results()[1]);
}

// Native single-line fields keep the first line of a paste; one that starts with a line
// break inserts nothing. The command then quotes what the field shows.
TEST_P(MainWindow, PastedLineBreaksKeepOnlyTheFirstLine) {
    auto* edit1 = static_cast<QLineEdit*>(vcl::qt::WidgetOf(*form->Edit1));
    const std::pair<QString, std::string> cases[] = {{"0.01\n", "0.01"},
                                                     {"0.01\r\n0.02", "0.01"},
                                                     {"\n0.01", ""},
                                                     {u"0.01\u20280.02"_qs, "0.01"},
                                                     {u"0.01\u20290.02"_qs, "0.01"},
                                                     {u"0.01\u00850.02"_qs, "0.01"},
                                                     {"0.01\r", "0.01"},
                                                     {"0.01", "0.01"}};
    for (const auto& [pasted, kept] : cases) {
        edit1->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit1, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(form->Edit1->Text(), kept) << pasted.toStdString();
    }
    // Into the middle of a text: the rest of the field stays.
    form->Edit1->setText("0.5");
    edit1->setCursorPosition(1);
    QGuiApplication::clipboard()->setText("7\n8");
    QTest::keyClick(edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Edit1->Text(), "07.5");
    // Set by the program too; the precision is then a number.
    form->Edit1->setText("0.01\n");
    EXPECT_EQ(form->Edit1->Text(), "0.01");
    shown.clear();
    form->Button2->Click();
    EXPECT_TRUE(
        std::none_of(shown.begin(), shown.end(), [](const Shown& s) { return s.kind == "error"; }));
}

// A long text keeps the rule and its undo as a short one does: a line break typed from
// the keyboard goes, and what is deleted afterwards comes back.
TEST_P(MainWindow, ALongTextKeepsTheFirstLineRuleAndItsUndo) {
    auto* edit1 = static_cast<QLineEdit*>(vcl::qt::WidgetOf(*form->Edit1));
    for (const int length : {16, 25000}) {
        const std::string text(static_cast<std::size_t>(length), 'a');
        form->Edit1->setText(text);
        edit1->setCursorPosition(3);
        QTest::keyClick(edit1, Qt::Key_X);
        QKeyEvent lineSeparator(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x2028)));
        QApplication::sendEvent(edit1, &lineSeparator);
        const std::string typed = "aaax" + text.substr(3);
        EXPECT_EQ(form->Edit1->Text(), typed) << length;
        edit1->setSelection(12, length);
        QTest::keyClick(edit1, Qt::Key_Delete);
        EXPECT_EQ(form->Edit1->Text(), "aaaxaaaaaaaa") << length;
        edit1->undo();
        EXPECT_EQ(form->Edit1->Text(), typed) << length;
    }
}

// The memory the process holds, from the kernel's count of its resident pages.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Qt keeps one record for each character an edit inserts or removes, and never gives that
// memory back: each round of a huge text pasted and deleted held more of it, and a Ctrl+Z
// after them took long. An edit of more than Qt's own field holds stays out of the undo
// history, so that clearing the field gives the memory back.
TEST_P(MainWindow, RoundsOfAHugePasteGiveTheirMemoryBack) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#elif defined(TETROLIN_UNDER_EMULATOR)
    GTEST_SKIP() << "the emulator's memory is not the program's, and its pace is a minute's";
#endif
    if (!isA()) {
        GTEST_SKIP() << "one build's field is enough";
    }
    auto* edit1 = static_cast<QLineEdit*>(vcl::qt::WidgetOf(*form->Edit1));
    form->Show();
    edit1->setFocus();
    edit1->setText("");
    const QString text = QString::fromStdString(std::string(10'000'000, '7'));
    QGuiApplication::clipboard()->setText(text);
    const std::size_t textBytes = static_cast<std::size_t>(text.size()) * sizeof(QChar);
    const std::size_t before = ResidentBytes();
    for (int round = 1; round <= 4; ++round) {
        QTest::keyClick(edit1, Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(edit1->text().size(), text.size()) << round;
        QTest::keyClick(edit1, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit1, Qt::Key_Delete);
        ASSERT_TRUE(edit1->text().isEmpty()) << round;
        const std::size_t now = ResidentBytes();
        EXPECT_LE(now, before + textBytes)
            << "round " << round << " holds " << (now - std::min(now, before)) / 1'000'000
            << " MB more than before the first";
    }
    // The window still answers Ctrl+Z, and a key after it.
    QTest::keyClick(edit1, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(edit1, Qt::Key_End);
    QTest::keyClick(edit1, Qt::Key_5);
    EXPECT_TRUE(edit1->text().endsWith(u'5'));
    EXPECT_LE(edit1->text().size(), text.size() + 1);
}

// An edit too large for the undo history does what Qt's own would: the text around it
// stays, the cursor ends after it, a cut fills the clipboard, and a key typed over a large
// selection replaces it; only its undo is gone.
TEST_P(MainWindow, LargeEditsLeaveTheTextAsQtsOwnEditsDo) {
    auto* edit1 = static_cast<QLineEdit*>(vcl::qt::WidgetOf(*form->Edit1));
    const QString large(40000, u'7');
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        return [=] { QTest::keyClick(edit1, k, m); };
    };
    const auto menu = [&](const QString& name) {
        return [=] {
            QContextMenuEvent event(QContextMenuEvent::Keyboard, {2, 2},
                                    edit1->mapToGlobal(QPoint(2, 2)));
            QApplication::sendEvent(edit1, &event);
            QMenu* shown = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* m = qobject_cast<QMenu*>(top); m && m->isVisible()) {
                    shown = m;
                }
            }
            ASSERT_NE(shown, nullptr);
            for (QAction* action : shown->actions()) {
                if (action->text().section(u'\t', 0, 0) == name) {
                    action->trigger();
                }
            }
            shown->close();
        };
    };
    const auto commit = [&](const QString& text) {
        return [=] {
            QInputMethodEvent event;
            event.setCommitString(text);
            QApplication::sendEvent(edit1, &event);
        };
    };
    const auto drop = [&](const QString& text) {
        return [=] {
            QMimeData data;
            data.setText(text);
            const QPointF at(edit1->width() - 2, edit1->height() / 2);
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(edit1, &enter);
            QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit1, &event);
        };
    };
    struct Case {
        const char* what;
        QString text, clipboard;
        int start, length;  // the selection, or the cursor where length is 0
        std::function<void()> edit;
        QString kept, copied;
        int cursor;
    };
    const Case cases[] = {
        {"paste into the middle", "0.5", large + "\n8", 1, 0, key(Qt::Key_V, Qt::ControlModifier),
         "0" + large + ".5", large + "\n8", 1 + 40000},
        {"paste over a large selection", "1" + large + "2", "0.5", 1, 40000,
         key(Qt::Key_V, Qt::ControlModifier), "10.52", "0.5", 4},
        {"paste from the menu", "0.5", large, 3, 0, menu(QLineEdit::tr("&Paste")), "0.5" + large,
         large, 3 + 40000},
        {"cut", "1" + large + "2", "", 1, 40000, key(Qt::Key_X, Qt::ControlModifier), "12", large,
         1},
        {"cut from the menu", "1" + large + "2", "", 1, 40000, menu(QLineEdit::tr("Cu&t")), "12",
         large, 1},
        {"delete from the menu", "1" + large + "2", "", 1, 40000, menu(QLineEdit::tr("Delete")),
         "12", "", 1},
        {"backspace", "1" + large + "2", "", 1, 40000, key(Qt::Key_Backspace), "12", "", 1},
        {"a key typed over it", "1" + large + "2", "", 1, 40000, key(Qt::Key_5), "152", "", 2},
        {"committed by an input method", "0.5", "", 1, 0, commit(large + "\n8"), "0" + large + ".5",
         "", 1 + 40000},
        {"committed over it", "1" + large + "2", "", 1, 40000, commit("7"), "172", "", 2},
        {"dropped at the end", "0.5", "", 0, 0, drop(large + "\n8"), "0.5" + large, "", 3 + 40000},
    };
    for (const Case& c : cases) {
        form->Edit1->setText(c.text.toStdString());
        QGuiApplication::clipboard()->setText(c.clipboard);
        c.length ? edit1->setSelection(c.start, c.length) : edit1->setCursorPosition(c.start);
        c.edit();
        EXPECT_EQ(edit1->text(), c.kept) << c.what;
        EXPECT_EQ(edit1->cursorPosition(), c.cursor) << c.what;
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.copied.isEmpty() ? c.clipboard : c.copied)
            << c.what;
    }
}

// Dropped on a field that has never had the focus, text keeps its first line as well.
TEST_P(MainWindow, TextDroppedOnAnUnfocusedFieldKeepsOnlyItsFirstLine) {
    auto* edit3 = static_cast<QLineEdit*>(vcl::qt::WidgetOf(*form->Edit3));
    ASSERT_FALSE(edit3->hasFocus());
    QMimeData data;
    data.setText("7\n8");
    const QPointF at(edit3->width() - 2, edit3->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit3, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(edit3, &drop);
    EXPECT_EQ(form->Edit3->Text(), "10007");
}

TEST_P(MainWindow, EnterPressesTheFocusedButtonOnly) {
    const std::pair<Qt::Key, Qt::KeyboardModifiers> enters[] = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : enters) {
        form->lblX1->setCaption("lblX1");
        QTest::keyClick(vcl::qt::WidgetOf(*form->Button1), key, modifiers);
        EXPECT_EQ(results(), figures::Shown(isA(), '.', "gauss")) << key;
    }
    // In an edit field Enter presses nothing: no button is the default.
    for (vcl::TEdit* edit : {form->Edit1, form->Edit2, form->Edit3}) {
        form->lblX1->setCaption("lblX1");
        shown.clear();
        QTest::keyClick(vcl::qt::WidgetOf(*edit), Qt::Key_Return);
        EXPECT_EQ(form->lblX1->Caption(), "lblX1") << edit->Name();
        EXPECT_TRUE(shown.empty()) << edit->Name();
    }
}

// A held Enter repeats its key press; the button is pressed once, by the first. A key's
// repeat presses nothing: one that Qt marks, and one that it does not, which the X server
// sends as a release and a press of the same time.
TEST_P(MainWindow, AHeldEnterPressesTheButtonOnce) {
    QWidget* button = vcl::qt::WidgetOf(*form->Button1);
    const auto send = [&](QEvent::Type type, bool autoRepeat, unsigned long time) {
        QKeyEvent event(type, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), autoRepeat);
        event.setTimestamp(time);
        QApplication::sendEvent(button, &event);
    };
    const struct {
        const char* what;
        std::vector<std::pair<QEvent::Type, bool>> events;  // each 1 ms after the last
        unsigned long sameTimeAs;  // the index of the event the last one shares its time with
        bool presses;
    } cases[] = {
        {"a repeat Qt marks", {{QEvent::KeyPress, true}}, 0, false},
        {"a repeat it does not",
         {{QEvent::KeyRelease, false}, {QEvent::KeyPress, false}},
         0,
         false},
        {"a new press", {{QEvent::KeyRelease, false}, {QEvent::KeyPress, false}}, 1, true},
    };
    unsigned long time = 1000;
    for (const auto& c : cases) {
        form->lblX1->setCaption("lblX1");
        const unsigned long start = time;
        for (std::size_t i = 0; i < c.events.size(); ++i) {
            const bool last = i + 1 == c.events.size();
            send(c.events[i].first, c.events[i].second, last ? start + c.sameTimeAs : time);
            ++time;
        }
        EXPECT_EQ(form->lblX1->Caption() != "lblX1", c.presses) << c.what;
    }
    EXPECT_EQ(results(), figures::Shown(isA(), '.', "gauss"));
}

TEST_P(MainWindow, ScreenReadersAnnounceAFrameNamedByItsCaption) {
    QAccessibleInterface* window =
        QAccessible::queryAccessibleInterface(vcl::qt::QtWindow::Of(form->Window()));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Form1");
}

// A screen reader meets the controls as the window reads, top to bottom and then left to
// right, whatever order the form made them in; the fields and buttons then come in the tab
// order.
TEST_P(MainWindow, ScreenReadersMeetTheControlsInTheWindowsReadingOrder) {
    std::vector<vcl::ControlDefinition> controls = Form1Definition(system()).controls;
    std::stable_sort(controls.begin(), controls.end(), [](const auto& a, const auto& b) {
        return std::pair(a.top, a.left) < std::pair(b.top, b.left);
    });
    std::vector<std::string> expected;
    for (const vcl::ControlDefinition& c : controls) {
        expected.push_back(c.name);
    }

    QAccessibleInterface* frame =
        QAccessible::queryAccessibleInterface(vcl::qt::QtWindow::Of(form->Window()));
    ASSERT_NE(frame, nullptr);
    std::vector<std::string> read;
    std::vector<std::string> focusable;
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        ASSERT_NE(child, nullptr) << i;
        EXPECT_EQ(frame->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), frame);
        read.push_back(child->object()->objectName().toStdString());
        if (child->state().focusable) {
            focusable.push_back(read.back());
        }
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(focusable, (std::vector<std::string>{"Button1", "Button2", "Edit1", "Button3",
                                                   "Edit2", "Edit3"}));
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, MainWindow,
                         testing::Values(&solvers::systemA(), &solvers::systemB()),
                         [](const auto& info) {
                             return info.param == &solvers::systemA() ? "SystemA" : "SystemB";
                         });

std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

// The window icon: RGBA bytes of a square, row after row; any other count is no image.
TEST(SquareRgbaImage, TakesTheBytesAsRowsOfASquare) {
    QByteArray pixels;
    for (int i = 0; i < 9; ++i) {
        pixels.append(static_cast<char>(i * 20)).append('\x10').append('\x80').append('\xFF');
    }
    pixels[4 * 5 + 3] = '\x00';  // the middle row ends in a transparent pixel
    const QImage image = vcl::qt::SquareRgbaImage(pixels);
    ASSERT_EQ(image.size(), QSize(3, 3));
    EXPECT_EQ(image.pixelColor(1, 0), QColor(20, 16, 128, 255));
    EXPECT_EQ(image.pixelColor(0, 2), QColor(120, 16, 128, 255));
    EXPECT_EQ(image.pixelColor(2, 1).alpha(), 0);
    // The image keeps its own pixels: the bytes here are a temporary's.
    const QImage kept = vcl::qt::SquareRgbaImage(QByteArray(4, '\x40'));
    EXPECT_EQ(kept.pixelColor(0, 0), QColor(64, 64, 64, 64));
    for (const qsizetype size : {0, 4, 35, 37, 4 * 8}) {
        const QImage none = vcl::qt::SquareRgbaImage(QByteArray(size, '\xFF'));
        EXPECT_EQ(none.isNull(), size != 4) << size;
    }
}

// Long texts wrap, inside words too; what does not fit loses its middle to one "…",
// and its start and end stay. No line is wider than asked.
TEST(DialogText, WrapsInsideWordsAndElidesTheMiddle) {
    const QFont font = QApplication::font("QMessageBox");
    const QFontMetrics metrics(font);
    const vcl::qt::QtTextLines lines300(font, 300);
    struct Shown16 {
        QString shown, spoken;
    };
    const QString tail = "' is not a valid floating point value.";
    const struct {
        const char* what;
        QString text;
        bool elided;
    } cases[] = {
        {"short", "Floating point overflow.", false},
        {"with its own line break", "first\nsecond", false},
        {"150 letters", "'" + QString(150, 'a') + tail, false},
        {"5000 ones", "'" + QString::fromStdString(repeated("1 ", 5000)) + tail, true},
        {"a million letters", "'" + QString(1000000, 'a') + tail, true},
    };
    for (const auto& c : cases) {
        const vcl::DialogText laidOut =
            vcl::LayOutDialogText(c.text.toStdU16String(), lines300, 12);
        const Shown16 shown{QString::fromStdU16String(laidOut.shown),
                            QString::fromStdU16String(laidOut.spoken)};
        const QStringList lines = shown.shown.split('\n');
        EXPECT_LE(lines.size(), 12) << c.what;
        for (const QString& line : lines) {
            EXPECT_LE(metrics.horizontalAdvance(line), 300) << c.what;
        }
        EXPECT_EQ(shown.spoken.count(QChar(0x2026)), c.elided ? 1 : 0) << c.what;
        if (!c.elided) {
            EXPECT_EQ(shown.spoken, c.text) << c.what;
        } else {
            EXPECT_TRUE(shown.spoken.startsWith(c.text.left(20))) << c.what;
            EXPECT_TRUE(shown.spoken.endsWith(c.text.right(60))) << c.what;
        }
    }
    EXPECT_EQ(vcl::LayOutDialogText(u"first\nsecond", lines300, 12).shown, u"first\nsecond");
    const std::u16string wrapped =
        vcl::LayOutDialogText(("'" + QString(150, 'a') + tail).toStdU16String(), lines300, 12)
            .shown;
    EXPECT_NE(wrapped.find(u'\n'), std::u16string::npos);
}

// Whatever the text, the box fits the screen's available area with its OK button. It lays
// the text out in Qt's own label, which it finds by Qt's name for it: a Qt that names it
// otherwise fails here first.
TEST(DialogBox, StaysInsideTheScreenWithOkVisible) {
    for (const std::string& text :
         {"'" + repeated("1 ", 5000) + "' is not a valid floating point value.",
          "'" + std::string(1000000, '1') + "' is not a valid floating point value."}) {
        vcl::qt::DialogBox box("Tetrolina", text, vcl::qt::DialogBox::Kind::Error);
        ASSERT_NE(box.TextLabel(), nullptr) << "Qt's message box no longer names its label "
                                               "qt_msgbox_label: see DialogBox::TextLabel";
        EXPECT_EQ(box.TextLabel()->text(), box.text());
        box.show();
        const QRect area = box.ScreenArea();
        EXPECT_LE(box.frameGeometry().height(), area.height()) << text.size();
        EXPECT_LE(box.frameGeometry().width(), area.width()) << text.size();
        EXPECT_TRUE(box.rect().contains(box.Ok()->geometry())) << text.size();
        EXPECT_TRUE(box.Ok()->isVisible());
    }
}

// The error box's OK is the message dialog's; the icon is kept out of what screen
// readers read, and the box is announced as an alert.
TEST(DialogBox, TheErrorBoxIsTheMessageDialogWithAnIcon) {
    vcl::qt::DialogBox message("Tetrolina", "Floating point overflow.",
                               vcl::qt::DialogBox::Kind::Message);
    vcl::qt::DialogBox error("Tetrolina", "Floating point overflow.",
                             vcl::qt::DialogBox::Kind::Error);
    EXPECT_EQ(error.Ok()->text(), "OK");
    EXPECT_TRUE(error.Ok()->icon().isNull());
    EXPECT_EQ(error.Ok()->sizeHint(), message.Ok()->sizeHint());
    EXPECT_EQ(error.layout()->contentsMargins(), message.layout()->contentsMargins());
    EXPECT_GT(error.sizeHint().width(), message.sizeHint().width());  // room for the icon

    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&error);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::AlertMessage);
    QStringList children;
    for (int i = 0; i < box->childCount(); ++i) {
        children << box->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(children, QStringList({"Floating point overflow.", "OK"}));
}

// Qt's own box: the error icon in the error box only; one "OK", the default button and
// the one Esc presses.
TEST(DialogBox, OneOkThatEnterAndEscPressAndTheErrorIconInTheErrorBoxOnly) {
    const struct {
        vcl::qt::DialogBox::Kind kind;
        QMessageBox::Icon icon;
    } cases[] = {{vcl::qt::DialogBox::Kind::Message, QMessageBox::NoIcon},
                 {vcl::qt::DialogBox::Kind::Error, QMessageBox::Critical}};
    for (const auto& c : cases) {
        vcl::qt::DialogBox box("Tetrolina", "Floating point overflow.", c.kind);
        EXPECT_EQ(box.icon(), c.icon);
        ASSERT_EQ(box.buttons().size(), 1);
        EXPECT_EQ(box.buttons().front(), box.Ok());
        EXPECT_EQ(box.defaultButton(), box.Ok());
        EXPECT_EQ(box.escapeButton(), box.Ok());
        EXPECT_EQ(box.windowTitle(), "Tetrolina");
    }
}

// A message the box can show whole is its text as it is, with no line break put in: the
// regression of breaking every message at a fixed width. A longer one is broken into
// lines no wider than half the screen.
TEST(DialogBox, AMessageThatFitsIsShownAsItIs) {
    const std::string fits = "При данном количестве итераций заданная точность не достигнута";
    for (const auto kind : {vcl::qt::DialogBox::Kind::Message, vcl::qt::DialogBox::Kind::Error}) {
        const vcl::qt::DialogBox box("Tetrolina", fits, kind);
        EXPECT_EQ(box.text().toStdString(), fits);
    }
    const std::string word = "'" + std::string(300, 'a') + "' is not a valid floating point value.";
    vcl::qt::DialogBox box("Tetrolina", word, vcl::qt::DialogBox::Kind::Error);
    EXPECT_TRUE(box.text().contains('\n')) << box.text().toStdString();
    // Broken at blanks where it can be: the blank at a break is not shown.
    EXPECT_EQ(box.text().remove('\n').remove(' '), QString::fromStdString(word).remove(' '));
    box.show();
    EXPECT_LE(box.width(), box.ScreenArea().width());
}

// The box's lines hold a few words at any scale of the screen, each but the last filled
// to its last word that fits, and the box stays on the screen; what its lines cannot hold
// loses its middle. At four times the pixels per inch a 1024 by 768 screen is
// 256 wide, and the box held four letters a line: ctest runs this there too.
TEST(DialogBox, LinesHoldAFewWordsAtAnyScale) {
    const std::string text =
        "'" + repeated("value ", 42) + "' is not a valid floating point value.";
    vcl::qt::DialogBox box("Tetrolina", text, vcl::qt::DialogBox::Kind::Error);
    box.show();
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    ASSERT_NE(label, nullptr);
    // The lines as the label lays them out in its width; the text has no line break of its
    // own, so each one the box put in ends a line too.
    QStringList lines;
    for (const QString& part : label->text().split('\n')) {
        QTextLayout layout(part, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(label->contentsRect().width());
            lines << part.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
    }
    const std::string shown = lines.join('|').toStdString();
    ASSERT_GE(lines.size(), 2) << shown;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        // Broken at a blank, a line loses at most its last word's width.
        EXPECT_GE(lines[i].size(), vcl::kFewestCharactersPerLine * 2 / 3) << shown;
    }
    const QRect area = box.ScreenArea();
    EXPECT_TRUE(area.contains(box.frameGeometry())) << area.width() << "x" << area.height();
    const QString spoken = label->accessibleName();
    EXPECT_TRUE(spoken.startsWith("'value value")) << spoken.toStdString();
    EXPECT_TRUE(spoken.endsWith("' is not a valid floating point value.")) << spoken.toStdString();
}

// Qt's own texts follow the user's language; the system's words the program shows stay.
TEST(QtTranslations, TheFieldsMenuSpeaksTheUsersLanguage) {
    const auto menuTexts = [] {
        QLineEdit edit("0.5");
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << action->text().split('\t').front();
        }
        return texts;
    };
    {
        const vcl::qt::QtTranslations russian(QLocale(QLocale::Russian, QLocale::Russia));
        const QStringList texts = menuTexts();
        EXPECT_TRUE(texts.contains(u"&Копировать"_qs)) << texts.join(", ").toStdString();
        EXPECT_FALSE(texts.contains("&Copy"));
        const vcl::qt::DialogBox box("Tetrolina", "x", vcl::qt::DialogBox::Kind::Error);
        EXPECT_EQ(box.Ok()->text(), "OK");
    }
    // A right-to-left language leaves the window as designed, left to right.
    const vcl::qt::QtTranslations arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_FALSE(menuTexts().contains("&Copy")) << "no Arabic translation of Qt's texts";
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

// What the front's font rule decides by: whether the face is drawn from bitmaps, none of
// this machine's is, and how many pixel columns a minus sign's ink covers, counted column
// by column, so that two a blank apart have about twice the ink of one, and a blank none.
TEST(QtFontMetrics, TellABitmapFaceAndTheInkOfAMinusSign) {
    const vcl::qt::QtFontMetrics metrics("DejaVu Sans Condensed", -11);
    EXPECT_FALSE(metrics.Bitmap());
    const int normal = metrics.NormalWidth();
    const int minus = metrics.InkWidth("-", normal);
    EXPECT_GE(minus, 2);
    EXPECT_LE(minus, metrics.TextWidth("-", normal));
    EXPECT_NEAR(metrics.InkWidth("- -", normal), 2 * minus, 1);
    EXPECT_EQ(metrics.InkWidth(" ", normal), 0);
    EXPECT_GT(metrics.InkWidth("8", normal), minus);
    EXPECT_LE(metrics.InkWidth("-", 70), minus);
}

// The form's font stands in for the application's only while the controls are made.
TEST(FormDefinition, MakingAFormLeavesTheApplicationsFonts) {
    const QFont font = QGuiApplication::font();
    const QFont message = QApplication::font("QMessageBox");
    const TForm1 form(*application, solvers::systemA());
    EXPECT_EQ(QGuiApplication::font(), font);
    EXPECT_EQ(QApplication::font("QMessageBox"), message);
    EXPECT_NE(vcl::qt::QtWindow::Of(form.Window())->font(), font);
}

// The C library's separator where it has the locale (the test's own, through LOCPATH),
// as the user's other programs show it; Qt's data where it has not. The process's
// global locale, which Qt set, stays as it is.
TEST(Locale, DecimalSeparatorFromTheUsersLocaleIsReadAgainOnAChange) {
    const ScopedVariables restored{{"LC_ALL", nullptr}, {"LOCPATH", nullptr}};
    const std::string global = setlocale(LC_ALL, nullptr);
    std::vector<std::pair<const char*, const char*>> cases = {
        // Not installed for the C library: Qt's data.
        {"ru_RU", ","},
        {"ar_EG", "\u066B"},
        {"fr_CH", ","},
        {"C", "."}};
#ifdef TETROLIN_TEST_LOCALES
    // Only the test's own locales, so that the machine's make no difference.
    qputenv("LOCPATH", TETROLIN_TEST_LOCALES);
    cases.insert(cases.end(), {{"de_DE.UTF-8", ","},
                               {"en_US.UTF-8", "."},
                               {"ru_RU.UTF-8", ","},
                               {"fr_CH.UTF-8", "."},    // Qt's data says ","
                               {"ar_EG.UTF-8", "."}});  // Qt's data says U+066B
#endif
    for (const auto& [locale, decimal] : cases) {
        qputenv("LC_ALL", locale);
        QEvent change(QEvent::LocaleChange);
        QApplication::sendEvent(qApp, &change);
        EXPECT_EQ(application->FormatSettings().decimalSeparator.text(), decimal) << locale;
    }
    EXPECT_EQ(setlocale(LC_ALL, nullptr), global);
    application->setFormatSettings(separator('.'));
}

TEST(Application, TitleLowerCasesAsTheUsersLocaleDoes) {
    EXPECT_EQ(rtl::ApplicationTitle("/opt/ТЕТРОЛИН.EXE", vcl::qt::UserLowerCase), "Тетролин");
    EXPECT_EQ(rtl::ApplicationTitle("/opt/TETROLIN.EXE", vcl::qt::UserLowerCase), "Tetrolin");
    EXPECT_EQ(rtl::ApplicationTitle("/opt/ÄÖÜ", vcl::qt::UserLowerCase), "Äöü");
}

#ifdef TETROLIN_TEST_LOCALES
// Characters follow LC_CTYPE, not the numbers' LC_NUMERIC: Turkish lower-cases "I" to a
// dotless "ı". The C library has no Turkish among the test's own locales, so Qt's rules
// answer.
TEST(Application, TitleLowerCasesAsTheLocaleOfCharactersDoes) {
    const ScopedVariables locale{{"LOCPATH", TETROLIN_TEST_LOCALES},
                                 {"LC_ALL", nullptr},
                                 {"LC_CTYPE", "tr_TR.UTF-8"},
                                 {"LC_NUMERIC", "en_US.UTF-8"}};
    EXPECT_EQ(rtl::ApplicationTitle("/opt/TETROLIN", vcl::qt::UserLowerCase), "Tetrolın");
}
#endif

TEST(Application, TitleComesFromTheProgramFile) {
    EXPECT_EQ(application->Title(), "mainunit_test");  // the first character stays as it is
}

// The GLib main loop, Qt's default on Unix, would cost start-up time and memory for nothing.
TEST(Application, RunsOnQtsOwnEventDispatcher) {
    ASSERT_NE(QAbstractEventDispatcher::instance(), nullptr);
    EXPECT_FALSE(QAbstractEventDispatcher::instance()->inherits("QEventDispatcherGlib"));
}

}  // namespace

int main(int argc, char** argv) {
    // Headless, whatever the environment: gtest_discover_tests runs this binary at build time.
    // The offscreen platform may be given a screen of its own.
    if (!qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_CTYPE"}) {
        qunsetenv(variable);
    }
    qputenv("LANG", "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    vcl::TApplication app(vcl::native::StartToolkit(argv[0]));
    tests::application = &app;
    return RUN_ALL_TESTS();
}
