// SPDX-FileCopyrightText: 2026 The Vantrel developers
// SPDX-License-Identifier: MIT
#include "ui/XpmImage.h"

#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// "W H C 1", then C lines "x c #RRGGBB", then H rows of W characters.
struct Header {
    int width = 0, height = 0, colours = 0;
};

// Takes the four numbers in order, cutting each off the front of the line: "16 12 3 1" gives width
// 16, height 12, 3 colours and one character per pixel.
std::optional<Header> readHeader(std::string_view line)
{
    Header h;
    int perPixel = 0;
    for (int *field : {&h.width, &h.height, &h.colours, &perPixel}) {
        // from_chars does not skip leading blanks by itself.
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
        const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), *field);
        if (error != std::errc() || *field <= 0)
            return std::nullopt;
        line.remove_prefix(end - line.data());
    }
    // A hotspot or an extension after the four fields is not ours.
    if (!line.empty() || perPixel != 1 || h.colours > 256 || h.width > 1024 || h.height > 1024)
        return std::nullopt;
    return h;
}

std::optional<QRgb> readColour(std::string_view spec)
{
    // "c #RRGGBB" and nothing else: no other key, no name, no "None".
    if (spec.size() != 9 || spec.substr(0, 3) != "c #")
        return std::nullopt;
    unsigned value = 0;
    const char *digits = spec.data() + 3;
    // Once it has read a digit, from_chars stops at the first non-hex character without an error:
    // "12G456" would pass as 0x12 but for the check of end.
    const auto [end, error] = std::from_chars(digits, digits + 6, value, 16);
    if (error != std::errc() || end != digits + 6)
        return std::nullopt;
    // The top byte makes the pixel opaque: "#FF8000" becomes 0xffff8000.
    return 0xff000000u | value;
}

std::optional<QImage> readSimple(const char *const *xpm)
{
    const std::optional<Header> header = readHeader(xpm[0]);
    if (!header)
        return std::nullopt;
    // Indexed by a pixel's character; an entry still empty means no colour line defined it. The
    // casts to unsigned char keep characters above 127 from becoming negative indices.
    std::array<std::optional<QRgb>, 256> colourOf{};
    for (int i = 1; i <= header->colours; ++i) {
        const std::string_view line(xpm[i]);
        if (line.size() < 2 || line[1] != ' ')
            return std::nullopt;
        const std::optional<QRgb> colour = readColour(line.substr(2));
        if (!colour)
            return std::nullopt;
        colourOf[static_cast<unsigned char>(line[0])] = colour;
    }
    QImage image(header->width, header->height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;
    for (int y = 0; y < header->height; ++y) {
        // With 3 colours, row 0 is xpm[4]. A longer row passes with its surplus unread; a shorter
        // one is refused before the loop can run past its terminator.
        const char *row = xpm[1 + header->colours + y];
        if (std::strlen(row) < static_cast<size_t>(header->width))
            return std::nullopt;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < header->width; ++x) {
            const std::optional<QRgb> colour = colourOf[static_cast<unsigned char>(row[x])];
            if (!colour)
                return std::nullopt;
            line[x] = *colour;
        }
    }
    return image;
}

}  // namespace

// Whatever the strict reader refuses goes to Qt's own XPM reader; an image from either is ARGB32.
QImage xpmImage(const char *const *xpm)
{
    if (std::optional<QImage> image = readSimple(xpm))
        return *std::move(image);
    return QImage(xpm).convertToFormat(QImage::Format_ARGB32);
}
