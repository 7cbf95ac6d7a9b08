// The keys of the UV and retopology tools: copy and paste of UV layouts and the framing of the
// UV view in the UV modes, the mode keys of each room, and the editing keys that build, split,
// collapse and erase, each edit one undo step.
#include "framework/platform/KeyState.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char kBackspace = 8, kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kInsert = 45, kDelete = 46;
constexpr char kF1 = 112, kF2 = 113, kF3 = 114;

// A rectangle of zero width contains no pointer; the borders count as inside on all four sides.
bool PointerInUVRect() {
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    return UV_rect.w > 0 && x >= UV_rect.x && y >= UV_rect.y && x <= UV_rect.x + UV_rect.w && y <= UV_rect.y + UV_rect.h;
}

} // namespace

// Returns true when the key is used up here. Copy and paste need `uvBody`; anything not taken goes
// on to the other keys in OnKey.
bool UV_map_Tool::OnUVViewKey(char key) {
    if (key == 'C' && _CTRL() && uvBody) {
        Mesh.CopyUVFaces(SelectedUVFaces);
        return true;
    }
    if (key == 'V' && _CTRL() && uvBody) {
        UV_Undo::Drop(false);
        Mesh.PasteUVFaces(SelectedUVFaces);
        Mesh.Modified = true;
        return true;
    }
    if (key != 'A' || !PointerInUVRect()) return false;
    // Without Shift the view goes back to its neutral state; with Shift it frames the selection.
    if (!_SHIFT()) {
        UV_scale = 1;
        UV_Shift = comms::cVec2(0, 0);
        return true;
    }
    // `r` holds x, y, width and height. For (0.25, 0.5, 0.5, 0.25) the centre is (0.5, 0.625), so
    // the shift is (0, 0.125) and the scale min(2, 4) = 2, which fits the larger side.
    const comms::cVec4 r = Mesh.GetSelUvRect();
    // A selection without width leaves the view as it is, and one without height is scaled by its
    // width alone, which avoids a division by zero.
    if (r.z > 0) {
        UV_Shift = comms::cVec2(r.x + r.z / 2 - 0.5f, r.y + r.w / 2 - 0.5f);
        UV_scale = r.w > 0 ? std::min(1 / r.z, 1 / r.w) : 1 / r.z;
    }
    return true;
}

bool UV_map_Tool::OnKey(char key) {
    if (UV_WorkMode < 3 && OnUVViewKey(key)) return true;
    if (!Mesh.RetopoMode) {
        if (key == kF1 || key == kF2 || key == kF3) {
            // The mode is the distance from F1: 112 gives 0, 113 gives 1 and 114 gives 2.
            UV_WorkMode = key - kF1;
            return true;
        }
    } else if (!_CTRL() && !_SHIFT()) {
        if (key == kUp) return NextMode(-1);
        if (key == kDown) return NextMode(1);
    }
    const bool edges = AllowSelEdges(), faces = AllowSelFaces(), poly = AllowAddPoly();
    const bool additive = AllowAdditiveSelection();
    switch (key) {
    case 'D':
        if (!_CTRL() || _SHIFT() || _ALT()) break;
        ClearAllSelections();
        Mesh.Modified = true;
        return true;
    case kEscape:
        TwoPointsPhase = 0;
        if (UV_WorkMode == 12) {
            UV_Undo::Drop(false);
            Strokes.Clear();
        }
        // While a polygon can be drawn, Escape only throws away its points and is used up;
        // otherwise the modes are cleared and the key is reported as not handled.
        if (poly) {
            PolyLine.Clear();
            return true;
        }
        ClearModes();
        if (additive) SplitPending = false;
        return false;
    case kBackspace:
        if (poly) {
            // Lowering the count drops the last point; the test keeps it from going below zero.
            if (PolyLine.NValues > 0) --PolyLine.NValues;
            return true;
        }
        if (edges) {
            UV_Undo::Drop(false);
            // The loop runs over a copy, so it does not depend on the selection while the mesh
            // changes. Both ends are tested each time because collapsing 1-2 may remove a vertex
            // that the later edge 2-3 still names.
            const std::vector<DWORDS2> list(Mesh.SelEdges.GetValues(), Mesh.SelEdges.GetValues() + Mesh.SelEdges.NValues);
            for (const DWORDS2& e : list)
                if (Mesh.VertAlive(e.a) && Mesh.VertAlive(e.b)) Mesh.CollapseEdge(e.a, e.b);
            FinishTopologyEdit();
        }
        return true;
    case kInsert:
        if (edges && additive) {
            // No edit and no undo step here: this only raises a flag. OnLMB_Down splits the
            // selected edges when SplitPending is set.
            SplitRequested = true;
        } else if (faces) {
            UV_Undo::Drop(false);
            const std::vector<unsigned> list(Mesh.SelFaces.GetValues(), Mesh.SelFaces.GetValues() + Mesh.SelFaces.NValues);
            for (unsigned f : list) Mesh.SubdivFace(f);
            Mesh.CreateTopoLists();
            Mesh.CalcFacesNormals();
            FinishTopologyEdit();
        }
        return true;
    case kEnter:
        if (UV_WorkMode == 12) {
            UV_Undo::Drop(false);
            Strokes.ApplyToMesh(&Mesh);
            Mesh.CreateTopoLists();
            Mesh.CalcFacesNormals();
            Mesh.Cleanup(false);
            ExpandClusters();
            // The strokes are cleared only after ApplyToMesh has read them, so a second Enter does
            // not apply them again.
            Strokes.Clear();
            Mesh.Modified = true;
        }
        break;
    case kDelete: {
        const int v = Mesh.CurPick.Vert;
        const int lone = v >= 0 ? Mesh.LoneVerts.find(unsigned(v)) : -1;
        if (AllowAddFreeVerts() && lone >= 0) {
            UV_Undo::Drop(false);
            // The vertex keeps its slot in Verts, so the indices of the other vertices hold; its
            // own index goes to FreeVerts.
            Mesh.LoneVerts.Del(lone, 1);
            Mesh.Verts[v].x = 200000;
            Mesh.FreeVerts.Add(unsigned(v));
            Mesh.Modified = true;
            return false;
        }
        // There is no return here, so the selected faces or edges below are still erased by the
        // same key press.
        if (UV_WorkMode == 12) Strokes.DelCurStroke();
        if (faces) {
            UV_Undo::Drop(false);
            const std::vector<unsigned> list(Mesh.SelFaces.GetValues(), Mesh.SelFaces.GetValues() + Mesh.SelFaces.NValues);
            for (unsigned f : list) Mesh.EraseFace(f);
            FinishTopologyEdit();
        } else if (edges) {
            UV_Undo::Drop(false);
            const std::vector<DWORDS2> list(Mesh.SelEdges.GetValues(), Mesh.SelEdges.GetValues() + Mesh.SelEdges.NValues);
            for (const DWORDS2& e : list) Mesh.EraseEdge(e.a, e.b);
            FinishTopologyEdit();
        }
        return true;
    }
    default:
        break;
    }
    if (edges && additive && !_CTRL() && !_ALT() && !_SHIFT() && (key == 'L' || key == 'R')) {
        UV_Undo::Drop(false);
        if (key == 'L') Mesh.SelEdgeLoops();
        else Mesh.SelEdgeRings();
        Mesh.Modified = true;
        return true;
    }
    return key == kDelete || key == kBackspace;
}
