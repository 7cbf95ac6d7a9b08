/// The pen globals the frame step reads and writes every frame (radius, depth, colours,
/// symmetry, pressure type, stroke modes, buttons) and the members of the current pen shape it
/// reads. The pen class derives from `PenFrameState`, the pen shape from `PenShapeFrameState`.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"
#include "ui/tools/PenSelection.h"

/// The members of a pen shape that shape the stroke of a frame.
struct PenShapeFrameState {
    virtual ~PenShapeFrameState() = default;
    /// Makes this shape the one the pen draws with.
    virtual void Activate() {}
    /// The pen's radius at zero pressure, as a share of the full radius.
    float ZeroPressureRadius = 0;
    /// Random radius change per frame (0 none).
    float RadiusVariation = 0;
    bool RadiusVariationDependsOnPressure = false;
    bool DrawBySpots = false;
};

/// One point of a soft stroke: where the pen was and what it did there.
struct OneSoftStrokePoint {
    comms::cVec3 Pos = comms::cVec3::Zero;
    int Face = -1;
    comms::cVec3 Normal = comms::cVec3::Zero;
    float DeepDegree = 0;
    float Radius = 0;
    bool LMB = false, RMB = false;
};

struct PenFrameState : PenSelectionState {
    static inline float PenRadius = 5;
    static inline float DeepDegree = 0.5f;
    /// Strength of the smoothing brushes, 0..1.
    static inline float SmoothDegree = 1;
    /// Keeps the absolute depth when the radius changes.
    static inline bool LockAbsDepth = false;
    /// Keeps the radius on the screen when the camera or pick point changes.
    static inline bool LockScrRadius = false;
    /// The pen's rotation, radians.
    static inline float PenRotation = 0;
    /// 0 and 1 pressure changes the radius and depth, 4 and 5 accumulated strokes, 6 drag mode,
    /// 8 pressure shrinks the radius; the other types are the interface's.
    static inline int PenPressureType = 0;
    static inline bool AllowRadiusVariation = true;
    /// 0 none, 1 x, 2 y, 3 z, 4 the mask is kept and the centre is the origin.
    static inline int SymmetryType = 0;
    /// Bit 0 x, bit 1 y, bit 2 z.
    static inline int SymmetryMask = 0;
    static inline comms::cVec3 SymmCenter = comms::cVec3::Zero;
    static inline int NumAccumulatedPoints = 0;
    static inline bool SoftStrokeMode = false;
    static inline DynArray<OneSoftStrokePoint, 15> SoftStrokes;
    /// A pending soft-stroke point closer than this to the pick point ends the frame's catch-up.
    static inline float SoftStrokeDegree = 8;
    /// 0 primary colour, 1 random pick of the two, 2 random blend, 3 gradient by radius.
    static inline int ColorUsage = 0;
    static inline comms::cVec4 Color = comms::cVec4(0, 0, 0, 0);
    static inline comms::cVec4 Color2 = comms::cVec4(0, 0, 0, 1);
    static inline comms::cVec4 CurrColor1 = comms::cVec4(0, 0, 0, 1);
    static inline comms::cVec4 CurrColor2 = comms::cVec4(0, 0, 0, 1);
    /// The buttons as the stroke sees them this frame.
    static inline bool LMB = false, RMB = false;
    /// Ctrl held: the operation works the other way round.
    static inline bool OpSign = false;
    /// 1 maps the material in screen space.
    static inline int MappingType = 0;
    /// 14 and 15 make the depth depend on the colour through per-texel tangent frames.
    static inline int DepthOnColorDependence = 0;
    /// The current shape; null when the pen has none.
    static inline PenShapeFrameState* CurrentShapePtr = nullptr;
};
