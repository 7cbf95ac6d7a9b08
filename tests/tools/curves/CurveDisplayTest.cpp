// What the curve draws on the recording device: one copy per symmetric pass (only one for a UV
// curve), and the picture strip's mesh, its picture coordinates and the shader's falloff.
#include "tests/paint/modificator/RecordingRender.h"
#include "tests/tools/curves/CurveFixture.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/ScreenProjection.h"

#include <cstring>
#include <vector>

namespace {

using comms::cVec3;
using curvetest::Lay;

// The cast is unchecked, so call this only while the render facade's instance is a recording
// device.
comms::cRecordingDevice& Device() { return *static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance()); }

// A curve tool that notes each copy it is asked to draw.
struct CopyRecorder : CurveTool {
    // Notes the first point and the sign as they stand at the moment of the call, so a test can
    // tell the passes apart after `Draw` has put the points back.
    void DrawSpline() override {
        Copies.push_back(Points[0]);
        Signs.push_back(SymmMul);
    }
    std::vector<cVec3> Copies;
    std::vector<float> Signs;
};

// Keeps the symmetry mask and centre from before the test and puts them back afterwards, since
// both are globals that later tests share.
class CurveDisplay : public curvetest::CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        mask = GeneralPen::SymmetryMask;
        centre = GeneralPen::SymmCenter;
        // With the centre at zero a mirrored copy differs from the curve only in the sign of a
        // coordinate.
        GeneralPen::SymmCenter = cVec3::Zero;
    }
    void TearDown() override {
        GeneralPen::SymmetryMask = mask;
        GeneralPen::SymmCenter = centre;
        CurveTest::TearDown();
    }
    RecordingRender render;
    int mask = 0;
    cVec3 centre;
};

TEST_F(CurveDisplay, SymmetryDrawsEveryMirroredCopyOnTheModelAndOneInTheUVLayout) {
    CopyRecorder c;
    Lay(c, {{1, 2, 3, 1}, {4, 2, 3, 1}});
    // Two bits give 2 x 2 = 4 copies: x and z change sign in turn and together, while y stays 2.
    GeneralPen::SymmetryMask = 1 | 4;
    c.Draw();
    EXPECT_EQ(c.Copies, (std::vector<cVec3>{cVec3(1, 2, 3), cVec3(1, 2, -3), cVec3(-1, 2, 3), cVec3(-1, 2, -3)}));
    // Each mirroring flips the sign, so the copy mirrored twice is back at 1.
    EXPECT_EQ(c.Signs, (std::vector<float>{1, -1, -1, 1}));
    EXPECT_EQ(c.Points[0], cVec3(1, 2, 3)) << "the curve is put back";
    EXPECT_EQ(SymmMul, 1);
    c.Copies.clear();
    // The mask is still set, so the single copy comes from leaving the model, not from missing
    // symmetry.
    c.OnModel = false;
    c.Draw();
    EXPECT_EQ(c.Copies.size(), 1u);
}

struct Strip {
    std::vector<comms::cVertex::PositionColoredTextured2> Vertices;
    int Indices = 0;
    int Shader = -1;
};

// The strip mesh of the last indexed draw. The strip's shader is asked for once a run, so the
// strip is drawn on one device only, in one test.
Strip LastStrip() {
    Strip s;
    const auto* call = Device().LastCall("DrawIndexedFromMemory");
    if (call == nullptr) return s;
    // The recorded vertices are counted in bytes, hence the division; the indices take two bytes
    // each.
    s.Vertices.resize(call->Vertices.size() / sizeof(comms::cVertex::PositionColoredTextured2));
    if (!s.Vertices.empty()) std::memcpy(s.Vertices.data(), call->Vertices.data(), call->Vertices.size());
    s.Indices = int(call->Indices.size() / 2);
    return s;
}

// Thirty samples with a vertex on either side make 60 vertices, and the 29 quads between them take
// 29 x 6 = 174 indices. Even vertices lie on one side, odd ones on the other.
TEST_F(CurveDisplay, ATwoPointStripHasThirtySamplesThePicturesCoordinatesAndMirroredSides) {
    Lay(tool, {{0, 0, 0, 1}, {10, 0, 0, 1}});
    const int texture = IRS->GetTextureID("strip.png", false);
    ASSERT_NE(texture, -1);
    Device().ClearCalls();
    tool.DrawSplineWithTexture(0.5f, texture, 256, 128, false);
    const Strip s = LastStrip();
    ASSERT_EQ(s.Vertices.size(), 60u);
    EXPECT_EQ(s.Indices, 174);
    EXPECT_EQ(s.Vertices[0].TexCoord0.y, 0);
    EXPECT_EQ(s.Vertices[1].TexCoord0.y, 0.5f) << "a picture half the texture's height";
    EXPECT_EQ(s.Vertices[0].TexCoord0.x, 0);
    EXPECT_NEAR(s.Vertices[59].TexCoord0.x, 1, 1e-4) << "the picture's whole width along the curve";
    EXPECT_EQ(s.Vertices[0].Color >> 24, 0x90u);
    const comms::cRecordingDevice::Constant* falloff = nullptr;
    // There is no early exit, so the last recorded value of the constant wins.
    for (const auto& c : Device().Constants)
        if (c.Name == "Falloff") falloff = &c;
    ASSERT_NE(falloff, nullptr);
    ASSERT_FALSE(falloff->Values.empty());
    EXPECT_EQ(falloff->Values[0], 2) << "0.5 squared times 8";

    // Flipping turns v into 1 - v over the whole texture: 0 becomes 1, and 0.5 stays 0.5.
    tool.DrawSplineWithTexture(0, texture, 256, 128, true);
    const Strip flipped = LastStrip();
    ASSERT_EQ(flipped.Vertices.size(), 60u);
    EXPECT_EQ(flipped.Vertices[0].TexCoord0.y, 1);
    EXPECT_EQ(flipped.Vertices[1].TexCoord0.y, 0.5f);

    tool.DrawSplineWithTexture(0, texture, 256, 256, false);
    const Strip plain = LastStrip();
    // The copy mirrored in y: the side at P + o maps onto the mirror of the plain side at P + o.
    Lay(tool, {{0, 0, 0, 1}, {10, 0, 0, 1}});
    SymmMul = -1;
    tool.DrawSplineWithTexture(0, texture, 256, 256, false);
    // Put back before the assertion below, which may leave the test early.
    SymmMul = 1;
    const Strip mirrored = LastStrip();
    ASSERT_EQ(plain.Vertices.size(), mirrored.Vertices.size());
    // Vertex 31 is the odd side of sample 15. The curve runs along the x axis, so its y is the
    // sideways offset alone.
    EXPECT_NEAR(mirrored.Vertices[31].Pos.y, -plain.Vertices[31].Pos.y, 1e-5);
    // Without this, a strip of no width would pass the mirror check, as 0 equals -0.
    EXPECT_NE(plain.Vertices[31].Pos.y, 0);
}

TEST_F(CurveDisplay, WithoutAPictureOrASplineNoStripIsBuilt) {
    Lay(tool, {{0, 0, 0, 1}, {10, 0, 0, 1}});
    Device().ClearCalls();
    tool.DrawSplineWithTexture(0, -1, 256, 256, false);
    tool.DrawSplineWithTexture(0, IRS->GetTextureID("strip.png", false), 0, 256, false);
    // Two coinciding points give the curve no length.
    Lay(tool, {{1, 1, 1, 1}, {1, 1, 1, 1}});
    tool.DrawSplineWithTexture(0, IRS->GetTextureID("strip.png", false), 256, 256, false);
    // The calls were cleared once, so a strip from any of the three attempts fails here.
    EXPECT_EQ(Device().CountCalls("DrawIndexedFromMemory"), 0);
}

TEST_F(CurveDisplay, TheScreenCurveHasTheModelCurvesKnotsAtTheirScreenPlaces) {
    // Clip = (x, y, 2z - 3, z) on an 800 x 600 viewport.
    InitVP = Rct{0, 0, 800, 600};
    // The three points get w = 1, 2 and 2, so the perspective division matters: (1, 0, 2) lands at
    // x / w = 0.5.
    IRS->SetWorldViewProjTM(comms::cMat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 1, 0, 0, -3, 0));
    CurveTool::ClosedCurve = true;
    Lay(tool, {{0, 0, 1, 1}, {1, 0, 2, 1}, {1, 1, 2, 2, 1}});
    comms::cSplineBezier<comms::cVec2> screen;
    tool.CreateSpline2D(screen);
    // The loop below indexes both splines and the points by segment, so the counts must agree
    // first.
    ASSERT_EQ(screen.Segs.Count(), tool.Bezier.Segs.Count());
    EXPECT_EQ(screen.Ends, comms::cSplineBezier<comms::cVec2>::Closed);
    for (int k = 0; k < screen.Segs.Count(); ++k) {
        EXPECT_EQ(screen.Segs[k].EndParam, tool.Bezier.Segs[k].EndParam);
        const cVec3 p = GetWorldToScreenSpace(tool.Points[k]);
        EXPECT_NEAR(screen.Segs[k].P0.x, p.x, 1e-3);
        EXPECT_NEAR(screen.Segs[k].P0.y, p.y, 1e-3);
    }
    EXPECT_EQ(screen.Segs[2].P3.x, screen.Segs[0].P0.x) << "closed back at the first point";
    comms::cSplineBezier<comms::cVec2> none;
    Lay(tool, {{0, 0, 0, 1}});
    tool.CreateSpline2D(none);
    EXPECT_EQ(none.Segs.Count(), 0);
}

} // namespace
