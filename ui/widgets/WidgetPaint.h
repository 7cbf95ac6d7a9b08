/// `WidgetPaint`: the few drawing operations the widget core needs (the current viewport with
/// the client-area clipping, filled and textured screen rectangles, one-line, wrapped and
/// bottom-aligned text) in window pixels with y down; fills and wrapped texts go through the
/// drawing facade's batches and text helpers.
#pragma once

#include "framework/render/cRect.h"

class WidgetPaint {
public:
    /// A rectangle as the widgets keep it: corner and size.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    /// The full window area saved at start-up; drawing clipped to a client area returns to it.
    static Rect InitVP;
    /// The current viewport: `InitVP` or the client area set by `SetViewPort`.
    static Rect GetViewPort() { return s_Current; }
    /// Makes `rect` the current viewport; drawing outside it is clipped away.
    static void SetViewPort(const Rect& rect);

    /// Font and screen shader (taking y down) the painter draws with; reloaded when the device
    /// restarts.
    static const char* FontName;
    static const char* ShaderName;

    /// Fills a rectangle in a packed colour (first component in the lowest byte), with a texture
    /// id (-1 none) mapped over the texture rectangle u0, v0 - u1, v1.
    static void FillRect(const Rect& rect, unsigned colour, int texture = -1, float u0 = 0, float v0 = 0,
                         float u1 = 1, float v1 = 1);
    /// Draws one line of text with its top-left corner at (x, y).
    static void DrawText(float x, float y, unsigned colour, const char* text);
    /// The pixel width of one line of text; 0 for null.
    static float TextWidth(const char* text);
    /// Lays text out in lines of at most `width` pixels with the facade's text helpers (markup
    /// included); on return `width` holds the width used. Draws it when `draw` is set. Returns
    /// the height, 0 for a null text or a size of 0.
    static int DrawMultilineText(float x, float y, const char* text, int size, unsigned colour, float& width,
                                 bool draw);
    /// The same placed so that the block ends at `bottom`; returns minus the height.
    static int DrawBottomAlignedText(float x, float bottom, const char* text, int size, unsigned colour, float width,
                                     bool draw);
    /// The texture of a file, loaded once; -1 when it cannot be loaded or no device runs.
    static int GetTexture(const char* path);

private:
    static Rect s_Current;
};
