// The paint mesh's own layer sampling, as the copy-face and topological symmetry tools call it:
// it reads the layer it is given (not the composed surface) and the colour bits it is asked for.
#include "paint/mesh/PolyMesh.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

namespace {

using comms::cVec3;

// Two faces side by side, 4 x 4 texels; layer 0 holds the base positions, layer 1 lifts face 0
// by 2 and face 1 by 4, and the surface points are the composed surface (base + lift).
struct LayeredFaces : ::testing::Test {
    PolyMesh m;
    void SetUp() override {
        meshtest::BuildGrid(m, 2, 1, 4);
        for (int f = 0; f < 2; ++f) {
            OneFace& face = m.Faces[f];
            OneFaceLayer* base = m.GetSomeLayer(f, 0, true);
            OneFaceLayer* lift = m.GetSomeLayer(f, 1, true);
            for (int i = 0; i < face.TexW * face.TexH; ++i) {
                base->Points[i].Disp = face.Points[i].Pos;
                lift->Points[i].Disp = cVec3(0, 0, 2.0f * float(f + 1));
                lift->Points[i].Color = 0xAABBCCDDu;
                lift->Points[i].Opacity = 1.0f;
                face.Points[i].Pos.z += 2.0f * float(f + 1);
            }
        }
    }
    void TearDown() override { m.Clear(true); }
};

TEST_F(LayeredFaces, ThePositionOfALayerIsThatLayersDepthVectorBlendedAcrossEdges) {
    struct Case {
        int face, layer;
        float u, v;
        cVec3 want;
    } cases[] = {
        {0, 0, 1.5f / 4, 1.5f / 4, cVec3(1, 1, 0)},  // the base position, not the lifted surface
        {0, 1, 1.5f / 4, 1.5f / 4, cVec3(0, 0, 2)},
        {1, 1, 0, 1.5f / 4, cVec3(0, 0, 3)},         // half of each face's lift at the shared edge
        {0, 5, 0.5f, 0.5f, cVec3(0, 0, 0)},          // a layer the faces lack counts 0
    };
    for (const Case& c : cases) {
        const cVec3 p = m.GetInterpLayerPointPos(c.face, c.u, c.v, c.layer);
        EXPECT_NEAR(p.x, c.want.x, 1e-4f) << c.face << " " << c.layer;
        EXPECT_NEAR(p.y, c.want.y, 1e-4f) << c.face << " " << c.layer;
        EXPECT_NEAR(p.z, c.want.z, 1e-4f) << c.face << " " << c.layer;
    }
    EXPECT_EQ(m.GetSomeLayer(0, 5, false), nullptr);
}

TEST_F(LayeredFaces, SelectiveSamplingTakesTheSpecularBitsOnlyWhenAskedAndMakesMissingRecords) {
    m.CurrLayer = 1;
    OneLayerPoint p{cVec3(9, 9, 9), 0x11223344u, 0.25f, 7};
    float freeze = -1;
    EXPECT_TRUE(m.GetInterpLayerPointDCS(0, 0.5f, 0.5f, &p, false, false, true, &freeze));
    EXPECT_EQ(p.Color, 0xAA223344u);
    EXPECT_FLOAT_EQ(p.Opacity, 1.0f);
    EXPECT_FLOAT_EQ(p.Emboss, 7.0f);
    EXPECT_FLOAT_EQ(freeze, 0.0f);

    m.CurrLayer = 3;
    EXPECT_TRUE(m.GetInterpLayerPointDCS(0, 0.5f, 0.5f, &p, true, true, true, nullptr));
    EXPECT_NE(m.GetSomeLayer(0, 3, false), nullptr);
    EXPECT_EQ(p.Color, 0x808080u);
}

} // namespace
