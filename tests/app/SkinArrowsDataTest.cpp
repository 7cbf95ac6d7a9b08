// The shipped arrow pictures point the way their names say: the widgets draw them as they are.
#include "app/Startup.h"
#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opaque pixels per column of the columns [first, first + width).
std::vector<int> OpaqueColumns(const comms::cImage& image, int first, int width) {
    std::vector<int> counts(width, 0);
    const unsigned char* pixels = image.GetPixels();
    const int row = image.GetRowSize(0);
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[y * row + (first + x) * 4 + 3] > 127) ++counts[x];
    return counts;
}

// +1 when the triangle's tip (its narrowest opaque column) lies right of its base, -1 left of it.
int PointsTo(const std::vector<int>& counts) {
    int left = -1, right = -1;
    for (int x = 0; x < static_cast<int>(counts.size()); ++x)
        if (counts[x] > 0) {
            if (left < 0) left = x;
            right = x;
        }
    if (left < 0 || counts[left] == counts[right]) return 0;
    return counts[left] > counts[right] ? 1 : -1;
}

comms::cImage Load(const std::string& name) {
    InstallStartupHooks();
    comms::cIO::Init();
    comms::cIO::SetDefaultSourceFolder(MORV_DATA_DIR);
    comms::cImage image;
    EXPECT_TRUE(comms::cIO::LoadImage(("Textures/" + name).c_str(), &image)) << name;
    return image;
}

TEST(SkinArrows, RightArrowPointsRight) {
    const comms::cImage image = Load("RightArrow.dds");
    ASSERT_FALSE(image.IsEmpty());
    EXPECT_EQ(PointsTo(OpaqueColumns(image, 0, image.GetWidth())), 1);
}

TEST(SkinArrows, BothSideArrowsPointOutwards) {
    const comms::cImage image = Load("BothSideArrows.tga");
    ASSERT_FALSE(image.IsEmpty());
    const int half = image.GetWidth() / 2;
    EXPECT_EQ(PointsTo(OpaqueColumns(image, 0, half)), -1);
    EXPECT_EQ(PointsTo(OpaqueColumns(image, half, half)), 1);
}

TEST(SkinArrows, BothSideArrowsKeepClearOfTheSlidersCaption) {
    // The slider draws cell 0 at x - 3 and cell 1 at x + caption width - 1 around a caption that
    // starts at x + 6: the caption covers cell 0 from column 9 and cell 1 up to column 6, and its
    // last letter's overhang a column or two more.
    const comms::cImage image = Load("BothSideArrows.tga");
    ASSERT_FALSE(image.IsEmpty());
    const int half = image.GetWidth() / 2;
    ASSERT_EQ(half, 16);
    const std::vector<int> left = OpaqueColumns(image, 0, half), right = OpaqueColumns(image, half, half);
    for (int x = 8; x < half; ++x) EXPECT_EQ(left[x], 0) << "left arrow column " << x;
    for (int x = 0; x < 9; ++x) EXPECT_EQ(right[x], 0) << "right arrow column " << x;
}

} // namespace
