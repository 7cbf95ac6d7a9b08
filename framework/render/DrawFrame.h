/// Frames and thick lines of the interface: the nine-piece textured frame scaled to any
/// rectangle, engraved separators, edit-box rectangles, and screen or world lines, curves,
/// circles and arrows through the immediate batches. Window pixels, y down; 0xAARRGGBB colours.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/BaseClass.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"

/// One piece of a frame in texture pixels; drawn at (x, y) it covers (x + SrcX - AnchorX,
/// y + SrcY - AnchorY) with size SizeX x SizeY.
class TexFrame : public BaseClass {
public:
    int SrcX = 0, SrcY = 0, SizeX = 0, SizeY = 0, AnchorX = 0, AnchorY = 0;
    ~TexFrame() override {}
    /// The screen rectangle over which the background runs from 0 to 1.
    static Rct Base;
};

struct Vector2D {
    float x, y;
};

/// Nine-piece frame, or with the codes -256/-257/-258 a separator or an edit box.
void DrawFrame(const Rct& rect, int frameTexture, const Rct& textureRect, unsigned colour, int background,
               float scaleX, float scaleY);
/// One piece clipped to `clip`; false when nothing of it is visible.
bool DrawTexFrame(int texture, int textureWidth, int textureHeight, TexFrame& piece, int x, int y, Rct& clip,
                  unsigned colour);
void DrawSeparator(float x1, float y1, float x2, float y2, unsigned colour);
void DrawThickLine(float x1, float y1, float x2, float y2, unsigned colour1, unsigned colour2, float width);
void DrawThickLine(comms::cVec3 p1, comms::cVec3 p2, unsigned colour1, unsigned colour2, float width);
void DrawThickCurve(DynArray<comms::cVec3, 15>& points, unsigned colour, float width);
void DrawThickCurve(DynArray<Vector2D, 15>& points, unsigned colour, float width);
void DrawThickCircle(float x, float y, float radius, unsigned colour, float width);
void DrawThickCircle(comms::cVec3 centre, comms::cVec3 normal, float radius, unsigned colour, float width);
void DrawThickArrow(float x1, float y1, float x2, float y2, unsigned colour1, unsigned colour2, float width);
void DrawCircle(float x, float y, float radius, unsigned colour1, unsigned colour2, int segments);
