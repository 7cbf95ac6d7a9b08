// The controls the tools put into the toolset row: each is appended at the row's right end, so
// the order of the calls is the order on screen and a hidden control takes no room.
#include "ui/interface/InterfaceWidgets.h"

#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"

#include <set>
#include <string>

namespace {

using UI = PenInterface;

float RowX() { return static_cast<float>(UI::instance()->GetToolsetWidth()); }
float TH() { return static_cast<float>(UI::ToolsetHeight); }

FrameWidget* AddSeparator() {
    FrameWidget* line = AddFrame(UI::Toolset, RowX(), 1, 2, TH() - 1, AppOptions::InterfaceColor);
    line->FrameTexture = -256;
    return line;
}

// The variation toggle and the slider of a pen value group, after its flipper.
void AddGroup(const char* group, bool* variation, const char* variationHint, const char* hint, float* value,
              float min, float max) {
    UI* ui = UI::instance();
    ui->AddToolsetFlipper(group);
    ui->AddToolsetPenIcon(variation, variationHint);
    ui->AddToolsetSlider(group, hint, UI::StdSliderWidth, value, min, max);
}

// A 16 x 16 lock icon whose cell follows a lock flag.
void AddLock(const char* hint, bool (UI::*control)(), bool (UI::*toggle)()) {
    static const int shader = IRS->GetScreenShader("hud_smooth");
    auto* lock = new DrawTexRect;
    lock->X = RowX();
    lock->Y = (TH() - 16) / 2;
    lock->Width = lock->Height = 16;
    lock->Color = 0xFFFFFFFF;
    lock->Shader = shader;
    lock->SetHint(hint);
    UI::Toolset->AddSubWidget(lock);
    lock->AddCallback(EV_DRAW, UiCall(control), true);
    lock->AddCallback(EV_LBUTTONDOWN, UiCall(toggle), true);
}

// The flipper's callbacks outlive the caller's text: they hold a copy that lives for the run (one
// per group name, so rebuilding the row adds none).
const char* KeptName(const char* name) {
    static std::set<std::string> names;
    return names.insert(name).first->c_str();
}

BaseWidget*& PatternWindow(int channel) {
    return channel == 0 ? UI::DepthPalette : channel == 1 ? UI::ColorPalette : UI::SpeclPalette;
}

} // namespace

int PenInterface::GetToolsetWidth() { return Toolset != nullptr ? static_cast<int>(ToolsetWidth(Toolset)) : 0; }

BaseWidget* PenInterface::AddToolsetBlank(int width) {
    if (Toolset == nullptr) return nullptr;
    return AddPlain(Toolset, RowX(), 4, static_cast<float>(width), TH() - 8);
}

BaseWidget* PenInterface::AddToolsetText(const char* text, const char* hint) {
    if (Toolset == nullptr) return nullptr;
    auto* w = new TextWidget;
    w->TextSize = 12;
    w->Text.Assign(TextManager::GetText(text));
    w->SetHint(hint);
    w->X = RowX();
    w->Y = 2;
    w->Width = w->GetRealWidth() + 12;
    w->Height = TH() - 4;
    Toolset->AddSubWidget(w);
    return w;
}

BaseWidget* PenInterface::AddToolsetSlider(const char* group, const char* hint, int width, float* value, float min,
                                           float max) {
    if (Toolset == nullptr || !AppOpt.GetSliderState(group, false)->State) return nullptr;
    auto* slider = new SimpleSlider(0xFFFFFFFF, value, min, max);
    slider->Caption.Assign(TextManager::GetText(group));
    slider->SetHint(hint);
    slider->Scale = 100;
    slider->X = RowX();
    slider->Y = 0;
    slider->Width = static_cast<float>(width);
    slider->Height = TH();
    Toolset->AddSubWidget(slider);
    return slider;
}

BaseWidget* PenInterface::AddToolsetTexRect(const char* hint, int cell, int texture, bool highlight) {
    if (Toolset == nullptr) return nullptr;
    auto* icon = new DrawTexRect;
    icon->SetIcon(texture, cell, 0, 0);
    icon->SetHint(hint);
    icon->X = RowX();
    icon->Y = 0;
    icon->Width = icon->Height = TH();
    Toolset->AddSubWidget(icon);
    if (highlight) icon->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, -1, 0xD0FFFFFFLL), true);
    return icon;
}

void PenInterface::AddToolsetPenIcon(bool* value, const char* hint) {
    if (AddToolsetBlank(2) == nullptr) return;
    auto* toggle = new TextWidget;
    toggle->CheckTarget = value;
    toggle->SetHint(hint);
    toggle->X = RowX();
    toggle->Y = 3;
    toggle->Width = toggle->Height = 18;
    Toolset->AddSubWidget(toggle);
}

void PenInterface::AddToolsetDelimiter() {
    if (Toolset == nullptr) return;
    AddToolsetBlank(3);
    AddSeparator();
    AddToolsetBlank(3);
}

BaseWidget* PenInterface::AddToolsetButton(const char* text, const char* hint) {
    if (Toolset == nullptr) return nullptr;
    auto* button = new FrameWidget;
    button->TextSize = 12;
    button->Text.Assign(TextManager::GetText(text));
    button->SetHint(hint);
    button->X = RowX();
    button->Y = 2;
    button->Width = button->GetRealWidth() + 12;
    button->Height = TH() - 4;
    button->HoverColor = AppOptions::HighlightColor;
    Toolset->AddSubWidget(button);
    return button;
}

void PenInterface::AddToolsetChannelControl(int pos) {
    static const char* const kHints[3] = {"PEN_TOGGLE_DEPTH_HINT", "PEN_TOGGLE_MASK_HINT", "PEN_TOGGLE_SPEC_HINT"};
    static const char* const kWindows[3] = {"DepthChannel", "ColorChannel", "SpecularChannel"};
    if (Toolset == nullptr || pos < 0 || pos > 2) return;
    const int channel = pos == 2 ? 3 : pos;
    BaseWidget* button = AddToolsetTexRect(kHints[pos], pos + 57, 0, true);
    auto* overlay = new DrawTexRect;
    overlay->SetIcon(0, 0, 0, 0);
    overlay->Color = 0xFFFFFFFF;
    overlay->Width = button->Width;
    overlay->Height = button->Height;
    overlay->Visible = !GeneralPen::EnableChannel[channel];
    button->AddSubWidget(overlay);
    button->AddCallback(EV_DRAW, UiCall(&UI::ControlDisable, channel, reinterpret_cast<long long>(overlay)), true);
    button->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleChannel, channel), true);
    button->AddCallback(EV_RBUTTONUP, UiCall(&UI::ToggleChannel, channel), true);
    FrameWidget* holder = AddFrame(button, 0, 0, button->Width, button->Height, 0);
    holder->KillCallback(EV_LBUTTONDOWN);
    holder->AddCallback(EV_DRAW,
                        UiCall(&UI::CreatePatternMenu, channel, reinterpret_cast<long long>(holder), StdShader), true);
    BaseWidget*& window = PatternWindow(channel);
    window = CreatePopUpWindow(kWindows[pos], kWindows[pos], Rct{0, 0, 200, 120}, true, 40, 3000, 50, 3000, false,
                               false, true);
    BaseWidget::AddImportantWidget(&window);
    window->AddCallback(EV_DRAW, UiCall(&UI::CreateResizablePatternMenu, channel, reinterpret_cast<long long>(window)),
                        true);
}

void PenInterface::AddToolsetFlipper(const char* name) {
    if (Toolset == nullptr || name == nullptr) return;
    name = KeptName(name);
    const long long id = reinterpret_cast<long long>(name);
    if (AppOpt.GetSliderState(name, false)->State) {
        BaseWidget* parts[3] = {AddToolsetBlank(3), AddSeparator(), nullptr};
        parts[2] = AddToolsetBlank(3);
        parts[1]->SetHint("COLLAPSE_SLIDER");
        for (BaseWidget* w : parts) {
            w->Cursor = 2;
            w->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleSlider, id), true);
        }
        return;
    }
    auto* button = new FrameWidget;
    button->Text.Assign(TextManager::GetText(name));
    button->Align = 1;
    button->X = RowX();
    button->Y = 2;
    button->Height = TH() - 4;
    button->Width = button->GetRealWidth() + 8;
    button->SetHint("EXPAND_SLIDER");
    button->Cursor = 2;
    Toolset->AddSubWidget(button);
    button->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleSlider, id), true);
}

void PenInterface::AddToolsetPenControls(bool smooth, bool falloff) {
    if (AddToolsetBlank(4) == nullptr) return;
    if (smooth) {
        BaseWidget* check = AddToolsetText("", "SMOOTH_STROKE_HINT");
        auto* text = static_cast<TextWidget*>(check);
        text->Name.Assign("$SMOOTH_STROKE");
        text->Align = 0;
        text->CheckTarget = &GeneralPen::SoftStrokeMode;
        text->Width = text->GetRealWidth();
        CheckHotKeyRegistration(text, 83, false, false, true);
        auto* degree = static_cast<SimpleSlider*>(
            AddToolsetSlider("SMOOTH_STROKE", "SMOOTH_STROKE_HINT", 100, &GeneralPen::SoftStrokeDegree, 0, 20));
        if (degree != nullptr) degree->Scale = 1;
        AddToolsetBlank(6);
    }
    BasicTool* tool = BasicTool::ActiveTool();
    if (tool->NeedRadiusControl()) {
        AddToolsetFlipper("PEN_RADIUS");
        if (!tool->DisableRadiusVariation()) AddToolsetPenIcon(&GeneralPen::AllowRadiusVariation, "ALLOW_RADIUS_VAR_HINT");
        if (smooth) AddLock("LOCK_SCREEN_RADIUS", &UI::ControlRLock, &UI::ToggleRLock);
        AddToolsetBlank(4);
        auto* radius = static_cast<SimpleSlider*>(AddToolsetSlider("PEN_RADIUS", "PEN_RADIUS_HINT", StdSliderWidth,
                                                                   &GeneralPen::PenRadius, 0, 50));
        if (radius != nullptr) radius->Scale = GeneralPen::MeasureScale;
    }
    if (!falloff) return;
    if (AppOptions::ShowFocalShift) {
        AddToolsetFlipper("FOCAL_SHIFT");
        AddToolsetSlider("FOCAL_SHIFT", "FOCAL_SHIFT_HINT", StdSliderWidth, &GeneralPen::FocalShift, -1, 1);
    }
    if (AppOptions::ShowFalloff) {
        AddToolsetFlipper("FALLOFF");
        AddToolsetSlider("FALLOFF", "FALLOFF_HINT", StdSliderWidth, &GeneralPen::Falloff, 0, 1);
    }
}

void PenInterface::AddToolsetSpecularControls() {
    AddGroup("PEN_SPEC", &GeneralPen::AllowSpecVariation, "ALLOW_SPECL_VAR_HINT", "PEN_SPEC_HINT",
             &GeneralPen::SpecularDegree, 0, 1);
}

void PenInterface::AddToolsetColorControls() {
    AddGroup("PEN_MASK", &GeneralPen::AllowOpacityVariation, "ALLOW_OPACITY_VAR_HINT", "PEN_MASK_HINT",
             &GeneralPen::ColorOpacity, 0, 2);
}

void PenInterface::AddToolsetDeepControls(bool depth) {
    if (Toolset == nullptr) return;
    AddToolsetFlipper("PEN_DEPTH");
    AddToolsetPenIcon(&GeneralPen::AllowDepthVariation, "ALLOW_DEPTH_VAR_HINT");
    if (depth) {
        AddLock("LOCK_DEPTH_HINT", &UI::ControlAbsDLock, &UI::ToggleAbsDLock);
        AddToolsetSlider("PEN_DEPTH", "PEN_DEPTH_HINT", StdSliderWidth, &GeneralPen::DeepDegree, 0, 1);
    }
    AddGroup("SMOOTH_DEG", &GeneralPen::AllowSmoothVariation, "ALLOW_SMOOTH_VAR_HINT", "SMOOTH_DEG_HINT",
             &GeneralPen::SmoothDegree, 0, 1);
}

void PenInterface::AddToolsetCameraParams() {}
