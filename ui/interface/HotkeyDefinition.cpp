// Hotkeys set from the control under the mouse: End prompts for a new key combination for the
// control's command, Backspace removes the command's hotkey and saves the options; the prompt's
// key handler assigns the combination pressed, asking first when another command holds it.
#include "framework/platform/KeyState.h"
#include "framework/render/TextHelpers.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cstring>
#include <string>

namespace {

constexpr int kBackspace = 8, kEnd = 35, kShift = 16, kCtrl = 17, kAlt = 18, kEscape = 27;
enum DuplicateAnswer { kStackKey = 1, kRedefine = 2, kCancel = 3 };

bool UnderMouse(BaseWidget* w) {
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    return x >= w->ScreenX && x < w->ScreenX + w->Width && y >= w->ScreenY && y < w->ScreenY + w->Height;
}

// The language text with the command's display text in place of its "%s". The text comes from a
// data file, so it is never handed to printf as a format.
std::string WithCommand(const char* textId, const char* command) {
    std::string text = TextManager::GetText(textId);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, TextManager::GetText(command));
    return text;
}

// A command bound to a page other than the current one may share the key.
bool OfAnotherPage(const char* command) {
    const char* tag = std::strstr(command, "[Page");
    const int page = tag != nullptr ? HotKeyPage(tag) : kNotPageBound;
    return page >= 0 && page != BasicTool::CurrentPage;
}

// Whether the key may go to `hk_id` when `holder` already has it; Redefine takes it away first.
bool MayTakeKey(const OneHotKey& holder) {
    const char* other = holder.ID.GetText();
    if (holder.Firm) {
        ShowModalMessageBox(WithCommand("KEY_ASSIGNED_FIRMLY", other).c_str(), TextManager::GetText("DUP_KEY_ASSIGNMENT"),
                            Ok, 0, nullptr, nullptr, nullptr);
        return false;
    }
    if (OfAnotherPage(other)) return true;
    ClassArray<_str> buttons;
    for (const char* id : {"StackKey", "Redefine", "Cancel"}) {
        auto* button = new _str;
        button->Assign(TextManager::GetText(id));
        buttons.Add(button);
    }
    const int answer = ShowModalMessageBox(WithCommand("KEY_ALREADY_USED2", other).c_str(),
                                           TextManager::GetText("DUP_KEY_ASSIGNMENT"), buttons, 0, nullptr, nullptr, nullptr);
    if (answer == kRedefine) AppOpt.DeleteHotKey(std::string(other).c_str());
    return answer == kStackKey || answer == kRedefine;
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

bool PenInterface::DefHotkey() {
    const int key = Widgets::lastKey;
    if (key == kShift || key == kCtrl || key == kAlt) return false;
    if (BaseWidget* prompt = BaseWidget::CurrentWidget) {
        prompt->Modal = false;
        prompt->Destroy();
    }
    if (key == kEscape) return true;
    const bool ctrl = _CTRL(), alt = _ALT(), shift = _SHIFT();
    const OneHotKey* holder = AppOpt.GetHotKey(key, shift, ctrl, alt);
    if (holder != nullptr && std::strcmp(holder->ID.GetText(), hk_id) != 0 && !MayTakeKey(*holder)) return true;
    AppOpt.AddHotKey(hk_id, key, shift, ctrl, alt, false, true);
    RefreshHotkeysAssignment(Root);
    RefreshHotkeysAssignment(PenInterfaceFrameState::WholeScreen);
    AppOpt.Write(true);
    return true;
}
