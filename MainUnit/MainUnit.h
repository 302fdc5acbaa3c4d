#pragma once

#include <optional>

#include "platform/vcl/Application.h"
#include "platform/vcl/FormDefinition.h"
#include "platform/vcl/Forms.h"
#include "solvers/BuiltInSystems.h"
#include "solvers/LinearSystem.h"

// The main window: the build's system, the three methods and the unknowns they found.
class TForm1 : public vcl::TForm {
public:  // published: bound by name from the form definition
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TLabel* lblX1 = nullptr;
    vcl::TLabel* lblX2 = nullptr;
    vcl::TLabel* lblX3 = nullptr;
    vcl::TLabel* lblX4 = nullptr;
    vcl::TButton* Button2 = nullptr;
    vcl::TLabel* Label6 = nullptr;
    vcl::TEdit* Edit1 = nullptr;
    vcl::TButton* Button3 = nullptr;
    vcl::TEdit* Edit2 = nullptr;
    vcl::TLabel* Label7 = nullptr;
    vcl::TLabel* Label8 = nullptr;
    vcl::TEdit* Edit3 = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);
    void Button2Click(vcl::TObject* Sender);
    void Button3Click(vcl::TObject* Sender);

    // `system` is the build's built-in system: its captions go into the form definition,
    // a copy of its numbers into Matrix and RightSide when the window is created.
    TForm1(vcl::TApplication& application, const solvers::BuiltInSystem& system);

private:
    solvers::TMatrix Matrix;
    solvers::TVector RightSide;

    void ShowSolution(solvers::TVector X);
    // The window's solvers, private methods as the form's design has them: each hands its
    // arguments on to the one implementation in solvers/, which the tests call as well.
    bool SolveGauss(int n, solvers::TMatrix a, solvers::TVector b, solvers::TVector& x);
    bool SolveSeidel(int n, solvers::TMatrix a, solvers::TVector b, solvers::TVector& x,
                     double precision);
    bool SolveIteration(int n, solvers::TMatrix a, solvers::TVector b, solvers::TVector& x,
                        double precision, int iterationCount);

    // Shows what a solve came to: the unknowns, or `failure` when it returned false, or
    // why an iteration was stopped. Other errors go on up.
    template <class Solve>
    void Conclude(Solve solve, solvers::TVector x, const char* failure);

    // The build's system as given, kept until FormCreate loads it: a caller's may be gone
    // by then, and afterwards Matrix and RightSide are the one copy.
    std::optional<solvers::BuiltInSystem> builtIn_;
};

// The window as designed, with the four equation captions of `system`.
vcl::FormDefinition Form1Definition(const solvers::BuiltInSystem& system);
