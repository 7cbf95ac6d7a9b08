// What a volume undo replay does besides putting cells back: the replayed cells and their
// neighbours are meshed again (or keep the recorded surface in a surface mode), the redraw area
// covers their last screen rectangles, and a replay started in the transpose mode ends the redo
// history.
#include "SphereScene.h"

#include <set>

using sculpttest::Snapshot;
using sculpttest::WithoutEmpty;

namespace {

int g_Mode = 0;

// Raises the densities of cell (x, y, z) by `by`, backing it up first.
void Raise(VolumeObject& v, int x, int y, int z, int by) {
    VolumeCell* c = v.GetCell(x, y, z, true, true, false);
    c->Explicit(3, false);
    for (int i = 0; i < kCellSamples; ++i) c->Vox[i] = static_cast<unsigned short>(std::min(65535, c->Vox[i] + by));
    c->Compact(true, false);
    v.MarkDirtyCell(x, y, z, false);
}

} // namespace

class UndoReplay : public SphereScene {
protected:
    void SetUp() override {
        SphereScene::SetUp();
        UndoMaster::RemoveAllFromDisk();
        g_Mode = 0;
        LayerTreeHooks::CurrentMode = [] { return g_Mode; };
    }
};

TEST_F(UndoReplay, UndoAndRedoRestoreDensitiesHiddenBitsAndSurfaces) {
    const auto densities = WithoutEmpty(Snapshot(*v));
    const Vertices surface = SurfaceOf(*v);
    Raise(*v, 1, 1, 1, 9000);
    Raise(*v, -2, 0, 1, 12000);
    v->GetCell(0, 1, 1, true, true, false)->SetFlags(VCF_HIDDEN);
    v->UpdateMesh(false);
    const auto edited = WithoutEmpty(Snapshot(*v));
    const Vertices editedSurface = SurfaceOf(*v);
    ASSERT_FALSE(Same(editedSurface, surface));
    Volume_Undo::Drop();

    UndoMaster::Undo();
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == densities);
    EXPECT_FALSE(v->FindCell(0, 1, 1)->HasFlags(VCF_HIDDEN));
    // The replayed cells and their neighbours were meshed again within the replay.
    EXPECT_TRUE(Same(SurfaceOf(*v), surface));

    UndoMaster::Redo();
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == edited);
    EXPECT_TRUE(v->FindCell(0, 1, 1)->HasFlags(VCF_HIDDEN));
    EXPECT_TRUE(Same(SurfaceOf(*v), editedSurface));
}

// The state the surface update meets within a replay.
struct AtUpdate {
    std::set<sculpttest::Key> Dirty;
    Rct Rect{0, 0, 0, 0};
    bool Whole = false;
    int Calls = 0;
};
AtUpdate g_AtUpdate;

TEST_F(UndoReplay, ReplayedCellsAndTheirNeighboursAreMeshedWithTheirRectanglesRedrawn) {
    Raise(*v, 1, 1, 1, 9000);
    v->UpdateMesh(false);
    Volume_Undo::Drop();
    short* rect = v->FindCell(1, 1, 1)->Attrib->Rect;
    rect[0] = 100, rect[1] = 50, rect[2] = 30, rect[3] = 20;
    VolumeObject::DirtRect = Rct{100, 50, 0, 0};
    VolumeObject::WholeDirty = false;
    g_AtUpdate = AtUpdate();
    WholeVolumeHooks::UpdateMesh = [](VolumeObject& volume) {
        ++g_AtUpdate.Calls;
        g_AtUpdate.Rect = VolumeObject::DirtRect;
        g_AtUpdate.Whole = VolumeObject::WholeDirty;
        hash_context ctx;
        volume.DirtyCells.start_scan(ctx);
        for (int n = volume.DirtyCells.next_i(ctx); n >= 0; n = volume.DirtyCells.next_i(ctx)) {
            const tri_DWORD k = *volume.DirtyCells.key(n);
            g_AtUpdate.Dirty.insert(sculpttest::Key{k.x, k.y, k.z});
        }
        volume.UpdateMesh(false);
    };
    UndoMaster::Undo();
    EXPECT_EQ(g_AtUpdate.Calls, 1);
    EXPECT_TRUE(g_AtUpdate.Whole);
    EXPECT_EQ(g_AtUpdate.Rect.x, 100);
    EXPECT_EQ(g_AtUpdate.Rect.y, 50);
    EXPECT_EQ(g_AtUpdate.Rect.width, 30);
    EXPECT_EQ(g_AtUpdate.Rect.height, 20);
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) EXPECT_EQ(g_AtUpdate.Dirty.count(sculpttest::Key{1 + dx, 1 + dy, 1 + dz}), 1u);
    EXPECT_EQ(g_AtUpdate.Dirty.count(sculpttest::Key{-2, -2, -2}), 0u);
    InstallSurfaceHooks();
}

TEST_F(UndoReplay, AReplayStartedInTheTransposeModeDeletesTheRedoSteps) {
    const auto densities = WithoutEmpty(Snapshot(*v));
    Raise(*v, 1, 1, 1, 9000);
    Volume_Undo::Drop();
    Raise(*v, 1, 1, 1, 9000);
    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 2);
    UndoMaster::Undo();
    ASSERT_TRUE(Exists(UndoMaster::StepPath(1)));
    g_Mode = 16;
    UndoMaster::Undo();
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == densities);
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_FALSE(Exists(UndoMaster::StepPath(1)));
    EXPECT_FALSE(Exists(UndoMaster::StepPath(2)));
    EXPECT_EQ(v->FindCell(1, 1, 1)->Backup, nullptr);
    UndoMaster::Redo();
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)) == densities);
}

TEST_F(UndoReplay, InASurfaceModeTheRecordedSurfaceStaysAndIsPending) {
    // A surface edit: the cell's surface as it was is saved, then its vertices move.
    VolumeCell* c = v->GetCell(1, 1, 1, false, true, false);
    ASSERT_NE(c->Attrib, nullptr);
    VolumeCellAttrib* a = c->Attrib;
    a->Vertices.CopyArrayTo(a->VertBackup);
    a->Indices.CopyArrayTo(a->IdxBackup);
    a->Vertices.CopyArrayTo(a->SurfVertices);
    std::vector<comms::cVec3> recorded;
    for (int i = 0; i < a->Vertices.NValues; ++i) {
        recorded.push_back(a->Vertices[i].Pos);
        a->Vertices[i].Pos.x += 0.25f;
    }
    v->SurfMode = true;
    g_Mode = 40;
    Volume_Undo::Drop();
    v->PendingSurfChanges = false;
    UndoMaster::Undo();
    a = v->FindCell(1, 1, 1)->Attrib;
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(a->Vertices.NValues, static_cast<int>(recorded.size()));
    for (int i = 0; i < a->Vertices.NValues; ++i) EXPECT_TRUE(a->Vertices[i].Pos == recorded[i]) << i;
    EXPECT_EQ(a->SurfVertices.NValues, static_cast<int>(recorded.size()));
    EXPECT_TRUE(v->PendingSurfChanges);
    // Its box was refreshed from the recorded vertices.
    EXPECT_LE(a->Box.Min.x, recorded[0].x);
    EXPECT_GE(a->Box.Max.x, recorded[0].x);
}
