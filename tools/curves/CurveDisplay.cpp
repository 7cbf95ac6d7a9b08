// The curve tool's frame step: the held point follows the cursor (or its radius the right
// drag), and the curve is drawn with its outline and point circles over the model or the UV
// layout, once per symmetric copy.
#include "tools/curves/CurveTool.h"

#include "framework/core/cVec4.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "ui/tools/CurvesUndo.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>

using comms::cVec3;

namespace {

cVec3 PickPosition() {
    const float* p = BasicTool::Pick.Point;
    return cVec3(p[0], p[1], p[2]);
}

cVec3 Mul(const cVec3& a, const cVec3& b) { return cVec3(a.x * b.x, a.y * b.y, a.z * b.z); }

// Maps a UV position to screen pixels and drops z; without the hook the UV values pass through
// unscaled.
cVec3 ToPixels(const cVec3& p) {
    return PaintPointHooks::UVSToS != nullptr ? PaintPointHooks::UVSToS(cVec3(p.x, p.y, 0)) : cVec3(p.x, p.y, 0);
}

} // namespace

// White unless colour painting and channel 1 are both on. The pen's components are scaled from
// 0..1 to 0..255, and alpha is forced to full so the line stays visible with a transparent pen
// colour.
unsigned CurveTool::UVLineColour() {
    if (!(GeneralPen::EnableColor && GeneralPen::EnableChannel[1])) return 0xFFFFFFFF;
    const comms::cVec4& c = GeneralPen::Color;
    return V4D2DW(comms::cVec4(c.x * 255, c.y * 255, c.z * 255, 255));
}

void CurveTool::Draw() {
    if (GeneralPen::PenPressureType == 4 || GeneralPen::PenPressureType == 5) GeneralPen::PenPressureType = 0;
    if (ToggleHardnessMode) {
        comms::rsRestoreShader();
        POINT cursor{};
        GetCursorPos2(&cursor);
        int width = 0;
        DrawMultilineText(cursor.x, cursor.y - 28, TextManager::GetText("TOGGLE_HADRNESS_HINT"), 12, 0xFFFFFFFF, width,
                          0, 0, true);
        FlushUText();
    }
    // State carried from frame to frame: dr0 is the last cursor distance of a right drag, with 0
    // meaning none yet, and PrevLP is the last left button state.
    static float dr0 = 0;
    static bool first = true;
    static bool PrevLP = false;
    const bool left = _KEY(1), right = _KEY(2);
    if (!right) dr0 = 0;
    // Takes over the button state on the first frame, so a button already held then does not count
    // as a new press.
    if (first) {
        PrevLP = left;
        first = false;
    }
    if (CurrentPoint != -1 && CurrentPoint < Radii.Count() && Pick.Hit) {
        const cVec3 d = PickPosition() - Points[CurrentPoint];
        const float e = d.Length();
        if (right) {
            // The radius grows in step with the cursor's distance from the point: going from 2 to
            // 3 turns a radius of 4 into 6. The first frame of a drag only records the distance.
            if (dr0 != 0) Radii[CurrentPoint] *= e / dr0;
            dr0 = e;
        } else if (e != 0) {
            // True only in the frame the button goes down, so a long drag leaves one undo step
            // instead of one per frame.
            const bool pressed = left && !PrevLP;
            if (_SHIFT()) {
                if (pressed) CurvesUndo::Drop();
                Move(d);
            }
            if (_CTRL()) {
                // With Shift held as well, the branch above has already stored the undo step.
                if (pressed && !_SHIFT()) CurvesUndo::Drop();
                if (e > 0.1f) Rotate(Points[CurrentPoint], d);
            } else {
                Points[CurrentPoint] = PickPosition();
                PutOnSurface();
            }
        }
    }
    PrevLP = left;

    // Bits 0, 1 and 2 mirror x, y and z. A mask of 5 gives two passes for x, one for y and two for
    // z, so four copies; a UV curve is drawn once.
    const int mask = OnModel ? GeneralPen::SymmetryMask : 0;
    for (int i = 0; i <= (mask & 1); ++i)
        for (int j = 0; j <= ((mask >> 1) & 1); ++j)
            for (int k = 0; k <= ((mask >> 2) & 1); ++k) {
                const cVec3 s(i ? -1.0f : 1.0f, j ? -1.0f : 1.0f, k ? -1.0f : 1.0f);
                // The sign is -1 after an odd number of mirrored axes, which is when the
                // handedness flips.
                SymmMul = s.x * s.y * s.z;
                for (int p = 0; p < Points.Count(); ++p) {
                    GeneralPen::TransformSymm(Points[p], s);
                    Normals[p] = Mul(Normals[p], s);
                }
                CreateSpline();
                DrawSpline();
                // The points were mirrored in place, so the same mirroring is applied again to
                // bring them back. This relies on TransformSymm undoing itself when repeated with
                // the same signs.
                for (int p = 0; p < Points.Count(); ++p) {
                    GeneralPen::TransformSymm(Points[p], s);
                    Normals[p] = Mul(Normals[p], s);
                }
                SymmMul = 1;
            }
    // The last spline built in the loop may belong to a mirrored copy; this one matches the stored
    // points again, as picking and editing expect.
    CreateSpline();
}

// Recomputes HightlightPoint while drawing; where several circles contain the cursor, the one with
// the highest index wins.
void CurveTool::DrawPointsAndPreview(unsigned circleColour, float width, bool overlayColours) {
    const cVec3 picked = PickPosition();
    HightlightPoint = -1;
    for (int k = 0; k < Points.Count(); ++k) {
        const bool under = Radii[k] > (Points[k] - picked).Length();
        if (under) HightlightPoint = k;
        unsigned colour = circleColour;
        if (overlayColours) colour = under ? 0x60FFFFFF : k == CurrentPoint ? 0x60FFFF00 : 0x600000FF;
        DrawThickCircle(Points[k], Normals[k], Radii[k], colour, width);
    }
    cVec3 n, at = picked;
    float t = 0, r = 0, spare = 0;
    // These are the conditions AddPoint uses before it inserts into the curve, so the green circle
    // previews the place and normal of the new point.
    if (Pick.Hit && HightlightPoint == -1 && CurrentPoint == -1 && CheckIfNear(at, n, t, r, spare))
        DrawThickCircle(picked, n, r, 0xFF00FF00, width);
}

void CurveTool::DrawSpline() {
    if (!OnModel) {
        DrawSplineUV();
        return;
    }
    const int n = Points.Count();
    if (n == 1) {
        DrawThickCircle(Points[0], Normals[0], Radii[0], 0xFFFFFF00, 1);
    } else if (n >= 2 && HasSpline()) {
        comms::rsEnableZ(false);
        comms::rsRestoreShader();
        const int S = SampleCount();
        cVec3 prev[3];
        for (int i = 0; i <= S; ++i) {
            const float t = float(i) / float(S);
            const cVec3 P = PositionAt(t);
            cVec3 T = TangentAt(t);
            if (T.Length() > 0) T = T.ToNormal();
            const CurveAttrib V = AttribAt(t);
            const float w = GetProfileShape(t).x;
            // The edges lie to either side of the curve, square to both its direction and the
            // surface normal. At the two ends the offset is zero, so the outline closes on the end
            // points; a zero tangent gives zero offset too.
            const cVec3 o = i > 0 && i < S ? cVec3::Cross(T, cVec3(V[0], V[1], V[2])) * (w * V[3] * CurveRadiusModulator)
                                           : cVec3::Zero;
            const cVec3 now[3] = {P, P + o, P - o};
            if (i > 0)
                for (int l = 0; l < 3; ++l) ::rsLine(prev[l], now[l], 0xFFFFFF00);
            std::copy(now, now + 3, prev);
        }
        DrawPointsAndPreview(0xFFFFFF00, 1, false);
    }
    comms::rsFlush(true, true, true, true);
}

void CurveTool::DrawSplineUV() {
    const unsigned line = UVLineColour();
    const int n = Points.Count();
    if (n >= 2 && HasSpline()) {
        comms::rsRestoreShader();
        comms::rsEnableZ(false);
        const int K = 40 * (n - 1);
        cVec3 prev[2];
        for (int k = 0; k <= K; ++k) {
            // The parameter reaches 1 one step early. With two points K is 40: k = 39 gives the
            // full-width end, and k = 40 stays at t = 1 with zero offset, so its lines close the
            // outline.
            const float t = std::min(1.0f, float(k) / float(K - 1));
            const cVec3 P = PositionAt(t);
            cVec3 T = TangentAt(t);
            if (T.Length() > 0) T = T.ToNormal();
            const float w = GetProfileShape(t).x;
            const cVec3 o = k < K ? cVec3(-T.y, T.x, 0) * (w * AttribAt(t)[3] * CurveRadiusModulator) : cVec3::Zero;
            const cVec3 now[2] = {ToPixels(P + o), ToPixels(P - o)};
            // Both edges start from the curve itself, so the first two lines close the outline at
            // its beginning.
            if (k == 0) prev[0] = prev[1] = ToPixels(P);
            for (int l = 0; l < 2; ++l) ::rsLine(prev[l].x, prev[l].y, now[l].x, now[l].y, 0, line);
            std::copy(now, now + 2, prev);
        }
    }
    comms::rsFlush(true, true, true, true);
    DrawUVCircles(line);
}

void CurveTool::DrawUVCircles(unsigned line) {
    const int n = Points.Count();
    if (n < 1) return;
    const cVec3 picked = PickPosition();
    HightlightPoint = -1;
    const cVec3 origin = ToPixels(cVec3::Zero);
    for (int k = 0; k < n; ++k) {
        const cVec3 c = ToPixels(Points[k]);
        // Maps the radius as if it were a point and subtracts the mapped origin, which cancels the
        // view's shift. If x maps to 100 + 512x, a radius of 0.25 becomes 228 - 100 = 128 pixels.
        const float r = ToPixels(cVec3(Radii[k], 0, 0)).x - origin.x;
        unsigned colour = k == CurrentPoint ? 0xFFFFFF00 : line;
        if (Radii[k] > (Points[k] - picked).Length()) {
            HightlightPoint = k;
            colour = 0xFFFFFFFF;
        }
        DrawCircle(c.x, c.y, r, colour, colour, 32);
    }
    comms::rsFlush(true, true, true, true);
}

void CurveTool::SetCurvesWVPTM() {
    // A null matrix leaves the previously kept copy in place.
    if (const comms::cMat4* m = IRS->GetWorldViewProjTM()) CurvesWVPTM = *m;
}

void CurveTool::RestoreCurvesWVPTM() { IRS->SetWorldViewProjTM(CurvesWVPTM); }
