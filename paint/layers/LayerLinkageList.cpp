/*
 * Refills a registered enumerator from a mesh's current layers, clearing it first so that repeated
 * calls leave no old entries.
 */
#include "paint/layers/LayerLinkageList.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "paint/mesh/PolyMesh.h"

void RebuildLayerLinkageList(PolyMesh& mesh) {
    Enumerator* e = ENUM.Get("$LRLINKAGELIST");
    if (e == nullptr) return;
    e->Clear();
    // Read as a signed int this is -1, the `LinkedLayer` of an unlinked layer.
    e->Add("NO_LINK", 0xFFFFFFFFu);
    for (int i = 0; i < mesh.Layers.NValues; ++i) {
        const OneLayerInfo* layer = mesh.Layers[i];
        if (layer != nullptr) e->Add(layer->Name.GetText(), unsigned(layer->LayerID));
    }
}
