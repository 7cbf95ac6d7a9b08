// The voxel tool's option groups per mode and its option defaults.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelToolClassMask.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "ui/tools/PenSelection.h"

#include <gtest/gtest.h>

namespace {

using S = VoxelSculptToolState;
using H = VoxelToolOptionHooks;

// Every test starts from the initial option values and idle services.
class VoxelToolMask : public ::testing::Test {
protected:
    void TearDown() override {
        S::MergeAsSkin = S::MergeToSeparateInstances = S::RunBrushAlongCurve = false;
        S::TransformMode = 1;
        S::TRN_MODE = 0;
        S::BorderStyle = 0;
        PenSelectionState::SelectionMode = 0;
        H::SupportRectSurfDistortion = nullptr;
        H::ClothSimulationRuns = nullptr;
        H::CurvesBoxCurrentCurve = nullptr;
    }
};

TEST_F(VoxelToolMask, DefaultsPerMode) {
    struct Case {
        int mode;
        unsigned mask;
    };
    const Case cases[] = {
        {30, 0xA0102},      // merge: gizmo box, not the angle sliders
        {0, 0x801},         {5, 0x801},       {12, 0xA00},      {13, 0xC00},
        {22, 0x80080000},   {39, 0x10000000}, {33, 0x8},        {34, 0x4},
        {32, 0x120},        {38, 0x1000100},  {8, 0x80},        {9, 0x1000},
        {10, 0x1000},       {31, 0x2000},     {16, 0x4000},     {21, 0x80000},
        {23, 0x40100},      {24, 0x100100},   {37, 0x800100},   {25, 0x2000100},
        {40, 0x801},        {1, 0x1},         {57, 0x1},
    };
    for (const Case& c : cases) EXPECT_EQ(VoxelToolClassMask(c.mode, false), c.mask) << "mode " << c.mode;
    EXPECT_EQ(VoxelToolClassMask(30, true), 0xFFFFFFFFu);
}

TEST_F(VoxelToolMask, MergeModeFollowsItsSettings) {
    S::TransformMode = 0;
    EXPECT_EQ(VoxelToolClassMask(30, false), 0x4020103u);  // sliders and shifts, plain bit
    S::MergeToSeparateInstances = true;
    S::MergeAsSkin = true;
    EXPECT_EQ(VoxelToolClassMask(30, false), 0xC010103u);
    EXPECT_EQ(VoxelToolClassMask(22, false), 0x80080001u);
}

TEST_F(VoxelToolMask, StatefulModes) {
    S::TRN_MODE = 3;
    EXPECT_EQ(VoxelToolClassMask(16, false), 0xC000u);
    H::ClothSimulationRuns = [] { return true; };
    EXPECT_EQ(VoxelToolClassMask(39, false), 0x20000000u);
    H::CurvesBoxCurrentCurve = [] { return 2; };
    EXPECT_EQ(VoxelToolClassMask(32, false), 0x140u);
    S::RunBrushAlongCurve = true;
    EXPECT_EQ(VoxelToolClassMask(32, false), 0x40000100u);
}

TEST_F(VoxelToolMask, SelectionBorderGroups) {
    PenSelectionState::SelectionMode = 1;
    EXPECT_EQ(VoxelToolClassMask(12, false), 0x200A00u);
    EXPECT_EQ(VoxelToolClassMask(28, false), 0x1u);  // the rectangle modes keep their own panel
    S::BorderStyle = 2;
    EXPECT_EQ(VoxelToolClassMask(1, false), 0x600001u);
    H::SupportRectSurfDistortion = [] { return true; };
    EXPECT_EQ(VoxelToolClassMask(1, false), 0x1u);
}

TEST(VoxelToolDefaults, InitialValues) {
    EXPECT_TRUE(S::UseCUDA);
    EXPECT_TRUE(S::MoveBasedGrowth);
    EXPECT_TRUE(S::cmExtrudeMode);
    EXPECT_EQ(S::ShadersState, 7);
    EXPECT_EQ(S::LastPickObjID, -1);
    EXPECT_EQ(S::NumAxialClones, 4);
    EXPECT_EQ(S::SketchPreSmoothSteps, 6);
    EXPECT_FLOAT_EQ(S::SplitBorderWidth, 2.5f);
    EXPECT_FLOAT_EQ(S::TextThickness, 8.0f);
    for (bool inverted : S::InvertAtoolAction) EXPECT_FALSE(inverted);
}

}  // namespace
