// The box pick, the default way of finding the points under the pen: the faces of the face
// cells that meet the stroke's box and come near the rod; vertices on the rim of the found
// region are listed but are not inside.
#include "paint/modificator/SurfaceModificator.h"

#include "framework/core/UnlimitedBitset.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/brush/Trajectory.h"
#include "paint/modificator/PointListRings.h"

#include <algorithm>
#include <cmath>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

// Edge records {smaller vertex, larger vertex} -> face.
using EdgeTable = uni_hash<unsigned int, bi_DWORD, 47351, 1024>;

// Bounds are inclusive: boxes that only touch overlap, and a flat box with no thickness can still
// meet another.
bool Overlaps(const AABoundBox& a, const AABoundBox& b) {
    return a.Max.x >= b.Min.x && a.Min.x <= b.Max.x && a.Max.y >= b.Min.y && a.Min.y <= b.Max.y &&
           a.Max.z >= b.Min.z && a.Min.z <= b.Max.z;
}

AABoundBox Cube(const cVec3& c, float r) { return AABoundBox{c - cVec3(r, r, r), c + cVec3(r, r, r)}; }

void Grow(AABoundBox& box, const AABoundBox& other) {
    box.Min = cVec3(std::min(box.Min.x, other.Min.x), std::min(box.Min.y, other.Min.y), std::min(box.Min.z, other.Min.z));
    box.Max = cVec3(std::max(box.Max.x, other.Max.x), std::max(box.Max.y, other.Max.y), std::max(box.Max.z, other.Max.z));
}

// The box around a cube of the pen's radius at every trajectory point or, with no trajectory, at
// the previous and current positions. A box is convex, so the straight path between those
// positions lies inside it too.
AABoundBox StrokeBox() {
    const int n = TMaster.Points.Count();
    if (n > 0) {
        AABoundBox box = Cube(TMaster.Points[0].Pos, TMaster.Points[0].R);
        for (int k = 1; k < n; ++k) Grow(box, Cube(TMaster.Points[k].Pos, TMaster.Points[k].R));
        return box;
    }
    AABoundBox box = Cube(SM::PrevPos, SM::PrevR);
    Grow(box, Cube(SM::CurrPos, SM::Radius));
    return box;
}

// The smaller index goes first, so two faces that run along an edge in opposite directions share
// one record: (7, 3) and (3, 7) both give {3, 7}.
bi_DWORD EdgeKey(int a, int b) { return a < b ? bi_DWORD{unsigned(a), unsigned(b)} : bi_DWORD{unsigned(b), unsigned(a)}; }

// The state of one box pick.
struct BoxPick {
    PolyMesh& M;
    EdgeTable& Edges;
    UnlimitedBitset& Used;
    // Vertices already seen to be near the rod. Each one also admits the other faces around it
    // without a new distance test.
    UnlimitedBitset& Found;
    bool PickInvisible;
    // The larger of the step's two radii, so the reach is not cut short at the wider end.
    float R2;
    bool Trajectory;
    cVec3 View;
    cVec3 Sum = cVec3::Zero;
    std::vector<RingEntry> Ring;

    // Leaves the face's ring in Ring, which Take reads, so Take must follow directly for the same
    // face. With a trajectory the face's box alone decides; otherwise one corner near the rod, or
    // one found earlier, is enough.
    bool Accepts(unsigned face) {
        const OneFace& f = M.Faces[int(face)];
        if (!f.Editable || !(f.Visible || PickInvisible)) return false;
        ReadRing(M, face, Ring);
        if (Ring.empty()) return false;
        AABoundBox box{StoredPos(M, Ring[0].Vertex) * M.Scale, StoredPos(M, Ring[0].Vertex) * M.Scale};
        for (const RingEntry& e : Ring) {
            const cVec3 p = StoredPos(M, e.Vertex) * M.Scale;
            Grow(box, AABoundBox{p, p});
        }
        if (Trajectory) return TMaster.IntersectsWith(box);
        // Half the box diagonal widens the reach, so a face larger than the pen is not lost when
        // its corners lie outside the radius. A 3 by 4 flat box gives 2.5, and with a radius of 10
        // a corner nearer than 12.5 counts.
        const float h = (box.Max - box.Min).Length() / 2;
        bool touching = false;
        // The last ring entry only ends the last edge and is not tested as a corner, unless it is
        // the only one.
        const size_t corners = Ring.size() > 1 ? Ring.size() - 1 : Ring.size();
        for (size_t k = 0; k < corners; ++k) {
            const int v = Ring[k].Vertex;
            if (Found.get(v)) {
                touching = true;
                continue;
            }
            float t = 0;
            if (SM::GetDVToRode(StoredPos(M, v) * M.Scale, t).Length() < R2 + h) {
                Found.set(v, true);
                return true;
            }
        }
        return touching;
    }

    // Lists the accepted face (its ring is in `Ring`), its new vertices and its edges.
    void Take(unsigned face) {
        for (size_t k = 0; k < Ring.size(); ++k) {
            const RingEntry& e = Ring[k];
            if (k + 1 < Ring.size() || Ring.size() == 1) {
                // A vertex is listed once, with the corner and normal index of the first accepted
                // face that reaches it.
                if (!Used.get(e.Vertex)) {
                    Used.set(e.Vertex, true);
                    const cVec3 n = SlotNormal(M, e.NormalIndex);
                    // Normals facing the viewer decide the direction. The others weigh 1e-5, which
                    // hardly matters beside them but still gives a direction when the whole region
                    // faces away or there is no viewer.
                    Sum += n * (cVec3::Dot(n, View) < 0 ? 1.0f : 1e-5f);
                    SM::NearVerts.Add(NearVertInfo{e.Vertex, int(e.Corner), e.NormalIndex, StoredPos(M, e.Vertex) * M.Scale, n, 0});
                }
            }
            if (k > 0) Edges.add_uniq(EdgeKey(Ring[k - 1].Vertex, e.Vertex), face);
        }
        SM::NearFaces.Add(int(face));
    }
};

} // namespace

// Fills NearVerts, NearFaces and InsideVerts and returns the unit normal of the region. The tables
// are static to keep their memory between picks, so both bitsets must be all clear again on
// leaving.
cVec3 SurfaceModificator::CreateVolumePick2() {
    static EdgeTable Edges;
    static UnlimitedBitset uverts, iverts;
    const bool pickInvisible = PickInvisibleFlag();
    const AABoundBox stroke = StrokeBox();
    NearVerts.NValues = 0;
    NearFaces.NValues = 0;
    InsideVerts.NValues = 0;
    Edges.reset();
    // Sized from the previous pick, while the table is empty; a hash needs at least one bucket.
    Edges.NBuckets = std::max(1, LastPickSize);
    const comms::cViewer* viewer = GetViewer();
    // Comes after the lists are emptied, so without a mesh the caller finds no points left from an
    // earlier pick.
    if (M == nullptr) return cVec3::Zero;
    BoxPick pick{*M, Edges, uverts, iverts, pickInvisible, std::max(PrevR, Radius), TMaster.Points.Count() > 0,
                 viewer != nullptr ? viewer->Forward : cVec3::Zero, cVec3::Zero, {}};

    hash_context blocks;
    M->BlockBounds.start_scan(blocks);
    for (int b = M->BlockBounds.next_i(blocks); b >= 0; b = M->BlockBounds.next_i(blocks)) {
        // Rejects whole blocks first, then cells, so the costlier face test runs only near the
        // stroke.
        if (!Overlaps(M->BlockBounds.elem(b)->Box, stroke)) continue;
        hash_context cells;
        M->BlockCells.start_scan(*M->BlockBounds.key(b), cells);
        while (const tri_DWORD* cell = M->BlockCells.next(cells)) {
            const ValidAABB* cb = M->CellBounds.get(*cell, 0, false);
            if (cb == nullptr || !Overlaps(cb->Box, stroke)) continue;
            hash_context faces;
            M->CellFaces.start_scan(*cell, faces);
            while (const unsigned* face = M->CellFaces.next(faces)) {
                if (*face >= unsigned(M->Faces.NValues) || !pick.Accepts(*face)) continue;
                pick.Take(*face);
            }
        }
    }

    hash_context edges;
    Edges.start_scan(edges);
    for (int e = Edges.next_i(edges); e >= 0; e = Edges.next_i(edges)) {
        const bi_DWORD key = *Edges.key(e);
        // An edge with exactly two picked faces is interior; any other count puts both its ends on
        // the rim. Of a 2 by 2 patch of quads, only the centre of the nine vertices stays inside.
        if (Edges.size(key) == 2) continue;
        uverts.set(int(key.a), false);
        uverts.set(int(key.b), false);
    }
    // Clears both bitsets through NearVerts alone. That suffices because a vertex is marked as
    // found only when its face is accepted, and Take then lists all corners of that face.
    for (int k = 0; k < NearVerts.NValues; ++k) {
        const int v = NearVerts[k].Vertex;
        if (uverts.get(v)) {
            InsideVerts.Add(v);
            uverts.set(v, false);
        }
        iverts.set(v, false);
    }
    const float l = pick.Sum.Length();
    // A zero sum is returned as it is, to avoid dividing by zero.
    const cVec3 normal = l > 0 ? pick.Sum / l : pick.Sum;
    LastPickSize = InsideVerts.NValues + 100;
    // Reads NearFaces, so it must run after the faces are gathered.
    CalcBrushMip();
    return normal;
}
