// Topology edits of the retopology mesh: splitting and collapsing an edge, replacing a vertex,
// erasing an edge or a face and compacting the face table. They rewrite face rings and keep only
// the adjacency the next step of the same operation needs; the caller's cleanup rebuilds the rest.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/MeshRings.h"

#include <vector>

namespace {

using List = DynArray<unsigned int, 15>;

// The faces listed under an edge, copied so that the rings may be rewritten meanwhile.
void FacesOf(EdgeTable& table, DWORDS2 key, List& out) { meshrings::Entries(table, key, out); }

// Rewrites one ring table and nothing else: the edge and neighbour tables keep their old entries,
// and callers below rely on that while they still look faces up by the old vertex.
void WriteRaw(VertexTable& table, unsigned int face, const List& ring) { meshrings::WriteClosed(table, face, ring); }

// Runs from a at t = 0 to b at t = 1, so t is always measured from the first argument.
comms::cVec3 Blend(const comms::cVec3& a, const comms::cVec3& b, float t) { return a * (1 - t) + b * t; }

// Two opposite normals cancel to length zero; the vector then comes back as it is, which avoids a
// division by zero.
comms::cVec3 UnitOrZero(comms::cVec3 v) {
    const float l = v.Length();
    return l > 0 ? v / l : v;
}

// Says which UV vertex takes the place of another in a UV ring; both members index UVVerts.
struct UVPair {
    unsigned int from, to;
};

// The target of the first pair whose source is uv, or -1.
int Redirected(const DynArray<UVPair, 15>& pairs, unsigned int uv) {
    for (int i = 0; i < pairs.NValues; ++i)
        if (pairs[i].from == uv) return int(pairs[i].to);
    return -1;
}

} // namespace

// Puts one new vertex on the edge at fraction t from a and inserts it into the ring of each face
// listed there. Returns the new vertex and the last UV vertex made. Either stays 0xFFFFFFFF when
// nothing was made, for example when no face lies on the edge.
DWORDS2 ClusteredMesh::SplitEdge(unsigned int a, unsigned int b, float t) {
    const DWORDS2 key = EdgeKey(a, b);
    unsigned int made = 0xFFFFFFFFu, madeUV = 0xFFFFFFFFu;
    // Starts far outside ordinary UV space, so the first face passes the distance test below and
    // gets its own UV vertex.
    comms::cVec2 last(-1000000.0f, -10000000.0f);
    List faces, V, W;
    FacesOf(EdgeFaces, key, faces);
    for (int k = 0; k < faces.NValues; ++k) {
        const unsigned int f = faces[k];
        const int n = ToDA(f, V);
        ToDAUV(f, W);
        // Corner i of W belongs to corner i of V only when both rings have the same length;
        // otherwise the UV ring is left alone.
        const bool carriesUV = W.NValues == n;
        for (int i = 0; i < n; ++i) {
            // The edge tested runs from the corner before i to corner i, so inserting at i lands
            // between them. For the closing edge, i = 0, the ring {a, x, y, b} becomes {made, a,
            // x, y, b}, which is the same place in a cyclic ring.
            if (!(EdgeKey(V[(i - 1 + n) % n], V[i]) == key)) continue;
            // The vertex is made at the first face that really holds the edge, and the later faces
            // share it. Making it per face would tear the surface apart.
            if (made == 0xFFFFFFFFu) {
                comms::cVec3 normal = UnitOrZero(Blend(VertNormals[int(a)], VertNormals[int(b)], t));
                unsigned int hit = 0xFFFFFFFFu;
                const comms::cVec3 point = Snap(Blend(Verts[int(a)], Verts[int(b)], t), normal, hit, false);
                made = GetNewVert(point, normal);
                // A seam on the whole edge passes to both halves, so the cut in UV space stays
                // continuous.
                if (SeamEdges.get(key, 0, false) != nullptr) {
                    SeamEdges.del(key, -1);
                    SeamEdges.add_once(EdgeKey(a, made), 1u);
                    SeamEdges.add_once(EdgeKey(b, made), 1u);
                }
            }
            if (carriesUV) {
                unsigned int P = W[(i - 1 + n) % n], Q = W[i];
                // A neighbouring face may run from b to a. P must be the UV at a, because t counts
                // from there.
                if (P < unsigned(UVVerts.NValues) && UVVerts[int(P)].Vert == int(b)) std::swap(P, Q);
                if (P < unsigned(UVVerts.NValues) && Q < unsigned(UVVerts.NValues)) {
                    const comms::cVec2 pu = UVVerts[int(P)].UV, qu = UVVerts[int(Q)].UV;
                    const comms::cVec2 uv(pu.x * (1 - t) + qu.x * t, pu.y * (1 - t) + qu.y * t);
                    const double dx = double(uv.x) - last.x, dy = double(uv.y) - last.y;
                    // The bound is on the squared distance, about 0.0003 in UV units. Two faces
                    // that share their UVs along the edge compute the same point, so the second
                    // reuses madeUV; across a UV seam the points differ and another UV vertex is
                    // added.
                    if (dx * dx + dy * dy > 1e-7) {
                        madeUV = unsigned(UVVerts.Add(UVVert{int(made), Faces[int(f)].UVSet, uv}));
                        last = uv;
                    }
                    // Inserted at the same index as the vertex below, which keeps both rings
                    // equally long and aligned.
                    W.Insert(i, madeUV);
                }
            }
            V.Insert(i, made);
            break;  // a face runs through an edge once
        }
        if (made != 0xFFFFFFFFu) {
            EdgeFaces.add_uniq(EdgeKey(made, a), f);
            EdgeFaces.add_uniq(EdgeKey(made, b), f);
        }
        FromDA(f, V);
        if (W.NValues > 0) FromDAUV(f, W);
    }
    // The direct link between a and b goes, and the new vertex lists both ends. These lines do not
    // enter it in the lists of a and b.
    if (made != 0xFFFFFFFFu) {
        VertNeibs.del_elm(a, b);
        VertNeibs.del_elm(b, a);
        VertNeibs.add_uniq(made, a);
        VertNeibs.add_uniq(made, b);
    }
    return DWORDS2{made, madeUV};
}

// Merges b into a, which moves to the snapped middle of the edge. The faces on the edge lose the
// corner b first, then the remaining faces around b are renamed to a. The position slot of b is
// not touched, but b ends without a neighbour list.
void ClusteredMesh::CollapseEdge(unsigned int a, unsigned int b) {
    const DWORDS2 key = EdgeKey(a, b);
    List faces, V, W;
    FacesOf(EdgeFaces, key, faces);
    DynArray<UVPair, 15> redirect;
    List moved;
    DynArray<comms::cVec2, 15> midpoints;
    for (int k = 0; k < faces.NValues; ++k) {
        const int uA = GetUvByFID(faces[k], a), uB = GetUvByFID(faces[k], b);
        if (uA < 0 || uB < 0) continue;
        // A UV vertex at a that several faces share is moved once, with the first face deciding
        // the target. With uA at 0.2 and uB at 0.6 it goes to 0.4.
        if (moved.find(unsigned(uA)) < 0) {
            moved.Add(unsigned(uA));
            midpoints.Add((UVVerts[uA].UV + UVVerts[uB].UV) * 0.5f);
        }
        // Remembers that the UV at b gives way to the one at a, for the faces around b that are
        // rewritten further down.
        redirect.Add(UVPair{unsigned(uB), unsigned(uA)});
    }
    for (int i = 0; i < moved.NValues; ++i) UVVerts[int(moved[i])].UV = midpoints[i];

    if (faces.NValues > 2) faces.NValues = 2;
    EdgeFaces.del(key, -1);
    for (int k = 0; k < faces.NValues; ++k) {
        const unsigned int f = faces[k];
        const int n = ToDA(f, V);
        // A triangle would keep only two corners, so it goes entirely. EraseFace also unlinks
        // vertices that no other face joins, which is why the neighbours of b are collected only
        // afterwards.
        if (n == 3) {
            EraseFace(f);
            continue;
        }
        ToDAUV(f, W);
        const bool carriesUV = W.NValues == n;
        for (int i = 0; i < n; ++i) {
            if (V[i] != b) continue;
            // Only the corner b that touches a in the ring is removed: {a, b, c, d} becomes {a, c,
            // d}.
            if (V[(i + 1) % n] != a && V[(i - 1 + n) % n] != a) continue;
            V.Del(i, 1);
            if (carriesUV) W.Del(i, 1);
            break;
        }
        FromDA(f, V);
        if (carriesUV) FromDAUV(f, W);
    }

    const comms::cVec3 normal = UnitOrZero((VertNormals[int(a)] + VertNormals[int(b)]) * 0.5f);
    unsigned int hit = 0xFFFFFFFFu;
    // Both old positions are needed here, so a must not be overwritten any earlier.
    Verts[int(a)] = Snap((Verts[int(a)] + Verts[int(b)]) * 0.5f, normal, hit, false);
    VertNormals[int(a)] = normal;

    // Copied before the loop, because the loop adds to the same neighbour table.
    List neighbours, around;
    {
        hash_context ctx;
        VertNeibs.start_scan(b, ctx);
        while (unsigned int* c = VertNeibs.next(ctx)) neighbours.Add(*c);
    }
    for (int k = 0; k < neighbours.NValues; ++k) {
        const unsigned int c = neighbours[k];
        if (c == a) continue;
        VertNeibs.add_uniq(a, c);
        FacesOf(EdgeFaces, EdgeKey(b, c), around);
        for (int g = 0; g < around.NValues; ++g) {
            const unsigned int face = around[g];
            const int n = ToDA(face, V);
            ToDAUV(face, W);
            const bool carriesUV = W.NValues == n;
            bool changed = false;
            for (int i = 0; i < n; ++i) {
                if (V[i] != b) continue;
                // Taken before the corner is renamed, since the seam is still stored under the old
                // edge from p to b.
                const unsigned int p = V[(i - 1 + n) % n];
                V[i] = a;
                changed = true;
                if (carriesUV) {
                    const int to = Redirected(redirect, W[i]);
                    if (to >= 0) W[i] = unsigned(to);
                }
                if (SeamEdges.get(EdgeKey(p, b), 0, false) != nullptr) {
                    SeamEdges.del(EdgeKey(p, b), -1);
                    SeamEdges.add_once(EdgeKey(p, a), 1u);
                }
            }
            // A face around b is normally listed under two of its edges and so comes up twice. The
            // second time, as with the faces trimmed above, b is no longer in the ring and nothing
            // needs writing.
            if (!changed) continue;
            // Written raw so that EdgeFaces keeps its entries under b, which the remaining
            // neighbours still look up.
            WriteRaw(FaceVerts, face, V);
            if (carriesUV) WriteRaw(FaceUVVerts, face, W);
        }
    }
    VertNeibs.del(b, -1);
    EdgeFaces.del(key, -1);
}

// Renames a to b in the faces around a and leaves the position of b alone. Only vertex rings, UV
// rings, seams and the UVs at b change. A face on the edge itself, say {a, b, c, d}, ends as {b,
// b, c, d} with the repeated corner still in it.
void ClusteredMesh::ReplaceVertex(unsigned int a, unsigned int b) {
    List faces, V, W, neighbours, done;
    DynArray<UVPair, 15> pairs;
    FacesOf(EdgeFaces, EdgeKey(a, b), faces);
    for (int k = 0; k < faces.NValues; ++k) {
        const int uA = GetUvByFID(faces[k], a);
        const int ub = GetUvByFID(faces[k], b);
        if (uA < 0 || ub < 0) continue;
        if (Redirected(pairs, unsigned(uA)) < 0) {
            pairs.Add(UVPair{unsigned(uA), unsigned(ub)});
            // The surviving UV vertex at b takes over the coordinates that a had, although the 3D
            // position of b stays.
            UVVerts[ub].UV = UVVerts[uA].UV;
        }
    }
    {
        hash_context ctx;
        VertNeibs.start_scan(a, ctx);
        while (unsigned int* c = VertNeibs.next(ctx)) neighbours.Add(*c);
    }
    for (int k = 0; k < neighbours.NValues; ++k) {
        FacesOf(EdgeFaces, EdgeKey(a, neighbours[k]), faces);
        for (int g = 0; g < faces.NValues; ++g) {
            const unsigned int f = faces[g];
            // A face with a corner at a is found through both of its edges there, but is handled
            // once.
            if (done.find(f) >= 0) continue;
            done.Add(f);
            const int n = ToDA(f, V);
            ToDAUV(f, W);
            const bool carriesUV = W.NValues == n;
            // The seams must be moved while the ring still names a. A seam on the edge from a to b
            // vanishes without a successor, as it would otherwise join b to itself.
            for (int i = 0; i < n; ++i) {
                if (V[i] != a) continue;
                const unsigned int d = V[(i + 1) % n];
                if (SeamEdges.get(EdgeKey(a, d), 0, false) != nullptr) {
                    SeamEdges.del(EdgeKey(a, d), -1);
                    if (d != b) SeamEdges.add_once(EdgeKey(b, d), 1u);
                }
            }
            for (int i = 0; i < n; ++i) {
                if (V[i] != a) continue;
                V[i] = b;
                if (carriesUV) {
                    const int to = Redirected(pairs, W[i]);
                    if (to >= 0) W[i] = unsigned(to);
                }
            }
            WriteRaw(FaceVerts, f, V);
            if (carriesUV) WriteRaw(FaceUVVerts, f, W);
        }
    }
}

// Merges the two faces beside the edge into one that keeps the number F1. An edge with one face
// loses that face, and one without faces is left as it is. With more than two faces, the last two
// in the list are taken.
void ClusteredMesh::EraseEdge(unsigned int a, unsigned int b) {
    // Kept between calls so that a run of erasures allocates once; emptied on entry.
    static List faces, ring1, uv1, ring2, uv2;
    ring1.NValues = uv1.NValues = ring2.NValues = uv2.NValues = 0;
    FacesOf(EdgeFaces, EdgeKey(a, b), faces);
    if (faces.NValues == 0) return;
    if (faces.NValues == 1) {
        EraseFace(faces[0]);
        return;
    }
    const unsigned int F2 = faces[faces.NValues - 1], F1 = faces[faces.NValues - 2];
    const auto read = [&](unsigned int f, List& ring, List& uvs) {
        const int n = ToDA(f, ring);
        // A face without a matching UV ring gets one filled with 0xFFFFFFFF, so that the
        // insertions below can use one index for both rings.
        if (ToDAUV(f, uvs) != n) {
            uvs.NValues = 0;
            uvs.Add(0xFFFFFFFFu, n);
        }
        return n;
    };
    const int n1 = read(F1, ring1, uv1);
    const int m = read(F2, ring2, uv2);
    int i = -1;
    for (int k = 0; k < n1 && i < 0; ++k) {
        const unsigned int p = ring1[k], q = ring1[(k + 1) % n1];
        // F1 may run through the edge from b to a. Swapping the names makes the next test succeed
        // at the same k, and from then on F1 runs from a to b.
        if (p == b && q == a) std::swap(a, b);
        if ((p == a && q == b)) i = k;
    }
    const int j = ring2.find(a);
    if (i >= 0 && j >= 0) {
        // F2 is expected to run from b to a, so its other corners follow a. Going backwards and
        // always inserting at i + 1 keeps their order: F1 {a, b, c} and F2 {b, a, d, e} give first
        // {a, e, b, c}, then {a, d, e, b, c}.
        for (int k = m - 2; k >= 1; --k) {
            ring1.Insert(i + 1, ring2[(j + k) % m]);
            uv1.Insert(i + 1, uv2[(j + k) % m]);
        }
    }
    const bool merged = ring1.NValues >= 3;
    if (!merged) {
        EraseFace(F1);
    } else {
        // A corner without UV leaves the merged face without UV ring (the cleanup would drop it
        // anyway), so no reader meets a -1 in between.
        FromDA(F1, ring1);
        FromDAUV(F1, uv1);
    }
    EraseFace(F2);
    VertNeibs.del_elm(a, b);
    VertNeibs.del_elm(b, a);
    if (!merged) return;
    // Clears the links between all corners first, then adds back only those along the outline. For
    // {a, d, b, c} that leaves a-d, d-b, b-c and c-a, and no link across the merged face.
    for (int x = 0; x < ring1.NValues; ++x)
        for (int y = 0; y < ring1.NValues; ++y) VertNeibs.del_elm(ring1[x], ring1[y]);
    const int n = ring1.NValues;
    for (int k = 0; k < n; ++k) {
        const unsigned int p = ring1[k], q = ring1[(k + 1) % n];
        VertNeibs.add_uniq(p, q);
        VertNeibs.add_uniq(q, p);
        // The edges that came from F2 now lead to F1. SpinSelEdges needs this, since it cuts the
        // merged face right after the erasure and finds it through these tables.
        EdgeFaces.add_uniq(EdgeKey(p, q), F1);
    }
}

// Takes the face out of its edges, unlinks vertices that no longer share a face, and puts the
// number on the free list. The Faces record stays in place, so other face numbers remain valid
// until KillEmptyFaces.
void ClusteredMesh::EraseFace(unsigned int f) {
    // A face already without a ring is not added to FreeFaces a second time.
    if (FaceVerts.get(f, 0, false) != nullptr) {
        meshrings::ForEachEdge(FaceVerts, f, [&](unsigned int p, unsigned int c) {
            const DWORDS2 e = EdgeKey(p, c);
            EdgeFaces.del_elm(e, f);
            if (EdgeFaces.get(e, 0, false) == nullptr) {
                VertNeibs.del_elm(p, c);
                VertNeibs.del_elm(c, p);
            }
        });
        FaceVerts.del(f, -1);
        FreeFaces.Add(f);
    }
    FaceUVVerts.del(f, -1);
}

// Closes the gaps left by erased faces once more than 1024 have gathered. Faces keep their order
// but change their numbers, so a face number held across this call is out of date; the selection
// is renumbered here.
void ClusteredMesh::KillEmptyFaces() {
    if (FreeFaces.NValues <= 1024) return;
    std::vector<char> isFree(size_t(Faces.NValues), 0);
    for (int i = 0; i < FreeFaces.NValues; ++i)
        if (FreeFaces[i] < unsigned(Faces.NValues)) isFree[FreeFaces[i]] = 1;
    std::vector<unsigned int> newIndex(size_t(Faces.NValues), 0);
    unsigned int next = 0;
    List V, W;
    for (int f = 0; f < Faces.NValues; ++f) {
        newIndex[size_t(f)] = next;
        if (isFree[size_t(f)]) continue;
        // The target is never above the source, so no ring still to be read is overwritten. With
        // five faces of which 1 and 3 are free, 2 moves to 1 and 4 to 2, and the count becomes 3.
        if (next != unsigned(f)) {
            // Both rings are copied out before the old and the new slot are cleared.
            meshrings::ToArray(FaceVerts, unsigned(f), V);
            meshrings::ToArray(FaceUVVerts, unsigned(f), W);
            FaceVerts.del(unsigned(f), -1);
            FaceUVVerts.del(unsigned(f), -1);
            FaceVerts.del(next, -1);
            FaceUVVerts.del(next, -1);
            WriteRaw(FaceVerts, next, V);
            WriteRaw(FaceUVVerts, next, W);
            Faces[int(next)] = Faces[f];
        }
        ++next;
    }
    Faces.NValues = int(next);
    FreeFaces.NValues = 0;
    for (int i = 0; i < SelFaces.NValues; ++i)
        if (SelFaces[i] < newIndex.size()) SelFaces[i] = newIndex[SelFaces[i]];
    Modified = true;
    // The loop moves rings and face records but leaves EdgeFaces with the old numbers, so the
    // topology lists are made anew.
    CreateTopoLists();
}
