// The front and the main window on a toolkit that shows nothing: the form, the commands,
// the error report, the rule while a box is open (with boxes that block and boxes that do
// not), the settings change and the font rule, on every build.

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "MainUnit/MainUnit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"
#include "platform/vcl/DialogText.h"
#include "platform/vcl/FontFit.h"
#include "platform/vcl/Geometry.h"
#include "solvers/BuiltInSystems.h"
#include "solvers/Solvers.h"
#include "tests/Figures.h"
#include "tests/MainWindowTest.h"
#include "tests/fake/FakeToolkit.h"

namespace fake {
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.kind << " [" << s.title << "] " << s.text;
}
}  // namespace fake

namespace {

fake::Toolkit* toolkit = nullptr;
using tests::application;
using tests::MainWindow;
using tests::separator;

using fake::Shown;

// Where the form placed `control`, in pixels of the client area.
vcl::TRect boundsOf(const vcl::TControl& control) {
    return dynamic_cast<const fake::Control&>(control.Native()).bounds;
}

// The window that the form made last.
const fake::Window& lastWindow() {
    return *toolkit->windows.back();
}

// Records each box as fake::Dialogs does and, while the first is open, calls `press`:
// a press that the box's modality does not stop, as one through the accessibility
// interface or a posted message. Each box blocks: it is closed before its call returns.
class PressingDialogs : public vcl::TDialogs {
public:
    PressingDialogs(std::vector<Shown>& shown, std::function<void()> press)
        : shown_(shown), press_(std::move(press)) {}
    void ShowMessage(const std::string& title, const std::string& text,
                     vcl::TBoxClosed closed) override {
        show({"message", title, text});
        closed();
    }
    void ShowError(const std::string& title, const std::string& text,
                   vcl::TBoxClosed closed) override {
        show({"error", title, text});
        closed();
    }

private:
    void show(Shown box) {
        shown_.push_back(std::move(box));
        if (!pressing_) {
            pressing_ = true;
            press_();
            pressing_ = false;
        }
    }

    std::vector<Shown>& shown_;
    std::function<void()> press_;
    bool pressing_ = false;
};

const std::vector<std::string> kStartCaptions{"lblX1", "lblX2", "lblX3", "lblX4"};
const double kExactA[] = {5.2, -4.2, 3, -1.8};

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
    EXPECT_EQ(results(), figures::Shown(isA(), '.', "gauss"));
    EXPECT_TRUE(shown.empty());
    form->Button1->Click();  // the same button twice: the same captions
    EXPECT_EQ(results(), figures::Shown(isA(), '.', "gauss"));
}

TEST_P(MainWindow, SeidelWithTheDefaultPrecision) {
    form->Button2->Click();
    if (isA()) {
        const std::vector<double> x = resultValues();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(x[i], kExactA[i], 1e-3);
        }
        EXPECT_EQ(results(), figures::Shown(true, '.', "seidel"));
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
        EXPECT_EQ(results(), figures::Shown(true, '.', "iteration"));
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

// What the window says of its buttons and fields: the names of those enabled, and of the
// one that has the focus ("" for none).
struct FormState {
    std::vector<std::string> enabled;
    std::string focus;
    bool operator==(const FormState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FormState& state) {
    for (const std::string& name : state.enabled) {
        out << name << " ";
    }
    return out << "focus [" << state.focus << "]";
}

FormState formState() {
    const fake::Window& window = lastWindow();
    FormState state;
    for (const fake::Control* control : window.controls) {
        const auto* button = dynamic_cast<const fake::Button*>(control);
        const auto* edit = dynamic_cast<const fake::Edit*>(control);
        if ((button && button->enabled) || (edit && edit->enabled)) {
            state.enabled.push_back(control->name);
        }
    }
    state.focus = window.focus ? window.focus->name : "";
    return state;
}

const FormState kAllEnabled{{"Button1", "Button2", "Edit1", "Button3", "Edit2", "Edit3"}, ""};

// While a box is open, whether the toolkit's boxes block (the desktop's) or return once
// open (the page's): the buttons and fields say they are disabled and have no focus, and
// presses that the box's modality does not stop start no command, no second box. Once it
// is closed they are enabled again and the focus is back on the button that opened it.
TEST_P(MainWindow, NoSecondCommandWhileABoxIsOpen) {
    struct Case {
        vcl::TEdit* edit;
        const char* text;
        vcl::TButton* button;
        Shown box;
    };
    const Case cases[] = {
        {form->Edit1, "abc", form->Button2, error("'abc' is not a valid floating point value.")},
        {form->Edit3, "1", form->Button3,
         message("При данном количестве итераций заданная точность не достигнута")},
    };
    for (const bool blocking : {true, false}) {
        for (const Case& c : cases) {
            const std::string what =
                std::string(blocking ? "blocking, " : "not blocking, ") + c.text;
            const std::string before = c.edit->Text();
            c.edit->setText(c.text);
            dynamic_cast<vcl::native::Focusable&>(c.button->Native()).SetFocus();
            shown.clear();
            FormState whileOpen;
            const auto pressAll = [&] {
                form->Button1->Click();
                form->Button2->Click();
                form->Button3->Click();
                whileOpen = formState();
            };
            std::vector<vcl::TBoxClosed> open;
            if (blocking) {
                application->setDialogs(std::make_unique<PressingDialogs>(shown, pressAll));
            } else {
                application->setDialogs(std::make_unique<fake::Dialogs>(shown, &open));
            }
            c.button->Click();
            if (!blocking) {
                ASSERT_EQ(open.size(), 1u) << what;
                EXPECT_TRUE(application->Dialogs().Open()) << what;
                pressAll();
                open.front()();
            }
            EXPECT_EQ(shown, std::vector{c.box}) << what;
            EXPECT_EQ(results(), kStartCaptions) << what;
            EXPECT_EQ(whileOpen, FormState{}) << what;
            EXPECT_FALSE(application->Dialogs().Open()) << what;
            FormState closed = kAllEnabled;
            closed.focus = c.button->Name();
            EXPECT_EQ(formState(), closed) << what;
            c.edit->setText(before);
        }
    }
    // Once the box is closed the buttons work again.
    shown.clear();
    form->Button1->Click();
    EXPECT_EQ(results(), figures::Shown(isA(), '.', "gauss"));
    EXPECT_TRUE(shown.empty());
}

// Boxes that return once open are counted: the form comes back when the last of them is
// closed, and a box's closing counts once however often it is called.
TEST_P(MainWindow, TheFormComesBackWhenTheLastBoxIsClosed) {
    std::vector<vcl::TBoxClosed> open;
    application->setDialogs(std::make_unique<fake::Dialogs>(shown, &open));
    dynamic_cast<vcl::native::Focusable&>(form->Edit2->Native()).SetFocus();
    form->Edit1->setText("abc");
    form->Button2->Click();
    application->ErrorReport().Dispatch([] { throw rtl::EZeroDivide(); });
    ASSERT_EQ(open.size(), 2u);
    open[0]();
    open[0]();
    EXPECT_EQ(formState(), FormState{});
    form->Button1->Click();
    EXPECT_EQ(results(), kStartCaptions);
    open[1]();
    FormState closed = kAllEnabled;
    closed.focus = "Edit2";
    EXPECT_EQ(formState(), closed);
    form->Button1->Click();
    EXPECT_EQ(results(), figures::Shown(isA(), '.', "gauss"));
}

// A box whose showing fails leaves no box counted open.
TEST_P(MainWindow, ABoxThatCannotBeShownLeavesTheFormUsable) {
    class Failing : public vcl::TDialogs {
    public:
        void ShowMessage(const std::string&, const std::string&, vcl::TBoxClosed) override {
            throw std::runtime_error("no box");
        }
        void ShowError(const std::string&, const std::string&, vcl::TBoxClosed) override {
            throw std::runtime_error("no box");
        }
    };
    application->setDialogs(std::make_unique<Failing>());
    EXPECT_THROW(application->ShowMessage("text"), std::runtime_error);
    EXPECT_FALSE(application->Dialogs().Open());
    EXPECT_EQ(formState().enabled, kAllEnabled.enabled);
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
    const std::vector<fake::Shown> plainShown = shown;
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
    EXPECT_EQ(results(), figures::Shown(isA(), ',', "gauss"));
    if (isA()) {
        form->Button2->Click();
        EXPECT_EQ(results(), figures::Shown(true, ',', "seidel"));
        form->Button3->Click();
        EXPECT_EQ(results(), figures::Shown(true, ',', "iteration"));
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
    const fake::Shown unreachable = message("Заданная точность недостижима для данной системы");
    const std::vector<fake::Shown> expected =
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

// The window and its controls where the definition puts them, in the font the front
// chose: the designed face is missing here, and its narrow stand-in fits every label.
TEST_P(MainWindow, ControlsStandWhereDesignedInTheChosenFont) {
    const vcl::FormDefinition definition = Form1Definition(system());
    const fake::Window& window = lastWindow();
    EXPECT_EQ(window.outer,
              (vcl::TRect{definition.left, definition.top, definition.width, definition.height}));
    EXPECT_EQ(window.caption, "Form1");
    EXPECT_EQ(window.font.family, "DejaVu Sans Condensed");
    EXPECT_EQ(window.font.height, -11);
    EXPECT_EQ(window.font.width, 0);
    ASSERT_EQ(window.controls.size(), definition.controls.size());
    for (std::size_t i = 0; i < definition.controls.size(); ++i) {
        const vcl::ControlDefinition& c = definition.controls[i];
        EXPECT_EQ(window.controls[i]->name, c.name);
        EXPECT_EQ(window.controls[i]->bounds, (vcl::TRect{c.left, c.top, c.width, c.height}))
            << c.name;
    }
}

TEST_P(MainWindow, TabOrderAndPromptsAsDesigned) {
    EXPECT_EQ(lastWindow().tabOrder, (std::vector<std::string>{"Button1", "Button2", "Edit1",
                                                               "Button3", "Edit2", "Edit3"}));
    const std::pair<vcl::TLabel*, vcl::TEdit*> prompts[] = {
        {form->Label6, form->Edit1}, {form->Label7, form->Edit2}, {form->Label8, form->Edit3}};
    for (const auto& [label, edit] : prompts) {
        EXPECT_EQ(dynamic_cast<const fake::Label&>(label->Native()).focusControl, &edit->Native())
            << label->Name();
    }
    EXPECT_EQ(dynamic_cast<const fake::Label&>(form->Label1->Native()).focusControl, nullptr);
}

// The user's new decimal separator holds from the next command on, without a restart.
TEST_P(MainWindow, ASettingsChangeHoldsFromTheNextCommand) {
    toolkit->ChangeSettings(separator(','));
    EXPECT_EQ(application->FormatSettings().decimalSeparator.text(), ",");
    form->Button2->Click();
    EXPECT_EQ(shown, std::vector{error("'0.5' is not a valid floating point value.")});
    shown.clear();
    form->Edit1->setText("0,5");
    form->Button1->Click();
    EXPECT_EQ(results(), figures::Shown(isA(), ',', "gauss"));
    toolkit->ChangeSettings(separator('.'));
    EXPECT_EQ(application->FormatSettings().decimalSeparator.text(), ".");
    EXPECT_TRUE(shown.empty());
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
    std::vector<fake::Shown> shown;
    application->setDialogs(std::make_unique<fake::Dialogs>(shown));
    TForm1 form(*application, slow);
    form.DoCreate();
    form.Edit1->setText("0");
    form.Button2->Click();
    form.Edit2->setText("0");
    form.Edit3->setText("0");
    form.Button3->Click();
    application->setDialogs(nullptr);
    const fake::Shown limit{"message", application->Title(),
                            "Вычисление прервано: заданная точность не достигнута за " +
                                std::to_string(solvers::kIterationLimit) + " итераций"};
    EXPECT_EQ(shown, std::vector({limit, limit}));
    EXPECT_EQ(form.lblX1->Caption(), "lblX1");
}

// The window copies the system it is given: a temporary one may be gone by FormCreate.
TEST(MainWindowSystem, CopiedWhenTheFormIsMadeNotReferenced) {
    std::vector<fake::Shown> shown;
    application->setDialogs(std::make_unique<fake::Dialogs>(shown));
    auto system = std::make_unique<solvers::BuiltInSystem>(solvers::systemA());
    TForm1 form(*application, *system);
    std::fill_n(&system->coefficients(1, 1), 16, 0.0);
    system.reset();
    form.DoCreate();
    form.Button1->Click();
    EXPECT_EQ(form.lblX1->Caption(), figures::Shown(true, '.', "gauss")[0]);
    EXPECT_TRUE(shown.empty());
    application->setDialogs(nullptr);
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
    EXPECT_EQ(boundsOf(*asDesigned.Button), (vcl::TRect{16, 8, 60, 26}));

    const ScaledForm smaller(*application, -11, 26);  // designed for a font twice as high
    EXPECT_EQ(smaller.Scale(), 0.5);
    EXPECT_EQ(boundsOf(*smaller.Button), (vcl::TRect{8, 4, 30, 13}));
    EXPECT_EQ(lastWindow().outer, (vcl::TRect{10, 20, 100, 50}));

    const ScaledForm larger(*application, -22, 13);  // the font asked twice as high
    EXPECT_GT(larger.Scale(), 1.8);
    EXPECT_EQ(boundsOf(*larger.Button).left, std::lround(16 * larger.Scale()));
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

// The main window's frame stays as designed where it fits, moves just enough where it
// does not, and never past the top-left corner of the area.
TEST(ScreenArea, AFrameMovesJustEnoughToStayInside) {
    const vcl::FormDefinition form = Form1Definition(solvers::systemA());
    const vcl::TRect designed{form.left, form.top, form.width, form.height};
    const int w = designed.width, h = designed.height;
    const struct {
        const char* screen;
        vcl::TRect available, expected;
    } cases[] = {
        {"1024x768", {0, 0, 1024, 768}, designed},
        {"1280x1024 at scale 2", {0, 0, 640, 512}, {designed.left, 512 - h, w, h}},
        {"narrow", {0, 0, 400, 768}, {400 - w, designed.top, w, h}},
        // Higher than the area: its top stays in it.
        {"a panel above", {0, 40, 640, 472}, {designed.left, 40, w, h}},
        {"smaller than the frame", {10, 20, 200, 300}, {10, 20, w, h}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vcl::FitInside(designed, c.available), c.expected) << c.screen;
    }
}
// Listed in one order, tabbed in another: Tab follows TabOrder, not the list, and a
// label never takes the focus.
TEST(FormDefinition, TabGoesInTheTabOrderNotTheListOrder) {
    using vcl::ControlClass;
    DefinedForm form(*application, {{ControlClass::Edit, "Edit", 0, 50, 50, 21, "E", 1},
                                    {ControlClass::Label, "Prompt", 0, 0, 50, 13, "P"},
                                    {ControlClass::Button, "Button", 0, 20, 50, 25, "B", 0}});
    EXPECT_EQ(lastWindow().tabOrder, (std::vector<std::string>{"Button", "Edit"}));
}

// A form of one label, `text` in a place `width` pixels wide, in the designed font.
class LabelForm : public vcl::TForm {
public:
    vcl::TLabel* Label = nullptr;
    LabelForm(vcl::TApplication& app, const std::string& text, int width) : vcl::TForm(app) {
        Load(smallDefinition("Labelled",
                             {{vcl::ControlClass::Label, "Label", 8, 8, width, 13, text}}),
             {.fields = {{"Label", &Label}}, .methods = {}});
    }
};

// The front's one font rule: the designed family or the first of its likes the toolkit
// has in which every label fits its place; narrowed where a label's text is wider, each
// step measured, but not below 70 % of its width, a bitmap face never, and nowhere its
// minus sign stops reading as a bar. Where no face fits, the first one, as legible as it
// is at its own width.
TEST(FormFont, TheFirstFamilyThatIsThereAndFitsLegibly) {
    using fake::FontFace;
    const FontFace bitmap{.characterWidth = 5, .bitmap = true};
    const struct {
        const char* what;
        std::map<std::string, FontFace> installed;
        int normalWidth;    // the toolkit's steps of width
        int narrowedExtra;  // pixels a narrowed face adds to a text
        int placeWidth;     // for the ten characters "abcdefghij"
        std::string family;
        int width;  // in steps, 0 for the normal width
    } cases[] = {
        {"the designed face",
         {{"MS Sans Serif", {5}}, {"DejaVu Sans Condensed", {4}}},
         100,
         0,
         50,
         "MS Sans Serif",
         0},
        {"its first like",
         {{"Microsoft Sans Serif", {5}}, {"DejaVu Sans Condensed", {4}}},
         100,
         0,
         50,
         "Microsoft Sans Serif",
         0},
        {"none of them: the designed name, for the system to substitute",
         {},
         100,
         0,
         60,
         "MS Sans Serif",
         0},
        {"narrowed as the normal widths ask",
         {{"DejaVu Sans Condensed", {5}}},
         100,
         0,
         40,
         "DejaVu Sans Condensed",
         80},
        {"narrowed further where the narrowed face is wider than in proportion",
         {{"DejaVu Sans Condensed", {5}}},
         100,
         2,
         40,
         "DejaVu Sans Condensed",
         76},
        {"never below 70 %",
         {{"DejaVu Sans Condensed", {5}}},
         100,
         0,
         20,
         "DejaVu Sans Condensed",
         70},
        // 70 % of GDI's five pixels is 3.5: three would fit, and is too narrow.
        {"never below 70 % in whole steps",
         {{"DejaVu Sans Condensed", {5}}},
         5,
         0,
         30,
         "DejaVu Sans Condensed",
         4},
        {"a bitmap face never narrowed",
         {{"MS Sans Serif", bitmap}},
         100,
         0,
         40,
         "MS Sans Serif",
         0},
        {"a bitmap face that does not fit gives way to the next that fits",
         {{"MS Sans Serif", bitmap}, {"DejaVu Sans Condensed", {5}}},
         100,
         0,
         40,
         "DejaVu Sans Condensed",
         80},
        {"but not to one whose minus sign, narrowed, is a dot",
         {{"MS Sans Serif", bitmap}, {"DejaVu Sans Condensed", {5, false, 90, 1}}},
         100,
         0,
         40,
         "MS Sans Serif",
         0},
        {"nor to one whose minus sign, narrowed, is shorter than in proportion",
         {{"MS Sans Serif", bitmap}, {"DejaVu Sans Condensed", {5, false, 90, 2}}},
         100,
         0,
         40,
         "MS Sans Serif",
         0},
        {"nor to one whose short minus sign, narrowed in proportion, is a dot",
         {{"MS Sans Serif", bitmap}, {"DejaVu Sans Condensed", {3, false, 90, 1}}},
         100,
         0,
         21,
         "MS Sans Serif",
         0},
        {"a face whose minus sign is a dot at its own width gives way",
         {{"MS Sans Serif", {2}}, {"DejaVu Sans Condensed", {5}}},
         100,
         0,
         40,
         "DejaVu Sans Condensed",
         80},
        {"where none fits, the first at its own width where narrowed its minus is a dot",
         {{"Microsoft Sans Serif", {5, false, 90, 1}}, {"DejaVu Sans Condensed", {5}}},
         100,
         0,
         20,
         "Microsoft Sans Serif",
         0},
    };
    const auto installed = toolkit->faces;
    for (const auto& c : cases) {
        toolkit->faces = c.installed;
        toolkit->normalWidth = c.normalWidth;
        toolkit->narrowedExtra = c.narrowedExtra;
        const LabelForm form(*application, "abcdefghij", c.placeWidth);
        EXPECT_EQ(lastWindow().font.family, c.family) << c.what;
        EXPECT_EQ(lastWindow().font.width, c.width) << c.what;
        EXPECT_EQ(lastWindow().font.height, -11) << c.what;
    }
    toolkit->faces = installed;
    toolkit->normalWidth = 100;
    toolkit->narrowedExtra = 0;
}

// What an event handler throws ends in the error box, with the period rule and the title
// as caption, never in the event loop; a capture of the mouse is let go first.
TEST(ErrorReport, WhatAHandlerThrowsIsShownInTheErrorBox) {
    std::vector<Shown> shown;
    application->setDialogs(std::make_unique<fake::Dialogs>(shown));
    const struct {
        const char* what;
        std::function<void()> handler;
        std::string text;
    } cases[] = {
        {"a conversion error", [] { throw rtl::EConvertError("'x' is not a valid integer value"); },
         "'x' is not a valid integer value."},
        {"a floating-point error", [] { throw rtl::EZeroDivide(); },
         "Floating point division by zero."},
        {"another exception", [] { throw std::runtime_error("out of memory!"); }, "out of memory!"},
        {"something that is no exception", [] { throw 42; }, "Unknown exception."},
    };
    for (const auto& c : cases) {
        shown.clear();
        const int releases = toolkit->captureReleases;
        application->ErrorReport().Dispatch(c.handler);
        EXPECT_EQ(shown, std::vector<Shown>({{"error", application->Title(), c.text}})) << c.what;
        EXPECT_EQ(toolkit->captureReleases, releases + 1) << c.what;
    }
    shown.clear();
    application->ErrorReport().Dispatch([] {});
    EXPECT_TRUE(shown.empty());
    application->setDialogs(nullptr);
}

TEST(Application, TitleComesFromTheProgramFile) {
    EXPECT_EQ(application->Title(), "Tetrolina");
}

// The program as main() runs it: the first form is the main window, created, loaded and
// shown by Run; the settings are read at the start and on every change.
TEST(Application, RunShowsTheFirstFormAndReadsTheSettingsOnEachChange) {
    auto made = std::make_unique<fake::Toolkit>();
    fake::Toolkit& own = *made;
    own.settings = separator(',');
    {
        vcl::TApplication app(std::move(made));
        EXPECT_EQ(own.settingsRead, 1);
        EXPECT_EQ(app.FormatSettings().decimalSeparator.text(), ",");
        TForm1& form = app.CreateForm<TForm1>(solvers::systemA());
        app.Run();
        EXPECT_EQ(own.ran, &form.Window());
        EXPECT_EQ(own.runTitle, app.Title());
        EXPECT_TRUE(own.windows.back()->shown);
        form.Edit1->setText("0,5");
        form.Button2->Click();
        EXPECT_EQ(form.lblX1->Caption(), figures::Shown(true, ',', "seidel")[0]);
        EXPECT_TRUE(own.shown.empty());
        own.ChangeSettings(separator('.'));
        EXPECT_EQ(own.settingsRead, 2);
        form.Button2->Click();
        EXPECT_EQ(own.shown, std::vector<Shown>({{"error", app.Title(),
                                                  "'0,5' is not a valid floating point value."}}));
    }
}

// The program on a toolkit whose boxes return once open, as the page's: until the box
// says it is closed, no press runs a command.
TEST(Application, ABoxThatReturnsOnceOpenHoldsTheFormUntilItIsClosed) {
    auto made = std::make_unique<fake::Toolkit>();
    fake::Toolkit& own = *made;
    own.boxesBlock = false;
    vcl::TApplication app(std::move(made));
    TForm1& form = app.CreateForm<TForm1>(solvers::systemA());
    app.Run();
    form.Edit1->setText("abc");
    form.Button2->Click();
    ASSERT_EQ(own.openBoxes.size(), 1u);
    form.Button1->Click();
    form.Button2->Click();
    EXPECT_EQ(own.shown.size(), 1u);
    EXPECT_EQ(form.lblX1->Caption(), "lblX1");
    own.openBoxes.front()();
    form.Button1->Click();
    EXPECT_EQ(form.lblX1->Caption(), figures::Shown(true, '.', "gauss")[0]);
    EXPECT_EQ(own.shown.size(), 1u);
}

// A box shows a text as it is where its lines hold it whole; only a text too long for
// the screen is broken into lines and loses its middle.
class FixedLines : public vcl::TTextLines {
public:
    explicit FixedLines(int perLine) : perLine_(perLine) {}
    // Breaks after the last blank that fits, or inside a word where none does.
    std::vector<Line> LayOut(std::u16string_view text, int limit) const override {
        std::vector<Line> lines;
        int start = 0;
        const int size = static_cast<int>(text.size());
        while (start < size && static_cast<int>(lines.size()) < limit) {
            int end = start;
            while (end < size && end - start < perLine_ && text[end] != vcl::kLineSeparator) {
                ++end;
            }
            if (end < size && text[end] == vcl::kLineSeparator) {
                ++end;
            } else if (end < size) {
                int blank = end;
                while (blank > start && text[blank - 1] != u' ') {
                    --blank;
                }
                end = blank > start ? blank : end;
            }
            lines.push_back({start, end - start});
            start = end;
        }
        return lines;
    }
    int CharactersPerLine() const override { return perLine_; }

private:
    int perLine_;
};

// A font of one width for every character, `perLine` to the line; it notes the longest
// text it was asked to measure.
class EvenlyMeasuredLines : public vcl::TMeasuredLines {
public:
    explicit EvenlyMeasuredLines(int perLine) : perLine_(perLine) {}
    int CharactersPerLine() const override { return perLine_; }
    mutable std::size_t longestMeasured = 0;

protected:
    int Fitting(std::u16string_view text) const override {
        longestMeasured = std::max(longestMeasured, text.size());
        return static_cast<int>(std::min<std::size_t>(text.size(), perLine_));
    }

private:
    int perLine_;
};

TEST(DialogText, MeasuredLinesBreakAtTheLastSpaceThatFits) {
    using Line = vcl::TTextLines::Line;
    const struct {
        const char* what;
        std::u16string text;
        int limit;
        std::vector<std::pair<int, int>> lines;  // start, length
    } cases[] = {
        {"a short text", u"short", 9, {{0, 5}}},
        {"words, the spaces hanging", u"hello world  again", 9, {{0, 6}, {6, 7}, {13, 5}}},
        {"a word wider than the line", u"abcdefghijklmnop", 9, {{0, 10}, {10, 6}}},
        {"a line separator", u"ab\u2028cd", 9, {{0, 3}, {3, 2}}},
        {"a separator at the end", u"ab\u2028", 9, {{0, 3}, {3, 0}}},
        {"a pair of surrogates kept whole", u"aaaaaaaaa\U0001F600b", 9, {{0, 9}, {9, 3}}},
        {"no more lines than asked", u"abcdefghijklmnopqrstuvwxyz", 2, {{0, 10}, {10, 10}}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const Line& line : EvenlyMeasuredLines(10).LayOut(c.text, c.limit)) {
            got.emplace_back(line.start, line.length);
        }
        EXPECT_EQ(got, c.lines) << c.what;
    }
}

// A paragraph far longer than its lines is measured a piece at a time, never whole.
TEST(DialogText, MeasuredLinesMeasureOnlyWhatTheirLinesNeed) {
    const EvenlyMeasuredLines lines(10);
    const std::u16string text(100000, u'a');
    EXPECT_EQ(lines.LayOut(text, 3).size(), 3u);
    EXPECT_LE(lines.longestMeasured, 4u * 10 + 64);
}

TEST(DialogText, ATextThatFitsIsShownAsItIs) {
    const FixedLines lines(40);
    const std::u16string message =
        u"При данном количестве итераций заданная точность не достигнута";
    const struct {
        const char* what;
        std::u16string text;
        int maxLines;
        bool asItIs;
    } cases[] = {
        {"one line", u"Floating point overflow.", 1, true},
        {"two lines that the box wraps itself", message, 2, true},
        {"its own line break", u"first\nsecond", 2, true},
        {"more lines than fit", message, 1, false},
        {"a word longer than a line", u"'" + std::u16string(50, u'a') + u"' is no value.", 5,
         false},
    };
    for (const auto& c : cases) {
        const vcl::DialogText laidOut = vcl::LayOutDialogText(c.text, lines, c.maxLines);
        EXPECT_EQ(laidOut.shown == c.text, c.asItIs) << c.what;
    }
    const std::u16string word = u"'" + std::u16string(50, u'a') + u"' is no value.";
    EXPECT_NE(vcl::LayOutDialogText(word, lines, 5).shown.find(u'\n'), std::u16string::npos);
}

// A box's lines hold a sensible number of characters where the toolkit's own width would
// hold a few: at four times the pixels per inch a 1024 by 768 screen is 256 wide, and
// half of it beside an icon held four letters a line. What the lines that fit cannot
// hold is cut, its start and end kept.
TEST(DialogText, LinesNeverNarrowerThanAFewWords) {
    const struct {
        const char* what;
        int wrap, averageWidth, available;
        int width;
    } cases[] = {
        {"the toolkit's width, where it is wider", 400, 6, 900, 400},
        {"a few words' width, where the toolkit's holds fewer", 40, 6, 900, 180},
        {"as far as the screen holds them", 40, 6, 120, 120},
        {"never narrower than the toolkit's", 40, 6, 20, 40},
        {"never nothing", 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vcl::DialogLineWidth(c.wrap, c.averageWidth, c.available), c.width) << c.what;
    }
    // Some 300 characters on the lines of a box four letters wide at the toolkit's width,
    // with room for five lines: each line but the last is full to its last word.
    std::u16string value = u"'";
    for (int i = 0; i < 42; ++i) {
        value += u"value ";
    }
    value += u"' is not a valid floating point value.";
    const int perLine = vcl::DialogLineWidth(4, 1, 256 - 70);
    const vcl::DialogText laidOut = vcl::LayOutDialogText(value, FixedLines(perLine), 5);
    const std::u16string& shown = laidOut.shown;
    std::vector<std::size_t> lengths;
    for (std::size_t start = 0, end = 0; end != std::u16string::npos; start = end + 1) {
        end = shown.find(u'\n', start);
        lengths.push_back((end == std::u16string::npos ? shown.size() : end) - start);
    }
    ASSERT_EQ(lengths.size(), 5u);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        EXPECT_LE(lengths[i], static_cast<std::size_t>(perLine)) << i;
        EXPECT_GE(lengths[i], i + 1 < lengths.size() ? 24u : 1u) << i;
    }
    const std::u16string& spoken = laidOut.spoken;
    EXPECT_NE(spoken.find(u'\u2026'), std::u16string::npos);
    EXPECT_EQ(spoken.substr(0, 12), value.substr(0, 12));
    EXPECT_EQ(spoken.substr(spoken.size() - 20), value.substr(value.size() - 20));
}

// The lines of a box's text that fit the screen: what the box takes beside them, the
// first line's height, then a line's spacing each; one line at least.
TEST(DialogText, LinesThatFitTheScreen) {
    EXPECT_EQ(vcl::LinesThatFit(768, 100, 15, 16), 41);  // 100 + 15 + 41 * 16 = 771 > 768
    EXPECT_EQ(vcl::LinesThatFit(771, 100, 15, 16), 42);
    EXPECT_EQ(vcl::LinesThatFit(772, 100, 15, 16), 42);
    EXPECT_EQ(vcl::LinesThatFit(787, 100, 15, 16), 43);
    EXPECT_EQ(vcl::LinesThatFit(100, 200, 15, 16), 1);
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    auto made = std::make_unique<fake::Toolkit>();
    toolkit = made.get();
    vcl::TApplication app(std::move(made));
    tests::application = &app;
    return RUN_ALL_TESTS();
}
