// A clean tool framework for each test: an empty registry, no hooks, an empty selection outline,
// a scripted cursor, clock and held keys, and tools that record what they were asked.
#pragma once

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SelectionDraw.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace ttest {

struct Input {
    static inline float X = 0, Y = 0;  // pointer, window pixels
    static inline int Clock = 100000;
    static inline std::set<int> HeldVK;
};

// A tool with a chosen priority that logs the operations it is asked for.
class LogTool : public BasicTool {
public:
    explicit LogTool(float priority = 100000, bool inPanel = true, int category = 0)
        : Priority(priority), InPanel(inPanel), Category(category) {}
    float GetPriory() override { return Priority; }
    bool CheckIfInToolPanel() override { return InPanel; }
    int GetMenuCategory() override { return Category; }
    bool IsActive() override { return Active; }
    void Activate() override {
        Active = true;
        Log.push_back("Activate");
    }
    void DeActivate() override {
        Active = false;
        Log.push_back("DeActivate");
    }
    void OnRectSelectionEnd(Rct rect) override {
        Handed.push_back(rect);
        HandedPoints = PenSelectionState::SelPoints.NValues;
    }
    bool IgnoreRectSelection() override { return Ignore; }

    float Priority;
    bool InPanel;
    int Category;
    bool Active = false;
    bool Ignore = false;
    std::vector<std::string> Log;
    std::vector<Rct> Handed;
    int HandedPoints = -1;
};

inline void ResetTools() {
    BasicTool::Tools.Clear();
    BasicTool::CurrentPage = 0;
    BasicTool::splAddMode = true;
    BasicTool::splEditMode = BasicTool::splTrnMode = false;
    BasicTool::splTrnSelModeIndex = BasicTool::splTrnCurModeIndex = BasicTool::SelCurvePoint = -1;
    ToolRegistryHooks::StoreToolPreset = ToolRegistryHooks::ActivateToolPreset = nullptr;
    ToolRegistryHooks::Root = ToolRegistryHooks::ToolPanel = ToolRegistryHooks::Toolset = nullptr;
    ToolRegistryHooks::DestroyToolParam = nullptr;
    ToolRegistryHooks::ServePickAcceptor = nullptr;
    ToolRegistryHooks::SceneMeshBox = nullptr;
    ToolSelectionHooks::PickPoint = nullptr;
    ToolSelectionHooks::WorldToScreenSpace = ToolSelectionHooks::WorldToScreenSpaceZ = nullptr;
    ToolSelectionHooks::SelCurveUndoDrop = nullptr;
    ToolSelectionHooks::ApplySpline = nullptr;
    ToolDrawHooks::Line = nullptr;
    ToolDrawHooks::Circle = nullptr;
    using S = PenSelectionState;
    S::SelectionMode = 0;
    S::SelPoints.Clear();
    S::HaveRectSelection = false;
    S::RectSelection = Rct{0, 0, 0, 0};
    S::RadiusX = S::RadiusY = 0;
    S::BSpilnes = false;
    S::PenOpType = 0;
    S::ShiftConstraintMode = 0;
    Input::X = Input::Y = 0;
    Input::Clock = 100000;
    Input::HeldVK.clear();
    Widgets::lPressed = Widgets::rPressed = false;
    Widgets::MouseX = Widgets::MouseY = 0;
    Widgets::lastKey = 0;
    CursorHooks::GetMousePosition = [] { return comms::cVec2(Input::X, Input::Y); };
    WidgetInputHooks::ClockMs = [] { return Input::Clock; };
    WidgetInputHooks::IsDoubleClick = [] { return false; };
    KeyStateHooks::IsDown = [](int code) { return Input::HeldVK.count(GetVKByCode(code)) > 0; };
    ToolDrawHooks::Line = [](const comms::cVec2&, const comms::cVec2&, unsigned) {};
    ToolDrawHooks::Circle = [](const comms::cVec2&, float, int, unsigned, unsigned) {};
}

class ToolTest : public ::testing::Test {
protected:
    void SetUp() override { ResetTools(); }
    void TearDown() override { ResetTools(); }
};

// Moves the pointer: the cursor and the widget pointer fields agree (the cursor's y is counted
// from the bottom of a viewport of height 0, so it is the negated window y).
inline void PointAt(float x, float y) {
    Input::X = x;
    Input::Y = y;
    Widgets::MouseX = int(x);
    Widgets::MouseY = int(-y);
}

} // namespace ttest
