// Each frame the controls' copies of the current layer's settings meet the layer record: a copy
// that differs from its twin was changed by the user and goes into the record (most of them
// with an undo step); otherwise the record, which undo or the property panel may have changed,
// comes back into the copy and its twin.
#include "ui/interface/FixLayers.h"
#include "ui/interface/PenInterface.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"


namespace {

using UI = PenInterface;

// A NaN in either counts as a change.
bool Differs(float a, float b) { return !(a == b); }
template <class T>
bool Differs(T a, T b) {
    return a != b;
}

// True when the user changed the copy: the twin and the record then take it; otherwise both
// copies take the record's value.
template <class T>
bool Sync(T& mirror, T& twin, T& field) {
    if (Differs(mirror, twin)) {
        twin = field = mirror;
        return true;
    }
    mirror = twin = field;
    return false;
}

void DropSettingsStep() { PMS.DropLayersInfoToUndo(PMS.CurrLayer); }

} // namespace

bool PenInterface::ControlLayerStateChange() {
    if (PMS.CurrLayer == -1 || PMS.Layers.NValues == 0) return false;
    FixLayers(&PMS);
    OneLayerInfo* l = PMS.GetLayer(PMS.CurrLayer);
    if (l == nullptr) return false;
    struct FloatPair {
        float *Mirror, *Twin, *Field;
    };
    const FloatPair floats[] = {{&LayerBrightness, &LayerBrightness1, &l->Brightness},
                                {&LayerContrast, &LayerContrast1, &l->Contrast},
                                {&LayerSpecBrightness, &LayerSpecBrightness1, &l->SpecBrightness},
                                {&LayerSpecContrast, &LayerSpecContrast1, &l->SpecContrast},
                                {&EmbossPower, &EmbossPower1, &l->EmbossPower},
                                {&ColorOpacity, &ColorOpacity1, &l->ColorTransparency},
                                {&GeometryModulator, &GeometryModulator1, &l->DepthTransparency}};
    bool changed = false;
    for (const FloatPair& p : floats) {
        if (!Differs(*p.Mirror, *p.Twin)) {
            *p.Mirror = *p.Twin = *p.Field;
            continue;
        }
        // The snapshot is taken before the record changes, so the step gives the old value back.
        PMS.StoreLayersInfo(PMS.LayersText);
        *p.Twin = *p.Field = *p.Mirror;
        DropSettingsStep();
        changed = true;
    }
    Sync(LockLayerTransp, LockLayerTransp1, l->LockTransparency);
    changed |= Sync(LayerColorOp, LayerColorOp1, l->ColorOp);
    changed |= Sync(LayerDepthOp, LayerDepthOp1, l->DepthOp);
    changed |= Sync(LinkedLayer, LinkedLayer1, l->LinkedLayer);
    if (Sync(InverseLinkage, InverseLinkage1, l->InverseLinkage)) DropSettingsStep();
    else if (!changed) return false;
    // The closing step carries whatever snapshot is still pending.
    SurfaceModificator::ClearSculptHash();
    PMS.InvalidateLayer(PMS.CurrLayer);
    DropSettingsStep();
    return false;
}
