// The plane tool on a small patch of vertices (and a texel) as the surface modificator would
// visit them: fitting, the three modes, strength, layer transparency, freeze, the plane kept
// or refitted across stroke steps, and Shift smoothing instead of moving.
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/surface/PlaneTool.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/PaintToolInstall.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using comms::cVec3;
using P = PlaneTool;

std::set<int> g_HeldVK;

// A patch of vertices in pen space, their base heights and the layer displacement the tool
// writes; the shown surface is base + displacement x the layer's depth transparency.
struct Patch {
    struct Vertex {
        SurfPoint3D Surf{};
        OneLayerPoint Layer{};
        float Base = 0;
        float X = 0, Y = 0;
    };
    std::vector<Vertex> Verts;
    float Shown = 1;

    // A 5 x 5 patch at heights h(x, y) of pen-space x, y in -0.8 .. 0.8.
    template <class H>
    explicit Patch(H height) {
        for (int j = 0; j < 5; ++j)
            for (int i = 0; i < 5; ++i) {
                Vertex v;
                v.X = -0.8f + 0.4f * i;
                v.Y = -0.8f + 0.4f * j;
                v.Base = height(i, j);
                v.Surf.N = v.Surf.BaseN = cVec3(0, 0, 1);
                Verts.push_back(v);
            }
        Refresh();
    }
    void Refresh() {
        for (Vertex& v : Verts) v.Surf.Pos = cVec3(v.X, v.Y, v.Base + v.Layer.Disp.z * Shown);
    }
    float Height(int i, int j) const { return Verts[size_t(i + 5 * j)].Surf.Pos.z; }
    // Every point under the pen, the way the surface modificator runs a routine.
    P::PointPass Pass() {
        return [this](fnModPoint routine, bool) {
            for (Vertex& v : Verts) {
                ModPointInfo p;
                p.Point = &v.Surf;
                p.Layer = &v.Layer;
                p.X = v.X;
                p.Y = v.Y;
                routine(1, p, 1, 1);
            }
            Refresh();
        };
    }
};

float Flat(int, int) { return 0.5f; }
// A bump of +1 at the centre and a dent of -1 at (1, 1) on a plane at 0.5.
float BumpAndDent(int i, int j) { return i == 2 && j == 2 ? 1.5f : (i == 1 && j == 1 ? -0.5f : 0.5f); }

class PlaneToolSteps : public ::testing::Test {
protected:
    void SetUp() override {
        P::NORM_SOURCE = 1;
        P::PLANE_MODE = 0;
        P::PlaneExtrusion = 0;
        P::Degree = 1;
        P::DepthM = 1;
        P::CutMode = false;
        P::avgN = cVec3::Zero;
        P::avgS = P::W = 0;
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::SelectionMode = 0;
        GeneralPen::SymmetryMask = 0;
        SurfaceModificatorState::Pressure = 1;
        PMS.Scale = 1;
        g_HeldVK.clear();
        KeyStateHooks::IsDown = [](int code) { return g_HeldVK.count(GetVKByCode(code)) > 0; };
    }
    void TearDown() override { KeyStateHooks::IsDown = nullptr; }

    static void Step(Patch& patch) { P::StrokeStep(patch.Pass(), [] {}); }
};

} // namespace

TEST_F(PlaneToolSteps, FlatAreaStaysAndBumpsReachThePlaneByMode) {
    {
        Patch flat(Flat);
        Step(flat);
        for (int k = 0; k < 25; ++k) EXPECT_FLOAT_EQ(flat.Verts[size_t(k)].Surf.Pos.z, 0.5f) << k;
    }
    struct Case {
        const char* Name;
        int Mode;
        bool Ctrl;
        bool BumpMoves, DentMoves;
    };
    for (const Case& c : {Case{"MAKE_PLANAR", 0, false, true, true}, Case{"CUT_OFF", 1, false, true, false},
                          Case{"MOVE_TO", 2, false, false, true}, Case{"MAKE_PLANAR with Ctrl", 0, true, true, false}}) {
        P::PLANE_MODE = c.Mode;
        P::avgN = cVec3::Zero;
        if (c.Ctrl) g_HeldVK.insert(17); else g_HeldVK.clear();
        Patch patch(BumpAndDent);
        Step(patch);
        // The fitted height is the mean: 0.5 + (1 - 1) / 25.
        EXPECT_NEAR(P::avgS, 0.5f, 1e-6f) << c.Name;
        EXPECT_NEAR(patch.Height(2, 2), c.BumpMoves ? 0.5f : 1.5f, 1e-5f) << c.Name;
        EXPECT_NEAR(patch.Height(1, 1), c.DentMoves ? 0.5f : -0.5f, 1e-5f) << c.Name;
        EXPECT_NEAR(patch.Height(2, 1), 0.5f, 1e-5f) << c.Name;
        EXPECT_NEAR(patch.Height(0, 0), 0.5f, 1e-5f) << c.Name << ": outside the pen disc";
    }
}

TEST_F(PlaneToolSteps, DegreePressureAndLayerTransparencyScaleTheMove) {
    struct Case {
        float Degree, Pressure, Shown;
        float Height, Disp;  // of the bump after one step
    };
    for (const Case& c : {Case{0.5f, 1, 1, 1.0f, -0.5f}, Case{1, 0.25f, 1, 1.25f, -0.25f}, Case{1, 1, 0.5f, 0.5f, -2.0f},
                          Case{2, 1, 1, 0.5f, -1.0f}}) {
        P::Degree = c.Degree;
        SurfaceModificatorState::Pressure = c.Pressure;
        P::DepthM = c.Shown;
        P::avgN = cVec3::Zero;
        Patch patch(BumpAndDent);
        patch.Shown = c.Shown;
        Step(patch);
        EXPECT_NEAR(patch.Height(2, 2), c.Height, 1e-5f) << c.Degree << " " << c.Pressure << " " << c.Shown;
        EXPECT_NEAR(patch.Verts[12].Layer.Disp.z, c.Disp, 1e-5f) << c.Degree << " " << c.Pressure << " " << c.Shown;
    }
}

TEST_F(PlaneToolSteps, HiddenLayerDepthMovesNothingAndMakesNoNaN) {
    P::DepthM = 0;
    Patch patch(BumpAndDent);
    patch.Shown = 0;
    Step(patch);
    for (const Patch::Vertex& v : patch.Verts) {
        EXPECT_TRUE(std::isfinite(v.Layer.Disp.z));
        EXPECT_EQ(v.Layer.Disp.z, 0);
    }
}

TEST_F(PlaneToolSteps, APlaneThroughTheOriginStillFlattens) {
    // Mean height 0: the plane's offset is exactly 0 and the bump must still come down.
    Patch patch([](int i, int j) { return i == 2 && j == 2 ? 1.f : (i == 1 && j == 1 ? -1.f : 0.f); });
    Step(patch);
    EXPECT_EQ(P::avgS, 0);
    EXPECT_NEAR(patch.Height(2, 2), 0, 1e-6f);
    EXPECT_NEAR(patch.Height(1, 1), 0, 1e-6f);
}

TEST_F(PlaneToolSteps, ExtrusionLiftsThePlaneInSceneUnits) {
    P::PlaneExtrusion = 2;
    PMS.Scale = 4;
    Patch patch(Flat);
    Step(patch);
    EXPECT_NEAR(P::avgS, 1.0f, 1e-6f);
    EXPECT_NEAR(patch.Height(2, 1), 1.0f, 1e-5f);
    EXPECT_NEAR(patch.Height(0, 0), 0.5f, 1e-5f) << "outside the pen disc";
}

TEST_F(PlaneToolSteps, FrozenAndOutsidePointsStay) {
    Patch patch(BumpAndDent);
    patch.Verts[12].Surf.Freeze = 1;
    patch.Verts[6].X = 0.8f;
    patch.Verts[6].Y = 0.6f;  // on the rim of the pen disc
    Step(patch);
    EXPECT_NEAR(patch.Height(2, 2), 1.5f, 1e-6f);
    EXPECT_NEAR(patch.Height(1, 1), -0.5f, 1e-6f);
}

TEST_F(PlaneToolSteps, StartPositionKeepsTheFirstPlaneWhileCurrentPositionRefits) {
    for (int source : {0, 1}) {
        P::NORM_SOURCE = source;
        P::avgN = cVec3::Zero;
        Patch first(Flat);
        Step(first);
        // The pen moves on to a part of the surface that is higher up.
        Patch second([](int, int) { return 2.f; });
        Step(second);
        EXPECT_NEAR(second.Height(2, 1), source == 0 ? 0.5f : 2.f, 1e-5f) << "NORM_SOURCE " << source;
    }
}

TEST_F(PlaneToolSteps, ShiftSmoothsInsteadOfMoving) {
    g_HeldVK.insert(16);
    GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = true;
    Patch patch(BumpAndDent);
    Step(patch);
    EXPECT_NEAR(patch.Height(2, 2), 1.5f, 1e-6f);
    EXPECT_TRUE(GeneralPen::EnableChannel[1] && GeneralPen::EnableChannel[3]) << "the channel switches come back";
}

TEST_F(PlaneToolSteps, SelectionTakesTheHighestPoint) {
    GeneralPen::SelectionMode = 1;
    Patch patch(BumpAndDent);
    P::avgN = cVec3::Zero;
    P::FitAndMove(patch.Pass(), true, false);
    EXPECT_NEAR(P::avgS, 1.5f, 1e-6f);
    EXPECT_NEAR(patch.Height(2, 1), 1.5f, 1e-5f) << "the selection rises to its highest point";
}

TEST_F(PlaneToolSteps, TexelMovesAlongItsNormalOntoThePlane) {
    // Plane z = 1; a texel at height 0 whose normal leans 45 degrees: it moves sqrt(2) along it.
    P::avgN = cVec3(0, 0, 1);
    P::avgS = 1;
    LayersSumm summ{};
    OneLayerPoint2D layer{};
    ModPointInfoPL t{};
    t.Texel = &summ;
    t.Layer = &layer;
    t.Normal = cVec3(0, std::sqrt(0.5f), std::sqrt(0.5f));
    t.Position = cVec3(0, 0, 0);
    EXPECT_EQ(P::ModifyPoint2PL(1, t, 1, 1), 1);
    EXPECT_NEAR(layer.Depth, std::sqrt(2.f), 1e-5f);
    EXPECT_NEAR((t.Position + t.Normal * layer.Depth).z, 1, 1e-5f);
    // In the plane of the normal nothing can reach the plane; the texel stays, with no NaN.
    layer.Depth = 0;
    t.Normal = cVec3(1, 0, 0);
    P::ModifyPoint2PL(1, t, 1, 1);
    EXPECT_EQ(layer.Depth, 0);
    // Half frozen: half the way.
    t.Normal = cVec3(0, 0, 1);
    summ.Freeze = 32768;
    P::ModifyPoint2PL(1, t, 1, 1);
    EXPECT_NEAR(layer.Depth, 0.5f, 1e-3f);
}

TEST_F(PlaneToolSteps, InstalledWithItsRoutinePairsAndPriority) {
    InstallPlaneTool();
    EXPECT_EQ(BasicTool::GetTool("PlaneTool"), &m_PlaneTool);
    EXPECT_EQ(m_PlaneTool.GetPriory(), 13);
    EXPECT_EQ(ConvertPLFN(P::ModifyPoint), P::ModifyPointPL);
    EXPECT_EQ(ConvertPLFN(P::ModifyPoint1), P::ModifyPoint1PL);
    EXPECT_EQ(ConvertPLFN(P::ModifyPoint2), P::ModifyPoint2PL);
}
