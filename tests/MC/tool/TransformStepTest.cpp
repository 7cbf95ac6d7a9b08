// The gizmo step after the stroke: the reset and pivot requests of the volume and of the merge
// placement, a placer drag moving the layers (an instance child's volume keeps its own
// transform), the sides of the transposed selection's symmetry copies, and the custom transpose
// selection placing the straight handle on its first stroke only.
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/PickPoolHooks.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/volume/SphereScene.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

namespace {

using comms::cMat4;
using comms::cVec3;
using S = VoxelSculptToolState;

void ExpectNear(const cVec3& a, const cVec3& b, const char* what, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

class TransformStep : public SphereScene {
protected:
    void SetUp() override {
        SphereScene::SetUp();
        // The sculpt code frees the pick pool a stroke gives a volume.
        InstallSculptHooks();
    }
    void TearDown() override {
        m_VoxelSculptTool.Placer = CubePlacer();
        m_VoxelSculptTool.SHandler = StrightHandlers();
        m_VoxelSculptTool.ResetRequest = false;
        m_VoxelSculptTool.PivotRequest = 0;
        VoxelSculptTool::MPrev = VoxelSculptTool::MPrev1 = cMat4::Identity;
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = cVec3::Zero;
        S::TRN_MODE = 0;
        S::TRN_Center = S::TransposePt1 = cVec3::Zero;
        S::TRN_Changed = false;
        S::TransformMode = 1;
        Widgets::lPressed = false;
        VoxelPickHooks::PickPoint = nullptr;
        SphereScene::TearDown();
    }
    VoxelSculptTool& tool = m_VoxelSculptTool;
};

// A reset gives a turned and scaled volume back its upright frame about the same origin and size;
// a pivot request on an empty volume puts the placer at its origin with its axes.
TEST_F(TransformStep, ResetAndPivotOfTheVolume) {
    cMat4 turn, m;
    turn.RotationZ(30);
    m = cMat4().Scaling(2) * turn;
    m.m[12] = 5;
    m.m[13] = -1;
    v->SetTransform(m);
    const float scale = v->Scale;
    tool.ResetRequest = true;
    tool.TransformPostStep(21);
    EXPECT_FALSE(tool.ResetRequest);
    EXPECT_NEAR(v->Scale, scale, 1e-4);
    cMat4 upright;
    upright.ScalingAt(cVec3(5, -1, 0), scale);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(v->Transform.m[i], upright.m[i], 1e-4) << i;

    tool.PivotRequest = 3;
    tool.TransformPostStep(16);
    EXPECT_EQ(tool.PivotRequest, 0);
    cVec3 centre = cVec3::Zero;  // the sphere's centre in voxel space
    v->TransformPt(centre);
    ExpectNear(tool.Placer.Position, centre, "box centre of the sphere", 0.5f);

    VolumeObject* empty = NewVolume("Empty");
    empty->SetTransform(m);
    CurVObj = empty;
    tool.PivotRequest = 2;
    tool.TransformPostStep(22);
    ExpectNear(tool.Placer.Position, cVec3(5, -1, 0), "the origin of an empty volume");
    ExpectNear(tool.Placer.Axes[0], cVec3(std::cos(0.5235988f), std::sin(0.5235988f), 0), "its x axis", 5e-3f);
}

// The merge mode's requests act on the placement of the merge object, and only with the box gizmo.
TEST_F(TransformStep, TheMergeModeResetsOrPivotsThePlacement) {
    tool.Placer.GlobalTransform = cMat4().Translation(4, 5, 6);
    tool.PivotRequest = 1;
    tool.TransformPostStep(30);
    ExpectNear(tool.Placer.Position, cVec3(4, 5, 6), "pivot at the placement");
    tool.ResetRequest = true;
    S::TransformMode = 0;
    tool.TransformPostStep(30);
    EXPECT_TRUE(tool.ResetRequest) << "the angle sliders place the object";
    S::TransformMode = 1;
    tool.TransformPostStep(30);
    EXPECT_TRUE(tool.Placer.GlobalTransform == cMat4::Identity);
    EXPECT_FALSE(tool.ResetRequest);
}

// A placer drag moves the current layer and its visible children by the change since the previous
// frame; the volume of an instance child keeps its transform; the first frame records an undo step.
TEST_F(TransformStep, APlacerDragMovesTheLayersButNotAnInstancesVolume) {
    VolumeObject* inner = NewVolume("Inner");
    VoxTreeBranch* child = NewLayer(layer, inner, true);
    const cMat4 childBefore = child->GetMatrix(), innerBefore = inner->Transform, layerBefore = layer->GetMatrix();
    const int level = UndoMaster::UndoLevel;
    tool.Placer.PlacerTransform = cMat4().Translation(0, 7, 0);
    tool.Placer.DragStarted = true;
    tool.TransformPostStep(21);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);
    const cMat4 shift = cMat4().Translation(0, 7, 0);
    EXPECT_TRUE(layer->GetMatrix() == layerBefore * shift);
    EXPECT_TRUE(v->Transform == layerBefore * shift);
    EXPECT_TRUE(child->GetMatrix() == childBefore * shift);
    EXPECT_TRUE(inner->Transform == innerBefore) << "an instance's volume is not moved";
    // Without an active gizmo a changed matrix is not applied.
    tool.Placer.DragStarted = false;
    VoxelSculptTool::MPrev1 = tool.Placer.PlacerTransform;
    tool.Placer.PlacerTransform = cMat4().Translation(0, 9, 0);
    tool.TransformPostStep(21);
    EXPECT_TRUE(layer->GetMatrix() == layerBefore * shift);
}

// The transposed copies lie on the side of the symmetry plane that the selection centre is on,
// the highest mirrored axis deciding; without symmetry there is one side, zero.
TEST_F(TransformStep, TheSidesOfTheTransposedSymmetryCopies) {
    struct Case {
        int mask;
        cVec3 centre;
        cVec3 first;
        int copies;
    };
    const Case cases[] = {
        {0, cVec3(-5, 0, 0), cVec3::Zero, 1},
        {1, cVec3(-5, 0, 0), cVec3(-1, 0, 0), 2},
        {1, cVec3(5, 0, 0), cVec3(1, 0, 0), 2},
        {7, cVec3(-5, 2, 3), cVec3(0, 0, 1), 8},
    };
    for (const Case& c : cases) {
        PenFrameState::SymmetryMask = c.mask;
        S::TRN_Center = c.centre;
        tool.SHandler.LiveTM = cMat4().Translation(1, 0, 0);
        tool.Placer.DragStarted = true;
        tool.TransformPostStep(16);
        const int sides = c.mask == 0 ? 1 : 2;
        ASSERT_EQ(TrNorm.Count(), sides) << c.mask;
        ExpectNear(TrNorm[0], c.first, "first side");
        if (sides == 2) ExpectNear(TrNorm[1], -c.first, "second side");
        EXPECT_EQ(TrMat.Count(), c.copies) << c.mask;
        EXPECT_TRUE(S::TRN_Changed);
    }
}

// The first stroke of a custom transpose selection places the straight handle at the pick point
// along the normal; later strokes leave it.
TEST_F(TransformStep, TheFirstSelectionStrokePlacesTheHandle) {
    static cVec3 pick;
    pick = cVec3(13, 0, 0);  // on the sphere's side, world space
    VoxelPickHooks::PickPoint = &pick;
    SurfaceModificatorState::LastNormal = cVec3(1, 0, 0);
    SurfaceModificatorState::Radius = 3;
    S::TRN_MODE = 3;
    Widgets::lPressed = true;
    tool.TransformPostStep(16);
    ExpectNear(tool.SHandler.Pivot1, pick, "first end at the pick");
    ExpectNear(tool.SHandler.Pivot2, pick + cVec3(40, 0, 0), "second end along the normal");
    ASSERT_GT(GetPickPool(*v)->Links.NValues, 0) << "the stroke selected the surface";
    tool.SHandler.Pivot1 = tool.SHandler.Pivot2 = cVec3::Zero;
    pick = cVec3(12.8f, 1.5f, 0);
    tool.TransformPostStep(16);
    ExpectNear(tool.SHandler.Pivot1, cVec3::Zero, "left by a later stroke");
}

} // namespace
