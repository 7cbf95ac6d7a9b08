/// RGBA image helpers over the renderer's image service: loading with the red and blue bytes
/// exchanged, saving without touching the caller's image, and the preview cache.
#include "framework/render/RgbaImages.h"

#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"

#include <algorithm>

using comms::cRender;

// Image work goes through the service in `cRender::s_Images`, without which loading and saving
// fail. A preview request searches this list first. On a miss it loads the file into a temporary
// image, shrinks it, puts the bytes back in their first order, makes a texture and stores its id
// and size here. The list holds raw pointers, so `ForgetTexturePreviews` must delete the entries
// before it empties the list.
comms::cList<PreviewEntry*> TPreviews;

namespace {

// Deletes the cached entries at exit; their textures go with the device.
struct PreviewsAtExit {
    // The list still exists when this runs: statics of one source file are destroyed in reverse
    // order of definition, and this object is defined after `TPreviews`.
    ~PreviewsAtExit() { ForgetTexturePreviews(); }
} s_PreviewsAtExit;

// An image made and destroyed through the service.
struct ServiceImage {
    comms::cImage* Image;
    // `Image` stays null without a service, so each user tests it first.
    ServiceImage() : Image(cRender::s_Images ? cRender::s_Images->Create() : nullptr) {}
    ~ServiceImage() {
        if (Image) cRender::s_Images->Destroy(Image);
    }
    // A copy would destroy the same image twice.
    ServiceImage(const ServiceImage&) = delete;
    ServiceImage& operator=(const ServiceImage&) = delete;
};

} // namespace

bool CreateRgbaImage(comms::cImage& image, int width, int height) {
    return cRender::s_Images && cRender::s_Images->Allocate(&image, comms::cFormat::Rgba8, width, height, 1, 1);
}

bool LoadRgbaImage(comms::cImage& image, const char* fileName) {
    cRender::ImageService* images = cRender::s_Images;
    if (!images || !comms::cIO::LoadImage(fileName, &image)) return false;
    const comms::cFormat::Enum format = images->GetFormat(image);
    if (format == comms::cFormat::Dxt1 || format == comms::cFormat::Dxt3 || format == comms::cFormat::Dxt5)
        images->Uncompress(&image);
    // The format is read again because decompression may have changed it; the exchange below
    // accepts Rgba8 only.
    if (images->GetFormat(image) != comms::cFormat::Rgba8 && !images->ToFormat(&image, comms::cFormat::Rgba8))
        return false;
    ARGB2RGBA(image);
    return true;
}

bool SaveRgbaImage(const comms::cImage& image, const char* fileName) {
    // The file is written from a mirrored copy: flipping the caller's image in place would leave
    // it upside down, and the Rgb8 retry would drop its alpha.
    ServiceImage copy;
    cRender::ImageService* images = cRender::s_Images;
    if (!copy.Image) return false;
    images->Copy(copy.Image, image);
    if (!images->Flip(copy.Image)) return false;
    if (comms::cIO::SaveImage(fileName, *copy.Image)) return true;
    if (images->GetFormat(*copy.Image) != comms::cFormat::Rgb8 && !images->ToFormat(copy.Image, comms::cFormat::Rgb8))
        return false;
    comms::cIO::CreatePath(fileName);
    return comms::cIO::SaveImage(fileName, *copy.Image);
}

void ARGB2RGBA(comms::cImage& image) {
    cRender::ImageService* images = cRender::s_Images;
    // Other formats are left as they are, without a result to tell the caller.
    if (!images || images->GetFormat(image) != comms::cFormat::Rgba8) return;
    ARGB2RGBA(reinterpret_cast<unsigned int*>(images->GetPixels(image, 0)),
              images->GetWidth(image) * images->GetHeight(image));
}

TexturePreview GetPreviewOfTexture(const char* fileName, int maxWidth, int maxHeight) {
    if (!fileName) return TexturePreview();
    // The size limits are not part of the key: a file first asked for at 64 x 64 keeps that size
    // for later calls with larger limits.
    for (int k = 0; k < TPreviews.Count(); ++k) {
        const PreviewEntry* e = TPreviews[k];
        if (comms::cStr::CompareNoCase(e->FileName.ToCharPtr(), fileName) == 0)
            return TexturePreview{e->TextureID, e->Width, e->Height};
    }
    ServiceImage loaded;
    if (!loaded.Image || !LoadRgbaImage(*loaded.Image, fileName)) return TexturePreview();
    cRender::ImageService* images = cRender::s_Images;
    int width = images->GetWidth(*loaded.Image), height = images->GetHeight(*loaded.Image);
    if (width <= 0 || height <= 0) return TexturePreview();
    // Height is limited first, then width. With limits of 128 x 128, a 1024 x 512 image becomes
    // 256 x 128 and then 128 x 64. Smaller images are not enlarged.
    if (height > maxHeight) {
        width = maxHeight * width / height;
        height = maxHeight;
    }
    if (width > maxWidth) {
        height = maxWidth * height / width;
        width = maxWidth;
    }
    // Integer division can reach 0: 2000 x 4 limited to a width of 100 gives a height of 0, raised
    // here to 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (!images->Resize(loaded.Image, width, height)) return TexturePreview();
    // `LoadRgbaImage` has already exchanged the bytes; a second exchange undoes the first before
    // the texture is made.
    ARGB2RGBA(*loaded.Image);
    auto* entry = new PreviewEntry{comms::cStr(fileName), width, height, GetTextureByRgbaImage(*loaded.Image)};
    TPreviews.Add(entry);
    return TexturePreview{entry->TextureID, entry->Width, entry->Height};
}

void ForgetTexturePreviews() {
    for (int k = 0; k < TPreviews.Count(); ++k) delete TPreviews[k];
    TPreviews.Free();
}
