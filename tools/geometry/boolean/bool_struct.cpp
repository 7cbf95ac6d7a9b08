// The cut of a boolean: both meshes in one work mesh on integer coordinates, every edge of one
// tested against every triangle of the other, and the cut segments and edge pieces that the local
// re-triangulations are built around.
#include "tools/geometry/boolean/bool_struct.h"

#include "framework/platform/cLog.h"
#include "tools/geometry/SlotWalk.h"
#include "tools/geometry/boolean/BoolState.h"
#include "tools/geometry/boolean/SectionTri.h"
#include "tools/geometry/boolean/SortedCorners.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Coordinate differences up to this keep every product of the integer pierce test within 64 bits.
constexpr long long kMaxExtent = 1 << 19;

// Tables grow by blocks of 512 slots, so the entries in use are all slots less the free ones: two
// blocks with 100 free slots hold 924.
int LiveCount(int blocks, int freeNodes) { return blocks * 512 - freeNodes; }

// A closed integer box. Boxes that merely touch still overlap, so an edge that just reaches a
// triangle is passed on to the exact test, which must see such contacts.
struct IBox {
    int lo[3], hi[3];
    void Grow(const iVector& p) {
        const int c[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i) lo[i] = std::min(lo[i], c[i]), hi[i] = std::max(hi[i], c[i]);
    }
    bool Overlaps(const IBox& o) const {
        for (int i = 0; i < 3; ++i) {
            if (hi[i] < o.lo[i] || o.hi[i] < lo[i]) return false;
        }
        return true;
    }
};

// The box starts from the first point, so the list must not be empty.
IBox BoxOf(std::initializer_list<iVector> points) {
    const iVector& f = *points.begin();
    IBox b{{f.x, f.y, f.z}, {f.x, f.y, f.z}};
    for (const iVector& p : points) b.Grow(p);
    return b;
}

// Plain int differences fit because `do_boolean` refuses spans above kMaxExtent before `Pierce`
// runs.
iVector Minus(const iVector& a, const iVector& b) { return iVector{3, a.x - b.x, a.y - b.y, a.z - b.z}; }

} // namespace

bool_struct::~bool_struct() { Clear(); }

// A, B, the drop switches and `BeyondLimits` are left alone, so the same object can run another
// attempt and the reason for a failure outlives the clean-up.
void bool_struct::Clear() {
    Work.reset();
    Result.reset();
    Pierces.reset();
    EdgePoints.reset();
    Points.reset();
    Segments.reset();
    TriSegments.reset();
    SegTris.reset();
    TriFlags.reset();
    SegDirs.reset();
    Pairs.reset();
    CellsA.reset();
    CellsB.reset();
}

// Division truncates towards zero: with `CellSize` 10, a box from -7 to 12 enters cells 0 and 1. A
// size of 0, which `Pierce` sets when no edge spans 20 units, must leave here before the division.
void bool_struct::add_volume_object(unsigned int id, iVector& lo, iVector& hi, bool toB) {
    if (CellSize <= 0) return;
    auto& cells = toB ? CellsB : CellsA;
    for (int x = lo.x / CellSize; x <= hi.x / CellSize; ++x)
        for (int y = lo.y / CellSize; y <= hi.y / CellSize; ++y)
            for (int z = lo.z / CellSize; z <= hi.z / CellSize; ++z) cells.add(tri_DWORD{x, y, z}, id);
}

// The conversion to int loses nothing only after `do_boolean` has rounded the work vertices;
// earlier it would cut fractions off.
iVector bool_struct::IPos(unsigned int v) {
    const BasicVertex* p = Work.Vertex(v);
    if (p == nullptr) return iVector{};
    return iVector{3, int(p->Pos.X), int(p->Pos.Y), int(p->Pos.Z)};
}

bool bool_struct::Beyond(const char* what) {
    comms::cLog::Warning("Boolean: %s", what);
    BeyondLimits = true;
    return false;
}

bool bool_struct::do_boolean() {
    BeyondLimits = false;
    // Taken from the inputs before copying, these counts become the borders within the work mesh:
    // edge ids below eA and triangle ids below tA are A's, the rest B's. A must therefore be
    // copied first.
    const int nA = LiveCount(A->Verts.Blocks.NValues, A->Verts.FreeNodes.NValues);
    const int eA = LiveCount(A->Edges.Blocks.NValues, A->Edges.FreeNodes.NValues);
    const int tA = LiveCount(A->Tris.Blocks.NValues, A->Tris.FreeNodes.NValues);
    const int tB = LiveCount(B->Tris.Blocks.NValues, B->Tris.FreeNodes.NValues);

    Clear();
    A->CopyTo(Work, 0);
    B->CopyTo(Work, static_cast<unsigned int>(nA));

    const int nWork = LiveCount(Work.Verts.Blocks.NValues, Work.Verts.FreeNodes.NValues);
    // The input vertices take point ids equal to their vertex ids, which lets `EdgePieces` use an
    // edge's ends directly as points. Their positions are stored before the rounding below, so the
    // result keeps the unrounded corners, while pierce points are later interpolated between
    // rounded ones.
    for (int i = 0; i < nWork; ++i) {
        inters_point p{false, -1, -1, 0, 0, 0, i, dVector::Origin};
        p.CalcPos(this);
        Points.add(static_cast<unsigned int>(i), p);
    }
    // Integer coordinates; the work vertices take the rounded values too.
    bool inRange = true;
    ForEachSlot(Work.Verts, [&](int, unsigned int, BasicVertex& v) {
        for (double* c : {&v.Pos.X, &v.Pos.Y, &v.Pos.Z}) {
            // Halves go up: 2.5 becomes 3 and -2.5 becomes -2.
            const float r = std::floor(float(*c) + 0.5f);
            // 2147483520 is the largest float below 2 to the 31st, so the conversion to int is
            // always defined. The negated comparison also catches NaN. The coordinate is zeroed
            // just to let the loop finish, as the meshes are refused afterwards.
            if (!(std::fabs(r) < 2147483520.0f)) {
                inRange = false;
                *c = 0;
            } else {
                *c = double(int(r));
            }
        }
    });
    if (inRange && nWork > 0) {
        // The span is that of both meshes together, because the pierce test also subtracts a
        // corner of one mesh from a point of the other. Two small meshes far apart can thus be
        // refused.
        const dVector size = Work.size();
        inRange = std::max({size.X, size.Y, size.Z}) <= double(kMaxExtent);
    }
    if (!inRange) {
        Clear();
        return Beyond(("the meshes span more than " + std::to_string(kMaxExtent) + " units after scaling").c_str());
    }
    // A false without `BeyondLimits` means a degenerate contact, which `boolean` answers by
    // shifting b and calling again.
    if (!Pierce(eA, tA)) {
        Clear();
        return false;
    }
    CutSegments();
    if (!EdgePieces() || !Retriangulate(tA, tB)) {
        Clear();
        return false;
    }
    Classify();
    Spread();
    Prune();
    TidyCutLines();
    return true;
}

// Edges and triangles are first copied out with their integer positions and boxes, so the double
// loop below reads no table until a pair survives the box test.
bool bool_struct::Pierce(int eA, int tA) {
    struct WorkEdge {
        int id;
        iVector a, d;
        IBox box;
    };
    struct WorkTri {
        int id;
        iVector s[3];
        IBox box;
    };
    std::vector<WorkEdge> edges;
    std::vector<WorkTri> tris;
    int extent = 0;
    ForEachSlot(Work.Edges, [&](int id, const DWORDS2&, const BasicEdge& e) {
        const iVector a = IPos(unsigned(e.A)), b = IPos(unsigned(e.B));
        const IBox box = BoxOf({a, b});
        for (int i = 0; i < 3; ++i) extent = std::max(extent, box.hi[i] - box.lo[i]);
        edges.push_back({id, a, Minus(b, a), box});
    });
    ForEachSlot(Work.Tris, [&](int, unsigned int id, const BasicTriangle& t) {
        // The corners go to the test in sorted order, so U runs towards the second sorted corner
        // and V towards the third. `CalcIUV` relies on exactly that.
        const SortedCorners c(t);
        const iVector p0 = IPos(c.s[0]), p1 = IPos(c.s[1]), p2 = IPos(c.s[2]);
        tris.push_back({int(id), {p0, p1, p2}, BoxOf({p0, p1, p2})});
    });
    // Testing in id order fixes the order in which the pierce points of an edge are found and
    // numbered.
    std::sort(tris.begin(), tris.end(), [](const WorkTri& l, const WorkTri& r) { return l.id < r.id; });
    // A twentieth of the longest side of any edge's box: 1000 gives cells of 50.
    CellSize = extent / 20;

    bool_state& st = BoolState();
    for (const WorkEdge& e : edges) {
        const bool edgeOfA = e.id < eA;
        for (const WorkTri& t : tris) {
            // Equal answers mean that edge and triangle come from the same mesh, and those are not
            // cut against each other.
            if (edgeOfA == (t.id < tA) || !e.box.Overlaps(t.box)) continue;
            const double hit = iSectionTri(e.a, e.d, t.s[0], t.s[1], t.s[2]);
            // Checked before the range of hit and cleared at once, since a flag left standing
            // would end the next attempt at its first test.
            if (st._isCriticalSituation) {
                st._isCriticalSituation = false;
                return false;
            }
            // The test bounds only the place within the triangle, so a line that crosses it before
            // or after the segment is dropped here, together with the -1 of a miss.
            if (!(hit > 0 && hit < 1)) continue;
            inters_point p{true, e.id, t.id, hit, st._isLastU, st._isLastV, -1, dVector::Origin};
            p.CalcPos(this);
            const int id = Points.get_free_idx();
            if (id < 0 || Points.add(unsigned(id), p) == nullptr) return Beyond("more pierce points than the point table holds");
            Pierces.add(bi_DWORD{unsigned(e.id), unsigned(t.id)}, unsigned(id));
            EdgePoints.add(unsigned(e.id), unsigned(id));
            // The cut line runs on through every triangle beside the piercing edge, so one pierce
            // records a pair for each of them, two on a closed mesh.
            for (unsigned int tri : ValuesOf(Work.EdgeTris, unsigned(e.id))) {
                const int pair = Pairs.get_free_idx();
                if (pair >= 0) Pairs.add(unsigned(pair), bi_DWORD{tri, unsigned(t.id)});
            }
        }
    }
    return true;
}

// Finds the two ends of the line shared by a crossing pair by looking both ways: edges of the
// first that pierce the second, then edges of the second that pierce the first. Both ends may come
// from one triangle, or one from each.
void bool_struct::CutSegments() {
    ForEachSlot(Pairs, [&](int, unsigned int, const bi_DWORD& pair) {
        std::vector<unsigned int> found;
        for (const auto& [edgeTri, other] : {std::pair{pair.a, pair.b}, std::pair{pair.b, pair.a}}) {
            const BasicTriangle* t = Work.Tris[edgeTri];
            if (t == nullptr) continue;
            const unsigned int ends[3][2] = {{t->V0, t->V1}, {t->V1, t->V2}, {t->V2, t->V0}};
            for (const auto& end : ends) {
                DWORDS2 key{end[0], end[1]};
                // Edges are filed under their vertex ids in sorted order, so an unsorted key would
                // miss those the triangle runs through backwards.
                key.sort();
                const int edge = Work.Edges.get_i(key, 0, false);
                if (edge < 0) continue;
                if (const unsigned int* p = Pierces.get(bi_DWORD{unsigned(edge), other}, 0, false)) found.push_back(*p);
            }
        }
        // A segment needs exactly two ends; with any other count the pair adds none.
        if (found.size() != 2) return;
        const int id = Segments.get_free_idx();
        if (id < 0) return;
        Segments.add(unsigned(id), inters_edge{int(pair.a), int(pair.b), int(found[0]), int(found[1]), true});
        TriSegments.add_uniq(pair.a, unsigned(id));
        TriSegments.add_uniq(pair.b, unsigned(id));
    });
}

// Splits every work edge at its pierce points. An edge without any yields one piece, its whole
// length, so uncut triangles get their borders as well.
bool bool_struct::EdgePieces() {
    std::vector<std::pair<int, const BasicEdge*>> edges;
    // The stored pointers stay usable because nothing below adds to or removes from `Work.Edges`.
    ForEachSlot(Work.Edges, [&](int id, const DWORDS2&, const BasicEdge& e) { edges.push_back({id, &e}); });
    for (const auto& [id, e] : edges) {
        struct Split {
            double t;
            unsigned int point;
        };
        std::vector<Split> splits{{0, unsigned(e->A)}, {1, unsigned(e->B)}};
        for (unsigned int p : ValuesOf(EdgePoints, unsigned(id))) {
            // The two ends count towards the 128, so 126 pierce points fit and the next one ends
            // the attempt.
            if (int(splits.size()) == kMaxEdgeSplits) return Beyond("an edge is pierced more often than its list holds");
            // `Pierce` admitted only parameters strictly between 0 and 1, so sorting keeps the
            // ends outermost. Points found at 0.7 and then 0.2 give 0, 0.2, 0.7, 1 and so three
            // pieces.
            splits.push_back({Points[p]->T, p});
        }
        // Stable: pierce points at equal parameters keep the order they were found in.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (std::size_t i = 0; i + 1 < splits.size(); ++i) {
                if (splits[i].t > splits[i + 1].t) std::swap(splits[i], splits[i + 1]), swapped = true;
            }
        }
        const unsigned int* first = Work.EdgeTris.get(unsigned(id), 0, false);
        const unsigned int* second = Work.EdgeTris.get(unsigned(id), 1, false);
        const int t0 = first ? int(*first) : -1, t1 = second ? int(*second) : -1;
        for (std::size_t i = 0; i + 1 < splits.size(); ++i) {
            const int seg = Segments.get_free_idx();
            if (seg < 0) return Beyond("more segments than the segment table holds");
            // The same piece with the same point ids goes to the triangles on both sides, so their
            // separate triangulations meet along the edge without a gap.
            Segments.add(unsigned(seg), inters_edge{t0, t1, int(splits[i].point), int(splits[i + 1].point), false});
            if (t0 >= 0) TriSegments.add_uniq(unsigned(t0), unsigned(seg));
            if (t1 >= 0) TriSegments.add_uniq(unsigned(t1), unsigned(seg));
        }
    }
    return true;
}
