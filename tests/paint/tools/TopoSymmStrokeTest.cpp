// A stroke with the topological symmetry on, through the services the paint tools install:
// the pen's mirrored pass paints around the counterpart of the point under the pen.
#include "tests/paint/tools/TopoSymmFixture.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/PenHooks.h"
#include "paint/brush/Trajectory.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/tools/PenToolsInstall.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using namespace topotest;
using comms::cVec3;
using SM = SurfaceModificator;

// Moves the pen over a matched pair of quads and records the grid points that the pass visits
// instead of painting them. SetUp lays out the points, matches face 0 with face 1 and installs the
// tool services. PenOn then places a pick and hands it to SM::Set, and ApplyModFunfcionSymm calls
// Record, whose Visits the test sorts by face. The pen state and hooks are static, so TearDown
// resets them.
struct Visit {
    int Face;
    cVec3 Pos;
    cVec3 PenAt;
};

// Guards Visits, so that Record may be called from more than one thread.
std::mutex VisitLock;
std::vector<Visit> Visits;

float Record(float, ModPointInfo& p, float, float) {
    // Points at length 1 or more from the pen's centre are left out: X = 0.8, Y = 0.7 gives 1.13
    // and is not recorded.
    if (p.X * p.X + p.Y * p.Y >= 1 || p.Point == nullptr) return 0;
    std::lock_guard<std::mutex> g(VisitLock);
    Visits.push_back({p.Face, p.Point->Pos, SM::CurrPos});
    return 1;
}

// Two unit quads side by side, mirror images of each other across x = 1 in their connectivity,
// with 8 x 8 point grids lying on their faces; an orthographic view straight down.
class TopoStroke : public TopoScene {
protected:
    void SetUp() override {
        TopoScene::SetUp();
        InitVP = Rct{0, 0, 800, 600};
        // The scale of 0.25 maps the far mesh corner (2, 1) to (0.5, 0.25), inside the view's
        // range of -1 to 1.
        IRS->SetWorldViewProjTM(comms::cMat4(0.25f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, -0.1f, 0, 0, 0, 0, 1));
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        meshtest::BuildGrid(PMS, 2, 1, 8);
        // Points lie at cell centres: on face 1 the columns run from x = 1 + 0.5 / 8 = 1.0625 to
        // 1.9375, so none lies on the shared edge.
        for (int f = 0; f < 2; ++f)
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    PMS.Faces[f].Points[x + y * 8].Pos = cVec3(float(f) + (float(x) + 0.5f) / 8, (float(y) + 0.5f) / 8, 0);
        PMS.PutFacesInCells();
        // Match copies the point positions into the base layer, so it has to follow the loop that
        // writes them.
        Match(0, 1);
        SM::M = &PMS;
        SM::Pick = nullptr;
        SM::Backup.reset();
        SM::BrushMinRadius = 0.000001f;
        SM::PrevR = SM::Radius = 0;
        SM::SetPoints = SM::SimplifiedMaker = false;
        SM::SymmMul = cVec3(1, 1, 1);
        SM::LastNormal = cVec3(0, 0, 1);
        SM::ViewDir = cVec3(0, 0, -1);
        SM::UseViewDir = false;
        GeneralPen::PenPressureType = 0;
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::SelectionMode = 0;
        GeneralPen::CurrentStrip = 0;
        TMaster.Clear();
        InstallPenToolServices();
        PaintMeshHooks::NearFaces = [] { return &SM::NearFaces; };
        Visits.clear();
    }
    void TearDown() override {
        PaintMeshHooks::NearFaces = nullptr;
        ModificatorHooks::SymmCreateFromPick = nullptr;
        ModificatorHooks::SymmTransformPt = nullptr;
        ModificatorHooks::SymmTransformVec = nullptr;
        PenHooks::SymmCreateFromPick = nullptr;
        PenHooks::SymmGetRotation = nullptr;
        GeneralPen::SymmetryType = 0;
        GeneralPen::SymmetryMask = 0;
        SM::UseViewDir = true;
        SM::M = nullptr;
        SM::Pick = nullptr;
        SM::NearFaces.Clear();
        // The viewer is a member of this fixture, so the pointer must not outlive it.
        comms::cRender::s_Viewer = nullptr;
        TopoScene::TearDown();
    }
    // The pick always names face 0, so p has to lie on the first quad.
    static void PenOn(const cVec3& p) {
        PMS.LastPick = MeshPick{};
        PMS.LastPick.Pos = p;
        PMS.LastPick.Face = 0;
        PMS.LastPick.Hit = true;
        SM::Set(&PMS, 0.3f);
    }
    comms::cViewer viewer;
};

TEST_F(TopoStroke, TheMirroredPassPaintsAroundTheCounterpartOfThePen) {
    GeneralPen::SymmetryType = -1;
    GeneralPen::SymmetryMask = 1;
    PenOn(cVec3(0.3f, 0.5f, 0));
    PenOn(cVec3(0.4f, 0.5f, 0));
    // Mirrored across the shared edge at x = 1, the pen at 0.4 lands at 2 - 0.4 = 1.6 with y
    // unchanged.
    EXPECT_NEAR(SM::CurrPosS[1].x, 1.6f, 1e-4);
    EXPECT_NEAR(SM::CurrPosS[1].y, 0.5f, 1e-4);
    SM::ApplyModFunfcionSymm(Record, false, false);

    int onRed = 0, onBlue = 0;
    for (const Visit& v : Visits) {
        // The two centres are 1.2 apart, so with a limit of 0.5 no point can pass for both.
        const cVec3 centre = v.Face == 0 ? cVec3(0.4f, 0.5f, 0) : cVec3(1.6f, 0.5f, 0);
        EXPECT_LT(cVec3::Distance(v.Pos, centre), 0.5f) << "face " << v.Face << " x " << v.Pos.x;
        (v.Face == 0 ? onRed : onBlue)++;
    }
    EXPECT_GT(onRed, 0);
    EXPECT_GT(onBlue, 0) << "the mirrored copy reaches the matched face";
    EXPECT_NEAR(SM::CurrPos.x, 0.4f, 1e-5) << "the pen comes back from the copy";
}

TEST_F(TopoStroke, WithoutACounterpartThereIsNoMirroredCopy) {
    // Drops the matching that SetUp made.
    ResetTool();
    GeneralPen::SymmetryType = -1;
    GeneralPen::SymmetryMask = 1;
    // A marker well off the mesh, so any write to the copy's position would show.
    SM::CurrPosS[1] = cVec3(-7, -7, 0);
    PenOn(cVec3(0.3f, 0.5f, 0));
    PenOn(cVec3(0.4f, 0.5f, 0));
    EXPECT_EQ(SM::CurrPosS[1], cVec3(-7, -7, 0)) << "the copy is not moved";
}

} // namespace
