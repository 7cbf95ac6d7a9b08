// The stroke-driven volume edits: one step of a voxel brush stroke (grow, carve or draw, capsule,
// copy, plane cut, sphere) fills the parameters of its field function and runs the shape edit.
#include "MC/sculpt/StrokeEdits.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/MCVertex.h"
#include "MC/volume/VolumeObject.h"
#include "ClassEngine/containers/cList.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;

namespace {

// d made unit with the fast inverse square root; the zero vector stays zero.
cVec3 FastUnit(const cVec3& d) {
    const float l2 = cVec3::Dot(d, d);
    // Testing the squared length first keeps FastInvSqrt from being given zero.
    return l2 > 0 ? d * FastInvSqrt(l2) : cVec3::Zero;
}

// The brush plane's axes perpendicular to n. When the pen frame gives no usable axes (no
// surface modificator, or a tangent along n) any pair perpendicular to n is taken, so that the
// footprint stays bounded.
void BrushPlane(const cVec3& n) {
    GrammShmidt3(n, vo_B, vo_T);
    // Both axes must come out longer than 0.5 to be kept; a zero or collapsed axis sends the code
    // on to the fallback pair.
    if (vo_B.Length() > 0.5f && vo_T.Length() > 0.5f) return;
    // The seed is the world axis along which n has its smallest component, so it cannot be
    // parallel to n. For n = (0.9, 0.1, 0.4) the x test fails, 0.1 <= 0.4 holds, and the seed is
    // (0, 1, 0).
    vo_B = std::fabs(n.x) <= std::fabs(n.y) && std::fabs(n.x) <= std::fabs(n.z) ? cVec3(1, 0, 0)
           : std::fabs(n.y) <= std::fabs(n.z)                                   ? cVec3(0, 1, 0)
                                                                                : cVec3(0, 0, 1);
    vo_T = cVec3::Zero;
    GrammShmidt3(n, vo_B, vo_T);
}

bool ShapeDrawsBySpots() { return PenFrameState::CurrentShapePtr != nullptr && PenFrameState::CurrentShapePtr->DrawBySpots; }
// A pen that draws by spots puts one spot at the step's end: the step collapses onto it.
void CollapseOntoEndForSpots(cVec3& p1, cVec3& ns, float& r1, const cVec3& p2, const cVec3& ne, float r2) {
    // The caller's start values are overwritten through the references, so this has to run before
    // the step is stored for the symmetry copies.
    if (!ShapeDrawsBySpots()) return;
    p1 = p2;
    ns = ne;
    r1 = r2;
}
bool ShapeUsesSpacing() { return SculptPenHooks::ShapeUsesSpacing != nullptr && SculptPenHooks::ShapeUsesSpacing(); }

// The point is taken by value, so the matrix changes a copy and the stored step stays intact for
// the next symmetry copy.
cVec3 Point(cVec3 p, const comms::cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}
cVec3 Normal(cVec3 n, const comms::cMat4& m) {
    n.TransformNormal(m);
    return n;
}

// The handover of the grow and carve steps to their per-copy functions.
void StoreStep(VolumeObject* vo, const cVec3& p1, const cVec3& ns, float a1, const cVec3& p2, const cVec3& ne, float a2,
               float r1, float r2, bool subtract) {
    // The step is stored untransformed. Each per-copy function maps it with its own matrix, so no
    // copy builds on the result of the one before.
    LastUsedVO = vo;
    soc_Start = p1, soc_NS = ns, soc_AspectS = a1;
    soc_End = p2, soc_NE = ne, soc_AspectE = a2;
    soc_R1 = r1, soc_R2 = r2;
    soc_Subtract = subtract;
}

void StoreCapsule(VolumeObject* vo, const cVec3& p1, const cVec3& p2, float r1, float r2, int subtract) {
    LastUsedVO = vo;
    // CopySphereSegment has no subtract parameter and reads this global instead, so it must be set
    // before the copies run.
    vo_Sub = subtract;
    vo_SpPos1 = p1, vo_SpPos2 = p2;
    vo_SpR1 = r1, vo_SpR2 = r2;
}

// The device does the shape edit when it is asked for and takes a pen of this radius; false
// leaves the edit to the processor path.
bool OnDevice(VolumeObject& v, float (*fn)(cVec3), const cVec3& pos, const AABoundBox& box, int subtract, bool add,
              int type, float radius) {
    // The tests run from left to right, so the device edit is only started once the setting and
    // the volume's own check for this radius have both agreed.
    return VoxelSculptToolState::DeviceStrokes() && v.CheckIfUseCUDA(radius) &&
           SculptHooks::DeviceShape(v, fn, pos, box, subtract, add, type);
}

} // namespace

AABoundBox StepBox(const cVec3& p1, float r1, const cVec3& p2, float r2) {
    AABoundBox b;
    for (int a = 0; a < 3; ++a) {
        // The two spheres are bounded separately on each axis, because the larger one may reach
        // past the other at both ends. With p1 = 0, r1 = 1 and p2 = 3, r2 = 2 the range is min(-1,
        // 1) = -1 to max(1, 5) = 5.
        b.Min[a] = std::min(p1[a] - r1, p2[a] - r2);
        b.Max[a] = std::max(p1[a] + r1, p2[a] + r2);
    }
    return b;
}

void SetSegment(const cVec3& p1, const cVec3& p2, float tinyL, float r1, float r2, int subtract) {
    const cVec3 d = p2 - p1;
    const float L = d.Length();
    vo_SegPos1 = p1;
    vo_SegDir = FastUnit(d);
    // For a step without length the direction is zero while the length becomes tinyL, which keeps
    // a division by the length finite.
    vo_SegL = L > 0 ? L : tinyL;
    vo_SegR1 = r1;
    // The radius is kept as a start value and a difference: r1 = 2 and r2 = 5 store 2 and 3, so
    // the end radius is their sum.
    vo_SegR21 = r2 - r1;
    vo_Sub = subtract;
}

void VolumeObject::GrowSurface(cVec3 p1, cVec3 ns, float a1, cVec3 p2, cVec3 ne, float a2, float r1, float r2,
                               bool subtract, bool usePen, bool useTemp) {
    // For unit normals a dot product below 0.5 means more than 60 degrees between them. Both ends
    // then share the mean normal, and vo_SegDN below becomes zero.
    if (cVec3::Dot(ns, ne) < 0.5f) {
        cVec3 avg = ns + ne;
        avg.Normalize();
        ns = ne = avg;
    }
    vo_Curr = this;
    const AABoundBox box = StepBox(p1, r1, p2, r2);
    SetSegment(p1, p2, 1e-20f, r1, r2, subtract);
    vo_SegN1 = ns;
    vo_SegDN = ne - ns;
    vo_SegBorder = float(BorderWidth);
    // Carving negates both the start aspect and its change, so the whole ramp is mirrored. With a1
    // = 0.2 and a2 = 0.5 the stored values are -0.2 and -0.3, which add up to -0.5 at the end.
    vo_Aspect1 = subtract ? -a1 : a1;
    vo_AspectD = subtract ? -(a2 - a1) : a2 - a1;
    GetVoTNB(vo_T, vo_N, vo_B, true);
    // This works on the vo_T and vo_B that GetVoTNB has just written, so the two calls cannot
    // change places.
    BrushPlane(ns);
    if (OnDevice(*this, GetSegValue, p1, box, subtract, false, 1, std::max(r1, r2))) return;
    // The flag is raised only around the processor edit and lowered right after it, so later field
    // evaluations do not inherit it. The device path returns before it is touched.
    gpv_UseBackup = !useTemp;
    float (*fn)(cVec3) = GetGrowValue;
    if (usePen) {
        const bool modulated = SculptPenHooks::ImageOrMaskChosen != nullptr && SculptPenHooks::ImageOrMaskChosen();
        // useTemp picks the variants ending in 1, and a chosen image or mask picks the M variants.
        // Without a pen GetGrowValue stays in place whatever useTemp says.
        fn = modulated ? (useTemp ? GetGrowPenValueM1 : GetGrowPenValueM) : (useTemp ? GetGrowPenValue1 : GetGrowPenValue);
    }
    CreateFuncShape(fn, p1, box, subtract, false, true, useTemp);
    gpv_UseBackup = false;
}

void VolumeObject::CreateSegment(cVec3 p1, cVec3 ns, float a1, cVec3 p2, cVec3 ne, float a2, float r1, float r2, float,
                                 bool subtract) {
    // The step collapses onto its start here. For a pen that draws by spots, CreateSegmentSymm has
    // already moved the start to the step's end, so the spot still lands there. The length is then
    // zero and SetSegment stores 1e-10 instead.
    if (ShapeDrawsBySpots() || ShapeUsesSpacing()) {
        p2 = p1;
        ne = ns;
    }
    // When the normals differ too much the start normal wins, whereas GrowSurface averages the
    // two.
    if (cVec3::Dot(ne, ns) < 0.5f) ne = ns;
    const AABoundBox box = StepBox(p1, r1, p2, r2);
    GetVoTNB(vo_T, vo_N, vo_B, true);
    SetSegment(p1, p2, 1e-10f, r1, r2, subtract);
    vo_SegN1 = ns;
    vo_SegDN = ne - ns;
    vo_SegBorder = float(BorderWidth);
    vo_Aspect1 = a1;
    vo_AspectD = a2 - a1;
    // The sum cannot vanish for unit normals: after the test above their dot product is at least
    // 0.5, which makes the sum at least about 1.73 long.
    cVec3 mid = ns + ne;
    mid.Normalize();
    BrushPlane(mid);
    if (OnDevice(*this, vo_DblSide ? GetSegValueDbl : GetSegValue, p1, box, subtract, false, 0, std::max(r1, r2))) return;
    CreateFuncShape(vo_DblSide ? GetSegValueDbl : GetSegValue, p1, box, subtract, false, true, false);
}

void VolumeObject::CreateSphereSegment(cVec3 p1, cVec3 p2, float r1, float r2, int subtract, bool) {
    const AABoundBox box = StepBox(p1, r1, p2, r2);
    SetSegment(p1, p2, 1e-10f, r1, r2, subtract);
    vo_SegBorder = vo_Border = float(BorderWidth);
    // The device draws the straight capsule only.
    if (!VoxelSculptToolState::CubicInterpolation && OnDevice(*this, GetSphereSegValue, p1, box, subtract, false, 0, std::max(r1, r2)))
        return;
    CreateFuncShape(VoxelSculptToolState::CubicInterpolation ? GetSphereSegValue1 : GetSphereSegValue, p1, box, subtract,
                    false, false, false);
}

void VolumeObject::CreateSphere(cVec3 centre, float radius, bool subtract, bool add) {
    vo_SphereCenter = centre;
    const AABoundBox box{centre - cVec3(radius, radius, radius), centre + cVec3(radius, radius, radius)};
    vo_SphereRadius2 = radius * radius;
    // The border is stored relative to the radius, so a border of 2 on a radius of 10 gives 0.2.
    // The radius must not be zero.
    vo_Border = float(BorderWidth) / radius;
    if (OnDevice(*this, GetSphereValue, centre, box, subtract, add, 0, radius)) return;
    CreateFuncShape(GetSphereValue, centre, box, subtract, add, false, false);
}

// Whether material is added or removed comes from vo_Sub, which StoreCapsule sets before the
// copies run.
void VolumeObject::CopySphereSegment(cVec3 p1, cVec3 p2, float r1, float r2) {
    const AABoundBox box = StepBox(p1, r1, p2, r2);
    SetSegment(p1, p2, 1e-10f, r1, r2, vo_Sub);
    vo_SegBorder = vo_Border = float(BorderWidth);
    if (vo_Sub) {
        // This volume's own material must not count as the others' while it is removed.
        Visible = false;
        CreateFuncShape(GetCopySphereSegValueI, p1, box, 1, false, false, false);
        Visible = true;
    } else {
        CreateFuncShape(GetCopySphereSegValue, p1, box, 0, false, false, false);
    }
}

void VolumeObject::ApplyPlane(cVec3 centre, cVec3 normal, float radius, float) {
    vo_SphereCenter = centre;
    vo_Normal = normal;
    const AABoundBox box{centre - cVec3(radius, radius, radius), centre + cVec3(radius, radius, radius)};
    vo_SphereRadius2 = radius * radius;
    CreateFuncShapeWeighted(GetPlaneValue, centre, box, true, false);
}

void VolumeObject::GrowSurfaceSymm(cVec3 p1, cVec3 ns, float a1, cVec3 p2, cVec3 ne, float a2, float r1, float r2,
                                   bool subtract, bool usePen, bool useTemp) {
    if (usePen) {
        // The pen is judged once for all copies, and SimplePen goes back to true at the end so
        // that edits without a pen start from the plain state.
        SimplePen = EstimateSimplicityOfPen();
        CollapseOntoEndForSpots(p1, ns, r1, p2, ne, r2);
    }
    // Storing comes after the collapse because the copies read the step from these globals alone.
    StoreStep(this, p1, ns, a1, p2, ne, a2, r1, r2, subtract);
    soc_UsePen = usePen;
    soc_UseTemp = useTemp;
    MakeSymmOpVO(SymmOp_Grow, this);
    SimplePen = true;
}

void VolumeObject::CreateSegmentSymm(cVec3 p1, cVec3 ns, float a1, cVec3 p2, cVec3 ne, float a2, float r1, float r2,
                                     float extra, bool subtract, bool doubleSided, bool planeLimit) {
    SimplePen = EstimateSimplicityOfPen();
    CollapseOntoEndForSpots(p1, ns, r1, p2, ne, r2);
    StoreStep(this, p1, ns, a1, p2, ne, a2, r1, r2, subtract);
    soc_Extra = extra;
    // CreateSegment has no parameter for the double-sided choice and reads this global to select
    // its field function. Both flags are cleared after the copies so that the next edit starts
    // single-sided and without the plane limit.
    vo_DblSide = doubleSided;
    vo_PlaneLimit = planeLimit;
    MakeSymmOpVO(SymmOp_Carve, this);
    SimplePen = true;
    vo_PlaneLimit = vo_DblSide = false;
}

void VolumeObject::CreateSphereSegmentSymm(cVec3 p1, cVec3 p2, float r1, float r2, int subtract, bool) {
    StoreCapsule(this, p1, p2, r1, r2, subtract);
    MakeSymmOpVO(DrawSpSeg, this);
}

void VolumeObject::CopySphereSegmentSymm(cVec3 p1, cVec3 p2, float r1, float r2, bool subtract) {
    StoreCapsule(this, p1, p2, r1, r2, subtract);
    MakeSymmOpVO(CopySpSeg, this);
}

void VolumeObject::ApplyPlaneSymm(cVec3 centre, cVec3 normal, float radius, float unused) {
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    // Each copy maps the original centre and normal, so the globals that ApplyPlane overwrites do
    // not affect the next copy.
    for (int i = 0; i < copies.Count(); ++i) ApplyPlane(Point(centre, copies[i]), Normal(normal, copies[i]), radius, unused);
}

void SymmOp_Grow(const comms::cMat4& m) {
    VolumeObject* vo = LastUsedVO;
    if (vo == nullptr) return;
    // Only points and normals are mapped; radii and aspects are passed on as stored, so a matrix
    // does not scale the brush.
    vo->GrowSurface(Point(soc_Start, m), Normal(soc_NS, m), soc_AspectS, Point(soc_End, m), Normal(soc_NE, m), soc_AspectE,
                    soc_R1, soc_R2, soc_Subtract, soc_UsePen, soc_UseTemp);
}

void SymmOp_Carve(const comms::cMat4& m) {
    VolumeObject* vo = LastUsedVO;
    if (vo == nullptr) return;
    vo->CreateSegment(Point(soc_Start, m), Normal(soc_NS, m), soc_AspectS, Point(soc_End, m), Normal(soc_NE, m),
                      soc_AspectE, soc_R1, soc_R2, soc_Extra, soc_Subtract);
}

void CopySpSeg(const comms::cMat4& m) {
    VolumeObject* vo = LastUsedVO;
    if (vo == nullptr) return;
    const cVec3 p1 = Point(vo_SpPos1, m), p2 = Point(vo_SpPos2, m);
    // The hook, when installed, runs before the edit of every copy.
    if (FrameStepHooks::PrepareCubic != nullptr) FrameStepHooks::PrepareCubic();
    vo->CopySphereSegment(p1, p2, vo_SpR1, vo_SpR2);
}
