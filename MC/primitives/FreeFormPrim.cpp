// The free-form primitive: members, variant selector, point editor, reload and creation.
#include "MC/primitives/FreeFormPrim.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "ClassEngine/reflection/CtrlSliders.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_index.h"
#include "ClassEngine/reflection/_int.h"
#include "MC/primitives/NumberPrompt.h"
#include "MC/primitives/PrimitiveHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cStr.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/BaseMesh.h"
#include "retopo/polysculpt/subdiv/SubdWeights.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

using comms::cMat4;
using comms::cVec3;
using S = VoxelSculptToolState;

ClassArray<Pt3D> Pts3D;
FreeFormPrim* ffCurr = nullptr;

namespace {

// More subdivisions than this would ask for more memory than any volume needs.
constexpr int kMaxCreationLevels = 6;

ClassArray<_str>& OkCancel() {
    if (WidgetDialogHooks::OkCancel != nullptr) return *WidgetDialogHooks::OkCancel;
    static ClassArray<_str> local;
    if (local.NValues == 0) {
        local.Add(new _str("Ok"));
        local.Add(new _str("Cancel"));
    }
    return local;
}

void Invisible() { BaseClass::InvisibleMode = true; }

} // namespace

void Pt3D::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    REG_DELIMITER("3");
    REG_MEMBER_EX(_float, Point.x, "%", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Point.y, "%", nullptr, 0xFFFFFFFF);
    REG_MEMBER_EX(_float, Point.z, "%", nullptr, 0xFFFFFFFF);
}

void FreeFormPrim::GetName(comms::cStr& out) {
    out = "ff";
    const char* name = ffName.GetText();
    out.Append(name, 0, int(std::strlen(name)));
}

unsigned FreeFormPrim::GetClassMask() { return 8u + (CP.UseInnerRadius ? 16u : 0u) + (CP.IsSurf ? 32u : 0u); }

bool FreeFormPrim::OnChangeMember(BaseClass*, void*, void*, const char*) {
    CP.SetParams(CP.Position, CP.Axes[0], CP.Axes[1], CP.Axes[2], CP.Sizes);
    CP.ProcessTransforms(&CP.LastState, true);
    CP.Edited = true;
    CP.NeedsRebuild = true;
    return true;
}

void FreeFormPrim::Render() {
    if (CP.PreviewRender != nullptr) RenderMeshPreview(CP.PreviewRender, cMat4::Identity);
    if (SubPrim != SubIndex) S::PrimIndex = BaseIndex + SubPrim;
}

void FreeFormPrim::InitEnum() {
    Enumerator* e = ENUM.Get("SUBPRIM");
    if (e == nullptr) return;
    e->Clear();
    comms::cStr own, other;
    GetName(own);
    for (int i = 0; i < S::PrimList.NValues; i++) {
        auto* p = dynamic_cast<FreeFormPrim*>(S::PrimList[i]);
        if (p == nullptr) continue;
        p->GetName(other);
        if (std::strcmp(other.ToCharPtr(), own.ToCharPtr()) == 0) e->Add(p->ffSubName.GetText(), unsigned(e->GetAmount()));
    }
    if (e->GetAmount() == 1) e->Clear();
    SubPrim = SubIndex;
}

void FreeFormPrim::CopyInfoTo(BasePrim* other) {
    auto* target = dynamic_cast<FreeFormPrim*>(other);
    if (target == nullptr) return;
    target->ffName.Assign(ffName.GetText());
    target->ffSubName.Assign(ffSubName.GetText());
    target->SubIndex = SubIndex;
    target->GeneralIndex = GeneralIndex;
    target->SubPrim = SubPrim;
    target->CurIndex = CurIndex;
    target->BaseIndex = BaseIndex;
}

void FreeFormPrim::AfterLoad() {
    const std::string name = CP.MeshName.GetText();
    CP.AssignMesh(name.c_str());
    const int count = std::min(CP.PStore.NValues, int(CP.CageHandles.size()));
    for (int k = 0; k < count; k++) {
        CP.CageHandles[size_t(k)]->Pos = CP.PStore[k]->Pt;
        CP.CageHandles[size_t(k)]->Captured = true;
    }
    CP.Process();
    CP.Process();
    for (int k = 0; k < count; k++) CP.CageHandles[size_t(k)]->Captured = false;
}

void FreeFormPrim::ResetPrim() {
    if (CP.SurfaceMesh == nullptr || CP.CageMesh == nullptr) return;
    CP.SurfaceLocal.clear();
    CP.CageLocal.clear();
    for (int i = 0; i < CP.SurfaceMesh->Positions.Count(); i++) CP.SurfaceLocal.push_back(CP.SurfaceMesh->Positions[i]);
    for (int i = 0; i < CP.CageMesh->Positions.Count(); i++) CP.CageLocal.push_back(CP.CageMesh->Positions[i]);
}

void FreeFormPrim::EditPoints() {
    ffCurr = this;
    Pts3D.reset_class(&Pts3D);
    for (size_t k = 0; k < CP.CageHandles.size(); k++) {
        auto* row = new Pt3D;
        row->Index = int(k);
        row->Point = CP.CageHandles[k]->Pos;
        Pts3D.Add(row);
    }
    if (ShowModalMessageBox("", " ", OkCancel(), 0, &Pts3D, nullptr, ProcessPts3D) != 1) return;
    for (size_t k = 0; k < CP.CageHandles.size() && int(k) < Pts3D.NValues; k++) {
        BoundSpherePrim* h = CP.CageHandles[k];
        if (cVec3::Distance(Pts3D[int(k)]->Point, h->Pos) > 0) {
            h->Pos = Pts3D[int(k)]->Point;
            h->Captured = true;
        }
    }
    CP.Process();
    for (BoundSpherePrim* h : CP.CageHandles) h->Captured = false;
}

void ProcessPts3D(int) {
    if (ffCurr == nullptr) return;
    FreeFormPlacer& cp = ffCurr->CP;
    int dragged = -1;
    bool changed = false;
    for (size_t k = 0; k < cp.CageHandles.size() && int(k) < Pts3D.NValues; k++) {
        BoundSpherePrim* h = cp.CageHandles[k];
        Pt3D* row = Pts3D[int(k)];
        if (h->Captured) {
            row->Point = h->Pos;
            dragged = int(k);
        } else if (cVec3::Distance(row->Point, h->Pos) > 0.01f) {
            h->Pos = row->Point;
            h->Captured = true;
            changed = true;
        }
    }
    if (!changed) return;
    cp.Process();
    for (size_t k = 0; k < cp.CageHandles.size() && int(k) < Pts3D.NValues; k++) {
        if (int(k) == dragged) continue;
        cp.CageHandles[k]->Captured = false;
        Pts3D[int(k)]->Point = cp.CageHandles[k]->Pos;
    }
}

void FreeFormPrim::ResetAxis() { CP.SetParams(CP.Position, cVec3::AxisX, cVec3::AxisY, cVec3::AxisZ, CP.Sizes); }

void FreeFormPrim::ResetSize() { CP.SetParams(CP.Position, CP.Axes[0], CP.Axes[1], CP.Axes[2], cVec3(50, 50, 50)); }

void FreeFormPrim::ScaleBy(cVec3 axes) {
    const float f = AskNumber("1.0", 1);
    cMat4 s;
    s.Scaling(cVec3(axes.x > 0 ? f : 1, axes.y > 0 ? f : 1, axes.z > 0 ? f : 1));
    CP.PlacerTransform = s * CP.PlacerTransform;
    CP.GlobalTransform = s * CP.GlobalTransform;
    CP.M0 = CP.GlobalTransform * CP.M0;
    CP.Edited = true;
}

void FreeFormPrim::Scale() { ScaleBy(cVec3::One); }
void FreeFormPrim::ScaleX() { ScaleBy(cVec3::AxisX); }
void FreeFormPrim::ScaleY() { ScaleBy(cVec3::AxisY); }
void FreeFormPrim::ScaleZ() { ScaleBy(cVec3::AxisZ); }

void FreeFormPrim::CreateObject(VolumeObject* volume, int op) {
    if (CP.PreviewMesh == nullptr || CP.DeformedSurface == nullptr || volume == nullptr) return;
    if (PrimitiveHooks::MergeModelSymm == nullptr || PrimitiveHooks::CalcMeshProjSquare == nullptr) return;
    const cVec3 area = PrimitiveHooks::CalcMeshProjSquare(*CP.DeformedSurface);
    cVec3 ex = cVec3::AxisX, ey = cVec3::AxisY, ez = cVec3::AxisZ;
    volume->TransformVecInv(ex);
    volume->TransformVecInv(ey);
    volume->TransformVecInv(ez);
    const float target = 2 * (cVec3::Cross(ey, ez).Length() * area.x + cVec3::Cross(ex, ez).Length() * area.y +
                               cVec3::Cross(ex, ey).Length() * area.z);
    std::unique_ptr<comms::cMeshConatainer> mesh;
    comms::cMeshConatainer* input = CP.PreviewMesh.get();
    for (int level = 0; level < kMaxCreationLevels; level++) {
        auto output = std::make_unique<comms::cMeshConatainer>();
        SubdWeights weights;
        weights.Subdivide(input, output.get(), nullptr, false, false);
        mesh = std::move(output);
        input = mesh.get();
        if (!(target / 3 > float(mesh->Positions.Count()))) break;
    }
    PrimitiveHooks::MergeModelSymm(*volume, mesh.get(), cMat4::Identity, op, false, false, 0, -1);
}

void FreeFormPrim::RegisterMembers() {
    static bool registered = false;
    if (!BeginMemberRegistration(registered)) return;
    constexpr unsigned kAll = 0xFFFFFFFF;
    Invisible();
    REG_MEMBER_EX(_bool, CP.UseInnerRadius, "CP.UseInnerRadius", nullptr, kAll);
    Invisible();
    REG_MEMBER_EX(_bool, CP.IsSurf, "CP.IsSurf", nullptr, kAll);
    Invisible();
    REG_MEMBER_EX(_float, CP.InnerRadiusDef, "CP.InnerRadiusDef", nullptr, kAll);
    const char* hidden[4][3] = {{"CP.Pos.x", "CP.Pos.y", "CP.Pos.z"},
                                {"CP.AxisX.x", "CP.AxisX.y", "CP.AxisX.z"},
                                {"CP.AxisY.x", "CP.AxisY.y", "CP.AxisY.z"},
                                {"CP.AxisZ.x", "CP.AxisZ.y", "CP.AxisZ.z"}};
    cVec3* fields[4] = {&CP.Position, &CP.Axes[0], &CP.Axes[1], &CP.Axes[2]};
    for (int k = 0; k < 4; k++) {
        float* c[3] = {&fields[k]->x, &fields[k]->y, &fields[k]->z};
        for (int j = 0; j < 3; j++) {
            Invisible();
            RegisterValueMember<_float>(this, "_float", *c[j], hidden[k][j], nullptr, kAll);
        }
    }
    REG_DELIMITER("D");
    if (ENUM.Get("SUBPRIM") != nullptr) REG_ENUM_EX(_index, SubPrim, "", "SUBPRIM", kAll);
    REG_MEMBER_EX(_bool, CP.TransformAsAWhole, "TransformAsAWhole", nullptr, kAll);
    static CtrlFSliderRange inner{0.01f, 1, 0.8f, 1, 0}, thickness{1, 10, 4, 1, 0};
    REG_MEMBER_EX(CtrlFSlider, CP.InnerRadius, "InnerRadius", &inner, 16);
    REG_MEMBER_EX(CtrlFSlider, CP.ff_Thickness, "ff_Thickness", &thickness, 32);
    REG_DELIMITER_EX("11124", 8);
    REG_DELIMITER_EX("Symmetry", 8);
    REG_MEMBER_EX(_bool, CP.x, "x", nullptr, 8);
    REG_MEMBER_EX(_bool, CP.y, "y", nullptr, 8);
    REG_MEMBER_EX(_bool, CP.z, "z", nullptr, 8);
    REG_DELIMITER_EX("2", 8);
    REG_METHOD_EX(ResetPrim, "ResetPrim", 8);
    REG_METHOD_EX(EditPoints, "EditPoints", 8);
    REG_MEMBER_EX(_bool, CP.MoveOnlyGizmo, "MoveOnlyGizmo", nullptr, 1);
    REG_MEMBER_EX(_bool, CP.LocalSpace, "LocalSpace", nullptr, 1);
    const char* captions[4] = {"Pos", "AxisA", "AxisB", "AxisC"};
    const char* names[4][3] = {{"%$px", "%$py", "%$pz"}, {"$ax", "$ay", "$az"}, {"$bx", "$by", "$bz"}, {"$cx", "$cy", "$cz"}};
    for (int k = 0; k < 4; k++) {
        REG_DELIMITER_EX("4", 2);
        REG_DELIMITER_EX(captions[k], 2);
        REG_MEMBER_EX(_float, fields[k]->x, names[k][0], nullptr, 2);
        REG_MEMBER_EX(_float, fields[k]->y, names[k][1], nullptr, 2);
        REG_MEMBER_EX(_float, fields[k]->z, names[k][2], nullptr, 2);
    }
    REG_DELIMITER_EX("4", 4);
    REG_DELIMITER_EX("Size", 4);
    REG_MEMBER_EX(_float, CP.Sizes.x, "%$sa", nullptr, 4);
    REG_MEMBER_EX(_float, CP.Sizes.y, "%$sb", nullptr, 4);
    REG_MEMBER_EX(_float, CP.Sizes.z, "%$sc", nullptr, 4);
    REG_DELIMITER_EX("2", 4);
    REG_METHOD_EX(ResetAxis, "ResetAxis", 4);
    REG_METHOD_EX(ResetSize, "ResetSize", 4);
    REG_DELIMITER_EX("2", 1);
    REG_METHOD_EX(Scale, "Scale", 1);
    REG_METHOD_EX(ScaleX, "ScaleX", 1);
    REG_DELIMITER_EX("2", 1);
    REG_METHOD_EX(ScaleY, "ScaleY", 1);
    REG_METHOD_EX(ScaleZ, "ScaleZ", 1);
    REG_DELIMITER_EX("2", 1);
    REG_METHOD_EX(ResetAxis, "ResetAxis", 1);
    REG_METHOD_EX(ResetSpace, "ResetSpace", 1);
    REG_METHOD_EX(ToLocalCenter, "ToLocalCenter", 1);
    Pt3D2 prototype;
    reg_class(&prototype, nullptr);
    Invisible();
    REG_AUTO_EX(CP.PStore, "CP.PStore", nullptr, kAll);
    Invisible();
    REG_MEMBER_EX(_str, CP.MeshName, "CP.MeshName", nullptr, kAll);
    Invisible();
    REG_MEMBER_EX(_str, ffName, "ffName", nullptr, kAll);
    Invisible();
    REG_MEMBER_EX(_str, ffSubName, "ffSubName", nullptr, kAll);
    int* indices[5] = {&SubPrim, &SubIndex, &CurIndex, &GeneralIndex, &BaseIndex};
    const char* indexNames[5] = {"SubPrim", "SubIndex", "CurIndex", "GeneralIndex", "BaseIndex"};
    for (int k = 0; k < 5; k++) {
        Invisible();
        RegisterValueMember<_int>(this, "_int", *indices[k], indexNames[k], nullptr, kAll);
    }
    Invisible();
    REG_MEMBER_EX(_bool, CP.IsSurf, "CP.IsSurf", nullptr, kAll);
    // The box sizes too, so that an undo gives the shape its size back.
    const char* sizeNames[3] = {"CP.SizeX", "CP.SizeY", "CP.SizeZ"};
    float* sizes[3] = {&CP.Sizes.x, &CP.Sizes.y, &CP.Sizes.z};
    for (int k = 0; k < 3; k++) {
        Invisible();
        RegisterValueMember<_float>(this, "_float", *sizes[k], sizeNames[k], nullptr, kAll);
    }
}
