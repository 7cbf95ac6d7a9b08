/*
 * Helpers that work through the shared render system and its hooks: one projects and draws a
 * point, one loads a shader's colour, one polls a key.
 */
#include "MC/render/DebugDrawing.h"

#include "MC/render/VolumeRenderHooks.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec4.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RenderSystemHooks.h"

void DrawPt3D(comms::cVec3 p, unsigned color) {
    const auto project = RenderSystemHooks::s_Hooks.WorldToScreenSpace;
    float x = 0, y = 0;
    if (project == nullptr || !project(p, &x, &y)) return;
    // Starting one pixel up and left centres the 3 x 3 square on the projected point.
    rsRect(Rct{x - 1, y - 1, 3, 3}, 0, color);
    rsFlush(true, true, true, true);
}

void setShColor(int shader, unsigned color) {
    const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) / 255.0f; };
    // A variable is set on the current shader.
    IRS->SetShader(shader);
    // The packed order is alpha first, the vector's is red first: 0x80FF4000 becomes about (1,
    // 0.25, 0, 0.5).
    IRS->SetShaderVar(shader, IRS->GetShaderVarID(shader, "Color"),
                      comms::cVec4(channel(16), channel(8), channel(0), channel(24)));
    if (VolumeRenderHooks::SetShaderDefaults != nullptr) VolumeRenderHooks::SetShaderDefaults(shader, 1.69f);
}

bool TC_end() { return _KEY(27); }
