// The high-polygon surface transfer: which render target a model UV set goes to, the surface
// points moved onto the model in the base layer and in a paint layer, points over texels the
// model does not cover, and an unreadable file.
#include "tools/io/HighPolyTransfer.h"

#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/support/TempFolder.h"
#include "tools/io/ModelImports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

void AddTarget(PolyMesh& m, const char* name, int size) {
    auto* rt = new MRenderTarget;
    rt->Name.Assign(name);
    rt->rtSizeX = rt->rtSizeY = size;
    m.RenderTargets.Add(rt);
}

TEST(HighPolyTarget, TheModelUVSetFindsItsRenderTargetByName) {
    struct Case {
        std::vector<const char*> Targets;
        const char* UVSet;
        int Want;
    };
    const Case cases[] = {
        {{"Arm", "Body_hi"}, "Body", 1},  // the target's name begins with the UV set's
        {{"Arm", "Body"}, "Body_hi", 1},  // the UV set's name begins with the target's
        {{"Arm", "Leg"}, "Body", 1},      // none: the last
        {{"Body_hi", "Body"}, "Body", 0}, // the first rule first
        {{"", "Leg"}, "Body", 0},         // an empty name begins every name
        {{}, "Body", -1},
    };
    for (const Case& c : cases) {
        PolyMesh m;
        for (const char* t : c.Targets) AddTarget(m, t, 16);
        EXPECT_EQ(HighPolyTargetFor(m, c.UVSet), c.Want) << c.UVSet;
    }
}

// Two faces side by side (x 0..2, y 0..1, UV u = x / 2) with 4 x 4 surface points on target
// "Body"; the model files are quads with their own UVs.
struct HighPolyTransfer : ::testing::Test {
    TempFolder folder{"morv_hipoly"};

    void SetUp() override {
        meshtest::BuildGrid(PMS, 2, 1, 4);
        AddTarget(PMS, "Body", 32);
        for (int f = 0; f < 2; ++f) {
            OneFaceLayer* base = PMS.GetSomeLayer(f, 0, true);
            ASSERT_NE(base, nullptr);
            for (int k = 0; k < 16; ++k) base->Points[k].Disp = comms::cVec3(-7, -7, -7);
        }
    }
    void TearDown() override { PMS.Clear(false); }

    // A quad at z over UV u0..u1 (x = 2 u, y = v), material "Body".
    std::string Quad(float u0, float u1, float z) {
        const std::string path = folder / "hi.obj";
        std::ofstream out(path);
        out << "v " << 2 * u0 << " 0 " << z << "\nv " << 2 * u1 << " 0 " << z << "\nv " << 2 * u1 << " 1 " << z
            << "\nv " << 2 * u0 << " 1 " << z << "\n";
        out << "vt " << u0 << " 0\nvt " << u1 << " 0\nvt " << u1 << " 1\nvt " << u0 << " 1\n";
        out << "usemtl Body\nf 1/1 2/2 3/3 4/4\n";
        return path;
    }
    static comms::cVec3 Value(int face, int layer, int i, int j) {
        return PMS.GetSomeLayer(face, layer, false)->Points[i + 4 * j].Disp;
    }
};

TEST_F(HighPolyTransfer, BaseLayerPointsTakeTheModelPosition) {
    PMS.CurrLayer = 0;
    ASSERT_TRUE(ApplyHPMesh(PMS, Quad(0, 1, 5).c_str()));
    // The map texel at column c holds the position at (c + 0.5) / 32: samples lie half a texel
    // further along u.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const float u = 0.5f * (float(i) + 0.5f) / 4.0f, v = (float(j) + 0.5f) / 4.0f;
            const comms::cVec3 p = Value(0, 0, i, j);
            EXPECT_NEAR(p.x, 2 * (u + 0.5f / 32), 1e-3f) << i << " " << j;
            EXPECT_NEAR(p.y, v + 0.5f / 32, 1e-3f) << i << " " << j;
            EXPECT_NEAR(p.z, 5.0f, 1e-4f);
        }
    }
}

TEST_F(HighPolyTransfer, APaintLayerTakesTheOffsetFromTheBasePosition) {
    const int layer = PMS.AddLayer(true, -1, -1);
    ASSERT_NE(layer, 0);
    ASSERT_TRUE(ApplyHPMesh(PMS, Quad(0, 1, 5).c_str()));
    const comms::cVec3 p = Value(0, layer, 1, 2);
    EXPECT_NEAR(p.z, 12.0f, 1e-4f);  // 5 - (-7)
    EXPECT_NEAR(Value(0, 0, 1, 2).z, -7.0f, 1e-6f) << "the base layer stays";
}

TEST_F(HighPolyTransfer, PointsBeyondTheModelAndItsBorderKeepTheirValues) {
    PMS.CurrLayer = 0;
    // The model covers u 0..0.25; the border grows it by 4 of 32 texels, to about 0.39.
    ASSERT_TRUE(ApplyHPMesh(PMS, Quad(0, 0.25f, 5).c_str()));
    EXPECT_NEAR(Value(0, 0, 0, 0).z, 5.0f, 1e-4f);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(Value(1, 0, i, j).z, -7.0f, 1e-6f) << i << " " << j;
    // The last column of face 0 samples u 0.44 and 0.47: past the border too.
    EXPECT_NEAR(Value(0, 0, 3, 0).z, -7.0f, 1e-6f);
}

TEST_F(HighPolyTransfer, AColumnLeftOfTheMapWrapsToItsLastColumn) {
    PMS.CurrLayer = 0;
    // Face 0's texture shifted left: its first column samples x = 32 (0.0625 - 0.07) = -0.24.
    for (int c : {0, 1, 3, 4}) PMS.UVVerts[c].U0 -= 0.07f;
    ASSERT_TRUE(ApplyHPMesh(PMS, Quad(0, 1, 5).c_str()));
    const float x = 32 * (0.0625f - 0.07f), a = x - std::floor(x);
    // Column -1 is column 31 (position 2 x 31.5 / 32), column 0 holds 2 x 0.5 / 32.
    const float want = (1 - a) * 2 * (31.5f / 32) + a * 2 * (0.5f / 32);
    EXPECT_NEAR(Value(0, 0, 0, 1).x, want, 1e-3f);
}

TEST_F(HighPolyTransfer, AnUnreadableFileChangesNothing) {
    EXPECT_FALSE(ApplyHPMesh(PMS, (folder / "missing.obj").c_str()));
    EXPECT_NEAR(Value(0, 0, 0, 0).z, -7.0f, 1e-6f);
}

} // namespace
