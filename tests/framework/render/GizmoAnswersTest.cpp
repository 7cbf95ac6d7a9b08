// What the three gizmos answer their callers, hovered and dragged apart, and which middle presses
// they take: only those over their handles, so middle-button navigation elsewhere keeps working.
#include "framework/render/cMoveTool.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cScaleTool.h"

#include "GizmoFixture.h"

#include <vector>

using namespace comms;

namespace {

struct Bound {
    cVec3 pos = cVec3::Zero;
    cVec3 scale = cVec3(1, 2, 3);
    cAngles angles = cAngles::Zero;
};

// Per gizmo: how it is made over the bound values and a world point on one of its handles.
template <class Gizmo>
struct Subject;

template <>
struct Subject<cMoveTool> {
    static cMoveTool* Make(Bound& b) { return new cMoveTool(&b.pos); }
    static cVec3 Handle(const cMoveTool& g) { return g.Axes[0].start + g.Axes[0].direction * (0.5f * g.Axes[0].length); }
};

template <>
struct Subject<cRotateTool> {
    static cRotateTool* Make(Bound& b) { return new cRotateTool(&b.angles, &b.pos, cSpace::Parent); }
    // The outer ring, in the view plane through the centre.
    static cVec3 Handle(const cRotateTool& g) { return g.Center + cVec3::AxisX * g.Radius; }
};

template <>
struct Subject<cScaleTool> {
    static cScaleTool* Make(Bound& b) { return new cScaleTool(&b.scale, &b.angles, &b.pos); }
    static cVec3 Handle(const cScaleTool& g) { return g.Handles[0]; }
};

// Records the presses that reach it from above, as the view navigation below the gizmos would.
class Navigation : public cWidget {
public:
    bool OnButtonDown(int code) override {
        presses.push_back(code);
        return false;
    }
    std::vector<int> presses;
};

// Holds the capture from a right press to its release, as a widget in the middle of a drag does.
class Grabber : public cWidget {
public:
    bool OnButtonDown(int code) override {
        if (code != cInput::RightButton) return false;
        cWidgets::SetCapture();
        return true;
    }
    bool OnButtonUp(int code) override {
        if (code != cInput::RightButton || !cWidgets::IsCaptured(this)) return false;
        cWidgets::ReleaseCapture();
        return true;
    }
};

template <class Gizmo>
class GizmoAnswers : public WidgetInputFixture {
protected:
    void SetUp() override {
        WidgetInputFixture::SetUp();
        viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 60, cRect(0, 0, 640, 480), 0.1f, 100);
        cRender::s_Viewer = &viewer;
        navigation = new Navigation;
        cWidgets::AddWidget(navigation, 0);
        gizmo = Subject<Gizmo>::Make(bound);
        cWidgets::AddWidget(gizmo, 1);
        ASSERT_TRUE(gizmo->CalcFrame());
        handle = ScreenOf(Subject<Gizmo>::Handle(*gizmo));
    }
    void TearDown() override {
        g_RepeatManipulator.Clear();
        WidgetInputFixture::TearDown();
    }
    cViewer viewer;
    Bound bound;
    Gizmo* gizmo = nullptr;
    Navigation* navigation = nullptr;
    cVec2 handle;
    const cVec2 away = cVec2(20, 20);
};

using Gizmos = ::testing::Types<cMoveTool, cRotateTool, cScaleTool>;
TYPED_TEST_SUITE(GizmoAnswers, Gizmos);

TYPED_TEST(GizmoAnswers, HoverIsHotButOnlyADragIsDragging) {
    auto* g = this->gizmo;
    this->MoveTo(this->away);
    cWidgets::HandleInputEvents();
    EXPECT_FALSE(g->IsHot(false));
    EXPECT_FALSE(g->IsHovered());
    EXPECT_FALSE(g->IsDragging());

    this->MoveTo(this->handle);
    cWidgets::HandleInputEvents();  // the next frame's hot test sees the mouse there
    EXPECT_TRUE(g->IsHovered());
    EXPECT_FALSE(g->IsDragging()) << "hovering is no drag";
    EXPECT_TRUE(g->IsHot(false));
    EXPECT_FALSE(g->IsHot(true)) << "covered by a widget above";

    this->Key(cInput::LeftButton, true);
    EXPECT_TRUE(g->IsDragging());
    EXPECT_TRUE(g->IsHot(false));
    EXPECT_FALSE(g->IsHovered()) << "during a drag no handle is merely hovered";
    this->MoveTo(this->away);
    cWidgets::HandleInputEvents();
    EXPECT_TRUE(g->IsDragging()) << "the drag goes on off the handles";

    this->Key(cInput::LeftButton, false);
    EXPECT_FALSE(g->IsDragging());
    EXPECT_FALSE(g->IsHot(false));
    EXPECT_TRUE(this->navigation->presses.empty()) << "the gizmo took its press";
}

TYPED_TEST(GizmoAnswers, MiddlePressContinuesTheLastDragOnlyOverTheGizmo) {
    auto* g = this->gizmo;
    this->MoveTo(this->handle);
    this->Key(cInput::LeftButton, true);
    const int mode = g->Mode;
    ASSERT_NE(mode, 0);
    this->Key(cInput::LeftButton, false);

    // Elsewhere the middle press is the view's.
    this->MoveTo(this->away);
    this->Key(cInput::MiddleButton, true);
    EXPECT_FALSE(g->IsDragging());
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(this->navigation->presses, std::vector<int>{cInput::MiddleButton});
    this->Key(cInput::MiddleButton, false);

    // Over a handle it re-enters the remembered drag.
    this->MoveTo(this->handle);
    this->Key(cInput::MiddleButton, true);
    EXPECT_TRUE(g->IsDragging());
    EXPECT_EQ(g->Mode, mode);
    EXPECT_EQ(this->navigation->presses.size(), 1u);
    this->Key(cInput::MiddleButton, false);
    EXPECT_FALSE(g->IsDragging());
}

TYPED_TEST(GizmoAnswers, NoDragStartsWhileAnotherWidgetHoldsTheCapture) {
    auto* g = this->gizmo;
    Grabber* grabber = new Grabber;
    cWidgets::AddWidget(grabber, 2);
    this->MoveTo(this->handle);
    this->Key(cInput::RightButton, true);
    ASSERT_TRUE(cWidgets::IsCaptured(grabber));
    this->Key(cInput::LeftButton, true);
    EXPECT_EQ(g->Mode, 0) << "a drag without the capture would never see its release";
    EXPECT_FALSE(g->IsDragging());
    EXPECT_EQ(this->navigation->presses, std::vector<int>{cInput::LeftButton});
    this->Key(cInput::LeftButton, false);
    this->Key(cInput::RightButton, false);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

} // namespace
