// The curved picture tool's application: the strip's mapping of the pictures along the curve,
// the curve's length in radius units and the application on Enter.
#include "paint/tools/PictPen.h"
#include "paint/tools/PictTool.h"

#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"

#include <cmath>

namespace {

// The weight of the strip at (u, v) with the pen-space position where the picture is sampled.
float MapStrip(float u, float v, float& x, float& y) {
    if (!(u > 0 && u < 1 && v > 0 && v < 1)) return 0;
    // Copies mirrored in one or three axes would show the picture mirrored across the strip.
    if (SymmMul < 0) v = 1 - v;
    float d = float(PictTool::NumRepeats) * u;
    if (d >= 1) d -= std::floor(d);
    x = d - 0.5f;
    y = v - 0.5f;
    if (CurveTool::WhatToDo <= 0) return 1;
    return StripWeight(v - 0.5f, PictTool::Falloff);
}

void Fill(TexturePattern& buffer, int texture) {
    if (texture == -1) return;
    const char* name = IRS->GetTextureName(texture);
    if (name != nullptr && name[0] != 0) buffer.LoadTexture(name, false);
}

} // namespace

float PictTool::Modify(ModPointInfo& point, float u, float v) { return MapStrip(u, v, point.X, point.Y); }

float PictTool::ModifyPL(ModPointInfoPL& point, float u, float v) { return MapStrip(u, v, point.X, point.Y); }

float PictTool::CurveLength() const {
    if (!(ActualSizeX > 0 && ActualSizeY > 0) || !HasSpline()) return 0;
    const int n = 30 * Points.Count();
    float length = 0;
    comms::cVec3 previous = PositionAt(0);
    for (int i = 1; i < n; ++i) {
        const float t = float(i) / float(n - 1);
        const comms::cVec3 p = PositionAt(t);
        const float r = AttribAt(t)[3];
        if (r > 0) length += (p - previous).Length() / r;
        previous = p;
    }
    return length;
}

bool PictTool::OnKey(char key) { return key == 13 ? ApplyPicture() : OnKeyNV(key); }

bool PictTool::ApplyPicture() {
    PictPen pen;
    ColorBuffer.clear();
    DepthBuffer.clear();
    SpecularBuffer.clear();
    Fill(DepthBuffer, DepthTexture);
    Fill(ColorBuffer, ColorTexture);
    Fill(SpecularBuffer, SpecularTexture);
    pen.Color = &ColorBuffer;
    pen.Depth = &DepthBuffer;
    pen.Specular = &SpecularBuffer;
    pen.Falloff = Falloff;
    pen.Extrusion = PExtrusion;
    PenShapeFrameState* previous = GeneralPen::CurrentShapePtr;
    GeneralPen::CurrentShapePtr = &pen;

    const float length = CurveLength();
    const bool spacing = UseSpacing;
    const float depth = CurveDepthModulator, radius = CurveRadiusModulator;
    UseSpacing = false;
    CurveDepthModulator = GeneralPen::DeepDegree * 2 * depth;
    // The strip as wide as the picture's proportions ask along a curve of that length; no width
    // before a picture size is known.
    CurveRadiusModulator = ActualSizeX > 0 ? float(ActualSizeY) * length / float(ActualSizeX) * 0.5f * radius : 0;
    OnKeyNV(13);

    UseSpacing = spacing;
    CurveRadiusModulator = radius;
    CurveDepthModulator = depth;
    ColorBuffer.clear();
    DepthBuffer.clear();
    SpecularBuffer.clear();
    GeneralPen::CurrentShapePtr = previous;
    return true;
}
