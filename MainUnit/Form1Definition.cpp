#include "MainUnit/MainUnit.h"

// The window as designed at 96 pixels per inch, where its 11-pixel font has a text
// height of 13 pixels.
vcl::FormDefinition Form1Definition(const solvers::BuiltInSystem& system) {
    using vcl::ControlClass;
    const auto caption = [&](int i) { return std::string(system.captions[i]); };
    return {
        .name = "Form1",
        .caption = "Form1",
        .left = 192,
        .top = 114,
        .width = 288,
        .height = 503,
        .fontName = "MS Sans Serif",
        .fontHeight = -11,
        .textHeight = 13,
        .onCreate = "FormCreate",
        .controls =
            {
                {ControlClass::Label, "Label1", 16, 8, 100, 13, "Система уравнений"},
                {ControlClass::Label, "Label2", 16, 32, 237, 13, caption(0)},
                {ControlClass::Label, "Label3", 16, 48, 240, 13, caption(1)},
                {ControlClass::Label, "Label4", 16, 64, 243, 13, caption(2)},
                {ControlClass::Label, "Label5", 16, 80, 240, 13, caption(3)},
                {ControlClass::Label, "lblX1", 16, 368, 23, 13, "lblX1"},
                {ControlClass::Label, "lblX2", 16, 392, 23, 13, "lblX2"},
                {ControlClass::Label, "lblX3", 16, 416, 23, 13, "lblX3"},
                {ControlClass::Label, "lblX4", 16, 440, 23, 13, "lblX4"},
                {ControlClass::Label, "Label6", 16, 184, 224, 13,
                 "Точность вычислений по Зейделю(от 0 до 1)", -1, "", "Edit1"},
                {ControlClass::Label, "Label7", 16, 272, 259, 13,
                 "Точность вычислений методом итераций(от 0 до 1)", -1, "", "Edit2"},
                {ControlClass::Label, "Label8", 13, 320, 109, 13, "Количество итераций", -1, "",
                 "Edit3"},
                {ControlClass::Button, "Button1", 16, 104, 161, 25, "Решение методом Гаусса", 0,
                 "Button1Click"},
                {ControlClass::Button, "Button2", 16, 144, 161, 25, "Решение методом Зейделя", 1,
                 "Button2Click"},
                {ControlClass::Edit, "Edit1", 16, 208, 121, 21, "0.5", 2, "", "",
                 vcl::InputKind::Decimal},
                {ControlClass::Button, "Button3", 16, 240, 209, 25,
                 "Решение методом простой итерации", 3, "Button3Click"},
                {ControlClass::Edit, "Edit2", 16, 296, 121, 21, "0.5", 4, "", "",
                 vcl::InputKind::Decimal},
                {ControlClass::Edit, "Edit3", 16, 344, 121, 21, "1000", 5, "", "",
                 vcl::InputKind::Integer},
            },
    };
}
