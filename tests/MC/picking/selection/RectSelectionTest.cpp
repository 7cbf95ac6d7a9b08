// The rectangle selection: every vertex weighed by the screen shape's signed weight over its
// border, added, removed or intersected with the old selection, written as freeze weights on
// request, hidden cells and the hide mode, a border of width 0, and the mirror copies.
#include "SelectionFixture.h"

#include "MC/picking/ScreenRects.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/MCVertexFields.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/ToolHooks.h"

#include <algorithm>

using namespace seltest;
using comms::cVec3;

namespace {

// The screen is the voxel x, y plane seen through the world-view-projection matrix, with every
// point 100 in front of the viewer; the shape is a rectangle whose signed weight is the
// distance inside it.
Rct g_Shape{20, 20, 24, 24};
float g_Border = 2;

// The point is multiplied as a row vector, with the translation in row 3 of the matrix, and there
// is no division by w. Under the identity, voxel (32, 32) is screen (32, 32); with a zoom of 4 it
// is (128, 128).
cVec3 Screen(const cVec3& p) {
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    comms::cVec4 r;
    for (int c = 0; c < 4; ++c) r[c] = p.x * m(0, c) + p.y * m(1, c) + p.z * m(2, c) + m(3, c);
    return cVec3(r.x, r.y, 100);
}

// The smallest of the four side distances is positive inside, 0 on an edge and negative outside.
// For the shape at 20, 20 of size 24, the point (32, 32) gives 12, (21, 32) gives 1 and (18, 32)
// gives -2.
float Inside(const Rct& r, float x, float y) {
    return std::min({x - r.x, r.x + r.width - x, y - r.y, r.y + r.height - y});
}

// The value a vertex at screen (x, y) gets from a rectangle r.
unsigned int Expected(const Rct& r, float border, const cVec3& p) {
    const float w = Inside(r, p.x, p.y);
    // Without a border there is nothing to divide by: the value jumps from 0 to 65536, and a
    // vertex exactly on the edge counts as outside.
    if (!(border > 0)) return w > 0 ? 65536u : 0u;
    const double s = double(w) / border;
    // The share of the border is clamped to 0..1, scaled to 65536 and truncated, not rounded. A
    // vertex 1 inside a border of 2 has a share of 0.5 and gets 32768; from 2 inwards it is full.
    return s < 0 ? 0u : s > 1 ? 65536u : static_cast<unsigned int>(static_cast<long long>(s * 65536));
}

class RectSelection : public SelectionScene {
protected:
    // With the identity matrix voxel and screen coordinates agree, so the expected values can be
    // worked out directly from vertex positions. The projection hooks all share one function, so
    // they cannot disagree on where a vertex lies.
    void SetUp() override {
        SelectionScene::SetUp();
        IRS->SetWorldViewProjTM(comms::cMat4::Identity);
        ToolSelectionHooks::WorldToScreenSpaceZ = [](cVec3& p) { p = Screen(p); };
        ToolSelectionHooks::WorldToScreenSpace = [](cVec3& p) { p = Screen(p); };
        PickingHooks::WorldToScreenSpace = [](cVec3& p) { p = Screen(p); };
        SculptPenHooks::SelWeightSignedZ = [](float x, float y, float, float) { return Inside(g_Shape, x, y); };
        SculptPenHooks::BorderWidth = [] { return g_Border; };
        Select(Rct{20, 20, 24, 24});
        g_Border = 2;
    }
    // The hooks and the rectangle are shared state, so they are cleared for the tests that follow.
    void TearDown() override {
        ToolSelectionHooks::WorldToScreenSpaceZ = nullptr;
        ToolSelectionHooks::WorldToScreenSpace = nullptr;
        PickingHooks::WorldToScreenSpace = nullptr;
        SculptPenHooks::SelWeightSignedZ = nullptr;
        SculptPenHooks::BorderWidth = nullptr;
        PenSelectionState::RectSelection = Rct{0, 0, 0, 0};
        VoxelSculptToolState::InvertAtoolAction[0] = false;
        SelectionScene::TearDown();
    }
    // The weight function reads g_Shape while the selection reads its own rectangle; setting both
    // here keeps them equal.
    static void Select(const Rct& r) {
        g_Shape = r;
        PenSelectionState::RectSelection = r;
    }
    // The sub-mode is 0 to add, 1 to remove and 2 to intersect; with freeze the weights go to the
    // vertices and the pool stays empty.
    cVec3 Run(int subMode, bool freeze = false) { return v->CreateRectSelection(cVec3(0, 0, 1), *pool, frame, 0, subMode, freeze); }
};

} // namespace

TEST_F(RectSelection, EveryVertexGetsTheShapesWeightOverTheBorder) {
    const cVec3 centre = Run(0);
    ExpectSound(*v, *pool);
    int full = 0, partial = 0;
    for (const VertexValue& e : Values(*v, *pool)) {
        const unsigned int want = Expected(g_Shape, 2, e.Vertex->Pos);
        ASSERT_EQ(e.Value, want) << e.Vertex->Pos.x << " " << e.Vertex->Pos.y;
        // A selected vertex also carries its value in the length of its normal, 1 + value / 65536:
        // 1 when unselected, 1.5 at half and 2 at full.
        EXPECT_NEAR(e.Vertex->N.Length() / (1 + e.Value / 65536.0), 1, 2e-3);
        full += want == 65536u;
        partial += want > 0 && want < 65536u;
    }
    // These counts keep the test from passing on an empty selection or on one that has no soft
    // border.
    EXPECT_GT(full, 100);
    EXPECT_GT(partial, 10);
    // Both centres lie in the middle of the rectangle; the frame is a translation to the plain one.
    EXPECT_NEAR(centre.x, 32, 1);
    EXPECT_NEAR(centre.y, 32, 1);
    // Row 3 of the frame holds the translation, which has to match the returned centre; the other
    // rows stay those of the identity.
    EXPECT_NEAR(frame(3, 0), 32, 1);
    EXPECT_NEAR(frame(3, 1), 32, 1);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(frame.GetRow(r), comms::cMat4::Identity.GetRow(r));
}

TEST_F(RectSelection, SubModesRemoveFromAndIntersectWithTheOldSelection) {
    // The rectangles span x from 20 to 44 and from 30 to 54, so they overlap from 30 to 44 and
    // each also has a part of its own.
    const Rct first{20, 20, 24, 24}, second{30, 20, 24, 24};
    struct Case {
        const char* name;
        int subMode;
        unsigned int (*combine)(unsigned int a, unsigned int b);
    };
    // Removal caps the old value at 65536 - 2b: a new weight of 16384 leaves at most 32768, and
    // from 32768 up nothing is left. The sum is done in signed 64 bits, since unsigned arithmetic
    // would wrap below zero.
    const Case cases[] = {
        {"add keeps the larger", 0, [](unsigned a, unsigned b) { return std::max(a, b); }},
        {"remove takes twice the new weight away", 1,
         [](unsigned a, unsigned b) { return std::min(a, unsigned(std::max(0LL, 65536LL - 2LL * b))); }},
        {"intersect keeps the smaller", 2, [](unsigned a, unsigned b) { return std::min(a, b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty selection; otherwise the previous case's values would be
        // combined in as well.
        v->ClearSegSelection(*pool, false);
        Select(first);
        Run(0);
        Select(second);
        Run(c.subMode);
        ExpectSound(*v, *pool);
        int kept = 0;
        for (const VertexValue& e : Values(*v, *pool)) {
            const unsigned int want = c.combine(Expected(first, 2, e.Vertex->Pos), Expected(second, 2, e.Vertex->Pos));
            ASSERT_EQ(e.Value, want) << e.Vertex->Pos.x << " " << e.Vertex->Pos.y;
            kept += e.Value > 0;
        }
        EXPECT_GT(kept, 50);
    }
}

TEST_F(RectSelection, FreezeWeightsAreWrittenInsteadOfThePool) {
    Run(0, true);
    EXPECT_EQ(pool->Links.NValues, 0);
    EXPECT_EQ(pool->Triangles.NValues, 0);
    int frozen = 0;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
            const MCVertex& m = c->Attrib->Vertices[i];
            // A freeze weight goes up to 65535, so the full value 65536 is cut by one.
            ASSERT_EQ(GetFreezeWeight(m), std::min(65535u, Expected(g_Shape, 2, m.Pos)));
            // The normal is lengthened here too, but by the stored weight over 65535, so full
            // freeze still gives a length of 2.
            EXPECT_NEAR(m.N.Length() / (1 + GetFreezeWeight(m) / 65535.0), 1, 2e-3);
            frozen += GetFreezeWeight(m) == 65535;
        }
    });
    EXPECT_GT(frozen, 100);
}

TEST_F(RectSelection, ABorderOfWidthZeroGivesAHardEdge) {
    // Set after SetUp, which puts the border back to 2 for each test.
    g_Border = 0;
    Run(0);
    ExpectSound(*v, *pool);
    int full = 0;
    for (const VertexValue& e : Values(*v, *pool)) {
        ASSERT_EQ(e.Value, Expected(g_Shape, 0, e.Vertex->Pos));
        full += e.Value == 65536u;
    }
    EXPECT_GT(full, 100);
}

TEST_F(RectSelection, HiddenCellsAndTheHideModeWithoutTheInvertedActionAreLeftAlone) {
    // The cell under the rectangle's middle on the sphere's top is hidden.
    const tri_DWORD hidden{4, 4, 6};
    VolumeCell* h = v->GetCell(hidden.x, hidden.y, hidden.z, false, false, false);
    // The cell must exist and hold vertices, or the loop over its normals below would check
    // nothing.
    ASSERT_TRUE(h != nullptr && h->Attrib != nullptr && h->Attrib->Vertices.NValues > 0);
    h->SetFlags(VCF_HIDDEN);
    Run(0);
    // Normals still of length 1 show that the hidden cell's vertices took no value, though they
    // lie under the rectangle.
    for (int i = 0; i < h->Attrib->Vertices.NValues; ++i) EXPECT_NEAR(h->Attrib->Vertices[i].N.Length(), 1, 2e-3);
    EXPECT_EQ(pool->TouchedCells.get(hidden, 0, false), nullptr);
    // The flag is cleared before the second half, so that only the hide mode can explain an empty
    // selection there.
    h->ClearFlags(VCF_HIDDEN);

    v->ClearSegSelection(*pool, false);
    v->HideMode = true;
    VoxelSculptToolState::CurrentMode = 0;
    VoxelSculptToolState::InvertAtoolAction[0] = true;  // the plain action is then not inverted
    Run(0);
    EXPECT_EQ(pool->Links.NValues, 0);
    VoxelSculptToolState::InvertAtoolAction[0] = false;
    Run(0);
    // The same call selects once the action counts as inverted, so the empty result above comes
    // from the hide mode rule and not from the set-up.
    EXPECT_GT(pool->Links.NValues, 0);
    v->HideMode = false;
}

// Mirroring in x about 32 sends x to 64 - x, so the rectangle from 42 to 62 gets a twin from 2 to
// 22, and the probe at 51.5 its partner at 12.5. The sphere's top at x = 32 lies between the two
// and must stay unselected.
TEST_F(RectSelection, TheSymmetricFormAlsoSelectsUnderTheMirroredRectangle) {
    PenFrameState::SymmetryType = 1;
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmCenter = cVec3(32, 32, 32);
    Select(Rct{42, 26, 20, 12});
    const cVec3 centre = v->CreateRectSelectionSymm(cVec3(0, 0, 1), *pool, frame, 0, 0, false);
    PenFrameState::SymmetryType = 0;
    ExpectSound(*v, *pool);
    // The returned centre belongs to the rectangle as drawn; averaged with the mirrored side it
    // would lie near 32.
    EXPECT_GT(centre.x, 44);
    EXPECT_EQ(NearestValue(*v, *pool, cVec3(51.5f, 32, 32)).Value, 65536u);
    EXPECT_EQ(NearestValue(*v, *pool, cVec3(12.5f, 32, 32)).Value, 65536u);
    EXPECT_EQ(NearestValue(*v, *pool, cVec3(32, 32, 51.5f)).Value, 0u);
    // The matrix has to be the identity again after the mirrored pass, whatever was set for it
    // meanwhile.
    EXPECT_EQ(*IRS->GetWorldViewProjTM(), comms::cMat4::Identity);
}

TEST_F(RectSelection, TheBorderScaleIsOneOverTheScreenLengthOfAWorldUnitAcrossTheView) {
    comms::cMat4 zoom = comms::cMat4::Identity;
    for (int i = 0; i < 3; ++i) zoom(i, i) = 4;
    IRS->SetWorldViewProjTM(zoom);
    // Starts at a wrong value, so the test fails if the selection does not write the scale. With
    // the zoom of 4 a world unit is 4 long on screen, hence the expected 1 / 4.
    vo_BordScale = 1;
    Run(0);
    EXPECT_NEAR(vo_BordScale, 0.25f, 0.25f * 2e-3f);
    EXPECT_EQ(*IRS->GetWorldViewProjTM(), zoom);
}
