/// `SculptPenHooks`: what the brush field functions and stroke edits read of the pen, which the
/// brush engine (built after the sculpt operations) installs at start-up. A null entry gives the
/// plain pen: a flat round shape, no falloff, no image, mask or strip, freehand selection, and
/// an empty stroke trajectory.
#pragma once

#include "framework/core/cVec3.h"

struct SculptPenHooks {
    /// The current pen shape's weight at pen-space (x, y) (null: 1).
    static inline float (*ShapeWeight)(float x, float y) = nullptr;
    /// `GeneralPen::Falloff` (null: 0).
    static inline float (*Falloff)() = nullptr;
    /// `GeneralPen::CurrentShape`, the index of the current shape (null: 0).
    static inline int (*CurrentShape)() = nullptr;
    /// The current pen shape's `UseSpacing` (null: false).
    static inline bool (*ShapeUsesSpacing)() = nullptr;
    /// A strip is chosen (`GeneralPen::CurrentStrip` > 0; null: false).
    static inline bool (*StripChosen)() = nullptr;
    /// A pen image or a mask is chosen (`CurrentPen` or `CurrentPattern` nonzero; null: false).
    static inline bool (*ImageOrMaskChosen)() = nullptr;
    /// The mask times the pen image at world point w, before any steepening (null: 1).
    static inline float (*Modulation)(const comms::cVec3& w, const comms::cVec3* uvNormal) = nullptr;
    /// `GeneralPen::GetSelWeightSigned` and `GetMaxSelWeight` (null: 1, the freehand answers).
    static inline float (*SelWeightSigned)(float x, float y) = nullptr;
    static inline float (*MaxSelWeight)() = nullptr;
    /// `GeneralPen::GetSelWeightSignedZ` (null: `SelWeightSigned`) and `GeneralPen::BorderWidth`
    /// (null: 3), read by the rectangle cuts and the surface rectangle extrusion.
    static inline float (*SelWeightSignedZ)(float x, float y, float z, float scale) = nullptr;
    static inline float* BorderWidth = nullptr;
    /// `TrajectoryMaster::GetDispSharpVox` and `GetDispVoxA` of the stroke trajectory (null: zero).
    static inline comms::cVec3 (*DispSharpVox)(const comms::cVec3& p) = nullptr;
    static inline comms::cVec3 (*DispVoxA)(const comms::cVec3& p) = nullptr;
};
