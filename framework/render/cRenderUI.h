/// `comms::cRenderUI`, the screen-space drawing operations of the interface: solid, gradient,
/// textured and dithered rectangles, outlines, dotted outlines, lines, arcs, filled sectors, icons
/// from an icon strip and the no-preview cross. Each builds its vertices on the processor and
/// issues one draw (the arc one per segment); `comms::cRender` exposes them as its own members.
#pragma once

#include "framework/core/cColor.h"
#include "framework/core/cVec2.h"
#include "framework/render/cRect.h"

namespace comms {

class cRenderUI {
public:
    struct IconState {
        enum Enum { Normal = 0, Disabled = 1, Hot = 2 };
    };
    struct LinearGradient {
        enum Enum { LeftToRight = 0, BottomToTop = 1, BottomLeftToTopRight = 2, TopLeftToBottomRight = 3 };
    };

    /// The 32-bit vertex colour: r in the lowest byte, then g, b, a; each component clamped to 0..255.
    static unsigned int ToColorWord(const cColor& c);
    /// Sets the interface blend state (source alpha, one minus source alpha, add, all channels).
    static void SetInterfaceBlendState();

    static void FillRectanglesSolid(const cRect* rects, int count, const cColor& color);
    static void FillRectangleSolid(const cRect& r, const cColor& color) { FillRectanglesSolid(&r, 1, color); }
    static void FillRectangleSolid(float x, float y, float w, float h, const cColor& color) {
        FillRectangleSolid(cRect(x, y, x + w, y + h), color);
    }
    static void FillRectangleSolid(int x, int y, int w, int h, const cColor& color) {
        FillRectangleSolid(float(x), float(y), float(w), float(h), color);
    }

    static void FillRectanglesLinearGradient(const cRect* rects, int count, const cColor& color1, const cColor& color2,
                                             LinearGradient::Enum kind);
    static void FillRectangleLinearGradient(const cRect& r, const cColor& c1, const cColor& c2, LinearGradient::Enum k) {
        FillRectanglesLinearGradient(&r, 1, c1, c2, k);
    }
    static void FillRectangleLinearGradient(float x, float y, float w, float h, const cColor& c1, const cColor& c2,
                                            LinearGradient::Enum k) {
        FillRectangleLinearGradient(cRect(x, y, x + w, y + h), c1, c2, k);
    }
    static void FillRectangleLinearGradient(int x, int y, int w, int h, const cColor& c1, const cColor& c2,
                                            LinearGradient::Enum k) {
        FillRectangleLinearGradient(float(x), float(y), float(w), float(h), c1, c2, k);
    }

    /// Draws nothing for an invalid texture id or a texture of no usable shape.
    static void FillRectangleTextured(const cRect& r, int texture, float alpha, bool alphaAsColor);
    static void FillRectangleTexturedCurShader(const cRect& r, bool flip);
    /// Draws cell `index` of a one-row strip of iconWidth x iconHeight icons; nothing for an invalid texture.
    static void DrawIcon(const cRect& r, int texture, int index, IconState::Enum state, float alpha, int iconWidth,
                         int iconHeight);
    static void FillRectangleDither(const cRect& r, const cVec2& origin, const cColor& color0, const cColor& color1);

    static void DrawRectangle(const cRect& r, const cColor& color);
    static void DrawRectangle(float x, float y, float w, float h, const cColor& color) {
        DrawRectangle(cRect(x, y, x + w, y + h), color);
    }
    static void DrawRectangle(int x, int y, int w, int h, const cColor& color) {
        DrawRectangle(float(x), float(y), float(w), float(h), color);
    }
    static void DrawRectanglesDot(const cRect* rects, int count, const cColor& color);
    static void DrawRectangleDot(const cRect& r, const cColor& color) { DrawRectanglesDot(&r, 1, color); }

    static void DrawLine(const cVec2& from, const cVec2& to, const cColor& color);
    static void DrawLine(float x0, float y0, float x1, float y1, const cColor& color) {
        DrawLine(cVec2(x0, y0), cVec2(x1, y1), color);
    }
    static void DrawLine(int x0, int y0, int x1, int y1, const cColor& color) {
        DrawLine(float(x0), float(y0), float(x1), float(y1), color);
    }
    /// An arc of `segments` straight pieces from `startDeg` over `sweepDeg`; nothing below 1 segment.
    static void DrawCircle(const cVec2& center, float radius, float startDeg, float sweepDeg, const cColor& color,
                           int segments);
    static void FillCircleColoredCurShader(const cVec2& center, float radius, const cColor& color, float startDeg,
                                           float sweepDeg, int segments);
    static void FillCircleSolid(const cVec2& center, float radius, const cColor& color, float startDeg, float sweepDeg,
                                int segments);
    static void FillCircleSolid(float x, float y, float radius, const cColor& color, float startDeg, float sweepDeg,
                                int segments) {
        FillCircleSolid(cVec2(x, y), radius, color, startDeg, sweepDeg, segments);
    }
    static void FillCircleSolid(int x, int y, float radius, const cColor& color, float startDeg, float sweepDeg,
                                int segments) {
        FillCircleSolid(float(x), float(y), radius, color, startDeg, sweepDeg, segments);
    }
    static void DrawNoPreview(const cRect& r, const cColor& color);
};

} // namespace comms
