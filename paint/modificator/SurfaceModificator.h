/// `SurfaceModificator`: applies a per-point routine to the points of the paint mesh under the
/// pen, inside a screen selection or on whole objects, keeping the pen history, the stroke rod,
/// the point lists and the stroke's vertex backup in static members; and `SmoothMod`, the
/// smoothing step under the pen.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/Rct.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cVec3.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/ModificatorState.h"

class PolyMesh;
struct MeshPick;

/// A vertex under the pen as the point lists record it.
struct NearVertInfo {
    int Vertex;
    /// The face corner through which the vertex was reached, and that corner's normal slot.
    int Corner;
    int NormalIndex;
    /// Position times the mesh scale (world units).
    comms::cVec3 Pos;
    comms::cVec3 Normal;
    /// Distance to the stroke rod; only the neighbour walk fills it (the other builders write 0).
    float Dist;
};

/// A vertex as it was before the stroke: position in stored units and its normal twice.
struct VertexBackup {
    unsigned int Vertex;
    comms::cVec3 Pos;
    comms::cVec3 N;
    comms::cVec3 N0;
};

class SurfaceModificator : public SurfaceModificatorState {
public:
    /// Applies the routine (its texel twin on faces with a per-texel store) to the points under
    /// the pen; with `undo` the touched faces are saved to the stroke's undo first.
    static void ApplyModFunfcion(fnModPoint fn, bool undo, bool simplified);

    // Region picks and application
    /// Lists the faces whose screen footprint meets the rectangle and their vertices (the rim
    /// of the region listed but not inside) and rebuilds the selection and depth buffers; with
    /// the pick over the UV view it is `CreateRectPickUV`.
    static void CreateRectPick(Rct r);
    /// The same in the UV view, for the faces of the render target shown there.
    static void CreateRectPickUV(Rct r);
    /// Lists every editable, visible face of the face cells that meet the world box.
    static void CreateVolumePick(AABoundBox box);
    /// Lists every editable, visible face of the scene mesh of that material and sub-object
    /// (-1 matches every one), each vertex once, in stored units, all of them inside.
    static void CreateObjPick(int material, int subobject);
    /// Applies the routine to the points of the listed faces, each weighted by the selection at
    /// its screen position; with `undo` every listed face goes to the undo step first. Dispatches
    /// to the texel and UV variants.
    static void ApplyModFunfcionInRect(fnModPoint fn, Rct r, float border, bool undo);
    static void ApplyModFunfcionInRectPL(fnModPointPL fn, Rct r, float border, bool undo);
    static void ApplyModFunfcionInRectUV(fnModPoint fn, Rct r, float border, bool undo);
    static void ApplyModFunfcionInRectUVPL(fnModPointPL fn, Rct r, float border, bool undo);
    /// `ApplyModFunfcionInRect` for the unmirrored pen, then for every mirror copy of the
    /// symmetry mask (the lists hold the last copy's pick afterwards).
    static void ApplyModFunfcionInRectSymm(fnModPoint fn, Rct r, float border, bool undo);
    /// The routine (or its texel twin) at full strength on every point of every listed face;
    /// `geometry`: the positions changed, so the normals are rebuilt.
    static void ApplyToAll(fnModPoint fn, bool geometry);
    /// One stroke step in the texture's plane (pick in the UV view, whole-UV painting on).
    static void ApplyModFunfcionUV(fnModPoint fn, bool undo);
    static void ApplyModFunfcionUVPL(fnModPointPL fn, bool undo);

    // Surface modificator state, projection, cubic strokes and point lists

    // Radius, pressure and strength beyond the shared frame state.
    /// -1 right after the history restarts.
    static inline float PrevPrevR = 0;
    /// Radius within which points are gathered.
    static inline float InfRadius = 0;
    /// World size of one texel under the pen (set by `CalcBrushMip`).
    static inline float BrushMinRadius = 0.000001f;
    /// The signed strength the standard pen keeps for its callbacks.
    static inline float Degree = 0;

    // The stroke rod of the step (rebuilt by `PrepareCubic`).
    static inline float SmoothCoef = 0.5f, maxR = 0, T2 = 0, t2coef = 0, t3coef = 0;
    static inline comms::cVec3 T = comms::cVec3::Zero, r1 = comms::cVec3::Zero, rT = comms::cVec3::Zero;
    static inline bool EnableCubEq = false;

    // Flags.
    /// Spot mode: each step is a stamp at `CurrPos`.
    static inline bool SetPoints = false;
    /// With a pick in the UV view, paint in texture space.
    static inline bool FullUVPaintMode = true;

    // The mesh, its pick and the points under the pen.
    static inline PolyMesh* M = nullptr;
    /// The mesh's pick record while the pen is on it; null restarts the history at the next step.
    static inline MeshPick* Pick = nullptr;
    static inline DynArray<NearVertInfo, 15> NearVerts;
    static inline DynArray<int, 15> InsideVerts;
    static inline DynArray<int, 15> NearFaces;
    /// Bucket count of the box pick's edge table: the previous pick's inside count + 100.
    static inline int LastPickSize = 100000;
    /// The stroke's vertex backup, keyed by vertex.
    static inline uni_hash<VertexBackup, unsigned int, 3517, 512> Backup;
    /// A per-stroke table of owned arrays; nothing adds to it, `ClearSculptHash` empties it.
    static inline uni_hash<DynArray<comms::cVec3, 15>*, unsigned int, 3517, 512> SculptHash;
    static void ClearSculptHash();

    /// Builds the stroke rod from `PrevPrevPos`, `PrevPos`, `CurrPos` and the radii.
    static void PrepareCubic();
    /// v minus the rod's displacement at t (v itself in spot mode).
    static comms::cVec3 GetCubicDV(comms::cVec3 v, float t);
    /// The radius at t; with clamp within 1e-10 .. `maxR`.
    static float GetCubicR(float t, bool clamp);
    /// The unit direction of the rod at t (unnormalised when of length 0).
    static comms::cVec3 GetRodeDir(float t);
    /// The vector from the rod's nearest point to p; t becomes that point's parameter.
    static comms::cVec3 GetDVToRode(comms::cVec3 p, float& t);
    static float GetDistToRode(comms::cVec3 p);
    /// The pen's tangent, normal and binormal at the step; `withShape` applies the pen shape's
    /// motion alignment, rotation jitter and random flips.
    static void GetTNB(comms::cVec3& tangent, comms::cVec3& normal, comms::cVec3& binormal, bool withShape);
    /// Draws the segment that placing the next line or curve point at p would add, in the 3D
    /// view and in the UV view.
    static void DrawCubicCurvePreview(comms::cVec3 p);
    static void DrawCubicCurvePreviewUV(comms::cVec3 p);

    /// Fills `NearVerts`, `InsideVerts` and `NearFaces` for the step; the averaged normal under
    /// the pen ((0, 0, 0) when the pick missed).
    static comms::cVec3 CreateVertList();
    /// The box pick over the face cells; the averaged normal ((0, 0, 0) when nothing faces).
    static comms::cVec3 CreateVolumePick2();
    /// The pick in the UV view; always (0, 0, -1).
    static comms::cVec3 CreateVertListUV();
    /// `BrushMinRadius` from the texture area of `NearFaces` of the scene mesh.
    static void CalcBrushMip();

    // Stroke application core and parallel bodies
    /// The modificator objects carry only the virtual operations; `Pick` and `M` start null.
    SurfaceModificator();
    virtual ~SurfaceModificator() = default;
    /// One application of the modificator under the pen (nothing in the base class).
    virtual void Apply() {}
    /// Whether the modificator keeps applying while the pen stands still.
    virtual bool UpdateDuringStand() { return false; }
    /// Begins one stroke step from the mesh's pick with the pen radius: shifts the pen history,
    /// sets the step's radii, centre and direction and the mirror copies' positions.
    static void Set(PolyMesh* mesh, float radius);
    /// `ApplyModFunfcion` for the unmirrored pen and every mirror copy of the symmetry mask.
    static void ApplyModFunfcionSymm(fnModPoint fn, bool dropUndo, bool useTrajectory);
    /// The texel path: `fnPL` on every texel under the pen of the faces painted per texel.
    static void ApplyModFunfcionPL(fnModPointPL fnPL, bool dropUndo);
    /// Undoes the current step on faces, texel blocks and the current volume.
    static void RestoreBackup();
    /// Ends a stroke: writes its undo record and forgets the vertex backup.
    static void KillBackup();
};

/// Evens out the current layer's depth, colour and specular under the pen.
class SmoothModificator : public SurfaceModificator {
public:
    /// One smoothing step under the pen.
    void Apply() override;
    bool UpdateDuringStand() override { return true; }
};

extern SmoothModificator SmoothMod;
