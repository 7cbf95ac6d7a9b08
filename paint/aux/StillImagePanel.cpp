// The reference pictures' panel: a small pop-up window over the empty central dock area with
// the commands on the current picture, two switches and the two opacities.
#include "ClassEngine/reflection/wpcallback.h"
#include "paint/aux/StillImage.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/SimpleSlider.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <cstdio>

namespace {

void Place(BaseWidget* w, float x, float y, float width, float height) {
    w->X = x;
    w->Y = y;
    w->Width = width;
    w->Height = height;
}

// The types in `A` are deduced from both `action` and `arguments`, and the two must agree exactly,
// so an argument needs the very type of the action's parameter. An action without parameters, such
// as `FlipX`, leaves the pack empty.
template <class... A>
void AddButton(BaseWidget* window, const char* text, const char* hint, float x, float y, float width,
               void (*action)(A...), A... arguments) {
    auto* button = new FrameWidget;
    Place(button, x, y, width, 18);
    button->Text.Assign(TextManager::GetText(text));
    if (hint != nullptr) button->SetHint(hint);
    button->TextColor = AppOptions::HighlightColor;
    // A callback runs only with an owner, even for a plain function: the slots, which live for
    // the whole run, own the panel's.
    button->AddCallback(EV_LBUTTONDOWN, new wpcallback<StillImage>(&SImg[0], action, arguments...), true);
    window->AddSubWidget(button);
}

// The check box keeps the pointer itself, so `target` must outlive the window; the panel passes
// static members.
void AddCheck(BaseWidget* window, const char* text, const char* hint, float x, bool* target) {
    auto* check = new TextWidget;
    Place(check, x, 55, 152, 18);
    check->Text.Assign(TextManager::GetText(text));
    check->SetHint(hint);
    check->CheckTarget = target;
    window->AddSubWidget(check);
}

void AddSlider(BaseWidget* window, const char* text, const char* hint, float x, float* target) {
    auto* slider = new SimpleSlider(AppOptions::HighlightColor, target, 0, 1);
    Place(slider, x, 73, 152, 23);
    slider->Caption.Assign(TextManager::GetText(text));
    slider->SetHint(hint);
    window->AddSubWidget(slider);
}

} // namespace

void StillImage::Activate(bool open) {
    // The dock gives the window its place, so without one the call returns before `Active` or
    // `Opt` changes.
    DockSpace* dock = DockSpace::EmptyDock;
    if (dock == nullptr) return;
    Active = open;
    // The old window goes first, so opening an already open panel builds it anew instead of
    // leaving two, and `Opt` does not keep a destroyed widget.
    if (Opt != nullptr) Opt->Destroy();
    Opt = nullptr;
    if (!open) return;
    // 187 is half the width of 374, which centres the window on the dock: a dock at x 100 with
    // width 1000 puts the left edge at 100 + 500 - 187 = 413.
    const Rct rect{dock->ScreenX + dock->Width / 2 - 187, dock->ScreenY + 38, 374, 99};
    BaseWidget* w = PenInterface::instance()->CreatePopUpWindow("StillImage", "StillImage", rect, false, 374, 99, 99,
                                                               99, true, true, true);
    if (w == nullptr) return;
    Opt = w;
    BaseWidget::AddImportantWidget(&Opt);
    using E = long long;
    // The commands stand in three columns 100 wide and rows 18 high, from x 3 to the dividing line
    // at 306; the numeric buttons stand right of it. The checks and sliders below share two
    // columns of 152, hence x 3 and 155.
    AddButton(w, "ChooseImage", "ChooseImage_HINT", 3, 1, 100, ChooseImage);
    AddButton(w, "FlipX", "FlipX_HINT", 103, 1, 100, FlipX);
    AddButton(w, "FlipY", "FlipY_HINT", 203, 1, 100, FlipY);
    // `EnterValue` takes a `long long`; a plain 0 would deduce `int` and the call would not
    // compile.
    AddButton(w, "MoveX", nullptr, 311, 1, 60, EnterValue, E(0));
    AddButton(w, "MoveY", nullptr, 311, 19, 60, EnterValue, E(1));
    AddButton(w, "MoveZ", nullptr, 311, 37, 60, EnterValue, E(2));
    AddButton(w, "ScaleX", nullptr, 311, 58, 60, EnterValue, E(3));
    AddButton(w, "ScaleY", nullptr, 311, 76, 60, EnterValue, E(4));
    auto* line = new FrameWidget;
    Place(line, 306, 1, 2, 93);
    w->AddSubWidget(line);
    AddButton(w, "RotateCW", "RotateCW_HINT", 3, 19, 100, RotateCW);
    AddButton(w, "RotateCCW", "RotateCCW_HINT", 103, 19, 100, RotateCCW);
    AddButton(w, "Reset", "RefReset_HINT", 203, 19, 100, Reset);
    AddButton(w, "ShowHide", "ShowHide_HINT", 3, 37, 100, Hide);
    AddButton(w, "HideAll", "HideAll_HINT", 103, 37, 100, HideAll);
    AddButton(w, "Close", "Close_HINT", 203, 37, 100, Close);
    AddCheck(w, "ShowAllRefs", "ShowAllRefs_HINT", 3, &ShowAllPlanes);
    AddCheck(w, "TransformAll", "TransformAll_HINT", 155, &TransformAll);
    AddSlider(w, "StillImgOpacity", "StillImgOpacity_HINT", 3, &PreviewOpacity);
    AddSlider(w, "StillImgOpacityIns", "StillImgOpacityIns_HINT", 155, &PreviewOpacityIns);
    Active = true;
}

void StillImage::EnterValue(long long kind) {
    BaseWidget* w = BaseWidget::CurrentWidget;
    char text[512];
    // The buffer carries the proposal in and the typed text out. The proposals are the neutral
    // values: "0.0" for a move, "100.0" percent for a scale.
    std::snprintf(text, sizeof text, "%.01f", kind < 3 ? 0.0 : 100.0);
    const int x = w != nullptr ? int(w->ScreenX + w->Width / 2) : 0;
    const int y = w != nullptr ? int(w->ScreenY + w->Height / 2) : 0;
    // A refused input ends here, before the placer is touched.
    if (!InputText(x, y, text)) return;
    ApplyValue(int(kind), text);
}
