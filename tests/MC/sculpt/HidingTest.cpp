// Hiding: the hidden-space volume, density moved into it and back by the capsule, the rectangle
// and inversion, unhide-all with its undo step, the scene record of a hidden state, and the
// sphere brush that sets hidden bits of cells.
#include "VolumeOpsFixture.h"

#include "MC/volume/VolumeRecord.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "ui/tools/PenFrameState.h"

using namespace sculpttest;
using namespace volopstest;

namespace {

// The 32^3 voxels of cells 0 to 3 at 65535 each add up to 2147450880, which still fits where long
// has 32 bits. A larger volume would not.
long Sum(const std::map<Key, long>& m) {
    long s = 0;
    for (const auto& e : m) s += e.second;
    return s;
}

} // namespace

TEST_F(VolumeOps, FirstCapsuleHideMakesTheHiddenSpaceLayerAndMovesOnlyDensity) {
    MakeSphere(*v, 16, 10, 0, 3);
    const auto before = Densities(*v);
    CurVObj = nullptr;  // the transfer makes the volume current again
    // Both ends coincide, so the capsule is a ball of radius 6 around the sphere's top, spanning z
    // = 20 to 32.
    v->TransferSphereSegmentSymm(true, comms::cVec3(16, 16, 26), comms::cVec3(16, 16, 26), 6, 6);
    VolumeObject* h = v->Companion;
    ASSERT_NE(h, nullptr);
    EXPECT_STREQ(h->Name.GetText(), "Body_HiddenSpace");
    EXPECT_FALSE(h->Visible);
    EXPECT_EQ(VTree.IndexOf(h), VTree.NValues - 1);
    EXPECT_EQ(CurVObj, v);
    // Every voxel's density is split between the two volumes, nothing made or lost.
    const auto visible = Densities(*v), hidden = Densities(*h);
    EXPECT_GT(Sum(hidden), 0);
    EXPECT_EQ(Sum(visible) + Sum(hidden), Sum(before));
    // At z = 24 the probe is 2 from the ball's centre and moves over whole, while z = 10 is 16
    // away and keeps its density.
    EXPECT_EQ(h->GetPreciseValue(16, 16, 24, nullptr), before.at(Key{16, 16, 24}));
    EXPECT_EQ(v->GetPreciseValue(16, 16, 24, nullptr), 0);
    EXPECT_EQ(v->GetPreciseValue(16, 16, 10, nullptr), before.at(Key{16, 16, 10}));
    // A second hide reuses the layer.
    const int volumes = VTree.NValues;
    v->TransferSphereSegmentSymm(true, comms::cVec3(16, 16, 6), comms::cVec3(16, 16, 6), 4, 4);
    EXPECT_EQ(VTree.NValues, volumes);
    EXPECT_EQ(v->Companion, h);
}

TEST_F(VolumeOps, UnhideAllWithoutHiddenVolumeRecordsNothing) {
    MakeSphere(*v, 16, 10, 0, 3);
    const int steps = UndoMaster::UndoLevel;
    // The snapshots are compared without WithoutEmpty, so the call may not even leave an empty
    // cell behind.
    const auto before = Snapshot(*v);
    v->UnhideAllVoxels();
    EXPECT_EQ(UndoMaster::UndoLevel, steps);
    EXPECT_EQ(v->Companion, nullptr);
    EXPECT_EQ(Snapshot(*v), before);
}

TEST_F(VolumeOps, HideThenUnhideAllRestoresDensitiesAndHiddenBitsInOneStep) {
    MakeSphere(*v, 16, 10, 0, 3);
    // This cell lies outside the sphere: its nearest sample (7, 7, 7) is about 15.6 from the
    // centre. It carries a hidden bit but no density, which is why the bit gets a check of its own
    // after the unhide.
    v->GetCell(0, 0, 0, false, false, false)->SetFlags(VCF_HIDDEN);
    const auto before = WithoutEmpty(Snapshot(*v));
    v->TransferSphereSegmentSymm(true, comms::cVec3(10, 16, 16), comms::cVec3(22, 16, 16), 5, 7);
    // Closes the hide as a step of its own before the steps are counted, so that the one step
    // added below belongs to the unhide alone.
    Volume_Undo::Drop();
    ASSERT_NE(WithoutEmpty(Snapshot(*v)), before);
    const int steps = UndoMaster::UndoLevel;
    v->UnhideAllVoxels();
    EXPECT_EQ(UndoMaster::UndoLevel, steps + 1);
    EXPECT_EQ(WithoutEmpty(Snapshot(*v)), before);
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v->Companion)).empty());
    EXPECT_TRUE(v->FindCell(0, 0, 0)->GetFlags() & VCF_HIDDEN);
    // The hidden volume stays linked and listed once emptied.
    EXPECT_GE(VTree.IndexOf(v->Companion), 0);
    // The undo step of the unhide brings the hidden state back.
    UndoMaster::Undo();
    EXPECT_NE(WithoutEmpty(Snapshot(*v)), before);
    EXPECT_FALSE(WithoutEmpty(Snapshot(*v->Companion)).empty());
}

TEST_F(VolumeOps, SceneRecordKeepsTheHiddenStateWithItsCompanion) {
    MakeSphere(*v, 16, 10, 0, 3);
    v->TransferSphereSegmentSymm(true, comms::cVec3(16, 16, 26), comms::cVec3(16, 16, 26), 6, 6);
    // Taken before ClearScene, because the comparison after loading can no longer go through the
    // old volumes.
    const auto visible = WithoutEmpty(Snapshot(*v)), hidden = WithoutEmpty(Snapshot(*v->Companion));
    MemoryBinStream stream;
    // Only the visible volume is stored explicitly; its companion has to come along in the same
    // record.
    v->Store(stream, nullptr, false);
    ClearScene();
    ASSERT_TRUE(VolumeObject::Restore(stream, "hidden.hrb"));
    // Looked up by name, as the record brings back two volumes and the test relies on no order
    // between them.
    VolumeObject* body = nullptr;
    for (int i = 0; i < VTree.NValues; ++i)
        if (std::string(VTree[i]->Name.GetText()) == "Body") body = VTree[i];
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->Companion, nullptr);
    EXPECT_STREQ(body->Companion->Name.GetText(), "Body_HiddenSpace");
    EXPECT_EQ(WithoutEmpty(Snapshot(*body)), visible);
    EXPECT_EQ(WithoutEmpty(Snapshot(*body->Companion)), hidden);
    // The link must work after loading and not just exist: (16, 16, 24) was hidden before the save
    // and has to be solid again.
    body->UnhideAllVoxels();
    EXPECT_GT(body->GetPreciseValue(16, 16, 24, nullptr), 32768);
}

TEST_F(VolumeOps, RectangleHideAndUnhideRestoreTheDensities) {
    MakeSphere(*v, 32, 12, 2, 5);
    const auto before = Densities(*v);
    v->HideVoxRect(true);
    ASSERT_NE(v->Companion, nullptr);
    EXPECT_EQ(CurVObj, v);
    // The probes lie 8 voxels either side of the sphere's centre at x = 32, both within its radius
    // of 12. The rectangle covers the first and not the second.
    EXPECT_EQ(v->GetPreciseValue(24, 32, 32, nullptr), 0);
    EXPECT_EQ(v->GetPreciseValue(40, 32, 32, nullptr), before.at(Key{40, 32, 32}));
    EXPECT_GT(v->Companion->GetPreciseValue(24, 32, 32, nullptr), 32768);
    v->HideVoxRect(false);
    const auto after = Densities(*v);
    for (const auto& [key, d] : before) {
        const auto it = after.find(key);
        ASSERT_NE(it, after.end());
        // Hiding and unhiding may cost one unit of density per voxel, so the match is not exact
        // here.
        EXPECT_NEAR(it->second, d, 1);
    }
}

TEST_F(VolumeOps, InversionSwapsHiddenAndVisible) {
    MakeSphere(*v, 16, 10, 0, 3);
    const auto before = WithoutEmpty(Snapshot(*v));
    VoxelSculptToolState::InvertHide();  // an empty hidden volume takes everything
    ASSERT_NE(v->Companion, nullptr);
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v)).empty());
    EXPECT_EQ(WithoutEmpty(Snapshot(*v->Companion)), before);
    // With everything in the companion, a second inversion must swap it all back, making two
    // inversions an identity.
    VoxelSculptToolState::InvertHide();
    EXPECT_EQ(WithoutEmpty(Snapshot(*v)), before);

    VoxelSculptToolState::CurrentMode = 19;  // cell-hide mode toggles bits, moves nothing
    VoxelSculptToolState::InvertHide();
    int hidden = 0, cells = 0;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) { ++cells, hidden += (c->GetFlags() & VCF_HIDDEN) != 0; });
    // No cell had its bit set before, so one toggle leaves every cell hidden.
    EXPECT_EQ(hidden, cells);
    EXPECT_EQ(WithoutEmpty(Snapshot(*v)), before);
}

TEST_F(VolumeOps, SphereHidingSetsAndClearsBitsOfNearCellsAndCreatesNone) {
    MakeSphere(*v, 16, 10, 0, 3);
    // Leaves a gap at the very centre of the third case's ball, where a brush that created cells
    // on its way would fill it.
    v->DeleteCell(1, 1, 1);
    const int cells = v->GetCellCount();
    struct Case {
        bool hide;
        comms::cVec3 centre;
        float radius;
    } cases[] = {{true, comms::cVec3(4, 4, 4), 2}, {false, comms::cVec3(4, 4, 4), 2}, {true, comms::cVec3(12, 12, 12), 10}};
    for (const Case& c : cases) {
        v->HideInRadius(c.centre, c.radius, c.hide);
        EXPECT_EQ(v->GetCellCount(), cells);
        EXPECT_EQ(v->FindCell(1, 1, 1), nullptr);
        ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* cell) {
            const comms::cVec3 mid(k.x * 8 + 4.f, k.y * 8 + 4.f, k.z * 8 + 4.f);
            // Cells farther out are not judged here. With radius 2 around (4, 4, 4) the limit is
            // 8, which only cell (0, 0, 0) meets, its neighbours' centres being exactly 8 away.
            // With radius 10 the limit is 16.
            if ((mid - c.centre).Length() < c.radius + 6) {
                EXPECT_EQ((cell->GetFlags() & VCF_HIDDEN) != 0, c.hide) << k.x << k.y << k.z;
            }
        });
    }
    // Its centre (28, 28, 28) is about 27.7 from the third case's centre.
    EXPECT_FALSE(v->FindCell(3, 3, 3)->GetFlags() & VCF_HIDDEN);  // beyond the reach of all three
}

TEST_F(VolumeOps, SymmetricHidingActsOnEveryMirrorCopy) {
    MakeSphere(*v, 16, 10, 0, 3);
    PenFrameState::SymmetryType = 1;
    PenFrameState::SymmetryMask = 1;
    // The mirror plane is x = 16, so the brush at x = 4 also acts at x = 28, in cell 3, and the
    // capsule at x = 10 also acts at x = 22.
    PenFrameState::SymmCenter = comms::cVec3(16, 0, 0);
    v->HideInRadiusSymm(comms::cVec3(4, 4, 4), 2, true);
    const bool near = v->FindCell(0, 0, 0)->GetFlags() & VCF_HIDDEN, mirrored = v->FindCell(3, 0, 0)->GetFlags() & VCF_HIDDEN;
    const bool middle = v->FindCell(1, 3, 3)->GetFlags() & VCF_HIDDEN;
    v->TransferSphereSegmentSymm(true, comms::cVec3(10, 16, 16), comms::cVec3(10, 16, 16), 3, 3);
    // The symmetry settings are global, so they are put back before the expectations and cannot
    // carry over into later tests.
    PenFrameState::SymmetryType = 0;
    PenFrameState::SymmetryMask = 0;
    PenFrameState::SymmCenter = comms::cVec3::Zero;
    EXPECT_TRUE(near);
    EXPECT_TRUE(mirrored);
    EXPECT_FALSE(middle);
    EXPECT_LT(v->GetPreciseValue(10, 16, 16, nullptr), 1000);
    EXPECT_LT(v->GetPreciseValue(22, 16, 16, nullptr), 1000);
    // The plane itself is 6 from both capsule centres, beyond their radius of 3, so its density
    // stays visible.
    EXPECT_GT(v->GetPreciseValue(16, 16, 16, nullptr), 32768);
    EXPECT_GT(v->Companion->GetPreciseValue(22, 16, 16, nullptr), 32768);
}
