// Hotkeys set from the control under the mouse: End prompts for a new key combination for the
// control's command, Backspace removes the command's hotkey and saves the options.
#include "framework/render/TextHelpers.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cstring>

namespace {

constexpr int kBackspace = 8, kEnd = 35;

bool UnderMouse(BaseWidget* w) {
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    return x >= w->ScreenX && x < w->ScreenX + w->Width && y >= w->ScreenY && y < w->ScreenY + w->Height;
}

}  // namespace

BaseWidget* GetHK(BaseWidget* widget) {
    if (!widget || widget->Dead || !widget->Visible) return nullptr;
    if (widget->Name.GetText()[0] == '$' && UnderMouse(widget)) return widget;
    for (int i = 0; i < widget->SubWidgets.NValues; i++)
        if (BaseWidget* found = GetHK(widget->SubWidgets[i])) return found;
    return nullptr;
}

bool PenInterface::OnHotkeyDefinition(long long remove) {
    const int key = Widgets::lastKey;
    if (key == kBackspace) remove = 1;
    else if (key != kEnd) return false;
    BaseWidget* target = GetHK(Root);
    if (!target) target = GetHK(PenInterfaceFrameState::WholeScreen);
    if (!target) return false;
    Widgets::lastKey = 0;
    const char* command = target->Name.GetText() + 1;
    if (remove) {
        AppOpt.DeleteHotKey(command);
        target->Hotkey = 0;
        target->HotkeyShift = target->HotkeyCtrl = target->HotkeyAlt = false;
        AppOpt.Write(true);
        return true;
    }
    auto* prompt = new FrameWidget;
    const char* text = TextManager::GetText("ENTER_HOTKEY");
    prompt->Text.Assign(text);
    prompt->X = target->ScreenX - (Root ? Root->ScreenX : 0);
    prompt->Y = target->ScreenY;
    prompt->Width = float(GetTextWidth(text) + 20);
    prompt->Height = float(GetTextHeight() + 12);
    prompt->Topmost = true;
    prompt->AddCallback(EV_KEYDOWN, UiCall(&PenInterface::DefHotkey), true);
    std::strncpy(hk_id, command, sizeof(hk_id) - 1);
    hk_id[sizeof(hk_id) - 1] = 0;
    if (Root) Root->AddSubWidget(prompt);
    else delete prompt;
    return true;
}
