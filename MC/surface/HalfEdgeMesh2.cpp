#include "MC/surface/HalfEdgeMesh2.h"

#include "framework/meshes/cMeshConatainer.h"

#include <vector>

namespace {

constexpr int kMaxEdgeCount = 32;

// Calls f(start, n) for every polygon of the stream whose corners all name a position.
template <class F>
void ForEachPolygon(const comms::cMeshConatainer& mesh, F f) {
    const int n = mesh.Raw.Count();
    for (int at = 0; at < n;) {
        const int corners = mesh.Raw[at][0];
        if (corners < 0 || corners >= n - at) return;
        bool whole = corners > 0;
        for (int i = 1; i <= corners; ++i) {
            const int p = mesh.Raw[at + i][0];
            whole &= p >= 0 && p < mesh.Positions.Count();
        }
        if (whole) f(at + 1, corners);
        at += corners + 1;
    }
}

bool SameNormal(const comms::cMeshConatainer& mesh, unsigned a, unsigned b) {
    const int count = mesh.Normals.Count();
    if (a >= static_cast<unsigned>(count) || b >= static_cast<unsigned>(count)) return false;
    return comms::cVec3::DistanceSq(mesh.Normals[static_cast<int>(a)], mesh.Normals[static_cast<int>(b)]) == 0;
}

// Gives every half-edge its twin: taken in order, a half-edge pairs with the earliest unpaired
// half-edge running the other way between the same two vertices, and stays open without one.
// The half-edges are grouped by their smaller vertex (a stable counting sort); within a group
// each larger vertex keeps a queue of the open half-edges between the two, all running one way.
void PairTwins(comms::cList<heEdge2>& edges, int vertexCount) {
    const int corners = edges.Count();
    const auto lo = [&](int i) {
        const int a = edges[i].vertex->index, b = edges[i].next->vertex->index;
        return a < b ? a : b;
    };
    std::vector<int> start(static_cast<std::size_t>(vertexCount) + 1, 0), order(static_cast<std::size_t>(corners));
    for (int i = 0; i < corners; ++i) ++start[static_cast<std::size_t>(lo(i)) + 1];
    for (int v = 0; v < vertexCount; ++v) start[static_cast<std::size_t>(v) + 1] += start[static_cast<std::size_t>(v)];
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (int i = 0; i < corners; ++i) order[static_cast<std::size_t>(fill[static_cast<std::size_t>(lo(i))]++)] = i;

    std::vector<int> head(static_cast<std::size_t>(vertexCount), -1), tail(static_cast<std::size_t>(vertexCount), -1);
    std::vector<int> queued(static_cast<std::size_t>(corners), -1);
    for (int v = 0; v < vertexCount; ++v) {
        const int first = start[static_cast<std::size_t>(v)], end = start[static_cast<std::size_t>(v) + 1];
        for (int k = first; k < end; ++k) {
            const int i = order[static_cast<std::size_t>(k)];
            heEdge2& e = edges[i];
            const int a = e.vertex->index, b = e.next->vertex->index;
            const std::size_t other = static_cast<std::size_t>(a < b ? b : a);
            const int h = head[other];
            const bool forward = a < b;
            // A half-edge from a vertex to itself runs both ways: it pairs with any open one.
            if (h >= 0 && (a == b || (edges[h].vertex->index < edges[h].next->vertex->index) != forward)) {
                head[other] = queued[static_cast<std::size_t>(h)];
                e.twin = &edges[h];
                edges[h].twin = &e;
                continue;
            }
            if (h < 0) {
                head[other] = i;
            } else {
                queued[static_cast<std::size_t>(tail[other])] = i;
            }
            tail[other] = i;
        }
        for (int k = first; k < end; ++k) {
            const heEdge2& e = edges[order[static_cast<std::size_t>(k)]];
            const int a = e.vertex->index, b = e.next->vertex->index;
            head[static_cast<std::size_t>(a < b ? b : a)] = -1;
        }
    }
}

} // namespace

heEdge2* heEdge2::InvNext() { return PrevEdge()->twin; }

void HalfEdgeMesh2::AddPolyRawMesh(comms::cMeshConatainer* mesh, bool mergeNormals) {
    const int base = vertices.Count();
    vertices.SetCount(base + mesh->Positions.Count());
    for (int i = 0; i < mesh->Positions.Count(); ++i) {
        heVertex2& v = vertices[base + i];
        v.index = base + i;
        v.pos = mesh->Positions[i];
    }
    int polygons = 0, corners = 0;
    ForEachPolygon(*mesh, [&](int, int n) {
        ++polygons;
        corners += n;
    });
    if (!edges.SetCount(corners) || !faces.SetCount(polygons)) return;

    int f = 0, s = 0;
    ForEachPolygon(*mesh, [&](int start, int n) {
        faces[f].index = f;
        faces[f].edge = &edges[s];
        for (int i = 0; i < n; ++i) {
            heEdge2& e = edges[s + i];
            const comms::cVec<int, 3>& corner = mesh->Raw[start + i];
            e.index = s + i;
            e.normalIndex = static_cast<unsigned>(corner[2]) & 0x7FFFFFFFu;
            e.vertex = &vertices[base + corner[0]];
            e.vertex->outEdge = &e;
            e.face = &faces[f];
            e.next = &edges[s + (i + 1) % n];
            e.prev = &edges[s + (i + n - 1) % n];
        }
        ++f;
        s += n;
    });

    PairTwins(edges, vertices.Count());
    // Merging follows the order in which each pair is completed (by its later half-edge), as a
    // corner's index may be lowered by one pair before another compares it.
    for (int i = 0; i < corners && mergeNormals; ++i) {
        heEdge2& e = edges[i];
        if (e.twin == nullptr || e.twin->index > i) continue;
        heEdge2& g = *e.twin->next;  // leaves the same vertex as e
        if (SameNormal(*mesh, e.normalIndex, g.normalIndex)) {
            const unsigned smaller = e.normalIndex < g.normalIndex ? e.normalIndex : g.normalIndex;
            e.normalIndex = smaller;
            g.normalIndex = smaller;
        }
    }
    for (int i = 0; i < corners; ++i) {
        heEdge2& e = edges[i];
        if (e.twin != nullptr) {
            e.crease = e.normalIndex != e.twin->next->normalIndex && e.next->normalIndex != e.twin->normalIndex;
        } else {
            e.vertex->border = 1;
            e.next->vertex->border = 1;
            e.vertex->outEdge = &e;
            e.crease = 1;
        }
    }
    for (int i = base; i < vertices.Count(); ++i) {
        heVertex2& v = vertices[i];
        v.edgeCount = 0;
        for (heEdge2* e = v.outEdge; e != nullptr;) {
            ++v.edgeCount;
            if (e->twin == nullptr || v.edgeCount == kMaxEdgeCount) break;
            e = e->twin->next;
            if (e == v.outEdge) break;
        }
    }
}
