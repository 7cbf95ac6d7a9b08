// What the texel store's dirty cycle, the paint mesh and the undo records ask of the paint
// layers.
#include "paint/layers/PaintLayersInstall.h"

#include "paint/layers/FaceLayerSums.h"
#include "paint/layers/LayerSums.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/DirtyQuadWork.h"
#include "ui/tools/PaintUndoState.h"

#include <string>

// The lambdas capture nothing and act on PMS or on the mesh they are given. Running this again
// merely assigns the same hooks.
void InstallPaintLayersHooks() {
    TexelLayerHooks::UpdateLayersSumm = UpdateLayersSumm;
    PaintMeshHooks::CalcFaceAttributesWithLayers = CalcFaceAttributesWithLayers;
    PaintMeshHooks::SetActiveLayer = [](PolyMesh& mesh, int id) { mesh.SetActiveLayer(id); };
    PaintMeshHooks::InvalidateLayer = [](int layer) { PMS.InvalidateLayer(layer); };
    using U = PaintLayersUndoHooks;
    U::CurrentLayer = [] { return PMS.CurrLayer; };
    U::StoreLayersInfo = [] {
        std::string text;
        PMS.StoreLayersInfo(text);
        return text;
    };
    // A null text is passed on as an empty string.
    U::RestoreLayersInfo = [](const char* text) { PMS.RestoreLayersInfo(text != nullptr ? text : ""); };
    U::InvalidateLayer = [](int layer) { PMS.InvalidateLayer(layer); };
    // Hands out the address of the live member, not a copy, so the receiver sees later changes,
    // including the text AskAboutLights stores before adding a layer.
    U::SavedLayersText = [] { return &PMS.LayersText; };
}
