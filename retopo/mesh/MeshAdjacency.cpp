// Neighbourhood questions of the retopology mesh: mirrored edges and faces (cached in pairs),
// the faces across a face's edges, free directed edges and the next selected edge of a ring.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/SymmMirror.h"

#include <cfloat>
#include <unordered_map>

DWORDS2 ClusteredMesh::GetOppPEdge(DWORDS2 edge) {
    const DWORDS2 none{0xFFFFFFFFu, 0xFFFFFFFFu};
    if (GeneralPen::SymmetryMask == 0) return none;
    if (DWORDS2* cached = OppEdgeCache.get(edge, 0, false)) return *cached;
    if (edge.a >= unsigned(Verts.NValues) || edge.b >= unsigned(Verts.NValues)) return none;
    comms::cVec3 a = Verts[int(edge.a)], b = Verts[int(edge.b)];
    SymmMirror(a);
    SymmMirror(b);
    PickResult found;
    FindClosestEdge(a, b, found);
    if (int(found.Edge.a) == -1) return none;
    OppEdgeCache.add_quick(found.Edge, edge);
    OppEdgeCache.add_quick(edge, found.Edge);
    return found.Edge;
}

int ClusteredMesh::GetOppFace(int face) {
    if (GeneralPen::SymmetryMask == 0) return face;
    if (unsigned int* cached = OppFaceCache.get(unsigned(face), 0, false)) return int(*cached);
    comms::cVec3 centre = GetFaceCenter(face);
    SymmMirror(centre);
    int result = face;
    float best = FLT_MAX;
    for (int f = 0; f < Faces.NValues; ++f) {
        // A freed slot has no centre of its own: it must not become anybody's mirror image.
        if (FaceVerts.get(unsigned(f), 0, false) == nullptr) continue;
        const float d = comms::cVec3::DistanceSq(GetFaceCenter(f), centre);
        if (d < best) {
            best = d;
            result = f;
        }
    }
    OppFaceCache.add(unsigned(face), unsigned(result));
    OppFaceCache.add(unsigned(result), unsigned(face));
    return result;
}

void ClusteredMesh::GetFaceNeib(unsigned int face, DynArray<FaceNeibInfo, 15>& list) {
    list.NValues = 0;
    // A long ring may pass the same edges again and again (corners cycling over a few vertices),
    // each pass finding this face's own entries first: past the first few edges, the face found
    // across each edge is remembered, so every edge's entries are walked once.
    constexpr int kRemembered = 8;
    constexpr long long kNone = -1;  // below every face number
    std::unordered_map<unsigned long long, long long> across;
    int edges = 0;
    meshrings::ForEachEdge(FaceVerts, face, [&](unsigned int a, unsigned int b) {
        const DWORDS2 e = EdgeKey(a, b);
        const unsigned long long key = (static_cast<unsigned long long>(e.a) << 32) | e.b;
        long long other = kNone;
        const auto known = across.find(key);
        if (known != across.end()) {
            other = known->second;
        } else {
            hash_context faces;
            EdgeFaces.start_scan(e, faces);
            while (unsigned int* f = EdgeFaces.next(faces)) {
                if (*f != face) {
                    other = *f;
                    break;
                }
            }
            if (++edges > kRemembered) across.emplace(key, other);
        }
        if (other != kNone) list.Add(FaceNeibInfo{e.a, e.b, int(other)});
    });
}

bool ClusteredMesh::CheckAllowedEdge(unsigned int a, unsigned int b) {
    hash_context faces;
    EdgeFaces.start_scan(EdgeKey(a, b), faces);
    bool allowed = true;
    while (unsigned int* f = EdgeFaces.next(faces)) {
        meshrings::ForEachEdge(FaceVerts, *f, [&](unsigned int p, unsigned int c) { allowed = allowed && !(p == a && c == b); });
    }
    return allowed;
}

int ClusteredMesh::FindConnectiveEdge(DWORDS2 edge, DWORDS2& out, int skip, EdgeSet& selected, EdgeSet& visited) {
    DynArray<unsigned int, 15> ring;
    hash_context faces;
    EdgeFaces.start_scan(edge, faces);
    while (unsigned int* f = EdgeFaces.next(faces)) {
        const int n = ToDA(*f, ring);
        if (n == 0) continue;
        int sign = -1;
        bool found = false;
        bool abandoned = false;
        for (int k = 0; k < n && !abandoned; ++k) {
            const unsigned int previous = ring[(k + n - 1) % n], current = ring[k];
            const DWORDS2 sorted = EdgeKey(previous, current);
            if (sorted == edge && current == edge.a) sign = -sign;
            if (selected.get(sorted, 0, false) != nullptr && visited.get(sorted, 0, false) == nullptr) {
                if (skip > 0) {
                    --skip;
                    abandoned = true;
                    continue;
                }
                out = sorted;
                found = true;
                if (current == out.a) sign = -sign;
            }
        }
        if (found && !abandoned) return sign;
    }
    return 0;
}
