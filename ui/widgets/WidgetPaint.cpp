#include "ui/widgets/WidgetPaint.h"

#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using comms::cRender;

WidgetPaint::Rect WidgetPaint::InitVP{0, 0, 10000, 10000};
WidgetPaint::Rect WidgetPaint::s_Current{0, 0, 10000, 10000};
const char* WidgetPaint::FontName = "Calibri 11";
const char* WidgetPaint::ShaderName = "hud";

namespace {

struct PaintIds {
    int Generation = -1;
    int Font = -1;
    int Shader = -1;
    int Sampler = -1;
    int Blend = -1;
};

const PaintIds& Ids() {
    static PaintIds ids;
    if (ids.Generation != cRender::GetDeviceGeneration()) {
        ids.Generation = cRender::GetDeviceGeneration();
        ids.Font = cRender::GetFontID(WidgetPaint::FontName);
        ids.Shader = cRender::GetShaderID(WidgetPaint::ShaderName, comms::cVertex::PositionColoredTextured::FormatID,
                                          nullptr);
        ids.Sampler = ids.Shader >= 0 ? cRender::GetSamplerID(ids.Shader, "s_Texture") : -1;
        ids.Blend = cRender::GetBlendStateID(comms::cBlendFactor::SrcAlpha, comms::cBlendFactor::InvSrcAlpha,
                                             comms::cBlendMode::Add, 15);
    }
    return ids;
}

comms::cColor Unpack(unsigned c) {
    return comms::cColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f,
                         ((c >> 24) & 0xFF) / 255.0f);
}

// Splits a text into the lines that fit `width` pixels, breaking at blanks and line feeds.
std::vector<std::string> WrapLines(const char* text, float width) {
    std::vector<std::string> lines;
    std::string line, word;
    auto flushWord = [&]() {
        if (word.empty()) return;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (!line.empty() && WidgetPaint::TextWidth(joined.c_str()) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = joined;
        }
        word.clear();
    };
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            flushWord();
            lines.push_back(line);
            line.clear();
        } else if (*p == ' ' || *p == '\r' || *p == '\t') {
            flushWord();
        } else {
            word += *p;
        }
    }
    flushWord();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

void WidgetPaint::SetViewPort(const Rect& rect) {
    s_Current = rect;
    if (cRender::GetInstance() == nullptr) return;
    cRender::SetClipRect(comms::cRect(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height));
}

void WidgetPaint::FillRect(const Rect& r, unsigned colour, int texture, float u0, float v0, float u1, float v1) {
    if (cRender::GetInstance() == nullptr || r.width <= 0 || r.height <= 0) return;
    const PaintIds& ids = Ids();
    if (ids.Shader < 0) return;
    comms::cVertex::PositionColoredTextured v[4];
    const float xs[4] = {r.x, r.x, r.x + r.width, r.x + r.width};
    const float ys[4] = {r.y + r.height, r.y, r.y, r.y + r.height};
    const float us[4] = {u0, u0, u1, u1};
    const float vs[4] = {v1, v0, v0, v1};
    for (int i = 0; i < 4; i++) {
        v[i].Pos = comms::cVec3(xs[i], ys[i], 0);
        v[i].Color = colour;
        v[i].TexCoord = comms::cVec2(us[i], vs[i]);
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    cRender::SetBlendState(ids.Blend);
    cRender::SetDepthState(-1);
    cRender::SetShader(ids.Shader);
    if (ids.Sampler >= 0) cRender::SetTexture(ids.Sampler, texture);
    cRender::DrawIndexed(comms::cTopology::TriangleList, v, 4, kQuad, 6, 4);
}

void WidgetPaint::DrawText(float x, float y, unsigned colour, const char* text) {
    if (cRender::GetInstance() == nullptr || text == nullptr || *text == 0) return;
    const comms::cColor c = Unpack(colour);
    cRender::DrawString(Ids().Font, text, x, y, cRender::AlignTop, &c);
}

float WidgetPaint::TextWidth(const char* text) {
    if (text == nullptr || *text == 0) return 0;
    if (cRender::GetInstance() != nullptr && Ids().Font >= 0) {
        return cRender::MeasureStringCells(Ids().Font, text).GetWidth();
    }
    // Without a font every character counts as 8 pixels, so layouts stay deterministic.
    return 8.0f * static_cast<float>(std::strlen(text));
}

int WidgetPaint::DrawMultilineText(float x, float y, const char* text, int size, unsigned colour, float& width,
                                   bool draw) {
    if (text == nullptr || size == 0) return 0;
    const float lineHeight = kLineHeight * size / 12.0f;
    const std::vector<std::string> lines = WrapLines(text, width);
    float widest = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        widest = std::max(widest, TextWidth(lines[i].c_str()));
        if (draw) DrawText(x, y + lineHeight * static_cast<float>(i), colour, lines[i].c_str());
    }
    width = widest;
    return static_cast<int>(lineHeight * static_cast<float>(lines.size()));
}

int WidgetPaint::DrawBottomAlignedText(float x, float bottom, const char* text, int size, unsigned colour,
                                       float& width, bool draw) {
    float measured = width;
    const int height = DrawMultilineText(x, bottom, text, size, colour, measured, false);
    if (draw) DrawMultilineText(x, bottom - static_cast<float>(height), text, size, colour, width, true);
    else width = measured;
    return -height;
}

int WidgetPaint::GetTexture(const char* path) {
    if (cRender::GetInstance() == nullptr || path == nullptr) return -1;
    return cRender::GetTextureID(path, -1);
}
