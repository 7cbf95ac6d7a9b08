// The facade's RGBA image helpers over the real image class: the red and blue exchange on
// loading, saving that leaves the caller's image as it was, and the preview cache.
#include "ImageTestHelpers.h"

#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"

#include <cstring>

using comms::cFormat;
using comms::cImage;
using comms::cIO;
using comms::cRender;
using imagetest::Bytes;

namespace {

// Notes the size and first pixel of every image handed to the device.
class UploadRecordingDevice : public comms::cRecordingDevice {
public:
    // Takes its notes before the base class sees the image, and copies the four bytes, so a test
    // can compare them long after the caller's image is gone. It reads four bytes from the start
    // of the buffer, so the image must hold at least one four-byte pixel.
    int AddTexture(const cImage& image, int samplerState) override {
        uploads.push_back({image.GetWidth(), image.GetHeight(), image.GetFormat(),
                           std::vector<unsigned char>(image.GetPixels(0), image.GetPixels(0) + 4)});
        return comms::cRecordingDevice::AddTexture(image, samplerState);
    }
    struct Upload {
        int width, height;
        cFormat::Enum format;
        std::vector<unsigned char> firstPixel;
    };
    std::vector<Upload> uploads;
};

// Runs each test with the scratch folder as the default source folder and a renderer whose device
// records its uploads. Tests reach that device through `device`, which must point at the one the
// renderer is using.
class RgbaImages : public imagetest::ScratchImages {
protected:
    // The base class goes first because it fills `root`, which the source folder is set from. The
    // device has to be set before `Init`, and a failed `Init` ends the test here.
    void SetUp() override {
        ScratchImages::SetUp();
        cIO::SetDefaultSourceFolder(root.c_str());
        cIO::SetDefaultSourceWriteFolder("");
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        device = new UploadRecordingDevice;
        cRender::SetInstance(device);
        ASSERT_TRUE(cRender::Init(nullptr, 0));
    }
    void TearDown() override {
        cRender::Free(true);
        // This pointer is static and would otherwise carry over into the next test.
        cRender::s_Images = nullptr;
        ScratchImages::TearDown();
    }
    // A one-colour Rgba8 file; bytes in memory order.
    std::string WriteFlat(const char* name, int width, int height, std::vector<unsigned char> pixel) {
        cImage image(cFormat::Rgba8, width, height, 1, 1);
        // The four bytes of `pixel` repeat over the buffer, so byte 5 of the image is pixel[1].
        // The vector must hold at least four values.
        for (int i = 0; i < width * height * 4; ++i) image.GetPixels(0)[i] = pixel[i % 4];
        const std::string path = root + "/" + name;
        EXPECT_TRUE(cIO::SaveImage(path.c_str(), image));
        return path;
    }
    // Reads pixel `i`, not byte `i`, as one number. On a little-endian machine the first byte in
    // memory is the lowest, so the bytes 01 02 03 04 give 0x04030201.
    static unsigned Word(const cImage& image, int i) {
        unsigned w;
        std::memcpy(&w, image.GetPixels(0) + 4 * i, 4);
        return w;
    }
    UploadRecordingDevice* device = nullptr;
};

TEST_F(RgbaImages, LoadingGivesArgbWordsFromRgbAndRgbaFiles) {
    const std::string rgba = WriteFlat("rgba.png", 2, 2, {10, 20, 30, 40});
    cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, rgba.c_str()));
    EXPECT_EQ(image.GetFormat(), cFormat::Rgba8);
    // The file's pixel is 0A 14 1E 28 in hex and would read as 0x281E140A if nothing were
    // exchanged. With red and blue swapped, memory holds 1E 14 0A 28, which reads as the ARGB word
    // expected here.
    EXPECT_EQ(Word(image, 3), 0x280A141Eu) << "alpha 40, red 10, green 20, blue 30";

    cImage rgb(cFormat::Rgb8, 1, 1, 1, 1);
    const unsigned char bytes[3] = {1, 2, 3};
    std::memcpy(rgb.GetPixels(0), bytes, 3);
    ASSERT_TRUE(cIO::SaveImage((root + "/rgb.tga").c_str(), rgb));
    // The same image object is loaded into again, so the 2 x 2 picture from before must give way
    // to the new one. The file has no alpha, and the word's top byte shows that it is filled in as
    // 0xFF.
    ASSERT_TRUE(LoadRgbaImage(image, (root + "/rgb.tga").c_str()));
    EXPECT_EQ(Word(image, 0), 0xFF010203u);

    EXPECT_FALSE(LoadRgbaImage(image, (root + "/missing.png").c_str()));
}

TEST_F(RgbaImages, CreateAndExchangeWorkOnTheWholeImage) {
    cImage image;
    ASSERT_TRUE(CreateRgbaImage(image, 3, 2));
    EXPECT_EQ(image.GetFormat(), cFormat::Rgba8);
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetMipMapCount(), 1);
    // Each pixel reads as 0x04030201 before the exchange and 0x04010203 after it: bytes 0 and 2
    // trade places while green and alpha stay. Checking all six pixels covers the second row too.
    for (int i = 0; i < 6; ++i) std::memcpy(image.GetPixels(0) + 4 * i, "\x01\x02\x03\x04", 4);
    ARGB2RGBA(image);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Word(image, i), 0x04010203u) << i;
}

TEST_F(RgbaImages, SavingLeavesTheCallersImageAsItWas) {
    // Two rows of different colours with alpha; the file holds them mirrored.
    cImage image(cFormat::Rgba8, 1, 2, 1, 1);
    std::memcpy(image.GetPixels(0), "\x10\x20\x30\x40\x50\x60\x70\x80", 8);
    const std::vector<unsigned char> before = Bytes(image);
    const std::string path = root + "/saved.png";
    EXPECT_TRUE(SaveRgbaImage(image, path.c_str()));
    EXPECT_EQ(Bytes(image), before) << "neither flipped nor stripped of alpha";
    cImage file;
    // Read back with the plain loader and not `LoadRgbaImage`, so that no exchange of red and blue
    // hides what the file holds. The rows come back in the opposite order, with the bytes inside
    // each pixel unchanged.
    ASSERT_TRUE(cIO::LoadImage(path.c_str(), &file));
    EXPECT_EQ(Bytes(file), (std::vector<unsigned char>{0x50, 0x60, 0x70, 0x80, 0x10, 0x20, 0x30, 0x40}));
}

TEST_F(RgbaImages, SavingIntoMissingFoldersRetriesAsRgb) {
    cImage image(cFormat::Rgba8, 1, 2, 1, 1);
    std::memcpy(image.GetPixels(0), "\x10\x20\x30\x40\x50\x60\x70\x80", 8);
    const std::vector<unsigned char> before = Bytes(image);
    const std::string path = root + "/new/folder/saved.png";
    EXPECT_TRUE(SaveRgbaImage(image, path.c_str()));
    // The file ends up with three channels, yet the caller's image must keep its four channels and
    // its row order. Dropping the alpha may therefore not show in the image passed in.
    EXPECT_EQ(Bytes(image), before);
    EXPECT_EQ(image.GetFormat(), cFormat::Rgba8);
    cImage file;
    ASSERT_TRUE(cIO::LoadImage(path.c_str(), &file));
    EXPECT_EQ(file.GetFormat(), cFormat::Rgb8);
    // The eight bytes became six: the alphas 0x80 and 0x40 are gone, and the second row comes
    // first as in an ordinary save.
    EXPECT_EQ(Bytes(file), (std::vector<unsigned char>{0x50, 0x60, 0x70, 0x10, 0x20, 0x30}));
}

TEST_F(RgbaImages, PreviewsFitTheLimitsAndAreCachedByName) {
    // The sizes show how the limits work. 1024 x 512 shrinks by 8 to 128 x 64; 10 x 400 shrinks by
    // 0.32, and the width of 3.2 becomes 3. A picture already inside the limits is not enlarged,
    // and 400 x 1 keeps a height of 1 where a quarter would round to nothing.
    struct Case {
        const char* name;
        int width, height, maxWidth, maxHeight, expectedWidth, expectedHeight;
    } cases[] = {
        {"wide.png", 1024, 512, 128, 128, 128, 64},
        {"tall.png", 10, 400, 128, 128, 3, 128},
        {"small.png", 8, 4, 128, 128, 8, 4},
        {"thin.png", 400, 1, 100, 100, 100, 1},
    };
    for (const Case& c : cases) {
        const std::string path = WriteFlat(c.name, c.width, c.height, {10, 20, 30, 40});
        // The device keeps the uploads of earlier cases, so each case is measured against the
        // count just before it.
        const size_t uploads = device->uploads.size();
        const TexturePreview p = GetPreviewOfTexture(path.c_str(), c.maxWidth, c.maxHeight);
        EXPECT_NE(p.TextureID, -1) << c.name;
        EXPECT_EQ(p.Width, c.expectedWidth) << c.name;
        EXPECT_EQ(p.Height, c.expectedHeight) << c.name;
        ASSERT_EQ(device->uploads.size(), uploads + 1) << c.name;
        // The uploaded pixels are back in file order, red first.
        EXPECT_EQ(device->uploads.back().firstPixel, (std::vector<unsigned char>{10, 20, 30, 40})) << c.name;
    }
    // On a case-sensitive file system no file has this name, so only the cached preview can answer
    // for it.
    const std::string wide = root + "/WIDE.PNG";
    const size_t uploads = device->uploads.size();
    // The limits are now 16 x 16 but the size stays 128 x 64: a cached preview is found by name
    // alone, and the limits of the first request stay in force.
    const TexturePreview again = GetPreviewOfTexture((root + "/wide.png").c_str(), 16, 16);
    EXPECT_EQ(again.Width, 128);
    EXPECT_EQ(again.Height, 64);
    EXPECT_EQ(GetPreviewOfTexture(wide.c_str(), 16, 16).TextureID, again.TextureID) << "names compare without case";
    EXPECT_EQ(device->uploads.size(), uploads);
}

// The cached preview is a texture of the device it was made with: a renderer freed and started
// again in the same run (a second start of the program) must upload it anew, not hand out an id
// the new device never gave.
TEST_F(RgbaImages, APreviewIsUploadedAgainForADeviceMadeAfterTheRendererWasFreed) {
    const std::string path = WriteFlat("again.png", 8, 8, {50, 60, 70, 80});
    ASSERT_NE(GetPreviewOfTexture(path.c_str(), 64, 64).TextureID, -1);
    ASSERT_EQ(device->uploads.size(), 1u);
    cRender::Free(true);
    // The old device is not touched after `Free`. The new one starts with an empty list, so the
    // single upload counted below must be its own; comparing ids would prove less, since two
    // devices may give out the same number.
    device = new UploadRecordingDevice;
    cRender::SetInstance(device);
    ASSERT_TRUE(cRender::Init(nullptr, 0));
    const TexturePreview again = GetPreviewOfTexture(path.c_str(), 64, 64);
    EXPECT_NE(again.TextureID, -1);
    EXPECT_EQ(again.Width, 8);
    ASSERT_EQ(device->uploads.size(), 1u) << "the new device was given the preview's pixels";
    EXPECT_EQ(device->uploads.back().firstPixel, (std::vector<unsigned char>{50, 60, 70, 80}));
}

TEST_F(RgbaImages, MissingPreviewIsTriedAgainLater) {
    const std::string path = root + "/later.png";
    // The cache outlives a single test, so its count is compared with the one found here and not
    // with zero.
    const int cached = TPreviews.Count();
    const TexturePreview none = GetPreviewOfTexture(path.c_str(), 64, 64);
    EXPECT_EQ(none.TextureID, -1);
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(none.Height, 0);
    EXPECT_EQ(TPreviews.Count(), cached);
    // The same name now has a file. Had the failed request left an entry behind, the next call
    // would return that and not the width of 32.
    WriteFlat("later.png", 32, 32, {1, 2, 3, 4});
    EXPECT_EQ(GetPreviewOfTexture(path.c_str(), 64, 64).Width, 32);
}

} // namespace
