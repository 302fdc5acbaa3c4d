#pragma once

#include <exception>

namespace vcl::win32 {

// Ends the program with one line on standard error; for what cannot go on.
[[noreturn]] void Fail(const char* what, const char* detail);

// The system calls window procedures from its own code, which no exception may cross:
// the front's error report has caught what the handlers throw, so what arrives here
// (memory running out) ends the program.
template <class Result, class Procedure>
Result Guarded(Procedure&& procedure) noexcept {
    try {
        return procedure();
    } catch (const std::exception& e) {
        Fail("an exception left a window procedure", e.what());
    } catch (...) {
        Fail("an exception left a window procedure", "unknown exception");
    }
}

}  // namespace vcl::win32
