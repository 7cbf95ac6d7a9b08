#include "framework/render/cRenderBillboards.h"

#include "RecordedGeometry.h"
#include "RenderFixture.h"
#include "framework/render/cViewer.h"

using namespace comms;

namespace {

class RenderBillboardsTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // Looking down -z: right +x, up +y.
        viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 60, cRect(0, 0, 640, 480), 0.1f, 100);
        cRender::s_Viewer = &viewer;
        device->ClearCalls();
    }
    void UseShader(int format) { cRender::SetShader(device->GetShaderID("Test", format, "")); }
    cViewer viewer;
};

TEST_F(RenderBillboardsTest, SolidQuadsFaceTheViewer) {
    const cVec3 points[2] = {cVec3::Zero, cVec3(5, 0, 0)};
    cRenderBillboards::DrawBillboardQuadsSolid(points, 2, 2, cColor::White);
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 1u);
    const auto v = VerticesOf<cVertex::PositionColored>(*draws[0]);
    ASSERT_EQ(v.size(), 8u);
    const cVec3 expected[4] = {cVec3(-1, 1, 0), cVec3(-1, -1, 0), cVec3(1, 1, 0), cVec3(1, -1, 0)};
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(cVec3::Distance(v[k].Pos, expected[k]), 0, 1e-5) << k;
        EXPECT_NEAR(cVec3::Distance(v[k + 4].Pos, expected[k] + cVec3(5, 0, 0)), 0, 1e-5) << k;
    }
    EXPECT_EQ(IndicesOf(*draws[0]), (std::vector<unsigned int>{0, 1, 3, 0, 3, 2, 4, 5, 7, 4, 7, 6}));

    device->ClearCalls();
    cRenderBillboards::DrawBillboardQuadsSolid(points, 0, 2, cColor::White);
    EXPECT_TRUE(device->Calls.empty()) << "no shader selected, no draw";
}

TEST_F(RenderBillboardsTest, ColouredTexturedTintsEachPoint) {
    const cVec3 p[2] = {cVec3::Zero, cVec3::Zero};
    const cColor colors[2] = {cColor(1, 0.5f, 0, 1), cColor(1, 1, 1, 0.5f)};
    const float sizes[2] = {1, 3};
    cRenderBillboards::DrawBillboardQuadsColoredTextured(p, colors, sizes, 1, 7);
    auto v = VerticesOf<cVertex::PositionColoredTextured>(*DrawsOf(*device)[0]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].Color, 0xFF0080FFu);
    EXPECT_EQ(v[2].TexCoord, cVec2(1, 0));
    EXPECT_EQ(device->LastCall("SetTexture")->Args[1], 7);

    device->ClearCalls();
    UseShader(cVertex::PositionColoredTextured::FormatID);
    cRenderBillboards::DrawBillboardQuadsColoredTexturedCurShader(p, colors, sizes, 2, cColor(0.5f, 0.5f, 0.5f, 1),
                                                                  cVec3(1, 0, 0), cVec3(0, 1, 0));
    v = VerticesOf<cVertex::PositionColoredTextured>(*DrawsOf(*device)[0]);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[4].Color, 0x80808080u);
    EXPECT_EQ(v[7].Pos, cVec3(1.5f, 1.5f, 0)) << "top-right of the size-3 quad";

    device->ClearCalls();
    cRenderBillboards::DrawBillboardQuadsColoredTexturedCurShader(p, colors, sizes, 0, cColor::White, cVec3(1, 0, 0),
                                                                  cVec3(0, 1, 0));
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 1u) << "an empty draw is still issued";
    EXPECT_EQ(draws[0]->Args[2], 0);
}

TEST_F(RenderBillboardsTest, TexturedQuadsSetTheModulator) {
    const cVec3 p[1] = {cVec3(0, 0, 0)};
    cRenderBillboards::DrawBillboardQuadsTextured(p, 1, 2, 3, cColor(0.25f, 0.5f, 1, 1));
    const int shader = static_cast<int>(device->LastCall("SetShader")->Args[0]);
    EXPECT_EQ(device->ShaderName(shader), "Textured");
    EXPECT_EQ(device->FindConstant(shader, "c_Modulator")->Values, (std::vector<double>{0.25, 0.5, 1, 1}));
    const auto v = VerticesOf<cVertex::PositionTextured>(*DrawsOf(*device)[0]);
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].Pos.x, -1, 1e-5);
    EXPECT_EQ(v[0].TexCoord, cVec2(0, 1));
}

TEST_F(RenderBillboardsTest, SparksTrailBehindAlongTheVelocity) {
    UseShader(cVertex::PositionColoredTextured::FormatID);
    const cVec3 p[2] = {cVec3::Zero, cVec3::Zero};
    const cVec3 vel[2] = {cVec3(3, 0, 0), cVec3(0, 0, 5)};
    const cColor colors[2] = {cColor::White, cColor::White};
    const float sizes[2] = {1, 1};
    cRenderBillboards::DrawBillboardSparksColoredTexturedCurShader(p, colors, sizes, vel, 2, cColor::White,
                                                                   cVec3(1, 0, 0), cVec3(0, 1, 0));
    const auto& d = *DrawsOf(*device)[0];
    const auto v = VerticesOf<cVertex::PositionColoredTextured>(d);
    ASSERT_EQ(v.size(), 8u);
    EXPECT_EQ(v[0].Pos, cVec3(0.5f, 0.5f, 0));
    EXPECT_EQ(v[1].Pos, cVec3(0.5f, -0.5f, 0));
    EXPECT_EQ(v[2].Pos, cVec3(-3.5f, -0.5f, 0));
    EXPECT_EQ(v[3].Pos, cVec3(-3.5f, 0.5f, 0));
    // Along the view axis the width falls back to the up axis: the quad stands edge-on.
    for (int k = 4; k < 8; k++) EXPECT_EQ(v[k].Pos.x, 0) << k;
    EXPECT_EQ(v[4].Pos, cVec3(0, 0.5f, 0.5f));
    EXPECT_EQ(IndicesOf(d), (std::vector<unsigned int>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
}

} // namespace
