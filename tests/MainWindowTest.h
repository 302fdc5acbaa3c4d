#pragma once

// The main window of either build, made anew for each test on the test program's
// application, its dialogs answered at once and noted in `shown`.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MainUnit/MainUnit.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/NumberText.h"
#include "platform/vcl/Application.h"
#include "solvers/BuiltInSystems.h"
#include "tests/fake/FakeToolkit.h"

namespace tests {

// The application of the test program, which its main makes and sets.
inline vcl::TApplication* application = nullptr;

// Number-format settings with `s` as the decimal separator.
inline rtl::TFormatSettings separator(char s) {
    rtl::TFormatSettings settings;
    settings.decimalSeparator = s;
    return settings;
}

using fake::Shown;

class MainWindow : public testing::TestWithParam<const solvers::BuiltInSystem*> {
protected:
    void SetUp() override {
        application->setFormatSettings(separator('.'));
        application->setDialogs(std::make_unique<fake::Dialogs>(shown));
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

}  // namespace tests
