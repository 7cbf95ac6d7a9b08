// Selecting in UV space: the click selection by the UV tool's switches, the inversion of the
// selections and the conversion of edges and faces to UV vertices.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/platform/KeyState.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/tools/UVSelectionLists.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UV_map_Tool.h"

#include <vector>
using namespace uvsel;

// Each switch that is on picks its own kind of element. With replace set, a branch empties the
// lists of the other kinds before it looks for a hit, so a miss clears those but keeps its own
// list. Without replace a plain click adds like Shift.
int ClusteredMesh::OnUV_Sel(float u, float v, bool replace) {
    UV_map_Tool& tool = *uvtool();
    const comms::cVec2 p(u, v);
    const bool shift = _SHIFT(), ctrl = _CTRL();
    if (tool.uvSelect) {
        if (tool.uvEdges) {
            if (replace) SelFaces.NValues = SelUVVerts.NValues = 0;
            const DWORDS2 e = GetNearEdge(p);
            // The index is unsigned; read as signed, a negative value means that no edge was near.
            if (int(e.a) >= 0) {
                // For edges Shift is tested before Ctrl, while for vertices and faces Ctrl is
                // tested first. This matters when both keys are down.
                if (shift) {
                    AddOnce(SelUVEdges, e);
                } else if (ctrl) {
                    RemoveFirst(SelUVEdges, e);
                } else {
                    if (replace) SelUVEdges.NValues = 0;
                    AddOnce(SelUVEdges, e);
                }
            }
        }
        if (tool.uvVerts) {
            if (replace) SelFaces.NValues = SelUVEdges.NValues = 0;
            const int w = GetNearVert(p);
            if (w >= 0) {
                if (ctrl) {
                    RemoveFirst(SelUVVerts, unsigned(w));
                } else {
                    if (!shift && replace) SelUVVerts.NValues = 0;
                    AddOnce(SelUVVerts, unsigned(w));
                }
            }
        }
        if (tool.uvFaces || tool.uvBody) {
            if (replace) SelUVEdges.NValues = SelUVVerts.NValues = 0;
            const int f = GetNearFace(p);
            if (f >= 0) {
                DynArray<unsigned int, 15> faces;
                FaceAndIsland(*this, f, tool.uvBody, faces);
                if (ctrl) {
                    // Runs backwards because Del moves the later entries down, and a forward loop
                    // would skip one after each removal.
                    for (int i = SelFaces.NValues - 1; i >= 0; --i)
                        if (faces.find(SelFaces[i]) >= 0) SelFaces.Del(i, 1);
                } else {
                    if (!shift && replace) SelFaces.NValues = 0;
                    for (int i = 0; i < faces.NValues; ++i) AddOnce(SelFaces, faces[i]);
                }
            }
        }
    }
    tool.Mesh.ValidateSel();
    return 1;
}

// The vertices of the selected edges and faces replace the earlier vertex selection. With neither
// selected it returns before the undo step, and the vertex selection survives.
void ClusteredMesh::uvToVerts() {
    if (SelUVEdges.NValues == 0 && SelFaces.NValues == 0) return;
    UV_Undo::Drop(true);
    SelUVVerts.NValues = 0;
    for (int i = 0; i < SelUVEdges.NValues; ++i) {
        // Neighbouring edges share ends, hence the check for duplicates: edges 3-7 and 7-9 give
        // the vertices 3, 7 and 9.
        AddOnce(SelUVVerts, SelUVEdges[i].a);
        AddOnce(SelUVVerts, SelUVEdges[i].b);
    }
    DynArray<unsigned int, 15> ring;
    for (int i = 0; i < SelFaces.NValues; ++i) {
        const int n = meshrings::ToArray(FaceUVVerts, SelFaces[i], ring);
        for (int k = 0; k < n; ++k) AddOnce(SelUVVerts, ring[k]);
    }
    SelUVEdges.NValues = SelFaces.NValues = 0;
}

// A kind is inverted when something of it is selected or its switch is on, so an empty selection
// with the switch on becomes everything in the current UV set. Selected elements of other UV sets
// drop out.
void UV_map_Tool::uvInvSel() {
    UV_Undo::Drop(false);
    ClusteredMesh& m = Mesh;
    if (m.SelUVVerts.NValues > 0 || uvVerts) {
        // The old selection is kept as flags, because the list is emptied before it is refilled.
        // Indices past the end of the array are skipped.
        std::vector<bool> was(size_t(m.UVVerts.NValues), false);
        for (int i = 0; i < m.SelUVVerts.NValues; ++i)
            if (int(m.SelUVVerts[i]) < m.UVVerts.NValues) was[m.SelUVVerts[i]] = true;
        m.SelUVVerts.NValues = 0;
        for (int i = 0; i < m.UVVerts.NValues; ++i)
            if (m.UVVerts[i].UVSet == m.CurUVSet && !was[size_t(i)]) m.SelUVVerts.Add(unsigned(i));
    }
    if (m.SelFaces.NValues > 0 || uvFaces || uvBody) {
        std::vector<bool> was(size_t(m.Faces.NValues), false);
        for (int i = 0; i < m.SelFaces.NValues; ++i)
            if (int(m.SelFaces[i]) < m.Faces.NValues) was[m.SelFaces[i]] = true;
        m.SelFaces.NValues = 0;
        // Walks the whole face array, so the new selection is in index order whatever order the
        // faces were picked in.
        for (int f = 0; f < m.Faces.NValues; ++f)
            if (m.Faces[f].UVSet == m.CurUVSet && !was[size_t(f)]) m.SelFaces.Add(unsigned(f));
    }
    if (m.SelUVEdges.NValues > 0 || uvEdges) {
        EdgeSet old;
        for (int i = 0; i < m.SelUVEdges.NValues; ++i) old.add(m.SelUVEdges[i], 1);
        DynArray<DWORDS2, 15> inverted;
        EdgeSet met;
        // The edges are gathered by walking the faces of the current UV set, so an edge has to
        // belong to one of them to be selected.
        for (int f = 0; f < m.Faces.NValues; ++f) {
            if (m.Faces[f].UVSet != m.CurUVSet) continue;
            meshrings::ForEachEdge(m.FaceUVVerts, unsigned(f), [&](unsigned a, unsigned b) {
                DWORDS2 e{a, b};
                // Two faces sharing an edge may walk it in opposite directions; sorted ends give
                // both the same key, and the second meeting is dropped.
                e.sort();
                if (old.get(e, 0, false) != nullptr || met.get(e, 0, false) != nullptr) return;
                met.add(e, 1);
                inverted.Add(e);
            });
        }
        m.SelUVEdges.NValues = 0;
        m.SelUVEdges.AddValues(inverted.GetValues(), inverted.NValues);
    }
    m.Modified = true;
}
