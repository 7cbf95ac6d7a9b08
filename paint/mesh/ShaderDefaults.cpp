/*
 * Gives a shader the pen colour, light, shadow and custom texture inputs it declares, looking each
 * one up by name and skipping those it lacks. Custom textures are loaded on first demand and
 * cached in `UserSamplerTes`, which later calls for other shaders reuse. The viewer must be
 * current before the call, because the light direction is derived from its axes.
 */
#include "paint/mesh/ShaderDefaults.h"

#include "MC/render/RenderGlobals.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/CompatFiles.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenFrameState.h"

#include <cstdio>

namespace {

bool Readable(const char* file) {
    FILE* f = OpenFILE(file, "rb");
    if (f == nullptr) return false;
    CloseFILE(f);
    return true;
}

} // namespace

void SetShaderDefaults(int shader, float lightScale) {
    if (shader == -1) return;
    auto set = [shader](const char* name, const auto& value) {
        const int id = IRS->GetShaderVarID(shader, name);
        if (id != -1) IRS->SetShaderVar(shader, id, value);
    };
    set("CurrColor", PenFrameState::Color);
    set("LightColor", VolumeObject::LightColor);
    set("ShadowTM", ShdTransform);
    const comms::cVec3& l = GlobalLightList[0];
    comms::cVec3 world = l;
    // The light is stored relative to the viewer's right, up and forward axes, so it turns with
    // the camera; without a viewer it is used as it stands.
    if (const comms::cViewer* viewer = GetViewer()) world = viewer->Right * l.x + viewer->Up * l.y + viewer->Forward * l.z;
    set("LDir", world * -lightScale);
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof(name), "CustomSampler%d", i + 1);
        const int sampler = comms::cRender::GetSamplerID(shader, name);
        if (sampler == -1) continue;
        // -1 means not tried yet. A failed load stores -2, so the file is not looked for again on
        // each call.
        if (UserSamplerTes[i] == -1) {
            char file[64];
            std::snprintf(file, sizeof(file), "Shaders/CustomSampler%d.dds", i + 1);
            const int texture = Readable(file) ? IRS->GetTextureID(file, false) : -1;
            UserSamplerTes[i] = texture != -1 ? texture : -2;
        }
        if (UserSamplerTes[i] >= 0) IRS->SetTexture(sampler, UserSamplerTes[i]);
    }
    const int shadow = comms::cRender::GetSamplerID(shader, "s_ShadowSampler");
    if (shadow != -1) IRS->SetTexture(shadow, ShadowTextureID);
}
