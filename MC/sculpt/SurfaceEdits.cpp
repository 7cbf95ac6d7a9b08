// Surface-mode edits: pen passes on the volume's pick pool and cell-pool passes under a sphere
// or along the stroke, each storing the parameters its callbacks read.
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/CellPickPool.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/sculpt/SurfaceVertexCallbacks.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/sculpt/ToolModeKeys.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;

namespace {

// The centre a symmetric operation hands its copies (the copies overwrite `vo_SphereCenter`).
cVec3 g_SymmCentre = cVec3::Zero;

cVec3 MapPoint(cVec3 p, const comms::cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}
cVec3 MapDirection(cVec3 d, const comms::cMat4& m) {
    d.TransformNormal(m);
    return d;
}

cVec3 LastNormalIn(const VolumeObject& v) {
    // The normal is copied first, so the shared state is not altered by the transform into the
    // volume's space.
    cVec3 n = SurfaceModificatorState::LastNormal;
    v.TransformNrmInv(n);
    return n;
}

AABoundBox BoxAround(const cVec3& c, float r) { return AABoundBox{c - cVec3(r, r, r), c + cVec3(r, r, r)}; }

// Steps 2-5 of a pen pass: builds the pool and tells whether the pass may go on.
PickedPool* PreparePenPass(VolumeObject& v, cVec3 centre, const AABoundBox& box) {
    const float border = static_cast<float>(v.BorderWidth), size = static_cast<float>(v.CellSize);
    const float lo[3] = {box.Min.x, box.Min.y, box.Min.z}, hi[3] = {box.Max.x, box.Max.y, box.Max.z};
    float radius = PenFrameState::PenRadius;
    v.TransformScalarInv(radius);
    v.CreatePickPool(centre, radius);
    // A zero maximum gives a scale of 0 instead of a division by zero.
    global_vc_BorderScale = box.Max.x != 0 ? border / box.Max.x : 0;
    for (int a = 0; a < 3; ++a) {
        const int l = static_cast<int>(std::floor((lo[a] - border) / size));
        const int h = static_cast<int>(std::floor((hi[a] + border) / size));
        // This limits how many cells the box may span on one axis. With border 2, cell size 8 and
        // a box from 0 to 16, l is -1, h is 2 and the count is 5. A difference of 98 still passes
        // and 99 is refused; the caller then leaves without moving a vertex.
        if (h - l + 2 > 100) return nullptr;
    }
    return v.PickPool;
}

void FinishPrePass() {
    // The accumulated sum becomes a weighted mean: (6, 0, 0) with weight 3 gives (2, 0, 0). If no
    // vertex added weight the sum stays as it is. The weight is then 1, matching the finished
    // mean.
    if (vo_Weight != 0) vo_Summ = vo_Summ * (1 / vo_Weight);
    FastNormalize(vo_Norm);
    vo_Weight = 1;
}

float SmoothRadius(const VolumeObject& v) {
    float r = SurfaceModificatorState::Radius;
    v.TransformScalarInv(r);
    return r;
}

// The cell pool's pass for each callback kind.
void RunPass(CellPickPool& p, LinkCallback fn) { p.Apply(fn); }
void RunPass(CellPickPool& p, PosFreezeCallback fn) { p.Apply(fn); }
void RunPass(CellPickPool& p, VertexCallback fn) { p.ApplyUniv(fn); }

template <class Fn>
void CellPoolPass(VolumeObject& v, cVec3 centre, float radius, Fn fn, bool linkKind) {
    // The pool lives only for this call. ViewNormal must be set before the callbacks run, and the
    // surface normals are computed last because they depend on the moved positions.
    v.PendingSurfChanges = true;
    CellPickPool pool(31773);
    pool.Create(centre, radius, &v, nullptr, nullptr, false, 0, 1);
    if (linkKind) pool.ViewNormal = LastNormalIn(v);
    RunPass(pool, fn);
    pool.CalcSurfNormals();
}

void gl_SetSurfPlaneSymm(const comms::cMat4& m) {
    VolumeObject* v = LastUsedVO;
    if (v == nullptr) return;
    const cVec3 c = MapPoint(g_SymmCentre, m);
    // The direction is rebuilt from vo_GDir for each copy, so one copy's matrix is not applied on
    // top of another's.
    vo_Length = vo_GDir.Length();
    vo_Dir = vo_GDir;
    FastNormalize(vo_Dir);
    vo_Dir = MapDirection(vo_Dir, m);
    // Plain flattening is used only when both displacement and smoothing are zero; a softness of
    // 0.25 then gives a strength of 0.75. Any other combination goes to SetSurfClay, which sorts
    // out the two cases itself.
    if (vo_PlDisp == 0 && vo_SmDeg == 0) v->SetSurfPlane2(c, vo_dis_R, SurfaceModificatorState::LastNormal, 1 - vo_FlSm);
    else v->SetSurfClay(c, vo_dis_R, vo_PlDisp);
}

void gl_ShrinkSurfaceSymm(const comms::cMat4& m) {
    if (VolumeObject* v = LastUsedVO) v->ShrinkSurface(MapPoint(vo_SpPos1, m), vo_SpR1, MapPoint(vo_SpPos2, m), vo_SpR2, 0);
}

void gl_ApplySurfaceDistortionSymm(const comms::cMat4& m) {
    if (VolumeObject* v = LastUsedVO) v->ApplySurfaceDistortion(MapPoint(g_SymmCentre, m), vo_dis_R, 0, vo_DrawMethod);
}

void gl_MoveSurfaceSymm(const comms::cMat4& m) {
    // Nothing is edited here: each copy only records its frame, centre and move at index vo_na. At
    // most eight copies are recorded, and further ones are ignored.
    if (vo_na >= 8 || CurVObj == nullptr) return;
    CurVObj->GetVoTNB(vo_Ta[vo_na], vo_Na[vo_na], vo_Ba[vo_na], false);
    vo_SphereCenterA[vo_na] = MapPoint(g_SymmCentre, m);
    vo_dda[vo_na] = MapDirection(vo_dd, m);
    ++vo_na;
}

// Step 1 of the clay and plane brushes: the pen frame in this volume's space.
void PenFrameIn(const VolumeObject& v) {
    if (PenFrameState::CurrentShapePtr != nullptr) {
        VolumeObject* cur = CurVObj != nullptr ? CurVObj : const_cast<VolumeObject*>(&v);
        cur->GetVoTNB(vo_T, vo_N, vo_B, true);
    }
    v.TransformNrmInv(vo_T);
    v.TransformNrmInv(vo_N);
    v.TransformNrmInv(vo_B);
}

} // namespace

void VolumeObject::ApplySurfChange(PosFreezeCallback fn, cVec3 centre, const AABoundBox& box, PosNormalCallback pre,
                                   float smooth) {
    PendingSurfChanges = true;
    // The callbacks take no parameters for the box, centre or view direction, so these globals
    // have to be filled before the pool applies anything.
    global_vc_fn3 = fn;
    global_vc_Pos = centre;
    global_vc_minp = box.Min;
    global_vc_maxp = box.Max;
    vo_LocViewDir = LastNormalIn(*this);
    PickedPool* pool = PreparePenPass(*this, centre, box);
    if (pool == nullptr) return;
    // The pre-pass visits the whole pool before the main callback starts, because its sums have to
    // be turned into a mean and a unit normal first.
    if (pre != nullptr) {
        pool->Apply(pre, this);
        FinishPrePass();
    }
    if (fn != nullptr) pool->Apply(fn, this);
    // Smoothing is added after the callback in this overload, while the LinkCallback overload
    // smooths instead of calling its callbacks.
    if (smooth != 0) pool->Smooth(centre, SmoothRadius(*this), smooth);
    pool->CalcNormals();
    pool->Upload(this);
}

void VolumeObject::ApplySurfChange(LinkCallback fn, cVec3 centre, const AABoundBox& box, LinkCallback pre, float smooth) {
    PendingSurfChanges = true;
    global_vc_fn4 = fn;
    global_vc_Pos = centre;
    global_vc_minp = box.Min;
    global_vc_maxp = box.Max;
    // The direction is the reverse of the one stored by the PosFreezeCallback overload, so a
    // callback cannot be moved between the two without minding the sign.
    vo_LocViewDir = LastNormalIn(*this) * -1.0f;
    PickedPool* pool = PreparePenPass(*this, centre, box);
    if (pool == nullptr) return;
    // A smoothing value other than zero replaces both callbacks; they run only when it is zero.
    if (smooth == 0) {
        if (pre != nullptr) {
            pool->Apply(pre, this);
            FinishPrePass();
        }
        if (fn != nullptr) pool->Apply(fn, this);
    } else {
        // Strong smoothing is repeated: 11 gives three rounds, 10 gives one.
        const int times = smooth > 10.5f ? 3 : 1;
        for (int i = 0; i < times; ++i) pool->Smooth(centre, SmoothRadius(*this), smooth);
    }
    pool->CalcNormals();
    pool->Upload(this);
}

// The three overloads differ in the callback kind, and only this one asks for the pool's
// ViewNormal to be set.
void VolumeObject::ApplyToPickPool(cVec3 centre, float radius, LinkCallback fn) { CellPoolPass(*this, centre, radius, fn, true); }
void VolumeObject::ApplyToPickPool(cVec3 centre, float radius, VertexCallback fn) {
    CellPoolPass(*this, centre, radius, fn, false);
}
void VolumeObject::ApplyToPickPool(cVec3 centre, float radius, PosFreezeCallback fn) {
    CellPoolPass(*this, centre, radius, fn, false);
}

// There is no centre or radius here, so a callback that needs them must find them in the globals
// stored by the calling edit.
void VolumeObject::ApplyToPickPoolTM(LinkCallback fn) {
    PendingSurfChanges = true;
    CellPickPool pool(31773);
    pool.CreateTM(this);
    pool.ViewNormal = LastNormalIn(*this);
    pool.Apply(fn);
    pool.CalcSurfNormals();
}

void VolumeObject::SetSurfClay(cVec3 centre, float radius, float displacement) {
    PenFrameIn(*this);
    vo_dd = SurfaceModificatorState::LastNormal * (-PenFrameState::DeepDegree * SurfaceModificatorState::Pressure);
    TransformVecInv(vo_dd);
    // Despite its name the global receives the plain radius here, whereas ShrinkSurface and
    // CreateSphere store the square. Each edit must therefore set it anew for its own callback.
    vo_SphereRadius2 = radius;
    vo_SphereCenter = centre;
    const float degree = displacement != 0 ? 1 : PenFrameState::DeepDegree;
    vo_Weight = 0;
    vo_Summ = cVec3::Zero;
    vo_Norm = LastNormalIn(*this);
    // The product is capped at 1 before halving, so the result never exceeds 0.5. With a
    // displacement, a pressure of 0.6 gives 0.3 and a pressure of 2 gives 0.5; without one,
    // DeepDegree scales the pressure first.
    vo_PlDeg = std::min(1.f, degree * SurfaceModificatorState::Pressure) * 0.5f;
    vo_PlDisp = displacement;
    vo_PlSign = displacement > 0;
    // Only a negative displacement gives +1; zero counts with the positive ones and gives -1.
    vo_Sign = displacement < 0 ? 1.f : -1.f;
    LinkCallback fn = nullptr;
    if (displacement == 0) {
        if (vo_SmDeg > 0) {
            // The cast selects the LinkCallback overload, since a bare nullptr would fit both.
            // With no callbacks and a nonzero vo_SmDeg that overload does nothing but smooth.
            ApplySurfChange(static_cast<LinkCallback>(nullptr), centre, BoxAround(centre, radius), nullptr, vo_SmDeg);
            return;
        }
        fn = GetSpherePlaneValue;
    } else {
        fn = PenFrameState::CurrentShapePtr != nullptr ? GetClayValue : GetSpherePlaneValueAbsSimple;
    }
    ApplyToPickPool(centre, radius, fn);
}

void VolumeObject::SetSurfPlane2(cVec3 centre, float radius, cVec3 normal, float degree) {
    PenFrameIn(*this);
    vo_SphereCenter = centre;
    vo_SphereRadius2 = radius;
    // The caller passes the normal untransformed; it is brought into the volume's space here, so
    // it must not be converted beforehand.
    TransformNrmInv(normal);
    vo_Norm = normal;
    vo_Summ = cVec3::Zero;
    vo_Weight = 0;
    vo_PlDeg = degree;
    ApplyToPickPool(centre, radius, GetSpherePlaneValue);
}

void VolumeObject::SetSurfPlaneSymm(cVec3 centre, float radius, float displacement, cVec3 direction, float smoothing) {
    EnsureFinishedPVB();
    // The parameters go into globals because the per-copy function receives only a matrix. They
    // have to be complete before MakeSymmOpVO starts.
    g_SymmCentre = centre;
    vo_dis_R = radius;
    vo_GDir = direction;
    vo_PlDisp = displacement;
    vo_SmDeg = smoothing;
    LastUsedVO = this;
    MakeSymmOpVO(gl_SetSurfPlaneSymm, this);
}

void VolumeObject::ShrinkSurface(cVec3 centre, float radius, cVec3, float, float) {
    vo_dd_f = static_cast<float>(SurfaceModificatorState::Pressure * 0.6);
    // The sign decides between the two directions of the effect: a pressure of 0.5 gives 0.3 when
    // CtrlMatchesMode holds and -0.3 otherwise.
    if (!CtrlMatchesMode()) vo_dd_f = -vo_dd_f;
    vo_SphereCenter = centre;
    vo_SphereRadius2 = radius * radius;
    // The border is relative to the radius, and a zero radius gives 0 instead of a division by
    // zero.
    vo_Border = radius != 0 ? static_cast<float>(BorderWidth) / radius : 0;
    ApplyToPickPool(centre, radius, GetShrinkValue);
}

void VolumeObject::ShrinkSurfaceSymm(cVec3 p1, float r1, cVec3 p2, float r2, float) {
    vo_SpPos1 = p1;
    vo_SpR1 = r1;
    vo_SpPos2 = p2;
    vo_SpR2 = r2;
    LastUsedVO = this;
    MakeSymmOpVO(gl_ShrinkSurfaceSymm, this);
}

void VolumeObject::ApplySurfaceDistortion(cVec3 centre, float radius, float, int method) {
    GetVoTNB(vo_T, vo_N, vo_B, true);
    cVec3 d;
    switch (VoxelSculptToolState::SurfExtrudeDir2) {
        case 1: d = SurfaceModificatorState::ViewDir * -1.0f; break;
        case 2: d = cVec3(1, 0, 0); break;
        case 3: d = cVec3(0, 1, 0); break;
        case 4: d = cVec3(0, 0, 1); break;
        default: d = SurfaceModificatorState::LastNormal; break;
    }
    // The direction is converted after the choice, so the fixed axes 2 to 4 are axes outside the
    // volume's own space, like the normal and the view direction.
    TransformNrmInv(d);
    if ((method == 1 || method == 2) && !SurfaceModificatorState::InvB && SurfTrajectoryHooks::SetNormals != nullptr)
        SurfTrajectoryHooks::SetNormals(d);
    // The order matters: vo_dd_norm is taken while the length still has its original sign, and
    // vo_dd is built after the possible reversal. Radius 10 and DeepDegree 0.5 give a length of 5;
    // with ctrl it becomes -5, and d = (0, 0, 1) yields vo_dd = (0, 0, -5). The unit direction
    // itself is reversed only for methods above 1.
    vo_dd_len = radius * PenFrameState::DeepDegree;
    vo_dd_norm = d * vo_dd_len;
    FastNormalize(vo_dd_norm);
    const bool ctrl = CtrlMatchesMode();
    if (ctrl) {
        vo_dd_len = -vo_dd_len;
        if (method > 1) vo_dd_norm = vo_dd_norm * -1.0f;
    }
    vo_SphereCenter = centre;
    vo_SphereRadius2 = radius;
    vo_dd = d * vo_dd_len;
    vo_Sign = ctrl ? 1.f : -1.f;
    // Direction settings from 5 upwards take the last normal in the switch above and also exchange
    // the callbacks of methods 1 to 3 for the inflating ones.
    const bool inflate = VoxelSculptToolState::SurfExtrudeDir2 >= 5;
    // This stays the callback for methods without a case of their own, such as 0 and 4.
    LinkCallback fn = GetSphereDistValue;
    switch (method) {
        case 1: fn = inflate ? GetInflate : GetSphereDistValueExtr; break;
        case 2: fn = inflate ? GetInflate : GetSphereDistValueExtr2; break;
        case 3: fn = inflate ? GetInflateA : GetSphereDistValueExtr3; break;
        case 5: fn = GetSpherePlaneValueAbsSimple; break;
        case 6: fn = GetSpherePlaneValueAbsSimpleClaw; break;
        case 7: fn = GetSpherePlaneValueAbsSimpleMud; break;
        case 8: fn = GetSpherePlaneValueAbsSimpleClay; break;
        case 9: fn = GetSpherePlane; break;
        case 10: fn = GetInflate; break;
        default: break;
    }
    ApplyToPickPoolTM(fn);
}

void VolumeObject::ApplySurfaceDistortionSymm(cVec3 centre, float radius, float, int method) {
    if (VoxelSculptToolState::CurrentMode == 52) EnsureFinishedPVB();
    g_SymmCentre = centre;
    vo_dis_R = radius;
    // The method is kept in a global so that every copy is run with the same one.
    vo_DrawMethod = method;
    LastUsedVO = this;
    MakeSymmOpVO(gl_ApplySurfaceDistortionSymm, this);
}

void VolumeObject::MoveSurfaceSymm(cVec3 centre, float radius, cVec3 move, bool additive) {
    // The counter must start at zero, since the copies append to the arrays at this index.
    vo_na = 0;
    vo_dd = move;
    vo_SphereCenter = centre;
    vo_SphereRadius2 = radius;
    g_SymmCentre = centre;
    // The work is done in two phases: this call only collects the copies, and the loop below then
    // runs one pen pass around each recorded centre. vo_Additive is raised only for those passes
    // and cleared afterwards.
    MakeSymmOp(gl_MoveSurfaceSymm);
    vo_Additive = additive;
    for (int k = 0; k < vo_na; ++k)
        ApplySurfChange(GetSphereDistValue2, vo_SphereCenterA[k], BoxAround(vo_SphereCenterA[k], radius), nullptr, 0);
    vo_Additive = false;
}
