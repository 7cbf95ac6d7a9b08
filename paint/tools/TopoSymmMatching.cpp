// The face matching: from one picked pair of faces, a breadth-first walk across shared edges
// pairs every face of one half with its counterpart and records which corners correspond.
#include "paint/tools/CopyFaceToFace.h"
#include "paint/tools/PenToolHooks.h"
#include "paint/tools/TopoSymmFaces.h"
#include "paint/tools/TopoSymmTool.h"

#include "paint/mesh/PolyMesh.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr unsigned kNone = 0xFFFFFFFFu;

// Starting at 1 makes an empty table give 1; keys 0, 4 and 9 give 10. Callers use the result as an
// exclusive loop bound, and unused numbers below it simply scan as empty.
unsigned LargestKeyPlusOne(uni_hash<unsigned int, unsigned int, 1470993, 512>& table) {
    unsigned out = 1;
    hash_context ctx;
    table.start_scan(ctx);
    for (int i = table.next_i(ctx); i >= 0; i = table.next_i(ctx)) out = std::max(out, *table.key(i) + 1);
    return out;
}

// Sorting gives (7, 3) and (3, 7) the same key, so two faces that run along an edge in opposite
// directions meet under it.
DWORDS2 Edge(unsigned a, unsigned b) {
    DWORDS2 e{a, b};
    e.sort();
    return e;
}

bool Matched(unsigned face) { return TopoSymmTool::SymmMap[face] != nullptr; }

// Stores the pair under both faces and queues it.
void AddPair(unsigned r, unsigned s, unsigned shift, unsigned sides) {
    // One shift serves both directions, because i + j = shift - 1 modulo sides reads the same from
    // either face: with shift 1 and 4 sides, corner 1 goes with 3 and corner 3 with 1. Both queues
    // must grow together, since Propagate pairs them by index.
    TopoSymmTool::SymmMap.add(r, FaceToFace{s, shift, sides});
    TopoSymmTool::SymmMap.add(s, FaceToFace{r, shift, sides});
    TopoSymmTool::Order1.Add(int(r));
    TopoSymmTool::Order2.Add(int(s));
}

// The closing entry is not a side: a quad has five entries and gives 4. A face without entries
// gives 0, which Propagate skips.
unsigned Sides(unsigned face) {
    const int n = PMS.FaceVerts.size(face);
    return n > 0 ? unsigned(n - 1) : 0;
}

// The neighbour of a face across edge l (the edge from corner l - 1 to corner l).
unsigned NeighbourAcross(unsigned face, int l, bool triangle) {
    // Translates edge numbers into the order of Neib. In a triangle, edges 0 and 3 are both the
    // closing edge from corner 2 to corner 0, so edge 0 is sent to slot 1, which edge 3 uses
    // already.
    static const int kSlot[4] = {2, 0, 3, 1};
    const int slot = triangle && l == 0 ? 1 : kSlot[l & 3];
    return face < unsigned(PMS.Faces.NValues) ? PMS.Faces[int(face)].Neib[slot] : kNone;
}

// Position of vertex v among the first n entries, -1 when absent.
int CornerOf(const std::vector<int>& verts, int v) {
    const int n = std::max(0, int(verts.size()) - 1);
    for (int k = 0; k < n; ++k)
        if (verts[size_t(k)] == v) return k;
    return -1;
}

// Tries each red face with each blue one, whichever pick they came from, and stops at the first
// two that share an edge; that edge fixes the shift.
bool SeedByAdjacency(const std::vector<unsigned>& R, const std::vector<unsigned>& B) {
    for (unsigned r : R)
        for (unsigned s : B) {
            const int t = TopoSymmTool::GetRelativeShift(r, s, false);
            if (t == -1) continue;
            AddPair(r, s, unsigned(t), Sides(s));
            return true;
        }
    return false;
}

// Fallback for picks that do not touch. For a complete pick it finds the closest two corners, one
// from each face, by stored position, then looks in R and B for faces holding those vertices. A
// pick that fails any step passes the turn to the next.
bool SeedByDistance(const std::vector<unsigned>& R, const std::vector<unsigned>& B) {
    for (int i = 0; i < TopoSymmTool::Picks.NValues; ++i) {
        const SymmPick& pick = TopoSymmTool::Picks[i];
        if (pick.Red < 0 || pick.Blue < 0) continue;
        const std::vector<int> X = topo::EntryVertices(PMS, unsigned(pick.Red));
        const std::vector<int> Y = topo::EntryVertices(PMS, unsigned(pick.Blue));
        float best = 1e9f;
        int vx = -1, vy = -1;
        for (size_t a = 0; a + 1 < X.size(); ++a)
            for (size_t b = 0; b + 1 < Y.size(); ++b) {
                const float d = comms::cVec3::Distance(topo::StoredPos(PMS, X[a]), topo::StoredPos(PMS, Y[b]));
                if (d < best) best = d, vx = X[a], vy = Y[b];
            }
        if (vx < 0) continue;
        // The search does not stop at a hit, so when several faces hold the vertex the last one in
        // the list wins, along with its corner.
        const auto find = [](const std::vector<unsigned>& list, int v, int& corner) {
            unsigned face = kNone;
            for (unsigned f : list)
                if (const int k = CornerOf(topo::EntryVertices(PMS, f), v); k >= 0) face = f, corner = k;
            return face;
        };
        int p0 = 0, p1 = 0;
        const unsigned fr = find(R, vx, p0), fb = find(B, vy, p1);
        if (fr == kNone || fb == kNone) continue;
        AddPair(fr, fb, unsigned((9 - p0 - p1) & 3), Sides(fb));
        return true;
    }
    return false;
}

// The breadth-first walk over the queues; false when the pair cap stopped it.
bool Propagate(int cap) {
    auto& O1 = TopoSymmTool::Order1;
    auto& O2 = TopoSymmTool::Order2;
    // The queues grow inside the loop and the bound is read again on each step, so pairs added
    // here are visited later in the order they were found.
    for (int i = 0; i < O1.NValues && i < O2.NValues; ++i) {
        const unsigned h = unsigned(O1[i]), g = unsigned(O2[i]);
        const FaceToFace* rec = TopoSymmTool::SymmMap[h];
        if (rec == nullptr || TopoSymmTool::SymmMap[g] == nullptr) continue;
        const int t = int(rec->shift), m = int(rec->sides);
        if (m <= 0) continue;
        const std::vector<int> hv = topo::EntryVertices(PMS, h), gv = topo::EntryVertices(PMS, g);
        const int n = int(hv.size()) - 1, ng = int(gv.size()) - 1;
        if (n <= 0 || ng <= 0) continue;
        const bool triangle = n == 3;
        for (int l = 0; l < 4; ++l) {
            // Edge l joins corners l - 1 and l, whose partners are corners t - l and t - l - 1,
            // the ends of edge t - l on the other face. With m 4, t 1 and l 2 this is edge 3:
            // corner 1 goes with 3 and corner 2 with 2.
            const int j = ((m + t - l) % m + m) % m;
            const unsigned L = NeighbourAcross(h, l, triangle), O = NeighbourAcross(g, j, triangle);
            // L equals O where both halves arrive at the same face, which cannot be paired with
            // itself. Skipping matched faces keeps the first pairing and lets the walk end.
            if (L == kNone || O == kNone || L == O || Matched(L) || Matched(O)) continue;
            const int h1 = ((l - 1) % n + n) % n, h2 = l, g1 = ((j - 1) % ng + ng) % ng, g2 = j;
            // The lists have n + 1 elements, so index n is valid and is the repeated first corner;
            // a triangle reads it at l = 3.
            if (h2 > n || g2 > ng) continue;
            const int a1 = hv[size_t(h1)], a2 = hv[size_t(h2)], b1 = gv[size_t(g1)], b2 = gv[size_t(g2)];
            if (a1 < 0 || a2 < 0 || b1 < 0 || b2 < 0) continue;
            // The crossed edge sits at a different position in each neighbour, so their shift is
            // worked out anew and not inherited from h and g.
            const int shift = TopoSymmTool::GetRelativeShiftIndirect(L, O, unsigned(a1), unsigned(a2), unsigned(b1),
                                                                     unsigned(b2));
            AddPair(L, O, unsigned(shift), Sides(O));
            if (unsigned* d = TopoSymmTool::Dual[L]) *d = 0;
            else TopoSymmTool::Dual.add(L, 0);
            if (unsigned* d = TopoSymmTool::Dual[O]) *d = 1;
            else TopoSymmTool::Dual.add(O, 1);
            if (O1.NValues > cap) return false;
        }
    }
    return true;
}

} // namespace

unsigned TopoSymmTool::GetNSrcFaces() { return LargestKeyPlusOne(PMS.FaceVerts); }

// If more than two faces meet at the edge, the first other one the scan reaches is returned.
unsigned TopoSymmTool::GetOppositeFace(unsigned face, unsigned a, unsigned b) {
    hash_context ctx;
    PMS.EdgeFaces.start_scan(Edge(a, b), ctx);
    while (const unsigned* f = PMS.EdgeFaces.next(ctx))
        if (*f != face) return *f;
    return kNone;
}

// Base faces are found through vertices. Base vertices start with the faces around them,
// subdivision vertices take the faces their sources share, and a paint face belongs to the one
// base face common to its corners.
void TopoSymmTool::CreateParentList(PolyMesh& mesh, DynArray<unsigned int, 15>& out) {
    if (mesh.SubdRecords.NValues == 0) {
        // This branch appends without clearing, so the list must come in empty: Activate clears it
        // first, and CreateFaceToFaceList calls only when it has no values.
        for (int k = 0; k < mesh.Faces.NValues; ++k) out.Add(unsigned(k));
        return;
    }
    if (PenToolHooks::TestSubW != nullptr) PenToolHooks::TestSubW();
    const unsigned faces = LargestKeyPlusOne(mesh.FaceVerts);
    if (faces <= 1) return;
    const auto vertexOf = [&](unsigned corner) {
        return corner < unsigned(mesh.UVVerts.NValues) ? mesh.UVVerts[int(corner)].PosIndex : -1;
    };
    // Vertex -> the base faces it lies on.
    std::unordered_map<int, std::vector<unsigned>> H;
    for (unsigned k = 0; k < faces; ++k) {
        hash_context ctx;
        mesh.BaseFaceVerts.start_scan(k, ctx);
        while (const unsigned* c = mesh.BaseFaceVerts.next(ctx)) {
            std::vector<unsigned>& list = H[vertexOf(*c)];
            if (std::find(list.begin(), list.end(), k) == list.end()) list.push_back(k);
        }
    }
    const auto has = [&](int v) {
        const auto it = H.find(v);
        return it != H.end() && !it->second.empty();
    };
    for (int i = 0; i < mesh.SubdRecords.NValues; ++i) {
        const int a = vertexOf(mesh.SubdRecords[i].Target), b = vertexOf(mesh.SubdRecords[i].Source);
        // A copy, because a and b can be the same vertex, and toA would then be edited while it is
        // being searched.
        const std::vector<unsigned> fromB = has(b) ? H[b] : std::vector<unsigned>{};
        std::vector<unsigned>& toA = H[a];
        // The first source gives a new vertex its list and later ones narrow it: {1, 2, 5} and
        // then {1, 2, 7} leave {1, 2}. A source needs its own list filled before its record is
        // reached, so the record order matters.
        if (!toA.empty()) {
            toA.erase(std::remove_if(toA.begin(), toA.end(),
                                     [&](unsigned f) { return std::find(fromB.begin(), fromB.end(), f) == fromB.end(); }),
                      toA.end());
        } else {
            toA = fromB;
        }
    }
    const int count = mesh.Faces.NValues;
    out.Clear();
    out.Check(count + 15);
    if (count > 0) out.Add(kNone, count);
    for (int l = 0; l < count; ++l) {
        std::vector<unsigned> candidates;
        bool started = false;
        hash_context ctx;
        mesh.FaceVerts.start_scan(unsigned(l), ctx);
        while (const unsigned* c = mesh.FaceVerts.next(ctx)) {
            const int v = vertexOf(*c);
            // A corner with no known faces is passed over; intersecting with it would empty the
            // candidates.
            if (!has(v)) continue;
            const std::vector<unsigned>& here = H[v];
            if (!started) {
                for (unsigned f : here)
                    if (std::find(candidates.begin(), candidates.end(), f) == candidates.end()) candidates.push_back(f);
                started = true;
                continue;
            }
            candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                            [&](unsigned f) { return std::find(here.begin(), here.end(), f) == here.end(); }),
                             candidates.end());
        }
        // Corners on {2}, {2, 3}, {1, 2, 3, 4} and {2, 4} leave only 2, which is the answer. With
        // none or several left the face keeps kNone.
        if (candidates.size() == 1) out[l] = candidates[0];
    }
}

void TopoSymmTool::CreateEdgeFaces() {
    FacesOnEdges.reset();
    FacesOnEdges.NBuckets = int(2 * GetNSrcFaces());
    const unsigned faces = GetNSrcFaces();
    for (unsigned k = 0; k < faces; ++k) {
        const std::vector<int> v = topo::EntryVertices(PMS, k);
        for (size_t i = 1; i < v.size(); ++i) FacesOnEdges.add(Edge(unsigned(v[i - 1]), unsigned(v[i])), int(k));
    }
}

// Looks for the shared edge, which b must run along in the opposite direction. With edge 2 of a
// and edge 3 of b on quads the shift is 5 % 4 = 1, so corner 1 of a goes with corner 3 of b, and
// both are the same vertex.
int TopoSymmTool::GetRelativeShift(unsigned a, unsigned b, bool) {
    const std::vector<int> av = topo::EntryVertices(PMS, a), bv = topo::EntryVertices(PMS, b);
    const int n = int(av.size()) - 1;
    if (n <= 0) return -1;
    for (size_t k = 1; k < av.size(); ++k) {
        const int p = av[k - 1], c = av[k];
        if (GetOppositeFace(a, unsigned(c), unsigned(p)) != b) continue;
        for (size_t l = 1; l < bv.size(); ++l)
            if (bv[l] == p && bv[l - 1] == c) return int((k + l) % size_t(n));
        return -1;
    }
    return -1;
}

int TopoSymmTool::GetRelativeShiftIndirect(unsigned A, unsigned B, unsigned a1, unsigned a2, unsigned b1,
                                           unsigned b2) {
    const std::vector<int> av = topo::EntryVertices(PMS, A), bv = topo::EntryVertices(PMS, B);
    const int n = int(av.size()) - 1;
    if (n <= 0) return 0;
    // Either direction is accepted, because only the position of the edge is needed; the sum of
    // positions then gives the shift as in GetRelativeShift.
    const auto find = [](const std::vector<int>& v, unsigned x, unsigned y) -> int {
        for (size_t i = 1; i < v.size(); ++i) {
            const unsigned p = unsigned(v[i - 1]), c = unsigned(v[i]);
            if ((p == x && c == y) || (p == y && c == x)) return int(i);
        }
        return -1;
    };
    const int i = find(av, a1, a2), j = find(bv, b1, b2);
    if (i < 0 || j < 0) return 0;
    return (i + j) % n;
}

void TopoSymmTool::CreateFaceToFaceList() {
    static int maxo = 2000000;
    if (ParentFace.NValues == 0) {
        CreateParentList(PMS, ParentFace);
        CreateEdgeFaces();
        // On a subdivided mesh, a call that finds the parent list empty only builds it; matching
        // starts with a later call. Activate normally fills the list beforehand.
        if (PMS.SubdRecords.NValues > 0) return;
    }
    const unsigned faces = GetNSrcFaces();
    unsigned last = 0;
    for (unsigned l = 0; l < faces; ++l) {
        // The unsigned comparison also rejects a parent answer of -1, which becomes the largest
        // unsigned value.
        const unsigned f = PMS.GetInvParent(int(l));
        if (f < unsigned(PMS.Faces.NValues) && topo::HasTexels(PMS.Faces[int(f)])) last = l;
    }
    // Leaving before the resets keeps the previous matching as it was.
    if (last == 0) return;
    // These four are emptied together: a leftover map record would make Matched block a face, and
    // leftover queue entries would be walked again.
    SymmMap.reset();
    Order1.Clear();
    Order2.Clear();
    Dual.reset();
    std::vector<unsigned> R, B;
    for (int g = 0; g < PMS.Faces.NValues; ++g) {
        if (!topo::HasTexels(PMS.Faces[g])) continue;
        for (int i = 0; i < Picks.NValues; ++i) {
            if (Picks[i].Red == g) R.push_back(unsigned(g));
            if (Picks[i].Blue == g) B.push_back(unsigned(g));
        }
    }
    // A shared edge is tried first because it gives the shift directly; distance is used only when
    // no red and blue face touch.
    const bool adjacent = SeedByAdjacency(R, B);
    ++maxo;
    if (!adjacent && !SeedByDistance(R, B)) return;
    if (!Propagate(maxo)) return;
    if (PenToolHooks::ShowFloatingWarning != nullptr)
        PenToolHooks::ShowFloatingWarning(TextManager::GetText("SYMM_SUCCESS"), 800);
    CopyFaceToFace::Clear();
    CopyFaceToFace::Check();
}
