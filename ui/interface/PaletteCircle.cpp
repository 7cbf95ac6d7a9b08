// The colour circle of the space menu: its rings of `GlobalPal` colours drawn every frame, the
// hit test, the pick with the left button and the assignment with the right one.
#include "ui/interface/Palette.h"

#include "ui/interface/PenInterface.h"

#include "framework/core/cVec3.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;

// R is half the widget's width; the coloured rings reach only 0.64 of it, the last entry of
// `PalRadiusList`.
struct Circle {
    float X = 0, Y = 0, R = 0;
};

// The circle of the running callback's widget.
Circle CurrentCircle() {
    // Without a current widget the circle stays at 0, 0 with radius 0.
    Circle c;
    if (const BaseWidget* w = BaseWidget::CurrentWidget) {
        c.R = w->Width / 2;
        c.X = w->ScreenX + c.R;
        c.Y = w->ScreenY + w->Height / 2;
    }
    return c;
}

int HitCurrent() {
    const Circle c = CurrentCircle();
    return DetectPalClick(c.X, c.Y, c.R, static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY));
}

comms::cVec3 OnBoundary(const Circle& c, int boundary, float degrees) {
    const float a = degrees * kPi / 180;
    const float r = PalRadiusList[boundary] * c.R;
    return comms::cVec3(c.X + PalRadiusDX[boundary] + r * std::cos(a), c.Y + PalRadiusDY[boundary] + r * std::sin(a), 0);
}

void DrawRings(const Circle& c) {
    for (int ring = 0; ring < 5; ++ring) {
        for (int l = 0; l < 32; ++l) {
            // Angles start at 90 degrees, straight down where y grows downwards, and run on
            // towards the left. `DetectPalClick` counts its sectors from the same place, so the
            // two must change together.
            const float a0 = 90 + l * 11.25f, a1 = a0 + 11.25f;
            const unsigned colour = CircleSegmentColour(ring, l);
            const comms::cVec3 i0 = OnBoundary(c, ring, a0), i1 = OnBoundary(c, ring, a1);
            const comms::cVec3 o0 = OnBoundary(c, ring + 1, a0), o1 = OnBoundary(c, ring + 1, a1);
            // Two triangles fill a segment; in ring 0 the inner radius is 0, so i0 and i1 coincide
            // and the second triangle has no area.
            comms::rsPoly2D(i0, o0, o1, colour, colour, colour);
            comms::rsPoly2D(i0, o1, i1, colour, colour, colour);
        }
    }
    rsFlush(true, false, false, false);
}

} // namespace

unsigned CircleSegmentColour(int ring, int segment) {
    if (ring <= 0) return GlobalPal[segment < 16 ? 0 : 1];
    // Two neighbouring segments share one of the 16 sectors: ring 3, segment 10 gives 2 + 2 + 4 x
    // 5 = entry 24, and ring 4, segment 31 gives the last entry, 65.
    return GlobalPal[2 + (ring - 1) + 4 * (segment / 2 % 16)];
}

int DetectPalClick(float cx, float cy, float radius, float mouseX, float mouseY) {
    const float dx = cx - mouseX, dy = cy - mouseY;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (length > 0.64f * radius) return -1;
    if (length < 0.128f * radius) return dx > 0 ? 0 : 1;
    const int ring = (length > 0.25f * radius) + (length > 0.372f * radius) + (length > 0.492f * radius);
    // The vector runs from the mouse to the centre. With the mouse straight below, atan2 is -pi/2,
    // so -4 + 4 = sector 0; straight left gives sector 4. Below and to the right the sum is
    // negative, and the double modulo turns -1 into 15.
    const int sector = (static_cast<int>(std::floor(std::atan2(dy, dx) * 8 / kPi + 4)) % 16 + 16) % 16;
    return 2 + ring + 4 * sector;
}

bool PenInterface::DestroyCircle() {
    LastOpenRM = Widgets::ClockMs();
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return false;
    // Taken before the widget may be destroyed, so the drawing below works from this copy.
    const Circle c = CurrentCircle();
    const float dx = static_cast<float>(Widgets::MouseX) - c.X, dy = static_cast<float>(Widgets::MouseY) - c.Y;
    // Destroyed now, it is still drawn this frame.
    if (std::sqrt(dx * dx + dy * dy) > c.R || ShouldDestroyRM) w->Destroy();
    DrawRings(c);
    return false;
}

bool PenInterface::ClickCircle() {
    // The hit test reads the current widget, so it has to come before `Destroy`. A click that hits
    // no colour closes the circle too.
    const int hit = HitCurrent();
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->Destroy();
    if (hit == -1) return false;
    const unsigned c = GlobalPal[hit];
    auto part = [c](int shift) { return static_cast<float>((c >> shift) & 0xFF) * (1.0f / 255); };
    // The lowest byte is the x component; the entry's alpha is ignored and the pen colour gets 1.
    GeneralPen::Color = comms::cVec4(part(0), part(8), part(16), 1);
    Widgets::lPressed = false;
    return true;
}

bool PenInterface::CircleRMB() {
    const int hit = HitCurrent();
    // Leaves out the outside (-1) and the centre's white and black (0 and 1), which thus stay
    // fixed.
    if (hit < 2) return false;
    const comms::cVec4& c = GeneralPen::Color;
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(static_cast<int>(v * 255), 0, 255)); };
    GlobalPal[hit] = 0xFF000000u | byte(c.z) << 16 | byte(c.y) << 8 | byte(c.x);
    return true;
}

bool PenInterface::CircleRMBUP() { return HitCurrent() >= 2; }
