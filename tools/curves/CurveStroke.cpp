// The direct strokes along the curve: every surface point or texel near the curve is mapped
// into curve coordinates and handed once to the mode's point callback, on the model or in the
// UV layout of the texture view.
#include "tools/curves/CurveStrokeSetup.h"

#include "framework/core/cMath.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/StrokePass.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/modificator/UVReference.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using comms::cVec2;
using comms::cVec3;

namespace {

using SM = SurfaceModificator;

// Where a stroke point lies relative to the curve.
struct Mapped {
    // Goes into the mapping as the point itself and is rewritten there: the code below reads it as
    // the offset from the curve, by its length and by subtracting it from the point.
    cVec3 P;
    cVec2 A, B;
    cVec3 N;
    float d = 1, t = 0, h = 0, depth = 0;
};

// The pass state of one direct application.
struct Pass {
    CurveTool& Tool;
    CurveStrokeCallbacks Cb;
    // Factor from mesh units to the units of the curve mapping. Positions are multiplied by it
    // before Map, and radii are divided by it again for the callbacks; it is 1 in the UV layout.
    float K = 1;
    float AS = 1;
    // The pen's depth degree as it was when the pass began. SetDepth overwrites the global for
    // each point, so the base value has to be kept here and put back at the end.
    float Deep = 1;
    bool UV = false;

    Mapped Map(const cVec3& p) const {
        Mapped m;
        m.P = p;
        const cVec2 hd = Tool.TransformPointBySpline(m.P, m.A, m.B, m.N, m.d, m.t, m.h);
        // The returned radius replaces whatever the call left in h, so from here on h is the local
        // radius.
        m.h = hd.x;
        m.depth = hd.y;
        return m;
    }
    // The pen depth of a point w = 1 - d^2/2 of the way into the stroke.
    void SetDepth(const Mapped& m, float w) const { GeneralPen::DeepDegree = m.depth * w * Deep / m.h; }
};

// Gives 1 at d = 0, 0.5 at d = 1 and 0 near d = 1.41, then turns negative, which is why callers
// test for a weight above zero.
float Weight(const Mapped& m) { return 1 - m.d * m.d / 2; }

// The first four texture corners of a face, in texels of the reference tile.
int FaceUVCorners(int face, float W, float H, cVec2 out[4]) {
    int n = 0;
    hash_context ctx;
    PMS.FaceVerts.start_scan(unsigned(face), ctx);
    while (const unsigned* c = PMS.FaceVerts.next(ctx)) {
        if (n == 4) break;
        // A corner without a valid UV vertex is skipped, so the count can fall short of four;
        // GridFace then leaves the whole face alone.
        if (*c >= unsigned(PMS.UVVerts.NValues)) continue;
        cVec2 uv(PMS.UVVerts[int(*c)].u, PMS.UVVerts[int(*c)].v);
        ConvToRefUV(uv);
        out[n++] = cVec2(uv.x * W, uv.y * H);
    }
    return n;
}

// Strokes a face that stores its own TexW by TexH grid of points: each grid point is placed,
// mapped to the curve, weighed, and passed to the vertex callback with its layer value and its
// value from the face history.
void GridFace(const Pass& s, int f, int /*index*/, float W, float H) {
    OneFace& face = PMS.Faces[f];
    OneFaceLayer* layer = PMS.GetCurrentLayer(f, true);
    OneLayerPoint* start = PMS.GetFaceHistory(unsigned(f), nullptr);
    if (layer == nullptr || layer->Points == nullptr || start == nullptr) return;
    cVec2 c[4];
    if (s.UV && FaceUVCorners(f, W, H, c) < 4) return;
    ModPointInfo rec;
    rec.Face = f;
    rec.Tag = 0;
    for (int y = 0; y < face.TexH; ++y)
        for (int x = 0; x < face.TexW; ++x) {
            const int i = x + y * face.TexW;
            cVec3 at;
            if (s.UV) {
                // Samples sit at cell centres: with TexW = 4, column 1 gives a = 0.375.
                const float a = (float(x) + 0.5f) / float(face.TexW), b = (float(y) + 0.5f) / float(face.TexH);
                // Bilinear blend of the corners: a runs from corner 0 to 1, b from corner 0 to 3,
                // and a = b = 1 lands on corner 2.
                const cVec2 q = c[0] + (c[1] - c[0]) * a + (c[3] - c[0]) * b + (c[2] - c[1] - c[3] + c[0]) * (a * b);
                at = cVec3(q.x, q.y, 0);
            } else {
                at = face.Points[i].Pos * s.K;
            }
            const Mapped m = s.Map(at);
            const float w = Weight(m);
            // Written as negated comparisons so that a NaN is rejected too. The radius must be
            // above zero because SetDepth divides by it.
            if (!(w > 0) || !(m.h > 0)) continue;
            rec.Column = x;
            rec.Row = y;
            rec.Point = &face.Points[i];
            rec.Layer = layer->Points + i;
            rec.Start = start + i;
            rec.X = m.B.x;
            rec.Y = m.B.y;
            rec.U = m.A.x / s.AS;
            rec.V = m.A.y;
            rec.Normal = m.N;
            rec.Position = face.Points[i].Pos;
            // The plane globals and the pen depth are set anew for each point, before Modify and
            // the callback run, because the plane callbacks read them instead of taking them as
            // arguments.
            Curve_PN = m.N;
            s.SetDepth(m, w);
            // Taking the offset away from the point gives the place on the curve; dividing by K
            // returns it to mesh units.
            Curve_PPos = (at - m.P) / s.K;
            // The across coordinate is moved from -1..1 to 0..1, so A.y = -0.5 becomes 0.25.
            const float mod = s.Tool.Modify(rec, m.t, (m.A.y + 1) / 2);
            SM::ViewDir = -m.N;
            if (s.UV) {
                // In the UV layout the extra weight scales the last radius argument and the record
                // keeps weight 1; on the model the record carries the weight and both radii stay
                // equal.
                rec.Weight = 1;
                if (mod > 0) s.Cb.Vertex(s.K, rec, m.h / s.K, m.h / s.K * mod);
            } else {
                rec.Weight = mod;
                if (mod > 0) s.Cb.Vertex(s.K, rec, m.h / s.K, m.h / s.K);
            }
        }
}

// Strokes a face whose surface points are listed as texels. Whole runs are culled by their centre
// first, then each remaining texel is resolved to its map quad, mapped to the curve and given to
// the texel callback.
void TexelFace(const Pass& s, int f) {
    OneFace& face = PMS.Faces[f];
    ModelPointsScope* store = PMS.GetMPS(face.RTIdx);
    ShortPtArray* texels = face.PtArray;
    if (store == nullptr || texels == nullptr || s.Cb.Texel == nullptr) return;
    ModPointInfoPL templ{};
    templ.Weight = 1;
    templ.Face = f;
    templ.LayerInfo = PMS.GetLayer(PMS.CurrLayer);
    templ.Scope = store;
    ShortPoint* points = texels->Points();
    // Without an index the list is treated as one run from 0 to Count, and no culling is done.
    const int groups = texels->Index != nullptr ? texels->Index->Count : 1;
    for (int g = 0; g < groups; ++g) {
        int first = 0, count = texels->Count;
        if (texels->Index != nullptr) {
            const ShortRun& run = texels->Index->Runs()[g];
            first = run.First;
            count = run.Count;
            cVec3 centre = run.Center * s.K;
            if (s.UV) {
                // Runs are addressed in blocks of 16 texels, and 8 more gives the middle: BX = 3
                // has its centre at 56.
                int cx = 16 * run.BX + 8, cy = 16 * run.BY + 8;
                ConvToRefUVS(cx, cy);
                centre = cVec3(float(cx), float(cy), 0);
            }
            const Mapped m = s.Map(centre);
            if (s.UV) {
                // Half the diagonal of a 16-texel block is about 11.3, so a margin of 12 keeps any
                // block that the local radius can reach.
                if (m.P.Length() > 12 + m.h) continue;
            } else if (!(Weight(m) > 0) || m.h == 0 || std::fabs(m.B.x) > s.K * run.Radius / m.h + 1 ||
                       std::fabs(m.B.y) > s.K * run.Radius / m.h + 1) {
                // On the model the limit is the stroke's edge at 1 plus the run's radius measured
                // in local radii: with K = 1, Radius = 2 and h = 4, a centre passes up to 1.5 on
                // either axis. The zero test on h comes before the divisions.
                continue;
            }
        }
        MapQuadRef ref(PMS.CurrLayer);
        // The run is clipped to the list: First = -2 with Count = 5 visits only texels 0 to 2.
        for (int i = std::max(first, 0); i < std::min(first + count, texels->Count); ++i) {
            const ShortPoint& pt = points[i];
            if (!store->GetQuadRef(ref, pt.X, pt.Y, true, false, true)) continue;
            MapQuad& q = *ref.Quad;
            // Without a layer block or a stroke backup there is nothing for rec.Layer or rec.Start
            // to point at, so the texel is skipped.
            if (ref.LayerBlock == nullptr || q.StrokeBackup == nullptr) continue;
            ModPointInfoPL rec = templ;
            rec.Texel = &q.Summ[ref.Index];
            rec.Layer = &ref.LayerBlock->Points[ref.Index];
            rec.Start = &q.StrokeBackup->Points[ref.Index];
            rec.Position = pt.Pos;
            rec.Normal = pt.N;
            rec.TexX = pt.X;
            rec.TexY = pt.Y;
            cVec3 at = pt.Pos * s.K;
            if (s.UV) {
                int x = pt.X, y = pt.Y;
                ConvToRefUVS(x, y);
                at = cVec3(float(x), float(y), 0);
            }
            const Mapped m = s.Map(at);
            rec.X = m.B.x;
            rec.Y = m.B.y;
            rec.U = m.A.x / s.AS;
            rec.V = m.A.y;
            const float w = Weight(m);
            // Marking comes before the weight test, so a quad is marked dirty even when its texels
            // turn out to lie outside the stroke. Only culled runs and unresolved texels leave no
            // mark.
            q.Dirty = 1;
            store->DirtySet.add_once(bi_DWORD{unsigned(ref.QX), unsigned(ref.QY)}, 1u);
            if (!(w > 0) || !(m.h > 0)) continue;
            s.SetDepth(m, w);
            const float mod = s.Tool.ModifyPL(rec, m.t, (m.A.y + 1) / 2);
            SM::ViewDir = -m.N;
            if (s.UV) {
                if (mod > 0) s.Cb.Texel(s.K, rec, m.h / s.K, m.h / s.K * mod);
            } else {
                rec.Weight = mod;
                if (mod > 0) s.Cb.Texel(s.K, rec, m.h / s.K, m.h / s.K);
            }
        }
    }
}

// The size of the texture shown in the UV view.
void ViewTextureSize(float& W, float& H) {
    const int rt = PaintMeshHooks::CurViewRT != nullptr ? *PaintMeshHooks::CurViewRT : 0;
    // The size stays 1 by 1 when the view has no valid render target, so UV coordinates are then
    // used unscaled.
    W = H = 1;
    if (rt >= 0 && rt < PMS.RenderTargets.NValues && PMS.RenderTargets[rt] != nullptr) {
        W = float(std::max(1, PMS.RenderTargets[rt]->rtSizeX));
        H = float(std::max(1, PMS.RenderTargets[rt]->rtSizeY));
    }
}

// The passes over the picked faces shared by the model and the UV layout.
void RunFaces(CurveTool& tool, const CurveStrokeCallbacks& cb, bool uv) {
    Pass s{tool, cb};
    s.K = PMS.Scale;
    s.UV = uv;
    float W = 1, H = 1;
    if (uv) ViewTextureSize(W, H);
    // A curve in the UV layout is already in texels, so the mesh scale must not be applied.
    if (uv) s.K = 1;
    for (int i = 0; i < SM::InsideVerts.NValues; ++i) PMS.Verts[SM::InsideVerts[i]].Touched = true;
    const float aspect = GeneralPen::CurrentStrip > 0 && GeneralPen::CurrentStripPtr != nullptr
                             ? GeneralPen::CurrentStripPtr->GetAspect()
                             : 1.0f;
    s.AS = aspect * CurveTool::CurveRadiusModulator;
    const float opacity = GeneralPen::ColorOpacity;
    s.Deep = GeneralPen::DeepDegree;
    // UseViewDir and ColorOpacity are global settings borrowed for the pass; both old values are
    // kept and restored after the face loop. An early return added in between would leave them
    // changed.
    const bool viewDir = SM::UseViewDir;
    SM::UseViewDir = CurveTool::IgnoreBackFaces;
    GeneralPen::ColorOpacity = opacity * CurveTool::CurveOpacityModulator;
    // Every existing texel store is switched to the current layer before the loop, since TexelFace
    // resolves its quads through these stores.
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i)
        if (ModelPointsScope* store = PMS.GetMPS(i)) store->SetCurrentLayer(PMS.CurrLayer);
    const int faces = SM::NearFaces.NValues;
    for (int i = 0; i < faces; ++i) {
        const int f = SM::NearFaces[i];
        if (f < 0 || f >= PMS.Faces.NValues) continue;
        float x = 0, y = 0, z = 0, r = 0;
        cVec3 centre;
        float reach = 0;
        if (uv) {
            PMS.GetFaceBoundSphereUV(f, x, y, z, r);
            cVec2 c(x, y);
            ConvToRefUV(c);
            centre = cVec3(c.x * W, c.y * H, 0);
            reach = W * r;
        } else {
            PMS.GetFaceBoundSphere(f, x, y, z, r);
            centre = cVec3(x, y, z) * s.K;
            reach = s.K * r;
        }
        const Mapped m = s.Map(centre);
        // A coarse test on the bounding sphere with a 1.3 margin: reach 2 and local radius 4
        // accept a centre whose offset is shorter than 7.8.
        if (std::fabs(m.d) < 2 && (reach + m.h) * 1.3f > m.P.Length()) {
            // The undo copy has to be taken before the callbacks change the face.
            PMS.DropFaceToUndo(unsigned(f));
            if (PMS.Faces[f].Points != nullptr)
                GridFace(s, f, i, W, H);
            else
                TexelFace(s, f);
        }
        // Progress is shown once in 1024 faces, first at i = 1023.
        if ((i & 1023) == 1023) BasicTool::ShowProgress(i, faces, TextManager::GetText("CURVE_PROGRESS"));
    }
    GeneralPen::ColorOpacity = opacity;
    SM::UseViewDir = viewDir;
    for (int i = 0; i < SM::NearVerts.NValues; ++i) PMS.InvalidatePosVertex(unsigned(SM::NearVerts[i].Vertex));
    for (int i = 0; i < faces; ++i) PMS.CalcFaceAttributesWithLayers(SM::NearFaces[i]);
    // Normals are rebuilt in a second loop, after the attributes of all near faces have been
    // recalculated.
    for (int i = 0; i < faces; ++i) {
        PMS.CreateFaceNormals(SM::NearFaces[i], false);
        PMS.AddDirtyFace(unsigned(SM::NearFaces[i]));
    }
    SM::M = &PMS;
    FinishPassVertices(true);
    // The depth degree goes back last, after the vertices are finished; until here it still holds
    // the value of the last stroked point.
    GeneralPen::DeepDegree = s.Deep;
}

} // namespace

void CurveTool::ApplySplineToSurface() {
    // Set before the branch because both layouts need them and ApplySplineToSurfaceUV does not set
    // them itself. A modulator of -0.5 gives a scale of 0.5 and a flipped side.
    RadiusScale = std::fabs(CurveRadiusModulator);
    FlipFactor = (CurveRadiusModulator < 0 ? -1.0f : 1.0f) * GetFlipSign();
    if (!OnModel) {
        ApplySplineToSurfaceUV();
        return;
    }
    const CurveStrokeCallbacks cb = ChooseStrokeCallbacks();
    // A curve without a spline (too few points, coincident points, zero radii) has nowhere to
    // lay a stroke.
    if (!HasSpline() || cb.Vertex == nullptr) {
        EndStrokeCallbacks();
        return;
    }
    if (UseSpacing) {
        ApplySpacedSplineToSurface();
        return;
    }
    // The box starts inside out, so the first point sets all its limits.
    AABoundBox box{cVec3(FLT_MAX, FLT_MAX, FLT_MAX), cVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX)};
    for (int i = 0; i < Points.Count(); ++i) {
        const float e = 2 * Radii[i] * std::fabs(CurveRadiusModulator);
        for (int k = 0; k < 3; ++k) {
            box.Min[k] = std::min(box.Min[k], Points[i][k] - e);
            box.Max[k] = std::max(box.Max[k], Points[i][k] + e);
        }
    }
    // The pick must come before RunFaces, which walks the near faces and vertices held by
    // SurfaceModificator.
    SurfaceModificator::CreateVolumePick(box);
    RunFaces(*this, cb, false);
    EndStrokeCallbacks();
}

// Does the same as the model stroke, but gathers faces through a screen rectangle around the
// curve's points, which is why it cannot run without the UVSToS conversion.
void CurveTool::ApplySplineToSurfaceUV() {
    const CurveStrokeCallbacks cb = ChooseStrokeCallbacks();
    if (!HasSpline() || cb.Vertex == nullptr || PaintPointHooks::UVSToS == nullptr) {
        EndStrokeCallbacks();
        return;
    }
    if (UseSpacing) {
        ApplySpacedSplineToSurface();
        return;
    }
    Rct rect{0, 0, 0, 0};
    bool first = true;
    cVec2 mean(0, 0);
    for (int i = 0; i < Points.Count(); ++i) {
        const float e = 2 * Radii[i] * std::fabs(CurveRadiusModulator);
        const cVec3 a = PaintPointHooks::UVSToS(cVec3(Points[i].x - e, Points[i].y - e, 0));
        const cVec3 b = PaintPointHooks::UVSToS(cVec3(Points[i].x + e, Points[i].y + e, 0));
        // The view's y runs downwards: the corners' y values swap when the first is larger.
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
        const Rct r{a.x, y0, b.x - a.x, y1 - y0};
        // The first point replaces the empty rectangle; a union with it would pull in the origin.
        if (first)
            rect = r;
        else
            rect.Union(r);
        first = false;
        mean += cVec2(Points[i].x, Points[i].y);
    }
    mean = mean / float(Points.Count());
    // The reference is centred on the mean of the points and must be set before RunFaces, whose UV
    // conversions depend on it. HasSpline guarantees at least two points for the division above.
    InitUVRef(mean.x, mean.y, 2);
    SurfaceModificator::CreateRectPickUV(rect);
    RunFaces(*this, cb, true);
    EndStrokeCallbacks();
}
