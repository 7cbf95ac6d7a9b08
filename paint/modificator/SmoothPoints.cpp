// Surface-point smoothing: the face's points serve as scratch, first receiving the current
// layer's values and then the smoothed ones; the layer values themselves are only read here, so
// every worker averages the same state whatever the order of the faces.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "framework/core/cVec4.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/UVReference.h"

#include <algorithm>

using SM = SurfaceModificator;
using comms::cVec2;
using comms::cVec3;
using comms::cVec4;

bool mp_clr = false, mp_spec = false, mp_ch = false;

namespace {

// The neighbourhood the average of a point is taken over, in grid steps.
constexpr int kAverageRadius = 2;

// The distance weight g of a point: 0 on the rod, or 1 - its selection weight.
float PointWeight(const cVec3& P, const cVec2& uv, bool uvView, float Wt, float Ht) {
    const float scale = SM::M->Scale;
    if (GeneralPen::SelectionMode != 0) {
        if (uvView) {
            cVec3 s(uv.x, uv.y, 0);
            if (PenHooks::UVToS == nullptr) return 1;
            PenHooks::UVToS(s);
            return 1 - GeneralPen::GetSelWeight(s.x, s.y);
        }
        const float v = GeneralPen::ZCheck.CheckPoint(P * scale);
        const cVec3 s = GetWorldToScreenSpace(P * scale);
        return 1 - v * GeneralPen::GetSelWeightZ(s.x, s.y, s.z);
    }
    if (uvView) return 1.3f * SM::GetDistToRode(cVec3(uv.x * Wt, uv.y * Ht, 0)) / GeneralPen::PenRadius;
    return 1.3f * SM::GetDistToRode(P * scale) / SM::Radius;
}

} // namespace

void SmoothPointFace(int face, bool uvView) {
    PolyMesh& m = *SM::M;
    OneFace& f = m.Faces[face];
    OneFaceLayer* cur = m.GetCurrentLayer(face, true);
    if (cur == nullptr || cur->Points == nullptr || f.Points == nullptr) return;
    const float k = uvView || !GeneralPen::AllowSmoothVariation ? 1.0f : std::min(SM::Pressure, 1.0f);
    FaceCornerMap map{};
    float Wt = 0, Ht = 0;
    if (uvView) {
        if (!map.Read(m, face, 1, 1)) return;
        ConvToRefUV(map.C0);
        if (f.RTIdx >= 0 && f.RTIdx < m.RenderTargets.NValues && m.RenderTargets[f.RTIdx] != nullptr) {
            Wt = float(m.RenderTargets[f.RTIdx]->rtSizeX);
            Ht = float(m.RenderTargets[f.RTIdx]->rtSizeY);
        }
    }
    const int W = f.TexW, H = f.TexH;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            SurfPoint3D& sp = f.Points[x + y * W];
            const OneLayerPoint& lp = cur->Points[x + y * W];
            const cVec3 P = sp.Pos;
            sp.Pos = lp.Disp;
            sp.N.x = lp.Opacity;
            sp.Color = lp.Color;
            const float g = PointWeight(P, uvView ? map.At(x, y, W, H) : cVec2(0, 0), uvView, Wt, Ht);
            float h = (1 - sp.Freeze) * (1 - g * g) * GeneralPen::SmoothDegree * k;
            if (!(h > 0)) continue;
            cVec4 colour(0, 0, 0, 0);
            float opacity = 0;
            const cVec3 avg = m.GetAveragePNC(unsigned(face), x, y, kAverageRadius, nullptr, mp_ch ? &colour : nullptr, opacity, false);
            h = std::min(h, 1.0f);
            if (GeneralPen::EnableChannel[0]) sp.Pos = lp.Disp + (avg - lp.Disp) * h;
            if (mp_ch) {
                const cVec4 old = DW2V4D(lp.Color);
                cVec4 c = colour * h + old * (1 - h);
                if (!mp_clr) c = cVec4(old.x, old.y, old.z, c.w);
                if (!mp_spec) c.w = old.w;
                sp.Color = V4D2DW(c);
                sp.N.x = h * opacity + (1 - h) * lp.Opacity;
            }
        }
}
