/// The mouse position in the bottom-up coordinates of the 2D tools: y counted upward from the
/// bottom of the current viewer's viewport, optionally snapped to the 2D grid and to vertices.
#pragma once

#include "framework/core/cVec2.h"

/// A point in whole pixels.
struct POINT {
    int x;
    int y;
};

/// The input state, the 2D options and the snapping of the main interface are installed here
/// by the platform, the options and the interface; null hooks give (0, 0) and no snapping.
struct CursorHooks {
    /// The mouse position in window pixels, y growing downward.
    static inline comms::cVec2 (*GetMousePosition)() = nullptr;
    static inline bool (*SnapGrid2D)() = nullptr;
    static inline bool (*ShowGrid2D)() = nullptr;
    static inline bool (*SnapOriginalVerts)() = nullptr;
    /// Moves a screen point to the nearest node of the 2D grid.
    static inline void (*SnapToGrid)(comms::cVec2& point) = nullptr;
    /// Moves a screen point onto a vertex within snapping distance.
    static inline void (*SnapToOrivVerts)(comms::cVec2& point) = nullptr;
};

/// The mouse position with y from the bottom of the viewport; always true.
bool GetCursorPos2(POINT* point);
/// The same as `GetCursorPos2`.
bool GetCursorPos2A(POINT* point);
/// A point given as `GetCursorPos2` gives it, in window pixels with y from the top, the form
/// `IRenderSystem::GetPickRay` takes.
comms::cVec2 CursorToWindow(const comms::cVec2& cursor);
/// The same position as floats, snapped as the 2D options ask; always true.
bool GetCursorPos2S(comms::cVec2& point);
