// The quad remeshing of a layer through its real dialogs: the plain remesher gets the
// intermediate size and a smoothing window of 2 x degree + 1; with edge-loop guidance on, the
// wizard's own dialog edits its settings and starts the wizard only on OK.
#include "LayerTreeFixture.h"
#include "ModalAnswers.h"

#include "MC/surface/QuadWizard.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/LayerCommandParams.h"

#include <string>
#include <vector>

namespace {

using A = ModalAnswers;
using H = LayerCommandHooks;

class QuadDialogs : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // A skip in SetUp leaves out the test body, but TearDown still runs, so it must cope with
        // hooks that were never set.
        if (!A::Start()) GTEST_SKIP() << "no display";
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
        Log().clear();
        H::MakeQuads = [](float millions, int window) {
            Log().push_back("quads " + std::to_string(millions) + " " + std::to_string(window));
        };
        H::EdgeLoopQuadParams = EdgeLoopQuadParams;
        // The polycount is read when the wizard starts, so the log also proves that the dialog's
        // edit came first.
        H::QuadWizard1 = [] { Log().push_back("wizard " + std::to_string(VxQPR2.ApproxPolycount)); };
        // The hook points into this fixture object, so a test may change edgeLoops at any time
        // before the command. TearDown clears the pointer before the object goes.
        H::EdgeLoopFriendlyQuadrangulation = &edgeLoops;
    }
    void TearDown() override {
        A::Stop();
        H::MakeQuads = nullptr;
        H::EdgeLoopQuadParams = nullptr;
        H::QuadWizard1 = nullptr;
        H::EdgeLoopFriendlyQuadrangulation = nullptr;
        // The dialogs edit the global parameter objects themselves, so the defaults are put back.
        VxQPR.NrmSmoothingDegree = 15;
        VxQPR2.ApproxPolycount = 3000;
        VoxelScene::TearDown();
    }
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
    bool edgeLoops = false;
};

TEST_F(QuadDialogs, ThePlainRemesherGetsTheSmoothingWindowOfTheDegree) {
    struct Case {
        int degree;
        const char* call;
    };
    // Degree 0 gives a window of 2 x 0 + 1 = 1 and degree 15 gives 31. The size prints as 0.300000
    // because std::to_string writes six decimals.
    for (const Case& c : {Case{0, "quads 0.300000 1"}, Case{15, "quads 0.300000 31"}}) {
        Log().clear();
        static int degree;
        degree = c.degree;
        // The answer has to be queued first: the command does not return until its box has been
        // answered.
        A::Script({{A::kEnter, [](BaseClass* o) { static_cast<QuadranParams*>(o)->NrmSmoothingDegree = degree; }}});
        layer->Quadrangulate();
        ASSERT_EQ(A::Objects().size(), 1u);
        EXPECT_EQ(A::Objects().back(), &VxQPR);
        EXPECT_EQ(Log(), std::vector<std::string>{c.call}) << c.degree;
        // Emptied so that the next turn again counts exactly one box.
        A::Objects().clear();
    }
    Log().clear();
    A::Script({{A::kEscape}});
    layer->Quadrangulate();
    EXPECT_TRUE(Log().empty()) << "cancelled";
}

TEST_F(QuadDialogs, WithEdgeLoopsTheWizardStartsFromItsOwnDialogOnlyOnOk) {
    edgeLoops = true;
    A::Script({{A::kEscape}});
    layer->Quadrangulate();
    EXPECT_TRUE(Log().empty());
    A::Script({{A::kEnter, [](BaseClass* o) { static_cast<QuadranParams2*>(o)->ApproxPolycount = 8000; }}});
    layer->Quadrangulate();
    EXPECT_EQ(Log(), std::vector<std::string>{"wizard 8000"});
    // The cancelled box counts too, so each of the two commands opened exactly one dialog.
    ASSERT_EQ(A::Objects().size(), 2u);
    EXPECT_EQ(A::Objects().back(), &VxQPR2);
}

} // namespace
