/// `OneHotKey`: one key with its Shift, Ctrl and Alt state bound to a command name. The
/// application's ordered list is `AppOptions::HotKeys`; every lookup answers its first match.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/_int.h"

class BaseWidget;

class OneHotKey : public BaseClass {
public:
    _str ID;
    /// Virtual-key number 0 to 254, saved by its name in "KEYCODES".
    int Code = 0;
    /// Times the key handler fired it; never saved.
    int UseCount = 0;
    /// A binding the key-definition dialog refuses to hand to another command; never saved.
    bool Firm = false;
    bool Ctrl = false;
    bool Alt = false;
    bool Shift = false;

    /// Clears the use count and the four flags; the command and the key stay.
    void reset_class(void* data) override;

    REFLECTED_CLASS(OneHotKey) {
        REG_MEMBER(_str, ID);
        REG_ENUM(_index, Code, "KEYCODES");
        REG_MEMBER(_bool, Ctrl);
        REG_MEMBER(_bool, Alt);
        REG_MEMBER(_bool, Shift);
    }
};

/// A name beginning with "[P" is page-bound; its page is the decimal number from the sixth
/// character (after "[Page") up to "]".
constexpr int kNotPageBound = -1;
/// A page-bound name without a readable page number: it answers on no page.
constexpr int kNoPage = -2;
/// The page of a command name, `kNotPageBound` or `kNoPage`.
int HotKeyPage(const char* name);

/// Registers a default binding when neither the command nor the key combination is taken;
/// true when it added the hotkey.
bool CheckHotKeyRegistration(const char* name, int code, bool shift, bool ctrl, bool alt);
/// The same for the command of a "$" widget; any other widget is left alone.
void CheckHotKeyRegistration(BaseWidget* widget, int code, bool shift, bool ctrl, bool alt);
/// Copies the bindings of every "$" widget of the subtree into the widgets (dead ones and their
/// children are skipped).
void RefreshHotkeysAssignment(BaseWidget* widget);
/// The command's hotkey as "[CTRL+Z]" (or in single quotes) in `text`; false when the command
/// has none.
bool CommandHotkeyText(const char* command, bool quoted, char* text, int size);
