/*
 * Edits one number that lives in `FloatTarget`, `IntTarget` or, without either, in the slider's
 * own `Value`. `on_mmove` handles presses and moves: it starts a drag, sets the value along the
 * track and opens the typed entry. The arrow style only begins its drag there; `draw` applies the
 * movement frame by frame. The two share `Focused`, which marks a running drag, and `DragX`, the
 * pointer column up to which movement has been used. Min and Max are real values, while the number
 * box shows and takes floats on the visible scale.
 */
#include "ui/widgets/SimpleSlider.h"

#include "framework/core/Rct.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cInput.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

SimpleSlider::SimpleSlider(unsigned colour, float* target, float min, float max) {
    // Has to come first: `Init` clears the target and resets the range and colour assigned below.
    Init();
    FloatTarget = target;
    Min = min;
    Max = max;
    Color = colour;
    Scale = 1;
    Inverse = false;
}

void SimpleSlider::reset_class(void* data) {
    // The untyped pointer is read as a `BaseClass` address first; the second cast then adjusts it
    // to the slider, which a direct cast from `void*` would not do.
    auto* target = static_cast<SimpleSlider*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    // The base part is set up before `Init` adds this class's defaults and callbacks on top.
    target->BaseWidget::Init();
    target->Init();
}

void SimpleSlider::Init() {
    FloatTarget = nullptr;
    IntTarget = nullptr;
    Value = 0;
    Min = 0;
    Max = 1;
    Scale = 1;
    Inverse = false;
    Caption.Assign("");
    CaptionColor = 0xFFFFFFFF;
    CaptionSize = 12;
    ArrowStyle = true;
    DragX = 0;
    Color = WidgetOptionsHooks::InterfaceColor;
    AddCallback(EV_DRAW, new wpcallback<SimpleSlider>(this, &SimpleSlider::draw), true);
    // The bound number tells `on_mmove` which event it serves, 0 for the press and 1 for a move.
    AddCallback(EV_LBUTTONDOWN, new wpcallback<SimpleSlider>(this, &SimpleSlider::on_mmove, 0), false);
    AddCallback(EV_MOUSEMOVE, new wpcallback<SimpleSlider>(this, &SimpleSlider::on_mmove, 1), false);
    AddCallback(EV_LBUTTONUP, new wpcallback<BaseWidget>(this, &BaseWidget::skip_lclick), true);
}

float SimpleSlider::ToVisibleScale(float v) { return Inverse ? Scale / v : v * Scale; }
// The inverse case needs the same formula both ways, since Scale / v undoes itself: with Scale
// 100, 4 shows as 25 and 25 turns back into 4. It needs a value other than zero.
float SimpleSlider::ToRealScale(float v) { return Inverse ? Scale / v : v / Scale; }

bool SimpleSlider::AutoSize() {
    if (!ArrowStyle) return false;
    Width = static_cast<float>(GetTextWidth(Caption.GetText()) + 58);
    return true;
}

float SimpleSlider::Shown() {
    // The integer target wins when both are set, although `Store` writes both.
    if (IntTarget != nullptr) return static_cast<float>(*IntTarget);
    if (FloatTarget != nullptr) return *FloatTarget;
    return Value;
}

void SimpleSlider::Store(float v) {
    Value = v;
    if (FloatTarget != nullptr) *FloatTarget = v;
    // The fraction is cut, so 2.9 is stored as 2 and `Shown` then reports 2.
    if (IntTarget != nullptr) *IntTarget = static_cast<int>(v);
    CallCallbacks(EV_VALUE_CHANGED);
}

bool SimpleSlider::on_mmove(int moving) {
    Cursor = 2;
    // Pointer column within the slider, never below 0, so a drag past the left edge gives Min.
    const int a = std::max(0, Widgets::MouseX - static_cast<int>(ScreenX) - 5);
    if (static_cast<float>(a) > Width - 55) Cursor = 0;
    if (!_KEY(1)) {
        Focused = false;
        return false;
    }
    // The button was pressed elsewhere and dragged onto the slider. The press is used up without
    // starting a drag.
    if (!Focused && moving != 0) {
        Widgets::lPressed = false;
        return true;
    }
    // At width 200 a column below 140 is the track and one above 145 the number box; between them
    // a press does nothing. A running drag stays on the track wherever the pointer goes.
    if (static_cast<float>(a) < Width - 60 || Focused) {
        // `Focused` is set only after this step, so the press itself leaves the value alone and
        // the next move sets it. At width 261 with a range of 0 to 10, column 100 gives 10 * 100 /
        // 200 = 5.
        if (!ArrowStyle && Focused) Store(std::min(Max, Min + (Max - Min) * static_cast<float>(a) / (Width - 61)));
        if (moving == 0 && Widgets::lPressed) {
            Focused = true;
            DragX = Widgets::MouseX;
        }
    } else if (moving == 0 && static_cast<float>(a) > Width - 55 && Widgets::lPressed && ReszMask == 0) {
        char buffer[512];
        // The entry starts from the current value. An integer is edited as it is; a float of 0.25
        // with Scale 100 appears as 25.00, and typing 30 stores 0.3.
        if (IntTarget != nullptr) std::snprintf(buffer, sizeof(buffer), "%d", *IntTarget);
        else std::snprintf(buffer, sizeof(buffer), "%.02f", ToVisibleScale(Shown()));
        if (InputText(static_cast<int>(ScreenX + Width - 30), static_cast<int>(ScreenY + Height / 2), buffer)) {
            if (FloatTarget != nullptr) *FloatTarget = ToRealScale(static_cast<float>(std::atof(buffer)));
            if (IntTarget != nullptr) *IntTarget = std::atoi(buffer);
            if (FloatTarget == nullptr && IntTarget == nullptr) Value = ToRealScale(static_cast<float>(std::atof(buffer)));
            CallCallbacks(EV_VALUE_CHANGED);
        }
    }
    Widgets::lPressed = false;
    return true;
}

bool SimpleSlider::draw() {
    const float x = ScreenX, y = ScreenY, w = Width, h = Height;
    const int a = static_cast<int>(w) - 10;
    const float value = Shown();
    // Used as a mask, this lowers other colours to the slider's opacity and keeps their red, green
    // and blue: with a `Color` alpha of 0x80, 0xFF112233 becomes 0x80112233.
    const unsigned fade = Color | 0x00FFFFFFu;
    int nb = 45;
    if (ArrowStyle && a < 45) nb = a;
    int t = a;
    // `nb` is the room for the number box and `t` the track length. At width 200 these are 45 and
    // 190 - 45 - 5 = 140. A track slider of width 70 gets no box and the full 60.
    if (a > 80 || ArrowStyle) t = a - nb - 5;
    else nb = 0;
    const float range = Max - Min;
    // A value of 2.5 in 0 to 10 on a track of 140 puts the knob at 35. Values outside the range
    // stop at the ends, and an empty range gives 0 instead of a division by zero.
    const int knob = std::max(0, std::min(t, range != 0 ? static_cast<int>((value - Min) * static_cast<float>(t) / range) : 0));
    const char* caption = Caption.GetText();
    if (caption[0] != 0) {
        char limited[256];
        LimitString(caption, limited, sizeof(limited), 10 + t);
        const float cx = x + 2 + (ArrowStyle ? 4.0f : 0.0f);
        const float cy = ArrowStyle ? y + (h - static_cast<float>(GetTextHeight())) / 2 - 1 : y;
        int wrap = 10000;
        DrawMultilineText(static_cast<int>(cx), static_cast<int>(cy), limited, CaptionSize,
                          ModColor(CaptionColor) & fade, wrap, 0, 0, true);
        if (ArrowStyle) {
            const int arrows = IRS->GetTextureID("textures/BothSideArrows.tga", false);
            const float ay = static_cast<float>(static_cast<int>(y + (h - 16) / 2) + 1);
            DrawUserIcon(x - 3, ay, arrows, 16, 0, WidgetOptionsHooks::FontColor);
            DrawUserIcon(x + static_cast<float>(GetTextWidth(limited)) - 1, ay, arrows, 16, 1,
                         WidgetOptionsHooks::FontColor);
        }
    }
    if (nb > 0) {
        Rct box{x + static_cast<float>(t) + 16, y + 3, static_cast<float>(nb - 6), h - 7};
        // Low sliders still get a readable box, grown equally up and down: at height 20 the box is
        // 13 high, so it moves up by 1.5.
        if (box.height < 16) {
            box.y -= (16 - box.height) / 2;
            box.height = 16;
        }
        unsigned guide = WidgetOptionsHooks::EditAreaBorderColor;
        if (ArrowStyle) guide = (guide & 0x00FFFFFFu) | 0x80000000u;
        const float gy = caption[0] != 0 ? box.y + box.height : y + h / 2;
        rsLine(x, gy, box.x, gy, 0, guide & fade);
        const unsigned fill =
            MouseOver ? WidgetOptionsHooks::EditAreaBorderHighlightColor : WidgetOptionsHooks::EditAreaColor;
        rsRect(box, 0, fill & fade);
        rsFrame(box, 0, WidgetOptionsHooks::EditAreaBorderColor & fade);
        rsFlush(true, true, true, true);
        const float shown = ToVisibleScale(value);
        char text[64];
        // A scale of 100 is read as a percentage, so 0.25 shows as 25%. Otherwise values up to 10
        // in size get two decimals, while zero and larger ones are rounded to whole numbers, 12.4
        // to 12.
        if (Scale == 100) std::snprintf(text, sizeof(text), "%d%%", static_cast<int>(shown));
        else if (std::fabs(shown) <= 10 && shown != 0) std::snprintf(text, sizeof(text), "%.02f", shown);
        else std::snprintf(text, sizeof(text), "%.00f", shown);
        DrawCenetrAlignedText(static_cast<int>(box.x + box.width / 2),
                              static_cast<int>(box.y + (box.height - static_cast<float>(GetTextHeight())) / 2), text,
                              static_cast<int>(box.width), 12, WidgetOptionsHooks::FontColor & fade);
    } else {
        const unsigned line = (WidgetOptionsHooks::FontColor & 0x00FFFFFFu) | 0x80000000u;
        rsLine(x, y + h - 3, x + static_cast<float>(t) + 10, y + h - 3, 0, line);
        rsFlush(true, true, true, true);
    }
    const bool dragging = Focused && _KEY(1);
    if (!ArrowStyle) {
        const float line = nb > 0 ? y + h - 4 : y + h - 3;
        DrawFrame(Rct{x + static_cast<float>(knob) + 1, line - 3, 9, 6}, IRS->GetTextureID("textures\\stdbutton.tga", false),
                  Rct{0, 0, 1, 1}, WidgetOptionsHooks::ButtonsColor, -2, 1, 1);
        if (dragging) {
            // Holds the pointer within the slider's height during a track drag: at y 100 and
            // height 20 it stays between 102 and 118.
            const int my = std::max(static_cast<int>(y) + 2, std::min(static_cast<int>(y + h) - 2, Widgets::MouseY));
            if (my != Widgets::MouseY) comms::cInput::WarpCursor(Widgets::MouseX, my, true);
        }
    } else if (dragging && Widgets::MouseX != DragX) {
        const float d = static_cast<float>(Widgets::MouseX - DragX);
        // 200 pixels of movement cover the whole visible range. For 0 to 1 at Scale 100 one pixel
        // is 0.5, so 10 pixels add 5 visible or 0.05 real. The absolute value is needed because an
        // inverse scale swaps the ends.
        const float s = std::fabs((ToVisibleScale(Max) - ToVisibleScale(Min)) / 200);
        if (FloatTarget != nullptr) {
            *FloatTarget = std::max(Min, std::min(Max, ToRealScale(ToVisibleScale(*FloatTarget) + d * s)));
            DragX = Widgets::MouseX;
        }
        if (IntTarget != nullptr) {
            const int step = static_cast<int>(d * s);
            // `DragX` moves on only after a whole step, so slow movement adds up. With a range of
            // 0 to 50 a pixel is worth 0.25: three pixels change nothing, the fourth adds 1.
            if (step != 0) {
                *IntTarget = std::max(static_cast<int>(Min), std::min(static_cast<int>(Max), *IntTarget + step));
                DragX = Widgets::MouseX;
            }
        }
        CallCallbacks(EV_VALUE_CHANGED);
    }
    // Ends a drag whose button was released where `on_mmove` did not get to see it.
    if (!_KEY(1)) Focused = false;
    return false;
}
