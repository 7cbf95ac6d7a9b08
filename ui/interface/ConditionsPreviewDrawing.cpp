// The conditions preview's drawing: the arrow from the dependence combo box, and the capture of
// the view, taken again once the view has been still for a moment and coloured again only when
// something it shows changed.
#include "ui/interface/ConditionsPreview.h"

#include "framework/core/cMat4.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "paint/tools/thumbnail/FillThumbnail.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstring>

FillThumbnail PenInterface::CPreview;

namespace {

constexpr int kStillMs = 101;
constexpr unsigned kCrossColour = 0xFFFF0000u;

// Distance from (px, py) to the segment (x0, y0) - (x1, y1).
float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    const float dx = x1 - x0, dy = y1 - y0;
    const float length2 = dx * dx + dy * dy;
    float t = length2 > 0 ? ((px - x0) * dx + (py - y0) * dy) / length2 : 0;
    t = t < 0 ? 0 : t > 1 ? 1 : t;
    return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
}

// The arrow from the dependence combo box to the preview's nearer top corner; a press near it
// hides it for the rest of the run.
void DrawPointingArrow(bool& drawArrow, const Rct& r) {
    const bool right = (DependX + DependX1) / 2 > r.x + r.width / 2;
    const float x0 = static_cast<float>(right ? DependX : DependX1);
    const float y0 = static_cast<float>(PenInterface::MenuHeight);
    const float x1 = right ? r.x + r.width : r.x, y1 = r.y - 16;
    const unsigned colour = (AppOptions::InterfaceColor & 0x00FFFFFFu) | (AppOptions::InterfaceColor & 0x80000000u);
    DrawThickArrow(x0, y0, x1, y1, colour, colour, 4);
    const float mx = static_cast<float>(Widgets::MouseX), my = static_cast<float>(Widgets::MouseY);
    if (SegmentDistance(mx, my, x0, y0, x1, y1) >= 5) return;
    DrawThickLine(mx - 6, my - 6, mx + 6, my + 6, kCrossColour, kCrossColour, 3);
    DrawThickLine(mx - 6, my + 6, mx + 6, my - 6, kCrossColour, kCrossColour, 3);
    if (Widgets::lPressed) drawArrow = false;
}

} // namespace

bool PenInterface::DrawConditionsPreview() {
    static bool DrawL = true, NeedRemakeFP = true, First = true, Coloured = false;
    static int LastLocalChangeTime = 0, HS = 0;
    static Rct PrevPvRect1{0, 0, 0, 0};
    static comms::cMat4 PrevWVPTM1 = comms::cMat4::Identity;

    BaseWidget* P = BaseWidget::CurrentWidget;
    if (P == nullptr) return false;
    const Rct rect{P->ScreenX, P->ScreenY, P->Width - 1, P->Height - 1};
    if (DrawL) DrawPointingArrow(DrawL, rect);
    if (rect.height <= 4) return false;

    const comms::cMat4* wvp = IRS->GetWorldViewProjTM();
    const comms::cMat4 view = wvp != nullptr ? *wvp : comms::cMat4::Identity;
    const bool moved = std::memcmp(&view, &PrevWVPTM1, sizeof view) != 0;
    const bool resized = std::memcmp(&rect, &PrevPvRect1, sizeof rect) != 0;
    if (First || moved || resized) {
        NeedRemakeFP = true;
        LastLocalChangeTime = Widgets::CurrentTime;
    }
    PrevWVPTM1 = view;
    PrevPvRect1 = rect;
    if (!First && NeedRemakeFP && Widgets::CurrentTime - LastLocalChangeTime < kStillMs) return false;
    if (First || NeedRemakeFP) {
        NeedRemakeFP = First = Coloured = false;
        HS = 0;
        CPreview.CreateFromViewport(rect);
        KeepCapturedColours(CPreview);
    }

    const int s = ConditionsPreviewSum();
    if (s != HS || !Coloured) {
        HS = s;
        Coloured = true;
        RecolourConditionsPreview(CPreview);
    }
    const bool hovered = Widgets::MouseX >= rect.x && Widgets::MouseX <= rect.x + rect.width &&
                         Widgets::MouseY >= rect.y && Widgets::MouseY <= rect.y + rect.height;
    if (!hovered) CPreview.Render(static_cast<int>(rect.x), static_cast<int>(rect.y));
    return false;
}
