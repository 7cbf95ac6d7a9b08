// The voxel tool's class panel and the per-frame highlighting of its mode, merge-mode and
// primitive buttons.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "ui/widgets/FrameWidget.h"

#include <cstring>
#include <functional>

namespace {

// Visits the widget and then its descendants depth-first in child order.
void Visit(BaseWidget* w, const std::function<void(BaseWidget*)>& f) {
    f(w);
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* child = w->SubWidgets[i]) Visit(child, f);
}

bool Has(const BaseWidget* w, const char* part) { return std::strstr(w->Name.GetText(), part) != nullptr; }

}  // namespace

void VoxelSculptTool::CreateInterface(BaseWidget* w) {
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->CreateInterface(w)) return;
    if (GetAmountOfEditableElements(this, 7) <= 0 || VoxelInterfaceHooks::AddToolClassPanel == nullptr) return;
    BaseWidget* panel = VoxelInterfaceHooks::AddToolClassPanel("VOX_SCULPT_TOOL", this);
    if (panel != nullptr) panel->AddCallback(EV_DRAW, new wpcallback<VoxelSculptTool>(this, &VoxelSculptTool::ReScan), true);
}

void VoxelSculptTool::ReScan() {
    BaseWidget* panel = BaseWidget::CurrentWidget;
    if (panel == nullptr) return;
    // Every pass counts its matching buttons in tree order; the n-th stands for value n.
    const auto pass = [&](const std::function<bool(const BaseWidget*)>& matches, const std::function<bool()>& counts,
                          const std::function<bool(int)>& lit) {
        ScanIndex = 0;
        Visit(panel, [&](BaseWidget* w) {
            if (!matches(w) || !counts()) return;
            if (auto* frame = dynamic_cast<FrameWidget*>(w)) frame->Selected = lit(ScanIndex);
            ++ScanIndex;
        });
    };
    const auto always = [] { return true; };
    pass([](const BaseWidget* w) { return Has(w, "$SCULP"); }, always, [](int i) { return i == CurrentMode; });
    pass([](const BaseWidget* w) { return Has(w, "$MRG_"); }, [&] { return ScanIndex < 2; },
         [](int i) { return i == TransformMode; });
    // Primitives carry no id of their own yet: the current one is its place in the list.
    const int primitive = PrimIndex >= 0 && PrimIndex < PrimList.NValues ? PrimIndex : -1;
    pass([](const BaseWidget* w) { return Has(w, "$prm_") || std::strncmp(w->Name.GetText(), "$ff", 3) == 0; }, always,
         [primitive](int i) { return i == primitive; });
}
