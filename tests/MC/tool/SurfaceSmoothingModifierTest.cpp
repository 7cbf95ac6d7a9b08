// Shift's smoothing of a surface-mode volume: every mode smooths with a flat round pen, and the
// selection and freeze smoothing leave the surface where it is.
#include "MC/tool/SurfaceSmoothingModifier.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "tests/MC/volume/SphereScene.h"
#include "ui/tools/PenFrameState.h"

namespace {

PenShapeFrameState& RoundPen() {
    static PenShapeFrameState shape;
    return shape;
}

class SurfaceSmoothingModifier : public SphereScene {
protected:
    void SetUp() override {
        SphereScene::SetUp();
        // The sculpt code frees the pick pool a stroke gives a volume.
        InstallSculptHooks();
    }
    void TearDown() override {
        VoxelFrameStepHooks::FirstRadialShape = nullptr;
        PenFrameState::CurrentShapePtr = nullptr;
        PenFrameState::DeepDegree = 0.5f;
        SphereScene::TearDown();
    }
};

TEST_F(SurfaceSmoothingModifier, APenFlatAndRoundAndTheWeightSmoothingKeepsTheSurface) {
    VoxelFrameStepHooks::FirstRadialShape = [] { return &RoundPen(); };
    v->SurfMode = true;
    VoxelStrokeContext context;
    context.CurrPos = comms::cVec3(20, 0, 0);  // on the sphere, in the volume's space
    context.Radius = 6;
    // The selection (16, here with no selection pool) and the freeze weights (51) move no vertex.
    for (int mode : {16, 51, 40}) {
        const Vertices before = SurfaceOf(*v);
        PenFrameState::DeepDegree = 0.5f;
        PenFrameState::CurrentShapePtr = nullptr;
        SmoothSurfaceUnderPen(mode, context);
        if (mode != 40) {
            EXPECT_TRUE(Same(before, SurfaceOf(*v))) << mode;
        }
        EXPECT_EQ(PenFrameState::DeepDegree, 0) << mode;
        EXPECT_EQ(PenFrameState::CurrentShapePtr, &RoundPen()) << mode;
    }
}

TEST_F(SurfaceSmoothingModifier, NothingWithoutACurrentVolume) {
    CurVObj = nullptr;
    PenFrameState::DeepDegree = 0.5f;
    SmoothSurfaceUnderPen(40, VoxelStrokeContext());
    EXPECT_EQ(PenFrameState::DeepDegree, 0.5f);
}

}  // namespace
