/// `comms::cRenderRadial`: the segment quad, its scissor box under the world matrix, the shader
/// constants of both variants, and the rectangle, disc and corner forms built on them.
#include "framework/render/cRenderRadial.h"

#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <algorithm>
#include <cmath>

namespace comms {

namespace {

// The ids of one compiled form of the shader and its constants, all -1 until Variants() fills them
// in.
struct Variant {
    int Shader = -1;
    int SegFrom = -1, SegTo = -1, CenterColor = -1, BoundColor = -1, SegRadius = -1, GradRadius = -1, Power = -1;
    int CaveFrom = -1, CaveTo = -1, FlatFrom = -1, FlatTo = -1, HalfFlat = -1, HalfFrom = -1, HalfTo = -1;
};

// Index 0: the HORIZONTAL variant, 1: any other direction.
const Variant* Variants() {
    static Variant v[2];
    static int generation = -1;
    // Ids are kept until the device generation changes, then both variants are looked up again.
    // The array is static, so a returned pointer stays valid, but its contents can change at a
    // later call.
    if (generation != cRender::GetDeviceGeneration()) {
        generation = cRender::GetDeviceGeneration();
        const char* defines[2] = {"#define HORIZONTAL", nullptr};
        for (int k = 0; k < 2; ++k) {
            Variant& x = v[k];
            // Has to come before the constant lookups, because the lambda below reads x.Shader.
            x.Shader = cRender::GetShaderID("RadialGradientUI", cVertex::PositionOnly::FormatID, defines[k]);
            auto c = [&](const char* name) { return cRender::GetShaderConstID(x.Shader, name); };
            x.SegFrom = c("c_SegFrom"), x.SegTo = c("c_SegTo"), x.CenterColor = c("c_CenterColor");
            x.BoundColor = c("c_BoundColor"), x.SegRadius = c("c_SegRadius"), x.GradRadius = c("c_GradRadius");
            x.Power = c("c_Power"), x.CaveFrom = c("c_CaveFrom"), x.CaveTo = c("c_CaveTo");
            x.FlatFrom = c("c_FlatFrom"), x.FlatTo = c("c_FlatTo"), x.HalfFlat = c("c_HalfFlat");
            x.HalfFrom = c("c_HalfFrom"), x.HalfTo = c("c_HalfTo");
        }
    }
    return v;
}

// The values for one draw, in the order in which the braced initialisers below list them; moving a
// field would shift those values silently. The Cave, Flat and HalfFlat members are switches held
// as 0 or 1.
struct Constants {
    cVec2 From, To;
    float SegRadius, GradRadius, Power;
    float CaveFrom, CaveTo, FlatFrom, FlatTo, HalfFlat;
    cVec2 HalfFrom, HalfTo;
};

// Sets every constant on each call, so nothing is left over from an earlier shape. The shader goes
// first because the constant ids belong to it.
void Apply(const Variant& v, const Constants& k, const cColor& center, const cColor& bound) {
    cRender::SetShader(v.Shader);
    cRender::SetShaderConst(v.CenterColor, center);
    cRender::SetShaderConst(v.BoundColor, bound);
    cRender::SetShaderConst(v.SegFrom, k.From);
    cRender::SetShaderConst(v.SegTo, k.To);
    cRender::SetShaderConst(v.SegRadius, k.SegRadius);
    cRender::SetShaderConst(v.GradRadius, k.GradRadius);
    cRender::SetShaderConst(v.Power, k.Power);
    cRender::SetShaderConst(v.CaveFrom, k.CaveFrom);
    cRender::SetShaderConst(v.CaveTo, k.CaveTo);
    cRender::SetShaderConst(v.FlatFrom, k.FlatFrom);
    cRender::SetShaderConst(v.FlatTo, k.FlatTo);
    cRender::SetShaderConst(v.HalfFlat, k.HalfFlat);
    cRender::SetShaderConst(v.HalfFrom, k.HalfFrom);
    cRender::SetShaderConst(v.HalfTo, k.HalfTo);
}

// Culling is off, so a shape shows whichever way its triangles are wound. The states aren't
// restored after the draw.
void PrepareStates() {
    cRender::SetInterfaceBlendState();
    cRender::SetDepthState(-1);
    cRender::SetCullMode(cCullMode::None);
}

// A corner of the scissor box under the world matrix (row vectors), rounded to whole pixels.
cVec2 Transform(float x, float y) {
    const cMat4& m = cRender::GetWorldMatrix();
    float tx = x * m.m[0] + y * m.m[4] + m.m[12];
    float ty = x * m.m[1] + y * m.m[5] + m.m[13];
    const float w = x * m.m[3] + y * m.m[7] + m.m[15];
    // Divides only for a projective matrix; w = 0 is passed over to avoid dividing by zero.
    if (w != 1 && w != 0) tx /= w, ty /= w;
    // Halves round upwards for both signs, 10.5 to 11 and -1.5 to -1, so two shapes that share an
    // edge get the same pixel.
    return cVec2(std::floor(tx + 0.5f), std::floor(ty + 0.5f));
}

cVec3 Point(const cVec2& p) { return cVec3(p.x, p.y, 0); }

} // namespace

// Draws a quad that covers the segment and a margin of r around it, and leaves the shape inside it
// to the shader. Bits of 6 and 48 cut the margin at the start and the end; bits of 192 and 768
// drop one long side.
void cRenderRadial::FillSegmentRadialGradient(const cVec2& from, const cVec2& to, float r, float gradRadius,
                                              float power, int flags, const cColor& center, const cColor& bound) {
    // Sorts the ends by coordinate, so "from" in the flags means the left or top end whatever
    // order the caller used. This suits level and upright segments; a rising diagonal would turn
    // into a falling one.
    cVec2 p0(std::min(from.x, to.x), std::min(from.y, to.y));
    cVec2 p1(std::max(from.x, to.x), std::max(from.y, to.y));
    // Gives a single point a tiny length to the right, so it has a direction and counts as
    // horizontal. Discs depend on this.
    if (p0.x == p1.x && p0.y == p1.y) p1.x += 0.001f;
    cVec2 d(p1.x - p0.x, p1.y - p0.y);
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (len > 0) d = cVec2(d.x / len, d.y / len);
    const cVec2 n(-d.y, d.x);
    // The offset to the +n side, which is +y for a level segment and -x for an upright one; b is
    // the offset to the other side.
    const cVec2 a = (flags & 768) ? cVec2(0, 0) : cVec2(n.x * r, n.y * r);
    const cVec2 b = (flags & 192) ? cVec2(0, 0) : cVec2(-n.x * r, -n.y * r);
    // For a segment from (10, 20) to (30, 20) with r = 5 and no flags, the corners are (5, 25),
    // (5, 15), (35, 15) and (35, 25).
    const cVec2 v0(p0.x - d.x * r + a.x, p0.y - d.y * r + a.y), v1(p0.x - d.x * r + b.x, p0.y - d.y * r + b.y);
    const cVec2 v2(p1.x + d.x * r + b.x, p1.y + d.y * r + b.y), v3(p1.x + d.x * r + a.x, p1.y + d.y * r + a.y);

    PrepareStates();
    const bool horizontal = std::fabs(d.x - 1) <= cMath::Epsilon && std::fabs(d.y) <= cMath::Epsilon;
    float left = p0.x - r, top = p0.y - r, right = p1.x + r, bottom = p1.y + r;
    if (horizontal) {
        // A flat end is made by the scissor box: the quad still reaches r past the end, and the
        // box cuts it off there. Upright segments are cut at the top and bottom instead.
        if (flags & 6) left = p0.x;
        if (flags & 48) right = p1.x;
    } else {
        if (flags & 6) top = p0.y;
        if (flags & 48) bottom = p1.y;
    }
    // Only two opposite corners are transformed, so the box fits as long as the world matrix
    // scales and shifts without turning.
    const cVec2 lt = Transform(left, top), rb = Transform(right, bottom);
    cRect box(lt.x, lt.y, rb.x, rb.y);
    const cRect& clip = cRender::GetClipRect();
    // A clip rectangle with its edges in reverse order counts as no clipping, and the box is then
    // used whole.
    if (clip.left <= clip.right && clip.top <= clip.bottom) {
        box = cRect(std::max(box.left, clip.left), std::max(box.top, clip.top), std::min(box.right, clip.right),
                    std::min(box.bottom, clip.bottom));
        // Leaves before the clip rectangle is pushed, so pushes and pops stay paired.
        if (box.left > box.right || box.top > box.bottom) return;
    }
    // Bits 4 and 32 switch on the shader's flat ends, whereas 2 and 16 only trim the scissor box;
    // 128 and 512 set HalfFlat besides dropping a side. The last two values are the quad's corners
    // on the side that keeps its width, or on the -n side when both do.
    const Constants k{p0, p1, r, gradRadius, power,
                      float((flags & 1) != 0), float((flags & 8) != 0), float((flags & 4) != 0),
                      float((flags & 32) != 0), float((flags & 640) != 0),
                      (flags & 192) ? v0 : v1, (flags & 192) ? v3 : v2};
    Apply(Variants()[horizontal ? 0 : 1], k, center, bound);
    const cVertex::PositionOnly quad[4] = {{Point(v0)}, {Point(v1)}, {Point(v2)}, {Point(v3)}};
    static const unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
    // The box replaces the caller's clip rectangle for this one draw and is already transformed,
    // while the quad's vertices are sent untransformed.
    cRender::PushClipRect();
    cRender::SetClipRect(box);
    cRender::DrawIndexed(cTopology::TriangleList, quad, 4, indices, 6, 2);
    cRender::PopClipRect();
}

void cRenderRadial::FillCircleRadialGradient(const cVec2& c, float segRadius, float gradRadius, float power,
                                             const cColor& center, const cColor& bound) {
    FillSegmentRadialGradient(c, c, segRadius, gradRadius, power, 0, center, bound);
}

// Fits a segment along the longer side of the rectangle. A rectangle of 100 by 20 at the origin
// without flags gives r = 10 and a segment from (10, 10) to (90, 10), whose rounded ends touch the
// short sides.
void cRenderRadial::FillSegmentRadialGradient(const cRect& rc, float gradRadius, float power, int flags,
                                              const cColor& center, const cColor& bound) {
    const float w = rc.right - rc.left, h = rc.bottom - rc.top;
    const bool tall = h > w;
    const float s = tall ? w : h, half = s / 2;
    // A shape with one long side dropped has to span the short side with a single radius, so r
    // doubles and the segment later moves by half onto the edge.
    const float r = ((flags & 192) || (flags & 768)) ? s : half;
    const float midX = (rc.left + rc.right) / 2, midY = (rc.top + rc.bottom) / 2;
    cVec2 from = tall ? cVec2(rc.left + half, rc.top + r) : cVec2(rc.left + r, rc.top + half);
    // Bit 1 puts the end a full radius outside the rectangle, and it wins over 6, which puts the
    // end on the edge itself.
    if (flags & 1) from = tall ? cVec2(midX, rc.top - r) : cVec2(rc.left - r, midY);
    else if (flags & 6) from = tall ? cVec2(midX, rc.top) : cVec2(rc.left, midY);
    cVec2 to = tall ? cVec2(rc.right - half, rc.bottom - r) : cVec2(rc.right - r, rc.bottom - half);
    if (flags & 8) to = tall ? cVec2(midX, rc.bottom + r) : cVec2(rc.right + r, midY);
    else if (flags & 48) to = tall ? cVec2(midX, rc.bottom) : cVec2(rc.right, midY);
    if (flags & 192) {
        if (tall) from.x += half, to.x += half;
        else from.y -= half, to.y -= half;
    } else if (flags & 768) {
        if (tall) from.x -= half, to.x -= half;
        else from.y += half, to.y += half;
    }
    if (gradRadius == 0) gradRadius = r;
    FillSegmentRadialGradient(from, to, r, gradRadius, power, flags, center, bound);
}

// Surrounds a solid middle with a gradient border of width w. For 100 by 60 and w = 10, the middle
// spans 10 to 90 by 10 to 50. The rectangle should measure at least 2 * w each way, or the middle
// turns inside out.
void cRenderRadial::FillRectangleRadialGradient(const cRect& rc, float w, float gradRadius, float power,
                                                const cColor& center, const cColor& bound) {
    const float g = gradRadius != 0 ? gradRadius : w;
    const cRect in(rc.left + w, rc.top + w, rc.right - w, rc.bottom - w);
    // The bottom and top strips keep their outer half and their round ends, so they also cover the
    // four corners.
    FillSegmentRadialGradient(cVec2(in.left, in.bottom), cVec2(in.right, in.bottom), w, g, power, 64, center, bound);
    FillSegmentRadialGradient(cVec2(in.left, in.top), cVec2(in.right, in.top), w, g, power, 256, center, bound);
    // 82 is 64 + 16 + 2: the outer half only, cut at both ends. Without the cuts the side strips
    // would blend over the corners a second time.
    FillSegmentRadialGradient(cVec2(in.left, in.top), cVec2(in.left, in.bottom), w, g, power, 82, center, bound);
    FillSegmentRadialGradient(cVec2(in.right, in.top), cVec2(in.right, in.bottom), w, g, power, 274, center, bound);
    FillRectangleSolid(in, center);
}

// Draws two strips that meet at the rectangle's bottom left corner, one coming from the left and
// one going down. Both reach outside the rectangle by s, its shorter side.
void cRenderRadial::DrawCaveCaveCorner(const cRect& rc, float gradRadius, float power, const cColor& center,
                                       const cColor& bound) {
    const float s = std::min(rc.right - rc.left, rc.bottom - rc.top);
    const float l = rc.left, b = rc.bottom;
    const cVertex::PositionOnly v[8] = {{cVec3(l - s, b, 0)},     {cVec3(l - s, b - s, 0)}, {cVec3(l, b, 0)},
                                        {cVec3(l, b - s, 0)},     {cVec3(l + s, b - s, 0)}, {cVec3(l + s, b, 0)},
                                        {cVec3(l, b + s, 0)},     {cVec3(l + s, b + s, 0)}};
    // The square above and to the right of the meeting point belongs to both strips, so it is
    // split along the diagonal from vertex 2 to vertex 4. This list takes one half and the next
    // list takes the other, so no pixel is blended twice.
    static const unsigned short first[9] = {0, 1, 2, 2, 1, 3, 2, 3, 4};
    static const unsigned short second[9] = {2, 4, 5, 6, 2, 7, 7, 2, 5};
    PrepareStates();
    const Variant* variants = Variants();
    Constants k{cVec2(l - s, b), cVec2(l, b), s, gradRadius, power, 1, 0, 0, 0, 0, cVec2(0, 0), cVec2(0, 0)};
    Apply(variants[0], k, center, bound);
    cRender::DrawIndexed(cTopology::TriangleList, v, 8, first, 9, 2);
    // Only the ends and the cave switches change for the downward strip. The cave moves to its far
    // end, so the two strips join without one between them.
    k.From = cVec2(l, b);
    k.To = cVec2(l, b + s);
    k.CaveFrom = 0;
    k.CaveTo = 1;
    Apply(variants[1], k, center, bound);
    cRender::DrawIndexed(cTopology::TriangleList, v, 8, second, 9, 2);
}

} // namespace comms
