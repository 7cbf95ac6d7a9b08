// The cylinder family: members, commands, generated tube and gear meshes, previews and
// creation in the volume.
#include "MC/primitives/CylinderPrims.h"

#include <algorithm>
#include <cmath>

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "MC/primitives/PrimLib.h"
#include "MC/primitives/PrimitiveHooks.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"

using comms::cMat4;
using comms::cVec3;

namespace {

constexpr double kPi = 3.14159265358979323846;
// More segments than this would be a placement no volume can hold.
constexpr int kMaxSegments = 1 << 20;

// Scales first and shifts afterwards, so the shift itself is not scaled.
cMat4 Scaled(cVec3 s, cVec3 shift) {
    cMat4 a, b;
    a.Scaling(s);
    b.Translation(shift);
    return a * b;
}

// The target is the current volume `CurVObj`, not the volume passed to `CreateObject`. Without a
// mesh, a current volume or the hook, nothing happens.
void Merge(comms::cMeshConatainer* mesh, const cMat4& m, int op) {
    if (mesh == nullptr || CurVObj == nullptr || PrimitiveHooks::MergeModelSymm == nullptr) return;
    PrimitiveHooks::MergeModelSymm(*CurVObj, mesh, m, op, false, false, 0, -1);
}

// The fields a new cylinder has, with the second radius `r2`.
void CylinderDefaults(CylinderPrim& p, float r2) {
    // Writes the fields alone and does not lay out the handles. The values have to agree with
    // those the constructors place.
    CylinderPlacer& c = p.Placer;
    c.Pos1 = cVec3::Zero;
    c.Pos2 = cVec3(0, 100, 0);
    c.Radius1 = 40;
    c.Radius2 = r2;
    c.Axis1 = cVec3::AxisZ;
    c.Axis2 = cVec3::AxisX;
    c.Scale1 = c.Scale2 = 1;
    p.CapScale1 = p.CapScale2 = 1;
}

template <class T>
T& Self(void* data) {
    // The pointer is taken as a `BaseClass*` first, so that the second cast can adjust the address
    // if the base does not lie at the start of `T`. Callers must pass the address of the
    // `BaseClass` part, not of some other base.
    return *static_cast<T*>(static_cast<BaseClass*>(data));
}

// The sliders of a fraction from 0 to 1 with its reference value (0.5 or 0.1).
CtrlFSliderRange& Fraction(float reference) {
    // The records are static because registration receives their address. The exact comparison
    // works because callers pass the literal 0.1f; other values select the 0.5 record.
    static CtrlFSliderRange half{0, 1, 0.5f, 1, 0}, tenth{0, 1, 0.1f, 1, 0};
    return reference == 0.1f ? tenth : half;
}

// The integer slider record holds the range only.
CtrlISliderRange& OrderRange() {
    static CtrlISliderRange range{3, 32};
    return range;
}

} // namespace

// ---- CylinderPrim ------------------------------------------------------------------------

CylinderPrim::CylinderPrim() {
    // `Place` passes on ends, radii and scales but not the axes, so the axes are set before it.
    Placer.Axis1 = cVec3::AxisZ;
    Placer.Axis2 = cVec3::AxisX;
    Place(cVec3::Zero, cVec3(0, 100, 0), 40, 40, 1, 1);
}

void CylinderPrim::Place(cVec3 p1, cVec3 p2, float r1, float r2, float s1, float s2) {
    Placer.SetParams(p1, p2, r1, r2, s1, s2);
}

// Places the cylinder again from its own fields, which brings the handles in line after a field
// was written directly.
void CylinderPrim::SetParams() {
    Place(Placer.Pos1, Placer.Pos2, Placer.Radius1, Placer.Radius2, Placer.Scale1, Placer.Scale2);
}

// It does not matter which member was edited: the whole cylinder is placed again from the current
// fields.
bool CylinderPrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    SetParams();
    return true;
}

// Keeps the first end, the length, the radii and the scales; `d` must be a unit vector or the
// length changes. From the origin with length 100, `AlongMX` puts the second end at (-100, 0, 0).
// Coinciding ends stay together, whatever the direction.
void CylinderPrim::Along(cVec3 d) {
    const float length = cVec3::Distance(Placer.Pos1, Placer.Pos2);
    Place(Placer.Pos1, Placer.Pos1 + d * length, Placer.Radius1, Placer.Radius2, Placer.Scale1, Placer.Scale2);
}

void CylinderPrim::AlongX() { Along(cVec3::AxisX); }
void CylinderPrim::AlongMX() { Along(cVec3::AxisNegX); }
void CylinderPrim::AlongY() { Along(cVec3::AxisY); }
void CylinderPrim::AlongMY() { Along(cVec3::AxisNegY); }
void CylinderPrim::AlongZ() { Along(cVec3::AxisZ); }
void CylinderPrim::AlongMZ() { Along(cVec3::AxisNegZ); }

// Moves the cylinder on by its own length, so that it starts where it ended: ends at y = 0 and 100
// become 100 and 200. Together with a merge before each step this makes a chain.
void CylinderPrim::Fwd() {
    const cVec3 p1 = Placer.Pos1, p2 = Placer.Pos2;
    Place(p2, p2 * 2 - p1, Placer.Radius1, Placer.Radius2, Placer.Scale1, Placer.Scale2);
}

// The reverse of `Fwd`: ends at y = 100 and 200 return to 0 and 100.
void CylinderPrim::Back() {
    const cVec3 p1 = Placer.Pos1, p2 = Placer.Pos2;
    Place(p1 * 2 - p2, p1, Placer.Radius1, Placer.Radius2, Placer.Scale1, Placer.Scale2);
}

void CylinderPrim::ResetAxis() {
    Placer.Axis1 = cVec3::AxisZ;
    Placer.Axis2 = cVec3::AxisX;
    // The distance is measured from the old `Pos2` before the assignment replaces it, so the
    // length survives while the direction returns to +Y.
    Placer.Pos2 = Placer.Pos1 + cVec3(0, cVec3::Distance(Placer.Pos1, Placer.Pos2), 0);
    SetParams();
}

void CylinderPrim::ResetPositions() {
    Placer.Scale1 = Placer.Scale2 = 1;
    Placer.Axis1 = cVec3::AxisZ;
    Placer.Axis2 = cVec3::AxisX;
    Place(cVec3::Zero, cVec3(0, 100, 0), 40, 40, 1, 1);
}

// Beyond the scales this also returns the radii to 40 and the second end to 100 above the first;
// the first end and the axes stay. The cone and the capsule have their own versions, which keep
// ends and radii.
void CylinderPrim::ResetScales() {
    Placer.Scale1 = Placer.Scale2 = 1;
    Place(Placer.Pos1, Placer.Pos1 + cVec3(0, 100, 0), 40, 40, 1, 1);
}

// Works on the object behind `data`, which need not be this one.
void CylinderPrim::reset_class(void* data) {
    BaseClass::reset_class(data);
    if (data != nullptr) CylinderDefaults(Self<CylinderPrim>(data), 40);
}

void CylinderPrim::Render() {
    // Preview and merge use the same library entry and the same placement, so the created shape
    // lies where the preview showed it. Changing the matrix in one place means changing it in the
    // other.
    RenderMeshPreview(GetPrim("ToolsPresets//Cylinder2.obj", true)->RenderMesh, Placer.GetTransform(cMat4::Identity));
}

void CylinderPrim::CreateObject(VolumeObject*, int op) {
    Merge(GetPrim("ToolsPresets//Cylinder2.obj", true)->Mesh, Placer.GetTransform(cMat4::Identity), op);
}

void CylinderPrim::RegisterHead() {
    // The number in a delimiter matches the count of entries that follow it: eight buttons here, a
    // label and three coordinates for each end, and three buttons in the reset row.
    REG_DELIMITER("8");
    const struct {
        const char* name;
        void (CylinderPrim::*command)();
    } buttons[8] = {{"#X", &CylinderPrim::AlongX},  {"#-X", &CylinderPrim::AlongMX}, {"#Y", &CylinderPrim::AlongY},
                    {"#-Y", &CylinderPrim::AlongMY}, {"#Z", &CylinderPrim::AlongZ},   {"#-Z", &CylinderPrim::AlongMZ},
                    {"#<--", &CylinderPrim::Back},   {"#-->", &CylinderPrim::Fwd}};
    for (const auto& b : buttons) RegisterMethodMember<CylinderPrim>(this, b.command, b.name, 0xFFFFFFFF);
    const char* names[2][3] = {{"%$p1x", "%$p1y", "%$p1z"}, {"%$p2x", "%$p2y", "%$p2z"}};
    cVec3* ends[2] = {&Placer.Pos1, &Placer.Pos2};
    for (int k = 0; k < 2; k++) {
        REG_DELIMITER("4");
        REG_DELIMITER(k == 0 ? "Pos1" : "Pos2");
        REG_MEMBER_EX(_float, ends[k]->x, names[k][0], nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, ends[k]->y, names[k][1], nullptr, 0xFFFFFFFF);
        REG_MEMBER_EX(_float, ends[k]->z, names[k][2], nullptr, 0xFFFFFFFF);
    }
}

// The caller gives the name because the shapes differ in it: the plain cylinder registers
// `Radius1`, the others `%Radius1`.
void CylinderPrim::RegisterRadius(const char* name, float& field) { REG_MEMBER_EX(_float, field, name, nullptr, 0xFFFFFFFF); }

void CylinderPrim::RegisterScales() {
    REG_MEMBER_EX(_float, Placer.Scale1, "Scale1", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Placer.Scale2, "Scale2", nullptr, 0xFFFFFFFF);
}

// `T` is the class whose reset commands are bound, so a shape with its own versions gets those.
// The casts are unchecked: this object must really be a `T`, or derive from it. `ResetAxis` is the
// same for the whole family.
template <class T>
void CylinderPrim::RegisterResetRow(void (T::*scales)(), void (T::*positions)()) {
    REG_DELIMITER("3");
    RegisterMethodMember<T>(static_cast<T*>(this), scales, "ResetScales", 0xFFFFFFFF);
    RegisterMethodMember<T>(static_cast<T*>(this), positions, "ResetPositions", 0xFFFFFFFF);
    RegisterMethodMember<CylinderPrim>(this, &CylinderPrim::ResetAxis, "ResetAxis", 0xFFFFFFFF);
}

void CylinderPrim::RegisterMembers() {
    // Each class has its own flag, so registering one shape does not count as having registered
    // another.
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterHead();
    RegisterRadius("Radius1", Placer.Radius1);
    RegisterRadius("Radius2", Placer.Radius2);
    RegisterScales();
    RegisterResetRow<CylinderPrim>(&CylinderPrim::ResetScales, &CylinderPrim::ResetPositions);
}

// ---- ConePrim ----------------------------------------------------------------------------

ConePrim::ConePrim() {
    // The base constructor has already placed a cylinder with two radii of 40; this places it
    // again as a cone. The tip has radius 0.1 rather than zero because the placement divides by
    // the second radius.
    Placer.Radius2 = 0.1f;
    Placer.Axis1 = cVec3::AxisZ;
    Placer.Axis2 = cVec3::AxisX;
    Place(cVec3::Zero, cVec3(0, 100, 0), 40, 0.1f, 1, 1);
}

bool ConePrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    SetParams();
    return true;
}

// Only the two scales return to 1; ends and radii are passed back as they are.
void ConePrim::ResetScales() { Place(Placer.Pos1, Placer.Pos2, Placer.Radius1, Placer.Radius2, 1, 1); }

void ConePrim::ResetPositions() {
    Placer.Axis1 = cVec3::AxisZ;
    Placer.Axis2 = cVec3::AxisX;
    Place(cVec3::Zero, cVec3(0, 100, 0), 40, 0.1f, 1, 1);
}

void ConePrim::reset_class(void* data) {
    BaseClass::reset_class(data);
    // The second radius is the one difference from the cylinder's defaults, and it has to match
    // the constructor's 0.1.
    if (data != nullptr) CylinderDefaults(Self<CylinderPrim>(data), 0.1f);
}

void ConePrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // The second radius is not registered, so the tip cannot be edited as a member.
    RegisterHead();
    RegisterRadius("%Radius1", Placer.Radius1);
    RegisterScales();
    RegisterResetRow<ConePrim>(&ConePrim::ResetScales, &ConePrim::ResetPositions);
}

// ---- CapsulePrim -------------------------------------------------------------------------

void CapsulePrim::ResetScales() { Place(Placer.Pos1, Placer.Pos2, Placer.Radius1, Placer.Radius2, 1, 1); }

void CapsulePrim::ResetPositions() {
    Placer.Axis1 = cVec3::AxisZ;
    Placer.Axis2 = cVec3::AxisX;
    Place(cVec3::Zero, cVec3(0, 100, 0), 40, 40, 1, 1);
}

// Computes the matrices for two caps and the open body, in that order. It returns false when they
// are unusable, and callers must then ignore `out`, which may be partly filled.
bool CapsulePrim::Pieces(cMat4 out[3]) {
    const float length = cVec3::Distance(Placer.Pos1, Placer.Pos2);
    // Ends that coincide would divide the caps' heights by zero.
    if (!(length > 0)) return false;
    // In the shape's own space the body reaches from y = -1 to 1, so one unit stands for half the
    // length. The factor turns a cap one unit high into a height of radius times cap scale: with
    // length 100, radius 40 and cap scale 1 it is 0.8, and 0.8 * 50 = 40.
    out[0] = Placer.GetTransform(Scaled(cVec3(1, 2 * Placer.Radius1 * CapScale1 / length, 1), cVec3(0, 1, 0)));
    // The same cap serves the other end. Negating both x and y is a half turn about Z rather than
    // a mirroring, so the faces keep their winding.
    out[1] = Placer.GetTransform(Scaled(cVec3(-1, -2 * Placer.Radius2 * CapScale2 / length, 1), cVec3(0, -1, 0)));
    out[2] = Placer.GetTransform(cMat4::Identity);
    // Odd radii or scales can still give infinite or NaN elements; a single one refuses all three
    // pieces.
    for (int k = 0; k < 3; k++)
        for (float e : out[k].m)
            if (!std::isfinite(e)) return false;
    return true;
}

void CapsulePrim::Render() {
    PrimLibEntry* cap = GetPrim("ToolsPresets//Hemisphere2.obj", true);
    PrimLibEntry* body = GetPrim("ToolsPresets//OpenCylinder.obj", true);
    cMat4 m[3];
    // `Pieces` is evaluated last and fills `m`, so the draws below see complete matrices.
    if (cap->RenderMesh == nullptr || body->RenderMesh == nullptr || !Pieces(m)) return;
    RenderMeshPreview(cap->RenderMesh, m[0]);
    RenderMeshPreview(cap->RenderMesh, m[1]);
    RenderMeshPreview(body->RenderMesh, m[2]);
}

void CapsulePrim::CreateObject(VolumeObject*, int op) {
    PrimLibEntry* cap = GetPrim("ToolsPresets//Hemisphere2.obj", true);
    PrimLibEntry* body = GetPrim("ToolsPresets//OpenCylinder.obj", true);
    cMat4 m[3];
    // The same test as in `Render`, so a capsule that cannot be previewed is not created either.
    if (cap->RenderMesh == nullptr || body->RenderMesh == nullptr || !Pieces(m)) return;
    if (CurVObj == nullptr || PrimitiveHooks::MergeModelsSymm == nullptr) return;
    // All three pieces go to the volume in one call. Merged one after another, an intersection
    // would keep only what lies inside every piece.
    comms::cList<MergeQueueElement> list;
    comms::cMeshConatainer* meshes[3] = {cap->Mesh, cap->Mesh, body->Mesh};
    for (int k = 0; k < 3; k++) {
        MergeQueueElement e;
        e.Mesh = meshes[k];
        e.Matrix = m[k];
        list.Add(e);
    }
    PrimitiveHooks::MergeModelsSymm(*CurVObj, list, op, false, false, 0, -1);
}

void CapsulePrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterHead();
    RegisterRadius("%Radius1", Placer.Radius1);
    RegisterRadius("%Radius2", Placer.Radius2);
    RegisterScales();
    REG_MEMBER_EX(_float, CapScale1, "CapScale1", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, CapScale2, "CapScale2", nullptr, 0xFFFFFFFF);
    RegisterResetRow<CapsulePrim>(&CapsulePrim::ResetScales, &CapsulePrim::ResetPositions);
}

// ---- TubePrim ----------------------------------------------------------------------------

TubePrim::~TubePrim() {
    // The shape owns both meshes; either may still be null, which `delete` accepts.
    delete PreviewMesh;
    delete PreviewRenderMesh;
}

bool TubePrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    SetParams();
    return true;
}

// Returns false while the key is unchanged, and the cached meshes stay. Otherwise it stores the
// key, frees both meshes and leaves an empty mesh for the caller to fill. If the caller then gives
// up, the render mesh stays null, which `Render` and `CreateObject` take as nothing to show, and
// no new attempt is made until the key changes.
bool TubePrim::Renew(float key) {
    if (key == PreviewKey) return false;
    PreviewKey = key;
    delete PreviewMesh;
    delete PreviewRenderMesh;
    PreviewRenderMesh = nullptr;
    PreviewMesh = new comms::cMeshConatainer;
    return true;
}

// Adds one cut through the ring: outer bottom, outer top, inner top, inner bottom, with `f`
// scaling the outer radius. Sections must be added in the order i = 0, 1, 2 and so on, because the
// faces find their points at index 4 * i.
void TubePrim::AddSection(float f, float c, float s, int i, int next) {
    const float rho = RadiusRelation;
    for (const cVec3& p : {cVec3(f * c, -1, f * s), cVec3(f * c, 1, f * s), cVec3(rho * c, 1, rho * s), cVec3(rho * c, -1, rho * s)})
        PreviewMesh->Positions.Add(p);
    const int b = 4 * i, y = 4 * next;
    // Four faces join this section to the next: outer wall, top, inner wall, bottom. For i = 0 and
    // next = 1 the outer wall is 0, 1, 5, 4. `next` may name points that are added only later.
    const int quads[4][4] = {{b, b + 1, y + 1, y}, {b + 1, b + 2, y + 2, y + 1}, {b + 2, b + 3, y + 3, y + 2}, {b + 3, b, y, y + 3}};
    for (const auto& q : quads) {
        // A face is one entry with its corner count followed by one entry per corner, which
        // carries the point's index and -1 twice.
        PreviewMesh->Raw.Add(comms::cVec<int, 3>(4, 0, 0));
        for (int corner : q) PreviewMesh->Raw.Add(comms::cVec<int, 3>(corner, -1, -1));
    }
}

void TubePrim::UpdateMesh() {
    float r = std::max(Placer.Radius1, Placer.Radius2);
    // Converts the radius in place into the current volume's units, so the number of segments
    // follows the volume's resolution rather than the world size.
    if (CurVObj != nullptr) CurVObj->TransformScalarInv(r);
    if (!Renew(RadiusRelation + r)) return;
    const double segments = double(r) * 8 + 1;
    // The negated comparison also refuses NaN. The range is checked before the conversion to
    // `int`, which would be undefined for a value too large. A radius of 40 gives 321 segments;
    // one below 0.25 gives fewer than 3 and no mesh.
    if (!(segments >= 3) || segments > kMaxSegments) return;
    const int n = int(segments);
    for (int i = 0; i < n; i++) {
        const double a = 2 * kPi * i / n;
        // The modulo joins the last section to the first and closes the ring.
        AddSection(1, float(std::cos(a)), float(std::sin(a)), i, (i + 1) % n);
    }
    PreviewRenderMesh = CreateStaticFromRawMesh2(PreviewMesh);
}

void TubePrim::Render() {
    // The mesh is brought up to date before the null test, since a changed key may have removed
    // it.
    UpdateMesh();
    if (PreviewMesh == nullptr || PreviewRenderMesh == nullptr) return;
    RenderMeshPreview(PreviewRenderMesh, Placer.GetTransform(cMat4::Identity));
}

void TubePrim::CreateObject(VolumeObject*, int op) {
    UpdateMesh();
    if (PreviewMesh == nullptr || PreviewRenderMesh == nullptr) return;
    const float r1 = Placer.Radius1, r2 = Placer.Radius2;
    const float thin2 = float(std::max(0.0, double(r2) - 0.01));
    // The placement divides by the second radius: one of no size is refused.
    if (!(thin2 > 0)) return;
    // The radii are reduced by 0.01 only while the matrix is computed, for example from 40 to
    // 39.99, and are restored before the merge. An early return between these lines would leave
    // the shape shrunk.
    Placer.Radius1 = float(double(r1) - 0.01);
    Placer.Radius2 = thin2;
    const cMat4 m = Placer.GetTransform(cMat4::Identity);
    Placer.Radius1 = r1;
    Placer.Radius2 = r2;
    Merge(PreviewMesh, m, op);
}

void TubePrim::reset_class(void* data) {
    BaseClass::reset_class(data);
    if (data == nullptr) return;
    CylinderDefaults(Self<CylinderPrim>(data), 40);
    // `CylinderDefaults` knows only the fields shared by the family, so the tube's own one is set
    // here.
    Self<TubePrim>(data).RadiusRelation = 0.5f;
}

void TubePrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterHead();
    RegisterRadius("%Radius1", Placer.Radius1);
    REG_MEMBER_EX(CtrlFSlider, RadiusRelation, "RadiusRelation", &Fraction(0.5f), 0xFFFFFFFF);
    RegisterScales();
    RegisterResetRow<CylinderPrim>(&CylinderPrim::ResetScales, &CylinderPrim::ResetPositions);
}

// ---- GearPrim and NGonPrim ---------------------------------------------------------------

void GearPrim::UpdateMesh() {
    if (!Renew(float(GearOrder) + GearDepth + GearSharpness + RadiusRelation)) return;
    // An order outside the slider's reach (a damaged record) builds no mesh.
    if (GearOrder < 3 || GearOrder > 4096) return;
    // A tooth takes four sections, two at the root and two at the tip, while a polygon takes one
    // per corner. An order of 16 gives 64 sections for a gear and 16 for a polygon.
    const int n = PolygonMode ? GearOrder : 4 * GearOrder;
    // Shifts odd sections forward and even ones back, by up to half a step. At sharpness 0.5 there
    // is no shift. With 64 sections a step is 5.625 degrees, so sharpness 1 shifts by 2.8125:
    // sections 1 and 2 meet at 8.4375 degrees and the flanks become radial. At 0 the two points of
    // each tip meet instead, and the teeth end in a point.
    const float delta = float((2 * kPi / n) * (double(GearSharpness) - 0.5));
    for (int i = 0; i < n; i++) {
        const float a = float(2 * kPi * i / n) + (i % 2 == 1 ? delta : -delta);
        // Sections 0 and 1 of each group of four form the root, 2 and 3 the tip: with a depth of
        // 0.1 the outer radius is 0.9 and then 1. A depth of 0 makes them all 1.
        const float f = i % 4 == 0 || i % 4 == 1 ? 1 - GearDepth : 1;
        AddSection(f, std::cos(a), std::sin(a), i, (i + 1) % n);
    }
    PreviewRenderMesh = CreateStaticFromRawMesh2(PreviewMesh);
}

void GearPrim::reset_class(void* data) {
    // The tube's version resets the shared fields, so only those the gear adds are set below.
    TubePrim::reset_class(data);
    if (data == nullptr) return;
    GearPrim& g = Self<GearPrim>(data);
    g.GearOrder = 16;
    g.GearDepth = 0.1f;
    g.GearSharpness = 0.5f;
    g.PolygonMode = false;
}

void GearPrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    RegisterHead();
    RegisterRadius("%Radius1", Placer.Radius1);
    REG_MEMBER_EX(CtrlFSlider, RadiusRelation, "RadiusRelation", &Fraction(0.5f), 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, GearDepth, "GearDepth", &Fraction(0.1f), 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlFSlider, GearSharpness, "GearSharpness", &Fraction(0.5f), 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlISlider, GearOrder, "GearOrder", &OrderRange(), 0xFFFFFFFF);
    RegisterResetRow<CylinderPrim>(&CylinderPrim::ResetScales, &CylinderPrim::ResetPositions);
}

NGonPrim::NGonPrim() {
    // Six sections with no depth give a hexagonal ring; polygon mode keeps the order equal to the
    // number of corners.
    GearOrder = 6;
    GearDepth = 0;
    PolygonMode = true;
}

void NGonPrim::reset_class(void* data) {
    // The gear's version writes order 16, depth 0.1 and polygon mode off, so the polygon's values
    // must be set after it.
    GearPrim::reset_class(data);
    if (data == nullptr) return;
    NGonPrim& g = Self<NGonPrim>(data);
    g.GearOrder = 6;
    g.GearDepth = 0;
    g.PolygonMode = true;
}

void NGonPrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // Depth and sharpness are not registered: a polygon relies on zero depth to keep all its
    // corners on the same radius.
    RegisterHead();
    RegisterRadius("%Radius1", Placer.Radius1);
    REG_MEMBER_EX(CtrlFSlider, RadiusRelation, "RadiusRelation", &Fraction(0.5f), 0xFFFFFFFF);
    REG_MEMBER_EX(CtrlISlider, GearOrder, "GearOrder", &OrderRange(), 0xFFFFFFFF);
    RegisterResetRow<CylinderPrim>(&CylinderPrim::ResetScales, &CylinderPrim::ResetPositions);
}
