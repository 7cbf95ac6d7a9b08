// The element selections of the retopology mesh: their repair after edits and reads, their
// conversion between vertex, edge and face mode, the pen collections and the sharp-edge and
// connected-face selections.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/mesh/RetopoMeshHooks.h"

#include <cmath>

namespace {

// The hook may be unset, in which case nothing is recorded. Callers run this before they change a
// selection, so that the hook meets the old state.
void DropUndo(bool selectionOnly) {
    if (RetopoMeshHooks::DropUndo != nullptr) RetopoMeshHooks::DropUndo(selectionOnly);
}

// Compacts in place and keeps the order. The write position cannot pass the read position, so no
// entry is overwritten before it has been tested.
template <class T>
void KeepIf(DynArray<T, 15>& list, bool (*keep)(const T&, unsigned int), unsigned int bound) {
    int out = 0;
    for (int i = 0; i < list.NValues; ++i) {
        if (keep(list[i], bound)) list[out++] = list[i];
    }
    list.NValues = out;
}

bool IndexBelow(const unsigned int& v, unsigned int n) { return v < n; }
bool PairBelow(const DWORDS2& e, unsigned int n) { return e.a < n && e.b < n; }

// Calls add(g) for every face g across an edge of face f (f itself included).
template <class F>
void ForEachFaceAcross(ClusteredMesh& m, unsigned int f, F add) {
    // A face can be handed to add more than once, and f itself comes up at each of its edges;
    // callers filter with a visited table. A face without a ring yields nothing.
    meshrings::ForEachEdge(m.FaceVerts, f, [&](unsigned int a, unsigned int b) {
        hash_context faces;
        m.EdgeFaces.start_scan(EdgeKey(a, b), faces);
        while (unsigned int* g = m.EdgeFaces.next(faces)) add(*g);
    });
}

bool InsidePen(const comms::cVec3& p) {
    return comms::cVec3::Distance(p, PMS.LastPick.Pos) < GeneralPen::PenRadius;
}

} // namespace

// Checks ranges only: an index that is in range but belongs to an erased element stays. CleanupSel
// is the one that looks at whether edges and faces still exist.
void ClusteredMesh::ValidateSel() {
    KeepIf(SelUVEdges, PairBelow, unsigned(UVVerts.NValues));
    KeepIf(SelUVVerts, IndexBelow, unsigned(UVVerts.NValues));
    KeepIf(SelEdges, PairBelow, unsigned(Verts.NValues));
    KeepIf(SelVerts, IndexBelow, unsigned(Verts.NValues));
    KeepIf(SelFaces, IndexBelow, unsigned(Faces.NValues));
}

void ClusteredMesh::CleanupSel() {
    int out = 0;
    for (int i = 0; i < SelVerts.NValues; ++i) {
        const unsigned int v = SelVerts[i];
        if (v < unsigned(Verts.NValues) && Verts[int(v)].x < 20000.0f) {
            // Weights move along with their vertices. The weight is read before slot out is
            // written, and a missing one counts as 1, so both lists end up with the same length.
            const float w = i < SelVertWeights.NValues ? SelVertWeights[i] : 1.0f;
            SelVerts[out] = v;
            if (out < SelVertWeights.NValues) SelVertWeights[out] = w;
            else SelVertWeights.Add(w);
            ++out;
        }
    }
    SelVerts.NValues = out;
    SelVertWeights.NValues = out;
    out = 0;
    for (int i = 0; i < SelEdges.NValues; ++i) {
        // An edge stays selected only while at least one face is listed under it.
        if (EdgeFaces.get(SelEdges[i], 0, false) != nullptr) SelEdges[out++] = SelEdges[i];
    }
    SelEdges.NValues = out;
    out = 0;
    for (int i = 0; i < SelFaces.NValues; ++i) {
        // A ring repeats its first corner at the end, so a triangle has 4 entries; more than 3
        // therefore means at least three corners.
        if (FaceVerts.size(SelFaces[i]) > 3) SelFaces[out++] = SelFaces[i];
    }
    SelFaces.NValues = out;
}

void ClusteredMesh::ClearSel() {
    SelUVEdges.Clear();
    SelEdges.Clear();
    SelUVVerts.Clear();
    SelVerts.Clear();
    SelVertWeights.Clear();
    SelFaces.Clear();
}

void ClusteredMesh::ToEdges() {
    // With no vertices or faces to convert, the edge selection stays as it is and no undo step is
    // dropped. ToFaces and ToVerts follow the same pattern.
    if (SelVerts.NValues == 0 && SelFaces.NValues == 0) return;
    DropUndo(true);
    SelEdges.NValues = 0;
    for (int i = 0; i < SelVerts.NValues; ++i) {
        hash_context ctx;
        // A selected vertex brings in the edges to all its neighbours, not just those between two
        // selected vertices. AddOnce keeps an edge single when both its ends are selected.
        VertNeibs.start_scan(SelVerts[i], ctx);
        while (unsigned int* n = VertNeibs.next(ctx)) SelEdges.AddOnce(EdgeKey(SelVerts[i], *n));
    }
    for (int i = 0; i < SelFaces.NValues; ++i) {
        meshrings::ForEachEdge(FaceVerts, SelFaces[i], [&](unsigned int a, unsigned int b) { SelEdges.AddOnce(EdgeKey(a, b)); });
    }
    SelVerts.NValues = 0;
    SelVertWeights.NValues = 0;
    SelFaces.NValues = 0;
}

void ClusteredMesh::ToFaces() {
    if (SelVerts.NValues == 0 && SelEdges.NValues == 0) return;
    DropUndo(true);
    SelFaces.NValues = 0;
    auto addFacesOf = [&](const DWORDS2& e) {
        hash_context ctx;
        EdgeFaces.start_scan(e, ctx);
        while (unsigned int* f = EdgeFaces.next(ctx)) SelFaces.AddOnce(*f);
    };
    // Faces around a vertex are found through its edges, so each turns up more than once; AddOnce
    // in addFacesOf keeps one.
    for (int i = 0; i < SelVerts.NValues; ++i) {
        hash_context ctx;
        VertNeibs.start_scan(SelVerts[i], ctx);
        while (unsigned int* n = VertNeibs.next(ctx)) addFacesOf(EdgeKey(SelVerts[i], *n));
    }
    for (int i = 0; i < SelEdges.NValues; ++i) addFacesOf(SelEdges[i]);
    SelVerts.NValues = 0;
    SelVertWeights.NValues = 0;
    SelEdges.NValues = 0;
}

void ClusteredMesh::ToVerts() {
    if (SelEdges.NValues == 0 && SelFaces.NValues == 0) return;
    DropUndo(true);
    SelVerts.NValues = 0;
    for (int i = 0; i < SelEdges.NValues; ++i) {
        const DWORDS2 e = EdgeKey(SelEdges[i].a, SelEdges[i].b);
        SelVerts.AddOnce(e.a);
        SelVerts.AddOnce(e.b);
    }
    DynArray<unsigned int, 15> ring;
    for (int i = 0; i < SelFaces.NValues; ++i) {
        const int n = ToDA(SelFaces[i], ring);
        for (int k = 0; k < n; ++k) SelVerts.AddOnce(ring[k]);
    }
    SelVertWeights.NValues = 0;
    // SelVertWeights runs parallel to SelVerts, so each converted vertex gets the full weight 1.
    SelVertWeights.Add(1.0f, SelVerts.NValues);
    SelEdges.NValues = 0;
    SelFaces.NValues = 0;
}

void ClusteredMesh::CollectFacesInBrush(DynArray<unsigned int, 15>& list) {
    if (CurPick.Face == -1) return;
    uni_hash<int, unsigned int, 3517, 512> visited;
    // The picked face goes in without the pen test, so the result holds at least that face. The
    // list is not cleared first, and entries already in it also serve as starting points.
    list.Add(unsigned(CurPick.Face));
    visited.add(unsigned(CurPick.Face), 1);
    for (bool grown = true; grown;) {
        grown = false;
        // The bound is read anew on each turn, so faces appended during the pass are visited in
        // the same pass; the outer loop ends after a pass that adds nothing.
        for (int i = 0; i < list.NValues; ++i) {
            ForEachFaceAcross(*this, list[i], [&](unsigned int f) {
                if (visited.get(f, 0, false) != nullptr || !InsidePen(GetFaceCenter(int(f)))) return;
                visited.add(f, 1);
                list.Add(f);
                grown = true;
            });
        }
    }
}

void ClusteredMesh::CollectVertsInBrush(DynArray<unsigned int, 15>& list) {
    // Without a picked vertex there is nowhere to spread from, so all visible vertices inside the
    // pen are taken. With one, the spread follows neighbours and reaches only those connected
    // through vertices inside the pen, with no visibility test.
    if (CurPick.Vert == -1) {
        for (int v = 0; v < Verts.NValues; ++v) {
            if (VisibleVerts.get(v) && InsidePen(Verts[v])) list.Add(unsigned(v));
        }
        return;
    }
    uni_hash<int, unsigned int, 3517, 512> visited;
    list.Add(unsigned(CurPick.Vert));
    visited.add(unsigned(CurPick.Vert), 1);
    for (bool grown = true; grown;) {
        grown = false;
        for (int i = 0; i < list.NValues; ++i) {
            hash_context ctx;
            VertNeibs.start_scan(list[i], ctx);
            while (unsigned int* n = VertNeibs.next(ctx)) {
                if (visited.get(*n, 0, false) != nullptr || !InsidePen(Verts[int(*n)])) continue;
                visited.add(*n, 1);
                list.Add(*n);
                grown = true;
            }
        }
    }
}

void ClusteredMesh::CollectEdgesInBrush(DynArray<DWORDS2, 15>& list) {
    if (int(CurPick.Edge.a) == -1 && int(CurPick.Edge.b) == -1) return;
    uni_hash<int, DWORDS2, 3517, 512> visited;
    list.Add(CurPick.Edge);
    visited.add(CurPick.Edge, 1);
    for (bool grown = true; grown;) {
        grown = false;
        for (int i = 0; i < list.NValues; ++i) {
            // A copy rather than a reference into the list, because the loop below adds to that
            // same list.
            const DWORDS2 edge = list[i];
            for (unsigned int end : {edge.a, edge.b}) {
                hash_context ctx;
                VertNeibs.start_scan(end, ctx);
                while (unsigned int* n = VertNeibs.next(ctx)) {
                    const DWORDS2 e = EdgeKey(end, *n);
                    if (visited.get(e, 0, false) != nullptr) continue;
                    // An edge counts as inside by its midpoint, so one with both ends outside the
                    // pen can be taken and a long one with an end inside can be left out.
                    if (!InsidePen((Verts[int(e.a)] + Verts[int(e.b)]) * 0.5f)) continue;
                    visited.add(e, 1);
                    list.Add(e);
                    grown = true;
                }
            }
        }
    }
}

void ClusteredMesh::CollectVertsInsidePen(comms::cVec3 centre, float radius) {
    SelVerts.NValues = 0;
    SelVertWeights.NValues = 0;
    for (int v = 0; v < Verts.NValues; ++v) {
        if (!VisibleVerts.get(v)) continue;
        const float d = comms::cVec3::Distance(Verts[v], centre);
        // Written as a negated less-than so that a radius of 0 skips each vertex before the
        // division, as does a distance that is not a number.
        if (!(d < radius)) continue;
        const float t = d / radius;
        SelVerts.Add(unsigned(v));
        // The weight falls smoothly from 1 at the centre to 0 at the rim. Halfway out, t = 0.5
        // gives 0.5 * 1.5 = 0.75, squared 0.5625, and so a weight of 0.4375.
        SelVertWeights.Add(1.0f - t * t * (2.0f - t) * (2.0f - t));
    }
}

void ClusteredMesh::SelSharp(float angle) {
    for (int f = 0; f < Faces.NValues; ++f) {
        comms::cVec3 n = GetFaceNormal(f);
        const float length = n.Length();
        // Normals are brought to unit length so that their dot product is the cosine of the angle
        // between faces. A face without area gets the zero vector, whose dot product with any
        // neighbour is 0.
        Faces[f].Normal = length > 0 ? n / length : comms::cVec3(0, 0, 0);
    }
    // A larger angle has a smaller cosine, hence the comparison c > dot. With a limit of 30
    // degrees c is about 0.866; faces meeting at 45 degrees give 0.707, and their edge is
    // selected.
    const float c = std::cos(angle * 3.1415927f / 180.0f);
    DropUndo(false);
    SelEdges.NValues = 0;
    hash_context all;
    EdgeFaces.start_scan(all);
    for (int node; (node = EdgeFaces.next_i(all)) >= 0;) {
        const DWORDS2 edge = *EdgeFaces.key(node);
        const unsigned int g = *EdgeFaces.elem(node);
        hash_context ctx;
        EdgeFaces.start_scan(edge, ctx);
        while (unsigned int* n = EdgeFaces.next(ctx)) {
            // The outer scan meets an edge once for each of its faces. For faces 3 and 7 only the
            // visit from 3 passes g < *n, so the edge is added once. An edge with a single face
            // has no partner and is not selected.
            if (g < *n && c > comms::cVec3::Dot(Faces[int(g)].Normal, Faces[int(*n)].Normal)) SelEdges.Add(edge);
        }
    }
    Modified = true;
}

void ClusteredMesh::ExpandConnectedSelFaces() {
    uni_hash<int, unsigned int, 3517, 512> member;
    DynArray<unsigned int, 15> order;
    for (int i = 0; i < SelFaces.NValues; ++i) {
        // Repeats in the selection are dropped here, so order starts with each face once, in the
        // order first selected.
        if (member.get(SelFaces[i], 0, false) == nullptr) {
            member.add(SelFaces[i], 1);
            order.Add(SelFaces[i]);
        }
    }
    for (bool grown = true; grown;) {
        grown = false;
        for (int i = 0; i < order.NValues; ++i) {
            // Spreads across shared edges until a pass adds nothing, which takes in the whole
            // connected piece of each selected face. Faces that touch only at a vertex are not
            // reached.
            ForEachFaceAcross(*this, order[i], [&](unsigned int f) {
                if (member.get(f, 0, false) != nullptr) return;
                member.add(f, 1);
                order.Add(f);
                grown = true;
            });
        }
    }
    // SelFaces is left untouched until the growth is finished, and then receives the selected
    // faces first, followed by those reached from them.
    order.CopyArrayTo(SelFaces);
}
