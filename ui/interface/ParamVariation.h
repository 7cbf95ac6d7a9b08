/// Parameter variation: the "Sliders" commands change a pen value for as long as their hotkey or
/// the left button is held, at a rate set by the clock rather than by the frame rate.
#pragma once

#include <string>

/// The running variation: -1 none, else the command 0..13 (even: decrease, odd: increase of
/// opacity, angle, radius, depth, smoothing, specular opacity, specular degree).
inline int ppv_Index = -1;
/// The held hotkey's virtual key, 0 when the left button holds the variation.
inline int ppv_Key = 0;
/// The modifiers of the held hotkey: a change of any of them ends the variation.
inline bool ppv_Ctrl = false, ppv_Alt = false, ppv_Shift = false;

/// One frame of the running variation: ends it when its key or button is up (or a modifier
/// changed), else changes its pen value by the time since the previous frame.
void ProcessParamVariation();
/// Changes the pen value of command `index` for `t` = elapsed milliseconds / 3000; nothing for
/// an index outside 0..13.
void VaryPenParameter(int index, float t);

namespace comms {
class cVec3;
class cVec4;
} // namespace comms

/// The 3D mouse's parameter variation: the dominant axis of the cap's motion (translation z, y,
/// x, then rotation y, x, z times the amount w) changes radius, depth, opacity, rotation,
/// falloff or focal shift, or specular, scaled by the frame factor `k`; returns the axis,
/// -1 when the cap is at rest, and the caption of the changed value in `caption`.
int VaryPenByMouse3D(const comms::cVec3& t, const comms::cVec4& r, float k, std::string& caption);
/// `VaryPenByMouse3D` with its indicator drawn under the top menu.
void Mouse3DVaryParameters(const comms::cVec3& t, const comms::cVec4& r, float k);
