/// The blend modes of the layer stack (`LOP_list`, indexed by `OneLayerInfo::ColorOp`) and the
/// depth operations (`ApplyDepthOp`, indexed by `OneLayerInfo::DepthOp`).
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

/// f(layer, below, alpha): overwrites `layer` (components 0..255, after its contrast and
/// brightness) with the colour blended over `below`; may change the layer's opacity `alpha`.
/// Results may leave 0..255 (the callers clamp) but are never NaN or infinite.
using BlendOp = void (*)(comms::cVec4& layer, const comms::cVec4& below, float& alpha);

/// The highest `ColorOp` with a table entry; "LOP_NORMALMAP" is one above it.
constexpr int kLastBlendOp = 25;
constexpr int kNormalMapOp = 26;
constexpr int kDissolveOp = 1;

/// Entries 0 (standard) and 1 (Dissolve) are null: the callers weigh those themselves.
extern const BlendOp LOP_list[kLastBlendOp + 1];

/// The table entry of `colorOp`, null outside 0..25.
BlendOp BlendOpOf(int colorOp);

/// Combines the layer's depth `d` into the running sum (`op` 0 add, 1 subtract, 2 the larger
/// magnitude, 3 magnify, 4 minify; any other value leaves the sum). The scale is the scene
/// mesh's.
void ApplyDepthOp(int op, float& sum, float& d);
/// The vector form: displacements, with the surface normal for magnify and minify.
void ApplyDepthOp(int op, comms::cVec3& sum, comms::cVec3& d, const comms::cVec3& normal);
/// The same with an explicit mesh scale (the two above pass the scene mesh's).
void ApplyDepthOpScaled(int op, float& sum, float d, float scale);
void ApplyDepthOpScaled(int op, comms::cVec3& sum, const comms::cVec3& d, const comms::cVec3& normal, float scale);

void Apply_Op_Blend_Darken(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Multiply(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_ColorBurn(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_LinearBurn(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Lighten(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Screen(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_ColorDodge(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_LinearDodge(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Overlay(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_SoftLight(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_HardLight(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_VividLight(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_LinearLight(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_PinLight(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_HardMix(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Difference(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Exclusion(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Hue(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Saturation(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Color(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void Apply_Op_Blend_Lightnrss(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void ApplyOp_Modulate2x(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void ApplyOp_Add(comms::cVec4& a, const comms::cVec4& b, float& alpha);
void ApplyOp_Subtract(comms::cVec4& a, const comms::cVec4& b, float& alpha);
