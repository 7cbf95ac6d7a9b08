// The picker area's rectangle and units, the shapes' areas and what a drag in each replaces.
// The triangle's corners are white W, the pure hue H and black B; a point's barycentric weights
// give value and saturation.
#include "ui/interface/ColorPickMapping.h"

#include "framework/core/cVec2.h"
#include "paint/brush/ColorConversions.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ColorSwatches.h"
#include "ui/interface/ImNavyAcceptor.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
const comms::cVec2 kWhite(81, 46), kHue(221, 126), kBlack(79, 204);

// The direction's angle in degrees, 0..360 (y grows downwards, as picker units do).
float Degrees(float dy, float dx) {
    // atan2 answers -180..180, so the negative half is turned once round: straight up (dy -1, dx
    // 0) gives -90, returned as 270.
    const float a = std::atan2(dy, dx) * 180 / kPi;
    return a < 0 ? a + 360 : a;
}

// Barycentric weights of p in the triangle (a, b, c).
void Barycentric(comms::cVec2 p, comms::cVec2 a, comms::cVec2 b, comms::cVec2 c, float& wa, float& wb, float& wc) {
    // The determinant is zero only when the corners lie on one line. Points outside the triangle
    // get weights below 0 or above 1, which the caller has to clamp.
    const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    wa = ((b.y - c.y) * (p.x - c.x) + (c.x - b.x) * (p.y - c.y)) / det;
    wb = ((c.y - a.y) * (p.x - c.x) + (a.x - c.x) * (p.y - c.y)) / det;
    wc = 1 - wa - wb;
}

} // namespace

Rct GetCtlRct(BaseWidget* widget, ColorPickStruct* pick) {
    Rct r{widget->ScreenX, widget->ScreenY, widget->Width, widget->Height};
    if (pick->PickerType == 1) return r;
    if (r.width > r.height) {
        // A 300 x 200 widget gives a 200 x 200 square moved 50 pixels right.
        r.x += static_cast<float>(static_cast<int>((r.width - r.height) / 2));
        r.width = r.height;
    } else {
        r.y += static_cast<float>(static_cast<int>((r.height - r.width) / 2));
        r.height = r.width;
    }
    return r;
}

comms::cVec3 GetIntCoor(BaseWidget* widget, ColorPickStruct* pick) {
    const Rct r = GetCtlRct(widget, pick);
    // Written as negated tests so that a NaN size is refused too, before the divisions below.
    if (!(r.width > 0) || !(r.height > 0)) return comms::cVec3(0, 0, 0);
    // Not clamped: a mouse outside the rectangle gives values below 0 or above 256.
    return comms::cVec3((static_cast<float>(Widgets::MouseX) - r.x) * 256 / r.width,
                        (static_cast<float>(Widgets::MouseY) - r.y) * 256 / r.height, 0);
}

void ToIntCoor(comms::cVec3& point, Rct rect) {
    point.x = rect.x + point.x * rect.width / 256;
    point.y = rect.y + point.y * rect.height / 256;
}

comms::cVec3 HsvToBgr(float hue, float saturation, float value) {
    // The conversions work on 0..255.
    comms::cVec3 hsv(hue, saturation, value * 255), bgr;
    HSVtoRGB(hsv, bgr);
    return bgr * (1.0f / 255);
}

PickImagePlacement PlacePickImage(const float (&area)[4], float imW, float imH) {
    const float height = area[3] - 20;
    // The tighter side decides. At zoom 1 without pan, a 400 x 200 image in a 220 x 220 area at
    // the origin has 200 of height left, so the scale is min(0.55, 1) = 0.55, left is 1 and top
    // 45.
    const float s = std::min(area[2] / imW, height / imH) * ImNavyAcceptor::ImScale;
    return {area[0] + area[2] / 2 + 1 - (imW + ImNavyAcceptor::imDx) * s / 2,
            area[1] + height / 2 - (imH + ImNavyAcceptor::imDy) * s / 2, s};
}

int PickAreaAt(int shape, float x, float y) {
    switch (shape) {
    // Beyond 94 units from the centre is the hue ring; everything inside counts as the triangle,
    // even points beside it.
    case 0: return std::hypot(x - 128, y - 128) > 94 ? 1 : 2;
    case 1: return y < 225 ? 1 : 2;
    case 2: return y < 234 ? 1 : 2;
    case 3: return x >= 42 && x < 214 && y >= 42 && y < 214 ? 1 : 2;
    default: return 1;
    }
}

// The area is passed in rather than tested again, so a drag may leave the part it began in; the
// clamps then hold the value at the edge.
void ApplyPickDrag(int shape, int area, float x, float y, PickHsv& hsv) {
    const float dx = x - 128, dy = y - 128;
    switch (shape) {
    case 0:
        if (area == 1) {
            hsv.H = Degrees(dy, dx);
        } else {
            float wW = 0, wH = 0, wB = 0;
            Barycentric(comms::cVec2(x, y), kWhite, kHue, kBlack, wW, wH, wB);
            hsv.V = clamp01(1 - wB);
            // Halfway between white and the pure hue the weights are 0.5, 0.5 and 0, giving value
            // 1 and saturation 0.5. At black the quotient has no meaning, so saturation becomes 1
            // instead of dividing by zero.
            hsv.S = wB < 1 ? clamp01(wH / (1 - wB)) : 1;
        }
        break;
    case 1:
        if (area == 1) {
            hsv.H = std::clamp(x * 360 / 256, 0.0f, 360.0f);
            // Saturation falls downwards, from 1 at y = 4 to 0 at y = 223.
            hsv.S = clamp01(1 - (y - 4) / 219);
        } else {
            hsv.V = clamp01(x / 256);
        }
        break;
    case 2:
        if (area == 1) {
            // The wheel's centre is (128, 119), not the middle of the area, so dy is not used
            // here. The point (185.5, 119) gives hue 0 and saturation 0.5.
            hsv.H = Degrees(y - 119, dx);
            hsv.S = clamp01(std::hypot(dx, y - 119) / 115);
        } else {
            hsv.V = clamp01((x - 2) / 252);
        }
        break;
    case 3:
        if (area == 1) {
            hsv.S = clamp01((x - 45) / 168);
            // The square runs from 45 to 213 on both axes, with full value at the top.
            hsv.V = clamp01(1 - (y - 45) / 168);
        } else {
            hsv.H = Degrees(dy, dx);
        }
        break;
    default: break;
    }
}
