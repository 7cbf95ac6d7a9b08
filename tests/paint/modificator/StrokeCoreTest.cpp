// The stroke core on small meshes of unit quads in the plane z = 0: the face-point worker on a
// small and a large grid (tile path, culling, freeze states), the line mode's eleven samples
// with the pen state put back, and samples that miss the surface.
#include "paint/modificator/StrokePass.h"

#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/modificator/StrokeTestSupport.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <utility>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

std::mutex VisitedLock;
std::multiset<std::pair<int, int>> Visited;

float Record(float, ModPointInfo& p, float, float) {
    std::lock_guard<std::mutex> g(VisitedLock);
    Visited.insert({p.Column, p.Row});
    return 1;
}

class StrokeCore : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        viewer.Forward = cVec3(0, 0, -1);
        comms::cRender::s_Viewer = &viewer;
        stroketest::ResetStrokeState();
        GeneralPen::CurrentStrip = 0;
        mp_fn = Record;
        stroketest::FlatPointFrame();
        Visited.clear();
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        SM::M = nullptr;
        SM::Pick = nullptr;
        SM::NearFaces.Clear();
        GeneralPen::PenPressureType = 0;
        GeneralPen::SymmetryMask = 0;
        PMS.Clear(true);
    }
    /// Face 0 of a one-quad mesh gets a w x h grid spread over the unit square and a current
    /// layer; its points' freeze values come from `freeze(x, y)`.
    template <class F>
    void GridFace(int w, int h, F&& freeze) {
        meshtest::BuildGrid(PMS, 1, 1, 0);
        meshtest::GiveGrid(PMS, 0, w, h);
        OneFace& f = PMS.Faces[0];
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                SurfPoint3D& p = f.Points[x + y * w];
                p.Pos = cVec3(float(x) / float(w - 1), float(y) / float(h - 1), 0);
                p.Freeze = freeze(x, y);
            }
        PMS.GetCurrentLayer(0, true);
        SM::NearFaces.Clear();
        SM::NearFaces.Add(0);
    }
    /// A still pen of radius r at p.
    void PenAt(const cVec3& p, float r) {
        SM::PrevPrevPos = SM::PrevPos = SM::CurrPos = p;
        SM::PrevR = SM::Radius = r;
        SM::PrevPrevR = -1;
        SM::PrepareCubic();
    }
    comms::cViewer viewer;
};

} // namespace

TEST_F(StrokeCore, SmallAndLargeGridsVisitEveryPointUnderAWidePenOnce) {
    struct Case {
        int W, H;
        unsigned char State;
    };
    // All points free: the small path counts them (0), the tile path does not count (1).
    const Case cases[] = {{13, 13, 1}, {12, 40, 0}, {40, 12, 0}, {20, 30, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H);
        SetUp();
        GridFace(c.W, c.H, [](int, int) { return 0.0f; });
        PenAt(cVec3(0.5f, 0.5f, 0), 5);
        ApplyMFN(0);
        EXPECT_EQ(Visited.size(), size_t(c.W * c.H));
        for (const auto& p : Visited) EXPECT_EQ(Visited.count(p), 1u);
        EXPECT_EQ(PMS.Faces[0].FreezeState, c.State);
        EXPECT_FLOAT_EQ(PMS.Faces[0].Stored, float(c.W * c.H));
        TearDown();
    }
}

TEST_F(StrokeCore, TheTilePathSkipsTilesOutOfReachOfTheRod) {
    GridFace(13, 13, [](int, int) { return 0.0f; });
    // A small pen on the corner point (0, 0): only the first 8 x 8 tile is visited.
    PenAt(cVec3(0, 0, 0), 0.05f);
    ApplyMFN(0);
    ASSERT_FALSE(Visited.empty());
    for (const auto& p : Visited) {
        EXPECT_LT(p.first, 8);
        EXPECT_LT(p.second, 8);
    }
    EXPECT_EQ(Visited.count({0, 0}), 1u);
    EXPECT_EQ(Visited.count({12, 12}), 0u);
}

TEST_F(StrokeCore, TheFreezeStateOfASmallFaceFollowsItsPoints) {
    struct Case {
        float (*Freeze)(int, int);
        unsigned char State;
    };
    const Case cases[] = {
        {[](int, int) { return 0.0f; }, 0},
        {[](int, int) { return 1.0f; }, 2},
        {[](int x, int) { return x == 0 ? 1.0f : 0.0f; }, 1},
        // Between the thresholds a point is neither free nor frozen.
        {[](int, int) { return 0.5f; }, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        GridFace(4, 4, c.Freeze);
        PenAt(cVec3(0.5f, 0.5f, 0), 5);
        ApplyMFN(0);
        EXPECT_EQ(PMS.Faces[0].FreezeState, c.State);
        TearDown();
    }
}

TEST_F(StrokeCore, PenModeNineLeavesFacesOfOtherSourcePolygonsAlone) {
    GridFace(4, 4, [](int, int) { return 0.0f; });
    PenAt(cVec3(0.5f, 0.5f, 0), 5);
    GeneralPen::PenPressureType = 9;
    PMS.LastPick.Face = -1;
    PMS.Faces[0].Stored = 7;
    ApplyMFN(0);
    EXPECT_TRUE(Visited.empty());
    EXPECT_EQ(PMS.Faces[0].Stored, 7.0f);
    PMS.LastPick.Face = 0;
    ApplyMFN(0);
    EXPECT_EQ(Visited.size(), 16u);
}

namespace {

/// A 4 x 1 strip of quads with 2 x 2 grids and cells for the surface casts; the pick on face 0.
void Strip() {
    meshtest::BuildGrid(PMS, 4, 1, 2);
    PMS.PutFacesInCells();
    PMS.LastPick = MeshPick{};
    PMS.LastPick.Hit = true;
    PMS.LastPick.Face = 0;
}

} // namespace

TEST_F(StrokeCore, TheLineModePaintsElevenSamplesAndPutsThePenBack) {
    struct Case {
        float EndX;
        int Passes;
    };
    // Along x from 0.5: the strip ends at 4, samples beyond it hit nothing and are dropped.
    const Case cases[] = {{3.5f, 11}, {8.5f, 5}, {40.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.EndX);
        SetUp();
        Strip();
        SM::Pick = &PMS.LastPick;
        PenAt(cVec3(0.5f, 0.5f, 0), 0.2f);
        SM::CurrPos = cVec3(c.EndX, 0.5f, 0);
        PMS.LastPick.Pos = SM::CurrPos;
        GeneralPen::PenPressureType = 4;
        GeneralPen::SymmetryMask = 1;
        const cVec3 curr = SM::CurrPos, prev = SM::PrevPos, prevPrev = SM::PrevPrevPos;
        const int before = PolyMesh::LastStamp;
        SM::ApplyModFunfcion(Record, false, false);
        // One pass per kept sample; a single kept sample paints nothing.
        EXPECT_EQ(PolyMesh::LastStamp - before, c.Passes > 1 ? c.Passes : 0);
        EXPECT_EQ(GeneralPen::PenPressureType, 4);
        EXPECT_EQ(GeneralPen::SymmetryMask, 1);
        EXPECT_EQ(SM::CurrPos, curr);
        EXPECT_EQ(SM::PrevPos, prev);
        EXPECT_EQ(SM::PrevPrevPos, prevPrev);
        EXPECT_FALSE(SM::SimplifiedMaker);
        TearDown();
    }
}

TEST_F(StrokeCore, KillBackupForgetsTheVertexBackupAndTheLayersText) {
    Strip();
    SM::Backup.add(3, VertexBackup{3, cVec3(1, 2, 3), cVec3(0, 0, 1), cVec3(0, 0, 1)});
    PMS.LayersText = "1\n<x/>";
    SM::KillBackup();
    EXPECT_EQ(SM::Backup.get(3, 0, false), nullptr);
    EXPECT_TRUE(PMS.LayersText.empty());
}
