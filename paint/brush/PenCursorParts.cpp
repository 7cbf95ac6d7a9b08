/*
 * Supplies the pieces from which GeneralPen::RenderOnPen draws the pen cursor: the shader with its
 * two textures, the angles and colours of the rim, and the depth of the profile line. The
 * functions read the pen's current settings from GeneralPen's static state at each call, and only
 * the shader ids are cached. UseShader has to run before the disc is flushed, and LimitProfiles
 * decides which flags and whether any profile reach ProfileDepth.
 */
#include "paint/brush/PenCursorParts.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "ui/tools/OptionsState.h"

#include <cmath>

namespace PenCursorParts {

namespace {

// The cast is unchecked, so CurrentShapePtr must be null or point to a BasicPenShape; callers
// handle null.
BasicPenShape* Shape() { return static_cast<BasicPenShape*>(GeneralPen::CurrentShapePtr); }

// Looked up once per device: a restarted device hands out new ids.
struct CursorShader {
    int Id = -1, Gamma = -1, Falloff = -1, White = -1;
    int Stage[2] = {-1, -1};
    int Generation = -1;
    // `screen` counts only when the ids are looked up, so one object must always be used with the
    // same value.
    void Resolve(bool screen) {
        if (Generation == comms::cRender::GetDeviceGeneration()) return;
        Generation = comms::cRender::GetDeviceGeneration();
        Id = screen ? IRS->GetScreenShader("obj_preview_pen2") : IRS->GetWorldShader("obj_preview_pen2");
        // Cleared first, so that a failed shader lookup leaves no ids from the previous device.
        Gamma = Falloff = Stage[0] = Stage[1] = -1;
        if (Id != -1) {
            Gamma = IRS->GetShaderVarID(Id, "Gamma");
            Falloff = IRS->GetShaderVarID(Id, "Falloff");
            Stage[0] = comms::cRender::GetSamplerID(Id, "s_Sampler0");
            Stage[1] = comms::cRender::GetSamplerID(Id, "s_Sampler1");
        }
        White = IRS->GetTextureID("Textures/white.dds", false);
    }
    void Bind(int texture, int stage) const {
        // An unresolved sampler is skipped, which also makes Bind do nothing when the shader is
        // absent.
        if (Stage[stage] != -1) comms::rsSetTexture(texture, Stage[stage]);
    }
};

} // namespace

bool UseShader(bool showMtl, bool screen) {
    static CursorShader world, window;
    CursorShader& shader = screen ? window : world;
    shader.Resolve(screen);
    // The shape's texture is made first: making a texture rebinds the active stage.
    const int relief = Shape() != nullptr ? Shape()->GetPreviewTextureBW() : shader.White;
    // The variables and textures go to the shader bound at the time.
    if (shader.Id != -1) {
        comms::rsSetShader(shader.Id);
        if (shader.Gamma != -1) IRS->SetShaderVar(shader.Id, shader.Gamma, GeneralPen::FocalShift + 1);
        if (shader.Falloff != -1) IRS->SetShaderVar(shader.Id, shader.Falloff, GeneralPen::Falloff * GeneralPen::Falloff);
    }
    // Stage 1 first: the device's later texture work binds on the active stage, which must
    // then be stage 0.
    shader.Bind(relief, 1);
    int material = shader.White;
    // The last enabled channel with a texture wins: with 0 and 2 both usable, channel 2 is shown.
    // White stays when none qualifies or showMtl is off.
    if (const OnePenStyle* pen = GeneralPen::CurrentPenPtr; showMtl && pen != nullptr)
        for (int c = 0; c < 3; ++c) {
            const TexturePattern* p = pen->ChannelPatterns[c];
            if (p != nullptr && pen->ChannelEnabled[c] && p->TextureID != -1) material = p->TextureID;
        }
    shader.Bind(material, 0);
    return shader.Id != -1;
}

// k = kSegments gives a full turn, so the last segment closes the rim.
float SegmentAngle(int k) { return 2 * kPi * float(k) / kSegments; }

// With PenRotation 0, RenderOnPen's t * cos - b * sin points along +b here, where the opacity arc
// begins.
float RimStart() { return 3 * kPi / 2 - GeneralPen::PenRotation; }

unsigned RimColour(float a, bool showOpacity) {
    // At ColorOpacity 0.25, segments starting beyond a quarter turn take the fixed colour.
    return showOpacity && a / (2 * kPi) > GeneralPen::ColorOpacity ? 0xFF0000FFu : AppOptionsFrameState::PenCircleColor;
}

unsigned PenAlphaColour(float theta) {
    // Both channels stay within 0 .. 255: theta 0 gives r 255 and g 127.
    const unsigned r = unsigned(255 * (0.5f + 0.5f * std::cos(theta))), g = unsigned(255 * (0.5f + 0.5f * std::sin(theta)));
    return 0x80000000u | (r << 16) | (g << 8);
}

bool LimitProfiles(bool lmb, bool& showShape, bool& simpleShape, bool& showSmooth) {
    if (GeneralPen::PenPressureType == 4 || GeneralPen::PenPressureType == 5) {
        simpleShape = true;
        showShape = showSmooth = false;
    }
    // Pressing the button drops only the full shape; the simple and smoothing profiles remain.
    if (lmb) showShape = false;
    if (!AppOptionsFrameState::ShowPenShape) showShape = simpleShape = showSmooth = false;
    return (showShape || simpleShape || showSmooth) && Shape() != nullptr;
}

float ProfileDepth(float t, float radius, bool simpleShape, bool showSmooth) {
    const BasicPenShape* shape = Shape();
    if (shape == nullptr) return 0;
    // With radius 10, DepthModulator 1 and DeepDegree 0.5 the depth is 5; a weight of 0.4 at t
    // makes it 2. A simple shape skips the weight and stays level across the disc.
    float depth = radius * (showSmooth ? GeneralPen::SmoothDegree : shape->DepthModulator * GeneralPen::DeepDegree);
    if (!simpleShape) {
        comms::cVec4 colour, channels;
        shape->GetWeight8D(t, 0, colour, channels);
        depth *= channels.x;
    }
    return depth;
}

} // namespace PenCursorParts
