#include "ui/widgets/WidgetPaint.h"

#include "framework/core/Rct.h"
#include "framework/images/cImage.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "framework/render/cVertex.h"

#include <cstring>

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
    int White = -1;
};

const PaintIds& Ids() {
    static PaintIds ids;
    if (ids.Generation != cRender::GetDeviceGeneration()) {
        ids.Generation = cRender::GetDeviceGeneration();
        ids.Font = cRender::GetFontID(WidgetPaint::FontName);
        ids.Shader = cRender::GetShaderID(WidgetPaint::ShaderName, comms::cVertex::PositionColoredTextured2::FormatID,
                                          nullptr);
        ids.Sampler = ids.Shader >= 0 ? cRender::GetSamplerID(ids.Shader, "s_Texture") : -1;
        ids.Blend = cRender::GetBlendStateID(comms::cBlendFactor::SrcAlpha, comms::cBlendFactor::InvSrcAlpha,
                                             comms::cBlendMode::Add, 15);
        // The painter's shader multiplies by its texture: a plain fill samples white, never a
        // texture some earlier draw left bound.
        // Two rows: an image one row high is uploaded as a one-dimensional texture.
        unsigned char white[16];
        std::memset(white, 255, sizeof white);
        const int nearest = cRender::GetSamplerStateID(comms::cFilter::Nearest, comms::cAddressMode::Clamp,
                                                       comms::cAddressMode::Clamp, comms::cAddressMode::Clamp);
        ids.White = cRender::AddTexture(
            comms::cImage(comms::cImage::CopyCtor, white, comms::cFormat::Rgba8, 2, 2, 1, 1), nearest);
    }
    return ids;
}

comms::cColor Unpack(unsigned c) {
    return comms::cColor((c & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, ((c >> 16) & 0xFF) / 255.0f,
                         ((c >> 24) & 0xFF) / 255.0f);
}

// The painter's colours hold the first component in the lowest byte; the facade's words hold
// blue there. The exchange is its own inverse.
unsigned FacadeColour(unsigned colour) { return comms::rsVertexColor(colour); }

} // namespace

void WidgetPaint::SetViewPort(const Rect& rect) {
    s_Current = rect;
    if (cRender::GetInstance() == nullptr) return;
    // Widgets measure y down from the window's top; the device clips with y up from its bottom.
    const float bottom = InitVP.y + InitVP.height;
    cRender::SetClipRect(comms::cRect(rect.x, bottom - rect.y - rect.height, rect.x + rect.width, bottom - rect.y));
}

void WidgetPaint::FillRect(const Rect& r, unsigned colour, int texture, float u0, float v0, float u1, float v1) {
    if (cRender::GetInstance() == nullptr || r.width <= 0 || r.height <= 0) return;
    const PaintIds& ids = Ids();
    if (ids.Shader < 0) return;
    cRender::SetBlendState(ids.Blend);
    cRender::SetDepthState(-1);
    comms::rsSetShader(ids.Shader);
    if (ids.Sampler >= 0) comms::rsSetTexture(texture >= 0 ? texture : ids.White, ids.Sampler);
    // The batches turn y upward against the screen height, while the painter's shader takes y
    // down: the rectangle goes in mirrored, so its top edge (v0) lands where the widget's is.
    const float h = comms::rsScreenHeight();
    const unsigned c = FacadeColour(colour);
    ::rsRect(Rct{r.x, h - r.y - r.height, r.width, r.height}, Rct{u0, v1, u1 - u0, v0 - v1}, 0, c, c, c, c);
    // Drawn at once, so that fills and texts keep the order of the calls.
    comms::rsFlush(true, false, false, false);
    comms::rsRestoreShader();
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
    int limit = static_cast<int>(width);
    const int height = ::DrawMultilineText(static_cast<int>(x), static_cast<int>(y), text, size, FacadeColour(colour),
                                           limit, 0, 0, draw);
    if (text != nullptr && size != 0) width = static_cast<float>(limit);
    if (draw) FlushUText();
    return height;
}

int WidgetPaint::DrawBottomAlignedText(float x, float bottom, const char* text, int size, unsigned colour, float width,
                                       bool draw) {
    const int y = static_cast<int>(bottom);
    const int top = ::DrawBottomAlignedText(static_cast<int>(x), y, text, static_cast<int>(width), size,
                                            FacadeColour(colour), 0, draw);
    if (draw) FlushUText();
    return top - y;
}

int WidgetPaint::GetTexture(const char* path) {
    if (cRender::GetInstance() == nullptr || path == nullptr) return -1;
    return cRender::GetTextureID(path, -1);
}
