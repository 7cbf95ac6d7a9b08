/// The channel arithmetic shared by the surface-point and texel forms of `SetChannel`: combining
/// a value by method and writing one channel of one layer value through an accessor that knows
/// where the value keeps its colour, opacity, specular and depth.
#pragma once

#include "framework/core/cVec2.h"

namespace channelmath {

inline float Byte(unsigned colour, int index) { return float((colour >> (8 * index)) & 0xFFu); }

/// 255 x r0 truncated into 0..255.
inline unsigned char ToByte(float r0) {
    const float t = 255.0f * r0;
    if (t > 255.0f) return 255;
    if (!(t >= 0.0f)) return 0;
    return (unsigned char)t;
}

inline unsigned WithByte(unsigned colour, int index, unsigned char b) {
    return (colour & ~(0xFFu << (8 * index))) | (unsigned(b) << (8 * index));
}

/// new x (1 - f) + old x f per byte, truncated; a byte the write leaves alone stays exactly.
inline unsigned BlendColour(unsigned fresh, unsigned old, float f) {
    unsigned out = 0;
    for (int k = 0; k < 4; ++k) {
        const float a = Byte(fresh, k), b = Byte(old, k);
        const unsigned char v = a == b ? (unsigned char)a : (unsigned char)(a * (1.0f - f) + b * f);
        out |= unsigned(v) << (8 * k);
    }
    return out;
}

/// The value `c` of a channel combined with the scaled input `a` by method ("CPMTH").
inline comms::cVec2 Combine(comms::cVec2 c, comms::cVec2 a, int method) {
    comms::cVec2 r = c;
    switch (method) {
    case 0:
    case 1:
        return a;
    case 2:
        if (c.y + a.y > 0) r.x = (c.y * c.x + a.y * a.x) / (c.y + a.y);
        return r;
    case 3:
        r.x = c.x + a.x * a.y;
        return r;
    case 4:
        r.x = c.x - a.x * a.y;
        return r;
    default:
        return r;
    }
}

/// Writes one channel through `v`, which supplies Get(channel), Freeze(), Colour()/SetColour,
/// Opacity()/SetOpacity, Specular()/SetSpecular and Depth(D, f, write) (true when the depth
/// changes). True when the value changed (or would, without `write`).
template <class Access>
bool SetChannelOn(Access& v, int channel, int method, comms::cVec2 value, float factor, bool write) {
    const float f = v.Freeze();
    // Fully frozen paint stays exactly as it was, whatever the channel.
    if (f >= 1.0f) return false;
    const comms::cVec2 r = Combine(v.Get(channel), comms::cVec2(factor * value.x, factor * value.y), method);
    const unsigned old = v.Colour();
    const float oldOpacity = v.Opacity();
    if (channel >= 0 && channel <= 3) {
        const unsigned char b = ToByte(r.x);
        unsigned colour = channel == 3 ? (old & 0xFF000000u) | b | (unsigned(b) << 8) | (unsigned(b) << 16)
                                       : WithByte(old, 2 - channel, b);
        float opacity = (r.y > 1.0f || r.y < 0.0f) ? 1.0f : r.y;
        if (f > 0) {
            colour = BlendColour(colour, old, f);
            if (channel == 3) opacity = opacity * (1.0f - f) + f * oldOpacity;
        }
        const bool changed = colour != old;
        if (write) v.SetColour(colour);
        if (opacity > oldOpacity) {
            if (write) v.SetOpacity(opacity);
            return true;
        }
        return changed;
    }
    switch (channel) {
    case 4: {
        float x = r.x * r.y;
        x = x < 0 ? 0 : x > 1 ? 1 : x;
        if (f > 0) x = x * (1.0f - f) + f * oldOpacity;
        if (x == oldOpacity) return false;
        if (write) v.SetOpacity(x);
        return true;
    }
    case 5: {
        float x = 255.0f * r.x;
        x = x < 0 ? 0 : x > 255 ? 255 : x;
        const unsigned char spec = (unsigned char)((1.0f - f) * x + float(v.Specular()) * r.y * f);
        if (spec == v.Specular()) return false;
        if (write) v.SetSpecular(spec);
        return true;
    }
    case 6:
        return v.Depth(r.x * r.y, f, write);
    default:
        return false;
    }
}

} // namespace channelmath
