// The picture laid along the curve: a textured triangle strip that follows the curve with a
// width set by the point radii and the picture's aspect, drawn with "draw_pic_over_curve", and
// the centre line and point circles over it.
#include "tools/curves/CurveTool.h"

#include "framework/core/cVec4.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cVertex.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPointHooks.h"

#include <algorithm>
#include <memory>
#include <vector>

using comms::cVec3;
using Vertex = comms::cVertex::PositionColoredTextured2;

namespace {

// Indices are 16-bit and a sample takes two vertices: 20,000 samples give 40,000 vertices, whose
// highest index, 39,999, still fits an unsigned short.
constexpr int kMaxSamples = 20000;

bool ColourOn() { return GeneralPen::EnableColor && GeneralPen::EnableChannel[1]; }

// The strip colour as vertex bytes: red first, alpha 0x90.
unsigned StripColour() {
    if (!ColourOn()) return 0x90FFFFFFu;
    const comms::cVec4& c = GeneralPen::Color;
    return V4D2DW(comms::cVec4(c.x * 255, c.y * 255, c.z * 255, 0x90));
}

cVec3 ToPixels(const cVec3& p) {
    return PaintPointHooks::UVSToS != nullptr ? PaintPointHooks::UVSToS(cVec3(p.x, p.y, 0)) : cVec3(p.x, p.y, 0);
}

// One sample of the strip.
struct Sample {
    cVec3 P, T, N;
    float r = 0;
};

// The strip of S samples into a fresh mesh; `side(i, P, o)` gives the two vertex positions.
template <class Place>
void BuildStrip(std::unique_ptr<BaseMesh>& M, const std::vector<Sample>& s, float f, float width, float height,
                float W, float H, bool flipV, bool uv, Place place) {
    const int S = int(s.size());
    float L = 0;
    // L is the curve's length counted in local radii, so a thin stretch counts for more than a
    // thick one of equal length. A step that ends on a zero radius is left out here and in run
    // below, which keeps the two sums alike.
    for (int i = 1; i < S; ++i)
        if (s[size_t(i)].r > 0) L += (s[size_t(i)].P - s[size_t(i - 1)].P).Length() / s[size_t(i)].r;
    // k is the half width of the strip in radii that keeps the picture's proportions. With width
    // 200, height 50 and L = 20, k is 0.5 * 50 * 20 / 200 = 2.5: the strip is 5 radii across and
    // 20 long, 4 to 1 like the picture, before the profile and the radius modulator act.
    const float k = 0.5f * height * L / width;
    M = std::make_unique<BaseMesh>();
    M->create(2 * S, 6 * (S - 1), Vertex::FormatID);
    unsigned short* idx = M->getIndices();
    for (int i = 0; i + 1 < S; ++i) {
        const unsigned short b = (unsigned short)(2 * i);
        // The two triangles of a quad share the edge b + 1, b + 2; for i = 1 they are 2, 3, 4 and
        // 4, 3, 5.
        const unsigned short q[6] = {b, (unsigned short)(b + 1), (unsigned short)(b + 2), (unsigned short)(b + 2),
                                     (unsigned short)(b + 1), (unsigned short)(b + 3)};
        std::copy(q, q + 6, idx + 6 * i);
    }
    auto* v = reinterpret_cast<Vertex*>(M->getVertexData());
    const unsigned colour = StripColour();
    float run = 0;
    for (int i = 0; i < S; ++i) {
        const Sample& a = s[size_t(i)];
        // Repeats the sum behind L, so the last sample reaches u = width / W: a picture 200 pixels
        // wide in a 256-pixel texture ends at u = 0.78125.
        if (i > 0 && a.r > 0) run += (a.P - s[size_t(i - 1)].P).Length() / a.r;
        const float t = S > 1 ? float(i) / float(S - 1) : 0;
        const float w = CurveTool::GetProfileShape(t).x;
        // The offset runs across the curve, square to both tangent and normal. Where the tangent
        // is zero the cross product is zero too, and both vertices fall on the curve.
        const cVec3 o = cVec3::Cross(a.T, a.N) * (w * SymmMul * a.r * CurveTool::CurveRadiusModulator * f * k);
        // A curve of zero length has no place along the picture: it all starts at u = 0.
        const float u = L > 0 ? run * width / (W * L) : 0;
        float v0 = 0, v1 = height / H;
        if (uv)
            std::swap(v0, v1);
        else if (flipV) {
            // Measures v from the other end of the texture: with height 64 and H = 256 it runs
            // from 1 to 0.75 instead of from 0 to 0.25.
            v0 = 1;
            v1 = 1 - height / H;
        }
        Vertex& lo = v[2 * i];
        Vertex& hi = v[2 * i + 1];
        lo.Pos = place(a.P - o);
        hi.Pos = place(a.P + o);
        lo.Color = hi.Color = colour;
        lo.TexCoord0 = comms::cVec2(u, v0);
        hi.TexCoord0 = comms::cVec2(u, v1);
        lo.TexCoord1 = hi.TexCoord1 = comms::cVec2(0, 0);
    }
    M->setNVert(2 * S);
    M->setNInd(6 * (S - 1));
    M->setNPri(2 * (S - 1));
}

void Render(BaseMesh& M, int texture, int& SH, const char* defines, float falloff) {
    // SH belongs to the caller, which keeps it in a static, so the ID is asked for only while it
    // is -1. The model and UV strips hold separate IDs because their defines differ.
    if (SH == -1) SH = IRS->GetShaderID("draw_pic_over_curve", Vertex::FormatID, defines);
    M.setTexture(texture, 0);
    M.setShader(SH);
    IRS->SetShader(SH);
    const int var = IRS->GetShaderVarID(SH, "Falloff");
    if (var != -1) IRS->SetShaderVar(SH, var, falloff * falloff * 8);
    M.render();
}

} // namespace

namespace curvestrip {
/// The samples of the strip of the current curve: S = 30 (n - 1), at most 20,000.
std::vector<Sample> Samples(const CurveTool& c) {
    int S = c.SampleCount();
    // From 668 points on, 30 * 667 = 20,010 samples would pass the limit. The capped strip still
    // spans t = 0 to 1, with its samples further apart.
    if (2 * S > 2 * kMaxSamples) S = kMaxSamples;
    std::vector<Sample> out(size_t(std::max(S, 0)));
    for (int i = 0; i < S; ++i) {
        const float t = S > 1 ? float(i) / float(S - 1) : 0;
        Sample& s = out[size_t(i)];
        s.P = c.PositionAt(t);
        s.T = c.TangentAt(t);
        if (s.T.Length() > 0) s.T = s.T.ToNormal();
        const CurveAttrib a = c.AttribAt(t);
        s.N = cVec3(a[0], a[1], a[2]);
        s.r = a[3];
    }
    return out;
}
} // namespace curvestrip

void CurveTool::DrawSplineWithTexture(float falloff, int texture, int width, int height, bool flipV) {
    if (!OnModel) {
        DrawSplineWithTextureUV(falloff, texture, width, height);
        return;
    }
    static std::unique_ptr<BaseMesh> M;
    static int SH = -1;
    const int W = texture != -1 ? IRS->GetTextureWidth(texture) : 0;
    const int H = texture != -1 ? IRS->GetTextureHeight(texture) : 0;
    const float f = GetFlipSign();
    // Without a spline or a usable picture, only the point circles are drawn. This also keeps the
    // divisions by width, W and H in BuildStrip away from zero.
    if (!HasSpline() || W < 1 || H < 1 || width < 1 || height < 1) {
        for (int k = 0; k < Points.Count(); ++k) DrawThickCircle(Points[k], Normals[k], Radii[k], 0xFFFFFF00, 3);
        comms::rsFlush(true, true, true, true);
        return;
    }
    comms::rsEnableZ(false);
    const std::vector<Sample> s = curvestrip::Samples(*this);
    BuildStrip(M, s, f, float(width), float(height), float(W), float(H), flipV, false,
               [](const cVec3& p) { return p; });
    Render(*M, texture, SH, "#define WORLD_SPACE", falloff);

    comms::rsEnableZ(false);
    // The strip's own shader is still set after Render and must go before the plain lines and
    // circles are drawn.
    comms::rsRestoreShader();
    const int S = SampleCount();
    for (int i = 1; i <= S; ++i)
        ::rsLine(PositionAt(float(i - 1) / float(S)), PositionAt(float(i) / float(S)), 0xFFFFFF00);
    DrawPointsAndPreview(0, 3, true);
    // Flushed before depth testing comes back on, so that lines still waiting in the batches are
    // not hidden by the model.
    comms::rsFlush(true, true, true, true);
    comms::rsEnableZ(true);
}

void CurveTool::DrawSplineWithTextureUV(float falloff, int texture, int width, int height) {
    static std::unique_ptr<BaseMesh> M;
    static int SH = -1;
    const int W = texture != -1 ? IRS->GetTextureWidth(texture) : 0;
    const int H = texture != -1 ? IRS->GetTextureHeight(texture) : 0;
    const int n = Points.Count();
    if (HasSpline() && W >= 1 && H >= 1 && width >= 1 && height >= 1) {
        const std::vector<Sample> s = curvestrip::Samples(*this);
        // The negated sign swaps the two sides of the strip and the uv case swaps v0 with v1.
        // Together they leave the picture on the same side of the curve as an unflipped model
        // strip and only reverse the winding of the triangles.
        BuildStrip(M, s, -GetFlipSign(), float(width), float(height), float(W), float(H), false, true, ToPixels);
        Render(*M, texture, SH, "#define SCREEN_SPACE", falloff);
    }
    const unsigned line = UVLineColour();
    if (n >= 2) {
        // The centre line, then the circles, as the plain UV outline draws them.
        comms::rsRestoreShader();
        comms::rsEnableZ(false);
        if (HasSpline()) {
            const int K = 40 * (n - 1);
            cVec3 prev = ToPixels(PositionAt(0));
            for (int k = 1; k <= K; ++k) {
                // With K = 40, t reaches 1 at k = 39; the clamp holds the last step at the curve's
                // end.
                const cVec3 now = ToPixels(PositionAt(std::min(1.0f, float(k) / float(K - 1))));
                ::rsLine(prev.x, prev.y, now.x, now.y, 0, line);
                prev = now;
            }
        }
        comms::rsFlush(true, true, true, true);
    }
    DrawUVCircles(line);
}
