// Copying a UV layout between two islands of the same topology: their boundary loops are
// aligned in every turn and direction whose valences agree, the correspondence is grown face by
// face from the loop, and the alignment whose relative edge lengths agree best is pasted.
#include "ABF/unwrap/TopoIntermediate.h"
#include "ClassEngine/containers/cList.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/RetopoMeshHooks.h"

#include <cmath>
#include <deque>
#include <set>

namespace {

// Packs a directed edge, a in the high half and b in the low, so (1,2) and (2,1) get different
// keys. The 32-bit casts stop a negative b from spilling into the high half.
std::uint64_t Key(int a, int b) { return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b); }

// Gives `Adjacent` something to return a reference to when a vertex has no entry.
const std::vector<int> kNone;

float UVDistance(ClusteredMesh& m, int x, int y) {
    const comms::cVec2 d = m.UVVerts[y].UV - m.UVVerts[x].UV;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

} // namespace

void TopoIntermediate::Create(ClusteredMesh* mesh) {
    edgeFaces.clear();
    adjacency.clear();
    entries.clear();
    std::set<std::uint64_t> seen;
    DynArray<unsigned int, 15> uvs;
    for (int f = 0; f < mesh->Faces.NValues; ++f) {
        const int n = mesh->ToDAUV(unsigned(f), uvs);
        for (int i = 0; i < n; ++i) {
            const int a = int(uvs[i]), b = int(uvs[(i + 1) % n]);
            // When two faces run along the same edge in the same direction, the later one replaces
            // the earlier.
            edgeFaces[Key(a, b)] = f;
            // The ordered pair makes both directions count as one edge, so a neighbour is listed
            // once and the size of an adjacency list can serve as the valence.
            if (!seen.insert(Key(std::min(a, b), std::max(a, b))).second) continue;
            adjacency[a].push_back(b);
            adjacency[b].push_back(a);
            entries.emplace_back(a, b);
            entries.emplace_back(b, a);
        }
    }
}

// An edge that has a face while its reverse gives -1 lies on a UV boundary; `CreateEdgeList`
// relies on this.
int TopoIntermediate::FaceOf(int a, int b) const {
    auto found = edgeFaces.find(Key(a, b));
    return found == edgeFaces.end() ? -1 : found->second;
}

const std::vector<int>& TopoIntermediate::Adjacent(int a) const {
    auto found = adjacency.find(a);
    return found == adjacency.end() ? kNone : found->second;
}

void ClusteredMesh::CopyUVFaces(comms::cList<int>& list) {
    list.SetCount(0);
    for (int i = 0; i < SelFaces.NValues; ++i) list.Add(int(SelFaces[i]));
}

// Follows the UV boundary of the island around the given faces and stores each vertex with its
// valence. The loop stays empty when no starting edge is found. `topo` must already be built for
// this mesh.
void ClusteredMesh::CreateEdgeList(comms::cList<int>& faces, comms::cList<TopoVertex>& loop, TopoIntermediate* topo) {
    loop.SetCount(0);
    std::vector<int> walk;
    // The listed faces stand for their whole UV island: a face inside it has no boundary edge.
    DynArray<unsigned int, 15> island, uvs;
    for (int i = 0; i < faces.Count(); ++i)
        if (faces[i] >= 0 && faces[i] < Faces.NValues) island.Add(unsigned(faces[i]));
    ExpandUV(island);
    for (int i = 0; i < island.NValues && walk.empty(); ++i) {
        const int n = ToDAUV(island[i], uvs);
        for (int k = 0; k + 1 < n && walk.empty(); ++k)
            if (topo->FaceOf(int(uvs[k + 1]), int(uvs[k])) < 0) walk = {int(uvs[k]), int(uvs[k + 1])};
    }
    if (walk.empty()) return;
    bool closed = false;
    // The pass limit ends a walk that never comes back to its first vertex.
    for (int pass = 0; pass < 50001 && !closed; ++pass) {
        const int e = walk.back(), p = walk[walk.size() - 2];
        const size_t before = walk.size();
        for (int h : topo->Adjacent(e)) {
            // Skips the way back and any edge with a face on its other side, so the walk keeps to
            // the boundary in the direction it began. For a lone quad 1,2,3,4 it starts as 1,2,
            // adds 3 and 4, and closes on meeting 1, which is not added again.
            if (h == p || topo->FaceOf(h, e) >= 0) continue;
            if (h == walk.front()) {
                closed = true;
            } else {
                walk.push_back(h);
            }
        }
        if (walk.size() == before && !closed) break;  // an open boundary: nothing more to follow
    }
    for (int v : walk) {
        TopoVertex t;
        t.vertex = v;
        t.valence = int(topo->Adjacent(v).size());
        loop.Add(t);
    }
}

// Fills `result` with pairs, a vertex of A's island followed by its partner in B's. Loops that are
// empty or differ in length cannot be matched.
bool ClusteredMesh::TryToSubst(comms::cList<TopoVertex>& A, comms::cList<TopoVertex>& B, comms::cList<int>& result,
                               TopoIntermediate* topo) {
    result.SetCount(0);
    const int n = A.Count();
    if (n == 0 || n != B.Count()) return false;
    float best = 3.4028235e38f;
    DynArray<unsigned int, 15> l1, l2;
    for (int i = 0; i < 2 * n; ++i) {
        const bool reversed = i >= n;
        // Turns i below n run along B, the rest run against it. With n = 4, i = 1 visits 1,2,3,0
        // and i = 5 visits 2,1,0,3.
        const auto J = [&](int k) { return reversed ? n - 1 - (i + k) % n : (i + k) % n; };
        bool valid = true;
        for (int k = 0; k < n && valid; ++k) valid = A[k].valence == B[J(k)].valence;
        if (!valid) continue;
        std::unordered_map<int, int> partner;
        std::deque<std::pair<int, int>> pending;
        std::set<int> visited;
        for (int k = 0; k < n; ++k) partner[A[k].vertex] = B[J(k)].vertex;
        // The loop edges are the seeds: both ends already have partners, and their faces lie
        // inside the island.
        for (int k = 0; k + 1 < n; ++k) pending.emplace_back(A[k].vertex, A[k + 1].vertex);
        const auto Valence = [&](int v) { return topo->Adjacent(v).size(); };
        bool failed = false;
        while (!pending.empty() && !failed) {
            const auto [a, b] = pending.front();
            pending.pop_front();
            const int F1 = topo->FaceOf(a, b);
            if (F1 >= 0 && visited.count(F1)) continue;
            auto pa = partner.find(a), pb = partner.find(b);
            if (pa == partner.end() || pb == partner.end()) {
                failed = true;
                break;
            }
            // Against B's direction the matching face holds the edge the other way round. Its
            // corners are reversed below, so that both rings can be stepped through alike.
            const int F2 = reversed ? topo->FaceOf(pb->second, pa->second) : topo->FaceOf(pa->second, pb->second);
            if (F1 < 0 || F2 < 0) continue;
            visited.insert(F1);
            const int len = ToDAUV(unsigned(F1), l1);
            if (ToDAUV(unsigned(F2), l2) != len) {
                failed = true;
                break;
            }
            if (reversed)
                for (int x = 0, y = len - 1; x < y; ++x, --y) std::swap(l2[x], l2[y]);
            int p = -1, q = -1;
            for (int k = 0; k < len; ++k) {
                if (int(l1[k]) == a && int(l1[(k + 1) % len]) == b) p = k;
                if (int(l2[k]) == pa->second && int(l2[(k + 1) % len]) == pb->second) q = k;
            }
            if (p < 0 || q < 0) {
                failed = true;
                break;
            }
            // Queues the edges that touch a corner without a partner, turned round to name the
            // face across. This must run before the next loop, which gives those corners their
            // partners.
            for (int j = 1; j <= len; ++j) {
                const int x = int(l1[j - 1]), y = int(l1[j % len]);
                if (!partner.count(x) || !partner.count(y)) pending.emplace_back(y, x);
            }
            for (int j = 0; j < len && !failed; ++j) {
                // Corners at the same distance from the shared edge are paired. With rings
                // (5,6,7,8) and (20,21,22,23) and the edge 6,7 matched to 22,23, p is 1 and q is
                // 2, so 8 pairs with 20 and 5 with 21.
                const int s = int(l1[(p + j) % len]), t = int(l2[(q + j) % len]);
                if (partner.count(s)) continue;
                if (Valence(s) != Valence(t)) {
                    failed = true;
                } else {
                    partner[s] = t;
                }
            }
        }
        if (failed) continue;
        double SA = 0, SB = 0;
        for (const auto& [x, y] : topo->entries) {
            auto px = partner.find(x), py = partner.find(y);
            if (px == partner.end() || py == partner.end()) continue;
            SA += UVDistance(*this, x, y);
            SB += UVDistance(*this, px->second, py->second);
        }
        // Without length on either side there are no relative lengths to compare, so the alignment
        // is dropped.
        if (!(SA > 0 && SB > 0)) continue;
        double cost = 0;
        for (const auto& [x, y] : topo->entries) {
            auto px = partner.find(x), py = partner.find(y);
            if (px == partner.end() || py == partner.end()) continue;
            // Each edge is compared as a share of its island's total, so overall size does not
            // matter: lengths 1,1,2 against 2,2,4 cost 0.
            const double d = UVDistance(*this, x, y) / SA - UVDistance(*this, px->second, py->second) / SB;
            cost += d * d;
        }
        if (cost < best) {
            best = float(cost);
            result.SetCount(0);
            for (const auto& [x, y] : partner) {
                result.Add(x);
                result.Add(y);
            }
        }
    }
    return result.Count() > 0;
}

// The island around `list` receives the UVs and the island around the selected faces supplies
// them. One topology serves both loops and the matching, so it is built first.
bool ClusteredMesh::PasteUVFaces(comms::cList<int>& list) {
    TopoIntermediate topo;
    topo.Create(this);
    CreateUVedges();
    comms::cList<TopoVertex> A, B;
    CreateEdgeList(list, A, &topo);
    comms::cList<int> selected;
    CopyUVFaces(selected);
    CreateEdgeList(selected, B, &topo);
    comms::cList<int> result;
    if (!TryToSubst(A, B, result, &topo)) return false;
    // Called only once a match is found and before the first UV changes, so a failed paste leaves
    // no undo step and no altered UVs.
    if (RetopoMeshHooks::DropUndo != nullptr) RetopoMeshHooks::DropUndo(false);
    for (int i = 0; i + 1 < result.Count(); i += 2) UVVerts[result[i]].UV = UVVerts[result[i + 1]].UV;
    Modified = true;
    return true;
}
