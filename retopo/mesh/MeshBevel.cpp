// The bevel of the selected edges: each end vertex is split into one copy per sector of faces
// that unselected edges join, strips fill the selected edges, corner faces close vertices where
// three or more selected edges meet, and a modal dialog moves the copies apart live. Cancel (or
// Escape) replays the undo step taken first.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/BevelParam.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace {

using List = DynArray<unsigned int, 15>;
using FaceVertex = std::pair<unsigned int, unsigned int>;

// A walk round a corner gives up after this many passes over the vertex's neighbours.
constexpr int kCornerPasses = 500;

// Working state of one bevel run. Split records which copy each face is to take, and Strip and
// Corner build new faces through Map. The old face rings keep their original vertex numbers until
// MakeBevel applies the rewrites, because the lookups here are by those numbers.
struct BevelWork {
    ClusteredMesh& m;
    EdgeSet selected;
    std::map<FaceVertex, unsigned int> copyOf;  // (face, vertex) -> copy
    struct Rewrite {
        unsigned int face, vertex, copy;
    };
    // The same assignments as copyOf, in the order they were made, for the pass over the rings in
    // MakeBevel.
    std::vector<Rewrite> rewrites;

    bool Selected(unsigned int a, unsigned int b) { return selected.get(EdgeKey(a, b), 0, false) != nullptr; }
    // Gives the vertex that face f will hold in place of x, which is x itself where Split made no
    // copy.
    unsigned int Map(unsigned int x, unsigned int f) {
        const auto at = copyOf.find(FaceVertex{f, x});
        return at == copyOf.end() ? x : at->second;
    }
    void Neighbours(unsigned int v, List& out) { meshrings::Entries(m.VertNeibs, v, out); }
    void FacesOf(unsigned int a, unsigned int b, List& out) { meshrings::Entries(m.EdgeFaces, EdgeKey(a, b), out); }

    void Split(unsigned int v);
    void Strip(const DWORDS2& e);
    void Corner(unsigned int v);
};

// Splits v into one copy per sector of its faces.
void BevelWork::Split(unsigned int v) {
    // Each face starts with its own label, labels spread across unselected edges, and one copy is
    // made per label left. Four faces round v with two opposite edges selected can start as
    // 0,1,2,3 and end as 0,1,0,1, which makes two copies.
    List neighbours, faces;
    Neighbours(v, neighbours);
    std::vector<unsigned int> around;
    std::vector<int> sector;
    auto indexOf = [&](unsigned int f) { return int(std::find(around.begin(), around.end(), f) - around.begin()); };
    for (int i = 0; i < neighbours.NValues; ++i) {
        FacesOf(v, neighbours[i], faces);
        for (int k = 0; k < faces.NValues; ++k)
            if (indexOf(faces[k]) == int(around.size())) {
                around.push_back(faces[k]);
                sector.push_back(int(sector.size()));
            }
    }
    // Both faces of an unselected edge take the lower label. Labels only fall, so the sweeps end.
    // An edge without exactly two faces joins nothing and parts sectors as a selected edge does.
    for (bool changed = true; changed;) {
        changed = false;
        for (int i = 0; i < neighbours.NValues; ++i) {
            if (Selected(v, neighbours[i])) continue;
            FacesOf(v, neighbours[i], faces);
            if (faces.NValues != 2) continue;
            int& a = sector[size_t(indexOf(faces[0]))];
            int& b = sector[size_t(indexOf(faces[1]))];
            const int low = std::min(a, b);
            if (a != low || b != low) {
                a = b = low;
                changed = true;
            }
        }
    }
    // The labels left can have gaps, so they are renumbered by first appearance: 0,3,3,5 becomes
    // 0,1,1,2.
    std::vector<int> renumbered;
    for (int& s : sector) {
        auto at = std::find(renumbered.begin(), renumbered.end(), s);
        if (at == renumbered.end()) at = renumbered.insert(renumbered.end(), s);
        s = int(at - renumbered.begin());
    }
    const int G = int(renumbered.size());
    // One sector means the faces still connect round v, as at the end of a lone selected edge
    // inside the mesh. v then keeps its number.
    if (G <= 1) return;
    List ring;
    for (int g = 0; g < G; ++g) {
        comms::cVec3 normal(0, 0, 0), direction(0, 0, 0);
        for (size_t i = 0; i < around.size(); ++i)
            if (sector[i] == g) normal += m.Faces[int(around[i])].Normal;
        normal.Normalize();
        for (size_t i = 0; i < around.size(); ++i) {
            if (sector[i] != g) continue;
            meshrings::ForEachEdge(m.FaceVerts, around[i], [&](unsigned int x, unsigned int y) {
                if ((x != v && y != v) || !Selected(x, y)) return;
                // The cross product points sideways off the edge: a ring running along +x with
                // normal +z gives +y, the inner side of a counter-clockwise face. A sector between
                // two selected edges adds up both directions.
                direction += comms::cVec3::Cross((m.Verts[int(x)] - m.Verts[int(y)]).ToNormal(), normal);
            });
        }
        direction.Normalize();
        const unsigned int copy = unsigned(m.Verts.Add(m.Verts[int(v)]));
        while (m.VertNormals.NValues < m.Verts.NValues)
            m.VertNormals.Add(int(v) < m.VertNormals.NValues ? m.VertNormals[int(v)] : comms::cVec3(0, 0, 0));
        // These three lists share one index: the copy, its starting position and the direction it
        // moves in.
        BevelParam::Verts.Add(copy);
        BevelParam::Pos0.Add(m.Verts[int(v)]);
        BevelParam::Dir.Add(direction);
        for (size_t i = 0; i < around.size(); ++i) {
            if (sector[i] != g) continue;
            copyOf[FaceVertex{around[i], v}] = copy;
            rewrites.push_back(Rewrite{around[i], v, copy});
        }
    }
}

void BevelWork::Strip(const DWORDS2& e) {
    List faces;
    FacesOf(e.a, e.b, faces);
    if (faces.NValues != 2) return;
    const unsigned int f1 = faces[0], f2 = faces[1];
    unsigned int p = e.a, c = e.b;
    // e holds its ends in key order, so the direction in which f1 runs along the edge is looked
    // up. The new face runs from c to p on that side, against f1, which winds it like its
    // neighbours.
    meshrings::ForEachEdge(m.FaceVerts, f1, [&](unsigned int x, unsigned int y) {
        if (EdgeKey(x, y).a == e.a && EdgeKey(x, y).b == e.b) {
            p = x;
            c = y;
        }
    });
    List quad;
    // An unsplit p appears twice in a row and is kept once: with p = 5 whole and c split into 20
    // and 21, the list is 20,5,21, a triangle.
    for (const unsigned int q : {Map(c, f1), Map(p, f1), Map(p, f2), Map(c, f2)})
        if (quad.NValues == 0 || quad[quad.NValues - 1] != q) quad.Add(q);
    if (quad.NValues < 3) return;
    const unsigned int f = m.GetNewFace(m.Faces[int(f1)].Group, m.Faces[int(f1)].UVSet);
    m.FromDA(f, quad);
}

// Walks round v from face to face, one edge per pass, noting each new copy until the first one
// returns. Copies 30,31,32 are gathered as 30,31,32,30 and the repeat is dropped. An open fan, or
// an edge without exactly two faces on the way, ends the walk with no face made.
void BevelWork::Corner(unsigned int v) {
    List neighbours, faces;
    Neighbours(v, neighbours);
    int start = -1;
    for (int i = 0; i < neighbours.NValues && start < 0; ++i) {
        FacesOf(v, neighbours[i], faces);
        if (faces.NValues == 2) start = i;
    }
    if (start < 0) return;
    FacesOf(v, neighbours[start], faces);
    // Whether the first face runs through the start edge towards v (the neighbour, then v).
    bool towards = false;
    meshrings::ForEachEdge(m.FaceVerts, faces[0], [&](unsigned int x, unsigned int y) {
        towards = towards || (x == neighbours[start] && y == v);
    });
    // The walk starts in the face that leaves v along the start edge. This fixes its sense, so the
    // corner face is wound like the faces around it.
    unsigned int face = towards ? faces[1] : faces[0];
    unsigned int usedEdge = neighbours[start];
    List corner;
    corner.Add(Map(v, face));
    for (int pass = 0; pass < kCornerPasses; ++pass) {
        bool moved = false;
        for (int i = 0; i < neighbours.NValues && !moved; ++i) {
            const unsigned int u = neighbours[i];
            // Without this the walk would step straight back over the edge it has just crossed.
            if (u == usedEdge) continue;
            FacesOf(v, u, faces);
            const int at = faces.find(face);
            if (at < 0) continue;
            if (faces.NValues != 2) return;
            face = faces[1 - at];
            usedEdge = u;
            moved = true;
            const unsigned int copy = Map(v, face);
            if (corner[corner.NValues - 1] != copy) corner.Add(copy);
        }
        if (!moved) return;
        // The count test keeps the ring from closing while the walk is still in its first sector.
        if (corner.NValues > 1 && corner[corner.NValues - 1] == corner[0]) {
            --corner.NValues;
            const unsigned int f = m.GetNewFace(m.Faces[int(face)].Group, m.Faces[int(face)].UVSet);
            m.FromDA(f, corner);
            return;
        }
    }
}

} // namespace

void ClusteredMesh::MakeBevel(float) {
    if (RetopoMeshHooks::DropUndo != nullptr) RetopoMeshHooks::DropUndo(false);
    BevelWork w{*this, {}, {}, {}};
    std::vector<unsigned int> ends;
    std::vector<int> selectedAt;
    for (int i = 0; i < SelEdges.NValues; ++i) {
        // The set has to be complete before the first Split, which asks it about every edge round
        // a vertex.
        w.selected.add(EdgeKey(SelEdges[i].a, SelEdges[i].b), 1);
        for (const unsigned int v : {SelEdges[i].a, SelEdges[i].b}) {
            const auto at = std::find(ends.begin(), ends.end(), v);
            if (at == ends.end()) {
                ends.push_back(v);
                selectedAt.push_back(1);
            } else {
                ++selectedAt[size_t(at - ends.begin())];
            }
        }
    }
    BevelParam::Verts.Clear();
    BevelParam::Pos0.Clear();
    BevelParam::Dir.Clear();
    // All splits come before the strips, since a strip maps both ends of its edge.
    for (unsigned int v : ends) w.Split(v);
    for (int i = 0; i < SelEdges.NValues; ++i) w.Strip(EdgeKey(SelEdges[i].a, SelEdges[i].b));
    for (size_t i = 0; i < ends.size(); ++i)
        if (selectedAt[i] >= 3) w.Corner(ends[i]);
    // Seams first, with every ring as it was; then the corners themselves.
    List ring, uvs;
    for (const BevelWork::Rewrite& r : w.rewrites) {
        std::vector<DWORDS2> moved;
        meshrings::ForEachEdge(FaceVerts, r.face, [&](unsigned int x, unsigned int y) {
            if (SeamEdges.get(EdgeKey(x, y), 0, false) == nullptr) return;
            // Seams are keyed by vertex numbers, so a seam 4-9 whose 4 becomes 20 in this face is
            // added again as 9-20. Cleanup later drops keys that no face uses.
            const unsigned int mx = w.Map(x, r.face), my = w.Map(y, r.face);
            if (mx != x || my != y) moved.push_back(EdgeKey(mx, my));
        });
        for (const DWORDS2& e : moved)
            if (SeamEdges.get(e, 0, false) == nullptr) SeamEdges.add(e, 1);
    }
    for (const BevelWork::Rewrite& r : w.rewrites) {
        // A face with two split corners has two rewrites, and the second reads the ring the first
        // one wrote.
        const int n = ToDA(r.face, ring);
        for (int i = 0; i < n; ++i)
            if (ring[i] == r.vertex) ring[i] = r.copy;
        FromDA(r.face, ring);
        const int nu = ToDAUV(r.face, uvs);
        for (int i = 0; i < nu; ++i)
            if (uvs[i] < unsigned(UVVerts.NValues) && UVVerts[int(uvs[i])].Vert == int(r.vertex))
                UVVerts[int(uvs[i])].Vert = int(r.copy);
    }
    BevelParam::PrevBevel = -1;
    BevelParam::mesh = this;
    if (OkCancel.NValues == 0) InitStdButtons();
    const int answer = ShowModalMessageBox(" ", TextManager::GetText("BevelParam_HINT"), OkCancel, 0, &BevPm, nullptr,
                                           &BevelParam::Process);
    if (answer == 1) {
        // The islands are spread only after Cleanup has settled the faces and the seams that bound
        // them.
        CreateTopoLists();
        Cleanup(false);
        ExpandClusters(&SeamEdges);
        CalcFacesNormals();
        SelEdges.Clear();
    } else {
        UndoMaster::Undo();
    }
    Modified = true;
    BevelParam::Verts.Clear();
    BevelParam::Pos0.Clear();
    BevelParam::Dir.Clear();
    BevelParam::mesh = nullptr;
}
