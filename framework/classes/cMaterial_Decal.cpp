/*
 * Animates a single texture by time. ReCreate loads the map and stores the start time, and the
 * colour and the texture matrix are then worked out from the time elapsed since that moment
 * whenever they are asked for, so no per-frame update is needed. A successful import goes through
 * ReCreate and therefore also restarts both animations.
 */
#include "framework/classes/cClassHooks.h"
#include "framework/classes/cMaterialKinds.h"
#include "framework/classes/cMaterialMaps.h"
#include "framework/core/cMath.h"

#include <cmath>
#include <utility>

namespace comms {

namespace {

// The phase within the current period of length `period` and the number of whole periods.
double PeriodPhase(double elapsed, double period, double* periods) {
    *periods = std::floor(elapsed / period);
    // For 2.5 seconds and a period of 1 this gives 2 whole periods and a phase of 0.5.
    return elapsed - *periods * period;
}

// A factor of 0 gives the first colour and 1 the second; the factor is not clamped, so callers
// keep it in that range.
cColor Mix(const cColor& from, const cColor& to, float s) {
    return cColor(from.r + (to.r - from.r) * s, from.g + (to.g - from.g) * s, from.b + (to.b - from.b) * s,
                  from.a + (to.a - from.a) * s);
}

float Scroll(double elapsed, float period) {
    // Written as a negation so that a NaN period also means no scrolling.
    if (!(period > 0.0f)) return 0.0f;
    double periods = 0.0;
    // Keeps just the fraction of a turn: 5 seconds at a period of 4 give 0.25. Whole turns can be
    // dropped because the map is sampled with wrapping.
    return static_cast<float>(PeriodPhase(elapsed, period, &periods) / period);
}

} // namespace

void cMaterial_Decal::RegisterMemberTable() {
    RegisterAsKind();
    cMaterialMaps::Button(this, &cMaterial_Decal::ReCreate, "ReCreate");
    cMaterialMaps::Nested(this, &DecalMap, "DecalMap", true);
    cMaterialMaps::Button(this, &cMaterial_Decal::ImportDecalMap, "ImportDecalMap");
    cMaterialMaps::Nested(this, &Color0, "Color0", true);
    cMaterialMaps::Nested(this, &Color1, "Color1", true);
    cMaterialMaps::Plain(this, "_cFloat", &PeriodSec, "PeriodSec");
    cMaterialMaps::Button(this, &cMaterial_Decal::SwapColors, "SwapColors");
    cMaterialMaps::Plain(this, "_cFloat", &UPeriodSec, "UPeriodSec");
    cMaterialMaps::Plain(this, "_cFloat", &VPeriodSec, "VPeriodSec");
}

void cMaterial_Decal::CustomCtor() {
    PeriodSec = 1.0f;
    UPeriodSec = 0.0f;
    VPeriodSec = 0.0f;
    Created = false;
    DecalMapID = -1;
    StartTimeSec = 0.0f;
}

void cMaterial_Decal::Create() {
    if (!Created) ReCreate();
}

void cMaterial_Decal::ReCreate() {
    Free();
    static const int SamplerState_TrilinearWrap = cClassHooks::SamplerState(5, 0, 0, 0);
    DecalMapID = cMaterialMaps::Load(DecalMap, SamplerState_TrilinearWrap);
    // Elapsed time restarts at zero here, which puts the scroll back at its origin.
    StartTimeSec = cClassHooks::TimeSec();
    Created = true;
}

void cMaterial_Decal::Free() {
    cMaterialMaps::Release(&DecalMapID);
    Created = false;
}

void cMaterial_Decal::ListTextureFiles(cList<cStr>* files) { files->Add(DecalMap.File); }

cColor cMaterial_Decal::GetColor() const {
    const cColor c0 = Color0.GetModulated();
    const cColor c1 = Color1.GetModulated();
    const float period = PeriodSec;
    // Must come before the divisions by the period below.
    if (period == 0.0f) return c0;
    const double elapsed = static_cast<double>(cClassHooks::TimeSec()) - StartTimeSec;
    double periods = 0.0;
    const double phase = PeriodPhase(elapsed, period, &periods);
    // A quarter sine wave rises from 0 to 1, quickly at first and flattening towards the target
    // colour.
    const float s = std::sin(static_cast<float>(phase) * cMath::HalfPi / period);
    const bool even = std::fmod(periods, 2.0) == 0.0;
    // Odd periods run backwards, so each starts at the colour where the last one ended. With a
    // period of 2 and 3 seconds elapsed, one period is complete, the phase is 1 and the factor
    // about 0.71, so the colour is 71% of the way back to Color0.
    return even ? Mix(c0, c1, s) : Mix(c1, c0, s);
}

cMat4 cMaterial_Decal::GetTextureMatrix() const {
    const double elapsed = static_cast<double>(cClassHooks::TimeSec()) - StartTimeSec;
    cMat4 matrix;
    matrix.Translation(Scroll(elapsed, UPeriodSec), Scroll(elapsed, VPeriodSec));
    return matrix;
}

void cMaterial_Decal::ImportDecalMap() {
    cMaterial_ImportArgs args;
    args.Type = ImportType::Diffuse;
    args.DiffuseKeepAlpha = false;
    args.DiffuseTarget = &DecalMap;
    if (cMaterialMaps::Import(&args)) ReCreate();
}

void cMaterial_Decal::SwapColors() {
    // The textures and the start time are untouched, so the animation goes on from its current
    // phase.
    std::swap(Color0.Color, Color1.Color);
    std::swap(Color0.Modulator, Color1.Modulator);
}

} // namespace comms
