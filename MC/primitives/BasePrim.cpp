// The base of the shapes: names, list indices and the preview drawing.
#include "MC/primitives/BasePrim.h"

#include <cstring>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "MC/primitives/CubPrim.h"
#include "MC/primitives/CylinderPrims.h"
#include "MC/primitives/SpherePrim.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "tools/geometry/handles/HandleMeshes.h"
#include "ui/tools/PenFrameState.h"

void BasePrim::GetName(comms::cStr& out) {
    out = "prm_";
    const char* name = GetClassName();
    out.Append(name, 0, int(std::strlen(name)));
}

void BasePrim::CopyInfoTo(BasePrim* other) {
    if (other == nullptr) return;
    other->GeneralIndex = GeneralIndex;
    other->BaseIndex = BaseIndex;
    other->SubIndex = SubIndex;
    other->CurIndex = CurIndex;
}

void BasePrim::RenderMeshPreview(StaticMesh* mesh, const comms::cMat4& world) {
    rsEnableZ(true);
    comms::cRender::SetCullMode(comms::cCullMode::None);
    // The pen colour keeps blue first; a faint pass, then the preview's own alpha.
    const comms::cVec4 pen = PenFrameState::Color;
    for (float alpha : {0.01f, 0.7f})
        if (!DrawWithRawShader(mesh, world, comms::cVec4(pen.z, pen.y, pen.x, alpha))) break;
    comms::cRender::SetCullMode(comms::cCullMode::None);
}

namespace {

// Registers class T (through a temporary object), then appends a new object of it.
template <class T>
void AddShape(DynArray<BasePrim*, 16>& list) {
    T* prototype = new T;
    reg_class(prototype, nullptr);
    delete prototype;
    list.Add(new T);
}

} // namespace

void CreatePrimList(DynArray<BasePrim*, 16>& list) {
    AddShape<SpherePrim>(list);
    AddShape<CubPrim>(list);
    AddShape<EllipsePrim>(list);
    AddShape<CylinderPrim>(list);
    AddShape<ConePrim>(list);
    AddShape<CapsulePrim>(list);
    AddShape<TubePrim>(list);
    AddShape<NGonPrim>(list);
    AddShape<GearPrim>(list);
    for (int k = 0; k < list.NValues; k++) {
        list[k]->GeneralIndex = list[k]->BaseIndex = list[k]->CurIndex = k;
        list[k]->SubIndex = 0;
    }
}
