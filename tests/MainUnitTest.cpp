// The main window, headless: commands, messages, errors, focus, geometry.

#include <gtest/gtest.h>

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "MainUnit/MainUnit.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Texts.h"
#include "platform/vcl/DialogText.h"
#include "platform/vcl/Geometry.h"
#include "platform/vcl/qt/DialogBox.h"
#include "platform/vcl/qt/FormWindow.h"
#include "platform/vcl/qt/IconImage.h"
#include "platform/vcl/qt/QtControls.h"
#include "platform/vcl/qt/QtTextLines.h"
#include "platform/vcl/qt/QtTranslations.h"
#include "platform/vcl/qt/UserLocale.h"
#include "solvers/BuiltInSystems.h"
#include "solvers/Solvers.h"

namespace {

vcl::TApplication* application = nullptr;

// Answers the dialogs at once and keeps what they showed.
struct Shown {
    std::string kind;  // "message" or "error"
    std::string title;
    std::string text;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.kind << " [" << s.title << "] " << s.text;
}

class RecordingDialogs : public vcl::TDialogs {
public:
    explicit RecordingDialogs(std::vector<Shown>& shown) : shown_(shown) {}
    void ShowMessage(const std::string& title, const std::string& text) override {
        shown_.push_back({"message", title, text});
    }
    void ShowError(const std::string& title, const std::string& text) override {
        shown_.push_back({"error", title, text});
    }

private:
    std::vector<Shown>& shown_;
};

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

rtl::TFormatSettings separator(char s) {
    rtl::TFormatSettings settings;
    settings.decimalSeparator = s;
    return settings;
}

class MainWindow : public testing::TestWithParam<const solvers::BuiltInSystem*> {
protected:
    void SetUp() override {
        application->setFormatSettings(separator('.'));
        application->setDialogs(std::make_unique<RecordingDialogs>(shown));
        form = std::make_unique<TForm1>(*application, system());
        form->DoCreate();
    }
    void TearDown() override {
        form.reset();
        application->setDialogs(nullptr);
    }

    const solvers::BuiltInSystem& system() const { return *GetParam(); }
    bool isA() const { return GetParam() == &solvers::systemA(); }

    std::vector<std::string> results() const {
        return {form->lblX1->Caption(), form->lblX2->Caption(), form->lblX3->Caption(),
                form->lblX4->Caption()};
    }

    std::vector<double> resultValues() const {
        std::vector<double> values;
        for (const std::string& caption : results()) {
            values.push_back(rtl::StrToFloat(caption.substr(5), application->FormatSettings()));
        }
        return values;
    }

    Shown error(const std::string& text) const { return {"error", application->Title(), text}; }
    Shown message(const std::string& text) const { return {"message", application->Title(), text}; }

    std::vector<Shown> shown;
    std::unique_ptr<TForm1> form;
};

const std::vector<std::string> kStartCaptions{"lblX1", "lblX2", "lblX3", "lblX4"};
const double kExactA[] = {5.2, -4.2, 3, -1.8};

// lblX1 to lblX4 after a command with the default inputs, from the table that the
// real-window test reads too.
std::vector<std::string> figures(bool systemA, char separator, const std::string& command) {
    std::ifstream table(TETROLIN_TEST_DATA "/window_figures.txt");
    const std::string key = std::string(systemA ? "A" : "B") + '\t' + separator + '\t' + command;
    for (std::string line; std::getline(table, line);) {
        if (line.starts_with(key + '\t')) {
            std::vector<std::string> captions;
            std::istringstream row(line.substr(key.size() + 1));
            for (std::string caption; std::getline(row, caption, '\t');) {
                captions.push_back(caption);
            }
            return captions;
        }
    }
    ADD_FAILURE() << "no figures for " << key;
    return {};
}

TEST_P(MainWindow, StartsWithTheDesignedTexts) {
    EXPECT_EQ(form->Caption(), "Form1");
    EXPECT_EQ(form->Label1->Caption(), "Система уравнений");
    EXPECT_EQ(form->Label2->Caption(), system().captions[0]);
    EXPECT_EQ(form->Label5->Caption(), system().captions[3]);
    EXPECT_EQ(results(), kStartCaptions);
    EXPECT_EQ(form->Edit1->Text(), "0.5");
    EXPECT_EQ(form->Edit2->Text(), "0.5");
    EXPECT_EQ(form->Edit3->Text(), "1000");
    EXPECT_EQ(form->Button3->Caption(), "Решение методом простой итерации");
}

TEST_P(MainWindow, GaussShowsTheSolution) {
    form->Button1->Click();
    EXPECT_EQ(results(), figures(isA(), '.', "gauss"));
    EXPECT_TRUE(shown.empty());
    form->Button1->Click();  // the same button twice: the same captions
    EXPECT_EQ(results(), figures(isA(), '.', "gauss"));
}

TEST_P(MainWindow, SeidelWithTheDefaultPrecision) {
    form->Button2->Click();
    if (isA()) {
        const std::vector<double> x = resultValues();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(x[i], kExactA[i], 1e-3);
        }
        EXPECT_EQ(results(), figures(true, '.', "seidel"));
        EXPECT_TRUE(shown.empty());
    } else {
        EXPECT_EQ(shown, std::vector{message("Метод Зейделя не сходится для данной системы")});
        EXPECT_EQ(results(), kStartCaptions);
    }
}

TEST_P(MainWindow, SimpleIterationWithTheDefaults) {
    form->Button3->Click();
    if (isA()) {
        const std::vector<double> x = resultValues();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(x[i], kExactA[i], 0.02);
        }
        EXPECT_EQ(results(), figures(true, '.', "iteration"));
        EXPECT_TRUE(shown.empty());
    } else {
        EXPECT_EQ(shown, std::vector{error("Floating point overflow.")});
        EXPECT_EQ(results(), kStartCaptions);
    }
}

TEST_P(MainWindow, SimpleIterationOutOfCount) {
    form->Edit3->setText(isA() ? "2" : "5");
    form->Button3->Click();
    EXPECT_EQ(
        shown,
        std::vector{message("При данном количестве итераций заданная точность не достигнута")});
    EXPECT_EQ(results(), kStartCaptions);
}

// Each failure after a success leaves the earlier unknowns, whichever method gave them.
TEST_P(MainWindow, FailuresLeaveTheLabels) {
    form->Button1->Click();
    const std::vector<std::string> solved = results();
    struct Failure {
        vcl::TEdit* edit;
        const char* text;
        vcl::TButton* button;
        const char* shown;
    };
    const Failure failures[] = {
        {form->Edit1, "", form->Button2, "'' is not a valid floating point value."},
        {form->Edit1, "1,5", form->Button2, "'1,5' is not a valid floating point value."},
        {form->Edit1, "1e5000", form->Button2, "'1e5000' is not a valid floating point value."},
        {form->Edit1, "1e400", form->Button2, "Floating point overflow."},
        {form->Edit3, "1000 ", form->Button3, "'1000 ' is not a valid integer value."},
        {form->Edit3, "- 5", form->Button3, "'- 5' is not a valid integer value."},
        {form->Edit2, "0.5x", form->Button3, "'0.5x' is not a valid floating point value."},
    };
    for (const Failure& f : failures) {
        const std::string before = f.edit->Text();
        f.edit->setText(f.text);
        shown.clear();
        f.button->Click();
        EXPECT_EQ(shown, std::vector{error(f.shown)}) << f.text;
        EXPECT_EQ(results(), solved) << f.text;
        EXPECT_EQ(f.edit->Text(), f.text);
        f.edit->setText(before);
    }
}

TEST_P(MainWindow, OnlyTheFirstOfTwoBadInputsIsReported) {
    form->Edit2->setText("abc");
    form->Edit3->setText("def");
    form->Button3->Click();
    EXPECT_EQ(shown, std::vector{error("'abc' is not a valid floating point value.")});
}

// 1000 for system A, which converges; 5 for system B, which runs out of count first.
TEST_P(MainWindow, IterationCountsInAnyAcceptedForm) {
    const auto forms = isA() ? std::vector<const char*>{" 1000", "$3E8", "0x3e8", "x3E8", "+1000"}
                             : std::vector<const char*>{" 5", "$5", "0x5", "X5", "+5"};
    form->Edit3->setText(isA() ? "1000" : "5");
    form->Button3->Click();
    const std::vector<std::string> plain = results();
    const std::vector<Shown> plainShown = shown;
    for (const char* count : forms) {
        form->Edit3->setText(count);
        form->lblX1->setCaption("lblX1");
        shown.clear();
        form->Button3->Click();
        EXPECT_EQ(results(), plain) << count;
        EXPECT_EQ(shown, plainShown) << count;
    }
}

TEST_P(MainWindow, CommaAsTheDecimalSeparator) {
    application->setFormatSettings(separator(','));
    form->Button2->Click();
    EXPECT_EQ(shown, std::vector{error("'0.5' is not a valid floating point value.")});
    shown.clear();
    form->Edit1->setText("0,5");
    form->Edit2->setText("0,5");
    form->Button1->Click();
    EXPECT_EQ(results(), figures(isA(), ',', "gauss"));
    if (isA()) {
        form->Button2->Click();
        EXPECT_EQ(results(), figures(true, ',', "seidel"));
        form->Button3->Click();
        EXPECT_EQ(results(), figures(true, ',', "iteration"));
        EXPECT_TRUE(shown.empty());
    }
}

// A precision of 0 is never met, nor is a count of 0 ever reached: system A's iterations
// come back to an earlier state, and the solve ends; system B is refused by the Seidel test
// and overflows in simple iteration.
TEST_P(MainWindow, UnreachablePrecisionEndsOnceTheIterationRepeats) {
    form->Edit1->setText("0");
    form->Button2->Click();
    form->Edit2->setText("-1");
    form->Edit3->setText("0");
    form->Button3->Click();
    const Shown unreachable = message("Заданная точность недостижима для данной системы");
    const std::vector<Shown> expected =
        isA() ? std::vector{unreachable, unreachable}
              : std::vector{message("Метод Зейделя не сходится для данной системы"),
                            error("Floating point overflow.")};
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(results(), kStartCaptions);
}

// Any count of 1 or more runs as many passes, however many: the regression of a fixed cap
// of 500000 passes, which answered the largest counts with a message of its own.
TEST_P(MainWindow, LargeIterationCountsRunOutAsCountsDo) {
    form->Edit2->setText("-1");
    for (const char* count : {"500001", "600000", "2147483647"}) {
        form->Edit3->setText(count);
        shown.clear();
        form->Button3->Click();
        EXPECT_EQ(shown, std::vector{isA() ? message("При данном количестве итераций заданная "
                                                     "точность не достигнута")
                                           : error("Floating point overflow.")})
            << count;
        EXPECT_EQ(results(), kStartCaptions);
    }
}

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
        EXPECT_EQ(results(), figures(isA(), '.', "gauss")) << key;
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

// The seam gets the message whole; only the box on the screen shortens it.
TEST_P(MainWindow, ALongInputIsReportedWhole) {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += "1 ";
    }
    form->Edit1->setText(text);
    form->Button2->Click();
    EXPECT_EQ(shown, std::vector{error("'" + text + "' is not a valid floating point value.")});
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

// Diagonal 1 and off-diagonal -(1 - 2^-30) / 3: the iterations contract so slowly that they
// neither meet a precision of 0 nor repeat a state before the limit.
TEST(SlowSystem, IterationsThatNeverSettleStopAtTheLimit) {
    solvers::BuiltInSystem slow = solvers::systemA();
    for (int i = 1; i <= 4; ++i) {
        slow.rightSides[i] = 1;
        for (int j = 1; j <= 4; ++j) {
            slow.coefficients(i, j) = i == j ? 1.0 : -(1 - 0x1p-30) / 3;
        }
    }
    std::vector<Shown> shown;
    application->setDialogs(std::make_unique<RecordingDialogs>(shown));
    TForm1 form(*application, slow);
    form.DoCreate();
    form.Edit1->setText("0");
    form.Button2->Click();
    form.Edit2->setText("0");
    form.Edit3->setText("0");
    form.Button3->Click();
    application->setDialogs(nullptr);
    const Shown limit{"message", application->Title(),
                      "Вычисление прервано: заданная точность не достигнута за " +
                          std::to_string(solvers::kIterationLimit) + " итераций"};
    EXPECT_EQ(shown, std::vector({limit, limit}));
    EXPECT_EQ(form.lblX1->Caption(), "lblX1");
}

// A window of 200 by 100 at 10,20 with the given controls, in the designed font unless
// told otherwise.
vcl::FormDefinition smallDefinition(const std::string& name,
                                    std::vector<vcl::ControlDefinition> controls,
                                    int fontHeight = -11, int textHeight = 13) {
    return {.name = name,
            .caption = name,
            .left = 10,
            .top = 20,
            .width = 200,
            .height = 100,
            .fontName = "MS Sans Serif",
            .fontHeight = fontHeight,
            .textHeight = textHeight,
            .onCreate = "",
            .controls = std::move(controls)};
}

// Designed for one text height, measured at another: every position and size is
// scaled by their ratio.
class ScaledForm : public vcl::TForm {
public:
    vcl::TButton* Button = nullptr;
    ScaledForm(vcl::TApplication& app, int fontHeight, int designedTextHeight) : vcl::TForm(app) {
        Load(smallDefinition("Scaled",
                             {{vcl::ControlClass::Button, "Button", 16, 8, 60, 26, "OK", 0}},
                             fontHeight, designedTextHeight),
             {.fields = {{"Button", &Button}}, .methods = {}});
    }
};

TEST(FormDefinition, LayoutScalesWithTheMeasuredTextHeight) {
    const ScaledForm asDesigned(*application, -11, 13);
    EXPECT_EQ(asDesigned.Scale(), 1.0);
    EXPECT_EQ(vcl::qt::WidgetOf(*asDesigned.Button)->geometry(), QRect(16, 8, 60, 26));

    const ScaledForm smaller(*application, -11, 26);  // designed for a font twice as high
    EXPECT_EQ(smaller.Scale(), 0.5);
    EXPECT_EQ(vcl::qt::WidgetOf(*smaller.Button)->geometry(), QRect(8, 4, 30, 13));
    EXPECT_EQ(vcl::qt::QtWindow::Of(smaller.Window())->size(), QSize(100, 50));

    const ScaledForm larger(*application, -22, 13);  // the font asked twice as high
    EXPECT_GT(larger.Scale(), 1.8);
    EXPECT_EQ(vcl::qt::WidgetOf(*larger.Button)->x(), std::lround(16 * larger.Scale()));
}

// A form whose definition is given whole, to show what a faulty one does.
class DefinedForm : public vcl::TForm {
public:
    vcl::TLabel* Prompt = nullptr;
    vcl::TButton* Button = nullptr;
    vcl::TEdit* Edit = nullptr;
    DefinedForm(vcl::TApplication& app, std::vector<vcl::ControlDefinition> controls)
        : vcl::TForm(app) {
        Load(smallDefinition("Defined", std::move(controls)),
             {.fields = {{"Prompt", &Prompt}, {"Button", &Button}, {"Edit", &Edit}},
              .methods = {{"Click", [](vcl::TObject*) {}}}});
    }
};

// Each fault of a definition is a std::logic_error that names what is wrong, never a
// cast that happens to work.
TEST(FormDefinition, FaultsAreLogicErrorsNamingTheControls) {
    using vcl::ControlClass;
    const vcl::ControlDefinition prompt{ControlClass::Label, "Prompt", 0, 0, 50, 13, "P"};
    const vcl::ControlDefinition button{ControlClass::Button, "Button", 0, 20, 50, 25, "B", 0};
    const vcl::ControlDefinition edit{ControlClass::Edit, "Edit", 0, 50, 50, 21, "E", 1};
    auto with = [](vcl::ControlDefinition c, auto change) {
        change(c);
        return c;
    };
    const struct {
        const char* fault;
        std::vector<vcl::ControlDefinition> controls;
        std::vector<std::string> named;
    } cases[] = {
        {"a control without a field",
         {with(prompt, [](auto& c) { c.name = "Missing"; })},
         {"Defined", "Missing"}},
        {"a label bound to a button's field",
         {with(prompt, [](auto& c) { c.name = "Button"; })},
         {"Button", "label"}},
        {"a button bound to an edit field's field",
         {with(button, [](auto& c) { c.name = "Edit"; })},
         {"Edit", "button"}},
        {"an unknown handler", {with(button, [](auto& c) { c.onClick = "Nowhere"; })}, {"Nowhere"}},
        {"a click handler on an edit field",
         {with(edit, [](auto& c) { c.onClick = "Click"; })},
         {"Edit", "OnClick"}},
        {"a focus control named by a button",
         {edit, with(button, [](auto& c) { c.focusControl = "Edit"; })},
         {"Button", "FocusControl"}},
        {"a focus control that is a label",
         {button, with(prompt, [](auto& c) { c.focusControl = "Prompt"; })},
         {"Prompt", "label"}},
        {"a focus control that does not exist",
         {with(prompt, [](auto& c) { c.focusControl = "Nobody"; })},
         {"Nobody", "Prompt"}},
        {"a label in the tab order",
         {with(prompt, [](auto& c) { c.tabOrder = 3; })},
         {"Prompt", "focus"}},
        {"two controls of one name", {prompt, prompt}, {"Prompt"}},
    };
    for (const auto& c : cases) {
        try {
            DefinedForm form(*application, c.controls);
            ADD_FAILURE() << c.fault << ": accepted";
        } catch (const std::logic_error& e) {
            for (const std::string& name : c.named) {
                EXPECT_NE(std::string(e.what()).find(name), std::string::npos)
                    << c.fault << ": " << e.what();
            }
        }
    }
    // The same controls, rightly defined, bind their fields.
    auto rightPrompt = prompt;
    rightPrompt.focusControl = "Edit";
    const DefinedForm form(*application, {rightPrompt, button, edit});
    EXPECT_EQ(form.Prompt->Caption(), "P");
    EXPECT_EQ(form.Edit->Text(), "E");
}

// A frame stays as designed where it fits, moves just enough where it does not, and
// never past the top-left corner of the area.
TEST(ScreenArea, AFrameMovesJustEnoughToStayInside) {
    const vcl::TRect designed{192, 114, 288, 503};
    const struct {
        const char* screen;
        vcl::TRect available, expected;
    } cases[] = {
        {"1024x768", {0, 0, 1024, 768}, designed},
        {"1280x1024 at scale 2", {0, 0, 640, 512}, {192, 9, 288, 503}},
        {"narrow", {0, 0, 400, 768}, {112, 114, 288, 503}},
        {"a panel above", {0, 40, 640, 472}, {192, 40, 288, 503}},
        {"smaller than the frame", {10, 20, 200, 300}, {10, 20, 288, 503}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vcl::FitInside(designed, c.available), c.expected) << c.screen;
    }
}

std::string repeated(const std::string& unit, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += unit;
    }
    return text;
}

// Long texts wrap, inside words too; what does not fit loses its middle to one "…",
// and its start and end stay. No line is wider than asked.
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

// Whatever the text, the box fits the screen's available area with its OK button.
TEST(DialogBox, StaysInsideTheScreenWithOkVisible) {
    for (const std::string& text :
         {"'" + repeated("1 ", 5000) + "' is not a valid floating point value.",
          "'" + std::string(1000000, '1') + "' is not a valid floating point value."}) {
        vcl::qt::DialogBox box("Tetrolina", text, vcl::qt::DialogBox::Icon::Error);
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
                               vcl::qt::DialogBox::Icon::None);
    vcl::qt::DialogBox error("Tetrolina", "Floating point overflow.",
                             vcl::qt::DialogBox::Icon::Error);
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

// How far the text's first column of ink stands from the icon's last, in the rows above
// the OK button: the box as drawn, the icon and the text being its first two runs of
// columns that differ from the background.
int inkGapAfterTheIcon(QWidget& box, const QWidget& ok) {
    const int bottom = ok.mapTo(&box, QPoint(0, 0)).y();
    const QImage image = box.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < bottom && !ink[static_cast<std::size_t>(x)]; ++y) {
            ink[static_cast<std::size_t>(x)] = image.pixel(x, y) != background;
        }
    }
    const auto iconStart = std::find(ink.begin(), ink.end(), true);
    const auto iconEnd = std::find(iconStart, ink.end(), false);
    const auto textStart = std::find(iconEnd, ink.end(), true);
    return textStart == ink.end() ? -1 : static_cast<int>(textStart - iconEnd);
}

// The error box leaves the room between its icon and its text that Qt's own message box
// leaves in the same style.
TEST(DialogBox, TheIconStandsAsFarFromTheTextAsInQtsMessageBox) {
    const QString text = QStringLiteral("Floating point overflow.");
    QMessageBox qts(QMessageBox::Critical, QStringLiteral("Tetrolina"), text, QMessageBox::Ok);
    vcl::qt::DialogBox ours("Tetrolina", text.toStdString(), vcl::qt::DialogBox::Icon::Error);
    qts.show();
    ours.show();
    const QPushButton* qtsOk = qts.findChild<QPushButton*>();
    ASSERT_NE(qtsOk, nullptr);
    const int expected = inkGapAfterTheIcon(qts, *qtsOk);
    ASSERT_GT(expected, 0);
    EXPECT_EQ(inkGapAfterTheIcon(ours, *ours.Ok()), expected);
}

// Qt's own texts follow the user's language; the system's words the program shows stay.
TEST(QtTranslations, TheFieldsMenuSpeaksTheUsersLanguage) {
    {
        const vcl::qt::QtTranslations russian(QLocale(QLocale::Russian, QLocale::Russia));
        ASSERT_TRUE(russian.Loaded());
        QLineEdit edit("0.5");
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << action->text().split('\t').front();
        }
        EXPECT_TRUE(texts.contains(u"&Копировать"_qs)) << texts.join(", ").toStdString();
        EXPECT_FALSE(texts.contains("&Copy"));
        const vcl::qt::DialogBox box("Tetrolina", "x", vcl::qt::DialogBox::Icon::Error);
        EXPECT_EQ(box.Ok()->text(), "OK");
    }
    // A right-to-left language leaves the window as designed, left to right.
    const vcl::qt::QtTranslations arabic(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_TRUE(arabic.Loaded());
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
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

// The window copies the system it is given: a temporary one may be gone by FormCreate.
TEST(MainWindowSystem, CopiedWhenTheFormIsMadeNotReferenced) {
    std::vector<Shown> shown;
    application->setDialogs(std::make_unique<RecordingDialogs>(shown));
    auto system = std::make_unique<solvers::BuiltInSystem>(solvers::systemA());
    TForm1 form(*application, *system);
    std::fill_n(&system->coefficients(1, 1), 16, 0.0);
    system.reset();
    form.DoCreate();
    form.Button1->Click();
    EXPECT_EQ(form.lblX1->Caption(), figures(true, '.', "gauss")[0]);
    EXPECT_TRUE(shown.empty());
    application->setDialogs(nullptr);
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

// glibc's newlocale never frees the list of folders that LOCPATH names (seen with 2.36);
// only the separator test sets LOCPATH.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep\n";
}

int main(int argc, char** argv) {
    // Headless, whatever the environment: gtest_discover_tests runs this binary at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LC_CTYPE"}) {
        qunsetenv(variable);
    }
    qputenv("LANG", "C.UTF-8");
    testing::InitGoogleTest(&argc, argv);
    vcl::TApplication app(vcl::native::StartToolkit(argv[0]));
    application = &app;
    return RUN_ALL_TESTS();
}
