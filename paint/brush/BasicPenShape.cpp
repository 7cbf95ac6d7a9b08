/*
 * Turns a point in the pen's frame into a stamp weight and, for pattern shapes, into colour and
 * channels too. Radial shapes reduce the point to a distance, bend it by the shared
 * GeneralPen::FocalShift and hand it to the profile that a derived class overrides; pattern shapes
 * bend the point itself and then sample their image. The 4D, 8D and preview forms of the base
 * class build on the virtual GetWeight, so a new shape can get by with overriding that alone.
 */
#include "paint/brush/BasicPenShape.h"

#include "paint/brush/GeneralPen.h"

#include <algorithm>
#include <cmath>

namespace {

bool InSquare(float x, float y) { return x >= -1 && x <= 1 && y >= -1 && y <= 1; }

// t^2 (2 - t)^2, the smooth bell of the simple and plane profiles.
double Bell(double t) { return t * t * (2 - t) * (2 - t); }

} // namespace

// At a shift of 1 a radius of 0.5 is looked up as 0.25, which widens the core of the profile; a
// radius of 1 stays 1, so the rim does not move.
void TransformGammaR(float& r) {
    const float f = GeneralPen::FocalShift;
    if (f != 0) r = static_cast<float>(std::pow(double(r), 1.0 + f));
}

void TransformGammaPt(float& x, float& y) {
    const float f = GeneralPen::FocalShift;
    if (f == 0) return;
    const float l = std::sqrt(x * x + y * y);
    // The centre has no direction and would divide by zero below; the negated test stops a NaN
    // length as well.
    if (!(l > 0)) return;
    // Dividing by the old length gives a factor for both coordinates: (0.3, 0.4) has length 0.5, a
    // shift of 1 makes that 0.25, so the factor is 0.5 and the point becomes (0.15, 0.2).
    const float scale = static_cast<float>(std::pow(double(l), 1.0 + f)) / l;
    x *= scale;
    y *= scale;
}

// Runs from the constructor and from reset_class. FadeOnEdge is static, so creating or resetting
// one shape turns it off for every shape, while SharpShapeForAll keeps its value.
void BasicPenShape::Init() {
    PreviewTexture = PreviewTextureBW = -1;
    ZeroPressureRadius = 0.15f;
    RotationAmplitude = 0;
    DepthModulator = 1;
    RadiusVariation = DepthVariation = OpacityVariation = 0;
    HueJitter = BrightJitter = SaturationJitter = Jitter = 0;
    JitterDependsOnPressure = OpacityVariationDependsOnPressure = DepthVariationDependsOnPressure = false;
    RadiusVariationDependsOnPressure = RotationAmplitudeDependsOnPressure = false;
    RandomFlipX = RandomFlipY = DrawBySpots = RotateAlongMotion = SkipEraser = SharpShape = false;
    KeepColorAlongStroke = UseSpacing = false;
    Spacing = 1;
    FadeOnEdge = false;
}

float BasicPenShape::GetWeight(float, float) const { return 1; }

comms::cVec4 BasicPenShape::GetWeight4D(float x, float y) const { return comms::cVec4(1, 1, 1, GetWeight(x, y)); }

void BasicPenShape::GetWeight8D(float x, float y, comms::cVec4& color, comms::cVec4& channels) const {
    const float w = GetWeight(x, y);
    color = comms::cVec4(1, 1, 1, w);
    channels = comms::cVec4(w, 1, 0, 0);
}

float BasicPenShape::GetPreviewWeight(float x, float y) const { return InSquare(x, y) ? GetWeight(x, y) : 0; }

comms::cVec4 BasicPenShape::GetPreviewWeight4D(float x, float y) const {
    return InSquare(x, y) ? GetWeight4D(x, y) : comms::cVec4(1, 1, 1, 0);
}

comms::cVec3 BasicPenShape::GetNxy(float x, float y) const {
    const float dx = GetPreviewWeight(float(x + 0.01), y) - GetPreviewWeight(float(x - 0.01), y);
    const float dy = GetPreviewWeight(x, float(y + 0.01)) - GetPreviewWeight(x, float(y - 0.01));
    // The added 0.0001 is the square of the third component 0.01, so the result has length 1. Flat
    // weight gives (0, 0, 1); a rise of 0.01 between the two x samples gives about (0.71, 0,
    // 0.71).
    const float h = std::sqrt(dx * dx + dy * dy + 0.0001f);
    if (!(h > 0)) return comms::cVec3(dx, dy, 0.01f);
    return comms::cVec3(dx / h, dy / h, 0.01f / h);
}

float RadialPenShape::GetWeight(float x, float y) const {
    float r = std::sqrt(x * x + y * y);
    TransformGammaR(r);
    return GetWeight(r);
}

float RadialPenShape::GetWeight(float) const { return 1; }

// Every profile below is 0 from the rim outward and for a distance that is not a number.
float SimplePen::GetWeight(float r) const { return r < 1 ? static_cast<float>(Bell(1 - r)) : 0; }

float ConePen::GetWeight(float r) const { return r < 1 ? 1 - r : 0; }

float SharpPen::GetWeight(float r) const { return r < 1 ? (1 - r) * (1 - r) : 0; }

float SpherePen::GetWeight(float r) const { return r < 1 ? std::sqrt(std::max(0.f, 1 - r * r)) : 0; }

// Zero at the centre and at the rim, with the peak halfway: at r = 0.5 it is 16 * 0.25 * 0.25 = 1.
float VolcanoPen::GetWeight(float r) const { return r < 1 ? 16 * r * r * (1 - r) * (1 - r) : 0; }

float PlanePen::GetWeight(float r) const {
    if (!(r < 1)) return 0;
    if (r < 0.75f) return 1;
    // Maps 0.75..1 onto 1..0, so the edge joins the flat part without a step: r = 0.875 gives
    // Bell(0.5) = 0.5625.
    return static_cast<float>(Bell(1 - 4 * (double(r) - 0.75)));
}

float PatternPen::GetWeight(float x, float y) const {
    TransformGammaPt(x, y);
    // The pattern is addressed from 0 to 1, so x = -0.5 reads at 0.25.
    return Pattern.GetDepth((x + 1) / 2, (y + 1) / 2);
}

comms::cVec4 PatternPen::GetWeight4D(float x, float y) const {
    // An empty pattern writes nothing: the stamp is then white and transparent.
    comms::cVec4 color(1, 1, 1, 0), channels(0, 0, 0, 0);
    TransformGammaPt(x, y);
    Pattern.GetPoint((x + 1) / 2, (y + 1) / 2, color, channels);
    return color;
}

void PatternPen::GetWeight8D(float x, float y, comms::cVec4& color, comms::cVec4& channels) const {
    TransformGammaPt(x, y);
    // Nothing here gives the outputs a start value, unlike GetWeight4D, and a failed read also
    // skips the eraser step.
    if (!Pattern.GetPoint((x + 1) / 2, (y + 1) / 2, color, channels)) return;
    if (SkipEraser) channels.z = 0;
}

float StripPen::GetAspect() const {
    // Guards the division while the pattern has no pixels; a 512 x 128 image gives 0.25.
    if (Pattern.Width() == 0) return 1;
    return float(Pattern.Height()) / float(Pattern.Width());
}

float StripPen::GetPreviewWeight(float x, float y) const {
    // Only x is limited, so y may run past the square along the strip. At x = 0.6 the pattern's
    // weight is scaled by 0.8, and outside -1..1 by 0.
    const float cx = std::clamp(x, -1.f, 1.f);
    const float d = (x >= -1 && x <= 1) ? 1 - x * x : 0;
    return GetWeight(cx, y) * std::sqrt(d);
}

void BasicPenShape::RegisterShapeMembers() {
    // The sliders are plain float members until the class engine has its slider member type.
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(_float, GeneralPen::PenRotation, "GeneralPen::PenRotation", nullptr, 0xFFFFFFFF);
    REG_MEMBER(_float, ZeroPressureRadius);
    REG_MEMBER(_float, DepthModulator);
    REG_DELIMITER("2");
    REG_MEMBER(_bool, RotationAmplitudeDependsOnPressure);
    REG_MEMBER(_float, RotationAmplitude);
    REG_DELIMITER("2");
    REG_MEMBER(_bool, RadiusVariationDependsOnPressure);
    REG_MEMBER(_float, RadiusVariation);
    REG_DELIMITER("2");
    REG_MEMBER(_bool, DepthVariationDependsOnPressure);
    REG_MEMBER(_float, DepthVariation);
    REG_DELIMITER("2");
    REG_MEMBER(_bool, OpacityVariationDependsOnPressure);
    REG_MEMBER(_float, OpacityVariation);
    REG_DELIMITER("2");
    REG_MEMBER(_bool, JitterDependsOnPressure);
    REG_MEMBER(_float, Jitter);
    REG_MEMBER(_float, HueJitter);
    REG_MEMBER(_float, BrightJitter);
    REG_MEMBER(_float, SaturationJitter);
    REG_MEMBER(_bool, KeepColorAlongStroke);
    REG_MEMBER(_bool, RandomFlipX);
    REG_MEMBER(_bool, RandomFlipY);
    REG_MEMBER(_bool, DrawBySpots);
    REG_MEMBER(_bool, RotateAlongMotion);
    REG_MEMBER(_bool, SkipEraser);
    REG_MEMBER(_bool, SharpShape);
    // The flag is raised again directly before each static member, as for PenRotation at the top;
    // the instance members are registered without it. Keep each pair together when adding entries.
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(_bool, SharpShapeForAll, "SharpShapeForAll", nullptr, 0xFFFFFFFF);
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(_bool, FadeOnEdge, "FadeOnEdge", nullptr, 0xFFFFFFFF);
    REG_MEMBER(_bool, UseSpacing);
    REG_MEMBER(_float, Spacing);
}
