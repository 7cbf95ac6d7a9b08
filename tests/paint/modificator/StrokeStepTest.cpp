// One stroke step's bookkeeping: the radius rules of `Set`, the still pen, the restart of the
// history after the pen left the mesh, and the symmetry loop's passes.
#include "paint/modificator/StrokePass.h"

#include "tests/paint/mesh/MeshFixture.h"

#include "framework/core/cMat4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>


using comms::cVec3;
using SM = SurfaceModificator;

namespace {

class StrokeStep : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        InitVP = Rct{0, 0, 800, 600};
        // An orthographic view down -z: one world unit is 100 pixels.
        IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1));
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        meshtest::BuildGrid(PMS, 4, 4, 2);
        PMS.PutFacesInCells();
        SM::M = &PMS;
        SM::Pick = nullptr;
        SM::BrushMinRadius = 0.000001f;
        SM::BrushExtraPressure = SM::BrushExtraPressurePrev = 1;
        SM::PrevR = SM::Radius = 0;
        SM::SymmMul = cVec3(1, 1, 1);
        SM::LastNormal = cVec3(0, 0, 1);
        SM::ViewDir = cVec3(0, 0, -1);
        GeneralPen::PenPressureType = 0;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SymmetryType = 0;
        GeneralPen::CurrentShapePtr = nullptr;
        TMaster.Clear();
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        SM::M = nullptr;
        SM::Pick = nullptr;
        GeneralPen::SymmetryMask = 0;
        PMS.Clear(true);
    }
    static void PickAt(const cVec3& p) {
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = p;
        PMS.LastPick.Face = 0;
        PMS.LastPick.Hit = true;
    }
    comms::cViewer viewer;
};

} // namespace

TEST_F(StrokeStep, TheHistoryRestartsAtThePickAndThenShifts) {
    PickAt(cVec3(0.5f, 0.5f, 0));
    SM::Set(&PMS, 0.3f);
    EXPECT_EQ(SM::Pick, &PMS.LastPick);
    EXPECT_EQ(SM::PrevPos, cVec3(0.5f, 0.5f, 0));
    EXPECT_EQ(SM::PrevPrevPos, cVec3(0.5f, 0.5f, 0));
    EXPECT_EQ(SM::PrevPrevR, -1.0f);

    PickAt(cVec3(1.5f, 0.5f, 0));
    SM::Set(&PMS, 0.3f);
    EXPECT_EQ(SM::PrevPos, cVec3(0.5f, 0.5f, 0));
    EXPECT_EQ(SM::CurrPos, cVec3(1.5f, 0.5f, 0));
    EXPECT_EQ(SM::CenterPos, cVec3(1, 0.5f, 0));
    EXPECT_EQ(SM::MovDir, cVec3(1, 0, 0));
    EXPECT_FLOAT_EQ(SM::InfRadius, 0.3f * 1.3f + 0.5f);

    // Off the mesh the pick goes; the next step on it starts the history again.
    PMS.LastPick.Hit = false;
    SM::Set(&PMS, 0.3f);
    EXPECT_EQ(SM::Pick, nullptr);
    PickAt(cVec3(3.5f, 3.5f, 0));
    SM::Set(&PMS, 0.3f);
    EXPECT_EQ(SM::PrevPos, cVec3(3.5f, 3.5f, 0));
    EXPECT_EQ(SM::PrevPrevR, -1.0f);
}

TEST_F(StrokeStep, RadiusRules) {
    struct Case {
        float Previous, Asked, MinRadius, WantRadius, WantExtra;
    };
    const Case cases[] = {
        {1.0f, 0.5f, 1e-6f, 0.5f, 1},  // half the previous is kept
        {1.0f, 0.2f, 1e-6f, 0.5f, 1},  // a smaller one is raised to half the previous
        {0.0f, 0.1f, 0.4f, 0.4f, 0.25f}, // below the minimum: raised, painted fainter
        {0.0f, 2.0f, 1e-6f, 2.0f, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        PickAt(cVec3(0.5f, 0.5f, 0));
        SM::Set(&PMS, c.Previous);
        SM::BrushMinRadius = c.MinRadius;
        PickAt(cVec3(2.5f, 0.5f, 0));
        SM::Set(&PMS, c.Asked);
        EXPECT_FLOAT_EQ(SM::Radius, c.WantRadius) << c.Asked;
        EXPECT_FLOAT_EQ(SM::BrushExtraPressure, c.WantExtra) << c.Asked;
        TearDown();
    }
}

TEST_F(StrokeStep, AStillPenDoesNotAdvanceTheHistory) {
    PickAt(cVec3(0.5f, 0.5f, 0));
    SM::Set(&PMS, 0.3f);
    PickAt(cVec3(1.5f, 0.5f, 0));
    SM::Set(&PMS, 0.3f);
    // The pen rests: the first step there still shifts the history onto it...
    SM::Set(&PMS, 0.3f);
    EXPECT_EQ(SM::PrevPos, cVec3(1.5f, 0.5f, 0));
    // ...and from then on it has not moved (0.0001 units are 0.01 pixels from `PrevPos`).
    PickAt(cVec3(1.5001f, 0.5f, 0));
    SM::Set(&PMS, 0.6f);
    EXPECT_EQ(SM::CurrPos, cVec3(1.5001f, 0.5f, 0));
    EXPECT_EQ(SM::PrevPos, SM::CurrPos);
    EXPECT_FLOAT_EQ(SM::Radius, 0.6f);
    EXPECT_FLOAT_EQ(SM::PrevR, 0.6f);
}

namespace {

float NotePass(float, ModPointInfo&, float, float) { return 0; }

} // namespace

TEST_F(StrokeStep, EveryMirrorCopyIsOnePassAndThePenComesBackUnmirrored) {
    struct Case {
        int Mask, Passes;
    };
    const Case cases[] = {{0, 1}, {1, 2}, {5, 4}, {7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mask);
        SetUp();
        PickAt(cVec3(1.5f, 1.5f, 0));
        SM::Set(&PMS, 0.3f);
        GeneralPen::SymmetryMask = c.Mask;
        SM::StartSp = 0.25f;
        const cVec3 normal = SM::LastNormal;
        const int before = PolyMesh::LastStamp;
        SM::ApplyModFunfcionSymm(NotePass, false, false);
        EXPECT_EQ(PolyMesh::LastStamp - before, c.Passes);
        EXPECT_EQ(SM::LastNormal, normal);
        EXPECT_EQ(SM::SymmMul, cVec3(1, 1, 1));
        EXPECT_EQ(SM::StartSp, 0.25f);
        TearDown();
    }
}
