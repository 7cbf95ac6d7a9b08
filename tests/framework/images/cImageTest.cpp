/*
 * Exercises the in-memory image class and its format tables on images of a few pixels, comparing
 * the results with values worked out by hand. Inputs come from the Pattern helper or from literal
 * arrays handed to a constructor. Most operations change the image in place, so a test that needs
 * the old content takes a Bytes snapshot before the call. A refused operation returns false, and
 * several tests then check that the image is still usable. The tests share no state and can run in
 * any order.
 */
#include "ImageTestHelpers.h"

#include "framework/core/cMath.h"

#include <cstring>

using comms::cFormat;
using comms::cFormatInfo;
using comms::cImage;
using imagetest::Bytes;
using imagetest::Pattern;

TEST(cFormatInfo, NamesAndSizes) {
    // Letter case does not matter in the lookup, but an unknown name or a null pointer must give
    // None.
    EXPECT_EQ(cFormatInfo::ToFormat("rgba16F"), cFormat::Rgba16f);
    EXPECT_EQ(cFormatInfo::ToFormat("Bgr8"), cFormat::None);
    EXPECT_EQ(cFormatInfo::ToFormat(nullptr), cFormat::None);
    for (int i = 0; i < cFormat::Count; i++) {
        EXPECT_EQ(cFormatInfo::ToFormat(cFormatInfo::ToString(static_cast<cFormat::Enum>(i))), i);
    }
    // A value without a name gives null, so callers must check before printing it.
    EXPECT_EQ(cFormatInfo::ToString(static_cast<cFormat::Enum>(27)), nullptr);
    EXPECT_STREQ(comms::cDimension::ToString(comms::cDimension::Cube), "Cube");
    EXPECT_EQ(comms::cDimension::ToString(static_cast<comms::cDimension::Enum>(5)), nullptr);
    EXPECT_EQ(cFormatInfo::BytesPerPixel(cFormat::Rgb32f), 12);
    EXPECT_EQ(cFormatInfo::BytesPerPixel(cFormat::Rgbe8), 4);
    // Zero here means the size must not be used as a divisor or as a stride without a check.
    EXPECT_EQ(cFormatInfo::BytesPerPixel(cFormat::Depth24), 0);
    EXPECT_EQ(cFormatInfo::ChannelCount(cFormat::Dxt1), 3);
}

// One layout and its expected total in bytes over all levels; a depth of 0 stands for a cube map
// with six faces.
struct SizeCase {
    cFormat::Enum format;
    int width, height, depth, levels;
    long long bytes;
};

TEST(cImage, SizeOfLevelsFollowsTheHalvingWalk) {
    // Each side is halved down to a minimum of 1. The 2 x 2 x 4 volume has 16 pixels, then 1 x 1 x
    // 2, then 1, which is 19 pixels or 57 bytes. Asking for 127 levels of a 4 x 2 image adds
    // nothing after its third level, so the total stays at 11.
    const SizeCase cases[] = {
        {cFormat::Dxt1, 4, 4, 1, 3, 24},            // one (partial) block per level
        {cFormat::Dxt5, 4, 4, 1, 3, 48},
        {cFormat::Rgba8, 256, 256, 0, 1, 6 * 262144},  // cube map
        {cFormat::R8, 4, 2, 1, 127, 8 + 2 + 1},     // stops after the 1 x 1 level
        {cFormat::Rgb8, 2, 2, 4, 3, (4 * 4 + 1 * 2 + 1) * 3},  // a volume halves its depth too
        {cFormat::Dxt1, 6, 6, 1, 1, 4 * 8},          // partial blocks round up
    };
    for (const SizeCase& c : cases) {
        EXPECT_EQ(comms::GetImageSize(c.format, c.width, c.height, c.depth, c.levels), c.bytes)
            << cFormatInfo::ToString(c.format) << " " << c.width << "x" << c.height;
    }
    // Levels lie one after another: 8 x 4 pixels of 4 bytes take 128 bytes, and 4 x 2 take 32
    // more, so level 2 starts at 160.
    cImage image(cFormat::Rgba8, 8, 4, 1, 3);
    EXPECT_EQ(image.GetPixels(1) - image.GetPixels(0), 128);
    EXPECT_EQ(image.GetPixels(2) - image.GetPixels(0), 160);
    // Levels count from 0, so an index equal to the level count is already out of range and gives
    // null.
    EXPECT_EQ(image.GetPixels(3), nullptr);
    EXPECT_EQ(image.GetRowSize(1), 16);
    EXPECT_EQ(image.GetPixelCount(0, 3), 32 + 8 + 2);
    // For a block format a row means a row of 4 x 4 blocks: 12 / 4 = 3 blocks of 8 bytes.
    EXPECT_EQ(cImage(cFormat::Dxt1, 12, 8, 1, 1).GetRowSize(0), 24);
}

TEST(cImage, MipMapCountFromDimensions) {
    // The longer side decides: 640, 320, 160, 80, 40, 20, 10, 5, 2, 1 makes ten levels, with odd
    // sides rounded down.
    EXPECT_EQ(cImage(cFormat::R8, 640, 480, 1, 1).GetMipMapCountFromDimensions(), 10);
    EXPECT_EQ(cImage(cFormat::R8, 1, 1, 1, 1).GetMipMapCountFromDimensions(), 1);
    EXPECT_EQ(cImage().GetMipMapCountFromDimensions(), 0);
}

TEST(cImage, CopiesOwnAndCreateRefusesBadLayouts) {
    cImage a = Pattern(cFormat::Rgb8, 3, 2);
    cImage b(a);
    EXPECT_EQ(Bytes(b), Bytes(a));
    // Equal bytes at a different address show a deep copy, so each image can release its own
    // pixels.
    EXPECT_NE(b.GetPixels(0), a.GetPixels(0));
    unsigned char* buffer = new unsigned char[4]{1, 2, 3, 4};
    // This constructor adopts the pointer instead of copying. The buffer therefore has to come
    // from new[], and the test must not delete it.
    cImage c(cImage::SetCtor, buffer, cFormat::R8, 2, 2, 1, 1);
    EXPECT_EQ(c.GetPixels(0), buffer);
    c.Free();
    EXPECT_EQ(c.GetWidth(), 0);
    EXPECT_EQ(c.GetFormat(), cFormat::None);

    cImage bad;
    // The layout needs 2^36 bytes. Its pixel count alone is 2^32, which would wrap to 0 in 32
    // bits, so the limit has to be checked in wider arithmetic.
    EXPECT_FALSE(bad.Create(cFormat::Rgba32f, 65536, 65536, 1, 1));  // past 2^31 - 1 bytes
    EXPECT_TRUE(bad.IsEmpty());
    // Width may not be 0, unlike depth, where 0 selects a cube map.
    EXPECT_FALSE(bad.Create(cFormat::R8, 0, 4, 1, 1));
}

TEST(cImage, FlipReversesRowsPerSliceAndLevel) {
    // Two slices of three 2-byte rows make level 0 12 bytes long, so a slice starts every 6 bytes
    // and level 1 is byte 12.
    cImage image = Pattern(cFormat::R8, 2, 3, 2, 2);
    const std::vector<unsigned char> before = Bytes(image);
    ASSERT_TRUE(image.Flip());
    const unsigned char* p = image.GetPixels(0);
    for (int s = 0; s < 2; s++) {
        for (int y = 0; y < 3; y++) {
            // Row y must hold the old row 2 - y of the same slice; the middle row stays put and no
            // row crosses into the other slice.
            EXPECT_EQ(0, std::memcmp(p + s * 6 + y * 2, before.data() + s * 6 + (2 - y) * 2, 2));
        }
    }
    // Level 1 is 1 x 1 x 1: unchanged.
    EXPECT_EQ(image.GetPixels(1)[0], before[12]);

    // With a single row there is nothing to swap, yet the call still counts as a success.
    cImage one = Pattern(cFormat::Rgba8, 1, 1);
    const std::vector<unsigned char> single = Bytes(one);
    EXPECT_TRUE(one.Flip());
    EXPECT_EQ(Bytes(one), single);

    // Width 6 is not a whole number of 4-pixel blocks. The refusal covers this image and the depth
    // format below.
    cImage odd = Pattern(cFormat::Dxt1, 6, 8);
    EXPECT_FALSE(odd.Flip());
    EXPECT_FALSE(Pattern(cFormat::Depth16, 4, 4).Flip());
}

TEST(cImage, MakePowerOfTwoRoundsEachSide) {
    cImage image = Pattern(cFormat::Rgba8, 5, 6);
    ASSERT_TRUE(image.MakePowerOfTwo());
    EXPECT_EQ(image.GetWidth(), 4);
    EXPECT_EQ(image.GetHeight(), 8);
    // The nearer power wins and a tie goes up: 11 is closer to 8 than to 16, while 3, 6 and 12 lie
    // exactly halfway and become 4, 8 and 16.
    const int sides[][2] = {{3, 4}, {12, 16}, {11, 8}, {1, 1}, {6, 8}};
    for (const auto& s : sides) {
        cImage i = Pattern(cFormat::R8, s[0], 2);
        ASSERT_TRUE(i.MakePowerOfTwo());
        EXPECT_EQ(i.GetWidth(), s[1]) << s[0];
    }
}

TEST(cImage, ResizeBlendsWithCornersKeptAndTruncates) {
    // First and last pixels map onto each other, so target x reads source position x * 2 / 4. For
    // x = 3 that is 1.5, halfway between 100 and 255.
    const unsigned char row[3] = {0, 100, 255};
    cImage image(cImage::CopyCtor, row, cFormat::R8, 3, 1, 1, 1);
    ASSERT_TRUE(image.Resize(5, 1));
    const unsigned char expected[5] = {0, 50, 100, 177, 255};  // 177.5 truncated
    EXPECT_EQ(0, std::memcmp(image.GetPixels(0), expected, 5));

    const float values[2] = {0.0f, 1.0f};
    cImage f(cImage::CopyCtor, values, cFormat::R32f, 2, 1, 1, 1);
    ASSERT_TRUE(f.Resize(3, 1));
    EXPECT_FLOAT_EQ(reinterpret_cast<const float*>(f.GetPixels(0))[1], 0.5f);

    // Half floats are copied as whole samples, which is why the checks below can compare bit
    // patterns exactly.
    const unsigned short halves[2] = {comms::cMath::Float2Half(0.25f), comms::cMath::Float2Half(0.75f)};
    cImage h(cImage::CopyCtor, halves, cFormat::R16f, 2, 1, 1, 1);
    ASSERT_TRUE(h.Resize(4, 1));
    const unsigned short* hp = reinterpret_cast<const unsigned short*>(h.GetPixels(0));
    EXPECT_EQ(hp[1], halves[0]);  // picked, not blended
    EXPECT_EQ(hp[3], halves[0]);  // floor(3 * 1 / 4) = 0

    cImage cube = Pattern(cFormat::Rgba8, 4, 4, 0);
    EXPECT_FALSE(cube.Resize(2, 2));
    // The second level is there to show that the format is checked before any level is dropped.
    cImage rgbe = Pattern(cFormat::Rgbe8, 4, 4, 1, 2);
    EXPECT_FALSE(rgbe.Resize(2, 2));
    EXPECT_EQ(rgbe.GetMipMapCount(), 2);  // refused before anything changed
}

TEST(cImage, CreateMipMapsBoxFiltersAndLimitsTheCount) {
    // The filter sums eight samples and shifts by 3. With a depth of 1 each of the four pixels
    // counts twice: 140 * 2 >> 3 = 35 and 221 * 2 >> 3 = 55, and from those the last level gets
    // 45.
    const unsigned char pixels[8] = {10, 20, 30, 40, 50, 60, 70, 81};
    cImage image(cImage::CopyCtor, pixels, cFormat::R8, 4, 2, 1, 1);
    ASSERT_TRUE(image.CreateMipMaps(127));
    ASSERT_EQ(image.GetMipMapCount(), 3);
    const unsigned char* l1 = image.GetPixels(1);
    EXPECT_EQ(l1[0], (10 + 20 + 50 + 60) * 2 >> 3);
    EXPECT_EQ(l1[1], (30 + 40 + 70 + 81) * 2 >> 3);
    // The 1 x 1 level counts each of the two pixels four times.
    EXPECT_EQ(image.GetPixels(2)[0], (l1[0] * 4 + l1[1] * 4) >> 3);

    // The mean has to be taken on decoded values: (1 + 2 + 3 + 6) / 4 = 3. Averaging the raw
    // 16-bit patterns would give 2.5 instead.
    const unsigned short halves[4] = {comms::cMath::Float2Half(1), comms::cMath::Float2Half(2),
                                      comms::cMath::Float2Half(3), comms::cMath::Float2Half(6)};
    cImage h(cImage::CopyCtor, halves, cFormat::R16f, 2, 2, 1, 1);
    ASSERT_TRUE(h.CreateMipMaps(2));
    EXPECT_FLOAT_EQ(comms::cMath::Half2Float(*reinterpret_cast<const unsigned short*>(h.GetPixels(1))), 3.0f);

    cImage cube = Pattern(cFormat::Rgba8, 2, 2, 0);
    ASSERT_TRUE(cube.CreateMipMaps(2));
    for (int face = 0; face < 6; face++) {
        // A 2 x 2 face takes 16 bytes and its next level 4. All six faces of a level are stored
        // together, and each face is filtered from its own pixels only.
        const unsigned char* src = cube.GetPixels(0) + face * 16;
        EXPECT_EQ(cube.GetPixels(1)[face * 4], (src[0] + src[4] + src[8] + src[12]) * 2 >> 3) << face;
    }
    cImage dxt = Pattern(cFormat::Dxt1, 8, 8);
    EXPECT_FALSE(dxt.CreateMipMaps(4));
}

TEST(cImage, RemoveMipMapsKeepsLevelZeroOfEveryFace) {
    cImage cube = Pattern(cFormat::R8, 4, 4, 0, 3);
    const std::vector<unsigned char> before = Bytes(cube);
    cube.RemoveMipMaps();
    EXPECT_EQ(cube.GetMipMapCount(), 1);
    // Level 0 of all faces comes first in memory, 6 * 16 = 96 bytes, so dropping the smaller
    // levels keeps exactly that prefix.
    EXPECT_EQ(Bytes(cube), std::vector<unsigned char>(before.begin(), before.begin() + 96));
}

TEST(cImage, ChannelEdits) {
    cImage rgba16 = Pattern(cFormat::Rgba16, 2, 1);
    const std::vector<unsigned char> before = Bytes(rgba16);
    // The flags name the channels to keep. Without alpha a pixel shrinks from 8 to 6 bytes, so the
    // second one moves from offset 8 to 6.
    ASSERT_TRUE(rgba16.RemoveChannels(true, true, true, false));
    EXPECT_EQ(rgba16.GetFormat(), cFormat::Rgb16);
    EXPECT_EQ(0, std::memcmp(rgba16.GetPixels(0) + 6, before.data() + 8, 6));

    cImage rgb = Pattern(cFormat::Rgb8, 2, 2);
    const std::vector<unsigned char> rgbBefore = Bytes(rgb);
    EXPECT_TRUE(rgb.RemoveChannels(true, true, true, true));  // alpha flag of a format without alpha
    EXPECT_EQ(Bytes(rgb), rgbBefore);
    // Only alpha is asked for and the format has none, so nothing would remain. The refusal must
    // leave the image intact for the next call.
    EXPECT_FALSE(rgb.RemoveChannels(false, false, false, true));
    ASSERT_TRUE(rgb.RemoveChannels(false, true, false, false));
    EXPECT_EQ(rgb.GetFormat(), cFormat::R8);
    // Only green is kept, so byte 1 is the green of the second pixel, formerly at 3 + 1.
    EXPECT_EQ(rgb.GetPixels(0)[1], rgbBefore[4]);

    const unsigned char px[4] = {1, 2, 3, 4};
    cImage i(cImage::CopyCtor, px, cFormat::Rgba8, 1, 1, 1, 1);
    // The order matters: the swap gives 4 2 3 1, copying channel 1 into channel 2 gives 4 2 2 1,
    // and inverting channel 0 gives 255 - 4 = 251.
    ASSERT_TRUE(i.SwapChannels(0, 3));
    ASSERT_TRUE(i.CopyChannel(1, 2));
    ASSERT_TRUE(i.InvertChannel(0));
    const unsigned char expected[4] = {251, 2, 2, 1};
    EXPECT_EQ(0, std::memcmp(i.GetPixels(0), expected, 4));
    EXPECT_FALSE(i.CopyChannel(0, 4));
    EXPECT_FALSE(i.InvertChannel(4));

    const float f = 0.25f;
    cImage fi(cImage::CopyCtor, &f, cFormat::R32f, 1, 1, 1, 1);
    // Float channels invert around 1 rather than 255: 1 - 0.25 = 0.75.
    ASSERT_TRUE(fi.InvertChannel(0));
    EXPECT_FLOAT_EQ(*reinterpret_cast<const float*>(fi.GetPixels(0)), 0.75f);
}

TEST(cImage, GrayScaleAndFormatConversion) {
    const unsigned char red[3] = {255, 0, 0};
    cImage grey(cImage::CopyCtor, red, cFormat::Rgb8, 1, 1, 1, 1);
    ASSERT_TRUE(grey.ToGrayScale());
    // This comes to 77, while converting the same red to R8 below yields 54. The two routes weigh
    // the channels differently and are not interchangeable.
    EXPECT_EQ(grey.GetPixels(0)[0], (77 * 255 + 128) >> 8);

    cImage lum(cImage::CopyCtor, red, cFormat::Rgb8, 1, 1, 1, 1);
    ASSERT_TRUE(lum.ToFormat(cFormat::R8));
    EXPECT_EQ(lum.GetPixels(0)[0], 54);

    cImage rgba(cImage::CopyCtor, red, cFormat::Rgb8, 1, 1, 1, 1);
    ASSERT_TRUE(rgba.ToFormat(cFormat::Rgba8));
    const unsigned char opaque[4] = {255, 0, 0, 255};
    EXPECT_EQ(0, std::memcmp(rgba.GetPixels(0), opaque, 4));

    // 51 / 255 is 0.2. Channels absent from the source are filled in, blue with 0 and alpha with
    // 1.
    const unsigned char two[2] = {255, 51};
    cImage rg(cImage::CopyCtor, two, cFormat::Rg8, 1, 1, 1, 1);
    ASSERT_TRUE(rg.ToFormat(cFormat::Rgba32f));
    const float* v = reinterpret_cast<const float*>(rg.GetPixels(0));
    EXPECT_FLOAT_EQ(v[0], 1.0f);
    EXPECT_NEAR(v[1], 0.2f, 1e-6);
    EXPECT_EQ(v[2], 0.0f);
    EXPECT_EQ(v[3], 1.0f);

    // Values are clamped to 0..1 before scaling, and the result is rounded: 0.5 * 65535 = 32767.5
    // becomes 32768.
    const float over[3] = {2.0f, -1.0f, 0.5f};
    cImage clamp(cImage::CopyCtor, over, cFormat::Rgb32f, 1, 1, 1, 1);
    ASSERT_TRUE(clamp.ToFormat(cFormat::Rgb16));
    const unsigned short* s = reinterpret_cast<const unsigned short*>(clamp.GetPixels(0));
    EXPECT_EQ(s[0], 65535);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[2], 32768);

    cImage packed(cImage::CopyCtor, over, cFormat::Rgb32f, 1, 1, 1, 1);
    ASSERT_TRUE(packed.ToFormat(cFormat::Rgb10a2));
    uint32_t word;
    std::memcpy(&word, packed.GetPixels(0), 4);
    // Red sits in the top ten bits and alpha in the lowest two. Here 0.5 * 1023 = 511.5 rounds to
    // 512, and the missing alpha becomes its maximum, 3.
    EXPECT_EQ(word, 1023u << 22 | 0u << 12 | 512u << 2 | 3u);

    // Powers of two this close together fit the shared exponent exactly, so the round trip can be
    // compared without loss.
    const float one[3] = {1.0f, 0.5f, 0.25f};
    cImage rgbe(cImage::CopyCtor, one, cFormat::Rgb32f, 1, 1, 1, 1);
    ASSERT_TRUE(rgbe.ToFormat(cFormat::Rgbe8));
    EXPECT_FALSE(rgbe.ToFormat(cFormat::R8));  // a shared exponent decodes to floats only
    ASSERT_TRUE(rgbe.ToFormat(cFormat::Rgba32f));
    const float* back = reinterpret_cast<const float*>(rgbe.GetPixels(0));
    EXPECT_FLOAT_EQ(back[0], 1.0f);
    EXPECT_FLOAT_EQ(back[1], 0.5f);
    EXPECT_FLOAT_EQ(back[2], 0.25f);
    EXPECT_FLOAT_EQ(back[3], 1.0f);

    cImage dxt = Pattern(cFormat::Dxt1, 4, 4);
    EXPECT_FALSE(dxt.ToFormat(cFormat::Rgb8));
    cImage r8 = Pattern(cFormat::R8, 2, 2);
    // A packed target is refused for this source, while asking for the format the image already
    // has succeeds.
    EXPECT_FALSE(r8.ToFormat(cFormat::Rgb565));
    EXPECT_TRUE(r8.ToFormat(cFormat::R8));
}

TEST(cImage, NormalMapOfAFlatImagePointsUp) {
    cImage flat(cFormat::R8, 8, 8, 1, 1);
    std::memset(flat.GetPixels(0), 100, 64);
    ASSERT_TRUE(flat.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    ASSERT_EQ(flat.GetFormat(), cFormat::Rgba8);
    const unsigned char up[4] = {127, 127, 255, 100};  // (0 + 1) x 127.5, (1 + 1) x 127.5, height
    // Pixel 27 is column 3 of row 3. The value 127.5 is truncated to 127, and alpha receives the
    // source height because the last argument was false.
    EXPECT_EQ(0, std::memcmp(flat.GetPixels(0) + 4 * 27, up, 4));

    // A ramp rising to the right tilts every normal the same way, edges wrapping around.
    cImage ramp(cFormat::R8, 8, 8, 1, 1);
    for (int i = 0; i < 64; i++) ramp.GetPixels(0)[i] = static_cast<unsigned char>((i % 8) * 10);
    ASSERT_TRUE(ramp.ToNormalMap(cFormat::Rg8, 1.0f, false));
    // Column 4 of row 3 lies well inside, away from the edge where the wrapped ramp drops from 70
    // back to 0.
    const unsigned char* p = ramp.GetPixels(0) + 2 * (3 * 8 + 4);
    EXPECT_EQ(p[0], 127);  // Y first: no vertical slope
    EXPECT_LT(p[1], 127);  // X: gx is negative for a rise to the right with this kernel

    cImage keep(cFormat::Rgba8, 4, 4, 1, 1);
    // Every fourth byte is alpha. Passing true keeps that 9, where false would store the height.
    for (int i = 0; i < 64; i++) keep.GetPixels(0)[i] = static_cast<unsigned char>(i % 4 == 3 ? 9 : 50);
    ASSERT_TRUE(keep.ToNormalMap(cFormat::Rgba8, 1.0f, true));
    EXPECT_EQ(keep.GetPixels(0)[3], 9);

    cImage wrong(cFormat::R16, 4, 4, 1, 1);
    EXPECT_FALSE(wrong.ToNormalMap(cFormat::Rgba8, 1.0f, false));
    cImage target(cFormat::R8, 4, 4, 1, 1);
    // A single-slice image refuses Rgb8, although the volume in the next test converts to it, so
    // the accepted targets depend on the depth.
    EXPECT_FALSE(target.ToNormalMap(cFormat::Rgb8, 1.0f, false));
}

TEST(cImage, NormalMapOfAVolumeConvertsEachSlice) {
    cImage volume(cFormat::R8, 4, 4, 2, 1);
    std::memset(volume.GetPixels(0), 30, 32);
    ASSERT_TRUE(volume.ToNormalMap(cFormat::Rgb8, 5.0f, false));
    EXPECT_EQ(volume.GetFormat(), cFormat::Rgb8);
    EXPECT_EQ(volume.GetDepth(), 2);
    const unsigned char up[3] = {127, 127, 255};
    // Offset 3 * 16 is the first pixel of the second slice, which shows that the conversion went
    // past the first one.
    EXPECT_EQ(0, std::memcmp(volume.GetPixels(0) + 3 * 16, up, 3));
}
