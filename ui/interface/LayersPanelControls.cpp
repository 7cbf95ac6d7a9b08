// The controls around the layer list: the opacity sliders and blend choosers at the top of the
// "Layers" window and the toolbar of layer commands at its foot.
#include "ui/interface/LayersPanel.h"

#include "ui/interface/InterfaceWidgets.h"

#include "framework/render/IRenderSystem.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using UI = PenInterface;

// The colour operations in `ColorOp` order; the last one is a normal map, which the compositing
// leaves alone.
constexpr const char* kColorOps[] = {
    "LOP_STANDART_BLEND", "Dissolve",    "Darken",       "Multiply",     "ColorBurn",   "LinearBurn",
    "Lighten",            "Screen",      "ColorDodge",   "LinearDodge",  "Overlay",     "SoftLight",
    "HardLight",          "VividLight",  "LinearLight",  "PinLight",     "HardMix",     "Difference",
    "Exclusion",          "Hue",         "Saturation",   "Color",        "Lightness",   "LOP_MODULATE2X",
    "LOP_ADD",            "LOP_SUBTRACT", "LOP_NORMALMAP"};
// AddChooser adds the lines in this order to the box bound to LayerDepthOp, so the order matters
// as it does for the colour operations.
constexpr const char* kDepthOps[] = {"LOP_ADDDEPTH", "LOP_SUBDEPTH", "LOP_MAXDEPTH", "LOP_MAGNIFY", "LOP_MINIFY"};

// One toolbar command: its hint key and the method a click calls. The method's argument is not
// kept here but chosen when the button is bound.
struct ToolbarButton {
    const char* Hint;
    bool (UI::*Call)(long long);
};
// The position in this table is also the icon's index in the texture and the button's place from
// the left. Reordering entries therefore needs the picture to follow, and the first entry must
// stay the new layer command, because index 0 gets the special argument. The toolbar loops count
// to 6, the length of this table.
constexpr ToolbarButton kToolbar[] = {
    {"ADD_NEW_LAYER_HINT", &UI::SelectCurrentLayer}, {"DELETE_LAYER_HINT", &UI::DeleteLayer},
    {"MERGE_DOWN_HINT", &UI::MergeDown},             {"DUPLICATE_LAYER", &UI::DuplicateLayer},
    {"MOVE_LAYER_UP_HINT", &UI::MoveLayerUp},        {"MOVE_LAYER_DOWN_HINT", &UI::MoveLayerDown}};
// The new layer goes above the current one; every other command acts on the current layer.
constexpr long long kNewLayerAboveCurrent = -65536;

// The slider is bound directly to `value`, within 0..`max`. Half the window is only the starting
// width: AutoSize runs last, so callers should read the width from the returned slider.
SimpleSlider* AddSlider(BaseWidget* window, float* value, float max, const char* label, float y, int width) {
    auto* slider = new SimpleSlider(AppOptions::InterfaceColor, value, 0, max);
    slider->Scale = 100;
    slider->Caption.Assign(TextManager::GetText(label));
    slider->CaptionSize = 12;
    slider->X = 0;
    slider->Y = y;
    slider->Width = static_cast<float>(width / 2);
    slider->Height = 26;
    window->AddSubWidget(slider);
    slider->AutoSize();
    return slider;
}

// Taking the table by reference lets N follow from its length, so a new operation needs no
// separate count. The box and its inner text field get the same size.
template <std::size_t N>
void AddChooser(BaseWidget* window, float x, float y, int width, int* target, const char* hint,
                const char* const (&lines)[N]) {
    auto* box = new ComboBox;
    box->X = x;
    box->Y = y;
    box->Width = box->Field->Width = static_cast<float>(width);
    box->Height = box->Field->Height = 19;
    box->Target = target;
    box->LineTextSize = 12;
    box->Field->TextSize = 12;
    box->SetHint(hint);
    // One string serves twice: LOP_MAGNIFY is the line and LOP_MAGNIFY_HINT is passed as its hint.
    for (const char* line : lines) box->AddLine(line, (std::string(line) + "_HINT").c_str());
    box->AddCallback(EV_VALUE_CHANGED, UiCall(&UI::ControlLayerStateChange), false);
    window->AddSubWidget(box);
}

// The first call gets the texture ids of both themes and keeps them. The theme itself is asked on
// each call, so a toolbar built after a theme switch gets the matching icons.
int LayersIcons() {
    static const int dark = IRS->GetTextureID("textures/dark/LayersIcons.tga", false);
    static const int light = IRS->GetTextureID("textures/light/LayersIcons.tga", false);
    return IsDark() ? dark : light;
}

} // namespace

int AddLayerBlendControls(BaseWidget* window, int width) {
    int c = 0;
    if (width > 200) {
        SimpleSlider* opacity = AddSlider(window, &UI::ColorOpacity, 1, "COLOR_OPACITY", -5, width);
        SimpleSlider* modulator = AddSlider(window, &UI::GeometryModulator, 2, "GEOMETRY_MOD", 16, width);
        // AutoSize may have left the two sliders with different widths. Both take the larger one,
        // rounded down, so their right ends line up and one offset serves both choosers.
        const float common = std::floor(std::max(opacity->Width, modulator->Width));
        opacity->Width = modulator->Width = common;
        c = static_cast<int>(common) - 5;
    }
    // The choosers end one pixel before the window's right edge whatever c is. If the sliders are
    // 150 wide in a window of 300, c is 145 and the boxes run from 147 to 299; in a window of 200,
    // c is 0 and they run from 2 to 199.
    const int boxWidth = width - 3 - c;
    AddChooser(window, static_cast<float>(c + 2), -2, boxWidth, &UI::LayerColorOp, "LAYER_COLOROP_HINT", kColorOps);
    AddChooser(window, static_cast<float>(c + 2), 19, boxWidth, &UI::LayerDepthOp, "LAYER_DEPTHOP_HINT", kDepthOps);
    return c;
}

// `height` is that of the whole window: everything is placed upwards from the foot, so at 400 the
// frame sits at y 377.
void AddLayersToolbar(BaseWidget* window, int width, int height) {
    static const int shader = IRS->GetScreenShader("hud_smooth");
    const float barWidth = static_cast<float>(static_cast<int>(static_cast<float>(width) - 4) + 3);
    const float h = static_cast<float>(height);
    FrameWidget* frame = AddFrame(window, 1, h - 23, barWidth, 20, AppOptions::InterfaceColor);
    frame->NoFrameTexture = true;
    // ControlLayerStateChange is called on the frame's draw as well as on a chooser's change; the
    // sliders bind no callback of their own.
    frame->AddCallback(EV_DRAW, UiCall(&UI::ControlLayerStateChange), false);
    AddPlain(window, 1, h - 22, barWidth, 26);
    const int icons = LayersIcons();
    // Icons and buttons share a 20-pixel step. For k = 2 the icon spans x 44 to 60 and its button
    // 42 to 62, which leaves two pixels on each side.
    for (int k = 0; k < 6; ++k) {
        auto* icon = new DrawTexRect(icons, k, 16, 1);
        icon->X = static_cast<float>(4 + 20 * k);
        icon->Y = h - 21;
        icon->Width = icon->Height = 16;
        icon->Color = 0xFFFFFFFF;
        icon->Shader = shader;
        window->AddSubWidget(icon);
    }
    // A second pass puts the buttons after all the icons among the window's children.
    for (int k = 0; k < 6; ++k) {
        auto* button = new PanelWidget;
        button->X = static_cast<float>(2 + 20 * k);
        button->Y = h - 22;
        button->Width = button->Height = 20;
        // The button has no colour of its own, so the icon stays visible; ShowMouseOver is bound
        // to its draw for the highlight.
        button->Color = 0;
        button->SetHint(kToolbar[k].Hint);
        button->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, 0x60FFFFFF, 0), false);
        button->AddCallback(EV_LBUTTONDOWN, UiCall(kToolbar[k].Call, k == 0 ? kNewLayerAboveCurrent : -1LL), false);
        // Delete also accepts a dropped widget. It is recognised by its command, not its index, so
        // this binding follows the entry if the table is reordered.
        if (kToolbar[k].Call == &UI::DeleteLayer) button->AddCallback(EV_DROP_WIDGET, UiCall(&UI::TrashLayer), false);
        window->AddSubWidget(button);
    }
}
