// The window-system side of the input service: the four GTK handlers that queue input events,
// the mouse and keyboard polls of each frame, the direct key query, and the cursor.
#include "framework/platform/cLinuxMain.h"

#include "framework/core/cMath.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMainKeys.h"

#include <X11/XKBlib.h>
#include <gdk/gdkx.h>
#include <new>

namespace {

// `IntMinValue` marks that no motion was seen yet, so the first one yields a zero delta and not a
// huge jump.
int PrevX = comms::cMath::IntMinValue;
int PrevY = comms::cMath::IntMinValue;

// Indexed by the shape in `SetCursor`, so the order must follow `cInput::Cursor::Enum`.
const GdkCursorType cLinuxMain_Cursors[12] = {
    GDK_LEFT_PTR, GDK_SB_UP_ARROW, GDK_SB_H_DOUBLE_ARROW, GDK_SB_V_DOUBLE_ARROW, GDK_BOTTOM_LEFT_CORNER,
    GDK_BOTTOM_RIGHT_CORNER, GDK_FLEUR, GDK_XTERM, GDK_TCROSS, GDK_WATCH, GDK_CIRCLE, GDK_BLANK_CURSOR,
};
// -1 matches no shape, so the first `SetCursor` takes effect even for shape 0.
int cLinuxMain_CurCursorIndex = -1;

// These are the program's own key codes, not X keycodes; they are the four for which `AliasesOf`
// has a list.
constexpr int kShift = 47, kControl = 48, kAlt = 49, kEnter = 39;

// Mouse buttons and wheel steps travel as `Key` events too, so their handlers also use this. It
// returns null when memory runs out; position and modifiers are left to the caller.
comms::cInput::Event* NewKeyEvent(int code, bool pressed) {
    comms::cInput::Event* event = new (std::nothrow) comms::cInput::Event;
    if (event == nullptr) return nullptr;
    event->Type = comms::cInput::Event::Key;
    event->Code = code;
    event->Pressed = pressed;
    return event;
}

// The modifiers held with a key event: the window system's state before the event, with the
// event's own Shift, Control or Alt key counted as held from its press on.
int HeldModifiers(const GdkEventKey* event, int code, bool pressed) {
    using comms::cInput;
    int held = ((event->state & GDK_SHIFT_MASK) ? cInput::ShiftHeld : 0) |
               ((event->state & GDK_CONTROL_MASK) ? cInput::ControlHeld : 0) |
               ((event->state & GDK_MOD1_MASK) ? cInput::AltHeld : 0);
    const int own = code == kShift ? cInput::ShiftHeld : code == kControl ? cInput::ControlHeld : code == kAlt ? cInput::AltHeld : 0;
    // On a Shift press the window system's state does not include Shift yet, so it is added; on
    // its release the state still includes it, so it is removed.
    return pressed ? held | own : held & ~own;
}

bool WindowIsActive() {
    GtkWidget* window = cLinuxMain_GetWindow();
    return window != nullptr && gtk_window_is_active(GTK_WINDOW(window));
}

// `keys` is the X keymap: 32 bytes with one bit for each of 256 keycodes.
bool AnyDown(const char keys[32], const comms::cList<int>& aliases) {
    for (int i = 0; i < aliases.Count(); ++i) {
        if (cLinuxMain_KeyBit(keys, aliases[i])) return true;
    }
    return false;
}

// Null for a code without aliases. `AcquireKeyboard` uses the result unchecked because it asks
// only for the four codes listed here.
const comms::cList<int>* AliasesOf(int code) {
    switch (code) {
    case kShift: return &cLinuxMain_ShiftCodes;
    case kControl: return &cLinuxMain_ControlCodes;
    case kAlt: return &cLinuxMain_AltCodes;
    case kEnter: return &cLinuxMain_EnterCodes;
    default: return nullptr;
    }
}

// The characters each key types with the modifiers in effect now, through XKB.
void TranslateChars(comms::cInput::KeyboardState* state) {
    // Each early return leaves `Chars` at the -1 that `AcquireKeyboard` filled in, meaning no
    // character.
    Display* display = cLinuxMain_GetDisplay();
    int opcode, event, error, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (display == nullptr || !XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) return;
    XkbDescPtr keyboard = XkbGetMap(display, 0x7F, XkbUseCoreKbd);
    if (keyboard == nullptr) return;
    XkbStateRec xkbState;
    if (XkbGetState(display, XkbUseCoreKbd, &xkbState) == Success) {
        // Both limits are needed: one bounds the state's arrays, the other the keycode table.
        for (int c = 0; c < comms::cInput::KeyboardCodes && c < cLinuxMain_Codes.Count(); ++c) {
            KeySym keysym = 0;
            unsigned int consumed = 0;
            if (!XkbTranslateKeyCode(keyboard, static_cast<KeyCode>(cLinuxMain_Codes[c]), xkbState.mods, &consumed, &keysym)) continue;
            char text[32];
            unsigned int mods = 0;
            int extra = 0;
            // The modifiers already chose the keysym in the call before. Passing 0 here keeps a
            // held Control from turning letters into control characters.
            const int length = XkbTranslateKeySym(display, &keysym, mods, text, sizeof text, &extra);
            // Keys that type nothing or more than one byte keep -1. The value is signed: "a" gives
            // 97, while byte 0xE9 gives -23.
            if (length == 1) state->Chars[c] = static_cast<signed char>(text[0]);
        }
    }
    // The map was allocated by `XkbGetMap`, so each path after its null check must come through
    // here.
    XkbFreeKeyboard(keyboard, XkbAllComponentsMask, True);
}

} // namespace

// GTK counts y from the top and the program from the bottom: with a client height of 600, y = 10
// becomes 590.
void cLinuxMain_LocalToLocal(double x, double y, comms::cVec2* out) {
    out->x = static_cast<float>(x);
    out->y = static_cast<float>(cLinuxMain_GetClientHeight() - y);
}

gboolean cLinuxMain_MouseScrollHandler(GtkWidget*, GdkEventScroll* event, gpointer) {
    cLinuxMain_EndTabletClear();
    const bool down = event->direction == GDK_SCROLL_DOWN;
    // A wheel step is a press with no release to follow; `Wheel` carries the direction as -1 or 1.
    comms::cInput::Event* queued = NewKeyEvent(down ? comms::cInput::WheelDown : comms::cInput::WheelUp, true);
    if (queued == nullptr) return TRUE;
    queued->Wheel = down ? -1.0f : 1.0f;
    cLinuxMain_LocalToLocal(event->x, event->y, &queued->Pos);
    comms::cInput::AddEvent(queued, false);
    return TRUE;
}

gboolean cLinuxMain_MouseMotionHandler(GtkWidget*, GdkEventMotion* event, gpointer) {
    const bool fromPen = event->device != nullptr && (event->device == cLinuxMain_Stylus || event->device == cLinuxMain_Eraser);
    // Only a pen that moves without being pressed takes the second branch.
    if (PenPressed || !fromPen) {
        cLinuxMain_EndTabletClear();
    } else {
        cLinuxMain_EndTabletSet();
    }
    cLinuxMain_UpdatePressure(event->device, event->axes);

    const int x = static_cast<int>(event->x), y = static_cast<int>(event->y);
    if (PrevX == comms::cMath::IntMinValue || PrevY == comms::cMath::IntMinValue) {
        PrevX = x;
        PrevY = y;
    }
    comms::cInput::Event* queued = new (std::nothrow) comms::cInput::Event;
    // The previous position is not updated on this path, so the next delta also covers the lost
    // motion.
    if (queued == nullptr) return TRUE;
    queued->Type = comms::cInput::Event::Move;
    cLinuxMain_LocalToLocal(event->x, event->y, &queued->Pos);
    // The y difference is negated to match the flipped position: moving from (10, 20) to (13, 25)
    // gives (3, -5).
    queued->Delta = comms::cVec2(static_cast<float>(x - PrevX), static_cast<float>(-(y - PrevY)));
    PrevX = x;
    PrevY = y;
    comms::cInput::AddEvent(queued, false);
    return TRUE;
}

gboolean cLinuxMain_MouseButtonHandler(GtkWidget*, GdkEventButton* event, gpointer) {
    const bool fromPen = event->device != nullptr && (event->device == cLinuxMain_Stylus || event->device == cLinuxMain_Eraser);
    // Called before the button is looked at, so the pen code also sees buttons and click types
    // that queue no event below.
    cLinuxMain_PenButton(fromPen, fromPen && event->device == cLinuxMain_Eraser, event->type);
    cLinuxMain_UpdatePressure(event->device, event->axes);

    int code;
    switch (event->button) {
    case 1: code = comms::cInput::LeftButton; break;
    case 2: code = comms::cInput::MiddleButton; break;
    case 3: code = comms::cInput::RightButton; break;
    default: return TRUE;
    }
    bool pressed;
    if (event->type == GDK_BUTTON_PRESS) {
        pressed = true;
    } else if (event->type == GDK_BUTTON_RELEASE) {
        pressed = false;
    } else {
        // GDK sends the double click after the ordinary second press, which is already queued, so
        // that press is marked instead of adding an event. If the queue was emptied in between, or
        // its last event is another one, nothing is marked.
        if (event->type == GDK_2BUTTON_PRESS) {
            comms::cList<comms::cInput::Event*>* queue = comms::cInput::GetEvents();
            if (queue->Count() > 0) {
                comms::cInput::Event* last = (*queue)[queue->Count() - 1];
                if (last->Type == comms::cInput::Event::Key && last->Code == code) last->DoubleClick = true;
            }
        }
        return TRUE;
    }
    comms::cInput::Event* queued = NewKeyEvent(code, pressed);
    if (queued == nullptr) return TRUE;
    cLinuxMain_LocalToLocal(event->x, event->y, &queued->Pos);
    comms::cInput::AddEvent(queued, false);
    return TRUE;
}

gboolean cLinuxMain_KeyboardHandler(GtkWidget*, GdkEventKey* event, gpointer) {
    const int code = cLinuxMain_KeycodeToCode(event->hardware_keycode);
    // A key outside the program's table is swallowed; the check also keeps a negative code from
    // indexing `cLinuxMain_Repeated`.
    if (code < 0) return TRUE;
    const bool pressed = event->type == GDK_KEY_PRESS;
    if (pressed) {
        // A press of a key already held is the window system's own repeat.
        if (cLinuxMain_Repeated[code]) return TRUE;
        cLinuxMain_Repeated[code] = true;
    } else {
        cLinuxMain_Repeated[code] = false;
    }
    comms::cInput::Event* queued = NewKeyEvent(code, pressed);
    if (queued == nullptr) return TRUE;
    queued->Modifiers = HeldModifiers(event, code, pressed);
    comms::cInput::AddEvent(queued, false);
    return TRUE;
}

// Queues a release for every key still marked as held, for use when real releases may have gone to
// another window, as after the modal boxes. A key that is physically still down counts as newly
// pressed at its next repeat.
void cLinuxMain_RepeatedClear() {
    for (int code = 0; code < cLinuxMain_Repeated.Count(); ++code) {
        if (!cLinuxMain_Repeated[code]) continue;
        cLinuxMain_Repeated[code] = false;
        comms::cInput::AddEvent(NewKeyEvent(code, false), false);
    }
}

namespace comms {

bool cInput::AcquireMouse(MouseState* state) {
    *state = MouseState();
    GtkWidget* window = cLinuxMain_GetWindow();
    // `WindowIsActive` is false for a null window, so it must be tested before `window->window` is
    // read. An inactive window reports all buttons as up, and the poll still succeeds.
    if (!WindowIsActive() || window->window == nullptr) return true;
    GdkModifierType mask = static_cast<GdkModifierType>(0);
    // Only the button mask is wanted; positions reach the program through the queued move events.
    gdk_window_get_pointer(window->window, nullptr, nullptr, &mask);
    state->Left = (mask & GDK_BUTTON1_MASK) != 0;
    state->Middle = (mask & GDK_BUTTON2_MASK) != 0;
    state->Right = (mask & GDK_BUTTON3_MASK) != 0;
    return true;
}

bool cInput::AcquireKeyboard(KeyboardState* state) {
    // The state is reset first, so an inactive window or a failed keymap query reports every key
    // as up and still returns true.
    for (int c = 0; c < KeyboardCodes; ++c) {
        state->Keys[c] = false;
        state->Chars[c] = -1;
    }
    if (!WindowIsActive()) return true;
    char keys[32] = {};
    if (!cLinuxMain_QueryKeymap(keys)) return true;
    for (int c = 0; c < KeyboardCodes && c < cLinuxMain_Codes.Count(); ++c) state->Keys[c] = cLinuxMain_KeyBit(keys, cLinuxMain_Codes[c]);
    // The table holds one keycode for each code; the aliases let other physical keys count as the
    // same one.
    for (int code : {kShift, kControl, kAlt, kEnter}) {
        if (!state->Keys[code] && AnyDown(keys, *AliasesOf(code))) state->Keys[code] = true;
    }
    TranslateChars(state);
    return true;
}

// Asks for the keymap at the moment of the call, independent of the event queue and, unlike
// `AcquireKeyboard`, without checking that the window is active.
bool cInput::IsDownAcquire(int code) {
    if (code < 0 || code >= KeyboardCodes || code >= cLinuxMain_Codes.Count()) return false;
    char keys[32] = {};
    if (!cLinuxMain_QueryKeymap(keys)) return false;
    if (cLinuxMain_KeyBit(keys, cLinuxMain_Codes[code])) return true;
    const cList<int>* aliases = AliasesOf(code);
    return aliases != nullptr && AnyDown(keys, *aliases);
}

void cInput::SetCursor(Cursor::Enum shape) {
    // A shape out of range falls back to entry 0, which keeps the table lookup in bounds.
    const int index = shape < 0 || shape > Cursor::Hidden ? 0 : static_cast<int>(shape);
    if (index == cLinuxMain_CurCursorIndex) return;
    GtkWidget* window = cLinuxMain_GetWindow();
    if (window == nullptr || window->window == nullptr) return;
    // Recorded only once a window is there to take it; a call that came too early is therefore not
    // mistaken for done when it is repeated.
    cLinuxMain_CurCursorIndex = index;
    GdkCursor* cursor = gdk_cursor_new(cLinuxMain_Cursors[index]);
    gdk_window_set_cursor(window->window, cursor);
    // The window holds its own reference, so this one can be dropped at once.
    gdk_cursor_unref(cursor);
}

void cInput::WarpCursor(int x, int y, bool yFromTop) {
    GtkWidget* area = cLinuxMain_GetDrawingArea();
    if (area == nullptr || area->window == nullptr) return;
    // Afterwards y counts from the top, as the screen does. With height 600 and the area's origin
    // at (100, 50), the point (10, 590) from the bottom becomes (10, 10) and lands at (110, 60) on
    // the screen.
    if (!yFromTop) y = cLinuxMain_GetClientHeight() - y;
    gint originX = 0, originY = 0;
    gdk_window_get_origin(area->window, &originX, &originY);
    GdkDisplay* display = gdk_display_get_default();
    gdk_display_warp_pointer(display, gdk_display_get_default_screen(display), x + originX, y + originY);
}

} // namespace comms
