/// The mode buttons of a tool-parameter panel: the method members whose names share a prefix are
/// numbered in tree order, and the one whose number is the tool's mode shows pressed.
#pragma once

class BaseWidget;

namespace ModeButtons {
/// Walks `w` and its live descendants depth-first in child order; every frame widget whose name
/// contains `prefix` gets the ordinal `counter` (then `counter` grows by 1) and shows pressed
/// exactly when that ordinal equals `mode`. Widgets of another kind get no ordinal.
void Scan(BaseWidget* w, const char* prefix, int mode, int& counter);
} // namespace ModeButtons
