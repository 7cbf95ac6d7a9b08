// The quad wizard's last step: what runs, in which order, for each answer and after-action.
#include "MC/surface/QuadWizard.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The fake remesher, the fake merge and the tools' Activate all append to this one list, so
// comparing it with an expected vector checks both which steps ran and their order across hooks
// and tools.
std::vector<std::string> Log;

// Only activation is logged. Switching from one tool to the other therefore adds a single entry,
// and the expected logs show no deactivations.
class NamedTool : public BasicTool {
public:
    explicit NamedTool(const char* name) : Name(name) {}
    bool IsActive() override { return Active; }
    void Activate() override {
        Active = true;
        Log.push_back(std::string("activate ") + Name);
    }
    void DeActivate() override { Active = false; }
    const char* Name;
    bool Active = false;
};

// The registry keeps the tools for the whole process, so they outlive every test.
NamedTool retopo{"RetopoTool"};
NamedTool pen{"StdPen"};

struct Wizard : ::testing::Test {
    VolumeObject* volume = nullptr;

    void SetUp() override {
        BasicTool::InstallTool(&retopo, "RetopoTool");
        BasicTool::InstallTool(&pen, "StdPen");
        BasicTool::DeactivateAll();
        Log.clear();
        // Numbers are logged in short form: the first is cut to an integer and the density keeps
        // three characters, so 3.5 becomes "3.500000" and then "3.5". This suits densities with
        // one digit before the point.
        QuadWizardHooks::MakeQuads2 = [](float k, int poly, float density, int smoothing) {
            Log.push_back("quads " + std::to_string(static_cast<int>(k)) + " " + std::to_string(poly) + " " +
                          std::to_string(density).substr(0, 3) + " " + std::to_string(smoothing));
        };
        WholeVolumeHooks::MergeRetopoIntoScene = [](long long mode) { Log.push_back("merge " + std::to_string(mode)); };
        QuadAfterAction = -1;
    }
    void MakeCurrentLayer() {
        volume = new VolumeObject;
        VTree.Add(volume);
        VoxTreeBranch* layer = new VoxTreeBranch;
        layer->Parent = &RootVTree;
        layer->Level = 1;
        layer->Volume = volume;
        RootVTree.ChildObjects.Add(layer);
        CurVObj = volume;
    }
    // The hooks, the current volume and both trees are globals that outlive the fixture. VxQPR2
    // and DePa are not restored here, so a test that changes them must put them back itself.
    void TearDown() override {
        QuadWizardHooks::MakeQuads2 = nullptr;
        WholeVolumeHooks::MergeRetopoIntoScene = nullptr;
        QuadAfterAction = -1;
        CurVObj = nullptr;
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
    }
};

TEST_F(Wizard, DefaultsOfTheWizardSettings) {
    EXPECT_FLOAT_EQ(VxQPR2.IntermediateKFaces, 180.0f);
    EXPECT_EQ(VxQPR2.ApproxPolycount, 3000);
    EXPECT_EQ(VxQPR2.AdditionalSmoothing, 2);
    EXPECT_FLOAT_EQ(DePa.DensityModulator, 2.0f);
    EXPECT_EQ(QuadAfterAction, -1);
}

TEST_F(Wizard, OnlyTheOkAnswerDoesAnything) {
    MakeCurrentLayer();
    // A current layer and an after-action are both in place, so an empty log can only come from
    // the answer.
    QuadAfterAction = 3;
    for (int answer : {0, 2, -1}) {
        QuadWizard3(answer);
        EXPECT_TRUE(Log.empty()) << "answer " << answer;
    }
}

TEST_F(Wizard, OkRemeshesWithTheSettingsAndOpensRetopology) {
    VxQPR2.IntermediateKFaces = 250.0f;
    VxQPR2.ApproxPolycount = 12000;
    VxQPR2.AdditionalSmoothing = 4;
    DePa.DensityModulator = 3.5f;
    MakeCurrentLayer();  // a current layer, but no after-action: nothing is merged
    QuadWizard3(1);
    EXPECT_EQ(Log, (std::vector<std::string>{"quads 250 12000 3.5 4", "activate RetopoTool"}));
    EXPECT_EQ(BasicTool::ActiveTool(), &retopo);
    // The defaults test and the "quads 180 3000 2.0 2" logs rely on these values. The checks above
    // are EXPECTs, which do not leave the test, so this runs even when one fails.
    VxQPR2.IntermediateKFaces = 180.0f;
    VxQPR2.ApproxPolycount = 3000;
    VxQPR2.AdditionalSmoothing = 2;
    DePa.DensityModulator = 2.0f;
}

struct AfterCase {
    int afterAction;
    bool currentLayer;
    std::vector<std::string> log;
};

TEST_F(Wizard, AfterActionMergesIntoTheCurrentLayerOnly) {
    // The after-action 0 still merges, so it counts as a real mode, while -1 stands for none.
    const std::vector<AfterCase> cases = {
        {-1, true, {"quads 180 3000 2.0 2", "activate RetopoTool"}},
        {2, false, {"quads 180 3000 2.0 2", "activate RetopoTool"}},
        {2, true, {"quads 180 3000 2.0 2", "activate RetopoTool", "merge 2", "activate StdPen"}},
        {0, true, {"quads 180 3000 2.0 2", "activate RetopoTool", "merge 0", "activate StdPen"}},
    };
    for (const AfterCase& c : cases) {
        BasicTool::DeactivateAll();
        Log.clear();
        // The rows share state, so their order matters: the first makes a layer, the second clears
        // CurVObj but leaves that layer in the tree, the third makes another, and the fourth
        // reuses it.
        if (c.currentLayer && CurVObj == nullptr) MakeCurrentLayer();
        if (!c.currentLayer) CurVObj = nullptr;
        QuadAfterAction = c.afterAction;
        QuadWizard3(1);
        EXPECT_EQ(Log, c.log) << "after " << c.afterAction << " layer " << c.currentLayer;
    }
}

TEST_F(Wizard, WithoutRemesherTheToolIsStillOpened) {
    // SetUp installed the fake, so it is removed again here. With no after-action and no layer,
    // opening the tool is the only step left to log.
    QuadWizardHooks::MakeQuads2 = nullptr;
    QuadWizard3(1);
    EXPECT_EQ(Log, (std::vector<std::string>{"activate RetopoTool"}));
}

}  // namespace
