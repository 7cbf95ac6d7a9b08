/// `SplineCurve`: one curve of a `SplineBox`, a list of records of the box's shared points with
/// its flags and profile; and the stroke operations on a curve (ends pushed into the surface,
/// the spike, smoothing).
#pragma once

#include <string>
#include <vector>

class SplineBox;
class VolumeObject;

/// One record of a shared point in a curve: the point's index in the box, bit 0 of `Flags` marks
/// a sharp point, and the three factors of the profile at that point.
struct SplinePointRef {
    unsigned short Index = 0;
    unsigned char Flags = 0;
    float Profile[3] = {1, 1, 1};
};

class SplineCurve {
public:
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

    /// Pushes the first (`end` false) or last end of `curve` into the volume's surface, or out of
    /// it when `inside` is false.
    static void PushInside(SplineCurve* curve, SplineBox* box, VolumeObject* volume, bool end, bool inside);
    /// Narrows the curve's radius toward its last point.
    static void CreateSpike(SplineCurve* curve, SplineBox* box);
    /// Smooths the curve's points by `speed`; with `stickToGround` they stay on the surface.
    static void Smooth(SplineCurve* curve, SplineBox* box, float speed, bool stickToGround);
};
