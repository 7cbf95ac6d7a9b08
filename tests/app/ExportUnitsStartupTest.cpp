// The voxel export as the program wires it at start-up: exported surfaces are in the units the
// user chose for the pen's measurements, relative to the paint mesh's scale and shift.
#include "app/Startup.h"

#include "MC/surface/VoxMeshExport.h"
#include "MC/tool/VoxelInputHooks.h"
#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportUnitsStartup, ExportedPointsFollowThePensMeasureScale) {
    InstallStartupHooks();
    ASSERT_NE(VoxelInputHooks::SetSceneScale, nullptr);
    const float keptMeasure = GeneralPen::MeasureScale;
    VoxelInputHooks::SetSceneScale(2, comms::cVec3(1, 2, 3));
    // A voxel point p leaves as p * measure / scene scale + shift.
    const struct {
        float measure;
        comms::cVec3 expected;
    } cases[] = {
        {1, {6, 2, 3}},
        {0.25f, {2.25f, 2, 3}},
        {4, {21, 2, 3}},
    };
    for (const auto& c : cases) {
        GeneralPen::MeasureScale = c.measure;
        comms::cVec3 p(10, 0, 0);
        p.TransformCoordinate(ExportUnits());
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "measure " << c.measure;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "measure " << c.measure;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << "measure " << c.measure;
    }
    GeneralPen::MeasureScale = keptMeasure;
    VoxelInputHooks::SetSceneScale(1, comms::cVec3::Zero);
}

} // namespace
