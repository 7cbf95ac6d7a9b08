// The position map of a grid-like UV set: which corner counts make a grid, the image size, the
// colours of the centre and of the farthest corner, and which of two corners on one place shows.
#include "ui/files/PositionMapExport.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/render/cRender.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A w x h grid of quads (positions (i, j, 0), u = i / w, v = j / h) on one render target.
std::unique_ptr<PolyMesh> Grid(int w, int h, int sizeX, int sizeY) {
    auto mesh = std::make_unique<PolyMesh>();
    meshtest::BuildGrid(*mesh, w, h, 0);
    if (mesh->RenderTargets.NValues == 0) mesh->RenderTargets.Add(new MRenderTarget);
    mesh->RenderTargets[0]->rtSizeX = sizeX;
    mesh->RenderTargets[0]->rtSizeY = sizeY;
    for (int f = 0; f < mesh->Faces.NValues; ++f) mesh->Faces[f].UVSetIdx = 0;
    return mesh;
}

// The images are made through the image service, as in the program.
class PositionMap : public ::testing::Test {
protected:
    void SetUp() override { comms::cImages::InstallImageService(); }
    void TearDown() override { comms::cRender::s_Images = nullptr; }
};

const unsigned char* Pixel(const comms::cImage& image, int x, int y) {
    return image.GetPixels() + (size_t(y) * size_t(image.GetWidth()) + size_t(x)) * 4;
}

TEST_F(PositionMap, CornerCountsMatchAGridWithinOneRowAndColumn) {
    const struct {
        int w, h, sizeX, sizeY;
        bool built;
        int width, height;
    } cases[] = {
        {64, 64, 1024, 1024, true, 128, 128},   // 65 x 65 corners: c = d = 64, one more each way
        {127, 64, 2048, 1024, true, 256, 128},  // 128 x 65 corners: c = 128, d + 1 rows
        {3, 3, 64, 64, true, 8, 8},              // 4 x 4 corners: the smallest grid
        {9, 9, 1024, 1024, false, 0, 0},         // 100 corners fit no grid
    };
    for (const auto& c : cases) {
        const std::unique_ptr<PolyMesh> mesh = Grid(c.w, c.h, c.sizeX, c.sizeY);
        comms::cImage image;
        ASSERT_EQ(BuildPositionMap(*mesh, 0, image), c.built) << c.w << " x " << c.h;
        if (!c.built) continue;
        EXPECT_EQ(image.GetWidth(), c.width) << c.w << " x " << c.h;
        EXPECT_EQ(image.GetHeight(), c.height) << c.w << " x " << c.h;
    }
}

TEST_F(PositionMap, NoRenderTargetOrNoFaceOfTheUVSetWritesNothing) {
    const std::unique_ptr<PolyMesh> mesh = Grid(3, 3, 64, 64);
    comms::cImage image;
    EXPECT_FALSE(BuildPositionMap(*mesh, 1, image));
    EXPECT_FALSE(BuildPositionMap(*mesh, -1, image));
    for (int f = 0; f < mesh->Faces.NValues; ++f) mesh->Faces[f].UVSetIdx = 2;
    EXPECT_FALSE(BuildPositionMap(*mesh, 0, image));
}

TEST_F(PositionMap, TheCentreIsGreyAndTheFarthestCornerAlongXHasGreenOne) {
    const std::unique_ptr<PolyMesh> mesh = Grid(64, 64, 1024, 1024);
    comms::cImage image;
    ASSERT_TRUE(BuildPositionMap(*mesh, 0, image));
    // Corner (32, 32) is the centre: columns 63 and 64, rows 63 and 64 (64 and 63 once flipped).
    const unsigned char* centre = Pixel(image, 64, 64);
    EXPECT_EQ(centre[0], 128);
    EXPECT_EQ(centre[1], 128);
    EXPECT_EQ(centre[2], 128);
    EXPECT_EQ(centre[3], 255);
    // Corner (64, 32) lies farthest along +x: column 127, green 1; its z and y are central.
    const unsigned char* far = Pixel(image, 127, 64);
    EXPECT_EQ(far[0], 128);
    EXPECT_EQ(far[1], 1);
    EXPECT_EQ(far[2], 128);
    // Corner (32, 64) lies farthest along +y: blue 255; v = 1 is row 0, the last row once flipped.
    EXPECT_EQ(Pixel(image, 64, 127)[2], 255);
}

TEST_F(PositionMap, OfTwoCornersOnOnePlaceTheHigherIndexShows) {
    const std::unique_ptr<PolyMesh> mesh = Grid(3, 3, 64, 64);
    // Corner 15 (3, 3) takes the texture place of corner 0 (0, 0): its colour wins there.
    mesh->UVVerts[15].u = mesh->UVVerts[0].u;
    mesh->UVVerts[15].v = mesh->UVVerts[0].v;
    comms::cImage image;
    ASSERT_TRUE(BuildPositionMap(*mesh, 0, image));
    // u = 0, v = 0: column 0 and row 2d = 8, which is outside; row 7 flipped is row 0.
    const unsigned char* shown = Pixel(image, 0, 0);
    EXPECT_EQ(shown[1], 1);    // x = 3: farthest along +x
    EXPECT_EQ(shown[2], 255);  // y = 3: farthest along +y
}

} // namespace
