/// Held keys by virtual-key number, the modifier and navigation tests that tools read every
/// frame, and the "KEYCODES" enumerator under whose names hotkeys are saved.
#pragma once

/// The services these tests read live in the platform input and in subsystems built above this
/// layer (widgets, pens, navigation options, the free viewer); each installs its hook, and a
/// null hook answers "not held" / "not active".
struct KeyStateHooks {
    /// Whether the key of that framework key code is held.
    static inline bool (*IsDown)(int code) = nullptr;
    /// The left mouse button is pressed in the widget system.
    static inline bool (*LeftPressed)() = nullptr;
    /// The pen's distort mode (non-zero while on).
    static inline int (*PenDistortMode)() = nullptr;
    /// A current pen or a current pattern exists.
    static inline bool (*HasPenOrPattern)() = nullptr;
    /// The action type of the active navigation event; -1 when none is active.
    static inline int (*ActiveNaviAction)() = nullptr;
    /// The free viewer is in the middle of a navigation drag.
    static inline bool (*ViewerNavigating)() = nullptr;
};

/// Whether the virtual key is held; false for a key without a framework code.
bool _KEY(int vk);
inline bool _SHIFT() { return _KEY(16); }
inline bool _CTRL() { return _KEY(17); }
inline bool _ALT() { return _KEY(18); }

/// The left button is pressed in the widgets while the pen distorts and a pen or pattern exists.
bool _SPECIALNAVI();
/// `_SPECIALNAVI`, an active navigation event or a navigating viewer; otherwise the Alt key.
bool _NAVY();
/// An active navigation event tweaks the pen (action types 16 to 22).
bool _PENTWEAK();
/// An active navigation event tweaks the rotation (action type 19).
bool _ROTTWEAK();

/// Fills the enumerator "KEYCODES" with value k named `GetKeyName(k)` for every named virtual
/// key from 0 to 254 and the name "key_" for the value 0 (the unnamed keys); an enumerator that
/// already holds entries is left as it is.
void CreateHotkeyEnum();
