// The hotkey prompt's key handler: a modifier alone keeps the prompt waiting, Escape closes it
// without change, any other combination goes to the prompted command, saved and shown on its
// controls at once; a combination another command holds is refused when that binding is firm,
// taken without a question from a command of another page, and otherwise asked about (stack,
// redefine or cancel).
#include "tests/ui/options/OptionsFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "framework/platform/KeyState.h"
#include "framework/core/KeyCodes.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using A = ModalAnswers;
constexpr int kK = 'K', kCtrl = 17;

std::set<int>& Held() {
    static std::set<int> held;
    return held;
}

// An answer to a box, given once the keys of the combination are let go, as a hand does: the
// boxes take no key while a modifier is held. Key 0 presses Redefine by its result instead.
A::Answer Answer(unsigned key) {
    return {key, [key](BaseClass*) {
                Held().clear();
                if (key == 0) BMG = 2;
            }};
}

class HotkeyPrompt : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        // The box texts are the shipped language's.
        std::filesystem::copy(std::filesystem::path(MORV_SHIPPED_DATA) / "Languages",
                              std::filesystem::path(Program()) / "Languages", std::filesystem::copy_options::recursive);
        TextManager::Reload();
        InitStdButtons();
        A::Script({});
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        WasRead = true;
        BasicTool::CurrentPage = 0;
        Held().clear();
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) != 0; };
        root = std::make_unique<BaseWidget>();
        PenInterface::Root = root.get();
        control = new BaseWidget;
        control->Name.Assign("$CMD");
        root->AddSubWidget(control);
    }
    void TearDown() override {
        A::Stop();
        KeyStateHooks::IsDown = nullptr;
        PenInterface::Root = nullptr;
        BaseWidget::CurrentWidget = nullptr;
        root.reset();
        GlobalProcessWidgets();
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        BasicTool::CurrentPage = 0;
        Widgets::lastKey = 0;
        // The shipped texts go with the test: later tests in the run expect the bare ids.
        std::filesystem::remove_all(std::filesystem::path(Program()) / "Languages");
        TextManager::Reload();
        OptionsFixture::TearDown();
    }
    // Opens a prompt for `command` as End over its control does, then presses `key` in it with
    // the modifiers held: the handler's answer.
    bool Press(const char* command, int key, std::initializer_list<int> modifiers = {}) {
        std::strncpy(hk_id, command, sizeof hk_id - 1);
        prompt = new BaseWidget;
        prompt->Modal = true;
        root->AddSubWidget(prompt);
        BaseWidget::CurrentWidget = prompt;
        Held() = modifiers;
        Widgets::lastKey = key;
        const bool done = PenInterface::instance()->DefHotkey();
        Held().clear();
        return done;
    }
    // The commands bound to Ctrl+K, in list order.
    static std::vector<std::string> HoldersOfCtrlK() {
        std::vector<std::string> out;
        for (int i = 0; i < AppOptions::HotKeys.NValues; ++i) {
            const OneHotKey* k = AppOptions::HotKeys[i];
            if (k->Code == kK && k->Ctrl && !k->Shift && !k->Alt) out.push_back(k->ID.GetText());
        }
        return out;
    }
    static bool Shown(const std::string& part) {
        for (const std::string& t : A::Texts())
            if (t.find(part) != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<BaseWidget> root;
    BaseWidget* control = nullptr;
    BaseWidget* prompt = nullptr;
};

TEST_F(HotkeyPrompt, AModifierAloneKeepsWaitingAndEscapeClosesWithoutChange) {
    AppOpt.AddHotKey("CMD", 'J', false, false, false, false, true);
    for (int modifier : {16, 17, 18}) {
        SCOPED_TRACE(modifier);
        EXPECT_FALSE(Press("CMD", modifier, {modifier}));
        EXPECT_FALSE(prompt->Dead) << "the prompt stays for the real key";
    }
    EXPECT_TRUE(Press("CMD", 27));
    EXPECT_TRUE(prompt->Dead);
    EXPECT_FALSE(prompt->Modal);
    ASSERT_EQ(AppOptions::HotKeys.NValues, 1);
    EXPECT_EQ(AppOpt.GetHotKey("CMD")->Code, 'J');
    EXPECT_FALSE(Exists("Options_Hotkeys.xml")) << "nothing changed, nothing written";
}

TEST_F(HotkeyPrompt, CtrlKGoesToThePromptedCommandInPlaceOfItsOldKeySavedAndShown) {
    AppOpt.AddHotKey("CMD", 'J', false, false, false, false, true);
    EXPECT_TRUE(Press("CMD", kK, {kCtrl}));
    EXPECT_TRUE(prompt->Dead);
    EXPECT_EQ(HoldersOfCtrlK(), std::vector<std::string>{"CMD"});
    EXPECT_EQ(AppOptions::HotKeys.NValues, 1) << "the old key J is gone";
    EXPECT_EQ(control->Hotkey, unsigned(kK));
    EXPECT_TRUE(control->HotkeyCtrl);
    EXPECT_FALSE(control->HotkeyShift || control->HotkeyAlt);
    const std::string written = Text("Options_Hotkeys.xml");
    EXPECT_NE(written.find("CMD"), std::string::npos) << written;
    EXPECT_TRUE(A::Texts().empty()) << "a free key asks nothing";
}

TEST_F(HotkeyPrompt, AFirmKeyOfAnotherCommandIsRefusedWithItsName) {
    AppOpt.AddHotKey("UNDO", kK, false, true, false, true, true);
    A::Script({Answer(A::kEnter)});
    EXPECT_TRUE(Press("CMD", kK, {kCtrl}));
    ASSERT_EQ(A::Texts().size(), 1u);
    std::string expected = TextManager::GetText("KEY_ASSIGNED_FIRMLY");
    expected.replace(expected.find("%s"), 2, TextManager::GetText("UNDO"));
    EXPECT_TRUE(Shown(expected)) << A::Texts()[0];
    EXPECT_TRUE(Shown(TextManager::GetText("DUP_KEY_ASSIGNMENT")));
    EXPECT_EQ(HoldersOfCtrlK(), std::vector<std::string>{"UNDO"});
    EXPECT_EQ(AppOpt.GetHotKey("CMD"), nullptr);
    EXPECT_TRUE(prompt->Dead);
}

// Enter presses the first button (StackKey), Escape the last (Cancel).
TEST_F(HotkeyPrompt, AKeyInUseIsStackedRedefinedOrLeftByTheAnswer) {
    struct Case {
        const char* what;
        unsigned key;
        std::vector<std::string> holders;
    } cases[] = {
        {"StackKey", A::kEnter, {"UNDO", "CMD"}},
        {"Redefine", 0, {"CMD"}},
        {"Cancel", A::kEscape, {"UNDO"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        A::Texts().clear();
        AppOpt.AddHotKey("UNDO", kK, false, true, false, false, true);
        A::Script({Answer(c.key)});
        EXPECT_TRUE(Press("CMD", kK, {kCtrl}));
        EXPECT_EQ(HoldersOfCtrlK(), c.holders);
        ASSERT_EQ(A::Texts().size(), 1u);
        std::string expected = TextManager::GetText("KEY_ALREADY_USED2");
        expected.replace(expected.find("%s"), 2, TextManager::GetText("UNDO"));
        EXPECT_TRUE(Shown(expected)) << A::Texts()[0];
        for (const char* button : {"StackKey", "Redefine", "Cancel"}) EXPECT_TRUE(Shown(TextManager::GetText(button)));
    }
}

TEST_F(HotkeyPrompt, ACommandOfAnotherPageSharesTheKeyWithoutAQuestion) {
    struct Case {
        const char* holder;
        int page;
        bool asked;
    } cases[] = {
        {"[Page3]TOOL", 5, false},
        {"[Page3]TOOL", 3, true},
        {"MENU[Page3]", 5, false},
        {"MENU[Page3]", 3, true},
        // A page-bound name without a page answers on no page: it holds no key to ask about.
        {"[Page-1]TOOL", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.holder) + " on page " + std::to_string(c.page));
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        A::Texts().clear();
        BasicTool::CurrentPage = c.page;
        AppOpt.AddHotKey(c.holder, kK, false, true, false, false, true);
        if (c.asked) A::Script({Answer(A::kEscape)});
        EXPECT_TRUE(Press("CMD", kK, {kCtrl}));
        EXPECT_EQ(A::Texts().size(), c.asked ? 1u : 0u);
        EXPECT_EQ(AppOpt.GetHotKey("CMD") != nullptr, !c.asked) << "asked means cancelled here";
        EXPECT_NE(AppOpt.GetHotKey(c.holder), nullptr);
    }
}

TEST_F(HotkeyPrompt, TheCommandsOwnKeyPressedAgainAsksNothing) {
    AppOpt.AddHotKey("CMD", kK, false, true, false, false, true);
    EXPECT_TRUE(Press("CMD", kK, {kCtrl}));
    EXPECT_TRUE(A::Texts().empty());
    EXPECT_EQ(HoldersOfCtrlK(), std::vector<std::string>{"CMD"});
}

}  // namespace
