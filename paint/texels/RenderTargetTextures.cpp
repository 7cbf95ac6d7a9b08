// The colour and normal textures of the render targets that keep their paint in the faces'
// surface points: making them and clearing them.
#include "framework/platform/cLog.h"
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"

namespace {

constexpr const char* kNoRenderTarget = "Unable to create render target. It is possible to lack of video-memory.";

void ClearTexture(int id) {
    if (id == -1) return;
    IRS->PushRenderTarget(id);
    IRS->ClearDevice();
    IRS->PopRenderTarget();
}

void DeleteTexture(int& id) {
    if (id != -1) IRS->DeleteTexture(id);
    id = -1;
}

} // namespace

void PolyMesh::CreateMultiRenderTargets(int start) {
    const bool missingOnly = start == -1;
    if (missingOnly) start = 0;
    for (int i = start; i < RenderTargets.NValues; ++i) {
        MRenderTarget* rt = RenderTargets[i];
        if (rt == nullptr || rt->UseExternalTexture) continue;
        if (missingOnly && rt->ColorTexture != -1) continue;
        DeleteTexture(rt->ColorTexture);
        DeleteTexture(rt->NormalTexture);
        const int normal = IRS->AddRenderTargetRGBA(rt->rtSizeX, rt->rtSizeY, true);
        const int color = IRS->AddRenderTargetRGBA(rt->rtSizeX, rt->rtSizeY, true);
        if (normal == -1 || color == -1) {
            // The target keeps no half pair and its size, so nothing sizes texels by a texture
            // that is not there.
            comms::cLog::Error("%s", kNoRenderTarget);
            if (normal != -1) IRS->DeleteTexture(normal);
            if (color != -1) IRS->DeleteTexture(color);
            continue;
        }
        ClearTexture(normal);
        ClearTexture(color);
        rt->rtSizeX = IRS->GetTextureWidth(color);
        rt->rtSizeY = IRS->GetTextureHeight(color);
        rt->NormalTexture = normal;
        rt->ColorTexture = color;
    }
}

void PolyMesh::ClearRT() {
    for (int i = 0; i < RenderTargets.NValues; ++i) {
        MRenderTarget* rt = RenderTargets[i];
        if (rt == nullptr || rt->UseExternalTexture) continue;
        ClearTexture(rt->NormalTexture);
        ClearTexture(rt->ColorTexture);
    }
}
