/*
 * Checks the shapes that the guides draw by looking at the calls a recording device keeps, not at
 * pixels. A test draws a shape, decodes the vertices and indices of the recorded draw and compares
 * them with counts and positions worked out by hand. Calls pile up in the device, so tests that
 * draw again clear them in between. The forms ending in CurShader draw with whatever shader the
 * test has set before, and the tests of the facing circle and the sector first point
 * cRender::s_Viewer at a viewer of their own.
 */
#include "framework/render/cRenderGuides.h"

#include "RecordedGeometry.h"
#include "RenderFixture.h"
#include "framework/core/cAngles.h"
#include "framework/core/cBounds.h"
#include "framework/render/cFrustum.h"
#include "framework/render/cViewer.h"

#include <algorithm>
#include <cmath>

using namespace comms;
using Colored = cVertex::PositionColored;

namespace {

class RenderGuidesTest : public RenderFixture {
protected:
    // Needs at least one recorded draw. A wrong count is noted as a failure but does not stop the
    // test, and the last draw is returned. The reference leads into the device's record, so take
    // out what you need before ClearCalls.
    const cRecordingDevice::Call& OnlyDraw() {
        const auto draws = DrawsOf(*device);
        EXPECT_EQ(draws.size(), 1u);
        return *draws.back();
    }
    // The recorder stores arguments as plain numbers, so the shader id has to be cast back before
    // its name can be looked up.
    std::string CurrentShaderName() const {
        const auto* s = device->LastCall("SetShader");
        return s ? device->ShaderName(static_cast<int>(s->Args[0])) : "";
    }
};

TEST_F(RenderGuidesTest, GridArgsValidateReplacesUnusableValues) {
    cRenderGuides::GridArgs a;
    a.HalfSize = -3;
    a.YAxisLength = 0;
    a.MajorStep = 0;
    a.Subdivisions = 0;
    a.Validate();
    // A negative half size is kept, as it is a usable way to ask for a grid without lines; the
    // three zeros are replaced by defaults.
    EXPECT_EQ(a.HalfSize, -3);
    EXPECT_EQ(a.YAxisLength, 20);
    EXPECT_EQ(a.MajorStep, 5);
    EXPECT_EQ(a.Subdivisions, 1);
}

TEST_F(RenderGuidesTest, DefaultGridHas85Lines) {
    cRenderGuides::DrawGrid(cRenderGuides::GridArgs());
    const auto& draw = OnlyDraw();
    EXPECT_EQ(CurrentShaderName(), "Colored");
    EXPECT_EQ(draw.Args[0], cTopology::LineList);
    const auto v = VerticesOf<Colored>(draw);
    // 170 vertices are 85 lines of two ends each: 64 minor, 16 major and 5 for the axes.
    ASSERT_EQ(v.size(), 170u);
    const unsigned int gray = cRenderUI::ToColorWord(cColor::Gray), dim = cRenderUI::ToColorWord(cColor::DimGray);
    int grays = 0, dims = 0;
    for (const auto& p : v) {
        grays += p.Color == gray;
        dims += p.Color == dim;
    }
    // The 128 gray and 32 dim vertices leave 10 of the 170 for the axes, which have other colours.
    EXPECT_EQ(grays, 128);
    EXPECT_EQ(dims, 32);
    // The axes come between the minor and the major lines; the y axis is green.
    EXPECT_EQ(v[128 + 6].Color, 0xFF00FF00u);
    // Vertices 6 and 7 of the axis block are its fourth line, whose upper end gives the length of
    // the y axis.
    EXPECT_EQ(v[128 + 7].Pos.y, 20);
    // No minor line falls on a major offset.
    for (int i = 0; i < 128; i++) EXPECT_NE(std::fmod(std::fabs(v[i].Pos.z) + std::fabs(v[i].Pos.x), 5.0f), 0.0f);
}

TEST_F(RenderGuidesTest, GridWithNegativeHalfSizeOrNoFlagsDrawsLittleOrNothing) {
    cRenderGuides::GridArgs a;
    a.HalfSize = -4;
    cRenderGuides::DrawGrid(a);
    EXPECT_EQ(VerticesOf<Colored>(OnlyDraw()).size(), 10u) << "only the five axis lines";
    device->ClearCalls();
    // With all three parts switched off no draw may be issued at all, not even an empty one.
    a.DrawAxes = a.DrawMajor = a.DrawMinor = false;
    cRenderGuides::DrawGrid(a);
    EXPECT_TRUE(DrawsOf(*device).empty());
}

TEST_F(RenderGuidesTest, FlatBoundsStillDrawTwelveEdges) {
    // The box has no height, yet it keeps the full layout of 8 corners and 12 edges, so callers
    // need no special case.
    cRenderGuides::DrawBounds(cBounds(cVec3(0, 1, 0), cVec3(2, 1, 3)), cColor::Red);
    const auto& d = OnlyDraw();
    const auto v = VerticesOf<Colored>(d);
    const auto i = IndicesOf(d);
    ASSERT_EQ(v.size(), 8u);
    ASSERT_EQ(i.size(), 24u);
    EXPECT_EQ(v[2].Pos, cVec3(2, 1, 3));
    int zeroLength = 0;
    // Indices are taken in pairs, one pair for each edge. The four upright edges join corners that
    // coincide here, so exactly four have no length.
    for (size_t k = 0; k < 24; k += 2) zeroLength += v[i[k]].Pos == v[i[k + 1]].Pos;
    EXPECT_EQ(zeroLength, 4);
}

TEST_F(RenderGuidesTest, FrustumWireWithAndWithoutCurrentShaderDrawTheSameEdges) {
    cFrustum f;
    // Each corner gets a different position, so an edge joined to the wrong corner changes the
    // result.
    for (int k = 0; k < 8; k++) f.Points[k] = cVec3(float(k), float(k * k), 1);
    cRenderGuides::DrawFrustumWire(f, cColor::White);
    // The vertices are copied out here, before the calls are cleared for the second draw.
    const auto colored = VerticesOf<Colored>(OnlyDraw());
    device->ClearCalls();
    // The second form sets no shader itself, so one that takes bare positions must be current
    // first.
    cRender::SetShader(device->GetShaderID("Positions", cVertex::PositionOnly::FormatID, ""));
    cRenderGuides::DrawFrustumWireCurShader(f);
    const auto bare = VerticesOf<cVertex::PositionOnly>(OnlyDraw());
    // Twelve edges with two ends each make 24 vertices, drawn without shared corners.
    ASSERT_EQ(colored.size(), 24u);
    ASSERT_EQ(bare.size(), 24u);
    for (int k = 0; k < 24; k++) EXPECT_EQ(colored[k].Pos, bare[k].Pos);
    EXPECT_EQ(bare[1].Pos, f.Points[cFrustum::Segments[0][1]]);
}

TEST_F(RenderGuidesTest, CameraGlyphIsThreeDraws) {
    cRenderGuides::DrawCamera(cColor::White);
    const auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0]->Args[0], cTopology::LineStrip);
    EXPECT_EQ(draws[0]->Args[1], 11);
    EXPECT_EQ(draws[2]->Args[1], 20);
    const auto v = VerticesOf<Colored>(*draws[0]);
    // The strip has 11 points for 10 lines and closes by repeating its first point.
    EXPECT_EQ(v[0].Pos, v[10].Pos);
    EXPECT_EQ(v[4].Pos, cVec3(0.45f, 1.05f, 2));
}

TEST_F(RenderGuidesTest, WireSphereLayout) {
    // Four slices and two steps from pole to pole leave one ring: 4 * 1 + 2 poles = 6 vertices.
    // Each slice adds two lines along the meridian and one along the ring, so there are 4 * 3
    // lines, or 24 indices.
    cRenderGuides::DrawSphereWire(cVec3(1, 0, 0), 2, cColor::White, 4, 2, cVec3(0, 1, 0));
    const auto& d = OnlyDraw();
    const auto v = VerticesOf<Colored>(d);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(IndicesOf(d).size(), 24u);
    // The poles follow the ring points, first the one along the given axis and then its opposite.
    EXPECT_EQ(v[4].Pos, cVec3(1, 2, 0));
    EXPECT_EQ(v[5].Pos, cVec3(1, -2, 0));
    for (int k = 0; k < 4; k++) {
        EXPECT_NEAR(v[k].Pos.y, 0, 1e-5) << "equator ring";
        EXPECT_NEAR(cVec3::Distance(v[k].Pos, cVec3(1, 0, 0)), 2, 1e-5);
    }
    device->ClearCalls();
    // Five steps from pole to pole are 36 degrees each and leave four rings, so the first ring
    // point lies at the cosine of 36 degrees along the axis.
    cRenderGuides::DrawSphereWire(cVec3::Zero, 1, cColor::White, 3, 5, cVec3(0, 0, 1));
    const auto& d2 = OnlyDraw();
    EXPECT_EQ(VerticesOf<Colored>(d2).size(), size_t(3 * 4 + 2));
    EXPECT_EQ(IndicesOf(d2).size(), size_t(3 * (4 * 5 - 2)));
    // Ring point k = 1 sits next to the +axis pole.
    EXPECT_NEAR(VerticesOf<Colored>(d2)[0].Pos.z, std::cos(36 * cMath::RadsPerDeg), 1e-5);
}

TEST_F(RenderGuidesTest, ConeCounts) {
    // The direction has length 2 on purpose. It must be normalised, since the rim belongs at 5 - 2
    // = 3 and would otherwise land at 1.
    cRenderGuides::DrawConeWire(cVec3(0, 0, 5), cVec3(0, 0, 2), 1, 2, cColor::White, 8);
    const auto& w = OnlyDraw();
    EXPECT_EQ(VerticesOf<Colored>(w).size(), 9u);
    // Eight rim lines and eight lines to the tip are 16 lines, or 32 indices.
    EXPECT_EQ(IndicesOf(w).size(), 32u);
    EXPECT_NEAR(VerticesOf<Colored>(w)[1].Pos.z, 3, 1e-5) << "rim one height behind the tip";
    device->ClearCalls();
    cRenderGuides::DrawConeSolid(cVec3(0, 0, 5), cVec3(0, 0, 1), 1, 2, cColor::White, 8);
    const auto& s = OnlyDraw();
    const auto v = VerticesOf<Colored>(s);
    // The solid cone needs the centre of its base besides the tip and the 8 rim points, so that
    // the base can be filled too: 8 side and 8 base triangles make 48 indices.
    EXPECT_EQ(v.size(), 10u);
    EXPECT_EQ(IndicesOf(s).size(), 48u);
    EXPECT_EQ(v[0].Pos, cVec3(0, 0, 3));
    device->ClearCalls();
    // Zero segments are accepted and draw nothing.
    cRenderGuides::DrawConeWire(cVec3::Zero, cVec3(0, 0, 1), 1, 1, cColor::White, 0);
    EXPECT_TRUE(DrawsOf(*device).empty());
}

TEST_F(RenderGuidesTest, CubesSpanTheirSize) {
    cRenderGuides::DrawCubeWire(cVec3(1, 2, 3), 2, cColor::White);
    auto v = VerticesOf<Colored>(OnlyDraw());
    ASSERT_EQ(v.size(), 8u);
    // Size is the full edge length, so the corners lie 1 from the centre on each axis; corners 0
    // and 6 are opposite ends of the diagonal.
    EXPECT_EQ(v[0].Pos, cVec3(0, 1, 2));
    EXPECT_EQ(v[6].Pos, cVec3(2, 3, 4));
    device->ClearCalls();
    cRenderGuides::DrawCubeSolid(cVec3(0, 0, 5), 2, cColor::White, cAngles(0, 0, 90).ToQuat());
    const auto& solid = OnlyDraw();
    EXPECT_EQ(IndicesOf(solid).size(), 36u);
    v = VerticesOf<Colored>(solid);
    // A quarter turn about z maps corner (1, -1, -1) onto another corner of the same face.
    EXPECT_NEAR(v[1].Pos.z, 4, 1e-5);
    EXPECT_NEAR(std::fabs(v[1].Pos.x), 1, 1e-5);
    EXPECT_NEAR(std::fabs(v[1].Pos.y), 1, 1e-5);
    // The corner must have left (1, -1), or the rotation was ignored. Either sense of turning
    // passes.
    EXPECT_FALSE(std::fabs(v[1].Pos.x - 1) < 1e-4 && std::fabs(v[1].Pos.y + 1) < 1e-4);
    device->ClearCalls();
    const cVec3 centres[2] = {cVec3::Zero, cVec3(10, 0, 0)};
    const float sizes[2] = {1, 4};
    cRender::SetShader(device->GetShaderID("Positions", cVertex::PositionOnly::FormatID, ""));
    // Both cubes go out in one draw of 2 * 36 indices.
    cRenderGuides::DrawCubesCurShader(centres, sizes, 2);
    const auto& d = OnlyDraw();
    const auto i = IndicesOf(d);
    ASSERT_EQ(i.size(), 72u);
    EXPECT_EQ(i[36], 8u) << "second cube's indices offset by its base vertex";
    // Vertex 14 is corner 6 of the second cube, half its size of 4 away from the centre at x = 10.
    EXPECT_EQ(VerticesOf<cVertex::PositionOnly>(d)[14].Pos, cVec3(12, 2, 2));
}

TEST_F(RenderGuidesTest, CirclesDrawOneLinePerSegment) {
    cRenderGuides::DrawCircle(cVec3(0, 0, 0), 1, cVec3(0, 0, 1), cColor::White, 1);
    auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 1u);
    auto v = VerticesOf<Colored>(*draws[0]);
    // A single segment runs the whole way round, so it ends where it started.
    EXPECT_EQ(v[0].Pos, v[1].Pos);
    device->ClearCalls();
    cRenderGuides::DrawCircle(cVec3(0, 0, 0), 1, cVec3(0, 0, 1), cColor::White, 3);
    draws = DrawsOf(*device);
    // Each segment is a draw of its own, which is why the draws are counted here and not the
    // vertices.
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(VerticesOf<Colored>(*draws[2])[1].Pos, VerticesOf<Colored>(*draws[0])[0].Pos) << "closed";
}

TEST_F(RenderGuidesTest, FacingCircleDependsOnTheViewer) {
    cViewer viewer;
    viewer.Viewport = cRect(0, 0, 640, 480);
    viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 60, viewer.Viewport, 0.1f, 100);
    // The static pointer refers to this local viewer, so the viewer has to stay alive for as long
    // as the test draws.
    cRender::s_Viewer = &viewer;
    // Eye on the circle's axis: every segment middle lies in the plane, behind the eye direction.
    cRenderGuides::DrawFacingCircle(cVec3::Zero, 1, cVec3(0, 0, 1), cColor::White, 12);
    EXPECT_TRUE(DrawsOf(*device).empty());
    // Seen edge-on, the near half is drawn.
    device->ClearCalls();
    cRenderGuides::DrawFacingCircle(cVec3::Zero, 1, cVec3(0, 1, 0), cColor::White, 12);
    const auto n = DrawsOf(*device).size();
    // Half of the 12 segments is 6; one more or less is allowed for segments right at the edge of
    // visibility.
    EXPECT_GE(n, 5u);
    EXPECT_LE(n, 7u);
    // Orthographic viewer along the normal: the side test gives 0, so segments inside the
    // projected radius are drawn.
    viewer.Ortho = true;
    viewer.OrthoZoom = 50;
    // The fields were changed directly, so Update has to run before the next draw uses the viewer.
    viewer.Update();
    device->ClearCalls();
    cRenderGuides::DrawFacingCircle(cVec3::Zero, 1, cVec3(0, 0, 1), cColor::White, 12);
    EXPECT_EQ(DrawsOf(*device).size(), 12u);
}

TEST_F(RenderGuidesTest, SectorStepsAndWinding) {
    cViewer viewer;
    viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 60, cRect(0, 0, 640, 480), 0.1f, 100);
    cRender::s_Viewer = &viewer;
    cRenderGuides::DrawSector(cVec3::Zero, 2, cVec3(1, 0, 0), cVec3(0, 1, 0), cColor::White, cColor::Gray, 10);
    auto draws = DrawsOf(*device);
    ASSERT_EQ(draws.size(), 2u);
    // The quarter circle in steps of 10 degrees gives 9 steps, hence 10 arc points plus the
    // centre.
    EXPECT_EQ(VerticesOf<Colored>(*draws[0]).size(), 11u) << "9 steps";
    EXPECT_EQ(draws[1]->Args[0], cTopology::LineStrip);
    const auto outline = VerticesOf<Colored>(*draws[1]);
    // The outline repeats its first point after the 11 points of the fan, because a line strip
    // does not close itself.
    ASSERT_EQ(outline.size(), 12u);
    EXPECT_EQ(outline.front().Pos, outline.back().Pos);
    // (u x w) = +z, the viewer looks along -z: counter-clockwise indices (0, k, k + 1).
    EXPECT_EQ(IndicesOf(*draws[0])[1], 1u);
    device->ClearCalls();
    // A step larger than the angle still gives one triangle, and it ends at the given direction,
    // not 100 degrees round.
    cRenderGuides::DrawSector(cVec3::Zero, 2, cVec3(1, 0, 0), cVec3(0, 1, 0), cColor::White, cColor::Gray, 100);
    draws = DrawsOf(*device);
    EXPECT_EQ(IndicesOf(*draws[0]).size(), 3u);
    EXPECT_NEAR(VerticesOf<Colored>(*draws[0])[2].Pos.y, 2, 1e-5);
}

TEST_F(RenderGuidesTest, CrossHairAndLine) {
    cRenderGuides::DrawCrossHair(cVec3(1, 1, 1), 0.5f, cColor::White);
    const auto v = VerticesOf<Colored>(OnlyDraw());
    // Three lines along x, y and z, each reaching 0.5 to both sides of the centre.
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].Pos, cVec3(0.5f, 1, 1));
    EXPECT_EQ(v[5].Pos, cVec3(1, 1, 1.5f));
}

} // namespace
