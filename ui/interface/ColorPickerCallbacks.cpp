// The picker's widget callbacks: type tabs, the picker area (press, drag, draw), the sliders,
// the mode toggle and the swatch. Every kind of picker maps a point of its 256 x 256 area to a
// change of hue, saturation or lightness; the drawing samples the same mapping, so what is
// shown is what a press picks.
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/NavigationState.h"
#include "ui/interface/ColorPickMapping.h"
#include "ui/interface/ColorSwatches.h"
#include "ui/interface/ImNavyAcceptor.h"
#include "ui/interface/PenInterface.h"

#include "framework/core/cVec3.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/ColorConversions.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

ColorPickStruct* Pick(long long word) { return reinterpret_cast<ColorPickStruct*>(static_cast<std::intptr_t>(word)); }

// Where the pick image stands in a picker area (x, y, width, height): fitted into the area less
// the image row's 20 pixels at its bottom, zoomed by the navigation's scale and shifted against
// its pan.
struct ImagePlacement {
    float left, top, scale;
};
ImagePlacement PlaceImage(const float (&area)[4], float imW, float imH) {
    const float height = area[3] - 20;
    const float s = std::min(area[2] / imW, height / imH) * ImNavyAcceptor::ImScale;
    return {area[0] + area[2] / 2 + 1 - (imW + ImNavyAcceptor::imDx) * s / 2,
            area[1] + height / 2 - (imH + ImNavyAcceptor::imDy) * s / 2, s};
}

// The colour of the pick image under the pointer, when the pointer is over the image as drawn.
bool ImageColorAt(const ColorPickStruct& p, comms::cVec4& out) {
    const int w = p.PickImage.GetWidth(), h = p.PickImage.GetHeight();
    const unsigned char* data = p.PickImage.GetPixels();
    if (w <= 0 || h <= 0 || data == nullptr) return false;
    const ImagePlacement at = PlaceImage(p.PickRect, static_cast<float>(w), static_cast<float>(h));
    const float fx = (static_cast<float>(Widgets::MouseX) - at.left) / at.scale;
    const float fy = (static_cast<float>(Widgets::MouseY) - at.top) / at.scale;
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(w) && fy < static_cast<float>(h))) return false;
    // The image keeps its bottom row first.
    const int x = static_cast<int>(fx), y = h - 1 - static_cast<int>(fy);
    const unsigned char* px = data + (static_cast<std::size_t>(y) * w + x) * 4;
    out = comms::cVec4(px[2] / 255.0f, px[1] / 255.0f, px[0] / 255.0f, 1);
    return true;
}

// Draws the pick image clipped to the picker area above the image row, and hands the image's
// and the area's sizes to the image navigation.
void DrawPickImage(const ColorPickStruct& p) {
    const float imW = static_cast<float>(p.PickImage.GetWidth()), imH = static_cast<float>(p.PickImage.GetHeight());
    ImNavyAcceptor::imW = imW;
    ImNavyAcceptor::imH = imH;
    ImNavyAcceptor::WW = p.PickRect[2];
    ImNavyAcceptor::WH = p.PickRect[3];
    if (imW <= 0 || imH <= 0) return;
    const WidgetPaint::Rect saved = WidgetPaint::GetViewPort();
    const float x0 = std::max(saved.x, p.PickRect[0]), y0 = std::max(saved.y, p.PickRect[1]);
    const float x1 = std::min(saved.x + saved.width, p.PickRect[0] + p.PickRect[2]);
    const float y1 = std::min(saved.y + saved.height, p.PickRect[1] + p.PickRect[3] - 20);
    if (x1 <= x0 || y1 <= y0) return;
    WidgetPaint::SetViewPort({x0, y0, x1 - x0, y1 - y0});
    const ImagePlacement at = PlaceImage(p.PickRect, imW, imH);
    WidgetPaint::FillRect({at.left, at.top, imW * at.scale, imH * at.scale}, 0xFFFFFFFF, p.PickTexture);
    WidgetPaint::SetViewPort(saved);
}

// The pointer in the 256 x 256 space of the picker area last drawn.
void PointerInArea(const ColorPickStruct& p, float& u, float& v) {
    const float w = std::max(1.0f, p.PickRect[2]), h = std::max(1.0f, p.PickRect[3]);
    u = (static_cast<float>(Widgets::MouseX) - p.PickRect[0]) * 256 / w;
    v = (static_cast<float>(Widgets::MouseY) - p.PickRect[1]) * 256 / h;
}

// Packs a colour of the pen's scale (0..1).
unsigned Pack(const comms::cVec4& bgra) {
    auto byte = [](float c) { return static_cast<unsigned>(std::clamp(c, 0.0f, 1.0f) * 255 + 0.5f); };
    return (byte(bgra.w) << 24) | (byte(bgra.z) << 16) | (byte(bgra.y) << 8) | byte(bgra.x);
}

// The colour of hue, saturation and lightness in the pen's layout and scale, opaque.
comms::cVec4 FromHsl(float hue, float saturation, float lightness) {
    comms::cVec3 hsv(hue, saturation, lightness * 255), bgr;
    HSVtoRGB(hsv, bgr);
    return comms::cVec4(bgr.x / 255, bgr.y / 255, bgr.z / 255, 1);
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
    float u = 0, v = 0;
    PointerInArea(*p, u, v);
    p->DragTarget = PickAreaAt(p->PickerType, u, v);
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
    if (p->PickerType == 4) {
        comms::cVec4 c;
        if (!ImageColorAt(*p, c)) return false;
        const int slot = Widgets::rPressed ? 1 : 0;
        const comms::cVec4* target = p->Targets[slot];
        c.w = target != nullptr ? target->w : 1;
        p->SetColor(slot, c);
        p->ReadSliders();
        return false;
    }
    float u = 0, v = 0;
    PointerInArea(*p, u, v);
    // Both buttons edit from the first colour; the right one writes the second.
    PickHsv hsv{p->Hue, p->Saturation, p->Lightness};
    ApplyPickDrag(p->PickerType, p->DragTarget, u, v, hsv);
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

bool PenInterface::DrawPickColor(long long pick) {
    ColorPickStruct* p = Pick(pick);
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return false;
    p->PickRect[0] = w->ScreenX;
    p->PickRect[1] = w->ScreenY;
    p->PickRect[2] = w->Width;
    p->PickRect[3] = w->Height;
    if (p->PickerType == 4) {
        DrawPickImage(*p);
        return false;
    }
    // Sample the mapping on a grid: each cell shows the colour a press in its middle gives.
    constexpr int kCells = 24;
    const float cw = w->Width / kCells, ch = w->Height / kCells;
    for (int j = 0; j < kCells; ++j) {
        for (int i = 0; i < kCells; ++i) {
            const float u = (i + 0.5f) * 256 / kCells, v = (j + 0.5f) * 256 / kCells;
            PickHsv probe{p->Hue, p->Saturation, p->Lightness};
            const int area = PickAreaAt(p->PickerType, u, v);
            ApplyPickDrag(p->PickerType, area, u, v, probe);
            // The hue ring and frame show pure hues at full strength.
            if (IsHueArea(p->PickerType, area)) probe.S = probe.V = 1;
            const comms::cVec4 c = FromHsl(probe.H, probe.S, probe.V);
            WidgetPaint::FillRect({w->ScreenX + i * cw, w->ScreenY + j * ch, cw + 0.5f, ch + 0.5f}, Pack(c));
        }
    }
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
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->Color = Pack(Pick(pick)->GetColor()) | 0xFF000000u;
    return false;
}
