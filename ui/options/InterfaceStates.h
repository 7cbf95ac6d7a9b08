/// Recording the windows of a widget tree into the options' window records.
#pragma once

class BaseWidget;

/// Records the widget and, depth first, all its descendants: every named widget whose name does
/// not begin with "$" gets its record in `AppOptions::WPos` created or refreshed.
void AddWidget(BaseWidget* widget);
