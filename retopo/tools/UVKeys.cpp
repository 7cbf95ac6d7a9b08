// The keys of the UV and retopology tools: copy and paste of UV layouts, the UV view reset and
// framing, the placed mesh, the mode keys, and the editing keys of the selection, the polygon
// being built and the strokes.
#include "retopo/tools/UV_map_Tool.h"

#include "framework/platform/KeyState.h"
#include "retopo/tools/CubPrimClose.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>

namespace {

// Virtual-key numbers of the keys handled here.
constexpr int kBackspace = 8, kEnter = 13, kEscape = 27, kUp = 38, kDown = 40, kInsert = 45, kDelete = 46, kF1 = 112,
              kF2 = 113, kF3 = 114;
/// The x coordinate that parks a deleted free vertex out of every test for a live one.
constexpr float kDeletedFreeVertX = 200000.0f;

// Refreshes UV_rect before reading it, so the test uses the current place of the preview. Points
// on the border count as inside.
bool PointerInUVRect() {
    InitUV_rect();
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    return x >= UV_rect.x && x <= UV_rect.x + UV_rect.w && y >= UV_rect.y && y <= UV_rect.y + UV_rect.h;
}

} // namespace

// The common end of the edits that work through a selection. It runs after the caller's loop has
// finished, because cleaning up the mesh and the selection may change the lists being walked.
void UV_map_Tool::FinishSelectionEdit() {
    Mesh.Cleanup(false);
    ExpandClusters();
    Mesh.CleanupSel();
}

// Handles a key by work mode first, then by what the mode allows. True means the key was used
// here. UV_Undo::Drop is called before each change to the mesh or strokes, never after it.
bool UV_map_Tool::OnKey(char pressed) {
    ClusteredMesh& m = Mesh;
    // Going through unsigned char keeps key codes above 127 positive.
    const int key = int(static_cast<unsigned char>(pressed));
    const bool ctrl = _CTRL(), shift = _SHIFT();
    if (UV_WorkMode < 3) {
        if (ctrl && _KEY('C') && uvBody) {
            m.CopyUVFaces(SelectedUVFaces);
            return true;
        }
        if (ctrl && _KEY('V') && uvBody) {
            UV_Undo::Drop(false);
            m.PasteUVFaces(SelectedUVFaces);
            return true;
        }
        if (key == 'A' && PointerInUVRect()) {
            if (!shift) {
                UV_scale = 1;
                UV_Shift = comms::cVec2(0, 0);
            } else {
                // The rectangle holds a corner in x, y and the size in z, w. Its centre is moved
                // to 0.5, 0.5 and the tighter side sets the scale: corner (0.2, 0.1) with size 0.2
                // by 0.4 gives a shift of (-0.2, -0.2) and a scale of 2.5. A selection without
                // width leaves the view as it is; one without height uses the width alone.
                const comms::cVec4 r = m.GetSelUvRect();
                if (r.z > 0) {
                    UV_Shift = comms::cVec2(r.x + r.z / 2 - 0.5f, r.y + r.w / 2 - 0.5f);
                    UV_scale = r.w > 0 ? std::min(1 / r.z, 1 / r.w) : 1 / r.z;
                }
            }
            return true;
        }
    }
    // There is no return here, so Enter and Escape also go on to their ordinary cases in the
    // switch below.
    if (MrsSource != nullptr || MrsOnSelection || rtpHandler != nullptr) {
        if (key == kEnter) ApplyMRS();
        if (key == kEscape) ClearMRS();
    }
    if (!m.RetopoMode) {
        if (key == kF1 || key == kF2 || key == kF3) {
            UV_WorkMode = key - kF1;
            return true;
        }
    } else if (!ctrl && !shift) {
        if (key == kUp) return NextMode(-1);
        if (key == kDown) return NextMode(1);
    }
    switch (key) {
    case 'D':
        if (ctrl && !shift && !_ALT()) {
            m.SelFaces.Clear();
            m.SelVerts.Clear();
            m.SelVertWeights.Clear();
            m.SelEdges.Clear();
            return true;
        }
        break;
    case kEscape:
        TwoPointsPhase = 0;
        if (UV_WorkMode == 12) {
            UV_Undo::Drop(false);
            Strokes.Clear();
        }
        // While polygons can be added, Escape only empties the one being built and leaves the
        // modes alone.
        if (AllowAddPoly()) {
            PolyLine.Clear();
            return true;
        }
        ClearModes();
        if (AllowAdditiveSelection()) SplitPending = false;
        return false;
    case kBackspace:
        if (AllowAddPoly()) {
            // Removes just the last point placed. With no points left the key still counts as
            // used.
            if (PolyLine.NValues > 0) PolyLine.Del(PolyLine.NValues - 1, 1);
            return true;
        }
        if (AllowSelEdges()) {
            UV_Undo::Drop(false);
            for (int i = 0; i < m.SelEdges.NValues; ++i) m.CollapseEdge(m.SelEdges[i].a, m.SelEdges[i].b);
            FinishSelectionEdit();
            return true;
        }
        break;
    case kInsert:
        if (AllowSelEdges() && AllowAdditiveSelection()) {
            // For edges only a request is set here; the faces below are subdivided at once.
            SplitRequested = true;
        } else if (AllowSelFaces()) {
            UV_Undo::Drop(false);
            // The loop walks a copy, so it is unaffected if subdividing changes SelFaces.
            DynArray<unsigned int, 15> faces;
            m.SelFaces.CopyArrayTo(faces);
            for (int i = 0; i < faces.NValues; ++i) m.SubdivFace(faces[i]);
            m.CreateTopoLists();
            m.CalcFacesNormals();
            FinishSelectionEdit();
        }
        return true;
    case kEnter:
        if (UV_WorkMode == 12) {
            UV_Undo::Drop(false);
            // The strokes must be turned into mesh before they are cleared at the end of this
            // block.
            Strokes.ApplyToMesh(&m);
            m.CreateTopoLists();
            m.CalcFacesNormals();
            m.Cleanup(false);
            ExpandClusters();
            Strokes.Clear();
        }
        break;
    case kDelete: {
        const int v = m.CurPick.Vert;
        int lone = -1;
        for (int i = 0; v != -1 && i < m.LoneVerts.NValues && lone == -1; ++i)
            if (m.LoneVerts[i] == unsigned(v)) lone = i;
        // A free vertex under the pointer takes precedence over the selection. Its entry in Verts
        // is not removed, which would shift the ids after it; it is parked far away and its id is
        // added to FreeVerts.
        if (AllowAddFreeVerts() && lone != -1) {
            UV_Undo::Drop(false);
            m.LoneVerts.Del(lone, 1);
            m.Verts[v].x = kDeletedFreeVertX;
            m.FreeVerts.Add(unsigned(v));
            return false;
        }
        if (UV_WorkMode == 12) DelRetopoStroke();
        // Faces come first: edges are erased only when the mode does not allow face selection.
        if (AllowSelFaces()) {
            UV_Undo::Drop(false);
            for (int i = 0; i < m.SelFaces.NValues; ++i) m.EraseFace(m.SelFaces[i]);
            FinishSelectionEdit();
        } else if (AllowSelEdges()) {
            UV_Undo::Drop(false);
            for (int i = 0; i < m.SelEdges.NValues; ++i) m.EraseEdge(m.SelEdges[i].a, m.SelEdges[i].b);
            FinishSelectionEdit();
        }
        return true;
    }
    default:
        break;
    }
    if (AllowSelEdges() && AllowAdditiveSelection() && !ctrl && !_ALT() && !shift && (key == 'L' || key == 'R')) {
        UV_Undo::Drop(false);
        if (key == 'L')
            m.SelEdgeLoops();
        else
            m.SelEdgeRings();
        return true;
    }
    // Backspace reaches this point when it found nothing to do, and is still reported as used.
    return key == kDelete || key == kBackspace;
}
