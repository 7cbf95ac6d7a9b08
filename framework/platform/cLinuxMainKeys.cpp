// The platform key map: the X keysym and hardware keycode of each keyboard code, the alias
// keycodes of Enter, Shift, Control and Alt, and the keyboard mutex.
#include "framework/platform/cLinuxMain.h"

#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMainKeys.h"
#include "framework/platform/cThread.h"

#include <X11/Xlib.h>

comms::cList<int> cLinuxMain_KeySyms;
comms::cList<int> cLinuxMain_Codes;
comms::cList<int> cLinuxMain_EnterCodes;
comms::cList<int> cLinuxMain_ShiftCodes;
comms::cList<int> cLinuxMain_ControlCodes;
comms::cList<int> cLinuxMain_AltCodes;
comms::cList<bool> cLinuxMain_Repeated;
pthread_mutex_t cLinuxMain_GetKeysMutex;
namespace {
Display* cLinuxMain_KeysDisplay = nullptr;
} // namespace

namespace {

const int kKeySyms[comms::cInput::KeyboardCodes] = {
    0xFF1B,                                                                          // Esc
    0xFFBE, 0xFFBF, 0xFFC0, 0xFFC1, 0xFFC2, 0xFFC3, 0xFFC4, 0xFFC5, 0xFFC6, 0xFFC7, 0xFFC8, 0xFFC9,  // F1-F12
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,                      // 0-9
    0x2D, 0x3D, 0xFF08, 0xFF09, 0xFFE5, 0xFF63, 0xFFFF,                              // - = BackSpace Tab CapsLock Insert Delete
    0xFF50, 0xFF57, 0xFF55, 0xFF56, 0xFF52, 0xFF54, 0xFF51, 0xFF53,                  // Home End PageUp PageDown Up Down Left Right
    0x5C, 0xFF0D, 0x5B, 0x5D, 0x3B, 0x27, 0x2C, 0x2E, 0x2F,                          // \ Enter [ ] ; ' , . /
    0xFFE1, 0xFFE3, 0xFFE9, 0x20, 0x60,                                              // Shift Control Alt Space ~
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D,
    0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A,    // A-Z
    0xFFB0, 0xFFB1, 0xFFB2, 0xFFB3, 0xFFB4, 0xFFB5, 0xFFB6, 0xFFB7, 0xFFB8, 0xFFB9,  // NumPad0-9
    0xFFAB, 0xFFAD, 0xFFAA, 0xFFAF, 0xFFAE,                                          // Add Subtract Multiply Divide Decimal
};

// The hardware keycode of the first key that produces the keysym; 0 when none does.
int KeycodeOf(int keysym) {
    GdkKeymapKey* keys = nullptr;
    gint count = 0;
    int keycode = 0;
    if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_default(), keysym, &keys, &count) && count > 0) {
        keycode = static_cast<int>(keys[0].keycode);
    }
    g_free(keys);
    return keycode;
}

void FillAliases(comms::cList<int>* list, std::initializer_list<int> keysyms) {
    list->SetCount(0);
    for (int keysym : keysyms) list->Add(KeycodeOf(keysym));
}

// Folds an alias keycode onto the first entry of its list.
void Canonical(const comms::cList<int>& list, int* keycode) {
    if (list.Count() > 0 && *keycode != 0 && list.IndexOf(*keycode) >= 0) *keycode = list[0];
}

} // namespace

void cLinuxMain_InitKeyMap() {
    cLinuxMain_KeySyms.SetCount(0);
    cLinuxMain_Codes.SetCount(0);
    for (int keysym : kKeySyms) {
        cLinuxMain_KeySyms.Add(keysym);
        cLinuxMain_Codes.Add(KeycodeOf(keysym));
    }
    FillAliases(&cLinuxMain_EnterCodes, {0xFF0D, 0xFF8D});
    FillAliases(&cLinuxMain_ShiftCodes, {0xFFE1, 0xFFE2});
    FillAliases(&cLinuxMain_ControlCodes, {0xFFE3, 0xFFE4});
    FillAliases(&cLinuxMain_AltCodes, {0xFFE9, 0xFFEA, 0xFFEB, 0xFFEC});
    cLinuxMain_Repeated.SetCount(0);
    cLinuxMain_Repeated.Add(false, cLinuxMain_Codes.Count());
    comms::cThread::CreateMutex(cLinuxMain_GetKeysMutex);
    // Keymap reads from worker threads use a connection of their own, so they never interleave
    // with the toolkit's traffic on the main connection.
    cLinuxMain_KeysDisplay = XOpenDisplay(gdk_display_get_name(gdk_display_get_default()));
}

void cLinuxMain_FreeKeyMap() {
    if (cLinuxMain_KeysDisplay) XCloseDisplay(cLinuxMain_KeysDisplay);
    cLinuxMain_KeysDisplay = nullptr;
    comms::cThread::DeleteMutex(cLinuxMain_GetKeysMutex);
}

int cLinuxMain_KeycodeToCode(int keycode) {
    if (keycode == 0) return -1;
    Canonical(cLinuxMain_ShiftCodes, &keycode);
    Canonical(cLinuxMain_ControlCodes, &keycode);
    Canonical(cLinuxMain_AltCodes, &keycode);
    Canonical(cLinuxMain_EnterCodes, &keycode);
    if (keycode == 0) return -1;
    const int code = cLinuxMain_Codes.IndexOf(keycode);
    return code < comms::cInput::KeyboardCodes ? code : -1;
}

bool cLinuxMain_QueryKeymap(char keys[32]) {
    comms::cThread::LockMutex(cLinuxMain_GetKeysMutex);
    Display* display = cLinuxMain_KeysDisplay ? cLinuxMain_KeysDisplay : cLinuxMain_GetDisplay();
    const bool ok = display != nullptr && XQueryKeymap(display, keys) != 0;
    comms::cThread::UnlockMutex(cLinuxMain_GetKeysMutex);
    return ok;
}
