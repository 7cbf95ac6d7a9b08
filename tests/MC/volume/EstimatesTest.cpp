// The volume side of colour estimators: which volumes get built and released.
#include "LayerTreeFixture.h"
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VolumeHooks.h"

#include <string>
#include <vector>

namespace {

// Checks when a volume's estimator is created, replaced and released, and which layers a global
// clearing reaches. The hooks are captureless lambdas and cannot hold a test's state, so they
// append the volumes they are given to one static list. The fixture empties that list before each
// test and uninstalls both hooks afterwards.
std::vector<VolumeObject*>& Seen() {
    static std::vector<VolumeObject*> seen;
    return seen;
}

class Estimates : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        Seen().clear();
    }
    // The hooks are program-wide, so one left installed would still run in later tests.
    void TearDown() override {
        EstimateHooks::ReadShaderParams = nullptr;
        VolumeHooks::ClearEstimateStructures = nullptr;
        VoxelScene::TearDown();
    }
};

TEST_F(Estimates, ClearingReachesTheVolumesOfVisibleLayersOnly) {
    VoxTreeBranch* shown = NewLayer(&RootVTree, NewVolume("Shown"));
    VoxTreeBranch* hidden = NewLayer(&RootVTree, NewVolume("Hidden"));
    // This layer is never hidden itself. Its absence from the expected list shows that a hidden
    // parent shuts out its whole branch.
    NewLayer(hidden, NewVolume("UnderHidden"));
    VoxTreeBranch* nested = NewLayer(shown, NewVolume("Nested"));
    hidden->Visible = false;
    VolumeObject::ClearAllEstimateStructures();  // nothing installed: nothing happens
    VolumeHooks::ClearEstimateStructures = [](VolumeObject& v) { Seen().push_back(&v); };
    VolumeObject::ClearAllEstimateStructures();
    // The comparison is ordered, so a parent's volume has to be visited before its child's.
    EXPECT_EQ(Seen(), (std::vector<VolumeObject*>{shown->Volume, nested->Volume}));
}

// The volume's own shader parameters decide its estimator; a shader naming none removes it.
TEST_F(Estimates, BuildingReadsTheVolumesShaderParameters) {
    VolumeObject v;
    v.CreateEstimateStructures();  // nothing reports parameters: no estimator
    EXPECT_EQ(EstimatorOf(v), nullptr);
    // Static so that the captureless lambda can read it; changing it between calls changes the
    // shader name reported.
    static std::string text;
    EstimateHooks::ReadShaderParams = [](const VolumeObject& volume, ShaderParamList& out) {
        Seen().push_back(const_cast<VolumeObject*>(&volume));
        out.Params.push_back({text, "", ShaderParamEntry::Method, 1, 0});
    };
    text = "CubicTexture";
    v.CreateEstimateStructures();
    EXPECT_EQ(Seen(), (std::vector<VolumeObject*>{&v}));
    ASSERT_NE(EstimatorOf(v), nullptr);
    EXPECT_EQ(EstimatorOf(v)->Mode, 6);
    text = "NoSuchShader";
    v.CreateEstimateStructures();
    EXPECT_EQ(EstimatorOf(v), nullptr);
}

TEST_F(Estimates, ClearingReleasesTheEstimatorsOfVisibleLayers) {
    VoxTreeBranch* shown = NewLayer(&RootVTree, NewVolume("Shown"));
    VoxTreeBranch* hidden = NewLayer(&RootVTree, NewVolume("Hidden"));
    hidden->Visible = false;
    EstimateHooks::ReadShaderParams = [](const VolumeObject&, ShaderParamList& out) {
        out.Params.push_back({"PicMat", "", ShaderParamEntry::Method, 1, 0});
    };
    shown->Volume->CreateEstimateStructures();
    hidden->Volume->CreateEstimateStructures();
    // The clearing hook is not installed here, so the estimator is released without its help.
    VolumeObject::ClearAllEstimateStructures();
    EXPECT_EQ(EstimatorOf(*shown->Volume), nullptr);
    EXPECT_NE(EstimatorOf(*hidden->Volume), nullptr);
    // The clearing skipped this volume, so its estimator is still stored and is released by hand.
    ReleaseEstimator(*hidden->Volume);
}

TEST(EstimatorLifetime, ADestroyedVolumeTakesItsEstimatorAlong) {
    auto volume = std::make_unique<VolumeObject>();
    const VolumeObject* address = volume.get();
    StoreEstimator(*volume, std::make_shared<ShaderEstimator>());
    ASSERT_NE(EstimatorOf(*volume), nullptr);
    volume.reset();
    EXPECT_EQ(EstimatorOf(*address), nullptr);
}

} // namespace
