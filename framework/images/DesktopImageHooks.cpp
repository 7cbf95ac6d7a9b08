/*
 * Converts between `cImage` and plain pixel rows stored top to bottom. The image keeps its bottom
 * row first, so both directions pair row r with row height - 1 - r. `InstallDesktopImageHooks`
 * stores the three functions in `cImageHooks`, through which the platform code reaches them. Both
 * conversions report failure by returning false.
 */
#include "framework/images/DesktopImageHooks.h"

#include "framework/images/cImage.h"
#include "framework/platform/ImageHooks.h"

#include <cstring>

namespace comms {

namespace {

cFormat::Enum FormatOf(int channels) {
    // Any count other than 4 or 3 gives R8, so callers must reject unsupported counts first.
    return channels == 4 ? cFormat::Rgba8 : channels == 3 ? cFormat::Rgb8 : cFormat::R8;
}

} // namespace

void InstallDesktopImageHooks() {
    cImageHooks::Free = DesktopImage_Free;
    cImageHooks::FromTopDownRows = DesktopImage_FromTopDownRows;
    cImageHooks::ToTopDownRows = DesktopImage_ToTopDownRows;
}

bool DesktopImage_FromTopDownRows(cImage* image, int channels, int width, int height, const unsigned char* rows,
                                  int stride) {
    if (channels != 1 && channels != 3 && channels != 4) return false;
    if (width <= 0 || height <= 0 || !image->Create(FormatOf(channels), width, height, 1, 1)) return false;
    // Widened before multiplying, so that a large width cannot overflow int.
    const size_t rowBytes = static_cast<size_t>(width) * channels;
    for (int r = 0; r < height; ++r) {
        std::memcpy(image->GetPixels(0) + static_cast<size_t>(height - 1 - r) * rowBytes,
                    rows + static_cast<size_t>(r) * stride, rowBytes);
    }
    return true;
}

bool DesktopImage_ToTopDownRows(const cImage& image, int* channels, int* width, int* height,
                                std::vector<unsigned char>* rows) {
    // The source is const, so decompression and mipmap removal work on a copy. The outputs are
    // written only after the format check, so a false return leaves them untouched.
    cImage copy;
    if (!copy.Copy(image)) return false;
    copy.Uncompress();
    copy.RemoveMipMaps();
    const cFormat::Enum format = copy.GetFormat();
    if (format != cFormat::R8 && format != cFormat::Rgb8 && format != cFormat::Rgba8) return false;
    *channels = format == cFormat::Rgba8 ? 4 : format == cFormat::Rgb8 ? 3 : 1;
    *width = copy.GetWidth();
    *height = copy.GetHeight();
    const size_t rowBytes = static_cast<size_t>(*width) * *channels;
    rows->resize(rowBytes * *height);
    for (int r = 0; r < *height; ++r) {
        std::memcpy(rows->data() + r * rowBytes, copy.GetPixels(0) + (*height - 1 - r) * rowBytes, rowBytes);
    }
    return true;
}

void DesktopImage_Free(cImage* image) { image->Free(); }

} // namespace comms
