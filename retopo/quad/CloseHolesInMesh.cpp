// Hole closing of a mesh container through the editing tables of a local MCExtender.
#include "retopo/quad/CloseHolesInMesh.h"

#include "framework/meshes/cMeshConatainer.h"
#include "retopo/quad/MCExtender.h"

#include <algorithm>
#include <cfloat>
#include <memory>
#include <vector>

namespace {

/// Deeper searches than this give up; a hole whose loop needs more points stays open.
constexpr int kMaxLinkDepth = 2000;
/// Links followed by one `find_link` call before it gives up.
constexpr long long kMaxLinkVisits = 2000000;

// Depth-first search for the shortest way from v back to the first point of chain. The result is
// chain itself when a link of v closes the loop, a new list that the caller must delete when the
// loop closes deeper, or null. With links 5->6, 6->7, 7->5 and the chain {5, 6}, the call for 6
// tries a copy {5, 6, 7}, and the call for 7 meets 5 and returns that copy.
comms::cList<int>* FindLink(int v, comms::cList<int>* chain, uni_hash<int, int, 3517, 512>& links,
                            long long& budget) {
    comms::cList<int>* best = nullptr;
    hash_context ctx;
    links.start_scan(v, ctx);
    while (int* w = links.next(ctx)) {
        // The budget is shared by the whole recursion; once spent, each level returns the best
        // loop it has so far, which may be none.
        if (--budget < 0) break;
        if (*w == (*chain)[0]) {
            // Closing here beats a loop found through a deeper call, since that one holds at least
            // one point more.
            delete best;
            return chain;
        }
        // A point already in the chain would make the search circle without reaching the start;
        // the depth limit also bounds the recursion.
        if (chain->IndexOf(*w) >= 0 || chain->Count() >= kMaxLinkDepth) continue;
        auto copy = std::make_unique<comms::cList<int>>(*chain);
        copy->Add(*w);
        comms::cList<int>* found = FindLink(*w, copy.get(), links, budget);
        if (found == nullptr) continue;
        // The call handed back its own argument, which now belongs to found; otherwise the copy is
        // freed at the end of this pass.
        if (found == copy.get()) copy.release();
        if (best == nullptr || found->Count() < best->Count()) {
            delete best;
            best = found;
        } else {
            delete found;
        }
    }
    return best;
}

// Appends a record in the Raw layout: a header holding the corner count, then one entry per corner
// with its position index and -1 in the other two slots.
void AddPolygon(comms::cMeshConatainer* mesh, const int* corners, int n) {
    mesh->Raw.Add(comms::cVec<int, 3>{n, 0, 0});
    for (int i = 0; i < n; ++i) mesh->Raw.Add(comms::cVec<int, 3>{corners[i], -1, -1});
}

void BuildTables(MCExtender& ex, comms::cMeshConatainer* mesh) {
    ex.raw_to_FaceList(mesh);
    ex.create_vnv(mesh);
    ex.create_fone(mesh);
}

} // namespace

// Each call starts with a full budget, so a costly hole does not use up the search of the next.
// The result is owned as in FindLink.
comms::cList<int>* find_link(int v, comms::cList<int>* chain, uni_hash<int, int, 3517, 512>& links) {
    long long budget = kMaxLinkVisits;
    return FindLink(v, chain, links, budget);
}

// Works in stages: build the face and edge tables, drop faces that conflict in orientation or
// share an edge with too many others, turn the remaining one-face edges into directed links, then
// take closed loops out of the links and fill each one. The filling only appends to the mesh, so
// existing position indices stay valid throughout.
void CloseHolesInMesh(comms::cMeshConatainer* mesh, bool fanFill) {
    if (mesh == nullptr) return;
    MCExtender ex;
    // The bucket count follows the mesh size and is set before the tables are filled: 500
    // positions give 1500 buckets, and the cap is 3000000.
    const int e = std::min(mesh->Positions.Count() + 1000, 3000000);
    ex.faceList.NBuckets = ex.vnv.NBuckets = ex.fone.NBuckets = e;
    BuildTables(ex, mesh);

    int highest = -1;
    {
        hash_context all;
        ex.faceList.start_scan(all);
        for (int node; (node = ex.faceList.next_i(all)) >= 0;) highest = std::max(highest, *ex.faceList.key(node));
    }
    // A directed edge walked twice means two faces disagree about orientation: the later goes.
    {
        uni_hash<int, DWORDS2, 3517, 512> directed;
        directed.NBuckets = e;
        DynArray<int, 15> corners;
        // Faces are visited by rising number rather than in table order, which is what makes the
        // later face of a conflict well defined.
        for (int j = 0; j <= highest; ++j) {
            corners.NValues = 0;
            hash_context ctx;
            ex.faceList.start_scan(j, ctx);
            while (int* v = ex.faceList.next(ctx)) corners.Add(*v);
            if (corners.NValues == 0) continue;
            // Starting from the last corner covers the closing edge too: corners 0, 1, 2 give
            // 2->0, 0->1 and 1->2.
            int prev = corners[corners.NValues - 1];
            for (int c = 0; c < corners.NValues; ++c) {
                const int cur = corners[c];
                // The key keeps the direction: (from, to) as they are, not sorted.
                const DWORDS2 key{unsigned(prev), unsigned(cur)};
                if (directed.get(key, 0, false) != nullptr) {
                    ex.faceList.del(j, -1);
                    break;
                }
                directed.add(key, j);
                prev = cur;
            }
        }
    }
    // Edges of more than two faces, and edges from a point to itself, lose all their faces.
    int nonManifold = 0;
    {
        hash_context all;
        ex.fone.start_scan(all);
        for (int node; (node = ex.fone.next_i(all)) >= 0;) {
            const DWORDS2 key = *ex.fone.key(node);
            const int k = ex.fone.size(key);
            // The scan goes entry by entry, so one edge with three faces adds 3; only whether the
            // total is above zero matters.
            if (k > 2) ++nonManifold;
            if (k > 2 || key.a == key.b) {
                hash_context ctx;
                ex.fone.start_scan(key, ctx);
                while (int* f = ex.fone.next(ctx)) ex.faceList.del(*f, -1);
            }
        }
    }
    if (nonManifold > 0) {
        // Deletions so far touched only faceList. They are written to the mesh here, and the
        // tables are emptied and rebuilt so that fone counts the faces that remain.
        ex.FaceList_to_raw(mesh);
        ex.faceList.reset();
        ex.vnv.reset();
        ex.fone.reset();
        BuildTables(ex, mesh);
    }

    // Boundary links run against the way their face walks the edge.
    uni_hash<int, int, 3517, 512> links;
    links.NBuckets = e;
    {
        hash_context all;
        ex.fone.start_scan(all);
        DynArray<int, 15> corners;
        for (int node; (node = ex.fone.next_i(all)) >= 0;) {
            const DWORDS2 key = *ex.fone.key(node);
            if (ex.fone.size(key) != 1) continue;
            const int face = *ex.fone.elem(node);
            int from = int(key.a), to = int(key.b);
            corners.NValues = 0;
            hash_context ctx;
            ex.faceList.start_scan(face, ctx);
            while (int* v = ex.faceList.next(ctx)) corners.Add(*v);
            for (int c = 0; c < corners.NValues; ++c) {
                const int p = corners[(c + corners.NValues - 1) % corners.NValues];
                // If the face walks 3->8, the link becomes 8->3. A polygon laid along the links
                // then crosses the shared edge opposite to its neighbour, which gives both the
                // same orientation.
                if (p == int(key.a) && corners[c] == int(key.b)) {
                    std::swap(from, to);
                    break;
                }
            }
            // A point where two holes touch can start several links, which is why the loop search
            // has to branch.
            links.add_uniq(from, to);
        }
    }

    for (;;) {
        hash_context all;
        links.start_scan(all);
        const int node = links.next_i(all);
        if (node < 0) break;
        const int from = *links.key(node), to = *links.elem(node);
        auto chain = std::make_unique<comms::cList<int>>();
        // The chain starts with the link's origin, so the search ends when it gets back there.
        chain->Add(from);
        chain->Add(to);
        comms::cList<int>* found = find_link(to, chain.get(), links);
        if (found == nullptr) {
            links.del_elm(from, to);
            break;
        }
        // Exactly one owner remains: either chain passes its list on, or it keeps its own to free
        // and loop takes the separate one.
        std::unique_ptr<comms::cList<int>> loop(found == chain.get() ? chain.release() : found);
        const int n = loop->Count();
        // Index i + n - 1 wraps, so the link from the last point to the first goes too. Removing
        // the links of a finished loop is what brings the outer loop to its end.
        for (int i = 0; i < n; ++i) links.del_elm((*loop)[(i + n - 1) % n], (*loop)[i]);
        // A loop below three points (a degenerate edge) has lost its links above and is skipped.
        if (n < 3) continue;
        std::vector<int> pts(loop->Count());
        for (int i = 0; i < n; ++i) pts[size_t(i)] = (*loop)[i];
        if (fanFill) {
            comms::cVec3 centre(0, 0, 0);
            for (int p : pts) centre += mesh->Positions[p];
            centre /= float(n);
            const int c = mesh->Positions.Add(centre);
            for (int i = 0; i < n; ++i) {
                // One triangle per boundary edge around the added centre, in link order: a loop of
                // 5 points gives 5 triangles and one new position.
                const int tri[3] = {c, pts[size_t(i)], pts[size_t((i + 1) % n)]};
                AddPolygon(mesh, tri, 3);
            }
        } else if (n <= 4 || n % 2 == 1) {
            AddPolygon(mesh, pts.data(), n);
        } else {
            // Each pass cuts off the quad over four consecutive points whose closing side, from l
            // to l + 3, is shortest, and drops its two inner points. Eight points go to 6 and then
            // 4, giving three quads with the last one below.
            while (pts.size() > 4) {
                const int m = int(pts.size());
                int Y = 0;
                float bestDist = FLT_MAX;
                for (int l = 0; l < m; ++l) {
                    const float d = comms::cVec3::Distance(mesh->Positions[pts[size_t(l)]],
                                                           mesh->Positions[pts[size_t((l + 3) % m)]]);
                    // With six points left, l and l + 3 measure the same side twice; the strict
                    // comparison keeps the first.
                    if (d < bestDist) {
                        bestDist = d;
                        Y = l;
                    }
                }
                const int quad[4] = {pts[size_t(Y)], pts[size_t((Y + 1) % m)], pts[size_t((Y + 2) % m)],
                                     pts[size_t((Y + 3) % m)]};
                AddPolygon(mesh, quad, 4);
                const int r1 = (Y + 1) % m, r2 = (Y + 2) % m;
                // The higher index goes first so that the lower one still points at its element.
                // With m = 6 and Y = 4 the inner points are 5 and 0, and 5 is erased before 0.
                pts.erase(pts.begin() + std::max(r1, r2));
                pts.erase(pts.begin() + std::min(r1, r2));
            }
            AddPolygon(mesh, pts.data(), int(pts.size()));
        }
    }
    // Runs once after the last fill, since the added corners carry no normal index.
    mesh->CalcNormals();
}
