// The per-frame step of the UV and retopology tools: the preview window's visibility per room
// mode, a visible current retopology group and at least one group, the UV vertex selection kept
// as vertices, and the tool panel rebuilt when the presentation mask changes.
#include "retopo/tools/UV_map_Tool.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

bool UV_map_Tool::KeepVisibleCurrentGroup() {
    const int n = Mesh.Groups.NValues, current = Mesh.CurGroup;
    if (current < 0 || current >= n || Widgets::lPressed) return false;
    if (Mesh.Groups[current] == nullptr || Mesh.Groups[current]->Visible) return false;
    const auto visible = [&](int g) { return Mesh.Groups[g] != nullptr && Mesh.Groups[g]->Visible; };
    int found = -1;
    for (int g = current + 1; g < n && found < 0; ++g)
        if (visible(g)) found = g;
    for (int g = current - 1; g >= 0 && found < 0; --g)
        if (visible(g)) found = g;
    if (found < 0) return false;
    Mesh.CurGroup = found;
    Mesh.Modified = true;
    return true;
}

void UV_map_Tool::EnsureGroup() {
    if (Mesh.Groups.NValues > 0) return;
    auto* group = new RetopoGroup;
    group->Name.Assign("RetopoGroup1");
    group->SetParent(&Mesh.Groups);
    Mesh.Groups.Add(group);
}

void UV_map_Tool::Process() {
    if (UV_WorkMode > 2 && UvPreview != nullptr && UvPreview->Floating) UvPreview->Visible = false;
    KeepVisibleCurrentGroup();
    EnsureGroup();
    if (UV_WorkMode < 3 && uvVerts) Mesh.uvToVerts();
    static unsigned previousMask = GetClassMask();
    const unsigned mask = GetClassMask();
    if (mask != previousMask) {
        previousMask = mask;
        AppOpt.Write(true);
        RecreateInterface();
    }
    if (UvPreview != nullptr && PenInterface::Root != nullptr)
        if (BaseWidget* window = PenInterface::Root->Find("UV_PREV", true)) window->Visible = UV_WorkMode < 3;
}
