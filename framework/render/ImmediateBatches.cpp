/// Immediate batches: accumulation, automatic flush bounds and the four-call flush.
#include "framework/render/ImmediateBatches.h"

#include "framework/render/GlyphFonts.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cViewer.h"

#include <cmath>

namespace comms {

// Lines, triangles and quads are turned into vertices and collected in four global lists, split by
// screen or world space and by triangles or lines, until `rsFlush` draws and empties them. Screen
// primitives arrive with y down and are stored with y up, using the viewer height at the moment of
// the call. Each list is drawn with its own shader, looked up at its first draw on a device,
// unless `rsSetShader` has put the caller's in its place. The global functions at the end forward
// to the `comms` ones, converting `Rct` and turning over the v of triangle coordinates.
cList<cVertex::PositionColoredTextured2> s_RsPoly2D, s_RsPoly3D;
cList<cVertex::PositionColored> s_RsLines2D, s_RsLines3D;
// While this is true a flush binds neither shader nor texture and draws with what the caller has
// bound. `rsRestoreShader` clears it, and so does the first `Resolve` on a new device.
bool s_RsCustomShader = false;

namespace {

// The shader of one batch, asked for when the batch first draws under it: a start that draws
// no world triangles builds no shader for them.
struct BatchShader {
    const char* Name;
    // May be null, for a shader built without defines.
    const char* Defines;
    bool Textured;
    int Id = -1;
    // Stays -1 for untextured batches; `FlushBatch` binds the default texture only for an index of
    // 0 or more.
    int Sampler = -1;
    // Kept apart from `Id` because -1 is also the result of a failed build: without this flag a
    // broken shader would be compiled again at every flush.
    bool Asked = false;
};

// Resources of the batches, resolved on the first flush or custom shader.
struct BatchResources {
    int Generation = -1;
    BatchShader Poly2D{"RenderSystem", "#define SCREEN_SPACE", true};
    BatchShader Poly3D{"RenderSystem", "#define WORLD_SPACE", true};
    BatchShader Lines2D{"LinesPointsUI", nullptr, false};
    BatchShader Lines3D{"Colored", nullptr, false};
    // The default texture, shared by both triangle batches.
    int Texture = -1;
};
BatchResources s_Res;

// The depth state of `rsEnableZ(true)`, looked up on each device: a device made again numbers
// its states anew.
struct DepthOn : cDeviceIds {
    // Valid only for the device it was looked up on; `rsEnableZ` asks `NeedLookup` before using
    // it.
    int Id = -1;
};
DepthOn s_DepthOn;

void Resolve() {
    // Resolved again after a device restart, whose ids are new.
    if (s_Res.Generation == cRender::GetDeviceGeneration()) return;
    s_Res.Generation = cRender::GetDeviceGeneration();
    // A shader chosen on the device that is gone names nothing on this one.
    s_RsCustomShader = false;
    // Only the flags are cleared. The old ids remain until `Ask` replaces them, so they must be
    // read through `Ask`.
    for (BatchShader* shader : {&s_Res.Poly2D, &s_Res.Poly3D, &s_Res.Lines2D, &s_Res.Lines3D}) shader->Asked = false;
    const int sampler = cRender::GetSamplerStateID(cFilter::TrilinearAniso, cAddressMode::Wrap, cAddressMode::Wrap,
                                                   cAddressMode::Wrap);
    s_Res.Texture = cRender::GetTextureID("Levels/Uv/Uv_d", sampler);
}

// The batch's shader of the current device, asked for once per device.
const BatchShader& Ask(BatchShader& shader) {
    if (shader.Asked) return shader;
    // Set before the lookup and whatever its result, so a failed shader is asked for again only on
    // the next device.
    shader.Asked = true;
    const int format = shader.Textured ? cVertex::PositionColoredTextured2::FormatID : cVertex::PositionColored::FormatID;
    // The request goes through `IRS` rather than `cRender`, so the batch shaders also follow the
    // low quality and debug hooks.
    shader.Id = IRS->GetShaderID(shader.Name, format, shader.Defines);
    shader.Sampler = shader.Textured ? cRender::GetSamplerID(shader.Id, "s_Sampler0") : -1;
    return shader;
}

cVertex::PositionColoredTextured2 TriVertex(const cVec3& p, unsigned int colour, float u0, float v0, float u1,
                                            float v1) {
    cVertex::PositionColoredTextured2 v;
    v.Pos = p;
    // Colours are converted on entry, so the lists hold them in vertex byte order and a flush
    // passes them on unchanged.
    v.Color = rsVertexColor(colour);
    v.TexCoord0 = cVec2(u0, v0);
    v.TexCoord1 = cVec2(u1, v1);
    return v;
}

// Adds one screen triangle, y turned upward.
void AddScreenTriangle(const cVec3 (&p)[3], const unsigned int (&c)[3], const float (&uv)[12]) {
    // With a screen height of 600, a y of 20 is stored as 580. `uv` holds three pairs for the
    // first coordinate set and then three for the second, so vertex 1 takes elements 2 and 3, and
    // 8 and 9.
    const float h = rsScreenHeight();
    for (int k = 0; k < 3; ++k)
        s_RsPoly2D.Add(TriVertex(cVec3(p[k].x, h - p[k].y, p[k].z), c[k], uv[2 * k], uv[2 * k + 1], uv[6 + 2 * k],
                                 uv[7 + 2 * k]));
}

// Applied once per primitive, so a quad is never split across two flushes.
void BoundScreenTriangles() {
    // The check follows the adding, so the list may exceed the bound by one primitive, six
    // vertices for a quad, before it is drawn. Only this batch is flushed: lines already waiting
    // are drawn later than these triangles.
    if (s_RsPoly2D.Count() > kRsPoly2DFlushCount) rsFlush(true, false, false, false);
}

void AddWorldTriangle(const cVec3 (&p)[3], const unsigned int (&c)[3], const float (&uv)[12]) {
    // World triangles have no automatic flush; the list grows until a caller asks `rsFlush` for
    // it.
    for (int k = 0; k < 3; ++k)
        s_RsPoly3D.Add(TriVertex(p[k], c[k], uv[2 * k], uv[2 * k + 1], uv[6 + 2 * k], uv[7 + 2 * k]));
}

// The six vertices p1 p3 p4 p1 p4 p2 with the corner coordinates given per corner index.
void AddQuad(bool screen, const cVec3* p, const unsigned int* c, const cVec2 (&t0)[4], const cVec2 (&t1)[4]) {
    // Corners count from 0 as top left, top right, bottom left, bottom right. Both triangles share
    // the diagonal 0-3 and wind the same way; reordering just one would turn it to face the other
    // side.
    static const int order[2][3] = {{0, 2, 3}, {0, 3, 1}};
    for (const auto& tri : order) {
        const cVec3 pts[3] = {p[tri[0]], p[tri[1]], p[tri[2]]};
        const unsigned int cols[3] = {c[tri[0]], c[tri[1]], c[tri[2]]};
        float uv[12];
        for (int k = 0; k < 3; ++k) {
            // Packed in the layout the triangle functions read: elements 0 to 5 for the first set,
            // 6 to 11 for the second.
            uv[2 * k] = t0[tri[k]].x;
            uv[2 * k + 1] = t0[tri[k]].y;
            uv[6 + 2 * k] = t1[tri[k]].x;
            uv[7 + 2 * k] = t1[tri[k]].y;
        }
        // Neither function flushes, so both halves of the quad are in the list before any caller
        // checks the bound.
        if (screen) AddScreenTriangle(pts, cols, uv);
        else AddWorldTriangle(pts, cols, uv);
    }
}

void Corners(const cRect& r, bool screen, cVec2 (&t)[4]) {
    // Screen quads give corner 0 the top of the rectangle, world quads the bottom. For the
    // rectangle (0, 0, 1, 1), corner 0 gets v 0 on the screen and v 1 in the world.
    if (screen) {
        t[0] = cVec2(r.left, r.top), t[1] = cVec2(r.right, r.top), t[2] = cVec2(r.left, r.bottom),
        t[3] = cVec2(r.right, r.bottom);
    } else {
        t[0] = cVec2(r.left, r.bottom), t[1] = cVec2(r.right, r.bottom), t[2] = cVec2(r.left, r.top),
        t[3] = cVec2(r.right, r.top);
    }
}

template <class Vertex>
void FlushBatch(cList<Vertex>& batch, cTopology::Enum topology, BatchShader& shader) {
    // Leaving before `Ask` is what keeps the shader of an unused batch from being built.
    if (batch.Count() == 0) return;
    // Under a custom shader the texture is the caller's as well; binding the default one here
    // would replace it.
    if (!s_RsCustomShader) {
        const BatchShader& own = Ask(shader);
        cRender::SetShader(own.Id);
        if (own.Sampler >= 0) cRender::SetTexture(own.Sampler, s_Res.Texture);
    }
    cRender::DrawArrays(topology, batch.m_List, batch.Count());
    // Only the count is reset, so the list keeps its memory for the next frame.
    batch.m_Count = 0;
}

} // namespace

float rsScreenHeight() {
    const cViewer* viewer = cRender::s_Viewer;
    // Without a viewer the height is 0, and a screen y of 20 would be stored as -20.
    return viewer ? viewer->Viewport.bottom - viewer->Viewport.top : 0.0f;
}

unsigned int rsVertexColor(unsigned int argb) {
    // Exchanges red and blue and keeps alpha and green: 0xFF102030 becomes 0xFF302010.
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour1, unsigned int colour2) {
    // Both ends use the same height. Screen lines have no automatic flush, so they wait for
    // `rsFlush`.
    const float h = rsScreenHeight();
    s_RsLines2D.Add({cVec3(x1, h - y1, z), rsVertexColor(colour1)});
    s_RsLines2D.Add({cVec3(x2, h - y2, z), rsVertexColor(colour2)});
}
void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour) {
    rsLine(x1, y1, x2, y2, z, colour, colour);
}
void rsLine(const cVec3& p1, const cVec3& p2, unsigned int colour1, unsigned int colour2) {
    s_RsLines3D.Add({p1, rsVertexColor(colour1)});
    s_RsLines3D.Add({p2, rsVertexColor(colour2)});
    // Checked after both ends are in, so a line is never split between two draws. Only the world
    // lines are flushed.
    if (s_RsLines3D.Count() > kRsLines3DFlushCount) rsFlush(false, false, false, true);
}
void rsLine(const cVec3& p1, const cVec3& p2, unsigned int colour) { rsLine(p1, p2, colour, colour); }

void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, float u0a, float v0a, float u0b, float v0b, float u0c,
            float v0c, float u1a, float v1a, float u1b, float v1b, float u1c, float v1c, unsigned int colour1,
            unsigned int colour2, unsigned int colour3) {
    // The coordinates are regrouped here into the twelve-element layout, first set before second.
    AddWorldTriangle({p1, p2, p3}, {colour1, colour2, colour3},
                     {u0a, v0a, u0b, v0b, u0c, v0c, u1a, v1a, u1b, v1b, u1c, v1c});
}
void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, float u0a, float v0a, float u0b, float v0b, float u0c,
            float v0c, unsigned int colour1, unsigned int colour2, unsigned int colour3) {
    // The second coordinate set is zero at all corners, whereas `rsPoly2DUV` repeats the first set
    // in it.
    rsPoly(p1, p2, p3, u0a, v0a, u0b, v0b, u0c, v0c, 0, 0, 0, 0, 0, 0, colour1, colour2, colour3);
}
void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
            unsigned int colour3) {
    rsPoly(p1, p2, p3, 0, 0, 0, 0, 0, 0, colour1, colour2, colour3);
}
void rsPoly(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour) {
    rsPoly(p1, p2, p3, colour, colour, colour);
}

void rsPoly2D(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
              unsigned int colour3) {
    rsPoly2DUV2(p1, p2, p3, colour1, colour2, colour3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}
void rsPoly2DUV(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
                unsigned int colour3, float ua, float va, float ub, float vb, float uc, float vc) {
    // The same coordinates go into both sets, so a shader may sample with either.
    rsPoly2DUV2(p1, p2, p3, colour1, colour2, colour3, ua, va, ub, vb, uc, vc, ua, va, ub, vb, uc, vc);
}
void rsPoly2DUV2(const cVec3& p1, const cVec3& p2, const cVec3& p3, unsigned int colour1, unsigned int colour2,
                 unsigned int colour3, float u0a, float v0a, float u0b, float v0b, float u0c, float v0c, float u1a,
                 float v1a, float u1b, float v1b, float u1c, float v1c) {
    AddScreenTriangle({p1, p2, p3}, {colour1, colour2, colour3},
                      {u0a, v0a, u0b, v0b, u0c, v0c, u1a, v1a, u1b, v1b, u1c, v1c});
    // This is the one place where screen triangles are bounded; the simpler overloads reach it by
    // forwarding here.
    BoundScreenTriangles();
}

void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect0, const cRect& rect1,
            unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4) {
    const cVec3 p[4] = {p1, p2, p3, p4};
    const unsigned int c[4] = {colour1, colour2, colour3, colour4};
    cVec2 t0[4], t1[4];
    // World quads take their coordinates with top and bottom exchanged, see `Corners`. Points must
    // come in the order top left, top right, bottom left, bottom right.
    Corners(rect0, false, t0);
    Corners(rect1, false, t1);
    AddQuad(false, p, c, t0, t1);
}
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour) {
    // Zero rectangles give every corner the coordinates (0, 0) in both sets.
    rsQuad(p1, p2, p3, p4, cRect::Zero, cRect::Zero, colour, colour, colour, colour);
}
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour1,
            unsigned int colour2, unsigned int colour3, unsigned int colour4) {
    rsQuad(p1, p2, p3, p4, cRect::Zero, cRect::Zero, colour1, colour2, colour3, colour4);
}
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect, unsigned int colour) {
    // One rectangle serves both coordinate sets.
    rsQuad(p1, p2, p3, p4, rect, rect, colour, colour, colour, colour);
}
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect,
            unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4) {
    rsQuad(p1, p2, p3, p4, rect, rect, colour1, colour2, colour3, colour4);
}
void rsQuad(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, const cRect& rect0, const cRect& rect1,
            unsigned int colour) {
    rsQuad(p1, p2, p3, p4, rect0, rect1, colour, colour, colour, colour);
}

void rsQuad2D(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour1,
              unsigned int colour2, unsigned int colour3, unsigned int colour4, const cRect& rect0, const cRect& rect1) {
    const cVec3 p[4] = {p1, p2, p3, p4};
    const unsigned int c[4] = {colour1, colour2, colour3, colour4};
    cVec2 t0[4], t1[4];
    Corners(rect0, true, t0);
    Corners(rect1, true, t1);
    // Both triangles are added before the bound is checked, so the whole quad goes into the same
    // draw.
    AddQuad(true, p, c, t0, t1);
    BoundScreenTriangles();
}
void rsQuad2D(const cVec3& p1, const cVec3& p2, const cVec3& p3, const cVec3& p4, unsigned int colour1,
              unsigned int colour2, unsigned int colour3, unsigned int colour4, const cRect& rect) {
    rsQuad2D(p1, p2, p3, p4, colour1, colour2, colour3, colour4, rect, rect);
}

void rsRect(const cRect& rect, const cRect& coordinates, float z, unsigned int colour1, unsigned int colour2,
            unsigned int colour3, unsigned int colour4) {
    // The corners are passed row by row, not around the outline; `AddQuad` depends on this order,
    // and colours 1 to 4 follow it.
    rsQuad2D(cVec3(rect.left, rect.top, z), cVec3(rect.right, rect.top, z), cVec3(rect.left, rect.bottom, z),
             cVec3(rect.right, rect.bottom, z), colour1, colour2, colour3, colour4, coordinates, coordinates);
}
void rsRect(const cRect& rect, float z, unsigned int colour1, unsigned int colour2, unsigned int colour3,
            unsigned int colour4) {
    rsRect(rect, cRect::Zero, z, colour1, colour2, colour3, colour4);
}
void rsRect(const cRect& rect, float z, unsigned int colour) { rsRect(rect, cRect::Zero, z, colour, colour, colour, colour); }
void rsRect(const cRect& rect, const cRect& coordinates, float z, unsigned int colour) {
    rsRect(rect, coordinates, z, colour, colour, colour, colour);
}
void rsRect(float x, float y, float size, unsigned int colour) {
    // `x` and `y` are the centre, and the corner is rounded up to a whole pixel: x 10 with size 5
    // gives 7.5, so the square runs from 8 to 13. Size 4 gives exactly 8 to 12.
    const float left = std::ceil(x - size / 2), top = std::ceil(y - size / 2);
    rsRect(cRect(left, top, left + size, top + size), 0, colour);
}

void rsFrame(const cRect& rect, float, unsigned int colour) {
    // The half pixel puts the lines on pixel centres, and the 1 taken off below keeps the far
    // sides inside the rectangle: from 10 to 20 they run at 10.5 and 19.5. The depth argument is
    // unused; the frame lies at z 0.
    const float l = rect.left + 0.5f, t = rect.top + 0.5f;
    const float r = l + (rect.right - rect.left) - 1, b = t + (rect.bottom - rect.top) - 1;
    rsLine(l, t, r, t, 0, colour);
    rsLine(r, t, r, b, 0, colour);
    rsLine(r, b, l, b, 0, colour);
    rsLine(l, b, l, t, 0, colour);
}

void rsFlush(bool poly2D, bool poly3D, bool lines2D, bool lines3D) {
    if (cRender::GetInstance() == nullptr) {
        // Nothing can draw them: the batches are dropped, so they neither grow nor wait for a
        // device that would draw another frame's vertices.
        if (poly2D) s_RsPoly2D.m_Count = 0;
        if (poly3D) s_RsPoly3D.m_Count = 0;
        if (lines2D) s_RsLines2D.m_Count = 0;
        if (lines3D) s_RsLines3D.m_Count = 0;
        return;
    }
    // Comes before the batches because they use the default texture it loads, and because it drops
    // a custom shader left from an earlier device.
    Resolve();
    // The order is fixed: screen triangles, world triangles, screen lines, world lines. A caller
    // who needs another order has to flush the kinds in separate calls.
    if (poly2D) FlushBatch(s_RsPoly2D, cTopology::TriangleList, s_Res.Poly2D);
    if (poly3D) FlushBatch(s_RsPoly3D, cTopology::TriangleList, s_Res.Poly3D);
    if (lines2D) FlushBatch(s_RsLines2D, cTopology::LineList, s_Res.Lines2D);
    if (lines3D) FlushBatch(s_RsLines3D, cTopology::LineList, s_Res.Lines3D);
}

void rsSetShader(int shader) {
    // A failed shader is ignored, and whatever was in force before stays so.
    if (shader == -1) return;
    // Loading the default texture binds it: done now, before the caller binds its own texture for
    // the flush, rather than at the flush, where it would take that binding over.
    Resolve();
    // Vertices already queued are not flushed here, so they will be drawn with this shader too;
    // flush first if they belong to the previous one.
    cRender::SetShader(shader);
    // Set after `Resolve`, which clears the flag on a new device and would otherwise undo the
    // choice just made.
    s_RsCustomShader = true;
}
// Nothing is drawn or bound here. Primitives meant for the custom shader must be flushed before
// this call, since the next flush binds the batch's own.
void rsRestoreShader() { s_RsCustomShader = false; }
// Takes effect at once and is not stored with the vertices. It lasts through a flush only under a
// custom shader; otherwise the textured batches bind the default texture on their own sampler.
void rsSetTexture(int texture, int sampler) { cRender::SetTexture(sampler, texture); }
void rsEnableZ(bool on) {
    if (cRender::GetInstance() == nullptr) return;
    // The lookup happens only when depth is switched on; switching it off passes -1 and needs no
    // id.
    if (on && s_DepthOn.NeedLookup()) s_DepthOn.Id = cRender::GetDepthStateID(true, true, cDepthFunc::LessEqual);
    // Applies at once to whatever is flushed later, including primitives queued before this call.
    cRender::SetDepthState(on ? s_DepthOn.Id : -1);
}

} // namespace comms

namespace {
// Position and size become edges: {10, 20, 100, 50} gives left 10, top 20, right 110, bottom 70.
// Texture rectangles take the same route, so their width and height are extents, not end
// coordinates.
comms::cRect ToRect(const Rct& r) { return comms::cRect(r.x, r.y, r.x + r.width, r.y + r.height); }
} // namespace

void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour1, unsigned int colour2) {
    // The `comms::` prefix is needed in all these forwarders: without it the name would find the
    // global function, which would call itself.
    comms::rsLine(x1, y1, x2, y2, z, colour1, colour2);
}
void rsLine(float x1, float y1, float x2, float y2, float z, unsigned int colour) {
    comms::rsLine(x1, y1, x2, y2, z, colour);
}
void rsLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned int colour1, unsigned int colour2) {
    comms::rsLine(p1, p2, colour1, colour2);
}
void rsLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned int colour) { comms::rsLine(p1, p2, colour); }
void rsPoly2D(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour1,
              unsigned int colour2, unsigned int colour3) {
    comms::rsPoly2D(p1, p2, p3, colour1, colour2, colour3);
}
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour) {
    comms::rsPoly(p1, p2, p3, colour);
}
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour1,
            unsigned int colour2, unsigned int colour3) {
    comms::rsPoly(p1, p2, p3, colour1, colour2, colour3);
}
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, float u0a, float v0a, float u0b,
            float v0b, float u0c, float v0c, unsigned int colour1, unsigned int colour2, unsigned int colour3) {
    // These callers count v from the opposite edge, so 0.25 is passed on as 0.75. The second set
    // remains zero and is not turned over.
    comms::rsPoly(p1, p2, p3, u0a, 1 - v0a, u0b, 1 - v0b, u0c, 1 - v0c, colour1, colour2, colour3);
}
void rsPoly(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, float u0a, float v0a, float u0b,
            float v0b, float u0c, float v0c, float u1a, float v1a, float u1b, float v1b, float u1c, float v1c,
            unsigned int colour1, unsigned int colour2, unsigned int colour3) {
    // Here v is turned over in both sets; u is passed as it is.
    comms::rsPoly(p1, p2, p3, u0a, 1 - v0a, u0b, 1 - v0b, u0c, 1 - v0c, u1a, 1 - v1a, u1b, 1 - v1b, u1c, 1 - v1c,
                  colour1, colour2, colour3);
}
void rsPoly2DUV(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, unsigned int colour1,
                unsigned int colour2, unsigned int colour3, float ua, float va, float ub, float vb, float uc, float vc) {
    // Turned over once here; the inner function then copies the result into both sets.
    comms::rsPoly2DUV(p1, p2, p3, colour1, colour2, colour3, ua, 1 - va, ub, 1 - vb, uc, 1 - vc);
}
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            unsigned int colour) {
    comms::rsQuad(p1, p2, p3, p4, colour);
}
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4) {
    comms::rsQuad(p1, p2, p3, p4, colour1, colour2, colour3, colour4);
}
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            const Rct& rect, unsigned int colour) {
    // The rectangle goes through unturned, unlike the triangle coordinates above, because
    // `Corners` already exchanges top and bottom for world quads.
    comms::rsQuad(p1, p2, p3, p4, ToRect(rect), colour);
}
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            const Rct& rect, unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4) {
    comms::rsQuad(p1, p2, p3, p4, ToRect(rect), colour1, colour2, colour3, colour4);
}
void rsQuad(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
            const Rct& rect0, const Rct& rect1, unsigned int colour) {
    comms::rsQuad(p1, p2, p3, p4, ToRect(rect0), ToRect(rect1), colour);
}
void rsQuad2D(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
              unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4, const Rct& rect) {
    comms::rsQuad2D(p1, p2, p3, p4, colour1, colour2, colour3, colour4, ToRect(rect));
}
void rsQuad2D(const comms::cVec3& p1, const comms::cVec3& p2, const comms::cVec3& p3, const comms::cVec3& p4,
              unsigned int colour1, unsigned int colour2, unsigned int colour3, unsigned int colour4, const Rct& rect0,
              const Rct& rect1) {
    // Screen quads keep top and bottom as given, both here and in `Corners`.
    comms::rsQuad2D(p1, p2, p3, p4, colour1, colour2, colour3, colour4, ToRect(rect0), ToRect(rect1));
}
void rsRect(float x, float y, float size, unsigned int colour) { comms::rsRect(x, y, size, colour); }
void rsRect(const Rct& rect, float z, unsigned int colour) { comms::rsRect(ToRect(rect), z, colour); }
void rsRect(const Rct& rect, float z, unsigned int colour1, unsigned int colour2, unsigned int colour3,
            unsigned int colour4) {
    comms::rsRect(ToRect(rect), z, colour1, colour2, colour3, colour4);
}
void rsRect(const Rct& rect, const Rct& coordinates, float z, unsigned int colour) {
    comms::rsRect(ToRect(rect), ToRect(coordinates), z, colour);
}
void rsRect(const Rct& rect, const Rct& coordinates, float z, unsigned int colour1, unsigned int colour2,
            unsigned int colour3, unsigned int colour4) {
    comms::rsRect(ToRect(rect), ToRect(coordinates), z, colour1, colour2, colour3, colour4);
}
// `z` is accepted for the signature's sake and has no effect on the lines.
void rsFrame(const Rct& rect, float z, unsigned int colour) { comms::rsFrame(ToRect(rect), z, colour); }
void rsSetTexture(int texture, int sampler) { comms::rsSetTexture(texture, sampler); }
void rsSetShader(int shader) { comms::rsSetShader(shader); }
void rsRestoreShader() { comms::rsRestoreShader(); }
void rsEnableZ(bool on) { comms::rsEnableZ(on); }
void rsFlush(bool poly2D, bool poly3D, bool lines2D, bool lines3D) { comms::rsFlush(poly2D, poly3D, lines2D, lines3D); }
// The glyphs of the interface font wait in a queue of their own: a text drawn last in a frame
// would otherwise never reach the screen.
void FlushText() {
    // The four batches go first, so the glyphs are drawn after the panels and lines queued before
    // them.
    comms::rsFlush(true, true, true, true);
    FlushUText();
}
