/// The navigation controls' drag state and icon set, read by the widget system and the windows
/// that show navigation icons.
#pragma once

/// A navigation drag under way: 0 none, else the pressed command plus 1.
inline int CurNavyMode = 0;
/// The navigation icon set of the current theme (a 4 x 4 grid), each theme's looked up once.
int GetNaviIcons();
