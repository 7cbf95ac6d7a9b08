// Channel access of a surface point's layer value: reading a channel as (value, weight) and
// combining a value into it by method, respecting the point's freeze amount.
#include "paint/mesh/PolyMesh.h"

namespace {

float Byte(unsigned colour, int index) { return float((colour >> (8 * index)) & 0xFFu); }

unsigned char ToByte(float r0) {
    const float t = 255.0f * r0;
    if (t > 255.0f) return 255;
    if (!(t >= 0.0f)) return 0;
    return (unsigned char)t;
}

unsigned WithByte(unsigned colour, int index, unsigned char b) {
    return (colour & ~(0xFFu << (8 * index))) | (unsigned(b) << (8 * index));
}

// new * (1 - f) + old * f, component by component, truncated back to bytes.
unsigned BlendColour(unsigned fresh, unsigned old, float f) {
    unsigned out = 0;
    for (int k = 0; k < 4; ++k) {
        const float v = Byte(fresh, k) * (1.0f - f) + Byte(old, k) * f;
        out |= unsigned((unsigned char)v) << (8 * k);
    }
    return out;
}

// The opacity a colour write brings: r1, or 1 outside 0..1.
float NewOpacity(float r1) { return (r1 > 1.0f || r1 < 0.0f) ? 1.0f : r1; }

comms::cVec2 Combine(comms::cVec2 c, comms::cVec2 a, int method) {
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

} // namespace

comms::cVec2 GetChannel(SurfPoint3D* sp, OneLayerPoint* lp, int channel) {
    const unsigned c = lp->Color;
    switch (channel) {
    case 0:
        return comms::cVec2(Byte(c, 2) / 255.0f, lp->Opacity);
    case 1:
        return comms::cVec2(Byte(c, 1) / 255.0f, lp->Opacity);
    case 2:
        return comms::cVec2(Byte(c, 0) / 255.0f, lp->Opacity);
    case 3: {
        const double l = 0.3 * (Byte(c, 2) / 255.0) + 0.59 * (Byte(c, 1) / 255.0) + 0.11 * (Byte(c, 0) / 255.0);
        return comms::cVec2(float(l), lp->Opacity);
    }
    case 4:
        return comms::cVec2(lp->Opacity, 1.0f);
    case 5:
        return comms::cVec2(Byte(c, 3) / 255.0f, 1.0f);
    case 6:
        return comms::cVec2(comms::cVec3::Dot(sp->BaseN, lp->Disp) * PMS.Scale, 1.0f);
    default:
        return comms::cVec2(0.0f, lp->Opacity);
    }
}

bool SetChannel(SurfPoint3D* sp, OneLayerPoint* lp, int channel, int method, comms::cVec2 value, float factor,
                bool write) {
    const float f = sp->Freeze;
    // Fully frozen paint stays exactly as it was, whatever the channel.
    if (f >= 1.0f) return false;
    const comms::cVec2 r = Combine(GetChannel(sp, lp, channel), comms::cVec2(factor * value.x, factor * value.y), method);
    const unsigned old = lp->Color;
    const float oldOpacity = lp->Opacity;
    if (channel >= 0 && channel <= 3) {
        const unsigned char b = ToByte(r.x);
        unsigned colour = channel == 3 ? (old & 0xFF000000u) | b | (unsigned(b) << 8) | (unsigned(b) << 16)
                                       : WithByte(old, 2 - channel, b);
        float opacity = NewOpacity(r.y);
        if (f > 0) {
            colour = BlendColour(colour, old, f);
            if (channel == 3) opacity = opacity * (1.0f - f) + f * oldOpacity;
        }
        const bool changed = colour != old;
        if (write) lp->Color = colour;
        if (opacity > oldOpacity) {
            if (write) lp->Opacity = opacity;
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
        if (write) lp->Opacity = x;
        return true;
    }
    case 5: {
        float x = 255.0f * r.x;
        x = x < 0 ? 0 : x > 255 ? 255 : x;
        const unsigned char spec = (unsigned char)((1.0f - f) * x + Byte(old, 3) * r.y * f);
        if (spec == (old >> 24)) return false;
        if (write) lp->Color = WithByte(old, 3, spec);
        return true;
    }
    case 6: {
        const float D = r.x * r.y;
        const comms::cVec3 disp = lp->Disp * f + sp->BaseN * ((1.0f - f) * (D / PMS.Scale));
        if (disp.x == lp->Disp.x && disp.y == lp->Disp.y && disp.z == lp->Disp.z) return false;
        if (write) lp->Disp = disp;
        return true;
    }
    default:
        return false;
    }
}
