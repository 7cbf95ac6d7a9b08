// The box and ellipsoid primitives: their members, the box's class masks and its commands.
#include "MC/primitives/CubPrim.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"
#include "MC/primitives/NumberPrompt.h"
#include "MC/primitives/PrimLib.h"
#include "MC/primitives/PrimitiveHooks.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cStr.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Widgets.h"

using comms::cMat4;
using comms::cVec3;

namespace {

// The shape's mesh placed by `m` merged into the current volume.
void MergeIntoCurrent(comms::cMeshConatainer* mesh, const cMat4& m, int op) {
    // The target is CurVObj, because both CreateObject overrides ignore the volume they are
    // handed. Without a mesh, a current volume or an installed hook nothing is merged.
    if (mesh == nullptr || CurVObj == nullptr || PrimitiveHooks::MergeModelSymm == nullptr) return;
    PrimitiveHooks::MergeModelSymm(*CurVObj, mesh, m, op, false, false, 0, -1);
}

} // namespace

// Points are row vectors: rows 0 to 2 hold the axes scaled by their sizes, row 3 the position.
// With Sizes.x = 50 the mesh point (1, 0, 0) lands at Position + 50 * Axes[0]. The axes are not
// normalised here, so an axis of length 2 would double that distance.
cMat4 CubPrim::BoxMatrix() const {
    const CubePlacer& p = Placer;
    cMat4 m = cMat4::Identity;
    const float sizes[3] = {p.Sizes.x, p.Sizes.y, p.Sizes.z};
    for (int k = 0; k < 3; k++) m.SetRow(k, comms::cVec4(p.Axes[k].x * sizes[k], p.Axes[k].y * sizes[k], p.Axes[k].z * sizes[k], 0));
    m.SetRow(3, comms::cVec4(p.Position.x, p.Position.y, p.Position.z, 1));
    return m;
}

void CubPrim::Render() { RenderMeshPreview(GetPrim("ToolsPresets//Cube.obj", false)->RenderMesh, BoxMatrix()); }

void CubPrim::CreateObject(VolumeObject*, int op) {
    MergeIntoCurrent(GetPrim("ToolsPresets//Cube2.obj", false)->Mesh, BoxMatrix(), op);
}

// The values are bit sets that select among the masks given in RegisterMembers: 3 is 1 + 2 and 6
// is 2 + 4. The position rows use 10, which is 8 + 2, and so share a bit with each of the three
// results.
unsigned CubPrim::GetClassMask() {
    if (TransformDialogMode) return 8;
    return Placer.TransformSwitch ? 3 : 6;
}

bool CubPrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    // The edited fields are handed back to the placer through SetParams. They are read after
    // _init, so _init must leave position, axes and sizes alone.
    Placer._init();
    Placer.SetParams(Placer.Position, Placer.Axes[0], Placer.Axes[1], Placer.Axes[2], Placer.Sizes);
    Placer.ProcessTransforms(&Placer.LastState, true);
    Placer.Edited = true;
    return true;
}

void CubPrim::reset_class(void* data) {
    BaseClass::reset_class(data);
    if (data == nullptr) return;
    // The pointer is taken as a BaseClass address, so it is cast to that type first and only then
    // down to CubPrim.
    CubePlacer& p = static_cast<CubPrim*>(static_cast<BaseClass*>(data))->Placer;
    p.Axes[0] = cVec3::AxisX;
    p.Axes[1] = cVec3::AxisY;
    p.Axes[2] = cVec3::AxisZ;
    p.Sizes = cVec3(50, 50, 50);
}

void CubPrim::ResetAxis() {
    Placer._init();
    Placer.SetParams(Placer.Position, cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ, Placer.Sizes);
}

// Restores the same 50 per axis that reset_class sets, keeping position and axes.
void CubPrim::ResetSize() {
    Placer._init();
    Placer.SetParams(Placer.Position, Placer.Axes[0], Placer.Axes[1], Placer.Axes[2], cVec3(50, 50, 50));
}

// Multiplying on the right applies the rotation after the existing transforms, and pivoting at
// Position keeps the centre in place. All three matrices take the same rotation so that they stay
// in step; the position and axis fields are not written here. The default answer 0 gives no
// rotation.
void CubPrim::RotateAbout(cVec3 axis) {
    const float angle = AskNumber("0.0", 0);
    cMat4 r;
    r.RotationAt(Placer.Position, axis, angle);
    Placer.PlacerTransform *= r;
    Placer.GlobalTransform *= r;
    Placer.M0 *= r;
    Placer.Edited = true;
}

void CubPrim::RotateX() { RotateAbout(Placer.Axes[0]); }
void CubPrim::RotateY() { RotateAbout(Placer.Axes[1]); }
void CubPrim::RotateZ() { RotateAbout(Placer.Axes[2]); }
void CubPrim::Rotate() {
    comms::cViewer* viewer = GetViewer();
    // Turns about the viewing direction, or about Z when there is no viewer.
    RotateAbout(viewer != nullptr ? viewer->Forward : cVec3::AxisZ);
}

void CubPrim::ScaleBy(cVec3 axes) {
    const float f = AskNumber("1.0", 1);
    // The argument is a selector, not an amount: components above zero take the entered factor,
    // the rest stay at 1. ScaleX with 2 gives (2, 1, 1).
    const cVec3 k(axes.x > 0 ? f : 1, axes.y > 0 ? f : 1, axes.z > 0 ? f : 1);
    cMat4 s;
    s.ScalingAt(Placer.Position, k);
    // Multiplying on the left applies the scale before the existing transform, the opposite order
    // to RotateAbout.
    Placer.PlacerTransform = s * Placer.PlacerTransform;
    Placer.GlobalTransform = s * Placer.GlobalTransform;
    Placer.M0 = Placer.GlobalTransform * Placer.M0;
    Placer.Edited = true;
}

void CubPrim::ScaleX() { ScaleBy(cVec3::AxisX); }
void CubPrim::ScaleY() { ScaleBy(cVec3::AxisY); }
void CubPrim::ScaleZ() { ScaleBy(cVec3::AxisZ); }
void CubPrim::Scale() { ScaleBy(cVec3::One); }

void CubPrim::RegisterBoxRows(unsigned posMask, unsigned restMask) {
    REG_DELIMITER_EX("4", posMask);
    REG_DELIMITER_EX("Pos", posMask);
    REG_MEMBER_EX(_float, Placer.Position.x, "%$px", nullptr, posMask);
    REG_MEMBER_EX(_float, Placer.Position.y, "%$py", nullptr, posMask);
    REG_MEMBER_EX(_float, Placer.Position.z, "%$pz", nullptr, posMask);
    const char* captions[3] = {"AxisA", "AxisB", "AxisC"};
    const char* names[3][3] = {{"$ax", "$ay", "$az"}, {"$bx", "$by", "$bz"}, {"$cx", "$cy", "$cz"}};
    for (int k = 0; k < 3; k++) {
        REG_DELIMITER_EX("4", restMask);
        REG_DELIMITER_EX(captions[k], restMask);
        REG_MEMBER_EX(_float, Placer.Axes[k].x, names[k][0], nullptr, restMask);
        REG_MEMBER_EX(_float, Placer.Axes[k].y, names[k][1], nullptr, restMask);
        REG_MEMBER_EX(_float, Placer.Axes[k].z, names[k][2], nullptr, restMask);
    }
    REG_DELIMITER_EX("4", restMask);
    REG_DELIMITER_EX("Size", restMask);
    REG_MEMBER_EX(_float, Placer.Sizes.x, "%$sa", nullptr, restMask);
    REG_MEMBER_EX(_float, Placer.Sizes.y, "%$sb", nullptr, restMask);
    REG_MEMBER_EX(_float, Placer.Sizes.z, "%$sc", nullptr, restMask);
    REG_DELIMITER_EX("2", restMask);
    RegisterMethodMember<CubPrim>(this, &CubPrim::ResetAxis, "ResetAxis", restMask);
    RegisterMethodMember<CubPrim>(this, &CubPrim::ResetSize, "ResetSize", restMask);
}

void CubPrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_MEMBER_EX(_bool, Placer.MoveOnlyGizmo, "MoveOnlyGizmo", nullptr, 9);
    REG_MEMBER_EX(_bool, Placer.LocalSpace, "LocalSpace", nullptr, 1);
    RegisterBoxRows(10, 4);
    REG_DELIMITER_EX("D", 4);
    const struct {
        void (CubPrim::*first)();
        const char* firstName;
        void (CubPrim::*second)();
        const char* secondName;
    } pairs[4] = {{&CubPrim::Scale, "Scale", &CubPrim::ScaleX, "ScaleX"},
                  {&CubPrim::ScaleY, "ScaleY", &CubPrim::ScaleZ, "ScaleZ"},
                  {&CubPrim::Rotate, "Rotate", &CubPrim::RotateX, "RotateX"},
                  {&CubPrim::RotateY, "RotateY", &CubPrim::RotateZ, "RotateZ"}};
    for (int k = 0; k < 4; k++) {
        REG_DELIMITER_EX("2", 9);
        RegisterMethodMember<CubPrim>(this, pairs[k].first, pairs[k].firstName, 9);
        RegisterMethodMember<CubPrim>(this, pairs[k].second, pairs[k].secondName, 9);
        // Closes a group after every second pair, so the scale commands end at k = 1 and the
        // rotate commands at k = 3.
        if (k % 2 == 1) REG_DELIMITER_EX("D", 9);
    }
    REG_METHOD_EX(ResetAxis, "ResetAxis", 8);
    REG_DELIMITER_EX("2", 2);
    REG_METHOD_EX(ResetAxis, "ResetAxis", 2);
    REG_METHOD_EX(ResetSpace, "ResetSpace", 2);
    REG_METHOD_EX(ToLocalCenter, "ToLocalCenter", 2);
    REG_METHOD_EX(ToCenterMass, "ToCenterMass", 1);
    REG_METHOD_EX(ToBoundCenter, "ToBoundCenter", 1);
}

EllipsePrim::~EllipsePrim() {
    delete PreviewMesh;
    delete PreviewRenderMesh;
}

// Builds a unit sphere; the sizes decide only how finely it is divided, since BoxMatrix stretches
// it when it is drawn or merged. The preview starts from a fixed 32, while creation starts from
// the real sizes, both converted into the current volume's scale so that detail follows its
// voxels.
void EllipsePrim::UpdateMesh(bool creation) {
    float b = 32, e = 32;
    if (creation) {
        b = std::max(Placer.Sizes.x, Placer.Sizes.z);
        e = Placer.Sizes.y;
    }
    if (CurVObj != nullptr) {
        CurVObj->TransformScalarInv(b);
        CurVObj->TransformScalarInv(e);
    }
    if (b + e == PreviewKey) return;
    PreviewKey = b + e;
    delete PreviewMesh;
    delete PreviewRenderMesh;
    PreviewMesh = new comms::cMeshConatainer;
    // Cleared before the size check, so that an early return leaves a null pointer instead of the
    // deleted mesh. Render then draws nothing, and CreateObject finds no polygons and skips the
    // merge.
    PreviewRenderMesh = nullptr;
    // A box of no size or a huge one would ask for no rings or for more than memory holds.
    if (!(b > 0) || !(e > 0) || b > 4096 || e > 4096) return;
    // g counts the columns around the Y axis and h the steps from pole to pole. For b = e = 32
    // that is 129 columns of 66 points, 8514 positions in all.
    const int g = int(b * 4 + 1), h = int(e * 2 + 1);
    const double pi = 3.14159265358979323846;
    for (int k = 0; k < g; k++) {
        const double phi = 2 * pi * k / g;
        // r and n are the first position indices of this column and the next. The modulo joins the
        // last column to the first: for g = 129 and k = 128, n is 0, so no seam stays open.
        const int r = k * (h + 1), n = (h + 1) * ((k + 1) % g);
        for (int l = 0; l <= h; l++) {
            const double theta = pi * l / h;
            PreviewMesh->Positions.Add(cVec3(float(std::sin(theta) * std::cos(phi)), float(std::cos(theta)),
                                             float(std::sin(theta) * std::sin(phi))));
            // The last point of a column has no step below it, so it adds a position but no quad.
            if (l == h) continue;
            // Each quad is one entry with its corner count, then four entries that carry a
            // position index and -1 in the other two slots.
            PreviewMesh->Raw.Add(comms::cVec<int, 3>(4, 0, 0));
            for (int corner : {n + l, n + l + 1, r + l + 1, r + l}) PreviewMesh->Raw.Add(comms::cVec<int, 3>(corner, -1, -1));
        }
    }
    PreviewRenderMesh = CreateStaticFromRawMesh(PreviewMesh);
}

void EllipsePrim::Render() {
    // Preview and merge share one mesh, so after a merge at other dimensions this call rebuilds
    // the preview's version.
    UpdateMesh(false);
    RenderMeshPreview(PreviewRenderMesh, BoxMatrix());
}

void EllipsePrim::CreateObject(VolumeObject*, int op) {
    UpdateMesh(true);
    if (PreviewMesh != nullptr && PreviewMesh->GetPolyCount() > 0) MergeIntoCurrent(PreviewMesh, BoxMatrix(), op);
}

bool EllipsePrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    Placer._init();
    // Unlike the box's handler, this neither runs ProcessTransforms nor sets Edited.
    Placer.SetParams(Placer.Position, Placer.Axes[0], Placer.Axes[1], Placer.Axes[2], Placer.Sizes);
    return true;
}

void EllipsePrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    // With all bits set the rows match whatever mask is in force. The box's scale and rotate
    // commands are not registered here, but ResetAxis and ResetSize come along with the rows.
    RegisterBoxRows(0xFFFFFFFF, 0xFFFFFFFF);
}
