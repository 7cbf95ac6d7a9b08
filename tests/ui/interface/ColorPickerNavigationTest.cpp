// The navigation system's hold on the main picker's picture: it counts as under the pointer only
// while the picture is shown, a navigation drag that starts on it pans the picture with the
// pointer instead of the camera, and a zoom drag zooms it down to its fitted view at most.
#include "InterfaceFixture.h"

#include "framework/core/KeyCodes.h"
#include "framework/images/cImage.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/cFreeViewer.h"
#include "ui/interface/ColorPickMapping.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ImNavyAcceptor.h"
#include "ui/options/NaviHooks.h"
#include "ui/options/NaviSystem.h"
#include "ui/tools/InterfaceState.h"

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;
using N = ImNavyAcceptor;

std::set<int>& Held() {
    static std::set<int> held;
    return held;
}
comms::cVec2& Cursor() {
    static comms::cVec2 cursor;
    return cursor;
}

class PickerNavigation : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        saved = CPick;
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::Root);
        window = new BaseWidget;
        UI::Root->AddSubWidget(window);
        UI::ColorPicker = window;
        area = new BaseWidget;
        window->AddSubWidget(area);
        // A 200 x 200 area at (300, 200); the 100 x 50 picture fills its width above the image row.
        area->ScreenX = 300;
        area->ScreenY = 200;
        area->Width = area->Height = 200;
        CPick.PickerType = 4;
        CPick.PickTexture = 3;
        ASSERT_TRUE(CPick.PickImage.Create(comms::cFormat::Rgba8, 100, 50, 1, 1));
        Draw();
        // The view the navigation works in, the keys and the pointer it reads.
        dock.ScreenX = dock.ScreenY = 0;
        dock.Width = 1000;
        dock.Height = 800;
        DockSpace::EmptyDock = &dock;
        PenInterfaceFrameState::LeftToolsetWidth = 0;
        KeyStateHooks::IsDown = [](int code) { return Held().count(code) > 0; };
        CursorHooks::GetMousePosition = [] { return Cursor(); };
        comms::cRender::s_Viewer = &viewer;
        navi.Events.reset_class(&navi.Events);
        navi.ActiveEvent = -1;
        PrevLB = PrevRB = PrevMB = 0;
    }
    void TearDown() override {
        navi.Events.reset_class(&navi.Events);
        navi.ActiveEvent = -1;
        KeyStateHooks::IsDown = nullptr;
        CursorHooks::GetMousePosition = nullptr;
        comms::cRender::s_Viewer = nullptr;
        N::ImScale = 1;
        N::imDx = N::imDy = 0;
        N::imW = N::imH = N::WW = N::WH = 128;
        UI::ColorPicker = nullptr;
        CPick = saved;
        InterfaceFixture::TearDown();
    }
    void Draw() {
        area->PushCurrentWidget();
        UI::instance()->DrawPickColor(reinterpret_cast<long long>(&CPick));
        BaseWidget::PopCurrentWidget();
    }
    PickImagePlacement Placement() const {
        const float rect[4] = {area->ScreenX, area->ScreenY, area->Width, area->Height};
        return PlacePickImage(rect, 100, 50);
    }
    void Bind(const char* keys, int action) {
        auto* e = new NaviEvent;
        e->Combination.Assign(keys);
        e->ActionType = action;
        navi.Events.Add(e);
    }
    void Pass(float x, float y, const std::vector<int>& vks) {
        Cursor() = comms::cVec2(x, y);
        Held().clear();
        for (int vk : vks) Held().insert(GetCodeByVK(vk));
        navi.Process(0);
    }
    // Hover at (x, y), press the keys, drag by (dx, dy) and let go.
    void Drag(float x, float y, const std::vector<int>& vks, float dx, float dy) {
        Pass(x, y, {});
        Pass(x, y, vks);
        Pass(x + dx, y + dy, vks);
        Pass(x + dx, y + dy, {});
    }

    ColorPickStruct saved;
    BaseWidget* window = nullptr;
    BaseWidget* area = nullptr;
    DockSpace dock;
    comms::cFreeViewer viewer;
    NaviSystem& navi = AppOptions::Navi;
};

TEST_F(PickerNavigation, OnlyTheShownPictureCountsAsThePicker) {
    ASSERT_NE(NaviPassHooks::IsInColorPicker, nullptr);
    struct Case {
        int x, y;
        bool in;
    } cases[] = {{300, 200, true}, {500, 380, true}, {400, 300, true},
                 {299, 300, false}, {501, 300, false}, {400, 381, false} /* the image row */};
    for (const Case& c : cases)
        EXPECT_EQ(NaviPassHooks::IsInColorPicker(c.x, c.y), c.in) << c.x << ", " << c.y;

    window->Visible = false;
    EXPECT_FALSE(NaviPassHooks::IsInColorPicker(400, 300)) << "a hidden picker window";
    window->Visible = true;
    CPick.PickerType = 1;
    Draw();
    EXPECT_FALSE(NaviPassHooks::IsInColorPicker(400, 300)) << "another shape shown";
    CPick.PickerType = 4;
    CPick.PickImage = comms::cImage();
    Draw();
    EXPECT_FALSE(NaviPassHooks::IsInColorPicker(400, 300)) << "no picture";
    UI::ColorPicker = nullptr;
    EXPECT_FALSE(NaviPassHooks::IsInColorPicker(400, 300)) << "no picker window";
}

TEST_F(PickerNavigation, ADragStartedOnThePicturePansItWithThePointerNotTheCamera) {
    Bind("MMB", 0);
    N::ImScale = 2;
    Draw();
    const PickImagePlacement before = Placement();
    const comms::cVec3 eye = viewer.Pos;
    Drag(400, 300, {4}, 12, 8);
    const PickImagePlacement after = Placement();
    EXPECT_NEAR(after.left - before.left, 12, 1e-3);
    EXPECT_NEAR(after.top - before.top, 8, 1e-3);
    EXPECT_EQ(viewer.Pos.x, eye.x);
    EXPECT_EQ(viewer.Pos.y, eye.y);
    EXPECT_EQ(viewer.Pos.z, eye.z);
    // Started beside the picture, the same drag leaves the picture where it is.
    Drag(250, 300, {4}, 12, 8);
    EXPECT_NEAR(Placement().left, after.left, 1e-3);
    EXPECT_NEAR(Placement().top, after.top, 1e-3);
}

TEST_F(PickerNavigation, AZoomDragOnThePictureZoomsItDownToItsPixelSizeAtMost) {
    struct Case {
        const char* what;
        const char* keys;
        std::vector<int> held;
        float dx, startScale, startDx, scale, panX;
    } cases[] = {
        {"Ctrl and the right button zoom in", "CTRL+RMB", {17, 2}, 25, 1, 0, std::exp(0.5f), 0},
        {"the right button alone does not zoom", "RMB", {2}, 25, 1, 0, 1, 0},
        {"the middle button zooms", "MMB", {4}, 25, 1, 0, std::exp(0.5f), 0},
        // Smaller than the view, the picture stops at one screen pixel per picture pixel, centred.
        {"zooming out stops at the pixel size", "MMB", {4}, -100, 2, 10, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        navi.Events.reset_class(&navi.Events);
        navi.ActiveEvent = -1;
        Bind(c.keys, 4);
        N::ImScale = c.startScale;
        N::imDx = c.startDx;
        Drag(400, 300, c.held, c.dx, 0);
        EXPECT_NEAR(N::ImScale, c.scale, 1e-4);
        EXPECT_NEAR(N::imDx, c.panX, 1e-4);
    }
}

} // namespace
