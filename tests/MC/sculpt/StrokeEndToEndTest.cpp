// Strokes from start to finish on a 64^3 sphere volume: a drawn stroke with a mirror copy raises
// the surface along its path and the mirror path, re-meshes only the cells it touched and is
// undone bit for bit; a rectangle selection fills only within its projection.
#include "SculptFixture.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "framework/platform/Main.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>
#include <vector>

using namespace sculpttest;
using comms::cVec3;

namespace {

class StrokeEndToEnd : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        v = NewVolume("Sphere");
        NewLayer(&RootVTree, v);
        CurVObj = v;
        MakeSphere(*v, 32, 20, 0, 7);
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell*) { v->MarkDirtyCell(k.x, k.y, k.z, false); });
        v->UpdateMesh(false);
        Volume_Undo::Drop();  // the sphere itself is the first step
    }
    void TearDown() override {
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = cVec3::Zero;
        PenFrameState::SelectionMode = 0;
        VoxelSculptToolState::mDrawOnPlane = false;
        SculptPenHooks::SelWeightSigned = nullptr;
        SculptPenHooks::MaxSelWeight = nullptr;
        IRS->SetWorldViewProjTM(comms::cMat4::Identity);
        VoxelScene::TearDown();
    }
    // The mesh storage of every cell, to tell which cells were meshed again.
    std::map<Key, const void*> Meshes() {
        std::map<Key, const void*> m;
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
            m[Key{k.x, k.y, k.z}] = c->Attrib != nullptr ? c->Attrib->Vertices.Values : nullptr;
        });
        return m;
    }
    VolumeObject* v = nullptr;
};

cVec3 OnSphere(float x) { return cVec3(x, 32, 32 + std::sqrt(400 - (x - 32) * (x - 32))); }
cVec3 Inward(const cVec3& p) {
    cVec3 n = cVec3(32, 32, 32) - p;
    n.Normalize();
    return n;
}
cVec3 Mirror(const cVec3& p) { return cVec3(64 - p.x, p.y, p.z); }

} // namespace

TEST_F(StrokeEndToEnd, MirroredDrawStrokeRaisesBothPathsRemeshesTheirCellsAndUndoesBitForBit) {
    const auto before = Snapshot(*v);
    const auto meshesBefore = Meshes();
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmCenter = cVec3(32, 32, 32);
    std::vector<cVec3> path;
    for (int i = 0; i < 10; ++i) path.push_back(OnSphere(36 + i));
    const float r = 4;
    for (size_t i = 0; i + 1 < path.size(); ++i)
        v->CreateSegmentSymm(path[i], Inward(path[i]), 0.5f, path[i + 1], Inward(path[i + 1]), 0.5f, r, r, 0, false, false,
                             false);
    // 1.5 voxels outside the old surface, along the path and its mirror image, is now inside.
    for (const cVec3& p : path) {
        const cVec3 out = p - Inward(p) * 1.5f;
        EXPECT_GT(v->GetInterpValue(out, false), 32768) << p.x;
        EXPECT_GT(v->GetInterpValue(Mirror(out), false), 32768) << p.x;
        EXPECT_GT(v->GetInterpValue(out, true), 0);  // the backup still holds the old field
        EXPECT_LT(v->GetInterpValue(out, true), 32768);
    }
    const cVec3 side(32, 12, 32), bottom(32, 32, 12);
    EXPECT_EQ(v->GetInterpValue(side - cVec3(0, 1.5f, 0), false), v->GetInterpValue(side - cVec3(0, 1.5f, 0), true));
    EXPECT_EQ(v->GetInterpValue(bottom - cVec3(0, 0, 1.5f), false), v->GetInterpValue(bottom - cVec3(0, 0, 1.5f), true));

    v->UpdateMesh(false);
    int remeshed = 0;
    const auto meshesAfter = Meshes();
    for (const auto& [key, mesh] : meshesAfter) {
        const auto it = meshesBefore.find(key);
        if (it != meshesBefore.end() && it->second == mesh) continue;
        ++remeshed;
        // Within a cell of the boxes of the steps or of their mirror images.
        const float x = 8.f * std::get<0>(key), y = 8.f * std::get<1>(key), z = 8.f * std::get<2>(key);
        bool near = false;
        for (const cVec3& p : path)
            for (const cVec3& q : {p, Mirror(p)})
                near = near || (x - 8 <= q.x + r + 8 && x + 16 >= q.x - r - 8 && y - 8 <= q.y + r + 8 && y + 16 >= q.y - r - 8 &&
                                z - 8 <= q.z + r + 8 && z + 16 >= q.z - r - 8);
        EXPECT_TRUE(near) << x << " " << y << " " << z;
    }
    EXPECT_GT(remeshed, 4);
    EXPECT_LT(remeshed, int(meshesAfter.size()) / 4);

    Volume_Undo::Drop();
    const int level = UndoMaster::UndoLevel;
    UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, level - 1);
    EXPECT_EQ(WithoutEmpty(Snapshot(*v)), WithoutEmpty(before));
}

TEST_F(StrokeEndToEnd, RectangleSelectionFillsOnlyWithinItsProjection) {
    // The view looks down -z: one voxel is 10 pixels, voxel (32, 32) lies at pixel (320, 320).
    InitVP = Rct{0, 0, 640, 640};
    comms::cMat4 view = comms::cMat4::Identity;
    view(0, 0) = view(1, 1) = 1 / 32.f;
    view(2, 2) = 1 / 100.f;
    view(3, 0) = view(3, 1) = -1;
    IRS->SetWorldViewProjTM(view);
    PenFrameState::SelectionMode = 1;
    VoxelSculptToolState::mDrawOnPlane = true;  // the background is the plane through the first pick
    vo_FirstPick = cVec3(32, 32, 52);
    vo_FirstDir = cVec3(0, 0, -1);
    // Rectangle 120..520 x 120..520 pixels: voxels 12..52 in x and in y.
    SculptPenHooks::SelWeightSigned = [](float x, float y) {
        return std::fmin(std::fmin(x - 120, 520 - x), std::fmin(y - 120, 520 - y));
    };
    SculptPenHooks::MaxSelWeight = [] { return 200.f; };
    const auto before = Snapshot(*v);
    v->ApplyFilledRectSymm(cVec3(32, 32, 52), cVec3(0, 0, -1));
    int changed = 0;
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        std::vector<unsigned short> now(kCellSamples);
        c->CopySamplesTo(now.data());
        const auto it = before.find(Key{k.x, k.y, k.z});
        for (int s = 0; s < kCellSamples; ++s) {
            const unsigned short old = it != before.end() ? it->second[s] : 0;
            if (now[s] == old) continue;
            ++changed;
            const int i = s % 9, j = (s / 9) % 9;
            const float x = 8.f * k.x + i, y = 8.f * k.y + j;
            // The rounded border reaches 2.5 voxels beyond the outline.
            EXPECT_TRUE(x >= 12 - 3 && x <= 52 + 3 && y >= 12 - 3 && y <= 52 + 3) << x << " " << y;
        }
    });
    EXPECT_GT(changed, 1000);
    EXPECT_GT(v->GetInterpValue(cVec3(32, 32, 56), false), 32768);  // above the old top, inside
    EXPECT_LT(v->GetInterpValue(cVec3(58, 32, 52), false), 100);    // beside the rectangle
}

TEST_F(StrokeEndToEnd, GrowPushesTheSurfaceOutAndSubtractingGrowAndCarvePullItIn) {
    const cVec3 p = OnSphere(32), q = OnSphere(33), n = Inward(p);
    const cVec3 out = p - n * 1.5f, in = p + n * 1.5f;
    ASSERT_LT(v->GetInterpValue(out, false), 32768);
    ASSERT_GT(v->GetInterpValue(in, false), 32768);
    v->GrowSurfaceSymm(p, n, 0.5f, q, Inward(q), 0.5f, 5, 5, false, false, false);
    EXPECT_GT(v->GetInterpValue(out, false), 32768);
    Volume_Undo::Drop();
    UndoMaster::Undo();
    v->GrowSurfaceSymm(p, n, 0.5f, q, Inward(q), 0.5f, 5, 5, true, false, false);
    EXPECT_LT(v->GetInterpValue(in, false), 32768);
    EXPECT_TRUE(v->SimplePen);
    Volume_Undo::Drop();
    UndoMaster::Undo();
    ASSERT_GT(v->GetInterpValue(in, false), 32768);
    v->CreateSegmentSymm(p, n, 0.5f, q, Inward(q), 0.5f, 5, 5, 0, true, false, false);
    EXPECT_LT(v->GetInterpValue(in, false), 32768);
    EXPECT_GT(v->GetInterpValue(p + n * 6, false), 60000);  // deeper than the carve reaches
}
