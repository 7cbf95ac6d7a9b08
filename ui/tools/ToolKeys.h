/// The key dispatch to the tools that the widget input runs for a key press the widgets did not
/// use, and the selection state the widgets read; installed into the widgets' tool hooks.
#pragma once

/// The active tool's common key handling, `OnKey` and `OnGlobalKey`, then every other tool's
/// `OnGlobalKey` in registry order; true at the first that uses the key.
bool DispatchToolKey(int virtualKey);
/// The pen's selection mode.
int ToolSelectionMode();
/// Drops the outline in progress.
void ClearRectSelection();
