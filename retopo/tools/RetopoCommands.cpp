// The retopology tool's face, edge and whole-mesh commands, the selection of faces by vertex
// count, hiding rings of faces, snapping onto the model, picking and rectangle selection.
#include "retopo/tools/RetopoTool.h"

#include "MC/tool/VoxelSculptTool.h"
#include "framework/core/cMath.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/ScreenProjection.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/tools/RetopoTempMesh.h"
#include "retopo/tools/UVUndo.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cfloat>
#include <vector>

using comms::cVec3;

namespace {

// Faces on the edges of every face with the `from` visibility that have the other visibility,
// collected over the state before any changes.
std::vector<unsigned int> FacesAcrossBorder(ClusteredMesh& m, bool fromHidden) {
    std::vector<unsigned int> found;
    // Marks the faces already in the result. A face of the other visibility can touch several
    // `from` faces and would otherwise be listed once for each of them.
    std::vector<char> listed(size_t(m.Faces.NValues), 0);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        // With fromHidden true this skips visible faces and walks out from the hidden ones; with
        // false it is the reverse. Nothing is written to the mesh here. In a strip 0 1 2 3 4 with
        // 2 hidden, the result is 1 and 3. If faces were hidden during the walk, 3 would count as
        // hidden by the time f reaches it and would pull in 4 as well.
        if ((m.Faces[f].Visible == 0) != fromHidden) continue;
        meshrings::ForEachEdge(m.FaceVerts, unsigned(f), [&](unsigned int a, unsigned int b) {
            hash_context ctx;
            m.EdgeFaces.start_scan(EdgeKey(a, b), ctx);
            while (unsigned int* g = m.EdgeFaces.next(ctx)) {
                const unsigned int other = *g;
                // The upper bound is tested first because `listed` is indexed with the same
                // number.
                if (other >= unsigned(m.Faces.NValues) || listed[other]) continue;
                if ((m.Faces[int(other)].Visible == 0) == fromHidden) continue;
                listed[other] = 1;
                found.push_back(other);
            }
        });
    }
    return found;
}

// A return of 1 counts as consent, and any other result as a refusal. The object is handed to the
// dialog, so a caller should read its fields after this returns.
bool AskOkCancel(const char* textId, BaseClass* object) {
    return ShowModalMessageBox(TextManager::GetText(textId), " ", OkCancel, 0, object, nullptr, nullptr) == 1;
}

} // namespace

void RetopoTool::sfTransform() {
    UV_Undo::Drop(false);
    CreateMRS("");
}

void RetopoTool::sfDelete() {
    UV_Undo::Drop(false);
    for (int k = 0; k < Mesh.SelFaces.NValues; ++k) Mesh.EraseFace(Mesh.SelFaces[k]);
    FinishTopologyEdit();
}

void RetopoTool::sfClone() {
    comms::cMeshConatainer container;
    Mesh.SelToMesh(&container, 0, nullptr);
    const std::string path = WriteTempMesh(container, "temp_clone");
    // An empty path means there is no file to place, so the command ends with the mesh as it was.
    // Otherwise the file exists just across the CreateMRS call, which must have finished reading
    // it when it returns.
    if (path.empty()) return;
    CreateMRS(path.c_str());
    RemoveTempMesh(path);
}

void RetopoTool::sfSubdiv() {
    UV_Undo::Drop(false);
    // Works from a copy of the selection, so the loop's count and indices do not depend on what
    // SubdivFace does to SelFaces. The topology lists and normals are rebuilt once after the whole
    // batch, before the common finish.
    DynArray<unsigned int, 15> faces;
    for (int k = 0; k < Mesh.SelFaces.NValues; ++k) faces.Add(Mesh.SelFaces[k]);
    for (int k = 0; k < faces.NValues; ++k) Mesh.SubdivFace(faces[k]);
    Mesh.CreateTopoLists();
    Mesh.CalcFacesNormals();
    FinishTopologyEdit();
}

void RetopoTool::sfHide() {
    UV_Undo::Drop(false);
    for (int k = 0; k < Mesh.SelFaces.NValues; ++k) {
        const unsigned int f = Mesh.SelFaces[k];
        if (f < unsigned(Mesh.Faces.NValues)) Mesh.Faces[int(f)].Visible = 0;
    }
    // The selection is emptied so that later face commands do not act on faces the user can no
    // longer see. Visibility is no change of topology, so FinishTopologyEdit is not needed.
    Mesh.SelFaces.Clear();
    Mesh.Modified = true;
}

void RetopoTool::sfUnhide() {
    UV_Undo::Drop(false);
    for (int f = 0; f < Mesh.Faces.NValues; ++f) Mesh.Faces[f].Visible = 1;
    Mesh.Modified = true;
}

void RetopoTool::sfInvHidden() {
    UV_Undo::Drop(false);
    for (int f = 0; f < Mesh.Faces.NValues; ++f) Mesh.Faces[f].Visible = Mesh.Faces[f].Visible ? 0 : 1;
    Mesh.Modified = true;
}

void RetopoTool::sfDeleteHidden() {
    UV_Undo::Drop(false);
    // Erases while walking up the indices, which relies on EraseFace leaving the later faces in
    // their places. The clean-up therefore waits until the loop is done.
    for (int f = 0; f < Mesh.Faces.NValues; ++f)
        if (!Mesh.Faces[f].Visible) Mesh.EraseFace(unsigned(f));
    FinishTopologyEdit();
}

void RetopoTool::sfExpandHidden() {
    // The helper returns its finished list before the first face is written, so one call grows the
    // hidden area by one ring of edge neighbours.
    for (unsigned int f : FacesAcrossBorder(Mesh, true)) Mesh.Faces[int(f)].Visible = 0;
    Mesh.Modified = true;
}

void RetopoTool::sfContractHidden() {
    for (unsigned int f : FacesAcrossBorder(Mesh, false)) Mesh.Faces[int(f)].Visible = 1;
    Mesh.Modified = true;
}

void RetopoTool::OnUnhideAll() {
    // The On... handlers do nothing while the tool is inactive. The panel's command lists call the
    // sf... methods directly and do not pass this test.
    if (Active) sfUnhide();
}
void RetopoTool::OnInvertHidden() {
    if (Active) sfInvHidden();
}
void RetopoTool::OnExpandHidden() {
    if (Active) sfExpandHidden();
}
void RetopoTool::OnContractHidden() {
    if (Active) sfContractHidden();
}
void RetopoTool::OnDeleteHidden() {
    if (Active) sfDeleteHidden();
}

void RetopoTool::seSpin() {
    UV_Undo::Drop(false);
    Mesh.SpinSelEdges(false);
    ExpandClusters();
}

void RetopoTool::seSpinBack() {
    UV_Undo::Drop(false);
    Mesh.SpinSelEdges(true);
    ExpandClusters();
}

void RetopoTool::seCollapse() {
    UV_Undo::Drop(false);
    for (int k = 0; k < Mesh.SelEdges.NValues; ++k) Mesh.CollapseEdge(Mesh.SelEdges[k].a, Mesh.SelEdges[k].b);
    FinishTopologyEdit();
}

void RetopoTool::seDelete() {
    UV_Undo::Drop(false);
    for (int k = 0; k < Mesh.SelEdges.NValues; ++k) Mesh.EraseEdge(Mesh.SelEdges[k].a, Mesh.SelEdges[k].b);
    FinishTopologyEdit();
}

void RetopoTool::seEdgeLoop() {
    UV_Undo::Drop(false);
    Mesh.SelEdgeLoops();
}

void RetopoTool::seEdgeRing() {
    UV_Undo::Drop(false);
    Mesh.SelEdgeRings();
}

void RetopoTool::seSelSharp() {
    // The dialog works on EAN, and CreaseAngle is read after it closes, so an angle changed there
    // is the one used. A refusal leaves the selection alone.
    if (AskOkCancel("SelSharp_HINT", &EAN)) Mesh.SelSharp(EAN.CreaseAngle);
}

void RetopoTool::seBevel() { Mesh.MakeBevel(1.0f); }

void RetopoTool::ClearTopoMesh() {
    UV_Undo::Drop(false);
    Mesh.Clear();
    ExpandClusters();
}

void RetopoTool::ApplyTopoSubdiv() {
    UV_Undo::Drop(false);
    Mesh.Subdiv();
    ExpandClusters();
}

void RetopoTool::ApplyTopoSmooth() {
    UV_Undo::Drop(false);
    Mesh.SmoothAll();
}

void RetopoTool::ApplyTopoSymm() {
    UV_Undo::Drop(false);
    Mesh.ApplySymmetry(false);
    ExpandClusters();
}

void RetopoTool::ApplyTopoSymmCur() {
    UV_Undo::Drop(false);
    // Passes true where ApplyTopoSymm passes false; SymmRetopoLayer makes the same call for the
    // current group.
    Mesh.ApplySymmetry(true);
    ExpandClusters();
}

void DelRetopoStroke() {
    UV_Undo::Drop(false);
    m_RetopoTool.Strokes.DelCurStroke();
}

void RetopoTool::SelNGon(int kind) {
    UV_Undo::Drop(true);
    // Switches the tool to mode 13 with faces as the selected kind, so that the result of the
    // command is what the user goes on to edit.
    TweakFaces = true;
    TweakVerts = TweakEdges = false;
    UV_WorkMode = 13;
    if (!_SHIFT()) Mesh.SelFaces.Clear();
    // Faces kept from an earlier selection (Shift held) are marked first, so that they are not
    // added a second time.
    std::vector<char> listed(size_t(Mesh.Faces.NValues), 0);
    for (int k = 0; k < Mesh.SelFaces.NValues; ++k)
        if (Mesh.SelFaces[k] < listed.size()) listed[Mesh.SelFaces[k]] = 1;
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < Mesh.Faces.NValues; ++f) {
        if (!Mesh.Faces[f].Visible || listed[size_t(f)]) continue;
        const int n = Mesh.ToDA(unsigned(f), ring);
        // Kinds 3 and 4 ask for the exact corner count, while 5 means five or more: a ring of 7
        // fits kind 5 but not kind 4. A face with an empty ring is never selected.
        const bool fits = kind == 5 ? n >= 5 : n == kind;
        if (n == 0 || !fits) continue;
        Mesh.SelFaces.Add(unsigned(f));
        listed[size_t(f)] = 1;
    }
    Mesh.Modified = true;
}

void RetopoTool::SnapToModel() {
    UV_Undo::Drop(false);
    // AutoSnap is also the target of a toolset checker, so the user's value is saved here and put
    // back at the end. A return added in between would leave it switched on.
    const bool kept = AutoSnap;
    AutoSnap = true;
    auto snap = [&](unsigned int v) {
        if (!Mesh.VertAlive(v) || v >= unsigned(Mesh.VertNormals.NValues)) return;
        const cVec3 n = Mesh.VertNormals[int(v)];
        // A zero normal gives no direction to snap along, so such a vertex stays where it is, as
        // do dead vertices and those beyond the normals array.
        if (n.x == 0 && n.y == 0 && n.z == 0) return;
        unsigned int hit = 0;
        Mesh.Verts[int(v)] = Mesh.Snap(Mesh.Verts[int(v)], n, hit, false);
    };
    // The command is limited to selected vertices just in mode 13 with vertices as the kind and at
    // least one selected. Otherwise the whole mesh is snapped, even if faces or edges are
    // selected.
    if (UV_WorkMode == 13 && TweakVerts && Mesh.SelVerts.NValues > 0) {
        for (int k = 0; k < Mesh.SelVerts.NValues; ++k) snap(Mesh.SelVerts[k]);
    } else {
        for (int v = 0; v < Mesh.Verts.NValues; ++v) snap(unsigned(v));
    }
    Mesh.Modified = true;
    AutoSnap = kept;
}

void RetopoTool::OnPick(float x, float y) {
    m_VoxelSculptTool.OnPick(x, y);
    // The sculpted model has priority: the retopology faces are tried when the voxel tool's pick
    // has found nothing, and a viewer is needed to build the ray.
    if (PMS.LastPick.Hit || comms::cRender::s_Viewer == nullptr) return;
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(x, y));
    float best = FLT_MAX;
    cVec3 point(0, 0, 0);
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < Mesh.Faces.NValues; ++f) {
        if (!Mesh.Faces[f].Visible) continue;
        const int n = Mesh.ToDA(unsigned(f), ring);
        if (n < 3) continue;
        const unsigned int first = ring[0];
        // Splits the ring into a fan round its first corner. Ring 7 8 9 10 gives the triangles (9,
        // 7, 8) and (10, 7, 9): corner 8 is just remembered, since a triangle needs two corners
        // besides the first. A corner equal to the first is passed over, as it would make a
        // triangle without area.
        int previous = -1, seen = 0;
        for (int k = 1; k < n; ++k) {
            if (ring[k] == first) continue;
            if (++seen >= 2) {
                const cVec3& v = Mesh.Verts[int(ring[k])];
                const cVec3& a = Mesh.Verts[int(first)];
                const cVec3& b = Mesh.Verts[previous];
                float s = 0, t = 0, d = 0;
                // Hits at or behind the start of the ray are dropped by d > 0, and the smallest d
                // wins across the visible faces.
                if (comms::cMath::RayTri(ray.start, ray.direction, v, a, b, s, t, d, false) && d > 0 && d < best) {
                    best = d;
                    // s and t are weights along the two sides leaving v, matching the order v, a,
                    // b given to RayTri: s = 1, t = 0 gives a.
                    point = v + (a - v) * s + (b - v) * t;
                }
            }
            previous = int(ring[k]);
        }
    }
    if (best == FLT_MAX) return;
    PMS.LastPick.Hit = true;
    PMS.LastPick.Pos = point;
    // The pick carries a position but no face, so the index of a retopology face does not reach
    // readers of LastPick.
    PMS.LastPick.Face = -1;
    PMS.LastPick.VoxelMiss = false;
}

void RetopoTool::OnRectSelectionEnd(Rct r) {
    if (MrsSource != nullptr || MrsOnSelection) return;
    UV_Undo::Drop(true);
    const bool shift = _SHIFT(), ctrl = _CTRL();
    GeneralPen::CurvBuff.Clear();
    GeneralPen::ZCheck.Clear();
    const int shape = PenSelectionState::SelectionMode;
    if (shape == 2 || shape == 3 || shape == 5) GeneralPen::CurvBuff.CreateCurveBuffer(PenSelectionState::SelPoints, false);
    // A true result means the UV side has dealt with the rectangle. The selection buffers are
    // prepared before this call.
    if (UV_WorkMode <= 2 && OnUvRectSelection(r)) return;
    // Each vertex is tested against the shape once; the face and edge passes below just look the
    // answer up.
    std::vector<char> inside(size_t(Mesh.Verts.NValues), 0);
    for (int v = 0; v < Mesh.Verts.NValues; ++v) {
        if (!Mesh.VertAlive(unsigned(v))) continue;
        const cVec3 p = GetWorldToScreenSpaceZ(Mesh.Verts[v]);
        inside[size_t(v)] = GeneralPen::GetSelWeightZ(p.x, p.y, p.z) > 0;
    }
    auto in = [&](unsigned int v) { return v < inside.size() && inside[v] != 0; };
    auto apply = [&](auto& list, const auto& element, auto same) {
        int at = -1;
        for (int k = 0; k < list.NValues && at < 0; ++k)
            if (same(list[k], element)) at = k;
        // Ctrl decides alone: it removes a listed element, even with Shift held too. Otherwise a
        // missing element is added, so nothing is listed twice. Without either key the three lists
        // are cleared first, including those of kinds not being picked.
        if (ctrl) {
            if (at >= 0) list.Del(at, 1);
        } else if (at < 0) {
            list.Add(element);
        }
    };
    auto sameVert = [](unsigned int x, unsigned int y) { return x == y; };
    auto sameEdge = [](const DWORDS2& x, const DWORDS2& y) { return x.a == y.a && x.b == y.b; };
    if (!shift && !ctrl) {
        Mesh.SelVerts.Clear();
        Mesh.SelFaces.Clear();
        Mesh.SelEdges.Clear();
    }
    if (TweakVerts)
        for (int v = 0; v < Mesh.Verts.NValues; ++v)
            if (in(unsigned(v))) apply(Mesh.SelVerts, unsigned(v), sameVert);
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < Mesh.Faces.NValues && (TweakFaces || TweakEdges); ++f) {
        const MeshFaceInfo& face = Mesh.Faces[f];
        // Faces and edges are taken from visible faces of the current group and UV set; the vertex
        // pass above has no such filter.
        if (!face.Visible || face.Group != Mesh.CurGroup || face.UVSet != Mesh.CurUVSet) continue;
        const int n = Mesh.ToDA(unsigned(f), ring);
        if (n == 0) continue;
        bool any = false;
        for (int k = 0; k < n; ++k) any = any || in(ring[k]);
        if (TweakFaces && any) apply(Mesh.SelFaces, unsigned(f), sameVert);
        if (!TweakEdges) continue;
        for (int k = 0; k < n; ++k) {
            const unsigned int a = ring[k], b = ring[(k + 1) % n];
            const bool border = Mesh.EdgeFaces.size(EdgeKey(a, b)) <= 1;
            // An inner edge comes up from both its faces, as (4, 9) in one ring and (9, 4) in the
            // other when they wind alike, and a < b takes the first. A border edge has no second
            // face to bring it up, so it is taken in either order. One end inside the shape is
            // enough.
            if ((a < b || border) && (in(a) || in(b))) apply(Mesh.SelEdges, EdgeKey(a, b), sameEdge);
        }
    }
    Mesh.Modified = true;
}
