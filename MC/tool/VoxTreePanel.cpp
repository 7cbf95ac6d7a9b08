// The voxel layer window "VoxTree": the reflected layer tree with a strip of ten layer buttons,
// rebuilt whenever the tree's shape or the names of the current list's volumes change.
#include "MC/tool/CacheButtons.h"
#include "MC/tool/VoxTreePanelHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/LayerCache.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/Widgets.h"

#include <cstdint>
#include <string>

namespace {

// The shader settings of the current layer's volume.
void EditVolumeShader() {
    // Both the current layer and its volume can be null; the button then does nothing.
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer != nullptr && layer->Volume != nullptr) layer->EditShader();
}

// One button of the strip: `icon` is the cell number in the icon texture, `click` runs on a left
// press and `drop` when a widget is dropped on the button. A null `drop` means that no drop
// callback is attached.
struct ToolbarButton {
    int icon;
    const char* hint;
    void (*click)();
    void (*drop)();
};

// The place in this table sets the button's position and its "$VoxTreeBtn" name, while the icon
// numbers may have gaps. `AddToolbar` loops to 10 and treats entry 9 as the cache button, so
// adding or moving rows means changing those numbers too.
const ToolbarButton kButtons[10] = {
    {0, "ADD_NEW_LAYER_HINT", AddNewVolume, nullptr},
    {1, "DELETE_LAYER_HINT", DelecteCurVolume, TrashVolume},
    {3, "DUPLICATE_LAYER", DuplicateCurVolume, nullptr},
    {6, "EditCurrObjShaderParam_HINT", EditVolumeShader, nullptr},
    {7, "CloneSpace_HINT", CloneSpaceDencity, nullptr},
    {8, "MakeSymm_HINT", SymmCopy, nullptr},
    {9, "IncRes_HINT", IncRes, nullptr},
    {10, "CloneDegrade_HINT", CloneAndDegrade, nullptr},
    {11, "Clear_HINT", ClearCurrLayer, nullptr},
    {14, "Cache_HINT", CacheLayer, CacheLayer},
};

// The tree's structural hash plus, for every volume of the current list, each name character
// times its place counted from 1 (signed characters, 32-bit wrap-around): a renamed layer whose
// first character changed must show its new name too.
int TreeHash() {
    // Unsigned arithmetic makes the wrap-around well defined; the sum becomes signed again only on
    // return.
    std::uint32_t h = static_cast<std::uint32_t>(GetClassHW(&RootVTree, &RootVTree));
    if (CurVTree != nullptr) {
        for (int k = 0; k < CurVTree->NValues; ++k) {
            const VolumeObject* v = (*CurVTree)[k];
            if (v == nullptr) continue;
            const char* t = v->Name.GetText();
            // Weighting by place makes the order count: "AB" adds 65 * 1 + 66 * 2 = 197, "BA" adds
            // 66 * 1 + 65 * 2 = 196.
            for (std::uint32_t i = 0; t[i] != 0; ++i)
                h += static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(t[i]))) * (i + 1);
        }
    }
    return static_cast<int>(h);
}

// Builds the strip in two passes, all icons first and then all buttons, inside one frame. Slots
// are 20 wide with a 16 wide icon inset by 2: for k = 3 the button covers 60 to 80 and the icon 62
// to 78.
void AddToolbar(BaseWidget* window) {
    // The statics are looked up on the first call and kept; the choice between the dark and light
    // texture is made again at each rebuild.
    static const int T1 = IRS->GetTextureID("textures/dark/LayersIcons.tga", false);
    static const int T2 = IRS->GetTextureID("textures/light/LayersIcons.tga", false);
    static const int S = IRS->GetScreenShader("hud_smooth");
    auto* frame = new FrameWidget;
    window->AddSubWidget(frame);
    const int texture = IsDark() ? T1 : T2;
    DrawTexRect* icons[10];
    for (int k = 0; k < 10; ++k) {
        auto* icon = new DrawTexRect;
        icon->SetIcon2(texture, kButtons[k].icon, 16, 16);
        icon->X = static_cast<float>(20 * k + 2);
        icon->Y = 2;
        icon->Width = icon->Height = 16;
        icon->Shader = S;
        icon->Color = 0xFFFFFFFFu;
        for (unsigned& c : icon->CornerColors) c = 0xFFFFFFFFu;
        frame->AddSubWidget(icon);
        icons[k] = icon;
    }
    for (int k = 0; k < 10; ++k) {
        auto* button = new PanelWidget;
        button->X = static_cast<float>(20 * k);
        button->Y = 0;
        button->Width = button->Height = 20;
        // Zero colours leave the button without a fill of its own, so it acts as a click area over
        // the icon; the hover callback, if installed, supplies the highlight.
        button->Color = 0;
        for (unsigned& c : button->CornerColors) c = 0;
        button->Name.Assign(("$VoxTreeBtn" + std::to_string(k)).c_str());
        if (VoxTreePanelHooks::ShowMouseOver != nullptr)
            button->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(button, VoxTreePanelHooks::ShowMouseOver, 0x60FFFFFFu), false);
        frame->AddSubWidget(button);
        // The cache entry puts its hint on the icon instead of the button.
        const ToolbarButton& b = kButtons[k];
        (k == 9 ? static_cast<BaseWidget*>(icons[k]) : button)->SetHint(b.hint);
        button->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(button, b.click), true);
        if (b.drop != nullptr) button->AddCallback(EV_DROP_WIDGET, new wpcallback<BaseWidget>(button, b.drop), true);
        // The cache entry starts with both its parts hidden, and `ControlCacheLayer` is tied to
        // the icon's draw event, not to the button's.
        if (k == 9) {
            icons[k]->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(icons[k], &ControlCacheLayer), false);
            icons[k]->Visible = false;
            button->Visible = false;
        }
    }
    if (VoxTreePanelHooks::RedrawVtreeCmd != nullptr)
        frame->AddCallback(EV_DRAW, new wpcallback<BaseWidget>(frame, VoxTreePanelHooks::RedrawVtreeCmd), false);
    // The resize callbacks run with the strip as the current widget. Push and pop must stay
    // paired, or later code would work on the wrong widget.
    frame->PushCurrentWidget();
    frame->CallCallbacks(EV_RESIZED);
    BaseWidget::PopCurrentWidget();
}

} // namespace

// Makes sure a layer is selected, then compares the tree's hash with the one of the last build and
// rebuilds the window's contents only when they differ or no window exists yet.
void VoxelSculptTool::ProcessVoxTree() {
    // With nothing selected, the layer of the first entry in `LastVisTree` becomes current; an
    // empty list or a null layer leaves the selection as it is.
    if (VoxTreeBranch::Current() == nullptr && VORenderQueue::LastVisTree.NValues > 0) {
        VoxTreeBranch* first = VORenderQueue::LastVisTree[0].Layer;
        if (first != nullptr) first->SelectCurrent();
    }
    const int h = TreeHash();
    // Must stay above the early return below, since this flag has to follow the pen shape even
    // when the tree has not changed. Without the hook it is false.
    AppOptionsFrameState::SharpVoxExtrude = VoxelToolOptionHooks::PenShapeSharp != nullptr && VoxelToolOptionHooks::PenShapeSharp();
    if (VObjBrowser != nullptr) {
        if (h == vthash) return;
        // Drops the old toolbar along with the tree rows, which is why `AddToolbar` runs again
        // after each rebuild.
        VObjBrowser->DestroySubWidgets();
    }
    if (VoxTreePanelHooks::CreateClassEditorWindow != nullptr) {
        const Rct rect{300, static_cast<float>(WidgetInterfaceHooks::MenuHeight + 16), 300, 300};
        VObjBrowser = VoxTreePanelHooks::CreateClassEditorWindow(&RootVTree, "VoxTree", "VoxTree", rect, true, 80, 640,
                                                                 80, 2500, true, false, 0, 25);
    }
    if (VObjBrowser != nullptr) {
        AddToolbar(VObjBrowser);
        // Registers the address of the member pointer, not the window it holds at this moment.
        BaseWidget::AddImportantWidget(&VObjBrowser);
        // Only a floating window is shifted; a docked one keeps its place.
        if (!VObjBrowser->CheckIfInDock() && VoxTreePanelHooks::AutoShift != nullptr) VoxTreePanelHooks::AutoShift(VObjBrowser);
    }
    // Stores the hash taken before the build, so a change made during the build shows up as a
    // difference on the next call.
    vthash = h;
}
