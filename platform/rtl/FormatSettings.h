#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace rtl {

// A separator of number texts: exactly one character, UTF-8 encoded. Nothing longer can
// be held, so no conversion has to check.
class TSeparator {
public:
    // An ASCII character.
    constexpr TSeparator(char ascii) : bytes_{ascii}, size_(1) {}

    // The one character that `utf8` holds; nothing when it is empty, holds more than one
    // character or is no well-formed UTF-8.
    static std::optional<TSeparator> FromText(std::string_view utf8);

    std::string_view text() const { return {bytes_.data(), size_}; }
    friend bool operator==(const TSeparator&, const TSeparator&) = default;

    // Whether `text` starts with the separator. Byte by byte: the number texts test it for
    // every number, and a comparison of strings costs them more than the rest of the test.
    bool isPrefixOf(std::string_view text) const {
        if (text.size() < size_) {
            return false;
        }
        for (std::size_t i = 0; i < size_; ++i) {
            if (text[i] != bytes_[i]) {
                return false;
            }
        }
        return true;
    }

    // Writes the separator at `out`, which has room for four bytes; returns its end.
    char* copyTo(char* out) const {
        std::memcpy(out, bytes_.data(), bytes_.size());
        return out + size_;
    }

private:
    TSeparator() = default;

    std::array<char, 4> bytes_{};
    std::uint8_t size_ = 0;
};

// The number-format settings every conversion between text and number uses. The
// application owns one, read from the user's locale; tests make their own.
struct TFormatSettings {
    // The only separator the conversions write and accept.
    TSeparator decimalSeparator = '.';
};

}  // namespace rtl
