// The floating material panel "CHANGE_MTL_OPACITY": the active material's opacity, texture
// placement buttons, colour corrections, mapping, distortion and navigation modes; and its
// wiring into the material preview renderer.
#include "ui/interface/MaterialsLibrary.h"

#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/NavigationState.h"
#include "ui/interface/PenChannelTextures.h"

#include "framework/platform/FileDialogs.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/LibraryHooks.h"
#include "paint/brush/MaterialOverlay.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetPaint.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>

namespace {

using UI = PenInterface;
// The navigation icons end at 566 + 36 = 602, which leaves a margin of 2.
constexpr float kPanelWidth = 604;

// The opacity box's choice; the box shows and sets it, `OnOpacityChange` turns it into the opacity.
int g_OpacityEntry = 0;

// Adds a button to the panel's top row. It is returned so that the caller can attach a draw
// callback that keeps its word current.
FrameWidget* AddButton(BaseWidget* body, const char* text, const char* hint, float x, float width,
                       WBaseCallback* press) {
    FrameWidget* button = AddFrame(body, x, 2, width, 18, AppOptions::InterfaceColor);
    button->Text.Assign(TextManager::GetText(text));
    button->TextSize = 12;
    button->Align = 1;
    button->SetHint(hint);
    button->AddCallback(EV_LBUTTONDOWN, press, false);
    return button;
}

// The slider works directly on `value`, so the variable must outlive the panel. `steps` picks a
// scale of 100 for the sliders with narrow ranges such as -1 to 1; hue, from -180 to 180, keeps 1.
void AddSlider(BaseWidget* body, const char* text, float* value, float min, float max, float x, float y, bool steps) {
    auto* slider = new SimpleSlider(AppOptions::InterfaceColor, value, min, max);
    slider->Caption.Assign(TextManager::GetText(text));
    slider->CaptionSize = 12;
    slider->Scale = steps ? 100.f : 1.f;
    slider->X = x;
    slider->Y = y;
    slider->Width = 212;
    slider->Height = 18;
    body->AddSubWidget(slider);
}

// Adds a box to the second row, right under the buttons. The box keeps the address of `target`,
// which must therefore outlive it; the globals and statics passed here do.
ComboBox* AddBox(BaseWidget* body, const char* hint, float x, float width, int* target,
                 std::initializer_list<const char*> lines) {
    auto* box = new ComboBox;
    box->X = x;
    box->Y = 20;
    box->Width = box->Field->Width = width;
    box->Height = box->Field->Height = 18;
    box->Target = target;
    box->LineTextSize = box->Field->TextSize = 12;
    box->SetHint(hint);
    for (const char* line : lines) box->AddLine(line, "");
    body->AddSubWidget(box);
    return box;
}

// Column c of the combo box row.
float Column(int c) { return static_cast<float>(2 + 60 * c); }

// Fills the row from 2 to 422, where the navigation icons begin. Without cube mapping the opacity
// box starts at 2, the mode box runs from 62 to 302 and the navigation box takes the last 120.
// With it, the mapping box takes 2 to 122, opacity moves to 122, the mode box runs from 182 to 362
// and 60 remain for navigation.
void AddBoxes(BaseWidget* body) {
    int c = 0;
    if (BasicTool* tool = BasicTool::ActiveTool(); tool != nullptr && tool->SupportsCubeMapping()) {
        AddBox(body, "MAPTYPE_HINT", 2, 120, &GeneralPen::MappingType, {"MTL_CAMERA", "MTL_CUBE"});
        c = 2;
    }
    ComboBox* opacity = AddBox(body, "OPACITY_HINT", Column(c), 60, &g_OpacityEntry, {});
    for (int v : CbOpValues) {
        char line[16];
        std::snprintf(line, sizeof line, "#%d%%", v);
        opacity->AddLine(line, "OPACITY_VAL_HINT");
    }
    // The box can only show one of the listed steps, so an opacity of 0.33 appears as entry 4
    // (30%). `PenOpacity` itself keeps 0.33 until the user picks a line.
    g_OpacityEntry = opacity->Current = NearestOpacityEntry(UI::PenOpacity);
    opacity->AddCallback(EV_VALUE_CHANGED, UiCall(&UI::OnOpacityChange), false);
    const int modeEnd = c == 0 ? 5 : 6;
    AddBox(body, "PAINT_OR_DISTORT", Column(c + 1), Column(modeEnd) - Column(c + 1), &GeneralPen::DistortMode,
           {"PAINT_MTL", "DISTORT_GRID", "RESET_GRID", "STORE_GRID", "RESTORE_GRID"});
    AddBox(body, "NAVY_HINT", Column(modeEnd), 422 - Column(modeEnd), &PenInterfaceFrameState::MtlNavyType,
           {"NAVY_MTL", "NAVY_MASK"});
}

// The icon is returned without a click action; the caller adds it.
DrawTexRect* AddNavyIcon(BaseWidget* body, int texture, int icon, float x, float y, float width, float height) {
    auto* w = new DrawTexRect(texture, icon, 4, 4);
    w->X = x;
    w->Y = y;
    w->Width = width;
    w->Height = height;
    w->Color = AppOptions::FontColor;
    w->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, w, AppOptions::FontColor), false);
    body->AddSubWidget(w);
    return w;
}

// The icons continue where the combo boxes end, at 422. Three of 36 reach 530, a narrower one
// takes 534 to 562, and the cancel icon, which drops both mask and material, follows at 566.
void AddNavigation(BaseWidget* body) {
    const int icons = GetNaviIcons();
    // The placement of the material or the mask (acceptor 1), dragged at half speed.
    const struct {
        int Icon;
        float X, Y, W, H;
        long long Code;
    } buttons[] = {{1, 422, 1, 36, 36, 256}, {2, 458, 1, 36, 36, 257}, {3, 494, 1, 36, 36, 258}, {2, 534, -1, 28, 40, 264}};
    for (const auto& b : buttons)
        AddNavyIcon(body, icons, b.Icon, b.X, b.Y, b.W, b.H)
            ->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::OnNavyClick, b.Code, 1), false);
    DrawTexRect* cancel = AddNavyIcon(body, icons, 0, 566, 1, 36, 36);
    cancel->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::CancelMats), false);
}

// The area the panel is centred in: the dock space left empty by docked windows, or the whole
// viewport when there is none.
WidgetPaint::Rect FreeArea() {
    if (const DockSpace* dock = DockSpace::EmptyDock) return {dock->ScreenX, dock->ScreenY, dock->Width, dock->Height};
    return WidgetPaint::GetViewPort();
}

// Returns the earlier visibility so that a caller can restore it later; false also when no panel
// exists.
bool ShowPanel(bool show) {
    BaseWidget* panel = UI::MtlOpacity;
    if (panel == nullptr) return false;
    const bool was = panel->Visible;
    panel->Visible = show;
    return was;
}

// `folder` (may be null) supplies the starting place and receives the choice; `path` must not be
// null. Both buffers need 512 bytes. When the dialog is cancelled neither is written.
bool DistortionDialog(bool save, char* folder, char* path) {
    OpenFileDialog open;
    SaveFileDialog store;
    // The cast gives both branches the base type, so the conditional yields a reference to one of
    // the two dialogs and not a copy.
    BasicFileDialog& dialog = save ? static_cast<BasicFileDialog&>(store) : open;
    dialog.AddFilter("distortion - files", "*.distortion");
    char chosen[512];
    std::snprintf(chosen, sizeof chosen, "%s", folder != nullptr ? folder : "");
    if (!UI::instance()->ShowFileDialog(dialog, chosen)) return false;
    if (folder != nullptr) std::snprintf(folder, 512, "%s", chosen);
    std::snprintf(path, 512, "%s", chosen);
    return true;
}

} // namespace

// For 0.25 both 20% and 30% are 5 away, and entry 3 (20%) stays. The small tolerance keeps this
// true when the product with 100 is slightly off. Opacities outside the range end at the first or
// last entry.
int NearestOpacityEntry(float opacity) {
    int best = 0;
    float bestDistance = 1e30f;
    for (int i = 0; i < 12; ++i) {
        const float d = std::fabs(static_cast<float>(CbOpValues[i]) - opacity * 100);
        // Ties (within rounding) keep the first entry.
        if (d < bestDistance - 1e-3f) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void PenInterface::CreateMtlOpacityControl() {
    // Built hidden at start-up; a rebuild asked by the preview renderer, which has just shown
    // the old panel, stays shown.
    const bool shown = MtlOpacity != nullptr && MtlOpacity->Visible;
    // The visibility has to be read before this, as the old panel is gone afterwards.
    if (MtlOpacity != nullptr) MtlOpacity->Destroy();
    if (Root == nullptr) return;
    const WidgetPaint::Rect area = FreeArea();
    const float left = static_cast<float>(LeftToolsetWidth);
    // Centres the panel in the space right of the left toolset, then turns the screen position
    // into one relative to `Root`. With an area from 0 to 1604, a toolset of 100 and `Root` at 0,
    // x is 100 + (1604 - 100 - 604) / 2 = 550.
    const float x = area.x + left + (area.width - left - kPanelWidth) / 2 - Root->ScreenX;
    const float y = static_cast<float>(MenuHeight + 20) - Root->ScreenY;
    // The button and box rows end at 38, the three slider rows at 92; each height adds a margin of
    // 3. A new row needs both values checked.
    const float bodyHeight = ExtendedMtlOp ? 95 : 41;
    FrameWidget* panel = AddFrame(Root, x, y, kPanelWidth, HdrHeight + bodyHeight, 0);
    panel->Name.Assign("CHANGE_MTL_OPACITY");
    panel->Visible = shown;
    MtlOpacity = panel;
    BaseWidget::AddImportantWidget(&MtlOpacity);
    // Remembers which of the two layouts this panel was built with.
    ExtendedMtlOpState = ExtendedMtlOp;

    FrameWidget* header = AddFrame(panel, 0, 0, kPanelWidth, HdrHeight, AppOptions::HeadersColor);
    header->Text.Assign(TextManager::GetText("CHANGE_MTL_OPACITY"));
    header->TextColor = AppOptions::HeadersFontColor;
    header->TextSize = 12;
    header->AllowMotion(panel, true);
    FrameWidget* body = AddFrame(panel, 0, HdrHeight, kPanelWidth, bodyHeight, AppOptions::InterfaceColor);

    AddButton(body, ExtendedMtlOp ? "Less" : "More", "TOGGLE_MORE_LESS", 2, 50, UiCall(&UI::ToggleTexPreview, 2));
    // The word given here is only the starting text; the draw callback replaces it with the one
    // for the current preview mode. The lock button works the same way.
    AddButton(body, "Hide", "TOGGLE_TEX_PREVIEW", 52, 50, UiCall(&UI::ToggleTexPreview, 0))
        ->AddCallback(EV_DRAW, UiCall(&UI::ShowHideTex), false);
    AddButton(body, "Lock", "TOGGLE_LOCK_SCALE", 102, 50, UiCall(&UI::ToggleLockScale))
        ->AddCallback(EV_DRAW, UiCall(&UI::ShowLockTex), false);
    AddButton(body, "Reset", "RESET_HINT", 152, 50, UiCall(&UI::ResetTex));
    AddButton(body, "FlipX", "FLIPX_HINT", 202, 50, UiCall(&UI::FlipTexX));
    AddButton(body, "FlipY", "FLIPY_HINT", 252, 50, UiCall(&UI::FlipTexY));
    AddButton(body, "InvMask", "INVMASK_HINT", 302, 120, UiCall(&UI::InvertMask));
    if (ExtendedMtlOp) {
        AddSlider(body, "Hue", &DeltaH, -180, 180, 2, 38, false);
        AddSlider(body, "Saturation", &DeltaS, 0, 2, 2, 56, true);
        AddSlider(body, "Lightness", &DeltaV, 0, 2, 2, 74, true);
        AddSlider(body, "Brightness", &DeltaB, -1, 1, 214, 38, true);
        AddSlider(body, "Contrast", &DeltaC, -1, 1, 214, 56, true);
        AddSlider(body, "GammaCorrection", &DeltaG, 0, 3, 214, 74, true);
    }
    AddBoxes(body);
    AddNavigation(body);
    panel->SetPositions();
}

// Entry 4 gives 0.3. An entry outside the table leaves the opacity unchanged.
bool PenInterface::OnOpacityChange() {
    if (g_OpacityEntry >= 0 && g_OpacityEntry < 12) PenOpacity = static_cast<float>(CbOpValues[g_OpacityEntry]) / 100;
    return false;
}

bool PenInterface::InvertMask() {
    GeneralPen::InvertMask = !GeneralPen::InvertMask;
    return false;
}

// Connects the renderer to this panel through hooks. `CreateMtlOpacityControl` is wrapped in a
// lambda because it is a member and needs the interface instance.
void InstallMaterialsLibraryHooks() {
    MaterialOverlayHooks::ShowMtlOpacity = ShowPanel;
    MaterialOverlayHooks::CreateMtlOpacityControl = [] { PenInterface::instance()->CreateMtlOpacityControl(); };
    MaterialOverlayHooks::ProcessDeltas = ProcessDeltas;
    MaterialOverlayHooks::DistortionDialog = DistortionDialog;
    LibraryHooks::BumpDeltaHash = [] { TP_DeltaHash++; };
}
