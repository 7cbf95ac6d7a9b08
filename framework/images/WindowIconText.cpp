/*
 * Turns a picture into hexadecimal source text, passing it through top-down rows and building the
 * whole text in memory before one save.
 */
#include "framework/images/WindowIconText.h"

#include "framework/images/DesktopImageHooks.h"
#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"

#include <cstdio>
#include <string>
#include <vector>

bool cLinuxMain_CreateIcon(const char* imagePath, const char* outPath) {
    comms::cImage image;
    if (!comms::cIO::LoadImage(imagePath, &image)) return false;
    int channels = 0, width = 0, height = 0;
    std::vector<unsigned char> rows;
    if (!comms::DesktopImage_ToTopDownRows(image, &channels, &width, &height, &rows)) return false;
    if (width != 64 || height != 64 || channels != 4) return false;
    std::string text;
    char word[16];
    for (int i = 0; i < width * height; ++i) {
        const unsigned char* p = &rows[static_cast<size_t>(i) * 4];
        // The first channel lands in the lowest byte: bytes 11 22 33 44 (hex) give 0x44332211. The
        // cast keeps a fourth byte of 0x80 or more from being shifted into the sign bit.
        const unsigned value = p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned>(p[3]) << 24;
        std::snprintf(word, sizeof word, "0x%08x", value);
        text += word;
        text += i % 8 == 7 ? ",\r\n" : ", ";
    }
    return comms::cIO::SaveFile(outPath, text.data(), static_cast<unsigned long>(text.size()), false, true);
}
