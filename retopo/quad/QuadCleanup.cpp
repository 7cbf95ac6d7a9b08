// Pushing a retopology polygon mesh towards quads only: odd faces paired off, large faces cut
// along their best diagonal, and pentagon pairs between three-neighbour corners made quads.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/MeshRings.h"

#include <cfloat>

namespace {

using List = DynArray<unsigned int, 15>;

/// An odd face has an odd corner count of at least 3: an even closed ring of at least 4.
bool IsOdd(ClusteredMesh& m, unsigned face) {
    // A ring repeats its first corner at the end, so a triangle has 4 entries, a quad 5 and a
    // pentagon 6.
    const int entries = m.FaceVerts.size(face);
    return entries >= 4 && entries % 2 == 0;
}

int Valence(ClusteredMesh& m, unsigned v) { return m.VertNeibs.size(v); }

float Length(ClusteredMesh& m, unsigned a, unsigned b) { return comms::cVec3::Distance(m.Verts[int(a)], m.Verts[int(b)]); }

} // namespace

// Odd faces that share an edge are paired off first, by erasing or collapsing that edge; then
// faces with six or more corners are cut along a diagonal. Pairing comes first because the cutting
// stage pays no attention to odd counts.
void ClusteredMesh::CleanupQuads() {
    List ring, onEdge;
    // Every collapse removes an edge, so the edges present bound the sweeps.
    long long sweeps = 1;
    for (int f = 0; f < Faces.NValues; ++f) sweeps += FaceVerts.size(unsigned(f));
    while (Faces.NValues > 0 && sweeps-- > 0) {
        float best = FLT_MAX;
        bool candidate = false;
        unsigned ca = 0, cb = 0;
        for (int k = 0; k < Faces.NValues; ++k) {
            if (!IsOdd(*this, unsigned(k))) continue;
            meshrings::Entries(FaceVerts, unsigned(k), ring);
            const bool triangle = ring.NValues == 4;
            bool erase = false;
            unsigned ea = 0, eb = 0;
            for (int i = 1; i < ring.NValues; ++i) {
                const unsigned prev = ring[i - 1], v = ring[i];
                meshrings::Entries(EdgeFaces, EdgeKey(prev, v), onEdge);
                for (int e = 0; e < onEdge.NValues; ++e) {
                    const unsigned m = onEdge[e];
                    if (m == unsigned(k) || !IsOdd(*this, m)) continue;
                    // Erasing the edge between two triangles leaves one quad, 3 + 3 - 2 = 4
                    // corners, so such a pair does not compete for the collapse.
                    if (triangle && FaceVerts.size(m) == 4) {
                        erase = true;
                        ea = prev;
                        eb = v;
                        break;
                    }
                    // Collapsing a shared edge takes one corner from both faces, so 5 and 7
                    // corners become 4 and 6. As best is kept across faces, the shortest such edge
                    // of the sweep wins.
                    const float length = Length(*this, prev, v);
                    if (length < best) {
                        best = length;
                        candidate = true;
                        ca = prev;
                        cb = v;
                    }
                }
            }
            if (erase) EraseEdge(ea, eb);
        }
        // An odd face without an odd neighbour across an edge stays as it is.
        if (!candidate) break;
        CollapseEdge(ca, cb);
        CreateTopoLists();
    }
    Cleanup(true);

    bool split = false;
    List c;
    for (int k = 0; k < Faces.NValues; ++k) {
        const int n = ToDA(unsigned(k), c);
        if (n < 6) continue;
        float bestScore = 0;
        int bo = -1, bj = -1;
        for (int o = 0; o < n; ++o)
            for (int A = 3; A <= n - 3; ++A) {
                // The cut leaves A + 1 and n - A + 1 corners, so limiting A to 3 .. n - 3 keeps
                // triangles from appearing: six corners give 4 and 4, seven give 4 and 5.
                const int j = (o + A) % n;
                if (j <= o) continue;
                // A corner with three neighbours gains a fourth from the cut, so the bonus of 1000
                // for it outweighs length unless lengths differ by that much. Among equals the
                // shorter diagonal wins.
                float score = 100 - Length(*this, c[o], c[j]);
                if (Valence(*this, c[o]) == 3) score += 1000;
                if (Valence(*this, c[j]) == 3) score += 1000;
                if (score > bestScore) {
                    bestScore = score;
                    bo = o;
                    bj = j;
                }
            }
        if (bo >= 0 && ConnectVerts(c[bo], c[bj], false)) split = true;
    }
    if (split) Cleanup(false);
}

// Looks for two pentagons that share an edge and whose corners opposite that edge both have three
// neighbours. A new vertex in the middle of the edge, joined to both opposite corners, turns the
// pair into four quads.
void ClusteredMesh::CleanupQuads2() {
    List c, d, onEdge;
    // Every change turns two pentagons into quads, so the pentagons bound the passes.
    int passes = 1;
    for (int f = 0; f < Faces.NValues; ++f) passes += FaceVerts.size(unsigned(f)) == 6 ? 1 : 0;
    for (bool changed = true; changed && passes-- > 0;) {
        changed = false;
        for (int i = 0; i < Faces.NValues; ++i) {
            if (ToDA(unsigned(i), c) != 5) continue;
            for (int j = 0; j < 5; ++j) {
                // The corner opposite the edge from c[j] to c[j + 1] is three steps after j: for j
                // = 4 the edge is 4-0 and the corner is 2.
                const unsigned h = c[(j + 3) % 5];
                if (Valence(*this, h) != 3) continue;
                const unsigned p = c[j], q = c[(j + 1) % 5];
                const DWORDS2 key = EdgeKey(p, q);
                meshrings::Entries(EdgeFaces, key, onEdge);
                for (int e = 0; e < onEdge.NValues; ++e) {
                    const unsigned K = onEdge[e];
                    if (K == unsigned(i) || ToDA(K, d) != 5) continue;
                    int L = -1;
                    // The shared edge is matched in both directions, because the neighbour may
                    // list its ends in reverse.
                    for (int l = 0; l < 5 && L < 0; ++l) {
                        const unsigned x = d[l], y = d[(l + 1) % 5];
                        if ((x == p && y == q) || (x == q && y == p)) L = l;
                    }
                    if (L < 0) continue;
                    const unsigned Z = d[(L + 3) % 5];
                    if (Valence(*this, Z) != 3) continue;
                    // With m added each pentagon has six corners, and the line from m to its
                    // opposite corner cuts them 4 and 4. The new vertex ends up with four
                    // neighbours, as do h and Z.
                    const unsigned m = SplitEdge(key.a, key.b, 0.5f).a;
                    ConnectVerts(h, m, false);
                    ConnectVerts(Z, m, false);
                    changed = true;
                }
            }
        }
        if (changed) {
            CalcFacesNormals();
            CreateTopoLists();
        }
    }
}
