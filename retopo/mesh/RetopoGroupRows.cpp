// The groups of the retopology mesh as rows of the groups window: making a group current,
// renaming it, its visibility (Alt shows one group alone), and dragging a row onto another to
// reorder the groups or merge one into another, the faces following their groups.
#include "retopo/mesh/RetopoGroup.h"

#include "ClassEngine/reflection/wpcallback.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>
#include <cstring>
#include <vector>

// Lets the rows of a group list edit the mesh whose faces refer to groups by position. A drop on a
// row becomes a reorder or a merge; both record an undo step, stamp the old positions into TempID,
// change the list, and then have ApplyTempIDs translate the face indices. Those stamps must be
// taken before the list changes, or the old indices can't be mapped. Visibility works differently:
// the flags live on the groups and are copied to the faces in a separate pass. TempList is static,
// so one saved visibility state is shared by all groups.
comms::cList<RetopoGroup*> RetopoGroup::TempList;

namespace {

ClusteredMesh* ToolMesh() {
    RetopoToolState* tool = ActiveRetopoTool();
    return tool != nullptr ? tool->GetRetopoMesh() : nullptr;
}

// The mesh holding the group's list: the first mesh up its parents, else the active tool's mesh
// when its list is the group's.
ClusteredMesh* MeshOf(RetopoGroup& g) {
    // The parent chain comes first, so a group inside a mesh that isn't the active tool's still
    // finds its own mesh. The fallback accepts the tool's mesh only if its Groups is the very list
    // holding this group.
    for (BaseClass* p = g.GetParent(); p != nullptr; p = p->GetParent())
        if (auto* mesh = dynamic_cast<ClusteredMesh*>(p)) return mesh;
    ClusteredMesh* mesh = ToolMesh();
    return mesh != nullptr && g.GetArray() == &mesh->Groups ? mesh : nullptr;
}

// Passing null finds the first empty slot, which OnInsert uses to locate the gap it made.
int PositionIn(ClassArray<RetopoGroup>& list, const RetopoGroup* g) {
    for (int i = 0; i < list.NValues; ++i)
        if (list[i] == g) return i;
    return -1;
}

// The false asks for a full undo step instead of a selection-only one. With no hook installed
// nothing is recorded and the edit still goes ahead.
void DropUndo() {
    if (RetopoMeshHooks::DropUndo != nullptr) RetopoMeshHooks::DropUndo(false);
}

bool Is(const char* a, const char* b) { return a != nullptr && std::strcmp(a, b) == 0; }

} // namespace

ClassArray<RetopoGroup>* RetopoGroup::GetArray() { return dynamic_cast<ClassArray<RetopoGroup>*>(GetParent()); }

int* RetopoGroup::GetIndex() {
    ClusteredMesh* mesh = ToolMesh();
    return mesh != nullptr ? &mesh->CurGroup : nullptr;
}

bool RetopoGroup::CheckIfCurItem() {
    ClassArray<RetopoGroup>* list = GetArray();
    const int* index = GetIndex();
    // The index comes from the active tool's mesh and the list from this group's parent, so the
    // range is checked before the lookup.
    return list != nullptr && index != nullptr && *index >= 0 && *index < list->NValues && (*list)[*index] == this;
}

void RetopoGroup::OnSelectSomeItem() {
    if (ClusteredMesh* mesh = ToolMesh()) mesh->Modified = true;
}

void RetopoGroup::ActivateGroup() {
    if (ClusteredMesh* mesh = MeshOf(*this)) {
        const int i = PositionIn(mesh->Groups, this);
        if (i >= 0) mesh->CurGroup = i;
    }
    OnSelectSomeItem();
}

void RetopoGroup::OnChangeVisibility(bool before) {
    if (before) {
        DropUndo();
        return;
    }
    ClusteredMesh* mesh = ToolMesh();
    if (mesh == nullptr) return;
    // Every face is refreshed, not just those of this group, because an Alt+click can change the
    // flags of other groups too. Faces whose index has no group keep their present visibility.
    for (int k = 0; k < mesh->Faces.NValues; ++k) {
        MeshFaceInfo& f = mesh->Faces[k];
        if (f.Group >= 0 && f.Group < mesh->Groups.NValues && mesh->Groups[f.Group] != nullptr)
            f.Visible = mesh->Groups[f.Group]->Visible ? 1 : 0;
    }
    mesh->Modified = true;
}

bool RetopoGroup::ProcessName() {
    auto* w = dynamic_cast<FrameWidget*>(BaseWidget::CurrentWidget);
    if (w == nullptr) return false;
    w->Text.Assign(Name.GetText());
    // The masks leave the colour channels alone and limit the alpha bits: an alpha of 0xFF becomes
    // 0xA0 for the current group and 0x20 for the others.
    w->Color = AppOptions::ButtonsColor & (CheckIfCurItem() ? 0xA0FFFFFFu : 0x20FFFFFFu);
    w->HoverColor = AppOptions::HighlightColor & 0x80FFFFFFu;
    w->TextColor = WidgetOptionsHooks::FontColor;
    return false;
}

bool RetopoGroup::Rename() {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%s", Name.GetText());
    int x = 0, y = 0;
    if (const BaseWidget* w = BaseWidget::CurrentWidget) {
        x = int(w->X + w->Width / 2);
        y = int(w->Y + w->Height / 2);
    }
    // The prompt edits a local copy, so the name stays as it was unless InputText returns true.
    if (InputText(x, y, buffer)) Name.Assign(buffer);
    return true;
}

void RetopoGroup::OnCreateControl(const char* memberName, BaseWidget* widget) {
    if (widget == nullptr) return;
    if (Is(memberName, "ActivateGroup")) {
        widget->AddCallback(EV_DRAW, new wpcallback<RetopoGroup>(this, &RetopoGroup::ProcessName), false);
        widget->AddCallback(EV_LBUTTONDBLCLK, new wpcallback<RetopoGroup>(this, &RetopoGroup::Rename), false);
    } else if (Is(memberName, "Visible")) {
        // The step is taken before the box changes the value, the faces follow after it.
        widget->AddFirstCallback(EV_LBUTTONDOWN, new wpcallback<RetopoGroup>(this, &RetopoGroup::ChVis, 1LL), false);
        widget->AddCallback(EV_LBUTTONDOWN, new wpcallback<RetopoGroup>(this, &RetopoGroup::ChVis, 0LL), false);
    }
}

bool RetopoGroup::CanBeDragged(const char* memberName) { return Is(memberName, "ActivateGroup"); }

bool RetopoGroup::CanAcceptDrag(const char* memberName) { return Is(memberName, "ActivateGroup"); }

bool RetopoGroup::OnStartDrag(const char*) {
    StartRowDrag();
    return true;
}

bool RetopoGroup::OnEndDrag(const char*) {
    EndRowDrag();
    return true;
}

bool RetopoGroup::OnAcceptDrag(BaseClass* dragged, const char*, const char*, const iRct& rect) {
    const bool shift = _SHIFT(), ctrl = _CTRL(), alt = _ALT();
    auto* g = dynamic_cast<RetopoGroup*>(dragged);
    ClassArray<RetopoGroup>* list = GetArray();
    if (g == nullptr || g == this || list == nullptr) return false;
    int k = PositionIn(*list, this);
    if (k < 0) return false;
    // For a reorder, k is a gap between rows, and the lower half of the row means the gap after
    // it. With y 100, height 20 and the mouse at 115, row 2 gives k = 3. With Shift or Ctrl, k
    // stays the row itself, since a merge needs a target group.
    if (!shift && !ctrl && rect.y + rect.h / 2 < Widgets::MouseY) ++k;
    if (alt) OnDuplicate(g, k);
    else if (shift || ctrl) OnSumm(g, k, !ctrl);
    else OnInsert(g, k);
    return false;
}

void RetopoGroup::SetTempIDs() {
    ClassArray<RetopoGroup>* list = GetArray();
    if (list == nullptr) return;
    for (int i = 0; i < list->NValues; ++i)
        if ((*list)[i] != nullptr) (*list)[i]->TempID = i;
}

void RetopoGroup::ApplyTempIDs() {
    ClassArray<RetopoGroup>* list = GetArray();
    ClusteredMesh* mesh = MeshOf(*this);
    if (list == nullptr || mesh == nullptr || list->NValues == 0) return;
    int n = 0;
    for (int p = 0; p < list->NValues; ++p)
        if ((*list)[p] != nullptr) n = std::max(n, (*list)[p]->TempID + 1);
    if (n == 0) return;
    // The table maps old position to new, with -1 for a position no remaining group had. If A, B,
    // C became C, A, B, then table[2] = 0, table[0] = 1 and table[1] = 2, so a face of group 2
    // moves to 0.
    std::vector<int> table(size_t(n), -1);
    for (int p = 0; p < list->NValues; ++p)
        if ((*list)[p] != nullptr && (*list)[p]->TempID >= 0) table[size_t((*list)[p]->TempID)] = p;
    for (int k = 0; k < mesh->Faces.NValues; ++k) {
        int& group = mesh->Faces[k].Group;
        if (group < 0 || group >= n) {
            group = 0;
            continue;
        }
        group = table[size_t(group)];
        if (group == -1) {
            // Slot k is still written after the erase, so the loop relies on EraseFace not
            // shifting the faces. Cleanup therefore waits until the loop has ended.
            mesh->EraseFace(unsigned(k));
            group = 0;
        }
    }
    mesh->Cleanup(false);
    if (RetopoMeshHooks::ExpandClusters != nullptr) RetopoMeshHooks::ExpandClusters();
    mesh->CleanupSel();
    mesh->Modified = true;
}

void RetopoGroup::OnInsert(RetopoGroup* g, int k) {
    DropUndo();
    SetTempIDs();
    ClassArray<RetopoGroup>* list = GetArray();
    if (list == nullptr || k == -1) return;
    const int at = PositionIn(*list, g);
    if (at < 0) return;
    (*list)[at] = nullptr;
    // The old slot was emptied, not removed, so k still counts positions with g in the list.
    // Moving A to 3 in A, B, C gives null, B, C, A, and deleting the gap leaves B, C, A.
    if (k >= 0 && k <= list->NValues) {
        list->Insert(k, g);
        g->SetParent(list);
    }
    const int empty = PositionIn(*list, nullptr);
    if (empty >= 0) list->Del(empty, 1);
    ApplyTempIDs();
}

void RetopoGroup::OnSumm(RetopoGroup* g, int k, bool) {
    DropUndo();
    SetTempIDs();
    ClassArray<RetopoGroup>* list = GetArray();
    ClusteredMesh* mesh = MeshOf(*this);
    if (list == nullptr || mesh == nullptr || k == -1) return;
    const int c = PositionIn(*list, g);
    if (c < 0) return;
    // The merged group goes with its row: the list owns it.
    list->DelElement(c);
    // Both c and k are positions from before the deletion, matching the stamps. Merging A into C
    // in A, B, C changes faces from 0 to 2, and ApplyTempIDs then turns 2 into 1, where C now
    // stands.
    for (int f = 0; f < mesh->Faces.NValues; ++f)
        if (mesh->Faces[f].Group == c) mesh->Faces[f].Group = k;
    ApplyTempIDs();
}

bool RetopoGroup::OnChangeMember(BaseClass*, void*, void*, const char* memberName) {
    if (!Is(memberName, "Visible") || !_ALT()) return false;
    ClassArray<RetopoGroup>* list = GetArray();
    if (list == nullptr) return false;
    // Set before the state is saved, so a hidden group that is Alt+clicked is recorded as visible
    // and stays shown after the restore.
    Visible = true;
    if (TempList.Count() == 0) {
        TempList.Add(nullptr);
        for (int i = 0; i < list->NValues; ++i) {
            RetopoGroup* other = (*list)[i];
            if (other == nullptr || !other->Visible) continue;
            TempList.Add(other);
            if (other != this) other->Visible = false;
        }
    } else {
        // A second Alt+click on any row restores the saved state, overwriting this group's flag as
        // well. The saved pointers are only compared, never followed, and groups absent from
        // TempList become hidden.
        for (int i = 0; i < list->NValues; ++i)
            if (RetopoGroup* other = (*list)[i]) other->Visible = TempList.IndexOf(other) >= 0;
        TempList.Free();
    }
    if (ClusteredMesh* mesh = MeshOf(*this)) mesh->Modified = true;
    return false;
}
