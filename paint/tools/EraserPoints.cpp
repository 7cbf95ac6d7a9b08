// The eraser's per-point callbacks. Each pass compares with the point's stroke-start value, so
// repeated frames of one stroke never go past the strongest pass: erasing only lowers a value
// to a share of what the stroke began with, restoring only raises the opacity.
#include "paint/tools/EraserTool.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/PenPointSteps.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;
namespace PS = PointSteps;
namespace PP = PenPointSteps;

namespace {

// The common start: false for a point outside the pen disc (rim included) or without values;
// otherwise its weight w (base, freeze, mask) and its material coordinates.
template <class Point>
bool Weigh(float scale, Point& p, float& w, PS::Coords& mc) {
    if (!PS::InDisc(p.X, p.Y) || p.Layer == nullptr || p.Start == nullptr) return false;
    const PS::Place at = PP::PlaceOf(p);
    mc = PS::MaterialCoords(at, scale);
    w = PP::BaseWeight(p.X, p.Y, p.Cache, p.Position * scale) * (1 - PP::Freeze(p));
    w *= PS::MaskFactor(at, scale);
    return true;
}

// The erase strength L scaled by the material's first texture around its reference level.
float Strength(float l, const PS::Coords& mc) {
    if (const TexturePattern* t = PS::MaterialChannel(0)) l *= 1 + (PS::Sample(t, mc).y - t->Mean.y) / 128;
    return l;
}

// The fourth byte of a packed colour: the specular of a vertex value, the opacity of a texel's.
unsigned char TopByte(unsigned word) { return (unsigned char)(word >> 24); }
unsigned WithTopByte(unsigned word, unsigned char b) { return (word & 0x00FFFFFFu) | unsigned(b) << 24; }

}  // namespace

float EraserTool::ModifyPoint(float scale, ModPointInfo& p, float b, float c) {
    float w = 0;
    PS::Coords mc;
    if (!Weigh(scale, p, w, mc)) return 0;
    if (p.Point != nullptr) p.Normal = p.Point->N;
    PP::Depend(w, p);
    const float k = std::max(0.0f, 1 - Strength((b != 0 ? c / b : 1) * w * Degree, mc));
    OneLayerPoint& v = *p.Layer;
    const OneLayerPoint& s0 = *p.Start;
    if (GeneralPen::EnableChannel[1]) v.Opacity = std::min(v.Opacity, std::max(0.0f, k * s0.Opacity));
    if (GeneralPen::EnableChannel[3])
        v.Color = WithTopByte(v.Color, std::min(TopByte(v.Color), (unsigned char)(k * TopByte(s0.Color))));
    if (GeneralPen::EnableChannel[0] && PMS.CurrLayer > 0) {
        const cVec3 target = s0.Disp * k;
        if (v.Disp.Length() > target.Length()) v.Disp = target;
    }
    return w;
}

float EraserTool::ModifyPointPL(float scale, ModPointInfoPL& p, float, float) {
    float w = 0;
    PS::Coords mc;
    if (!Weigh(scale, p, w, mc)) return 0;
    PP::Depend(w, p);
    const float k = std::max(0.0f, 1 - Strength(w * Degree, mc));
    OneLayerPoint2D& v = *p.Layer;
    const OneLayerPoint2D& s0 = *p.Start;
    if (GeneralPen::EnableChannel[1])
        v.Color = WithTopByte(v.Color, std::min(TopByte(v.Color), (unsigned char)(k * TopByte(s0.Color))));
    if (GeneralPen::EnableChannel[3]) v.Specular = std::min(v.Specular, (unsigned char)(k * s0.Specular));
    if (GeneralPen::EnableChannel[0] && std::fabs(v.Depth) > std::fabs(k * s0.Depth)) v.Depth = k * s0.Depth;
    return w;
}

float EraserTool::ModifyPointInv(float scale, ModPointInfo& p, float b, float c) {
    float w = 0;
    PS::Coords mc;
    if (!Weigh(scale, p, w, mc)) return 0;
    if (p.Point != nullptr) p.Normal = p.Point->N;
    const float g = (b != 0 ? c / b : 1) * w;
    const float t = std::min(1.0f, g * Degree + p.Start->Opacity);
    if (p.Layer->Opacity < t) p.Layer->Opacity = t;
    return g;
}

float EraserTool::ModifyPointInvPL(float scale, ModPointInfoPL& p, float, float) {
    float w = 0;
    PS::Coords mc;
    if (!Weigh(scale, p, w, mc)) return 0;
    comms::cVec4 across, along;
    if (PS::StripWeights(p.U, p.V, across, along)) w *= across.w;
    const unsigned a0 = TopByte(p.Start->Color);
    if (a0 != 0) {
        const unsigned t = std::min(255u, unsigned(a0 + Degree * w * 255));
        if (TopByte(p.Layer->Color) < t) p.Layer->Color = WithTopByte(p.Layer->Color, (unsigned char)t);
    }
    return w;
}
