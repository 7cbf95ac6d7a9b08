/// The colour picker's paste: the clipboard's image becomes the picker's image, saved under a
/// fresh name in the user folder's "PickData" and put first in the picker's image history.
#pragma once

#include <string>

class ColorPickStruct;

/// The first of "PickData\ClipImg<w>x<h>_000.png" to "..._9999.png" that exists neither among
/// the program's files nor in the user folder; empty when every one is taken.
std::string FreeClipImageName(int width, int height);
/// Pastes the clipboard's image into `pick`. False when the clipboard holds no image (nothing
/// happens), or when no free name is left or the file cannot be written (reported in a message
/// box; the picker, its history and every existing file stay as they were).
bool PasteClipboardImage(ColorPickStruct* pick);
