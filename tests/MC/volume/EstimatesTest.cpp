// The volume side of colour estimators: which volumes get built and released.
#include "LayerTreeFixture.h"
#include "MC/volume/VolumeHooks.h"

#include <vector>

namespace {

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
    void TearDown() override {
        VolumeHooks::CreateEstimateStructures = nullptr;
        VolumeHooks::ClearEstimateStructures = nullptr;
        VoxelScene::TearDown();
    }
};

TEST_F(Estimates, ClearingReachesTheVolumesOfVisibleLayersOnly) {
    VoxTreeBranch* shown = NewLayer(&RootVTree, NewVolume("Shown"));
    VoxTreeBranch* hidden = NewLayer(&RootVTree, NewVolume("Hidden"));
    NewLayer(hidden, NewVolume("UnderHidden"));
    VoxTreeBranch* nested = NewLayer(shown, NewVolume("Nested"));
    hidden->Visible = false;
    VolumeObject::ClearAllEstimateStructures();  // nothing installed: nothing happens
    VolumeHooks::ClearEstimateStructures = [](VolumeObject& v) { Seen().push_back(&v); };
    VolumeObject::ClearAllEstimateStructures();
    EXPECT_EQ(Seen(), (std::vector<VolumeObject*>{shown->Volume, nested->Volume}));
}

TEST_F(Estimates, BuildingGoesToTheRenderRoom) {
    VolumeObject v;
    v.CreateEstimateStructures();
    VolumeHooks::CreateEstimateStructures = [](VolumeObject& volume) { Seen().push_back(&volume); };
    v.CreateEstimateStructures();
    EXPECT_EQ(Seen(), (std::vector<VolumeObject*>{&v}));
}

} // namespace
