// The UV side of the retopology mesh that its own operations call: UV edges and neighbours,
// face UV rings, islands flooded between seams, and the mirror caches with their signature.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/SymmMirror.h"

#include <cstring>
#include <vector>

void ClusteredMesh::ClearClusters() {
    for (int f = 0; f < Faces.NValues; ++f) Faces[f].Cluster = -1;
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

void ClusteredMesh::CreateUVedges() {
    UVEdgeFaces.reset();
    for (int f = 0; f < Faces.NValues; ++f) {
        meshrings::ForEachEdge(FaceUVVerts, unsigned(f), [&](unsigned int a, unsigned int b) { UVEdgeFaces.add(EdgeKey(a, b), f); });
    }
}

void ClusteredMesh::SetHardEdgesBetweenUVSets() {
    bool oneSet = true;
    for (int k = 1; k < Faces.NValues && oneSet; ++k) oneSet = Faces[k].UVSet == Faces[0].UVSet;
    if (oneSet) return;  // no edge can lie between two UV sets
    for (int k = 0; k < Faces.NValues; ++k) {
        meshrings::ForEachEdge(FaceVerts, unsigned(k), [&](unsigned int a, unsigned int b) {
            const DWORDS2 e = EdgeKey(a, b);
            hash_context faces;
            EdgeFaces.start_scan(e, faces);
            while (unsigned int* f = EdgeFaces.next(faces)) {
                if (int(*f) < k && Faces[int(*f)].UVSet != Faces[k].UVSet) SeamEdges.add_once(e, 1u);
            }
        });
    }
}

void ClusteredMesh::ExpandClusters(EdgeTable* seams) {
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
            Faces[f].Cluster = a + f + 1;
            queue.push_back(f);
        }
    }
    for (size_t i = 0; i < queue.size(); ++i) {
        const int f = queue[i];
        for (int k = first[size_t(f)]; k < first[size_t(f) + 1]; ++k) {
            const int g = across[size_t(k)];
            if (Faces[f].Cluster < Faces[g].Cluster) {
                Faces[g].Cluster = Faces[f].Cluster;
                queue.push_back(g);
            }
        }
    }
    uni_hash<int, int, 3517, 512> ids;
    for (int f = 0; f < Faces.NValues; ++f) {
        const int number = Faces[f].Cluster;
        if (number <= a) continue;
        if (int* id = ids.get(number, 0, false)) {
            Faces[f].Cluster = *id;
            continue;
        }
        const int id = Clusters.NValues + 1;
        Clusters.Add(ClusterInfo{f, id, nullptr});
        ids.add(number, id);
        Faces[f].Cluster = id;
    }
}

void ClusteredMesh::FromDAUV(unsigned int face, DynArray<unsigned int, 15>& uvs) {
    if (uvs.find(0xFFFFFFFFu) >= 0) {
        FaceUVVerts.del(face, -1);
        return;
    }
    meshrings::FromArray(FaceUVVerts, face, uvs);
}

int ClusteredMesh::ToDAUV(unsigned int face, DynArray<unsigned int, 15>& uvs) {
    return meshrings::ToArray(FaceUVVerts, face, uvs);
}

int ClusteredMesh::GetUvByFID(unsigned int face, unsigned int vertex) {
    DynArray<unsigned int, 15> verts, uvs;
    const int n = ToDA(face, verts);
    if (n < 3 || ToDAUV(face, uvs) != n) return -1;
    for (int i = 0; i < n; ++i) {
        if (verts[i] == vertex) return int(uvs[i]);
    }
    if (vertex >= unsigned(Verts.NValues)) return -1;
    // A vertex outside the face: its place in the face's plane, carried into the UV layout by
    // the face's first three corners.
    const comms::cVec3 p0 = Verts[int(verts[0])], p1 = Verts[int(verts[1])], p2 = Verts[int(verts[2])];
    const comms::cVec3 e1 = p1 - p0, e2 = p2 - p0, d = Verts[int(vertex)] - p0;
    const float d11 = comms::cVec3::Dot(e1, e1), d12 = comms::cVec3::Dot(e1, e2), d22 = comms::cVec3::Dot(e2, e2);
    const float det = d11 * d22 - d12 * d12;
    if (!(det != 0)) return -1;
    const float b1 = comms::cVec3::Dot(d, e1), b2 = comms::cVec3::Dot(d, e2);
    const float s = (b1 * d22 - b2 * d12) / det, t = (b2 * d11 - b1 * d12) / det;
    const comms::cVec2 u0 = UVVerts[int(uvs[0])].UV, u1 = UVVerts[int(uvs[1])].UV, u2 = UVVerts[int(uvs[2])].UV;
    UVVert made{int(vertex), Faces[int(face)].UVSet,
                comms::cVec2(u0.x + s * (u1.x - u0.x) + t * (u2.x - u0.x), u0.y + s * (u1.y - u0.y) + t * (u2.y - u0.y))};
    return UVVerts.Add(made);
}

DWORDS2 ClusteredMesh::GetOppUvEdge(DWORDS2 edge) {
    const DWORDS2 none{0xFFFFFFFFu, 0xFFFFFFFFu};
    if (GeneralPen::SymmetryMask == 0) return none;
    if (DWORDS2* cached = OppUVEdgeCache.get(edge, 0, false)) return *cached;
    const int a = GetUvCorrespondence(int(edge.a)), b = GetUvCorrespondence(int(edge.b));
    if (a < 0 || b < 0) return none;
    const DWORDS2 found = EdgeKey(unsigned(a), unsigned(b));
    if (UVEdgeFaces.get(found, 0, false) == nullptr) return none;
    OppUVEdgeCache.add_quick(edge, found);
    OppUVEdgeCache.add_quick(found, edge);
    return found;
}

int ClusteredMesh::GetUvCorrespondence(int uvVert) {
    if (uvVert < 0 || uvVert >= UVVerts.NValues) return -1;
    if (VertCorrespondence* cached = UVCorrCache.get(unsigned(uvVert), 0, false)) return cached->UVVert;
    // The UV vertex of the same UV set whose 3D vertex lies nearest the mirrored position.
    int best = -1;
    const int v = UVVerts[uvVert].Vert;
    if (v >= 0 && v < Verts.NValues) {
        comms::cVec3 mirrored = Verts[v];
        SymmMirror(mirrored);
        float bestDistance = 0.2f;
        for (int i = 0; i < UVVerts.NValues; ++i) {
            const int w = UVVerts[i].Vert;
            if (w < 0 || w >= Verts.NValues || UVVerts[i].UVSet != UVVerts[uvVert].UVSet) continue;
            const float d = comms::cVec3::Distance(Verts[w], mirrored);
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
    }
    UVCorrCache.add(unsigned(uvVert), VertCorrespondence{best});
    return best;
}

void ClusteredMesh::UpdateHashes() {
    unsigned int signature = unsigned(GeneralPen::SymmetryMask) * 2654435761u;
    for (int k = 0; k < 3; ++k) {
        unsigned int bits;
        const float c = GeneralPen::SymmCenter[k];
        std::memcpy(&bits, &c, sizeof bits);
        signature = signature * 31u + bits;
    }
    signature = signature * 31u + unsigned(Verts.NValues);
    signature = signature * 31u + unsigned(Faces.NValues);
    signature = signature * 31u + unsigned(UVVerts.NValues);
    if (signature == HashesSignature && !HashesInvalid) return;
    HashesSignature = signature;
    OppEdgeCache.reset();
    OppFaceCache.reset();
    OppUVEdgeCache.reset();
    UVCorrCache.reset();
    HashesInvalid = false;
}
