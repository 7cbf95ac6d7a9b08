// The blend formulas per colour component and the depth operations of the layer stack.
#include "paint/layers/BlendModes.h"

#include "paint/brush/ColorConversions.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>
#include <cmath>

namespace {

// Combines one layer's colour or depth with what lies below it. A caller takes a colour routine
// from the table through `BlendOpOf`, and the routine overwrites the layer colour in place,
// working either channel by channel or through hue, saturation and value. Two burn modes also
// rewrite the opacity, so the caller must weigh the result with the opacity as it stands after the
// call. Depth goes separately through a switch on the operation number, updating a running sum, so
// the order of the layers matters.
constexpr float kInv255 = 0.003921569f;

/// A double result brought to float inside the paint range: the formulas that divide can give
/// huge values near a zero divisor, which must not reach the packing as infinities.
float Fit(double v) { return float(std::clamp(v, 0.0, 255.0)); }

// The formula also runs on the fourth component, so a mode built on this helper blends that one
// like a colour channel. The HSV modes, `ApplyOp_Modulate2x` and `ApplyOp_Subtract` treat it in
// their own ways.
template <class F>
void EachComponent(comms::cVec4& a, const comms::cVec4& b, F&& f) {
    for (int i = 0; i < 4; ++i) a[i] = f(a[i], b[i]);
}

/// The HSV modes: both colours scaled to 0..1 and turned into hue, saturation and value, the
/// combination picks the layer's components, the layer colour is turned back; the fourth
/// component is kept.
template <class F>
void EachHSV(comms::cVec4& a, const comms::cVec4& b, F&& pick) {
    // Saved first because the conversion works on vectors whose fourth component is zero, and `a`
    // is overwritten as a whole at the end.
    const float keep = a.w;
    comms::cVec4 l(a.x * kInv255, a.y * kInv255, a.z * kInv255, 0), u(b.x * kInv255, b.y * kInv255, b.z * kInv255, 0);
    toHSV(l);
    toHSV(u);
    pick(l, u);
    toRGB(l);
    a = comms::cVec4(l.x * 255, l.y * 255, l.z * 255, keep);
}

// Opacity 0.1 becomes 0.4, and anything from 0.25 up becomes fully opaque.
void QuadrupleAlpha(float& alpha) { alpha = std::min(4 * alpha, 1.0f); }

} // namespace

void Apply_Op_Blend_Darken(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return std::min(x, y); });
}

void Apply_Op_Blend_Multiply(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return x * y * kInv255; });
}

void Apply_Op_Blend_ColorBurn(comms::cVec4& a, const comms::cVec4& b, float& alpha) {
    // The formula needs the opacity as passed in; `QuadrupleAlpha` changes it only after all
    // components are done.
    const float t = alpha;
    EachComponent(a, b, [t](float x, float y) {
        // Fades the layer toward white as opacity drops, and white burns nothing. Layer 100 at
        // opacity 0.5 gives 177.5; over 200 the result is (1 - 55 / 177.5) * 255, about 176.
        const float m = x * t + (1 - t) * 255;
        // A black layer at full opacity makes the divisor zero. Over white that would be 0 / 0, a
        // NaN that the clamp in `Fit` does not remove, so the case is taken out beforehand.
        if (!(m > 0)) return std::min(m, 255.0f);
        return Fit((1 - (255 - double(y)) / double(m)) * 255);
    });
    QuadrupleAlpha(alpha);
}

void Apply_Op_Blend_LinearBurn(comms::cVec4& a, const comms::cVec4& b, float& alpha) {
    const float t = alpha;
    // Same as y - t * (255 - x): layer 100 at opacity 0.5 over 200 gives 122.5, and a white layer
    // leaves the colour below as it is.
    EachComponent(a, b, [t](float x, float y) { return std::max(x * t + y - 255 * t, 0.0f); });
    QuadrupleAlpha(alpha);
}

void Apply_Op_Blend_Lighten(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return std::max(x, y); });
}

void Apply_Op_Blend_Screen(comms::cVec4& a, const comms::cVec4& b, float&) {
    // Multiplies the distances from white, so the result is never darker than either input: 100
    // over 200 gives about 221.6.
    EachComponent(a, b, [](float x, float y) { return float(255 - (255 - double(x)) * (255 - double(y)) / 255); });
}

void Apply_Op_Blend_ColorDodge(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) {
        // Layer 155 over 50 gives 127.5. A full 255 skips the division and yields 255 even over
        // black, unlike `Apply_Op_Blend_VividLight`, which keeps black there.
        if (x < 255) return Fit(double(y) * 255 / (255 - double(x)));
        return std::min(x, 255.0f);
    });
}

void Apply_Op_Blend_LinearDodge(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return std::min(x + y, 255.0f); });
}

namespace {
// The second argument picks the branch: below 128 it darkens, otherwise it lightens. With x = 100,
// y = 64 gives about 50 and y = 192 about 179.
float OverlayOf(double x, double y) {
    if (y < 128) return float(x * (2 * y / 255));
    return float(255 - (255 - x) * (255 - y) / 128);
}
} // namespace

void Apply_Op_Blend_Overlay(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return OverlayOf(x, y); });
}

void Apply_Op_Blend_SoftLight(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) {
        // Layer 0 roughly halves the colour below, and the factor grows to about 1 near 128, where
        // the other branch takes over almost without a step. Over 200, layer values 0, 128 and 255
        // give about 100, 200 and 228.
        if (x < 128) return float((double(x) + 128) * y / 255);
        return float(255 - (382 - double(x)) * (255 - double(y)) / 255);
    });
}

void Apply_Op_Blend_HardLight(comms::cVec4& a, const comms::cVec4& b, float&) {
    // Overlay with the arguments swapped, so the layer's value, not the one below, decides between
    // darkening and lightening.
    EachComponent(a, b, [](float x, float y) { return OverlayOf(y, x); });
}

void Apply_Op_Blend_VividLight(comms::cVec4& a, const comms::cVec4& b, float&) {
    // At the ends of the layer's range a divisor reaches zero: the limits of the formulas are
    // taken there (black below a full dodge stays black).
    EachComponent(a, b, [](float x, float y) {
        // Lower half burns, upper half dodges: layer 64 over 200 gives about 145, layer 191 over
        // 50 gives 100.
        const double dx = x, dy = y;
        if (dx < 128) {
            if (!(dx > 0)) return dy >= 255 ? 255.0f : 0.0f;
            return Fit(255 * (1 - (255 - dy) / (2 * dx)));
        }
        if (!(dx < 255)) return dy > 0 ? 255.0f : 0.0f;
        return Fit(dy * 128 / (255 - dx));
    });
}

void Apply_Op_Blend_LinearLight(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return std::clamp(2 * x + y - 255, 0.0f, 255.0f); });
}

void Apply_Op_Blend_PinLight(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) {
        // A bright layer can only raise the value below and a dark one only lower it: layer 200
        // lifts 100 to 145 but leaves 180, while layer 50 caps it at 100.
        const float r = x > 128 ? std::max(y, 2 * x - 255) : std::min(y, 2 * x);
        return std::clamp(r, 0.0f, 255.0f);
    });
}

void Apply_Op_Blend_HardMix(comms::cVec4& a, const comms::cVec4& b, float&) {
    // A component becomes 255 once x + y reaches 255 and 0 otherwise, so no intermediate values
    // remain.
    EachComponent(a, b, [](float x, float y) { return 255 - double(y) > double(x) ? 0.0f : 255.0f; });
}

void Apply_Op_Blend_Difference(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return std::fabs(x - y); });
}

void Apply_Op_Blend_Exclusion(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return float((double(x) + y) - 2 * double(x) * y / 255); });
}

void Apply_Op_Blend_Hue(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachHSV(a, b, [](comms::cVec4& l, const comms::cVec4& u) { l = comms::cVec4(l.x, u.y, u.z, 0); });
}

void Apply_Op_Blend_Saturation(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachHSV(a, b, [](comms::cVec4& l, const comms::cVec4& u) {
        // A grey below has no meaningful hue, so it stays grey instead of being tinted by the
        // layer's saturation.
        l = u.y == 0 ? comms::cVec4(l.x, 0, u.z, 0) : comms::cVec4(u.x, l.y, u.z, 0);
    });
}

void Apply_Op_Blend_Color(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachHSV(a, b, [](comms::cVec4& l, const comms::cVec4& u) { l = comms::cVec4(l.x, l.y, u.z, 0); });
}

void Apply_Op_Blend_Lightnrss(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachHSV(a, b, [](comms::cVec4& l, const comms::cVec4& u) {
        l = comms::cVec4(u.y == 0 ? l.x : u.x, u.y, l.z, 0);
    });
}

void ApplyOp_Modulate2x(comms::cVec4& a, const comms::cVec4& b, float&) {
    // Not clamped here: two full components give 510. A layer value near 128 leaves the colour
    // below almost unchanged.
    for (int i = 0; i < 3; ++i) a[i] = a[i] * b[i] * 2 / 255;
    a.w = b.w;
}

void ApplyOp_Add(comms::cVec4& a, const comms::cVec4& b, float&) {
    EachComponent(a, b, [](float x, float y) { return std::min(x + y, 255.0f); });
}

void ApplyOp_Subtract(comms::cVec4& a, const comms::cVec4& b, float&) {
    // The layer is taken from the colour below, so the result can be negative, and the summed
    // fourth component can pass 255; the caller's clamp handles both.
    for (int i = 0; i < 3; ++i) a[i] = b[i] - a[i];
    a.w = a.w + b.w;
}

// The position is the `ColorOp` number, so inserting or reordering entries changes the mode that
// existing numbers select. A list shorter than the array would leave null entries at the end.
const BlendOp LOP_list[kLastBlendOp + 1] = {
    nullptr,                     nullptr,                      Apply_Op_Blend_Darken,
    Apply_Op_Blend_Multiply,     Apply_Op_Blend_ColorBurn,     Apply_Op_Blend_LinearBurn,
    Apply_Op_Blend_Lighten,      Apply_Op_Blend_Screen,        Apply_Op_Blend_ColorDodge,
    Apply_Op_Blend_LinearDodge,  Apply_Op_Blend_Overlay,       Apply_Op_Blend_SoftLight,
    Apply_Op_Blend_HardLight,    Apply_Op_Blend_VividLight,    Apply_Op_Blend_LinearLight,
    Apply_Op_Blend_PinLight,     Apply_Op_Blend_HardMix,       Apply_Op_Blend_Difference,
    Apply_Op_Blend_Exclusion,    Apply_Op_Blend_Hue,           Apply_Op_Blend_Saturation,
    Apply_Op_Blend_Color,        Apply_Op_Blend_Lightnrss,     ApplyOp_Modulate2x,
    ApplyOp_Add,                 ApplyOp_Subtract,
};

// Callers must test for null, which also comes back for modes 0 and 1 and for the normal map mode.
BlendOp BlendOpOf(int colorOp) { return colorOp >= 0 && colorOp <= kLastBlendOp ? LOP_list[colorOp] : nullptr; }

// In the larger-magnitude case a tie keeps the earlier sum. Magnify and minify multiply by a
// positive factor, so they cannot flip the sum's sign or lift it from zero; d * scale = 5
// multiplies or divides it by about 2.72.
void ApplyDepthOpScaled(int op, float& sum, float d, float scale) {
    switch (op) {
    case 0: sum += d; break;
    case 1: sum -= d; break;
    case 2:
        if (std::fabs(d) > std::fabs(sum)) sum = d;
        break;
    case 3: sum = float(double(sum) * std::exp(double(d) * scale / 5)); break;
    case 4: sum = float(double(sum) * std::exp(-(double(d) * scale / 5))); break;
    default: break;
    }
}

// Magnify and minify use only the part of `d` along the normal, yet scale the whole sum, sideways
// displacement included.
void ApplyDepthOpScaled(int op, comms::cVec3& sum, const comms::cVec3& d, const comms::cVec3& normal, float scale) {
    switch (op) {
    case 0: sum += d; break;
    case 1: sum -= d; break;
    case 2:
        if (d.LengthSq() > sum.LengthSq()) sum = d;
        break;
    case 3: sum *= float(std::exp(double(comms::cVec3::Dot(normal, d)) * scale / 5)); break;
    case 4: sum *= float(std::exp(-(double(comms::cVec3::Dot(normal, d)) * scale / 5))); break;
    default: break;
    }
}

// `d` arrives by reference but is left unchanged.
void ApplyDepthOp(int op, float& sum, float& d) { ApplyDepthOpScaled(op, sum, d, PMS.Scale); }

void ApplyDepthOp(int op, comms::cVec3& sum, comms::cVec3& d, const comms::cVec3& normal) {
    ApplyDepthOpScaled(op, sum, d, normal, PMS.Scale);
}
