/// The quick panel: the floating panel of the five main pen values opened by its hotkey.
#pragma once

/// The hidden panel itself, child of `PenInterface::Root`, kept in `PenInterface::QuickPanel`.
void CreateQuickPanel();
/// Its header and its five sliders with the channel toggles.
void CreateQuickPanelControls();
