#pragma once

#include <exception>
#include <string>
#include <utility>

namespace rtl {

// Base of every error the program reports to the user: it carries the text the
// error box shows, whole, even where it quotes a text with a NUL byte in it.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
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
