/*
 * Turns one frame's pen, mouse and camera input into pressure, radius, stroke colours, symmetry,
 * pivot, cursor and idle decisions. The pressure, colour, symmetry and depth rules read and write
 * static state shared with the rest of the program, while the pivot, cursor and input-blocking
 * rules work from their arguments alone. Pressure, depth lock and idle detection compare against
 * what the previous call left behind. The pressure rule therefore belongs once in a frame, since a
 * second call would shift its history twice.
 */
#include "ui/tools/FrameRules.h"

#include "framework/core/cMath.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>

using Pen = PenFrameState;
using SM = SurfaceModificatorState;

int RandomStep() { return int(std::floor(comms::cMath::Rand01() * 32768.0f + 0.5f)); }

// A sensivity of 1.75 gives exponent 1, a linear response; at 0 the exponent is 8, so half
// pressure yields about 0.004. Ratios of 1 or more pass through unclamped, and negative ones count
// as 0 to keep the power defined.
float ShapedPressure(int curPressure, int levels, float sensivity) {
    if (levels == 0) return 1;
    const float p = float(curPressure) / float(std::abs(levels));
    return p < 1 ? std::pow(std::max(p, 0.0f), 2.0f / (0.25f + sensivity)) : p;
}

float ApplyPressureRule(float R, const PressureInput& in, bool& eraserPressed) {
    const float previous = SM::Pressure;
    // Without a pressed pen both stay at 1, so a mouse paints at full strength.
    SM::RealPressure = SM::Pressure = 1;
    eraserPressed = false;
    const int type = Pen::PenPressureType;
    const float shaped =
        ShapedPressure(in.CurPressure, AppOptionsFrameState::PenPressureLevels, AppOptionsFrameState::PenSensivity);
    if ((type < 2 || type == 7 || type == 8) && in.PenPressed) {
        SM::Pressure = shaped;
        if (Pen::AllowRadiusVariation && !in.ToolKeepsRadius) {
            if (type == 8) {
                // Pressing harder shrinks the radius here: pressure 0.5 leaves a quarter of R.
                // While the left button is down, the result is also capped by the stored radius.
                R = (1 - SM::Pressure) * (1 - SM::Pressure) * R;
                if (in.LeftPressed) R = std::min(R, SM::Radius);
            } else {
                const float s = in.ZeroPressureRadius;
                // Blends from the share s of R at no pressure to all of R at full pressure: s =
                // 0.2 and pressure 0.5 give 0.6 R.
                R = ((1 - s) * SM::Pressure + s) * R;
            }
        }
        eraserPressed = in.EraserUsed;
    }
    if (in.PenPressed) {
        // Set for every pressure type, even those that leave Pressure at 1.
        SM::RealPressure = shaped;
        eraserPressed = in.EraserUsed;
    }
    SM::PrevPrevPressure = SM::PrevPressure;
    SM::PrevPressure = previous;
    // Otherwise the history would step from the idle value 1 down to the first light touch.
    if (SM::Pressure < 1 && previous == 1) SM::PrevPressure = SM::Pressure;  // a new touch
    return R;
}

void ApplyColorRule(int n) {
    const comms::cVec4 &c1 = Pen::Color, &c2 = Pen::Color2;
    switch (Pen::ColorUsage) {
    case 0:
        Pen::CurrColor1 = Pen::CurrColor2 = c1;
        break;
    case 1:
        // Splits the range 0..32768 in half: 16383 still picks the primary colour, 16384 the
        // secondary.
        Pen::CurrColor1 = Pen::CurrColor2 = n > 16383 ? c2 : c1;
        break;
    case 2: {
        const float t = float(n) / 32768.0f;
        Pen::CurrColor1 = Pen::CurrColor2 = t * c1 + (1 - t) * c2;
        break;
    }
    case 3: {
        // Leaves the colours of the earlier call in place, and also avoids dividing by a zero pen
        // radius.
        if (SM::PrevR <= 0 || SM::Radius == 0 || Pen::PenRadius == 0) break;
        // From the secondary colour at the pen's centre to the primary one at its full radius.
        auto at = [&](float r) {
            const float u = std::clamp(r / Pen::PenRadius, 0.0f, 1.0f);
            return u * c1 + (1 - u) * c2;
        };
        Pen::CurrColor1 = at(SM::PrevR);
        Pen::CurrColor2 = at(SM::Radius);
        break;
    }
    default:
        break;
    }
}

// On false, center is left untouched.
bool PivotCenter(int pivotType, const PivotInput& in, comms::cVec3& center) {
    switch (pivotType) {
    case 0:
        if (in.LeftHeld || in.RightHeld || (in.FromVolume && !in.Hit)) return false;
        center = in.PickPoint;
        return true;
    case 1:
        center = comms::cVec3::Zero;
        return true;
    case 2:
        if (!in.LeftHeld || in.Navigating || in.FromVolume) return false;
        center = in.PickPoint;
        return true;
    case 3:
        if (!in.HasBox) return false;
        center = in.BoxCenter;
        return true;
    case 4:
        if (!in.AHeld || !in.ShiftHeld || in.FromVolume) return false;
        center = in.PickPoint;
        return true;
    default:
        return false;
    }
}

void ApplySymmetryType() {
    static const int masks[] = {0, 1, 2, 4};
    if (Pen::SymmetryType == 4)
        Pen::SymmCenter = comms::cVec3::Zero;
    else if (Pen::SymmetryType >= 0 && Pen::SymmetryType < 4)
        Pen::SymmetryMask = masks[Pen::SymmetryType];
}

void PlaceSymmetryCenter(const comms::cVec3& point, const comms::cMat4& guides, bool ctrl) {
    comms::cMat4 inverse;
    // A guide transform that cannot be inverted leaves the centre where it was.
    if (!comms::cMat4::Invert(guides, &inverse)) return;
    comms::cVec3 p = point;
    p.TransformCoordinate(inverse);
    comms::cVec3& c = Pen::SymmCenter;
    const int mask = Pen::SymmetryMask;
    if (ctrl) {
        if (mask & 1) c.x = 0;
        if (mask & 2) c.y = 0;
        if (mask & 4) c.z = p.z;
    } else {
        if (mask & 1) c.x = p.x;
        if (mask & 2) c.y = p.y;
        if (mask & 4) c.z = p.z;
    }
}

void ApplyDepthLock(float& prevPR, float& prevPD) {
    // No earlier radius (or none now) gives no ratio: the depth is kept rather than zeroed.
    if (Pen::LockAbsDepth && Pen::PenRadius != prevPR && prevPR > 0 && Pen::PenRadius > 0)
        Pen::DeepDegree *= prevPR / Pen::PenRadius;
    // Recorded even with the lock off, so switching it on later does not apply an old radius
    // change. With it on, going from radius 10 to 20 turns depth 0.5 into 0.25, keeping their
    // product.
    prevPR = Pen::PenRadius;
    prevPD = Pen::DeepDegree;
}

// The divisor keeps the factor just above 0 at variation 100: n = 0 gives about 0.0004 and n =
// 32768 about 1.9996.
float RadiusVariationFactor(float variation, int n) { return 1 + float(n - 16384) * variation / 1639000.0f; }

// A drag along t gives 0, along b a quarter turn, and against b minus a quarter turn.
float DragRotation(const comms::cVec3& drag, const comms::cVec3& t, const comms::cVec3& b) {
    return std::atan2(comms::cVec3::Dot(drag, t), -comms::cVec3::Dot(drag, b)) - float(comms::cMath::dHalfPi);
}

int PenCursor(bool overModel, bool capsLock, bool blocked) {
    if (!overModel) return -1;
    if (blocked) return 6;
    return capsLock ? -2 : 9;
}

int StrokeSeed(int mouseX, int mouseY) { return mouseY * 377 + mouseX; }

// The caller passes back the previous result as wasBlocked, so a press that starts with no box
// shown is not blocked.
bool SceneInputBlocked(bool modalShown, bool wasBlocked, bool leftHeld) { return modalShown || (wasBlocked && leftHeld); }

bool IdleThrottle::Frame(int nowMs, const comms::cVec2& mouse, bool overModel, const comms::cVec3& camera) {
    if (!m_Seen) {
        m_Seen = true;
        m_PrevMoveTime = nowMs;
        m_CamPos = camera;
    }
    const float moved = comms::cVec2::Distance(mouse, m_PrevMouse);
    const bool mouseMoved = moved > (overModel ? 0.0f : 4.0f);
    const bool cameraMoved = !(camera == m_CamPos);
    // Updated each frame, so distance is measured between neighbouring frames: off the model, a
    // drift of 3 pixels a frame never counts as movement.
    m_PrevMouse = mouse;
    m_CamPos = camera;
    if (mouseMoved || cameraMoved) {
        m_PrevMoveTime = nowMs;
        return false;
    }
    return nowMs - m_PrevMoveTime > 300;
}
