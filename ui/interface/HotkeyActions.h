/// Running a command by its hotkey: the widgets that carry a key are counted and clicked in
/// depth-first order, and repeated presses of one key cycle through them.
#pragma once

class BaseWidget;

/// Clicks (left press, then release) the widget of `tree` chosen by `counter` among those that
/// carry exactly this key and modifiers. With `first`, `counter` is first advanced to
/// (counter + 1) mod the number of matches (truncating, so a negative counter stays
/// non-positive); every match visited counts it down by one. Destroyed widgets and their
/// subtrees are skipped. Always walks the whole tree and answers false.
bool DoHotkeyAction(BaseWidget* tree, int key, bool shift, bool ctrl, bool alt, bool first, int& counter);
/// The widgets of `tree`, itself included, that carry exactly this key and modifiers; destroyed
/// ones and their subtrees are not counted, hidden ones are.
int GetNumHotkeyActions(BaseWidget* tree, int key, bool shift, bool ctrl, bool alt);
