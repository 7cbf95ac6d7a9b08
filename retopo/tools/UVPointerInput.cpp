// The mouse buttons and pointer moves of the UV and retopology tools in the 3D view: seeds and
// seams in the UV modes, caps, free vertices, strokes and slices, drags and slides, the pen
// selection, face building from near vertices, and the welding of a dragged vertex.
#include "retopo/tools/UV_map_Tool.h"

#include "framework/platform/KeyState.h"
#include "framework/render/CursorPos.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "ui/tools/ModificatorState.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

using comms::cVec2;
using comms::cVec3;

namespace {

/// Screen pixels within which a stroke point is hit and a dragged vertex welds onto another.
constexpr float kSnapPixels = 8.0f;

// An absent edge has 0xFFFFFFFF in its first end, which reads as -1 when taken as an int; the
// second end is not looked at.
bool HasEdge(const PickResult& p) { return int(p.Edge.a) != -1; }

// Both edges arrive as copies, so sorting them leaves the caller's vertex order alone, and (7, 3)
// equals (3, 7).
bool SameEdge(DWORDS2 a, DWORDS2 b) {
    a.sort();
    b.sort();
    return a.a == b.a && a.b == b.b;
}

// The conversion overwrites its argument, hence the by-value parameters. Depth is left out: two
// points one behind the other on the screen have a gap of 0 however far apart they are in space.
float ScreenGap(cVec3 a, cVec3 b) {
    WorldToScreenSpace2(a);
    WorldToScreenSpace2(b);
    return cVec2(a.x - b.x, a.y - b.y).Length();
}

// The borders count as inside, and a rectangle without a positive width and height holds no point.
bool PointerIn(const UVRect& r) {
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    return r.w > 0 && r.h > 0 && x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

// Finds the edge in either vertex order; -1 when the list does not have it.
int EdgeIndex(const DynArray<DWORDS2, 15>& list, DWORDS2 e) {
    for (int i = 0; i < list.NValues; ++i)
        if (SameEdge(list[i], e)) return i;
    return -1;
}

} // namespace

// Needs at least one selected vertex, since SelVerts[0] is read unchecked; both callers test for
// exactly one. The dragged vertex is first put exactly on the vertex under the pointer, then
// WeldSelectedVerts decides whether anything is joined.
void UV_map_Tool::WeldDraggedVert() {
    ClusteredMesh& m = Mesh;
    const unsigned dragged = m.SelVerts[0];
    const int under = m.CurPick.Vert;
    // The order of the tests matters: both indices must name living vertices before Verts is read.
    // The limit is inclusive: a gap of 5 by 6 pixels (about 7.8) snaps, one of 6 by 6 (about 8.5)
    // does not.
    if (under != -1 && unsigned(under) != dragged && m.VertAlive(dragged) && m.VertAlive(unsigned(under)) &&
        ScreenGap(m.Verts[int(dragged)], m.Verts[under]) <= kSnapPixels)
        m.Verts[int(dragged)] = m.Verts[under];
    // Tried even when nothing snapped above; the mesh is tidied and the clusters expanded again
    // only when a weld is reported.
    if (m.WeldSelectedVerts()) {
        m.Cleanup(false);
        m.CalcFacesNormals();
        ExpandClusters();
    }
}

// The placed mesh's handler gets the press first. After the UV modes the blocks are not exclusive:
// a press falls through them in order until one returns true, so moving a block changes which tool
// wins.
bool UV_map_Tool::OnLMB_Down() {
    if (ProcessMRSLMB()) return true;
    ClusteredMesh& m = Mesh;
    Dragging = false;
    const bool picked = PMS.LastPick.Hit;
    const cVec3 at = PMS.LastPick.Pos;
    if (UV_WorkMode < 3) {
        bool clicked = false;
        if (m.CurPick.Face != -1) {
            UV_Undo::Drop(false);
            PickResult pick = m.CurPick;
            ClickOnFace(pick);
            PickResult mirror = GetSymmetricalPick(m.CurPick);
            // ClickOnFace toggles a seed, so a face that is its own mirror must be clicked once
            // only; a second click would remove the seed just added.
            if (mirror.Face != -1 && mirror.Face != pick.Face) ClickOnFace(mirror);
            clicked = true;
        }
        if (m.SelEdges.NValues > 0) {
            UV_Undo::Drop(false);
            // Ctrl turns the click from marking seams to removing them; the value is kept so that
            // the mirrored edges get the same treatment.
            const bool mark = !_CTRL();
            ClickOnEdge(mark);
            const PickResult mirror = GetSymmetricalPick(m.CurPick);
            if (HasEdge(mirror) && !SameEdge(mirror.Edge, m.CurPick.Edge)) {
                // ClickOnEdge works on SelEdges, so the mirrored edge's list has to go into that
                // same array before the second call.
                m.GetEdgeList(mirror.Edge, m.SelEdges, UV_WorkMode == 1 ? EdgesWidth : 300, _CTRL());
                ClickOnEdge(mark);
            }
            clicked = true;
        }
        if (clicked) {
            m.Modified = true;
            ExpandClusters();
            m.KillClustersPreview();
            return true;
        }
    }
    Dragging = false;
    if (AllowCapHoles() && picked) {
        DynArray<unsigned int, 15> hole;
        m.FindBestHole(hole, at);
        // Fewer than three vertices cannot bound a face, so such a hole is left alone and no undo
        // step is made.
        if (hole.NValues >= 3) {
            UV_Undo::Drop(false);
            // With Shift the hole is closed by one face over its own vertices; otherwise a new
            // vertex is made at the picked point, with the last surface normal, and handed on to
            // build the cap.
            if (_SHIFT())
                m.CreateSingleFaceFromCap(hole, 0xFFFFFFFFu);
            else
                m.CreateFaceFromCap(hole, m.GetNewVert(at, SurfaceModificatorState::LastNormal));
        }
    }
    if (AllowAddFreeVerts() && picked) {
        UV_Undo::Drop(false);
        m.LoneVerts.Add(m.GetNewVert(at, SurfaceModificatorState::LastNormal));
        m.UpdatePosVisibility();
    }
    if (m.SelEdges.NValues == 0) ClearModes();
    if (AllowAdditiveSelection()) {
        if (ExtrudeRequested && picked) {
            UV_Undo::Drop(false);
            m.MakeEdgeExtrude(at, true);
            ExpandClusters();
            return true;
        }
        // The undo step is made once, at the press. PenSelecting then lets OnMMove repeat AddSel
        // on each move, so the whole sweep belongs to that one step.
        if (!SplitPending && GeneralPen::SelectionMode == 0) {
            UV_Undo::Drop(true);
            AddSel();
            PenSelecting = true;
            return true;
        }
    }
    if (UV_WorkMode == 12 && !_NAVY()) {
        if (picked) {
            UV_Undo::Drop(false);
            if (Strokes.HoverKnot == -1) {
                // With no knot hovered, the press makes current a stroke that has a point within
                // reach. The break leaves only the inner loop, so the last match wins: if strokes
                // 0 and 2 both pass here, CurStroke ends as 2.
                for (int s = 0; s < Strokes.Strokes.NValues; ++s) {
                    const OneDrawnStroke& stroke = *Strokes.Strokes[s];
                    for (int k = 0; k < stroke.Points.NValues; ++k)
                        if (ScreenGap(stroke.Points[k].Pos, at) <= kSnapPixels) {
                            Strokes.CurStroke = s;
                            break;
                        }
                }
            } else if (Strokes.HoverStroke != -1 && !_CTRL()) {
                Strokes.Dragging = true;
                Strokes.DragStroke = Strokes.CurStroke = Strokes.HoverStroke;
                Strokes.DragKnot = Strokes.HoverKnot;
            }
            // The short circuit sets the priority: break a stroke, else end one, and only when
            // both decline continue a stroke and add the point.
            if (_CTRL() && !Strokes.TryToBreakStroke() && !Strokes.TryToEndStroke(at)) {
                Strokes.TryToContinueStroke(at);
                Strokes.AddPoint(at, unsigned(m.CurPick.Vert));
            }
        } else {
            // A press off the surface starts a slice. Only its first end is stored here; the undo
            // step and the slice itself are made on release in OnLMB_Up.
            Strokes.Dragging = true;
            Strokes.DragStroke = Strokes.DragKnot = Strokes.CurStroke = -1;
            GetCursorPos2S(SliceStart);
            SlicePending = true;
        }
    }
    if (UV_WorkMode == 5) {
        UV_Undo::Drop(false);
        for (int i = 0; i < m.SelFaces.NValues; ++i) m.EraseFace(m.SelFaces[i]);
        m.Cleanup(false);
        ExpandClusters();
    }
    if (AllowVertsDrag() || AllowEdgesSlide()) {
        // A press off the surface starts no drag but still ends the handling here, so in these
        // modes the polygon, split and erase blocks below are not reached.
        if (picked) {
            UV_Undo::Drop(false);
            Dragging = true;
            DragStart = at;
        }
        return true;
    }
    if (AllowAddPoly() && picked && PolygonPress()) return true;
    // Without a selected edge SplitPending stays set, and the split waits for a later press that
    // has one.
    if (SplitPending && m.SelEdges.NValues > 0) {
        UV_Undo::Drop(false);
        m.SplitSelEdges(SplitEdgeV1, SplitEdgeV2, SplitParam);
        m.CalcFacesNormals();
        m.Cleanup(false);
        ExpandClusters();
        m.CleanupSel();
        SplitPending = false;
    }
    if (AllowEraseEdges() || AllowCollapseEdges()) {
        UV_Undo::Drop(false);
        // When both modes are allowed, erasing wins over collapsing. The choice is read once, so
        // all the edges of one press are treated alike.
        const bool erase = AllowEraseEdges();
        for (int i = 0; i < m.SelEdges.NValues; ++i) {
            if (erase)
                m.EraseEdge(m.SelEdges[i].a, m.SelEdges[i].b);
            else
                m.CollapseEdge(m.SelEdges[i].a, m.SelEdges[i].b);
        }
        m.Cleanup(false);
        ExpandClusters();
        m.CleanupSel();
    }
    return false;
}

// Completes what OnLMB_Down began. Dragging is left set here; the next OnMMove with both buttons
// up, or the next press, clears it.
bool UV_map_Tool::OnLMB_Up() {
    ClusteredMesh& m = Mesh;
    if (UvPreview != nullptr && PointerIn(GetUvPrvRect())) return true;
    if (UV_WorkMode == 12) {
        if (SlicePending) {
            UV_Undo::Drop(false);
            cVec2 end;
            GetCursorPos2S(end);
            if (PenSelectionState::ShiftConstraintMode > 0) CorrectSlice(end);
            Strokes.AddSlice(SliceStart.x, SliceStart.y, end.x, end.y);
            SlicePending = false;
            Strokes.Dragging = false;
        } else {
            // With Ctrl held the stroke stays open after the release: OnMMove goes on placing its
            // last point under the pointer, and ends the stroke on the first move over the surface
            // without Ctrl or the left button.
            if (!_CTRL()) Strokes.EndStroke();
            Strokes.OnUp();
        }
    }
    if (AllowVertsDrag()) {
        m.CalcFacesNormals();
        m.Modified = true;
    }
    if (Dragging && m.SelVerts.NValues == 1) {
        WeldDraggedVert();
        m.Modified = true;
    }
    if (AllowEdgesSlide() && Dragging) {
        m.Cleanup(false);
        m.CalcFacesNormals();
        ExpandClusters();
    }
    return false;
}

// A press off the surface changes nothing and makes no undo step; in the retopology room OnRMB_Up
// then opens the tool menu if the release is off the surface too.
bool UV_map_Tool::OnRMB_Down() {
    ClusteredMesh& m = Mesh;
    Dragging = RmbTempSelection = SlideRequested = false;
    if (!PMS.LastPick.Hit) return true;
    const cVec3 at = PMS.LastPick.Pos;
    UV_Undo::Drop(false);
    if (AllowAddFreeVerts() && m.CurPick.Vert == -1 && !_ALT()) {
        DynArray<unsigned int, 15> near;
        m.FindBestNearVerts(near, at, _SHIFT() ? 3 : 4);
        m.CreateFaceFromVerts(near);
        // The face is built only from three or more vertices that surround the picked point;
        // otherwise the press goes on as an ordinary drag.
        if (near.NValues > 2 && m.CheckPtInVerts(near, at)) {
            m.SelFaces.Clear();
            m.FromDA(m.GetNewFace(-1, -1), near);
            m.CreateTopoLists();
            m.CalcFacesNormals();
            m.Cleanup(false);
            ExpandClusters();
            m.Modified = true;
            return false;
        }
    }
    Dragging = true;
    DragStart = at;
    // Outside the additive modes the press selects what it will drag: the picked vertex, else both
    // ends of the edge, else the corners of the face. RmbTempSelection is not set, so this
    // selection outlives the release.
    if (!AllowAdditiveSelection()) {
        m.SelVerts.Clear();
        m.SelVertWeights.Clear();
        // Adds to both arrays together so that weight i belongs to vertex i, and skips a vertex
        // already selected.
        const auto select = [&](unsigned v) {
            if (m.SelVerts.find(v) != -1) return;
            m.SelVerts.Add(v);
            m.SelVertWeights.Add(1.0f);
        };
        const PickResult& p = m.CurPick;
        if (p.Vert != -1) {
            select(unsigned(p.Vert));
        } else if (HasEdge(p)) {
            select(p.Edge.a);
            select(p.Edge.b);
        } else if (p.Face != -1) {
            DynArray<unsigned int, 15> ring;
            m.ToDA(unsigned(p.Face), ring);
            for (int i = 0; i < ring.NValues; ++i) select(ring[i]);
        }
        return true;
    }
    if (!AllowSelEdges()) {
        // An existing selection is dragged as it is. Only when there is none is the vertex under
        // the pointer borrowed, and the flag makes OnRMB_Up drop it again.
        if (AllowSelVerts() && m.SelVerts.NValues == 0 && m.CurPick.Vert != -1) {
            m.SelVerts.Add(unsigned(m.CurPick.Vert));
            m.SelVertWeights.Add(1.0f);
            RmbTempSelection = true;
        }
    } else {
        SlideRequested = true;
        if (m.SelEdges.NValues == 0) {
            RmbTempSelection = true;
            if (HasEdge(m.CurPick)) m.SelEdges.Add(EdgeKey(m.CurPick.Edge.a, m.CurPick.Edge.b));
        }
    }
    return true;
}

bool UV_map_Tool::OnRMB_Up() {
    ClusteredMesh& m = Mesh;
    const auto dropTempSelection = [&] {
        if (!RmbTempSelection) return;
        RmbTempSelection = false;
        m.SelVerts.Clear();
        m.SelVertWeights.Clear();
        m.SelEdges.Clear();
        m.SelFaces.Clear();
    };
    if (AllowCapHoles() && PMS.LastPick.Hit) {
        DynArray<unsigned int, 15> hole;
        m.FindBestHole(hole, PMS.LastPick.Pos);
        if (hole.NValues >= 3) {
            UV_Undo::Drop(false);
            m.CreateSingleFaceFromCap(hole, 0xFFFFFFFFu);
        }
    }
    if (Dragging && m.SelVerts.NValues == 1) {
        // The weld reads SelVerts[0], so it must come before the temporary selection is dropped.
        WeldDraggedVert();
        dropTempSelection();
        return true;
    }
    dropTempSelection();
    if (m.RetopoMode && !PMS.LastPick.Hit) ShowToolMenu();
    return false;
}

bool UV_map_Tool::OnMMove() {
    ClusteredMesh& m = Mesh;
    const bool left = Widgets::lPressed, navigating = _NAVY();
    // A sweep ends as soon as the button is up, the view is navigated, the mode no longer selects
    // or a split is waiting. While it lasts, no drag or stroke below is handled.
    if (!left || navigating || !AllowAdditiveSelection() || SplitPending) {
        PenSelecting = false;
    } else if (PenSelecting) {
        AddSel();
        return true;
    }
    const bool picked = PMS.LastPick.Hit;
    const cVec3 at = PMS.LastPick.Pos;
    if (Dragging) {
        if ((!left && !Widgets::rPressed) || navigating) {
            Dragging = false;
        } else if (AllowSmooth()) {
            m.SmoothSelected(KeepEdgesWhileSmoothing, true);
            m.CollectVertsInsidePen(at, GeneralPen::PenRadius);
        } else {
            // The start point is projected, its screen x and y are replaced by the pointer's and
            // its depth is kept, so the drag runs at the depth where it began, even when the
            // pointer leaves the surface.
            cVec3 p = DragStart;
            WorldToScreenSpace2(p);
            p.x = float(Widgets::MouseX);
            p.y = float(Widgets::MouseY);
            ScreenToWorldSpace(p);
            if (!(p == DragStart)) {
                if (AllowEdgesSlide()) {
                    m.SlideEdges(DragStart, p);
                } else {
                    // Moves are increments, so the start must advance: from x = 2 to 5 and then 6
                    // the steps are 3 and 1. Left at 2, the steps would be 3 and 4 and overshoot.
                    // SlideEdges instead gets the unchanged start and the current point each time.
                    m.MoveSelected(p - DragStart);
                    DragStart = p;
                }
            }
        }
    }
    if (UV_WorkMode == 12 && picked && !navigating) {
        if (!_CTRL()) {
            if (left) {
                Strokes.OnDrag();
                Strokes.AddPoint(at, unsigned(m.CurPick.Vert));
            }
        } else {
            Strokes.SetLastPoint(at, unsigned(m.CurPick.Vert));
        }
        if (!_CTRL() && !left) Strokes.EndStroke();
    }
    return false;
}

bool UV_map_Tool::OnDBL() {
    // In this mode the second click of a quick pair counts as another press, so fast clicking
    // while building a polygon loses no click.
    if (UV_WorkMode == 4 && AllowAddPoly() && PMS.LastPick.Hit) return OnLMB_Down();
    if (UV_WorkMode < 3) {
        // The rectangle has to be set up before PointerIn tests against it.
        InitUV_rect();
        if (PointerIn(UV_rect)) {
            const cVec2 uv = Scr2UV(cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
            Mesh.OnLMB_DBL(uv.x, uv.y);
        }
    }
    return false;
}

// Shift adds what is under the brush, Ctrl removes it and wins when both are held. With neither,
// each call starts from empty lists, and since OnMMove calls this during a sweep, only what the
// latest call finds remains.
void UV_map_Tool::AddSel() {
    ClusteredMesh& m = Mesh;
    const bool ctrl = _CTRL();
    if (!_SHIFT() && !ctrl) {
        m.SelVerts.Clear();
        m.SelVertWeights.Clear();
        m.SelEdges.Clear();
        m.SelFaces.Clear();
    }
    if (TweakVerts) {
        DynArray<unsigned int, 15> under;
        m.CollectVertsInBrush(under);
        for (int i = 0; i < under.NValues; ++i) {
            const int at = m.SelVerts.find(under[i]);
            if (ctrl && at != -1) {
                m.SelVerts.Del(at, 1);
                // The weight goes with its vertex to keep the two arrays in step; the check covers
                // a weight list shorter than the vertex list.
                if (at < m.SelVertWeights.NValues) m.SelVertWeights.Del(at, 1);
            } else if (!ctrl && at == -1) {
                m.SelVerts.Add(under[i]);
                m.SelVertWeights.Add(1.0f);
            }
        }
    }
    // The brush gathers edges only while the pick itself is on an edge; the face block below has
    // the same condition for faces.
    if (TweakEdges && HasEdge(m.CurPick)) {
        DynArray<DWORDS2, 15> under;
        m.CollectEdgesInBrush(under);
        for (int i = 0; i < under.NValues; ++i) {
            const int at = EdgeIndex(m.SelEdges, under[i]);
            if (ctrl && at != -1)
                m.SelEdges.Del(at, 1);
            else if (!ctrl && at == -1)
                m.SelEdges.Add(under[i]);
        }
    }
    if (TweakFaces && m.CurPick.Face != -1) {
        DynArray<unsigned int, 15> under;
        m.CollectFacesInBrush(under);
        for (int i = 0; i < under.NValues; ++i) {
            const int at = m.SelFaces.find(under[i]);
            if (ctrl && at != -1)
                m.SelFaces.Del(at, 1);
            else if (!ctrl && at == -1)
                m.SelFaces.Add(under[i]);
        }
    }
}

void UV_map_Tool::ClickOnEdge(bool mark) {
    ClusteredMesh& m = Mesh;
    for (int i = 0; i < m.SelEdges.NValues; ++i) {
        // Seams are stored under EdgeKey, the same key CreateUVMesh looks them up by. Removal
        // repeats until del finds nothing more, so an edge entered more than once is fully
        // cleared.
        const DWORDS2 e = EdgeKey(m.SelEdges[i].a, m.SelEdges[i].b);
        if (mark)
            m.SeamEdges.add(e, 1u);
        else
            while (m.SeamEdges.del(e, 0)) {
            }
    }
}

// Toggles a seed: a face that already seeds a cluster loses it, another face gets a new cluster.
// FixedClusters must equal the number of clusters on return, so both paths adjust it.
void UV_map_Tool::ClickOnFace(PickResult& pick) {
    ClusteredMesh& m = Mesh;
    m.KillClustersPreview();
    if (m.FixedClusters < 0) m.FixedClusters = 0;
    // Entries past the fixed ones are dropped before the search: with 5 clusters and FixedClusters
    // at 3, two are deleted from index 3. The clamp above keeps that index from being negative.
    if (m.Clusters.NValues > m.FixedClusters) m.Clusters.Del(m.FixedClusters, m.Clusters.NValues - m.FixedClusters);
    m.FixedClusters = m.Clusters.NValues;
    int found = -1, largest = 0;
    for (int i = 0; i < m.Clusters.NValues; ++i) {
        if (m.Clusters[i].SeedFace == pick.Face) found = i;
        if (m.Clusters[i].IslandId > largest) largest = m.Clusters[i].IslandId;
    }
    if (found != -1) {
        // The preview is freed first, because its pointer goes with the entry.
        delete m.Clusters[found].preview;
        m.Clusters.Del(found, 1);
        --m.FixedClusters;
        return;
    }
    // The new id is one above the largest in use, so it cannot clash after deletions: ids 1 and 4
    // give 5, and an empty list starts at 1.
    m.Clusters.Add(ClusterInfo{pick.Face, m.Clusters.NValues == 0 ? 1 : largest + 1, nullptr});
    ++m.FixedClusters;
}

// Without symmetry the answer has no vertex, edge or face, which callers take as nothing to
// mirror.
PickResult UV_map_Tool::GetSymmetricalPick(PickResult pick) {
    PickResult answer = pick;
    answer.Vert = answer.Face = -1;
    answer.Edge.a = answer.Edge.b = 0xFFFFFFFFu;
    const int mask = GeneralPen::SymmetryMask;
    if (mask == 0) return answer;
    // Each axis runs to 1 only if its mask bit is set, and a later pass overwrites the answer.
    // Mask 5 (x and z) gives params 4, 1 and 5, so the result is that of 5, the mirror across all
    // active axes.
    for (int x = 0; x <= (mask & 1); ++x)
        for (int y = 0; y <= ((mask >> 1) & 1); ++y)
            for (int z = 0; z <= ((mask >> 2) & 1); ++z) {
                if (x == 0 && y == 0 && z == 0) continue;
                if (HasEdge(pick)) {
                    // The opposite edge comes from the mesh and not from the pointer, so it is the
                    // same in every pass.
                    answer.Edge = Mesh.GetOppPEdge(pick.Edge);
                    continue;
                }
                const int param = x + 2 * y + 4 * z;
                GeneralPen::PushSymmParam(param);
                // Picks again at the same pointer position under the pushed symmetry, looking only
                // for the kinds the original pick had. The push and the pop must enclose this call
                // with the same param.
                answer = Mesh.Pick(Widgets::MouseX, Widgets::MouseY, pick.Vert != -1, false, pick.Face != -1, false,
                                   0xFFFFFFFFu);
                GeneralPen::PopSymmParam(param);
            }
    return answer;
}
