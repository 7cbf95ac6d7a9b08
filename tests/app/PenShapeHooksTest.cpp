// The pen shape's sharpness as the voxel tool sees it through the hook the start-up installs.
#include "app/PenShapeHooks.h"

#include "MC/tool/VoxelToolOptionHooks.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

namespace {

TEST(PenShapeHooks, TheShapesOwnFlagOrTheFlagForAllShapes) {
    InstallPenShapeHooks();
    BasicPenShape shape;
    struct Case {
        bool haveShape, own, forAll, sharp;
    } cases[] = {{false, false, false, false}, {false, false, true, true}, {true, false, false, false},
                 {true, true, false, true},    {true, false, true, true}};
    // The row {true, false, true, true} has a shape whose own flag is off, yet expects sharp
    // because the flag for all shapes is on.
    for (const Case& c : cases) {
        shape.SharpShape = c.own;
        BasicPenShape::SharpShapeForAll = c.forAll;
        // With no current shape, only the flag for all shapes can decide the answer.
        GeneralPen::CurrentShapePtr = c.haveShape ? &shape : nullptr;
        EXPECT_EQ(VoxelToolOptionHooks::PenShapeSharp(), c.sharp) << c.haveShape << c.own << c.forAll;
    }
    // The shape is a local of this test, so the static pointer must not outlive it.
    GeneralPen::CurrentShapePtr = nullptr;
    BasicPenShape::SharpShapeForAll = false;
    VoxelToolOptionHooks::PenShapeSharp = nullptr;
}

} // namespace
