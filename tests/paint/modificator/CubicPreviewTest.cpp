// The preview of the line and curve pen modes draws the next segment and leaves the stroke's
// positions, radii and rod as they were.
#include "paint/modificator/SurfaceModificator.h"

#include "tests/paint/mesh/MeshFixture.h"

#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

// Draws the curve preview onto a recording device and checks that the stroke's static state
// survives it. The fixture places a right-angled step from (0, 0, 0) through (10, 0, 0) to (10,
// 10, 0) with radii 1, 2 and 3, and PrepareCubic turns that into the rod the tests compare
// against. Drawing is judged by whether the device's list of recorded calls grows.
class CubicPreview : public ::testing::Test {
protected:
    void SetUp() override {
        device = new comms::cRecordingDevice;
        comms::cRender::SetInstance(device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::RegisterAppVertexFormats();
        PMS.LastPick = MeshPick{};
        SM::M = &PMS;
        SM::PrevPrevPos = cVec3(0, 0, 0);
        SM::PrevPos = cVec3(10, 0, 0);
        SM::CurrPos = cVec3(10, 10, 0);
        SM::PrevPrevR = 1;
        SM::PrevR = 2;
        SM::Radius = 3;
        SM::LastNormal = cVec3(0, 0, 1);
        SM::PrevN = cVec3(1, 0, 0);
        GeneralPen::PenRadius = 6;
        GeneralPen::NumAccumulatedPoints = 1;
        SM::PrepareCubic();
    }
    void TearDown() override {
        GeneralPen::PenPressureType = 0;
        GeneralPen::NumAccumulatedPoints = 0;
        SM::M = nullptr;
        comms::cRender::Free(true);
    }
    void ExpectStepKept() {
        EXPECT_EQ(SM::PrevPrevPos, cVec3(0, 0, 0));
        EXPECT_EQ(SM::PrevPos, cVec3(10, 0, 0));
        EXPECT_EQ(SM::CurrPos, cVec3(10, 10, 0));
        EXPECT_EQ(SM::PrevPrevR, 1);
        EXPECT_EQ(SM::PrevR, 2);
        EXPECT_EQ(SM::Radius, 3);
        // maxR equals the largest of the three radii, and r1 below is CurrPos minus PrevPos, (10,
        // 10, 0) - (10, 0, 0) = (0, 10, 0).
        EXPECT_EQ(SM::maxR, 3);
        EXPECT_TRUE(SM::EnableCubEq);
        EXPECT_EQ(SM::r1, cVec3(0, 10, 0));
    }
    comms::cRecordingDevice* device = nullptr;
};

TEST_F(CubicPreview, TheCurveModeDrawsTheSimulatedStepAndPutsTheStrokeBack) {
    GeneralPen::PenPressureType = 5;
    // SetUp prepared the rod before the pen mode was chosen, so it is prepared again under mode 5.
    SM::PrepareCubic();
    const size_t before = device->Calls.size();
    SM::DrawCubicCurvePreview(cVec3(0, 20, 0));
    EXPECT_GT(device->Calls.size(), before);
    ExpectStepKept();
    // PrevN started as (1, 0, 0), so equality with (0, 0, 1) shows that this one field is not put
    // back.
    EXPECT_EQ(SM::PrevN, SM::LastNormal) << "the simulated step keeps its previous normal";

    SM::DrawCubicCurvePreviewUV(cVec3(0, 20, 0));
    ExpectStepKept();
}

TEST_F(CubicPreview, NothingIsDrawnWithoutAPlacedPointOrOverTheUVView) {
    GeneralPen::PenPressureType = 4;
    GeneralPen::NumAccumulatedPoints = 0;
    size_t before = device->Calls.size();
    SM::DrawCubicCurvePreview(cVec3(0, 20, 0));
    EXPECT_EQ(device->Calls.size(), before);
    GeneralPen::NumAccumulatedPoints = 1;
    PMS.LastPick.InUV = true;
    SM::DrawCubicCurvePreview(cVec3(0, 20, 0));
    EXPECT_EQ(device->Calls.size(), before);
    PMS.LastPick.InUV = false;
    // With both conditions lifted the same call draws, which ties the two silent calls above to
    // those conditions.
    SM::DrawCubicCurvePreview(cVec3(0, 20, 0));
    EXPECT_GT(device->Calls.size(), before);
}

} // namespace
