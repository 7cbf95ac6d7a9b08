/*
 * Asks for the bake settings in a modal dialog, adds a Multiply layer if wanted, and starts the
 * bake. The layer must be added before CalcOcclusion, which writes to the current layer. Activate
 * opens the undo group ahead of both steps.
 */
#include "paint/layers/OcclusionTool.h"

#include "paint/mesh/PolyMesh.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <initializer_list>
#include <string>

namespace {

constexpr int kMultiply = 3;

// Filling only an empty list avoids duplicate entries when the dialog opens again. The order
// matters, since the settings store the entry's index.
void FillWhenEmpty(const char* name, std::initializer_list<const char*> entries) {
    Enumerator* e = ENUM.Get(name);
    if (e == nullptr || e->GetAmount() != 0) return;
    for (const char* entry : entries) e->Add(entry);
}

} // namespace

void AskAboutLights_class::reset_class(void* data) {
    BaseClass::reset_class(data);
    if (data == nullptr) return;
    // The cast goes through BaseClass because a void pointer must first return to the type it was
    // made from.
    auto* record = static_cast<AskAboutLights_class*>(static_cast<BaseClass*>(data));
    record->OCCLUSION_TYPE = 2;
    record->LIGHTS_COUNT = 16;
    record->RENDER_TARGET = 0;
    record->POST_SMOOTHING = 0;
}

IconInfo OcclusionTool::GetIconInfo() {
    IconInfo icon;
    icon.Index = 56;
    return icon;
}

void OcclusionTool::Activate() {
    // The layer made for the bake and the bake itself are taken back by one undo.
    UndoStepGroup step;
    int spread = 0, count = 0, passes = 0;
    if (AskAboutLights(spread, count, passes)) CalcOcclusion(count, spread, passes);
}

bool AskAboutLights(int& spread, int& count, int& passes) {
    FillWhenEmpty("OCCLUSION_TYPE_ENUM", {"HEMISPHERE", "SPHERE", "MIDDLE"});
    FillWhenEmpty("RENDER_TARGET_ENUM", {"RENDER_NEW_LAYER", "RENDER_CURRENT_LAYER"});
    // Kept for the run, so that the dialog shows the last choice.
    static AskAboutLights_class params;
    const std::string text = TextManager::GetText("OCCLUSION_TOOL_WORKHINT");
    const std::string caption = TextManager::GetText("OCCLUSION_PARAMS");
    const bool ok = ShowModalMessageBox(text.c_str(), caption.c_str(), OkCancel, 1, &params, nullptr, nullptr) == 1;
    if (ok && params.RENDER_TARGET == 0) {
        // The layer stack is written out before AddLayer, so the saved text describes the stack
        // without the new layer.
        PMS.StoreLayersInfo(PMS.LayersText);
        const int id = PMS.AddLayer(true, -1, -1);
        PMS.GetLayer(id)->ColorOp = kMultiply;
        PMS.DropLayersInfoToUndo(id);
    }
    // The outputs are filled on Cancel too, so the caller must test the result.
    spread = params.OCCLUSION_TYPE;
    count = params.LIGHTS_COUNT;
    passes = params.POST_SMOOTHING;
    return ok;
}
