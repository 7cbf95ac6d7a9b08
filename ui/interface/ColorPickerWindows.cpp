// The "Picker" and "PALETTE" windows, the picker's rebuilds, the menu command that brings the
// picker forward, and the colour dialog's picker.
#include "ui/interface/ColorPicker.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/InterfaceWidgets.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "ui/options/NaviHooks.h"
#include "ui/options/OptionsBoundState.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetHooks.h"

namespace {

using UI = PenInterface;

ColorPickStruct* Pick(long long word) { return reinterpret_cast<ColorPickStruct*>(static_cast<std::intptr_t>(word)); }

// The index moves on after each call, so this relies on Destroy() leaving the list's length alone
// until the loop ends; otherwise every second child would be skipped.
void DestroyFrom(BaseWidget* container, int first) {
    for (int i = first; i < container->SubWidgets.NValues; ++i) container->SubWidgets[i]->Destroy();
}

// The modal dialog's picker state; one dialog is open at a time.
ColorPickStruct DialogPick;
comms::cVec4 DialogColor;

} // namespace

// Resize handler: rebuilds the picker at once for the container's new size. It leaves NeedRefresh
// alone, so a request still pending causes one more rebuild at the next draw.
bool PenInterface::SetPickerRefresh(long long pickWord) {
    ColorPickStruct* pick = Pick(pickWord);
    BaseWidget* container = BaseWidget::CurrentWidget;
    if (container == nullptr) return true;
    const bool docked = container->CheckIfInDockableHeader() != nullptr;
    // When the first child is one of the leading children it survives the rebuild, so it has to be
    // stretched here.
    if (container->SubWidgets.NValues > 0) container->SubWidgets[0]->Width = container->Width;
    DestroyFrom(container, pick->LeadingChildren);
    CreateColorPicker(container, pick, pick->PopUp != 0, docked);
    return true;
}

// Draw handler: rebuilds only on request, such as after a change of the image history. Without a
// current widget the request stays pending.
bool PenInterface::CheckPickerRefresh(long long pickWord) {
    ColorPickStruct* pick = Pick(pickWord);
    BaseWidget* container = BaseWidget::CurrentWidget;
    if (!pick->NeedRefresh || container == nullptr) return false;
    // Cleared before the rebuild, so a request raised while the widgets are being made is kept for
    // the next draw.
    pick->NeedRefresh = false;
    DestroyFrom(container, pick->LeadingChildren);
    CreateColorPicker(container, pick, pick->PopUp != 0, false);
    return false;
}

void PenInterface::CreatePicker() {
    if (ColorPicker != nullptr) return;
    BaseWidget* window = CreatePopUpWindow("Picker", "Picker", Rct{0, 0, 206, static_cast<float>(texborder2 + 284)},
                                           true, 40, 3000, 50, 3000, false, false, true);
    ColorPicker = window;
    BaseWidget::AddImportantWidget(&ColorPicker);
    // The saved mode and type go in before the first build, which takes its state from CPick.
    CPick.ColorMode = ColorPickerOptionState::ColorMode;
    CPick.PickerType = ColorPickerOptionState::PickerType;
    CPick.ReadSliders();
    // The picker's widgets are made by the window's first draw or resize, so a start with the
    // window hidden skips them.
    DropCallbacks(window);
    CPick.PopUp = 1;
    // Counts the children the window came with, before any picker widget exists. Rebuilds destroy
    // from this index on: with 2 here, children 0 and 1 stay.
    CPick.LeadingChildren = window->SubWidgets.NValues;
    CPick.NeedRefresh = true;
    window->AddCallback(EV_DRAW, UiCall(&UI::CheckPickerRefresh, &CPick), false);
    window->AddCallback(EV_RESIZED, UiCall(&UI::SetPickerRefresh, &CPick), false);
}

// CreatePicker() returns early when the window exists, so repeated commands bring the same one
// forward.
BaseWidget* PenInterface::ChooseColor() {
    CreatePicker();
    if (ColorPicker != nullptr) AutoShift2(ColorPicker);
    return nullptr;
}

void PenInterface::CreatePalette() {
    if (Palette != nullptr) return;
    BaseWidget* window =
        CreatePopUpWindow("PALETTE", "PALETTE", Rct{-208, static_cast<float>(MenuHeight + 17), 208, HdrHeight + 110.0f},
                          true, 64, 2000, 64, 2000, false, false, true);
    Palette = window;
    BaseWidget::AddImportantWidget(&Palette);
    // No palette content is made here; that is left to SetupPalette, called when the window draws.
    window->AddCallback(EV_DRAW, UiCall(&UI::SetupPalette), false);
}

void InstallColorPickerHooks() {
    WidgetDialogHooks::CreateColorPicker = [](BaseWidget* host, float* rgba, int* mode, int* type) {
        // Clears what the previous dialog left, including its output pointers, so it must come
        // before the assignments below.
        DialogPick = ColorPickStruct{};
        // The caller's red, green, blue, alpha become blue, green, red, alpha: {1, 0.5, 0, 1} is
        // stored as (0, 0.5, 1, 1).
        DialogColor = comms::cVec4(rgba[2], rgba[1], rgba[0], rgba[3]);
        DialogPick.Targets[0] = &DialogColor;
        // These point into the caller's storage, which must outlive the dialog's use of the
        // picker.
        DialogPick.RgbaOut = rgba;
        DialogPick.ModeOut = mode;
        DialogPick.TypeOut = type;
        DialogPick.ColorMode = *mode;
        DialogPick.PickerType = *type;
        DialogPick.ReadSliders();
        UI::instance()->CreateColorPicker(host, &DialogPick, false, false);
    };
    WidgetDialogHooks::StorePickerState = [](int mode, int type) {
        // Sets the live picker and the option together, so a later CreatePicker() reads back the
        // same values.
        CPick.ColorMode = ColorPickerOptionState::ColorMode = mode;
        CPick.PickerType = ColorPickerOptionState::PickerType = type;
    };
    // Slot 0 is edited with the left button and slot 1 with the right.
    CPick.Targets[0] = &GeneralPen::Color;
    CPick.Targets[1] = &GeneralPen::Color2;
    // The pen tells the picker of a new first colour before it takes it.
    PenHooks::ColorPickSetColor = [](int index, const comms::cVec3& bgr) {
        if (index != 0) return;
        // The hook brings no alpha, so the current one is carried over.
        CPick.SetColor(0, comms::cVec4(bgr.x, bgr.y, bgr.z, CPick.GetColor().w));
        CPick.ReadSliders();
    };
    NaviPassHooks::IsInColorPicker = [](int x, int y) { return UI::instance()->IsInColorPicker(x, y); };
    NaviPassHooks::MovePicker = [](const comms::cVec2& d) { UI::instance()->MovePicker(d); };
    NaviPassHooks::ScalePicker = [](const comms::cVec2& d) { UI::instance()->ScalePicker(d); };
}
