/*
 * Converts colours stored blue-green-red to hue, saturation and value and back, limits them to the
 * paint range and mixes ink amounts. The four-component forms work on copies and carry the fourth
 * component through.
 */
#include "paint/brush/ColorConversions.h"

#include <algorithm>
#include <cmath>
#include <utility>

void RGBtoHSV(comms::cVec3& in, comms::cVec3& out) {
    std::swap(in.x, in.z);
    const float r = in.x, g = in.y, b = in.z;
    // Ties: blue only when strictly the largest, green over red only when strictly larger.
    const float v = std::max(r, std::max(g, b));
    const float delta = v - std::min(r, std::min(g, b));
    float h = 0, s = 0;
    // Black and grey keep hue 0 and saturation 0, which also avoids dividing by a zero value or a
    // zero spread.
    if (v != 0) {
        s = delta / v;
        if (s != 0) {
            if (b > r && b > g) h = 60 * ((r - g) / delta + 4);
            else if (g > r) h = 60 * ((b - r) / delta + 2);
            else h = 60 * (g - b) / delta;
            // Happens when red is largest and blue exceeds green: red 255, green 0, blue 128 gives
            // about -30, stored as 330.
            if (h < 0) h += 360;
        }
    }
    out = comms::cVec3(h, s, v);
}

void HSVtoRGB(comms::cVec3& in, comms::cVec3& out) {
    float h = in.x;
    if (std::isfinite(h)) {
        if (h < 0 || h >= 360) h = std::fmod(h, 360.f);
        if (h < 0) h += 360;
        // A tiny negative hue plus 360 can round to exactly 360, which would miss the six sectors
        // below.
        if (h >= 360) h -= 360;
    }
    in.x = h;
    const float s = in.y, v = in.z;
    // Tested before the hue is used, so a grey comes out right even when its hue is NaN.
    if (s == 0) {
        out = comms::cVec3(v, v, v);
        return;
    }
    const float hs = h / 60;
    const float fi = std::floor(hs);
    const float f = hs - fi;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    const int i = (fi >= 0 && fi < 6) ? static_cast<int>(fi) : -1;
    switch (i) {
    // The results are in stored order, so in this sector the largest value v lands third, as red.
    // Hue 30, saturation 1 and value 255 give (0, 127.5, 255).
    case 0: out = comms::cVec3(p, t, v); break;
    case 1: out = comms::cVec3(p, v, q); break;
    case 2: out = comms::cVec3(t, v, p); break;
    case 3: out = comms::cVec3(v, q, p); break;
    case 4: out = comms::cVec3(v, p, t); break;
    case 5: out = comms::cVec3(q, p, v); break;
    default: out = comms::cVec3::Zero; break;
    }
}

void toHSV(comms::cVec4& c) {
    comms::cVec3 copy(c.x, c.y, c.z), hsv;
    RGBtoHSV(copy, hsv);
    c = comms::cVec4(hsv.x, hsv.y, hsv.z, c.w);
}

void toRGB(comms::cVec4& c) {
    comms::cVec3 copy(c.x, c.y, c.z), rgb;
    HSVtoRGB(copy, rgb);
    c = comms::cVec4(rgb.x, rgb.y, rgb.z, c.w);
}

void clamp4D(comms::cVec4& c) {
    c.x = std::clamp(c.x, 0.f, 255.f);
    c.y = std::clamp(c.y, 0.f, 255.f);
    c.z = std::clamp(c.z, 0.f, 255.f);
}

void clamp3D(comms::cVec3& c) {
    c.x = std::clamp(c.x, 0.f, 255.f);
    c.y = std::clamp(c.y, 0.f, 255.f);
    c.z = std::clamp(c.z, 0.f, 255.f);
}

unsigned FromCMYK(int c, int m, int y, int k) {
    const float q = 0.003921569f;
    const float inks[4][3] = {{0, 174 * q, 239 * q}, {236 * q, 0, 140 * q}, {1, 242 * q, 0}, {34 * q, 30 * q, 31 * q}};
    const int amounts[4] = {c, m, y, k};
    float rgb[3] = {1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const float a = amounts[i] / 255.f;
        // Amount 0 multiplies by 1 and amount 255 by the ink's own colour, so four zeros stay
        // white. Amounts outside 0..255 can make the product negative, which the unsigned cast
        // below cannot represent.
        for (int ch = 0; ch < 3; ++ch) rgb[ch] *= 1 - a * (1 - inks[i][ch]);
    }
    return 0xFF000000u | (static_cast<unsigned>(rgb[0] * 255) << 16) | (static_cast<unsigned>(rgb[1] * 255) << 8) |
           static_cast<unsigned>(rgb[2] * 255);
}
