/*
 * Checks the replaceable hooks for logging, message boxes and localised texts, and what happens
 * when they are not installed. Without a message box, ShowMessage logs the question and picks an
 * answer from the flags; with one, the hook's answer is returned and nothing is logged. The hooks
 * are static, so each test has to put them back to null.
 */
#include "framework/core/CoreHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_lines;
void CaptureLog(const char* text) { g_lines.emplace_back(text); }

// Clears the hooks in its destructor, which also runs when a fatal assertion leaves the test
// early.
struct HookGuard {
    HookGuard() { comms::cCoreHooks::Log = CaptureLog; g_lines.clear(); }
    ~HookGuard() { comms::cCoreHooks::Log = nullptr; comms::cCoreHooks::MessageBox = nullptr; }
};

TEST(CoreHooks, HeadlessMessageBoxLogsAndAnswersSafely) {
    HookGuard guard;
    // Flags that contain 8, here 8 and 12, are answered with 4; the others are answered with 1.
    struct Case { int flags; int answer; } cases[] = {{1, 1}, {4, 1}, {8, 4}, {12, 4}, {0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(comms::cCoreHooks::ShowMessage("Disk full", "Error", c.flags), c.answer) << c.flags;
    }
    ASSERT_EQ(g_lines.size(), 5u);
    EXPECT_EQ(g_lines[0], "Error: Disk full");
}

TEST(CoreHooks, InstalledMessageBoxDecides) {
    HookGuard guard;
    // Adding 100 gives 108 for flag 8, a value the built-in answers do not produce, so it must
    // come from the hook.
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int flags) { return flags + 100; };
    EXPECT_EQ(comms::cCoreHooks::ShowMessage("t", "c", 8), 108);
    EXPECT_TRUE(g_lines.empty());
}

TEST(CoreHooks, LogMessageCutsLongTexts) {
    HookGuard guard;
    std::string longText(20000, 'x');
    comms::cCoreHooks::LogMessage("%s", longText.c_str());
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0].size(), 9998u);
}

TEST(CoreHooks, LocalisedFallsBackToTheId) {
    EXPECT_STREQ(comms::cCoreHooks::Localised("OUT_OFMEM"), "OUT_OFMEM");
    // This hook knows just ids that begin with O and returns null otherwise, which must lead back
    // to the id itself.
    comms::cCoreHooks::Text = [](const char* id) -> const char* { return id[0] == 'O' ? "Out of memory" : nullptr; };
    EXPECT_STREQ(comms::cCoreHooks::Localised("OUT_OFMEM"), "Out of memory");
    EXPECT_STREQ(comms::cCoreHooks::Localised("FATAL_ERROR"), "FATAL_ERROR");
    comms::cCoreHooks::Text = nullptr;
}

} // namespace
