/*
 * Draws single faces of small grid meshes into texture-sized maps and compares chosen texels with
 * values worked out by hand. In the fixture tests Build makes the mesh, lays its corners out in
 * texture space and resets the position map; the test then edits surface points, layers or corner
 * frames and calls a rasterizer, so those edits have to follow Build. A RastPN carries the
 * optional outputs and the state of a run. One test feeds texels to a RastPN by hand without a
 * mesh, and the last one goes through CreateDispMap for the whole mesh.
 */
#include "tools/io/FaceRasterizer.h"

#include "tests/tools/io/SamplingFixture.h"
#include "tools/io/DispMapBuild.h"
#include "tools/io/RastPN.h"
#include "tools/io/TangentSpace.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

using comms::cVec3;
using iotest::ExpectVec;

namespace {

// Marks a texel that nothing was drawn to. It lies far outside the positions and depths used here,
// so an exact comparison tells written from untouched even where the right value is 0.
constexpr float kUnset = -1e9f;

// A paint mesh whose corners get texture coordinates uv(x, y) of their positions, a map size and
// one position map per run.
struct Raster : ::testing::Test {
    PolyMesh m;
    // Row-major with row 0 first: texel (x, y) is at x + TexWidth * y. The packed colour maps
    // further down are read with their rows flipped instead.
    std::vector<cVec3> pos;
    // The two export options are global and outlive a test, so the values set by the normal map
    // test have to be undone here.
    void TearDown() override {
        PenInterface::SaveSpecInNM = false;
        AppOptions::NormalmapExportType = 0;
        m.Clear(true);
    }
    // uv maps a corner's position to its texture coordinates. Grid corners lie one unit apart, so
    // face f of a row spans x = f to f + 1: with u = 0.25 + 0.25 x on a map 32 wide, face 0 covers
    // columns 8 to 15 and face 1 columns 16 to 23.
    void Build(int w, int h, int grid, int mapW, int mapH, const std::function<void(float, float, float&, float&)>& uv) {
        meshtest::BuildGrid(m, w, h, grid);
        for (int i = 0; i < m.UVVerts.NValues; ++i) {
            VertexUV& c = m.UVVerts[i];
            uv(m.Verts[c.PosIndex].x, m.Verts[c.PosIndex].y, c.u, c.v);
            // Both coordinate pairs of the corner get the same values, so the results do not
            // depend on which pair a rasterizer reads.
            c.U0 = c.u;
            c.V0 = c.v;
        }
        m.TexWidth = mapW;
        m.TexHeight = mapH;
        pos.assign(size_t(mapW) * size_t(mapH), cVec3(kUnset, kUnset, kUnset));
    }
    // Comparing x alone is enough, because a drawn position has an x of 0 or more in these meshes.
    std::set<std::pair<int, int>> Written() const {
        std::set<std::pair<int, int>> out;
        for (int y = 0; y < m.TexHeight; ++y)
            for (int x = 0; x < m.TexWidth; ++x)
                if (pos[size_t(x + m.TexWidth * y)].x != kUnset) out.insert({x, y});
        return out;
    }
    cVec3 At(int x, int y) const { return pos[size_t(x + m.TexWidth * y)]; }
};

// In the first case the face spans 0.5 * 16 = 8 map texels, columns 4 to 11, and its 4 texels are
// 2 map texels wide each; half of one adds column 3 and column 12. In the second it spans columns
// 0 to 3 and rows 4 to 7, so the margin falls on column -1, which wraps to 7, and on row 8, which
// wraps to 0.
TEST_F(Raster, AFaceCoversItsTexelsAndHalfAFaceTexelAroundThemWrappingAtTheMapBorder) {
    struct Case {
        const char* name;
        float u0, v0, size;  // the face's square in texture space
        int grid, map;
        std::vector<int> columns, rows;
    } cases[] = {
        {"inside", 0.25f, 0.25f, 0.5f, 4, 16, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"at the corner", 0.0f, 0.5f, 0.5f, 2, 8, {7, 0, 1, 2, 3, 4}, {3, 4, 5, 6, 7, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(1, 1, c.grid, c.map, c.map, [&](float x, float y, float& u, float& v) {
            u = c.u0 + c.size * x;
            v = c.v0 + c.size * y;
        });
        RastPN t;
        RasterizeQuad(m, 0, pos.data(), nullptr, t, false, false);
        std::set<std::pair<int, int>> expected;
        for (int x : c.columns)
            for (int y : c.rows) expected.insert({x, y});
        EXPECT_EQ(Written(), expected);
        m.Clear(true);
    }
}

TEST_F(Raster, PositionsAreTheSurfacePointsInterpolatedAtTheTexelCentres) {
    Build(1, 1, 4, 16, 16, [](float x, float y, float& u, float& v) { u = 0.25f + 0.5f * x, v = 0.25f + 0.5f * y; });
    RastPN t;
    std::vector<cVec3> nrm(pos.size());
    RasterizeQuad(m, 0, pos.data(), nrm.data(), t, false, false);
    // Texel 7 has its centre at u = 7.5 / 16, grid coordinate 1.25 of the 4 x 4 texels.
    ExpectVec(At(7, 7), cVec3(1.25f, 1.25f, 0));
    // Column 10: (10.5 / 16 - 0.25) / 0.5 * 4 - 0.5 = 2.75; row 5 gives 0.25 the same way. The 0.5
    // is taken off because a face texel's value sits at its centre.
    ExpectVec(At(10, 5), cVec3(2.75f, 0.25f, 0));
    ExpectVec(nrm[7 + 16 * 7], cVec3(0, 0, 1));
}

TEST_F(Raster, TheRingTakesTheNeighbourAcrossASharedEdgeAndRepeatsTheBorderAtAnOpenOne) {
    Build(2, 1, 4, 32, 32, [](float x, float y, float& u, float& v) { u = 0.25f + 0.25f * x, v = 0.25f + 0.5f * y; });
    RastPN t;
    RasterizeQuad(m, 0, pos.data(), nullptr, t, false, false);
    // Face 0 spans columns 8 .. 15; its texel x sits at column 9 + 2 x; face 1's first at 17.
    EXPECT_NEAR(At(16, 12).x, 3 + 0.75f * 97, 1e-3f);
    // The ring texel left of the face would sit at 7 and repeats texel 0 at 9, so column 7, with
    // its centre at 7.5, blends 0 with 0. Columns 6 and 17 have their centres at 6.5 and 17.5,
    // just outside the span from 7 to 17.
    EXPECT_EQ(At(7, 12).x, 0);
    EXPECT_EQ(At(17, 12).x, kUnset);
    EXPECT_EQ(At(6, 12).x, kUnset);
}

// The wanted storedFirst values also pin the range of a stamp: -3 becomes 0 and 2e30 becomes 1e30
// in the face itself. After that the pair 2e30 and 1e30 counts as equal, and the later face wins.
TEST_F(Raster, TheLargerStampKeepsATexelAndEqualStampsGoToTheLaterFace) {
    struct Case {
        float first, second;
        int winner;
        float storedFirst;
    } cases[] = {
        {0, 0, 2, 0}, {5, 1, 0, 5}, {1, 5, 2, 1}, {-3, 0, 2, 0}, {2e30f, 1e30f, 2, 1e30f}, {1e30f, 1, 0, 1e30f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Faces 0 and 2 of a row of three lie on the same square of texture space.
        Build(3, 1, 4, 16, 16, [](float x, float y, float& u, float& v) {
            u = 0.25f + 0.5f * float(int(x) % 2), v = 0.25f + 0.5f * y;
        });
        m.Faces[0].Stored = c.first;
        m.Faces[2].Stored = c.second;
        RastPN t;
        RasterizeQuad(m, 0, pos.data(), nullptr, t, false, false);
        RasterizeQuad(m, 2, pos.data(), nullptr, t, false, false);
        // The integer division turns winner 0 or 2 into 0 or 1. Face 2's surface points start at x
        // = 200, so the x found in the shared texel names the face that kept it.
        EXPECT_NEAR(At(7, 7).x, 200.0f * float(c.winner / 2) + 1.25f, 1e-3f);
        EXPECT_EQ(m.Faces[0].Stored, c.storedFirst);
        m.Clear(true);
    }
}

TEST_F(Raster, ATriangleFaceIsLeftToTheLayerVariants) {
    Build(1, 1, 4, 16, 16, [](float x, float y, float& u, float& v) { u = 0.25f + 0.5f * x, v = 0.25f + 0.5f * y; });
    // The ring is replaced by corners 0, 1, 3 and a closing 0. The repeated first corner ends the
    // ring, which leaves three edges.
    m.FaceVerts.del(0u, -1);
    for (unsigned c : {0u, 1u, 3u, 0u}) m.FaceVerts.add(0u, c);
    iotest::FillLayer(m, 0, 2, [](int, int) { return OneLayerPoint{cVec3(0, 0, 1), 0x123456u, 1, 0}; });
    RastPN t;
    RasterizeQuad(m, 0, pos.data(), nullptr, t, false, false);
    EXPECT_TRUE(Written().empty());
    std::vector<float> depth(pos.size(), kUnset);
    RasterizeLayerQuad(m, 0, depth.data(), 2, t, false);
    int drawn = 0;
    // Each comparison adds 0 or 1. The test asks for some coverage and leaves the exact number of
    // texels open.
    for (float d : depth) drawn += d != kUnset;
    EXPECT_GT(drawn, 0);
}

TEST_F(Raster, PackedOutputsGoBottomRowFirstWithTheirAlphaRules) {
    // The face covers rows 11 .. 15 only, so that a texel's unflipped place stays empty.
    Build(1, 1, 4, 16, 16, [](float x, float y, float& u, float& v) { u = 0.25f + 0.5f * x, v = 0.75f + 0.25f * y; });
    // The top byte of Color, 0x40, is the specular value: it is repeated in the three colour bytes
    // under a full alpha. The colour map keeps 0x102030 and takes its alpha from the opacity, 0.5
    // * 255 = 127.5, cut to 0x7F.
    iotest::EditPoints(m, 0, [](SurfPoint3D& p, int, int) {
        p.Color = 0x40102030u;
        p.Opacity = 0.5f;
    });
    const int row = 16 * (16 - 1 - 12) + 7;  // texel (7, 12)
    struct Case {
        const char* name;
        // A pointer to member picks the output of the case, so one loop body serves both maps.
        unsigned* RastPN::*out;
        unsigned want;
    } cases[] = {
        {"specular", &RastPN::SpecOut, 0xFF404040u},
        {"colour", &RastPN::ColorOut, 0x7F102030u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned> map(pos.size(), 0);
        RastPN t;
        t.*c.out = map.data();
        RasterizeQuad(m, 0, nullptr, nullptr, t, false, false);
        EXPECT_EQ(map[size_t(row)], c.want);
        EXPECT_EQ(map[size_t(7 + 16 * 12)], 0u);  // the unflipped place of that texel
    }
}

TEST_F(Raster, NormalMapColoursInTheCornerFramesAndInWorldSpace) {
    Build(1, 1, 4, 16, 16, [](float x, float y, float& u, float& v) { u = 0.25f + 0.5f * x, v = 0.25f + 0.5f * y; });
    // Each corner's frame is T = x, B = y, N = z; a run is made per case.
    iotest::SetFrames(m, cVec3(1, 0, 0), cVec3(0, 1, 0));
    // The wanted bytes follow 128 + 127 c for a component c: 0 gives 0x80, 1 gives 0xFF and -1
    // gives 0x01. Red holds x, green y and blue z. In tangent space type 0 negates green, so N = y
    // gives 0x01 there and 0xFF with type 1, while the world space case keeps its sign. With
    // specInAlpha the alpha is the top byte of Color, 0x33.
    struct Case {
        cVec3 n;
        bool tangentSpace;
        int type;
        bool specInAlpha;
        unsigned want;
    } cases[] = {
        {cVec3(0, 0, 1), true, 0, false, 0xFF8080FFu},  {cVec3(0, 1, 0), true, 0, false, 0xFF800180u},
        {cVec3(0, 1, 0), true, 1, false, 0xFF80FF80u},  {cVec3(1, 0, 0), true, 0, false, 0xFFFF8080u},
        {cVec3(0, 0, 1), true, 0, true, 0x338080FFu},   {cVec3(0, 1, 0), false, 0, false, 0xFF80FF80u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        iotest::EditPoints(m, 0, [&](SurfPoint3D& p, int, int) {
            p.N = c.n;
            p.Color = 0x33000000u;
        });
        AppOptions::NormalmapExportType = c.type;
        PenInterface::SaveSpecInNM = c.specInAlpha;
        std::vector<unsigned> map(pos.size(), 0);
        RastPN t;
        t.NormalMapOut = map.data();
        RasterizeQuad(m, 0, nullptr, nullptr, t, false, c.tangentSpace);
        // Rows run bottom first, so index row 8 is texel row 16 - 1 - 8 = 7.
        EXPECT_EQ(map[size_t(16 * 8 + 7)], c.want);
    }
}

// Layer 0 stores the base position in Disp, so its depth is the height of the surface over it, 3 -
// 1 = 2. Layer 5 gives the part of (4, 0, 2) along the normal, 2, times its DepthTransparency of
// 0.5. For layer -1 and the unfilled layer 7 the texel is still written, with 0.
TEST_F(Raster, LayerDepthsAreTheHeightForLayer0AndTheScaledDepthForOthers) {
    Build(1, 1, 4, 16, 16, [](float x, float y, float& u, float& v) { u = 0.25f + 0.5f * x, v = 0.25f + 0.5f * y; });
    iotest::EditPoints(m, 0, [](SurfPoint3D& p, int, int) { p.Pos.z = 3; });
    iotest::FillLayer(m, 0, 0, [](int, int) { return OneLayerPoint{cVec3(0, 0, 1), 0, 1, 0}; });
    iotest::FillLayer(m, 0, 5, [](int, int) { return OneLayerPoint{cVec3(4, 0, 2), 0, 1, 0}; });
    m.GetLayer(5)->DepthTransparency = 0.5f;
    struct Case {
        int layer;
        float want;
    } cases[] = {{0, 2}, {5, 1}, {-1, 0}, {7, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        std::vector<float> depth(pos.size(), kUnset);
        RastPN t;
        RasterizeLayerQuad(m, 0, depth.data(), c.layer, t, false);
        EXPECT_FLOAT_EQ(depth[size_t(7 + 16 * 7)], c.want);
    }
}

TEST_F(Raster, LayerColourCellsReachingAFaceWithoutTheLayerAreNotDrawn) {
    Build(2, 1, 4, 32, 32, [](float x, float y, float& u, float& v) { u = 0.25f + 0.25f * x, v = 0.25f + 0.5f * y; });
    iotest::FillLayer(m, 0, 3, [](int, int) { return OneLayerPoint{cVec3(0, 0, 0), 0x00112233u, 0.5f, 0}; });
    // A non-zero fill, so that a texel drawn as transparent black would still differ from one left
    // alone.
    std::vector<unsigned> map(pos.size(), 0xDEADBEEFu);
    RastPN t;
    RasterizeLayerQuadColor(m, 0, map.data(), 3, t, false);
    const auto at = [&](int x, int y) { return map[size_t(x + 32 * (32 - 1 - y))]; };
    EXPECT_EQ(at(12, 12), 0x7F112233u);
    EXPECT_EQ(at(16, 12), 0xDEADBEEFu);  // its cell's right samples lie on face 1
    EXPECT_EQ(at(7, 12), 0x7F112233u);   // the open border's ring comes from the face itself
}

// The surface is moved by (0.1, 0.2, 0.3) from its base. Space 0 gives that offset with z negated,
// space 1 its parts along T = y, B = x and N = z, and space 2 the moved position itself.
TEST_F(Raster, DisplacementVectorsInTheirThreeSpaces) {
    Build(1, 1, 4, 8, 8, [](float x, float y, float& u, float& v) { u = x, v = y; });
    iotest::PlaceOnQuad(m, 0, 0, 0, 0);
    // The base has to be copied before the points are shifted; afterwards the difference between
    // surface and base would be 0.
    iotest::FillLayer(m, 0, 0, [&](int x, int y) { return OneLayerPoint{m.Faces[0].Points[x + 4 * y].Pos, 0, 1, 0}; });
    iotest::EditPoints(m, 0, [](SurfPoint3D& p, int, int) { p.Pos += cVec3(0.1f, 0.2f, 0.3f); });
    iotest::SetFrames(m, cVec3(0, 1, 0), cVec3(1, 0, 0));
    struct Case {
        int space;
        cVec3 want;
    } cases[] = {
        {0, cVec3(0.1f, 0.2f, -0.3f)},
        {1, cVec3(0.2f, 0.1f, 0.3f)},
        {2, cVec3(0.4375f + 0.1f, 0.5625f + 0.2f, 0.3f)},  // texel (3, 4): centre (3.5, 4.5) / 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        std::vector<float> px(64, kUnset), py(64, kUnset), pz(64, kUnset);
        RastPN2 t;
        t.Space = c.space;
        t.PlaneX = px.data();
        t.PlaneY = py.data();
        t.PlaneZ = pz.data();
        RasterizeLayerQuadVD2(m, 0, 0, t, false, 0);
        // The face fills the whole texture square, so no texel of the 8 x 8 planes may stay unset.
        for (int i = 0; i < 64; ++i) ASSERT_NE(px[size_t(i)], kUnset) << i;
        const size_t k = 3 + 8 * 4;
        ExpectVec(cVec3(px[k], py[k], pz[k]), c.want, 1e-3f);
    }
}

// Texel (-1, -1) wraps to (3, 2) in the 4 x 3 map. The value map stores it at 3 + 4 * 2 = 11, the
// colour map with flipped rows at 3. With both weights at 0.5 the value is halfway between 2 and
// 3.
TEST(RastPNTexels, TexelsWrapIntoTheMapAndColoursAreClampedBeforePacking) {
    RastPN t;
    t.Width = 4;
    t.Height = 3;
    std::vector<float> val(12, kUnset);
    std::vector<unsigned> colour(12, 0);
    t.ValOut = val.data();
    t.ColorOut = colour.data();
    t.VVal[0] = 1, t.VVal[1] = 2, t.VVal[2] = 3;
    // The three corners share one colour, so blending leaves it alone and the clamping shows: 300
    // becomes 0xFF, -5 becomes 0 and 10.9 is cut to 0x0A. The first component goes to the lowest
    // byte.
    for (comms::cVec4& c : t.VCol) c = comms::cVec4(300, -5, 10.9f, 128);
    t.OnPoint(-1, -1, 0, 0.5f, 0.5f);
    EXPECT_EQ(val[3 + 4 * 2], 2.5f);
    EXPECT_EQ(colour[3], 0x800A00FFu);
    // A lower stamp loses the texel, an equal one takes it.
    t.Stamp = -1;
    t.VVal[0] = t.VVal[1] = t.VVal[2] = 9;
    t.OnPoint(3, 2, 0, 0, 0);
    EXPECT_EQ(val[11], 2.5f);
    t.Stamp = 0;
    // (7, 5) wraps to (3, 2) as well, so this point competes for the same texel.
    t.OnPoint(7, 5, 0, 0, 0);
    EXPECT_EQ(val[11], 9.0f);
}

} // namespace

namespace {

TEST_F(Raster, TheDisplacementMapIsThePaintedHeightAboveTheLowPolygonSurface) {
    // Two quads side by side on the texture; the painted surface lies 0.5 and 0.25 above them.
    Build(2, 1, 4, 16, 16, [](float x, float y, float& u, float& v) { u = 0.25f * x + 0.25f, v = 0.25f + 0.5f * y; });
    iotest::PlaceOnQuad(m, 0, 0, 0, 0.5f);
    iotest::PlaceOnQuad(m, 1, 1, 0, 0.25f);
    for (bool normalise : {false, true}) {
        float* map = nullptr;
        CreateDispMap(m, m.FaceVerts, &map, normalise, false);
        ASSERT_NE(map, nullptr);
        // Normalising divides by the largest height, 0.5, so the faces read 1 and 0.5.
        const float k = normalise ? 2.0f : 1.0f;
        EXPECT_NEAR(map[5 + 16 * 8], 0.5f * k, 1e-4f);
        EXPECT_NEAR(map[10 + 16 * 8], 0.25f * k, 1e-4f);
        // The map is allocated by CreateDispMap and belongs to the caller.
        delete[] map;
    }
    m.TexWidth = 0;
    float spare = 0;
    // Starts non-null, so the check below proves that a map of zero width sets the pointer to
    // null.
    float* none = &spare;
    CreateDispMap(m, m.FaceVerts, &none, false, false);
    EXPECT_EQ(none, nullptr);
}

} // namespace
