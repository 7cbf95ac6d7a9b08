// Doubling the resolution in place, its undo, the material transfer step, and resampling layers
// with the pre-doubling thresholds of each quality.
#include "LayerTreeFixture.h"
#include "MergerLog.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/MaterialTransfer.h"
#include "MC/volume/CommandParams.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "framework/platform/Main.h"

#include <algorithm>
#include <cmath>

namespace {

// Checks what changes a volume's resolution: doubling, resampling by a scale, halving the voxel
// size and its reverse, along with undo, material transfer and the resample dialog's arithmetic.
// Each fixture test starts with undo running and one current volume on one layer. A recording
// merger stands in for the voxelizer, so tests count its merges and read the points it was given
// instead of looking for new voxels.
class GrowResample : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        MergerLog::Install();
    }
    void TearDown() override {
        MergerLog::Remove();
        VoxelScene::TearDown();
    }
    // The second corner lies at x = 4, so a merge at scale s must record it at 4 * s.
    void AddSurface() { AddTriangle(*v, comms::cVec3(1, 1, 2), comms::cVec3(4, 1, 2), comms::cVec3(1, 4, 2)); }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

TEST_F(GrowResample, OneFullCellBecomesEightFullCellsWithoutBlocks) {
    UniformCell(*v, 1, -1, 0, 65535);
    v->GrowDencity();
    int cells = 0;
    ForEachCell(*v, [&](const tri_DWORD& k, const VolumeCell* c) {
        ++cells;
        // Cell k becomes cells 2k and 2k + 1 on each axis: x 1 gives 2 and 3, y -1 gives -2 and
        // -1, z 0 gives 0 and 1. With the count of eight below, this leaves no gap.
        EXPECT_TRUE(k.x >= 2 && k.x <= 3 && k.y >= -2 && k.y <= -1 && k.z >= 0 && k.z <= 1) << k.x << k.y << k.z;
        EXPECT_EQ(c->Vox, nullptr);
        EXPECT_EQ(c->Uniform, 65535);
        EXPECT_TRUE(c->HasFlags(VCF_INSIDE));
    });
    EXPECT_EQ(cells, 8);
    EXPECT_EQ(UndoMaster::UndoLevel, 1);
    EXPECT_FLOAT_EQ(layer->GetMatrix().m[0], 0.5f) << "the layer keeps the object's world size";
    EXPECT_FLOAT_EQ(v->Transform.m[0], 0.5f);
    EXPECT_FALSE(VolumeObject::AllowProgress);
    EXPECT_TRUE(v->OcTreeRebuild);
}

TEST_F(GrowResample, ChildrenInterpolateTheParentBlockAndUndoRestoresIt) {
    VolumeCell* p = v->GetCell(0, 0, 0, true, false, false);
    p->Explicit(3, false);
    for (int k = 0; k < kCellEdge; ++k)
        for (int j = 0; j < kCellEdge; ++j)
            for (int i = 0; i < kCellEdge; ++i) p->Vox[CellSampleIndex(i, j, k)] = static_cast<unsigned short>(4000 * i + 300 * j + 20 * k);
    p->Compact(true, false);
    // At doubled voxel (9, 6, 6) the parent value is 4000 * 4.5 + 300 * 3 + 20 * 3 = 18960, and
    // the contrast step gives 2 * 18960 - 32768 = 5152. At x = 6 the parent value is 12960, which
    // falls below zero and is clamped to 0.
    const auto parent = [](double x, double y, double z) { return 4000 * x + 300 * y + 20 * z; };
    v->GrowDencity();
    // Doubled voxel X sits at parent position X / 2. Where the whole weight table lies inside the
    // parent block the weighted mean of the linear field is exact, and the contrast is doubled.
    for (int z = 6; z < 10; ++z)
        for (int y = 6; y < 10; ++y)
            for (int x = 6; x < 10; ++x)
                EXPECT_NEAR(v->GetPreciseValue(x, y, z, nullptr),
                            std::clamp(2 * parent(x / 2.0, y / 2.0, z / 2.0) - 32768, 0.0, 65535.0), 2.0)
                    << x << " " << y << " " << z;
    EXPECT_EQ(v->FindCell(1, 1, 1)->Edge, kCellEdge);
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    for (int x = 0; x < 8; ++x) EXPECT_EQ(v->GetPreciseValue(x, 2, 3, nullptr), parent(x, 2, 3)) << x;
    EXPECT_EQ(v->GetPreciseValue(9, 2, 3, nullptr), 0) << "the added cells are empty again";
    // The layer is fetched from the root again, so the check does not depend on the fixture's
    // pointer surviving the undo.
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_FLOAT_EQ(RootVTree.ChildObjects[0]->GetMatrix().m[0], 1.0f) << "the tree before the scaling comes back";
}

TEST_F(GrowResample, TransferMovesMaterialInsideTheCapsuleOnly) {
    VolumeObject src, dst;
    for (VolumeObject* w : {&src, &dst}) {
        VolumeCell* c = w->GetCell(0, 0, 0, true, false, false);
        c->Explicit(3, false);
        std::fill(c->Vox, c->Vox + kCellSamples, w == &src ? 60000 : 1000);
    }
    votr_Src = &src;
    votr_Dst = &dst;
    // Both ends coincide, so the capsule is a sphere of radius 2 around voxel (0, 0, 0).
    votr_Start = comms::cVec3(0, 0, 0);
    votr_End = comms::cVec3(0, 0, 0);
    votr_R1 = votr_R2 = 2;
    // The source and target come from the votr_ globals; the results are read from src and dst,
    // not from v.
    v->TransferCells(0, 0, 0);
    // Deep inside (D = 0, v clamps to 0): all moves. Far outside (v clamps to 1): nothing moves.
    EXPECT_EQ(src.GetPreciseValue(0, 0, 0, nullptr), 0);
    EXPECT_EQ(dst.GetPreciseValue(0, 0, 0, nullptr), 61000);
    EXPECT_EQ(src.GetPreciseValue(7, 7, 7, nullptr), 60000);
    EXPECT_EQ(dst.GetPreciseValue(7, 7, 7, nullptr), 1000);
    // On the radius v is 0.5: the source keeps at most half.
    EXPECT_EQ(src.GetPreciseValue(2, 0, 0, nullptr), 32767);
    // The half is taken of the full range 65535, not of the stored 60000. The source keeps 32767
    // and the other 27233 are added to the target's 1000, so the total is preserved.
    EXPECT_EQ(dst.GetPreciseValue(2, 0, 0, nullptr), 1000 + 60000 - 32767);
    // Both volumes are locals, so the globals must let go of them before the test returns.
    votr_Src = votr_Dst = nullptr;
}

TEST_F(GrowResample, QualityThresholdsDecideThePreDoublings) {
    struct Case {
        float scale;
        int quality;
        int doublings;
        // Scale 8 is used up by three doublings and needs no merge. Scale 1.6 is merged directly
        // at quality 1, but at quality 2 it is doubled once and 1.6 / 2 = 0.8 is left to merge.
        // Scale 1.005 is close enough to 1 that neither step runs.
        float merged;  // remaining scale re-voxelized, 0 for none
    } cases[] = {{8, 2, 3, 0}, {1.6f, 1, 0, 1.6f}, {1.6f, 2, 1, 0.8f}, {3, 0, 0, 3}, {1.3f, 3, 1, 0.65f}, {1.005f, 2, 0, 0}};
    for (const Case& c : cases) {
        ClearScene();
        UndoMaster::RemoveAllFromDisk();
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        UniformCell(*v, 0, 0, 0, 65535);
        AddSurface();
        // The log adds up over calls, so it is reset to count this case alone.
        MergerLog::Get() = MergerLog();
        static int extractions;
        extractions = 0;
        WholeVolumeHooks::UpdateMesh = [](VolumeObject&) { ++extractions; };
        layer->Resample(c.scale, c.quality);
        // The fixture's TearDown does not reset this hook, so it is cleared right after the call.
        WholeVolumeHooks::UpdateMesh = nullptr;
        EXPECT_EQ(extractions, c.doublings > 0 ? 1 : 0) << "the surface is extracted once after doubling";
        // Each doubling halves the layer matrix.
        EXPECT_FLOAT_EQ(v->Transform.m[0] * (c.merged > 0 ? c.merged : 1), std::pow(0.5f, static_cast<float>(c.doublings)))
            << c.scale << " q" << c.quality;
        EXPECT_EQ(MergerLog::Get().merges, c.merged > 0 ? 1 : 0) << c.scale << " q" << c.quality;
        // Without doubling the old surface is voxelized scaled (after it, the surface is extracted anew).
        if (c.merged > 0 && c.doublings == 0) {
            ASSERT_EQ(MergerLog::Get().points.size(), 3u);
            // Only 1.6 at quality 1 and 3 at quality 0 get here, with expected x values of 6.4 and
            // 12.
            EXPECT_FLOAT_EQ(MergerLog::Get().points[1].x, 4 * c.merged);
        }
    }
}

TEST_F(GrowResample, SurfaceModeAlwaysRevoxelizesAndBadScalesDoNothing) {
    AddSurface();
    v->SurfMode = true;
    layer->Resample(4, 2);
    // In volume mode scale 8 at this same quality is reached by doublings alone; here scale 4 goes
    // to the merger whole, moving the corner from 4 to 16.
    EXPECT_EQ(MergerLog::Get().merges, 1) << "no pre-doubling in surface mode";
    EXPECT_FLOAT_EQ(MergerLog::Get().points[1].x, 16);
    MergerLog::Get() = MergerLog();
    // Even scale 1 is merged in surface mode, so an unchanged size is no shortcut here.
    layer->Resample(1, 2);
    EXPECT_EQ(MergerLog::Get().merges, 1);
    MergerLog::Get() = MergerLog();
    layer->Resample(0, 2);
    layer->Resample(-1, 2);
    // NaN compares false with everything, so a plain "scale <= 0" test would let it through.
    layer->Resample(std::nanf(""), 2);
    EXPECT_EQ(MergerLog::Get().merges, 0);
}

TEST_F(GrowResample, ResamplingCanBeUndone) {
    BlockCell(*v, 0, 0, 0, 17);
    UniformCell(*v, 1, 0, 0, 65535);
    AddSurface();
    std::vector<unsigned short> before;
    // The row runs from the block cell into the uniform one, so undo has to bring back both kinds
    // of storage.
    for (int x = 0; x < 16; ++x) before.push_back(v->GetPreciseValue(x, 3, 4, nullptr));
    // This scale and quality merge without doubling first, so the single undo level belongs to the
    // merge path.
    layer->Resample(1.6f, 1);
    ASSERT_EQ(MergerLog::Get().merges, 1);
    EXPECT_EQ(v->GetPreciseValue(3, 3, 4, nullptr), 0) << "the recording voxelizer fills nothing back";
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    UndoMaster::Undo();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(v->GetPreciseValue(x, 3, 4, nullptr), before[static_cast<size_t>(x)]) << x;
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    EXPECT_FLOAT_EQ(RootVTree.ChildObjects[0]->GetMatrix().m[0], 1.0f);
}

TEST_F(GrowResample, VoxelSizeHalvingAndDoublingAreInverse) {
    comms::cMat4 m = comms::cMat4().Scaling(3);
    // The offset shows which point the scaling is about: around the object's own origin it would
    // stay 7.
    m.m[12] = 7;
    v->SetTransform(m);
    layer->IncDencity2X();
    EXPECT_FLOAT_EQ(v->Transform.m[0], 1.5f);
    EXPECT_FLOAT_EQ(v->Transform.m[12], 3.5f) << "the scaling is about the world origin";
    layer->DecDencity2X();
    // Halving and doubling these floats loses no bits, so the matrices can be compared exactly.
    EXPECT_EQ(v->Transform, m);
}

// The polygon count follows the square of the scale: 1000 * 2 * 2 = 4000, and back, sqrt(250 /
// 1000) = 0.5. The member name passed to OnChangeMember tells which field was edited and so which
// one is recomputed.
TEST(ResampleDialog, ScaleAndRequiredCountFollowEachOther) {
    ResampleParams p;
    p.InitialPolycount = 1000;
    p.ResamplingScale = 2;
    p.OnChangeMember(nullptr, nullptr, nullptr, "ResamplingScale");
    EXPECT_EQ(p.RequiredPolycount, 4000);
    p.ResamplingScale = -1;
    p.OnChangeMember(nullptr, nullptr, nullptr, "ResamplingScale");
    // A negative scale is raised to 0.01 in the edited field itself.
    EXPECT_FLOAT_EQ(p.ResamplingScale, 0.01f);
    p.RequiredPolycount = 250;
    p.OnChangeMember(nullptr, nullptr, nullptr, "RequiredPolycount");
    EXPECT_FLOAT_EQ(p.ResamplingScale, 0.5f);
    p.RequiredPolycount = 0;
    p.OnChangeMember(nullptr, nullptr, nullptr, "RequiredPolycount");
    EXPECT_FLOAT_EQ(p.ResamplingScale, 0.5f) << "a ratio of 0 leaves the scale";
}

} // namespace
