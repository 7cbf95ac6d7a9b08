// The rectangle operations on texels, in the 3D view and in the UV view. Whole texel groups are
// culled first: in 3D by their bounding sphere projected to a screen square, in the UV view by
// their 16 x 16 block against the UV rectangle on the repeating texture.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/PenAreaGeometry.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/InterfaceState.h"

#include <algorithm>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec2;
using comms::cVec3;

namespace {

// What a texel step does with one texel whose block and layer value were found; false when the
// callback was not reached.
using TexelStep = bool (*)(fnModPointPL fn, ModPointInfoPL& rec, MapQuad& q, const Rct& r, float border);

// Visits the texels of the face's groups that `groupTaken` keeps (all of them without groups),
// each looked up with creation; texels without block or current-layer value are passed over.
template <class GroupTest, class Visit>
void ForTexels(PolyMesh& m, ModelPointsScope& store, ShortPtArray& texels, GroupTest groupTaken, Visit visit) {
    ShortPoint* points = texels.Points();
    MapQuadRef ref(m.CurrLayer);
    const auto run = [&](int first, int count) {
        // The Count test cuts off a run that reaches past the end of the list.
        for (int i = first; i < first + count && i < texels.Count; ++i) {
            ShortPoint& pt = points[i];
            // ref is reused for the next texel, so visit must not keep it beyond its own call.
            if (!store.GetQuadRef(ref, pt.X, pt.Y, true, true, true) || ref.LayerBlock == nullptr) continue;
            visit(pt, ref);
        }
    };
    // A list without groups is visited whole and groupTaken is never asked.
    if (texels.Index == nullptr) {
        run(0, texels.Count);
        return;
    }
    ShortRun* runs = texels.Index->Runs();
    for (int g = 0; g < texels.Index->Count; ++g)
        if (groupTaken(runs[g])) run(runs[g].First, runs[g].Count);
}

// One index addresses the texel, its layer value and its stroke backup. ref must come from a
// successful lookup with a layer block, since both are dereferenced untested. Start is null when
// the block has no stroke backup, so a callback has to allow for that.
void FillTexelRecord(ModPointInfoPL& rec, const ShortPoint& pt, const MapQuadRef& ref) {
    MapQuad& q = *ref.Quad;
    rec.Texel = &q.Summ[ref.Index];
    rec.Layer = &ref.LayerBlock->Points[ref.Index];
    rec.Start = q.StrokeBackup != nullptr ? &q.StrokeBackup->Points[ref.Index] : nullptr;
    rec.Normal = pt.N;
    rec.TexX = pt.X;
    rec.TexY = pt.Y;
}

// Holds what stays the same across a face. The record is reused for all its texels, so a field
// that is not refilled per texel keeps what the last callback left in it.
ModPointInfoPL TexelTemplate(PolyMesh& m, int face, ModelPointsScope* store) {
    ModPointInfoPL rec{};
    rec.Weight = 1;
    rec.Face = face;
    rec.LayerInfo = m.GetLayer(m.CurrLayer);
    rec.Scope = store;
    return rec;
}

void DisplaceListedFaces(PolyMesh& m) {
    if (!PenInterfaceFrameState::DisplaceObject) return;
    for (int i = 0; i < SM::NearFaces.NValues; ++i) m.InvalidateFaceGeometry(unsigned(SM::NearFaces[i]), true, true);
}

// The listed face's texel list and store when both exist.
bool TexelFace(PolyMesh& m, int face, ShortPtArray*& texels, ModelPointsScope*& store) {
    if (face < 0 || face >= m.Faces.NValues) return false;
    texels = m.Faces[face].PtArray;
    store = m.GetMPS(m.Faces[face].RTIdx);
    return texels != nullptr && store != nullptr;
}

} // namespace

void SurfaceModificator::ApplyModFunfcionInRectPL(fnModPointPL fn, Rct r, float border, bool undo) {
    if (M == nullptr) return;
    PolyMesh& m = *M;
    ++PolyMesh::LastStamp;
    // The UV variant makes its own vertex backup, so the switch comes before the one below.
    if (m.LastPick.InUV) {
        ApplyModFunfcionInRectUVPL(fn, r, border, undo);
        return;
    }
    // Called for the backup alone; the average normal is dropped because each texel brings its own
    // normal.
    BackupNearVertsAndAverageNormal();
    for (int i = 0; i < InsideVerts.NValues; ++i) m.Verts[InsideVerts[i]].Touched = true;
    UseViewDir = IgnoreBackFaces;
    ShortPtArray* texels = nullptr;
    ModelPointsScope* store = nullptr;
    // All faces are marked first, so that each store then switches its dirty faces to the current
    // layer in one call, before any texel is looked up.
    for (int i = 0; i < NearFaces.NValues; ++i)
        if (TexelFace(m, NearFaces[i], texels, store)) store->MarkDirtyFace(NearFaces[i]);
    for (int rt = 0; rt < m.RenderTargets.NValues; ++rt)
        if (ModelPointsScope* s = m.GetMPS(rt)) s->SetCurrentLayerToDirtyFaces(m.CurrLayer, true);
    const comms::cViewer* viewer = GetViewer();
    // Scaled here so that U times a group's stored radius is a world-space offset.
    const cVec3 U = (viewer != nullptr ? viewer->Up : cVec3::AxisY) * m.Scale;
    const float scale = m.Scale, radius = Radius / scale;
    for (int i = 0; i < NearFaces.NValues; ++i) {
        const int face = NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues) continue;
        // Has to precede the callbacks, which change the texels the undo step is to keep.
        if (undo) m.DropFaceToUndo(unsigned(face));
        OneFace& f = m.Faces[face];
        FaceTally tally;
        if (!TexelFace(m, face, texels, store) || !f.Editable) {
            FinishFace(f, tally, 0, false);
            continue;
        }
        ModPointInfoPL rec = TexelTemplate(m, face, store);
        const auto groupTaken = [&](const ShortRun& g) {
            const cVec3 c = g.Center * scale;
            // Projects the centre and a point one radius away along the view's up axis; their
            // distance is the half side of the screen square. With P.x = 100 and R = 10, a
            // rectangle starting at x = 120 drops the group, while one starting at 110 keeps it.
            const cVec3 P = GetWorldToScreenSpace(c), Q = GetWorldToScreenSpace(c + U * g.Radius);
            const float R = (P - Q).Length();
            return !(r.x > P.x + R || P.x - R > r.x + r.width || r.y > P.y + R || P.y - R > r.y + r.height);
        };
        ForTexels(m, *store, *texels, groupTaken, [&](ShortPoint& pt, MapQuadRef& ref) {
            FillTexelRecord(rec, pt, ref);
            rec.Position = pt.Pos;
            bool facing = true;
            float fc = 1;
            if (UseViewDir) {
                // Normals facing the viewer have a negative dot product. Strength is full from
                // -0.25 down and fades towards the silhouette: -0.1 gives 0.4, and 0 or more skips
                // the callback.
                fc = -4 * cVec3::Dot(pt.N, ViewDir);
                facing = fc > 0;
                fc = std::min(fc, 1.0f);
            }
            if (facing) {
                const float v = GeneralPen::ZCheck.CheckPoint(pt.Pos * scale);
                Rct rect = r;
                const float w = PointWeightInRct(rect, pt.Pos * scale, border);
                rec.X = 1 - w;
                // The selection weight only opens the gate and travels as rec.X; strength comes
                // from v and fc. With w = 0.75, v = 1, fc = 0.4 and radius 5 the callback gets X =
                // 0.25 and a last argument of 2.
                if (w > 0 && v * fc > 0) {
                    tally.Add(fn(scale, rec, radius, radius * v * fc));
                    ref.Quad->Dirty = 1;
                }
            }
            // Read after the callback, so the tally sees the new value. Texels that were turned
            // away or unselected are counted too, but not those of culled groups.
            const unsigned short freeze = ref.Quad->Summ[ref.Index].Freeze;
            if (freeze == 0) tally.Free.fetch_add(1, std::memory_order_relaxed);
            if (freeze > 65000) tally.Frozen.fetch_add(1, std::memory_order_relaxed);
        });
        FinishFace(f, tally, texels->Count, true);
    }
    // UseViewDir is shared state that this pass may have switched off; it is left on for whoever
    // runs next.
    UseViewDir = true;
    DisplaceListedFaces(m);
}

void SurfaceModificator::ApplyModFunfcionInRectUVPL(fnModPointPL fn, Rct r, float border, bool undo) {
    if (M == nullptr || CurrentLayerHidden()) return;
    PolyMesh& m = *M;
    ++PolyMesh::LastStamp;
    BackupNearVertsAndAverageNormal();
    // Texture space has no viewing direction to fade by.
    UseViewDir = false;
    int W = 0, H = 0;
    cVec2 a, b;
    // If the view has no texture or a corner cannot be mapped, no face is processed, but the
    // closing steps below still run.
    if (ViewTextureSize(W, H) && ScreenToViewTexels(r.x, r.y, a) && ScreenToViewTexels(r.x + r.width, r.y + r.height, b)) {
        // The mapping may reverse an axis, and the overlap test needs sizes that are not negative:
        // corners at y = 300 and 100 become y = 100, height 200.
        const Rct uvRect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
        const float scale = m.Scale, radius = Radius / scale;
        ShortPtArray* texels = nullptr;
        ModelPointsScope* store = nullptr;
        for (int i = 0; i < NearFaces.NValues; ++i) {
            const int face = NearFaces[i];
            if (face < 0 || face >= m.Faces.NValues) continue;
            if (undo) m.DropFaceToUndo(unsigned(face));
            OneFace& f = m.Faces[face];
            FaceTally tally;
            if (TexelFace(m, face, texels, store)) {
                ModPointInfoPL rec = TexelTemplate(m, face, store);
                const float tw = float(store->Width), th = float(store->Height);
                const auto groupTaken = [&](const ShortRun& g) {
                    // Block indices become texels: BX = 3 covers 48 to 64. The store's size is the
                    // repeat distance, so a rectangle past the texture's edge still finds its
                    // blocks.
                    return TiledOverlap(Rct{float(g.BX) * 16, float(g.BY) * 16, 16, 16}, uvRect, tw, th);
                };
                ForTexels(m, *store, *texels, groupTaken, [&](ShortPoint& pt, MapQuadRef& ref) {
                    FillTexelRecord(rec, pt, ref);
                    // Here the position is the texel's own coordinate, not a point on the surface.
                    rec.Position = cVec3(float(pt.X), float(pt.Y), 0);
                    rec.Y = 0;
                    // Texels to texture units: X = 256 on a texture 1024 wide gives 0.25.
                    const cVec2 uv(float(pt.X) / float(W), float(pt.Y) / float(H));
                    rec.Unused0 = uv.x;
                    rec.Unused1 = uv.y;
                    Rct rect = r;
                    const float w = PointWeightInRctUV(rect, uv, border);
                    rec.X = 1 - w;
                    // Unlike the 3D pass, this reaches the callback for unselected texels too,
                    // with strength 0 and X = 1, so the result decides whether the block becomes
                    // dirty.
                    const float result = fn(scale, rec, radius, radius * w);
                    tally.Add(result);
                    if (result != 0) ref.Quad->Dirty = 1;
                });
            }
            // No free or frozen texels are counted in this pass, hence the zero count and false.
            FinishFace(f, tally, 0, false);
        }
    }
    UseViewDir = true;
    DisplaceListedFaces(m);
}
