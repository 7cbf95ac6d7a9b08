/// The rules the frame step applies to the pen every frame, on their own so that callers and
/// tests reach them: pressure and radius, stroke colours, rotation pivot, symmetry, the idle
/// throttle, radius variation, drag rotation, the pick cursor, the stroke seed and when the
/// scene's tools get no input.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

/// floor(rand01 x 32768 + 0.5) from the shared generator: 0..32768.
int RandomStep();

/// `curPressure` / `levels`, shaped by p ^ (2 / (0.25 + sensivity)) below 1; 1 for levels of 0.
float ShapedPressure(int curPressure, int levels, float sensivity);

/// What the pressure rule reads besides the pen and modificator globals.
struct PressureInput {
    bool PenPressed = false;
    bool EraserUsed = false;
    int CurPressure = 0;
    /// The active tool ignores the pen radius or disables radius variation.
    bool ToolKeepsRadius = false;
    float ZeroPressureRadius = 0;
    bool LeftPressed = false;
};
/// Sets `SurfaceModificatorState::Pressure`, `RealPressure` and the pressure history and
/// `eraserPressed`; returns the frame's radius `R` after pressure.
float ApplyPressureRule(float R, const PressureInput& in, bool& eraserPressed);

/// `GeneralPen::CurrColor1` and `CurrColor2` by `ColorUsage` from the random step `n`.
void ApplyColorRule(int n);

/// What the pivot rule reads of the frame.
struct PivotInput {
    comms::cVec3 PickPoint = comms::cVec3::Zero;
    bool Hit = false;
    bool FromVolume = false;
    bool LeftHeld = false, RightHeld = false;
    bool Navigating = false;
    bool AHeld = false, ShiftHeld = false;
    bool HasBox = false;
    comms::cVec3 BoxCenter = comms::cVec3::Zero;
};
/// The new rotation centre for `AppOptions::PivotType`; false when the centre stays.
bool PivotCenter(int pivotType, const PivotInput& in, comms::cVec3& center);

/// `GeneralPen::SymmetryMask` and `SymmCenter` for `SymmetryType`: type 4 keeps the mask and
/// centres the symmetry at the origin; an unknown type keeps both.
void ApplySymmetryType();

/// Moves the symmetry centre to the point, seen through the inverse of the tool's guide
/// transform: with Ctrl the x and y axes of the mask go to 0 and z takes the point's z.
void PlaceSymmetryCenter(const comms::cVec3& point, const comms::cMat4& guides, bool ctrl);

/// Keeps the absolute depth while `LockAbsDepth` is set and the radius changed, then remembers
/// the radius and depth in `PrevPR` and `PrevPD`.
void ApplyDepthLock(float& prevPR, float& prevPD);

/// 1 + (n - 16384) x v / 1639000.
float RadiusVariationFactor(float variation, int n);

/// The pen rotation that follows a drag vector on the surface frame (tangent, binormal).
float DragRotation(const comms::cVec3& drag, const comms::cVec3& t, const comms::cVec3& b);

/// The cursor kind over the scene: -1 off the model, 9 over it, -2 with Caps Lock, 6 where the
/// pen cannot paint (a hidden layer or a locked face).
int PenCursor(bool overModel, bool capsLock, bool blocked);

/// The stroke random seed of a mouse position.
int StrokeSeed(int mouseX, int mouseY);

/// Whether the scene widget keeps the mouse and keys from the tools: while a modal box is
/// shown, and afterwards until the left button that may have answered it is released (its
/// release belongs to the box, not to the scene under it).
bool SceneInputBlocked(bool modalShown, bool wasBlocked, bool leftHeld);

/// Sleeps an idle window: after 300 ms without a mouse move (more than 4 pixels, more than 0
/// over the model) or a camera move.
class IdleThrottle {
public:
    /// True when the frame should sleep.
    bool Frame(int nowMs, const comms::cVec2& mouse, bool overModel, const comms::cVec3& camera);

private:
    bool m_Seen = false;
    int m_PrevMoveTime = 0;
    comms::cVec3 m_CamPos = comms::cVec3::Zero;
    comms::cVec2 m_PrevMouse = comms::cVec2(0, 0);
};
