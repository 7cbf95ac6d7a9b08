// The two layers-menu dialogs that lead to the channel copy and the depth clamp.
#include "paint/texels/ContentDialogs.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/PaintMeshDialogs.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

namespace {

// Looks the list up by name and clears it so that refilling never doubles entries. Returns null
// for an unknown name, which each caller has to check.
Enumerator* Emptied(const char* name) {
    Enumerator* e = ENUM.Get(name);
    if (e != nullptr) e->Clear();
    return e;
}

// Numbers the items by their place in the braces, so Red gets 0 and Blue gets 2; reordering a list
// changes the values behind its entries.
void Fill(const char* name, std::initializer_list<const char*> items) {
    Enumerator* e = Emptied(name);
    if (e == nullptr) return;
    unsigned k = 0;
    for (const char* item : items) e->Add(item, k++);
}

const char* NameOf(int position) {
    const char* name = PMS.Layers[position]->Name.GetText();
    return name != nullptr ? name : "";
}

// Turns the current LayerID into a position in PMS.Layers. It falls back to 0 even with no layers,
// so callers must check the count before indexing.
int CurrentPosition() {
    for (int i = 0; i < PMS.Layers.NValues; ++i) {
        if (PMS.Layers[i]->LayerID == PMS.CurrLayer) return i;
    }
    return 0;
}

bool SceneHasTexelStore() {
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        if (PMS.GetMPS(i) != nullptr) return true;
    }
    return false;
}

// The text is kept in a local string so that its characters stay valid while the modal box is
// open.
bool AskWith(const char* textId, BaseClass* panel) {
    const std::string text = TextManager::GetText(textId);
    return ShowModalMessageBox(text.c_str(), " ", OkCancel, 0, panel, nullptr, nullptr) == 1;
}

} // namespace

void PrepareCopyChannels() {
    Enumerator* layers = Emptied("LRLIST");
    for (int i = 0; layers != nullptr && i < PMS.Layers.NValues; ++i) layers->Add(NameOf(i), unsigned(i));
    for (unsigned* position : {&CCOP.SrcLayer, &CCOP.DstLayer}) {
        // A stale position first becomes -1 and then takes the unset path below: with 3 layers, a
        // stored 5 ends as the current layer's position.
        if (int(*position) >= PMS.Layers.NValues) *position = unsigned(-1);
        if (int(*position) == -1) *position = unsigned(CurrentPosition());
    }
    Fill("CNLIST", {"Red", "Green", "Blue", "Luminosity", "Alphs", "Specular", "Depth"});
    Fill("CPMTH", {"Replace", "Move", "Blend", "Add", "Subtract"});
}

void CopyChannelsDialog() {
    PrepareCopyChannels();
    if (!AskWith("CopyChannels_HINT", &CCOP) || PMS.Layers.NValues == 0) return;
    // The positions are checked again because CCOP was the box's panel and may have changed since
    // PrepareCopyChannels.
    if (int(CCOP.SrcLayer) >= PMS.Layers.NValues || int(CCOP.DstLayer) >= PMS.Layers.NValues) return;
    PMS.CopyChannel(PMS.Layers[int(CCOP.SrcLayer)]->LayerID, int(CCOP.SrcChannel), PMS.Layers[int(CCOP.DstLayer)]->LayerID,
                    int(CCOP.DstChannel), int(CCOP.CopyMethod), CCOP.ModFactor);
    // The command is one undo step of its own.
    PMS.DropFacesHistoryToUndo();
}

std::vector<int> PrepareClampDepth() {
    Enumerator* list = Emptied("M1LAYERS");
    // Entry values index this vector, so skipping the base layer keeps both in step: LayerIDs 0,
    // 5, 7 without stores give {-1, 5, 7}, and value 2 means layer 7.
    std::vector<int> ids{-1};
    if (list != nullptr) list->Add("All_Layers", 0);
    // Without texel stores the base layer holds the base positions.
    const bool texels = SceneHasTexelStore();
    for (int i = 0; i < PMS.Layers.NValues; ++i) {
        const int id = PMS.Layers[i]->LayerID;
        if (id == 0 && !texels) continue;
        if (list != nullptr) list->Add(NameOf(i), unsigned(ids.size()));
        ids.push_back(id);
    }
    if (DCL.LayerToClamp >= ids.size()) DCL.LayerToClamp = 0;
    return ids;
}

void ClampDepthDialog() {
    const std::vector<int> ids = PrepareClampDepth();
    if (!AskWith("Clamp_HINT", &DCL)) return;
    PMS.ClampDepth(DCL.MinDepth, DCL.MaxDepth, ids[DCL.LayerToClamp]);
    PMS.DropFacesHistoryToUndo();
}
