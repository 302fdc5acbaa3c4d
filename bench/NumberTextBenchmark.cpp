// The general number format and the text-to-double conversion beside std::to_chars and
// std::from_chars, on the same values.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/NumberText.h"

namespace {

// The fixed seed gives the benchmarks that call this the same 1024 values within a run, so their
// times can be compared.
std::vector<double> sampleValues() {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i) {
        // The remainder is made an int before 20 is taken off, because the generator's unsigned
        // result would wrap below zero. Exponents run from -20 to 19: a remainder of 5 scales by
        // 10^-15.
        values.push_back(unit(random) * std::pow(10.0, static_cast<int>(random() % 40) - 20));
    }
    return values;
}

std::vector<std::string> sampleTexts() {
    std::vector<std::string> texts;
    for (double v : sampleValues()) {
        char buf[64];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double. It adds no terminating NUL, so the string is built from the range up to the
        // returned end.
        texts.emplace_back(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
    }
    return texts;
}

void BM_FloatToStr(benchmark::State& state) {
    // Made before the timed loop, so only the conversion is measured; the index then cycles
    // through the values.
    const auto values = sampleValues();
    const rtl::TFormatSettings settings;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::FloatToStr(values[i++ % values.size()], settings));
    }
}
BENCHMARK(BM_FloatToStr);

// to_chars with the same 7 significant digits, into a std::string like FloatToStr.
void BM_ToChars7(benchmark::State& state) {
    const auto values = sampleValues();
    std::size_t i = 0;
    for (auto _ : state) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, values[i++ % values.size()],
                                       std::chars_format::general, 7)
                             .ptr;
        // Building the string is timed on purpose, to match the string that FloatToStr returns.
        benchmark::DoNotOptimize(std::string(buf, end));
    }
}
BENCHMARK(BM_ToChars7);

void BM_StrToFloat(benchmark::State& state) {
    const auto texts = sampleTexts();
    const rtl::TFormatSettings settings;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::StrToFloat(texts[i++ % texts.size()], settings));
    }
}
BENCHMARK(BM_StrToFloat);

// The same texts with "," for their point, read with "," as the separator.
void BM_StrToFloatComma(benchmark::State& state) {
    auto texts = sampleTexts();
    for (std::string& text : texts) {
        std::replace(text.begin(), text.end(), '.', ',');
    }
    rtl::TFormatSettings settings;
    settings.decimalSeparator = ',';
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtl::StrToFloat(texts[i++ % texts.size()], settings));
    }
}
BENCHMARK(BM_StrToFloatComma);

void BM_FromChars(benchmark::State& state) {
    const auto texts = sampleTexts();
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& t = texts[i++ % texts.size()];
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v);
        // Keeps the compiler from dropping a conversion whose result is otherwise unused.
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_FromChars);

}  // namespace
