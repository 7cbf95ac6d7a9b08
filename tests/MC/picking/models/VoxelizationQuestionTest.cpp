// The question that voxelizes a surface-only volume, answered through its real box: the count
// proposed, OK voxelizing at that count in place, Cancel and a cached volume changing nothing.
#include "ModelFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "MC/picking/PickingInstall.h"
#include "MC/picking/models/Voxelization.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerPanelState.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/widgets/BaseWidget.h"

#include <algorithm>

namespace {

using namespace modeltest;
using A = ModalAnswers;
using V3 = comms::cVec3;

// Stands in for the application's current mode. It lives at namespace scope so that the hook
// lambdas can reach it without a capture.
int g_Mode = 0;

// The world extent along x of the vertices of the volume's cell meshes.
float WorldWidth(VolumeObject& v) {
    // The bounds start inverted so that the first vertex sets both; a volume without vertices
    // would give a negative width.
    float lo = 1e30f, hi = -1e30f;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) {
            // The position is copied, since TransformPt changes its argument and the mesh must
            // stay as it is.
            V3 p = c->Attrib->Vertices[i].Pos;
            v.TransformPt(p);
            lo = std::min(lo, p.x);
            hi = std::max(hi, p.x);
        }
    });
    return hi - lo;
}

class VoxelizationQuestion : public ModelScene {
protected:
    void SetUp() override {
        ModelScene::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        InstallPickingHooks();
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        LastUsedVO = v;
        comms::cMeshConatainer sphere;
        AddObject(sphere, "Ball", pickingtest::Sphere(V3(0, 0, 0), 10, 125, 200));
        v->MergeRegularMesh(&sphere, comms::cMat4::Identity, 0);
        triangles = v->DetectPureGeometry();
        ASSERT_GT(triangles, 45000);
        g_Mode = 51;
        // The mode hooks are set after InstallPickingHooks, so these versions are the ones in
        // force during the question.
        LayerTreeHooks::CurrentMode = [] { return g_Mode; };
        LayerTreeHooks::SetCurrentMode = [](int mode, bool) { g_Mode = mode; };
        // The two remembered tools and the current mode 51 all differ, so a test can tell which
        // value ended up where.
        VoxPrevTool = 7;
        SurfPrevTool = 40;
        // VoxedTB names the layer the question is about; the tests take a null here as the sign
        // that it has been answered.
        VoxedTB = layer;
        asking.PushCurrentWidget();
    }
    void TearDown() override {
        BaseWidget::PopCurrentWidget();
        VoxedTB = nullptr;
        LayerTreeHooks::SetCurrentMode = nullptr;
        WholeVolumeHooks::AddTriangle = nullptr;
        WholeVolumeHooks::AddPostponedTriangle = nullptr;
        WholeVolumeHooks::ApplyPostponed = nullptr;
        WholeVolumeHooks::Merge = nullptr;
        A::Stop();
        ModelScene::TearDown();
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
    int triangles = 0;
    BaseWidget asking;
};

TEST_F(VoxelizationQuestion, OkVoxelizesAtTheProposedCountKeepingTheSize) {
    // The width is taken before the question, because voxelizing replaces the meshes it is
    // measured on.
    const float width = WorldWidth(*v);
    int proposed = 0;
    A::Script({{A::kEnter, [&](BaseClass* body) { proposed = static_cast<ReqPoly*>(body)->RequiredPolycount; }}});
    AskAboutVoxelization();
    // The proposal is twice the triangle count: 50000 triangles would be offered as 100000.
    EXPECT_EQ(proposed, 2 * triangles);
    EXPECT_EQ(VoxedTB, nullptr);
    EXPECT_TRUE(asking.Dead);
    EXPECT_FALSE(v->SurfMode);
    EXPECT_EQ(v->DetectPureGeometry(), 0);
    EXPECT_EQ(v->IndexedTop, 0);
    // The mode moves to the remembered voxel tool, 7, and the surface mode being left, 51,
    // replaces the 40 in SurfPrevTool.
    EXPECT_EQ(g_Mode, 7);
    EXPECT_EQ(SurfPrevTool, 51);
    const int polycount = v->GetPolycount();
    // The count is the resampling's estimate: of the right order, not exact.
    EXPECT_GT(polycount, proposed / 2);
    EXPECT_LT(polycount, proposed * 2);
    // Resampling moves the surface a little, so the width may differ by 5 percent.
    EXPECT_NEAR(WorldWidth(*v), width, 0.05f * width);
}

TEST_F(VoxelizationQuestion, CancelLeavesTheLayerInSurfaceMode) {
    A::Script({{A::kEscape}});
    AskAboutVoxelization();
    // One text means that the box really was shown, so the unchanged volume is due to Cancel and
    // not to a question that was passed over.
    EXPECT_EQ(A::Texts().size(), 1u);
    EXPECT_TRUE(v->SurfMode);
    EXPECT_EQ(v->DetectPureGeometry(), triangles);
    EXPECT_EQ(g_Mode, 51);
    EXPECT_EQ(VoxedTB, nullptr);
    EXPECT_TRUE(asking.Dead);
}

TEST_F(VoxelizationQuestion, ACachedOrVoxelVolumeIsNotAskedAboutAndTheQuestionWaits) {
    v->InCache = true;
    AskAboutVoxelization();
    v->InCache = false;
    // The layer stays pending and the widget alive, so the question can still be put later.
    EXPECT_EQ(VoxedTB, layer);
    EXPECT_FALSE(asking.Dead);
    EXPECT_TRUE(A::Texts().empty());

    v->Clear();
    comms::cMeshConatainer block;
    AddObject(block, "Block", pickingtest::Box(V3(0, 0, 0), V3(8, 8, 8)));
    // The volume now holds a voxel block in place of surface triangles, which is the second reason
    // for not asking.
    v->MergeModel(&block, 0, false, false, false, 0, -1);
    AskAboutVoxelization();
    EXPECT_EQ(VoxedTB, layer);
    EXPECT_FALSE(asking.Dead);
    EXPECT_TRUE(A::Texts().empty());
}

} // namespace
