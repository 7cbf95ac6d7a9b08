/// Translation between the platform's framework key codes (positions in its key table) and
/// Windows virtual-key numbers (0 to 254), the names of the virtual keys (under which hotkeys
/// are saved) and the hotkey texts shown in tooltips and messages.
#pragma once

/// Entry i: the virtual key of framework key code i (96 codes).
extern int WinCodes[96];
/// Entry v: the framework key code whose virtual key is v, or -1 (256 entries).
extern int WinCodesInv[256];
constexpr int kFrameworkKeyCodes = 96;

/// Builds `WinCodes` and `WinCodesInv`; start-up calls it once before any key is tested.
void InitWinCodes();
/// The framework key code of a virtual key; -1 outside 0 to 254 or for a key without a code.
int GetCodeByVK(int vk);
/// The virtual key of a framework key code; -1 outside the codes.
int GetVKByCode(int code);
/// The first name the key-name table gives the virtual key; "" when it has none.
const char* GetKeyName(unsigned short vk);
/// The virtual key of the first table row whose name equals `name` exactly; 0 when none does.
int GetKeyByName(const char* name);

/// A hotkey as text: `open`, "CTRL+", "ALT+", "SHIFT+" as flagged, the key's name, `close`.
/// "" for the key 0 (no hotkey). The result lives in `buffer` (64 bytes is always enough; a
/// smaller buffer gets a cut text, never an overrun).
const char* FormatHotKey(char* buffer, int size, int vk, bool ctrl, bool alt, bool shift, const char* open,
                         const char* close);

class BaseWidget;

/// The widget system lives above this library; it installs how a widget's hotkey is read.
struct HotKeyHooks {
    /// Fills the widget's hotkey (virtual key 0 for none) and its modifier flags; without a hook
    /// every widget has no hotkey.
    static inline void (*GetWidgetHotKey)(BaseWidget* widget, int& vk, bool& ctrl, bool& alt, bool& shift) = nullptr;
};

/// The widget's hotkey as "[CTRL+ALT+SHIFT+KEY]" for tooltips; "" without a hotkey. The text
/// lives in a static buffer that the next call overwrites.
const char* GetHotKeyHelper(BaseWidget* widget);
/// The same between single quotes, for messages.
const char* GetHotKeyHelperQ(BaseWidget* widget);
