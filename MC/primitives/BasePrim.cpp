// The base of the shapes: names, list indices and the preview drawing.
#include "MC/primitives/BasePrim.h"

#include <cstring>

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

void CreatePrimList(DynArray<BasePrim*, 16>&) {}
