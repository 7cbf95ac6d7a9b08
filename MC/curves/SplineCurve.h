/// `SplineCurve`: one curve of a `SplineBox`, a list of records of the box's shared points with
/// its flags, profile and swept tube; and the stroke operations on a curve (ends pushed into the
/// surface, the spike, smoothing) and its sweep.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cSplineBezier.h"
#include "framework/core/cTSpline.h"
#include "framework/core/cVec3.h"

#include <memory>
#include <string>
#include <vector>

class SplineBox;
class VolumeObject;
namespace comms {
class cMeshConatainer;
}
class StaticMesh;

/// Deletes a drawable tube mesh (its type is complete only where it is built).
struct StaticMeshDeleter {
    void operator()(StaticMesh* mesh) const;
};

/// The end-profile kinds of a curve ("CURV_PROF_3D"), which scale its cross-section along it.
enum CurveProfile3D : int {
    CP3D_STRIGHT, CP3D_ROUND, CP3D_CONE, CP3D_ARROW, CP3D_BKARROW, CP3D_BOTHARROW,
    CP3D_SHARP, CP3D_BKSHARP, CP3D_BOTHSHARH, CP3D_MUSCLE, CP3D_MUSCLE2, CP3D_TENDON
};

/// One record of a shared point in a curve (52 bytes when stored): the point's index in the box,
/// the flags (bit 0 a sharp point, bit 1 the up direction is its own), the up direction and tangent of the cross-section frame, the
/// rotation of the cross-section (degrees) and its scale, the three profile factors at the point.
struct SplinePointAtrib {
    static constexpr unsigned short kSharp = 1, kOwnUp = 2;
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

    std::vector<SplinePointAtrib> Refs;
    bool Closed = false;
    /// The sweep must be rebuilt.
    bool Changed = false;
    bool FilledInside = false;
    /// Every record carries its own up direction, whatever its flag says (stroke curves).
    bool StoredFrames = false;
    int ProfileKind = 0;
    float ProfileValue = 1;
    /// Scale of the half of each tube ring opposite the up direction.
    float LowerHalfScale = 1;
    /// Scale of the whole tube.
    float OverallScale = 1;
    /// The profile mesh swept along the curve, empty for the box's profile.
    std::string MeshName;
    /// Where the profile mesh was loaded from (a stored name is looked up in the profile
    /// library); empty when none was.
    std::string MeshPath;
    /// The profile mesh loaded from `MeshName`; null when none is set or it did not load.
    std::unique_ptr<comms::cMeshConatainer> ProfileMesh;
    /// The swept tube; null until the curve is swept.
    std::unique_ptr<comms::cMeshConatainer> Tube;
    /// The drawable form of `Tube`; null without one.
    std::unique_ptr<StaticMesh, StaticMeshDeleter> RenderMesh;
    /// The smooth path through the points and the radius, up and side keys along it.
    comms::cSplineBezier<comms::cVec3> Bezier;
    comms::cSplineTCB<comms::cVec3> RadiusSpline, UpSpline, SideSpline;

    /// The profile factor at parameter t for a local radius r and a curve length L: 1 where the
    /// profile does not narrow the curve.
    float GetProfile(float t, float r, float L) const;
    /// The screen rectangle of the tube's vertices; (10000, 10000, -20000, -20000) without one.
    Rct GetAB() const;

    /// Pushes the first (`end` false) or last end of `curve` into the volume's surface, or out of
    /// it when `inside` is false.
    static void PushInside(SplineCurve* curve, SplineBox* box, VolumeObject* volume, bool end, bool inside);
    /// Narrows the curve's radius toward its last point.
    static void CreateSpike(SplineCurve* curve, SplineBox* box);
    /// Smooths the curve's points by `speed`; with `stickToGround` they stay on the surface.
    static void Smooth(SplineCurve* curve, SplineBox* box, float speed, bool stickToGround);
    /// Stamps the current pen along the curve into the volume (see `SplineBox::RunBrush`); the
    /// curve's path and key splines then hold the stroke's keys until the next sweep.
    static void RunBrush(SplineCurve* curve, SplineBox* box, VolumeObject* volume, float spacing, float alongMotion,
                         float posJitter, float rotJitter, float radiusJitter, float depthJitter, bool subtract);
    /// Sweeps the curve into `Tube`, in full detail while the box's coarse-sweep flag is clear.
    static void CreateTempStructures(SplineCurve* curve, SplineBox* box);
};
