// An edit field holding a long text, offscreen: a repaint, a selection of the whole text,
// a click into it, a key typed and undone, and a paste, in the window layer's field beside
// Qt's own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <climits>
#include <memory>

#include "platform/vcl/LineEdit.h"

namespace {

struct Field {
    explicit Field(bool own, int length) {
        window.resize(240, 44);
        edit = own ? new vcl::LineEdit(&window) : new QLineEdit(&window);
        edit->setGeometry(10, 10, 200, 24);
        edit->setMaxLength(INT_MAX);
        edit->setText(QString("12.5 -0,75 ").repeated(length / 11 + 1).left(length));
        window.show();
        edit->setFocus();
        QApplication::processEvents();
    }
    QWidget window;
    QLineEdit* edit;
};

// Arguments: the layer's field (1) or Qt's (0), and the text's length.
void FieldArguments(benchmark::internal::Benchmark* b) {
    for (int own : {1, 0}) {
        for (int length : {100, 100000, 1000000}) {
            b->Args({own, length});
        }
    }
}

void BM_FieldRepaint(benchmark::State& state) {
    Field field(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        field.edit->repaint();
    }
}
BENCHMARK(BM_FieldRepaint)->Apply(FieldArguments)->Unit(benchmark::kMillisecond);

void BM_FieldSelectAllByKey(benchmark::State& state) {
    Field field(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        QTest::keyClick(field.edit, Qt::Key_A, Qt::ControlModifier);
        field.edit->repaint();
        field.edit->deselect();
    }
}
BENCHMARK(BM_FieldSelectAllByKey)->Apply(FieldArguments)->Unit(benchmark::kMillisecond);

void BM_FieldClick(benchmark::State& state) {
    Field field(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        QTest::mouseClick(field.edit, Qt::LeftButton, {}, QPoint(60, 12));
        field.edit->repaint();
    }
}
BENCHMARK(BM_FieldClick)->Apply(FieldArguments)->Unit(benchmark::kMillisecond);

// A key typed and undone: each changes the text.
void BM_FieldTypeAndUndo(benchmark::State& state) {
    Field field(state.range(0) != 0, static_cast<int>(state.range(1)));
    field.edit->setCursorPosition(3);
    for (auto _ : state) {
        QTest::keyClick(field.edit, Qt::Key_X);
        field.edit->repaint();
        QTest::keySequence(field.edit, QKeySequence(QKeySequence::Undo));
        field.edit->repaint();
    }
}
BENCHMARK(BM_FieldTypeAndUndo)->Apply(FieldArguments)->Unit(benchmark::kMillisecond);

// The whole text pasted over itself.
void BM_FieldPasteOverAll(benchmark::State& state) {
    Field field(state.range(0) != 0, static_cast<int>(state.range(1)));
    QTest::keySequence(field.edit, QKeySequence(QKeySequence::SelectAll));
    QTest::keySequence(field.edit, QKeySequence(QKeySequence::Copy));
    for (auto _ : state) {
        QTest::keySequence(field.edit, QKeySequence(QKeySequence::SelectAll));
        QTest::keySequence(field.edit, QKeySequence(QKeySequence::Paste));
        field.edit->repaint();
    }
}
BENCHMARK(BM_FieldPasteOverAll)->Apply(FieldArguments)->Unit(benchmark::kMillisecond);

// The focus leaving the field and coming back, after a key typed into it.
void BM_FieldFocusOutAndIn(benchmark::State& state) {
    Field field(state.range(0) != 0, static_cast<int>(state.range(1)));
    QLineEdit other(&field.window);
    QApplication::setActiveWindow(&field.window);
    field.edit->setFocus();
    QTest::keyClick(field.edit, Qt::Key_X);
    for (auto _ : state) {
        other.setFocus();
        field.edit->setFocus();
        field.edit->repaint();
    }
}
BENCHMARK(BM_FieldFocusOutAndIn)->Apply(FieldArguments)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
