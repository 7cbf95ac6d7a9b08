// The image operations behind the desktop services, as the program installs them: rows of a
// picture (top row first, padded) become an image whose first row is the picture's last, and
// read back packed in the picture's order; other formats and channel counts are refused.
#include "framework/images/DesktopImageHooks.h"

#include "app/Startup.h"
#include "framework/images/cImage.h"
#include "framework/platform/ImageHooks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace comms;

namespace {

TEST(DesktopImageHooks, StartupInstallsThem) {
    InstallStartupHooks();
    EXPECT_EQ(cImageHooks::Free, &DesktopImage_Free);
    EXPECT_EQ(cImageHooks::FromTopDownRows, &DesktopImage_FromTopDownRows);
    EXPECT_EQ(cImageHooks::ToTopDownRows, &DesktopImage_ToTopDownRows);
}

TEST(DesktopImageHooks, RowsRoundTripForEveryChannelCount) {
    const struct {
        int channels;
        cFormat::Enum format;
    } cases[] = {{1, cFormat::R8}, {3, cFormat::Rgb8}, {4, cFormat::Rgba8}};
    const int width = 3, height = 2;
    for (const auto& c : cases) {
        const int stride = width * c.channels + 5;  // padded rows, as a picture's rows are
        std::vector<unsigned char> rows(static_cast<size_t>(stride) * height, 0xEE);
        for (int y = 0; y < height; ++y) {
            for (int b = 0; b < width * c.channels; ++b) rows[y * stride + b] = static_cast<unsigned char>(16 * y + b);
        }
        cImage image;
        ASSERT_TRUE(DesktopImage_FromTopDownRows(&image, c.channels, width, height, rows.data(), stride)) << c.channels;
        EXPECT_EQ(image.GetFormat(), c.format);
        EXPECT_EQ(image.GetWidth(), width);
        EXPECT_EQ(image.GetHeight(), height);
        EXPECT_EQ(image.GetMipMapCount(), 1);
        // The image's first row is the picture's bottom row.
        EXPECT_EQ(image.GetPixels(0)[0], 16) << c.channels;
        EXPECT_EQ(image.GetPixels(0)[width * c.channels], 0) << c.channels;

        int channels = 0, w = 0, h = 0;
        std::vector<unsigned char> back;
        ASSERT_TRUE(DesktopImage_ToTopDownRows(image, &channels, &w, &h, &back)) << c.channels;
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(w, width);
        EXPECT_EQ(h, height);
        ASSERT_EQ(back.size(), static_cast<size_t>(width * c.channels * height));
        for (int y = 0; y < height; ++y) {
            for (int b = 0; b < width * c.channels; ++b) {
                EXPECT_EQ(back[y * width * c.channels + b], rows[y * stride + b]) << c.channels << " " << y << " " << b;
            }
        }
        DesktopImage_Free(&image);
        EXPECT_EQ(image.GetWidth(), 0);
    }
}

TEST(DesktopImageHooks, OtherChannelCountsSizesAndFormatsAreRefused) {
    const unsigned char rows[64] = {};
    cImage image;
    for (int channels : {0, 2, 5}) EXPECT_FALSE(DesktopImage_FromTopDownRows(&image, channels, 2, 2, rows, 8)) << channels;
    EXPECT_FALSE(DesktopImage_FromTopDownRows(&image, 3, 0, 2, rows, 8));
    EXPECT_FALSE(DesktopImage_FromTopDownRows(&image, 3, 2, -1, rows, 8));

    cImage floats;
    ASSERT_TRUE(floats.Create(cFormat::Rgba32f, 2, 2, 1, 1));
    int channels = 0, w = 0, h = 0;
    std::vector<unsigned char> back;
    EXPECT_FALSE(DesktopImage_ToTopDownRows(floats, &channels, &w, &h, &back));
    EXPECT_FALSE(DesktopImage_ToTopDownRows(cImage(), &channels, &w, &h, &back));
}

} // namespace
