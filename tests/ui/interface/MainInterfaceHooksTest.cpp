// The hooks the main interface installs for the layers below it: the navigation drag that keeps
// a left release, the removal of the tool parameter windows, the empty camera row builder, and
// what the 3D mouse does in the main window.
#include "InterfaceFixture.h"

#include "framework/core/cMat4.h"
#include "framework/platform/Mouse3D.h"
#include "framework/render/cFreeViewer.h"
#include "ui/interface/NavigationState.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/WidgetHooks.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;
using A = AppOptions;

// The hooks are called as the lower layers call them, through their static pointers, and judged by
// what happens to a small widget tree built by hand.
class MainInterfaceHooks : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // A bare widget takes the place of the full interface, so the tests know each child under
        // it. It is made active so that window messages can reach it.
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
    }
    void TearDown() override {
        // These globals may point at a test's local viewers or at widgets of its tree, so they are
        // cleared before the base fixture takes the rest down.
        CurNavyMode = 0;
        UI::QuickPanel = nullptr;
        comms::cRender::s_Viewer = nullptr;
        WidgetInputHooks::PointerPosition = nullptr;
        InterfaceFixture::TearDown();
    }
    static BaseWidget* RootChild(const char* name) {
        auto* w = new BaseWidget;
        w->Name.Assign(name);
        UI::Root->AddSubWidget(w);
        return w;
    }
};

TEST_F(MainInterfaceHooks, ALeftReleaseBelongsToTheNavigationDragWhileOneIsUnderWay) {
    ASSERT_NE(WidgetInterfaceHooks::CurNavyMode, nullptr);
    // A fixed pointer position keeps the outcome independent of the real mouse.
    WidgetInputHooks::PointerPosition = [] { return comms::cVec2(5, 5); };
    tagMSG release;
    release.message = EV_LBUTTONUP;
    CurNavyMode = 2;  // a move drag of the navigation bar
    EXPECT_TRUE(Widgets::ProcessWindowsMessages(&release));
    // The same message with no drag under way is left unhandled, so the first result came from the
    // drag and not from a widget under the pointer.
    CurNavyMode = 0;
    EXPECT_FALSE(Widgets::ProcessWindowsMessages(&release));
}

TEST_F(MainInterfaceHooks, LeavingAToolRemovesOnlyTheParameterWindowsOfThePages) {
    ASSERT_NE(ToolRegistryHooks::DestroyToolParam, nullptr);
    // A window goes when its name is TOOL_PARAM with a digit from 0 to 5, alone or followed by
    // _SINGLE. The digit 6, a missing digit and any other ending keep it.
    struct Case {
        const char* name;
        bool removed;
    } cases[] = {{"TOOL_PARAM0", true},  {"TOOL_PARAM5", true},          {"TOOL_PARAM3_SINGLE", true},
                 {"TOOL_PARAM6", false}, {"TOOL_PARAM1x", false},        {"TOOL_PARAM", false},
                 {"Presets", false},     {"TOOL_PARAM6_SINGLE", false}};
    std::vector<BaseWidget*> children;
    for (const Case& c : cases) children.push_back(RootChild(c.name));
    ToolRegistryHooks::DestroyToolParam();
    // The children can still be read after the call because removal marks them dead and hides
    // them; it does not free them on the spot.
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->Dead, cases[i].removed) << cases[i].name;
        EXPECT_EQ(children[i]->Visible, !cases[i].removed) << cases[i].name;
    }
}

TEST_F(MainInterfaceHooks, TheParameterWindowOfAToolGoesWithItsDockShell) {
    struct Params : BaseClass {
        float Value = 1;
    } params;
    // The page number becomes part of the window's name, so page 2 gives the TOOL_PARAM2 looked
    // for below.
    BasicTool::CurrentPage = 2;
    BaseWidget* window = UI::instance()->AddToolClassPanel("Params", &params);
    ASSERT_NE(window, nullptr);
    // The window hangs in a shell and not directly under the root, so a removal that looked at the
    // root's own children alone would miss it.
    BaseWidget* shell = window->GetParentWidget();
    ASSERT_NE(shell, nullptr);
    ToolRegistryHooks::DestroyToolParam();
    EXPECT_TRUE(window->Dead);
    EXPECT_EQ(UI::Root->Find("TOOL_PARAM2", true), nullptr);
    BasicTool::CurrentPage = 0;
}

TEST_F(MainInterfaceHooks, TheCameraRowBuilderAddsNothing) {
    ASSERT_NE(ToolRegistryHooks::AddToolsetCameraParams, nullptr);
    UI::Toolset = new FrameWidget;
    UI::Root->AddSubWidget(UI::Toolset);
    // One blank of width 4 gives the toolset a known content. After the hook the count must still
    // be 1 and the width still 4.
    UI::instance()->AddToolsetBlank(4);
    ToolRegistryHooks::AddToolsetCameraParams();
    EXPECT_EQ(UI::Toolset->SubWidgets.NValues, 1);
    EXPECT_EQ(UI::instance()->GetToolsetWidth(), 4);
}

// Notes the value of Widgets::lastKey at the moment of the callback, which is the one time the
// pressed key can be seen there.
struct KeyProbe {
    std::vector<int> Keys;
    bool OnKey() {
        Keys.push_back(Widgets::lastKey);
        return false;
    }
};

TEST_F(MainInterfaceHooks, EnteringParameterVariationPressesTheQuickPanelKey) {
    ASSERT_NE(Mouse3DHooks::EnterVariation, nullptr);
    Mouse3DHooks::EnterVariation();  // no quick panel: nothing
    KeyProbe probe;
    UI::QuickPanel = new BaseWidget;
    UI::Root->AddSubWidget(UI::QuickPanel);
    UI::QuickPanel->AddCallback(EV_KEYDOWN, new wpcallback<KeyProbe>(&probe, &KeyProbe::OnKey), true);
    // A value other than 192 shows that the hook puts the former key back. The probe must have
    // seen 192, and just once.
    Widgets::lastKey = 65;
    Mouse3DHooks::EnterVariation();
    EXPECT_EQ(probe.Keys, std::vector<int>{192});
    EXPECT_EQ(Widgets::lastKey, 65) << "the key is set for the call only";
}

// Two viewers from the same state: one moved by the 3D mouse, the other by the camera operations
// the motion must come to.
class Mouse3DNavigation : public MainInterfaceHooks {
protected:
    void SetUp() override {
        MainInterfaceHooks::SetUp();
        // Within the pan and zoom group (0.5, 3, 0.25) and the rotation group (2, 0.5, 4) the
        // modulators all differ, so a motion scaled by the wrong one of its group misses the
        // expected camera.
        A::MovementSensitivity = 2;
        A::ZoomModulator = 0.5f;
        A::PanRLModulator = 3;
        A::PanUDModulator = 0.25f;
        A::RotationSensitivity = 1.5f;
        A::TiltModulator = 2;
        A::SpinModulator = 0.5f;
        A::RollModulator = 4;
        A::RotateAroundYAxis = false;
        A::DisableRoll = false;
    }
    void TearDown() override {
        // These options are static and outlive the test, so the eight factors return to the
        // neutral 1.
        for (float* f : {&A::MovementSensitivity, &A::ZoomModulator, &A::PanRLModulator, &A::PanUDModulator,
                         &A::RotationSensitivity, &A::TiltModulator, &A::SpinModulator, &A::RollModulator})
            *f = 1;
        A::RotateAroundYAxis = true;
        MainInterfaceHooks::TearDown();
    }
    // Compares the whole camera state: centre, position, axes and distance. The position gets the
    // widest tolerance.
    static void ExpectSame(const comms::cFreeViewer& a, const comms::cFreeViewer& b, const std::string& what) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(a.Center[k], b.Center[k], 1e-4f) << what;
            EXPECT_NEAR(a.Pos[k], b.Pos[k], 1e-3f) << what;
            EXPECT_NEAR(a.Forward[k], b.Forward[k], 1e-5f) << what;
            EXPECT_NEAR(a.Up[k], b.Up[k], 1e-5f) << what;
        }
        EXPECT_NEAR(a.Distance, b.Distance, 1e-4f) << what;
    }
};

// The camera operations of the cap turned by (1, 2, 0.5) with amount 1 while the view turns about
// the Y axis.
std::function<void(comms::cFreeViewer&)> AboutY(float k, bool roll) {
    // Both values are captured by copy, because the returned function runs after AboutY has ended.
    return [k, roll](comms::cFreeViewer& v) {
        // The cap's turn times tilt 2, spin 0.5 and roll 4: (1 * 2, 2 * 0.5, 0.5 * 4) = (2, 1, 2),
        // whose length is 3.
        comms::cVec3 s(2, 1, 2);
        const float L = s.Length();
        s = s / L;
        // With k = 0.01 this is 0.01 * 3 * 1.5 * 64 = 2.88, shared out by the unit vector: 0.96
        // for the spin, 1.92 for the tilt and 1.92 for the roll.
        const float a = k * L * 1.5f * 64;
        // The spin changes sign when the camera's up vector points down.
        v.Tumble(comms::cVec2(v.Up.y <= 0 ? -s.y * a : s.y * a, -s.x * a));
        if (roll) v.Roll(comms::cVec2(-s.z * a, 0));
    };
}

TEST_F(Mouse3DNavigation, EachMotionComesToItsCameraOperation) {
    ASSERT_NE(Mouse3DHooks::Navigate, nullptr);
    ASSERT_NE(Mouse3DHooks::ResetCameras, nullptr);
    using comms::cVec2;
    using comms::cVec3;
    using comms::cVec4;
    struct Case {
        const char* what;
        bool ortho, aroundY, noRoll;
        cVec3 t;
        cVec4 r;
        std::function<void(comms::cFreeViewer&)> expected;
    };
    const float k = 0.01f;
    const Case cases[] = {
        {"ortho translation", true, false, false, cVec3(2, 4, 6), cVec4(0, 0, 0, 0),
         [](comms::cFreeViewer& v) {
             // Dolly gets 3 and Track gets (6, 1). The step k does not enter into the orthographic
             // case.
             v.Dolly(cVec2(6 * 0.5f * 2 * 0.5f, 0));
             v.Track(cVec2(2 * 0.5f * 2 * 3, 4 * 0.5f * 2 * 0.25f));
         }},
        {"perspective translation", false, false, false, cVec3(1, 2, 3), cVec4(0, 0, 0, 0),
         [k](comms::cFreeViewer& v) {
             // The three shifts are first combined into one world vector along the camera's own
             // axes. The modulators then scale its world x, y and z, not the camera's directions.
             const cVec3 d = v.Forward * 3.0f - v.Right * 1.0f - v.Up * 2.0f;
             // 2 * 0.01 * 512 = 10.24, with the movement sensitivity as the first factor.
             const float s = 2 * k * 512;
             comms::cMat4 m;
             m.Translation(cVec3(d.x * 3 * s, d.y * 0.25f * s, d.z * 0.5f * s));
             v.Transform(m);
         }},
        {"rotation about the view", false, false, false, cVec3(0, 0, 0), cVec4(0.5f, 1, 0, 0.8f),
         [k](comms::cFreeViewer& v) {
             // Tilt and spin are applied before the length is taken: (1, 0.5, 0) has length 1.118,
             // and the angle comes to 1.118 * 0.01 * 0.8 * 1.5 * 10 = 0.134. The fourth component
             // of the rotation, 0.8 here, is its amount; the last case sets it to 0 and so must
             // not move.
             cVec3 s(0.5f * 2, 1 * 0.5f, 0);
             const float L = s.Length();
             s = s / L;
             comms::cMat4 m;
             m.RotationAt(cVec3(0, 0, 0), cVec3(-s.x, -s.y, -s.z), L * k * 0.8f * 1.5f * 10);
             v.Transform(m);
         }},
        {"rotation about Y with roll", false, true, false, cVec3(0, 0, 0), cVec4(1, 2, 0.5f, 1), AboutY(k, true)},
        {"rotation about Y without roll", false, true, true, cVec3(0, 0, 0), cVec4(1, 2, 0.5f, 1), AboutY(k, false)},
        {"no motion", false, false, false, cVec3(0, 0, 0), cVec4(1, 1, 1, 0), [](comms::cFreeViewer&) {}},
    };
    for (const Case& c : cases) {
        A::RotateAroundYAxis = c.aroundY;
        A::DisableRoll = c.noRoll;
        comms::cFreeViewer moved, expected;
        // Both viewers go through the same steps, so a later difference can come only from the
        // motion.
        for (comms::cFreeViewer* v : {&moved, &expected}) {
            if (c.ortho) v->SetOrthoProj(comms::cFreeViewer::OrthoView::NegZ);
            v->Tumble(cVec2(30, 20));  // off the axes, so no component hides a wrong sign
            v->Update();
        }
        // The global now points at a local of this loop body, so it is set again on each pass and
        // cleared after the loop.
        comms::cRender::s_Viewer = &moved;
        Mouse3DHooks::Navigate(c.t, c.r, k);
        c.expected(expected);
        ExpectSame(moved, expected, c.what);
        // The second activation key resets the cameras: the viewer goes home.
        Mouse3DHooks::ResetCameras();
        // Going home from the moved state must give the same camera as the hook.
        expected.Home();
        ExpectSame(moved, expected, std::string(c.what) + ", then reset");
    }
    comms::cRender::s_Viewer = nullptr;
    Mouse3DHooks::Navigate(cVec3(1, 1, 1), cVec4(1, 1, 1, 1), k);  // no viewer: nothing
}

} // namespace
