// Any bytes: an integer, or the conversion error with the text quoted whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const int value = rtl::StrToInt(text);
        // A decimal text reads back as itself.
        if (rtl::StrToInt(std::to_string(value)) != value) {
            std::abort();
        }
    } catch (const rtl::EConvertError& e) {
        if (e.message() != "'" + text + "' is not a valid integer value") {
            std::abort();
        }
    }
    return 0;
}
