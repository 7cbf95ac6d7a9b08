// Least forms of the presets window's commands and list until the presets list lands: the
// commands do nothing and the list shows nothing.
#include "ui/interface/PenInterface.h"

bool PenInterface::StorePresets() { return false; }
bool PenInterface::AddPresetItem() { return false; }
bool PenInterface::ClearAllPresets() { return false; }
bool PenInterface::ControlPresetsList() { return false; }
