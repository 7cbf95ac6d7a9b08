// The greedy growth: each round takes, over every base edge and every point, the admissible
// triangle whose worst corner angle against the edges already there is best, bases of two-sided
// edges before one-sided ones.
#include "retopo/quad/plane/iPlaneTriangulator.h"

#include "framework/platform/CompatFiles.h"
#include "retopo/quad/plane/PlanePredicates.h"
#include "tools/geometry/SlotWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Sorting makes a-b and b-a the same key, so an edge is found whichever way a triangle runs along
// it.
DWORDS2 Pair(unsigned int a, unsigned int b) {
    DWORDS2 k{a, b};
    k.sort();
    return k;
}

// Ascending ids give one key for the same three corners in either orientation and from whichever
// base edge they were reached, which is how Triangulate recognises a triangle it has already
// stored.
DWORDS3 Triple(unsigned int a, unsigned int b, unsigned int c) {
    unsigned int v[3] = {a, b, c};
    std::sort(v, v + 3);
    return DWORDS3{v[0], v[1], v[2]};
}

// The mesh that an unfinished triangulation is dumped through, kept from one dump to the next.
BasicMesh& DumpMesh() {
    static BasicMesh mesh;
    return mesh;
}

} // namespace

// The tables must be emptied together: several of them hold storage indices into edgeTable or
// triangleTable, and those would point at the wrong entries if one table were kept.
void iPlaneTriangulator::reset() {
    frontEdges.reset();
    edgeTriangles.reset();
    vertexEdges.reset();
    edgeTable.reset();
    oneSidedEdges.reset();
    edgeUses.reset();
    triangleKeys.reset();
    edgeIndexByPair.reset();
    pointTable.reset();
    triangleTable.reset();
}

iVector iPlaneTriangulator::Point(unsigned int id) {
    const iVector* p = pointTable.get(id, 0, false);
    return p ? *p : iVector{};
}

void iPlaneTriangulator::AddVertex(int x, int y, unsigned int id) { pointTable.add_once(id, iVector{3, x, y, 0}); }

// The first call for a pair decides its sidedness, because a later call returns before touching
// edgeUses. AddTriangle depends on that: it asks for two-sided edges, yet a one-sided edge keeps
// its single use.
void iPlaneTriangulator::AddEdge(unsigned int a, unsigned int b, bool oneSided) {
    const DWORDS2 key = Pair(a, b);
    if (edgeTable.get(key, 0, false) != nullptr) return;
    const int index = edgeTable.add_i(key, BasicEdge{int(a), int(b)});
    if (index < 0) return;
    edgeUses.add_once(key, oneSided ? 1 : 2);
    vertexEdges.add(a, index);
    vertexEdges.add(b, index);
    if (oneSided) oneSidedEdges.add(key, 1);
}

// Missing sides are created first, so that the lookups below find an index for them. The count of
// free sides is lowered without being tested here; in the growth loop Triangulate has asked
// check_remained beforehand.
int iPlaneTriangulator::AddTriangle(unsigned int a, unsigned int b, unsigned int c) {
    const int index = triangleTable.get_free_idx();
    if (index < 0) return -1;
    triangleTable.add(index, BasicTriangle{dVector(0, 0, 0, 3), a, b, c, 0});
    const unsigned int ends[3][2] = {{a, b}, {b, c}, {c, a}};
    for (const auto& e : ends) AddEdge(e[0], e[1], false);
    for (const auto& e : ends) {
        const DWORDS2 key = Pair(e[0], e[1]);
        const int edgeIndex = edgeTable.get_i(key, 0, false);
        if (edgeIndex < 0) continue;
        edgeTriangles.add_uniq(edgeIndex, index);
        edgeIndexByPair.add_once(key, edgeIndex);
    }
    triangleKeys.add(Triple(a, b, c), index);
    for (const auto& e : ends) {
        // A side created above goes from 2 to 1 and can still take a neighbour; a one-sided edge
        // goes from 1 to 0, after which check_remained refuses it.
        int* uses = edgeUses.get(Pair(e[0], e[1]), 0, false);
        if (uses == nullptr) uses = edgeUses.add(Pair(e[0], e[1]), 2);
        if (uses != nullptr) --*uses;
    }
    return index;
}

int iPlaneTriangulator::get_remained(int a, int b) {
    const DWORDS2 key = Pair(unsigned(a), unsigned(b));
    int* uses = edgeUses.get(key, 0, false);
    if (uses == nullptr) uses = edgeUses.add(key, 2);
    return uses ? *uses : 2;
}

// Unlike get_remained this adds no entry, so candidates can be tried without filling edgeUses with
// pairs that never become edges.
bool iPlaneTriangulator::check_remained(int a, int b) {
    const int* uses = edgeUses.get(Pair(unsigned(a), unsigned(b)), 0, false);
    return uses == nullptr || *uses != 0;
}

// The test includes the border, so a point lying on a side rules the triangle out too. A second id
// at the same coordinates as a corner also does, so points need distinct positions.
bool iPlaneTriangulator::ChechIfNoInsidePoints(unsigned int a, unsigned int b, unsigned int c) {
    const iVector A = Point(a), B = Point(b), C = Point(c);
    bool none = true;
    ForEachSlot(pointTable, [&](int, unsigned int id, const iVector& p) {
        if (!none || id == a || id == b || id == c) return;
        if (precise_check_point_in_triangle(A.x, A.y, B.x, B.y, C.x, C.y, p.x, p.y)) none = false;
    });
    return none;
}

bool iPlaneTriangulator::CheckIntersectionWith(unsigned int a, unsigned int b) {
    const iVector A = Point(a), B = Point(b);
    bool crosses = false;
    ForEachSlot(edgeTable, [&](int, const DWORDS2&, const BasicEdge& e) {
        if (crosses) return;
        const iVector P = Point(unsigned(e.A)), Q = Point(unsigned(e.B));
        crosses = precise_check_lines_intersection(A.x, A.y, B.x, B.y, P.x, P.y, Q.x, Q.y);
    });
    return crosses;
}

// Sines are compared instead of angles, as both grow together up to 90 degrees. With P at (0, 0),
// a side to (4, 0) and an edge to (4, 3), the cross product is 12 and the result 12 / 4 / 5 = 0.6.
double iPlaneTriangulator::GetMinimalAngleBetweenEdges(unsigned int p, unsigned int q, unsigned int r) {
    const iVector P = Point(p);
    // The other end and direction of each edge at P, in chain order.
    struct Spoke {
        unsigned int end;
        std::int64_t dx, dy;
        double length;
    };
    std::vector<Spoke> spokes;
    hash_context ctx;
    vertexEdges.start_scan(p, ctx);
    while (const int* index = vertexEdges.next(ctx)) {
        const BasicEdge* e = edgeTable.elem(*index);
        if (e == nullptr) continue;
        const unsigned int end = unsigned(e->A) == p ? unsigned(e->B) : unsigned(e->A);
        const iVector E = Point(end);
        const std::int64_t dx = std::int64_t(E.x) - P.x, dy = std::int64_t(E.y) - P.y;
        spokes.push_back({end, dx, dy, std::sqrt(double(dx) * double(dx) + double(dy) * double(dy))});
    }
    if (spokes.empty()) return 1;
    double m = 1;
    for (unsigned int side : {q, r}) {
        const iVector S = Point(side);
        const std::int64_t sx = std::int64_t(S.x) - P.x, sy = std::int64_t(S.y) - P.y;
        const double sideLength = std::sqrt(double(sx) * double(sx) + double(sy) * double(sy));
        for (const Spoke& k : spokes) {
            // The side may itself be an edge already; measured against itself it would give 0 and
            // reject every triangle built on an existing edge.
            if (k.end == side) continue;
            // Edges at 90 degrees or more do not limit the score. A zero-length side or edge has a
            // zero dot product and leaves here too, before the division by its length.
            if (sx * k.dx + sy * k.dy <= 0) continue;
            const std::int64_t cross = sx * k.dy - sy * k.dx;
            if (cross == 0) return 0;
            m = std::min(m, std::fabs(double(cross)) / sideLength / k.length);
        }
    }
    return m;
}

// Swapping a and b flips the sign of the area. For a (0, 0), b (9, 0) and A (5, 1) the cross
// product is 9, so the triangle is stored as b, a, A.
int iPlaneTriangulator::AddOriented(unsigned int a, unsigned int b, unsigned int A) {
    const iVector pa = Point(a), pb = Point(b), pA = Point(A);
    const std::int64_t cross = (std::int64_t(pb.x) - pa.x) * (std::int64_t(pA.y) - pa.y) -
                               (std::int64_t(pA.x) - pa.x) * (std::int64_t(pb.y) - pa.y);
    return cross < 0 ? AddTriangle(a, b, A) : AddTriangle(b, a, A);
}

void iPlaneTriangulator::Triangulate() {
    std::vector<unsigned int> ids;
    ForEachSlot(pointTable, [&](int, unsigned int id, const iVector&) { ids.push_back(id); });
    if (ids.size() == 3) {
        AddOriented(ids[0], ids[1], ids[2]);
        return;
    }
    ForEachSlot(edgeTable, [&](int index, const DWORDS2& key, const BasicEdge&) {
        frontEdges.add(index, index);
        edgeIndexByPair.add_once(key, index);
    });
    std::vector<int> bases;
    // The bases are fixed here: edges created by the growth take part in the tests but are not
    // grown from.
    ForEachSlot(frontEdges, [&](int, int, int index) { bases.push_back(index); });
    // Every round uses up one side of a base edge, so the rounds end.
    while (!bases.empty()) {
        float best = 0;
        bool chosen = false;
        unsigned int ca = 0, cb = 0, cA = 0;
        for (int index : bases) {
            const BasicEdge* e = edgeTable.elem(index);
            const DWORDS2* key = edgeTable.key(index);
            if (e == nullptr || key == nullptr || e->A == e->B) continue;
            const unsigned int a = unsigned(e->A), b = unsigned(e->B);
            const bool oneSided = oneSidedEdges.get(*key, 0, false) != nullptr;
            for (unsigned int A : ids) {
                if (A == a || A == b) continue;
                // A side that does not exist yet has no entry and passes; an existing one needs a
                // use left.
                if (!check_remained(int(a), int(b)) || !check_remained(int(b), int(A)) || !check_remained(int(A), int(a)))
                    continue;
                // After a triangle is stored its two-sided edges may still have a use left, so
                // without this the same triangle could be chosen again for the other side.
                if (triangleKeys.get(Triple(a, b, A), 0, false) != nullptr) continue;
                if (!ChechIfNoInsidePoints(a, b, A)) continue;
                if (CheckIntersectionWith(a, A) || CheckIntersectionWith(b, A)) continue;
                double score = std::min({GetMinimalAngleBetweenEdges(a, b, A), GetMinimalAngleBetweenEdges(b, A, a),
                                         GetMinimalAngleBetweenEdges(A, a, b)});
                // Tested before the bonus below, which would otherwise lift a flat triangle over
                // the limit.
                if (!(score > 1e-6)) continue;
                // A sine is at most 1, so two-sided bases score between 5 and 6 and beat any
                // one-sided base.
                if (!oneSided) score += 5;
                if (score > best) {
                    best = float(score);
                    chosen = true;
                    ca = a, cb = b, cA = A;
                }
            }
        }
        if (!chosen || AddOriented(ca, cb, cA) < 0) break;
    }
    // An edge with room left means a region the growth could not close: keep a picture of it.
    bool open = false;
    ForEachSlot(edgeUses, [&](int, const DWORDS2&, int uses) { open = open || uses != 0; });
    if (!open) return;
    CopyTo(DumpMesh());
    DumpMesh().WriteToPly(GetSafeFolder("Temp/!tr1.ply"));
}

// Points go in under their own ids, which may have gaps, so the triangles' corners can be copied
// unchanged; RemoveDeadVerts then writes the renumbered result into mesh.
void iPlaneTriangulator::CopyTo(BasicMesh& mesh) {
    BasicMesh all;
    ForEachSlot(pointTable, [&](int, unsigned int id, const iVector& p) { all.AddVertex(_i2c(p), id, 0xFFFFFFFFu, 0, 0); });
    ForEachSlot(triangleTable, [&](int, int, const BasicTriangle& t) { all.AddTriangle(t.V0, t.V1, t.V2, t.Mtl); });
    all.RemoveDeadVerts(mesh);
}
