/*
 * Turns a point's place and the pen's settings into the factors that the stroke routines multiply
 * together, and blends and packs the resulting colours. A routine finds the material coordinates
 * once and passes them to the sampling steps. The pen state is only read; results go to return
 * values, out parameters or the point's own cache.
 */
#include "paint/brush/points/PointSteps.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/Trajectory.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cmath>

namespace PointSteps {

namespace {

// The view position of a texture position in the UV view.
comms::cVec3 UVView(float u, float v) {
    const comms::cVec3 p(u, v, 0);
    return PaintPointHooks::UVSToS != nullptr ? PaintPointHooks::UVSToS(p) : p;
}

const BasicPenShape* Shape() { return static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr); }

// A pattern may exist without an image, so size and pixels are checked before anything samples it.
bool Loaded(const TexturePattern* p) { return p != nullptr && p->Width > 0 && p->ActivePixels() != nullptr; }

} // namespace

bool InUVView() { return PMS.LastPick.InUV; }

float FacingFade(float nv) {
    // The curve reaches 1 with zero slope, so no edge shows where the fade ends. With FadeOnEdge
    // it ends at |nv| = 2/3, otherwise at 1/6: |nv| 0.5 gives t = 0.75 and about 0.88 in the first
    // case, and 1 in the second.
    const float t = std::fabs(nv) * (BasicPenShape::FadeOnEdge ? 1.5f : 6.f);
    return t <= 1 ? t * t * (2 - t) * (2 - t) : 1.f;
}

float PressureRatio(float radius, float pressureRadius) { return radius != 0 ? pressureRadius / radius : 1.f; }

Coords MaterialCoords(const Place& at, float scale) {
    Coords c;
    if (InUVView()) {
        // In the UV view a single flat projection is enough, so B stays zero.
        c.A = UVView(at.TexU, at.TexV);
        c.A.TransformCoordinate(TransMtl.M);
    } else {
        c.A = at.Position * scale;
        // The scene position in c.A goes in and is replaced by the pattern coordinates.
        TransMtl.ToUV2(c.A, c.B, &at.Normal);
    }
    return c;
}

const TexturePattern* MaterialChannel(int k) {
    const OnePenStyle* pen = GeneralPen::CurrentPenPtr;
    if (GeneralPen::CurrentPen == 0 || pen == nullptr || !pen->ChannelEnabled[k]) return nullptr;
    return Loaded(pen->ChannelPatterns[k]) ? pen->ChannelPatterns[k] : nullptr;
}

float MaskFactor(const Place& at, float scale) {
    const TextureMask* mask = GeneralPen::CurrentPatternPtr;
    if (mask == nullptr || !Loaded(mask->Pattern)) return 1;
    comms::cVec3 uv;
    if (InUVView()) {
        uv = UVView(at.TexU, at.TexV);
        uv.TransformCoordinate(TransMask.M);
    } else {
        uv = at.Position * scale;
        TransMask.ToUV(uv, &at.Normal);
    }
    // Division by 255 makes full green exactly 1, so an inverted mask blocks completely there.
    const float m = mask->Pattern->getPixelUV(uv.x, uv.y).y / 255;
    return GeneralPen::InvertMask ? 1 - m : m;
}

comms::cVec4 Sample(const TexturePattern* p, const Coords& c) { return p->getPixelUV2(c.A, c.B); }

float MaterialDepth(float a, const Coords& mc) {
    const TexturePattern* depth = MaterialChannel(0);
    if (depth == nullptr) return a;
    const double g = Sample(depth, mc).y;
    // Green at the image's mean leaves the surface level, brighter raises and darker dents. With
    // mean 128, green 192 gives a / 4 and green 64 gives -a / 4.
    return static_cast<float>(double(a) * (g - double(depth->Mean.y)) / 256);
}

void TrajectoryWeights(TempBrushInfo& cache, const comms::cVec3& scenePos, comms::cVec4& c, comms::cVec4& d) {
    // The stored weights are unpacked before the trajectory call because it continues from them.
    // The last two channel weights are not stored and start at 0 each time.
    const comms::cVec4 word = DW2V4D(cache.Color);
    c = comms::cVec4(word.x / 255, word.y / 255, word.z / 255, cache.ColorWeight);
    d = comms::cVec4(cache.ChannelWeight, word.w / 255, 0, 0);
    TMaster.Get(scenePos, c, d);
    cache.ChannelWeight = d.x;
    cache.ColorWeight = c.w;
    cache.Color = Pack(comms::cVec4(c.x * 255, c.y * 255, c.z * 255, d.y * 255));
}

comms::cVec4 PenColour() { return GeneralPen::EnableColor ? GeneralPen::CurrColor1 : comms::cVec4(1, 1, 1, 1); }

void ShapeWeights(float x, float y, comms::cVec4& c, comms::cVec4& d, bool& spots) {
    const BasicPenShape* shape = Shape();
    if (shape == nullptr) {
        c = comms::cVec4(1, 1, 1, 1);
        d = comms::cVec4(1, 1, 0, 0);
        spots = true;
        return;
    }
    shape->GetWeight8D(x, y, c, d);
    spots = shape->DrawBySpots;
}

bool StripWeights(float u, float v, comms::cVec4& across, comms::cVec4& along) {
    if (GeneralPen::CurrentStrip <= 0 || GeneralPen::CurrentStripPtr == nullptr) return false;
    // The strip shapes do not read the falloff, so the pen's falloff stays as it is for the
    // call (writing it here would race with the other worker threads).
    GeneralPen::CurrentStripPtr->GetWeight8D(v, u, across, along);
    return true;
}

float FalloffFactor(float r2) {
    const double f = GeneralPen::Falloff;
    // Falloff 0 gives exponent 0 and a flat 1 over the disc; 0.25 gives exponent 1, and 0.5 gives
    // 4, where r2 = 0.5 yields 0.0625. The base is held at 0 because a negative one with a
    // fractional power is not a number.
    return static_cast<float>(std::pow(std::max(0.0, 1.0 - double(r2)), 16 * f * f));
}

unsigned Pack(comms::cVec4 c) {
    for (int k = 0; k < 4; ++k) c[k] = std::clamp(c[k], 0.f, 255.f);
    return V4D2DW(c);
}

bool Blend(const comms::cVec4& base, float alpha, const comms::cVec4& pen, float j, comms::cVec4& out) {
    // The old colour counts only as far as it is opaque and not covered. Base 100 at alpha 0.5
    // under pen 200 with j 0.5 gives k = 0.25, t = 0.75 and about 167; at alpha 0 the pen colour
    // is taken whole. The fourth component is left to the caller.
    const float k = (1 - j) * alpha;
    const float t = k + j;
    if (!(t > 0)) return false;
    for (int i = 0; i < 3; ++i) out[i] = (base[i] * k + pen[i] * j) / t;
    return true;
}

float ColourDistance(const comms::cVec4& a, const comms::cVec4& b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z);
}

float SpecularTarget(float weight, const Coords& mc) {
    // The value may exceed 255 here; PaintSpecular caps it after the global modificator has run.
    float s = GeneralPen::SpecularDegree * 255 * weight;
    if (const TexturePattern* spec = MaterialChannel(3)) s = s * Sample(spec, mc).y / 255;
    return s;
}

} // namespace PointSteps
