/// Drawing of the selection outline: the outline of the current selection mode and single 2D
/// lines through an optional point transform (used by views that show the outline in their own
/// space, such as the UV view).
#pragma once

#include "framework/core/cVec2.h"

/// Where outline lines and markers go; a null hook draws through `comms::cRender` when a
/// render device exists. Colours are packed with alpha in the top byte (0xAARRGGBB).
struct ToolDrawHooks {
    static inline void (*Line)(const comms::cVec2& a, const comms::cVec2& b, unsigned colour) = nullptr;
    /// A filled circle with an outline, `segments` straight pieces.
    static inline void (*Circle)(const comms::cVec2& centre, float radius, int segments, unsigned fill,
                                 unsigned outline) = nullptr;
};

/// Draws the outline of the current mode; `transform`, when not null, moves both ends of every line.
void DrawSelMode(void (*transform)(comms::cVec2&), unsigned colour);
/// Applies `transform` (when not null) to a and b and draws the line a-b in that colour.
void trLine(void (*transform)(comms::cVec2&), comms::cVec2 a, comms::cVec2 b, unsigned colour);
