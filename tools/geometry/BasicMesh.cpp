// The triangle mesh's tables: building, removal, copies and whole-mesh transforms.
#include "tools/geometry/BasicMesh.h"

#include "framework/core/cMath.h"
#include "tools/geometry/SlotWalk.h"

#include <algorithm>
#include <cmath>

namespace {

// Puts the smaller id first, so the edges 2-5 and 5-2 share one key.
DWORDS2 EdgeKey(unsigned int a, unsigned int b) { return DWORDS2{std::min(a, b), std::max(a, b)}; }

// Raises the bucket count ahead of filling, up to 67,108,864. It does nothing once the heads are
// allocated, since entries are then already placed by the old count, and it never lowers the
// count.
template <class Table>
void Buckets(Table& t, long long n) {
    if (t.Heads == nullptr && n > t.NBuckets) t.NBuckets = static_cast<int>(std::min<long long>(n, 1 << 26));
}

// 0 .. 32767 from the shared generator.
double Rand15() { return std::min(std::floor(comms::cMath::Rand01() * 32768.0f), 32767.0f); }

} // namespace

int getNmtl(BasicMesh*) { return 0; }

// The cross product of two sides: its length is twice the triangle's area and its direction
// follows the corner order. A missing corner gives the zero vector.
dVector BasicTriangle::CalcD(BasicMesh& mesh) const {
    const BasicVertex *a = mesh.Vertex(V0), *b = mesh.Vertex(V1), *c = mesh.Vertex(V2);
    if (a == nullptr || b == nullptr || c == nullptr) return dVector::Origin;
    return dVector::Cross(b->Pos - a->Pos, c->Pos - a->Pos);
}

// Triangles whose cross product is no longer than 1e-6 get a zero normal, which also avoids
// dividing by zero.
dVector BasicTriangle::CalcN(BasicMesh& mesh) const {
    dVector d = CalcD(mesh);
    const double l = d.Length();
    return l <= 1e-6 ? dVector::Origin : dVector(d.X / l, d.Y / l, d.Z / l, 3);
}

void BasicMesh::reset() {
    Verts.reset();
    Tris.reset();
    Edges.reset();
    VertVerts.reset();
    VertTris.reset();
    VertEdges.reset();
    EdgeTris.reset();
    TriEdges.reset();
    TriTris.reset();
    HardEdges.reset();
    // Triangle ids start again from 0 after a reset; otherwise they only count up, so the id of a
    // removed triangle is not given out again.
    NextTriId = 0;
}

// Must come before the tables are filled to have an effect. The edge estimate assumes a closed
// surface, where each triangle has three edges and shares each with one neighbour: a cube's 12
// triangles give 18.
void BasicMesh::SizeTables(long long verts, long long tris) {
    Buckets(Verts, verts);
    Buckets(VertVerts, verts);
    Buckets(VertTris, verts);
    Buckets(VertEdges, verts);
    Buckets(Tris, tris);
    Buckets(TriEdges, tris);
    Buckets(TriTris, tris);
    Buckets(Edges, tris * 3 / 2);
    Buckets(EdgeTris, tris * 3 / 2);
}

// With offset 0 the target is replaced, otherwise the mesh is added to it with vertex ids moved up
// by the offset. A vertex id already taken in the target keeps its old vertex. Triangles get new
// ids and recomputed normals. Copying onto itself must return early, because the reset would empty
// the source.
void BasicMesh::CopyTo(BasicMesh& dst, unsigned int offset) {
    if (&dst == this) return;
    if (offset == 0) dst.reset();
    // Live entries are the slots of all blocks less the free ones: 2 blocks with 100 free slots
    // hold 924.
    const long long nv = static_cast<long long>(Verts.Blocks.NValues) * 512 - Verts.FreeNodes.NValues;
    const long long nt = static_cast<long long>(Tris.Blocks.NValues) * 512 - Tris.FreeNodes.NValues;
    dst.SizeTables(nv, nt);
    ForEachSlot(Verts, [&](int, unsigned int id, BasicVertex& v) { dst.AddVertex(v, id + offset); });
    ForEachSlot(Tris, [&](int, unsigned int, BasicTriangle& t) {
        dst.AddTriangle(t.V0 + offset, t.V1 + offset, t.V2 + offset, t.Mtl);
    });
}

// Writes a compact copy with vertices numbered from 0 in walking order: ids met as 0, 2, 5 become
// 0, 1, 2, and a triangle on them is rewritten to match. Triangles with a missing corner are
// dropped, while vertices that no triangle uses are kept.
void BasicMesh::RemoveDeadVerts(BasicMesh& dst) {
    if (&dst == this) return;
    dst.reset();
    const long long nv = static_cast<long long>(Verts.Blocks.NValues) * 512 - Verts.FreeNodes.NValues;
    const long long nt = static_cast<long long>(Tris.Blocks.NValues) * 512 - Tris.FreeNodes.NValues;
    dst.SizeTables(nv, nt);
    uni_hash<unsigned int, unsigned int, 3517, 512> newId;
    Buckets(newId, nv);
    unsigned int next = 0;
    ForEachSlot(Verts, [&](int, unsigned int id, BasicVertex& v) {
        newId.add(id, next);
        dst.AddVertex(v, next++);
    });
    ForEachSlot(Tris, [&](int, unsigned int, BasicTriangle& t) {
        const unsigned int *a = newId[t.V0], *b = newId[t.V1], *c = newId[t.V2];
        if (a != nullptr && b != nullptr && c != nullptr) dst.AddTriangle(*a, *b, *c, t.Mtl);
    });
}

// A taken id is returned without changing the stored vertex. With kAutoId a free slot's index
// becomes the id, and kAutoId coming back means the vertex was not added.
unsigned int BasicMesh::AddVertex(BasicVertex& v, unsigned int id) {
    if (Verts[id] != nullptr) return id;
    if (id == kAutoId) {
        const int slot = Verts.get_free_idx();
        if (slot < 0) return kAutoId;
        id = static_cast<unsigned int>(slot);
    }
    return Verts.add(id, v) != nullptr ? id : kAutoId;
}

unsigned int BasicMesh::AddVertex(dVector pos, unsigned int id, unsigned int tag, float u, float v) {
    BasicVertex vertex{pos, dVector::Origin, u, v, tag};
    return AddVertex(vertex, id);
}

unsigned int BasicMesh::AddVertex(comms::cVec3 pos, unsigned int id, unsigned int tag, float u, float v) {
    return AddVertex(dVector(pos.x, pos.y, pos.z, 3), id, tag, u, v);
}

// Returns the edge's slot index, which the other tables use as its id. Adding 5-2 after 2-5 finds
// the same slot but stores the newer direction.
int BasicMesh::AddEdge(int a, int b) {
    const DWORDS2 key = EdgeKey(static_cast<unsigned int>(a), static_cast<unsigned int>(b));
    const int found = Edges.get_i(key, 0, false);
    if (found >= 0) {
        *Edges.elem(found) = BasicEdge{a, b};
        return found;
    }
    return Edges.add_i(key, BasicEdge{a, b});
}

// The corners must already be in the mesh, or the normal is zero. Nothing looks for an equal
// triangle, so adding the same corners twice makes two triangles with separate ids.
unsigned int BasicMesh::AddTriangle(unsigned int a, unsigned int b, unsigned int c, unsigned int mtl) {
    BasicTriangle t{dVector::Origin, a, b, c, mtl};
    t.N = t.CalcN(*this);
    const unsigned int id = static_cast<unsigned int>(NextTriId++);
    Tris.add(id, t);
    const unsigned int e[3] = {static_cast<unsigned int>(AddEdge(static_cast<int>(a), static_cast<int>(b))),
                               static_cast<unsigned int>(AddEdge(static_cast<int>(b), static_cast<int>(c))),
                               static_cast<unsigned int>(AddEdge(static_cast<int>(c), static_cast<int>(a)))};
    for (unsigned int edge : e) TriEdges.add(id, edge);
    const unsigned int v[3] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        VertVerts.add_uniq(v[i], v[(i + 1) % 3]);
        VertVerts.add_uniq(v[i], v[(i + 2) % 3]);
    }
    for (unsigned int vertex : v) VertTris.add_uniq(vertex, id);
    // Each corner touches two of the three edges: a lies on a-b and c-a, hence on e[0] and e[2].
    const unsigned int vertEdges[6][2] = {{a, e[0]}, {b, e[0]}, {b, e[1]}, {c, e[1]}, {c, e[2]}, {a, e[2]}};
    for (const auto& ve : vertEdges) VertEdges.add_uniq(ve[0], ve[1]);
    for (unsigned int edge : e) EdgeTris.add_uniq(edge, id);
    // Links the first two triangles of each edge as neighbours, in both directions. A border edge
    // has only one and is skipped; a third triangle on an edge gets no link through it.
    for (unsigned int edge : e) {
        const unsigned int *first = EdgeTris.get(edge, 0, false), *second = EdgeTris.get(edge, 1, false);
        if (first == nullptr || second == nullptr) continue;
        const unsigned int t0 = *first, t1 = *second;
        TriTris.add_uniq(t0, t1);
        TriTris.add_uniq(t1, t0);
    }
    return id;
}

// The triangle's own lists tell which vertices, neighbours and edges refer to it, so those
// references are removed before the lists are. Edges and the vertex-to-vertex links stay in their
// tables.
void BasicMesh::RemoveTriangle(unsigned int t) {
    const BasicTriangle* tri = Tris[t];
    if (tri == nullptr) return;
    for (unsigned int v : {tri->V0, tri->V1, tri->V2}) VertTris.del_elm(v, t);
    for (unsigned int n : ValuesOf(TriTris, t)) TriTris.del_elm(n, t);
    for (unsigned int e : ValuesOf(TriEdges, t)) EdgeTris.del_elm(e, t);
    Tris.del(t, -1);
    TriTris.del(t, -1);
    TriEdges.del(t, -1);
}

// Takes the vertex out of its neighbours' lists, then removes every triangle around it and then
// its edges. The triangles go first because RemoveTriangle still updates the triangle lists of
// those edges.
void BasicMesh::RemoveVertex(unsigned int v) {
    for (unsigned int n : ValuesOf(VertVerts, v)) VertVerts.del_elm(n, v);
    Verts.del(v, -1);
    VertVerts.del(v, -1);
    for (unsigned int t : ValuesOf(VertTris, v)) RemoveTriangle(t);
    VertTris.del(v, -1);
    for (unsigned int e : ValuesOf(VertEdges, v)) {
        const DWORDS2* key = Edges.key(static_cast<int>(e));
        if (key == nullptr) continue;
        // The key is copied because the pointer leads into the table that the deletion changes.
        const DWORDS2 k = *key;
        Edges.del(k, -1);
        EdgeTris.del(e, -1);
    }
    VertEdges.del(v, -1);
}

void BasicMesh::shift(dVector d) {
    ForEachSlot(Verts, [&](int, unsigned int, BasicVertex& v) { v.Pos = v.Pos + d; });
}

// Stored normals remain valid for a nonzero factor, even a negative one, since the cross product
// is multiplied by its square.
void BasicMesh::scale(double s) {
    ForEachSlot(Verts, [&](int, unsigned int, BasicVertex& v) { v.Pos = v.Pos * s; });
}

// Moves each coordinate by an amount from -a up to just under a: a draw of 0 gives -a, 16384 gives
// 0 and 32767 gives about 0.99994 a.
void BasicMesh::randshift(double a) {
    ForEachSlot(Verts, [&](int, unsigned int, BasicVertex& v) {
        const double r1 = Rand15(), r2 = Rand15(), r3 = Rand15();
        v.Pos.X += (r3 - 16384) * a / 16384;
        v.Pos.Y += (r2 - 16384) * a / 16384;
        v.Pos.Z += (r1 - 16384) * a / 16384;
        // A point of fewer dimensions has now received a Z offset, so it is raised to three.
        v.Pos.Dim = std::max(v.Pos.Dim, 3);
    });
}

// Swapping two corners reverses the winding, so a normal recomputed by CalcN agrees with the
// negated one stored here.
void BasicMesh::invertNormals() {
    ForEachSlot(Tris, [&](int, unsigned int, BasicTriangle& t) {
        std::swap(t.V0, t.V1);
        t.N = dVector::Origin - t.N;
    });
}

// Starts from inverted bounds so that the first vertex sets both. With no vertices they stay
// inverted and each extent is -2e30.
dVector BasicMesh::size() {
    dVector lo(1e30, 1e30, 1e30), hi(-1e30, -1e30, -1e30);
    ForEachSlot(Verts, [&](int, unsigned int, BasicVertex& v) { v.Pos.UpdateBoundBox(lo, hi); });
    return dVector(hi.X - lo.X, hi.Y - lo.Y, hi.Z - lo.Z, 3);
}

double BasicMesh::maxsize() {
    const dVector s = size();
    return std::max({s.X, s.Y, s.Z});
}
