/// The surface modificator's per-frame values that the frame step sets or reads: pressure,
/// radii, drag positions, camera directions and the last normal. The modificator class derives
/// from `SurfaceModificatorState`.
#pragma once

#include "framework/core/cVec3.h"

struct SurfaceModificatorState {
    /// Pressure 0..1 shaped by the sensitivity: `Pressure` only for the types that use it,
    /// `RealPressure` for every type; 1 without a pressed pen.
    static inline float Pressure = 1, RealPressure = 1;
    static inline float PrevPressure = 1, PrevPrevPressure = 1;
    /// The radius of the previous and of the current stroke point.
    static inline float PrevR = 0, Radius = 0;
    static inline comms::cVec3 CurrPos = comms::cVec3::Zero, PrevPos = comms::cVec3::Zero;
    static inline comms::cVec3 ViewDir = comms::cVec3::Zero, UpDir = comms::cVec3::Zero,
                               RightDir = comms::cVec3::Zero;
    static inline comms::cVec3 LastNormal = comms::cVec3(0, 1, 0);
    /// The current stroke step is skipped by the operations that honour it.
    static inline bool SkipAction = false;
    /// Picks, stroke operations and surface-mode brushes leave faces and vertices turned away
    /// from the viewer alone.
    static inline bool IgnoreBackFaces = false;
    /// Paint strokes skip points whose normal faces away from `ViewDir`.
    static inline bool UseViewDir = true;
    /// The simplified stroke path: per-point stroke weights come from the trajectory.
    static inline bool SimplifiedMaker = false;
    /// The stroke positions before the previous one, the centre of the step, the previous
    /// normal and the motion direction.
    static inline comms::cVec3 PrevPrevPos = comms::cVec3::Zero, CenterPos = comms::cVec3::Zero,
                               PrevN = comms::cVec3::Zero, MovDir = comms::cVec3::Zero;
    /// The stroke parameter at the step's start and at the previous step's start.
    static inline float StartU = 0, PrevStartU = 0;
    /// The stroke positions, normals, parameters and picked faces of each symmetry copy slot.
    static inline comms::cVec3 CurrPosS[8] = {}, PrevPosS[8] = {}, PrevPrevPosS[8] = {}, CenterPosS[8] = {}, PrevNS[8] = {};
    static inline float StartUS[8] = {}, PrevStartUS[8] = {};
    static inline int PickFaceID[8] = {};
    /// True while a mirrored symmetry copy of an operation runs.
    static inline bool InvB = false;
    /// Mirror factors of the current symmetry copy; (1, 1, 1) outside a copy.
    static inline comms::cVec3 SymmMul = comms::cVec3(1, 1, 1);
    /// The stroke's spacing phase carried from one stroke step to the next; 0 between strokes.
    static inline float StartSp = 0;
    /// The extra pen pressure of the current and of the previous stroke step.
    static inline float BrushExtraPressure = 1, BrushExtraPressurePrev = 1;
};
