// Writes the main window as designed and the built-in systems as JSON, for the tests and
// tools that are not C++: they read the one definition the programs are built from.
//
//   form_data OUTPUT.json
//
// {"A": {"form": {...}, "coefficients": [[...]], "rightSides": [...]}, "B": {...}}, each
// number of a system as the 64 bits of its double, so that nothing is lost to a decimal.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "MainUnit/MainUnit.h"

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            quoted += escaped;
        } else {
            quoted += c;  // UTF-8 as it is
        }
    }
    return quoted + "\"";
}

std::string Kind(vcl::ControlClass type) {
    switch (type) {
        case vcl::ControlClass::Label:
            return "Label";
        case vcl::ControlClass::Button:
            return "Button";
        case vcl::ControlClass::Edit:
            return "Edit";
    }
    return "?";
}

// std::memcpy, as emscripten's C++ library has no std::bit_cast.
std::string Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

std::string Form(const vcl::FormDefinition& f) {
    std::string json =
        "{\"name\": " + Quoted(f.name) + ", \"caption\": " + Quoted(f.caption) +
        ", \"left\": " + std::to_string(f.left) + ", \"top\": " + std::to_string(f.top) +
        ", \"width\": " + std::to_string(f.width) + ", \"height\": " + std::to_string(f.height) +
        ", \"fontName\": " + Quoted(f.fontName) +
        ", \"fontHeight\": " + std::to_string(f.fontHeight) +
        ", \"textHeight\": " + std::to_string(f.textHeight) + ", \"controls\": [";
    const char* separator = "\n";
    for (const vcl::ControlDefinition& c : f.controls) {
        json += separator;
        separator = ",\n";
        json += "  {\"kind\": " + Quoted(Kind(c.type)) + ", \"name\": " + Quoted(c.name) +
                ", \"left\": " + std::to_string(c.left) + ", \"top\": " + std::to_string(c.top) +
                ", \"width\": " + std::to_string(c.width) +
                ", \"height\": " + std::to_string(c.height) + ", \"text\": " + Quoted(c.text) +
                ", \"tabOrder\": " + std::to_string(c.tabOrder) +
                ", \"onClick\": " + Quoted(c.onClick) +
                ", \"focusControl\": " + Quoted(c.focusControl) + "}";
    }
    return json + "]}";
}

std::string Build(const solvers::BuiltInSystem& system) {
    std::string coefficients, rightSides;
    for (int i = 1; i <= solvers::kMaxUnknowns; ++i) {
        coefficients += i > 1 ? ", [" : "[";
        for (int j = 1; j <= solvers::kMaxUnknowns; ++j) {
            coefficients += (j > 1 ? ", " : "") + Bits(system.coefficients(i, j));
        }
        coefficients += "]";
        rightSides += (i > 1 ? ", " : "") + Bits(system.rightSides[i]);
    }
    return "{\"form\": " + Form(Form1Definition(system)) + ",\n \"coefficients\": [" +
           coefficients + "],\n \"rightSides\": [" + rightSides + "]}";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: form_data OUTPUT.json\n", stderr);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "{\"A\": " << Build(solvers::systemA()) << ",\n\"B\": " << Build(solvers::systemB())
        << "}\n";
    return out.good() ? 0 : 1;
}
