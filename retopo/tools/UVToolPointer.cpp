// The mouse in the 3D view while the UV or retopology tool is active: island seeds and seams in
// the UV modes (mirrored under symmetry), capping, free vertices, dragging, building polygons,
// splitting, erasing and collapsing, and the release that welds a dragged vertex. Each change is
// one undo step recorded before it.
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/ScreenDistance.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cfloat>
#include <vector>

using comms::cVec3;

namespace {

cVec3 SurfacePoint() { return cVec3(BasicTool::Pick.Point[0], BasicTool::Pick.Point[1], BasicTool::Pick.Point[2]); }

// A point that already lies on a mesh vertex. AddPolyLine reuses such a vertex and creates a new
// one only where `Vert` is negative.
uv_NewVert PointOf(ClusteredMesh& m, unsigned v) { return uv_NewVert{int(v), -1, m.Verts[int(v)], -1, -1}; }

} // namespace

// Works on whatever Mesh.SelEdges holds, so the caller fills that list first. Marking and clearing
// both go through EdgeKey, so a clear finds the entry that a mark made, and marking twice adds
// nothing.
void UV_map_Tool::ClickOnEdge(bool mark) {
    for (int i = 0; i < Mesh.SelEdges.NValues; ++i) {
        const DWORDS2 e = EdgeKey(Mesh.SelEdges[i].a, Mesh.SelEdges[i].b);
        if (mark) Mesh.SeamEdges.add_once(e, 1u);
        else Mesh.SeamEdges.del(e, -1);
    }
}

// Toggles a seed: a click on a face that is already a seed removes it, any other face becomes the
// seed of a new island.
void UV_map_Tool::ClickOnFace(PickResult& pick) {
    // The previews are freed before the list is cut, since the cut would lose the pointers to
    // them.
    DropIslandPreviews();
    if (Mesh.FixedClusters < 0) Mesh.FixedClusters = 0;
    // The first FixedClusters entries are the clicked seeds; everything after them is dropped, and
    // OnUVModePress calls ExpandClusters again once the seeds are settled.
    if (Mesh.Clusters.NValues > Mesh.FixedClusters) Mesh.Clusters.NValues = Mesh.FixedClusters;
    if (pick.Face < 0) return;
    int largest = 0, at = -1;
    for (int i = 0; i < Mesh.Clusters.NValues; ++i) {
        largest = std::max(largest, Mesh.Clusters[i].IslandId);
        if (Mesh.Clusters[i].SeedFace == pick.Face) at = i;
    }
    if (at >= 0) {
        Mesh.Clusters.Del(at, 1);
        --Mesh.FixedClusters;
        return;
    }
    // Ids continue after the largest one and gaps are not refilled: with 1 and 3 left, the next
    // island gets 4. FixedClusters moves together with the list, or the next click would cut off
    // this seed.
    Mesh.Clusters.Add(ClusterInfo{pick.Face, Mesh.Clusters.NValues == 0 ? 1 : largest + 1, nullptr});
    ++Mesh.FixedClusters;
}

// Finds what lies opposite the pick under the current symmetry. Without symmetry the answer has no
// vertex, face or edge, which callers test as -1.
PickResult UV_map_Tool::GetSymmetricalPick(PickResult pick) {
    PickResult answer = pick;
    answer.Vert = answer.Face = -1;
    answer.Edge.a = answer.Edge.b = 0xFFFFFFFFu;
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return answer;
    for (int x = 0; x <= ((mask & 1) ? 1 : 0); ++x)
        for (int y = 0; y <= ((mask & 2) ? 1 : 0); ++y)
            for (int z = 0; z <= ((mask & 4) ? 1 : 0); ++z) {
                // Bits 1, 2 and 4 stand for x, y and z. A mask of 5 runs the combinations 4, 1 and
                // 5; the zero combination is the pick itself and is skipped.
                const int flags = x + 2 * y + 4 * z;
                if (flags == 0) continue;
                // An edge has its counterpart looked up in the mesh, so it needs no second pick on
                // the screen.
                if (int(pick.Edge.a) != -1) {
                    answer.Edge = Mesh.GetOppPEdge(pick.Edge);
                    continue;
                }
                // The pick runs at the same pointer position with the symmetry pushed, and looks
                // for a vertex or face only if the original pick had one. The pop must take the
                // same flags as the push.
                GeneralPen::PushSymmParam(flags);
                answer = Mesh.Pick(BasicTool::Pick.X, BasicTool::Pick.Y, pick.Vert >= 0, false, pick.Face >= 0,
                                   UV_WorkMode > 2, 0xFFFFFFFFu);
                GeneralPen::PopSymmParam(flags);
            }
    return answer;
}

// The pointers are reset after the delete, so the function can be called repeatedly, as a press in
// the UV modes does.
void UV_map_Tool::DropIslandPreviews() {
    for (int i = 0; i < Mesh.Clusters.NValues; ++i) {
        delete Mesh.Clusters[i].preview;
        Mesh.Clusters[i].preview = nullptr;
    }
}

// Handles a press in the UV modes and returns false when neither a face nor an edge was hit, so
// that OnLMB_Down goes on with its other cases.
bool UV_map_Tool::OnUVModePress() {
    bool clicked = false;
    if (Mesh.CurPick.Face >= 0) {
        UV_Undo::Drop(false);
        ClickOnFace(Mesh.CurPick);
        PickResult mirror = GetSymmetricalPick(Mesh.CurPick);
        // A face that mirrors onto itself must not be clicked twice: the second click would remove
        // the seed that the first one set.
        if (mirror.Face >= 0 && mirror.Face != Mesh.CurPick.Face) ClickOnFace(mirror);
        clicked = true;
    }
    if (Mesh.SelEdges.NValues > 0) {
        UV_Undo::Drop(false);
        // Ctrl is read once, so both sides of the symmetry are marked or cleared alike.
        const bool mark = !_CTRL();
        ClickOnEdge(mark);
        const PickResult mirror = GetSymmetricalPick(Mesh.CurPick);
        // An edge that is its own mirror needs no second pass. Otherwise the mirrored edges are
        // put into Mesh.SelEdges, because ClickOnEdge takes its edges from there.
        if (int(mirror.Edge.a) != -1 && !(EdgeKey(mirror.Edge.a, mirror.Edge.b) == EdgeKey(Mesh.CurPick.Edge.a, Mesh.CurPick.Edge.b))) {
            Mesh.GetEdgeList(mirror.Edge, Mesh.SelEdges, UV_WorkMode == 1 ? EdgesWidth : 300, _CTRL());
            ClickOnEdge(mark);
        }
        clicked = true;
    }
    if (!clicked) return false;
    Mesh.Modified = true;
    ExpandClusters();
    DropIslandPreviews();
    return true;
}

// The cases are tried in order, and several do not return, so one press can pass through more than
// one of them. The undo step comes before each change, including the creation of a new vertex.
bool UV_map_Tool::OnLMB_Down() {
    Dragging = false;
    if (UV_WorkMode < 3 && OnUVModePress()) return true;
    Dragging = false;
    const bool picked = BasicTool::Pick.Hit;
    const cVec3 surface = SurfacePoint();
    if (AllowCapHoles() && picked) {
        DynArray<unsigned int, 15> hole;
        Mesh.FindBestHole(hole, surface);
        // A hole needs at least three vertices. With Shift it is closed by a single face,
        // otherwise by faces around a new vertex at the picked surface point.
        if (hole.NValues >= 3) {
            UV_Undo::Drop(false);
            if (_SHIFT()) {
                Mesh.CreateSingleFaceFromCap(hole, 0xFFFFFFFFu);
            } else {
                const unsigned centre = Mesh.GetNewVert(surface, SurfaceModificatorState::LastNormal);
                Mesh.CreateFaceFromCap(hole, centre);
            }
        }
    }
    if (AllowAddFreeVerts() && picked) {
        UV_Undo::Drop(false);
        Mesh.LoneVerts.Add(Mesh.GetNewVert(surface, SurfaceModificatorState::LastNormal));
        Mesh.UpdatePosVisibility();
    }
    if (Mesh.SelEdges.NValues == 0) ClearModes();
    if (AllowAdditiveSelection() && ExtrudeRequested && picked) {
        UV_Undo::Drop(false);
        Mesh.MakeEdgeExtrude(surface, true);
        ExpandClusters();
        return true;
    }
    if (UV_WorkMode == 5) {
        UV_Undo::Drop(false);
        const std::vector<unsigned> faces(Mesh.SelFaces.GetValues(), Mesh.SelFaces.GetValues() + Mesh.SelFaces.NValues);
        for (unsigned f : faces) Mesh.EraseFace(f);
        Mesh.Cleanup(false);
        ExpandClusters();
    }
    // The undo step is taken once at the press, so the whole drag is undone together. The press is
    // used up even if it missed the surface, but then no drag starts.
    if (AllowVertsDrag() || AllowEdgesSlide()) {
        if (picked) {
            UV_Undo::Drop(false);
            Dragging = true;
            DragStart = surface;
        }
        return true;
    }
    if (AllowAddPoly() && picked && BuildPolygon()) return true;
    if (SplitPending && Mesh.SelEdges.NValues > 0) {
        UV_Undo::Drop(false);
        Mesh.SplitSelEdges(SplitEdgeV1, SplitEdgeV2, SplitParam);
        Mesh.CalcFacesNormals();
        FinishTopologyEdit();
        // Cleared after the split, so that the next press does not split again.
        SplitPending = false;
    }
    if (AllowEraseEdges()) {
        UV_Undo::Drop(false);
        const std::vector<DWORDS2> edges(Mesh.SelEdges.GetValues(), Mesh.SelEdges.GetValues() + Mesh.SelEdges.NValues);
        for (const DWORDS2& e : edges) Mesh.EraseEdge(e.a, e.b);
        FinishTopologyEdit();
    }
    if (AllowCollapseEdges()) {
        UV_Undo::Drop(false);
        const std::vector<DWORDS2> edges(Mesh.SelEdges.GetValues(), Mesh.SelEdges.GetValues() + Mesh.SelEdges.NValues);
        for (const DWORDS2& e : edges)
            if (Mesh.VertAlive(e.a) && Mesh.VertAlive(e.b)) Mesh.CollapseEdge(e.a, e.b);
        FinishTopologyEdit();
    }
    return false;
}

// Advances the polygon by one press. True only when the line was used to connect two existing
// vertices; false lets OnLMB_Down go on with its later cases, even after a face was added.
bool UV_map_Tool::BuildPolygon() {
    if (UV_WorkMode == 4) {
        bool complete = false;
        // In the two-point method the first press only moves the phase from 0 to 1 and waits; the
        // second sets it back to 0 and goes on to build the quad.
        if (EdgeExtrudeMethod == 3 && PolyLine.NValues == 5) {
            if (TwoPointsPhase == 0) {
                TwoPointsPhase = 1;
                complete = true;
            } else {
                TwoPointsPhase = 0;
            }
        }
        if (PolyLine.NValues != 5) {
            PolyLine.Clear();
            if (Mesh.SelEdges.NValues > 0) {
                const unsigned a = Mesh.SelEdges[0].a, b = Mesh.SelEdges[0].b;
                // The quad starts flat on the base edge: for an edge 7-9 the line is 7, 9, 9, 7,
                // 7. Points 2 and 3 are the far corners and point 4 closes the outline.
                for (unsigned v : {a, b, b, a, a}) PolyLine.Add(PointOf(Mesh, v));
                PolyPenRadius = GeneralPen::PenRadius;
            }
            return false;
        }
        if (complete) return false;
    }
    if (PolyLine.NValues < 2) {
        if (PolyLine.NValues > 0) PolyLine.Add(PolyLine[PolyLine.NValues - 1]);
        return false;
    }
    uv_NewVert& first = PolyLine[0];
    const uv_NewVert last = PolyLine[PolyLine.NValues - 1];
    if (first.Vert >= 0 && last.Vert >= 0 && first.Vert != last.Vert &&
        Mesh.ConnectVerts(unsigned(first.Vert), unsigned(last.Vert), true)) {
        UV_Undo::Drop(false);
        Mesh.ConnectVertsPoly(PolyLine, false);
        Mesh.CalcFacesNormals();
        FinishTopologyEdit();
        PolyLine.Clear();
        return true;
    }
    const bool closed = (last.Pos - first.Pos).Length() < 1e-10f;
    if (!closed) {
        bool allVerts = true;
        for (int i = 0; i < PolyLine.NValues; ++i) allVerts = allVerts && PolyLine[i].Vert >= 0;
        // An open line whose ends are both vertices may be closed along existing edges. The search
        // works on a copy, so a failure leaves PolyLine as it was and the line grows below.
        if (first.Vert >= 0 && last.Vert >= 0 && (PolyLine.NValues < 3 || !allVerts)) {
            DynArray<uv_NewVert, 15> path;
            for (int i = 0; i < PolyLine.NValues; ++i) path.Add(PolyLine[i]);
            if (FindConnector(unsigned(last.Vert), unsigned(first.Vert), path, 5, 0) < FLT_MAX) {
                UV_Undo::Drop(false);
                AddPolyLine(path);
                PolyLine.Clear();
                return false;
            }
        }
        PolyLine.Add(last);
        return false;
    }
    UV_Undo::Drop(false);
    AddPolyLine(PolyLine);
    PolyPenRadius = GeneralPen::PenRadius;
    // When the far edge has vertices at both ends and just one face, it becomes the base of the
    // next quad. It is taken in the opposite direction, d-c, giving the same flat outline d, c, c,
    // d, d as at the start.
    if (UV_WorkMode == 4 && PolyLine.NValues == 5 && PolyLine[2].Vert >= 0 && PolyLine[3].Vert >= 0 &&
        Mesh.EdgeFaces.size(EdgeKey(unsigned(PolyLine[2].Vert), unsigned(PolyLine[3].Vert))) == 1) {
        const uv_NewVert c = PolyLine[2], d = PolyLine[3];
        PolyLine[0] = d;
        PolyLine[1] = c;
        PolyLine[2] = c;
        PolyLine[3] = d;
        PolyLine[4] = d;
    } else {
        PolyLine.Clear();
    }
    return false;
}

// Depth-first search for the shortest chain of edges between two vertices. On success `path` is
// extended up to `to` and the total length returned; otherwise the result is FLT_MAX and `path` is
// unchanged. A depth of 5 allows chains of up to six edges.
float UV_map_Tool::FindConnector(unsigned from, unsigned to, DynArray<uv_NewVert, 15>& path, int depth, float length) {
    float best = FLT_MAX;
    DynArray<uv_NewVert, 15> bestPath;
    hash_context ctx;
    Mesh.VertNeibs.start_scan(from, ctx);
    std::vector<unsigned> neighbours;
    while (const unsigned* v = Mesh.VertNeibs.next(ctx)) neighbours.push_back(*v);
    for (unsigned v : neighbours) {
        // Edges that already have two faces are skipped, as the new face will lie along the chain.
        if (Mesh.EdgeFaces.size(EdgeKey(from, v)) >= 2) continue;
        const float edge = (Mesh.Verts[int(v)] - Mesh.Verts[int(from)]).Length();
        // The direct edge can be taken at once: no detour from this vertex is shorter than the
        // straight line.
        if (v == to) {
            path.Add(PointOf(Mesh, to));
            return length + edge;
        }
        if (depth <= 0) continue;
        DynArray<uv_NewVert, 15> copy;
        for (int i = 0; i < path.NValues; ++i) copy.Add(path[i]);
        copy.Add(PointOf(Mesh, v));
        const float found = FindConnector(v, to, copy, depth - 1, length + edge);
        if (found < best) {
            best = found;
            bestPath.Clear();
            for (int i = 0; i < copy.NValues; ++i) bestPath.Add(copy[i]);
        }
    }
    if (best == FLT_MAX) return FLT_MAX;
    path.Clear();
    for (int i = 0; i < bestPath.NValues; ++i) path.Add(bestPath[i]);
    return best;
}

void UV_map_Tool::AddPolyLine(DynArray<uv_NewVert, 15>& path) {
    const unsigned face = Mesh.GetNewFace(-1, -1);
    DynArray<uv_NewVert, 15> points;
    for (int i = 0; i < path.NValues; ++i)
        if (points.NValues == 0 || (path[i].Pos - points[points.NValues - 1].Pos).Length() >= 0.01f) points.Add(path[i]);
    const int n = points.NValues;
    // The count includes the closing point, so a triangle has four points and anything smaller
    // encloses no face.
    if (n <= 3) return;
    points[n - 1] = points[0];
    cVec3 c(0, 0, 0), normal(0, 0, 0);
    for (int i = 0; i < n - 1; ++i) c += points[i].Pos;
    c = c / float(n - 1);
    // The sum of the cross products around the centre gives a normal even for an uneven outline.
    // The modulo leads from the last corner back to the first.
    for (int i = 0; i < n - 1; ++i) normal += cVec3::Cross(points[i].Pos - c, points[(i + 1) % (n - 1)].Pos - c);
    // A normal along the view direction points away from the viewer, so the order is reversed.
    // Both ends are the same point, so the outline stays closed.
    const bool reversed = cVec3::Dot(normal, SurfaceModificatorState::ViewDir) > 0;
    if (reversed) std::reverse(points.GetValues(), points.GetValues() + n);
    unsigned previous = 0;
    for (int i = 0; i < n; ++i) {
        // The last pass comes back to corner 0, whose vertex was set in the first pass. A quad has
        // n = 5: passes 0 to 3 settle its corners and pass 4 adds only the closing edge back to
        // the first vertex.
        uv_NewVert& p = points[i % (n - 1)];
        if (p.Vert < 0) p.Vert = int(Mesh.GetNewVert(p.Pos, cVec3::AxisZ));
        const unsigned v = unsigned(p.Vert);
        Mesh.FaceVerts.add(face, v);
        if (i > 0) {
            Mesh.EdgeFaces.add(EdgeKey(previous, v), face);
            Mesh.VertNeibs.add_uniq(previous, v);
            Mesh.VertNeibs.add_uniq(v, previous);
        }
        previous = v;
    }
    Mesh.Cleanup(false);
    ExpandClusters();
    Mesh.CalcFacesNormals();
    Mesh.Modified = true;
}

bool UV_map_Tool::OnLMB_Up() {
    if (UvPreview != nullptr && UvPreview->Visible) {
        const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
        if (x >= UvPreview->ScreenX && y >= UvPreview->ScreenY && x <= UvPreview->ScreenX + UvPreview->Width &&
            y <= UvPreview->ScreenY + UvPreview->Height)
            return true;
    }
    if (AllowVertsDrag()) {
        Mesh.CalcFacesNormals();
        Mesh.Modified = true;
    }
    // Welding needs exactly one selected vertex; a drag of several is left where it ended.
    if (Dragging && Mesh.SelVerts.NValues == 1) WeldDraggedVertex();
    if (AllowEdgesSlide() && Dragging) {
        Mesh.Cleanup(false);
        Mesh.CalcFacesNormals();
        ExpandClusters();
    }
    return false;
}

void UV_map_Tool::WeldDraggedVertex() {
    const unsigned dragged = Mesh.SelVerts[0];
    const int under = Mesh.CurPick.Vert;
    // Within 8 units on the screen the dragged vertex takes the exact position of the one under
    // the pointer before the weld is tried. The vertex must not be compared with itself, and both
    // must still be alive.
    if (under >= 0 && unsigned(under) != dragged && Mesh.VertAlive(unsigned(under)) && Mesh.VertAlive(dragged) &&
        GetScreenDistance(Mesh.Verts[under], Mesh.Verts[int(dragged)]) < 8)
        Mesh.Verts[int(dragged)] = Mesh.Verts[under];
    if (Mesh.WeldSelectedVerts()) {
        Mesh.Cleanup(false);
        Mesh.CalcFacesNormals();
        ExpandClusters();
    }
    Mesh.Modified = true;
}
