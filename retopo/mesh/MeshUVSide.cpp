// The UV side of the retopology mesh that its own operations call: UV edges and neighbours,
// face UV rings, islands flooded between seams, and the mirror caches with their signature.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"
#include "framework/core/TriangleQueries.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/SymmMirror.h"

#include <climits>
#include <cstring>
#include <unordered_map>
#include <vector>

// Maintains the UV layout's derived data. Each face may have a UV ring in FaceUVVerts that runs
// parallel to its vertex ring, and the UV edge and neighbour tables are recomputed from those
// rings. Islands start from whatever cluster numbers the faces already carry: ExpandClusters first
// marks seams between UV sets, which relies on a current EdgeFaces, then floods the numbers
// outward and registers new clusters for the faces left over. Mirror lookups are cached, and
// UpdateHashes drops the caches when its signature of the mesh and symmetry settings changes.
void ClusteredMesh::ClearClusters() {
    for (int f = 0; f < Faces.NValues; ++f) Faces[f].Cluster = -1;
    // The first FixedClusters entries keep their records and previews although every face has just
    // lost its number. A negative count is treated as 0.
    const int kept = FixedClusters < 0 ? 0 : FixedClusters;
    for (int i = kept; i < Clusters.NValues; ++i) delete Clusters[i].preview;
    if (Clusters.NValues > kept) Clusters.NValues = kept;
}

void ClusteredMesh::CreateUvCrossVnV() {
    UVVertNeibs.reset();
    for (int f = 0; f < Faces.NValues; ++f) {
        meshrings::ForEachEdge(FaceUVVerts, unsigned(f), [&](unsigned int a, unsigned int b) {
            UVVertNeibs.add_uniq(int(a), int(b));
            UVVertNeibs.add_uniq(int(b), int(a));
        });
    }
}

// Edges are keyed by UV vertices, so a 3D edge whose two sides use different UV vertices appears
// as two entries with one face each. That is where ExpandUV stops.
void ClusteredMesh::CreateUVedges() {
    UVEdgeFaces.reset();
    for (int f = 0; f < Faces.NValues; ++f) {
        meshrings::ForEachEdge(FaceUVVerts, unsigned(f), [&](unsigned int a, unsigned int b) { UVEdgeFaces.add(EdgeKey(a, b), f); });
    }
}

namespace {

// What an edge's faces say about the faces after them: the first face on the edge and its UV
// set, and the first face in another UV set than that one.
struct EdgeSets {
    // INT_MAX stands for no face and is never below a real one. With faces 4 (set 0), 7 (set 1)
    // and 9 (set 0) on an edge, first is 4 and firstOther is 7, so faces 7 and 9 find an earlier
    // face in another set and face 4 does not.
    int first = INT_MAX, firstSet = 0, firstOther = INT_MAX;

    /// Whether a face before `face` on the edge lies in another UV set than `set`.
    bool OtherSetBefore(int face, int set) const { return (set != firstSet ? first : firstOther) < face; }
};

} // namespace

void ClusteredMesh::SetHardEdgesBetweenUVSets() {
    bool oneSet = true;
    for (int k = 1; k < Faces.NValues && oneSet; ++k) oneSet = Faces[k].UVSet == Faces[0].UVSet;
    if (oneSet) return;  // no edge can lie between two UV sets
    // Each edge's faces are summed up once, at the edge's first pass: a ring that passes one
    // edge again and again (or many faces on one edge) costs no walk per pass.
    std::unordered_map<unsigned long long, EdgeSets> summaries;
    const auto summary = [&](const DWORDS2& e) -> const EdgeSets& {
        // Packs both vertex numbers into one key, with a in the upper 32 bits, so different edges
        // cannot collide.
        const auto [at, fresh] = summaries.try_emplace((static_cast<unsigned long long>(e.a) << 32) | e.b);
        EdgeSets& s = at->second;
        if (!fresh) return s;
        hash_context faces;
        EdgeFaces.start_scan(e, faces);
        while (unsigned int* f = EdgeFaces.next(faces)) {
            if (*f < unsigned(Faces.NValues) && int(*f) < s.first) s.first = int(*f);
        }
        // An edge with no valid face in EdgeFaces keeps its defaults and marks no seam.
        if (s.first == INT_MAX) return s;
        s.firstSet = Faces[s.first].UVSet;
        // A second walk is needed because the set to compare with is known only once the lowest
        // face has been found; the order of the entries is not relied on.
        EdgeFaces.start_scan(e, faces);
        while (unsigned int* f = EdgeFaces.next(faces)) {
            if (*f < unsigned(Faces.NValues) && Faces[int(*f)].UVSet != s.firstSet && int(*f) < s.firstOther) s.firstOther = int(*f);
        }
        return s;
    };
    for (int k = 0; k < Faces.NValues; ++k) {
        meshrings::ForEachEdge(FaceVerts, unsigned(k), [&](unsigned int a, unsigned int b) {
            const DWORDS2 e = EdgeKey(a, b);
            if (summary(e).OtherSetBefore(k, Faces[k].UVSet)) SeamEdges.add_once(e, 1u);
        });
    }
}

// Faces that already have a number act as seeds and spread it to unnumbered neighbours. The
// remaining faces get provisional numbers that sink to the lowest in each connected group, and
// each such group then becomes a new cluster. A null seams table blocks nothing.
void ClusteredMesh::ExpandClusters(EdgeTable* seams) {
    // Has to run before the neighbours are gathered, so that the new marks count when the caller
    // passes SeamEdges.
    SetHardEdgesBetweenUVSets();
    // Each face's neighbours across edges that are not seams, gathered once for both floods.
    std::vector<int> first(size_t(Faces.NValues) + 1, 0), across;
    DynArray<FaceNeibInfo, 15> neighbours;
    for (int f = 0; f < Faces.NValues; ++f) {
        GetFaceNeib(unsigned(f), neighbours);
        for (int k = 0; k < neighbours.NValues; ++k) {
            const FaceNeibInfo& n = neighbours[k];
            if (seams == nullptr || seams->get(DWORDS2{n.a, n.b}, 0, false) == nullptr) across.push_back(n.Face);
        }
        // The neighbours of f occupy across from first[f] up to, but not including, first[f + 1].
        // Faces with 2, 0 and 3 neighbours give the offsets 0, 2, 2, 5.
        first[size_t(f) + 1] = int(across.size());
    }
    std::vector<int> queue;
    int a = -1;
    for (int f = 0; f < Faces.NValues; ++f) {
        if (Faces[f].Cluster != -1) {
            queue.push_back(f);
            if (Faces[f].Cluster > a) a = Faces[f].Cluster;
        }
    }
    for (size_t i = 0; i < queue.size(); ++i) {
        const int f = queue[i];
        for (int k = first[size_t(f)]; k < first[size_t(f) + 1]; ++k) {
            const int g = across[size_t(k)];
            if (Faces[g].Cluster == -1) {
                Faces[g].Cluster = Faces[f].Cluster;
                queue.push_back(g);
            }
        }
    }
    for (int f = 0; f < Faces.NValues; ++f) {
        if (Faces[f].Cluster == -1) {
            // Unique per face and above every number in use: with a = 2, face 5 gets 8.
            Faces[f].Cluster = a + f + 1;
            queue.push_back(f);
        }
    }
    for (size_t i = 0; i < queue.size(); ++i) {
        const int f = queue[i];
        for (int k = first[size_t(f)]; k < first[size_t(f) + 1]; ++k) {
            const int g = across[size_t(k)];
            // Numbers only ever fall, so the loop ends. Faces 5, 8 and 9 in one group start at 8,
            // 11 and 12 and all finish at 8. Seeded groups that touch without a seam also settle
            // on the lower number.
            if (Faces[f].Cluster < Faces[g].Cluster) {
                Faces[g].Cluster = Faces[f].Cluster;
                queue.push_back(g);
            }
        }
    }
    uni_hash<int, int, 3517, 512> ids;
    for (int f = 0; f < Faces.NValues; ++f) {
        const int number = Faces[f].Cluster;
        // Numbers up to a came from the seeds and stay as they are; those above are provisional
        // and are exchanged for real ids.
        if (number <= a) continue;
        if (int* id = ids.get(number, 0, false)) {
            Faces[f].Cluster = *id;
            continue;
        }
        // Ids count from 1, so the new record sits at index id - 1. Faces are visited in ascending
        // order, which makes f the lowest face of its cluster.
        const int id = Clusters.NValues + 1;
        Clusters.Add(ClusterInfo{f, id, nullptr});
        ids.add(number, id);
        Faces[f].Cluster = id;
    }
}

void ClusteredMesh::FromDAUV(unsigned int face, DynArray<unsigned int, 15>& uvs) {
    // A single missing UV removes the whole ring, so a face is not left with a partly valid one.
    if (uvs.find(0xFFFFFFFFu) >= 0) {
        FaceUVVerts.del(face, -1);
        return;
    }
    meshrings::FromArray(FaceUVVerts, face, uvs);
}

int ClusteredMesh::ToDAUV(unsigned int face, DynArray<unsigned int, 15>& uvs) {
    return meshrings::ToArray(FaceUVVerts, face, uvs);
}

// A corner returns the UV vertex at the same ring position. For any other vertex a UV is
// interpolated and appended to UVVerts, so asking twice adds two entries. The result is -1 when
// nothing fits.
int ClusteredMesh::GetUvByFID(unsigned int face, unsigned int vertex) {
    DynArray<unsigned int, 15> verts, uvs;
    const int n = ToDA(face, verts);
    const int nuv = ToDAUV(face, uvs);
    for (int i = 0; i < n; ++i) {
        if (verts[i] == vertex) return i < nuv ? int(uvs[i]) : -1;
    }
    if (n < 3 || nuv < 3 || vertex >= unsigned(Verts.NValues)) return -1;
    // A vertex inside the face: the line through it along the face's normal meets one triangle
    // of the fan around the face's centre, whose weights carry it into the UV layout.
    comms::cVec3 C(0, 0, 0);
    for (int i = 0; i < n; ++i) C += Verts[int(verts[i])];
    C = C / float(n);
    comms::cVec2 Cuv(0, 0);
    for (int i = 0; i < nuv; ++i) Cuv += UVVerts[int(uvs[i])].UV;
    Cuv = Cuv / float(nuv);
    // Goes through the UV vertex to its 3D vertex, so each triangle corner and its UV position
    // belong together. The modulo closes the fan: i = nuv reads entry 0.
    const auto At = [&](int i) { return Verts[UVVerts[int(uvs[i % nuv])].Vert]; };
    comms::cVec3 N(0, 0, 0);
    for (int i = 1; i <= nuv; ++i) N += comms::cVec3::Cross(At(i) - C, At(i - 1) - C);
    // Written so that a NaN length is turned away along with zero.
    if (!(N.Length() > 0)) return -1;
    N.Normalize();
    const comms::cVec3 origin = Verts[int(vertex)];
    for (int i = 1; i <= nuv; ++i) {
        float s = 0, t = 0;
        if (RayTri(origin, N, C, At(i), At(i - 1), s, t) >= 3.4028235e38f) continue;
        const comms::cVec2 P = UVVerts[int(uvs[i % nuv])].UV, Q = UVVerts[int(uvs[i - 1])].UV;
        // The weights are s for P, t for Q and the rest for the centre: s = 0.5 and t = 0.25 leave
        // it 0.25.
        return UVVerts.Add(UVVert{int(vertex), Faces[int(face)].UVSet, Cuv + s * (P - Cuv) + t * (Q - Cuv)});
    }
    return -1;
}

DWORDS2 ClusteredMesh::GetOppUvEdge(DWORDS2 edge) {
    const DWORDS2 none{0xFFFFFFFFu, 0xFFFFFFFFu};
    if (GeneralPen::SymmetryMask == 0) return none;
    if (DWORDS2* cached = OppUVEdgeCache.get(edge, 0, false)) return *cached;
    const int a = GetOppUvVert(int(edge.a)), b = GetOppUvVert(int(edge.b));
    if (a < 0 || b < 0) return none;
    const DWORDS2 found = EdgeKey(unsigned(a), unsigned(b));
    // A mirrored edge counts only if some face uses it. Failures are not cached, so they are
    // searched for again on the next call.
    if (UVEdgeFaces.get(found, 0, false) == nullptr) return none;
    OppUVEdgeCache.add_quick(edge, found);
    // Stored in both directions, so a later query for the mirrored edge is answered from the
    // cache.
    OppUVEdgeCache.add_quick(found, edge);
    return found;
}

namespace {

template <class Table>
int LiveEntries(Table& table) {
    int n = 0;
    hash_context all;
    table.start_scan(all);
    while (table.next(all) != nullptr) ++n;
    return n;
}

} // namespace

// Built from the current UV set and counts, so moving a UV vertex leaves the value unchanged.
unsigned int GetUVHash(ClusteredMesh* mesh) {
    return unsigned(mesh->CurUVSet) + unsigned(mesh->UVVerts.NValues) + unsigned(LiveEntries(mesh->FaceUVVerts)) +
           unsigned(LiveEntries(mesh->SeamEdges)) + 981u;
}

int cms_idw_compare(const void* a, const void* b) {
    // The array being sorted must have this layout, an int followed by a float. Nearer records
    // come first.
    struct Record {
        int index;
        float distance;
    };
    const float da = static_cast<const Record*>(a)->distance, db = static_cast<const Record*>(b)->distance;
    return da > db ? 1 : (da < db ? -1 : 0);
}

void ClusteredMesh::ClearUvHashes() {
    OppEdgeCache.reset();
    OppFaceCache.reset();
    OppUVEdgeCache.reset();
    UVCorrCache.reset();
}

void ClusteredMesh::UpdateHashes() {
    const float signature = float(GeneralPen::SymmetryMask) + 17.0f * GeneralPen::SymmCenter[0] +
                            231.0f * GeneralPen::SymmCenter[1] + 212.0f * GeneralPen::SymmCenter[2] +
                            16.0f * float(Faces.NValues) + 11.0f * float(UVVerts.NValues) + 13.0f * float(Verts.NValues) +
                            7.0f * float(LiveEntries(FaceVerts)) + 3.0f * float(LiveEntries(SeamEdges));
    // Converting through int keeps a negative signature defined, which a direct conversion to
    // unsigned would not: -5.7 becomes -5 and then wraps around.
    const unsigned int stored = unsigned(int(signature));
    // HashesInvalid forces a clear even when the signature is the same, for changes that it does
    // not show.
    if (stored == HashesSignature && !HashesInvalid) return;
    HashesSignature = stored;
    ClearUvHashes();
    HashesInvalid = false;
}
