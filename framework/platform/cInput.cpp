// The platform-independent half of the input service: key tables, the event queue, the polled
// state and the character synthesis with the framework's own key repeat.
#include "framework/platform/cInput.h"

#include "framework/platform/cTimer.h"

#include <cmath>
#include <new>
#include <strings.h>

namespace comms {

cList<cStr> cInput_Strs;
cList<int> cInput_Chars;
bool cInput_Inited = false;
cList<cInput::Event*> cInput_Events;
cVec2 cInput_MousePos(0, 0);
cVec2 cInput_MouseDelta(0, 0);
float cInput_WheelDelta = 0;
bool cInput_DoubleClick = false;
int cInput_EventModifiers = -1;
cInput::MouseState cInput_MouseState;
cInput::KeyboardState cInput_KeyboardState;
cInput::GamepadState cInput_GamepadState;
cList<float> cInput_CharsStartRepeatTimeSec;
cList<float> cInput_DownTimeSec;

namespace {

const char* const kNames[cInput::CodeCount] = {
    "Esc", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "=", "BackSpace", "Tab", "CapsLock",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown", "Up", "Down", "Left", "Right",
    "\\", "Enter", "[", "]", ";", "'", ",", ".", "/", "Shift", "Control", "Alt", "Space", "~",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z",
    "NumPad0", "NumPad1", "NumPad2", "NumPad3", "NumPad4", "NumPad5", "NumPad6", "NumPad7",
    "NumPad8", "NumPad9", "Add", "Subtract", "Multiply", "Divide", "Decimal",
    "LeftButton", "RightButton", "MiddleButton", "WheelUp", "WheelDown",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "Start", "Back", "LeftThumb", "LeftThumbUp",
    "LeftThumbDown", "LeftThumbLeft", "LeftThumbRight", "RightThumb", "RightThumbUp",
    "RightThumbDown", "RightThumbLeft", "RightThumbRight", "LeftShoulder", "RightShoulder",
    "(A)", "(B)", "(X)", "(Y)", "LeftTrigger", "RightTrigger",
};

int ClassOf(int code) {
    if ((code >= 13 && code <= 24) || code == 38 || (code >= 40 && code <= 46) || (code >= 50 && code <= 77)) return 1;
    if (code == 25 || code == 26 || code == 29 || (code >= 34 && code <= 37)) return 2;
    return 0;
}

constexpr int kShift = 47, kControl = 48, kAlt = 49;

struct Vibration {
    float Left, Right, EndSec;
};
cList<Vibration> cInput_Vibrations;

void ResetKeyboard(cInput::KeyboardState* state) {
    state->Keys.SetCount(0);
    state->Keys.Add(false, cInput::KeyboardCodes);
    state->Chars.SetCount(0);
    state->Chars.Add(-1, cInput::KeyboardCodes);
}

void UpdateVibrations() {
    const float now = cTimer::GetTimeSec();
    float left = 0, right = 0;
    for (int i = cInput_Vibrations.Count() - 1; i >= 0; --i) {
        if (cInput_Vibrations[i].EndSec < now) {
            cInput_Vibrations.RemoveAt(i);
            continue;
        }
        left += cInput_Vibrations[i].Left;
        right += cInput_Vibrations[i].Right;
    }
    cInput::SetVibration(std::fmin(std::fmax(left, 0.0f), 1.0f), std::fmin(std::fmax(right, 0.0f), 1.0f));
}

void QueueChar(int value, bool isCode) {
    cInput::Event* event = new (std::nothrow) cInput::Event;
    if (event == nullptr) return;
    event->Type = cInput::Event::CharType;
    event->Char = value;
    event->CharIsCode = isCode;
    cInput::AddEvent(event, false);
}

// Turns the keyboard poll N, compared with the previous poll P, into character events.
void SynthesizeChars(const cInput::KeyboardState& P, const cInput::KeyboardState& N, float now) {
    const float D = cInput::s_CharRepeatDelaySec, R = cInput::s_CharRepeatRateSec;
    float* repeat = cInput_CharsStartRepeatTimeSec.m_List;
    const bool codeMode = N.Keys[kControl] || N.Keys[kAlt];
    if ((P.Keys[kControl] && !N.Keys[kControl]) || (P.Keys[kAlt] && !N.Keys[kAlt])) {
        for (int c = 0; c < cInput::KeyboardCodes; ++c) repeat[c] = 0;
    }
    auto isCode = [&](int c) { return codeMode || cInput_Chars[c] == 2; };
    auto value = [&](int c) { return isCode(c) ? c : N.Chars[c]; };

    int emitted = 0;
    for (int c = 0; c < cInput::KeyboardCodes; ++c) {
        if (cInput_Chars[c] == 0) continue;
        if (emitted == 0 && !P.Keys[c] && N.Keys[c]) {
            QueueChar(value(c), isCode(c));
            repeat[c] = now + D;
            emitted = value(c);
        }
    }
    for (int c = 0; c < cInput::KeyboardCodes; ++c) {
        if (cInput_Chars[c] == 0) continue;
        const int v = value(c);
        if ((P.Keys[c] && !N.Keys[c]) || (emitted != 0 && emitted != v)) {
            repeat[c] = 0;
        } else if (repeat[c] != 0 && now >= repeat[c]) {
            const float x = (now - repeat[c] + R) / R;
            const float n = std::floor(x);
            repeat[c] = now + R - R * (x - n);
            for (int k = 0; k < static_cast<int>(n); ++k) QueueChar(v, isCode(c));
            if (n >= 1) emitted = v;
        }
    }
}

} // namespace

cInput::KeyboardState::KeyboardState() { ResetKeyboard(this); }

void cInput::Init() {
    if (cInput_Inited) return;
    cInput_Strs.SetCount(0);
    cInput_Chars.SetCount(0);
    for (int code = 0; code < CodeCount; ++code) {
        cInput_Strs.Add(cStr(kNames[code]));
        cInput_Chars.Add(ClassOf(code));
    }
    cInput_CharsStartRepeatTimeSec.SetCount(0);
    cInput_CharsStartRepeatTimeSec.Add(0.0f, CodeCount);
    cInput_DownTimeSec.SetCount(0);
    cInput_DownTimeSec.Add(0.0f, CodeCount);
    cInput_MouseState = MouseState();
    ResetKeyboard(&cInput_KeyboardState);
    cInput_GamepadState = GamepadState();
    cInput_Inited = true;
}

cStr cInput::ToString(int code) {
    Init();
    if (code < 0 || code >= CodeCount) return cStr();
    return cInput_Strs[code];
}

int cInput::ToCode(const char* name) {
    Init();
    if (name == nullptr) return -1;
    for (int code = 0; code < CodeCount; ++code) {
        if (strcasecmp(cInput_Strs[code].m_Str, name) == 0) return code;
    }
    return -1;
}

bool cInput::IsMouseCode(int code) { return code >= LeftButton && code <= WheelDown; }

int cInput::GetCharClass(int code) {
    Init();
    return code >= 0 && code < CodeCount ? cInput_Chars[code] : 0;
}

void cInput::AddEvent(Event* event, bool toFront) {
    Init();
    if (event == nullptr) return;
    if (event->Type == Event::Key) {
        if (event->Code < 0 || event->Code >= CodeCount) {
            delete event;
            return;
        }
        float& down = cInput_DownTimeSec[event->Code];
        down = event->Pressed ? cTimer::GetTimeSec() : cTimer::GetTimeSec() - down;
    }
    bool queued = toFront ? cInput_Events.Insert(0, event) : cInput_Events.Add(event) >= 0;
    // An event the queue cannot hold is lost rather than leaked.
    if (!queued) delete event;
}

cInput::Event* cInput::GetEvent() {
    cInput_MouseDelta = cVec2(0, 0);
    cInput_WheelDelta = 0;
    cInput_DoubleClick = false;
    cInput_EventModifiers = -1;
    if (cInput_Events.Count() == 0) return nullptr;
    Event* event = cInput_Events[0];
    cInput_Events.RemoveAt(0);
    if (event->Type == Event::Move) {
        cInput_MousePos = event->Pos;
        cInput_MouseDelta = event->Delta;
    } else if (event->Type == Event::Key) {
        if (event->Pressed && event->Code >= LeftButton && event->Code <= MiddleButton) {
            cInput_DoubleClick = event->DoubleClick;
        }
        if (IsMouseCode(event->Code)) cInput_MousePos = event->Pos;
        if (event->Code == WheelUp || event->Code == WheelDown) cInput_WheelDelta = event->Wheel;
        cInput_EventModifiers = event->Modifiers;
    }
    return event;
}

cList<cInput::Event*>* cInput::GetEvents() { return &cInput_Events; }

void cInput::FreeEvents() {
    for (int i = 0; i < cInput_Events.Count(); ++i) delete cInput_Events[i];
    cInput_Events.SetCount(0);
}

void cInput::Acquire() {
    Init();
    UpdateVibrations();

    MouseState mouse;
    if (!AcquireMouse(&mouse)) mouse = cInput_MouseState;
    cInput_MouseState = mouse;

    KeyboardState fresh;
    if (!AcquireKeyboard(&fresh)) fresh = cInput_KeyboardState;

    GamepadState pad;
    if (AcquireGamepad(&pad)) cInput_GamepadState = pad;

    AcquireChars(fresh, cTimer::GetTimeSec());
    if (!EnableEvents()) FreeEvents();
}

void cInput::AcquireChars(const KeyboardState& fresh, float now) {
    Init();
    SynthesizeChars(cInput_KeyboardState, fresh, now);
    cInput_KeyboardState = fresh;
}

cVec2* cInput::GetMousePosition() { return &cInput_MousePos; }
cVec2* cInput::GetMouseDelta() { return &cInput_MouseDelta; }
float cInput::GetWheelDelta() { return cInput_WheelDelta; }
bool cInput::IsDoubleClick() { return cInput_DoubleClick; }

bool cInput::IsDown(int code) {
    Init();
    if (cInput_EventModifiers >= 0) {
        if (code == kShift) return (cInput_EventModifiers & ShiftHeld) != 0;
        if (code == kControl) return (cInput_EventModifiers & ControlHeld) != 0;
        if (code == kAlt) return (cInput_EventModifiers & AltHeld) != 0;
    }
    if (code >= 0 && code < KeyboardCodes) return cInput_KeyboardState.Keys[code];
    if (code >= 98 && code < CodeCount) return cInput_GamepadState.Buttons[code - 98] != 0;
    if (code == LeftButton) return cInput_MouseState.Left;
    if (code == RightButton) return cInput_MouseState.Right;
    if (code == MiddleButton) return cInput_MouseState.Middle;
    return false;
}

cVec2* cInput::GetLeftThumbPos() { return &cInput_GamepadState.LeftThumb; }
cVec2* cInput::GetRightThumbPos() { return &cInput_GamepadState.RightThumb; }
float cInput::GetLeftTriggerPos() { return cInput_GamepadState.LeftTrigger; }
float cInput::GetRightTriggerPos() { return cInput_GamepadState.RightTrigger; }

float cInput::GetDownTimeSec(int code) {
    Init();
    return code >= 0 && code < CodeCount ? cInput_DownTimeSec[code] : 0;
}

bool cInput::AcquireGamepad(GamepadState*) { return false; }

void cInput::AddVibration(float left, float right, float seconds) {
    cInput_Vibrations.Add(Vibration{left, right, cTimer::GetTimeSec() + seconds});
}

void cInput::SetVibration(float, float) {}

void cInput::StopVibrations() {}

} // namespace comms
