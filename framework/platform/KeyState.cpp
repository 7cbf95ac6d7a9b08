#include "framework/platform/KeyState.h"

#include "ClassEngine/reflection/Enumerators.h"
#include "framework/core/KeyCodes.h"

namespace {

constexpr int kNaviStartTweakPenParams = 16;
constexpr int kNaviStartTweakRotation = 19;
constexpr int kNaviStartTweakSpecl = 22;

int ActiveNaviAction() { return KeyStateHooks::ActiveNaviAction != nullptr ? KeyStateHooks::ActiveNaviAction() : -1; }

} // namespace

bool _KEY(int vk) {
    const int code = GetCodeByVK(vk);
    if (code == -1) return false;
    return KeyStateHooks::IsDown != nullptr && KeyStateHooks::IsDown(code);
}

bool _SPECIALNAVI() {
    return KeyStateHooks::LeftPressed != nullptr && KeyStateHooks::LeftPressed() &&
           KeyStateHooks::PenDistortMode != nullptr && KeyStateHooks::PenDistortMode() != 0 &&
           KeyStateHooks::HasPenOrPattern != nullptr && KeyStateHooks::HasPenOrPattern();
}

bool _NAVY() {
    if (_SPECIALNAVI() || ActiveNaviAction() != -1) return true;
    if (KeyStateHooks::ViewerNavigating != nullptr && KeyStateHooks::ViewerNavigating()) return true;
    return _ALT();
}

bool _PENTWEAK() {
    const int action = ActiveNaviAction();
    return action >= kNaviStartTweakPenParams && action <= kNaviStartTweakSpecl;
}

bool _ROTTWEAK() { return ActiveNaviAction() == kNaviStartTweakRotation; }

void CreateHotkeyEnum() {
    Enumerator* keys = ENUM.Get("KEYCODES");
    if (keys == nullptr || keys->GetAmount() > 0) return;
    bool unnamedAdded = false;
    for (int k = 0; k <= 254; ++k) {
        const char* name = GetKeyName(static_cast<unsigned short>(k));
        if (name[0] != '\0') {
            keys->Add(name, static_cast<unsigned>(k));
        } else if (!unnamedAdded) {
            // Every unnamed key is called "key_"; adding the name again would move it to the
            // last unnamed key, so a hotkey saved as "key_" would come back as key 254. It
            // stays with key 0, "no key".
            keys->Add("key_", static_cast<unsigned>(k));
            unnamedAdded = true;
        }
    }
}
