// The layers panel's two windows, and their per-frame update that rebuilds a window's content
// only when the hash of what it shows changed.
#include "ui/interface/LayersPanel.h"

#include "ui/interface/InterfaceWidgets.h"

#include "paint/layers/LayerLinkageList.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/widgets/MemberPanel.h"
#include "ui/widgets/WidgetPaint.h"

#include <cmath>

namespace {

using UI = PenInterface;

// Both windows of the panel come from here, so an image file dropped on either one reaches the
// same OnDropTextureLayer handler.
BaseWidget* MakeLayersWindow(const char* name) {
    BaseWidget* window =
        UI::instance()->CreatePopUpWindow(name, name, Rct{-200, 400, 200, 200}, true, 40, 3000, 50, 3000, false, false, true);
    window->AddCallback(EV_DROP_FILE, UiCall(&UI::OnDropTextureLayer), false);
    return window;
}

// Both hashes fold this in, so a change of a window's size can trigger a rebuild. They cast the
// result to int, which drops fractions of a pixel.
float SizeSum(const BaseWidget* w) { return w->Width + w->Height; }

// Runs the window's draw callbacks once, as a frame would.
void SendDraw(BaseWidget* window) {
    // Draw callbacks find their widget through BaseWidget::CurrentWidget, so the window has to be
    // current while they run, and the pop must match this push.
    window->PushCurrentWidget();
    window->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
}

// The old controls go first, then the draw callbacks run and the linkage list of PMS is rebuilt,
// and only then are the controls for `current` made and given a scroller.
void RebuildBlending(BaseWidget* window, OneLayerInfo* current) {
    window->DestroySubWidgets();
    SendDraw(window);
    SendDraw(window);
    RebuildLayerLinkageList(PMS);
    WidgetPaint::Rect area{2, 2, window->Width - 20, window->Height - 2};
    CreateControlWithBaseClass(window, area, "", nullptr, current, current, nullptr);
    window->AssignScroller("LOPT");
}

void RebuildLayers(BaseWidget* window) {
    const bool perTexel = UI::DetectDP();
    window->DestroySubWidgets();
    window->Color = UI::Color;
    // The width is cut to whole pixels on the window itself, so that it equals the int width the
    // three builders lay out with.
    window->Width = std::floor(window->Width);
    const int width = static_cast<int>(window->Width);
    const float height = window->Height;
    AddLayerBlendControls(window, width);
    // The list starts at y 42 and stops 27 pixels above the foot to clear the toolbar. At height
    // 400 it is 331 high and ends at 373, while the toolbar's frame starts at 377. A window of
    // height 85 or less gets no list.
    const int listHeight = static_cast<int>(height) - 69;
    if (listHeight > 16) {
        BaseWidget* list = AddPlain(window, 0, 42, static_cast<float>(width), static_cast<float>(listHeight));
        const int n = PMS.Layers.NValues;
        // The stack is shown top first: with three layers, row 0 shows layer 2 and row 2 shows
        // layer 0.
        for (int row = 0; row < n; ++row) AddLayerRow(list, PMS, n - 1 - row, row, width, perTexel);
        list->AssignScroller("LAYERS");
    }
    AddLayersToolbar(window, width, static_cast<int>(height));
}

} // namespace

long long LayersOptionsHash(PolyMesh& mesh, const OneLayerInfo* current, const BaseWidget* blending,
                            const BaseWidget* layers) {
    long long hash = static_cast<long long>(reinterpret_cast<std::intptr_t>(current));
    for (int i = 0; i < mesh.Layers.NValues; ++i) {
        const OneLayerInfo* l = mesh.Layers[i];
        if (l == nullptr) continue;
        // The factor i + 1 makes the order count: ids 4 and 7 give 5 + 16 = 21, swapped they give
        // 8 + 10 = 18. The + 1 on the id lets a layer with id 0 contribute too.
        hash += static_cast<long long>(l->Name.GetLength()) + (static_cast<long long>(l->LayerID) + 1) * (i + 1);
    }
    if (blending != nullptr) hash += static_cast<int>(SizeSum(blending));
    if (layers != nullptr) hash += static_cast<int>(SizeSum(layers));
    return hash;
}

int LayersListHash(PolyMesh& mesh, const BaseWidget* layers) {
    int hash = mesh.Layers.NValues;
    for (int i = 0; i < mesh.Layers.NValues; ++i) {
        if (const OneLayerInfo* l = mesh.Layers[i]) hash += (l->LayerID + 1) * (i + 1);
    }
    if (layers != nullptr) hash = static_cast<int>(static_cast<float>(hash) + SizeSum(layers));
    return hash;
}

void PenInterface::CreateLayersInterface() {
    // LayersMenu stands for both windows here, so a second call makes neither again.
    if (LayersMenu != nullptr) return;
    LayersMenu = MakeLayersWindow("Layers");
    BaseWidget::AddImportantWidget(&LayersMenu);
    LayersOptionsMenu = MakeLayersWindow("Blending");
    BaseWidget::AddImportantWidget(&LayersOptionsMenu);
}

// Each window has its own stored hash and is rebuilt independently of the other. With no current
// layer (-1) both windows and both hashes stay as they are.
bool PenInterface::DrawLayersInterface() {
    if (PMS.CurrLayer == -1) return false;
    OneLayerInfo* current = PMS.GetLayer(PMS.CurrLayer);
    const long long options = LayersOptionsHash(PMS, current, LayersOptionsMenu, LayersMenu);
    if (options != prevLOHASH && LayersOptionsMenu != nullptr) {
        prevLOHASH = options;
        RebuildBlending(LayersOptionsMenu, current);
    }
    const int list = LayersListHash(PMS, LayersMenu);
    // A hidden window leaves prevHASH untouched, so changes made meanwhile are still noticed on
    // the first update after it is shown.
    if (list != prevHASH && LayersMenu != nullptr && LayersMenu->Visible) {
        prevHASH = list;
        RebuildLayers(LayersMenu);
    }
    return false;
}
