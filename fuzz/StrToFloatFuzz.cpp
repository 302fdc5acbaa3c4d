// Any bytes: a double, or exactly one of the two errors, with the text quoted whole.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    rtl::TFormatSettings settings;
    const rtl::TSeparator separators[] = {'.', ',', *rtl::TSeparator::FromText("\u066B")};
    settings.decimalSeparator = separators[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const double value = rtl::StrToFloat(text, settings);
        // What was read shows as a number and reads back as the value it shows.
        const std::string shown = rtl::FloatToStr(value, settings);
        if (rtl::FloatToStr(rtl::StrToFloat(shown, settings), settings) != shown) {
            std::abort();
        }
    } catch (const rtl::EConvertError& e) {
        if (e.message() != "'" + text + "' is not a valid floating point value") {
            std::abort();
        }
    } catch (const rtl::EOverflow&) {
    }
    return 0;
}
