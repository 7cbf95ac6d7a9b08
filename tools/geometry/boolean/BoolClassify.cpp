// Deciding what stays: inside/outside at the cut lines, spread over the connected surface, the
// removal of what is dropped, and the collapse of tiny edges along the cut lines.
#include "tools/geometry/boolean/bool_struct.h"

#include "tools/geometry/SlotWalk.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kMaxSpreadPasses = 500;
constexpr double kTinyCollapse = 0.0003;

// Puts the smaller id first, so an edge has one key whichever way its ends are given.
DWORDS2 Sorted(unsigned int a, unsigned int b) { return DWORDS2{std::min(a, b), std::max(a, b)}; }

} // namespace

// Marks the triangles touching each cut segment by comparing every pair from opposite meshes.
// These marks are the seeds that `Spread` carries over the rest of the surface, so it has to run
// first.
void bool_struct::Classify() {
    ForEachSlot(Segments, [&](int seg, unsigned int, const inters_edge& e) {
        if (!e.IsCut) return;
        struct Beside {
            unsigned int tri;
            dVector n, dir;
            unsigned int flags;
        };
        // Marks gather in these local copies and go back to `TriFlags` only after all pairs of the
        // segment have been compared.
        std::vector<Beside> tris;
        for (unsigned int t : ValuesOf(SegTris, unsigned(seg))) {
            const dVector* dir = SegDirs.get(bi_DWORD{t, unsigned(seg)}, 0, false);
            const unsigned int* flags = TriFlags[t];
            tris.push_back({t, Result.Tris[t]->N, dir ? *dir : dVector::Origin, flags ? *flags : 0});
        }
        for (std::size_t i = 0; i < tris.size(); ++i)
            for (std::size_t k = 0; k < tris.size(); ++k) {
                // The XOR leaves the `kFromB` bit set only when the two triangles come from
                // different meshes; pairs from the same mesh say nothing about inside or outside.
                if (i == k || ((tris[i].flags ^ tris[k].flags) & kFromB) == 0) continue;
                // Triangle k lies on the side that the other mesh's face points to.
                const bool outside = dVector::Dot(tris[i].n, tris[k].dir) > 0;
                // The setting is chosen by the mesh of triangle k, the one being marked. If
                // `DropOutsideB` is false, a B triangle found outside is kept and one found inside
                // is removed.
                const bool drop = tris[k].flags & kFromB ? DropOutsideB : DropOutsideA;
                tris[k].flags |= outside == drop ? kRemove : kKeep;
            }
        for (const Beside& b : tris) TriFlags.add_once(b.tri, b.flags);
    });
}

// Floods the keep and remove marks from triangle to neighbour until a pass changes nothing or the
// pass limit is reached. Cut lines act as walls, since the decision may differ on their two sides.
void bool_struct::Spread() {
    uni_hash<unsigned int, DWORDS2, 3517, 512> cut;
    ForEachSlot(Segments, [&](int, unsigned int, const inters_edge& e) {
        if (e.IsCut) cut.add_once(Sorted(unsigned(e.P0), unsigned(e.P1)), 1);
    });
    for (int pass = 0; pass < kMaxSpreadPasses; ++pass) {
        bool changed = false;
        ForEachSlot(Result.Edges, [&](int edge, const DWORDS2& key, const BasicEdge&) {
            // An edge with one triangle has no neighbour to pass a mark to, and one with three or
            // more has no single opposite side.
            if (Result.EdgeTris.size(unsigned(edge)) != 2 || cut[key] != nullptr) return;
            const unsigned int t0 = *Result.EdgeTris.get(unsigned(edge), 0, false);
            const unsigned int t1 = *Result.EdgeTris.get(unsigned(edge), 1, false);
            unsigned int* pa = TriFlags.get(t0, 0, true);
            unsigned int* pb = TriFlags.get(t1, 0, true);
            if (pa == nullptr || pb == nullptr) return;
            unsigned int a = *pa, b = *pb;
            // The starting values show whether this edge changed anything, which decides if
            // another pass is needed.
            const unsigned int a0 = a, b0 = b;
            bool toLast = false;
            // An unmarked triangle takes over its neighbour's whole flag word: a = keep and b = 0
            // makes b keep. When one side is keep only and the other remove only, both stay as
            // they are, so neither mark overruns the other.
            if ((a & kKeep) && !(b & kRemove)) b = a;
            if (a & kRemove) {
                if (b & kKeep)
                    toLast = true;
                else
                    b = a;
            }
            if (!toLast && (b & kKeep) && !(a & kRemove)) a = b;
            if ((b & kRemove) && !(a & kKeep)) a = b;
            *pa = a, *pb = b;
            changed = changed || a != a0 || b != b0;
        });
        if (!changed) break;
    }
}

// A triangle that neither `Classify` nor `Spread` marked stays, because only the remove bit is
// tested.
void bool_struct::Prune() {
    std::vector<unsigned int> dropped;
    ForEachSlot(Result.Tris, [&](int, unsigned int id, const BasicTriangle&) {
        const unsigned int* flags = TriFlags[id];
        if (flags && (*flags & kRemove)) dropped.push_back(id);
    });
    // Removal waits until the walk is over, so the table is not changed while its slots are being
    // visited.
    for (unsigned int t : dropped) Result.RemoveTriangle(t);
    std::vector<unsigned int> unused;
    // Runs after the triangles are gone, since only then do the vertices used by dropped triangles
    // alone have an empty triangle list.
    ForEachSlot(Result.Verts, [&](int, unsigned int id, const BasicVertex&) {
        if (Result.VertTris.size(id) == 0) unused.push_back(id);
    });
    for (unsigned int v : unused) Result.RemoveVertex(v);
}

// Repeatedly performs the cheapest collapse along the cut lines, keeping `lines` in step with the
// mesh so later rounds test edges by their current ends.
void bool_struct::TidyCutLines() {
    uni_hash<unsigned int, DWORDS2, 3517, 512> lines;
    ForEachSlot(Segments, [&](int, unsigned int, const inters_edge& e) {
        if (e.IsCut) lines.add(Sorted(unsigned(e.P0), unsigned(e.P1)), 0);
    });
    // Hands out a copy of the keys, so the loops below can change `lines` while going through
    // them.
    auto entries = [&] {
        std::vector<DWORDS2> out;
        ForEachSlot(lines, [&](int, const DWORDS2& k, unsigned int) { out.push_back(k); });
        return out;
    };
    for (;;) {
        double best = kTinyCollapse;
        bool chosen = false;
        unsigned int from = 0, to = 0;
        for (const DWORDS2& e : entries()) {
            // Both directions are tried, as moving a onto b can cost differently from moving b
            // onto a. Starting `best` at the limit means only costs below it qualify.
            if (Result.check_collapse(int(e.a), int(e.b)) < best) {
                best = Result.check_collapse(int(e.a), int(e.b));
                chosen = true, from = e.a, to = e.b;
            }
            if (Result.check_collapse(int(e.b), int(e.a)) < best) {
                best = Result.check_collapse(int(e.b), int(e.a));
                chosen = true, from = e.b, to = e.a;
            }
        }
        // A refused collapse ends the tidying too; the same edge would otherwise be chosen again
        // without end.
        if (!chosen || Result.collapse(int(from), int(to)) == 0) return;
        const DWORDS2 done = Sorted(from, to);
        lines.del(done, -1);
        // Lines that ended at the collapsed vertex now end at the vertex it went to.
        for (bool restart = true; restart;) {
            restart = false;
            for (const DWORDS2& e : entries()) {
                if (e == done || (e.a != from && e.b != from)) continue;
                const unsigned int other = e.a == from ? e.b : e.a;
                lines.del(e, 0);
                if (other != to) lines.add(Sorted(to, other), 0);
                // The copied list is out of date after a change, so the search begins again with a
                // fresh one. It ends because each replacement line no longer names the collapsed
                // vertex.
                restart = true;
                break;
            }
        }
    }
}
