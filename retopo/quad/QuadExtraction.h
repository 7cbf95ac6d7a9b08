/// The pieces of the coarse quad mesh extraction of a `CrossField`: the quantised point hash,
/// the unit-segment crossings of the integer iso-lines and the inside test of a grid node.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/cList.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/cVec2.h"
#include "framework/core/UnlimitedBitset.h"
#include "retopo/quad/CrossField.h"
#include "framework/core/cVec3.h"

#include <vector>

namespace comms {
class cMeshConatainer;
}

/// Extracted points by their 1/256-unit cube.
using QuadPointHash = uni_hash<int, Vector3DI, 32773, 1024>;

/// The index of the point in p's cube, or a new point (p, n, face) appended to the lists.
int AddPtToHash(comms::cVec3 p, comms::cVec3 n, QuadPointHash& hash, comms::cList<comms::cVec3>& positions,
                comms::cList<comms::cVec3>& normals, comms::cList<int>& faceIds, int face);
/// Appends v unless the list holds it.
void addPi(comms::cList<int>& list, int v);
/// The parameter on a-b of its crossing with the unit segment from c to c + (1, 0); FLT_MAX
/// when there is none (both ends of a-b count, the unit segment is half open).
float GetHUnitIntersect(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c);
/// The same for the unit segment from c to c + (0, 1).
float GetVUnitIntersect(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c);
/// Barycentric weights of p against a, b, c into w; true when each lies in [-0.0001, 1.0001].
bool ptInside(comms::cVec2 a, comms::cVec2 b, comms::cVec2 c, comms::cVec2 p, comms::cVec3& w);

// The elements stored under a key, in chain order.
template <class Hash, class K>
std::vector<int> ElementsOf(Hash& hash, K key) {
    std::vector<int> out;
    hash_context ctx;
    hash.start_scan(key, ctx);
    for (int* e = hash.next(ctx); e; e = hash.next(ctx)) out.push_back(*e);
    return out;
}

/// A directed node edge that starts a face walk, with the normal the walk turns about.
struct WalkRecord {
    int from, to;
    comms::cVec3 normal;
};

/// The state of one extraction and its steps, in the order `CrossField::CreateCoarseMesh`
/// runs them; only the texture coordinates of the field change.
class CoarseMeshBuilder {
public:
    explicit CoarseMeshBuilder(CrossField& field) : cf(field) {}

    void RoundSingular();
    void SnapSeams();
    /// Only with hole closing: every texture vertex not fixed by the two steps before becomes
    /// the mean of itself and the centroids of its faces.
    void SmoothUV();
    void Extract();
    void MergeNear();
    void LinkNodes();
    void Prune();
    void Compact();
    /// Appends the surviving points, the traced faces, a surface and an object entry.
    void TraceFaces(comms::cMeshConatainer& out);

    int PointCount() const { return positions.Count(); }
    bool IsGridNode(int point) const { return gridNode.get(point); }
    /// Grid nodes linked to a node.
    std::vector<int> Neighbours(int node) { return ElementsOf(adjacency, node); }
    const comms::cList<comms::cVec3>& Positions() const { return positions; }

private:
    comms::cVec2 UV(int f, int k) {
        const CrossFieldTexVert& t = cf.texVerts[cf.faces[f].tc[k]];
        return comms::cVec2(t.u, t.v);
    }
    comms::cVec3 Pos(int f, int k) { return cf.mesh.vertices[cf.texVerts[cf.faces[f].tc[k]].vert].pos; }
    int Node(int f, const comms::cVec3 (&P)[3], const comms::cVec3& w) {
        const int i = AddPtToHash(P[0] + (P[1] - P[0]) * w.y + (P[2] - P[0]) * w.z, cf.faces[f].normal, points,
                                  positions, normals, faceIds, f);
        gridNode.set(i, true);
        return i;
    }
    void AddSegment(const comms::cList<int>& list) {
        if (list.Count() != 2) return;
        segments.add_uniq(list[0], list[1]);
        segments.add_uniq(list[1], list[0]);
    }
    void Walk(const WalkRecord& r, comms::cMeshConatainer& out);

    CrossField& cf;
    UnlimitedBitset fixedTC;
    QuadPointHash points;
    comms::cList<comms::cVec3> positions, normals;
    comms::cList<int> faceIds;
    UnlimitedBitset gridNode;
    uni_hash<int, int, 123457, 2048> segments, merged;
    std::vector<int> remap;
    std::vector<int> nodes;  // ascending grid nodes after merging
    uni_hash<int, int, 12345, 1024> adjacency;
    uni_hash<unsigned int, bi_DWORD, 3517, 512> used;
};

