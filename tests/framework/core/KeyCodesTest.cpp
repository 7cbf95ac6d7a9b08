// Framework key codes against virtual keys, key names, and hotkey texts.
#include "framework/core/KeyCodes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(KeyCodes, VirtualKeysAndFrameworkCodes) {
    InitWinCodes();
    const std::pair<int, int> pairs[] = {{65, 52}, {27, 0}, {112, 1}, {123, 12}, {48, 13}, {189, 23}, {8, 25},
                                         {45, 28}, {36, 30}, {220, 38}, {13, 39}, {191, 46}, {16, 47}, {32, 50},
                                         {192, 51}, {90, 77}, {96, 78}, {110, 92}, {1, 93}, {4, 95}};
    // Both directions are checked, so a pair must be the one match for either side: 65 gives 52,
    // and 52 gives 65 back.
    for (const auto& p : pairs) {
        EXPECT_EQ(GetCodeByVK(p.first), p.second) << p.first;
        EXPECT_EQ(GetVKByCode(p.second), p.first) << p.second;
    }
    // -1 means no code. The list holds values out of range at both ends as well as keys without a
    // code; 19 has a name in the next test but no code.
    for (int vk : {255, -1, 19, 0, 3, 254, 1000}) EXPECT_EQ(GetCodeByVK(vk), -1) << vk;
    for (int code : {96, -1}) EXPECT_EQ(GetVKByCode(code), -1) << code;
    // Every code maps back to itself.
    for (int code = 0; code < kFrameworkKeyCodes; ++code) ASSERT_EQ(GetCodeByVK(GetVKByCode(code)), code) << code;
}

TEST(KeyCodes, NamesTheFirstRowWins) {
    const std::pair<int, const char*> names[] = {{188, "<"},  {190, ">"},  {191, "?"},    {8, "BACK"},
                                                 {0, ""},     {65, "A"},   {164, "LMemu"}, {192, "`~"},
                                                 {19, "PAUSE"}, {255, ""}, {1, "LMB"},    {16, "SHIFT"}};
    for (const auto& n : names) EXPECT_STREQ(GetKeyName(static_cast<unsigned short>(n.first)), n.second) << n.first;

    // Lookup is case-sensitive: "Back" finds 8 and "back" nothing, though the name given for 8 is
    // "BACK". Two names can lead to one key, as "," and "<" do to 188. A result of 0 stands for
    // not found.
    const std::pair<const char*, int> lookups[] = {{"Back", 8}, {"back", 0}, {",", 188}, {"<", 188},
                                                   {"NUM+", 107}, {"F12", 123}, {"", 0}, {"Nothing", 0}};
    for (const auto& l : lookups) EXPECT_EQ(GetKeyByName(l.first), l.second) << l.first;
    EXPECT_EQ(GetKeyByName(nullptr), 0);
}

TEST(KeyCodes, HotkeyTexts) {
    char buffer[64];
    EXPECT_STREQ(FormatHotKey(buffer, sizeof buffer, 'S', true, false, true, "[", "]"), "[CTRL+SHIFT+S]");
    EXPECT_STREQ(FormatHotKey(buffer, sizeof buffer, 'S', true, false, true, "'", "'"), "'CTRL+SHIFT+S'");
    EXPECT_STREQ(FormatHotKey(buffer, sizeof buffer, 115, false, true, false, "[", "]"), "[ALT+F4]");
    // The modifiers come out in a fixed order, CTRL, ALT, SHIFT, and then the key.
    EXPECT_STREQ(FormatHotKey(buffer, sizeof buffer, 46, true, true, true, "[", "]"), "[CTRL+ALT+SHIFT+DELETE]");
    // Key 0 gives an empty text, with neither modifiers nor brackets.
    EXPECT_STREQ(FormatHotKey(buffer, sizeof buffer, 0, true, true, true, "[", "]"), "");
    // Six bytes hold the five characters of "[CTRL" and the terminator.
    char small[6];
    EXPECT_STREQ(FormatHotKey(small, sizeof small, 'S', true, false, false, "[", "]"), "[CTRL") << "cut, not overrun";
}

// Plays the widget: the test passes its address as a BaseWidget pointer and the hook casts it
// back, so nothing but the hook may read through that pointer.
struct Hotkey {
    int vk;
    bool ctrl, alt, shift;
};

TEST(KeyCodes, WidgetHotkeysThroughTheWidgetHook) {
    EXPECT_STREQ(GetHotKeyHelper(nullptr), "");
    HotKeyHooks::GetWidgetHotKey = [](BaseWidget* widget, int& vk, bool& ctrl, bool& alt, bool& shift) {
        const Hotkey* h = reinterpret_cast<const Hotkey*>(widget);
        vk = h->vk;
        ctrl = h->ctrl;
        alt = h->alt;
        shift = h->shift;
    };
    Hotkey save{'S', true, false, true}, none{0, true, false, false};
    EXPECT_STREQ(GetHotKeyHelper(reinterpret_cast<BaseWidget*>(&save)), "[CTRL+SHIFT+S]");
    EXPECT_STREQ(GetHotKeyHelperQ(reinterpret_cast<BaseWidget*>(&save)), "'CTRL+SHIFT+S'");
    EXPECT_STREQ(GetHotKeyHelper(reinterpret_cast<BaseWidget*>(&none)), "");
    // The hook is shared by the whole program, so it is taken out again; the widget that gave a
    // text above must now give an empty one.
    HotKeyHooks::GetWidgetHotKey = nullptr;
    EXPECT_STREQ(GetHotKeyHelper(reinterpret_cast<BaseWidget*>(&save)), "") << "no widget system, no hotkeys";
}

} // namespace
