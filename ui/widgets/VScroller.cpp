/*
 * Turns mouse input into a scroll position from 0 to Range and paints the bar that shows it. A
 * press records the hit part in PressedPart; after that the hover handler repeats arrow steps and
 * the move handler drags the thumb, while a click on the bare track or a wheel turn moves the
 * position at once. Each of these moves raises EV_VALUE_CHANGED. Hit testing and drawing share the
 * rectangles of GetRects, and draw ends the press once the button is up.
 */
#include "ui/widgets/VScroller.h"

#include "framework/core/Rct.h"
#include "framework/platform/KeyState.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetIcons.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

// The right and bottom edges are excluded, so a point on the border of two touching parts belongs
// to one of them and an empty rectangle contains nothing.
bool Inside(const WidgetPaint::Rect& r, float x, float y) {
    return x >= r.x && y >= r.y && x < r.x + r.width && y < r.y + r.height;
}

bool HasExtent(const WidgetPaint::Rect& r) { return r.width > 0 && r.height > 0; }

void Frame(const WidgetPaint::Rect& r, int texture, unsigned colour) {
    DrawFrame(Rct{r.x, r.y, r.width, r.height}, texture, Rct{0, 0, 1, 1}, colour, -1, 1, 1);
}

} // namespace

void VScroller::reset_class(void* data) {
    // The cast goes through BaseClass because a void pointer carries no type: data must have been
    // made from a BaseClass pointer. The object reset is data, not this.
    auto* target = static_cast<VScroller*>(static_cast<BaseClass*>(data));
    if (target == nullptr) return;
    // Base fields first, then the scroller's own, the same order as in construction.
    target->BaseWidget::Init();
    target->Init();
}

void VScroller::Init() {
    Position = 0;
    Range = 100;
    PageSize = 50;
    Step = 1;
    PressedPart = 0;
    Slim = false;
    LastRepeat = LastMouseY = 0;
    AddCallback(EV_DRAW, new wpcallback<VScroller>(this, &VScroller::draw), true);
    AddCallback(EV_LBUTTONDOWN, new wpcallback<VScroller>(this, &VScroller::on_lmb), true);
    AddCallback(EV_LBUTTONUP, new wpcallback<BaseWidget>(this, &BaseWidget::skip_lclick), true);
    AddCallback(EV_MOUSEWHEEL, new wpcallback<VScroller>(this, &VScroller::on_wheel), true);
    AddCallback(EV_MOUSEMOVE, new wpcallback<VScroller>(this, &VScroller::on_mmove), true);
    AddCallback(EV_DRAW_HOVER, new wpcallback<VScroller>(this, &VScroller::on_mover), true);
}

// The upper bound is applied first, so a negative Range still gives 0.
void VScroller::Clamp() { Position = std::max(0.0f, std::min(Position, Range)); }

void VScroller::GetRects(WidgetPaint::Rect& up, WidgetPaint::Rect& thumb, WidgetPaint::Rect& down) {
    // The track stands for PageSize + Range units, so the thumb's bottom meets the track's end
    // exactly when Position equals Range.
    const float x = ScreenX, y = ScreenY, w = Width, h = Height, total = PageSize + Range;
    if (Slim) {
        up = down = WidgetPaint::Rect{x, y, 0, 0};
        down.y = y + h;
        thumb = WidgetPaint::Rect{x + 10, y + h * Position / total, w - 11, h * PageSize / total};
        return;
    }
    // Arrows are as tall as the bar is wide, but take at most half the height each; a bar no
    // taller than twice its width has no track left. With w 16, h 182, PageSize 50, Range 100 and
    // Position 40, s is 16 and l is 150, so the thumb starts at y + 56 and is 50 high.
    const float s = std::min(w, h / 2), l = h - 2 * s;
    up = WidgetPaint::Rect{x + 1, y + 1, w - 2, s - 1};
    down = WidgetPaint::Rect{x + 1, y + h - s, w - 2, s - 1};
    thumb = WidgetPaint::Rect{x + 1, y + s + l * Position / total, w - 2, l * PageSize / total};
}

bool VScroller::on_lmb() {
    WidgetPaint::Rect up, thumb, down;
    GetRects(up, thumb, down);
    WidgetPaint::Rect hit = thumb;
    if (Slim) {
        // The slim thumb is drawn 10 pixels in from the left; the grab area reaches 8 pixels
        // further out to make it easier to catch.
        hit.x -= 8;
        hit.width += 8;
    }
    const float mx = static_cast<float>(Widgets::MouseX), my = static_cast<float>(Widgets::MouseY);
    if (HasExtent(up) && Inside(up, mx, my)) PressedPart = 1;
    else if (HasExtent(down) && Inside(down, mx, my)) PressedPart = 3;
    else if (Inside(hit, mx, my)) {
        PressedPart = 2;
        // Stays set for the length of the drag; draw clears it after the release.
        CatchAll = true;
    } else if (my < thumb.y) {
        // A page click moves one Step less than a page, so a strip of the old view stays visible:
        // 49 units with the presets. PressedPart is left alone, so a held button does not repeat
        // it.
        Position = std::max(0.0f, Position - (PageSize - Step));
        CallCallbacks(EV_VALUE_CHANGED);
    } else {
        Position = std::min(Range, Position + PageSize - Step);
        CallCallbacks(EV_VALUE_CHANGED);
    }
    if (PressedPart != 0) {
        // An arrow press does not move the position here; on_mover takes the first step once more
        // than 50 ms have passed since this time.
        LastRepeat = Widgets::ClockMs();
        LastMouseY = Widgets::MouseY;
    }
    Widgets::lPressed = false;
    return true;
}

bool VScroller::on_mover() {
    if (PressedPart != 1 && PressedPart != 3) return false;
    const int now = Widgets::ClockMs();
    if (now - LastRepeat <= 50) return false;
    // One Step per call, however much time has passed, so slow frames scroll more slowly and never
    // jump.
    Position = PressedPart == 1 ? std::max(0.0f, Position - Step) : std::min(Range, Position + Step);
    LastRepeat = now;
    CallCallbacks(EV_VALUE_CHANGED);
    return false;
}

bool VScroller::on_mmove() {
    if (PressedPart != 2 || Widgets::MouseY == LastMouseY) return false;
    float track = Height;
    if (!Slim) track -= 2 * std::min(Width, Height / 2);
    // Inverse of the thumb placement in GetRects, with the same arrow size taken off. With a
    // 300-pixel track and 150 units in total, 10 pixels of mouse travel move the position by 5.
    if (track > 0) Position += static_cast<float>(Widgets::MouseY - LastMouseY) * (PageSize + Range) / track;
    Clamp();
    // Advances even when Clamp held the position at an end, so the thumb moves back as soon as the
    // mouse turns round.
    LastMouseY = Widgets::MouseY;
    CallCallbacks(EV_VALUE_CHANGED);
    return false;
}

bool VScroller::on_wheel() {
    // Fractions of a notch count in proportion: -60 with a Step of 1 adds 0.5.
    Position += static_cast<float>(Widgets::lastWheel) * Step / -120.0f;
    Clamp();
    // The turn is used up here, so it cannot be applied a second time.
    Widgets::lastWheel = 0;
    CallCallbacks(EV_VALUE_CHANGED);
    return true;
}

bool VScroller::draw() {
    Color = WidgetOptionsHooks::ButtonsColor;
    // The fields are public and may have changed since the last event. A correction made here
    // raises no EV_VALUE_CHANGED.
    Clamp();
    const float x = ScreenX, y = ScreenY, w = Width, h = Height;
    if (Slim) WidgetPaint::FillRect(WidgetPaint::Rect{x + 9, y, w - 10, h - 1}, 0x40000000);
    else Frame(WidgetPaint::Rect{x, y, w, h}, -2, Color);
    WidgetPaint::Rect up, thumb, down;
    GetRects(up, thumb, down);
    const float mx = static_cast<float>(Widgets::MouseX), my = static_cast<float>(Widgets::MouseY);
    auto colourOf = [&](const WidgetPaint::Rect& r, bool widen) {
        WidgetPaint::Rect hit = r;
        // The same widening as in on_lmb, so the slim thumb lights up wherever it can be grabbed.
        if (widen) {
            hit.x -= 8;
            hit.width += 8;
        }
        return MouseOver && Inside(hit, mx, my) ? WidgetOptionsHooks::HighlightColor : Color;
    };
    // With nothing to scroll the thumb is left out and the arrow frames get half alpha, 0xFF606060
    // becoming 0x80606060.
    const bool dim = Range <= 0;
    auto arrow = [&](const WidgetPaint::Rect& r) {
        if (!HasExtent(r)) return;
        unsigned c = colourOf(r, false);
        if (dim) c = (c & 0x00FFFFFFu) | 0x80000000u;
        Frame(r, -1, c);
    };
    arrow(up);
    if (!dim && HasExtent(thumb)) Frame(thumb, -1, colourOf(thumb, Slim));
    arrow(down);
    if (!Slim) {
        const int icons = IRS->GetTextureID("textures\\smallicons.dds", false);
        // The left half of the texture is the up arrow, the right half the down arrow.
        DrawTexturedRect(up.x + 1, up.y + 1, up.width - 2, up.height - 2, icons, icons, 0, 0, 0.5f, 1, 0xFFFFFFFF,
                         0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
        DrawTexturedRect(down.x + 1, down.y + 1, down.width - 2, down.height - 2, icons, icons, 0.5f, 0, 1, 1,
                         0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    }
    // The release is read from the key state on each draw, so a press also ends when the button is
    // let go outside the bar.
    if (!_KEY(1)) PressedPart = 0;
    if (PressedPart == 0) CatchAll = false;
    return false;
}
