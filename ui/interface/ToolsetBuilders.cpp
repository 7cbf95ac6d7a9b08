// The controls the tools put into the toolset row: each is appended at the row's right end, so
// the order of the calls is the order on screen and a hidden control takes no room.
#include "ui/interface/InterfaceWidgets.h"

#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "framework/render/TextHelpers.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MemberPanelButtons.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>

namespace {

using UI = PenInterface;

// Fills the toolset row from left to right. RowX asks for the row's present width, so a control
// has to be added to Toolset before the position of the next one is taken. The public builders
// create a control or a small group, bind it to a setting by pointer where it has one, and in many
// cases return it for further changes. AddToolsetFlipper and NewRowSlider look up a shown or
// folded state by name, so a slider disappears with the group it is labelled after. AddSeparator
// and AddLock use Toolset without a test and rely on their callers for it.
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
    // The group name is the key of the flipper and the label of the slider, so one stored state
    // folds both. The icon does not depend on it and stays in the row.
    UI* ui = UI::instance();
    ui->AddToolsetFlipper(group);
    ui->AddToolsetPenIcon(variation, variationHint);
    ui->AddToolsetSlider(group, hint, UI::StdSliderWidth, value, min, max);
}

// A 16 x 16 lock icon whose cell follows a lock flag.
void AddLock(const char* hint, bool (UI::*control)(), bool (UI::*toggle)()) {
    // The shader is looked up on the first call and reused for later locks.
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
    // insert yields the existing element for a known name, and a std::set does not move its
    // elements, so the returned pointer stays valid as more names are added.
    return names.insert(name).first->c_str();
}

int LabelWidth(const char* label) { return GetTextWidth(TextManager::GetText(label != nullptr ? label : "")); }

// A hidden slider yields a slider of its builder that is never shown, so that callers can set
// its fields without a test.
SimpleSlider* Placeholder(SimpleSlider*& kept) {
    // One object serves the hidden sliders of a builder and is kept for later calls. It has no
    // parent, callers must not delete it, and what they set on it may be overwritten by the next
    // hidden slider.
    if (kept == nullptr) kept = new SimpleSlider;
    return kept;
}

// The common part of the three slider builders: null when the row is missing or the slider
// is switched off.
SimpleSlider* NewRowSlider(const char* label, const char* hint, int width, float min, float max) {
    if (UI::Toolset == nullptr || !AppOpt.GetSliderState(label, false)->State) return nullptr;
    // The target stays null here; the builders fill in IntTarget or FloatTarget afterwards,
    // according to the type of their value.
    auto* slider = new SimpleSlider(AppOptions::InterfaceColor, nullptr, min, max);
    slider->Caption.Assign(TextManager::GetText(label));
    slider->CaptionSize = 12;
    slider->SetHint(hint);
    slider->X = RowX();
    slider->Y = 0;
    // The width asked for is a minimum: with width 100 and a label 70 wide, the slider gets 118,
    // so a long translation widens it.
    slider->Width = static_cast<float>(std::max(width, LabelWidth(label) + 48));
    slider->Height = TH();
    UI::Toolset->AddSubWidget(slider);
    return slider;
}

// The value and its limits keep the setting's own units; scale goes to the slider as a separate
// factor, 100 from AddToolsetSlider and 1 from AddToolsetSlider11.
SimpleSlider* FloatSlider(SimpleSlider*& placeholder, const char* label, const char* hint, int width, float* value,
                          float min, float max, float scale) {
    SimpleSlider* slider = NewRowSlider(label, hint, width, min, max);
    if (slider == nullptr) return Placeholder(placeholder);
    slider->FloatTarget = value;
    slider->Scale = scale;
    return slider;
}

// Returns a reference to the static pointer itself, so that AddToolsetChannelControl can assign
// the window through it and register its address. Channel 3, like other values besides 0 and 1,
// yields SpeclPalette.
BaseWidget*& PatternWindow(int channel) {
    return channel == 0 ? UI::DepthPalette : channel == 1 ? UI::ColorPalette : UI::SpeclPalette;
}

} // namespace

int PenInterface::GetToolsetWidth() { return Toolset != nullptr ? static_cast<int>(ToolsetWidth(Toolset)) : 0; }

// Adds up the live, visible panels. A panel counts with its own height, or with the lowest edge of
// its counted children if that is greater: one 24 high with a child at Y 20 and height 30 adds 50.
// Hidden children count as well, and fractions are dropped per panel.
int PenInterface::GetToolHeight() {
    if (ToolPanel == nullptr) return 0;
    int height = 0;
    for (int i = 0; i < ToolPanel->SubWidgets.NValues; ++i) {
        BaseWidget* panel = ToolPanel->SubWidgets[i];
        if (panel == nullptr || !panel->Visible || panel->Dead) continue;
        float h = panel->Height;
        for (int j = 0; j < panel->SubWidgets.NValues; ++j) {
            const BaseWidget* c = panel->SubWidgets[j];
            // The grips and pointer catchers the widget system adds to panels are not content.
            if (c != nullptr && !c->NotCounted) h = std::max(h, c->Y + c->Height);
        }
        height += static_cast<int>(h);
    }
    return height;
}

bool PenInterface::AssignIconSize(long long kind, long long size) {
    int* const sizes[5] = {&AppOptions::PenIconSize, &AppOptions::StripIconSize, &AppOptions::MaskIconSize,
                           &AppOptions::MtlIconSize, &AppOptions::ModelsIconSize};
    // kind is the position in the table above, so the table's order must match the numbers callers
    // pass. Other values change nothing.
    if (kind >= 0 && kind < 5) *sizes[kind] = static_cast<int>(size);
    return false;
}

BaseWidget* PenInterface::CreateSeparateSlider(const char* label, float* value, float min, float max,
                                               float visibleScale) {
    // The window is found again by this name, "Size_FW" for the label "Size". An earlier window of
    // that name is destroyed below, so a second call replaces it instead of adding another.
    const std::string name = std::string(label != nullptr ? label : "") + "_FW";
    if (Root == nullptr) return nullptr;
    for (int i = 0; i < Root->SubWidgets.NValues; ++i) {
        BaseWidget* child = Root->SubWidgets[i];
        if (child != nullptr && !child->Dead && name == child->Name.GetText()) child->Destroy();
    }
    FrameWidget* window = AddFrame(Root, 0, 0, 260, 22, AppOptions::InterfaceColor & 0x80FFFFFF);
    window->Name.Assign(name.c_str());
    window->Visible = false;
    window->AddCallback(EV_DRAW, UiCall(&UI::HideSubmenu, window), true);
    auto* slider = new SimpleSlider(AppOptions::InterfaceColor, value, min, max);
    slider->Caption.Assign(TextManager::GetText(label != nullptr ? label : ""));
    slider->Scale = visibleScale;
    slider->X = 3;
    slider->Y = 0;
    slider->Width = 258;
    slider->Height = 21;
    window->AddSubWidget(slider);
    return window;
}

// A blank is a real widget of the given width, which is how spacing enters the row. A null result
// means that the row is missing; AddToolsetPenIcon and AddToolsetPenControls use it as their test.
BaseWidget* PenInterface::AddToolsetBlank(int width) {
    if (Toolset == nullptr) return nullptr;
    return AddPlain(Toolset, RowX(), 4, static_cast<float>(width), TH() - 8);
}

TextWidget* PenInterface::AddToolsetText(const char* text, const char* hint) {
    if (Toolset == nullptr) return nullptr;
    auto* w = new TextWidget;
    w->TextSize = 12;
    w->Text.Assign(TextManager::GetText(text));
    w->SetHint(hint);
    w->X = RowX();
    w->Y = 2;
    w->Width = static_cast<float>(LabelWidth(text) + 12);
    w->Height = TH() - 4;
    Toolset->AddSubWidget(w);
    return w;
}

TextWidget* PenInterface::AddToolsetChecker(bool* value, const char* label, const char* hint) {
    TextWidget* w = AddToolsetText(label, hint);
    if (w == nullptr) return nullptr;
    w->CheckTarget = value;
    w->Align = 0;
    // The width may change after the widget has joined the row because the next control reads the
    // row's width later. A label 50 wide takes 78 here instead of the 62 of plain text.
    w->Width = static_cast<float>(LabelWidth(label) + 28);
    w->Name.Assign((std::string("$") + (label != nullptr ? label : "")).c_str());
    return w;
}

SimpleSlider* PenInterface::AddToolsetSlider(const char* label, const char* hint, int width, int* value, float min,
                                             float max) {
    static SimpleSlider* placeholder = nullptr;
    SimpleSlider* slider = NewRowSlider(label, hint, width, min, max);
    if (slider == nullptr) return Placeholder(placeholder);
    slider->IntTarget = value;
    return slider;
}

SimpleSlider* PenInterface::AddToolsetSlider(const char* label, const char* hint, int width, float* value, float min,
                                             float max) {
    static SimpleSlider* placeholder = nullptr;
    return FloatSlider(placeholder, label, hint, width, value, min, max, 100);
}

SimpleSlider* PenInterface::AddToolsetSlider11(const char* label, const char* hint, int width, float* value,
                                               float min, float max) {
    static SimpleSlider* placeholder = nullptr;
    return FloatSlider(placeholder, label, hint, width, value, min, max, 1);
}

ComboBox* PenInterface::AddToolsetComboBox(const char* hint, int width) {
    if (Toolset == nullptr) return nullptr;
    auto* box = new ComboBox;
    box->LineTextSize = 12;
    box->Field->TextSize = 12;
    box->SetHint(hint);
    box->X = RowX();
    box->Y = 2;
    box->Width = box->Field->Width = static_cast<float>(width);
    box->Height = box->Field->Height = TH() - 4;
    Toolset->AddSubWidget(box);
    return box;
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
    // -1 has 0xFFFFFFFF as its low 32 bits, opaque white for the hovered icon; the second colour
    // lowers the alpha to 0xD0 for the idle one.
    if (highlight) icon->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, -1, 0xD0FFFFFFLL), true);
    return icon;
}

void PenInterface::AddToolsetPenIcon(bool* value, const char* hint) {
    if (AddToolsetBlank(2) == nullptr) return;
    // The theme is read once: the atlas stays the one of the first row built.
    static const char* const atlas = IsDark() ? "textures/dark/Icons16.tga" : "textures/light/Icons16.tga";
    FrameWidget* frame = AddFrame(Toolset, RowX(), 3, 18, 18, AppOptions::InterfaceColor & 0x80FFFFFF);
    frame->SetHint(hint);
    frame->Name.Assign((std::string("$") + (hint != nullptr ? hint : "")).c_str());
    auto* icon = new DrawTexRect(atlas, 0, 4, 4);
    icon->Color = 0x80FFFFFF;
    icon->X = icon->Y = 1;
    icon->Width = icon->Height = 16;
    frame->AddSubWidget(icon);
    // The flag's address travels as a number in both callbacks, so the flag must outlive the row.
    // OnBoolClick turns it back into a pointer and ignores zero.
    frame->AddCallback(EV_DRAW, UiCall(&UI::OnPenPaint, value), true);
    frame->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::OnBoolClick, value), true);
}

bool PenInterface::OnBoolClick(long long value) {
    if (auto* flag = reinterpret_cast<bool*>(static_cast<std::intptr_t>(value))) *flag = !*flag;
    return true;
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
    // GetRealWidth is asked after the text and its size are set, since the width has to fit them.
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
    // Buttons 0, 1 and 2 stand for channels 0, 1 and 3. Hints, window names and the icon cells 57
    // to 59 go by pos, while EnableChannel and the callbacks go by channel.
    const int channel = pos == 2 ? 3 : pos;
    BaseWidget* button = AddToolsetTexRect(kHints[pos], pos + 57, 0, true);
    auto* overlay = new DrawTexRect;
    overlay->SetIcon(0, 0, 0, 0);
    overlay->Color = 0xFFFFFFFF;
    overlay->Width = button->Width;
    overlay->Height = button->Height;
    // The overlay shows while the channel is off. Its first state is set here, and ControlDisable
    // is given the overlay on later draws.
    overlay->Visible = !GeneralPen::EnableChannel[channel];
    button->AddSubWidget(overlay);
    button->AddCallback(EV_DRAW, UiCall(&UI::ControlDisable, channel, reinterpret_cast<long long>(overlay)), true);
    button->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleChannel, channel), true);
    button->AddCallback(EV_RBUTTONUP, UiCall(&UI::ToggleChannel, channel), true);
    FrameWidget* holder = AddFrame(button, 0, 0, button->Width, button->Height, 0);
    // The holder covers the whole button, so its own press callback is removed and the toggle
    // stays with the button.
    holder->KillCallback(EV_LBUTTONDOWN);
    holder->AddCallback(EV_DRAW,
                        UiCall(&UI::CreatePatternMenu, channel, reinterpret_cast<long long>(holder), StdShader), true);
    // This must be a reference: &window, registered below, is then the address of the static
    // palette pointer and not of a local that ends with this call.
    BaseWidget*& window = PatternWindow(channel);
    window = CreatePopUpWindow(kWindows[pos], kWindows[pos], Rct{0, 0, 200, 120}, true, 40, 3000, 50, 3000, false,
                               false, true);
    BaseWidget::AddImportantWidget(&window);
    window->AddCallback(EV_DRAW, UiCall(&UI::CreateResizablePatternMenu, channel, reinterpret_cast<long long>(window)),
                        true);
}

void PenInterface::AddToolsetFlipper(const char* name) {
    if (Toolset == nullptr || name == nullptr) return;
    // The kept copy has to replace name before id is taken, because the click callbacks hold that
    // address.
    name = KeptName(name);
    const long long id = reinterpret_cast<long long>(name);
    if (AppOpt.GetSliderState(name, false)->State) {
        // Braced initialisers run from left to right, so the first blank comes before the line,
        // and the second is added after both. Together they make a handle 8 pixels wide that
        // reacts to a click on each of its three parts.
        BaseWidget* parts[3] = {AddToolsetBlank(3), AddSeparator(), nullptr};
        parts[2] = AddToolsetBlank(3);
        parts[1]->SetHint("COLLAPSE_SLIDER");
        for (BaseWidget* w : parts) {
            w->Cursor = 2;
            w->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleSlider, id), true);
        }
        return;
    }
    // In the folded state a button with the group's name takes the separator's place and leads to
    // the same ToggleSlider call.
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
    // Past this test the row exists, so the text widget and the lock below need no check of their
    // own.
    if (AddToolsetBlank(4) == nullptr) return;
    if (smooth) {
        BaseWidget* check = AddToolsetText("", "SMOOTH_STROKE_HINT");
        auto* text = static_cast<TextWidget*>(check);
        text->Name.Assign("$SMOOTH_STROKE");
        text->Align = 0;
        text->CheckTarget = &GeneralPen::SoftStrokeMode;
        text->Width = text->GetRealWidth();
        CheckHotKeyRegistration(text, 83, false, false, true);
        AddToolsetSlider11("SMOOTH_STROKE", "SMOOTH_STROKE_HINT", 100, &GeneralPen::SoftStrokeDegree, 0, 20);
        AddToolsetBlank(6);
    }
    // The tool is used without a test, so one must be active when the row is built.
    BasicTool* tool = BasicTool::ActiveTool();
    if (tool->NeedRadiusControl()) {
        AddToolsetFlipper("PEN_RADIUS");
        if (!tool->DisableRadiusVariation()) AddToolsetPenIcon(&GeneralPen::AllowRadiusVariation, "ALLOW_RADIUS_VAR_HINT");
        if (smooth) AddLock("LOCK_SCREEN_RADIUS", &UI::ControlRLock, &UI::ToggleRLock);
        AddToolsetBlank(4);
        // Writing to the result works even when PEN_RADIUS is folded, since the builder then
        // returns its placeholder. Otherwise MeasureScale replaces the factor 100 set there.
        AddToolsetSlider("PEN_RADIUS", "PEN_RADIUS_HINT", StdSliderWidth, &GeneralPen::PenRadius, 0, 50)->Scale =
            GeneralPen::MeasureScale;
    }
    if (!falloff) return;
    // Switching off this option or the next removes flipper and slider together, whereas folding
    // leaves the flipper in the row.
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
    // The opacity runs up to 2, twice the range of the specular value.
    AddGroup("PEN_MASK", &GeneralPen::AllowOpacityVariation, "ALLOW_OPACITY_VAR_HINT", "PEN_MASK_HINT",
             &GeneralPen::ColorOpacity, 0, 2);
}

void PenInterface::AddToolsetDeepControls(bool depth) {
    if (Toolset == nullptr) return;
    // These steps are spelled out instead of calling AddGroup because the lock goes between the
    // icon and the slider. With depth false the flipper and the icon stay while the lock and the
    // slider are left out; the smoothing group is added in both cases.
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
