// The spline toolbar with its hover menu, the drawing of the spline outline and the hooks that
// connect both to the selection input.
#include "ui/tools/SelectionSpline.h"

#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/SelectionDraw.h"
#include "ui/tools/SelectionPoints.h"
#include "ui/tools/SplineHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstdio>

namespace {

using S = PenSelectionState;

// Filled in by CreateToolbar together with the bar. It stays null when the bar yields no panel,
// and then neither the menu lines nor the hover callback are set up.
FrameWidget* SplineMenu = nullptr;

// A menu line running a command on a left press.
FrameWidget* CommandLine(FrameWidget* menu, const char* id, const char* hint, void (*command)()) {
    FrameWidget* line = menu->AddLine(id, hint, true);
    // AddLine may give no line; null is then passed on to the caller, which is why FillMenu tests
    // the B-spline line before it touches CheckTarget.
    if (line != nullptr && command != nullptr) {
        // A callback runs only with an object: the line itself.
        line->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(line, command), true);
    }
    return line;
}

// The line keeps the address of the flag and not its value, so target has to outlive the menu. The
// callers here pass static members.
void CheckLine(FrameWidget* menu, const char* id, const char* hint, bool* target, int radioGroup) {
    FrameWidget* line = menu->AddLine(id, hint, true);
    if (line == nullptr) return;
    line->CheckTarget = target;
    line->RadioGroup = radioGroup;
}

void Separator(FrameWidget* menu) { menu->AddLine("", "", true); }

void FillMenu(FrameWidget* menu) {
    CommandLine(menu, "ApplySpl", "ApplySpline_HINT", ApplySpline);
    CommandLine(menu, "ClearSpl", "ClearSpline_HINT", ClearSplines);
    CommandLine(menu, "DetouchSpl", "DetouchSpline_HINT", DetouchSplines);
    Separator(menu);
    // The three pointer modes share radio group 123, which ties them together as alternatives; a
    // new mode that excludes these belongs in the same group.
    CheckLine(menu, "AddSplPoints", "AddSplPoints_HINT", &BasicTool::splAddMode, 123);
    CheckLine(menu, "EditSpline", "EditSpline_HINT", &BasicTool::splEditMode, 123);
    CheckLine(menu, "TransformSpline", "TransformSpline_HINT", &BasicTool::splTrnMode, 123);
    Separator(menu);
    FrameWidget* bspline = CommandLine(menu, "BSplines", "BSplines_HINT", SetBSplines);
    // This line has both a command and a check mark: SetBSplines runs on the press, while the mark
    // follows the flag. It gets no radio group, so it stands apart from the three modes above.
    if (bspline != nullptr) bspline->CheckTarget = &S::BSpilnes;
    Separator(menu);
    CommandLine(menu, "EditSplinePoints", "EditSplinePoints_HINT", EditSpl);
    CommandLine(menu, "ScaleSplPoints", "ScaleSplPoints_HINT", ScaleSpl);
    CommandLine(menu, "RotateSplPoints", "RotateSplPoints_HINT", RotateSpl);
    CommandLine(menu, "FlipSplX", "FlipSplX_HINT", FlipSplX);
    CommandLine(menu, "FlipSplY", "FlipSplY_HINT", FlipSplY);
    Separator(menu);
    CommandLine(menu, "SaveSpl", "SplSpline_HINT", SaveSpline);
    CommandLine(menu, "LoadSpl", "LoadSpline_HINT", LoadSpline);
}

// Builds the bar hidden, with its icon and its menu. Without a root widget nothing is made and
// SplineMenuTmb stays null, so the next SetupSMTmb call tries again.
void CreateToolbar() {
    BaseWidget* root = ToolRegistryHooks::Root != nullptr ? ToolRegistryHooks::Root() : nullptr;
    if (root == nullptr) return;
    FrameWidget* bar = new FrameWidget;
    bar->X = bar->Y = 0;
    bar->Width = bar->Height = 18;
    // One cached texture handle per theme, with -2 meaning not requested yet. Only the theme
    // active at creation is loaded, and a bar built again later reuses the handle.
    static int dark = -2, light = -2;
    int& texture = IsDark() ? dark : light;
    if (texture == -2) texture = WidgetPaint::GetTexture(IsDark() ? "textures/dark/property.tga" : "textures/light/property.tga");
    DrawTexRect* icon = new DrawTexRect(texture, 0, 1, 1);
    icon->X = 0;
    icon->Y = 2;
    icon->Width = icon->Height = 16;
    for (unsigned& c : icon->CornerColors) c = WidgetOptionsHooks::FontColor;
    bar->AddSubWidget(icon);
    root->AddSubWidget(bar);
    SplineMenuTmb = bar;
    BaseWidget::AddImportantWidget(&SplineMenuTmb);
    bar->Floating = true;
    bar->Visible = false;
    SplineMenu = bar->AssignPropPanel(true);
    if (SplineMenu != nullptr) {
        FillMenu(SplineMenu);
        // Hovering has no event of its own here: the check is tied to the bar's drawing, and
        // SplineMenu is bound as the argument ShowSMPan receives.
        bar->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(bar, &ShowSMPan, SplineMenu), false);
    }
}

// Matches the 5-pixel marker drawn from p.x - 2, with both ends included: a point at x = 100 is
// hit from 98 to 103. Change it together with the FillMarker calls for the points.
bool Inside(const OneSelPoint& p, float x, float y) { return x >= p.x - 2 && x <= p.x + 3 && y >= p.y - 2 && y <= p.y + 3; }

// Swaps the red and blue bytes and leaves alpha and green in place: 0xFFFF0000 becomes 0xFF0000FF,
// and 0xFF00FFFF becomes 0xFFFFFF00.
void FillMarker(float x, float y, unsigned colour) {
    // Packed colours here are 0xAARRGGBB; the painter takes the first component lowest.
    const unsigned abgr = (colour & 0xFF00FF00u) | ((colour >> 16) & 0xFFu) | ((colour & 0xFFu) << 16);
    WidgetPaint::FillRect(WidgetPaint::Rect{x, y, 5, 5}, abgr);
}

} // namespace

// Shows the bar to the upper right of the points, 30 right of the largest x and 40 above the
// smallest y. Points (100, 80) and (240, 150) put it at (270, 40). The bar is created on the first
// call, even when that call only hides it.
void SetupSMTmb(bool show) {
    if (SplineMenuTmb == nullptr) CreateToolbar();
    if (SplineMenuTmb == nullptr) return;
    SplineMenuTmb->Visible = show;
    if (!show) return;
    SplineMenuTmb->Pinned = true;
    // The start values double as limits: maxX never falls below 0, and minY keeps 10000 when there
    // are no points.
    int maxX = 0, minY = 10000;
    for (int i = 0; i < S::SelPoints.NValues; ++i) {
        const int x = static_cast<int>(S::SelPoints[i].x), y = static_cast<int>(S::SelPoints[i].y);
        if (x > maxX) maxX = x;
        if (y < minY) minY = y;
    }
    // An untouched minY of 10000 fails this test, so an empty spline hides the bar again although
    // show was true.
    if (minY <= 9999) {
        SplineMenuTmb->FloatX = static_cast<float>(maxX + 30);
        SplineMenuTmb->FloatY = static_cast<float>(minY - 40);
    } else {
        SplineMenuTmb->Visible = false;
    }
}

// Runs as the bar's draw callback, so CurrentWidget is expected to be the bar. The test for an
// invisible panel keeps later frames from opening the menu again while the pointer rests on the
// bar.
bool ShowSMPan(FrameWidget* panel) {
    BaseWidget* bar = BaseWidget::CurrentWidget;
    if (bar != nullptr && panel != nullptr && bar->MouseOver && !panel->Visible) bar->_tmp_PropRClick(panel);
    return false;
}

// Does more than draw: it also moves the dragged point, picks the gizmo part under the pointer and
// applies the gizmo's motion to the points. It therefore has to run once per frame while a spline
// is being edited.
void DrawSplineOutline(void (*transform)(comms::cVec2&), unsigned colour) {
    if (S::SelPoints.NValues > 0) S::HaveRectSelection = true;
    if (S::SelPoints.NValues == 0 && !S::HaveRectSelection) return;
    // Both early returns stand before the temporary cursor point is added, so they leave nothing
    // behind in SelPoints. A new return further down would have to take that point out first.
    if (_NAVY() && !_KEY(2) && !BasicTool::splTrnMode) return;
    const float mx = static_cast<float>(Widgets::MouseX), my = static_cast<float>(Widgets::MouseY);
    const bool held = _KEY(1);
    // The cursor joins the list as a temporary last point so that the curve previews the next
    // click. It is deleted again after the lines are drawn, before the markers and numbers, which
    // therefore show placed points only.
    if (BasicTool::splAddMode) S::SelPoints.Add(CursorSurfacePoint());
    if (BasicTool::splEditMode) {
        // The index may be stale after points were removed, hence the range check. Only position
        // and surface fields are copied below, so the dragged point keeps its other data, such as
        // LastPoint.
        if (held && BasicTool::SelCurvePoint >= 0 && BasicTool::SelCurvePoint < S::SelPoints.NValues) {
            OneSelPoint& dragged = S::SelPoints[BasicTool::SelCurvePoint];
            const OneSelPoint at = CursorSurfacePoint();
            dragged.x = at.x;
            dragged.y = at.y;
            dragged.sx = at.sx;
            dragged.sy = at.sy;
            dragged.sz = at.sz;
            dragged.OnSurface = at.OnSurface;
        } else if (!held) {
            BasicTool::SelCurvePoint = -1;
        }
    }
    if (S::SelPoints.NValues > 0) {
        // The hook reshapes this copy, so the control points in SelPoints stay as the user placed
        // them. Without the hook the copy is drawn as straight segments between the points.
        DynArray<OneSelPoint, 15> curve;
        for (int i = 0; i < S::SelPoints.NValues; ++i) curve.Add(S::SelPoints[i]);
        if (ToolSelectionHooks::SelPointsToSpline != nullptr) ToolSelectionHooks::SelPointsToSpline(curve);
        for (int i = 0; i + 1 < curve.NValues; ++i) {
            // LastPoint ends an outline, so no line leads from it to the next one. With five
            // points and the mark on index 2, the segments are 0-1, 1-2 and 3-4.
            if (curve[i].LastPoint) continue;
            trLine(transform, {curve[i].x, curve[i].y}, {curve[i + 1].x, curve[i + 1].y}, colour);
        }
        if (BasicTool::splAddMode) S::SelPoints.Del(S::SelPoints.NValues - 1, 1);
    }
    if (BasicTool::splEditMode && ToolSelectionHooks::FindSplineInsPoint != nullptr) {
        // A red marker at the cursor shows that a point could be inserted into the curve here; the
        // hook answers -1 when the curve is not near.
        comms::cVec2 at{mx - 2, my};
        if (ToolSelectionHooks::FindSplineInsPoint(at, 3) != -1) FillMarker(mx - 2, my - 2, 0xFFFF0000);
    }
    if (!BasicTool::splTrnMode) {
        for (int i = 0; i < S::SelPoints.NValues; ++i) {
            const OneSelPoint& p = S::SelPoints[i];
            FillMarker(p.x - 2, p.y - 2, Inside(p, mx, my) ? 0xFFFFFFFF : 0xFF00FFFF);
        }
    }
    if (ShowNumbersNearSpline) {
        for (int i = 0; i < S::SelPoints.NValues; ++i) {
            char label[16];
            // The numbers start at 1. The longest label, a hash sign with ten digits and the
            // terminator, takes 12 of the 16 bytes.
            std::snprintf(label, sizeof(label), "#%d", i + 1);
            WidgetPaint::DrawText(S::SelPoints[i].x, S::SelPoints[i].y, 0xFFFFFFFF, label);
        }
    }
    // The centre is refreshed only while no part is dragged, so it stays fixed as the pivot for
    // the whole drag even though the points move.
    if (BasicTool::splTrnMode && BasicTool::splTrnCurModeIndex == -1 && S::SelPoints.NValues > 0) {
        GetSplCenter(splGizmoCenter);
        BasicTool::splTrnSelModeIndex =
            SplineHooks::Draw2DHandler != nullptr
                ? SplineHooks::Draw2DHandler(static_cast<int>(splGizmoCenter[0]), static_cast<int>(splGizmoCenter[1]))
                : -1;
    }
    if (held && BasicTool::splTrnCurModeIndex != -1) {
        comms::cMat3 m = comms::cMat3::Identity;
        if (SplineHooks::GetTransform != nullptr) {
            m = SplineHooks::GetTransform(BasicTool::splTrnCurModeIndex, Widgets::PMouseX, Widgets::PMouseY, splGizmoCenter);
        }
        // Advancing the previous position makes the next frame's transform cover only the new
        // motion; otherwise the same movement would be applied to the points again.
        Widgets::PMouseX = Widgets::MouseX;
        Widgets::PMouseY = Widgets::MouseY;
        bool moved = false;
        // A transform equal to the identity within Epsilon is dropped, so holding the button
        // without moving leaves the points alone.
        for (int k = 0; k < 9; ++k) {
            if (std::fabs(m.m[k] - comms::cMat3::Identity.m[k]) > comms::cMath::Epsilon) moved = true;
        }
        if (moved) MoveSplinePoints(m);
    } else if (!held) {
        BasicTool::splTrnCurModeIndex = -1;
    }
}

// Connects the functions that the selection input calls. The members of SplineHooks are only read
// in this code and have to be set elsewhere.
void InstallSplineHooks() {
    ToolSelectionHooks::SelCurveUndoDrop = SelCurveUndo::Drop;
    ToolSelectionHooks::SetupSMTmb = SetupSMTmb;
    ToolSelectionHooks::ApplySpline = ApplySpline;
    ToolSelectionHooks::DrawSpline = DrawSplineOutline;
}
