// The repair pass of the retopology mesh after topology edits, the check whether a vertex list
// may become a face, and the search for a strip of quads between two three-edge poles.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/MeshRings.h"

#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

using List = DynArray<unsigned int, 15>;

// A zero-length vector gives zero instead of a division by zero. Cleanup relies on this to spot
// neighbouring corners that coincide.
comms::cVec3 UnitOrZero(comms::cVec3 v) {
    const float l = v.Length();
    return l > 0 ? v / l : comms::cVec3(0, 0, 0);
}

// The stored ring of a face, closing repeat included.
void Stored(VertexTable& table, unsigned int face, List& out) { meshrings::Entries(table, face, out); }

void WriteStored(VertexTable& table, unsigned int face, const List& open) { meshrings::WriteClosed(table, face, open); }

// Whether the face's stored ring runs directly from p to q.
bool RunsFromTo(VertexTable& table, unsigned int face, unsigned int p, unsigned int q) {
    bool found = false;
    meshrings::ForEachEdge(table, face, [&](unsigned int x, unsigned int y) { found = found || (x == p && y == q); });
    return found;
}

// Removes from the ring the first occurrence of each listed corner (a corner listed twice loses
// its first two), and the UV corners at the same places, in one pass: a face may lose most of a
// quarter of a million corners at once.
void DropFirstOccurrences(const List& removal, List& ring, List& uvs) {
    // Holds how many occurrences of each corner are still to be dropped. The ring 5,6,5,7 with 5
    // listed once becomes 6,5,7, and the UV list loses its first entry too.
    std::unordered_map<unsigned int, int> pending;
    for (int r = 0; r < removal.NValues; ++r) ++pending[removal[r]];
    int kept = 0, keptUV = 0;
    // The longer list sets the length, so a face without UVs works as well. Kept entries move down
    // in place, as the write position never passes the read position.
    for (int i = 0; i < ring.NValues || i < uvs.NValues; ++i) {
        bool drop = false;
        if (i < ring.NValues) {
            const auto found = pending.find(ring[i]);
            drop = found != pending.end() && found->second > 0;
            if (drop) --found->second;
            if (!drop) ring[kept++] = ring[i];
        }
        if (i < uvs.NValues && !drop) uvs[keptUV++] = uvs[i];
    }
    ring.NValues = kept;
    uvs.NValues = keptUV;
}

} // namespace

// Passes repeat until one changes nothing, because a dropped corner can leave a face too small or
// a vertex with only two neighbours. UV rings, normals and seams are settled after the last pass.
// With the flag set, corners with two neighbours go whatever their angle.
void ClusteredMesh::Cleanup(bool removeAllTwoNeighbourCorners) {
    KillEmptyFaces();
    CreateTopoLists();
    // Directed edges met so far in the current pass. Properly wound neighbours run a shared edge
    // in opposite directions, so a second run the same way marks a doubled or flipped face.
    uni_hash<unsigned int, DWORDS2, 32769, 512> directed;
    List ring, uvs, removal;
    std::vector<char> seen(size_t(Verts.NValues), 0);
    bool anyChange = false;
    // Every changing pass removes a corner or a face, so the corners bound the passes.
    long long budget = 1;
    for (int f = 0; f < Faces.NValues; ++f) budget += FaceVerts.size(unsigned(f)) + 1;
    for (bool changed = true; changed && budget > 0; --budget) {
        changed = false;
        directed.reset();
        for (int fi = 0; fi < Faces.NValues; ++fi) {
            const unsigned int f = unsigned(fi);
            Stored(FaceVerts, f, ring);
            const int s = ring.NValues;
            bool repeats = false;
            for (int i = 1; i < s && !repeats; ++i) {
                const DWORDS2 e{ring[i - 1], ring[i]};
                // An edge from a vertex to itself is not counted as a repeat; the corner test
                // below removes it.
                if (directed.get(e, 0, false) != nullptr && e.a != e.b) repeats = true;
                else directed.add(e, f);
            }
            if (s == 0) continue;
            // The stored ring repeats its first corner, so a triangle has four entries and fewer
            // means under three corners.
            if (s < 4 || repeats) {
                EraseFace(f);
                changed = true;
                continue;
            }
            const int k = s - 1;
            removal.NValues = 0;
            // Each step judges prev, between the edge into it (d0) and the edge out of it (d1).
            // Starting with the last corner as prev gets each corner judged once.
            unsigned int prev = ring[k - 1];
            comms::cVec3 d0 = UnitOrZero(Verts[int(ring[k - 1])] - Verts[int(ring[k - 2])]);
            for (int i = 0; i < k; ++i) {
                const unsigned int cur = ring[i];
                const comms::cVec3 d1 = UnitOrZero(Verts[int(cur)] - Verts[int(prev)]);
                const int v = VertNeibs.size(prev);
                const int e = EdgeFaces.size(EdgeKey(prev, cur));
                const double turn = double(comms::cVec3::Dot(d0, d1));
                // turn is the cosine of the bend at prev. A corner with two neighbours goes when
                // it bends by less than about 53 degrees inside the mesh (0.6), but only below
                // about 26 degrees on a border (0.9), where it shapes the outline. A right angle
                // gives 0 and stays unless the flag is set.
                if (comms::cVec3::Dot(d1, d1) < 0.1f || v < 2 || cur == prev ||
                    (v == 2 && e > 1 && (turn > 0.6 || removeAllTwoNeighbourCorners)) ||
                    (v == 2 && e == 1 && (turn > 0.9 || removeAllTwoNeighbourCorners))) {
                    removal.Add(prev);
                }
                d0 = d1;
                prev = cur;
            }
            if (removal.NValues > 0) {
                // The closing repeat comes off first, or it could be taken for a corner.
                // WriteStored puts it back.
                ring.Del(k, 1);
                Stored(FaceUVVerts, f, uvs);
                if (uvs.NValues > k) uvs.Del(k, 1);
                DropFirstOccurrences(removal, ring, uvs);
                WriteStored(FaceVerts, f, ring);
                WriteStored(FaceUVVerts, f, uvs);
                changed = true;
                Stored(FaceVerts, f, ring);
            }
            const int m = ring.NValues;
            // A face that passes through one vertex twice is erased. Only the flags this ring set
            // are cleared again, so the cost follows the ring and not the whole mesh.
            bool twice = false;
            for (int i = 0; i + 1 < m; ++i) {
                const unsigned int v = ring[i];
                if (v >= seen.size()) continue;
                twice = twice || seen[v];
                seen[v] = 1;
            }
            for (int i = 0; i + 1 < m; ++i)
                if (ring[i] < seen.size()) seen[ring[i]] = 0;
            if (m > 1 && twice) {
                EraseFace(f);
                changed = true;
            }
        }
        if (changed) {
            // The neighbour and edge tables must match the edited rings before the next pass
            // judges corners by them.
            CreateTopoLists();
            anyChange = true;
        }
    }
    for (int fi = 0; fi < Faces.NValues; ++fi) {
        const unsigned int f = unsigned(fi);
        const int n = FaceVerts.size(f);
        const int nu = FaceUVVerts.size(f);
        if (nu == 0) continue;
        // UV corners pair with ring corners by position, so a ring of 5 stored entries with 4 UV
        // entries loses its UVs altogether.
        bool drop = n != 0 && nu != n;
        if (!drop) {
            hash_context ctx;
            FaceUVVerts.start_scan(f, ctx);
            while (unsigned int* u = FaceUVVerts.next(ctx)) drop = drop || int(*u) < 0 || int(*u) >= UVVerts.NValues;
        }
        if (drop) FaceUVVerts.del(f, -1);
    }
    if (anyChange) CalcFacesNormals();
    // Stale seams are gathered first and deleted afterwards, so the table does not change under
    // its own scan.
    DynArray<DWORDS2, 15> stale;
    hash_context ctx;
    SeamEdges.start_scan(ctx);
    for (int node = SeamEdges.next_i(ctx); node >= 0; node = SeamEdges.next_i(ctx)) {
        const DWORDS2 e = *SeamEdges.key(node);
        if (EdgeFaces.get(e, 0, false) == nullptr) stale.Add(e);
    }
    for (int i = 0; i < stale.NValues; ++i) SeamEdges.del(stale[i], -1);
}

// Returns true when the list may become a face. The order of V matters, as it gives the winding.
bool ClusteredMesh::CheckImpossibleFace(DynArray<unsigned int, 15>& V) {
    const int n = V.NValues;
    if (n <= 2) return true;
    List corners;
    hash_context faces;
    EdgeFaces.start_scan(EdgeKey(V[0], V[1]), faces);
    while (unsigned int* f = EdgeFaces.next(faces)) {
        ToDA(*f, corners);
        int shared = 0;
        for (int i = 0; i < corners.NValues; ++i) shared += V.find(corners[i]) >= 0 ? 1 : 0;
        // Catches a flipped duplicate, which the direction test below lets through: 3,2,1 against
        // an existing 1,2,3 shares three corners.
        if (shared > 2) return false;
    }
    for (int k = 0; k < n; ++k) {
        const unsigned int p = V[k], q = V[(k + 1) % n];
        hash_context ctx;
        EdgeFaces.start_scan(EdgeKey(p, q), ctx);
        // The edge key has no direction, so the ring is asked. Beside a face 1,2,3, the list 2,1,4
        // passes and 1,2,4 is refused.
        while (unsigned int* f = EdgeFaces.next(ctx))
            if (RunsFromTo(FaceVerts, *f, p, q)) return false;
    }
    return true;
}

// Stops at the first strip found and leaves its side edges in SelEdges; no face is removed here.
// Without a find the selection stays as it was.
bool ClusteredMesh::FindAndremoveQuadSnake() {
    DynArray<DWORDS2, 15> loop;
    List neighbours;
    for (int vi = 0; vi < Verts.NValues; ++vi) {
        const unsigned int v = unsigned(vi);
        if (VertNeibs.size(v) != 3) continue;
        neighbours.NValues = 0;
        hash_context ctx;
        VertNeibs.start_scan(v, ctx);
        while (unsigned int* n = VertNeibs.next(ctx)) neighbours.Add(*n);
        for (int k = 0; k < neighbours.NValues; ++k) {
            loop.NValues = 0;
            GetEdgeList(EdgeKey(v, neighbours[k]), loop, 8, false);
            bool snake = false;
            for (int i = 0; i < loop.NValues && !snake; ++i) {
                const unsigned int ends[2] = {loop[i].a, loop[i].b};
                // The strip counts when its edge list reaches another vertex with three neighbours
                // besides v.
                for (unsigned int x : ends) snake = snake || (x != v && VertNeibs.size(x) == 3);
            }
            if (!snake) continue;
            SelEdges.NValues = 0;
            for (int i = 0; i < loop.NValues; ++i) {
                const unsigned int ends[2] = {loop[i].a, loop[i].b};
                for (unsigned int x : ends) {
                    hash_context around;
                    VertNeibs.start_scan(x, around);
                    while (unsigned int* w = VertNeibs.next(around)) {
                        const DWORDS2 e = EdgeKey(x, *w);
                        // Takes the edges that touch the list without belonging to it, each one
                        // once.
                        if (loop.find(e) < 0 && SelEdges.find(e) < 0) SelEdges.Add(e);
                    }
                }
            }
            return true;
        }
    }
    return false;
}
