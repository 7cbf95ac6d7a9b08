/*
 * Draws the 2D shapes of the interface, such as solid and gradient fills, textures, icons,
 * outlines and circles, by building small vertex batches at depth 0 and passing them to the static
 * calls of cRender. The rectangle fills also set the depth and cull states they need, while the
 * line, dot and circle methods draw with the states the caller left. Shader, sampler and constant
 * IDs sit in function-local statics and are looked up again when NeedLookup asks for it. The
 * larger vertex and index lists are static too and emptied at each call, so two threads must not
 * run the same method at once. Methods ending in CurShader expect the caller to have bound a
 * shader.
 */
#include "framework/render/cRenderUI.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"
#include "framework/core/cMath.h"
#include "framework/core/cSeg.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <cmath>
#include <cstring>

namespace comms {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2. The four corners must therefore be
// given in order around the quad, not row by row.
const unsigned int QuadIndices[6] = {0, 1, 2, 0, 2, 3};

// The ID is kept between calls and fetched again when NeedLookup returns true. Other functions
// here borrow the struct as a plain holder for one ID, so the Shader field does not always hold a
// shader.
struct SolidIds : cDeviceIds {
    int Shader = -1;
    void Resolve() {
        if (NeedLookup()) Shader = cRender::GetShaderID("SolidUI", cVertex::PositionColored::FormatID, "");
    }
};

int SolidShader() {
    static SolidIds ids;
    ids.Resolve();
    return ids.Shader;
}

int LinesPointsShader() {
    static SolidIds ids;
    // Resolve is not used here because it would fetch SolidUI. This function has its own static,
    // so its lookup is tracked apart from the one in SolidShader.
    if (ids.NeedLookup()) ids.Shader = cRender::GetShaderID("LinesPointsUI", cVertex::PositionColored::FormatID, "");
    return ids.Shader;
}

// With culling off, the winding of a shape does not matter. Both calls go through the cached
// setters, so repeating them for each shape costs little.
void NoDepthNoCull() {
    cRender::SetDepthState(-1);
    cRender::SetCullMode(cCullMode::None);
}

// The colour must already be packed by ToColorWord.
cVertex::PositionColored Colored(float x, float y, unsigned int color) {
    cVertex::PositionColored v;
    v.Pos = cVec3(x, y, 0);
    v.Color = color;
    return v;
}

// n is the number of vertices before the quad's own four are added, so call this first. For the
// second quad n is 4 and the indices are 4, 5, 6, 4, 6, 7.
void AddQuadIndices(cList<unsigned int>* indices, int n) {
    for (unsigned int i : QuadIndices) indices->Add(static_cast<unsigned int>(n) + i);
}

// Both lists must hold at least one element, since the address of element 0 is taken. Callers
// return early when no index was added.
template <class V> void DrawIndexedLists(cTopology::Enum t, const cList<V>& v, const cList<unsigned int>& i) {
    cRender::DrawIndexed(t, &v[0], v.Count(), &i[0], i.Count(), 4);
}

// t of 0 gives a and 1 gives b. Nothing is clamped here; ToColorWord does that when the result is
// packed.
cColor Mix(const cColor& a, const cColor& b, float t) {
    return cColor(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

/// Unsigned distance of p from the infinite line through `through` perpendicular to d.
float DistanceAcross(const cVec2& p, const cVec2& through, const cVec2& d) {
    // Projects the offset from `through` onto d and divides by the length of d. A zero d would
    // divide by zero, so the caller checks the length first.
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return std::fabs((p.x - through.x) * d.x + (p.y - through.y) * d.y) / len;
}

// The angle is in degrees. The point takes a detour through a 3D vector at depth 0 because the
// rotation is a 4x4 matrix.
cVec2 RotatedAbout(const cVec2& center, const cVec2& p, float deg) {
    cMat4 m;
    m.RotationAt(center, deg);
    cVec3 q(p.x, p.y, 0);
    q.TransformCoordinate(m);
    return cVec2(q.x, q.y);
}

// Adds every second pixel from first to last, both included; first 0 and last 4 give 0, 2 and 4.
// `fixed` is y for a row and x for a column. A first beyond last adds nothing, which callers rely
// on for tiny rectangles.
void AppendDotRun(cList<cVertex::PositionColored>* points, bool alongX, int fixed, int first, int last,
                  unsigned int color) {
    for (int k = first; k <= last; k += 2)
        points->Add(alongX ? Colored(float(k), float(fixed), color) : Colored(float(fixed), float(k), color));
}

} // namespace

// Red goes into the lowest byte and alpha into the highest. The colour (1, 0.5, 0, 1) gives the
// bytes 255, 128, 0, 255 and so the word 0xFF0080FF.
unsigned int cRenderUI::ToColorWord(const cColor& c) {
    const auto byte = [](float v) -> unsigned int {
        // Clamping comes before the conversion, because casting a negative or too large float to
        // an unsigned integer is undefined. Adding 0.5 rounds to the nearest step.
        if (v >= 1.0f) return 255;
        if (v <= 0.0f) return 0;
        return static_cast<unsigned int>(v * 255.0f + 0.5f);
    };
    return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

// Ordinary alpha blending: source times its alpha plus destination times one minus that alpha. The
// Shader field of the borrowed struct holds a blend state ID here.
void cRenderUI::SetInterfaceBlendState() {
    static SolidIds ids;
    if (ids.NeedLookup())
        ids.Shader = cRender::GetBlendStateID(cBlendFactor::SrcAlpha, cBlendFactor::InvSrcAlpha, cBlendMode::Add, 15);
    cRender::SetBlendState(ids.Shader);
}

// Collects all rectangles into one draw call. The blend state is left to the caller, so a colour
// with alpha below 1 shows through only if blending was set beforehand.
void cRenderUI::FillRectanglesSolid(const cRect* rects, int count, const cColor& color) {
    static cList<cVertex::PositionColored> vertices;
    static cList<unsigned int> indices;
    vertices.SetCount(0);
    indices.SetCount(0);
    const unsigned int c = ToColorWord(color);
    if (count < 1) return;
    for (int i = 0; i < count; i++) {
        const cRect& r = rects[i];
        // Inverted rectangles are dropped, while those of zero width or height pass and simply
        // cover no area.
        if (r.left > r.right || r.top > r.bottom) continue;
        AddQuadIndices(&indices, vertices.Count());
        vertices.Add(Colored(r.left, r.bottom, c));
        vertices.Add(Colored(r.left, r.top, c));
        vertices.Add(Colored(r.right, r.top, c));
        vertices.Add(Colored(r.right, r.bottom, c));
    }
    // Every rectangle may have been skipped, and the draw helper cannot take empty lists.
    if (indices.Count() < 1) return;
    NoDepthNoCull();
    cRender::SetShader(SolidShader());
    DrawIndexedLists(cTopology::TriangleList, vertices, indices);
}

// Gives each corner its own colour word and leaves the blending in between to the rasteriser.
// Other than FillRectanglesSolid, it sets the interface blend state itself, so alpha in either
// colour works without preparation.
void cRenderUI::FillRectanglesLinearGradient(const cRect* rects, int count, const cColor& color1,
                                             const cColor& color2, LinearGradient::Enum kind) {
    static cList<cVertex::PositionColored> vertices;
    static cList<unsigned int> indices;
    vertices.SetCount(0);
    indices.SetCount(0);
    const unsigned int w1 = ToColorWord(color1), w2 = ToColorWord(color2);
    for (int i = 0; i < count; i++) {
        const cRect& r = rects[i];
        // Corners in drawing order: bottom-left, top-left, top-right, bottom-right.
        const cVec2 corner[4] = {cVec2(r.left, r.bottom), cVec2(r.left, r.top), cVec2(r.right, r.top),
                                 cVec2(r.right, r.bottom)};
        unsigned int word[4];
        switch (kind) {
        case LinearGradient::BottomToTop: word[0] = w1; word[1] = w2; word[2] = w2; word[3] = w1; break;
        case LinearGradient::BottomLeftToTopRight:
        case LinearGradient::TopLeftToBottomRight: {
            const bool bl = kind == LinearGradient::BottomLeftToTopRight;
            // Numbers into the corner array: start and end lie on the gradient's diagonal,
            // startSide and endSide are the two remaining corners.
            const int start = bl ? 0 : 1, end = bl ? 2 : 3, startSide = bl ? 1 : 0, endSide = bl ? 3 : 2;
            word[start] = w1;
            word[end] = w2;
            // These values stand when the diagonal is too short to divide by; otherwise the block
            // below replaces them.
            word[startSide] = w1;
            word[endSide] = w2;
            const cVec2 d = corner[end] - corner[start];
            if (std::sqrt(d.x * d.x + d.y * d.y) > cMath::Epsilon) {
                const float len = std::sqrt(d.x * d.x + d.y * d.y);
                // A side corner is coloured by how far it lies along the diagonal. For a rectangle
                // 30 wide and 40 high from bottom left to top right, the diagonal is 50 and the
                // top left corner lies 32 along it, so ts is 0.64. The bottom right corner is 32
                // back from the end, so it takes 64% of color1 and 36% of color2.
                const float ts = DistanceAcross(corner[startSide], corner[start], d) / len;
                const float te = DistanceAcross(corner[endSide], corner[end], d) / len;
                word[startSide] = ToColorWord(Mix(color1, color2, ts));
                word[endSide] = ToColorWord(Mix(color2, color1, te));
            }
            break;
        }
        // Left to right, also used for kinds without a case of their own: corners 0 and 1 are the
        // left edge, 2 and 3 the right.
        default: word[0] = w1; word[1] = w1; word[2] = w2; word[3] = w2; break;
        }
        AddQuadIndices(&indices, vertices.Count());
        for (int k = 0; k < 4; k++) vertices.Add(Colored(corner[k].x, corner[k].y, word[k]));
    }
    if (indices.Count() < 1) return;
    SetInterfaceBlendState();
    NoDepthNoCull();
    cRender::SetShader(SolidShader());
    DrawIndexedLists(cTopology::TriangleList, vertices, indices);
}

// The caller binds shader and texture first. Without flip, v runs from 0 at the top to 1 at the
// bottom; flip swaps the two.
void cRenderUI::FillRectangleTexturedCurShader(const cRect& r, bool flip) {
    NoDepthNoCull();
    const float v0 = flip ? 1.0f : 0.0f, v1 = flip ? 0.0f : 1.0f;
    const cVertex::PositionTextured v[4] = {{cVec3(r.left, r.top, 0), cVec2(0, v0)},
                                            {cVec3(r.right, r.top, 0), cVec2(1, v0)},
                                            {cVec3(r.right, r.bottom, 0), cVec2(1, v1)},
                                            {cVec3(r.left, r.bottom, 0), cVec2(0, v1)}};
    // Wireframe is switched off for this draw so the quad appears filled, and restored afterwards
    // for the caller.
    const bool wireframe = cRender::GetWireframe();
    if (wireframe) cRender::SetWireframe(false);
    cRender::DrawIndexed(cTopology::TriangleList, v, 4, QuadIndices, 6, 4);
    if (wireframe) cRender::SetWireframe(true);
}

// Picks a shader variant from the texture's shape and the alpha argument, binds it and draws
// through FillRectangleTexturedCurShader. Variants are looked up at first use, so those never
// drawn are not requested. The blend state stays the caller's.
void cRenderUI::FillRectangleTextured(const cRect& r, int texture, float alpha, bool alphaAsColor) {
    // Variants: 1D, 2D, 2D alpha-as-colour, volume, volume alpha-as-colour, cube; each with and
    // without the alpha override.
    static const char* const Defines[6][2] = {
        {"#define SRC_1D", "#define SRC_1D\n#define OVERRIDE_ALPHA"},
        {"#define SRC_2D", "#define SRC_2D\n#define OVERRIDE_ALPHA"},
        {"#define SRC_2D\n#define ALPHA_CHANNEL_AS_COLOR", "#define SRC_2D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
        {"#define SRC_3D", "#define SRC_3D\n#define OVERRIDE_ALPHA"},
        {"#define SRC_3D", "#define SRC_3D\n#define OVERRIDE_ALPHA\n#define ALPHA_CHANNEL_AS_COLOR"},
        {"#define SRC_CUBE", "#define SRC_CUBE\n#define OVERRIDE_ALPHA\n"}};
    struct Ids : cDeviceIds {
        int Shader[6][2], Sampler[6][2], Alpha[6][2];
        bool Resolved[6][2];
    };
    static Ids ids;
    // Forgets all twelve variants at once; each is then resolved again when next needed. The ID
    // arrays may be read only where Resolved is true.
    if (ids.NeedLookup()) std::memset(ids.Resolved, 0, sizeof(ids.Resolved));
    NoDepthNoCull();
    const int depth = cRender::GetTextureDepth(texture), height = cRender::GetTextureHeight(texture);
    int shape;
    // Depth 0 selects the cube variant, 2 or more the volume one. At depth 1 the height decides: a
    // 256 by 1 texture is drawn as 1D, a 256 by 2 one as 2D. Other sizes draw nothing.
    if (depth == 0) shape = 5;
    else if (depth >= 2) shape = alphaAsColor ? 4 : 3;
    else if (depth == 1 && height == 1) shape = 0;
    else if (depth == 1 && height >= 2) shape = alphaAsColor ? 2 : 1;
    else return;
    // Exactly -1 means keep the texture's own alpha; any other value, 0 included, selects the
    // override variant.
    const int over = alpha == -1.0f ? 0 : 1;
    if (!ids.Resolved[shape][over]) {
        // Set before the lookup, so a shader that cannot be found is not requested again on each
        // draw.
        ids.Resolved[shape][over] = true;
        const int s = cRender::GetShaderID("TexturedUI", cVertex::PositionTextured::FormatID, Defines[shape][over]);
        ids.Shader[shape][over] = s;
        ids.Sampler[shape][over] = cRender::GetSamplerID(s, "s_Src");
        ids.Alpha[shape][over] = over ? cRender::GetShaderConstID(s, "c_Alpha") : -1;
    }
    cRender::SetShader(ids.Shader[shape][over]);
    cRender::SetTexture(ids.Sampler[shape][over], texture);
    if (over) cRender::SetShaderConst(ids.Alpha[shape][over], alpha);
    // Flips just when the texture was a render target and the renderer reports that such textures
    // are upside down; ordinary textures are never flipped.
    const bool flip = cRender::GetTextureRenderTargetUsage(texture) && cRender::GetFlipRenderTarget();
    FillRectangleTexturedCurShader(r, flip);
}

// Icons lie side by side in one texture and index counts them from the left. The cell spans v from
// 1 - iconHeight / H to 1.
void cRenderUI::DrawIcon(const cRect& r, int texture, int index, IconState::Enum state, float alpha, int iconWidth,
                         int iconHeight) {
    struct Ids : cDeviceIds {
        int Shader = -1, Decal = -1, Disabled = -1, Hot = -1, Alpha = -1;
    };
    static Ids ids;
    const int W = cRender::GetTextureWidth(texture), H = cRender::GetTextureHeight(texture);
    // Leaves before the divisions below when the texture reports no size.
    if (W <= 0 || H <= 0) return;
    if (ids.NeedLookup()) {
        ids.Shader = cRender::GetShaderID("IconUI", cVertex::PositionTextured::FormatID, "");
        ids.Decal = cRender::GetSamplerID(ids.Shader, "s_Decal");
        ids.Disabled = cRender::GetShaderConstID(ids.Shader, "c_Disabled");
        ids.Hot = cRender::GetShaderConstID(ids.Shader, "c_Hot");
        ids.Alpha = cRender::GetShaderConstID(ids.Shader, "c_Alpha");
    }
    // For a texture 256 wide with icons of 16, index 3 gives u from 48/256 = 0.1875 to 64/256 =
    // 0.25.
    const float u0 = float(index * iconWidth) / float(W), u1 = float((index + 1) * iconWidth) / float(W);
    const float vTop = 1.0f - float(iconHeight) / float(H);
    const cVertex::PositionTextured v[4] = {{cVec3(r.left, r.bottom, 0), cVec2(u0, 1)},
                                            {cVec3(r.left, r.top, 0), cVec2(u0, vTop)},
                                            {cVec3(r.right, r.top, 0), cVec2(u1, vTop)},
                                            {cVec3(r.right, r.bottom, 0), cVec2(u1, 1)}};
    SetInterfaceBlendState();
    NoDepthNoCull();
    cRender::SetShader(ids.Shader);
    cRender::SetTexture(ids.Decal, texture);
    // Both constants are written on each draw, since a value from the previous icon would
    // otherwise carry over. A state that is neither Disabled nor Hot leaves both at 0.
    cRender::SetShaderConst(ids.Disabled, state == IconState::Disabled ? 1.0f : 0.0f);
    cRender::SetShaderConst(ids.Hot, state == IconState::Hot ? 1.0f : 0.0f);
    cRender::SetShaderConst(ids.Alpha, alpha);
    cRender::DrawIndexed(cTopology::TriangleList, v, 4, QuadIndices, 6, 4);
}

void cRenderUI::FillRectangleDither(const cRect& r, const cVec2& origin, const cColor& color0, const cColor& color1) {
    struct Ids : cDeviceIds {
        int Shader = -1, Orig = -1, Color0 = -1, Color1 = -1;
    };
    static Ids ids;
    if (r.left > r.right || r.top > r.bottom) return;
    if (ids.NeedLookup()) {
        ids.Shader = cRender::GetShaderID("DitherUI", cVertex::PositionOnly::FormatID, "");
        ids.Orig = cRender::GetShaderConstID(ids.Shader, "c_Orig");
        ids.Color0 = cRender::GetShaderConstID(ids.Shader, "c_Color0");
        ids.Color1 = cRender::GetShaderConstID(ids.Shader, "c_Color1");
    }
    const cVec3 v[4] = {cVec3(r.left, r.bottom, 0), cVec3(r.left, r.top, 0), cVec3(r.right, r.top, 0),
                        cVec3(r.right, r.bottom, 0)};
    SetInterfaceBlendState();
    NoDepthNoCull();
    cRender::SetShader(ids.Shader);
    // The origin is rounded to whole pixels, 10.4 to 10 and 10.5 to 11, so a fractional position
    // does not shift the pattern between pixels.
    cRender::SetShaderConst(ids.Orig, cVec2(std::floor(origin.x + 0.5f), std::floor(origin.y + 0.5f)));
    cRender::SetShaderConst(ids.Color0, color0);
    cRender::SetShaderConst(ids.Color1, color1);
    cRender::DrawIndexed(cTopology::TriangleList, v, 4, QuadIndices, 6, 4);
}

// Draws four separate lines just inside the rectangle, as right and bottom are exclusive. For 0 to
// 10 on both axes, the right edge is at x 9 and the bottom edge at y 9.
void cRenderUI::DrawRectangle(const cRect& r, const cColor& color) {
    // -1 means not asked yet. The vendor is read at the first call and the answer kept for the
    // rest of the run.
    static int radeon = -1;
    if (radeon < 0) {
        const cStr vendor = cRender::GetVendor();
        radeon = std::strstr(vendor.ToCharPtr(), "RADEON") != nullptr ? 1 : 0;
    }
    // Lower end of the right edge: one pixel shorter for renderer type 1 and for vendors whose
    // name contains RADEON in capitals.
    const float e = (cRender::GetType() == 1 || radeon == 1) ? r.bottom - 1 : r.bottom;
    const unsigned int c = ToColorWord(color);
    const cVertex::PositionColored v[8] = {
        Colored(r.left, r.top, c),          Colored(r.left, r.bottom - 1, c),
        Colored(r.left + 1, r.top, c),      Colored(r.right - 1, r.top, c),
        Colored(r.right - 1, r.top, c),     Colored(r.right - 1, e, c),
        Colored(r.left, r.bottom - 1, c),   Colored(r.right, r.bottom - 1, c)};
    cRender::SetShader(LinesPointsShader());
    cRender::DrawArrays(cTopology::LineList, v, 8);
}

// Dots every second pixel of the border, so that neighbours stay alternating around the corners.
// For this the runs start at offsets chosen from the parity of width and height. All rectangles go
// out in one draw call.
void cRenderUI::DrawRectanglesDot(const cRect* rects, int count, const cColor& color) {
    static cList<cVertex::PositionColored> points;
    points.SetCount(0);
    const unsigned int c = ToColorWord(color);
    if (count < 1) return;
    for (int i = 0; i < count; i++) {
        const cRect& r = rects[i];
        if (r.left > r.right || r.top > r.bottom) continue;
        // Edges are rounded to whole pixels first, because the parity test and the runs need
        // integers.
        const int x0 = int(std::floor(r.left + 0.5f)), x1 = int(std::floor(r.right + 0.5f));
        const int y0 = int(std::floor(r.top + 0.5f)), y1 = int(std::floor(r.bottom + 0.5f));
        const bool evenW = (x1 - x0) % 2 == 0, evenH = (y1 - y0) % 2 == 0;
        // First values of the bottom row, top row, left column and right column; the rows end
        // at x1 - 2, the columns at y1 - 2 except where the phase needs the last pixel.
        int bottomFirst = x0, topFirst = x0 + 1, leftFirst = y0 + 1, leftLast = y1 - 2, rightFirst = y0,
            rightLast = y1 - 2;
        // The dots of one rectangle share the parity of their offsets x - x0 plus y - y0: even in
        // this case, odd in the others. With both sides 4, the unchanged defaults give (0,3),
        // (2,3), (1,0), (0,1), (3,0) and (3,2), each with an odd sum.
        if (evenW && !evenH) {
            topFirst = x0;
            leftFirst = y0;
            leftLast = y1 - 1;
            rightFirst = y0 + 1;
        } else if (!evenW && evenH) {
            rightFirst = y0 + 1;
            rightLast = y1 - 1;
        } else if (!evenW && !evenH) {
            bottomFirst = x0 + 1;
            rightFirst = y0 + 1;
        }
        AppendDotRun(&points, true, y1 - 1, bottomFirst, x1 - 2, c);
        AppendDotRun(&points, true, y0, topFirst, x1 - 2, c);
        AppendDotRun(&points, false, x0, leftFirst, leftLast, c);
        AppendDotRun(&points, false, x1 - 1, rightFirst, rightLast, c);
    }
    // Very small rectangles, such as one pixel, yield no dots, and there is then no element 0 to
    // point at.
    if (points.Count() < 1) return;
    cRender::SetShader(LinesPointsShader());
    cRender::DrawArrays(cTopology::PointList, &points[0], points.Count());
}

void cRenderUI::DrawLine(const cVec2& from, const cVec2& to, const cColor& color) {
    const unsigned int c = ToColorWord(color);
    const cVertex::PositionColored v[2] = {Colored(from.x, from.y, c), Colored(to.x, to.y, c)};
    cRender::SetShader(LinesPointsShader());
    cRender::DrawArrays(cTopology::LineList, v, 2);
}

// Approximates the arc by chords, each its own DrawLine call, so the draw calls grow with
// segments. Angle 0 lies to the right of the centre. A sweep of 360 with 4 segments joins the
// points at 0, 90, 180, 270 and 360 degrees to a square standing on its corner.
void cRenderUI::DrawCircle(const cVec2& center, float radius, float startDeg, float sweepDeg, const cColor& color,
                           int segments) {
    const cVec2 p(center.x + radius, center.y);
    if (segments < 1) return;
    cVec2 prev = RotatedAbout(center, p, startDeg);
    for (int k = 1; k <= segments; k++) {
        // Each point is rotated from the original p rather than from the previous point, so
        // rounding errors do not add up along the arc.
        const cVec2 next = RotatedAbout(center, p, startDeg + sweepDeg / float(segments) * float(k));
        DrawLine(prev, next, color);
        prev = next;
    }
}

// Builds a fan: vertex 0 is the centre, vertex 1 the start of the rim, and step k adds vertex k +
// 1. A sweep of 90 with 3 segments has rim points at 0, 30, 60 and 90 degrees and the triangles
// 0-1-2, 0-2-3 and 0-3-4.
void cRenderUI::FillCircleColoredCurShader(const cVec2& center, float radius, const cColor& color, float startDeg,
                                           float sweepDeg, int segments) {
    static cList<cVertex::PositionColored> vertices;
    static cList<unsigned int> indices;
    vertices.SetCount(0);
    indices.SetCount(0);
    const unsigned int c = ToColorWord(color);
    const cVec2 p(center.x + radius, center.y);
    const cVec2 first = RotatedAbout(center, p, startDeg);
    vertices.Add(Colored(center.x, center.y, c));
    vertices.Add(Colored(first.x, first.y, c));
    for (int k = 1; k <= segments; k++) {
        const cVec2 q = RotatedAbout(center, p, startDeg + sweepDeg / float(segments) * float(k));
        vertices.Add(Colored(q.x, q.y, c));
        indices.Add(0);
        indices.Add(static_cast<unsigned int>(k));
        indices.Add(static_cast<unsigned int>(k + 1));
    }
    // With segments below 1 the loop never runs, so nothing is divided by it and nothing is drawn.
    if (indices.Count() < 1) return;
    DrawIndexedLists(cTopology::TriangleList, vertices, indices);
}

// Sets the shader but no states. The winding follows the sign of sweepDeg, so with culling on, the
// caller's cull mode decides which direction is visible.
void cRenderUI::FillCircleSolid(const cVec2& center, float radius, const cColor& color, float startDeg,
                                float sweepDeg, int segments) {
    cRender::SetShader(SolidShader());
    FillCircleColoredCurShader(center, radius, color, startDeg, sweepDeg, segments);
}

// Draws a diagonal cross from two six-cornered bands. In a rectangle of 165 by 165 the margin is
// 20 and the cut along each edge is 7, so the cross reaches from 20 to 145; other sizes scale
// these numbers.
void cRenderUI::DrawNoPreview(const cRect& r, const cColor& color) {
    // Each band is convex and can be split as a fan from its first corner, vertex 0 for one and
    // vertex 6 for the other. The vertex order below must keep following the outline.
    static const unsigned int Indices[24] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5,
                                             6, 7, 8, 6, 8, 9, 6, 9, 10, 6, 10, 11};
    const float W = r.right - r.left, H = r.bottom - r.top;
    float mx = W / 165.0f * 20.0f, my = H / 165.0f * 20.0f;
    // Half the difference of the sides is added to the margin along the longer one, which draws
    // the cross in towards the middle.
    if (H < W) mx += (W - H) / 2;
    if (W < H) my += (H - W) / 2;
    const float tx = W / 165.0f * 7.0f, ty = H / 165.0f * 7.0f;
    const float x0 = r.left + mx, x1 = r.right - mx, y0 = r.top + my, y1 = r.bottom - my;
    const unsigned int c = ToColorWord(color);
    // The first six corners form the band from bottom left to top right, the last six the one from
    // top left to bottom right.
    const cVertex::PositionColored v[12] = {
        Colored(x0, y1, c),      Colored(x0, y1 - ty, c), Colored(x1 - tx, y0, c),
        Colored(x1, y0, c),      Colored(x1, y0 + ty, c), Colored(x0 + tx, y1, c),
        Colored(x0, y0, c),      Colored(x0 + tx, y0, c), Colored(x1, y1 - ty, c),
        Colored(x1, y1, c),      Colored(x1 - tx, y1, c), Colored(x0, y0 + ty, c)};
    SetInterfaceBlendState();
    NoDepthNoCull();
    cRender::SetShader(SolidShader());
    cRender::DrawIndexed(cTopology::TriangleList, v, 12, Indices, 24, 4);
}

} // namespace comms
