// The primitives mode's active shape: one object taken from the gallery list while the mode is
// on, with the user's edits, and given back to the list when the mode or the choice changes.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/primitives/BasePrim.h"
#include "MC/primitives/WidgetsScheme.h"
#include "framework/core/cStr.h"
#include "ui/widgets/BaseWidget.h"

#include <cstring>

namespace {

using S = VoxelSculptToolState;

bool SameKind(BasePrim* a, BasePrim* b) {
    comms::cStr na, nb, na2, nb2;
    a->GetName(na);
    b->GetName(nb);
    a->GetName2(na2);
    b->GetName2(nb2);
    return std::strcmp(na.ToCharPtr(), nb.ToCharPtr()) == 0 && std::strcmp(na2.ToCharPtr(), nb2.ToCharPtr()) == 0;
}

// The active object goes back to its place in the list (keeping its edits there for the next
// activation); the list's unedited copy it replaces is deleted. Without a place it is deleted.
void GiveBack() {
    BasePrim* active = S::PrimParam;
    if (active == nullptr) return;
    BasePrim* freed = active;
    for (int i = 0; i < S::PrimList.NValues; ++i) {
        if (S::PrimList[i] != nullptr && SameKind(S::PrimList[i], active)) {
            freed = S::PrimList[i];
            S::PrimList[i] = active;
            break;
        }
    }
    delete freed;
    S::PrimParam = nullptr;
}

bool IndexValid() { return S::PrimIndex >= 0 && S::PrimIndex < S::PrimList.NValues && S::PrimList[S::PrimIndex] != nullptr; }

// The chosen list object becomes the active one; a fresh copy of its settings keeps its place.
void ActivateChosen() {
    BasePrim* chosen = S::PrimList[S::PrimIndex];
    auto* fresh = static_cast<BasePrim*>(chosen->new_element());
    if (fresh == nullptr) return;
    chosen->Copy(fresh, false);
    S::PrimParam = chosen;
    chosen->InitEnum();
    S::PrimList[S::PrimIndex] = fresh;
}

} // namespace

void VoxelSculptTool::ProcessPrimitivesCreation() {
    if (CurrentMode != 37) {
        GiveBack();
        return;
    }
    if (!IndexValid()) {
        GiveBack();
        return;
    }
    if (PrimParam == nullptr || !SameKind(PrimParam, PrimList[PrimIndex])) {
        GiveBack();
        ActivateChosen();
    }
    if (PrimParam == nullptr) return;
    PrimParam->Render();
    if (WidgetsScheme* scheme = PrimParam->GetScheme()) {
        scheme->Render();
        scheme->Process();
    }
}

void VoxelSculptTool::ActivatePrim() {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return;
    const char* name = w->Name.GetText();
    if (name == nullptr || std::strlen(name) <= 5) return;
    for (int i = 0; i < PrimList.NValues; ++i) {
        if (PrimList[i] == nullptr) continue;
        comms::cStr n;
        PrimList[i]->GetName(n);
        if (std::strcmp(n.ToCharPtr(), name + 1) == 0) {
            PrimIndex = i;
            return;
        }
    }
}
