#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ember::inline engine {

// Pixels in memory: 8-bit red, green, blue and straight alpha, the bottom row first.
struct Picture {
    using Pixel = std::array<std::uint8_t, 4>;

    int width = 0;
    int height = 0;
    std::vector<Pixel> pixels;

    Picture() = default;
    Picture(int width, int height) : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

    Pixel& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const Pixel& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The codecs need no display. All three throw when they fail.
Picture DecodePng(std::string_view bytes);
Picture RasterizeSvg(std::string_view text, int width, int height);
void SavePng(const Picture& picture, const std::string& path);

} // namespace ember::inline engine
