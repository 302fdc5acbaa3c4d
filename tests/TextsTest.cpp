/*
 * Checks how a program's path becomes its title and when an error message gets a closing period.
 * Each test runs a table of inputs through one function and prints the input that fails. The title
 * tests pass in lowerForTest as the lowering step, so the expected titles depend on the few
 * letters it handles.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/Texts.h"

namespace rtl {
namespace {

// ASCII and Cyrillic lower-casing, enough to show which characters get lowered.
std::string lowerForTest(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because with a signed char the byte 0xD0 would be negative and never equal
        // 0xD0 below.
        const unsigned char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            out += static_cast<char>(c + 32);
        } else if (c == 0xD0 && i + 1 < text.size()) {
            const unsigned char d = text[++i];  // А..П -> а..п, Р..Я -> р..я
            if (d >= 0x90 && d <= 0x9F) {
                out += "\xD0";
                out += static_cast<char>(d + 0x20);
            } else if (d >= 0xA0 && d <= 0xAF) {
                // The lower-case letters from р on have the lead byte 0xD1: Р is D0 A0 and becomes
                // D1 80.
                out += "\xD1";
                out += static_cast<char>(d - 0x20);
            } else {
                // Ё (D0 81) and letters already lower, such as а (D0 B0), keep both bytes.
                out += static_cast<char>(c);
                out += static_cast<char>(d);
            }
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

TEST(ApplicationTitle, FromTheProgramFileName) {
    // The name is cut at its first dot, so tetrolin.old.exe gives tetrolin and .hidden gives
    // nothing; a dot in a directory doesn't count. The first character keeps its case.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/bin/TETROLIN.EXE", "Tetrolin"},
        {"/opt/tetrolin.old.exe", "tetrolin"},
        {"/usr/local/bin/TetrolinA", "Tetrolina"},
        {"TetrolinB", "Tetrolinb"},
        {"/home/u/ТЕТРОЛИН", "Тетролин"},
        {"/home/u/Ёж.bin", "Ёж"},
        {"/home/u/.hidden", ""},
        {"/a.b/NAME", "Name"},
    };
    for (const auto& [path, title] : cases) {
        EXPECT_EQ(ApplicationTitle(path, lowerForTest), title) << path;
    }
}

TEST(ApplicationTitle, BackslashSeparatesOnWindowsOnly) {
#ifdef _WIN32
    constexpr bool kWindows = true;
#else
    constexpr bool kWindows = false;
#endif
    struct Case {
        const char* path;
        const char* elsewhere;
        const char* onWindows;
    };
    const Case cases[] = {
        {"C:\\Program Files\\TETROLIN.EXE", "C:\\program files\\tetrolin", "Tetrolin"},
        {"C:/Tetrolin/bin\\TetrolinA.exe", "bin\\tetrolina", "Tetrolina"},
        {"D:\\a.b\\tools/NAME", "Name", "Name"},
        {"\\\\server\\share\\ТЕТРОЛИН.exe", "\\\\server\\share\\тетролин", "Тетролин"},
    };
    for (const auto& [path, elsewhere, onWindows] : cases) {
        EXPECT_EQ(ApplicationTitle(path, lowerForTest), kWindows ? onWindows : elsewhere) << path;
    }
}

TEST(ErrorBoxText, PeriodAfterAnythingAboveThePeriod) {
    // The last byte decides: '-' (0x2D) gets no period, '/' (0x2F) does. Cyrillic endings count as
    // above it, so bytes must not compare as negative.
    const std::pair<const char*, const char*> cases[] = {
        {"Floating point division by zero", "Floating point division by zero."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"(x)", "(x)"},
        {"a,", "a,"},
        {"a-", "a-"},
        {"a ", "a "},
        {"Why?", "Why?."},
        {"x1", "x1."},
        {"key:", "key:."},
        {"Ошибка", "Ошибка."},
        {"", ""},
        {"a/", "a/."},
    };
    for (const auto& [message, text] : cases) {
        EXPECT_EQ(ErrorBoxText(message), text) << message;
    }
}

}  // namespace
}  // namespace rtl
