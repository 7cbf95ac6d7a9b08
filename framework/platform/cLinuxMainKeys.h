/// The keyboard mutex and the keymap read that the keyboard poll and the direct key query share.
#pragma once

#include <pthread.h>

/// Serialises the program's own reads of the whole-keyboard state.
extern pthread_mutex_t cLinuxMain_GetKeysMutex;

/// Reads the 32-byte keymap of the display (bit k mod 8 of byte k div 8 set while hardware
/// keycode k is down) under the keyboard mutex; false when there is no display.
bool cLinuxMain_QueryKeymap(char keys[32]);

/// Whether hardware keycode `keycode` is down in a keymap read; false for 0.
inline bool cLinuxMain_KeyBit(const char keys[32], int keycode) {
    return keycode > 0 && keycode < 256 && (keys[keycode >> 3] >> (keycode & 7)) & 1;
}
