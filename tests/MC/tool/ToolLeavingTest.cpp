// Leaving the voxel tool: its state is stored, its gizmos freed (their pointers cleared first),
// the parameter window destroyed and, with no voxels left, the tool cleared, in that order; and
// the small commands of its panel: the position of the mode in the mode list, the help boxes of
// the primitives mode and the clear of the mode's curve set.
#include "tests/MC/tool/VoxelToolFixture.h"

#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/CellScan.h"
#include "framework/core/CoreHooks.h"
#include "framework/platform/CompatFiles.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cWidgets.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/tools/StdButtons.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using T = VoxelSculptTool;

// The log shared by the gizmo destructors and the hooks, none of which is handed a reference to
// it. The tests compare the whole list, so a missing, extra or misplaced event fails them.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

// SetUp removes this file, so finding it later means the tool's state was stored during the
// current test.
bool PresetStored() {
    return std::filesystem::exists(GetSafeFolder("ToolsPresets/VoxelToolSets.xml"));
}

// Gizmos that note their deletion, and whether the tool could still reach them then.
class NotedMove : public comms::cMoveTool {
public:
    // A wrong order shows up as a suffix on the event. Freed while T::MoveTool is still set, the
    // gizmo logs "move freed while held"; freed before the file exists, it logs "move freed before
    // the preset". Only the plain "move freed" matches the expected lists.
    ~NotedMove() override {
        Events().push_back(std::string("move freed") + (T::MoveTool == nullptr ? "" : " while held") +
                           (PresetStored() ? "" : " before the preset"));
    }
};
class NotedRotate : public comms::cRotateTool {
public:
    ~NotedRotate() override { Events().push_back(std::string("rotate freed") + (T::RotTool == nullptr ? "" : " while held")); }
};

class LeavingTheTool : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        // The log is static and would otherwise still hold the previous test's events.
        Events().clear();
        std::filesystem::remove(GetSafeFolder("ToolsPresets/VoxelToolSets.xml"));
        // Logs whether the tool still reports itself active at this moment, so the plain
        // "parameters destroyed" in the expected lists also proves that the active state ended
        // first.
        ToolRegistryHooks::DestroyToolParam = [] {
            Events().push_back(m_VoxelSculptTool.IsActive() ? "parameters destroyed while active" : "parameters destroyed");
        };
        VoxelToolHooks::ExtensionOnClear = [] { Events().push_back("cleared"); };
    }
    void TearDown() override {
        // Both hooks are cleared before the base teardown so that nothing run there or later adds
        // to the log.
        ToolRegistryHooks::DestroyToolParam = nullptr;
        VoxelToolHooks::ExtensionOnClear = nullptr;
        VoxelToolScene::TearDown();
    }
    // The tests never delete these two gizmos; their destructors have to run as a result of
    // DeActivate. ScaleTool is null, so leaving must also cope with a gizmo that is not there.
    static void AddGizmos() {
        auto* move = new NotedMove;
        auto* rotate = new NotedRotate;
        comms::cWidgets::AddWidget(move, 0);
        comms::cWidgets::AddWidget(rotate, 0);
        T::MoveTool = move;
        T::RotTool = rotate;
        T::ScaleTool = nullptr;
    }
};

TEST_F(LeavingTheTool, AnEmptySceneIsClearedAfterTheStateIsStoredAndTheGizmosFreed) {
    VolumeObject* v = NewVolume("empty");
    NewLayer(&RootVTree, v);
    CurVObj = v;
    m_VoxelSculptTool.Activate();
    AddGizmos();
    // The largest value of an unsigned short: the single increment made on leaving has to bring it
    // to 0.
    VolumeObject::RenderStamp = 65535;
    m_VoxelSculptTool.DeActivate();
    EXPECT_EQ(Events(), (std::vector<std::string>{"move freed", "rotate freed", "parameters destroyed", "cleared"}));
    EXPECT_EQ(VolumeObject::RenderStamp, 0) << "the stamp wraps at 16 bits";
    EXPECT_FALSE(m_VoxelSculptTool.IsActive());
    EXPECT_EQ(T::MoveTool, nullptr);
    EXPECT_EQ(T::RotTool, nullptr);
    EXPECT_EQ(CurVObj, nullptr) << "the empty layers went with the clear";
}

TEST_F(LeavingTheTool, VoxelsInTheSceneAreKept) {
    VolumeObject* v = NewVolume("ball");
    NewLayer(&RootVTree, v);
    CurVObj = v;
    // One filled cell is the difference from the test above, and it must be enough to keep the
    // "cleared" event out of the list.
    UniformCell(*v, 0, 0, 0, 65535);
    m_VoxelSculptTool.Activate();
    AddGizmos();
    const unsigned short stamp = VolumeObject::RenderStamp;
    m_VoxelSculptTool.DeActivate();
    EXPECT_EQ(Events(), (std::vector<std::string>{"move freed", "rotate freed", "parameters destroyed"}));
    // stamp + 1 is computed as an int. Without the cast a stamp of 65535 would give 65536, which
    // no 16-bit stamp can equal.
    EXPECT_EQ(VolumeObject::RenderStamp, static_cast<unsigned short>(stamp + 1));
    EXPECT_EQ(CurVObj, v);
}

// Entry 0 of the list is a heading with the value -1 and is not counted. Mode 0 is therefore at
// position 0, although raw entry 0 is the heading.
TEST_F(VoxelToolScene, TheActiveModeIsCountedAmongSelectableEntriesOnly) {
    VolumeObject* v = NewVolume("modes");
    NewLayer(&RootVTree, v);
    Enumerator* list = m_VoxelSculptTool.GetSubModesEnum();
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->GetAmount(), 2);
    EXPECT_STREQ(list->GetStr(0), "*Voxels");
    EXPECT_EQ(static_cast<int>(list->GetVal(0)), -1);
    // The last two rows fix the fallback: without a volume, or with a mode such as 9999 that is
    // not found, the position is 0, the same answer as for mode 0.
    const struct {
        bool volume;
        int mode;
        int position;
    } cases[] = {{true, 1, 1}, {true, 0, 0}, {false, 1, 0}, {true, 9999, 0}};
    for (const auto& c : cases) {
        CurVObj = c.volume ? v : nullptr;
        T::CurrentMode = c.mode;
        EXPECT_EQ(m_VoxelSculptTool.GetActiveEnumMode(), c.position) << c.mode << (c.volume ? "" : " without a volume");
    }
}

TEST_F(VoxelToolScene, ThePrimitivesHelpBoxesShowTheirTextUnderABlankCaptionWithOneOk) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();  // the program fills the button sets at start-up
    const struct {
        void (VoxelSculptTool::*command)();
        const char* textId;
    } cases[] = {{&T::PrimUsage, "PRIMITIVES_USAGE_DESC"}, {&T::MorePrimitives, "PRIMITIVES_CREATION_DESC"}};
    for (const auto& c : cases) {
        ModalAnswers::Script({{ModalAnswers::kEnter}});
        (m_VoxelSculptTool.*c.command)();
        ModalAnswers::Stop();
        ASSERT_EQ(ModalAnswers::Texts().size(), 1u) << c.textId;
        const std::string shown = ModalAnswers::Texts().back();
        // The recorded texts are emptied so that the next box is again the only one, as the size
        // check above requires.
        ModalAnswers::Texts().clear();
        EXPECT_NE(shown.find(std::string(TextManager::GetText(c.textId)) + "|"), std::string::npos) << shown;
        EXPECT_NE(shown.find("| |"), std::string::npos) << "blank caption: " << shown;
        const std::string ok = std::string("|") + TextManager::GetText("Ok") + "|";
        const std::size_t first = shown.find(ok);
        EXPECT_NE(first, std::string::npos) << shown;
        // Searching from first + 1 still finds a neighbouring button that shares a bar: in
        // "|Ok|Ok|" the first match starts at 0 and the second at 3.
        EXPECT_EQ(shown.find(ok, first + 1), std::string::npos) << "one button only: " << shown;
    }
}

// Mode 38 clears TextBox and the other two modes clear CurvesBox; in each case the other box must
// keep its curve.
TEST_F(VoxelToolScene, ClearAllEmptiesTheCurveSetOfTheMode) {
    const struct {
        int mode;
        bool textCleared;
    } cases[] = {{38, true}, {32, false}, {0, false}};
    for (const auto& c : cases) {
        m_VoxelSculptTool.CurvesBox.AddCurve();
        m_VoxelSculptTool.TextBox.AddCurve();
        T::CurrentMode = c.mode;
        m_VoxelSculptTool.SPL_CLEARALL();
        EXPECT_EQ(m_VoxelSculptTool.TextBox.Curves.empty(), c.textCleared) << c.mode;
        EXPECT_EQ(m_VoxelSculptTool.CurvesBox.Curves.empty(), !c.textCleared) << c.mode;
        // One box still holds its curve after the command, so both are emptied before the next
        // mode.
        m_VoxelSculptTool.CurvesBox.Clear();
        m_VoxelSculptTool.TextBox.Clear();
    }
}

} // namespace
