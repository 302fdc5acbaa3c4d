#include "MainUnit/MainUnit.h"

#include <string>

#include "platform/rtl/NumberText.h"
#include "solvers/Solvers.h"

using solvers::TMatrix;
using solvers::TVector;

TForm1::TForm1(vcl::TApplication& application, const solvers::BuiltInSystem& system)
    : vcl::TForm(application), builtIn_(system) {
    using vcl::Method;
    Load(Form1Definition(system),
         {
             .fields = {{"Label1", &Label1},
                        {"Label2", &Label2},
                        {"Label3", &Label3},
                        {"Label4", &Label4},
                        {"Label5", &Label5},
                        {"Button1", &Button1},
                        {"lblX1", &lblX1},
                        {"lblX2", &lblX2},
                        {"lblX3", &lblX3},
                        {"lblX4", &lblX4},
                        {"Button2", &Button2},
                        {"Label6", &Label6},
                        {"Edit1", &Edit1},
                        {"Button3", &Button3},
                        {"Edit2", &Edit2},
                        {"Label7", &Label7},
                        {"Label8", &Label8},
                        {"Edit3", &Edit3}},
             .methods = {{"FormCreate", Method(this, &TForm1::FormCreate)},
                         {"Button1Click", Method(this, &TForm1::Button1Click)},
                         {"Button2Click", Method(this, &TForm1::Button2Click)},
                         {"Button3Click", Method(this, &TForm1::Button3Click)}},
         });
}

void TForm1::FormCreate(vcl::TObject*) {
    if (builtIn_) {
        Matrix = builtIn_->coefficients;
        RightSide = builtIn_->rightSides;
        builtIn_.reset();
    }
}

void TForm1::Button1Click(vcl::TObject*) {
    TVector x;
    // Inside the lambda SolveGauss is the member function, reached through the captured this.
    // Conclude works on its own copy of x, so the x here stays as it was.
    Conclude([&](TVector& v) { return SolveGauss(4, Matrix, RightSide, v); }, x,
             "Данную систему невозможно решить по методу Гаусса");
}

void TForm1::Button2Click(vcl::TObject*) {
    const double precision = rtl::StrToFloat(Edit1->Text(), Application().FormatSettings());
    TVector x;  // zeros, where the Seidel iteration starts
    Conclude([&](TVector& v) { return SolveSeidel(4, Matrix, RightSide, v, precision); }, x,
             "Метод Зейделя не сходится для данной системы");
}

void TForm1::Button3Click(vcl::TObject*) {
    // Edit2 first: when both texts are bad, only its error is reported.
    const double precision = rtl::StrToFloat(Edit2->Text(), Application().FormatSettings());
    const int iterationCount = rtl::StrToInt(Edit3->Text());
    TVector x;
    Conclude(
        [&](TVector& v) {
            return SolveIteration(4, Matrix, RightSide, v, precision, iterationCount);
        },
        x, "При данном количестве итераций заданная точность не достигнута");
}

// Turns the three ways a solve can end into what the user sees: true shows the unknowns, false
// shows the caller's text, and the two iteration exceptions have messages of their own. Being a
// template defined in this source file, it can be used only here.
template <class Solve>
void TForm1::Conclude(Solve solve, TVector x, const char* failure) {
    bool solved = false;
    // Only the solve is guarded. Both handlers return, so a stopped iteration does not show the
    // failure text as well.
    try {
        solved = solve(x);
    } catch (const solvers::EPrecisionUnreachable&) {
        Application().ShowMessage("Заданная точность недостижима для данной системы");
        return;
    } catch (const solvers::EIterationLimit& limit) {
        Application().ShowMessage("Вычисление прервано: заданная точность не достигнута за " +
                                  std::to_string(limit.passes()) + " итераций");
        return;
    }
    if (solved) {
        ShowSolution(x);
    } else {
        Application().ShowMessage(failure);
    }
}

void TForm1::ShowSolution(TVector X) {
    vcl::TLabel* const labels[] = {lblX1, lblX2, lblX3, lblX4};
    const char* const names[] = {"x1 = ", "x2 = ", "x3 = ", "x4 = "};
    // The unknowns count from 1 and the two arrays from 0: i = 2 joins names[1] with X[2] and sets
    // lblX2. A failed solve never gets here, so the labels then keep the previous solution.
    for (int i = 1; i <= 4; ++i) {
        std::string caption = names[i - 1];
        caption += rtl::FloatToStr(X[i], Application().FormatSettings());
        labels[i - 1]->setCaption(caption);
    }
}

// The matrix and right sides come by value, and x is the only way out for the result. The
// solvers:: prefix matters in all three wrappers: without it the name would find the member itself
// and the call would recurse.
bool TForm1::SolveGauss(int n, TMatrix a, TVector b, TVector& x) {
    return solvers::SolveGauss(n, a, b, x);
}

bool TForm1::SolveSeidel(int n, TMatrix a, TVector b, TVector& x, double precision) {
    return solvers::SolveSeidel(n, a, b, x, precision);
}

bool TForm1::SolveIteration(int n, TMatrix a, TVector b, TVector& x, double precision,
                            int iterationCount) {
    return solvers::SolveIteration(n, a, b, x, precision, iterationCount);
}
