/// `RectSelectionHooks`: the pen state of the brush engine (built after the voxel tool) that the
/// tool's rectangle and lasso operations change: the soft border of the selection shape, the
/// rounding switch and the two outline rasters. The brush engine points the entries at its own
/// storage at start-up; a null entry leaves that part of the pen alone.
#pragma once

struct RectSelectionHooks {
    /// `GeneralPen::BorderWidth`, the soft border of the selection shape in pixels.
    static inline float* BorderWidth = nullptr;
    /// `AllowRoundingInCurveBuffer`: the outline raster rounds its inside depth.
    static inline bool* AllowRoundingInCurveBuffer = nullptr;
    /// `CurveBuffer::Clear` on `GeneralPen::CurvBuff` and on `GeneralPen::ZCheck`.
    static inline void (*ClearSelectionBuffers)() = nullptr;
    /// Rasterises `GeneralPen::SelPoints` into `GeneralPen::CurvBuff`: `CreateCurveBuffer(points,
    /// true)` with `insideDepth`, else `CreateSignedCurveBuffer(points, true)`.
    static inline void (*RasteriseOutline)(bool insideDepth) = nullptr;
};
