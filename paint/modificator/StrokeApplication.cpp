// One application of a paint callback for the current step: rod sampling of the line and curve
// modes, the choice between the texel and the face-point path, the face-point pass itself, the
// symmetry loop and the drawing and growing modificators.
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/StrokeCoreHooks.h"

#include "framework/core/cMath.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/Widgets.h"

#include <cmath>
#include <vector>

using comms::cVec3;

// Carries a paint callback from a modificator's Apply to the worker threads. ApplyModFunfcion
// chooses the route: rod samples that re-enter it, the texel pass, a UV pass, or the face-point
// pass. The mp_ variables and novar pass data to the workers, so a pass fills them before it
// starts the multithreaded operation, and they describe one pass at a time. PassFrame brackets
// that operation: its constructor sets the pen frame up, and its destructor moves the strip on and
// puts the pen shape back.
fnModPoint mp_fn = nullptr;
fnModPointPL mp_fnPL = nullptr;
cVec3 mp_N0 = cVec3(0, 0, 1), mp_T = cVec3(1, 0, 0), mp_B = cVec3(0, 1, 0);
// The neutral values are 1 because the strip coordinate U is divided by mp_aspect and V is
// multiplied by mp_ortM.
float mp_dist = 0, mp_aspect = 1, mp_ortM = 1;
bool novar = false;
bool ApplyToEmptyLayer = false;
bool EnableDepHash = false;
// SolveDepthPlane overwrites _SumV3 with its solution: before the solve it holds sums, afterwards
// the coefficients a, b, c of the plane.
float _AvgM3[3][3] = {};
cVec3 _SumV3 = cVec3::Zero, _av_Center = cVec3::Zero, _av_T = cVec3::Zero, _av_B = cVec3::Zero;

DrawingModificator DrawMod;
AdditiveModificator AddMod;

using SM = SurfaceModificator;

// The layer is looked up by its LayerID, not by its position in the list. An ID that is not found
// counts as visible, so painting goes on.
bool CurrentLayerHidden() {
    if (SM::M == nullptr) return false;
    const int at = SM::M->CurrLayer;
    for (int i = 0; i < SM::M->Layers.NValues; ++i) {
        const OneLayerInfo* l = SM::M->Layers[i];
        if (l != nullptr && l->LayerID == at && !l->Visible) {
            if (StrokeCoreHooks::WarnPaintiongOnInvisibleLayer != nullptr) StrokeCoreHooks::WarnPaintiongOnInvisibleLayer();
            return true;
        }
    }
    return false;
}

PassFrame::PassFrame() {
    const int n = GeneralPen::SelectedShapes.NValues;
    if (n > 1) {
        // The modulo keeps the index in range whatever the random value: with 3 shapes, 0.5 gives
        // 16384 % 3 = 1, the second selected shape. The passes call Randomize with StartRandom
        // before they build the frame, so the pick follows that seed.
        const int pick = GeneralPen::SelectedShapes[int(std::lround(comms::cMath::Rand01() * 32768)) % n];
        if (pick >= 0 && pick < GeneralPen::RadialShapes.NValues) {
            GeneralPen::CurrentShape = pick;
            GeneralPen::CurrentShapePtr = GeneralPen::RadialShapes[pick];
        }
    }
    SM::GetTNB(mp_T, mp_N0, mp_B, true);
    // True when at least one variation is allowed. PenCoordsOf then scales the degree by the
    // pressure interpolated between the two ends of the step.
    novar = GeneralPen::AllowDepthVariation || GeneralPen::AllowOpacityVariation || GeneralPen::AllowSpecVariation;
    mp_dist = cVec3::Distance(SM::PrevPos, SM::CurrPos);
    mp_aspect = GeneralPen::CurrentStrip != 0 && GeneralPen::CurrentStripPtr != nullptr ? GeneralPen::CurrentStripPtr->GetAspect() : 1;
    // With factors of 1 and -1 the product is -1 for an odd number of mirrored axes, which flips
    // the strip's V: (-1, 1, 1) gives -1, (-1, -1, 1) gives 1. A product of 0 is replaced below,
    // since it would flatten V to 0.
    mp_ortM = SM::SymmMul.x * SM::SymmMul.y * SM::SymmMul.z;
    if (mp_ortM == 0) mp_ortM = 1;
}

void PassFrame::Run(void (*worker)(int)) const {
    EnableDepHash = true;
    SM::M->Apply_MT_Operation(2, worker, 0, 0);
    EnableDepHash = false;
    // Set again from the frame's own value, so that a change made during the operation does not
    // reach the next pass.
    GeneralPen::DeepDegree = DeepDegree;
}

PassFrame::~PassFrame() {
    // Moves the strip on by the U length of this step, so that the next one continues where
    // PenCoordsOf ended at t = 1. A distance of 5 with radius 10 and aspect 2 adds 0.25.
    if (SM::Radius > 0) SM::StartU += mp_dist / SM::Radius / mp_aspect;
    GeneralPen::CurrentShape = Shape;
    GeneralPen::CurrentShapePtr = ShapePtr;
}

// Reads mp_dist, so a pass must set that first. The passes test this before they build a
// PassFrame, hence a skipped step leaves StartU alone.
bool ZeroStripStep() { return GeneralPen::CurrentStrip != 0 && mp_dist < 0.001f; }

// Divides a weighted position by its weight: (2, 4, 6) with W = 2 becomes (1, 2, 3) with W = 1. A
// weight of 0 leaves the coordinates as they are, which avoids the division by zero.
void NormaliseVertex(VertexPos& v) {
    if (v.W != 0 && v.W != 1) {
        v.x /= v.W;
        v.y /= v.W;
        v.z /= v.W;
    }
    v.W = 1;
}

// A vertex in both lists is divided once, because its W is already 1 at the second visit. Normals
// of zero length are left out, as they have no direction to keep.
void FinishPassVertices(bool normals) {
    PolyMesh& m = *SM::M;
    for (int i = 0; i < SM::NearVerts.NValues; ++i) {
        NormaliseVertex(m.Verts[SM::NearVerts[i].Vertex]);
        const int n = SM::NearVerts[i].NormalIndex;
        if (normals && n >= 0 && n < m.Normals.NValues && m.Normals[n].Length() > 0) m.Normals[n].Normalize();
    }
    for (int i = 0; i < SM::InsideVerts.NValues; ++i) {
        VertexPos& v = m.Verts[SM::InsideVerts[i]];
        NormaliseVertex(v);
        v.Touched = false;
    }
}

namespace {

bool InUV() { return SM::Pick != nullptr && SM::Pick->InUV; }

/// The face-point pass of one application.
void FacePointPass(fnModPoint fn, bool dropUndo) {
    PolyMesh& m = *SM::M;
    mp_fn = fn;
    mp_dist = cVec3::Distance(SM::PrevPos, SM::CurrPos);
    if (ZeroStripStep()) return;
    comms::cMath::Randomize(unsigned(StartRandom));
    if (CurrentLayerHidden()) return;
    SM::PrepareCubic();
    ++PolyMesh::LastStamp;
    for (int i = 0; i < SM::InsideVerts.NValues; ++i) {
        VertexPos& v = m.Verts[SM::InsideVerts[i]];
        v.Touched = true;
        NormaliseVertex(v);
    }
    // Must come before the workers run: the backup keeps the first entry of a vertex and ignores
    // later ones, so it has to see the position before the change.
    AddNearVertsToBackup();
    PassFrame frame;
    if (dropUndo)
        for (int i = 0; i < SM::NearFaces.NValues; ++i) m.DropFaceToUndo(unsigned(SM::NearFaces[i]));
    frame.Run(ApplyMFN);
    for (int i = 0; i < SM::NearVerts.NValues; ++i) m.InvalidatePosVertex(unsigned(SM::NearVerts[i].Vertex));
    m.Apply_MT_Attrib(2, 0, 0);
    // Normals depend on the depth, so a pass that paints only colour or specular skips their
    // recalculation.
    const bool depth = GeneralPen::EnableChannel[0];
    if (depth) m.Apply_MT_Normals(2, 0, 0);
    for (int i = 0; i < SM::NearFaces.NValues; ++i) m.AddDirtyFace(unsigned(SM::NearFaces[i]));
    if (depth) {
        FinishPassVertices(true);
    } else {
        for (int i = 0; i < SM::NearVerts.NValues; ++i) m.Verts[SM::NearVerts[i].Vertex].Touched = false;
    }
}

struct RodSample {
    cVec3 Pos, N;
    float R;
    int Face;
};

/// The line and curve modes: the step is painted as 11 samples along the rod, each its own
/// step with the symmetry and pen mode off.
void SampleRod(fnModPoint fn, bool dropUndo) {
    PolyMesh& m = *SM::M;
    const bool uv = InUV();
    std::vector<RodSample> samples;
    cVec3 n = SM::LastNormal;
    if (n.Length() > 0) n.Normalize();
    for (int i = 0; i <= 10; ++i) {
        // Both ends are included: t runs 0, 0.1, up to 1.
        const float t = float(i) / 10;
        RodSample s{SM::PrevPos - SM::GetCubicDV(cVec3::Zero, t), n, SM::GetCubicR(t, true), m.LastPick.Face};
        if (!uv) {
            unsigned face = unsigned(-1);
            s.Pos = m.PutPointOnSurface(s.Pos, SM::ViewDir, face, nullptr, false, false, false);
            // A sample that finds no surface is dropped, so fewer than 11 may remain. With fewer
            // than two left, nothing is painted.
            if (face == unsigned(-1)) continue;
            s.Face = int(face);
        }
        samples.push_back(s);
    }
    const int mode = GeneralPen::PenPressureType, mask = GeneralPen::SymmetryMask;
    // Mode 0 also stops the recursion: the nested ApplyModFunfcion would otherwise see mode 4 or 5
    // and sample the rod again.
    GeneralPen::PenPressureType = 0;
    GeneralPen::SymmetryMask = 0;
    if (samples.size() > 1) {
        const cVec3 curr = SM::CurrPos, prev = SM::PrevPos, prevPrev = SM::PrevPrevPos;
        SM::LastNormal = SM::PrevN = samples[0].N;
        // All three positions collapse onto the first sample, so that the samples do not connect
        // to the real stroke's earlier positions. The real ones return after the loop.
        SM::CurrPos = SM::PrevPos = SM::PrevPrevPos = m.LastPick.Pos = samples[0].Pos;
        for (const RodSample& s : samples) {
            SM::LastNormal = s.N;
            m.LastPick.Pos = s.Pos;
            m.LastPick.Face = s.Face;
            SM::Set(&m, s.R);
            if (uv) InitUVRef(s.Pos.x, s.Pos.y, 2);
            SM::CreateVertList();
            SM::ApplyModFunfcion(fn, dropUndo, false);
        }
        SM::CurrPos = curr;
        SM::PrevPos = prev;
        SM::PrevPrevPos = prevPrev;
    }
    GeneralPen::SymmetryMask = mask;
    SM::SimplifiedMaker = false;
    GeneralPen::PenPressureType = mode;
}

} // namespace

void SurfaceModificator::ApplyModFunfcion(fnModPoint fn, bool dropUndo, bool useTrajectory) {
    if (M == nullptr) return;
    const int mode = GeneralPen::PenPressureType;
    // Mode 6 switches SetPoints on and this function leaves it on. SetPoints in turn overrules the
    // caller's wish for a trajectory.
    if (mode == 6) SetPoints = true;
    if (SetPoints) useTrajectory = false;
    if (mode == 3) Widgets::lPressed = false;
    SimplifiedMaker = useTrajectory;
    if (useTrajectory) {
        // A mirrored application adapts the trajectory with ApplySymm instead of creating one.
        // ApplyModFunfcionSymm fits this by running the unmirrored application first.
        const bool mirrored = std::fabs(SymmMul.x - 1) > 0.001f || std::fabs(SymmMul.y - 1) > 0.001f ||
                              std::fabs(SymmMul.z - 1) > 0.001f;
        if (mirrored)
            TMaster.ApplySymm();
        else
            TMaster.Create(true, true, 0.25f, false);
    }
    CreateVertList();
    if (mode == 4 || mode == 5) {
        SampleRod(fn, dropUndo);
        return;
    }
    if (NearFaces.NValues > 0) {
        const int first = NearFaces[0];
        if (first >= 0 && first < M->Faces.NValues && M->GetMPS(M->Faces[first].RTIdx) != nullptr) {
            // The first face decides: the whole step paints texels, or nothing when the
            // callback has no texel twin.
            if (const fnModPointPL twin = ConvertPLFN(fn)) ApplyModFunfcionPL(twin, dropUndo);
            SimplifiedMaker = false;
            return;
        }
    }
    if (InUV()) {
        // Changed for the rest of the application; ApplyWith puts the flag back for its callers.
        UseViewDir = false;
        if (FullUVPaintMode) {
            ApplyModFunfcionUV(fn, dropUndo);
            return;
        }
    }
    FacePointPass(fn, dropUndo);
}

void SurfaceModificator::ApplyModFunfcionPL(fnModPointPL fnPL, bool dropUndo) {
    if (M == nullptr) return;
    // Stored once per stroke: the text stays filled over the following steps until KillBackup
    // clears it.
    if (PMS.LayersText.empty()) PMS.StoreLayersInfo(PMS.LayersText);
    if (InUV()) {
        UseViewDir = false;
        if (FullUVPaintMode) {
            ApplyModFunfcionUVPL(fnPL, dropUndo);
            return;
        }
    }
    PolyMesh& m = *M;
    mp_fnPL = fnPL;
    mp_dist = cVec3::Distance(PrevPos, CurrPos);
    if (ZeroStripStep()) return;
    comms::cMath::Randomize(unsigned(StartRandom));
    if (CurrentLayerHidden()) return;
    PrepareCubic();
    ++PolyMesh::LastStamp;
    PassFrame frame;
    // The undo copy is taken before the workers run, while the faces still hold their old
    // contents.
    if (dropUndo)
        for (int i = 0; i < NearFaces.NValues; ++i) m.DropFaceToUndo(unsigned(NearFaces[i]));
    rsRestoreShader();
    rsEnableZ(false);
    if (dropUndo) {
        for (int i = 0; i < NearFaces.NValues; ++i) {
            const int f = NearFaces[i];
            if (f < 0 || f >= m.Faces.NValues || m.Faces[f].PtArray == nullptr) continue;
            if (ModelPointsScope* s = m.GetMPS(m.Faces[f].RTIdx)) {
                s->MarkDirtyFace(f);
                if (GeneralPen::DepthOnColorDependence == 14 || GeneralPen::DepthOnColorDependence == 15)
                    s->AddFaceToWorldNrm(f, 1);
            }
        }
    }
    rsFlush(true, true, true, true);
    frame.Run(ApplyMFNPL);
    if (PenInterfaceFrameState::DisplaceObject)
        for (int i = 0; i < NearFaces.NValues; ++i) m.InvalidateFaceGeometry(unsigned(NearFaces[i]), true, true);
}

void SurfaceModificator::ApplyModFunfcionSymm(fnModPoint fn, bool dropUndo, bool useTrajectory) {
    SimplifiedMaker = true;
    const float startSp = StartSp;
    const cVec3 normal = LastNormal;
    // Checked ahead of the loop, so that the user is warned once and not again for each mirrored
    // copy.
    if (CurrentLayerHidden()) return;
    ApplyModFunfcion(fn, dropUndo, useTrajectory);
    const float afterFirst = StartSp;
    const int mask = GeneralPen::SymmetryMask;
    // Each mask bit opens one axis, and the loops visit every combination. Mask 5 (x and z) runs
    // index 4, 1 and 5 after the unmirrored application; index 0 is skipped because that one is
    // already done.
    for (int x = 0; x <= (mask & 1); ++x)
        for (int y = 0; y <= ((mask >> 1) & 1); ++y)
            for (int z = 0; z <= ((mask >> 2) & 1); ++z) {
                if (x + y + z == 0) continue;
                const int index = x + 2 * y + 4 * z;
                // Every copy starts from the same StartSp as the first application, so they match.
                // Afterwards the value reached by the unmirrored one is kept, and the stroke
                // advances once.
                StartSp = startSp;
                GeneralPen::PushSymmParam(index);
                ApplyModFunfcion(fn, dropUndo, useTrajectory);
                GeneralPen::PopSymmParam(index);
            }
    StartSp = afterFirst;
    LastNormal = normal;
}

namespace {
void ApplyWith(fnModPoint fn, bool useTrajectory) {
    const bool keep = SM::UseViewDir;
    SM::UseViewDir = SM::IgnoreBackFaces;
    SM::ApplyModFunfcion(fn, true, useTrajectory);
    SM::UseViewDir = keep;
}
} // namespace

void DrawingModificator::Apply() {
    const int mode = GeneralPen::PenPressureType;
    // Modes 4 and 5 place their own rod samples, and mode 6 sets SetPoints, so none of these
    // builds a trajectory; mode 9 goes without one too.
    ApplyWith(GeneralPen::ModifyPointPS, !(mode == 4 || mode == 5 || mode == 6 || mode == 9));
}

void AdditiveModificator::Apply() { ApplyWith(GeneralPen::ModifyPointGrow, true); }
