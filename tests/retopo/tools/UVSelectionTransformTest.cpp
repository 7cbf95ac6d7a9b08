// Moving the selected UV elements: the transform about the selection's mean under the texture
// aspect, mirroring, the selection rectangle and the temporary weighted selection.
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/tools/UVView.h"
#include "tests/retopo/tools/UVFixtures.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using comms::cVec2;

namespace {

// One quad with UV corners 0..3 at (0.2, 0.2) .. (0.4, 0.4) and a lone UV vertex 4.
class UVSelMove : public ::testing::Test {
protected:
    ClusteredMesh m;
    void SetUp() override {
        uvtest::UVFace(m, {cVec2(0.2f, 0.2f), cVec2(0.4f, 0.2f), cVec2(0.4f, 0.4f), cVec2(0.2f, 0.4f)});
        // This vertex has index 4 and belongs to no face, so a face selection leaves it out and it
        // shows whether unselected vertices stay put.
        m.UVVerts.Add(UVVert{0, 0, cVec2(0.9f, 0.9f)});
    }
    void Expect(int v, cVec2 uv, const char* what) {
        EXPECT_NEAR(m.UVVerts[v].UV.x, uv.x, 1e-5f) << what << " u of " << v;
        EXPECT_NEAR(m.UVVerts[v].UV.y, uv.y, 1e-5f) << what << " v of " << v;
    }
};

} // namespace

TEST_F(UVSelMove, SelectedFacesTurnScaleAndShiftAboutTheirMean) {
    m.SelFaces.Add(0);
    // Corner 0 lies (-0.1, -0.1) from the mean (0.3, 0.3). The quarter turn makes that (0.1,
    // -0.1), giving (0.4, 0.2), and the shift is added last, giving (0.5, 0.2).
    m.TransformSel(cVec2(0.1f, 0), float(M_PI / 2), 1, 1, false, false, true, false, false, true);
    Expect(0, cVec2(0.5f, 0.2f), "a quarter turn about (0.3, 0.3), then shifted");
    Expect(1, cVec2(0.5f, 0.4f), "turned");
    Expect(4, cVec2(0.9f, 0.9f), "not selected");
    EXPECT_TRUE(m.Modified);

    // This starts from the result above, so the mean is now (0.4, 0.3). Corner 0 is (0.1, -0.1)
    // away from it; mirroring and doubling u gives (-0.2, -0.1), which lands on (0.2, 0.2).
    m.TransformSel(cVec2(0, 0), 0, 2, 1, true, false, true, false, false, true);
    Expect(0, cVec2(0.2f, 0.2f), "mirrored in u and scaled twice about (0.4, 0.3)");
}

TEST_F(UVSelMove, TheTurnIsTrueOnTheTexturesPixels) {
    m.UVAspectRatio = 0.5f;  // twice as wide as high
    m.SelUVEdges.Add(DWORDS2{0, 1});
    // The turn is made with v multiplied by the aspect and divided by it afterwards. Vertex 1 is
    // (0.1, 0) from the mean (0.3, 0.2); turned it is (0, 0.1), and 0.1 / 0.5 moves it 0.2 up in
    // v.
    m.TransformSel(cVec2(0, 0), float(M_PI / 2), 1, 1, false, false, false, true, false, true);
    Expect(1, cVec2(0.3f, 0.4f), "0.1 across in u is 0.2 in v on a half-high texture");
    Expect(0, cVec2(0.3f, 0.0f), "the other end");
}

TEST_F(UVSelMove, NothingSelectedChangesNothingAndOutOfRangeVerticesAreSkipped) {
    m.Modified = false;
    // The mesh has only vertices 0 to 4, so this index must be dropped before any UV is read,
    // which leaves the selection with no usable vertex.
    m.SelUVVerts.Add(77);
    m.TransformSel(cVec2(1, 1), 1, 2, 2, true, true, true, true, true, true);
    EXPECT_FALSE(m.Modified);
    Expect(0, cVec2(0.2f, 0.2f), "unchanged");
    const comms::cVec4 r = m.GetSelUvRect();
    // With no vertex to measure, the minimum keeps its huge starting value and the width in z
    // comes out negative, which is how a caller can tell an empty rectangle.
    EXPECT_EQ(r.x, 1e30f);
    EXPECT_LT(r.z, 0);
}

TEST_F(UVSelMove, RectangleAndTemporarySelectionTakeEachVertexOnce) {
    m.SelUVVerts.Add(4);
    m.SelUVEdges.Add(DWORDS2{0, 1});
    m.SelFaces.Add(0);
    const comms::cVec4 r = m.GetSelUvRect();
    EXPECT_NEAR(r.x, 0.2f, 1e-6f);
    EXPECT_NEAR(r.y, 0.2f, 1e-6f);
    // z and w hold width and height, not the far corner: 0.9 - 0.2 = 0.7.
    EXPECT_NEAR(r.z, 0.7f, 1e-6f);
    EXPECT_NEAR(r.w, 0.7f, 1e-6f);
    m.UvSelToTemp();
    // Picked vertices come first, then edge ends, then face corners. Vertices 0 and 1 belong to
    // both the edge and the face but keep only their first place.
    const unsigned order[5] = {4, 0, 1, 2, 3};
    ASSERT_EQ(m.TempSelUVVerts.NValues, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.TempSelUVVerts[i], order[i]);
        EXPECT_EQ(m.TempSelWeights[i], 1.0f);
    }
}

TEST_F(UVSelMove, TheBrushPullsTemporaryVerticesWithinItsRadius) {
    m.TempSelUVVerts.Add(0);
    m.TempSelWeights.Add(0.5f);
    m.TempSelUVVerts.Add(2);
    m.TempSelWeights.Add(1.0f);
    // The pull is strength times weight, with no falloff by distance: 0.5 * 0.5 = 0.25 of the 0.1
    // gap moves v from 0.2 to 0.225. Vertex 2 is about 0.22 from the centre, beyond 0.15, so its
    // full weight does not matter.
    m.CollapseTempSelVerts(cVec2(0.2f, 0.3f), 0.5f, 0.15f);
    Expect(0, cVec2(0.2f, 0.225f), "a quarter of the way");
    Expect(2, cVec2(0.4f, 0.4f), "outside the radius");
}

// The unit UV square spans the 100-pixel window at the origin; the pen of radius 15 sits at (30, 30).
class UVTempSel : public UVSelMove {
protected:
    void SetUp() override {
        UVSelMove::SetUp();
        uvtest::UnitWindow();
        Widgets::MouseX = Widgets::MouseY = 30;
        PenFrameState::PenRadius = 15;
        PenFrameState::CurrentShapePtr = nullptr;
    }
    std::vector<unsigned> Temp() { return {m.TempSelUVVerts.GetValues(), m.TempSelUVVerts.GetValues() + m.TempSelUVVerts.NValues}; }
};

TEST_F(UVTempSel, ThePenCircleTakesTheVerticesStrictlyInsideItOfTheCurrentSet) {
    m.UVVerts.Add(UVVert{0, 1, cVec2(0.3f, 0.3f)});  // under the pen but in another UV set
    m.CreateTempSel(false);
    EXPECT_EQ(Temp(), (std::vector<unsigned>{0, 1, 2, 3})) << "the corners 14.1 pixels away, in UV vertex order";
    for (int i = 0; i < m.TempSelWeights.NValues; ++i) EXPECT_EQ(m.TempSelWeights[i], 1.0f);
    // The corners are 10 pixels off in both directions, so their distance is exactly the square
    // root of 200. The empty result also shows that each call replaces the previous temporary
    // selection.
    PenFrameState::PenRadius = std::sqrt(200.0f);
    m.CreateTempSel(false);
    EXPECT_TRUE(Temp().empty()) << "a corner exactly on the circle is outside";
}

TEST_F(UVTempSel, WithASelectionOnlyItsVerticesAreCandidates) {
    // All four corners are under the pen, but only 1 and 2 are selected. Vertex 4 is selected too,
    // yet it sits near (90, 90), far outside the circle.
    m.SelUVEdges.Add(DWORDS2{1, 2});
    m.SelUVVerts.Add(4);
    m.CreateTempSel(false);
    EXPECT_EQ(Temp(), (std::vector<unsigned>{1, 2}));
    m.SelUVEdges.NValues = 0;
    m.SelFaces.Add(0);
    m.CreateTempSel(false);
    EXPECT_EQ(Temp(), (std::vector<unsigned>{0, 1, 2, 3}));
}
