/*
 * Builds the top bar's titles, drop-down menus and lines. `AddTopMenu` places a title at the
 * shared position `xm` and moves it on, so the order of calls is the order on the bar; the menu it
 * returns is then filled by the line helpers. File command lines carry the address of a handler
 * slot, which is read when the line is clicked.
 */
#include "ui/interface/MenuBuilders.h"

#include "framework/platform/cLog.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/OneHotKey.h"
#include "ui/widgets/TextManager.h"

#include <cstdint>

namespace {

using PlainSlot = bool (*)();
using ArgSlot = bool (*)(long long);

// The clicked line's id, for the log.
const char* ClickedId() {
    // The name is returned without a leading '$' ("$OPEN" gives "OPEN"). The pointer refers to the
    // widget's own text, so use it at once.
    const BaseWidget* line = BaseWidget::CurrentWidget;
    if (line == nullptr) return "";
    const char* name = line->Name.GetText();
    return name[0] == '$' ? name + 1 : name;
}

bool Missing() {
    comms::cLog::Message("\"%s\": this command is not available yet", ClickedId());
    return true;
}

bool RunPlainSlot(long long slot) {
    // The word is the address of the slot, not of the handler, so a handler installed after the
    // menu was built is still found.
    PlainSlot handler = *reinterpret_cast<PlainSlot*>(static_cast<std::intptr_t>(slot));
    return handler != nullptr ? handler() : Missing();
}

bool RunArgSlot(long long slot, long long argument) {
    ArgSlot handler = *reinterpret_cast<ArgSlot*>(static_cast<std::intptr_t>(slot));
    return handler != nullptr ? handler(argument) : Missing();
}

} // namespace

std::string HintOf(const char* id) { return std::string(id) + "_HINT"; }

TextMenu* AddTopMenu(const char* titleId, const char* hint, const char* menuName) {
    using UI = PenInterface;
    if (UI::PW == nullptr) return nullptr;
    auto* title = new TextWidget;
    title->Text.Assign(TextManager::GetText(titleId));
    title->SetHint(hint);
    title->TextSize = 12;
    title->X = static_cast<float>(UI::xm);
    title->Y = 0;
    title->Height = static_cast<float>(UI::MHeight);
    // The text and its size must be set before the width is measured. With `xm` 10, a text of 40
    // and `mdw` 12, the title is 52 wide and the next starts at 66.
    title->Width = title->GetRealWidth() + static_cast<float>(UI::mdw);
    UI::PW->AddSubWidget(title);
    UI::xm += static_cast<int>(title->Width) + 4;
    UI::instance()->EnableTMHL(title);
    auto* menu = new TextMenu(3, 0, menuName);
    menu->IsTopMenu = true;
    menu->Color = UI::Color;
    title->AddSubWidget(menu);
    return menu;
}

TextWidget* AddMenuLine(TextMenu* menu, const char* id, const char* hint, WBaseCallback* click, MenuKey key) {
    TextWidget* line = menu->AddLine(id, hint);
    line->AddCallback(EV_LBUTTONDOWN, click, true);
    if (key.Code != 0) CheckHotKeyRegistration(line, key.Code, key.Shift, key.Ctrl, key.Alt);
    return line;
}

TextWidget* AddCheckLine(TextMenu* menu, const char* id, const char* hint, bool* value, MenuKey key) {
    TextWidget* line = menu->AddLine(id, hint);
    // The line keeps this address, so the bool must outlive the menu.
    line->CheckTarget = value;
    if (key.Code != 0) CheckHotKeyRegistration(line, key.Code, key.Shift, key.Ctrl, key.Alt);
    return line;
}

TextWidget* AddFileCommandLine(TextMenu* menu, const char* id, const char* hint, bool (**slot)(), MenuKey key) {
    return AddMenuLine(menu, id, hint, FreeCall(&RunPlainSlot, slot), key);
}

TextWidget* AddFileCommandLine(TextMenu* menu, const char* id, const char* hint, bool (**slot)(long long),
                               long long argument, MenuKey key) {
    return AddMenuLine(menu, id, hint, FreeCall(&RunArgSlot, slot, argument), key);
}
