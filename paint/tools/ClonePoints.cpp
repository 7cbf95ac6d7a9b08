// The clone tool's per-point callbacks: each point samples the source picture at its mapped
// screen position and blends the sample into its current-layer value. They write only their own
// point and read the picture and the tool's static settings, so they are safe on the workers.
#include "paint/tools/CloneTool.h"

#include "framework/core/cVec4.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/PenPointSteps.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;
using comms::cVec4;
namespace PP = PenPointSteps;

namespace {

// The pen's weight before any channel: the disc, the freeze and the pen shape; 0 outside.
float PenWeight(float x, float y, float freeze) {
    if (!(std::sqrt(x * x + y * y) < 1)) return 0;
    return (1 - freeze) * PP::BaseWeight(x, y, nullptr, cVec3::Zero);
}

// The picture's sample for a point: texture-view position on a UV-captured picture, else the
// screen position of its scene point, mapped to its source.
PixCell SampleFor(const cVec3& texelPos, const cVec3& scenePos) {
    cVec3 s = texelPos;
    if (CloneTool::PBUFF.UVMode) {
        if (PaintPointHooks::UVSToS != nullptr) s = PaintPointHooks::UVSToS(s);
    } else {
        s = scenePos;
        WorldToScreenSpace(s);
    }
    const Vector2D src = CloneTool::GetClonePos(Vector2D{s.x, s.y});
    PixCell out;
    CloneTool::PBUFF.GetPixF(src.x, src.y, out);
    return out;
}

// `k` of the source value and the rest of the stroke-start value; the source alone at k >= 1.
float Towards(float source, float start, float k) { return k >= 1 ? source : k * source + (1 - k) * start; }

// A colour component or opacity byte kept within the byte it is packed into.
float Byte(float v) { return std::clamp(v, 0.0f, 255.0f); }

} // namespace

float CloneTool::ModifyPoint(float, ModPointInfo& p, float, float) {
    if (p.Point == nullptr || p.Layer == nullptr || p.Start == nullptr) return 0;
    const float w = PenWeight(p.X, p.Y, p.Point->Freeze);
    if (!(w > 0)) return w;
    const PixCell S = SampleFor(cVec3(p.TexU, p.TexV, 0), p.Point->Pos * PMS.Scale);
    OneLayerPoint& v = *p.Layer;
    const OneLayerPoint& v0 = *p.Start;
    if (GeneralPen::EnableChannel[0] && PMS.CurrLayer > 0) {
        const cVec3 source = p.Point->N * S.Depth;
        const cVec3 target = DepthOpacity >= 1 ? source : source * DepthOpacity + v0.Disp * (1 - DepthOpacity);
        v.Disp = v.Disp * (1 - w) + target * w;
    }
    const bool colour = GeneralPen::EnableChannel[1], specular = GeneralPen::EnableChannel[3];
    if (!colour && !specular) return w;
    cVec4 c = DW2V4D(v.Color);
    cVec4 s(S.Color[0], S.Color[1], S.Color[2], S.Specular);
    if (!specular) s.w = c.w;
    if (!colour)
        for (int i = 0; i < 3; ++i) s[i] = c[i];
    const float w2 = 1 - (1 - w) * v.Opacity;
    const cVec4 c0 = DW2V4D(v0.Color);
    for (int i = 0; i < 4; ++i) c[i] = Byte((1 - w2) * c[i] + w2 * Towards(s[i], c0[i], ColorOpacity));
    v.Opacity = (1 - w2) * v.Opacity + w2 * Towards(S.Opacity, v0.Opacity, ColorOpacity);
    v.Color = V4D2DW(c);
    return w2;
}

float CloneTool::ModifyPointPL(float, ModPointInfoPL& p, float a, float b) {
    if (p.Layer == nullptr || p.Start == nullptr) return 0;
    const float ratio = a != 0 ? b / a : 1;
    float w = PenWeight(p.X, p.Y, PP::Freeze(p)) * ratio;
    if (!(w > 0)) return w;
    const PixCell S = SampleFor(cVec3(float(p.TexX), float(p.TexY), 0), p.Position * PMS.Scale);
    OneLayerPoint2D& v = *p.Layer;
    const OneLayerPoint2D& v0 = *p.Start;
    if (GeneralPen::EnableChannel[0]) v.Depth = (1 - w) * v.Depth + w * Towards(S.Depth, v0.Depth, DepthOpacity);
    if (GeneralPen::EnableChannel[3]) {
        w *= ColorOpacity;
        float keep = 1 - w;
        if (w > 1) {
            w = 1;
            keep = 0;
        }
        const float T = Towards(S.Specular, float(v0.Specular), ColorOpacity);
        v.Specular = static_cast<unsigned char>(Byte(keep * float(v.Specular) + w * T));
    }
    if (GeneralPen::EnableChannel[1]) {
        // The source laid over the stroke-start colour, then blended into the current colour by
        // opacity.
        const float t = std::min(1.0f, ColorOpacity * ratio);
        const float alpha = t * S.Opacity;
        const cVec4 c0 = DW2V4D(v0.Color);
        float A1 = 255 - (1 - alpha) * (255 - c0.w);
        float X[3];
        for (int i = 0; i < 3; ++i) X[i] = alpha * S.Color[i] + (1 - alpha) * (c0.w / 255) * c0[i];
        if (A1 > 255) {
            A1 = 255;
            for (float& x : X) x = std::min(x, 255.0f);
        } else if (A1 / 255 > 0) {
            for (float& x : X) x = std::min(x / (A1 / 255), 255.0f);
        }
        cVec4 c = DW2V4D(v.Color);
        const float A2 = c.w * (1 - w) + w * A1;
        if (A2 > 0) {
            for (int i = 0; i < 3; ++i) c[i] = Byte((c.w * c[i] * (1 - w) + X[i] * A1 * w) / A2);
            c.w = Byte(A2);
            v.Color = V4D2DW(c);
        }
    }
    return w;
}
