// A dab from start to finish on a sphere volume: the shape edit, the re-extraction of the
// touched cells only, the undo and redo of the step, and the scene file of the edited volume.
#include "SculptFixture.h"

#include "tests/MC/volume/LayerTreeFixture.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "framework/platform/Main.h"

#include <set>

using namespace sculpttest;

class DabEndToEnd : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        v = NewVolume("Sphere");
        NewLayer(&RootVTree, v);
        CurVObj = v;
        MakeSphere(*v, 32, 20, 0, 7);  // a 64^3 volume
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell*) { v->MarkDirtyCell(k.x, k.y, k.z, false); });
        v->UpdateMesh(false);
    }
    VolumeObject* v = nullptr;
};

TEST_F(DabEndToEnd, UnionDabRemeshesItsBoxAndUndoRestoresEveryBit) {
    const auto before = Snapshot(*v);
    const int trianglesBefore = v->GetPolycount();
    std::map<Key, const MCVertex*> meshes;
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        meshes[Key{k.x, k.y, k.z}] = c->Attrib != nullptr ? c->Attrib->Vertices.Values : nullptr;
    });

    BallCentre = comms::cVec3(32, 32, 52);  // on the surface
    BallRadius = 6;
    const AABoundBox box = BoxAround(BallCentre, BallRadius);
    v->CreateFuncShape(Ball, BallCentre, box, 0, false, false, false);
    v->UpdateMesh(false);
    EXPECT_GT(v->GetPolycount(), trianglesBefore);
    int remeshed = 0;
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        const auto it = meshes.find(Key{k.x, k.y, k.z});
        const MCVertex* now = c->Attrib != nullptr ? c->Attrib->Vertices.Values : nullptr;
        if (it != meshes.end() && it->second == now) return;
        ++remeshed;
        // The ball reaches one voxel beyond its radius; its cells lie within the box widened by a cell.
        EXPECT_GE(k.x, int(std::floor((box.Min.x - 1) / 8)));
        EXPECT_LE(k.x, int(std::floor((box.Max.x + 1) / 8)));
        EXPECT_GE(k.y, int(std::floor((box.Min.y - 1) / 8)));
        EXPECT_LE(k.y, int(std::floor((box.Max.y + 1) / 8)));
        EXPECT_GE(k.z, int(std::floor((box.Min.z - 1) / 8)));
        EXPECT_LE(k.z, int(std::floor((box.Max.z + 1) / 8)));
    });
    EXPECT_GT(remeshed, 0);
    const auto after = Snapshot(*v);
    EXPECT_NE(after, before);

    Volume_Undo::Drop();
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    EXPECT_EQ(WithoutEmpty(Snapshot(*v)), WithoutEmpty(before));
    UndoMaster::Redo();
    EXPECT_EQ(WithoutEmpty(Snapshot(*v)), WithoutEmpty(after));

    MemoryBinStream stream;
    v->Store(stream, nullptr, false);
    ClearScene();
    ASSERT_TRUE(VolumeObject::Restore(stream, "edited.hrb"));
    ASSERT_EQ(VTree.NValues, 1);
    EXPECT_EQ(WithoutEmpty(Snapshot(*VTree[0])), WithoutEmpty(after));
}
