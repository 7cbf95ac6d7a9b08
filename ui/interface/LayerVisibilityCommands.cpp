// The eye of a layer row: a click shows or hides the layer; with Alt it shows that layer alone
// above the base layer, and the next Alt-click brings back the layers the solo view hid.
#include "ui/interface/LayerCommands.h"

#include "framework/platform/KeyState.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/interface/PenInterface.h"

namespace {

// Sets the visibility of the layer at stack position i only where it differs.
void ShowAt(int i, bool visible) {
    OneLayerInfo* l = PMS.Layers[i];
    if (l->Visible != visible) PMS.SetVisible(l->LayerID, visible);
}

} // namespace

bool PenInterface::ToggleLayerVisibility(long long layer) {
    const int id = int(layer);
    PMS.StoreLayersInfo(PMS.LayersText);
    if (!_ALT()) {
        PMS.SetVisible(id, !PMS.GetVisible(id));
    } else if (HidLay.Count() == 0) {
        for (int i = 1; i < PMS.Layers.NValues; ++i) {
            if (PMS.Layers[i]->Visible) HidLay.Add(PMS.Layers[i]);
        }
        for (int i = 1; i < PMS.Layers.NValues; ++i) ShowAt(i, PMS.Layers[i]->LayerID == id);
    } else {
        for (int i = 1; i < PMS.Layers.NValues; ++i) {
            OneLayerInfo* l = PMS.Layers[i];
            ShowAt(i, HidLay.IndexOf(l) >= 0 || l->LayerID == id);
        }
        HidLay.Free();
    }
    PMS.DropLayersInfoToUndo(id);
    return true;
}
