// The picker's widget callbacks: type tabs, presses and drags in the picker area, the sliders,
// the mode toggle and the swatch. Every kind of picker maps a point of its 256 x 256 units to a
// change of hue, saturation or lightness, or picks the pixel of the pick image under the pointer.
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/NavigationState.h"
#include "ui/interface/ColorPickMapping.h"
#include "ui/interface/ColorSwatches.h"
#include "ui/interface/PenInterface.h"

#include "framework/core/cVec3.h"
#include "framework/platform/KeyState.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

ColorPickStruct* Pick(long long word) { return reinterpret_cast<ColorPickStruct*>(static_cast<std::intptr_t>(word)); }

// The colour of the pick image under the pointer, when the pointer is over the image as drawn
// in the picker area `widget`.
bool ImageColorAt(const ColorPickStruct& p, const BaseWidget& widget, comms::cVec4& out) {
    const int w = p.PickImage.GetWidth(), h = p.PickImage.GetHeight();
    const unsigned char* data = p.PickImage.GetPixels();
    if (p.PickTexture == -1 || w <= 0 || h <= 0 || data == nullptr) return false;
    const float area[4] = {widget.ScreenX, widget.ScreenY, widget.Width, widget.Height};
    const PickImagePlacement at = PlacePickImage(area, static_cast<float>(w), static_cast<float>(h));
    const float fx = (static_cast<float>(Widgets::MouseX) - at.left) / at.scale;
    const float fy = (static_cast<float>(Widgets::MouseY) - at.top) / at.scale;
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(w) && fy < static_cast<float>(h))) return false;
    // The image keeps its bottom row first.
    const int x = static_cast<int>(fx), y = h - 1 - static_cast<int>(fy);
    const unsigned char* px = data + (static_cast<std::size_t>(y) * w + x) * 4;
    out = comms::cVec4(px[2] / 255.0f, px[1] / 255.0f, px[0] / 255.0f, 1);
    return true;
}

// The colour of hue, saturation and lightness in the pen's layout and scale, opaque.
comms::cVec4 FromHsl(float hue, float saturation, float lightness) {
    const comms::cVec3 bgr = HsvToBgr(hue, saturation, lightness);
    return comms::cVec4(bgr.x, bgr.y, bgr.z, 1);
}

} // namespace

bool PenInterface::PickColor(long long pick, long long type) {
    ColorPickStruct* p = Pick(pick);
    p->PickerType = static_cast<int>(std::clamp(type, 0LL, 4LL));
    p->Sync();
    return true;
}

bool PenInterface::CheckPickColor(long long pick, long long type) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return false;
    const bool lit = w->MouseOver || Pick(pick)->PickerType == type;
    w->Color = lit ? AppOptions::HighlightColor : AppOptions::ButtonsColor;
    return false;
}

bool PenInterface::PickColorClick(long long pick) {
    // A press that belongs to a navigation drag under way, or one with the navigation modifier,
    // navigates instead of picking.
    if (CurNavyMode != 0 || _NAVY()) return false;
    ColorPickStruct* p = Pick(pick);
    BaseWidget* area = BaseWidget::CurrentWidget;
    if (area == nullptr) return false;
    const comms::cVec3 at = GetIntCoor(area, p);
    p->DragTarget = PickAreaAt(p->PickerType, at.x, at.y);
    PickColorMove(pick);
    return true;
}

bool PenInterface::PickColorMove(long long pick) {
    ColorPickStruct* p = Pick(pick);
    if (p->DragTarget == 0) return false;
    if (!Widgets::lPressed && !Widgets::rPressed) {
        p->DragTarget = 0;
        return false;
    }
    BaseWidget* area = BaseWidget::CurrentWidget;
    if (area == nullptr) return false;
    if (p->PickerType == 4) {
        comms::cVec4 c;
        if (!ImageColorAt(*p, *area, c)) return false;
        const int slot = Widgets::rPressed ? 1 : 0;
        const comms::cVec4* target = p->Targets[slot];
        c.w = target != nullptr ? target->w : 1;
        p->SetColor(slot, c);
        p->ReadSliders();
        return false;
    }
    const comms::cVec3 at = GetIntCoor(area, p);
    // Both buttons edit from the first colour; the right one writes the second.
    PickHsv hsv{p->Hue, p->Saturation, p->Lightness};
    ApplyPickDrag(p->PickerType, p->DragTarget, at.x, at.y, hsv);
    if (Widgets::rPressed) {
        const float alpha = p->Targets[1] != nullptr ? p->Targets[1]->w : 1;
        comms::cVec4 c = FromHsl(hsv.H, hsv.S, hsv.V);
        c.w = alpha;
        p->SetColor(1, c);
        return false;
    }
    p->Hue = hsv.H;
    p->Saturation = hsv.S;
    p->Lightness = hsv.V;
    ChannelChange(pick, 0);
    return false;
}

bool PenInterface::ChannelChange(long long pick, long long source) {
    ColorPickStruct* p = Pick(pick);
    const float alpha = p->GetColor().w;
    if (source == 0) {
        comms::cVec4 c = FromHsl(p->Hue, p->Saturation, p->Lightness);
        c.w = alpha;
        p->SetColor(0, c);
        p->Blue = c.x;
        p->Green = c.y;
        p->Red = c.z;
    } else {
        p->SetColor(0, comms::cVec4(p->Blue, p->Green, p->Red, alpha));
        p->ReadSliders();
    }
    return false;
}

bool PenInterface::ToggleRgbHsv(long long pick) {
    ColorPickStruct* p = Pick(pick);
    p->ColorMode = 1 - p->ColorMode;
    p->Sync();
    return true;
}

bool PenInterface::ToggleRgbHsvControl(long long pick, long long widget, long long value) {
    const ColorPickStruct* p = Pick(pick);
    auto* w = reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(widget));
    if (w != nullptr) w->Visible = value < 2 ? value == p->ColorMode : value - 2 == p->PickerType;
    return false;
}

bool PenInterface::SetRGBHSVText(long long pick) {
    if (auto* t = dynamic_cast<TextWidget*>(BaseWidget::CurrentWidget))
        t->Text.Assign(Pick(pick)->ColorMode == 1 ? "RGB" : "HSL");
    return false;
}

bool PenInterface::AssignColor(long long pick) {
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->Color = PackPenColour(Pick(pick)->GetColor(), 255);
    return false;
}
