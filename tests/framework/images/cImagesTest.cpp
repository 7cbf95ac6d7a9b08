/*
 * Runs images through the file layer and the renderer's image service, using real files in a
 * scratch folder. The fixture points cIO at that folder and installs the codecs before each test,
 * so saving and loading can choose a codec by extension. The renderer test also installs the image
 * service and a recording device, then reads from the device which sizes reached it. Those two are
 * global pointers, so that test clears them at its end.
 */
#include "ImageTestHelpers.h"

#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/cCamera.h"
#include "framework/render/cRecordingDevice.h"

#include <fstream>

using comms::cFormat;
using comms::cImage;
using comms::cIO;
using comms::cRender;
using imagetest::Bytes;
using imagetest::Pattern;

namespace {

// Notes the size of every image the front end hands to the device.
class SizeRecordingDevice : public comms::cRecordingDevice {
public:
    int AddTexture(const cImage& image, int samplerState) override {
        // The size is noted first, then the call is passed on so that the caller still gets the
        // base class's texture index.
        sizes.emplace_back(image.GetWidth(), image.GetHeight());
        return comms::cRecordingDevice::AddTexture(image, samplerState);
    }
    std::vector<std::pair<int, int>> sizes;
};

class Images : public imagetest::ScratchImages {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the next line reads the scratch folder's path
        // from root.
        ScratchImages::SetUp();
        cIO::SetDefaultSourceFolder(root.c_str());
        cIO::SetDefaultSourceWriteFolder("");
        comms::cImages::InstallCodecs();
    }
};

} // namespace

TEST_F(Images, EveryCodecIsInstalledInItsBuiltInPlace) {
    const char* names[] = {"Dds", "Bmp", "Jpg", "Tga", "Png"};
    const auto& codecs = cIO::GetImageCodecs();
    // The position matters as well as the presence, since a name without extension is tried in
    // this order.
    for (int i = 0; i < 5; i++) EXPECT_STREQ(codecs[i].Name.m_Str, names[i]);
    for (cFormat::Enum format : {cFormat::Rgb8}) {
        // A row is 6 * 3 = 18 bytes, which BMP pads to 20, so the byte comparison also shows that
        // padding is removed on loading.
        const cImage image = Pattern(format, 6, 4);
        for (const char* extension : {"dds", "bmp", "tga", "png"}) {
            const std::string path = root + "/picture." + extension;
            ASSERT_TRUE(cIO::SaveImage(path.c_str(), image)) << extension;
            cImage back;
            ASSERT_TRUE(cIO::LoadImage(path.c_str(), &back)) << extension;
            EXPECT_EQ(Bytes(back), Bytes(image)) << extension;
        }
        // JPEG is lossy, so only success and the width are compared, not the pixels.
        const std::string jpg = root + "/picture.jpg";
        ASSERT_TRUE(cIO::SaveImage(jpg.c_str(), image));
        cImage back;
        EXPECT_TRUE(cIO::LoadImage(jpg.c_str(), &back));
        EXPECT_EQ(back.GetWidth(), 6);
    }
    // A name without extension finds the first codec's file in registration order.
    cImage found;
    EXPECT_TRUE(cIO::LoadImage((root + "/picture").c_str(), &found));

    comms::cCamera camera;
    camera.Fps = 24;
    const std::string path = root + "/path.cCamera";
    ASSERT_TRUE(cIO::SaveCamera(path.c_str(), camera));
    comms::cCamera back;
    ASSERT_TRUE(cIO::LoadCamera(path.c_str(), &back));
    EXPECT_EQ(back.Fps, 24);
}

TEST_F(Images, DamagedFileIsReportedAndLoadsNothing) {
    const std::string path = root + "/broken.png";
    // The eight signature bytes are valid and only what follows is not, so the failure comes from
    // the content rather than from an unknown file type.
    std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n garbage";
    cImage image;
    EXPECT_FALSE(cIO::LoadImage(path.c_str(), &image));
    EXPECT_TRUE(image.IsEmpty());
}

TEST_F(Images, RendererGetsPowerOfTwoTexturesThroughTheService) {
    comms::cImages::InstallImageService();
    // The renderer reaches images only through this pointer here, so the service must be in place
    // before the first AddTexture.
    ASSERT_EQ(cRender::s_Images, comms::cImages::GetImageService());
    SizeRecordingDevice device;
    cRender::SetInstance(&device);

    const std::string path = root + "/odd.tga";
    // Sides go to the nearest power of two: 5 x 6 becomes 4 x 8, and 12 x 3 below becomes 16 x 4.
    // The 16 x 4 image passes through unchanged.
    ASSERT_TRUE(cIO::SaveImage(path.c_str(), Pattern(cFormat::Rgba8, 5, 6)));
    EXPECT_GE(cRender::AddTexture(path.c_str(), 0), 0);
    const cImage odd = Pattern(cFormat::Rgb8, 12, 3);
    EXPECT_GE(cRender::AddTexture(odd, 1), 0);
    EXPECT_EQ(odd.GetWidth(), 12);  // the caller's image is left alone; a copy is resized
    const cImage even = Pattern(cFormat::R8, 16, 4);
    EXPECT_GE(cRender::AddTexture(even, 1), 0);
    const std::vector<std::pair<int, int>> expected = {{4, 8}, {16, 4}, {16, 4}};
    EXPECT_EQ(device.sizes, expected);

    cRender::ImageService* service = comms::cImages::GetImageService();
    cImage* made = service->Create();
    ASSERT_TRUE(service->Allocate(made, cFormat::Rgba8, 8, 8, 1, 1));
    // Sixteen levels are requested, but 8 x 8 ends after 8, 4, 2 and 1, so four exist.
    service->CreateMipMaps(made, 16);
    EXPECT_EQ(service->GetMipLevels(*made), 4);
    // The arguments are the first level and the number of levels, so this covers levels 1 to 3 and
    // leaves out the 8 x 8 one.
    EXPECT_EQ(service->GetMipMappedSize(*made, 1, 3), (16 + 4 + 1) * 4);
    EXPECT_EQ(service->GetPixels(*made, 4), nullptr);
    // An image made by the service goes back to it for release.
    service->Destroy(made);

    // The device is a local object, so the global pointer to it must not outlive this test.
    cRender::SetInstance(nullptr);
    cRender::s_Images = nullptr;
}
