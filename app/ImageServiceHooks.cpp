/*
 * Lends image services to the core library by filling its hook tables with functions that work on
 * cImage. Pixels cross the border as 32-bit values with their dimensions, so the core needs no
 * knowledge of image formats. Until the install function has run, these entries are not set from
 * here.
 */
#include "app/ImageServiceHooks.h"

#include "framework/core/EdgeFill.h"
#include "framework/core/ImageText.h"
#include "framework/images/cFormatInfo.h"
#include "framework/images/cImage.h"
#include "framework/platform/cLinuxMainText.h"
#include "framework/render/RgbaImages.h"

#include <cstring>

namespace {

using comms::cImage;

// The rendered text stays in this image until the next call, as the hook promises.
const unsigned* RenderText(const char* text, int size, int& width, int& height, int& pitch, int& rows) {
    static cImage rendered;
    // The text size is shared by the platform's text drawing, so the old value is put back after
    // this call.
    const int kept = comms::cMain_GetTextSize();
    comms::cMain_SetTextSize(size);
    comms::cMain_DrawText(text, &rendered, &width, &height);
    comms::cMain_SetTextSize(kept);
    if (width <= 0 || height <= 0 || rendered.GetPixels(0) == nullptr) return nullptr;
    // Width and height describe the text, pitch and rows the image holding it.
    pitch = rendered.GetWidth();
    rows = rendered.GetHeight();
    return reinterpret_cast<const unsigned*>(rendered.GetPixels(0));
}

unsigned* ImagePixels(cImage& image, int& width, int& height) {
    // Other pixel sizes are refused because the data is handed out as unsigned values.
    if (image.GetPixels(0) == nullptr || comms::cFormatInfo::BytesPerPixel(image.GetFormat()) != 4) return nullptr;
    width = image.GetWidth();
    height = image.GetHeight();
    return reinterpret_cast<unsigned*>(image.GetPixels(0));
}

bool SaveRgba(const char* file, const unsigned* pixels, int width, int height) {
    cImage image;
    if (file == nullptr || pixels == nullptr || width <= 0 || height <= 0 || !CreateRgbaImage(image, width, height)) {
        return false;
    }
    std::memcpy(image.GetPixels(0), pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Converts the copy, leaving the caller's pixels unchanged.
    ARGB2RGBA(image);
    return SaveRgbaImage(image, file);
}

} // namespace

void InstallImageServiceHooks() {
    ImageTextHooks::RenderText = RenderText;
    ImageTextHooks::GetPixels = ImagePixels;
    EdgeFillHooks::SaveRgba = SaveRgba;
}
