// The fill tool's per-point routines: painting through the pen routines with the gradient,
// smoothing in place of painting, and writing freeze; the vertex and texel forms of each.
#include "paint/tools/FillPointSteps.h"
#include "paint/tools/FillTool.h"

#include "framework/core/cVec4.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/FillModificator.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;
using comms::cVec4;

namespace {

// The gradient before painting: the blended colour, or the faded strength; false leaves the
// point as it is.
bool ApplyGradient(const cVec3& q, float& b) {
    // Without LinesMode there is no gradient: the strength and CurrColor1 stay as they were and
    // the point is painted.
    if (!FillTool::LinesMode) return true;
    const float t = FillTool::GradientFactor(q);
    // At t = 0.25 the colour is a quarter of Color and three quarters of Color2. CurrColor1 is
    // shared, so it is set anew for each point just before the pen routine is called.
    if (FillTool::GradientType == 0) {
        GeneralPen::CurrColor1 = GeneralPen::Color * t + GeneralPen::Color2 * (1 - t);
    } else if (FillTool::GradientType == 2) {
        // Such a faint point is dropped, and the callers then return 0 without entering the pen
        // routine. Gradient types other than 0 and 2 change nothing here.
        if (t < 0.00001f) return false;
        b *= t;
    }
    return true;
}

// Freeze takes precedence: with both switches on, nothing is smoothed.
bool Smoothing() { return FillTool::FillWithSmooth && !FillTool::FillWithFreeze; }

float FadeFactor(const cVec3& q) {
    return FillTool::LinesMode && FillTool::GradientType == 2 ? FillTool::GradientFactor(q) : 1.f;
}

// The pen-space distance of a point; not a number or 1 and more is outside.
bool InsidePen(float x, float y, float& r) {
    // r is written even when the result is false. For (0.3, 0.4) it is 0.5, inside.
    r = std::sqrt(x * x + y * y);
    return r < 1;
}

// The alpha-weighted colour of a texel's neighbours with the mean alpha in w, clamped to
// 0..255, and their mean depth and specular.
struct TexelAverage {
    cVec4 Colour = cVec4(0, 0, 0, 0);
    float Alpha = 0, Depth = 0, Specular = 0;
    int Count = 0;
};

// False when no edge neighbour of (x, y) has a texel.
bool AverageTexelNeighbours(ModelPointsScope& scope, int layer, int x, int y, TexelAverage& out) {
    // Cleared first, so a record that is reused carries no sums over from an earlier texel.
    out = TexelAverage();
    float rgbA[3] = {0, 0, 0};
    static const int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& s : kSteps) {
        int nx = x + s[0], ny = y + s[1];
        MapQuadRef ref(layer);
        if (!scope.GetQuadRef(ref, nx, ny, false, false, false)) continue;
        const LayersSumm& summ = ref.Summ();
        if (summ.Kind() == LayersSumm::kNoFace) continue;
        // A padding texel only copies another one across a seam. The lookup is repeated at its
        // source with a fresh reference, so the value comes from the real texel.
        if (summ.Kind() == LayersSumm::kPadding) {
            nx = summ.SrcX();
            ny = summ.SrcY();
            ref = MapQuadRef(layer);
            if (!scope.GetQuadRef(ref, nx, ny, false, false, false)) continue;
        }
        // The surface may exist here while the layer holds no data. Such a neighbour does not
        // enter Count and so does not dilute the means.
        if (ref.LayerBlock == nullptr) continue;
        const OneLayerPoint2D& v = ref.LayerBlock->Points[ref.Index];
        const cVec4 c = DW2V4D(v.Color);
        const float a = c.w;
        // Weighting by alpha keeps transparent neighbours from tinting the result: red 200 at
        // alpha 255 beside red 0 at alpha 0 averages to 200, not 100.
        for (int k = 0; k < 3; ++k) rgbA[k] += c[k] * a;
        out.Alpha += a;
        out.Depth += v.Depth;
        out.Specular += v.Specular;
        ++out.Count;
    }
    // This also guards the divisions by Count below.
    if (out.Count == 0) return false;
    // If all neighbours are fully transparent there is no weight to divide by, and the colour
    // stays at zero.
    if (out.Alpha > 0)
        for (int k = 0; k < 3; ++k) out.Colour[k] = rgbA[k] / out.Alpha;
    out.Colour.w = out.Alpha / float(out.Count);
    for (int k = 0; k < 4; ++k) out.Colour[k] = std::min(255.f, std::max(0.f, out.Colour[k]));
    out.Depth /= float(out.Count);
    out.Specular /= float(out.Count);
    return true;
}

// v becomes avg * w + v * (1 - w) in the chosen channels; the alpha byte stays with `lockAlpha`.
void BlendTexel(OneLayerPoint2D& v, const TexelAverage& avg, float w, bool colour, bool depth, bool specular,
                bool lockAlpha) {
    if (colour) {
        const cVec4 old = DW2V4D(v.Color);
        cVec4 c = avg.Colour * w + old * (1 - w);
        // The alpha is put back after the blend, which has already mixed it with the neighbours'
        // mean.
        if (lockAlpha) c.w = old.w;
        for (int k = 0; k < 4; ++k) c[k] = std::min(255.f, std::max(0.f, c[k]));
        v.Color = V4D2DW(c);
    }
    if (depth) v.Depth = v.Depth * (1 - w) + w * avg.Depth;
    // The cast drops the fraction, so the clamp has to come first to stay within a byte: 100
    // blended with 201 at w = 0.5 is 150.5 and is stored as 150.
    if (specular) v.Specular = (unsigned char)std::min(255.f, std::max(0.f, v.Specular * (1 - w) + w * avg.Specular));
}

} // namespace

namespace FillPointSteps {

// Scope, LayerInfo and Layer are used unchecked; ModifyPointFillPL tests them beforehand. The
// result is written in place, so a neighbour smoothed later averages this texel's new value.
void SmoothTexel(ModPointInfoPL& p, float w, bool colour, bool depth, bool specular, bool lockAlpha) {
    TexelAverage avg;
    if (AverageTexelNeighbours(*p.Scope, p.LayerInfo->LayerID, p.TexX, p.TexY, avg))
        BlendTexel(*p.Layer, avg, w, colour, depth, specular, lockAlpha);
}

// Layer must not be null. Here the alpha byte of Color carries the specular value, while the
// opacity is a separate field.
void SmoothVertex(ModPointInfo& p, float e, bool colour, bool depth, bool specular) {
    cVec4 avgColour(0, 0, 0, 0);
    float avgOpacity = 0;
    const cVec3 avgDisp = PMS.GetAveragePNC(unsigned(p.Face), p.Column, p.Row, 2, nullptr, &avgColour, avgOpacity, false);
    OneLayerPoint& l = *p.Layer;
    if (depth) l.Disp = avgDisp * e + l.Disp * (1 - e);
    // Opacity is blended only together with colour or specular; smoothing depth alone ends here.
    if (!colour && !specular) return;
    const cVec4 old = DW2V4D(l.Color);
    cVec4 c = avgColour * e + old * (1 - e);
    if (!colour)
        for (int k = 0; k < 3; ++k) c[k] = old[k];
    if (!specular) c.w = old.w;
    for (int k = 0; k < 4; ++k) c[k] = std::min(255.f, std::max(0.f, c[k]));
    l.Color = V4D2DW(c);
    l.Opacity = avgOpacity * e + l.Opacity * (1 - e);
}

} // namespace FillPointSteps

float FillTool::ModifyPointFill(float, ModPointInfo& p, float a, float b) {
    const float scale = PMS.Scale;
    if (Smoothing()) {
        if (p.Point == nullptr || p.Layer == nullptr) return 0;
        // Freeze holds the point back: 0.25 with a SmoothDegree of 0.8 gives 0.6, and a fully
        // frozen point gets 0. Unlike the texel form, a and b play no part.
        const float e = (1 - p.Point->Freeze) * GeneralPen::SmoothDegree;
        FillPointSteps::SmoothVertex(p, e, GeneralPen::EnableChannel[1], GeneralPen::EnableChannel[0],
                                     GeneralPen::EnableChannel[3]);
        return 1;
    }
    if (!ApplyGradient(p.Position * scale, b)) return 0;
    return GeneralPen::ModifyPoint(scale, p, a, b);
}

float FillTool::ModifyPointFillPL(float, ModPointInfoPL& p, float a, float b) {
    const float scale = PMS.Scale;
    if (Smoothing()) {
        if (p.Layer == nullptr || p.Scope == nullptr || p.LayerInfo == nullptr) return 0;
        // The texel stores freeze as 0..65535, and a missing texel record counts as unfrozen.
        const float f = p.Texel != nullptr ? p.Texel->Freeze / 65535.f : 0.f;
        const float w = b * (1 - f) * GeneralPen::SmoothDegree / a;
        // Written as a negation so that a NaN weight, as from 0 / 0, is caught as well.
        if (!(w > 0)) return 1;
        // A weight above 1 would overshoot the average: 2 would give twice the average minus the
        // old value.
        FillPointSteps::SmoothTexel(p, std::min(1.f, w), GeneralPen::EnableChannel[1], GeneralPen::EnableChannel[0],
                                    GeneralPen::EnableChannel[3], p.LayerInfo->LockTransparency);
        return 1;
    }
    if (!ApplyGradient(p.Position * scale, b)) return 0;
    return GeneralPen::ModifyPointPLPS(scale, p, a, b);
}

float FillTool::ModifyFreeze(float, ModPointInfo& p, float a, float b) {
    float r = 0;
    if (!InsidePen(p.X, p.Y, r) || p.Point == nullptr) return 0;
    const float scale = PMS.Scale;
    const float t = FadeFactor(p.Position * scale);
    float& freeze = p.Point->Freeze;
    if (GLMOD != nullptr) {
        const cVec4 v = GLMOD->Prepare(p.Position * scale, p.Normal,
                                       RequiresUV ? GetUVfrmPI(p) : comms::cVec2(0, 0));
        // The fade travels through the shared FreezeDegree, which must be restored after the call.
        // Otherwise the fades would pile up from point to point: 0.8 at t = 0.5 would become 0.4,
        // then 0.2.
        const float saved = FreezeDegree;
        FreezeDegree *= t;
        GLMOD->ModFreeze(freeze, &v);
        FreezeDegree = saved;
    } else {
        // Taking the maximum means filling again neither adds up nor thaws: 0.6 stays when the
        // fill offers 0.8 * 0.5 = 0.4.
        freeze = std::max(freeze, FreezeDegree * t);
    }
    // The falloff toward the pen's edge is only in the returned weight; the freeze itself is
    // written without it.
    return (1 - r) * b / a;
}

float FillTool::ModifyFreezePL(float, ModPointInfoPL& p, float a, float b) {
    float r = 0;
    if (!InsidePen(p.X, p.Y, r) || p.Texel == nullptr) return 0;
    const float scale = PMS.Scale;
    const float t = FadeFactor(p.Position * scale);
    unsigned short& freeze = p.Texel->Freeze;
    if (GLMOD != nullptr) {
        const cVec4 v = GLMOD->Prepare(p.Position * scale, p.Normal,
                                       RequiresUV ? GetUVfrmPI(p) : comms::cVec2(0, 0));
        float f = freeze / 65535.f;
        const float saved = FreezeDegree;
        FreezeDegree *= t;
        GLMOD->ModFreeze(f, &v);
        FreezeDegree = saved;
        // The slight excess over 65535 offsets rounding in the trip through float, so that
        // truncation does not lower an untouched value by one. A full 1 still gives 65535.
        freeze = (unsigned short)(int)(f * 65535.01f);
    } else {
        // Compared as integers after truncation: a degree of 0.5 without fade gives 32767.
        freeze = (unsigned short)std::max(int(freeze), (int)(FreezeDegree * t * 65535));
    }
    return (1 - r) * b / a;
}
