/*
 * Draws the pen's value readout and converts points and matrices for the drawing code, reading
 * shared state such as GeneralPen's values, the InitVP viewport and the render system's current
 * matrix. To get from world space to pixels, call WorldToProjectionSpace first and pass its x and
 * y to ProjectionToScreenSpace. The way back to projection space divides by the viewport size,
 * which must not be 0.
 */
#include "paint/brush/PenScreenHelpers.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <cstdio>

void ShowPenMessage(int x, int y, int kind) {
    if (kind < 1 || kind > 7) return;
    static const char* labels[7] = {};
    static bool resolved = false;
    // The labels are looked up at the first valid call and their pointers kept, so the strings
    // must outlive later calls.
    if (!resolved) {
        const char* ids[7] = {"Depth", "Radius", "Opacity", "Specularity", "FocalShift", "Falloff", "PenPressure"};
        for (int i = 0; i < 7; ++i) labels[i] = TextManager::GetText(ids[i]);
        resolved = true;
    }
    // Indexed by kind - 1, so the order must match the ids above. Kind 2 is a length in the user's
    // measure; the others are fractions shown as percentages, 0.5 as "50.0%".
    const float values[7] = {100 * GeneralPen::DeepDegree,     GeneralPen::PenRadius * GeneralPen::MeasureScale,
                             100 * GeneralPen::ColorOpacity,   100 * GeneralPen::SpecularDegree,
                             100 * GeneralPen::FocalShift,     100 * GeneralPen::Falloff,
                             100 * SurfaceModificatorState::Pressure};
    const char* label = labels[kind - 1] != nullptr ? labels[kind - 1] : "";
    char text[256];
    std::snprintf(text, sizeof(text), kind == 2 ? "%s: %.01f" : "%s: %.01f%%", label, double(values[kind - 1]));
    const unsigned colour = PenHooks::MessagesColor != nullptr ? PenHooks::MessagesColor() : 0xFFFFFFFFu;
    DrawText(float(x - GetTextWidth(text) / 2), float(y - 8), colour, text);
    FlushText();
}

void ShowWaitCursor() { SetCurrentCursor(7); }

bool NaviMTL() {
    if (PenHooks::MaterialNavigated != nullptr && PenHooks::MaterialNavigated()) return true;
    const int action = PenHooks::NaviPresetAction != nullptr ? PenHooks::NaviPresetAction() : -1;
    // The -1 of an absent hook falls outside this range and gives false.
    return action >= 10 && action <= 13;
}

unsigned GetMatrixHash(const comms::cMat4& m) {
    unsigned sum = 0;
    // Going through int lets negative elements wrap: -0.5 becomes -500, then its unsigned
    // equivalent. Elements must stay below about 2.1 million in size to fit the int.
    for (float e : m.m) sum += static_cast<unsigned>(static_cast<int>(double(e) * 1000));
    return sum;
}

void ProjectionToScreenSpace(float& x, float& y) {
    x = (x + 1) * InitVP.width * 0.5f;
    y = (1 - y) * InitVP.height * 0.5f;
}

void ScreenToProjectionSpace(float& x, float& y) {
    x = 2 * x / InitVP.width - 1;
    y = -2 * y / InitVP.height + 1;
}

void WorldToProjectionSpace(comms::cVec4& v) {
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    comms::cVec4 r;
    // Points are row vectors here, so the sums run down the matrix columns. The result is gathered
    // in r because v is still being read; its w must not be 0 for the division below.
    for (int c = 0; c < 4; ++c) r[c] = v.x * m(0, c) + v.y * m(1, c) + v.z * m(2, c) + v.w * m(3, c);
    v = comms::cVec4(r.x / r.w, r.y / r.w, r.z / r.w, 1);
}

float GetPointScale(comms::cVec3 p, comms::cMat4& m) {
    const float w = p.x * m(0, 3) + p.y * m(1, 3) + p.z * m(2, 3) + m(3, 3);
    // A w of 4 returns 0.25. A w of exactly 1 is taken as no perspective, and the identity then
    // gives the square root of 3, about 1.73, not 1.
    if (w != 1) return 1 / w;
    float sum = 0;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) sum += m(r, c) * m(r, c);
    return std::sqrt(sum);
}

bool InCam(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c) {
    // The sign of the cross product gives the turn: (0,0), (1,0), (0,1) yields 1 and passes. A
    // triangle with no area yields 0 and fails.
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0;
}

unsigned short swapw(unsigned short v) { return static_cast<unsigned short>((v >> 8) | (v << 8)); }

void DrawTNBS() {}

void DrawFn() {}
