/// What the selection splines reach of the subsystems above them: the 2D gizmo of the UV tools,
/// the 2D transforms of the unwrapper and the outline importers of the curve tools. A null hook
/// draws nothing, gives the identity and imports nothing.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cMat3.h"

struct OneSelPoint;
namespace comms {
class cImage;
}

/// A rectangle the imported outlines are fitted into.
struct SplineFitRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct SplineHooks {
    /// `Draw2DHandler(x, y)`: draws the 2D gizmo there; the part under the pointer, -1 none.
    static inline int (*Draw2DHandler)(int x, int y) = nullptr;
    /// `GetTransform(part, previousX, previousY, centre)`: the motion of the pointer since the
    /// previous position as a 2D transform of the dragged gizmo part.
    static inline comms::cMat3 (*GetTransform)(int part, int previousX, int previousY, const float centre[2]) = nullptr;
    /// `Construct2DTransform(centre, shift, scale x, scale y, degrees)`: scales and rotates about
    /// the centre, then shifts.
    static inline comms::cMat3 (*Construct2DTransform)(const float centre[2], const float shift[2], float scaleX,
                                                      float scaleY, float degrees) = nullptr;
    /// `ParseEps` / `ParseSvg` (path, points, rect) and `ConvertPicToContour` of a loaded image
    /// file: the outlines appended to the points, fitted into the rect.
    static inline void (*ParseEps)(const char* path, DynArray<OneSelPoint, 15>& points, const SplineFitRect& rect) = nullptr;
    static inline void (*ParseSvg)(const char* path, DynArray<OneSelPoint, 15>& points, const SplineFitRect& rect) = nullptr;
    static inline void (*ConvertPicToContour)(const comms::cImage& image, DynArray<OneSelPoint, 15>& points,
                                              const SplineFitRect& rect) = nullptr;
};
