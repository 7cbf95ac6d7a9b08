/*
 * Draws a grid of two-triangle cells through the lattice rasterizer and saves the picture, in
 * which a pixel's colour tells the cell that set it.
 */
#include "retopo/quad/raster/TestRG.h"

#include "framework/platform/CompatFiles.h"
#include "framework/render/RgbaImages.h"

#include <cstring>
#include <vector>

namespace {
constexpr int kSide = 256;
constexpr int kRounds = 1000;
} // namespace

TestRG::TestRG() : Image(comms::cFormat::Rgba8, kSide, kSide, 1, 1) {}

void TestRG::OnPoint(int x, int y, float, float, float) {
    if (x < 0 || x >= kSide || y < 0 || y >= kSide || Image.IsEmpty()) return;
    unsigned int* pixels = reinterpret_cast<unsigned int*>(Image.GetPixels(0));
    pixels[y * kSide + x] = Color;
}

void RunRastTest() {
    TestRG rg;
    if (rg.Image.IsEmpty()) return;
    // 257 cells per side need 258 points, at -1 to 256; points at -1 are dropped in `OnPoint`.
    constexpr int kPoints = kSide + 2;
    std::vector<comms::cVec3> P(size_t(kPoints) * kPoints);
    auto at = [&](int j, int l) -> comms::cVec3& { return P[size_t(j) * kPoints + size_t(l)]; };
    for (int round = 0; round < kRounds; ++round) {
        for (int j = 0; j < kPoints; ++j)
            for (int l = 0; l < kPoints; ++l) at(j, l) = comms::cVec3(float(l - 1), float(j - 1), 0);
        // Clearing every round means the saved image shows the last round alone.
        std::memset(rg.Image.GetPixels(0), 0, size_t(kSide) * kSide * 4);
        for (int j = 0; j <= kSide; ++j) {
            for (int l = 0; l <= kSide; ++l) {
                // The two fields never overlap: cell l = 1, j = 2 gives 0xFF204000.
                rg.Color = 0xFF000000u + (unsigned(l & 3) << 21) + (unsigned(j & 3) << 13);
                rg.Rasterize(at(j, l), at(j, l + 1), at(j + 1, l));
                rg.Rasterize(at(j + 1, l), at(j, l + 1), at(j + 1, l + 1));
            }
        }
    }
    SaveRgbaImage(rg.Image, GetSafeFolder("Temp/img.bmp"));
}
