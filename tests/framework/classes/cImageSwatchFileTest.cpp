/*
 * Checks a swatch that turns a file reference into a loaded texture and a line of text about it,
 * against texture services kept in memory. OnProcess compares File with what was last tried and
 * then loads, frees or does nothing, while Refresh forces a new load. In the fake, Files says
 * which paths can load, Live holds the textures that exist, and Loads and Freed record the calls.
 * The fake is declared before the swatches, so it still exists when their destructors free
 * textures.
 */
#include "framework/classes/cImageSwatchFile.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <string>

using namespace comms;
using testing_classes::FakeServices;

namespace {

TEST(ImageSwatchFile, DescribesTheLoadedTexture) {
    // The numbers are width, height, depth and mipmap count. A height of 1 gives 1D and is not
    // printed, a depth of 0 means a cube map, and a depth above 1 gives 3D. A missing format name
    // leaves a gap between the commas. A height of 0 or a negative depth leaves the text empty,
    // though the texture itself still loads.
    struct Case {
        cTextureInfo info;
        const char* text;
    } cases[] = {
        {{512, 256, 1, 10, "Rgba8"}, "512 x 256, Rgba8, 2D, 10 mipmaps"},
        {{64, 1, 1, 1, "R8"}, "64, R8, 1D, No mipmaps"},
        {{128, 128, 0, 8, "Dxt5"}, "128 x 128, Dxt5, Cube, 8 mipmaps"},
        {{32, 16, 8, 6, "Rgb8"}, "32 x 16 x 8, Rgb8, 3D, 6 mipmaps"},
        {{4, 4, 1, 3, nullptr}, "4 x 4, , 2D, 3 mipmaps"},
        {{4, 0, 1, 1, "R8"}, ""},
        {{4, 4, -1, 1, "R8"}, ""},
    };
    FakeServices fake;
    for (const Case& c : cases) {
        fake.Files["t.dds"] = c.info;
        // Each case needs a new swatch, because an old one would see the same path again and keep
        // its first texture and text.
        cImageSwatchFile swatch;
        swatch.File = "t.dds";
        swatch.OnProcess();
        ASSERT_NE(swatch.Image, -1);
        EXPECT_EQ(std::string(swatch.Info.ToCharPtr()), c.text);
    }
}

TEST(ImageSwatchFile, LoadsWithOneLinearClampStateAndOwnsTheTexture) {
    FakeServices fake;
    fake.Files["Textures/a.dds"] = {8, 8, 1, 4, "Dxt1"};
    {
        cImageSwatchFile first, second;
        first.File = "Textures/a.dds";
        second.File = "Textures/a.dds";
        first.OnProcess();
        second.OnProcess();
        EXPECT_STREQ(first.LoadedFile.ToCharPtr(), "Textures/a.dds");
        ASSERT_EQ(fake.Live.size(), 2u);
        fake.ExpectSampler(first.Image, {1, 1, 1, 1});
        fake.ExpectSampler(second.Image, {1, 1, 1, 1});
        // The same file loaded twice gives two textures, one per swatch, but both use one sampler
        // state.
        EXPECT_EQ(fake.Live[first.Image].SamplerState, fake.Live[second.Image].SamplerState);
    }
    EXPECT_TRUE(fake.Live.empty()) << "destruction frees the texture";
}

TEST(ImageSwatchFile, CaseOnlyChangeKeepsTheTextureOtherChangeReloads) {
    FakeServices fake;
    fake.Files["a.dds"] = {8, 8, 1, 4, "Dxt1"};
    fake.Files["b.dds"] = {16, 16, 1, 5, "Dxt5"};
    cImageSwatchFile swatch;
    swatch.File = "a.dds";
    swatch.OnProcess();
    const int first = swatch.Image;
    // Paths are compared without regard to case, so this counts as the same file.
    swatch.File = "A.DDS";
    swatch.OnProcess();
    EXPECT_EQ(swatch.Image, first);

    swatch.File = "b.dds";
    // A changed path takes two calls: the first only drops the old texture, and the second loads
    // the new one. Code that draws between them must cope with an Image of -1.
    swatch.OnProcess();
    EXPECT_EQ(swatch.Image, -1) << "one call without a texture";
    swatch.OnProcess();
    EXPECT_NE(swatch.Image, -1);
    EXPECT_STREQ(swatch.Info.ToCharPtr(), "16 x 16, Dxt5, 2D, 5 mipmaps");

    // An empty path needs one call, as there is nothing to load after the old texture is freed.
    swatch.File.Clear();
    swatch.OnProcess();
    EXPECT_EQ(swatch.Image, -1);
    EXPECT_TRUE(swatch.Info.IsEmpty());
    EXPECT_TRUE(swatch.LoadedFile.IsEmpty());
    EXPECT_TRUE(fake.Live.empty());
}

TEST(ImageSwatchFile, AFileThatFailsToLoadKeepsItsReference) {
    FakeServices fake;
    cImageSwatchFile swatch;
    swatch.File = "Textures/missing.dds";
    swatch.OnProcess();
    // The failed path is remembered although LoadedFile stays empty, so this second call does not
    // try to load again.
    swatch.OnProcess();
    EXPECT_EQ(swatch.Image, -1);
    EXPECT_STREQ(swatch.File.ToCharPtr(), "Textures/missing.dds") << "a later save keeps the user's file";
    EXPECT_TRUE(swatch.Info.IsEmpty());
    EXPECT_TRUE(swatch.LoadedFile.IsEmpty());
    EXPECT_EQ(fake.Loads.size(), 1u) << "not retried every frame";

    cStr text;
    ASSERT_TRUE(swatch.WriteToString(&text));
    EXPECT_NE(std::string(text.ToCharPtr()).find("missing.dds"), std::string::npos) << text.ToCharPtr();

    // Once the file appears, Refresh loads it.
    fake.Files["Textures/missing.dds"] = {4, 4, 1, 1, "Rgb8"};
    // OnProcess has already given up on this path, so a forced load is needed to notice the new
    // file.
    swatch.Refresh();
    EXPECT_NE(swatch.Image, -1);
    EXPECT_STREQ(swatch.Info.ToCharPtr(), "4 x 4, Rgb8, 2D, No mipmaps");
}

TEST(ImageSwatchFile, RefreshReloadsTheFile) {
    FakeServices fake;
    fake.Files["a.dds"] = {8, 8, 1, 4, "Dxt1"};
    cImageSwatchFile swatch;
    swatch.File = "a.dds";
    swatch.OnProcess();
    const int before = swatch.Image;
    // Frees and loads within one call, unlike a changed path, so Image is valid as soon as it
    // returns.
    swatch.Refresh();
    EXPECT_NE(swatch.Image, -1);
    EXPECT_NE(swatch.Image, before);
    EXPECT_EQ(fake.Freed, (std::vector<int>{before}));
    EXPECT_STREQ(swatch.File.ToCharPtr(), "a.dds");
    EXPECT_EQ(fake.Live.size(), 1u);
}

TEST(ImageSwatchFile, SavesOnlyTheFileAndRegistersInOrder) {
    FakeServices fake;
    fake.Files["a.dds"] = {8, 8, 1, 4, "Dxt1"};
    cImageSwatchFile swatch;
    const char* names[] = {"Image", "Info", "File", "&cImageSwatchFile::Refresh"};
    ASSERT_EQ(swatch.GetAmountOfElements(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_STREQ(swatch.GetElementID(i), names[i]);

    swatch.File = "a.dds";
    swatch.OnProcess();
    cStr text;
    ASSERT_TRUE(swatch.WriteToString(&text));
    cImageSwatchFile back;
    // OnProcess is not called on the copy, so Image and Info could only have come from the text;
    // their defaults show that they were not saved.
    ASSERT_TRUE(back.ReadFromString(text));
    EXPECT_STREQ(back.File.ToCharPtr(), "a.dds");
    EXPECT_EQ(back.Image, -1);
    EXPECT_TRUE(back.Info.IsEmpty());
}

TEST(ImageSwatchFile, ToStringNamesTheFile) {
    cImageSwatchFile swatch;
    bool done = false;
    // Even with no file the call reports through done that it has supplied the text, which is then
    // empty instead of a bare separator.
    EXPECT_STREQ(swatch.ToString(&done).ToCharPtr(), "");
    EXPECT_TRUE(done);
    swatch.File = "Textures/x.dds";
    EXPECT_STREQ(swatch.ToString(&done).ToCharPtr(), " - Textures/x.dds");
}

} // namespace
