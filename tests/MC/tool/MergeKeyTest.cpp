// Enter in the merge mode: the model is merged as a solid, a shell or a separate instance with
// the operation code of the held keys, and the first merge into a scene of unit scale asks once
// whether to keep the placement's scale.
#include "MC/tool/VoxelInputHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using S = VoxelSculptToolState;
using H = VoxelInputHooks;

// What the hooks record and what they answer with. The defaults matter: sceneScale 1 is the case
// that brings up the question, storedScale 0 means nothing was stored, and held -1 means no key is
// down.
struct Seen {
    std::vector<std::string> merges;
    std::vector<int> ops;
    float sceneScale = 1, storedScale = 0;
    comms::cVec3 storedShift = comms::cVec3(0, 0, 0);
    bool noVoxMergeDuring = false;
    int held = -1;
};
// Global because the hook lambdas capture nothing. SetUp replaces it with a fresh value for each
// test.
Seen g;

class MergeKey : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        // Skipping returns from SetUp at once and the test body does not run, but TearDown still
        // does, so it has to cope with a fixture that was only partly set up.
        if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        g = Seen();
        v = voltest::NewVolume("V");
        voltest::NewLayer(&RootVTree, v);
        CurVObj = v;
        S::CurrentMode = 30;
        S::NumMerges = 0;
        // Only the address is needed, to make the model pointer non-null. The object behind it is
        // a single char, so nothing on this path may read it as a mesh, and the hooks below leave
        // it untouched.
        S::CurrRawMesh = reinterpret_cast<comms::cMeshConatainer*>(&mesh);
        // The placement: scaled by 2 and moved by (4, 6, 8).
        S::LastDrawTM.Scaling(2);
        S::LastDrawTM.m[12] = 4;
        S::LastDrawTM.m[13] = 6;
        S::LastDrawTM.m[14] = 8;
        // The tool asks with converted key codes while held stores a virtual-key code, so it is
        // converted before comparing.
        KeyStateHooks::IsDown = [](int code) { return g.held >= 0 && code == GetCodeByVK(g.held); };
        VoxelToolHooks::MergeModelSymm = [](VolumeObject&, comms::cMeshConatainer*, const comms::cMat4&, int op, bool, bool, int,
                               int) {
            g.merges.push_back("solid");
            g.ops.push_back(op);
            // Sampled during the call, because the flag is expected to be cleared again by the
            // time OnKey returns.
            g.noVoxMergeDuring = VolumeObject::NoVoxMerge;
        };
        VoxelToolHooks::MergeModelShellSymm = [](VolumeObject&, comms::cMeshConatainer*, const comms::cMat4&, bool subtract, float,
                                    float, bool, int, int) {
            g.merges.push_back("shell");
            // The shell hook gets a bool instead of an operation code. Storing it as 1 or 0 lets
            // the table test compare shells and solids alike.
            g.ops.push_back(subtract ? 1 : 0);
        };
        VoxelToolHooks::MergeInstanceSymm = [](VoxTreeBranch&, comms::cMeshConatainer*, const comms::cMat4&) {
            g.merges.push_back("instance");
        };
        H::SetSceneScale = [](float scale, const comms::cVec3& shift) {
            g.storedScale = scale;
            g.storedShift = shift;
        };
        // Answers from g.sceneScale, so a test sets the scene's scale there. What SetSceneScale
        // stores is not fed back: after a yes the scene still reports unit scale.
        LayerTreeHooks::SceneScale = [](float& scale, comms::cVec3& shift, float& cell) {
            scale = g.sceneScale;
            shift = comms::cVec3(0, 0, 0);
            cell = 1;
        };
    }
    void TearDown() override {
        ModalAnswers::Stop();
        KeyStateHooks::IsDown = nullptr;
        VoxelToolHooks::MergeModelSymm = nullptr;
        VoxelToolHooks::MergeModelShellSymm = nullptr;
        VoxelToolHooks::MergeInstanceSymm = nullptr;
        H::SetSceneScale = nullptr;
        LayerTreeHooks::SceneScale = nullptr;
        S::MergeAsSkin = S::MergeToSeparateInstances = S::MergeWithoutVoxelizing = false;
        S::LastDrawTM = comms::cMat4::Zero;
        S::NumMerges = 0;
        VoxelToolScene::TearDown();
    }
    int Questions() const {
        int n = 0;
        // Looks for the text under its key in what the dialogs showed, so the count does not
        // depend on the wording or on other dialogs.
        for (const std::string& t : ModalAnswers::Texts())
            n += t.find(TextManager::GetText("KEEP_SCALE_QUESTION")) != std::string::npos ? 1 : 0;
        return n;
    }
    char mesh = 0;
    VolumeObject* v = nullptr;
};

TEST_F(MergeKey, TheFirstMergeIntoAUnitSceneAsksOnceAndYesKeepsThePlacementsScale) {
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    S::MergeWithoutVoxelizing = true;
    // The result is false although the merge took place, so the return value does not tell whether
    // anything was merged.
    EXPECT_FALSE(m_VoxelSculptTool.OnKey(13));
    EXPECT_EQ(g.merges, std::vector<std::string>{"solid"});
    EXPECT_TRUE(g.noVoxMergeDuring);
    EXPECT_FALSE(VolumeObject::NoVoxMerge) << "cleared after the merge";
    EXPECT_TRUE(S::SomethingMerged);
    EXPECT_EQ(Questions(), 1);
    EXPECT_NEAR(g.storedScale, 2, 0.01f);
    // The stored shift is the placement's move, negated and divided by its scale: -(4, 6, 8) / 2 =
    // (-2, -3, -4).
    EXPECT_NEAR(g.storedShift.x, -2, 0.01f);
    EXPECT_NEAR(g.storedShift.y, -3, 0.01f);
    EXPECT_NEAR(g.storedShift.z, -4, 0.01f);
    EXPECT_EQ(S::NumMerges, 1);

    // The scene hook still reports unit scale here, so it is the merge count, now 1, that keeps
    // the question from coming up again.
    m_VoxelSculptTool.OnKey(13);
    EXPECT_EQ(g.merges.size(), 2u);
    EXPECT_EQ(Questions(), 1) << "asked only once";
}

TEST_F(MergeKey, NoKeepsTheSceneScaleAndAScaledSceneIsNotAsked) {
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    m_VoxelSculptTool.OnKey(13);
    EXPECT_EQ(Questions(), 1);
    EXPECT_EQ(g.storedScale, 0) << "no: nothing stored";
    EXPECT_EQ(S::NumMerges, 1);

    // The count goes back to 0, so only the scale of 1.5 can hold the question back. The count
    // then stays at 0, while answering no above did raise it to 1.
    S::NumMerges = 0;
    g.sceneScale = 1.5f;
    m_VoxelSculptTool.OnKey(13);
    EXPECT_EQ(Questions(), 1) << "a scene with its own scale is not asked";
    EXPECT_EQ(S::NumMerges, 0);
}

TEST_F(MergeKey, TheMergeKindAndOperationFollowTheOptionsAndKeys) {
    g.sceneScale = 3;  // no question in this test
    // 17 is the virtual-key code of Ctrl. The last row sets both options and shows that separate
    // instances win over the shell. Its op of -1 means that no code is compared.
    const struct {
        bool skin, instances;
        int held;
        const char* kind;
        int op;
    } rows[] = {{false, false, -1, "solid", 0}, {false, false, 17, "solid", 1}, {true, false, 17, "shell", 1},
                {true, false, -1, "shell", 0},  {false, true, 17, "instance", -1}, {true, true, -1, "instance", -1}};
    for (const auto& row : rows) {
        g.merges.clear();
        g.ops.clear();
        S::MergeAsSkin = row.skin;
        S::MergeToSeparateInstances = row.instances;
        g.held = row.held;
        m_VoxelSculptTool.OnKey(13);
        ASSERT_EQ(g.merges.size(), 1u) << row.kind;
        EXPECT_EQ(g.merges[0], row.kind);
        // The instance hook records no operation, so ops is empty for those rows and must not be
        // indexed.
        if (row.op >= 0) {
            EXPECT_EQ(g.ops[0], row.op) << row.kind;
        }
    }
    // With Shift too, the solid merge takes code 2.
    S::MergeAsSkin = S::MergeToSeparateInstances = false;
    g.ops.clear();
    // The member held can name one key only, so the hook is replaced to report Shift (16) and Ctrl
    // (17) down together.
    KeyStateHooks::IsDown = [](int code) { return code == GetCodeByVK(16) || code == GetCodeByVK(17); };
    m_VoxelSculptTool.OnKey(13);
    EXPECT_EQ(g.ops, std::vector<int>{2});
}

TEST_F(MergeKey, OtherKeysOrNoModelMergeNothing) {
    // A scale other than 1 keeps the question away, so no dialog can open without a scripted
    // answer.
    g.sceneScale = 3;
    EXPECT_FALSE(m_VoxelSculptTool.OnKey('A'));
    S::CurrRawMesh = nullptr;
    EXPECT_FALSE(m_VoxelSculptTool.OnKey(13));
    EXPECT_TRUE(g.merges.empty());
    EXPECT_FALSE(S::SomethingMerged);
}

}  // namespace
