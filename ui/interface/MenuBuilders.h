/// Helpers of the top menu builders: a title with its drop-down menu on the bar, command lines
/// bound to `PenInterface` handlers or plain functions with their default hotkeys, and lines
/// bound to the file commands' slots.
#pragma once

#include "ClassEngine/reflection/wpcallback.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <string>

/// A default hotkey that a line proposes; code 0 proposes none.
struct MenuKey {
    int Code = 0;
    bool Shift = false, Ctrl = false, Alt = false;
};
inline MenuKey CtrlKey(int code) { return {code, false, true, false}; }
inline MenuKey CtrlShiftKey(int code) { return {code, true, true, false}; }
inline MenuKey AltShiftKey(int code) { return {code, true, false, true}; }

/// The usual hint of a line: its id followed by "_HINT".
std::string HintOf(const char* id);

/// Places the title `titleId` at `PenInterface::xm` on the bar `PenInterface::PW` (text size 12,
/// width of its text plus `mdw`, highlighted under the pointer), advances `xm` past it and
/// returns its drop-down menu named `menuName` (nameless for ""). Null without a bar.
TextMenu* AddTopMenu(const char* titleId, const char* hint, const char* menuName);

/// A line whose click runs `click` (owned by the line); registers `key` for its name.
TextWidget* AddMenuLine(TextMenu* menu, const char* id, const char* hint, WBaseCallback* click, MenuKey key = {});

/// A check line: a click flips the bool, which the line shows; registers `key` for its name.
TextWidget* AddCheckLine(TextMenu* menu, const char* id, const char* hint, bool* value, MenuKey key = {});

/// A click callback calling a plain function with fixed argument words.
template <class R, class... P, class... A>
WBaseCallback* FreeCall(R (*target)(P...), A... arguments) {
    return new wpcallback<PenInterface>(PenInterface::instance(), target, ToCallWord<P>(arguments)...);
}

/// Lines bound to a slot of `FileCommands` (the slot is read at click time): a click runs the
/// handler the file commands installed, or only logs that the command is not available.
TextWidget* AddFileCommandLine(TextMenu* menu, const char* id, const char* hint, bool (**slot)(), MenuKey key = {});
TextWidget* AddFileCommandLine(TextMenu* menu, const char* id, const char* hint, bool (**slot)(long long),
                               long long argument, MenuKey key = {});
