// The drawing of the picker area: the four colour shapes as vertex-coloured triangles through the
// "inrect" shader, which lays the shape's texture (its outline and edges) over the drawing
// rectangle, with markers on the current colour; and the pick image of the image picker. The
// geometry is given in picker units, 0..256 across the drawing rectangle.
#include "ui/interface/ColorPickMapping.h"
#include "ui/interface/ColorPickStruct.h"
#include "ui/interface/ColorSwatches.h"
#include "ui/interface/ImNavyAcceptor.h"
#include "ui/interface/PenInterface.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/WidgetPaint.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

using comms::cVec3;

constexpr float kPi = 3.14159265358979f;
constexpr unsigned kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;

// The shader, its two corner variables, its sampler, the blending that lets the textures' edges
// fade out and the textures of the four shapes, looked up once per device.
struct ShapeResources {
    int Generation = -1;
    int Shader = -1, LT = -1, RB = -1, Sampler = -1, Blend = -1;
    int Textures[4] = {-1, -1, -1, -1};
};

const ShapeResources& Resources() {
    static ShapeResources r;
    if (r.Generation == comms::cRender::GetDeviceGeneration()) return r;
    r = ShapeResources{};
    r.Generation = comms::cRender::GetDeviceGeneration();
    static const char* const kTextures[4] = {"Textures\\cp_hsv.dds", "Textures\\cp_hsv2.dds", "Textures\\cp_hsv3.dds",
                                             "Textures\\cp_hsv4.dds"};
    for (int i = 0; i < 4; ++i) r.Textures[i] = IRS->GetTextureID(kTextures[i], true);
    // No stand-in shader: without its corner variables the texture would not follow the area.
    r.Shader = IRS->GetShaderID("inrect", comms::cVertex::PositionColoredTextured2::FormatID, "#define SCREEN_SPACE");
    r.LT = IRS->GetShaderVarID(r.Shader, "LT");
    r.RB = IRS->GetShaderVarID(r.Shader, "RB");
    r.Sampler = r.Shader == -1 ? -1 : comms::cRender::GetSamplerID(r.Shader, "s_Sampler0");
    r.Blend = comms::cRender::GetBlendStateID(comms::cBlendFactor::SrcAlpha, comms::cBlendFactor::InvSrcAlpha,
                                              comms::cBlendMode::Add, 15);
    return r;
}

// Adds triangles and markers given in picker units of the drawing rectangle.
struct ShapePainter {
    Rct rect;

    cVec3 At(float u, float v) const {
        cVec3 p(u, v, 0);
        ToIntCoor(p, rect);
        return p;
    }
    void Triangle(const float (&a)[2], const float (&b)[2], const float (&c)[2], unsigned ca, unsigned cb,
                  unsigned cc) const {
        comms::rsPoly2D(At(a[0], a[1]), At(b[0], b[1]), At(c[0], c[1]), ca, cb, cc);
    }
    // The quad a b c d around its edge, as two triangles.
    void Quad(const float (&a)[2], const float (&b)[2], const float (&c)[2], const float (&d)[2], unsigned ca,
              unsigned cb, unsigned cc, unsigned cd) const {
        Triangle(a, b, c, ca, cb, cc);
        Triangle(a, c, d, ca, cc, cd);
    }
    // A horizontal strip whose colour runs from `left` to `right`.
    void Strip(float u0, float v0, float u1, float v1, unsigned left, unsigned right) const {
        Quad({u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, left, right, right, left);
    }
    static void Square(const cVec3& centre, float side, unsigned colour) {
        comms::rsRect(centre.x, centre.y, side, colour);
    }
    // The usual marker: a black square of 2 pixels on a white one of 4.
    void Marker(float u, float v) const {
        const cVec3 p = At(u, v);
        Square(p, 4, kWhite);
        Square(p, 2, kBlack);
    }
};

unsigned Hsv(float h, float s, float v) { return V3DW(HsvToBgr(h, s, v)); }

float Radians(float degrees) { return degrees * kPi / 180; }

// The angle reduced by steps of 90 degrees into -45..45.
float ToQuarter(float degrees) { return degrees - 90 * std::floor((degrees + 45) / 90); }

// 32 segments around the centre: the hue ring of the triangle shape and the hue frame of the
// quad shape; `radius` gives the distance at an angle (picker units) for the inner and outer edge.
template <class Radius>
void HueBand(const ShapePainter& sp, float s, float v, Radius radius) {
    for (int i = 0; i < 32; ++i) {
        const float a0 = static_cast<float>(i) * 360 / 32, a1 = static_cast<float>(i + 1) * 360 / 32;
        auto point = [&](float a, bool outer) {
            const float r = radius(a, outer);
            return std::array<float, 2>{128 + r * std::cos(Radians(a)), 128 + r * std::sin(Radians(a))};
        };
        const auto i0 = point(a0, false), o0 = point(a0, true), o1 = point(a1, true), i1 = point(a1, false);
        const unsigned c0 = Hsv(a0, s, v), c1 = Hsv(a1, s, v);
        sp.Quad({i0[0], i0[1]}, {o0[0], o0[1]}, {o1[0], o1[1]}, {i1[0], i1[1]}, c0, c0, c1, c1);
    }
}

void DrawTriangleShape(const ShapePainter& sp, float h, float s, float v) {
    HueBand(sp, s, v, [](float, bool outer) { return (outer ? 0.5f : 0.375f) * 256; });
    sp.Triangle({80, 45}, {223, 127}, {77, 207}, Hsv(h, 0, 1), Hsv(h, 1, 1), Hsv(h, 1, 0));
    // The point of (s, v) between the corners white W, pure hue H and black B.
    const float w[2] = {81, 46}, hue[2] = {221, 126}, b[2] = {79, 204};
    const float px = (1 - v) * b[0] + v * (s * hue[0] + (1 - s) * w[0]);
    const float py = (1 - v) * b[1] + v * (s * hue[1] + (1 - s) * w[1]);
    sp.Marker(px, py);
    // The hue marker is all white: its white square goes over the black one.
    const Rct& r = sp.rect;
    const cVec3 m(r.x + r.width / 2 + std::cos(Radians(h)) * r.width * 108 / 256,
                  r.y + r.height / 2 + std::sin(Radians(h)) * r.height * 114 / 256, 0);
    ShapePainter::Square(m, 2, kBlack);
    ShapePainter::Square(m, 4, kWhite);
}

void DrawBarShape(const ShapePainter& sp, float h, float s, float v) {
    const float rows[3] = {0, 0.43554688f * 256, 0.87109375f * 256}, sats[3] = {1, 0.5f, 0};
    for (int k = 0; k < 64; ++k) {
        const float u0 = static_cast<float>(k) * 4, u1 = static_cast<float>(k + 1) * 4;
        const float h0 = static_cast<float>(k) * 360 / 64, h1 = static_cast<float>(k + 1) * 360 / 64;
        for (int row = 0; row < 2; ++row) {
            sp.Quad({u0, rows[row]}, {u1, rows[row]}, {u1, rows[row + 1]}, {u0, rows[row + 1]}, Hsv(h0, sats[row], v),
                    Hsv(h1, sats[row], v), Hsv(h1, sats[row + 1], v), Hsv(h0, sats[row + 1], v));
        }
    }
    sp.Strip(0, 0.890625f * 256, 256, 0.9765625f * 256, Hsv(h, s, 0), Hsv(h, s, 1));
    sp.Marker(h * 256 / 360, (1 - s) * 218 + 4);
    sp.Marker(v * 256, 239);
}

void DrawWheelShape(const ShapePainter& sp, float h, float s, float v) {
    const float cx = 0.5f * 256, cy = 0.46484375f * 256, r = 0.453125f * 256;
    const unsigned centre = Hsv(h, 0, v);
    for (int i = 0; i < 32; ++i) {
        const float a0 = static_cast<float>(i) * 360 / 32, a1 = static_cast<float>(i + 1) * 360 / 32;
        sp.Triangle({cx, cy}, {cx + r * std::cos(Radians(a0)), cy + r * std::sin(Radians(a0))},
                    {cx + r * std::cos(Radians(a1)), cy + r * std::sin(Radians(a1))}, centre, Hsv(a0, 1, v),
                    Hsv(a1, 1, v));
    }
    sp.Strip(0.0078125f * 256, 0.921875f * 256, 0.9921875f * 256, 0.9921875f * 256, Hsv(h, s, 0), Hsv(h, s, 1));
    sp.Marker(128 + 115 * s * std::cos(Radians(h)), 119 + 115 * s * std::sin(Radians(h)));
    sp.Marker(2 + 252 * v, 245);
}

void DrawQuadShape(const ShapePainter& sp, float h, float s, float v) {
    // On the square border the distance grows by 1 / cos of the angle to the nearest axis.
    HueBand(sp, s, v, [](float a, bool outer) {
        return (outer ? 0.5f : 0.34375f) * 256 / std::cos(Radians(ToQuarter(a)));
    });
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const float u0 = 45 + 42.0f * col, u1 = u0 + 42, v0 = 45 + 42.0f * row, v1 = v0 + 42;
            auto c = [&](int dc, int dr) {
                return Hsv(h, static_cast<float>(col + dc) / 4, 1 - static_cast<float>(row + dr) / 4);
            };
            sp.Quad({u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}, c(0, 0), c(1, 0), c(1, 1), c(0, 1));
        }
    }
    sp.Marker(45 + 168 * s, 45 + 168 * (1 - v));
    const float q = std::cos(Radians(ToQuarter(h)));
    sp.Marker(128 + 109 * std::cos(Radians(h)) / q, 128 + 109 * std::sin(Radians(h)) / q);
}

// The corner of the window point in normalised device coordinates of the window's viewport.
comms::cVec4 DeviceCorner(float x, float y) {
    return comms::cVec4(x * 2 / InitVP.width - 1, 1 - y * 2 / InitVP.height, 0, 0);
}

void DrawShape(int shape, const Rct& rect, float h, float s, float v) {
    const ShapeResources& res = Resources();
    if (res.Shader == -1 || res.LT == -1 || res.RB == -1) return;
    comms::rsEnableZ(false);
    comms::cRender::SetBlendState(res.Blend);
    comms::rsSetShader(res.Shader);
    IRS->SetShaderVar(res.Shader, res.LT, DeviceCorner(rect.x, rect.y));
    IRS->SetShaderVar(res.Shader, res.RB, DeviceCorner(rect.x + rect.width, rect.y + rect.height));
    if (res.Sampler >= 0) comms::rsSetTexture(res.Textures[shape], res.Sampler);
    const ShapePainter sp{rect};
    switch (shape) {
        case 0: DrawTriangleShape(sp, h, s, v); break;
        case 1: DrawBarShape(sp, h, s, v); break;
        case 2: DrawWheelShape(sp, h, s, v); break;
        default: DrawQuadShape(sp, h, s, v); break;
    }
    comms::rsFlush(true, false, false, false);
    comms::rsRestoreShader();
}

// Draws the pick image clipped to the picker area above the image row, hands the image's and
// the area's sizes to the image navigation and records where the picture lies.
void DrawPickImage(ColorPickStruct& p, const BaseWidget& w) {
    const float imW = static_cast<float>(p.PickImage.GetWidth()), imH = static_cast<float>(p.PickImage.GetHeight());
    ImNavyAcceptor::imW = imW;
    ImNavyAcceptor::imH = imH;
    ImNavyAcceptor::WW = w.Width;
    ImNavyAcceptor::WH = w.Height;
    if (imW <= 0 || imH <= 0) return;
    const float area[4] = {w.ScreenX, w.ScreenY, w.Width, w.Height};
    const WidgetPaint::Rect saved = WidgetPaint::GetViewPort();
    const float x0 = std::max(saved.x, area[0]), y0 = std::max(saved.y, area[1]);
    const float x1 = std::min(saved.x + saved.width, area[0] + area[2]);
    const float y1 = std::min(saved.y + saved.height, area[1] + area[3] - 20);
    if (x1 > x0 && y1 > y0) {
        WidgetPaint::SetViewPort({x0, y0, x1 - x0, y1 - y0});
        const PickImagePlacement at = PlacePickImage(area, imW, imH);
        WidgetPaint::FillRect({at.left, at.top, imW * at.scale, imH * at.scale}, kWhite, p.PickTexture);
        WidgetPaint::SetViewPort(saved);
    }
    p.ImageRect[0] = area[0];
    p.ImageRect[1] = area[1];
    p.ImageRect[2] = area[2];
    p.ImageRect[3] = area[3] - 20;
}

} // namespace

bool PenInterface::DrawPickColor(long long pickWord) {
    auto* p = reinterpret_cast<ColorPickStruct*>(static_cast<std::intptr_t>(pickWord));
    BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return false;
    std::fill(std::begin(p->ImageRect), std::end(p->ImageRect), 0.0f);
    // The sliders and the shapes show colour 0 as it is now, however it was last changed.
    p->ReadSliders();
    if (p->PickerType == 4) DrawPickImage(*p, *w);
    else DrawShape(std::clamp(p->PickerType, 0, 3), GetCtlRct(w, p), p->Hue, p->Saturation, p->Lightness);
    return false;
}
