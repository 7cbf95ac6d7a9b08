/// What the pen cursor on the surface and the one in the texture-preview window share: the
/// cursor shader, the rim's segments and colours, the pen-alpha vertex colours and the profile.
#pragma once

namespace PenCursorParts {

constexpr int kSegments = 32;
constexpr float kPi = 3.14159265358979f;
/// Mouse cursor shapes: 254 while the pen hides it, 9 the usual one.
constexpr int kNoCursor = 254, kUsualCursor = 9;

/// The cursor shader "obj_preview_pen2" for world or window positions, its variables and its
/// two texture stages, looked up once per device; binds it with the pen's gamma and falloff,
/// the relief on stage 1 and, with `showMtl`, the material's last enabled channel (else white)
/// on stage 0. Returns false without the shader.
bool UseShader(bool showMtl, bool screen);
/// The start angle of segment k (0..2 pi).
float SegmentAngle(int k);
/// The angle offset that turns a segment angle into the rim angle: 3 pi / 2 - `PenRotation`.
float RimStart();
/// The rim colour of the segment starting at angle a: the opacity colour past `ColorOpacity`
/// when the opacity is shown, else the options' circle colour.
unsigned RimColour(float a, bool showOpacity);
/// The pen-alpha coordinates of a rim point at angle theta, carried in a vertex colour.
unsigned PenAlphaColour(float theta);
/// The centre's pen-alpha colour.
constexpr unsigned kCentreAlpha = 0x80808080u;
/// Lines and curves force the simple profile; the shape profile waits while painting; the
/// options may turn all profiles off. True when a profile is to be drawn.
bool LimitProfiles(bool lmb, bool& showShape, bool& simpleShape, bool& showSmooth);
/// The depth of the profile at t (-1..1 across the pen) for a pen of that radius, before any
/// material factor.
float ProfileDepth(float t, float radius, bool simpleShape, bool showSmooth);
/// The profile's parameter steps from -1 by 0.01 while below 1; calls visit(t) for each.
template <class F>
void ForEachProfileStep(F&& visit) {
    for (float t = -1; t < 1; t += 0.01f) visit(t);
}

} // namespace PenCursorParts
