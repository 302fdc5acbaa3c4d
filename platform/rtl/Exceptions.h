#pragma once

#include <stdexcept>
#include <string>

namespace rtl {

// Base of every error the program reports to the user: it carries the text the
// error box shows.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// Floating-point errors of the arithmetic: invalid operation, division by zero, overflow.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("Invalid floating point operation") {}
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("Floating point division by zero") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("Floating point overflow") {}
};

// A text that is no number.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace rtl
