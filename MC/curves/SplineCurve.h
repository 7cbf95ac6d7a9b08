/// `SplineCurve`: one curve of a `SplineBox`, a list of records of the box's shared points with
/// its flags, profile and swept tube; and the stroke operations on a curve (ends pushed into the
/// surface, the spike, smoothing) and its sweep.
#pragma once

#include "framework/core/cVec3.h"

#include <memory>
#include <string>
#include <vector>

class SplineBox;
class VolumeObject;
namespace comms {
class cMeshConatainer;
}

/// One record of a shared point in a curve (52 bytes when stored): the point's index in the box,
/// the flags (bit 0 a sharp point), the up direction and tangent of the cross-section frame, the
/// rotation of the cross-section (degrees) and its scale, the three profile factors at the point.
struct SplinePointRef {
    static constexpr unsigned short kSharp = 1;
    unsigned short Index = 0;
    unsigned short Flags = 0;
    comms::cVec3 Up = comms::cVec3::Zero;
    comms::cVec3 Tangent = comms::cVec3::Zero;
    comms::cVec3 Angles = comms::cVec3::Zero;
    comms::cVec3 Scale = comms::cVec3(1, 1, 1);
};

class SplineCurve {
public:
    SplineCurve();
    ~SplineCurve();
    SplineCurve(SplineCurve&&) noexcept;
    SplineCurve& operator=(SplineCurve&&) noexcept;

    std::vector<SplinePointRef> Refs;
    bool Closed = false;
    /// The sweep must be rebuilt.
    bool Changed = false;
    bool FilledInside = false;
    int ProfileKind = 0;
    float ProfileValue = 0;
    /// Scale of the whole tube.
    float OverallScale = 1;
    /// The profile mesh swept along the curve, empty for the box's profile.
    std::string MeshName;
    /// The profile mesh loaded from `MeshName`; null when none is set or it did not load.
    std::unique_ptr<comms::cMeshConatainer> ProfileMesh;
    /// The swept tube; null until the curve is swept.
    std::unique_ptr<comms::cMeshConatainer> Tube;

    /// Pushes the first (`end` false) or last end of `curve` into the volume's surface, or out of
    /// it when `inside` is false.
    static void PushInside(SplineCurve* curve, SplineBox* box, VolumeObject* volume, bool end, bool inside);
    /// Narrows the curve's radius toward its last point.
    static void CreateSpike(SplineCurve* curve, SplineBox* box);
    /// Smooths the curve's points by `speed`; with `stickToGround` they stay on the surface.
    static void Smooth(SplineCurve* curve, SplineBox* box, float speed, bool stickToGround);
    /// Sweeps the curve into `Tube`, in full detail while the box's coarse-sweep flag is clear.
    static void CreateTempStructures(SplineCurve* curve, SplineBox* box);
};
