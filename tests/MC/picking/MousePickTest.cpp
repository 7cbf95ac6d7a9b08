// The voxel tool's mouse pick through a camera looking down at a sphere layer: what a voxel hit
// reports, plane modes, dragging, and the fallback to the support surface.
#include "MC/picking/PickingInstall.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <cfloat>
#include <memory>

namespace {

using V = comms::cVec3;
using H = VoxelPickHooks;

// Places a camera at y = 150 looking straight down at a ball of radius 20 about (32, 32, 32), so
// the ray through the window centre meets the surface near y = 52. The pick's outputs go to static
// members, which the hook lambdas can read without a capture.
class MousePick : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
        viewer = std::make_unique<comms::cFreeViewer>();
        viewer->SetLookAtViewProjection(V(32.3f, 150, 31.6f), V(32.3f, 32, 31.6f), 40, comms::cRect(0, 0, 800, 600), 1, 1000);
        comms::cRender::s_Viewer = viewer.get();
        InitVP = Rct{0, 0, 800, 600};
        volume = NewVolume("Ball");
        surftest::MakeSphere(*volume, 32, 20, 0, 7);
        volume->UpdateMesh(false);
        layer = NewLayer(&RootVTree, volume);
        CurVObj = volume;
        H::ToolActive = [] { return active; };
        H::Picked = &picked;
        H::PickedFace = &face;
        H::PickMissed = &missed;
        H::PickPoint = &pickPoint;
        // Stands in for the support surface. The fixed point (1, 2, 3) is nowhere near the ball's
        // surface, so a result that came from here is easy to recognize.
        H::PickSS = [](V& point, V& normal) {
            if (!support) return false;
            point = V(1, 2, 3);
            normal = V(0, 0, 1);
            return true;
        };
        // Static members keep their values between tests and must be reset here. face and missed
        // start at values a hit has to change, so an output that was never written shows up.
        active = false;
        support = false;
        picked = false;
        face = 7;
        missed = true;
        vo_DragEnabled = false;
        PenFrameState::PenRadius = 4;
        SurfaceModificatorState::Pressure = 1;
        Widgets::lPressed = Widgets::rPressed = false;
    }
    void TearDown() override {
        H::ToolActive = nullptr;
        H::Picked = nullptr;
        H::PickedFace = nullptr;
        H::PickMissed = nullptr;
        H::PickPoint = nullptr;
        H::PickSS = nullptr;
        // The hooks are global and would otherwise stay set for the tests that follow.
        LayerTreeHooks::CurrentMode = nullptr;
        WholeVolumeHooks::AddTriangle = nullptr;
        WholeVolumeHooks::AddPostponedTriangle = nullptr;
        WholeVolumeHooks::ApplyPostponed = nullptr;
        WholeVolumeHooks::Merge = nullptr;
        Widgets::lPressed = false;
        BaseClass::InvisibleMode = false;
        // The viewer belongs to the fixture and dies with it, so the global pointer is cleared
        // first.
        comms::cRender::s_Viewer = nullptr;
        VORenderQueue::LastVisTree.NValues = 0;
        VoxelScene::TearDown();
    }
    // The world point under the window centre, as the pick sees it.
    static V Centre() { return V(400, 300, 0); }
    std::unique_ptr<comms::cFreeViewer> viewer;
    VolumeObject* volume = nullptr;
    VoxTreeBranch* layer = nullptr;
    static inline bool active = false, support = false, picked = false, missed = true;
    static inline int face = 7;
    static inline V pickPoint = V(0, 0, 0);
};

TEST_F(MousePick, AVoxelHitIsReportedThroughThePointAndThePaintMeshPick) {
    // The point goes in as window pixels and comes back as a position in the world, so it must be
    // set again before each pick.
    V p = Centre();
    // False does not mean a miss. The hit itself is read from picked, missed and the changed
    // point.
    EXPECT_FALSE(VolumeObject::Pick(p)) << "the tool is not active";
    EXPECT_NEAR(p.y, 52, 0.15f);
    EXPECT_NEAR(p.x, 32.3f, 0.1f);
    EXPECT_TRUE(picked);
    EXPECT_EQ(face, -1);
    EXPECT_FALSE(missed);
    EXPECT_EQ(pickPoint, p);
    EXPECT_NEAR(seg1.direction.y, -1, 1e-3f) << "the pick ray is kept";
    EXPECT_FALSE(BaseClass::InvisibleMode) << "the current volume's layer is shown";
    EXPECT_FALSE(layer->Mirrored);
}

TEST_F(MousePick, PlaneModeLandsBetweenTheShallowestAndTheMeanPlaneByPressure) {
    active = true;
    LayerTreeHooks::CurrentMode = [] { return 43; };
    PenFrameState::PenRadius = 10;
    for (float pressure : {0.0f, 1.0f}) {
        SurfaceModificatorState::Pressure = pressure;
        V p = Centre();
        VolumeObject::Pick(p);
        const V n = SurfaceModificatorState::LastNormal;
        // A plane offset satisfies Dot(n, p) + offset = 0 for points on the plane. Without
        // pressure the point lands on plane 1, the shallowest, and at full pressure on plane 2,
        // the mean one.
        const float plane = pressure == 0 ? volume->PlaneOffsets[1] : volume->PlaneOffsets[2];
        EXPECT_NEAR(comms::cVec3::Dot(n, p) + plane, 0, 0.01f) << pressure;  // n is unit to 0.2%
        EXPECT_TRUE(vo_DragEnabled);
        EXPECT_EQ(vo_StartDragPoint, p);
    }
}

TEST_F(MousePick, DraggingMovesOnThePlaneOfTheDragStart) {
    active = true;
    LayerTreeHooks::CurrentMode = [] { return 17; };  // moving: every pick drags
    // With the button already down in a dragging mode, the pick does not look at the voxels:
    // without a started drag it reports no hit, although the ray passes through the ball.
    Widgets::lPressed = true;
    V p = Centre();
    EXPECT_FALSE(VolumeObject::Pick(p)) << "no drag was started";
    EXPECT_FALSE(picked);
    EXPECT_EQ(face, -1);
    vo_DragEnabled = true;
    // The drag plane is y = 40, inside the ball and 12 voxels under its top. A point found there
    // can only come from the plane and not from the surface at 52.
    vo_StartDragPoint = V(32.3f, 40, 31.6f);
    SurfaceModificatorState::LastNormal = V(0, 1, 0);
    p = Centre();
    VolumeObject::Pick(p);
    // The ray straight down the view meets the drag plane at the start point itself.
    EXPECT_NEAR(comms::cVec3::Distance(p, vo_StartDragPoint), 0, 0.05f);
    EXPECT_TRUE(picked);
}

TEST_F(MousePick, SupportSurfaceTakesOverWhenTheVoxelsMiss) {
    active = true;
    support = true;
    LayerTreeHooks::CurrentMode = [] { return 8; };
    V p(5, 5, 0);  // the window corner: the ray passes beside the sphere
    EXPECT_TRUE(VolumeObject::Pick(p));
    // The voxels were missed, so the point is the support surface's, and the pick returns true to
    // say so.
    EXPECT_EQ(p, V(1, 2, 3));
    EXPECT_TRUE(picked);
    // A voxel hit in the same mode keeps the voxel point and returns false.
    picked = false;
    p = Centre();
    // The support surface would still answer here, but it is not used because the voxels were hit.
    EXPECT_FALSE(VolumeObject::Pick(p));
    EXPECT_NEAR(p.y, 52, 0.15f);
    EXPECT_EQ(vo_FirstPick, p);
}

} // namespace
