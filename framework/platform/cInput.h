/// `comms::cInput`, the framework's static input service: the key-code table (names and
/// character classes), the queue of input events that the window handlers fill and the widget
/// layers drain, the polled mouse and keyboard state with the framework's own key repeat, and
/// the cursor. Main thread only, except `IsDownAcquire`.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec2.h"

namespace comms {

class cInput {
public:
    // Key codes are positions in one table of 122 entries: 0-92 keyboard keys, 93-95 the left,
    // right and middle mouse buttons, 96-97 wheel up and down, 98-121 gamepad controls.
    static constexpr int KeyboardCodes = 93;
    static constexpr int CodeCount = 122;
    static constexpr int LeftButton = 93, RightButton = 94, MiddleButton = 95, WheelUp = 96, WheelDown = 97;

    /// One queued input event on the heap; the queue owns it until it is taken, then the taker
    /// deletes it.
    struct Event {
        /// The `Char` type is named `CharType`, since the field of the typed character is `Char`.
        enum Types { Key = 1, Move = 2, CharType = 3 };
        int Type = 0;
        /// `Key`: the key code; -1 otherwise.
        int Code = -1;
        bool Pressed = false;
        bool DoubleClick = false;
        /// Drawing-area pixels, origin bottom-left, y up; (0, 0) in keyboard and `Char` events.
        cVec2 Pos = cVec2(0, 0);
        /// `Move`: movement since the previous motion event, y up.
        cVec2 Delta = cVec2(0, 0);
        /// +1 with code 96, -1 with code 97.
        float Wheel = 0;
        /// `Char`: the character as a signed byte, or a key code when `CharIsCode`; -1 otherwise.
        int Char = -1;
        bool CharIsCode = false;
        /// Keyboard `Key` events: the modifiers held with the key, as the window system reports
        /// them with the event (`ShiftHeld`, `ControlHeld`, `AltHeld`); -1 when not known.
        int Modifiers = -1;
    };
    static constexpr int ShiftHeld = 1, ControlHeld = 2, AltHeld = 4;

    struct MouseState {
        bool Left = false, Right = false, Middle = false;
    };

    /// Both lists always hold 93 entries: held flags, and the character each key types now
    /// (-1 for none or more than one byte).
    struct KeyboardState {
        cList<bool> Keys;
        cList<int> Chars;
        KeyboardState();
    };

    struct GamepadState {
        unsigned char Buttons[24] = {};
        cVec2 LeftThumb = cVec2(0, 0), RightThumb = cVec2(0, 0);
        float LeftTrigger = 0, RightTrigger = 0;
    };

    struct Cursor {
        enum Enum { Arrow, UpArrow, SizeWE, SizeNS, SizeNESW, SizeNWSE, SizeAll, IBeam, Cross, Wait, No, Hidden };
    };

    /// Builds the name and class tables and the input state once; the other operations call it.
    static void Init();
    /// The name of a code; "" below 0 or above 121.
    static cStr ToString(int code);
    /// The first code whose name equals `name` ignoring case; -1 when none does.
    static int ToCode(const char* name);
    /// True for the mouse codes 93 to 97.
    static bool IsMouseCode(int code);
    /// 1 character key, 2 editing key (repeats, always reports its code), 0 no character events;
    /// 0 outside the table.
    static int GetCharClass(int code);

    /// Queues an event at the end, or at the front; a null event is ignored, a `Key` event with
    /// a code outside the table is deleted unqueued.
    static void AddEvent(Event* event, bool toFront);
    /// The oldest event, now owned by the caller, or null; the current pointer values describe
    /// the event returned (cleared first on every call).
    static Event* GetEvent();
    static cList<Event*>* GetEvents();
    static void FreeEvents();

    /// Polls mouse, keyboard and gamepad once per frame and queues the character events.
    static void Acquire();
    /// Queues the character events (with the key repeat) of a fresh keyboard poll compared with
    /// the last one, then keeps it as the polled state; `Acquire` calls it with its own poll.
    static void AcquireChars(const KeyboardState& fresh, float now);
    /// Queued events survive `Acquire` on this platform.
    static bool EnableEvents() { return true; }

    static cVec2* GetMousePosition();
    static cVec2* GetMouseDelta();
    static float GetWheelDelta();
    static bool IsDoubleClick();
    /// Whether a key or mouse button is held in the polled state; the wheel codes never are.
    /// While the key event last taken by `GetEvent` is handled, Shift, Control and Alt answer
    /// with the modifiers that came with it, so a chord typed within one frame acts as a held one.
    static bool IsDown(int code);
    static cVec2* GetLeftThumbPos();
    static cVec2* GetRightThumbPos();
    static float GetLeftTriggerPos();
    static float GetRightTriggerPos();
    /// The press time while a key is down, the length of its last press after release; 0 above 121.
    static float GetDownTimeSec(int code);

    // Platform acquisition; true when the state was filled.
    static bool AcquireMouse(MouseState* state);
    static bool AcquireKeyboard(KeyboardState* state);
    /// No gamepad on this platform: false.
    static bool AcquireGamepad(GamepadState* state);
    /// Whether keyboard code 0-92 is held at this moment, asking the X server; any thread.
    static bool IsDownAcquire(int code);

    /// Queues a vibration of the two motors ending `seconds` from now.
    static void AddVibration(float left, float right, float seconds);
    /// No force feedback on this platform.
    static void SetVibration(float left, float right);
    /// Stops every controller vibration; nothing vibrates on this platform.
    static void StopVibrations();

    /// Shows a cursor shape on the main window (-1 as the arrow); repeating a shape does nothing.
    static void SetCursor(Cursor::Enum shape);
    /// Moves the pointer to drawing-area pixels (y up unless `yFromTop`); queues no event.
    static void WarpCursor(int x, int y, bool yFromTop);
    /// The drawing area keeps the pointer while a button is held: no effect here.
    static void SetCapture() {}
    static void ReleaseCapture() {}

    /// Character repeat: seconds before a held key repeats, and between repeats. The framework
    /// theme, built above this layer, owns these values and may change them.
    static inline float s_CharRepeatDelaySec = 0.4f;
    static inline float s_CharRepeatRateSec = 0.04f;
};

// Statics of the service, visible for the widget layers and tests.
extern cList<cStr> cInput_Strs;
extern cList<int> cInput_Chars;
extern bool cInput_Inited;
extern cList<cInput::Event*> cInput_Events;
extern cVec2 cInput_MousePos;
extern cVec2 cInput_MouseDelta;
extern float cInput_WheelDelta;
extern bool cInput_DoubleClick;
extern int cInput_EventModifiers;
extern cInput::MouseState cInput_MouseState;
extern cInput::KeyboardState cInput_KeyboardState;
extern cInput::GamepadState cInput_GamepadState;
extern cList<float> cInput_CharsStartRepeatTimeSec;
extern cList<float> cInput_DownTimeSec;

} // namespace comms
