// The half-edge view of a mesh container's polygons and the clean-ups over it.
#include "retopo/tools/MCCollaptor.h"

#include "MC/render/DebugOverlay.h"
#include "framework/meshes/cMeshConatainer.h"

#include <algorithm>

using comms::cVec3;

namespace {

// Edits the polygons of a mesh container in place, with a table that maps each directed edge to
// the polygon holding it and a count of polygons per vertex. A polygon is known by the index of
// its header in `Raw`: a record of corner count, material and object, followed by one record per
// corner. Building the table comes first, since splitting and collapsing rely on it. Edits take a
// polygon's edges out of the table, change its records and put the edges back. Removed records
// become zeros, so the other headers keep their index until the list is compacted.
constexpr unsigned kGreen = 0xFF00FF00u, kRed = 0xFFFF0000u;

// The polygon headers of the container's list, in order.
std::vector<int> Headers(const comms::cMeshConatainer& m) {
    // A quad at 0 puts the next header at 5. Zero records are stepped over one at a time, and a
    // header whose corners would run past the end of the list is not reported.
    std::vector<int> out;
    for (int i = 0; i < m.Raw.Count();) {
        const int n = m.Raw[i][0];
        if (n > 0 && n < m.Raw.Count() - i) out.push_back(i);
        i += n > 0 ? n + 1 : 1;
    }
    return out;
}

} // namespace

std::vector<int> MCCollaptor::Corners(int header) const {
    std::vector<int> out;
    const int n = Mesh->Raw[header][0];
    for (int k = 1; k <= n; ++k) out.push_back(Mesh->Raw[header + k][0]);
    return out;
}

void MCCollaptor::Create(comms::cMeshConatainer* mesh) {
    Mesh = mesh;
    if (mesh == nullptr) return;
    if (HalfEdges.Heads == nullptr) HalfEdges.NBuckets = mesh->Positions.Count() + 1;
    if (Valence.size() < size_t(mesh->Positions.Count())) Valence.resize(size_t(mesh->Positions.Count()), 0u);
    const std::vector<int> headers = Headers(*mesh);
    for (int h : headers) {
        const std::vector<int> c = Corners(h);
        for (size_t k = 0; k < c.size(); ++k) {
            HalfEdges.add(DWORDS2{unsigned(c[k]), unsigned(c[(k + 1) % c.size()])}, h);
            // One count per polygon corner, so the valence is the number of polygons round the
            // vertex, not of its edges; the two differ at a border.
            if (c[k] >= 0 && size_t(c[k]) < Valence.size()) ++Valence[size_t(c[k])];
        }
    }
    // Borders need a second pass, because the neighbour that holds the reverse edge may come later
    // in the list. An edge a to b with no b to a is drawn as open; an index out of range is drawn
    // at the origin.
    const auto P = [&](int v) { return v >= 0 && v < mesh->Positions.Count() ? mesh->Positions[v] : cVec3(0, 0, 0); };
    for (int h : headers) {
        const std::vector<int> c = Corners(h);
        for (size_t k = 0; k < c.size(); ++k) {
            const int a = c[k], b = c[(k + 1) % c.size()];
            if (HalfEdges.get(DWORDS2{unsigned(b), unsigned(a)}, 0, false) != nullptr) continue;
            AddDbgPoint(P(a), kGreen);
            AddDbgPoint(P(b), kGreen);
            AddDbgLine(P(a), P(b), kRed, kRed);
        }
    }
}

// The corners start as zeros. The caller fills them in and then calls `InsertToFone`, which reads
// them. Appending leaves existing headers where they are.
int MCCollaptor::AddFace(int n, int object, int material) {
    const int header = Mesh->Raw.Count();
    Mesh->Raw.Add(comms::cVec<int, 3>(n, material, object));
    Mesh->Raw.Add(comms::cVec<int, 3>(0, 0, 0), n);
    return header;
}

// Call `RemoveFone` first: it finds the table entries through the corners that are wiped here.
void MCCollaptor::RemoveFace(int header) {
    const int n = std::max(0, Mesh->Raw[header][0]);
    for (int k = 0; k <= n && header + k < Mesh->Raw.Count(); ++k) Mesh->Raw[header + k] = comms::cVec<int, 3>(0, 0, 0);
}

// The corners must still be those the edges were entered with. Neither this nor `InsertToFone`
// changes `Valence`.
void MCCollaptor::RemoveFone(int header) {
    const std::vector<int> c = Corners(header);
    for (size_t k = 0; k < c.size(); ++k) HalfEdges.del_elm(DWORDS2{unsigned(c[k]), unsigned(c[(k + 1) % c.size()])}, header);
}

void MCCollaptor::InsertToFone(int header) {
    const std::vector<int> c = Corners(header);
    for (size_t k = 0; k < c.size(); ++k) HalfEdges.add(DWORDS2{unsigned(c[k]), unsigned(c[(k + 1) % c.size()])}, header);
}

// Headers move here while the half-edge table keeps the old indices, so this belongs after the
// last edit that uses the table. A removed triangle in front of a quad takes up 4 records, and the
// quad moves from 4 to 0.
void MCCollaptor::RemoveZeroElements() {
    comms::cList<comms::cVec<int, 3>> kept;
    for (int h : Headers(*Mesh))
        for (int k = 0; k <= Mesh->Raw[h][0]; ++k) kept.Add(Mesh->Raw[h + k]);
    Mesh->Raw.SetCount(0);
    for (int i = 0; i < kept.Count(); ++i) Mesh->Raw.Add(kept[i]);
}

// Each vertex moves by the share `a` towards the mean of all corners of its polygons, itself
// included. Inside a grid of quads that is 16 corners: the vertex 4 times, its 4 edge neighbours
// twice, the 4 diagonal ones once. The sums are complete before any position is written, so vertex
// order does not matter.
void MCCollaptor::Relax(float a) {
    const int count = Mesh->Positions.Count();
    std::vector<cVec3> sum(size_t(count), cVec3(0, 0, 0));
    std::vector<int> corners(size_t(count), 0);
    for (int h : Headers(*Mesh)) {
        const std::vector<int> c = Corners(h);
        cVec3 s(0, 0, 0);
        for (int v : c)
            if (v >= 0 && v < count) s += Mesh->Positions[v];
        for (int v : c)
            if (v >= 0 && v < count) sum[size_t(v)] += s, corners[size_t(v)] += int(c.size());
    }
    // A vertex in no polygon has no target and stays.
    for (int v = 0; v < count; ++v) {
        if (corners[size_t(v)] == 0) continue;
        const cVec3 target = sum[size_t(v)] * (1.0f / float(corners[size_t(v)]));
        Mesh->Positions[v] = target * a + Mesh->Positions[v] * (1.0f - a);
    }
}

// Despite the name it splits only polygons of six corners. The corners that gain an edge must have
// valence 3, and they end with 4.
void MCCollaptor::SubdOctagon(int header, bool) {
    if (Mesh->Raw[header][0] != 6) return;
    std::vector<comms::cVec<int, 3>> corner;
    // Copies are needed because `RemoveFace` zeroes the records before the new quads are written.
    for (int k = 1; k <= 6; ++k) corner.push_back(Mesh->Raw[header + k]);
    const auto V = [&](int k) -> unsigned int& {
        const int v = corner[size_t(k % 6)][0];
        if (size_t(v) >= Valence.size()) Valence.resize(size_t(v) + 1, 0u);
        return Valence[size_t(v)];
    };
    const int material = Mesh->Raw[header][1], object = Mesh->Raw[header][2];
    std::vector<std::vector<comms::cVec<int, 3>>> quads;
    int start = -1;
    if (V(0) == 3 && V(2) == 3 && V(4) == 3) start = 0;
    else if (V(1) == 3 && V(3) == 3 && V(5) == 3) start = 1;
    // Three quads round a new centre. With `start` 1 they are (1, 2, 3, c), (3, 4, 5, c) and (5,
    // 0, 1, c): corners 1, 3 and 5 now lie in two quads instead of one hexagon, while 0, 2 and 4
    // keep their count.
    if (start >= 0) {
        cVec3 centre(0, 0, 0);
        for (const auto& c : corner) centre += Mesh->Positions[c[0]];
        const int c = Mesh->Positions.Add(centre * (1.0f / 6.0f));
        if (Valence.size() <= size_t(c)) Valence.resize(size_t(c) + 1, 0u);
        Valence[size_t(c)] = 3;
        for (int s = start; s < 6; s += 2) {
            quads.push_back({corner[size_t(s)], corner[size_t((s + 1) % 6)], corner[size_t((s + 2) % 6)],
                             comms::cVec<int, 3>(c, -1, -1)});
            V(s) = 4;
        }
    } else {
        // Otherwise the hexagon is cut in two between the first pair of opposite corners that both
        // have valence 3. For k = 1 the quads are (1, 2, 3, 4) and (4, 5, 0, 1).
        for (int k = 0; k < 3 && quads.empty(); ++k) {
            if (V(k) != 3 || V(k + 3) != 3) continue;
            quads.push_back({corner[size_t(k)], corner[size_t(k + 1)], corner[size_t(k + 2)], corner[size_t(k + 3)]});
            quads.push_back({corner[size_t(k + 3)], corner[size_t((k + 4) % 6)], corner[size_t((k + 5) % 6)], corner[size_t(k)]});
            V(k) = V(k + 3) = 4;
        }
    }
    if (quads.empty()) return;
    RemoveFone(header);
    RemoveFace(header);
    for (const auto& q : quads) {
        const int h = AddFace(4, object, material);
        for (int k = 0; k < 4; ++k) Mesh->Raw[h + 1 + k] = q[size_t(k)];
        InsertToFone(h);
    }
}

void MCCollaptor::RefineQuads() {
    Relax(0.3f);
    // The list is taken once and stays valid, since a split only zeroes its own polygon and
    // appends quads. Valences change as it goes, so an earlier split can decide whether a later
    // hexagon still qualifies.
    for (int h : Headers(*Mesh)) SubdOctagon(h, false);
}

// `corners` needs one entry per existing corner. Of equal neighbours the last is kept, counting
// round the end: 7, 7, 8, 9 becomes 7, 8, 9 and the header count drops from 4 to 3. Call it
// between `RemoveFone` and `InsertToFone`.
void MCCollaptor::SetCorners(int header, const std::vector<int>& corners) {
    // Kept corner records move up; the freed tail becomes zero elements.
    const int n = Mesh->Raw[header][0];
    std::vector<comms::cVec<int, 3>> kept;
    for (int k = 1; k <= n; ++k) {
        comms::cVec<int, 3> r = Mesh->Raw[header + k];
        r[0] = corners[size_t(k - 1)];
        kept.push_back(r);
    }
    std::vector<comms::cVec<int, 3>> out;
    for (size_t k = 0; k < kept.size(); ++k)
        if (kept[k][0] != kept[(k + 1) % kept.size()][0]) out.push_back(kept[k]);
    Mesh->Raw[header][0] = int(out.size());
    for (int k = 1; k <= n; ++k) Mesh->Raw[header + k] = size_t(k - 1) < out.size() ? out[size_t(k - 1)] : comms::cVec<int, 3>(0, 0, 0);
}

// Merges b into a, which keeps its position; b's position stays in the list so that other indices
// hold. The lookup is directed: without a polygon running from a to b nothing happens.
void MCCollaptor::CollapseEdge(DWORDS2 edge) {
    const unsigned int a = edge.a, b = edge.b;
    const int* first = HalfEdges.get(DWORDS2{a, b}, 0, false);
    if (first == nullptr) return;
    // The polygons round b: from the edge's polygon across the half-edges leaving b one way, and
    // across those arriving at b the other way when a border stops the first walk.
    std::vector<int> around{*first};
    const auto Step = [&](int h, bool leaving) -> int {
        const std::vector<int> c = Corners(h);
        for (size_t k = 0; k < c.size(); ++k) {
            if (unsigned(c[k]) != b) continue;
            // If the polygon runs from b to `other`, its neighbour across that edge runs from
            // `other` to b, and the reverse for the second direction.
            const unsigned int other = unsigned(leaving ? c[(k + 1) % c.size()] : c[(k + c.size() - 1) % c.size()]);
            const int* next = HalfEdges.get(leaving ? DWORDS2{other, b} : DWORDS2{b, other}, 0, false);
            return next != nullptr ? *next : -1;
        }
        return -1;
    };
    for (bool leaving : {true, false}) {
        int h = *first;
        // The walk ends at a border, at a polygon already found or after 20 steps.
        for (int step = 0; step < 20; ++step) {
            h = Step(h, leaving);
            if (h < 0 || h == *first || std::find(around.begin(), around.end(), h) != around.end()) break;
            around.push_back(h);
        }
    }
    if (Valence.size() <= std::max(a, b)) Valence.resize(size_t(std::max(a, b)) + 1, 0u);
    // The two polygons beside an inner edge are counted at both ends, hence the 2: valences 4 and
    // 4 give 6 when both are quads.
    Valence[a] = Valence[a] + Valence[b] - 2;
    // The entries must go after the walk, which reads them, and before the corners change, which
    // are their keys.
    for (int h : around) RemoveFone(h);
    for (int h : around) {
        std::vector<int> c = Corners(h);
        for (int& v : c)
            if (unsigned(v) == b) v = int(a);
        const int uses = int(std::count(c.begin(), c.end(), int(a)));
        // A triangle that names a twice has collapsed to a line and goes; a quad (a, b, c, d)
        // becomes (a, a, c, d) and `SetCorners` makes it the triangle (a, c, d).
        if (c.size() == 3 && uses > 1) {
            RemoveFace(h);
            continue;
        }
        SetCorners(h, c);
        InsertToFone(h);
    }
}
