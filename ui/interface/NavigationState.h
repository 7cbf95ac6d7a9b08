/// The navigation controls' drag state, their icon set, the camera drag targets and the
/// per-frame drag processor, read by the widget system, the frame and the windows that show
/// navigation icons.
#pragma once

class NavyAcceptor;

/// A navigation drag under way: 0 none, else the pressed command plus 1.
inline int CurNavyMode = 0;
/// The cursor (window pixels, y down) at the press, moved along during a stylus drag.
inline int NavyClickX = 0, NavyClickY = 0;
/// The drag runs at half speed.
inline bool SlowMode = false;
/// The receiver of the 2D drags; null moves the camera.
inline NavyAcceptor* TP_Global = nullptr;

/// The navigation icon set of the current theme (a 4 x 4 grid), each theme's looked up once.
int GetNaviIcons();

/// Once per frame: runs the drag of the pressed navigation icon by the cursor's movement since
/// the previous frame, and ends it when the left button is up.
void ProcessNavy();
/// Camera drag in pixels: kind 0 tumble, 1 track, 2 dolly; other kinds and no free viewer do
/// nothing.
void MoveCamera(float dx, float dy, int kind);
/// The field of view less dx / 3, kept within 1..179 degrees; `dy` is not used.
void ChangeFov(int dx, int dy);
/// Keeps the pick record where a pen-adjusting navigation action began while it runs.
void ProcessRChange();
