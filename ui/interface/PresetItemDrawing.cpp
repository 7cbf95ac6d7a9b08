// Drawing of one presets list item: a light frame, the icons of the pen shapes, strip and
// material the preset stores, its name and its radius and depth, and a light cover under the
// pointer.
#include "ui/interface/PresetsList.h"

#include "framework/render/GlyphFonts.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/PenPresets.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetPaint.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr unsigned kWhite = 0xFFFFFFFFu;
// The top byte is the opacity: 0x60 is 96 of 255, about 38 percent, and the hover cover's 0x30 is
// about 19 percent.
constexpr unsigned kFrameColour = 0x60FFFFFFu;
constexpr unsigned kHoverColour = 0x30FFFFFFu;

struct Icon {
    int Texture;
    unsigned Colour;
};

// The icons of the preset, left to right.
std::vector<Icon> PresetIcons(const OnePreset& p) {
    std::vector<Icon> icons;
    const PresetsSettings& s = p.Sets;
    if (s.StorePenShape) {
        // The preset's colour tints the shape icons only when colours are stored and not ignored.
        // The top byte is forced to 0xFF so that the tint is opaque whatever `Color` holds there.
        const unsigned tint = s.StoreColors && !p.IgnoreColor ? static_cast<unsigned>(p.Color) | 0xFF000000u : kWhite;
        for (int i = 0; i < p.RPens.NValues; ++i)
            if (p.RPens[i] != nullptr) icons.push_back({p.RPens[i]->Preview, tint});
        // The single shape preview stands in only for an empty pen list. A list holding nothing
        // but null entries gives no shape icon.
        if (p.RPens.NValues == 0) icons.push_back({p.ShapePreview, tint});
    }
    if (s.StoreStrip && p.StripPreview >= 0) icons.push_back({p.StripPreview, kWhite});
    if (s.StoreMaterial && p.MtlTexture >= 0) icons.push_back({p.MtlTexture, kWhite});
    return icons;
}

// Edges that merely touch count as outside: an item ending at y 100 is outside a view that starts
// at 100.
bool Outside(const Rct& a, const WidgetPaint::Rect& b) {
    return a.x + a.width <= b.x || a.x >= b.x + b.width || a.y + a.height <= b.y || a.y >= b.y + b.height;
}

} // namespace

std::string PresetValuesLine(const OnePreset& preset) {
    char radius[32] = "?", depth[32] = "?";
    if (preset.Sets.StoreRadius) std::snprintf(radius, sizeof radius, "%d", static_cast<int>(preset.Radius));
    // The cast cuts off decimals, so the factor is slightly above 100: a depth of 0.28999 shows as
    // 29%, where a plain 100 would give 28%.
    if (preset.Sets.StoreDepth) std::snprintf(depth, sizeof depth, "%d%%", static_cast<int>(preset.Depth * 100.01f));
    char line[80];
    std::snprintf(line, sizeof line, "r=%s d=%s", radius, depth);
    return line;
}

PresetItemTexts PlacePresetItemTexts(const Rct& item, float iconsEnd, float textHeight) {
    const float bottom = item.y + item.height;
    // For an item at y 0, 32 high, with text 12 high, the wide form puts the name at y 1 and the
    // values at 19; the narrow form puts the name at 20 and the values at 0.
    if (item.width - 1 > 90) return {iconsEnd + 3, item.y + 1, iconsEnd + 3, bottom - 1 - textHeight};
    return {item.x + 3, bottom - textHeight, item.x + 3, item.y};
}

// Draws the preset at `index` into the current widget. The viewport is narrowed to the visible
// part of the item and set back at the end, so a return added in between must restore it too.
bool PenInterface::DrawPresetItem(long long index) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr || index < 0 || index >= PrManager.Presets.NValues || PrManager.Presets[int(index)] == nullptr)
        return false;
    const OnePreset& preset = *PrManager.Presets[static_cast<int>(index)];
    const Rct r{w->ScreenX, w->ScreenY, w->Width, w->Height};
    const WidgetPaint::Rect view = WidgetPaint::GetViewPort();
    // The test uses the item's leading square, as wide as one icon. It leaves before the viewport
    // is changed, so there is nothing to restore.
    if (Outside(Rct{r.x, r.y, r.height, r.height}, view)) return false;

    rsFrame(Rct{r.x + 1, r.y, r.width - 1, r.height}, 0, kFrameColour);
    // The frame is sent out before the viewport is narrowed, so the item's own clipping does not
    // apply to it.
    rsFlush(false, false, true, false);
    const float x0 = std::max(r.x, view.x), y0 = std::max(r.y, view.y);
    const float x1 = std::min(r.x + r.width, view.x + view.width), y1 = std::min(r.y + r.height, view.y + view.height);
    WidgetPaint::SetViewPort({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});

    static const int shader = IRS->GetScreenShader("hud_smooth");
    float x = r.x;
    rsSetShader(shader);
    for (const Icon& icon : PresetIcons(preset)) {
        rsSetTexture(icon.Texture, 0);
        rsRect(Rct{x, r.y, r.height, r.height}, Rct{0, 0, 1, 1}, 0, icon.Colour);
        // Icons have different textures, so each is flushed before the next one is set.
        rsFlush(true, false, false, false);
        x += r.height;
    }
    rsRestoreShader();
    rsSetTexture(-1, 0);

    // `x` has moved one item height per icon and now marks their end: three icons in an item 32
    // high end at 96 from its left edge.
    const PresetItemTexts at = PlacePresetItemTexts(r, x, static_cast<float>(GetTextHeight()));
    DrawText(at.NameX, at.NameY, kWhite, preset.Name.GetText());
    DrawText(at.ValuesX, at.ValuesY, kWhite, PresetValuesLine(preset).c_str());
    // The glyphs go out while the viewport is still the item's.
    FlushUText();
    if (w->MouseOver) {
        rsRect(r, 0, kHoverColour);
        rsFlush(true, false, false, false);
    }
    WidgetPaint::SetViewPort(view);
    return false;
}
