// Unique file names, the signed depth step and the density slice image.
#include "LayerTreeFixture.h"

#include "MC/volume/VoxelRoomHelpers.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"

#include <cmath>
#include <fstream>

namespace {

class VoxelRoomHelpers : public VoxelScene {};

// The temporary stream closes at the end of the statement, so the file exists before the next call
// looks for it.
void Touch(const std::string& path) { std::ofstream(path) << "x"; }

TEST_F(VoxelRoomHelpers, UniqueSuffixTakesTheFirstFreeNumber) {
    comms::cStr fresh("a.obj");
    CheckUniqSuffix(fresh);
    EXPECT_STREQ(fresh.ToCharPtr(), "a.obj") << "a free name stays";
    Touch("a.obj");
    comms::cStr path("a.obj");
    CheckUniqSuffix(path);
    EXPECT_STREQ(path.ToCharPtr(), "a_000.obj");
    Touch("a_000.obj");
    // The call changes the string in place, so the original name is put back; otherwise the suffix
    // would be added to "a_000.obj".
    path = "a.obj";
    CheckUniqSuffix(path);
    EXPECT_STREQ(path.ToCharPtr(), "a_001.obj");
    ASSERT_EQ(std::system("mkdir -p d.x && touch d.x/name"), 0);
    comms::cStr noExt("d.x/name");
    CheckUniqSuffix(noExt);
    // The suffix goes after the file name and the dot is written even with an empty extension.
    // Splitting at the folder's dot would have given "d_000.x/name".
    EXPECT_STREQ(noExt.ToCharPtr(), "d.x/name_000.") << "a dot in a folder is no extension";
}

TEST_F(VoxelRoomHelpers, UniqueSuffixGivesUpAfterAThousand) {
    Touch("b.txt");
    for (int n = 0; n < 1000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "b_%03d.txt", n);
        Touch(name);
    }
    comms::cStr path("b.txt");
    CheckUniqSuffix(path);
    // With 000 to 999 all taken the name comes back unchanged, so a caller can receive the name of
    // an existing file.
    EXPECT_STREQ(path.ToCharPtr(), "b.txt");
}

TEST(IncDepth, StepsAwayFromZero) {
    // Zero counts as positive and steps to 1, while -0.5 moves down to -1.5 and does not cross
    // zero.
    const float cases[][2] = {{0, 1}, {-0.5f, -1.5f}, {2, 3}, {-3, -4}};
    for (const auto& c : cases) EXPECT_EQ(IncDepth(c[0]), c[1]) << c[0];
    EXPECT_TRUE(std::isnan(IncDepth(std::nanf(""))));
}

TEST_F(VoxelRoomHelpers, SliceImageIsGreyDensityAroundTheOrigin) {
    comms::cIO::SetDefaultSourceFolder(folder.c_str());
    comms::cIO::SetDefaultSourceWriteFolder("");
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    struct Reset {
        // A failed ASSERT leaves the test early; the destructor still clears the global image
        // service then.
        ~Reset() { comms::cRender::s_Images = nullptr; }
    } reset;
    VolumeObject v;
    UniformCell(v, 0, 0, 0, 65535);
    // Cells are 8 samples wide, so this one covers x from -16 to -9; column 500 samples x = -12,
    // inside it.
    UniformCell(v, -2, 0, 0, 32768);
    ASSERT_TRUE(v.StoreLayerToFile(2, "slice.png"));
    comms::cImage image;
    ASSERT_TRUE(LoadRgbaImage(image, "slice.png"));
    ASSERT_EQ(image.GetWidth(), 1024);
    const unsigned* px = reinterpret_cast<const unsigned*>(image.GetPixels());
    // Column c and row r sample (c - 512, y, r - 512); the file keeps the rows upside down.
    const auto at = [&](int c, int r) { return px[(1023 - r) * 1024 + c] & 0xFFFFFF; };
    EXPECT_EQ(at(514, 514), 0xFFFFFFu);
    // Row 509 samples z = -3, outside the cell. It is the mirror of row 514, so it would be white
    // if the rows were flipped the wrong way.
    EXPECT_EQ(at(514, 1023 - 514), 0u);
    EXPECT_EQ(at(100, 100), 0u);
    // 32768 x 255 / 65535 is just over 127.5 and is cut to 127, or 0x7F; taking the high byte
    // instead would give 0x80.
    EXPECT_EQ(at(500, 514), 0x7F7F7Fu) << "half density is mid grey";
    EXPECT_EQ(px[100 * 1024 + 100] >> 24, 0xFFu) << "opaque";
}

} // namespace
