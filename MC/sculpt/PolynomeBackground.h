/// `PolynomeBackground` and its one instance `PBG`: the reference surface of the plane pens,
/// rectangle cuts and background picks. By default the plane through the first picked point;
/// with three or four base points the bilinear height field c0 + c1 u + c2 v + c3 u v that
/// passes through them, in a frame fitted to the points. Rebuilt for a volume's space before use.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "framework/core/cMat4.h"
#include "framework/core/cVec3.h"

class PolynomeBackground {
public:
    /// Multiplies every distance `GetSSDist` reports; set to 1 by each rebuild.
    float Scale = 1;
    /// The fitted surface replaces the plane.
    bool UseSurface = false;
    /// The voxel tool's rectangle-drawing parameters are being edited: the surface is used
    /// whatever the mode.
    bool Editing = false;
    /// A base point was dragged.
    bool Changed = false;
    comms::cVec3 PlanePoint = comms::cVec3::Zero;
    comms::cVec3 PlaneNormal = comms::cVec3::Zero;
    /// Base point under the cursor, -1 for none.
    int Highlighted = -1;
    /// Base point being dragged, -1 for none.
    int DraggedPoint = -1;
    /// Frame: the centroid of the base points, the height direction and two axes.
    comms::cVec3 Origin = comms::cVec3::Zero, N = comms::cVec3::Zero, U = comms::cVec3::Zero, V = comms::cVec3::Zero;
    /// The user's base points (world space).
    DynArray<comms::cVec3, 15> BasePoints;
    /// c0..c3, or one zero per used point after a failed fit.
    DynArray<float, 15> Coefficients;

    PolynomeBackground() = default;
    PolynomeBackground(const PolynomeBackground&) = delete;
    PolynomeBackground& operator=(const PolynomeBackground&) = delete;

    /// Rebuilds plane and surface in the space m maps world space into (points with the
    /// projective divide, directions by the 3 x 3 part).
    void CreatePolynome(const comms::cMat4& m);
    void CreatePolynome() { CreatePolynome(comms::cMat4::Identity); }
    /// Surface height minus the height of p along N: positive below the surface.
    float CalcDistanceToSurface(comms::cVec3 p) const;
    /// The unit surface normal at p's place in the frame (zero stays zero).
    comms::cVec3 CalcGradToSurface(comms::cVec3 p) const;
    /// The hit of the pick ray through window point (x, y) with the surface or the plane; false
    /// without one.
    bool Pick(float x, float y, comms::cVec3& point, comms::cVec3& normal) const;
    /// The base point within 8 pixels of the mouse on screen, or -1.
    int GetHighlightIndex() const;
    /// Draws the surface as a grid of n x n cells of lines, scale times the base points' spread.
    void DrawSurf(float scale, int n, unsigned colour) const;
};

extern PolynomeBackground PBG;

/// The voxel tool's choice of base surface: 0 "PlaneBased", 1 "TriangleBased", 2 "QuadBased".
extern int PolyBasePoints;
/// Whether the voxel tool's current mode draws on the background surface instead of the volume:
/// the extension's answer, modes 9 and 10, or the "DrawOnPlane" option in modes 33 to 36 and
/// while a selection shape is chosen.
bool PlaneMode();

/// `PBG.Pick` at the current mouse position.
bool PickSS(comms::cVec3& point, comms::cVec3& normal);
/// Signed distance of p from the background (surface or plane), times its scale.
float GetSSDist(comms::cVec3 p);
/// The background's direction: the frame normal with the surface in use, else the plane normal.
comms::cVec3 GetSSDir();
/// The frame origin with the surface in use, else the plane point.
comms::cVec3 GetSSCenter();
/// The per-frame handler of the voxel tool's rectangle-parameters box: nothing to do.
void ProcessPicking(int);
