// A clean widget system for each test: no roots, a fixed clock, a scripted pointer and held
// keys, and helpers that send pointer and key messages the way the input bridge does.
#pragma once

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include "framework/platform/cIO.h"
#include "tests/support/ProcessFolder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <set>
#include <vector>

namespace wtest {

struct Input {
    static inline float X = 0, Y = 0;
    static inline int Clock = 100000;
    static inline std::set<int> HeldVK;
    static inline bool DoubleClick = false;
};

// A widget that counts its deletions and records the events its callbacks saw.
class ProbeWidget : public BaseWidget {
public:
    ~ProbeWidget() override { Deleted++; }
    static inline int Deleted = 0;
};

// Callback targets with a recorded call log.
struct Recorder {
    std::vector<int> Calls;
    bool Answer(int id, int result) {
        Calls.push_back(id);
        return result != 0;
    }
    void Note(int id) { Calls.push_back(id); }
    bool DestroyCurrent(int id) {
        Calls.push_back(id);
        BaseWidget::CurrentWidget->Destroy();
        return false;
    }
};

inline void ResetWidgets() {
    for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++) delete Widgets::ActiveWidgets[i];
    Widgets::ActiveWidgets.Slots::Clear();
    BaseWidget::ImportantWidgets.Clear();
    BaseWidget::CurrentWidget = nullptr;
    BaseWidget::DroppedWidget = nullptr;
    LockWidgetsDestroy = HaveBadWidgets = BadWidgetsState = false;
    CloseSW_Globals();
    MoveStarted = false;
    ReszMask = 0;
    Widgets::lPressed = Widgets::rPressed = Widgets::mPressed = Widgets::DontKillLP = false;
    Widgets::lastWheel = 0;
    Widgets::MoveLimitations = {0, 0, 10000, 10000};
    Widgets::CurrentHint.Assign("");
    WidgetOptionsHooks::ShowHints = true;
    WidgetOptionsHooks::ShowBottomHints = false;
    WidgetOptionsHooks::GetPos = nullptr;
    WidgetOptionsHooks::SetPos = nullptr;
    WidgetOptionsHooks::AddWidget = nullptr;
    WidgetOptionsHooks::Write = nullptr;
    WidgetOptionsHooks::CommandHotkey = nullptr;
    WidgetOptionsHooks::NaviProcess = nullptr;
    WidgetToolHooks::OnKeyDown = nullptr;
    WidgetPaint::InitVP = {0, 0, 1000, 800};
    WidgetPaint::SetViewPort(WidgetPaint::InitVP);
    ProbeWidget::Deleted = 0;
    Input::X = Input::Y = 0;
    Input::HeldVK.clear();
    Input::DoubleClick = false;
    InitWinCodes();
    WidgetInputHooks::PointerPosition = [] { return comms::cVec2(Input::X, Input::Y); };
    WidgetInputHooks::ClockMs = [] { return Input::Clock; };
    // The frame's clock is read once per input pass; tests that call the hit list directly
    // see the same time a pass would have taken.
    Widgets::CurrentTime = Input::Clock;
    WidgetInputHooks::IsDoubleClick = [] { return Input::DoubleClick; };
    KeyStateHooks::IsDown = [](int code) { return Input::HeldVK.count(GetVKByCode(code)) != 0; };
}

// Runs in a scratch program and write folder, where the widget trace and saved files go.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string pattern = MakeTempFolder("morv-widgets-");
        ASSERT_FALSE(pattern.empty());
        folder = pattern;
        oldFolder = comms::cIO::GetDefaultSourceFolder().m_Str;
        comms::cIO::SetDefaultSourceFolder(folder.c_str());
        comms::cIO::SetDefaultSourceWriteFolder(folder.c_str());
        ResetWidgets();
    }
    void TearDown() override {
        ResetWidgets();
        comms::cIO::SetDefaultSourceWriteFolder(testsupport::ProcessFolder());
        comms::cIO::SetDefaultSourceFolder(oldFolder.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder, oldFolder;

    static BaseWidget* Box(float x, float y, float w, float h, BaseWidget* parent = nullptr) {
        BaseWidget* b = new ProbeWidget;
        b->X = x;
        b->Y = y;
        b->Width = w;
        b->Height = h;
        if (parent != nullptr) parent->AddSubWidget(b);
        else Widgets::AddActiveWidget(b);
        return b;
    }
    static bool Send(unsigned message, float x, float y, unsigned param = 0) {
        Input::X = x;
        Input::Y = y;
        tagMSG msg;
        msg.message = message;
        msg.param = param;
        return Widgets::ProcessWindowsMessages(&msg);
    }
    // Lays every root out as the drawing pass does.
    static void Layout() {
        for (int i = 0; i < Widgets::ActiveWidgets.NValues; i++) {
            BaseWidget* r = Widgets::ActiveWidgets[i];
            r->ScreenX = r->X + r->MarginLeft;
            r->ScreenY = r->Y + r->MarginTop;
            r->_setup_positions();
        }
    }
    static WBaseCallback* Rec(Recorder& r, int id, int result) {
        return new wpcallback<Recorder>(&r, &Recorder::Answer, id, result);
    }
};

} // namespace wtest
