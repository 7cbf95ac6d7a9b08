// Least form of the copy-and-paste tool's clipboard reading until the tool lands: the file
// service's clipboard image packed into words.
#include "paint/aux/CopyPaste.h"

#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"

#include <climits>
#include <cstddef>
#include <cstring>

std::unique_ptr<unsigned[]> CopyPaste::PasteImageFromClipboard(int& width, int& height) {
    width = height = 0;
    comms::cImage image;
    if (!comms::cIO::CopyFromClipboard(&image) || !image.ToFormat(comms::cFormat::Rgba8)) return nullptr;
    const int w = image.GetWidth(), h = image.GetHeight();
    const unsigned char* bytes = image.GetPixels();
    if (w <= 0 || h <= 0 || bytes == nullptr) return nullptr;
    const std::size_t count = std::size_t(w) * std::size_t(h);
    if (count > std::size_t(INT_MAX) / 4) return nullptr;
    std::unique_ptr<unsigned[]> pixels(new unsigned[count]);
    // Red, green, blue, alpha bytes read as a little-endian word put red lowest; the packed
    // order wants blue there.
    std::memcpy(pixels.get(), bytes, count * 4);
    ARGB2RGBA(pixels.get(), static_cast<int>(count));
    width = w;
    height = h;
    return pixels;
}
