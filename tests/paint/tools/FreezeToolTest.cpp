// The freeze tool as the tool framework sees it: its registration, commands and hotkeys, the
// hooks its commands call, its keys and its stroke step's settings.
#include "FreezeFixture.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/tools/PaintToolInstall.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/Widgets.h"

#include <set>
#include <string>

using namespace freezetest;

namespace {

using FreezeToolFrame = FreezeScene;

// The tool is found by its name only after it is installed. Installation also pairs each point
// callback with its texel callback, so that a stroke set up with the point function can find the
// one for texels.
TEST_F(FreezeToolFrame, InstalledUnderItsNameWithBothCallbackPairs) {
    InstallFreezeTool();
    EXPECT_EQ(BasicTool::GetTool("FreezeTool"), &m_FreezeTool);
    EXPECT_EQ(m_FreezeTool.GetPriory(), 10);
    EXPECT_EQ(ConvertPLFN(FreezeTool::ModifyPoint), FreezeTool::ModifyPointPL);
    EXPECT_EQ(ConvertPLFN(FreezeTool::ModifyPointSmooth), FreezeTool::ModifyPointSmoothPL);
    _str kind, extension;
    m_FreezeTool.GetAutostoreData(kind, extension);
    EXPECT_STREQ(kind.GetText(), "FreezeMask");
    EXPECT_STREQ(extension.GetText(), "friz");
}

// The table lists every command that has a hotkey. Keys 70, 68 and 73 are the letters F, D and I;
// 111, 106, 107 and 109 are divide, multiply, plus and minus on the number pad.
TEST_F(FreezeToolFrame, HotkeysAreCtrlWithShiftOnlyForInvert) {
    struct Case {
        int index, key;
        bool shift;
    };
    const Case withKey[] = {{0, 70, false}, {5, 111, false}, {11, 68, false}, {13, 73, true},
                            {14, 106, false}, {19, 107, false}, {20, 109, false}};
    std::set<int> keyed;
    for (const Case& c : withKey) {
        // The outputs start as zero and false, so a call that reports success without filling them
        // fails the checks.
        int key = 0;
        bool shift = false, ctrl = false, alt = false;
        ASSERT_TRUE(m_FreezeTool.GetHotkey(c.index, key, shift, ctrl, alt)) << c.index;
        EXPECT_EQ(key, c.key) << c.index;
        EXPECT_TRUE(ctrl) << c.index;
        EXPECT_EQ(shift, c.shift) << c.index;
        EXPECT_FALSE(alt) << c.index;
        keyed.insert(c.index);
    }
    // Starts at -1 and includes the command count itself, so the first index outside the table on
    // each side is tested too.
    for (int i = -1; i <= m_FreezeTool.GetNumCommands(); ++i) {
        int key = 0;
        bool shift = false, ctrl = false, alt = false;
        if (keyed.count(i) == 0) {
            EXPECT_FALSE(m_FreezeTool.GetHotkey(i, key, shift, ctrl, alt)) << i;
        }
    }
    EXPECT_STREQ(m_FreezeTool.GetCommandMessage(13), "MENU_INVERT_FREEZE");
    EXPECT_STREQ(m_FreezeTool.GetCommandMessage(15), "MENU_SHARPEN_FREEZE");
}

// The positions are fixed because commands are addressed by index, in PerformCommand and in the
// hotkeys alike. Moving an entry shifts all those after it.
TEST_F(FreezeToolFrame, CommandTableHasItsSeparatorsAndOneMenuCategory) {
    ASSERT_EQ(m_FreezeTool.GetNumCommands(), 24);
    for (int i = 0; i < 24; ++i) {
        const bool separator = i == 1 || i == 8 || i == 12 || i == 18 || i == 21;
        EXPECT_EQ(std::string(m_FreezeTool.GetCommandMessage(i)).empty(), separator) << i;
        EXPECT_EQ(m_FreezeTool.GetMenuItemCategoty(i), 4) << i;
        // A hint is the message with "_HINT" added, but a separator has an empty hint and not the
        // bare suffix.
        EXPECT_EQ(std::string(m_FreezeTool.GetCommandHint(i)),
                  separator ? std::string() : std::string(m_FreezeTool.GetCommandMessage(i)) + "_HINT")
            << i;
    }
    // The index past the end gives an empty string rather than null.
    EXPECT_STREQ(m_FreezeTool.GetCommandMessage(24), "");
}

TEST_F(FreezeToolFrame, CommandsReachTheMeshAndTheInterface) {
    // The hooks take lambdas without captures, which can reach only static data. The list outlives
    // the test, so it is cleared first in case the test is repeated.
    static std::vector<std::string> calls;
    calls.clear();
    FreezeToolHooks::FreezeTr = [](long long layer, long long inverse) {
        calls.push_back("tr " + std::to_string(layer) + " " + std::to_string(inverse));
    };
    FreezeToolHooks::FillByColor = [](long long layer) { calls.push_back("fill " + std::to_string(layer)); };
    FreezeToolHooks::DeleteLayerContence = [](long long layer) { calls.push_back("del " + std::to_string(layer)); };
    // Commands 2 and 3 share one hook and differ only in the inverse flag. All four pass -1 as the
    // layer.
    for (int i : {2, 3, 16, 17}) m_FreezeTool.PerformCommand(i);
    EXPECT_EQ(calls, (std::vector<std::string>{"tr -1 0", "tr -1 1", "fill -1", "del -1"}));
    // The hooks are static, so they are cleared before anything else can call into this test's
    // list.
    FreezeToolHooks::FreezeTr = nullptr;
    FreezeToolHooks::FillByColor = nullptr;
    FreezeToolHooks::DeleteLayerContence = nullptr;

    // Command 4 freezes everything (state 2) and command 11 frees it again (state 0), so each is
    // checked from the opposite state.
    m_FreezeTool.PerformCommand(4);
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 2);
    m_FreezeTool.PerformCommand(11);
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 0);
    // The view flag is static and command 0 toggles it. The second call puts back the value found
    // here.
    const bool view = FreezeTool::FeezeView;
    m_FreezeTool.PerformCommand(0);
    EXPECT_NE(FreezeTool::FeezeView, view);
    m_FreezeTool.PerformCommand(0);
    // Index 1 is a separator, and -1 and 24 lie just outside the table.
    for (int i : {-1, 1, 24}) m_FreezeTool.PerformCommand(i);  // nothing, and no crash
}

TEST_F(FreezeToolFrame, EnterFreezesEverythingOtherKeysAreNotUsed) {
    // The unused key comes first, while the mesh is still free, so the state check can show that
    // it changed nothing.
    EXPECT_FALSE(m_FreezeTool.OnKey('A'));
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 0);
    EXPECT_TRUE(m_FreezeTool.OnKey(13));
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 2);
    // Enter counts only as a key of the tool itself, not as a global key.
    EXPECT_FALSE(m_FreezeTool.OnGlobalKey(13));
}

TEST_F(FreezeToolFrame, RegisteredMembersAndEnumerators) {
    m_FreezeTool.RegisterMembers();
    std::vector<std::string> names;
    OneClassStorage* storage = m_FreezeTool.GetClassStorage();
    ASSERT_NE(storage, nullptr);
    // A member may have no name. Building a string from a null pointer is undefined, so it is
    // listed as an empty string.
    for (int i = 0; i < storage->Members.NValues; ++i) names.push_back(storage->Members[i]->Name != nullptr ? storage->Members[i]->Name : "");
    EXPECT_EQ(names, (std::vector<std::string>{"2", "STORE_FREEZE", "RESTORE_FREEZE", ""}));
    EXPECT_EQ(ENUM.Get("FREEZE_MODE_ENUM")->GetAmount(), 5);
    EXPECT_EQ(ENUM.Get("FREEZE_COMMAND_ENUM")->GetAmount(), 7);
}

TEST_F(FreezeToolFrame, StrokeStepTakesItsModeFromTheKeysAndRestoresColorDiff) {
    // Static because the hook below cannot capture. The hook translates each code to a virtual key
    // before looking it up, and 17 is Ctrl.
    static std::set<int> held;
    held = {17};
    KeyStateHooks::IsDown = [](int code) { return held.count(GetVKByCode(code)) > 0; };
    // Without a hit there is no surface under the pen, so the step only sets the tool's values.
    BasicTool::Pick.Hit = false;
    FreezeTool::ColorDiff = 0.8f;
    m_FreezeTool.Process();
    EXPECT_TRUE(FreezeTool::InvFreeze);
    held.clear();
    EraserPressed = true;
    // The eraser end alone must also unfreeze, so Ctrl is released before this step.
    m_FreezeTool.Process();
    EXPECT_TRUE(FreezeTool::InvFreeze);
    EraserPressed = false;
    m_FreezeTool.Process();
    // The mode is worked out anew in each step. If it were only ever switched on, it would still
    // be true here.
    EXPECT_FALSE(FreezeTool::InvFreeze);
    EXPECT_FLOAT_EQ(FreezeTool::ColorDiff, 0.8f);
    KeyStateHooks::IsDown = nullptr;
}

// The command value is a request that the next step carries out and sets back to 0. Without the
// reset, each later step would repeat it and override the user's strokes.
TEST_F(FreezeToolFrame, APendingCommandRunsOnceInTheNextStep) {
    FreezeTool::FreezeCommand = 1;
    m_FreezeTool.Process();
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 2);
    EXPECT_EQ(FreezeTool::FreezeCommand, 0);
    // The second command starts from the fully frozen mesh, so state 0 proves that it ran and that
    // the first was not repeated after it.
    FreezeTool::FreezeCommand = 2;
    m_FreezeTool.Process();
    EXPECT_EQ(PMS.Faces[kPointFaceA].FreezeState, 0);
}

} // namespace
