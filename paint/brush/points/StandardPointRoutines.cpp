// The standard pen's per-point routines: within one stroke a point's depth never exceeds the
// largest amount a dab asked for, its colour only moves toward the pen colour and its opacity
// only rises. The vertex and texel forms share their steps; the freehand forms take their
// weights from the stroke's trajectory cache or the shape with its falloff.

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PointSteps.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cmath>

using namespace PointSteps;
using comms::cVec3;
using comms::cVec4;
using SM = SurfaceModificatorState;

namespace {

// Null when no hook is installed or no modificator is active; the routines below test for it
// before each use.
const GlobalPointModifier* Global() {
    return PaintPointHooks::GlobalModificator != nullptr ? PaintPointHooks::GlobalModificator() : nullptr;
}

// The weight D.z, which fades what the layer already holds, is applied only above the first layer.
bool AboveFirstLayer() { return PMS.CurrLayer > 0; }

bool Locked(const OneLayerInfo* layer) { return layer != nullptr && layer->LockTransparency; }

// The weights of a point before the mask and the strip.
struct PointWeights {
    // C holds the colour weights, with the opacity weight in w. In D, x weighs depth, y the
    // specular and z the fading of the layer's existing content. F is the common factor for depth,
    // colour and specular.
    cVec4 C, D;
    bool Spots = true;
    float F = 1;
};

// The freehand weights: from the trajectory with the simplified stroke path (the result goes
// back to the point's cache), else the shape with its falloff and the pen colour.
void FreehandWeights(float x, float y, TempBrushInfo* cache, const cVec3& scenePos, PointWeights& w) {
    const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr);
    // The trajectory needs both the mode and a cache for this point; without the cache the shape
    // is used. This branch returns early, so neither the falloff nor the pen colour is multiplied
    // in here.
    if (SM::SimplifiedMaker && cache != nullptr) {
        TrajectoryWeights(*cache, scenePos, w.C, w.D);
        w.Spots = shape == nullptr || shape->DrawBySpots;
        return;
    }
    ShapeWeights(x, y, w.C, w.D, w.Spots);
    if (shape == nullptr) return;
    w.F *= FalloffFactor(x * x + y * y);
    // The pen colour enters the weights here, so PaintColour must not apply it again for the
    // freehand form.
    if (GeneralPen::EnableColor)
        for (int k = 0; k < 3; ++k) w.C[k] *= GeneralPen::CurrColor1[k];
}

// Shape (or freehand) weights, the freeze, the facing fade, the mask and the strip.
PointWeights Weigh(float x, float y, float u, float v, float weight, float freeze, float nv, const Place& at,
                   float scale, bool freehand, TempBrushInfo* cache, float stripRatio) {
    PointWeights w;
    // The point's own weight is set first because the freehand branch multiplies its falloff into
    // F.
    w.F = weight;
    if (freehand)
        FreehandWeights(x, y, cache, at.Position * scale, w);
    else
        ShapeWeights(x, y, w.C, w.D, w.Spots);
    // The freeze scales the channel weights and the colour's opacity weight but not red, green and
    // blue, which would darken the paint instead of thinning it. It comes after the trajectory has
    // saved its cache, so it is not multiplied in again with every dab. A fully frozen point ends
    // with zero depth and no colour.
    const float free = 1 - freeze;
    w.D *= free;
    w.C.w *= free;
    if (GeneralPen::CurrentShapePtr != nullptr && SM::UseViewDir && !InUVView()) w.F *= FacingFade(nv);
    w.F *= MaskFactor(at, scale);
    cVec4 across, along;
    // Strips apply only to the standard form. The colour is shaped across the stroke and the
    // channel weights along it, with the fading weight also following the pressure ratio that the
    // caller passes.
    if (!freehand && StripWeights(u, v, across, along)) {
        for (int k = 0; k < 4; ++k) w.C[k] *= across[k];
        w.D.x *= along.x;
        w.D.y *= along.y;
        w.D.z *= along.z * stripRatio;
    }
    return w;
}

// The pen colour P and opacity J of a point, through the material and the global modificator.
cVec4 PaintColour(const PointWeights& w, bool freehand, const Coords& mc, const GlobalPointModifier* g,
                  const GlobalModContext& ctx, float& j) {
    cVec4 p;
    // Freehand weights already are the finished colour, so they are only brought to 0..255. The
    // standard form still has to multiply in the pen colour.
    if (freehand) {
        p = cVec4(w.C.x * 255, w.C.y * 255, w.C.z * 255, 255);
    } else {
        p = PenColour();
        for (int k = 0; k < 3; ++k) p[k] *= 255 * w.C[k];
        p.w *= 255;
    }
    if (const TexturePattern* colour = MaterialChannel(1)) {
        const cVec4 s = Sample(colour, mc);
        for (int k = 0; k < 3; ++k) p[k] *= s[k] / 256;
        j *= s.w / 256;
    }
    // The global modificator comes last, so it sees the colour and opacity after the material and
    // may change both.
    if (g != nullptr) g->ModifyColor(ctx, p, j);
    return p;
}

// The specular s and its opacity k (capped at 1, e = 1 - k) through the global modificator.
float PaintSpecular(const PointWeights& w, const Coords& mc, float k, const GlobalPointModifier* g,
                    const GlobalModContext& ctx, float& kOut, float& e) {
    float s = SpecularTarget(w.D.y, mc);
    if (g != nullptr) g->ModifySpecular(ctx, s, k);
    // Both caps follow the modificator, so whatever it returns, s stays at most 255 and k at most
    // 1. With e = 1 - k the caller mixes a weighted mean.
    s = std::min(s, 255.f);
    if (k > 1) {
        k = 1;
        e = 0;
    } else {
        e = 1 - k;
    }
    kOut = k;
    return s;
}

float VertexStroke(float scale, ModPointInfo& p, float radius, float pressureRadius, bool freehand) {
    // The value from the stroke's start is required here, since depth and colour are measured
    // against it.
    if (!InDisc(p.X, p.Y) || p.Point == nullptr || p.Layer == nullptr || p.Start == nullptr) return 0;
    const cVec3 n = p.Point->BaseN;
    const Place at{p.Position, n, p.TexU, p.TexV};
    const GlobalPointModifier* g = Global();
    // The context lives on the stack, one per point, so threads do not share it. Prepare has to
    // fill it before the depth, colour and specular hooks read it.
    GlobalModContext ctx{};
    if (g != nullptr)
        g->Prepare(n, g->RequiresUV() ? g->PointUV(p) : comms::cVec2(0, 0), p.Position * scale, ctx);
    const float nv = cVec3::Dot(n, SM::ViewDir);
    if (SM::UseViewDir && nv > 0) return 0;
    // The record gets its normal before it is handed to the dependence hook.
    p.Normal = n;
    const Coords mc = GeneralPen::CurrentPen != 0 ? MaterialCoords(at, scale) : Coords();
    const float ratio = PressureRatio(radius, pressureRadius);
    PointWeights w = Weigh(p.X, p.Y, p.U, p.V, p.Weight, p.Point->Freeze, nv, at, scale, freehand, p.Cache, ratio);
    // The hook may change the factor, so f is copied only afterwards and the channels use that
    // copy.
    if (GeneralPen::DepthOnColorDependence != 0 && PaintPointHooks::OperateDependence != nullptr)
        PaintPointHooks::OperateDependence(w.F, p);
    const float f = w.F;

    if (GeneralPen::EnableChannel[0]) {
        // The radius is brought to the mesh's normalised units: the freehand form divides by the
        // mesh's own scale, while the standard form uses the pressure radius or divides by the
        // scale passed in.
        const float reach = freehand                          ? GeneralPen::PenRadius / PMS.Scale
                            : GeneralPen::AllowDepthVariation ? pressureRadius
                                                              : GeneralPen::PenRadius / scale;
        float a = MaterialDepth(w.D.x * f * GeneralPen::DeepDegree * reach, mc);
        // The existing displacement fades before the comparison, so the dab competes with what is
        // left: D.z 0.25 keeps three quarters.
        if (AboveFirstLayer()) p.Layer->Disp *= 1 - w.D.z;
        if (g != nullptr) g->ModifyDepth(ctx, a);
        // Depth is measured from the stroke's start and replaced, not added. If the stroke has
        // already raised the point by 2, a dab of 1.5 changes nothing and one of 3 makes it 3, not
        // 5, so overlapping dabs do not pile up.
        if (GeneralPen::DepthAction) {
            const float d = cVec3::Dot(p.Layer->Disp - p.Start->Disp, n);
            if (std::fabs(a) > std::fabs(d)) p.Layer->Disp = p.Start->Disp + n * a;
        } else if (std::fabs(cVec3::Dot(p.Layer->Disp, n)) < std::fabs(a)) {
            // In this mode the amount is absolute: the larger one replaces the layer's whole
            // displacement, including any part sideways to the normal.
            p.Layer->Disp = n * a;
        }
    }

    // Below this weight the paint would hardly show, so colour, specular and opacity are left as
    // they are; the depth has already been written.
    if (!(double(w.C.w) > 0.005) || !(GeneralPen::EnableChannel[1] || GeneralPen::EnableChannel[3])) return f;
    const cVec4 h = DW2V4D(p.Start->Color), lc = DW2V4D(p.Layer->Color);
    // Starting from the stroke-start colour gives a channel that is switched off its value from
    // before the stroke.
    cVec4 out = h;
    float j = 0;
    float alpha = p.Layer->Opacity;
    if (GeneralPen::EnableChannel[1]) {
        j = w.C.w * f * GeneralPen::ColorOpacity * (!freehand && GeneralPen::AllowOpacityVariation ? ratio : 1);
        j = std::min(j, 1.f);
        const cVec4 pen = PaintColour(w, freehand, mc, g, ctx, j);
        if (AboveFirstLayer()) alpha *= 1 - w.D.z;
        // Blending onto the current colour lets dabs build up. Otherwise every dab blends from the
        // stroke-start colour and must pass the comparison below.
        const bool ontoCurrent = GeneralPen::ColorUsage != 0 || w.Spots;
        cVec4 blended = h;
        if (!Blend(ontoCurrent ? lc : h, alpha, pen, j, blended)) {
            // With no weight there is no paint, and j = 0 keeps the opacity step below from
            // raising anything.
            j = 0;
        } else if (!ontoCurrent && ColourDistance(blended, pen) > ColourDistance(lc, pen)) {
            blended = lc;
        }
        out.x = blended.x;
        out.y = blended.y;
        out.z = blended.z;
    }
    if (GeneralPen::EnableChannel[3]) {
        float k, e;
        const float k0 = w.C.w * f * GeneralPen::SpecularOpacity * (!freehand && GeneralPen::AllowSpecVariation ? ratio : 1);
        const float s = PaintSpecular(w, mc, k0, g, ctx, k, e);
        const float t = s * k + e * h.w;
        // The specular follows the same rule: start 100, target 200 and k 0.5 give 150, but a
        // layer already at 160 is nearer and stays.
        out.w = std::fabs(t - s) < std::fabs(lc.w - s) ? t : lc.w;
    }
    p.Layer->Color = Pack(out);
    // Taking the larger value means that a weak dab cannot lower the opacity a stronger one has
    // reached.
    if (!Locked(p.LayerInfo)) alpha = std::max(alpha, (1 - j) * p.Start->Opacity + j * j);
    p.Layer->Opacity = alpha;
    return f;
}

// Runs the same steps as the vertex form on a texel, with a scalar depth, the opacity in the
// colour's fourth component and the specular in a byte of its own. The two radii are not used, so
// the strip's pressure ratio is 1.
float TexelStroke(float scale, ModPointInfoPL& p, float, float, bool freehand) {
    if (!InDisc(p.X, p.Y) || p.Layer == nullptr || p.Start == nullptr) return 0;
    const cVec3 n = p.Normal;
    const Place at{p.Position, n, p.TexX + 0.5f, p.TexY + 0.5f};
    const GlobalPointModifier* g = Global();
    GlobalModContext ctx{};
    if (g != nullptr) g->Prepare(n, g->RequiresUV() ? g->PointUV(p) : comms::cVec2(0, 0), p.Position * scale, ctx);
    const float nv = cVec3::Dot(n, SM::ViewDir);
    if (SM::UseViewDir && nv > 0) return 0;
    const Coords mc = GeneralPen::CurrentPen != 0 ? MaterialCoords(at, scale) : Coords();
    // The 16-bit freeze is brought to 0..1, the range Weigh expects; a texel without a summary
    // record counts as free.
    const float freeze = p.Texel != nullptr ? p.Texel->Freeze / 65535.f : 0.f;
    PointWeights w = Weigh(p.X, p.Y, p.U, p.V, p.Weight, freeze, nv, at, scale, freehand, p.Cache, 1);
    if (GeneralPen::DepthOnColorDependence != 0 && PaintPointHooks::OperateDependencePL != nullptr)
        PaintPointHooks::OperateDependencePL(w.F, p);
    const float f = w.F;

    if (GeneralPen::EnableChannel[0]) {
        const float meshScale = freehand ? PMS.Scale : scale;
        float a = MaterialDepth(w.D.x * f * GeneralPen::DeepDegree * GeneralPen::PenRadius / meshScale, mc);
        if (AboveFirstLayer()) p.Layer->Depth *= 1 - w.D.z;
        if (g != nullptr) g->ModifyDepth(ctx, a);
        float& l = p.Layer->Depth;
        if (GeneralPen::DepthAction) {
            // As for a vertex, the distance from the stroke's start decides, and the larger amount
            // replaces the depth instead of adding to it.
            if (std::fabs(l - p.Start->Depth) < std::fabs(a)) l = p.Start->Depth + a;
        } else if (std::fabs(l) < std::fabs(a)) {
            l = a;
        }
    }

    if (!(double(w.C.w) > 0.005) || !(GeneralPen::EnableChannel[1] || GeneralPen::EnableChannel[3])) return f;
    const cVec4 h = DW2V4D(p.Start->Color), lc = DW2V4D(p.Layer->Color);
    cVec4 out = h;
    // Here the fourth component is the opacity, so it begins with the current value and not the
    // one from the stroke's start.
    out.w = lc.w;
    float j = 0;
    float alpha = lc.w / 255;
    if (GeneralPen::EnableChannel[1]) {
        j = std::min(1.f, w.C.w * f * GeneralPen::ColorOpacity);
        const cVec4 pen = PaintColour(w, freehand, mc, g, ctx, j);
        // The freehand form blends from the stroke-start texel unless the shape draws by spots.
        const bool fromCurrent = freehand ? w.Spots : (GeneralPen::ColorUsage != 0 || w.Spots);
        const cVec4& base = fromCurrent ? lc : h;
        // Colour and opacity must come from the same base, or the old colour would be weighed with
        // an opacity that belongs to another state.
        if (freehand) alpha = base.w / 255;
        if (AboveFirstLayer()) alpha *= 1 - w.D.z;
        // With a trajectory cache the weights already carry the stroke's earlier dabs, so the
        // fresh blend is taken as it is. The other freehand dabs keep the closer colour, as do
        // standard dabs blended from the stroke's start.
        const bool keepCloser = freehand ? !(SM::SimplifiedMaker && p.Cache != nullptr) : !fromCurrent;
        cVec4 blended = h;
        if (!Blend(base, alpha, pen, j, blended)) {
            j = 0;
        } else if (keepCloser && ColourDistance(blended, pen) > ColourDistance(lc, pen)) {
            blended = lc;
        }
        out.x = blended.x;
        out.y = blended.y;
        out.z = blended.z;
    }
    float opacity = alpha * 255;
    if (!Locked(p.LayerInfo)) {
        const float start = DW2V4D(p.Start->Color).w;
        // The paint covers part of what was still transparent at the stroke's start: start 102
        // with j 0.5 gives 255 - 127.5 * 0.6 = 178.5. The formula restarts from that value each
        // time, so repeated equal dabs do not climb further.
        opacity = std::max(opacity, std::min(255.f, 255 - (255 - 255 * j) * (1 - start / 255)));
    }
    out.w = opacity;
    if (GeneralPen::EnableChannel[3]) {
        float k, e;
        const float s = PaintSpecular(w, mc, w.C.w * f * GeneralPen::SpecularOpacity, g, ctx, k, e);
        const float t = std::trunc(s * k + e * p.Start->Specular);
        // The byte changes only if the new value is strictly nearer the target, so a weaker dab
        // later in the stroke cannot undo a stronger one.
        if (std::fabs(t - s) < std::fabs(float(p.Layer->Specular) - s))
            p.Layer->Specular = static_cast<unsigned char>(std::clamp(t, 0.f, 255.f));
    }
    p.Layer->Color = Pack(out);
    return f;
}

} // namespace

// The four entry points differ only in the kind of point and the last flag, which selects
// trajectory or falloff weights instead of the plain shape and strip.
float GeneralPen::ModifyPoint(float scale, ModPointInfo& p, float radius, float pressureRadius) {
    return VertexStroke(scale, p, radius, pressureRadius, false);
}

float GeneralPen::ModifyPointPS(float scale, ModPointInfo& p, float radius, float pressureRadius) {
    return VertexStroke(scale, p, radius, pressureRadius, true);
}

float GeneralPen::ModifyPointPL(float scale, ModPointInfoPL& p, float radius, float pressureRadius) {
    return TexelStroke(scale, p, radius, pressureRadius, false);
}

float GeneralPen::ModifyPointPLPS(float scale, ModPointInfoPL& p, float radius, float pressureRadius) {
    return TexelStroke(scale, p, radius, pressureRadius, true);
}

// The current layer is looked up at construction, so a record kept across a change of layer would
// still name the old one. Point, Layer and Start begin as null, and VertexStroke returns 0 until
// the caller has set them.
ModPointInfo::ModPointInfo()
    : Column(0), Row(0), Face(0), Tag(0), Point(nullptr), Layer(nullptr), Start(nullptr),
      LayerInfo(PMS.GetLayer(PMS.CurrLayer)), Cache(nullptr), X(0), Y(0), U(0), V(0), TexU(0), TexV(0), Weight(1),
      Normal(cVec3::Zero), Position(cVec3::Zero) {}
