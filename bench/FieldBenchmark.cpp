// The main window offscreen with a long text in Edit1: a key typed, the whole text pasted
// over itself, a click on the Seidel button (whose error report goes to a seam that answers
// at once) and the error box that click shows, made and shown. The key and the paste are
// measured as well in a plain QLineEdit alone in a window, allowed the same text.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <limits>
#include <memory>
#include <string>

#include "MainUnit/MainUnit.h"
#include "platform/vcl/qt/DialogBox.h"
#include "platform/vcl/qt/QtControls.h"
#include "solvers/BuiltInSystems.h"

namespace {

vcl::TApplication* application = nullptr;

// Keeps the last error instead of showing it.
class LastError : public vcl::TDialogs {
public:
    void ShowMessage(const std::string&, const std::string&, vcl::TBoxClosed closed) override {
        closed();
    }
    void ShowError(const std::string&, const std::string& text, vcl::TBoxClosed closed) override {
        text_ = text;
        closed();
    }
    std::string text_;
};

struct Window {
    explicit Window(int length) : form(*application, solvers::systemA()) {
        auto dialogs = std::make_unique<LastError>();
        lastError = dialogs.get();
        application->setDialogs(std::move(dialogs));
        form.DoCreate();
        form.Show();
        form.Edit1->setText(text(length));
        edit = static_cast<QLineEdit*>(vcl::qt::WidgetOf(*form.Edit1));
        edit->setFocus();
        QApplication::processEvents();
    }
    ~Window() { application->setDialogs(nullptr); }

    static std::string text(int length) {
        std::string text;
        while (static_cast<int>(text.size()) < length) {
            text += "12.5 -0,75 ";
        }
        text.resize(static_cast<std::size_t>(length));
        return text;
    }

    TForm1 form;
    LastError* lastError = nullptr;
    QLineEdit* edit = nullptr;
};

// A plain QLineEdit in a bare window, its length limit raised to hold the text.
struct Plain {
    explicit Plain(int length) {
        edit.setMaxLength(std::numeric_limits<int>::max());
        edit.setText(QString::fromStdString(Window::text(length)));
        edit.show();
        edit.setFocus();
        QApplication::processEvents();
    }
    QLineEdit edit;
};

void Lengths(benchmark::internal::Benchmark* b) {
    for (int length : {100, 100000, 1000000, 10000000}) {
        b->Arg(length);
    }
}

// A key typed into the text, and shown.
void BM_KeyTyped(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.edit->setCursorPosition(3);
    for (auto _ : state) {
        QTest::keyClick(window.edit, Qt::Key_X);
        window.edit->repaint();
    }
}
BENCHMARK(BM_KeyTyped)->Apply(Lengths)->Unit(benchmark::kMillisecond);

void BM_KeyTypedPlain(benchmark::State& state) {
    Plain plain(static_cast<int>(state.range(0)));
    plain.edit.setCursorPosition(3);
    for (auto _ : state) {
        QTest::keyClick(&plain.edit, Qt::Key_X);
        plain.edit.repaint();
    }
}
BENCHMARK(BM_KeyTypedPlain)->Apply(Lengths)->Unit(benchmark::kMillisecond);

// The whole text pasted over itself, and shown.
void PasteOverAll(benchmark::State& state, QLineEdit* edit) {
    QTest::keySequence(edit, QKeySequence(QKeySequence::SelectAll));
    QTest::keySequence(edit, QKeySequence(QKeySequence::Copy));
    for (auto _ : state) {
        QTest::keySequence(edit, QKeySequence(QKeySequence::SelectAll));
        QTest::keySequence(edit, QKeySequence(QKeySequence::Paste));
        edit->repaint();
    }
}

void BM_PasteOverAll(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    PasteOverAll(state, window.edit);
}
BENCHMARK(BM_PasteOverAll)->Apply(Lengths)->Unit(benchmark::kMillisecond);

void BM_PasteOverAllPlain(benchmark::State& state) {
    Plain plain(static_cast<int>(state.range(0)));
    PasteOverAll(state, &plain.edit);
}
BENCHMARK(BM_PasteOverAllPlain)->Apply(Lengths)->Unit(benchmark::kMillisecond);

// A click on the Seidel button, which reads the text and reports it as no number.
void BM_ClickOnAButton(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    QWidget* button = vcl::qt::WidgetOf(*window.form.Button2);
    for (auto _ : state) {
        QTest::mouseClick(button, Qt::LeftButton);
        window.edit->repaint();
    }
}
BENCHMARK(BM_ClickOnAButton)->Apply(Lengths)->Unit(benchmark::kMillisecond);

// The error box that the click shows, made, shown and closed.
void BM_ErrorBox(benchmark::State& state) {
    Window window(static_cast<int>(state.range(0)));
    window.form.Button2->Click();
    const std::string text = window.lastError->text_;
    for (auto _ : state) {
        vcl::qt::DialogBox box(application->Title(), text, vcl::qt::DialogBox::Kind::Error);
        box.show();
        box.repaint();
        box.close();
    }
}
BENCHMARK(BM_ErrorBox)->Apply(Lengths)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication app(vcl::native::StartToolkit(argv[0]));
    application = &app;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
