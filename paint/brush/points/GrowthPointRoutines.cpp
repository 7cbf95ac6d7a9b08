// The build-up stroke's per-point routines: every dab adds an eighth of the standard weight
// to the depth, blends the colour and specular a little further toward the pen and raises the
// opacity, with no comparison against the stroke's start.

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PointSteps.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelRecords.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cmath>

using namespace PointSteps;
using comms::cVec3;
using comms::cVec4;
using SM = SurfaceModificatorState;

namespace {

// Nothing here is compared with the stroke's start, so dabs on one point pile up: with every other
// factor at 1, eight of them add one full standard depth.
constexpr double kDab = 0.125;

const BasicPenShape* Shape() { return static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr); }

// A point without layer information counts as unlocked. The lock holds back only the rise in
// opacity; colour is still blended.
bool Locked(const OneLayerInfo* layer) { return layer != nullptr && layer->LockTransparency; }

// The material's colour and opacity images applied to the pen colour and the colour opacity G;
// `alphaFactor` (I) is the material's alpha for the specular.
void MaterialColour(const Coords& mc, cVec4& pen, float& g, float& alphaFactor) {
    // Samples run from 0 to 255 and are divided by 256, so even a full image leaves 255/256 of the
    // pen colour. The image's alpha lowers the opacity g as well as the factor handed back for the
    // specular.
    if (const TexturePattern* colour = MaterialChannel(1)) {
        const cVec4 s = Sample(colour, mc);
        for (int k = 0; k < 3; ++k) pen[k] *= s[k] / 256;
        alphaFactor = s.w / 256;
        g *= alphaFactor;
    }
    // Only the green of the opacity image counts. It multiplies both outputs, so colour and
    // specular thin out together where the image is dark.
    if (const TexturePattern* opacity = MaterialChannel(2)) {
        const float o = Sample(opacity, mc).y / 256;
        g *= o;
        alphaFactor *= o;
    }
}

// The specular of the build-up: target s and opacity j2 (capped at 1), k2 = 1 - j2.
float GrowSpecular(float weight, const Coords& mc, float j2, float& j2Out, float& k2) {
    // j2 and k2 add up to 1, which lets the caller mix s * j2 + k2 * old as a weighted mean:
    // target 200, j2 0.25 and old value 100 give 50 + 75 = 125.
    if (j2 > 1) {
        j2 = 1;
        k2 = 0;
    } else {
        k2 = 1 - j2;
    }
    j2Out = j2;
    // The cap comes before the material image, so an overdriven degree is first cut to 255 and the
    // image's green can then only lower it.
    float s = std::min(255.f, GeneralPen::SpecularDegree * 255 * weight);
    if (const TexturePattern* spec = MaterialChannel(3)) s = s * Sample(spec, mc).y / 255;
    return s;
}

// Pen pressure reaches the colour's opacity only when the pen allows that variation; otherwise the
// factor is a neutral 1.
float ColourPressure(float radius, float pressureRadius) {
    return GeneralPen::AllowOpacityVariation ? PressureRatio(radius, pressureRadius) : 1.f;
}

} // namespace

// The vertex form folds the shape's or trajectory's weight and the eighth into the single factor
// f, so depth, colour and specular share it and the returned value contains it too.
float GeneralPen::ModifyPointGrow(float scale, ModPointInfo& p, float radius, float pressureRadius) {
    const float r2 = p.X * p.X + p.Y * p.Y;
    // Written as a negated comparison so that coordinates that are not numbers are turned away
    // along with points outside the disc.
    if (!(r2 < 1) || p.Point == nullptr || p.Layer == nullptr) return 0;
    const cVec3 n = p.Point->BaseN;
    const float nv = cVec3::Dot(n, SM::ViewDir);
    // A positive product means the normal runs along the view direction, so the surface faces away
    // from the viewer and is left untouched.
    if (SM::UseViewDir && nv > 0) return 0;
    const Place at{p.Position, n, p.TexU, p.TexV};
    // The coordinates may stay zero without a material, since MaterialChannel then returns null
    // and nothing samples with them.
    const Coords mc = CurrentPen != 0 ? MaterialCoords(at, scale) : Coords();
    cVec4 c(0, 0, 0, 0), d(0, 0, 0, 0);
    float f = 1;
    if (const BasicPenShape* shape = Shape()) {
        if (SM::SimplifiedMaker) {
            TMaster.GetA(p.Position * scale, c, d);
            // The trajectory's colour weight goes into f here, which is why the colour step below
            // does not multiply by c.w again.
            f = static_cast<float>(double(f) * double(c.w) * kDab);
        } else {
            f = static_cast<float>(kDab * shape->GetWeight(p.X, p.Y)) * FalloffFactor(r2);
            const cVec4 pen = PenColour();
            c = cVec4(pen.x, pen.y, pen.z, 1);
        }
        // The fade by viewing angle has no meaning for a flat texture layout, so it is skipped in
        // the UV view.
        if (SM::UseViewDir && !InUVView()) f *= FacingFade(nv);
    }
    // A frozen vertex takes nothing, with a shape or without.
    f *= 1 - p.Point->Freeze;
    f *= MaskFactor(at, scale);
    // The hook changes f in place. It runs after the freeze and the mask and before the channels,
    // so depth, colour and specular all see the result.
    if (DepthOnColorDependence != 0 && PaintPointHooks::OperateDependence != nullptr)
        PaintPointHooks::OperateDependence(f, p);

    if (EnableChannel[0]) {
        // Positions are multiplied by scale to reach scene units, so the pen radius is divided by
        // it to give a displacement in the mesh's normalised units.
        const float reach = AllowDepthVariation ? pressureRadius : PenRadius / scale;
        p.Layer->Disp += n * MaterialDepth(f * DeepDegree * reach, mc);
    }
    if (!(EnableChannel[1] || EnableChannel[3])) return f;
    const cVec4 lc = DW2V4D(p.Layer->Color);
    cVec4 out = lc;
    float g = 0, alphaFactor = 1;
    // The opacity before this dab is needed twice, as the weight of the old colour in the blend
    // and as the base of the rise at the end.
    const float alpha = p.Layer->Opacity;
    if (EnableChannel[1]) {
        const float j = f * ColorOpacity * ColourPressure(radius, pressureRadius);
        cVec4 pen(c.x * 255, c.y * 255, c.z * 255, 255);
        // The cap comes before the material images, which can then only lower the opacity.
        g = std::min(1.f, j);
        MaterialColour(mc, pen, g, alphaFactor);
        // The result starts as the layer's colour, so a blend without weight leaves that colour in
        // place.
        Blend(lc, alpha, pen, g, out);
    }
    if (EnableChannel[3]) {
        float j2, k2;
        const float ratio = AllowSpecVariation ? PressureRatio(radius, pressureRadius) : 1.f;
        const float s = GrowSpecular(1, mc, alphaFactor * SpecularOpacity * f * ColorOpacity * ratio, j2, k2);
        out.w = s * j2 + k2 * lc.w;
        // The larger of the two opacities counts, so painting specular alone still makes the layer
        // more opaque.
        g = std::max(g, j2);
    }
    // For a vertex the fourth component of the colour word is the specular, and the opacity is a
    // separate float. Texels store these two the other way round.
    p.Layer->Color = Pack(out);
    // The opacity grows by addition up to 1: 0.5 with g 0.125 becomes 0.625.
    if (!Locked(p.LayerInfo)) p.Layer->Opacity = std::min(1.f, alpha + g);
    return f;
}

// The texel form keeps the shape's weights in c and d, apart from f. The returned factor therefore
// holds neither the eighth nor the shape's weight, unlike that of the vertex form.
float GeneralPen::ModifyPointGrowPL(float scale, ModPointInfoPL& p, float radius, float pressureRadius) {
    const float r2 = p.X * p.X + p.Y * p.Y;
    if (!(r2 < 1) || p.Layer == nullptr) return 0;
    const cVec3 n = p.Normal;
    if (SM::UseViewDir && cVec3::Dot(n, SM::ViewDir) > 0) return 0;
    // Half a texel is added so that the point stands for the texel's centre.
    const Place at{p.Position, n, p.TexX + 0.5f, p.TexY + 0.5f};
    const Coords mc = CurrentPen != 0 ? MaterialCoords(at, scale) : Coords();
    cVec4 c(0, 0, 0, 0), d(0, 0, 0, 0);
    float f = 1;
    if (const BasicPenShape* shape = Shape()) {
        if (SM::SimplifiedMaker) {
            TMaster.GetA(p.Position * scale, c, d);
        } else {
            shape->GetWeight8D(p.X, p.Y, c, d);
            f = FalloffFactor(r2);
            if (EnableColor)
                for (int k = 0; k < 3; ++k) c[k] *= CurrColor1[k];
        }
        // Only the amounts are cut to an eighth. The weight d.y sets the specular value aimed at,
        // not how fast it is approached, so it stays whole.
        c.w *= float(kDab);
        d.x *= float(kDab);
        d.z *= float(kDab);
    }
    // Frozen texels are left alone, as frozen vertices are.
    if (p.Texel != nullptr) f *= 1 - p.Texel->Freeze / 65535.f;
    f *= MaskFactor(at, scale);
    if (DepthOnColorDependence != 0 && PaintPointHooks::OperateDependencePL != nullptr)
        PaintPointHooks::OperateDependencePL(f, p);

    // A texel keeps one signed depth instead of a displacement vector, so the amount is added
    // without the normal.
    if (EnableChannel[0]) p.Layer->Depth += MaterialDepth(f * d.x * DeepDegree * PenRadius / PMS.Scale, mc);
    if (!(EnableChannel[1] || EnableChannel[3])) return f;
    cVec4 out = DW2V4D(p.Layer->Color);
    float g = 0, alphaFactor = 1;
    if (EnableChannel[1]) {
        const float j = f * ColorOpacity * c.w * ColourPressure(radius, pressureRadius);
        cVec4 pen(c.x * 255, c.y * 255, c.z * 255, 255);
        g = std::min(1.f, j);
        MaterialColour(mc, pen, g, alphaFactor);
        const float alpha = out.w / 255;
        // The same vector is passed as base and result, which works because Blend reads each
        // component before writing it and alpha was taken beforehand. With no weight on either
        // side the texel's colour word is not written.
        if (Blend(out, alpha, pen, g, out)) {
            if (!Locked(p.LayerInfo)) out.w = 255 * std::min(1.f, alpha + g);
            p.Layer->Color = Pack(out);
        }
    }
    if (EnableChannel[3]) {
        float j2, k2;
        const float ratio = AllowSpecVariation ? PressureRatio(radius, pressureRadius) : 1.f;
        const float s = GrowSpecular(d.y, mc, SpecularOpacity * f * c.w * ratio, j2, k2);
        const float v = std::clamp(s + j2, 0.f, 255.f);
        // The value is limited before the cast, as converting a float outside the byte's range is
        // undefined.
        p.Layer->Specular = static_cast<unsigned char>(std::clamp(std::trunc(p.Layer->Specular * k2 + v * j2), 0.f, 255.f));
    }
    return f;
}
