// Held keys by virtual key, the navigation tests and the "KEYCODES" enumerator.
#include "framework/platform/KeyState.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "framework/core/KeyCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The key tests replace the platform with variables: SetUp points each KeyStateHooks entry at a
// lambda that reads one of these globals, and a test changes the global to simulate input. The key
// functions then run their real logic over that state, from single keys through the modifier
// helpers to the combined navigation tests. TearDown clears the hooks again. The enumerator test
// needs none of this input and checks the names entered for the keys.
std::set<int> g_Held;
bool g_Left = false, g_Viewer = false, g_Pen = false;
// -1 stands for no running action; 0 already counts as one, as the case table below shows.
int g_Distort = 0, g_Action = -1;

class KeyState : public ::testing::Test {
protected:
    // Every variable is reset here because the globals outlive a test, and a key left held would
    // leak into the next one.
    void SetUp() override {
        InitWinCodes();
        g_Held.clear();
        g_Left = g_Viewer = g_Pen = false;
        g_Distort = 0;
        g_Action = -1;
        KeyStateHooks::IsDown = [](int code) { return g_Held.count(code) > 0; };
        KeyStateHooks::LeftPressed = [] { return g_Left; };
        KeyStateHooks::PenDistortMode = [] { return g_Distort; };
        KeyStateHooks::HasPenOrPattern = [] { return g_Pen; };
        KeyStateHooks::ActiveNaviAction = [] { return g_Action; };
        KeyStateHooks::ViewerNavigating = [] { return g_Viewer; };
    }
    // The hooks are static, so they are emptied to keep other tests in the same binary from
    // reading this file's variables.
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        KeyStateHooks::LeftPressed = nullptr;
        KeyStateHooks::PenDistortMode = nullptr;
        KeyStateHooks::HasPenOrPattern = nullptr;
        KeyStateHooks::ActiveNaviAction = nullptr;
        KeyStateHooks::ViewerNavigating = nullptr;
    }
};

TEST_F(KeyState, KeysAreAskedByTheirFrameworkCode) {
    // The hook is asked with framework codes, so the held set must store translated codes too, not
    // the raw virtual keys 65 (A) and 17 (Control).
    g_Held = {GetCodeByVK(65), GetCodeByVK(17)};
    EXPECT_TRUE(_KEY(65));
    EXPECT_TRUE(_CTRL());
    EXPECT_FALSE(_SHIFT());
    EXPECT_FALSE(_ALT());
    // A key without a framework code is never held, whatever the platform reports.
    KeyStateHooks::IsDown = [](int) { return true; };
    EXPECT_FALSE(_KEY(19));
    EXPECT_FALSE(_KEY(255));
    EXPECT_FALSE(_KEY(-1));
    // Virtual key 4 does have a framework code, so under the same hook it reads as held. This
    // shows the three refusals above come from the missing code.
    EXPECT_TRUE(_KEY(4));
    KeyStateHooks::IsDown = nullptr;
    EXPECT_FALSE(_KEY(65)) << "no input service, nothing held";
}

TEST_F(KeyState, NavigationTests) {
    EXPECT_FALSE(_NAVY());
    g_Held = {GetCodeByVK(18)};
    EXPECT_TRUE(_NAVY()) << "the Alt key alone";
    g_Held.clear();

    // Special navigation needs three things at once: the left button, a distort mode other than 0,
    // and a pen or pattern. Each expectation below changes one of them.
    g_Left = true;
    g_Distort = 1;
    EXPECT_FALSE(_SPECIALNAVI()) << "needs a pen or a pattern";
    g_Pen = true;
    EXPECT_TRUE(_SPECIALNAVI());
    EXPECT_TRUE(_NAVY());
    g_Distort = 0;
    EXPECT_FALSE(_SPECIALNAVI());
    EXPECT_FALSE(_NAVY());

    g_Viewer = true;
    EXPECT_TRUE(_NAVY());
    g_Viewer = false;

    struct Case {
        int action;
        bool pen, rotation;
    };
    // The cases sit on the edges of the ranges: 15 and 23 are just outside the pen actions, 16 and
    // 22 just inside, and of these values only 19 is also a rotation.
    const Case cases[] = {{-1, false, false}, {0, false, false}, {15, false, false}, {16, true, false},
                          {19, true, true},   {22, true, false}, {23, false, false}};
    // The left button and the pen are still set here, but distort mode 0 keeps special navigation
    // off, so _NAVY answers from the action alone.
    for (const Case& c : cases) {
        g_Action = c.action;
        EXPECT_EQ(_PENTWEAK(), c.pen) << c.action;
        EXPECT_EQ(_ROTTWEAK(), c.rotation) << c.action;
        EXPECT_EQ(_NAVY(), c.action != -1) << c.action;
    }
}

TEST_F(KeyState, HotkeyEnumeratorNamesEveryKey) {
    CreateHotkeyEnum();
    Enumerator* keys = ENUM.Get("KEYCODES");
    ASSERT_NE(keys, nullptr);
    EXPECT_STREQ(keys->FindStr(164), "LMemu");
    EXPECT_STREQ(keys->FindStr(188), "<");
    EXPECT_STREQ(keys->FindStr(0), "key_");
    EXPECT_EQ(keys->FindVal("key_"), 0u) << "an unnamed key reads back as no key";
    EXPECT_EQ(keys->FindVal("S"), 83u);
    // Key 188 is entered as "<", so looking up "," finds nothing and returns the all-ones value
    // instead of 0, which would mean no key.
    EXPECT_EQ(keys->FindVal(","), 0xFFFFFFFFu) << "only the first name of a key is entered";
    const int amount = keys->GetAmount();
    EXPECT_EQ(amount, 100) << "the 99 named keys and key_";
    CreateHotkeyEnum();
    EXPECT_EQ(keys->GetAmount(), amount) << "filled once";
}

} // namespace
