/*
 * Turns arrays of world points into quads and sends them to cRender::DrawIndexed in a single call.
 * The methods that build geometry empty their own static vertex and index lists, append four
 * vertices and six indices per point, and pass both lists to DrawLists. The textured methods first
 * set shader and texture, then hand over to their CurShader counterpart, which leaves the shader
 * to its caller. Because the lists are static, two threads must not run the same method at once.
 */
#include "framework/render/cRenderBillboards.h"

#include "ClassEngine/containers/cList.h"
#include "framework/render/cDeviceIds.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "framework/render/cViewer.h"

namespace comms {

namespace {

/// Corners top-left, bottom-left, bottom-right, top-right of the square of edge s about p.
void Corners(const cVec3& p, float s, const cVec3& R, const cVec3& U, cVec3* c) {
    // R and U must be of unit length and at right angles, or the square is stretched or skewed.
    // With p at the origin, s = 2, R = x and U = y the corners are (-1, 1), (-1, -1), (1, -1) and
    // (1, 1).
    const float h = s / 2;
    c[0] = p - R * h + U * h;
    c[1] = c[0] - U * s;
    c[2] = c[0] - U * s + R * s;
    c[3] = c[0] + R * s;
}

// Paired by index with Corners: v is 1 along the top edge and 0 along the bottom.
const cVec2 CornerUV[4] = {cVec2(0, 1), cVec2(0, 0), cVec2(1, 0), cVec2(1, 1)};

// Multiplies before packing, so alpha is scaled as well and a tint of all ones leaves c unchanged.
unsigned int Tinted(const cColor& tint, const cColor& c) {
    return cRenderUI::ToColorWord(cColor(tint.r * c.r, tint.g * c.g, tint.b * c.b, tint.a * c.a));
}

// n is the vertex count before the quad's own vertices go in, so this must run ahead of their Add
// calls. For the second quad n = 4, and QuadPattern yields 4, 5, 6, 4, 6, 7.
void AddIndices(cList<unsigned int>* idx, int n, const int (&pattern)[6]) {
    for (int k : pattern) idx->Add(static_cast<unsigned int>(n + k));
}

// Both triangles run counter-clockwise as the viewer sees them. The solid and spark patterns keep
// that winding for their own vertex orders, so the same cull mode suits all three.
const int QuadPattern[6] = {0, 1, 2, 0, 2, 3};

template <class T> void DrawLists(const cList<T>& v, const cList<unsigned int>& idx) {
    // An empty list has no element 0 to take the address of, so null goes with a count of zero.
    cRender::DrawIndexed(cTopology::TriangleList, v.Count() ? &v[0] : nullptr, v.Count(),
                         idx.Count() ? &idx[0] : nullptr, idx.Count(), 4);
}

struct ShaderIds : cDeviceIds {
    int Shader = -1, Sampler = -1, Modulator = -1;
};

} // namespace

void cRenderBillboards::DrawBillboardQuadsSolid(const cVec3* points, int count, float size, const cColor& color) {
    static cList<cVertex::PositionColored> v;
    static cList<unsigned int> idx;
    static ShaderIds ids;
    // Read before the count is checked, so a viewer must be set even when there are no points.
    const cVec3 R = cRender::s_Viewer->Right, U = cRender::s_Viewer->Up;
    v.SetCount(0);
    idx.SetCount(0);
    const unsigned int c = ToColorWord(color);
    if (count < 1) return;
    // The top-right corner is vertex 2 here and bottom-right is vertex 3, hence 0, 1, 3 and 0, 3,
    // 2 for the same two triangles.
    static const int SolidPattern[6] = {0, 1, 3, 0, 3, 2};
    for (int k = 0; k < count; k++) {
        cVec3 q[4];
        Corners(points[k], size, R, U, q);
        AddIndices(&idx, v.Count(), SolidPattern);
        // Top-left, bottom-left, top-right, bottom-right.
        for (int i : {0, 1, 3, 2}) v.Add({q[i], c});
    }
    if (ids.NeedLookup()) ids.Shader = cRender::GetShaderID("Colored", cVertex::PositionColored::FormatID, "");
    cRender::SetShader(ids.Shader);
    DrawLists(v, idx);
}

void cRenderBillboards::DrawBillboardQuadsColoredTexturedCurShader(const cVec3* points, const cColor* colors,
                                                                   const float* sizes, int count, const cColor& tint,
                                                                   const cVec3& right, const cVec3& up) {
    static cList<cVertex::PositionColoredTextured> v;
    static cList<unsigned int> idx;
    v.SetCount(0);
    idx.SetCount(0);
    for (int k = 0; k < count; k++) {
        cVec3 q[4];
        Corners(points[k], sizes[k], right, up, q);
        const unsigned int c = Tinted(tint, colors[k]);
        AddIndices(&idx, v.Count(), QuadPattern);
        for (int i = 0; i < 4; i++) v.Add({q[i], c, CornerUV[i]});
    }
    DrawLists(v, idx);
}

void cRenderBillboards::DrawBillboardQuadsColoredTextured(const cVec3* points, const cColor* colors,
                                                          const float* sizes, int count, int texture) {
    static ShaderIds ids;
    if (ids.NeedLookup()) {
        ids.Shader = cRender::GetShaderID("ColoredTextured", cVertex::PositionColoredTextured::FormatID, "");
        // The sampler is looked up through the shader id, so the shader has to be fetched first.
        ids.Sampler = cRender::GetSamplerID(ids.Shader, "s_Sampler");
    }
    cRender::SetShader(ids.Shader);
    cRender::SetTexture(ids.Sampler, texture);
    // A white tint leaves the colours of the points as given.
    DrawBillboardQuadsColoredTexturedCurShader(points, colors, sizes, count, cColor::White, cRender::s_Viewer->Right,
                                               cRender::s_Viewer->Up);
}

// These vertices carry no colour; DrawBillboardQuadsTextured tints them through the shader
// constant c_Modulator instead.
void cRenderBillboards::DrawBillboardQuadsTexturedCurShader(const cVec3* points, int count, float size) {
    static cList<cVertex::PositionTextured> v;
    static cList<unsigned int> idx;
    const cVec3 R = cRender::s_Viewer->Right, U = cRender::s_Viewer->Up;
    v.SetCount(0);
    idx.SetCount(0);
    for (int k = 0; k < count; k++) {
        cVec3 q[4];
        Corners(points[k], size, R, U, q);
        AddIndices(&idx, v.Count(), QuadPattern);
        for (int i = 0; i < 4; i++) v.Add({q[i], CornerUV[i]});
    }
    DrawLists(v, idx);
}

void cRenderBillboards::DrawBillboardQuadsTextured(const cVec3* points, int count, float size, int texture,
                                                   const cColor& color) {
    static ShaderIds ids;
    if (ids.NeedLookup()) {
        ids.Shader = cRender::GetShaderID("Textured", cVertex::PositionTextured::FormatID, "");
        ids.Sampler = cRender::GetSamplerID(ids.Shader, "s_Sampler");
        ids.Modulator = cRender::GetShaderConstID(ids.Shader, "c_Modulator");
    }
    cRender::SetShader(ids.Shader);
    cRender::SetTexture(ids.Sampler, texture);
    cRender::SetShaderConst(ids.Modulator, color);
    DrawBillboardQuadsTexturedCurShader(points, count, size);
}

void cRenderBillboards::DrawBillboardSparksColoredTexturedCurShader(const cVec3* points, const cColor* colors,
                                                                    const float* sizes, const cVec3* velocities,
                                                                    int count, const cColor& tint, const cVec3& right,
                                                                    const cVec3& up) {
    static cList<cVertex::PositionColoredTextured> v;
    static cList<unsigned int> idx;
    static const int SparkPattern[6] = {0, 2, 1, 0, 3, 2};
    v.SetCount(0);
    idx.SetCount(0);
    for (int k = 0; k < count; k++) {
        const cVec3& p = points[k];
        const cVec3& vel = velocities[k];
        const float s = sizes[k], L = vel.Length();
        // A point at rest takes right as its direction, which turns the spark into a plain square
        // of edge s about p.
        const cVec3 d = L > 0 ? vel / L : right;
        // The velocity's part in the plane of right and up, turned a quarter turn, gives the
        // spark's width direction. It vanishes when the point moves straight along the view axis,
        // and up then stands in.
        const cVec3 w = up * cVec3::Dot(vel, right) - right * cVec3::Dot(vel, up);
        const float wl = w.Length();
        const cVec3 W = (wl > 0 ? w / wl : up) * s;
        // H is a head corner, half a size ahead of p and half a size to the side. With p at the
        // origin, s = 2 and velocity (6, 0, 0) along right, H is (1, 1, 0) and the tail lies L + s
        // = 8 behind it, at x = -7.
        const cVec3 H = p + d * (s / 2) + W / 2;
        const unsigned int c = Tinted(tint, colors[k]);
        AddIndices(&idx, v.Count(), SparkPattern);
        v.Add({H, c, cVec2(0, 1)});
        v.Add({H - W, c, cVec2(0, 0)});
        v.Add({H - W - d * (L + s), c, cVec2(1, 0)});
        v.Add({H - d * (L + s), c, cVec2(1, 1)});
    }
    DrawLists(v, idx);
}

} // namespace comms
