// The change-colour tool's per-point callbacks: the colour of a point moves from its
// stroke-start colour towards the operation's target, and never ends further from the target
// than the colour it already has, so a stroke going back and forth does not overshoot.
#include "paint/tools/ChangeColorTool.h"

#include "framework/core/cVec4.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/TexelRecords.h"
#include "paint/tools/PenPointSteps.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>

using comms::cVec4;
namespace PS = PointSteps;
namespace PP = PenPointSteps;

namespace {

struct Weights {
    cVec4 W1 = cVec4(1, 1, 1, 1);
    cVec4 W2 = cVec4(1, 1, 0, 0);
    float W = 0;
    PS::Coords Material;
};

// Steps 1 to 6: disc, facing, shape weights, base weight, mask, dependence. False: no change.
template <class Point>
bool Weigh(float scale, Point& p, const comms::cVec3& normal, Weights& w) {
    if (!PS::InDisc(p.X, p.Y) || p.Layer == nullptr || p.Start == nullptr) return false;
    if (SurfaceModificatorState::UseViewDir && comms::cVec3::Dot(normal, SurfaceModificatorState::ViewDir) > 0)
        return false;
    const PS::Place at = PP::PlaceOf(p);
    if (GeneralPen::CurrentPen != 0) w.Material = PS::MaterialCoords(at, scale);
    if (const auto* shape = static_cast<const BasicPenShape*>(GeneralPen::CurrentShapePtr)) {
        shape->GetWeight8D(p.X, p.Y, w.W1, w.W2);
        w.W2 *= 1 - PP::Freeze(p);
    }
    w.W = PP::BaseWeight(p.X, p.Y, p.Cache, p.Position * scale) * PS::MaskFactor(at, scale);
    PP::Depend(w.W, p);
    return true;
}

// Steps 7 to 9: the target T of the operation and the opacity o of the pass.
cVec4 Target(const cVec4& start, const Weights& w, float& o, ColorShader& context) {
    cVec4 t = start;
    const int op = GeneralPen::ColorOpType;
    if (op >= 0 && op < GeneralPen::Shaders.NValues && GeneralPen::Shaders[op] != nullptr)
        GeneralPen::Shaders[op]->Modify(t, GeneralPen::OpSign, &context);
    o = std::min(1.0f, w.W1.w * w.W * GeneralPen::ColorOpacity);
    if (const TexturePattern* colour = PS::MaterialChannel(1)) {
        const cVec4 s = PS::Sample(colour, w.Material);
        for (int k = 0; k < 3; ++k) t[k] *= s.y / 256;
        o *= s.w / 256;
    }
    if (const TexturePattern* third = PS::MaterialChannel(2)) o *= PS::Sample(third, w.Material).y / 256;
    return t;
}

// Steps 11 and 12: the blend of start and target over the current opacity q, kept at the
// current colour when that is already closer; the fourth byte comes from the start colour.
unsigned Blend(const cVec4& c, const cVec4& k, const cVec4& t, float o, float q, unsigned startWord, unsigned current) {
    const float a = (1 - o) * q;
    const float f = o + a;
    if (!(f > 0)) return current;
    cVec4 n = c;
    for (int i = 0; i < 3; ++i) n[i] = (a * c[i] + o * t[i]) / f;
    if (PS::ColourDistance(n, t) > PS::ColourDistance(k, t)) n = k;
    return (PS::Pack(n) & 0x00FFFFFFu) | (startWord & 0xFF000000u);
}

}  // namespace

float ChangeColorTool::ModifyPoint(float scale, ModPointInfo& p, float, float) {
    if (p.Point == nullptr) return 0;
    Weights w;
    if (!Weigh(scale, p, p.Point->N, w)) return 0;
    p.Normal = p.Point->N;
    const cVec4 c = DW2V4D(p.Start->Color), k = DW2V4D(p.Layer->Color);
    ColorShader context;
    context.VertexPoint = &p;
    float o = 0;
    const cVec4 t = Target(c, w, o, context);
    if (PMS.CurrLayer >= 1) p.Layer->Opacity *= 1 - w.W2.z;
    p.Layer->Color = Blend(c, k, t, o, p.Layer->Opacity, p.Start->Color, p.Layer->Color);
    return w.W;
}

float ChangeColorTool::ModifyPointPL(float scale, ModPointInfoPL& p, float, float) {
    Weights w;
    if (!Weigh(scale, p, p.Normal, w)) return 0;
    const cVec4 c = DW2V4D(p.Start->Color), k = DW2V4D(p.Layer->Color);
    ColorShader context;
    context.TexelPoint = &p;
    float o = 0;
    const cVec4 t = Target(c, w, o, context);
    const float q = float(p.Layer->Color >> 24) / 255;
    p.Layer->Color = Blend(c, k, t, o, q, p.Start->Color, p.Layer->Color);
    return w.W;
}
