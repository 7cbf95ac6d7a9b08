/// Small uncompressed 32-bit DDS images, in the form the shipped textures have, for tests that
/// load a picture of known colours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

/// A `width` x `height` image whose pixel at (x, y), counted from the top-left, is
/// 0xFF000000 | colour(x, y) (colour as 0xRRGGBB).
inline std::string DdsImage(int width, int height, const std::function<std::uint32_t(int x, int y)>& colour) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    std::string s = "DDS ";
    const std::uint32_t w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    const std::uint32_t head[7] = {124, 0x100F, h, w, 4 * w, 0, 1};
    for (std::uint32_t v : head) u32(s, v);
    s.append(44, '\0');
    const std::uint32_t format[8] = {32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000};
    for (std::uint32_t v : format) u32(s, v);
    const std::uint32_t caps[5] = {0x1000, 0, 0, 0, 0};
    for (std::uint32_t v : caps) u32(s, v);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) u32(s, 0xFF000000u | colour(x, y));
    return s;
}
