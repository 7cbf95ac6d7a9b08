// The fill-rule check on the grid of unit cells: every pixel of its image set once, by the cell
// whose corner of smallest x and y it is, and the image saved into the user folder.
#include "retopo/quad/raster/TestRG.h"

#include "framework/images/cImages.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/cRender.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace {

unsigned int CellColour(int l, int j) { return 0xFF000000u + (unsigned(l & 3) << 21) + (unsigned(j & 3) << 13); }

// Counts the writes into each pixel of the image.
struct CountingRG : TestRG {
    std::vector<int> writes = std::vector<int>(256 * 256, 0);
    void OnPoint(int x, int y, float z, float u, float v) override {
        if (x >= 0 && x < 256 && y >= 0 && y < 256) ++writes[y * 256 + x];
        TestRG::OnPoint(x, y, z, u, v);
    }
};

TEST(TestRG, TheGridOfCellsSetsEveryPixelOnceInItsCellsColour) {
    CountingRG rg;
    ASSERT_FALSE(rg.Image.IsEmpty());
    auto P = [](int j, int l) { return comms::cVec3(float(l - 1), float(j - 1), 0); };
    for (int j = 0; j <= 256; ++j)
        for (int l = 0; l <= 256; ++l) {
            rg.Color = CellColour(l, j);
            rg.Rasterize(P(j, l), P(j, l + 1), P(j + 1, l));
            rg.Rasterize(P(j + 1, l), P(j, l + 1), P(j + 1, l + 1));
        }
    const unsigned int* pixels = reinterpret_cast<const unsigned int*>(rg.Image.GetPixels(0));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            ASSERT_EQ(rg.writes[y * 256 + x], 1) << x << "," << y;
            ASSERT_EQ(pixels[y * 256 + x], CellColour(x + 1, y + 1)) << x << "," << y;
        }
}

TEST(TestRG, RunRastTestSavesTheImageOfTheGrid) {
    TempFolder folder("morv_rast");
    ASSERT_FALSE(folder.Path().empty());
    const comms::cStr savedWorkPath = cMain_WorkPath;
    cMain_WorkPath = folder.Path().c_str();
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    RunRastTest();
    cMain_WorkPath = savedWorkPath;
    const std::string file = folder / "Temp/img.bmp";
    ASSERT_TRUE(std::filesystem::exists(file));
    comms::cImage image;
    ASSERT_TRUE(comms::cIO::LoadImage(file.c_str(), &image));
    comms::cRender::s_Images = nullptr;
    ASSERT_EQ(image.GetWidth(), 256);
    ASSERT_EQ(image.GetHeight(), 256);
    ASSERT_EQ(image.GetFormat(), comms::cFormat::Rgba8);
    // The saver writes the rows upside down, as image files keep them.
    const unsigned int* words = reinterpret_cast<const unsigned int*>(image.GetPixels(0));
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) ASSERT_EQ(words[(255 - y) * 256 + x], CellColour(x + 1, y + 1)) << x << "," << y;
}

} // namespace
