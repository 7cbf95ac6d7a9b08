// The handle meshes, loaded once, and their flat-colour drawing through the shader "raw".
#include "tools/geometry/handles/HandleMeshes.h"

#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/core/cVec4.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "tools/geometry/handles/HandleHooks.h"

comms::cMeshConatainer *sh_Cylinder = nullptr, *sh_Pyramid = nullptr, *sh_Cube = nullptr, *sh_Sphere = nullptr,
                       *sh_Octa = nullptr, *sh_Gear = nullptr, *sh_Sector = nullptr;
BaseMesh *shm_Cylinder = nullptr, *shm_Pyramid = nullptr, *shm_Cube = nullptr, *shm_Sphere = nullptr,
         *shm_Octa = nullptr, *shm_Gear = nullptr, *shm_Sector = nullptr;

namespace {

// Holds the addresses of the globals rather than their values, so the table can stay const while
// `InitPrimitives` fills the pointers in.
struct Slot {
    comms::cMeshConatainer** mesh;
    BaseMesh** render;
    const char* file;
};

// Indexed directly by type code, so the rows must keep the order of `HandleMeshType`: code 2
// (`HM_Cube`) has to find `sh_Cube` in the third row.
const Slot kSlots[HM_Count] = {
    {&sh_Cylinder, &shm_Cylinder, "ToolsPresets//Cylinder.obj"},
    {&sh_Pyramid, &shm_Pyramid, "ToolsPresets//Pyramid.obj"},
    {&sh_Cube, &shm_Cube, "ToolsPresets//Cube.obj"},
    {&sh_Sphere, &shm_Sphere, "ToolsPresets//Sphere.obj"},
    {&sh_Octa, &shm_Octa, "ToolsPresets//Octahedron.obj"},
    {&sh_Gear, &shm_Gear, "ToolsPresets//Gear.obj"},
    {&sh_Sector, &shm_Sector, "ToolsPresets//Sector.obj"},
};

} // namespace

void InitPrimitives() {
    static bool loaded = false;
    static int generation = -1;
    if (!loaded) {
        // Set before loading, so a file that fails is not tried again on later calls.
        loaded = true;
        for (const Slot& slot : kSlots) *slot.mesh = comms::cMeshIO::LoadMesh(slot.file);
    }
    // The render meshes live in the buffers of the device they were drawn with first.
    if (generation == comms::cRender::GetDeviceGeneration()) return;
    generation = comms::cRender::GetDeviceGeneration();
    for (int type = 0; type < HM_Count; type++) {
        const Slot& slot = kSlots[type];
        DeleteMeshOfGoneDevice(*slot.render);
        *slot.render = nullptr;
        // The render pointer is already null here, so a type whose file failed to load is skipped
        // by `RenderObject`.
        if (*slot.mesh == nullptr) continue;
        *slot.render = type == HM_Sphere ? CreateStaticFromRawMesh(*slot.mesh) : CreateStaticFromRawMesh2(*slot.mesh);
    }
}

comms::cMeshConatainer* HandleMesh(int type) { return type >= 0 && type < HM_Count ? *kSlots[type].mesh : nullptr; }

// The shader is selected and given its defaults before the "Color" check, so a false return for a
// missing variable still leaves it selected. After a draw the world matrix is the identity, not
// what it was before the call.
bool DrawWithRawShader(BaseMesh* mesh, const comms::cMat4& m, const comms::cVec4& rgba) {
    // Looked up once per device: a device made again hands out its own ids.
    static int shader = -1, colourVar = -1, generation = -1;
    if (generation != comms::cRender::GetDeviceGeneration()) {
        generation = comms::cRender::GetDeviceGeneration();
        shader = IRS->GetShaderID("raw", comms::cVertex::PositionNormalTextured::FormatID, nullptr);
        colourVar = shader >= 0 ? IRS->GetShaderVarID(shader, "Color") : -1;
    }
    if (shader < 0 || mesh == nullptr) return false;
    IRS->SetShader(shader);
    if (HandleHooks::SetShaderDefaults != nullptr) HandleHooks::SetShaderDefaults(shader, 1);
    if (colourVar < 0) return false;
    IRS->SetShaderVar(shader, colourVar, rgba);
    comms::cRender::SetWorldMatrix(m);
    mesh->setShader(shader);
    mesh->render();
    comms::cRender::SetWorldMatrix(comms::cMat4::Identity);
    return true;
}

// Each byte is shifted down and scaled by 1/255: 0x8fbb0000 gives red 187/255 = 0.733, green and
// blue 0, alpha 143/255 = 0.561. The top byte needs no mask because the value is unsigned.
comms::cVec4 UnpackColour(unsigned int colour) {
    const float k = 1.0f / 255.0f;
    return comms::cVec4(float((colour >> 16) & 0xff) * k, float((colour >> 8) & 0xff) * k, float(colour & 0xff) * k,
                        float(colour >> 24) * k);
}

void RenderRawMesh(BaseMesh* mesh, const comms::cMat4& m, unsigned int colour) {
    comms::cRender::SetCullMode(comms::cCullMode::Back);
    DrawWithRawShader(mesh, m, UnpackColour(colour));
    // Culling ends at None whether or not anything was drawn; `RenderObject` does the same on its
    // early return, so callers find one state either way.
    comms::cRender::SetCullMode(comms::cCullMode::None);
}

void RenderObject(const comms::cMat4& m, unsigned int colour, int type) {
    if (type < 0 || type >= HM_Count || *kSlots[type].render == nullptr) {
        comms::cRender::SetCullMode(comms::cCullMode::None);
        return;
    }
    RenderRawMesh(*kSlots[type].render, m, colour);
}
