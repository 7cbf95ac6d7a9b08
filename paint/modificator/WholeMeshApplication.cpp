// The whole-object application of the fill: the callback (or its texel twin) at full strength on
// every point of every listed face, without pen, rod or selection weighting.
#include "paint/modificator/RegionPass.h"
#include "paint/modificator/StrokePass.h"

#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "ui/tools/BasicTool.h"

using SM = SurfaceModificator;

namespace {

// Every texel of the face whose block has both its current-layer value and its stroke copy.
void TexelsAtFullStrength(PolyMesh& m, int face, ModelPointsScope& store, fnModPointPL twin, OneLayerInfo* layer) {
    // The caller has already tested PtArray, so it is dereferenced without a check.
    ShortPtArray& texels = *m.Faces[face].PtArray;
    ModPointInfoPL rec{};
    rec.Weight = 1;
    rec.Face = face;
    rec.LayerInfo = layer;
    rec.Scope = &store;
    const float scale = m.Scale, radius = SM::Radius / scale;
    MapQuadRef ref(m.CurrLayer);
    ShortPoint* points = texels.Points();
    for (int i = 0; i < texels.Count; ++i) {
        const ShortPoint& pt = points[i];
        if (!store.GetQuadRef(ref, pt.X, pt.Y, true, true, true)) continue;
        MapQuad& q = *ref.Quad;
        // Without a stroke copy there is no start value to work from, so the texel is left alone.
        if (ref.LayerBlock == nullptr || q.StrokeBackup == nullptr) continue;
        rec.Texel = &q.Summ[ref.Index];
        rec.Layer = &ref.LayerBlock->Points[ref.Index];
        rec.Start = &q.StrokeBackup->Points[ref.Index];
        rec.TexX = pt.X;
        rec.TexY = pt.Y;
        rec.Normal = pt.N;
        // Takes the texel's stored surface position, where the UV pass takes its texel
        // coordinates.
        rec.Position = pt.Pos;
        rec.X = rec.Y = 0;
        // Radius is passed both as size and as weight, and with X = Y = 0 each texel counts as the
        // pen's centre.
        twin(scale, rec, radius, radius);
        q.Dirty = 1;
        // The block is listed once however many of its texels were written.
        store.DirtySet.add_once(bi_DWORD{unsigned(ref.QX), unsigned(ref.QY)}, 1u);
    }
}

// Every surface point of a face that has a stroke history; the callback's sum.
float PointsAtFullStrength(PolyMesh& m, int face, fnModPoint fn) {
    OneFace& f = m.Faces[face];
    OneFaceLayer* cur = m.GetCurrentLayer(face, true);
    OneLayerPoint* history = m.GetFaceHistory(unsigned(face), nullptr);
    // A missing layer or history yields a sum of 0 and leaves the points unchanged.
    if (cur == nullptr || cur->Points == nullptr || history == nullptr) return 0;
    ModPointInfo rec;
    rec.Face = face;
    rec.U = rec.V = 0;
    const float scale = m.Scale, radius = SM::Radius / scale;
    float sum = 0;
    for (int y = 0; y < f.TexH; ++y)
        for (int x = 0; x < f.TexW; ++x) {
            // Points, layer and history share this row-major index: x = 3, y = 2 with TexW 8 is
            // entry 19.
            const int k = x + y * f.TexW;
            rec.Column = x;
            rec.Row = y;
            rec.Point = &f.Points[k];
            rec.Layer = &cur->Points[k];
            rec.Start = &history[k];
            rec.Normal = f.Points[k].BaseN;
            rec.X = rec.Y = 0;
            rec.Tag = 0;
            sum += fn(scale, rec, radius, radius);
        }
    return sum;
}

} // namespace

// Works through NearFaces on the calling thread, so the list must be filled beforehand. All faces
// go to undo first, then all are changed, and only then are attributes and normals derived.
void SurfaceModificator::ApplyToAll(fnModPoint fn, bool geometry) {
    if (M == nullptr) return;
    PolyMesh& m = *M;
    EnableCubEq = false;
    // A callback without a texel twin gives null here; faces that hold texels then fall through to
    // their surface points, if they have any.
    const fnModPointPL twin = ConvertPLFN(fn);
    OneLayerInfo* layer = m.GetLayer(m.CurrLayer);
    const int n = NearFaces.NValues;
    for (int i = 0; i < n; ++i) {
        const int face = NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues) continue;
        // The old history is let go before the undo step, so that values from an earlier stroke do
        // not serve as this one's start.
        m.Faces[face].History = nullptr;
        m.DropFaceToUndo(unsigned(face));
    }
    for (int i = 0; i < n; ++i) {
        const int face = NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues) continue;
        // Progress is shown once per 2048 faces, first at i = 2047.
        if ((i & 2047) == 2047) BasicTool::ShowProgress(i, n, nullptr);
        OneFace& f = m.Faces[face];
        FaceTally tally;
        if (f.PtArray != nullptr && twin != nullptr) {
            if (ModelPointsScope* store = m.GetMPS(f.RTIdx)) TexelsAtFullStrength(m, face, *store, twin, layer);
        } else if (f.Points != nullptr) {
            tally.Add(PointsAtFullStrength(m, face, fn));
        }
        FinishFace(f, tally, 0, false);
    }
    if (geometry) {
        for (int i = 0; i < NearVerts.NValues; ++i) {
            m.InvalidatePosVertex(unsigned(NearVerts[i].Vertex));
            m.Verts[NearVerts[i].Vertex].Touched = true;
        }
    }
    // A loop of its own, so that attributes are computed when no listed face is still waiting for
    // its change.
    for (int i = 0; i < n; ++i) {
        const int face = NearFaces[i];
        if (face < 0 || face >= m.Faces.NValues) continue;
        m.CalcFaceAttributesWithLayers(face);
        m.AddDirtyFace(unsigned(face));
    }
    // Clears the history of the whole mesh, not just of the listed faces, so the next stroke
    // starts without leftovers.
    for (int face = 0; face < m.Faces.NValues; ++face) m.Faces[face].History = nullptr;
    if (geometry) {
        // Normals follow the attributes and the touched vertices, and are needed only when the
        // shape has changed.
        for (int i = 0; i < n; ++i)
            if (NearFaces[i] >= 0 && NearFaces[i] < m.Faces.NValues) m.CreateFaceNormals(NearFaces[i], false);
        FinishPassVertices(true);
    }
}
