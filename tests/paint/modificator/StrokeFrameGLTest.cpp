// A stroke through the stroke core on a quad painted per texel, drawn by the OpenGL device under
// the test display: the pen's colour shows along the stroke and nowhere else, and the undo
// record that ends the stroke gives the old picture back.
#include "tests/paint/texels/PaintFrameFixture.h"

#include "tests/paint/modificator/StrokeTestSupport.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/modificator/ModificatorInstall.h"
#include "paint/modificator/StrokePass.h"
#include "paint/texels/FaceUndoInstall.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/SurfaceUndo.h"

using comms::cVec3;
using SM = SurfaceModificator;
using namespace texeltest;

namespace {

int Red(uint32_t p) { return int(p & 0xFF); }
int Blue(uint32_t p) { return int((p >> 16) & 0xFF); }

float NoGridPaint(float, ModPointInfo&, float, float) { return 0; }

/// Opaque red inside the pen.
float RedTexel(float, ModPointInfoPL& p, float, float) {
    if (p.X * p.X + p.Y * p.Y >= 1 || p.Layer == nullptr) return 0;
    p.Layer->Color = 0xFFFF0000u;
    return 1;
}

class StrokeFrameGLTest : public PaintFrameFixture {
protected:
    void SetUp() override {
        PaintFrameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The faces' step reads the stroke history through these, and the scene's clearing
        // frees what the history kept.
        InstallFaceUndoHooks();
        UndoMaster::RegisterUndoMaker(new SurfaceUndo);
        UndoMaster::RegisterUndoMaker(new PlanePicUndo);
        InstallSurfaceModificatorHooks();
        RegisterPLFN(NoGridPaint, RedTexel);
        store = TexelQuad();
        stroketest::ResetStrokeState();
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::SelectedShapes.Clear();
    }
    void TearDown() override {
        SM::M = nullptr;
        SM::Pick = nullptr;
        SM::NearFaces.Clear();
        SM::Backup.reset();
        PaintFrameFixture::TearDown();
    }
    void StepTo(const cVec3& p, float r) {
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = p;
        PMS.LastPick.Face = 0;
        PMS.LastPick.Hit = true;
        SM::Set(&PMS, r);
        GeneralPen::PenRadius = r;
        SM::ApplyModFunfcion(NoGridPaint, true, false);
    }
    ModelPointsScope* store = nullptr;
};

} // namespace

TEST_F(StrokeFrameGLTest, TheStrokeShowsInTheFrameAndItsUndoTakesItAway) {
    // Across the middle row of the frame, from x = 12 to x = 52 texels.
    const int at[3][2] = {{20, kSide / 2}, {44, kSide / 2}, {kSide / 2, 6}};
    uint32_t before[3], painted[3], undone[3];
    Frame(at, before);
    for (cVec3 p = cVec3(12, 32, 0); p.x <= 52; p.x += 4) StepTo(p, 5);
    Frame(at, painted);
    for (int i = 0; i < 2; ++i) {
        EXPECT_GT(Red(painted[i]), 240) << std::hex << painted[i];
        EXPECT_LT(Blue(painted[i]), 10) << std::hex << painted[i];
    }
    EXPECT_EQ(painted[2], before[2]) << "far from the stroke";

    // The stroke's end writes its texel blocks' step and its faces' step.
    SM::KillBackup();
    EXPECT_EQ(UndoMaster::UndoLevel, 2);
    for (int i = 0; i < 2; ++i) UndoMaster::Undo();
    Frame(at, undone);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(undone[i], before[i]) << i << std::hex << " " << undone[i];
}
