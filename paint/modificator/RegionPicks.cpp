// The point lists of whole regions: the faces under a screen rectangle (3D view and UV view),
// in a world box, or of a material and sub-object. The region picks keep the vertices on the
// rim of the taken faces out of `InsideVerts`: an edge is inner only when exactly two taken
// faces share it.
#include "paint/modificator/SurfaceModificator.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/modificator/ModificatorHooks.h"
#include "paint/modificator/PenAreaGeometry.h"
#include "paint/modificator/PointListRings.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/UVReference.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

using VertexSet = uni_hash<unsigned int, unsigned int, 3517, 512>;
// {smaller vertex, larger vertex} -> a taken face with that edge.
using EdgeSet = uni_hash<unsigned int, bi_DWORD, 47351, 512>;

void ClearLists() {
    SM::NearVerts.NValues = 0;
    SM::NearFaces.NValues = 0;
    SM::InsideVerts.NValues = 0;
}

// The working sets of one region pick and the taking of faces into the lists.
struct Region {
    PolyMesh& M;
    // Vertices already in `NearVerts`; a vertex shared by several taken faces is listed once, with
    // the corner and normal of the first face that brought it.
    VertexSet& Seen;
    // Starts out with the same vertices as `Seen`; `Finish` then removes those on the rim.
    VertexSet& Inside;
    EdgeSet& Edges;
    // The caller fills it with `ReadRing` before each `Take`; one buffer serves all faces of the
    // pick.
    std::vector<RingEntry> Ring;

    Region(PolyMesh& m, VertexSet& seen, VertexSet& inside, EdgeSet& edges, int buckets)
        : M(m), Seen(seen), Inside(inside), Edges(edges) {
        // The sets belong to the caller and may be static, so they can still hold the previous
        // pick. They are emptied before the bucket count changes.
        for (auto* set : {&Seen, &Inside}) {
            set->reset();
            set->NBuckets = buckets;
        }
        Edges.reset();
        Edges.NBuckets = buckets;
        ClearLists();
    }

    // Takes the face whose ring is in `Ring`: its new vertices and its edges.
    void Take(unsigned face) {
        bool contributed = false;
        // A ring closes by repeating its first entry: a triangle is A B C A, four entries but
        // three corners. The loop still runs over all four, because the last one closes the edge
        // C-A.
        const size_t corners = Ring.size() > 1 ? Ring.size() - 1 : Ring.size();
        for (size_t k = 0; k < Ring.size(); ++k) {
            const RingEntry& e = Ring[k];
            if (k < corners) {
                const unsigned v = unsigned(e.Vertex);
                if (Seen.get(v, 0, false) == nullptr) {
                    Seen.add(v, v);
                    SM::NearVerts.Add(NearVertInfo{e.Vertex, int(e.Corner), e.NormalIndex, StoredPos(M, e.Vertex) * M.Scale,
                                                   SlotNormal(M, e.NormalIndex), 0});
                    Inside.add_once(v, v);
                }
                contributed = true;
            }
            if (k > 0) {
                const unsigned a = unsigned(Ring[k - 1].Vertex), b = unsigned(e.Vertex);
                // The smaller index goes first, so neighbours that run along an edge in opposite
                // directions meet under one key: 7-3 and 3-7 are both {3, 7}.
                Edges.add_uniq(a < b ? bi_DWORD{a, b} : bi_DWORD{b, a}, face);
            }
        }
        // A face with an empty ring adds no corner and stays out of the list.
        if (contributed) SM::NearFaces.Add(int(face));
    }

    // The rim leaves the inside set; `InsideVerts` keeps the first-seen order.
    void Finish() {
        // Must run after the last `Take`, when the face counts of the edges are final. Triangles 0
        // 1 2 and 0 2 3 share only edge {0, 2}; the other four edges have one face each, so all
        // four vertices leave the inside set. An edge with three or more faces counts as rim too.
        hash_context all;
        Edges.start_scan(all);
        for (int e = Edges.next_i(all); e >= 0; e = Edges.next_i(all)) {
            const bi_DWORD key = *Edges.key(e);
            if (Edges.size(key) == 2) continue;
            Inside.del(key.a, -1);
            Inside.del(key.b, -1);
        }
        // Walks `NearVerts` rather than the hash, whose scan order need not match the order in
        // which vertices were taken.
        for (int k = 0; k < SM::NearVerts.NValues; ++k) {
            const unsigned v = unsigned(SM::NearVerts[k].Vertex);
            if (Inside.get(v, 0, false) != nullptr) SM::InsideVerts.Add(int(v));
        }
    }
};

// The faces of every fine cell for which `cellTaken` holds, each offered to `visit`.
template <class CellTest, class Visit>
void ForFacesOfCells(PolyMesh& m, CellTest cellTaken, Visit visit) {
    hash_context cells;
    m.CellBounds.start_scan(cells);
    for (int c = m.CellBounds.next_i(cells); c >= 0; c = m.CellBounds.next_i(cells)) {
        if (!cellTaken(m.CellBounds.elem(c)->Box)) continue;
        hash_context faces;
        m.CellFaces.start_scan(*m.CellBounds.key(c), faces);
        // Indices beyond the face array are passed over, so the visitors can index `Faces` without
        // a check of their own.
        while (const unsigned* face = m.CellFaces.next(faces))
            if (*face < unsigned(m.Faces.NValues)) visit(*face);
    }
}

// The screen box of the face's corners overlaps the rectangle.
bool ScreenBoxMeets(PolyMesh& m, const std::vector<RingEntry>& ring, const Rct& r) {
    // The box starts inverted, so the first corner with coordinates within +-10000 sets both ends.
    float x0 = 10000, y0 = 10000, x1 = -10000, y1 = -10000;
    const size_t corners = ring.size() > 1 ? ring.size() - 1 : ring.size();
    for (size_t k = 0; k < corners; ++k) {
        const cVec3 s = GetWorldToScreenSpace(StoredPos(m, ring[k].Vertex) * m.Scale);
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // Touching counts as meeting: a rectangle from x = 10 with width 20 still takes a box that
    // begins at 30.
    return !(x0 > r.x + r.width || r.x > x1 || y0 > r.y + r.height || r.y > y1);
}

// The lasso, contour and spline selections weight points by their outline buffer.
void RebuildSelectionBuffers() {
    // Both buffers are cleared whatever the mode, so a selection mode without an outline is left
    // with no data from an earlier one.
    GeneralPen::CurvBuff.Clear();
    GeneralPen::ZCheck.Clear();
    const int sel = GeneralPen::SelectionMode;
    if (sel == 2 || sel == 3 || sel == 5) GeneralPen::CurvBuff.CreateCurveBuffer(GeneralPen::SelPoints, true);
}

// Buckets grow with the mesh, 5100 for 10000 faces; the added 100 keeps the count above zero for
// an empty mesh.
int SceneBuckets() { return PMS.Faces.NValues / 2 + 100; }

bool BoxesOverlap(const AABoundBox& a, const AABoundBox& b) {
    return a.Max.x >= b.Min.x && a.Min.x <= b.Max.x && a.Max.y >= b.Min.y && a.Min.y <= b.Max.y &&
           a.Max.z >= b.Min.z && a.Min.z <= b.Max.z;
}

} // namespace

// Goes to the UV variant when the mesh's last pick was made in the UV view. Otherwise cells are
// sorted out first by their bounds, then single faces by their screen box. That second test uses
// the box and not the outline, so a slanted face may be taken although only its box meets the
// rectangle.
void SurfaceModificator::CreateRectPick(Rct r) {
    if (M != nullptr && M->LastPick.InUV) {
        CreateRectPickUV(r);
        return;
    }
    VertexSet seen, inside;
    EdgeSet edges;
    Region region(PMS, seen, inside, edges, SceneBuckets());
    ForFacesOfCells(
        PMS, [&](AABoundBox& box) { return ABInRct(r, box, 1.0f); },
        [&](unsigned face) {
            // A tool that works on hidden faces (showing them again) gets them too.
            if (!PMS.Faces[int(face)].Visible && !PickInvisibleFlag()) return;
            ReadRing(PMS, face, region.Ring);
            if (region.Ring.empty() || !ScreenBoxMeets(PMS, region.Ring, r)) return;
            region.Take(face);
        });
    region.Finish();
    RebuildSelectionBuffers();
    // Has to follow `RebuildSelectionBuffers`, which clears `ZCheck`.
    if (GeneralPen::SelectionMode != 0 && IgnoreBackFaces) GeneralPen::ZCheck.CreateZBuffer(GeneralPen::RectSelection);
}

void SurfaceModificator::CreateRectPickUV(Rct r) {
    VertexSet seen, inside;
    EdgeSet edges;
    Region region(PMS, seen, inside, edges, std::min(SceneBuckets(), 20000));
    // Without a UV view the search is skipped and the lists stay empty, but `Finish` and the
    // selection buffers still run.
    const int view = PaintMeshHooks::CurViewRT != nullptr ? *PaintMeshHooks::CurViewRT : -1;
    if (ModificatorHooks::SToUV != nullptr && view >= 0) {
        const comms::cVec2 lo = ModificatorHooks::SToUV(r.x, r.y), hi = ModificatorHooks::SToUV(r.x + r.width, r.y + r.height);
        const float ulo = lo.x, uhi = hi.x;
        // The v axis may run against the screen's y, so its ends are sorted; u is taken as growing
        // with x.
        const float vlo = std::min(lo.y, hi.y), vhi = std::max(lo.y, hi.y);
        const Rct range{ulo, vlo, uhi - ulo, vhi - vlo};
        // The grid has 64 cells per UV unit: v from 0.30 to 0.35 covers rows 19 to 22. `floor`
        // keeps negative coordinates in the right cell, where a plain cast would round towards
        // zero.
        const int row0 = int(std::floor(64 * vlo)), row1 = int(std::floor(64 * vhi));
        const int col0 = int(std::floor(64 * ulo)), col1 = int(std::floor(64 * uhi));
        for (int row = row0; row <= row1; ++row)
            for (int col = col0; col <= col1; ++col) {
                hash_context ctx;
                // The mask wraps cells outside the unit square into the grid: column -1 reads 63
                // and column 64 reads 0.
                PMS.UVCellFaces.start_scan(bi_DWORD{unsigned(col & 63), unsigned(row & 63)}, ctx);
                while (const unsigned* face = PMS.UVCellFaces.next(ctx)) {
                    if (*face >= unsigned(PMS.Faces.NValues)) continue;
                    OneFace& f = PMS.Faces[int(*face)];
                    // The mark stops a face found through several cells from being taken twice.
                    if (f.RTIdx != view || Marked(f)) continue;
                    ReadRing(PMS, *face, region.Ring);
                    if (region.Ring.empty()) continue;
                    float u0 = FLT_MAX, v0 = FLT_MAX, u1 = -FLT_MAX, v1 = -FLT_MAX;
                    for (const RingEntry& e : region.Ring) {
                        const VertexUV& c = PMS.UVVerts[int(e.Corner)];
                        u0 = std::min(u0, c.u);
                        v0 = std::min(v0, c.v);
                        u1 = std::max(u1, c.u);
                        v1 = std::max(v1, c.v);
                    }
                    // Only the low corner is converted; width and height come from the original
                    // UVs, so the box keeps its size.
                    comms::cVec2 corner(u0, v0);
                    ConvToRefUV(corner);
                    if (!TiledOverlap(Rct{corner.x, corner.y, u1 - u0, v1 - v0}, range, 1.0f, 1.0f)) continue;
                    // Set only for a face that is taken. Its ring is not empty, so `Take` also
                    // lists it in `NearFaces`, and the loop below the search finds every mark
                    // again.
                    Mark(f);
                    region.Take(*face);
                }
            }
        for (int k = 0; k < NearFaces.NValues; ++k) Unmark(PMS.Faces[NearFaces[k]]);
    }
    region.Finish();
    RebuildSelectionBuffers();
}

void SurfaceModificator::CreateVolumePick(AABoundBox box) {
    // The sets are static and so shared by all calls; two volume picks must not run at the same
    // time.
    static VertexSet Verts, InsVerts;
    static EdgeSet Edges;
    Region region(PMS, Verts, InsVerts, Edges, 47351);
    // The test is per cell only: every visible, editable face of an overlapping cell is taken,
    // even if the face itself lies outside the box.
    ForFacesOfCells(
        PMS, [&](AABoundBox& cell) { return BoxesOverlap(cell, box); },
        [&](unsigned face) {
            const OneFace& f = PMS.Faces[int(face)];
            if (!f.Editable || !f.Visible) return;
            ReadRing(PMS, face, region.Ring);
            region.Take(face);
        });
    region.Finish();
    CalcBrushMip();
}

// -1 for either argument matches any value. There is no rim here: every vertex of a taken face
// goes into `InsideVerts` as well, those on open borders included.
void SurfaceModificator::CreateObjPick(int material, int subobject) {
    ClearLists();
    // `Touched` plays the part of the seen set, so it must be clear on all vertices before the
    // first face.
    for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = false;
    std::vector<RingEntry> ring;
    for (int face = 0; face < PMS.Faces.NValues; ++face) {
        const OneFace& f = PMS.Faces[face];
        if (!f.Editable || !f.Visible) continue;
        if (material != -1 && f.MtlIdx != material) continue;
        if (subobject != -1 && f.ObjIdx != subobject) continue;
        NearFaces.Add(face);
        ReadRing(PMS, unsigned(face), ring);
        for (const RingEntry& e : ring) {
            VertexPos& v = PMS.Verts[e.Vertex];
            // Also drops the ring's closing entry, which repeats the first vertex.
            if (v.Touched) continue;
            v.Touched = true;
            NearVerts.Add(NearVertInfo{e.Vertex, int(e.Corner), e.NormalIndex, StoredPos(PMS, e.Vertex),
                                       SlotNormal(PMS, e.NormalIndex), 0});
            InsideVerts.Add(e.Vertex);
        }
    }
    // Leaves no flag set for the next user of `Touched`.
    for (int v = 0; v < PMS.Verts.NValues; ++v) PMS.Verts[v].Touched = false;
}
