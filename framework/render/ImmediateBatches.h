/// Immediate batches: lines, triangles, quads and rectangles added one at a time in screen or
/// world space and drawn later in at most four draw calls by `rsFlush`. Colours are 0xAARRGGBB.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec3.h"
#include "framework/render/cRect.h"
#include "framework/render/cVertex.h"

namespace comms {

/// Screen triangles, world triangles, screen lines and world lines; kept across frames.
extern cList<cVertex::PositionColoredTextured2> s_RsPoly2D, s_RsPoly3D;
extern cList<cVertex::PositionColored> s_RsLines2D, s_RsLines3D;
/// While set, flushes draw with the current shader and bind no texture.
extern bool s_RsCustomShader;

/// Automatic flush bounds of the screen triangles and the world lines.
constexpr int kRsPoly2DFlushCount = 300;
constexpr int kRsLines3DFlushCount = 20000;

/// The stored form of a colour word: bytes 0 and 2 exchanged (red lowest).
unsigned int rsVertexColor(unsigned int argb);
/// Height of the viewer's screen rectangle (0 without a viewer), against which screen y is
/// turned upward when a primitive is added.
float rsScreenHeight();

void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour1, unsigned int colour2);
void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour);
void rsLine(const cVec3& p1, const cVec3& p2, unsigned int colour1, unsigned int colour2);
void rsLine(const cVec3& p1, const cVec3& p2, unsigned int colour);

void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, float u0a, float v0a, float u0b, float v0b, float u0c,
            float v0c, float u1a, float v1a, float u1b, float v1b, float u1c, float v1c, unsigned int colour1,
            unsigned int colour2, unsigned int colour3);
void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, float u0a, float v0a, float u0b, float v0b, float u0c,
            float v0c, unsigned int colour1, unsigned int colour2, unsigned int colour3);
void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
            unsigned int colour3);
void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour);

void rsPoly2D(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
              unsigned int colour3);
void rsPoly2DUV(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
                unsigned int colour3, float ua, float va, float ub, float vb, float uc, float vc);
void rsPoly2DUV2(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
                 unsigned int colour3, float u0a, float v0a, float u0b, float v0b, float u0c, float v0c, float u1a,
                 float v1a, float u1b, float v1b, float u1c, float v1c);

/// Two world triangles p1 p3 p4 and p1 p4 p2; p1 takes (left, bottom), p2 (right, bottom), p3
/// (left, top), p4 (right, top) of each coordinate rectangle.
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect0, const cRect& rect1,
            unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4);
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour);
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour1,
            unsigned int colour2, unsigned int colour3, unsigned int colour4);
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect, unsigned int colour);
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect,
            unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4);
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect0, const cRect& rect1,
            unsigned int colour);

/// The screen form of `rsQuad`: p1 takes (left, top), p2 (right, top), p3 (left, bottom), p4
/// (right, bottom) of each coordinate rectangle.
void rsQuad2D(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour1,
              unsigned int colour2, unsigned int colour3, unsigned int colour4, const cRect& rect0, const cRect& rect1);
void rsQuad2D(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour1,
              unsigned int colour2, unsigned int colour3, unsigned int colour4, const cRect& rect);

/// Screen rectangle; colour1 top-left, colour2 top-right, colour3 bottom-left, colour4
/// bottom-right.
void rsRect(const cRect& rect, const cRect& coordinates, float z, unsigned int colour1, unsigned int colour2,
            unsigned int colour3, unsigned int colour4);
void rsRect(const cRect& rect, float z, unsigned int colour1, unsigned int colour2, unsigned int colour3,
            unsigned int colour4);
void rsRect(const cRect& rect, float z, unsigned int colour);
void rsRect(const cRect& rect, const cRect& coordinates, float z, unsigned int colour);
/// A size x size square whose corner is ceil(centre - size / 2).
void rsRect(float x, float y, float size, unsigned int colour);
/// The four one-pixel edges of a rectangle as screen lines.
void rsFrame(const cRect& rect, float z, unsigned int colour);

/// Draws and empties the selected batches in the order screen triangles, world triangles,
/// screen lines, world lines. Without a render device they are emptied undrawn.
void rsFlush(bool poly2D, bool poly3D, bool lines2D, bool lines3D);
/// Binds `shader` now and keeps it for flushes until restored or a new device starts; -1 is
/// ignored.
void rsSetShader(int shader);
/// Lets the next flushes bind the batch shaders again; binds nothing now.
void rsRestoreShader();
void rsSetTexture(int texture, int sampler);
/// Depth test and writes on (LessEqual), or the front end's default depth state; nothing
/// without a render device.
void rsEnableZ(bool on);

} // namespace comms

// The application's forms of the same calls; `Rct` rectangles become (x, y, x + w, y + h) and
// the textured triangles take v as 1 - v.
void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour1, unsigned int colour2);
void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour);
void rsLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned int colour1, unsigned int colour2);
void rsLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned int colour);
void rsPoly2D(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour1,
              unsigned int colour2, unsigned int colour3);
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour);
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour1,
            unsigned int colour2, unsigned int colour3);
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, float u0a, float v0a, float u0b,
            float v0b, float u0c, float v0c, unsigned int colour1, unsigned int colour2, unsigned int colour3);
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, float u0a, float v0a, float u0b,
            float v0b, float u0c, float v0c, float u1a, float v1a, float u1b, float v1b, float u1c, float v1c,
            unsigned int colour1, unsigned int colour2, unsigned int colour3);
void rsPoly2DUV(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour1,
                unsigned int colour2, unsigned int colour3, float ua, float va, float ub, float vb, float uc, float vc);
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            unsigned int colour);
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4);
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            const Rct& rect, unsigned int colour);
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            const Rct& rect, unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4);
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            const Rct& rect0, const Rct& rect1, unsigned int colour);
void rsQuad2D(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
              unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4, const Rct& rect);
void rsQuad2D(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
              unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4, const Rct& rect0,
              const Rct& rect1);
void rsRect(float x, float y, float size, unsigned int colour);
void rsRect(const Rct& rect, float z, unsigned int colour);
void rsRect(const Rct& rect, float z, unsigned int colour1, unsigned int colour2, unsigned int colour3,
            unsigned int colour4);
void rsRect(const Rct& rect, const Rct& coordinates, float z, unsigned int colour);
void rsRect(const Rct& rect, const Rct& coordinates, float z, unsigned int colour1, unsigned int colour2,
            unsigned int colour3, unsigned int colour4);
/// Four screen lines around the pixels of the rectangle (half-pixel centred); z is not used.
void rsFrame(const Rct& rect, float z, unsigned int colour);
void rsSetTexture(int texture, int sampler);
void rsSetShader(int shader);
void rsRestoreShader();
void rsEnableZ(bool on);
void rsFlush(bool poly2D, bool poly3D, bool lines2D, bool lines3D);
/// Flushes all four batches, then draws the queued glyphs of the interface font.
void FlushText();
