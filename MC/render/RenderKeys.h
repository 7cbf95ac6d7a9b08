/// The render room's key tests: stopping a long render, the held state of a hotkey, and the size
/// of the final render frame.
#pragma once

#include "MC/render/RenderRoomHooks.h"
#include "framework/core/cVec2.h"

/// Refreshes the keyboard state; true while Escape or Space is held.
bool BreakRender();
/// True while the hotkey's key is held with exactly its Control, Shift and Alt flags; false for
/// null. Reads the keyboard state as it is.
bool CheckSCR(const RenderHotKey* hotkey);
/// (`ViewSizeX`, `ViewSizeY`) of the render settings.
comms::cVec2 GetRenderSize();
