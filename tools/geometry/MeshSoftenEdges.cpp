// Edge softening: wedge records per vertex, merged across soft edges, then the output of moved
// copies, shrunk triangles, bevel strips and corner fans.
#include "tools/geometry/MeshSoftenEdges.h"

#include "tools/geometry/SlotWalk.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Splits the vertices along hard edges, moves the copies into the adjoining faces and closes the
// gaps with new triangles. `SoftenEdges` gives each triangle corner a record, and `MergeWedges`
// joins records across soft edges until a record spans the triangles that share one copy.
// `PlaceCopies` and `AddOutputVertices` then fix position and id of each copy. Triangles follow in
// a fixed order: shrunken originals, bevel strips, corner fans. Each stage looks up the directed
// edges left in `OutEdges` by the earlier ones to choose its orientation.
DWORDS2 EdgeKey(unsigned int a, unsigned int b) { return DWORDS2{std::min(a, b), std::max(a, b)}; }

bool Distinct(int a, int b, int c) { return a != b && b != c && a != c; }

} // namespace

// True means that the triangle is in the list, whether new or already there; false means that the
// list is full.
bool bmOneExtraVertex::AddTri(int tri) {
    for (int i = 0; i < TriCount; ++i) {
        if (TriList[i] == tri) return true;
    }
    if (TriCount >= kMaxTris) return false;
    TriList[TriCount++] = tri;
    return true;
}

bool bmOneExtraVertex::AddV(bmOneExtraVertex& other) {
    bool ok = true;
    // `AddTri` stands before `ok`, so the remaining triangles are still tried after one did not
    // fit.
    for (int i = 0; i < other.TriCount; ++i) ok = AddTri(other.TriList[i]) && ok;
    return ok;
}

void BasicMesh::soften_edges(BasicMesh& out, float amount) {
    // A new splitter for each call, because `SoftenEdges` fills its tables without emptying them
    // first. When merging fails, `out` has not been touched yet.
    bmMeshSplitter splitter;
    splitter.SoftenEdges(this, &out, amount);
}

// Asks about the direction a -> b alone, and knows just the triangles that went through
// `AddOutputTriangle`.
bool bmMeshSplitter::CheckEdgeExists(int a, int b, BasicMesh*) {
    return OutEdges[bi_DWORD{static_cast<unsigned int>(a), static_cast<unsigned int>(b)}] != nullptr;
}

// Replaces a source vertex id by the id of the copy that `tri` uses. When no record at the vertex
// lists the triangle the id stays, which suits unsplit vertices because they keep their ids in the
// output. Valid only once `AddOutputVertices` has set the output ids.
void bmMeshSplitter::CalcTrueVertex(int tri, int& vertex) {
    hash_context ctx;
    VertRecords.start_scan(static_cast<unsigned int>(vertex), ctx);
    while (const unsigned int* r = VertRecords.next(ctx)) {
        const bmOneExtraVertex& rec = ExtraVerts[static_cast<int>(*r)];
        for (int i = 0; i < rec.TriCount; ++i) {
            if (rec.TriList[i] == tri) {
                vertex = rec.OutId;
                return;
            }
        }
    }
}

// Returns the unit direction in the triangle's plane, square to the edge and pointing into the
// triangle. A missing triangle or edge gives a zero vector and depth 0.
dVector bmMeshSplitter::GetTriTangent(int tri, int edgeInfo, float& depth) {
    depth = 0;
    const BasicTriangle* t = Src->Tris[static_cast<unsigned int>(tri)];
    if (t == nullptr || edgeInfo < 0 || edgeInfo >= EdgeInfos.NValues) return dVector::Origin;
    const unsigned int lo = static_cast<unsigned int>(EdgeInfos[edgeInfo].Lo);
    const unsigned int hi = static_cast<unsigned int>(EdgeInfos[edgeInfo].Hi);
    const unsigned int v[3] = {t->V0, t->V1, t->V2};
    int k = 0;
    while (k < 3 && !((v[k] == lo && v[(k + 1) % 3] == hi) || (v[k] == hi && v[(k + 1) % 3] == lo))) ++k;
    if (k == 3) return dVector::Origin;
    const BasicVertex *s = Src->Vertex(v[k]), *e = Src->Vertex(v[(k + 1) % 3]), *third = Src->Vertex(v[(k + 2) % 3]);
    if (s == nullptr || e == nullptr || third == nullptr) return dVector::Origin;
    dVector d = s->Pos - e->Pos;
    d.Normalize();
    dVector r = dVector::Cross(d, t->N);
    r.Normalize();
    // A third of the triangle's height over the edge, so a height of 3 allows a move of 1 and the
    // copy stays well inside.
    depth = static_cast<float>(std::fabs(dVector::Dot(third->Pos - s->Pos, r)) / 3);
    return r;
}

// A record is a wedge of triangles around a vertex, bounded by `EdgeA` and `EdgeB`, with `TriA`
// and `TriB` the triangles at those ends. Two live records at one vertex that meet at a soft edge
// become one. Each merge retires a record, so the loop ends. False when a wedge has more triangles
// than a record can list.
bool bmMeshSplitter::MergeWedges() {
    uni_hash<unsigned int, unsigned int, 3517, 512> byVertex;
    for (int i = 0; i < ExtraVerts.NValues; ++i) byVertex.add(static_cast<unsigned int>(ExtraVerts[i].Vertex), static_cast<unsigned int>(i));
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < EdgeInfos.NValues; ++i) {
            if (EdgeInfos[i].Hard) continue;
            for (int v : {EdgeInfos[i].Lo, EdgeInfos[i].Hi}) {
                int r1 = -1, r2 = -1;
                for (unsigned int r : ValuesOf(byVertex, static_cast<unsigned int>(v))) {
                    const bmOneExtraVertex& rec = ExtraVerts[static_cast<int>(r)];
                    if (!rec.Alive || (rec.EdgeA != i && rec.EdgeB != i)) continue;
                    if (r1 < 0) r1 = static_cast<int>(r);
                    else r2 = static_cast<int>(r);
                }
                if (r1 < 0 || r2 < 0) continue;
                bmOneExtraVertex &a = ExtraVerts[r1], &b = ExtraVerts[r2];
                // The first record takes over the far end of the second, with the triangle there.
                // Records bounded by (5, 7) and (8, 5) become one bounded by (8, 7).
                if (a.EdgeA == b.EdgeA) a.EdgeA = b.EdgeB, a.TriA = b.TriB;
                else if (a.EdgeB == b.EdgeA) a.EdgeB = b.EdgeB, a.TriB = b.TriB;
                else if (a.EdgeA == b.EdgeB) a.EdgeA = b.EdgeA, a.TriA = b.TriA;
                else if (a.EdgeB == b.EdgeB) a.EdgeB = b.EdgeA, a.TriB = b.TriA;
                if (!a.AddV(b)) return false;
                b.Alive = false;
                // Both ends on the same edge, with that edge soft or missing, retire the record. A
                // vertex left without records goes to the output at its old position.
                if (a.EdgeA == a.EdgeB && (a.EdgeA < 0 || !EdgeInfos[a.EdgeA].Hard)) a.Alive = false;
                merged = true;
            }
        }
    }
    return true;
}

void bmMeshSplitter::PlaceCopies(float amount) {
    for (int i = 0; i < ExtraVerts.NValues; ++i) {
        bmOneExtraVertex& r = ExtraVerts[i];
        r.OutId = -1;
        float d1 = 0, d2 = 0;
        const dVector q1 = GetTriTangent(r.TriA, r.EdgeA, d1), q2 = GetTriTangent(r.TriB, r.EdgeB, d2);
        // The smallest of the three limits wins: depths 0.4 and 0.1 with an amount of 0.2 give
        // 0.1. A missing edge has depth 0 and so holds the copy in place.
        const float m = std::min(std::min(d1, amount), d2);
        const BasicVertex* v = Src->Vertex(static_cast<unsigned int>(r.Vertex));
        // q1 and q2 are unit vectors or zero, so half their sum is at most 1 long and the copy
        // moves no farther than m.
        r.Pos = (v != nullptr ? v->Pos : dVector::Origin) + (q1 + q2) * (m * 0.5);
    }
}

void bmMeshSplitter::AddOutputVertices() {
    // Ids that the second pass may hand out must be new in dst: beyond every id used so far.
    unsigned int nextUnused = 0;
    const auto add = [&](unsigned int id, const dVector& pos, unsigned int tag) {
        Dst->AddVertex(pos, id, tag, 0, 0);
        nextUnused = std::max(nextUnused, id + 1);
    };
    ForEachSlot(Src->Verts, [&](int, unsigned int id, BasicVertex& v) {
        const unsigned int* first = VertRecords.get(id, 0, false);
        if (first == nullptr) {
            add(id, v.Pos, v.Tag);
            return;
        }
        bmOneExtraVertex& r = ExtraVerts[static_cast<int>(*first)];
        // The first copy inherits the source id, so each source id exists in the output.
        r.OutId = static_cast<int>(id);
        add(id, r.Pos, v.Tag);
    });
    // A second pass, because all source ids have to be taken before further copies receive new
    // ones.
    ForEachSlot(Src->Verts, [&](int, unsigned int id, BasicVertex& v) {
        const std::vector<unsigned int> records = ValuesOf(VertRecords, id);
        for (std::size_t k = 1; k < records.size(); ++k) {
            unsigned int out = static_cast<unsigned int>(Dst->Verts.get_free_idx());
            // A free slot number can already be in use as an id when the source ids have gaps. If
            // slot 3 is free but the ids are 0, 1 and 3, the copy gets 4. `AddVertex` would ignore
            // a taken id, and two copies would fall together.
            if (Dst->Vertex(out) != nullptr) out = nextUnused;
            bmOneExtraVertex& r = ExtraVerts[static_cast<int>(records[k])];
            r.OutId = static_cast<int>(out);
            add(out, r.Pos, v.Tag);
        }
    });
}

void bmMeshSplitter::AddOutputTriangle(int a, int b, int c, unsigned int mtl) {
    const unsigned int ua = static_cast<unsigned int>(a), ub = static_cast<unsigned int>(b), uc = static_cast<unsigned int>(c);
    Dst->AddTriangle(ua, ub, uc, mtl);
    // Kept for `CheckEdgeExists`; a triangle added to `Dst` directly would be missed by the later
    // stages.
    for (const bi_DWORD& e : {bi_DWORD{ua, ub}, bi_DWORD{ub, uc}, bi_DWORD{uc, ua}}) OutEdges.add(e, 1);
}

void bmMeshSplitter::AddCornerFans() {
    ForEachSlot(Src->Verts, [&](int, unsigned int id, BasicVertex&) {
        std::vector<int> c;
        for (unsigned int r : ValuesOf(VertRecords, id)) c.push_back(ExtraVerts[static_cast<int>(r)].OutId);
        const int n = static_cast<int>(c.size());
        // Two copies are already joined by the bevel strip, so a hole at the corner needs at least
        // three.
        if (n < 3) return;
        for (int j = 1; j < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                // Orders the copies so that the output has an edge from each one back to the one
                // before it. The fan then runs along these edges in the opposite direction, as
                // neighbouring triangles must.
                if (CheckEdgeExists(c[k], c[j - 1], Dst)) {
                    std::swap(c[j], c[k]);
                    break;
                }
            }
        }
        for (int l = 2; l < n; ++l) {
            if (Distinct(c[0], c[l - 1], c[l])) AddOutputTriangle(c[0], c[l - 1], c[l], static_cast<unsigned int>(c[0]));
        }
    });
}

bool bmMeshSplitter::SoftenEdges(BasicMesh* src, BasicMesh* dst, float amount) {
    Src = src;
    Dst = dst;
    uni_hash<unsigned int, DWORDS2, 3517, 512> infoOf;
    ForEachSlot(src->Edges, [&](int slot, const DWORDS2& key, BasicEdge&) {
        const unsigned int* t0 = src->EdgeTris.get(static_cast<unsigned int>(slot), 0, false);
        const unsigned int* t1 = src->EdgeTris.get(static_cast<unsigned int>(slot), 1, false);
        bmOneEdgeInfo info{t0 != nullptr ? static_cast<int>(*t0) : -1, t1 != nullptr ? static_cast<int>(*t1) : -1,
                           static_cast<int>(key.a), static_cast<int>(key.b), false};
        // Edges on a border or ending at a border vertex stay soft even when marked, since there
        // is no closed fan to split.
        info.Hard = info.T0 >= 0 && info.T1 >= 0 && src->CheckIfVertexIsInside(key.a) &&
                    src->CheckIfVertexIsInside(key.b) && src->HardEdges[key] != nullptr;
        infoOf.add(key, static_cast<unsigned int>(EdgeInfos.Add(info)));
    });
    const auto infoIndex = [&](unsigned int a, unsigned int b) {
        const unsigned int* i = infoOf[EdgeKey(a, b)];
        return i != nullptr ? static_cast<int>(*i) : -1;
    };
    ForEachSlot(src->Tris, [&](int, unsigned int t, BasicTriangle& tri) {
        const int e01 = infoIndex(tri.V0, tri.V1), e12 = infoIndex(tri.V1, tri.V2), e20 = infoIndex(tri.V2, tri.V0);
        const std::pair<unsigned int, std::pair<int, int>> corners[3] = {
            {tri.V0, {e01, e20}}, {tri.V1, {e12, e01}}, {tri.V2, {e20, e12}}};
        for (const auto& [v, edges] : corners) {
            const BasicVertex* vertex = src->Vertex(v);
            bmOneExtraVertex r{};
            r.Alive = true;
            r.Vertex = static_cast<int>(v);
            r.Tag = vertex != nullptr ? vertex->Tag : 0xFFFFFFFF;
            r.EdgeA = edges.first;
            r.EdgeB = edges.second;
            r.TriList[0] = static_cast<int>(t);
            r.TriCount = 1;
            r.TriA = r.TriB = static_cast<int>(t);
            r.OutId = -1;
            r.Pos = dVector::Origin;
            ExtraVerts.Add(r);
        }
    });
    if (!MergeWedges()) return false;
    for (int i = 0; i < ExtraVerts.NValues; ++i) {
        bmOneExtraVertex& r = ExtraVerts[i];
        // Border vertices are not split. This comes after merging and before indices are handed
        // out.
        if (r.Alive && !src->CheckIfVertexIsInside(static_cast<unsigned int>(r.Vertex))) r.Alive = false;
    }
    int kept = 0;
    for (int i = 0; i < ExtraVerts.NValues; ++i) {
        // Moves live records to the front. `kept` never passes i, so no unread record is
        // overwritten. `VertRecords` stores positions in this array and is therefore filled
        // afterwards.
        if (ExtraVerts[i].Alive) ExtraVerts[kept++] = ExtraVerts[i];
    }
    ExtraVerts.NValues = kept;
    for (int i = 0; i < ExtraVerts.NValues; ++i) VertRecords.add(static_cast<unsigned int>(ExtraVerts[i].Vertex), static_cast<unsigned int>(i));
    PlaceCopies(amount);
    AddOutputVertices();

    ForEachSlot(src->Tris, [&](int, unsigned int t, BasicTriangle& tri) {
        int a = static_cast<int>(tri.V0), b = static_cast<int>(tri.V1), c = static_cast<int>(tri.V2);
        CalcTrueVertex(static_cast<int>(t), a);
        CalcTrueVertex(static_cast<int>(t), b);
        CalcTrueVertex(static_cast<int>(t), c);
        // Skips triangles in which two corners ended up as the same vertex.
        if (Distinct(a, b, c)) AddOutputTriangle(a, b, c, tri.Mtl);
    });
    for (int i = 0; i < EdgeInfos.NValues; ++i) {
        const bmOneEdgeInfo& e = EdgeInfos[i];
        if (!e.Hard) continue;
        // a0 and b0 become the copies on the side of T0, a1 and b1 those on the side of T1.
        int a0 = e.Lo, a1 = e.Lo, b0 = e.Hi, b1 = e.Hi;
        CalcTrueVertex(e.T0, a0);
        CalcTrueVertex(e.T1, a1);
        CalcTrueVertex(e.T0, b0);
        CalcTrueVertex(e.T1, b1);
        // The shrunken T0 already runs a0 -> b0, so the strip has to run b0 -> a0. Both pairs are
        // swapped to keep each side together.
        if (CheckEdgeExists(a0, b0, Dst)) std::swap(a0, b0), std::swap(a1, b1);
        // When one end was not split, say a0 = a1, this triangle collapses and is left out, and
        // the strip narrows to the second one.
        if (Distinct(a0, b0, a1)) AddOutputTriangle(a0, b0, a1, 0);
        if (Distinct(b1, a1, b0)) AddOutputTriangle(b1, a1, b0, 0);
    }
    AddCornerFans();
    return true;
}
