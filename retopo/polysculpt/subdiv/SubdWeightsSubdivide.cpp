// One Catmull-Clark level on the half-edge form of the source: face points, edge points
// (midpoints on sharp edges), vertex points (smooth, crease or corner rule) and one quad per
// polygon corner. Each new vertex is built from terms "w x vertex s" where s is either a base
// vertex (s < nv) or a new vertex defined before it; in weights mode a term is an `AddWeight`,
// in positions mode it is added to the new position at once.
#include "retopo/polysculpt/subdiv/SubdWeights.h"

#include "MC/surface/HalfEdgeMesh2.h"
#include "framework/meshes/cMeshConatainer.h"

#include <algorithm>

namespace {

const comms::cVec3 kZero(0.0f, 0.0f, 0.0f);

int CornerCount(heFace2& face) {
    int n = 0;
    heEdge2* h = face.edge;
    do {
        ++n;
        h = h->next;
    } while (h != nullptr && h != face.edge);
    return n;
}

} // namespace

void SubdWeights::Subdivide(comms::cMeshConatainer* src, comms::cMeshConatainer* dst, SubdWeights* prev,
                            bool mergeEqualNormals, bool recordWeights) {
    if (src->Normals.Count() == 0) src->CalcNormals();
    HalfEdgeMesh2 he;
    he.AddPolyRawMesh(src, mergeEqualNormals);
    const int nv = src->Positions.Count(), nN = src->Normals.Count(), nf = he.faces.Count();
    const int edges = he.edges.Count();

    BaseVertCount = nv;
    dst->Materials.Copy(src->Materials);
    dst->Objects.Copy(src->Objects);
    dst->Positions.Add(kZero, nv);
    dst->Normals.Add(kZero, nN);
    dst->Positions.Add(kZero, nf);
    dst->Normals.Add(kZero, nf);
    // The bucket count follows the level's size, so a vertex's weights are found in a short chain.
    if (recordWeights && Entries.Heads == nullptr) Entries.NBuckets = std::max(3517, nv + nf + edges);

    const auto term = [&](int target, int source, float w) {
        if (recordWeights) {
            AddWeight(static_cast<unsigned int>(target), static_cast<unsigned int>(source), w);
        } else {
            dst->Positions[target] += (source < nv ? src->Positions[source] : dst->Positions[source]) * w;
        }
    };
    const auto facePoint = [&](const heEdge2* h) { return nv + h->face->index; };

    // Face points.
    for (int f = 0; f < nf; ++f) {
        heFace2& face = he.faces[f];
        if (face.edge == nullptr) continue;
        const float w = 1.0f / static_cast<float>(CornerCount(face));
        heEdge2* h = face.edge;
        do {
            term(nv + f, h->vertex->index, w);
            h = h->next;
        } while (h != nullptr && h != face.edge);
    }

    // Edge points, with the normal slot each side of an edge uses at its edge point.
    std::vector<int> edgePoint(static_cast<std::size_t>(edges) + 32, -1), edgeSlot(static_cast<std::size_t>(edges) + 32, -1);
    for (int i = 0; i < edges; ++i) {
        heEdge2& h = he.edges[i];
        if (h.twin != nullptr && h.twin->index < h.index) continue;
        const int e = dst->Positions.Add(kZero);
        const int a = h.vertex->index, b = h.next->vertex->index;
        edgePoint[i] = e;
        edgeSlot[i] = dst->Normals.Add(kZero);
        if (h.twin != nullptr) {
            edgePoint[h.twin->index] = e;
            edgeSlot[h.twin->index] = h.crease ? dst->Normals.Add(kZero) : edgeSlot[i];
        }
        if (h.crease) {
            term(e, a, 0.5f);
            term(e, b, 0.5f);
        } else {
            term(e, a, 0.25f);
            term(e, b, 0.25f);
            term(e, facePoint(&h), 0.25f);
            term(e, facePoint(h.twin), 0.25f);
        }
    }

    // Vertex points.
    std::vector<heEdge2*> around;
    const double K = ctclK;
    for (int v = 0; v < nv; ++v) {
        heEdge2* e0 = he.vertices[v].outEdge;
        if (e0 == nullptr) {
            // No polygon uses the vertex: it stays where it is, like a corner.
            term(v, v, 1.0f);
            continue;
        }
        around.clear();
        int sharp = 0;
        heEdge2* incoming = nullptr;  // the boundary half-edge ending the walk, if any
        for (heEdge2* h = e0; static_cast<int>(around.size()) < edges;) {
            around.push_back(h);
            sharp += h->crease;
            heEdge2* before = h->PrevEdge();
            if (before->twin == nullptr) {
                ++sharp;
                incoming = before;
                break;
            }
            h = before->twin;
            if (h == e0) break;
        }
        const int n = static_cast<int>(around.size());
        if (n == 1 || sharp >= 3) {
            term(v, v, 1.0f);
        } else if (sharp <= 1) {
            const float wF = static_cast<float>(1.0 / (static_cast<double>(n) * n));
            const float wE = static_cast<float>((K + 1.0) / (static_cast<double>(n) * n));
            heEdge2* h = e0;
            for (int k = 0; k < n && h != nullptr; ++k) {
                term(v, facePoint(h), wF);
                term(v, edgePoint[h->index], wE);
                h = h->twin != nullptr ? h->twin->next : nullptr;
            }
            term(v, v, static_cast<float>((n - 2 - K) / n));
        } else {
            for (heEdge2* h : around)
                if (h->crease) term(v, edgePoint[h->index], 0.25f);
            if (incoming != nullptr) term(v, edgePoint[incoming->index], 0.25f);
            term(v, v, 0.5f);
        }
    }

    // One quad per polygon corner, each oriented like its polygon.
    for (int f = 0; f < nf; ++f) {
        heFace2& face = he.faces[f];
        if (face.edge == nullptr) continue;
        heEdge2* h = face.edge;
        do {
            heEdge2* next = h->next;
            dst->Raw.Add(comms::cVec<int, 3>(4, 0, 0));
            dst->Raw.Add(comms::cVec<int, 3>(next->vertex->index, -1, static_cast<int>(next->normalIndex)));
            dst->Raw.Add(comms::cVec<int, 3>(edgePoint[next->index], -1, edgeSlot[next->index]));
            dst->Raw.Add(comms::cVec<int, 3>(nv + f, -1, nN + f));
            dst->Raw.Add(comms::cVec<int, 3>(edgePoint[h->index], -1, edgeSlot[h->index]));
            h = next;
        } while (h != nullptr && h != face.edge);
    }

    if (prev != nullptr) {
        struct Recorded {
            unsigned int key;
            SubdWeight entry;
        };
        std::vector<Recorded> recorded;
        hash_context ctx;
        Entries.start_scan(ctx);
        int number;
        while ((number = Entries.next_i(ctx)) >= 0) recorded.push_back(Recorded{*Entries.key(number), *Entries.elem(number)});
        Entries.reset();
        m_LookupTarget = ~0u;
        for (const Recorded& r : recorded) AddWeight(r.key, r.entry.base, r.entry.weight, prev);
        BaseVertCount = prev->BaseVertCount;
    }

    VertCount = dst->Positions.Count();
    NormalCount = dst->Normals.Count();
    PolyListLength = dst->Raw.Count();
}
