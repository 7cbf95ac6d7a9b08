// The right button, pointer moves and double clicks of the UV and retopology tools in the 3D
// view: the right-button drag of the element under the pointer (and the face made from the
// nearest vertices), the left-button drag and the smoothing while it lasts, and the selection
// with the pen in the operate mode.
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/modificator/ScreenProjection.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/tools/PenSelection.h"
#include "ui/widgets/Widgets.h"

#include <vector>

using comms::cVec3;

namespace {

cVec3 SurfacePoint() { return cVec3(BasicTool::Pick.Point[0], BasicTool::Pick.Point[1], BasicTool::Pick.Point[2]); }

// `SelVerts` and `SelVertWeights` run in parallel: each vertex added gets a weight of 1 at the
// same position. A vertex of -1 or one already selected is ignored, so callers can pass shared
// corners repeatedly.
void SelectVertex(ClusteredMesh& m, int v) {
    if (v < 0 || m.SelVerts.find(unsigned(v)) >= 0) return;
    m.SelVerts.Add(unsigned(v));
    m.SelVertWeights.Add(1.0f);
}

// Shift adds, Ctrl removes, over the elements under the pen.
template <class T>
void Toggle(DynArray<T, 15>& selected, const DynArray<T, 15>& under, DynArray<float, 15>* weights) {
    // Ctrl wins if both keys are held. With neither key the elements are added, as with Shift.
    for (int i = 0; i < under.NValues; ++i) {
        const int at = selected.find(under[i]);
        if (_CTRL()) {
            if (at < 0) continue;
            selected.Del(at, 1);
            // The weight is removed at the same index as its vertex, or the later weights would
            // belong to the wrong vertices.
            if (weights != nullptr && at < weights->NValues) weights->Del(at, 1);
        } else if (at < 0) {
            selected.Add(under[i]);
            if (weights != nullptr) weights->Add(1.0f);
        }
    }
}

} // namespace

void UV_map_Tool::ClearAllSelections() {
    Mesh.SelVerts.Clear();
    Mesh.SelVertWeights.Clear();
    Mesh.SelEdges.Clear();
    Mesh.SelFaces.Clear();
}

// Without Shift or Ctrl each call starts from an empty selection, so the elements under the pen
// replace the old ones. The three kinds are handled independently and may be active together.
void UV_map_Tool::AddSel() {
    if (!_SHIFT() && !_CTRL()) ClearAllSelections();
    if (TweakVerts) {
        DynArray<unsigned int, 15> under;
        Mesh.CollectVertsInBrush(under);
        Toggle(Mesh.SelVerts, under, &Mesh.SelVertWeights);
    }
    if (TweakEdges && int(Mesh.CurPick.Edge.a) != -1) {
        DynArray<DWORDS2, 15> under;
        Mesh.CollectEdgesInBrush(under);
        Toggle(Mesh.SelEdges, under, nullptr);
    }
    if (TweakFaces && Mesh.CurPick.Face >= 0) {
        DynArray<unsigned int, 15> under;
        Mesh.CollectFacesInBrush(under);
        Toggle(Mesh.SelFaces, under, nullptr);
    }
    Mesh.Modified = true;
}

// Tries first to make a face from the vertices around the pointer, and otherwise starts a drag and
// picks what it will move. With nothing under the pointer it returns before the undo call.
bool UV_map_Tool::OnRMB_Down() {
    Dragging = RmbTempSelection = SlideRequested = false;
    const PickResult& pick = Mesh.CurPick;
    if (pick.Nothing()) return true;
    UV_Undo::Drop(false);
    if (AllowAddFreeVerts() && pick.Vert < 0 && !_ALT()) {
        DynArray<unsigned int, 15> near;
        // Shift asks for a triangle, otherwise four vertices are sought. The face is made only if
        // at least three were found and the pointer lies within them.
        Mesh.FindBestNearVerts(near, SurfacePoint(), _SHIFT() ? 3 : 4);
        if (near.NValues > 2) {
            Mesh.CreateFaceFromVerts(near);
            if (Mesh.CheckPtInVerts(near, SurfacePoint())) {
                Mesh.SelFaces.Clear();
                const unsigned face = Mesh.GetNewFace(-1, -1);
                // The ring is stored closed, with its first vertex repeated at the end: four
                // vertices are written as v0 v1 v2 v3 v0.
                for (int i = 0; i <= near.NValues; ++i) Mesh.FaceVerts.add(face, near[i % near.NValues]);
                // The topology lists and normals depend on the face's vertices, so they are
                // rebuilt once the ring is complete.
                Mesh.CreateTopoLists();
                Mesh.CalcFacesNormals();
                FinishTopologyEdit();
                return false;
            }
        }
    }
    Dragging = true;
    DragStart = SurfacePoint();
    // Without additive selection the picked element's vertices replace the vertex selection, which
    // is what `MoveSelected` then moves. A picked vertex comes before an edge, an edge before a
    // face.
    if (!AllowAdditiveSelection()) {
        Mesh.SelVerts.Clear();
        Mesh.SelVertWeights.Clear();
        if (pick.Vert >= 0) {
            SelectVertex(Mesh, pick.Vert);
        } else if (int(pick.Edge.a) != -1) {
            SelectVertex(Mesh, int(pick.Edge.a));
            SelectVertex(Mesh, int(pick.Edge.b));
        } else if (pick.Face >= 0) {
            DynArray<unsigned int, 15> ring;
            Mesh.ToDA(unsigned(pick.Face), ring);
            for (int i = 0; i < ring.NValues; ++i) SelectVertex(Mesh, int(ring[i]));
        }
        return true;
    }
    if (!AllowSelEdges()) {
        // An existing selection is dragged as it is. Only when there is none does the picked
        // vertex stand in, and `RmbTempSelection` makes `OnRMB_Up` clear it again.
        if (AllowSelVerts() && Mesh.SelVerts.NValues == 0 && pick.Vert >= 0) {
            SelectVertex(Mesh, pick.Vert);
            RmbTempSelection = true;
        }
        return true;
    }
    SlideRequested = true;
    // Selected edges are used as they are; otherwise the picked edge is selected for the length of
    // this drag.
    if (Mesh.SelEdges.NValues > 0) return true;
    RmbTempSelection = true;
    if (int(pick.Edge.a) != -1) Mesh.SelEdges.Add(EdgeKey(pick.Edge.a, pick.Edge.b));
    return true;
}

bool UV_map_Tool::OnRMB_Up() {
    if (AllowCapHoles() && BasicTool::Pick.Hit) {
        DynArray<unsigned int, 15> hole;
        Mesh.FindBestHole(hole, SurfacePoint());
        if (hole.NValues >= 3) {
            UV_Undo::Drop(false);
            Mesh.CreateSingleFaceFromCap(hole, 0xFFFFFFFFu);
        }
    }
    // A drag of exactly one vertex may end on another, so it is welded before a temporary
    // selection is cleared. `Dragging` isn't reset here; `OnMMove` does that once neither button
    // is down.
    if (Dragging && Mesh.SelVerts.NValues == 1) {
        WeldDraggedVertex();
        if (RmbTempSelection) {
            RmbTempSelection = false;
            ClearAllSelections();
        }
        return true;
    }
    if (RmbTempSelection) {
        RmbTempSelection = false;
        ClearAllSelections();
    }
    if (Mesh.RetopoMode && Mesh.CurPick.Nothing()) ShowToolMenu();
    return false;
}

bool UV_map_Tool::OnMMove() {
    // Pen selection ends for good when one of these conditions fails; a later move doesn't resume
    // it by itself. While it lasts, `AddSel` handles the move and the drag code below isn't
    // reached.
    if (!Widgets::lPressed || _NAVY() || !AllowAdditiveSelection() || SplitPending) {
        PenSelecting = false;
    } else if (PenSelecting) {
        AddSel();
        return true;
    }
    if (!Dragging) return false;
    if ((!Widgets::lPressed && !Widgets::rPressed) || _NAVY()) {
        Dragging = false;
        return false;
    }
    // Smoothing doesn't depend on the distance moved. The vertices under the pen are collected
    // again afterwards, ready for the next step.
    if (AllowSmooth()) {
        Mesh.SmoothSelected(KeepEdgesWhileSmoothing, true);
        Mesh.CollectVertsInsidePen(SurfacePoint(), GeneralPen::PenRadius);
        return false;
    }
    // The start point is projected to the screen, given the pointer's x and y but its own depth,
    // and projected back. The offset thus stays at the depth of the point that was grabbed.
    cVec3 p = DragStart;
    WorldToScreenSpace2(p);
    p.x = float(BasicTool::Pick.X);
    p.y = float(BasicTool::Pick.Y);
    ScreenToWorldSpace(p);
    if ((p - DragStart).Length() == 0) return false;
    // Sliding receives the whole way from the fixed start on each move. Moving is incremental, so
    // the start must advance with it, or earlier offsets would be applied again.
    if (AllowEdgesSlide()) {
        Mesh.SlideEdges(DragStart, p);
    } else {
        Mesh.MoveSelected(p - DragStart);
        DragStart = p;
    }
    return false;
}

bool UV_map_Tool::OnDBL() {
    if (UV_WorkMode == 4 && AllowAddPoly() && BasicTool::Pick.Hit) return OnLMB_Down();
    return false;
}
