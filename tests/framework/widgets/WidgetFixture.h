// Fixtures of the toolkit tests: a skin that records every draw request, a top-level window
// laid out from fixed rectangles, a fake clock, and input queued through the widget manager.
#pragma once

#include "framework/platform/cInput.h"
#include "framework/platform/cTimer.h"
#include "framework/render/cWidgets.h"
#include "framework/widgets/cTheme.h"
#include "framework/widgets/cWnd.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>
#include <vector>

// Metrics of a plain test skin: instant tends, 10 px bars with 10 px arrows.
class RecordingSkin : public comms::cTheme {
public:
    RecordingSkin() {
        m_HotRate = m_VisibilityRate = m_EnabledRate = m_ActivityRate = 1e30f;
        m_ScrollBarSize = 10;
        m_ScrollArrowSize = 10;
        m_MinThumbSize = 0;
        m_ArrowScrollSpeed = 5;
        m_WheelScrollSpeed = 20;
        m_ScrollRepeatDelaySec = 0.5f;
        m_ScrollRepeatRateSec = 0.25f;
        m_SizingBorderSize = 4;
        m_SizingCornerSize = 12;
    }
    void Draw(const DrawArgs& args) const override { requests.push_back(args); }
    std::vector<int> Parts() const {
        std::vector<int> parts;
        for (const DrawArgs& a : requests) parts.push_back(a.Part);
        return parts;
    }
    mutable std::vector<DrawArgs> requests;
};

// A top-level window with fixed bounds and client rectangle and a settable activity.
class TestWnd : public comms::cWnd {
public:
    TestWnd(const comms::cTheme* skin, const comms::cRect& bounds, const comms::cRect& client) {
        m_Theme = skin;
        m_Bounds = bounds;
        m_ClientRect = client;
        m_Visible = m_Enabled = true;
        m_VisibleTend = m_EnabledTend = 1;
    }
    bool IsActive() override { return m_Parent ? cWnd::IsActive() : active; }
    void Activate() override { activated++; }
    void OnRender() override {
        CalcRects();
        CalcTends();
        cWnd::OnRender();
    }
    bool active = true;
    int activated = 0;
};

class WidgetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        s_Events.clear();
        comms::cWidgets::Hooks::GetEvent = [](comms::cWidgets::Hooks::Event* e) {
            if (s_Events.empty()) return false;
            *e = s_Events.front().first;
            comms::cInput_MousePos = s_Events.front().second;  // where the mouse was at the event
            s_Events.pop_front();
            return true;
        };
        comms::cTimer::SetClockSource([] { return s_Now; });
        comms::cTimer::Reset();
        comms::cTimer::Acquire();
        Mouse(0, 0);
    }
    void TearDown() override {
        comms::cWidgets::ReleaseCapture();
        comms::cWidgets::FreeAll();
        comms::cWidgets::Hooks::GetEvent = nullptr;
        comms::cTimer::SetClockSource(nullptr);
        comms::cTimer::Reset();
    }
    /// Moves the mouse now and for the events queued from here on.
    static void Mouse(float x, float y) { comms::cInput_MousePos = s_QueueMouse = comms::cVec2(x, y); }
    static void Key(int code, bool pressed) {
        comms::cWidgets::Hooks::Event e;
        e.Type = comms::cWidgets::Hooks::Event::Key;
        e.Code = code;
        e.Pressed = pressed;
        s_Events.emplace_back(e, s_QueueMouse);
    }
    static void Move(float x, float y) {
        s_QueueMouse = comms::cVec2(x, y);
        comms::cWidgets::Hooks::Event e;
        e.Type = comms::cWidgets::Hooks::Event::Move;
        s_Events.emplace_back(e, s_QueueMouse);
    }
    static void Click(float x, float y, int code = 93) {
        Mouse(x, y);
        Key(code, true);
        Key(code, false);
    }
    /// One frame of `dt` seconds: the clock, the input pass, then rendering every layer.
    static void Frame(double dt = 0.125) {
        s_Now += dt;
        comms::cTimer::Acquire();
        comms::cWidgets::HandleInputEvents();
        comms::cWidgets::Render(-1);
    }
    static inline double s_Now = 1000;
    static inline std::deque<std::pair<comms::cWidgets::Hooks::Event, comms::cVec2>> s_Events;
    static inline comms::cVec2 s_QueueMouse = comms::cVec2::Zero;
};
