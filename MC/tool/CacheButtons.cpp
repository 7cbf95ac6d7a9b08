// The cache buttons of the layer tree.
#include "MC/tool/CacheButtons.h"

#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "ui/widgets/DrawTexRect.h"

namespace {

// Picks the icon: 15 for a volume in the cache, 14 for one outside it and for no volume.
int CacheCell(const VolumeObject* volume) { return volume != nullptr && volume->InCache ? 15 : 14; }

const char* CacheHint(int cell) { return cell == 15 ? "UnCache_HINT" : "Cache_HINT"; }

} // namespace

void ControlCacheLayer() {
    auto* button = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    if (button == nullptr) return;
    const int cell = CacheCell(CurVObj);
    button->SetHint(CacheHint(cell));
    const int texture = button->Textures[0];
    // Icons are 16 pixels wide in a single row: a texture 256 wide gives 16 columns. Under 16 the
    // result is 0 and the icon stays as it was.
    const int columns = IRS->GetTextureWidth(texture) / 16;
    if (columns > 0) button->SetIcon(texture, cell, columns, 1);
}

void ControlCaching(BaseWidget* widget, VolumeObject* volume) {
    auto* button = dynamic_cast<DrawTexRect*>(widget);
    if (button == nullptr) return;
    button->Visible = true;
    // Without the mouse over it the button gets about half opacity.
    button->Color = button->MouseOver ? 0xFFFFFFFFu : 0x80FFFFFFu;
    const int cell = CacheCell(volume);
    button->SetIcon2(button->Textures[0], cell, 16, 16);
    button->SetHint(CacheHint(cell));
    if (BaseWidget::CurrentWidget != nullptr) BaseWidget::CurrentWidget->MarginLeft = 16;
}
