// The procedural fill patterns: their values, shared lattice and jitter table, and the
// registration and reset of their class-wide parameters.
#include "paint/tools/FillPatterns.h"

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "framework/core/cMath.h"
#include "paint/tools/Fractal3D.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cmath>
#include <mutex>

using comms::cVec3;

namespace {

// Computes the procedural patterns and registers their sliders. The noises and the wood
// displacement read shared fractal tables, and the sphere shapes measure the distance to a lattice
// that a shared jitter table can disturb. Both kinds of table are made once, on first need, under
// a once flag, so threads sampling together wait for the finished data. Parameters are class-wide
// statics: a slider, a reset or a newly made object of a class changes them for all its objects.
float frac(float t) { return t - std::floor(t); }

// A fresh random whole number 0 to 32768 of the program's generator.
float RandomWhole() { return std::floor(32768 * comms::cMath::Rand01() + 0.5f); }

float F4(float x, float y, float z) {
    EnsureFractalTable();
    return F3D.GetF3DFL4(x, y, z);
}

// A quotient that stays finite where a zero parameter meets a zero numerator.
float SafeDiv(float a, float b) {
    const float q = a / b;
    return std::isfinite(q) ? q : 0.f;
}

// Gives 1 at a sphere's centre and 0.51 at distance 0.5. On the regular lattice no point is
// farther than about 0.707 from a centre, so the value stays just above 0; shifted centres can
// leave wider gaps and negative values.
float Spheres(float d) { return float(1 - double(1.4f * d) * double(1.4f * d)); }

CtrlFSliderRange kUnit05{0, 1, 0.5f, 1, 0};
CtrlFSliderRange kUnit03{0, 1, 0.3f, 1, 0};
CtrlFSliderRange kUnit025{0, 1, 0.25f, 1, 0};

float rndtabe[1024];
std::once_flag rinit;

} // namespace

comms::cVec4 BasicDistortion::GetValue4D(cVec3& p, const cVec3&, const comms::cVec2&) {
    return comms::cVec4(1, 1, 1, GetValue(p));
}

void EnsureFractalTable() {
    static std::once_flag made;
    std::call_once(made, [] {
        // The workers sample both fields at once: both are made here, once, before any read.
        if (!FGenerated) GeneratePlanarFractal(4);
        // A table that already has data is kept as it is.
        if (F3D.data != nullptr) return;
        F3D.SetSize(64);
        F3D.Create3DFractal();
    });
}

float rnv(int n) {
    std::call_once(rinit, [] {
        for (float& v : rndtabe) v = float(std::cos(double(RandomWhole())) / 3);
    });
    // The unsigned mask wraps negative numbers too: -1 reads entry 1023.
    return rndtabe[unsigned(n) & 1023u];
}

float woodFn(float a) {
    const float t = frac(a / 6);
    // Both slopes meet at 1: a = 2.55 gives t = 0.425 and 0.5 on the way up, and a = 5.55 gives t
    // = 0.925 and 0.5 on the way down.
    return t > 0.85f ? 1 - (t - 0.85f) / 0.14999998f : t / 0.85f;
}

float GetRSpheres(cVec3 p, float s) {
    constexpr float kLayer = 0.8164966f, kRow = 1.7320508f;
    const float X = 3 * p.x, Y = 3 * p.y, Z = 3 * p.z;
    // Solves the lattice formula below backwards, layer first, then row, then column, and rounds
    // to the closest whole coordinates. Neighbouring lattice points are 1 apart.
    const float c = Z / kLayer;
    const float b = (Y - c * 0.5f / kRow) * 2 / kRow;
    const int i0 = int(std::floor(X - (c + b) * 0.5f + 0.5f)), j0 = int(std::floor(b + 0.5f)),
              k0 = int(std::floor(c + 0.5f));
    float best = 10000;
    // One step each way is enough on the regular lattice, where the nearest point differs from the
    // rounded coordinates by at most 1 in each.
    for (int i = i0 - 1; i <= i0 + 1; ++i)
        for (int j = j0 - 1; j <= j0 + 1; ++j)
            for (int k = k0 - 1; k <= k0 + 1; ++k) {
                // The shift depends only on i, j and k, so a lattice point lands in the same place
                // whichever cell is searching, and the pattern has no seams.
                cVec3 q(i + 0.5f * float(j + k), j * kRow * 0.5f + k * 0.5f / kRow, k * kLayer);
                // Without a shift the lattice stays regular and the jitter table is not needed.
                if (s != 0) q += cVec3(rnv(i * j), rnv(i + j * k), rnv(i * j + j * k - j + k)) * s;
                best = std::min(best, cVec3::Distance(q, cVec3(X, Y, Z)));
            }
    return best;
}

// The position is ignored, so asking twice at one point gives two different values.
float SimpleNoise::GetValue(cVec3) { return RandomWhole() / 32768; }

float GaussianNoise::GetValue(cVec3) {
    const float a = RandomWhole() / 32768 - 0.5f;
    // The cube gathers values around 0.5: a = 0.25 gives 0.5625, while a = 0.5 still reaches 1.
    return 4 * a * a * a + 0.5f;
}

float FractalNoise::GetValue(cVec3 p) { return F4(p.x, p.y, p.z); }

// Folds the noise at its middle, so 0.5 becomes 0 and both 0 and 1 become 1.
float FractalNoise2::GetValue(cVec3 p) { return 2 * std::fabs(F4(p.x, p.y, p.z) - 0.5f); }

float FractalNoise3::GetValue(cVec3 p) {
    // Raises the contrast around the middle: noise 0.6 becomes about 0.75.
    return float(std::atan(double(F4(p.x, p.y, p.z) - 0.5f) * 10) / 3.1415 + 0.5);
}

float FractalNoise4::GetValue(cVec3 p) {
    const float f = F4(p.x / 3, p.y / 3, p.z / 3);
    // Draws thin dark lines where the noise crosses 0.5. At thickness 0.3 a noise of 0.55 gives
    // 0.5, and from 0.6 on the result is held at 1.
    return std::min(1.f, std::fabs(SafeDiv(3 * (f - 0.5f), EdgeThickness)));
}

float SinualShape::GetValue(cVec3 p) { return float((std::cos(8 * double(p.z)) + 1) * 0.5); }

float StepsShape::GetValue(cVec3 p) {
    float t = frac(3 * p.z);
    // Folding makes both edges of the band alike. At RelativeWidth 0.5 the ramp runs from 0 at 2t
    // = 0.4375 to 1 at 0.5625.
    if (t > 0.5f) t = 1 - t;
    const float v = (2 * t - RelativeWidth) * 8 + 0.5f;
    return v > 1 ? 1 : std::max(0.f, v);
}

float SawShape::GetValue(cVec3 p) {
    const float t = frac(3 * p.z), m = MaximumsPos;
    // t does not exceed 1, so with m = 1 the falling branch is not taken and 1 - m is not a zero
    // divisor. With m = 0.75, t = 0.375 and t = 0.875 both give 0.5.
    return t > m ? 1 - (t - m) / (1 - m) : SafeDiv(t, m);
}

float HexShape::GetValue(cVec3 p) { return Spheres(GetRSpheres(p, 0)); }

float RandSpheresShape::GetValue(cVec3 p) { return Spheres(GetRSpheres(p, SpheresRandomShift)); }

float FractalPores::GetValue(cVec3 p) {
    // Low at the shifted lattice points and rising away from them: distance 0.125 at size 0.5
    // gives about 0.63. `FractalPimples` is the complement, about 0.37 there.
    return float(1 - std::exp(double(SafeDiv(-4 * GetRSpheres(p * 2, 1.2f), PoresSize))));
}

float FractalPimples::GetValue(cVec3 p) {
    return float(std::exp(double(SafeDiv(-4 * GetRSpheres(p * 2, 1.2f), PimplesSize))));
}

cVec3 FractalWood1::Displaced(const cVec3& p) {
    EnsureFractalTable();
    // At the default 0.5 the fractal is read at a tenth of the position, so the bending is broad
    // compared with the rings.
    const float s = DistortionScale * frScale;
    const cVec3 g = GetFractalVal3D(cVec3(s * p.x, s * p.y, s * p.z));
    return cVec3(p.x + DistortionDegree * g.x * frDDegree, p.y + DistortionDegree * g.y * frDDegree,
                 p.z + DistortionDegree * g.z * frDDegree);
}

float FractalWood1::GetValue(cVec3 p) {
    const cVec3 q = Displaced(p);
    // Layers across the view direction, so the value changes with the view. A unit ViewDir repeats
    // them every 6 / 160 = 0.0375, and the result lies between 0.5 and 1.
    return (woodFn(cVec3::Dot(q, SurfaceModificatorState::ViewDir) * 4 * 40) + 1) * 0.5f;
}

float FractalWood2::GetValue(cVec3 p) {
    const cVec3 q = Displaced(p);
    // The same profile over the distance from the z axis, which gives rings around it.
    return (woodFn(float(160 * std::sqrt(double(q.x) * q.x + double(q.y) * q.y))) + 1) * 0.5f;
}

float FractalWood3::GetValue(cVec3 p) {
    const cVec3 q = Displaced(p);
    // Adding the distance along the view to the radius slants the rings into cones.
    const double r = std::sqrt(double(q.x) * q.x + double(q.y) * q.y) + cVec3::Dot(q, SurfaceModificatorState::ViewDir);
    return (woodFn(float(160 * r)) + 1) * 0.5f;
}

// Also run by the constructor, so making any of the three wood patterns resets the values they
// share.
void FractalWood1::ResetWood() {
    DistortionDegree = 0.25f;
    DistortionScale = 0.5f;
}

// Resets: the base's members (which zeroes the registered statics), then the class's statics.

void FractalNoise4::reset_class(void* data) {
    BaseClass::reset_class(data);
    EdgeThickness = 0.3f;
}
void StepsShape::reset_class(void* data) {
    BaseClass::reset_class(data);
    RelativeWidth = 0.5f;
}
void SawShape::reset_class(void* data) {
    BaseClass::reset_class(data);
    MaximumsPos = 0.75f;
}
void RandSpheresShape::reset_class(void* data) {
    BaseClass::reset_class(data);
    SpheresRandomShift = 0.5f;
}
void FractalPores::reset_class(void* data) {
    BaseClass::reset_class(data);
    PoresSize = 0.5f;
}
void FractalPimples::reset_class(void* data) {
    BaseClass::reset_class(data);
    PimplesSize = 0.5f;
}
void FractalWood1::reset_class(void* data) {
    BaseClass::reset_class(data);
    ResetWood();
}

// Member lists: each parameter is a class-wide slider.

void FractalNoise4::RegisterMemberList() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, EdgeThickness, "EdgeThickness", &kUnit03, 0xFFFFFFFF);
}
void StepsShape::RegisterMemberList() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, RelativeWidth, "RelativeWidth", &kUnit05, 0xFFFFFFFF);
}
void SawShape::RegisterMemberList() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, MaximumsPos, "MaximumsPos", &kUnit05, 0xFFFFFFFF);
}
void RandSpheresShape::RegisterMemberList() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, SpheresRandomShift, "SpheresRandomShift", &kUnit05, 0xFFFFFFFF);
}
void FractalPores::RegisterMemberList() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, PoresSize, "PoresSize", &kUnit05, 0xFFFFFFFF);
}
void FractalPimples::RegisterMemberList() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, PimplesSize, "PimplesSize", &kUnit05, 0xFFFFFFFF);
}
void FractalWood1::RegisterMemberList() {
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, DistortionDegree, "DistortionDegree", &kUnit025, 0xFFFFFFFF);
    // The flag is set before each registration; a further parameter needs its own pair of lines.
    BaseClass::StaticMode = true;
    REG_MEMBER_EX(CtrlFSlider, DistortionScale, "DistortionScale", &kUnit05, 0xFFFFFFFF);
}
// The inherited sliders move the same two statics as those of `FractalWood1`.
void FractalWood2::RegisterMemberList() { REG_PARENT(FractalWood1); }
void FractalWood3::RegisterMemberList() { REG_PARENT(FractalWood1); }
