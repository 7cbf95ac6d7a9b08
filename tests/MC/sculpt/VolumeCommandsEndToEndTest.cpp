// Through the layer tree's own commands, with the sculpt engine's hooks installed as at start-up:
// the extrusion dialog answered like a user would, its undo step, and the resolution doubling
// that first brings hidden voxels back.
#include "VolumeOpsFixture.h"

#include "tests/MC/volume/ModalAnswers.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/volume/CommandParams.h"
#include "MC/volume/WholeVolumeHooks.h"

using namespace sculpttest;

namespace {

// The tests shape a voxel sphere in the fixture's volume, run one layer or volume command, then
// measure the result from the extracted surface or from single voxel densities. Surface
// measurements see only what the last meshing left in the cells, so the extrusion and its undo are
// each followed by UpdateMesh. Dialog answers are queued with ModalAnswers::Script before the call
// that asks, and those tests are skipped without a display. The hooks are process-wide pointers,
// which LayerCommands swaps in and later puts back.
float MeanSurfaceRadius(VolumeObject& v, const comms::cVec3& c, float& worst) {
    double sum = 0;
    int n = 0;
    std::vector<float> r;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) r.push_back((cell->Attrib->Vertices[i].Pos - c).Length());
    });
    for (float x : r) sum += x, ++n;
    // With no vertices both the mean and `worst` come out as 0, so a volume that was never meshed
    // fails the radius checks instead of dividing by zero.
    const float mean = n > 0 ? float(sum / n) : 0;
    worst = 0;
    for (float x : r) worst = std::max(worst, std::fabs(x - mean));
    return mean;
}

class LayerCommands : public VolumeOps {
protected:
    void SetUp() override {
        VolumeOps::SetUp();
        // Saved before InstallSculptHooks runs; afterwards the previous pointers could no longer
        // be read for TearDown.
        savedExtrude = WholeVolumeHooks::ExtrudeVO;
        savedUnhide = WholeVolumeHooks::UnhideAllVoxels;
        InstallSculptHooks();
    }
    void TearDown() override {
        WholeVolumeHooks::ExtrudeVO = savedExtrude;
        WholeVolumeHooks::UnhideAllVoxels = savedUnhide;
        VolumeOps::TearDown();
    }
    decltype(WholeVolumeHooks::ExtrudeVO) savedExtrude = nullptr;
    decltype(WholeVolumeHooks::UnhideAllVoxels) savedUnhide = nullptr;
};

} // namespace

TEST_F(LayerCommands, ExtrudeOfASphereLayerGrowsItsRadiusAndOneUndoRestoresIt) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    MakeSphere(*v, 32, 20, 0, 7);
    Mesh(*v);
    Volume_Undo::NoDrop();
    float worst = 0;
    ASSERT_NEAR(MeanSurfaceRadius(*v, comms::cVec3(32, 32, 32), worst), 20, 0.5);
    ExtrudP.Extrusion = 2;
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    layer->Extrude();
    ModalAnswers::Stop();
    Volume_Undo::Drop();  // the step the command's caller records
    v->UpdateMesh(false);
    EXPECT_NEAR(MeanSurfaceRadius(*v, comms::cVec3(32, 32, 32), worst), 22, 0.5);
    // The mean alone would accept a lopsided result; this bounds each vertex's distance from it,
    // so the growth from 20 to 22 must be even all round.
    EXPECT_LT(worst, 0.5);
    UndoMaster::Undo();
    v->UpdateMesh(false);
    EXPECT_NEAR(MeanSurfaceRadius(*v, comms::cVec3(32, 32, 32), worst), 20, 0.5);
    EXPECT_LT(worst, 0.5);
}

TEST_F(LayerCommands, ResolutionDoublingUnhidesFirst) {
    MakeSphere(*v, 16, 10, 0, 3);
    v->TransferSphereSegmentSymm(true, comms::cVec3(16, 16, 26), comms::cVec3(16, 16, 26), 6, 6);
    // The voxel lies 8 from the centre of a sphere of radius 10, so it began solid. A value under
    // 32768 proves the hiding took effect, without which the later checks would prove nothing.
    ASSERT_LT(v->GetPreciseValue(16, 16, 24, nullptr), 32768);
    v->GrowDencity();
    EXPECT_TRUE(WithoutEmpty(Snapshot(*v->Companion)).empty());
    EXPECT_GT(v->GetPreciseValue(32, 32, 48, nullptr), 32768);  // (16, 16, 24) at twice the resolution
}

TEST_F(LayerCommands, LeavingSurfaceModeAsksAndConvertsOnlyOnTheFirstButton) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    MakeSphere(*v, 16, 10, 0, 3);
    Mesh(*v);
    EXPECT_FALSE(v->WarnIfSurface(true));  // no volume in surface mode: no question
    EXPECT_TRUE(ModalAnswers::Texts().empty());
    v->SurfMode = true;
    struct Case {
        bool offerCancel;
        unsigned key;
        bool result, stillSurface;
    } cases[] = {{true, ModalAnswers::kEscape, false, true},   // Cancel
                 {false, ModalAnswers::kEscape, true, true},   // "REMAIN_SURFACE"
                 {true, ModalAnswers::kEnter, false, false}};  // "TRANSFORM_TO_VOX"
    // SurfMode carries over from case to case, so the converting answer has to come last.
    for (const Case& c : cases) {
        ModalAnswers::Script({{c.key}});
        EXPECT_EQ(v->WarnIfSurface(c.offerCancel), c.result) << c.offerCancel << c.key;
        ModalAnswers::Stop();
        EXPECT_EQ(v->SurfMode, c.stillSurface) << c.offerCancel << c.key;
    }
    EXPECT_GT(v->GetPolycount(), 0);
}
