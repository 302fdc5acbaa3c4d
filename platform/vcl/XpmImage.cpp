/*
 * Pulls every quoted string out of the file's text, checks that the first one's counts match what
 * follows, and passes the strings to QImage as a C array. The C code around the quotes is skipped
 * without being parsed.
 */
#include "platform/vcl/XpmImage.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

QImage XpmImage(const QByteArray& file) {
    const std::string_view text(file.constData(), static_cast<std::size_t>(file.size()));
    std::vector<std::string> strings;
    for (std::size_t open = text.find('"'); open != std::string_view::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) {
            break;
        }
        // Characters between the quotes are taken as they stand, with no C escapes resolved.
        strings.emplace_back(text.substr(open + 1, close - open - 1));
        open = text.find('"', close + 1);
    }
    // Width, height, colours and characters per pixel: a header, a line per colour and
    // one per row, or no image.
    int width = 0, height = 0, colours = 0, perPixel = 0;
    // A header of "16 16 2 1" needs 1 + 2 + 16 = 19 strings; with fewer, QImage would read past
    // the array's end. Negative counts are refused first, as the cast would make them huge.
    if (strings.empty() ||
        std::sscanf(strings.front().c_str(), "%d %d %d %d", &width, &height, &colours, &perPixel) !=
            4 ||
        height < 0 || colours < 0 ||
        strings.size() < 1 + static_cast<std::size_t>(colours) + static_cast<std::size_t>(height)) {
        return {};
    }
    // These point into `strings`, which must stay unchanged until QImage has read them.
    std::vector<const char*> lines;
    lines.reserve(strings.size());
    for (const std::string& s : strings) {
        lines.push_back(s.c_str());
    }
    return QImage(lines.data());
}

}  // namespace vcl
