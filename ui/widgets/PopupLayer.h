#pragma once
// The open pop-ups (widgets both Topmost and Modal: text menus, drop menus, property panels,
// modal boxes) form the last layer of the frame. They are drawn over the floating Topmost windows
// and offered the pointer before them, so a menu opened over a floating window stays usable.

class BaseWidget;

bool IsPopup(const BaseWidget& w);

/// Draws the pop-ups of the tree under `root` (with what they hold), after its Topmost layer.
void DrawPopupLayer(BaseWidget* root);
