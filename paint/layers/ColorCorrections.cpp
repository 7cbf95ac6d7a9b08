// The colour corrections' formulas and their common frame: freeze weighting, clamping and the
// kept top byte.
#include "paint/layers/ColorCorrections.h"

#include "paint/brush/ColorConversions.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/layers/LayerOpFreeze.h"

#include <algorithm>
#include <cmath>

namespace {

// Recolours single packed colour words of a layer, for face points and for texel-block values
// alike. The per-point hooks pass the colour word and its freeze to one shared routine, which
// unpacks the word, asks the operation's `Correct` for a new colour, mixes, clamps and packs it.
// `Correct` may therefore return values outside 0..255 and need not know about freezing.
// Components are ordered blue, green, red, so `c.x` is blue and `c.z` is red.
constexpr float kInv255 = 0.003921569f;

// Blends the correction back towards the old colour by the freeze and stores it, keeping the
// top byte. Every result is clamped to 0..255: packing does not clamp, and a channel outside
// the byte would spill into its neighbours.
template <class Op>
void CorrectWord(const Op& op, unsigned& word, float freeze) {
    // With `ApplyToFrozenAreas` set, the freeze counts as zero and the correction lands in full.
    const float a = op.ApplyToFrozenAreas ? 0.0f : freeze;
    if (layerop::Untouchable(a)) return;
    const comms::cVec4 c = DW2V4D(word);
    comms::cVec3 r = op.Correct(c);
    // Mixing comes before the clamp, so overshoot still counts: old 100, corrected 300 and freeze
    // 0.5 give 200, where clamping first would give 177.5.
    if (a > 0)
        for (int i = 0; i < 3; ++i) r[i] = r[i] * (1 - a) + c[i] * a;
    clamp3D(r);
    word = V4D2DW(comms::cVec4(r.x, r.y, r.z, c.w));
}

// A point without layer data is skipped. This and `CorrectTexel` differ only in where the freeze
// is read, the point or the texel.
template <class Op>
void CorrectFace(const Op& op, ModPointInfo* p) {
    if (p->Layer != nullptr) CorrectWord(op, p->Layer->Color, layerop::FreezeOf(p->Point));
}

template <class Op>
void CorrectTexel(const Op& op, ModPointInfoPL* p) {
    if (p->Layer != nullptr) CorrectWord(op, p->Layer->Color, layerop::FreezeOf(p->Texel));
}

// One static range is shared by the HSV, CMYK and RGB fields, so changing it affects all of them.
// The formulas treat 100 as no change.
void RegisterPercent(BaseClass* host, float& field, const char* name) {
    static CtrlFSliderRange percent{0, 200, 100, 1, 0};
    RegisterValueMember<CtrlFSlider>(host, "CtrlFSlider", field, name, &percent, 0xFFFFFFFF);
}

} // namespace

void CorrectHSV::RegisterMemberList() {
    static CtrlFSliderRange hue{-180, 180, 0, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, DeltaH, "DeltaH", &hue, 0xFFFFFFFF);
    RegisterPercent(this, DeltaS, "DeltaS");
    RegisterPercent(this, DeltaV, "DeltaV");
    RegisterCommonMembers();
}
void CorrectHSV::ApplyToPointOnFace(ModPointInfo* p) { CorrectFace(*this, p); }
void CorrectHSV::ApplyToPointPL(ModPointInfoPL* p) { CorrectTexel(*this, p); }
comms::cVec3 CorrectHSV::Correct(const comms::cVec4& c) const {
    comms::cVec3 v(c.x * kInv255, c.y * kInv255, c.z * kInv255), hsv;
    RGBtoHSV(v, hsv);
    // Hue 30 with `DeltaH` 90 gives -60, wrapped to 300. One wrap each way is enough while the
    // shift stays within a full turn.
    hsv.x -= DeltaH;
    if (hsv.x < 0) hsv.x += 360;
    if (hsv.x >= 360) hsv.x -= 360;
    hsv.y = float(hsv.y * (double(DeltaS) / 100));
    // Saturation 0.8 at 150 percent would be 1.2; the cap keeps the conversion back to RGB within
    // its input range, as does the one on value below.
    if (hsv.y > 1) hsv.y = 1;
    hsv.z = float(hsv.z * (double(DeltaV) / 100));
    if (hsv.z > 1) hsv.z = 1;
    comms::cVec3 out;
    HSVtoRGB(hsv, out);
    return out * 255;
}

void CorrectCMYK::RegisterMemberList() {
    RegisterPercent(this, DeltaC, "DeltaC");
    RegisterPercent(this, DeltaM, "DeltaM");
    RegisterPercent(this, DeltaY, "DeltaY");
    RegisterPercent(this, DeltaK, "DeltaK");
    RegisterCommonMembers();
}
void CorrectCMYK::ApplyToPointOnFace(ModPointInfo* p) { CorrectFace(*this, p); }
void CorrectCMYK::ApplyToPointPL(ModPointInfoPL* p) { CorrectTexel(*this, p); }
comms::cVec3 CorrectCMYK::Correct(const comms::cVec4& c) const {
    // Runs opposite to the other three: `DeltaK` 100 gives factor 1, 200 gives 0 and so black, and
    // 0 doubles the brightness.
    const float k = (200 - DeltaK) / 100;
    // Each channel is scaled by the two inks other than its complement, so lowering `DeltaM` to 50
    // halves red and blue and leaves green alone.
    const float red = c.z * (DeltaM * DeltaY * k / 100 / 100);
    const float green = c.y * (DeltaC * DeltaY * k / 100 / 100);
    const float blue = c.x * (DeltaM * DeltaC * k / 100 / 100);
    return comms::cVec3(blue, green, red);
}

void TransformColorSpace::RegisterMemberList() {
    REG_MEMBER(_color, NewRed);
    REG_MEMBER(_color, NewGreen);
    REG_MEMBER(_color, NewBlue);
    RegisterCommonMembers();
}
// Unpacks the three target colours once per run instead of once per point. `Correct` reads only
// these rows, so a changed `NewRed`, `NewGreen` or `NewBlue` has no effect until this runs again.
void TransformColorSpace::PreApply() {
    auto row = [](unsigned word) {
        const comms::cVec4 c = DW2V4D(word);
        return comms::cVec3(c.x, c.y, c.z);
    };
    RowRed = row(NewRed);
    RowGreen = row(NewGreen);
    RowBlue = row(NewBlue);
}
void TransformColorSpace::ApplyToPointOnFace(ModPointInfo* p) { CorrectFace(*this, p); }
comms::cVec3 TransformColorSpace::Correct(const comms::cVec4& c) const {
    comms::cVec3 r;
    // Each source channel contributes its target colour in proportion to its strength. Pure red,
    // green and blue targets leave the colour as it is; three white targets turn white into 765,
    // which the later clamp cuts to 255.
    for (int j = 0; j < 3; ++j) r[j] = (c.z * RowRed[j] + c.y * RowGreen[j] + c.x * RowBlue[j]) * kInv255;
    return r;
}

void CorrectBrightContrast::RegisterMemberList() {
    static CtrlFSliderRange range{-100, 100, 0, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, Brightness, "Brightness", &range, 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, Contrast, "Contrast", &range, 0xFFFFFFFF);
    RegisterCommonMembers();
}
void CorrectBrightContrast::ApplyToPointOnFace(ModPointInfo* p) { CorrectFace(*this, p); }
void CorrectBrightContrast::ApplyToPointPL(ModPointInfoPL* p) { CorrectTexel(*this, p); }
comms::cVec3 CorrectBrightContrast::Correct(const comms::cVec4& c) const {
    comms::cVec3 r;
    // The extra 0.0001 keeps the divisor above zero at contrast 100. Contrast 0 gives gain 1, 50
    // about 3, and -100 almost 0, which flattens everything to mid grey.
    const double gain = (double(Contrast) + 100.0001) / (100.0001 - double(Contrast));
    // 128 is the pivot that contrast leaves in place, and brightness is added after the gain, so
    // it is not amplified: 160 with contrast 50 and brightness 10 gives about 234.
    for (int i = 0; i < 3; ++i) r[i] = float((double(c[i]) - 128) * gain + 128 + double(Brightness));
    return r;
}

void CorrectRGB::RegisterMemberList() {
    RegisterPercent(this, DeltaR, "DeltaR");
    RegisterPercent(this, DeltaG, "DeltaG");
    RegisterPercent(this, DeltaB, "DeltaB");
    RegisterCommonMembers();
}
void CorrectRGB::ApplyToPointOnFace(ModPointInfo* p) { CorrectFace(*this, p); }
void CorrectRGB::ApplyToPointPL(ModPointInfoPL* p) { CorrectTexel(*this, p); }
comms::cVec3 CorrectRGB::Correct(const comms::cVec4& c) const {
    // The factors follow the blue, green, red order of the components.
    return comms::cVec3(c.x * DeltaB / 100, c.y * DeltaG / 100, c.z * DeltaR / 100);
}

void CorrectGamma::RegisterMemberList() {
    static CtrlFSliderRange range{0, 3, 1, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, Gamma, "Gamma", &range, 0xFFFFFFFF);
    RegisterCommonMembers();
}
void CorrectGamma::ApplyToPointOnFace(ModPointInfo* p) { CorrectFace(*this, p); }
void CorrectGamma::ApplyToPointPL(ModPointInfoPL* p) { CorrectTexel(*this, p); }
comms::cVec3 CorrectGamma::Correct(const comms::cVec4& c) const {
    comms::cVec3 r;
    // Gamma above 1 darkens and below 1 lightens, with black and white fixed: 128 at gamma 2 gives
    // about 64. At gamma 0 the power is 1 for any input, black included, so everything turns
    // white.
    for (int i = 0; i < 3; ++i) r[i] = float(std::pow(double(c[i]) / 255, double(Gamma)) * 255);
    return r;
}
