// Background meshing from start to finish on a 64^3 sphere: a surface-mode move of the top of
// the sphere written back on a worker thread gives the densities the write-back on the main
// thread gives, the cells' new triangles, one volume undo step that undo reverses; a job that
// does not finish is given up after 29,999 ms and its late result is thrown away.
#include "LayerTreeFixture.h"

#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeUndo.h"
#include "tests/MC/sculpt/SculptFixture.h"
#include "framework/platform/cThread.h"
#include "framework/platform/cTimer.h"

#include <vector>

using comms::cVec3;

namespace {

// Leaves what a surface-mode edit leaves: the pre-edit vertices, and those within 8 voxels of
// the top raised by up to 3 voxels.
void RaiseTop(VolumeObject& vo) {
    const cVec3 top(32, 52, 32);
    ForEachCell(vo, [&](const tri_DWORD&, const VolumeCell* c) {
        VolumeCellAttrib* a = c->Attrib;
        if (a == nullptr || a->Vertices.NValues == 0) return;
        a->SurfVertices.Clear();
        a->SurfVertices.AddValues(a->Vertices.GetValues(), a->Vertices.NValues);
        for (int i = 0; i < a->Vertices.NValues; ++i) {
            const float d2 = cVec3::DistanceSq(a->Vertices[i].Pos, top);
            if (d2 < 64) a->Vertices[i].Pos.y += 3 * (1 - d2 / 64);
        }
    });
    vo.PendingSurfChanges = true;
}

std::vector<unsigned short> Densities(VolumeObject& vo) {
    std::vector<unsigned short> out;
    VOCellCash cache;
    for (int z = -8; z < 72; ++z)
        for (int y = -8; y < 72; ++y)
            for (int x = -8; x < 72; ++x) out.push_back(vo.GetPreciseValue(x, y, z, &cache));
    return out;
}

using Vertices = std::vector<std::vector<MCVertex>>;

// Every cell's current vertices, in cell-table order.
Vertices AllVertices(VolumeObject& vo) {
    Vertices out;
    ForEachCell(vo, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib != nullptr) out.emplace_back(c->Attrib->Vertices.GetValues(), c->Attrib->Vertices.GetValues() + c->Attrib->Vertices.NValues);
    });
    return out;
}

bool SamePositions(const Vertices& a, const Vertices& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t c = 0; c < a.size(); ++c) {
        if (a[c].size() != b[c].size()) return false;
        for (std::size_t i = 0; i < a[c].size(); ++i)
            if (cVec3::DistanceSq(a[c][i].Pos, b[c][i].Pos) > 1e-10f) return false;
    }
    return true;
}

class BackgroundMeshing : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallSurfaceHooks();
        PVB.Cancel = PVB.Busy = PVB.Ready = false;
        StartVolumeUndo();
        v = MakeSphereVolume("Sphere");
        CurVObj = v;
    }
    void TearDown() override {
        comms::cTimer::SetClockSource(nullptr);
        VoxelScene::TearDown();
    }
    // A meshed 64^3 sphere of radius 20 about (32, 32, 32) with a layer.
    static VolumeObject* MakeSphereVolume(const char* name) {
        VolumeObject* s = NewVolume(name);
        NewLayer(&RootVTree, s);
        sculpttest::MakeSphere(*s, 32, 20, 0, 7);
        ForEachCell(*s, [&](const tri_DWORD& k, const VolumeCell*) { s->MarkDirtyCell(k.x, k.y, k.z, false); });
        s->UpdateMesh(false);
        return s;
    }
    // Runs the job of `vo` on the worker and lets the frame's check take it over.
    static void RunJob(VolumeObject& vo) {
        vo.ApplyMeshChangeOnTheFly();
        EXPECT_TRUE(PVB.Busy);
        EXPECT_FALSE(vo.PendingSurfChanges);
        while (!PVB.Ready) comms::cThread::Sleep(1);
        vo.ProcessMeshChange();
    }
    VolumeObject* v = nullptr;
};

} // namespace

TEST_F(BackgroundMeshing, TheWorkerWritesTheMoveBackLikeTheMainThread) {
    VolumeObject* ref = MakeSphereVolume("Reference");
    RaiseTop(*ref);
    ref->ApplyMeshChange(false);
    const std::vector<unsigned short> expected = Densities(*ref);

    const std::vector<unsigned short> before = Densities(*v);
    RaiseTop(*v);
    const int level = UndoMaster::UndoLevel;
    CurVObj = ref;  // the take-over makes the job's volume current
    RunJob(*v);
    EXPECT_FALSE(PVB.Busy);
    EXPECT_EQ(PVB.Working, nullptr);
    EXPECT_EQ(CurVObj, v);
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1);

    const std::vector<unsigned short> after = Densities(*v);
    EXPECT_EQ(after, expected);
    EXPECT_NE(after, before);
    EXPECT_GE(v->GetInterpValue(cVec3(32, 53.5f, 32), false), 32768.0f);  // the bump is solid

    // The taken-over cells carry the triangles of their new densities, pre-edit lists are gone.
    const Vertices taken = AllVertices(*v);
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        if (c->Attrib != nullptr) {
            EXPECT_EQ(c->Attrib->SurfVertices.NValues, 0);
        }
        v->MarkDirtyCell(k.x, k.y, k.z, false);
    });
    v->UpdateMesh(false);
    EXPECT_TRUE(SamePositions(taken, AllVertices(*v)));

    ASSERT_GE(UndoMaster::Undo(), 0);
    EXPECT_EQ(Densities(*v), before);
}

TEST_F(BackgroundMeshing, AJobThatDoesNotFinishIsGivenUpAndItsResultDiscarded) {
    static const double clock[] = {100.0, 129.999, 130.0, 130.0};
    static int reads = 0;
    reads = 0;
    comms::cTimer::SetClockSource([] { return clock[reads < 3 ? reads++ : 3]; });
    CurVObj = v;
    PVB.Source = v;
    PVB.Busy = true;
    EnsureFinishedPVB();
    EXPECT_TRUE(PVB.Cancel);
    EXPECT_EQ(reads, 3);  // 29,999 ms are waited for, 30,000 are not
    comms::cTimer::SetClockSource(nullptr);

    // The worker ends late with a copy that would empty a surface cell.
    const std::vector<unsigned short> before = Densities(*v);
    PVB.Working = new VolumeObject();
    VolumeCell* core = PVB.Working->GetCell(4, 6, 4, true, false, false);
    core->SetFlags(ParallelVOB::kCoreCell);
    PVB.Ready = true;
    const int level = UndoMaster::UndoLevel;
    v->ProcessMeshChange();
    EXPECT_FALSE(PVB.Busy);
    EXPECT_FALSE(PVB.Ready);
    EXPECT_EQ(PVB.Working, nullptr);
    EXPECT_EQ(Densities(*v), before);
    EXPECT_EQ(UndoMaster::UndoLevel, level);
}

TEST_F(BackgroundMeshing, ASurfaceChangedAgainCancelsTheRunningJob) {
    const std::vector<unsigned short> before = Densities(*v);
    RaiseTop(*v);
    v->ApplyMeshChangeOnTheFly();
    v->PendingSurfChanges = true;  // edited again while the worker runs
    while (!PVB.Ready) comms::cThread::Sleep(1);
    v->ProcessMeshChange();
    EXPECT_FALSE(PVB.Busy);
    EXPECT_EQ(PVB.Working, nullptr);
    EXPECT_EQ(Densities(*v), before);
    // The retired copies' disposer thread, if any, is reaped by a later frame.
    while (PVB.CopyReleased) {
        v->ProcessMeshChange();
        comms::cThread::Sleep(1);
    }
}
