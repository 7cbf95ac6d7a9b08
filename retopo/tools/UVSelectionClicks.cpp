// The presses of the UV preview window that select: the left press (tweak, brush or click
// selection), the double clicks (loops, rings, islands), and the rectangle, ellipse or outline
// selection over the layout.
#include "retopo/mesh/ClusteredMesh.h"

#include "ABF/unwrap/UVTempTopology.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/tools/UVSelectionLists.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "retopo/tools/UV_map_Tool.h"

#include <vector>

using comms::cVec2;
using namespace uvsel;

// An active selection mode hands the press to BasicTool without an undo step, since
// OnUvRectSelection records its own. Otherwise one step precedes the tweak, the brush or the click
// selection, tested in that order.
int ClusteredMesh::OnUV_LMB(float u, float v) {
    if (PenSelectionState::SelectionMode != 0) {
        BasicTool::btOnLMB_Down();
        return 0;
    }
    UV_Undo::Drop(false);
    UV_map_Tool& tool = *uvtool();
    if (tool.uvTweak)
        CreateTweakTempSel();
    else if (tool.uvBrush)
        CreateTempSel(_SHIFT());
    else
        OnUV_Sel(u, v, true);
    return 0;
}

// The buffers of the previous selection are cleared first, and for modes 2, 3 and 5 the outline is
// rebuilt from the selection points before OnUvRectSelection asks for the weights.
void UV_map_Tool::OnRectSelectionEnd(Rct r) {
    GeneralPen::CurvBuff.Clear();
    GeneralPen::ZCheck.Clear();
    const int mode = PenSelectionState::SelectionMode;
    if (mode == 2 || mode == 3 || mode == 5) GeneralPen::CurvBuff.CreateCurveBuffer(PenSelectionState::SelPoints, false);
    OnUvRectSelection(r);
}

bool UV_map_Tool::OnUvRectSelection(Rct r) {
    ClusteredMesh& m = Mesh;
    // UV_LMB adds 100 to the handle state while a handle is dragged, so this rectangle belongs to
    // a transform and must not change the selection.
    if (m.UvHandleState >= 100) return true;
    InitUV_rect();
    const UVRect& w = UV_rect;
    if (r.x + r.width < w.x || r.x > w.x + w.w || r.y + r.height < w.y || r.y > w.y + w.h) return false;
    // Each UV vertex is weighed once here, because the vertices, edges and faces below all ask for
    // the result. A vertex scrolled out of the preview does not count, even inside the outline.
    std::vector<char> counts(size_t(m.UVVerts.NValues), 0);
    for (int i = 0; i < m.UVVerts.NValues; ++i) {
        const cVec2 p = UV2Scr(m.UVVerts[i].UV);
        counts[size_t(i)] = p.x >= w.x && p.x <= w.x + w.w && p.y >= w.y && p.y <= w.y + w.h &&
                            GeneralPen::GetSelWeight(p.x, p.y) > 0;
    }
    const auto counted = [&](unsigned v) { return v < counts.size() && counts[v] != 0; };
    DynArray<unsigned int, 15> verts, faces, ring;
    DynArray<DWORDS2, 15> edges;
    if (uvVerts)
        for (int i = 0; i < m.UVVerts.NValues; ++i)
            if (m.UVVerts[i].UVSet == m.CurUVSet && counted(unsigned(i))) verts.Add(unsigned(i));
    for (int f = 0; f < m.Faces.NValues; ++f) {
        if (m.Faces[f].UVSet != m.CurUVSet) continue;
        const int n = meshrings::ToArray(m.FaceUVVerts, unsigned(f), ring);
        bool any = false;
        for (int k = 0; k < n; ++k) {
            if (!counted(ring[k])) continue;
            any = true;
            // A counted corner brings in the edge that leads to it in ring order. Adding n before
            // the remainder keeps the index from going negative: with k = 0 and n = 4 the previous
            // corner is 3.
            if (uvEdges) AddOnce(edges, EdgeKey(ring[(k + n - 1) % n], ring[k]));
        }
        // One counted corner is enough to take the whole face.
        if (any && (uvFaces || uvBody)) faces.Add(unsigned(f));
    }
    if (!(uvFaces || uvBody)) faces.NValues = 0;
    // The islands are completed before the keys are looked at, so Ctrl removes whole islands too.
    if (uvBody && faces.NValues > 0) GrowByUVEdges(m, faces, 1000);
    // Recorded after the gathering and before the first change to the lists, so a rectangle that
    // misses the window leaves no undo step.
    UV_Undo::Drop(false);
    const bool shift = _SHIFT(), ctrl = _CTRL();
    // Without a key the old selection goes even when nothing was counted, so an empty rectangle
    // deselects.
    if (!shift && !ctrl) m.ClearSel();
    for (int i = 0; i < verts.NValues; ++i) ctrl ? RemoveFirst(m.SelUVVerts, verts[i]) : AddOnce(m.SelUVVerts, verts[i]);
    for (int i = 0; i < edges.NValues; ++i) ctrl ? RemoveFirst(m.SelUVEdges, edges[i]) : AddOnce(m.SelUVEdges, edges[i]);
    for (int i = 0; i < faces.NValues; ++i) ctrl ? RemoveFirst(m.SelFaces, faces[i]) : AddOnce(m.SelFaces, faces[i]);
    return true;
}

// Extends the existing selection with an edge loop, a vertex cluster or a face island, one for
// each switch that is on; Ctrl removes the same elements instead.
int ClusteredMesh::OnLMB_DBL(float u, float v) {
    UV_map_Tool& tool = *uvtool();
    if (!tool.uvSelect) return 1;
    UV_Undo::Drop(false);
    const cVec2 p(u, v);
    const bool ctrl = _CTRL();
    if (tool.uvEdges) {
        const DWORDS2 e = GetNearEdge(p);
        if (int(e.a) >= 0) {
            uvTempHash topology;
            topology.Create(this);
            topology.SelectEdgeLoop(e, ctrl);
        }
    }
    if (tool.uvVerts) {
        const int w = GetNearVert(p);
        if (w >= 0) {
            uvTempHash topology;
            topology.Create(this);
            topology.SelectVertsCluster(w, ctrl);
        }
    }
    // With uvBody on, the single click in OnUV_Sel already takes the whole island, so there is
    // nothing to widen here.
    if (tool.uvFaces && !tool.uvBody) {
        const int f = GetNearFace(p);
        if (f >= 0) {
            DynArray<unsigned int, 15> faces;
            FaceAndIsland(*this, f, true, faces);
            for (int i = 0; i < faces.NValues; ++i) ctrl ? RemoveFirst(SelFaces, faces[i]) : AddOnce(SelFaces, faces[i]);
        }
    }
    return 1;
}

int ClusteredMesh::OnMMB_DBL(float u, float v) {
    UV_map_Tool& tool = *uvtool();
    if (!tool.uvSelect) return 1;
    UV_Undo::Drop(false);
    if (!tool.uvEdges) return 1;
    const DWORDS2 e = GetNearEdge(cVec2(u, v));
    if (int(e.a) < 0) return 1;
    // Without Shift the ring replaces the selected edges. They are cleared only after an edge was
    // hit, so a miss keeps them.
    if (!_SHIFT()) SelUVEdges.NValues = 0;
    uvTempHash topology;
    topology.Create(this);
    topology.SelectEdgeRing(e, _CTRL());
    return 1;
}
