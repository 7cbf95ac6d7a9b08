// The group commands of the UV and retopology tools: adding, deleting, subdividing, mirroring,
// selecting, filling and clearing the current group of the tool's mesh, each one undo step.
#include "framework/platform/KeyState.h"
#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UV_map_Tool.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The faces of the group, in index order.
std::vector<unsigned> FacesOf(ClusteredMesh& m, int group) {
    // The list is complete before the caller edits anything, so faces added by a subdivision are
    // not visited by the same loop. A face slot without corners is left out, though its Group may
    // still match.
    std::vector<unsigned> out;
    for (int k = 0; k < m.Faces.NValues; ++k)
        if (m.Faces[k].Group == group && m.FaceVerts.get(unsigned(k), 0, false) != nullptr) out.push_back(unsigned(k));
    return out;
}

} // namespace

void UV_map_Tool::FinishTopologyEdit() {
    // Commands call this once after a whole batch of edits. The mesh is cleaned first and the
    // selection last, when the faces and clusters are settled.
    Mesh.Cleanup(false);
    ExpandClusters();
    Mesh.CleanupSel();
    Mesh.Modified = true;
}

void UV_map_Tool::AddRetopoLayer() {
    UV_Undo::Drop(false);
    auto* group = new RetopoGroup;
    // Takes the lowest free number: with RetopoGroup1 and RetopoGroup3 present, the new one is
    // RetopoGroup2. If none of the 9999 names is free, the group keeps the name it was built with.
    for (int n = 1; n <= 9999; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "RetopoGroup%d", n);
        bool taken = false;
        for (int i = 0; i < Mesh.Groups.NValues && !taken; ++i)
            taken = Mesh.Groups[i] != nullptr && std::strcmp(Mesh.Groups[i]->Name.GetText(), name) == 0;
        if (!taken) {
            group->Name.Assign(name);
            break;
        }
    }
    group->SetParent(&Mesh.Groups);
    Mesh.CurGroup = Mesh.Groups.Add(group);
}

void UV_map_Tool::DeleteRetopoLayer() {
    // The last group cannot be deleted, and this is tested before the undo step is made.
    if (Mesh.Groups.NValues <= 1) return;
    UV_Undo::Drop(false);
    const int current = Mesh.CurGroup;
    // The group's faces must go before the higher numbers move down. With groups 0 to 3 and 1
    // current, the faces of 1 are erased, 2 becomes 1 and 3 becomes 2, matching the array once
    // element 1 is taken out. Renumbering first would mix the faces of 2 with those to be erased.
    for (unsigned f : FacesOf(Mesh, current)) Mesh.EraseFace(f);
    for (int k = 0; k < Mesh.Faces.NValues; ++k)
        if (Mesh.Faces[k].Group > current) --Mesh.Faces[k].Group;
    if (current >= 0 && current < Mesh.Groups.NValues) Mesh.Groups.DelElement(current);
    // The group before the deleted one becomes current; after deleting group 0 the index stays 0,
    // which is now the former group 1.
    if (Mesh.CurGroup > 0) --Mesh.CurGroup;
    FinishTopologyEdit();
}

void UV_map_Tool::SubdivRetopoLayer() {
    UV_Undo::Drop(false);
    for (unsigned f : FacesOf(Mesh, Mesh.CurGroup)) Mesh.SubdivFace(f);
    Mesh.CreateTopoLists();
    Mesh.CalcFacesNormals();
    FinishTopologyEdit();
}

void UV_map_Tool::SymmRetopoLayer() {
    UV_Undo::Drop(false);
    Mesh.ApplySymmetry(true);
    ExpandClusters();
    Mesh.Modified = true;
}

void UV_map_Tool::SelectRetopoLayer() {
    UV_Undo::Drop(false);
    if (!_SHIFT()) Mesh.SelFaces.Clear();
    UV_WorkMode = 13;
    TweakVerts = false;
    TweakFaces = true;
    TweakEdges = false;
    for (unsigned f : FacesOf(Mesh, Mesh.CurGroup)) Mesh.SelFaces.Add(f);
    Mesh.Modified = true;
}

void UV_map_Tool::SelToRetopoLayer() {
    UV_Undo::Drop(false);
    for (int i = 0; i < Mesh.SelFaces.NValues; ++i) {
        const unsigned f = Mesh.SelFaces[i];
        if (f < unsigned(Mesh.Faces.NValues)) Mesh.Faces[int(f)].Group = Mesh.CurGroup;
    }
    Mesh.Modified = true;
}

void UV_map_Tool::ClearRetopoLayer() {
    UV_Undo::Drop(false);
    for (unsigned f : FacesOf(Mesh, Mesh.CurGroup)) Mesh.EraseFace(f);
    FinishTopologyEdit();
}
