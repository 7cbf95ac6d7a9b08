// The rectangle operations on surface points (3D view and UV view) and their symmetric wrapper:
// every point of the listed faces is weighted by the selection instead of by the pen, serially
// on the main thread, so callbacks may keep static scratch state.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/PenAreaGeometry.h"
#include "paint/texels/PaintCallbackPairs.h"

#include <algorithm>

using SM = SurfaceModificator;
using comms::cVec2;
using comms::cVec3;

namespace {

// How one point of the listed faces is weighted; returns what the callback made of it.
using PointWeighting = float (*)(fnModPoint fn, ModPointInfo& rec, SurfPoint3D& sp, const Rct& r, float border,
                                 const FaceCornerMap& uv, int W, int H);

float InRectWeighting(fnModPoint fn, ModPointInfo& rec, SurfPoint3D& sp, const Rct& r, float border, const FaceCornerMap&,
                      int, int) {
    const float scale = SM::M->Scale;
    float f = 1;
    if (SM::UseViewDir) {
        f = -4 * cVec3::Dot(sp.N, SM::ViewDir);
        if (!(f > 0)) return 0;
        f = std::min(f, 1.0f);
    }
    const float v = GeneralPen::ZCheck.CheckPoint(sp.Pos * scale);
    Rct rect = r;
    const float w = PointWeightInRct(rect, rec.Position * scale, border);
    rec.X = 1 - w;
    if (!(w > 0 && v * f > 0)) return 0;
    const float radius = SM::Radius / scale;
    return fn(scale, rec, radius, radius * v * f);
}

float InRectUVWeighting(fnModPoint fn, ModPointInfo& rec, SurfPoint3D&, const Rct& r, float border, const FaceCornerMap& uv,
                        int W, int H) {
    const float scale = SM::M->Scale;
    const cVec2 p = uv.At(rec.Column, rec.Row, W, H);
    rec.TexU = p.x;
    rec.TexV = p.y;
    Rct rect = r;
    const float w = PointWeightInRctUV(rect, p, border);
    rec.X = 1 - w;
    if (!(w > 0)) return 0;
    const float radius = SM::Radius / scale;
    return fn(scale, rec, radius, radius * w);
}

// The face loop and the vertex repair shared by both surface-point variants.
void RectFacePass(fnModPoint fn, const Rct& r, float border, bool undo, PointWeighting weighting, bool withUV) {
    PolyMesh& m = *SM::M;
    const cVec3 N = BackupNearVertsAndAverageNormal();
    for (int i = 0; i < SM::InsideVerts.NValues; ++i) m.Verts[SM::InsideVerts[i]].Touched = true;
    SM::UseViewDir = withUV ? false : SM::IgnoreBackFaces;
    for (int i = 0; i < SM::NearFaces.NValues; ++i) {
        const int face = SM::NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues) continue;
        if (undo) m.DropFaceToUndo(unsigned(face));
        OneFace& f = m.Faces[face];
        FaceTally tally;
        OneFaceLayer* cur = f.Points != nullptr && f.Editable ? m.GetCurrentLayer(face, true) : nullptr;
        if (cur == nullptr) {
            // Locked faces and faces without points keep their freeze state.
            FinishFace(f, tally, 0, false);
            continue;
        }
        OneLayerPoint* start = m.GetFaceHistory(unsigned(face), nullptr);
        if (start == nullptr) start = cur->Points;
        const int W = f.TexW, H = f.TexH;
        FaceCornerMap uv{};
        const bool mapped = !withUV || uv.Read(m, face, 1, 1);
        if (start != nullptr && H > 0 && mapped) {
            ModPointInfo rec;
            rec.Face = face;
            rec.Tag = 0;
            rec.X = rec.Y = rec.U = rec.V = 0;
            rec.Normal = N;
            const float depthT = DepthTransparencyOf(cur);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    SurfPoint3D& sp = f.Points[x + y * W];
                    AimAtPoint(rec, f, cur->Points, start, x, y, depthT);
                    tally.Add(weighting(fn, rec, sp, r, border, uv, W, H));
                    if (sp.Freeze < 0.001f) tally.Free.fetch_add(1, std::memory_order_relaxed);
                    if (sp.Freeze > 0.999f) tally.Frozen.fetch_add(1, std::memory_order_relaxed);
                }
        }
        FinishFace(f, tally, W * H, true);
    }
    SM::UseViewDir = true;
    for (int i = 0; i < SM::NearVerts.NValues; ++i) m.InvalidatePosVertex(unsigned(SM::NearVerts[i].Vertex));
    m.Apply_MT_Attrib(2, 0, 0);
    m.Apply_MT_Normals(2, 0, 0);
    for (int i = 0; i < SM::NearFaces.NValues; ++i) m.AddDirtyFace(unsigned(SM::NearFaces[i]));
    FinishPassVertices(true);
}

// A mesh may mix faces painted per texel with faces painted per surface point: the texel faces
// go through the callback's texel twin (nothing for them without one), and while the guard
// lives `NearFaces` holds only the point faces; it gets the whole list back at the end.
class TexelFacesFirst {
public:
    TexelFacesFirst(fnModPoint fn, const Rct& r, float border, bool undo, bool uvView) {
        PolyMesh& m = *SM::M;
        DynArray<int, 15> texels;
        for (int i = 0; i < SM::NearFaces.NValues; ++i) {
            const int face = SM::NearFaces[i];
            const bool perTexel = face >= 0 && face < m.Faces.NValues && m.GetMPS(m.Faces[face].RTIdx) != nullptr;
            (perTexel ? texels : points_).Add(face);
        }
        if (texels.NValues == 0) return;
        all_.AddValues(SM::NearFaces.GetValues(), SM::NearFaces.NValues);
        swapped_ = true;
        SM::NearFaces.Clear();
        SM::NearFaces.AddValues(texels.GetValues(), texels.NValues);
        if (const fnModPointPL twin = ConvertPLFN(fn)) {
            if (uvView)
                SM::ApplyModFunfcionInRectUVPL(twin, r, border, undo);
            else
                SM::ApplyModFunfcionInRectPL(twin, r, border, undo);
        }
        SM::NearFaces.Clear();
        SM::NearFaces.AddValues(points_.GetValues(), points_.NValues);
    }
    ~TexelFacesFirst() {
        if (!swapped_) return;
        SM::NearFaces.Clear();
        SM::NearFaces.AddValues(all_.GetValues(), all_.NValues);
    }
    TexelFacesFirst(const TexelFacesFirst&) = delete;
    TexelFacesFirst& operator=(const TexelFacesFirst&) = delete;
    /// The surface point pass has work: no listed face went per texel, or some is left.
    bool PointsLeft() const { return !swapped_ || points_.NValues > 0; }

private:
    DynArray<int, 15> all_, points_;
    bool swapped_ = false;
};

} // namespace

void SurfaceModificator::ApplyModFunfcionInRect(fnModPoint fn, Rct r, float border, bool undo) {
    if (M == nullptr) return;
    const TexelFacesFirst texels(fn, r, border, undo, false);
    if (!texels.PointsLeft()) return;
    if (M->LastPick.InUV) {
        ApplyModFunfcionInRectUV(fn, r, border, undo);
        return;
    }
    if (CurrentLayerHidden()) return;
    ++PolyMesh::LastStamp;
    if (GeneralPen::CurrentStrip != 0 && PrevPos == CurrPos) return;
    RectFacePass(fn, r, border, undo, InRectWeighting, false);
}

void SurfaceModificator::ApplyModFunfcionInRectUV(fnModPoint fn, Rct r, float border, bool undo) {
    if (M == nullptr) return;
    const TexelFacesFirst texels(fn, r, border, undo, true);
    if (!texels.PointsLeft()) return;
    if (CurrentLayerHidden()) return;
    ++PolyMesh::LastStamp;
    RectFacePass(fn, r, border, undo, InRectUVWeighting, true);
}

void SurfaceModificator::ApplyModFunfcionInRectSymm(fnModPoint fn, Rct r, float border, bool undo) {
    if (CurrentLayerHidden()) return;
    ApplyModFunfcionInRect(fn, r, border, undo);
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return;
    for (int mx = 0; mx <= (mask & 1); ++mx)
        for (int my = 0; my <= ((mask >> 1) & 1); ++my)
            for (int mz = 0; mz <= ((mask >> 2) & 1); ++mz) {
                if (mx + my + mz == 0) continue;
                const int copy = mx + 2 * my + 4 * mz;
                GeneralPen::PushSymmParam(copy);
                CreateRectPick(r);
                ApplyModFunfcionInRect(fn, r, border, undo);
                GeneralPen::PopSymmParam(copy);
            }
}
