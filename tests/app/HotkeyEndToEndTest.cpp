// A hotkey pressed on the keyboard of a display of the test's own reaches the command through the
// program's own start-up and frames: the window's key events, the key table, the widgets' key
// dispatch and the interface root's handler. Two widgets that carry one command's key take turns,
// the later one first; without Ctrl the combination is no command. A toolset control takes a new
// key through the program's own prompt (End over it, then Ctrl+K), saved in the user folder and
// shown in its hint; the Edit menu saves the hotkeys to a file and loads them back through the
// toolkit's dialogs, the paths typed, and the key works again after it was removed meanwhile.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/ProgramDriver.h"
#include "tests/support/Restored.h"
#include "tests/support/TextFiles.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<int>& Fired() {
    static std::vector<int> fired;
    return fired;
}

// The press callbacks of the two carriers: each records its number.
bool FirstCarrier() {
    Fired().push_back(1);
    return false;
}
bool SecondCarrier() {
    Fired().push_back(2);
    return false;
}

bool Shown(const BaseWidget* w) { return w != nullptr && !w->Dead && w->Visible; }

// The first shown control below `w` that carries a command. The toolset's sliders carry none;
// its first such control is the smooth-stroke switch.
BaseWidget* CommandControl(BaseWidget* w) {
    if (!Shown(w)) return nullptr;
    if (w->Name.GetText()[0] == '$' && w->Width > 4) return w;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* found = CommandControl(w->SubWidgets[i])) return found;
    return nullptr;
}

// The live widget named `name` below `w`, shown or not.
BaseWidget* Named(BaseWidget* w, const char* name) {
    if (w == nullptr || w->Dead) return nullptr;
    if (std::strcmp(w->Name.GetText(), name) == 0) return w;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* found = Named(w->SubWidgets[i], name)) return found;
    return nullptr;
}

// The bar's title whose menu holds the line `line`.
BaseWidget* TitleOfLine(const char* line) {
    BaseWidget* bar = PenInterface::TopMenuPanel;
    for (int i = 0; bar != nullptr && i < bar->SubWidgets.NValues; ++i) {
        BaseWidget* title = bar->SubWidgets[i];
        if (dynamic_cast<TextWidget*>(title) != nullptr && Shown(title) && Named(title, line) != nullptr) return title;
    }
    return nullptr;
}

// Types `path` and Enter into the toolkit's dialog once it shows beside the program's window,
// through a connection of its own: the program's frame waits inside the dialog meanwhile.
class DialogTypist {
public:
    DialogTypist(const std::string& display, const std::string& path) {
        m_Thread = std::thread([this, display, path] {
            morv_test::ProgramDriver d;
            d.Dpy = XOpenDisplay(display.c_str());
            if (d.Dpy == nullptr) return;
            d.Win = GDK_WINDOW_XID(cLinuxMain_GetWindow()->window);
            if (d.Eventually([&] { return d.DialogShows(); }, 20, "the toolkit's dialog")) {
                // Keys typed reach the dialog once it is drawn and has listed its folder.
                if (d.Eventually([&] { return d.DialogReady(); }, 20, "the dialog focused and drawn")) {
                    // The toolkit reads "~" as the home that it took when it first looked.
                    d.TypePath(morv_test::ProgramDriver::FromHome(path, g_get_home_dir()));
                    m_Typed = d.Eventually([&] { return !d.DialogShows(); }, 10, "the dialog closed on the typed path");
                }
                // A dialog that did not take the path is closed, so that the program goes on.
                if (!m_Typed)
                    d.Retried(
                        [&] {
                            d.Key(XK_Escape, true);
                            d.Key(XK_Escape, false);
                        },
                        [&] { return !d.DialogShows(); }, 3, 5, "the dialog closed by Escape");
            }
            XCloseDisplay(d.Dpy);
        });
    }
    /// Waits for the thread; true when the dialog took the path and closed.
    bool Typed() {
        if (m_Thread.joinable()) m_Thread.join();
        return m_Typed;
    }
    ~DialogTypist() { Typed(); }

private:
    std::atomic<bool> m_Typed{false};
    std::thread m_Thread;
};

class HotkeyEndToEnd : public ProgramWindowFixture {
protected:
    HotkeyEndToEnd() : ProgramWindowFixture("morv_hotkey") {}
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Fired().clear();
    }
    // Presses and releases the key on the X server, with Ctrl held over frames when asked: the
    // program reads the held modifiers once a frame.
    void Type(KeySym key, bool ctrl) {
        Display* dpy = inprocess::Dpy();
        const KeyCode code = XKeysymToKeycode(dpy, key), control = XKeysymToKeycode(dpy, XK_Control_L);
        if (ctrl) Send(control, true);
        Send(code, true);
        Send(code, false);
        if (ctrl) Send(control, false);
    }
    // A click on the widget, a few pixels in from its left edge.
    static void Click(const BaseWidget& w) { ProgramClick(int(w.ScreenX) + 6, int(w.ScreenY + w.Height / 2)); }
    // The drop-down menu of the bar's title whose menu holds the line `line`; null when none.
    static TextMenu* MenuOfLine(const char* line) {
        BaseWidget* title = TitleOfLine(line);
        for (int i = 0; title != nullptr && i < title->SubWidgets.NValues; ++i)
            if (auto* menu = dynamic_cast<TextMenu*>(title->SubWidgets[i])) return menu;
        return nullptr;
    }
    // The Edit menu's line run with `path` typed into the dialog it opens.
    ::testing::AssertionResult RunWithTypedPath(const char* line, const std::string& path) {
        BaseWidget* title = TitleOfLine(line);
        TextMenu* menu = MenuOfLine(line);
        if (menu == nullptr) return ::testing::AssertionFailure() << "no menu holds " << line;
        const std::string what = std::string("the menu that holds ") + line;
        const auto open = [menu] { return menu->Holder->Visible; };
        // A line run from a menu leaves the bar active: the pointer resting on a title then opens
        // its menu, and a click would close it again.
        if (TextMenu::TopMenuActive) {
            inprocess::PointerTo(int(title->ScreenX + 6), int(title->ScreenY + title->Height / 2));
            inprocess::FramesUntil(open, testsupport::kEffectWaitMs, what + " under the pointer");
        } else if (!open()) {
            inprocess::InputUntil([&] { Click(*title); }, open, what);
        }
        BaseWidget* entry = Named(title, line);
        if (!menu->Holder->Visible || !Shown(entry))
            return ::testing::AssertionFailure() << "the menu did not open on " << line;
        DialogTypist typist(display.Name(), path);
        Click(*entry);
        if (!typist.Typed()) return ::testing::AssertionFailure() << line << " showed no dialog that took the path";
        // Away from the menu, which then closes.
        inprocess::PointerTo(400, 400);
        // The line's command may have rebuilt the interface, its menus with it.
        const auto closed = [line] {
            const TextMenu* m = MenuOfLine(line);
            return m == nullptr || !m->Holder->Visible;
        };
        if (!inprocess::FramesUntil(closed, testsupport::kEffectWaitMs, std::string("the menu closed after ") + line))
            return ::testing::AssertionFailure() << "the menu stayed open after " << line;
        return ::testing::AssertionSuccess();
    }
    // Frames until `n` presses reached the carriers.
    static bool FiredTimes(size_t n) {
        return inprocess::FramesUntil([n] { return Fired().size() >= n; }, testsupport::kEffectWaitMs,
                                      std::to_string(n) + " presses of the carriers");
    }
    // The pointer brought onto the widget and the widget under it for the program.
    static bool PointAt(const BaseWidget& w) {
        inprocess::PointerTo(int(w.ScreenX + w.Width / 2), int(w.ScreenY + w.Height / 2));
        return inprocess::FramesUntil([&w] { return w.MouseOver; }, testsupport::kEffectWaitMs,
                                      "the pointer over the control");
    }
    void Send(KeyCode code, bool press) {
        XTestFakeKeyEvent(inprocess::Dpy(), code, press ? True : False, CurrentTime);
        XSync(inprocess::Dpy(), False);
        ProgramFrames(2);
    }
};

TEST_F(HotkeyEndToEnd, TwoCarriersOfOneCommandTakeTurnsLaterFirst) {
    BaseWidget* root = PenInterface::Root;
    ASSERT_NE(root, nullptr) << "the interface is built on the first frame";
    // Two hidden widgets of one command, as a command that sits in two closed menus.
    bool (*const presses[2])() = {&FirstCarrier, &SecondCarrier};
    for (auto press : presses) {
        auto* w = new BaseWidget;
        w->Name.Assign("$TEST_TWICE");
        w->Visible = false;
        w->AddCallback(EV_LBUTTONDOWN, new wpcallback<PenInterface>(PenInterface::instance(), press), true);
        root->AddSubWidget(w);
    }
    AppOpt.AddHotKey("TEST_TWICE", 'K', false, true, false, false, true);
    RefreshHotkeysAssignment(root);

    for (size_t n = 1; n <= 3; ++n) {
        Type(XK_k, true);
        FiredTimes(n);
    }
    EXPECT_EQ(Fired(), (std::vector<int>{2, 1, 2}));
    // The keys are taken in order: once a Ctrl+K after it has fired, K without Ctrl has been taken.
    Type(XK_k, false);
    Type(XK_k, true);
    FiredTimes(4);
    EXPECT_EQ(Fired(), (std::vector<int>{2, 1, 2, 1})) << "K without Ctrl is another combination";
    EXPECT_EQ(AppOpt.GetHotKey("TEST_TWICE")->UseCount, 4);
}

TEST_F(HotkeyEndToEnd, EndThenCtrlKGivesAToolsetControlItsKeyWhichASavedAndLoadedFileKeeps) {
    BaseWidget* control = CommandControl(PenInterface::Toolset);
    ASSERT_NE(control, nullptr) << "no control with a command in the toolset row";
    const std::string command = std::string(control->Name.GetText()).substr(1);
    // The last Ctrl+K runs the control's command. A switch it toggles (the pen's smooth stroke)
    // goes back at the end, as a new process has it, so later starts in this process stroke as
    // the first did.
    auto* text = dynamic_cast<TextWidget*>(control);
    bool noSwitch = false;
    const Restored<bool> keptSwitch(text != nullptr && text->CheckTarget != nullptr ? *text->CheckTarget : noSwitch);
    ASSERT_EQ(AppOpt.GetHotKey('K', false, true, false), nullptr) << "Ctrl+K is free at start";
    ASSERT_TRUE(PointAt(*control));
    Type(XK_End, false);
    inprocess::FramesUntil([&] { return std::string(hk_id) == command; }, testsupport::kEffectWaitMs,
                           "the prompt for the control's key");
    EXPECT_EQ(std::string(hk_id), command) << "End over the control prompts for its command";
    Type(XK_k, true);

    const auto hasCtrlK = [&](const BaseWidget* w) {
        const OneHotKey* key = AppOpt.GetHotKey(command.c_str());
        return key != nullptr && key->Code == 'K' && key->Ctrl && !key->Shift && !key->Alt && w != nullptr &&
               w->Hotkey == unsigned('K') && w->HotkeyCtrl;
    };
    inprocess::FramesUntil([&] { return hasCtrlK(control); }, testsupport::kEffectWaitMs, "Ctrl+K on the control");
    EXPECT_TRUE(hasCtrlK(control));
    const std::string options = morv_test::ReadTextFile(scratch / "user/Options_Hotkeys.xml");
    EXPECT_NE(options.find(command), std::string::npos) << options;
    ASSERT_TRUE(PointAt(*control));
    inprocess::FramesUntil(
        [] { return std::string(Widgets::CurrentHint.GetText()).find("CTRL+K") != std::string::npos; },
        testsupport::kEffectWaitMs, "the control's hint with its key");
    EXPECT_NE(std::string(Widgets::CurrentHint.GetText()).find("CTRL+K"), std::string::npos)
        << Widgets::CurrentHint.GetText();

    const std::string file = scratch / "mine.hotkeys";
    ASSERT_TRUE(RunWithTypedPath("$SaveHotkeys", file));
    EXPECT_NE(morv_test::ReadTextFile(file).find(command), std::string::npos);

    // Backspace over the control takes the key away; the file brings it back.
    ASSERT_TRUE(PointAt(*control));
    Type(XK_BackSpace, false);
    inprocess::FramesUntil([&] { return AppOpt.GetHotKey(command.c_str()) == nullptr; }, testsupport::kEffectWaitMs,
                           "the control's key taken away");
    ASSERT_EQ(AppOpt.GetHotKey(command.c_str()), nullptr);
    ASSERT_TRUE(RunWithTypedPath("$LoadHotkeys", file));
    // The interface is rebuilt with the keys loaded.
    const auto rebuilt = [&] { return Named(PenInterface::Toolset, ("$" + command).c_str()); };
    inprocess::FramesUntil([&] { return hasCtrlK(rebuilt()); }, testsupport::kEffectWaitMs,
                           "the rebuilt control with Ctrl+K");
    EXPECT_TRUE(hasCtrlK(rebuilt()));
    const OneHotKey* key = AppOpt.GetHotKey(command.c_str());
    ASSERT_NE(key, nullptr);
    const int used = key->UseCount;
    inprocess::PointerTo(400, 400);
    Type(XK_k, true);
    inprocess::FramesUntil([&] { return AppOpt.GetHotKey(command.c_str())->UseCount > used; },
                           testsupport::kEffectWaitMs, "the command run by Ctrl+K");
    EXPECT_EQ(AppOpt.GetHotKey(command.c_str())->UseCount, used + 1) << "Ctrl+K reaches the command";
}

} // namespace
