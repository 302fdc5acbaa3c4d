// The yardstick for start-up time and memory: a bare Qt Widgets program with the same
// window and the same eighteen controls as TetrolinA, written straight on Qt. What the user
// sees is the same: the same substitute for the designed font, at the width where every
// label's text fits its place, and the same window icon.

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QResource>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Form1");
    // The resource is part of the program: its bytes stay for as long as it runs.
    const QResource icon(":/MAINICON");
    QApplication::setWindowIcon(
        QIcon(QPixmap::fromImage(QImage(icon.data(), 32, 32, QImage::Format_RGBA8888))));
    QFont::insertSubstitutions("MS Sans Serif", {"Microsoft Sans Serif", "DejaVu Sans Condensed"});
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    // The width at which TetrolinA's labels fit their places in DejaVu Sans Condensed.
    font.setStretch(75);
    window.setFont(font);
    window.move(192, 114);
    window.resize(288, 503);

    struct Item {
        char kind;
        int left, top, width, height;
        const char* text;
    };
    const Item items[] = {
        {'L', 16, 8, 100, 13, "Система уравнений"},
        {'L', 16, 32, 237, 13, "4,100*x1 + 0,100*x2 + 0,200*x3 + 0,200*x4 = 21,140"},
        {'L', 16, 48, 240, 13, "0,300*x1 + 5,300*x2 + 0,900*x3 - 0,100*x4 = -17,820"},
        {'L', 16, 64, 243, 13, "0,200*x1 + 0,300*x2 + 3,200*x3 + 0,200*x4 = 9,020"},
        {'L', 16, 80, 240, 13, "0,100*x1 + 0,100*x2 + 0,200*x3 - 9,100*x4 = 17,080"},
        {'L', 16, 368, 23, 13, "lblX1"},
        {'L', 16, 392, 23, 13, "lblX2"},
        {'L', 16, 416, 23, 13, "lblX3"},
        {'L', 16, 440, 23, 13, "lblX4"},
        {'L', 16, 184, 224, 13, "Точность вычислений по Зейделю(от 0 до 1)"},
        {'L', 16, 272, 259, 13, "Точность вычислений методом итераций(от 0 до 1)"},
        {'L', 13, 320, 109, 13, "Количество итераций"},
        {'B', 16, 104, 161, 25, "Решение методом Гаусса"},
        {'B', 16, 144, 161, 25, "Решение методом Зейделя"},
        {'E', 16, 208, 121, 21, "0.5"},
        {'B', 16, 240, 209, 25, "Решение методом простой итерации"},
        {'E', 16, 296, 121, 21, "0.5"},
        {'E', 16, 344, 121, 21, "1000"},
    };
    for (const Item& item : items) {
        QWidget* w = nullptr;
        const QString text = QString::fromUtf8(item.text);
        if (item.kind == 'L') {
            w = new QLabel(text, &window);
        } else if (item.kind == 'B') {
            w = new QPushButton(text, &window);
        } else {
            w = new QLineEdit(text, &window);
        }
        w->setGeometry(item.left, item.top, item.width, item.height);
    }
    window.show();
    return app.exec();
}
