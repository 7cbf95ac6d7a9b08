#include "MC/surface/HalfEdgeMesh2.h"

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/meshes/cMeshConatainer.h"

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

} // namespace

heEdge2* heEdge2::PrevEdge() {
    heEdge2* e = this;
    while (e->next != nullptr && e->next != this) e = e->next;
    return e;
}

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
        }
        ++f;
        s += n;
    });

    uni_hash<int, DWORDS2, 3517, 512> open;
    open.NBuckets = corners / 2 > 0 ? corners / 2 : 1;
    for (int i = 0; i < corners; ++i) {
        heEdge2& e = edges[i];
        const unsigned from = static_cast<unsigned>(e.vertex->index), to = static_cast<unsigned>(e.next->vertex->index);
        const int* found = open.get(DWORDS2{to, from}, 0, false);
        if (found == nullptr) {
            open.add(DWORDS2{from, to}, i);
            continue;
        }
        heEdge2& t = edges[*found];
        open.del(DWORDS2{to, from}, 0);
        e.twin = &t;
        t.twin = &e;
        heEdge2& g = *t.next;  // leaves the same vertex as e
        if (mergeNormals && SameNormal(*mesh, e.normalIndex, g.normalIndex)) {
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
