// The channel texture menus beside the pen's channel switches: the hover menu, the resizable
// window (with the colours and the palette for the colour channel), their commands, and the
// hand-over of a material's colour adjustment to the material panel's sliders.
#include "ui/interface/PenChannelTextures.h"

#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/Palette.h"
#include "ui/interface/PenLibraryScheme.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "paint/brush/TexturePattern.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

using UI = PenInterface;

// One slider of a channel. `Value` points straight at the pen's setting, so the hover menu and the
// window work on the same number; the range runs from 0 to `Max`. `Text` is looked up before use,
// while `Hint` is handed on as an id.
struct ChannelSlider {
    float* Value;
    const char* Text;
    const char* Hint;
    float Max;
};
// What differs between the channels' menus. Only the first `SliderCount` entries of `Sliders` are
// filled; the others hold null pointers and must not be used.
struct ChannelKind {
    ChannelSlider Sliders[2];
    int SliderCount;
    int BlankIcon;
    const char *HostHint, *DisableHint, *BlankHint, *OpenHint, *TexHint;
};
// Indexed by the channel number, the same one that indexes `EnableChannel`, `ChannelEnabled` and
// `dchash`, so the order of the rows is fixed.
const ChannelKind kKinds[4] = {
    {{{&GeneralPen::DeepDegree, "PEN_DEPTH", "PEN_DEPTH_HINT", 1}, {&GeneralPen::SmoothDegree, "SMOOTH_DEG", "SMOOTH_DEG_HINT", 1}},
     2, 57, "ID_BUMP_HINT", "ID_BUMP_DISABLE_HINT", "ID_BUMP_BLANK_HINT", "ID_BUMP_OPEN_HINT", "ID_BUMP_TEX_HINT"},
    {{{&GeneralPen::ColorOpacity, "PEN_MASK", "PEN_MASK_HINT", 2}, {}},
     1, 58, "ID_COLOR_HINT", "ID_COLOR_DISABLE_HINT", "ID_COLOR_BLANK_HINT", "ID_COLOR_OPEN_HINT", "ID_COLOR_TEX_HINT"},
    {{{}, {}}, 0, 59, "ID_OPACITY_HINT", "ID_OPACITY_DISABLE_HINT", "ID_OPACITY_BLANK_HINT", "ID_OPACITY_OPEN_HINT",
     "ID_OPACITY_TEX_HINT"},
    {{{&GeneralPen::SpecularDegree, "PEN_SPEC", "PEN_SPEC_HINT", 1},
      {&GeneralPen::SpecularOpacity, "PEN_SPEC_OPC", "PEN_SPEC_OPC_HINT", 1}},
     2, 59, "ID_SPECULAR_HINT", "ID_SPECULAR_DISABLE_HINT", "ID_SPECULAR_BLANK_HINT", "ID_SPECULAR_OPEN_HINT",
     "ID_SPECULAR_TEX_HINT"}};

const char* const kColorUsage[3] = {"USE_1ST_COLOR", "USE_ONEOF_COLORS", "USE_RANDOM_COLOR"};

// Callback arguments travel as integers, and this turns one back into a widget. The word must be 0
// or the address of a live BaseWidget, because dynamic_cast reads the object; 0 or a widget of
// another class gives null.
template <class W>
W* WidgetAt(long long word) {
    return dynamic_cast<W*>(reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(word)));
}

// Doubles as the range check: the commands below test its result for null before they index any
// channel array.
const ChannelKind* KindOf(long long kind) { return kind >= 0 && kind < 4 ? &kKinds[kind] : nullptr; }

void Place(BaseWidget* w, float x, float y, float width, float height) {
    w->X = x;
    w->Y = y;
    w->Width = width;
    w->Height = height;
}

// Stacks the sliders in rows of 24 from y = 40, under the icon row. Callers place the next control
// at 40 + 24 * count + 4: two sliders end at 88 and it starts at 92.
void AddSliders(BaseWidget* parent, const ChannelKind& k, float x, float width) {
    for (int i = 0; i < k.SliderCount; ++i) {
        const ChannelSlider& s = k.Sliders[i];
        auto* slider = new SimpleSlider(AppOptions::InterfaceColor, s.Value, 0, s.Max);
        slider->Scale = 100;
        slider->Caption.Assign(TextManager::GetText(s.Text));
        slider->CaptionSize = 12;
        slider->SetHint(s.Hint);
        Place(slider, x, static_cast<float>(40 + 24 * i), width, 24);
        parent->AddSubWidget(slider);
    }
}

void AddAdditiveCheck(BaseWidget* parent, float x, float y, float width) {
    auto* check = new TextWidget;
    check->Text.Assign(TextManager::GetText("ADDITIVE_PEN_USAGE"));
    check->SetHint("ADDITIVE_PEN_USAGE_HINT");
    check->CheckTarget = &GeneralPen::DepthAction;
    check->TextSize = 12;
    check->Align = 0;
    Place(check, x, y, width, 20);
    parent->AddSubWidget(check);
}

// The hint id of each line is its text id with "_HINT" added, as in USE_1ST_COLOR_HINT, so a new
// entry in `kColorUsage` needs both texts.
void AddColorUsage(BaseWidget* parent, float x, float y, float width) {
    auto* box = new ComboBox;
    Place(box, x, y, width, 16);
    box->Field->Width = width;
    box->Field->Height = 16;
    box->Target = &GeneralPen::ColorUsage;
    box->LineTextSize = 12;
    box->Field->TextSize = 12;
    box->SetHint("USE_COLOR_HINT");
    for (const char* line : kColorUsage) box->AddLine(line, (std::string(line) + "_HINT").c_str());
    parent->AddSubWidget(box);
}

// Returns the icon so that the caller can still change its shader or add callbacks after it has
// joined the parent.
DrawTexRect* AddIcon(BaseWidget* parent, float x, float y, float side, int icon, const char* hint,
                     WBaseCallback* press) {
    auto* w = new DrawTexRect;
    w->SetIcon(0, icon, 0, 0);
    w->Color = 0xFFFFFFFF;
    w->SetHint(hint);
    Place(w, x, y, side, side);
    w->AddCallback(EV_LBUTTONDOWN, press, false);
    parent->AddSubWidget(w);
    return w;
}

// Only refers to the icons, which are children of the parent widget; the pointers must not be used
// once that parent has destroyed its children.
struct IconRow {
    DrawTexRect *Disable, *Blank, *Open, *Preview;
};
// Disable, blank, open and the slot's texture, left to right from x.
IconRow AddIconRow(BaseWidget* parent, long long kind, float x, int shader) {
    const ChannelKind& k = kKinds[kind];
    const float t = static_cast<float>(UI::texborder);
    const float side = static_cast<float>(40 - UI::texborder2);
    IconRow row{};
    row.Disable = AddIcon(parent, x, t, side, 0, k.DisableHint, UiCall(&UI::DisablePattern, kind));
    // Blank and Preview run the same command: 0 here switches the channel on without its image, 1
    // at the preview switches it on with the image.
    row.Blank = AddIcon(parent, x + side, t, side, k.BlankIcon, k.BlankHint, UiCall(&UI::SelectBlank, kind, 0));
    row.Open = AddIcon(parent, x + 2 * side, t, side, 1, k.OpenHint, UiCall(&UI::SelectCurrentTexture, kind));
    row.Preview = AddIcon(parent, x + 3 * side, t, side, 0, k.TexHint, UiCall(&UI::SelectBlank, kind, 1));
    row.Preview->Shader = shader;
    // The preview looks up its picture at each of its own draws, so a change of preset or texture
    // shows without rebuilding the menu.
    row.Preview->AddCallback(EV_DRAW, UiCall(&UI::AssignPatternTexture, kind, row.Preview), false);
    return row;
}

// The open icon and the texture preview follow the current preset from `watcher`'s drawing.
void FollowPreset(BaseWidget* watcher, const IconRow& row) {
    // The visibility is set from another widget's drawing, since an icon that has been hidden
    // could not be relied on to run its own draw callback and show itself again. The watcher must
    // therefore be a widget that this does not hide.
    watcher->AddCallback(EV_DRAW, UiCall(&UI::DisableOpenTex, row.Open), false);
    watcher->AddCallback(EV_DRAW, UiCall(&UI::DisableOpenTex, row.Preview), false);
}

// Null entries and children marked dead do not count, so a widget whose old menu is dying is
// treated as empty and can get a new one.
bool HasLiveChild(BaseWidget* w) {
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (w->SubWidgets[i] != nullptr && !w->SubWidgets[i]->Dead) return true;
    return false;
}

BaseWidget* AddSwatch(BaseWidget* parent, float x, float y, float side, long long index, const char* hint) {
    auto* swatch = new PanelWidget;
    Place(swatch, x, y, side, side);
    swatch->SetHint(hint);
    swatch->AddCallback(EV_DRAW, UiCall(&UI::GetCurrColor, index), false);
    swatch->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectColor, index), false);
    parent->AddSubWidget(swatch);
    return swatch;
}

// Two overlapping swatches in a square of side s, with a swap button in each corner they leave
// free. With s = 36 the primary covers 0 to 28 and the secondary 8 to 36 from t, and the 8-pixel
// buttons sit at (28, 0) and (0, 28).
void AddColours(BaseWidget* window, float t) {
    const float s = std::floor(40.f - static_cast<float>(UI::texborder2));
    BaseWidget* primary = AddSwatch(window, t, t, s - 8, 0, "SEL_COLOR_HINT");
    primary->AddCallback(EV_RBUTTONUP, UiCall(&UI::ToggleColorUsage), false);
    AddSwatch(window, t + 8, t + 8, s - 8, 1, "SEL_SECONDARY_COLOR_HINT");
    for (const auto& [x, y] : {std::pair<float, float>{t + s - 8, t}, {t, t + s - 8}}) {
        FrameWidget* swap = AddFrame(window, x, y, 8, 8, AppOptions::InterfaceColor);
        swap->SetHint("SWAP_COLORS");
        swap->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SwapColors), false);
    }
}

// Needs a grid for which `Fits` holds, as the cell widths are divided by the number of columns.
// The cells run row by row, and each passes its palette index to its callbacks.
void AddPalette(BaseWidget* window, const ChannelPaletteGrid& g, float t) {
    BuildDockMenu(window);
    BaseWidget* grid = AddPlain(window, t, static_cast<float>(g.Top), static_cast<float>(g.W),
                                static_cast<float>(g.RowHeight * g.Rows));
    BuildGridMenu(grid);
    const int colours = GeneralPen::Palette.NValues;
    for (int i = 0; i < g.Rows; ++i)
        for (int l = 0; l < g.Columns; ++l) {
            const int c = i * g.Columns + l;
            // The last rows may reach past the end of the palette; those places stay empty.
            if (c >= colours) continue;
            // Both edges come from the same formula, so the rounding spreads over the row without
            // gaps: with W = 300 and 25 columns the edges are 0, 11, 23, making cells 11 and 12
            // wide, and the last one ends at 298.
            const int x = l * (g.W - 2) / g.Columns;
            auto* cell = new PanelWidget;
            Place(cell, static_cast<float>(x), static_cast<float>(i * g.RowHeight),
                  static_cast<float>((l + 1) * (g.W - 2) / g.Columns - x), static_cast<float>(g.RowHeight));
            cell->AddCallback(EV_DRAW, UiCall(&UI::OnPalItemDraw, c), false);
            cell->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::OnPalClick, c), false);
            grid->AddSubWidget(cell);
            DrawWidgetOnce(cell);
        }
}

OnePenStyle* CurrentPreset() { return GeneralPen::CurrentPenPtr; }

} // namespace

// Aims at cells about 12 wide and at least 8 high. If texborder were 4, a 200 by 240 window with
// one slider would give W = 196, Top = 86, 16 columns and, from 150 free pixels, 18 rows of 8. The
// 18 pixels above Top leave room for the 16-pixel colour usage box.
ChannelPaletteGrid::ChannelPaletteGrid(float windowWidth, float windowHeight, int sliders) {
    const float t = static_cast<float>(PenInterface::texborder);
    W = std::min(static_cast<int>(windowWidth - t), 300);
    const int o = 40 + 24 * sliders + 4;
    Top = o + 18;
    Columns = W / 12;
    const int free = static_cast<int>(windowHeight - static_cast<float>(Top) - t);
    Rows = free / 8;
    // A window too small for one cell, even one with negative free height, leaves here before the
    // division by `Rows`. W stays set, because the windows without a palette use it too.
    if (Columns < 1 || Rows < 1) {
        Columns = Rows = 0;
        return;
    }
    RowHeight = free / Rows;
}

// Builds the hover menu as a hidden child of the switch. The switch's hover drawing shows it and
// the menu's own drawing runs the hiding check, so both callbacks are needed.
bool PenInterface::CreatePatternMenu(long long kind, long long host, long long shader) {
    BaseWidget* h = WidgetAt<BaseWidget>(host);
    const ChannelKind* k = KindOf(kind);
    // One menu per switch: it lives with the toolset and is made anew with it.
    if (h == nullptr || k == nullptr || HasLiveChild(h)) return false;
    const float t = static_cast<float>(texborder), t2 = static_cast<float>(texborder2);
    const int n = k->SliderCount;
    // Wide enough for four icons and the border, but at least 240. The extra height is for the
    // control under the sliders: 24 for the depth check, 20 for the colour usage box.
    FrameWidget* menu = AddFrame(h, 0, h->Width, std::max(240.f, t2 + 4 * (40 - t2)),
                                 t + 40 + static_cast<float>(24 * n) + (kind == 0 ? 24.f : kind == 1 ? 20.f : 0.f),
                                 Color);
    menu->Visible = false;
    char name[16];
    std::snprintf(name, sizeof name, "Pattern%lld", kind);
    menu->Name.Assign(name);
    menu->AddCallback(EV_DRAW, UiCall(&UI::HideSubmenu, h), false);
    menu->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::CloseOnClick), false);
    h->AddCallback(EV_DRAW_HOVER, UiCall(&UI::ShowSubmenu, menu, menu->X, menu->Y), false);
    h->SetHint(k->HostHint);
    AddSliders(menu, *k, t + 8, menu->Width - 3 * t - 8);
    const float below = static_cast<float>(40 + 24 * n + 4);
    if (kind == 0) AddAdditiveCheck(menu, 10, below, menu->Width - t2 - 20);
    if (kind == 1) AddColorUsage(menu, 10, below, menu->Width - t2 - 20);
    FollowPreset(menu, AddIconRow(menu, kind, t, static_cast<int>(shader)));
    return false;
}

// Can be called repeatedly: it rebuilds the contents only when the hash differs from the stored
// one or no live child is left.
bool PenInterface::CreateResizablePatternMenu(long long kind, long long window) {
    BaseWidget* w = WidgetAt<BaseWidget>(window);
    const ChannelKind* k = KindOf(kind);
    if (w == nullptr || k == nullptr) return false;
    const ChannelPaletteGrid grid(w->Width, w->Height, k->SliderCount);
    // The width enters as the usable W, which is capped at 300, so widening a window from 400 to
    // 500 does not rebuild it by itself.
    const int hash = static_cast<int>(static_cast<float>(grid.W) + w->Height +
                                      static_cast<float>(GeneralPen::Palette.NValues + BasicTool::CurrentPage));
    if (hash == dchash[kind] && HasLiveChild(w)) return false;
    w->ClipChildren = true;
    w->DestroySubWidgets();
    dchash[kind] = hash;
    const float t = static_cast<float>(texborder);
    const float width = static_cast<float>(grid.W);
    AddSliders(w, *k, t, width);
    const float o = static_cast<float>(40 + 24 * k->SliderCount + 4);
    float iconsX = t;
    if (kind == 0) {
        AddAdditiveCheck(w, t, o, width);
        w->Name.Assign("DepthChannel");
    } else if (kind == 3) {
        w->Name.Assign("SpecularChannel");
    } else if (kind == 1) {
        w->Name.Assign("ColorChannel");
        AddColorUsage(w, t, o, width - t);
        AddColours(w, t);
        if (grid.Fits()) AddPalette(w, grid, t);
        // The swatches take the left 40 pixels of the icon row in the colour window.
        iconsX = 40;
    }
    const IconRow row = AddIconRow(w, kind, iconsX, StdShader);
    // The watcher is the blank icon and not the window: the window outlives a rebuild, so
    // callbacks left on it would still point at destroyed icons. The blank icon goes together with
    // the others and is not hidden by `DisableOpenTex`.
    FollowPreset(row.Blank, row);
    w->SetPositions();
    return false;
}

// Shows the widget while `CurrentPen` is not 0 and hides it otherwise; it is the drawing callback
// that `FollowPreset` attaches.
bool PenInterface::DisableOpenTex(long long widget) {
    if (BaseWidget* w = WidgetAt<BaseWidget>(widget)) w->Visible = GeneralPen::CurrentPen != 0;
    return false;
}

bool PenInterface::DisablePattern(long long kind) {
    if (KindOf(kind) == nullptr) return true;
    GeneralPen::EnableChannel[kind] = false;
    GeneralPen::SavePen();
    return true;
}

// Two switches are involved: the preset's own flag says whether the channel uses its image, the
// pen's flag turns the channel on. Without a preset only the second is set. Saving comes last so
// that it sees both.
bool PenInterface::SelectBlank(long long kind, long long withTexture) {
    if (KindOf(kind) == nullptr) return true;
    if (OnePenStyle* pen = CurrentPreset()) pen->ChannelEnabled[kind] = withTexture != 0;
    GeneralPen::EnableChannel[kind] = true;
    GeneralPen::SavePen();
    return true;
}

// Does nothing without a preset, since the texture is chosen by the preset itself.
bool PenInterface::SelectCurrentTexture(long long kind) {
    OnePenStyle* pen = CurrentPreset();
    if (KindOf(kind) == nullptr || pen == nullptr) return true;
    pen->SelectTexture(static_cast<int>(kind));
    GeneralPen::EnableChannel[kind] = true;
    return true;
}

bool PenInterface::AssignPatternTexture(long long kind, long long widget) {
    auto* w = WidgetAt<DrawTexRect>(widget);
    const ChannelKind* k = KindOf(kind);
    if (w == nullptr || k == nullptr) return false;
    const OnePenStyle* pen = CurrentPreset();
    const TexturePattern* p = pen != nullptr ? pen->ChannelPatterns[kind] : nullptr;
    // A missing preset, a missing pattern and a pattern with texture -1 all fall back to the
    // channel's blank icon.
    if (p != nullptr && p->TextureID != -1) {
        w->Textures[0] = p->TextureID;
        w->uv = {0, 0, 1, 1};
    } else {
        w->SetIcon(0, k->BlankIcon, 0, 0);
    }
    return false;
}

void ProcessDeltas(TexturePattern* pattern) {
    if (pattern == nullptr) return;
    float* globals[6] = {&DeltaH, &DeltaS, &DeltaV, &DeltaB, &DeltaC, &DeltaG};
    float* own[6] = {&pattern->Hue,        &pattern->Saturation, &pattern->Value,
                     &pattern->Brightness, &pattern->Contrast,   &pattern->Gamma};
    // The address is part of the key, so two patterns made from one file stay apart, and the file
    // name makes the sliders reload when the same pattern gets another image.
    const int key = static_cast<int>(TextManager::GetTextHash(pattern->FileName.GetText()) +
                                     static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(pattern)));
    if (key != TP_DeltaHash) {
        TP_DeltaHash = key;
        // After this copy both sides are equal, so the loop below finds no difference and merely
        // showing a pattern does not process its pixels.
        for (int i = 0; i < 6; ++i) *globals[i] = *own[i];
    }
    bool changed = false;
    for (int i = 0; i < 6; ++i) {
        if (*globals[i] == *own[i]) continue;
        *own[i] = *globals[i];
        changed = true;
    }
    // This runs at every preview draw, so the costly pixel pass is kept for real changes. The
    // pattern's fields are written before it because `ApplyHSLBC` is not handed the adjustment.
    if (!changed) return;
    if (!pattern->Pixels.empty()) pattern->ApplyHSLBC(pattern->Pixels.data(), true);
    // The distorted copy is adjusted as well, but only in distort mode 0 and only if it exists.
    if (!pattern->DistortedPixels.empty() && GeneralPen::DistortMode == 0)
        pattern->ApplyHSLBC(pattern->DistortedPixels.data(), true);
}
