// Texel smoothing: a double-buffered 3 x 3 filter over the current layer (every texel reads its
// eight neighbours from the layer and writes into its block's temporary copy), in the 3D view
// with a plane fit pulling depth towards the surface under the pen, in the UV view plainly; and
// the in-place colour blur of one face. Faces without texels go to the surface-point filter.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "framework/core/cSpinLock.h"
#include "framework/core/cVec4.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/texels/ModelPointsScope.h"

#include <algorithm>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;
using comms::cVec4;

const int _ddx[8] = {1, -1, 0, 0, 1, 1, -1, -1};
const int _ddy[8] = {0, 0, 1, -1, -1, 1, 1, -1};

namespace {

constexpr int kNormalMapLayer = 26;
// The 3D group test's margin is the group's own radius; the UV one a fixed 16 texels.
constexpr float kUVGroupMargin = 16;

// Faces share blocks: the temporary copy of a block is made once, under this lock.
comms::cSpinLock TempCopyLock;

LayerQuad* TempCopyOf(MapQuad& q) {
    comms::cSpinLockGuard g(TempCopyLock);
    return q.GetTempBackup();
}

// The texel's layer value when its block holds the current-layer data of layer L.
bool LayerValueAt(ModelPointsScope& s, MapQuadRef& ref, int x, int y, int L) {
    return s.GetQuadRef(ref, x, y, false, false, false) && ref.Quad->CurrentBlock != nullptr &&
           ref.Quad->CurrentBlock->LayerID == L;
}

// Calls use(value, block, index) for every neighbour of (x, y) that a face owns and whose block
// holds layer L; a seam copy stands for the texel that owns it. Returns their number.
template <class Use>
int ForNeighbours(ModelPointsScope& s, int x, int y, int L, Use use) {
    MapQuadRef ref;
    int n = 0;
    for (int k = 0; k < 8; ++k) {
        if (!LayerValueAt(s, ref, x + _ddx[k], y + _ddy[k], L)) continue;
        const LayersSumm& sum = ref.Quad->Summ[ref.Index];
        if (sum.Kind() == LayersSumm::kNoFace) continue;
        if (sum.Kind() == LayersSumm::kPadding) {
            const int ox = sum.SrcX(), oy = sum.SrcY();
            if (!LayerValueAt(s, ref, ox, oy, L)) continue;
        }
        ++n;
        use(ref.Quad->CurrentBlock->Points[ref.Index], *ref.Quad, ref.Index);
    }
    return n;
}

struct Channels {
    bool Depth, Color, Spec, NormalMap, Lock;
};

// One texel of the 3D view: neighbour colours weighted by their opacity (world normals on a
// normal-map layer), depth blended with the fitted plane.
void SmoothTexel3D(ModelPointsScope& s, MapQuad& q, int idx, int x, int y, int L, const cVec3& P, float G, float F,
                   const Channels& ch) {
    OneLayerPoint2D& t = TempCopyOf(q)->Points[idx];
    cVec3 csum = cVec3::Zero;
    float asum = 0, dsum = 0, ssum = 0;
    const int n = ForNeighbours(s, x, y, L, [&](const OneLayerPoint2D& v, MapQuad& nq, int ni) {
        if (ch.Depth) dsum += v.Depth;
        if (ch.Spec) ssum += v.Specular;
        if (!(ch.Color || ch.NormalMap)) return;
        cVec4 c;
        if (ch.NormalMap) {
            if (nq.WorldNrm == nullptr) return;
            const cVec3& w = nq.WorldNrm[ni].WorldNormal;
            c = cVec4(w.x, w.y, w.z, 255);
        } else {
            c = DW2V4D(v.Color);
        }
        csum += cVec3(c.x, c.y, c.z) * c.w;
        asum += c.w;
    });
    if (n == 0) return;
    q.Dirty = 1;
    if ((ch.Color || ch.NormalMap) && asum > 0) {
        const cVec3 avg = csum / asum;
        const float avgA = asum / float(n);
        cVec4 o;
        if (ch.NormalMap) {
            const cVec3 w = q.WorldNrm != nullptr ? q.WorldNrm[idx].WorldNormal : cVec3::Zero;
            o = cVec4(w.x, w.y, w.z, 255);
        } else {
            o = DW2V4D(t.Color);
        }
        cVec4 c(G * avg.x + (1 - G) * o.x, G * avg.y + (1 - G) * o.y, G * avg.z + (1 - G) * o.z, G * avgA + (1 - G) * o.w);
        if (ch.Lock) c.w = o.w;
        if (ch.NormalMap) {
            if (q.Summ[idx].Kind() == LayersSumm::kFace && q.WorldNrm != nullptr) {
                cVec3 w(c.x, c.y, c.z);
                if (w.Length() > 0) w.Normalize();
                WorldNormalsInQuad& wn = q.WorldNrm[idx];
                wn.WorldNormal = w;
                t.Color = wn.V32DW(w);
                wn.Stamp |= WorldNormalsInQuad::kChangeMark;
            }
        } else {
            c = cVec4(std::clamp(c.x, 0.f, 255.f), std::clamp(c.y, 0.f, 255.f), std::clamp(c.z, 0.f, 255.f),
                      std::clamp(c.w, 0.f, 255.f));
            t.Color = V4D2DW(c);
        }
    }
    if (ch.Depth) {
        const cVec3 d = P - _av_Center;
        const float plane = _SumV3.x * cVec3::Dot(d, _av_T) + _SumV3.y * cVec3::Dot(d, _av_B) + _SumV3.z;
        const float f2 = F * F;
        t.Depth = G * (16 * dsum / float(n) + (1 - f2) * plane) / (17 - f2) + (1 - G) * t.Depth;
    }
    if (ch.Spec) t.Specular = (unsigned char)std::clamp(int(float(t.Specular) * (1 - G) + ssum * G / float(n)), 0, 255);
}

// One texel of the UV view: plain averages, no normal-map rule, no plane.
void SmoothTexelUV(ModelPointsScope& s, MapQuad& q, int idx, int x, int y, int L, float G, const Channels& ch) {
    OneLayerPoint2D& t = TempCopyOf(q)->Points[idx];
    cVec4 csum(0, 0, 0, 0);
    float dsum = 0, ssum = 0;
    const int n = ForNeighbours(s, x, y, L, [&](const OneLayerPoint2D& v, MapQuad&, int) {
        dsum += v.Depth;
        ssum += v.Specular;
        csum += DW2V4D(v.Color);
    });
    if (n == 0) return;
    q.Dirty = 1;
    if (ch.Color) {
        const cVec4 avg = csum / float(n), o = DW2V4D(t.Color);
        cVec4 c = avg * G + o * (1 - G);
        if (ch.Lock) c.w = o.w;
        t.Color = V4D2DW(c);
    }
    if (ch.Depth) t.Depth = (1 - G) * t.Depth + G * dsum / float(n);
    if (ch.Spec) t.Specular = (unsigned char)std::clamp(int(float(t.Specular) * (1 - G) + ssum * G / float(n)), 0, 255);
}

// The distance weight A of a texel (0 on the rod or fully selected) and F, its share kept from
// the plane in the depth blend.
void TexelWeight(const ShortPoint& pt, bool uv, float Wt, float Ht, float& A, float& F) {
    const float scale = SM::M->Scale;
    F = 0;
    if (GeneralPen::SelectionMode != 0) {
        if (uv) {
            cVec3 p(float(pt.X) / Wt, float(pt.Y) / Ht, 0);
            float s = 0;
            if (PenHooks::UVToS != nullptr) {
                PenHooks::UVToS(p);
                s = GeneralPen::GetSelWeight(p.x, p.y);
            }
            A = 1 - s;
        } else {
            const float v = GeneralPen::ZCheck.CheckPoint(pt.Pos * scale);
            const cVec3 sp = GetWorldToScreenSpace(pt.Pos * scale);
            A = 1 - v * GeneralPen::GetSelWeightZ(sp.x, sp.y, sp.z);
        }
        return;
    }
    A = uv ? 1.3f * SM::GetDistToRode(cVec3(float(pt.X), float(pt.Y), 0)) / GeneralPen::PenRadius
           : 1.3f * SM::GetDistToRode(pt.Pos * scale) / SM::Radius;
    F = A;
}

void SmoothTexelFace(int face, bool uv) {
    PolyMesh& m = *SM::M;
    OneFace& f = m.Faces[face];
    ModelPointsScope* store = m.GetMPS(f.RTIdx);
    ShortPtArray* texels = f.PtArray;
    if (store == nullptr || texels->Count == 0) return;
    const int L = m.CurrLayer;
    const OneLayerInfo* layer = CurrentLayerInfo(m);
    const float k = GeneralPen::AllowSmoothVariation ? std::min(SM::Pressure, 1.0f) : 1.0f;
    const Channels ch{GeneralPen::EnableChannel[0], GeneralPen::EnableChannel[1], GeneralPen::EnableChannel[3],
                      layer != nullptr && layer->ColorOp == kNormalMapLayer, layer != nullptr && layer->LockTransparency};
    const float R = std::max(SM::Radius, SM::PrevR), scale = m.Scale;
    const float Wt = float(store->Width), Ht = float(store->Height);
    ShortPoint* points = texels->Points();
    MapQuadRef ref;
    const auto run = [&](int first, int count) {
        for (int i = first; i < first + count && i < texels->Count; ++i) {
            const ShortPoint& pt = points[i];
            float A = 0, F = 0;
            TexelWeight(pt, uv, Wt, Ht, A, F);
            if (!store->GetQuadRef(ref, pt.X, pt.Y, false, false, false)) continue;
            MapQuad& q = *ref.Quad;
            const int idx = ref.Index;
            TempCopyOf(q);
            float G = (1 - A * A) * (1 - float(q.Summ[idx].Freeze) / 65535.0f) * GeneralPen::SmoothDegree * k;
            if (!(G > 0) || q.CurrentBlock == nullptr || q.CurrentBlock->LayerID != L) continue;
            G = std::min(G, 1.0f);
            if (uv)
                SmoothTexelUV(*store, q, idx, pt.X, pt.Y, L, G, ch);
            else
                SmoothTexel3D(*store, q, idx, pt.X, pt.Y, L, pt.Pos, G, F, ch);
        }
    };
    const bool groups = texels->Index != nullptr && GeneralPen::PenPressureType != 9 && !(uv && GeneralPen::SelectionMode != 0);
    if (!groups) {
        run(0, texels->Count);
        return;
    }
    ShortRun* runs = texels->Index->Runs();
    for (int g = 0; g < texels->Index->Count; ++g) {
        const ShortRun& r = runs[g];
        const bool skip = uv ? R < SM::GetDistToRode(cVec3(float(r.BX * 16 + 8), float(r.BY * 16 + 8), 0)) - kUVGroupMargin
                             : R < SM::GetDistToRode(r.Center * scale) - r.Radius * scale;
        if (!skip) run(r.First, r.Count);
    }
}

} // namespace

void SmoothFace(int face) {
    if (face < 0 || face >= SM::M->Faces.NValues) return;
    if (SM::M->Faces[face].PtArray != nullptr)
        SmoothTexelFace(face, false);
    else
        SmoothPointFace(face, false);
}

void SmoothFaceUV(int face) {
    if (face < 0 || face >= SM::M->Faces.NValues) return;
    if (SM::M->Faces[face].PtArray != nullptr)
        SmoothTexelFace(face, true);
    else
        SmoothPointFace(face, true);
}

void SmoothFaceColorPL(int face) {
    // Called outside a stroke too (after occlusion baking): the scene mesh then.
    PolyMesh& m = SM::M != nullptr ? *SM::M : PMS;
    if (face < 0 || face >= m.Faces.NValues) return;
    OneFace& f = m.Faces[face];
    ModelPointsScope* store = m.GetMPS(f.RTIdx);
    if (f.PtArray == nullptr || f.PtArray->Count == 0 || store == nullptr) return;
    const int L = m.CurrLayer;
    ShortPoint* points = f.PtArray->Points();
    MapQuadRef ref;
    for (int i = 0; i < f.PtArray->Count; ++i) {
        if (!LayerValueAt(*store, ref, points[i].X, points[i].Y, L)) continue;
        MapQuad& q = *ref.Quad;
        const int idx = ref.Index;
        cVec4 sum(0, 0, 0, 0);
        const int n = ForNeighbours(*store, points[i].X, points[i].Y, L,
                                    [&](const OneLayerPoint2D& v, MapQuad&, int) { sum += DW2V4D(v.Color); });
        if (n == 0) continue;
        q.Dirty = 1;
        q.CurrentBlock->Points[idx].Color = V4D2DW(sum / float(n));
    }
}
