// The surface-point grids built on import: grid sizes, point placement, the base and texture
// layers, neighbours, and the open texture-space edges and padding directions derived from them.
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/TempFolder.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cLog.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "paint/brush/TexturePattern.h"
#include "paint/texels/SubSurfaceBuild.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

using comms::cVec2;
using comms::cVec3;
using texeltest::Pos;
using texeltest::Quad;

namespace {

// Checks the surface-point grids of an import, from the size of a single grid to the open edges in
// texture space. The fixture builds two adjoining quads and a triangle; its tests run
// CreateSubSurfaces on the whole mesh, or CreateOneSubSurf on one face, and read back grids,
// layers, neighbours and border bits. The one-face call takes no mesh, so the global CPMS must
// point at the test's mesh first. The padding tests skip that build: they give finished faces bare
// 2 x 2 grids and call CreateUVEdgesInfo directly.
TEST(SubSurfGridSize, ShrinksLargeFacesInProportionAndKeepsTwoPointsASide) {
    struct Case {
        float w, h;
        int W, H;
    };
    // 126 x 126 is 15876 points. Fractions are dropped, so 7.9 becomes 7, and a side of 1 is
    // raised to 2. That raise comes last, so a thin face can end with more points than a square
    // one: 16000 x 2 is 32000.
    const Case cases[] = {
        {300, 100, 219, 73},   // 15987 points
        {200, 200, 126, 126},
        {16001, 2, 16000, 2},  // the short side is raised back to 2 after the loop
        {0.4f, 0.9f, 2, 2},    // a tiny face
        {1, 7.9f, 2, 7},
        {1e30f, 1e30f, 126, 126},  // absurd coordinates still end in a bounded grid
    };
    for (const Case& c : cases) {
        int W = 0, H = 0;
        SubSurfGridSize(c.w, c.h, W, H);
        EXPECT_EQ(W, c.W) << c.w << " x " << c.h;
        EXPECT_EQ(H, c.H) << c.w << " x " << c.h;
    }
}

// Quad A over (0,0)-(2,1) and quad B over (2,0)-(3,1) sharing A's right edge, texel coordinates
// of a 4 x 4 texture (B either continuing A's texture or cut off at a seam), and a triangle.
class SubSurfaces : public ::testing::Test {
protected:
    void Build(bool seam) {
        m.AddMaterial(new OneMaterial);
        // Both quads use the same position indices p20 and p21, so they stay joined in space
        // whatever their texture coordinates are.
        const int p00 = Pos(m, 0, 0), p20 = Pos(m, 2, 0), p21 = Pos(m, 2, 1), p01 = Pos(m, 0, 1);
        const int p30 = Pos(m, 3, 0), p31 = Pos(m, 3, 1);
        a = Quad(m, {p00, p20, p21, p01}, {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 4, 4);
        // The seam moves B to texels (3,2)-(4,3), still inside the 4 x 4 texture but touching none
        // of A's coordinates.
        const float dx = seam ? 1 : 0, dy = seam ? 2 : 0;
        b = Quad(m, {p20, p30, p31, p21}, {{2 + dx, dy}, {3 + dx, dy}, {3 + dx, 1 + dy}, {2 + dx, 1 + dy}}, 4, 4);
        const int q[3] = {Pos(m, 5, 5), Pos(m, 6, 5), Pos(m, 5, 6)};
        tri = m.Faces.NValues;
        // The fourth pass adds the first position again to close the ring, as the five-entry
        // corner list in the last test does for a quad. All texture coordinates stay zero.
        for (int k = 0; k <= 3; ++k) {
            VertexUV c{};
            c.PosIndex = c.NormalIndex = q[k % 3];
            m.AddFaceVertex(unsigned(tri), m.AddVertexUV(&c));
        }
        m.Faces[tri].MtlIdx = 0;
        m.FinalizeFace(unsigned(tri));
    }
    // A 2 x 2 image of one colour (bytes R, G, B, A) as a file; `keep` bytes of it when given.
    std::string ImageFile(const char* name, const unsigned char (&rgba)[4], size_t keep = 0) {
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::cImage image;
        EXPECT_TRUE(CreateRgbaImage(image, 2, 2));
        // The word is 0xAARRGGBB: the bytes 200, 100, 50, 128 give 0x80C86432.
        const unsigned word = (unsigned(rgba[3]) << 24) | (unsigned(rgba[0]) << 16) | (unsigned(rgba[1]) << 8) | rgba[2];
        for (int i = 0; i < 4; ++i) std::memcpy(image.GetPixels(0) + 4 * i, &word, 4);
        const std::string path = folder / name;
        EXPECT_TRUE(SaveRgbaImage(image, path.c_str()));
        // The file is read whole and closed before it is reopened for truncation. The value of
        // keep must be below the file's size, since write takes that many bytes from the string.
        if (keep > 0) {
            std::ifstream in(path, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            EXPECT_GT(bytes.size(), keep);
            std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(keep));
        }
        return path;
    }
    static std::string LogText() { return comms::cLog::GetLog()->m_Str; }
    void TearDown() override {
        // These are globals, so they are put back for the next test.
        comms::cRender::s_Images = nullptr;
        mp_GM = -1;
        mp_Smooth = false;
    }

    TempFolder folder{"morv_subsurf"};
    PolyMesh m;
    int a = 0, b = 0, tri = 0;
};

TEST_F(SubSurfaces, GridsFollowTheWantedPointCountAndLinkNeighbours) {
    Build(false);
    // Texture area 0.5 x 0.25 + 0.25 x 0.25; 454 points wanted give a point spacing of
    // sqrt(0.1875 / 454) = 0.02032: A gets 24 x 12, B 12 x 12.
    m.CreateSubSurfaces(454, false);
    // 0.5 / 0.02032 is 24.6 and 0.25 / 0.02032 is 12.3; dropping the fractions gives 24 x 12.
    EXPECT_EQ(m.Faces[a].TexW, 24);
    EXPECT_EQ(m.Faces[a].TexH, 12);
    EXPECT_EQ(m.Faces[b].TexW, 12);
    EXPECT_EQ(m.Faces[b].TexH, 12);
    // 288 + 144 = 432 points, a little under the 454 wanted because of the dropped fractions. The
    // triangle adds none.
    EXPECT_EQ(m.TotalPoints, 24 * 12 + 12 * 12);
    EXPECT_EQ(m.CurrLayer, 1);

    const OneFace& fa = m.Faces[a];
    // Neighbour slots and border bits number the edges differently: the edge from corner 1 to 2 is
    // slot 3 here but bit 1 in UVBorder, and the edge from corner 3 to 0 is slot 2 but bit 3.
    EXPECT_EQ(fa.Neib[3], unsigned(b)) << "across c1-c2";
    // All bits set means that no face lies across the edge.
    EXPECT_EQ(fa.Neib[0], 0xFFFFFFFFu);
    EXPECT_EQ(fa.Neib[1], 0xFFFFFFFFu);
    EXPECT_EQ(fa.Neib[2], 0xFFFFFFFFu);
    EXPECT_EQ(m.Faces[b].Neib[2], unsigned(a)) << "across c3-c0";

    const OneFace& ft = m.Faces[tri];
    EXPECT_EQ(ft.Points, nullptr);
    EXPECT_EQ(ft.TexW, 0);
    EXPECT_EQ(ft.TexH, 0);
    for (unsigned n : ft.Neib) EXPECT_EQ(n, unsigned(tri)) << "a triangle is its own neighbour";

    // Base-layer values sit at the point centres of the bilinear face and are opaque.
    const OneFaceLayer* base = m.GetSomeLayer(a, 0, false);
    ASSERT_NE(base, nullptr);
    // Two ends of the first row and one point of the last row. For (7, 11) the index is 271 and
    // the centre is (0.625, 0.9583).
    for (const auto& [i, j] : {std::pair<int, int>{0, 0}, {23, 0}, {7, 11}}) {
        const OneLayerPoint& p = base->Points[i + j * 24];
        EXPECT_LT(cVec3::Distance(p.Disp, cVec3(2 * (i + 0.5f) / 24, (j + 0.5f) / 12, 0)), 1e-5f) << i << "," << j;
        EXPECT_EQ(p.Opacity, 1);
        EXPECT_EQ(fa.Points[i + j * 24].Freeze, 0);
    }
    EXPECT_EQ(m.GetSomeLayer(a, 1, false), nullptr) << "no material texture, no texture layer";
    // B continues A's texture across their edge: only the outline is open.
    EXPECT_EQ(fa.UVBorder, 0b1101) << "edge 1 (corner 1 to 2) is shared";
    EXPECT_EQ(m.Faces[b].UVBorder, 0b0111) << "edge 3 (corner 3 to 0) is shared";
}

TEST_F(SubSurfaces, AGeometricEdgeAtATextureSeamIsOpenOnBothFaces) {
    Build(true);
    m.CreateSubSurfaces(454, false);
    // The border bits follow texture coordinates, not positions, so the edge shared in space
    // counts as open here.
    EXPECT_EQ(m.Faces[a].UVBorder, 0b1111);
    EXPECT_EQ(m.Faces[b].UVBorder, 0b1111);
}

TEST_F(SubSurfaces, AMaterialTextureGoesIntoLayerOneOverAGreyBase) {
    Build(false);
    // With a single colour in the image, the expected value depends neither on the point sampled
    // nor on the filter.
    const unsigned char colour[4] = {200, 100, 50, 128};
    m.Materials[0]->TexName.Assign(ImageFile("skin.png", colour).c_str());
    for (bool smooth : {false, true}) {
        m.CreateSubSurfaces(454, smooth);
        SCOPED_TRACE(smooth ? "bicubic" : "bilinear");
        EXPECT_EQ(m.Materials[0]->TexSizeX, 2);
        EXPECT_EQ(m.Materials[0]->TexSizeY, 2);
        EXPECT_EQ(m.Materials[0]->Extra, nullptr) << "the pattern is dropped after the build";
        const OneFaceLayer* top = m.GetSomeLayer(b, 1, false);
        const OneFaceLayer* base = m.GetSomeLayer(b, 0, false);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(base, nullptr);
        // The image's alpha of 128 goes into the point's opacity instead of the colour word.
        EXPECT_EQ(top->Points[5].Color, 0x00C86432u) << "red, green, blue; no top byte";
        EXPECT_NEAR(top->Points[5].Opacity, 128.0f / 255, 1e-4f);
        EXPECT_EQ(base->Points[5].Color, 0x808080u);
        EXPECT_EQ(base->Points[5].Opacity, smooth ? 0.0f : 1.0f) << "the smooth base is transparent";
    }
}

TEST_F(SubSurfaces, AnUnreadableMaterialTextureIsReportedOnceAndTheImportGoesOn) {
    Build(false);
    const unsigned char colour[4] = {10, 20, 30, 255};
    // 40 bytes keep the PNG signature and header chunk, 33 bytes together, so the damage lies in
    // what follows them.
    const std::string broken = ImageFile("broken.png", colour, 40);
    m.Materials[0]->TexName.Assign(broken.c_str());
    // Sizes other than 0 are preset so that the check below proves the failed load resets them.
    m.Materials[0]->TexSizeX = m.Materials[0]->TexSizeY = 512;
    auto* twin = new OneMaterial;
    twin->TexName.Assign(broken.c_str());
    m.AddMaterial(twin);
    // B moves to the second material, so each of the two materials naming the broken file is used
    // by a face.
    m.Faces[b].MtlIdx = 1;
    const size_t before = LogText().size();
    m.CreateSubSurfaces(454, false);
    const std::string log = LogText().substr(before);
    size_t lines = 0;
    for (size_t at = log.find(broken); at != std::string::npos; at = log.find(broken, at + 1)) ++lines;
    EXPECT_EQ(lines, 1u) << log;
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(m.Materials[k]->TexSizeX, 0);
        EXPECT_EQ(m.Materials[k]->TexSizeY, 0);
        EXPECT_EQ(m.Materials[k]->Extra, nullptr);
    }
    for (int f : {a, b}) {
        EXPECT_NE(m.Faces[f].Points, nullptr) << "the faces are still built";
        EXPECT_EQ(m.GetSomeLayer(f, 1, false), nullptr) << "no texture layer from a damaged file";
        EXPECT_EQ(m.GetSomeLayer(f, 0, false)->Points[0].Opacity, 1);
    }
}

TEST_F(SubSurfaces, RebuildingEveryFaceKeepsItsGridSize) {
    Build(false);
    // A 5 x 3 grid differs from the 24 x 12 that a whole-mesh build would choose, so a recomputed
    // size would show.
    m.Faces[a].TexW = 5;
    m.Faces[a].TexH = 3;
    CPMS = &m;
    mp_GM = -1;
    CreateOneSubSurf(a);
    // Restored before the first assertion that can leave the test, so the global never keeps
    // pointing at a destroyed mesh.
    CPMS = &PMS;
    EXPECT_EQ(m.Faces[a].TexW, 5);
    EXPECT_EQ(m.Faces[a].TexH, 3);
    ASSERT_NE(m.Faces[a].Points, nullptr);
    const OneFaceLayer* base = m.GetSomeLayer(a, 0, false);
    ASSERT_NE(base, nullptr);
    // Index 14 is 4 + 2 * 5, the last point of the grid, with its centre at (1.8, 0.8333).
    EXPECT_LT(cVec3::Distance(base->Points[14].Disp, cVec3(2 * 4.5f / 5, 2.5f / 3, 0)), 1e-5f);
}

TEST(PaddingInfo, BorderCornersPointOutwardWhateverTheCornerOrder) {
    for (bool reversed : {false, true}) {
        PolyMesh m;
        const int p[4] = {Pos(m, 0, 0), Pos(m, 1, 0), Pos(m, 1, 1), Pos(m, 0, 1)};
        const cVec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        if (reversed) {
            // Swapping corners 1 and 3 flips the winding but leaves corners 0 and 2 in place. A
            // direction taken from the winding alone would point inward in one of the two orders.
            Quad(m, {p[0], p[3], p[2], p[1]}, {uv[0], uv[3], uv[2], uv[1]}, 4, 4);
        } else {
            Quad(m, p, uv, 4, 4);
        }
        meshtest::GiveGrid(m, 0, 2, 2);
        m.CreateUVEdgesInfo();
        EXPECT_EQ(m.Faces[0].UVBorder, 0b1111);
        // The corner at texel (0, 0) is the first in both orders.
        const cVec2 pad = m.UVVerts[0].PadDir;
        // The outward directions (-1, 0) and (0, -1) of the two open edges add up to a diagonal,
        // which is scaled to length 1.
        EXPECT_NEAR(pad.x, -0.70710677f, 1e-5f) << reversed;
        EXPECT_NEAR(pad.y, -0.70710677f, 1e-5f) << reversed;
        const cVec2 opposite = m.UVVerts[2].PadDir;
        EXPECT_NEAR(opposite.x, 0.70710677f, 1e-5f) << reversed;
        EXPECT_NEAR(opposite.y, 0.70710677f, 1e-5f) << reversed;
    }
}

TEST(PaddingInfo, CornersInsideAnIslandCancelOut) {
    // Two quads sharing corners in texture space: the shared corners' outward parts cancel
    // along the shared edge and point out of the island's side only.
    PolyMesh m;
    const int p[6] = {Pos(m, 0, 0), Pos(m, 1, 0), Pos(m, 2, 0), Pos(m, 0, 1), Pos(m, 1, 1), Pos(m, 2, 1)};
    texeltest::Quad(m, {p[0], p[1], p[4], p[3]}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 4, 4);
    // The second quad reuses the first one's corners 1 and 2 so that the edge is shared.
    const unsigned shared1 = 1, shared2 = 2;
    VertexUV c{};
    c.PosIndex = c.NormalIndex = p[2];
    // Texel 2 of 4 is 0.5. The same struct is reused for the next corner, which keeps this u and
    // sets only v, to 1 / 4.
    c.u = c.U0 = 0.5f;
    const unsigned c2 = m.AddVertexUV(&c);
    c.PosIndex = c.NormalIndex = p[5];
    c.v = c.V0 = 0.25f;
    const unsigned c5 = m.AddVertexUV(&c);
    // The list starts on the shared edge and ends with its first corner again to close the ring.
    // The second quad thus runs along that edge from 2 to 1, against the first quad's direction,
    // as its edge 3.
    for (unsigned k : {shared1, c2, c5, shared2, shared1}) m.AddFaceVertex(1, k);
    m.FinalizeFace(1);
    meshtest::GiveGrid(m, 0, 2, 2);
    meshtest::GiveGrid(m, 1, 2, 2);
    m.CreateUVEdgesInfo();
    EXPECT_EQ(m.Faces[0].UVBorder, 0b1101) << "edge 1 (corner 1 to 2) is shared";
    EXPECT_EQ(m.Faces[1].UVBorder, 0b0111) << "edge 3 (corner 3 to 0) is shared";
    const cVec2 pad = m.UVVerts[int(shared1)].PadDir;
    EXPECT_NEAR(pad.x, 0, 1e-5f);
    // The open edges meeting at this corner both face down in v, so nothing is left in x and the
    // length is 1.
    EXPECT_NEAR(pad.y, -1, 1e-5f);
}

} // namespace
