/// Hands the options the widget system reads (colours, hint switches, picker state) to it.
#pragma once

/// Copies the interface colours and switches into `WidgetOptionsHooks`; run after the options
/// were read, reset or changed by a preset.
void PublishWidgetOptions();
