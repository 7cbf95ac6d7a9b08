/*
 * Connects the image library to the file service and the renderer, which reach it through
 * registered pointers. `InstallCodecs` gives `cIO` the addresses of six codec objects.
 * `InstallImageService` points `cRender::s_Images` at one adapter object, whose methods pass their
 * calls on to the `cImage` they are given. The adapter keeps no image itself, so its callers hold
 * them. Both hooks have to run before code that depends on those pointers.
 */
#include "framework/images/cImages.h"

#include "framework/images/cCodecBmp.h"
#include "framework/images/cCodecCamera.h"
#include "framework/images/cCodecDds.h"
#include "framework/images/cCodecJpeg.h"
#include "framework/images/cCodecPng.h"
#include "framework/images/cCodecTga.h"
#include "framework/images/cImage.h"

namespace comms {

namespace {

// The renderer's view of `cImage`.
class ImageService : public cRender::ImageService {
public:
    // The caller owns the image and gives it back through `Destroy`, so that new and delete are
    // paired in this class.
    cImage* Create() override { return new cImage; }
    void Destroy(cImage* image) override { delete image; }
    void Copy(cImage* dst, const cImage& src) override { dst->Copy(src); }
    int GetWidth(const cImage& image) override { return image.GetWidth(); }
    int GetHeight(const cImage& image) override { return image.GetHeight(); }
    bool MakePowerOfTwo(cImage* image) override { return image->MakePowerOfTwo(); }
    cFormat::Enum GetFormat(const cImage& image) override { return image.GetFormat(); }
    int GetDepth(const cImage& image) override { return image.GetDepth(); }
    int GetMipLevels(const cImage& image) override { return image.GetMipMapCount(); }
    unsigned char* GetPixels(const cImage& image, int level) override { return image.GetPixels(level); }
    int GetMipMappedSize(const cImage& image, int level, int count) override {
        return image.GetMipMappedSize(level, count);
    }
    bool Allocate(cImage* image, cFormat::Enum format, int width, int height, int depth, int mipLevels) override {
        return image->Create(format, width, height, depth, mipLevels);
    }
    void CreateMipMaps(cImage* image, int maxLevels) override { image->CreateMipMaps(maxLevels); }
    void Uncompress(cImage* image) override { image->Uncompress(); }
    bool Flip(cImage* image) override { return image->Flip(); }
    bool ToFormat(cImage* image, cFormat::Enum format) override { return image->ToFormat(format); }
    bool Resize(cImage* image, int width, int height) override { return image->Resize(width, height); }
};

ImageService s_Service;

} // namespace

void cImages::InstallCodecs() {
    // Function statics are built on the first call and live until the program ends, so the
    // registered addresses stay valid and a second call registers the same ones.
    static cCodecDds dds;
    static cCodecBmp bmp;
    static cCodecJpeg jpg;
    static cCodecTga tga;
    static cCodecPng png;
    static cCodecCamera camera;
    cIO::SetBuiltInCodec("Dds", &dds);
    cIO::SetBuiltInCodec("Bmp", &bmp);
    cIO::SetBuiltInCodec("Jpg", &jpg);
    cIO::SetBuiltInCodec("Tga", &tga);
    cIO::SetBuiltInCodec("Png", &png);
    // Hands over the `cIO::CameraCodec` part of the object, whose address need not equal that of
    // the whole object.
    cIO::SetBuiltInCodec("cCamera", static_cast<cIO::CameraCodec*>(&camera));
}

void cImages::InstallImageService() { cRender::s_Images = &s_Service; }

cRender::ImageService* cImages::GetImageService() { return &s_Service; }

} // namespace comms
