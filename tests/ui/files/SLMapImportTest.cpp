// The SL map import: the grid read from a map, the texture size, the object built on each
// topology (seams, poles, wraps, map positions, record names) and the command's question box.
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/ui/files/FileCommandsFixture.h"

#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/files/SLMapImport.h"
#include "ui/files/MapParamClasses.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using A = ModalAnswers;

// A w x h map whose pixel words come from `word(x, y)`.
template <class F>
void MakeMap(TexturePattern& p, int w, int h, F word) {
    p.Width = w;
    p.Height = h;
    p.Pixels.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.Pixels[size_t(x) + size_t(w) * size_t(y)] = word(x, y);
}

// A different word for every block of `b` pixels starting at `offset`.
unsigned BlockWord(int x, int y, int b, int offset) {
    return 0xFF000000u | unsigned(((x + b - offset) / b) * 97 + ((y + b - offset) / b) * 7919);
}

TEST(SLGrid, TheBlockSizeOfTheMapGivesTheGrid) {
    struct Case {
        int Size, Block, Offset;
        int CX;
    };
    const Case cases[] = {
        {64, 2, 0, 32},   // samples repeated over 2 x 2 pixels
        {64, 1, 0, 64},   // every pixel its own sample
        {64, 8, 0, 8},
        {64, 4, 2, 16},   // blocks of 4 shifted by 2: found by the shifted test
        {128, 4, 0, 32},
    };
    for (const Case& c : cases) {
        TexturePattern map;
        MakeMap(map, c.Size, c.Size, [&](int x, int y) { return BlockWord(x, y, c.Block, c.Offset); });
        const SLGrid g = SLGridFromMap(map);
        EXPECT_EQ(g.CX, c.CX) << c.Size << " " << c.Block << " " << c.Offset;
        EXPECT_EQ(g.CY, c.CX) << c.Size << " " << c.Block << " " << c.Offset;
    }
}

TEST(SLGrid, ATinyMapStillGivesAGrid) {
    TexturePattern map;
    MakeMap(map, 3, 2, [](int x, int y) { return unsigned(x + 10 * y); });
    const SLGrid g = SLGridFromMap(map);
    EXPECT_EQ(g.CX, 3);
    EXPECT_EQ(g.CY, 2);
}

TEST(SLGrid, CellsAndTextureSizesFollowTheAnswers) {
    EXPECT_EQ(SLCellsFor(0), 64);
    EXPECT_EQ(SLCellsFor(1), 4);
    EXPECT_EQ(SLCellsFor(7), 256);
    struct Case {
        int Widest;
        unsigned Res;
        SLGrid Grid;
        int TW, TH;
    };
    const Case cases[] = {
        {1500, 0, {32, 32}, 2048, 2048},
        {1500, 0, {32, 64}, 2048, 2048},  // 4096 high: both become 2048
        {-1, 0, {64, 64}, 512, 512},
        {-1, 5, {64, 32}, 512, 256},
        {-1, 1, {64, 64}, 32, 32},
        {5000, 0, {64, 16}, 4096, 1024},
    };
    for (const Case& c : cases) {
        const SLTextureSize s = SLTextureSizeFor(c.Widest, c.Res, c.Grid);
        EXPECT_EQ(s.TW, c.TW) << c.Widest << " " << c.Res;
        EXPECT_EQ(s.TH, c.TH) << c.Widest << " " << c.Res;
    }
}

class SLObject : public filetest::FileCommandTest {
protected:
    int Build(SLTopology t, SLGrid g, const TexturePattern* map = nullptr) {
        return BuildSLObject(PMS, t, g, SLTextureSize{64, 64}, map, "");
    }
    // The corner record of face f's k-th corner.
    const VertexUV& Corner(int f, int k) {
        DynArray<unsigned, 15> corners;
        PMS.GetFaceVerts(unsigned(f), corners);
        return PMS.UVVerts[int(corners[k])];
    }
};

TEST_F(SLObject, ASphereJoinsItsPolesAndWrapsAroundItsRows) {
    Build(SLTopology::Sphere, SLGrid{8, 4});
    ASSERT_EQ(PMS.Faces.NValues, 32);
    EXPECT_EQ(PMS.Verts.NValues, 8 * 5);
    EXPECT_EQ(PMS.UVVerts.NValues, 8 * 5 + 5);
    std::set<int> top, bottom;
    for (int c = 0; c < 8; ++c) {
        top.insert(Corner(c, 0).PosIndex);          // row 0: the pole at +y
        bottom.insert(Corner(3 * 8 + c, 2).PosIndex);  // row 4: the pole at -y
    }
    EXPECT_EQ(top.size(), 1u);
    EXPECT_EQ(bottom.size(), 1u);
    const unsigned none = 0xFFFFFFFFu;
    EXPECT_EQ(PMS.Faces[0].Neib[2], 7u);   // left of column 0: the last column
    EXPECT_EQ(PMS.Faces[7].Neib[3], 0u);
    EXPECT_EQ(PMS.Faces[0].Neib[0], none);  // no row below the first
    EXPECT_EQ(PMS.Faces[31].Neib[1], none);
    // The last column closes through the seam corner at u = 1.
    EXPECT_FLOAT_EQ(Corner(7, 1).u, 1.0f);
    EXPECT_EQ(Corner(7, 1).PosIndex, Corner(0, 0).PosIndex);
}

TEST_F(SLObject, ATorusWrapsItsRowsToo) {
    Build(SLTopology::Torus, SLGrid{4, 4});
    EXPECT_EQ(PMS.Faces[0].Neib[0], 12u);
    EXPECT_EQ(PMS.Faces[12].Neib[1], 0u);
    EXPECT_EQ(PMS.Faces[0].Neib[2], 3u);
}

TEST_F(SLObject, APlaneHasOneMoreColumnAndNeverWraps) {
    Build(SLTopology::Plane, SLGrid{4, 2});
    EXPECT_EQ(PMS.Verts.NValues, 5 * 3);
    ASSERT_EQ(PMS.Faces.NValues, 8);
    const unsigned none = 0xFFFFFFFFu;
    EXPECT_EQ(PMS.Faces[0].Neib[2], none);
    EXPECT_EQ(PMS.Faces[3].Neib[3], none);
    EXPECT_EQ(PMS.Faces[0].Neib[0], none);
    EXPECT_EQ(PMS.Faces[4].Neib[1], none);
    EXPECT_EQ(PMS.Faces[0].Neib[1], 4u);
    const int seams = 5 * 3;
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        DynArray<unsigned, 15> corners;
        PMS.GetFaceVerts(unsigned(f), corners);
        for (int k = 0; k < corners.NValues; ++k) EXPECT_LT(int(corners[k]), seams) << "face " << f;
    }
    EXPECT_FLOAT_EQ(Corner(3, 1).u, 1.0f);
    EXPECT_FLOAT_EQ(Corner(0, 0).u, 0.0f);
}

TEST_F(SLObject, TheMapGivesThePositionsFromItsChannels) {
    TexturePattern map;
    // red 255, green 1, blue 128: x = -(1 - 128) / 127, y = 0, z = 127 / 127
    MakeMap(map, 16, 16, [](int, int) { return 0xFFFF0180u; });
    Build(SLTopology::Cylinder, SLGrid{4, 4}, &map);
    for (int i = 0; i < PMS.Verts.NValues; ++i) {
        EXPECT_NEAR(PMS.Verts[i].x, 50.0f, 1e-3f);
        EXPECT_NEAR(PMS.Verts[i].y, 0.0f, 1e-3f);
        EXPECT_NEAR(PMS.Verts[i].z, 50.0f, 1e-3f);
    }
}

TEST_F(SLObject, EachImportTakesTheNextFreeNumber) {
    EXPECT_EQ(Build(SLTopology::Cylinder, SLGrid{4, 4}), 0);
    EXPECT_EQ(Build(SLTopology::Plane, SLGrid{4, 4}), 1);
    ASSERT_EQ(PMS.RenderTargets.NValues, 2);
    EXPECT_STREQ(PMS.RenderTargets[1]->Name.GetText(), "SL_RT1");
    EXPECT_STREQ(PMS.UVSets[1]->Name.GetText(), "SL_UVSet1");
    EXPECT_STREQ(PMS.Materials[1]->Name.GetText(), "SL_Mtl1");
    EXPECT_STREQ(PMS.SubObjects[1]->Name.GetText(), "SL_Object1");
    EXPECT_EQ(PMS.UVSets[1]->MtlsList[0]->MtlIndex, 1);
    EXPECT_EQ(PMS.Faces[16].MtlIdx, 1);
    EXPECT_EQ(PMS.Faces[16].RTIdx, 1);
    // Neighbours of the second object are offset by the faces the mesh had.
    EXPECT_EQ(PMS.Faces[16].Neib[1], 20u);
    EXPECT_TRUE(PMS.RenderTargets[1]->UseExternalTexture);
    EXPECT_NE(PMS.RenderTargets[1]->Store, nullptr);
}

class SLMapCommand : public filetest::ModalCommandTest {};

TEST_F(SLMapCommand, AutoWithoutAMapBuildsA64By64Shape) {
    A::Script({{A::kEnter, [](BaseClass* o) {
                    auto* q = dynamic_cast<SLMapParams*>(o);
                    ASSERT_NE(q, nullptr);
                    EXPECT_EQ(q->SL_TexResX, 5u);
                    q->SL_Topology = 1;
                }}});
    EXPECT_EQ(PenInterface::ImportSLMap(), 1);
    EXPECT_EQ(PMS.Faces.NValues, 64 * 64);
    EXPECT_EQ(PMS.TexWidth, 512);
    EXPECT_STREQ(PMS.SubObjects[PMS.SubObjects.NValues - 1]->Name.GetText(), "SL_Object0");
}

TEST_F(SLMapCommand, CancelAddsNothing) {
    meshtest::BuildGrid(PMS, 2, 1, 2);
    A::Script({{A::kEscape}});
    EXPECT_EQ(PenInterface::ImportSLMap(), 1);
    EXPECT_EQ(PMS.Faces.NValues, 2);
}

} // namespace
